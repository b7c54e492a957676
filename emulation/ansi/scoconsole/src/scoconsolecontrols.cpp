// The control functions of the cursor, the tabs, editing, printing and
// key definitions: each reads the parameters the parser collected and acts
// through the terminal's primitives.
#include <algorithm>

#include "emulbase/emulsession.h"
#include "scoconsole/scoconsoleex.h"

namespace ql::scoconsole {
namespace {

// ESC Q's function-key characters: "0" is F1.
constexpr char16_t kFirstFunctionKey = 0x30;
constexpr char16_t kLastFunctionKey = 0x51;

}  // namespace

// ---- controls -------------------------------------------------------------------

void ScoConsoleEmEx::OnBell() { Session().Beep(); }

void ScoConsoleEmEx::OnFormFeed() {
  Screen().ClearRows(0, Rows() - 1, Attribute());
  MoveTo(0, 0);
}

// ---- cursor ---------------------------------------------------------------------

// One parameter (CSI H carries one, omitted) is the row counted from 0;
// two are the row and column counted from 1, 0 standing for 1.
void ScoConsoleEmEx::OnCursorPosition(const ControlParameters& parameters) {
  if (parameters.count <= 1) {
    MoveTo(parameters.Number(0), 0);
    return;
  }
  MoveTo(parameters.Number(0) - 1, parameters.Number(1) - 1);
}

void ScoConsoleEmEx::OnPrecedingLineScrolling(const ControlParameters& parameters) {
  Up(parameters.CountAt(0), true);
  MoveTo(Row(), 0);
}

void ScoConsoleEmEx::OnPrecedingLine(const ControlParameters& parameters) {
  Up(parameters.CountAt(0), false);
  MoveTo(Row(), 0);
}

void ScoConsoleEmEx::OnNextLine() {
  Down(1, true);
  MoveTo(Row(), 0);
}

void ScoConsoleEmEx::OnCursorNextLine(const ControlParameters& parameters) {
  Down(parameters.CountAt(0), true);
  MoveTo(Row(), 0);
}

void ScoConsoleEmEx::OnDeviceStatusReport(const ControlParameters& parameters) {
  if (parameters.Number(0) == 6) ReportCursorPosition();
}

// ---- tabs -----------------------------------------------------------------------

void ScoConsoleEmEx::OnTabSet() { Session().Tabs().Set(Column()); }

// 3 clears every stop, 1, 2, 4 and 5 nothing, 6 and above show the
// character of that code; none or 0 clears the stop at the cursor.
void ScoConsoleEmEx::OnTabClear(const ControlParameters& parameters) {
  const int32_t parameter = parameters.Number(0);
  if (parameter == 0) {
    Session().Tabs().Clear(Column());
  } else if (parameter == 3) {
    Session().Tabs().ClearAll();
  } else if (parameter >= 6) {
    const auto character = static_cast<char16_t>(parameter);
    WriteText(&character, 1);
  }
}

void ScoConsoleEmEx::OnBackTab(const ControlParameters& parameters) {
  for (int32_t n = parameters.CountAt(0); n > 0; --n) TabBackward();
}

// ---- editing --------------------------------------------------------------------

void ScoConsoleEmEx::OnEraseInDisplay(const ControlParameters& parameters) {
  switch (parameters.Number(0)) {
    case 0:
      Screen().FillRegion({Row(), Column()}, {Rows() - 1, Columns() - 1}, Attribute());
      break;
    case 1:
      Screen().FillRegion({0, 0}, {Row(), Column()}, Attribute());
      break;
    default:
      Screen().ClearRows(0, Rows() - 1, Attribute());
      break;
  }
}

void ScoConsoleEmEx::OnEraseInLine(const ControlParameters& parameters) {
  switch (parameters.Number(0)) {
    case 0:
      Screen().FillRect({Row(), Column()}, {Row(), Columns() - 1}, Attribute());
      break;
    case 1:
      Screen().FillRect({Row(), 0}, {Row(), Column()}, Attribute());
      break;
    default:
      Screen().FillRect({Row(), 0}, {Row(), Columns() - 1}, Attribute());
      break;
  }
}

void ScoConsoleEmEx::OnInsertCharacter(const ControlParameters& parameters) {
  const int32_t cells = std::min(parameters.CountAt(0), Columns() - Column());
  Screen().ShiftRegion({Row(), Column()}, {Row(), Columns() - 1}, ShiftDirection::kTowardEnd, cells, Attribute());
}

void ScoConsoleEmEx::OnDeleteCharacter(const ControlParameters& parameters) {
  const int32_t cells = std::min(parameters.CountAt(0), Columns() - Column());
  Screen().ShiftRegion({Row(), Column()}, {Row(), Columns() - 1}, ShiftDirection::kTowardStart, cells, Attribute());
}

void ScoConsoleEmEx::OnInsertLine(const ControlParameters& parameters) {
  Screen().ScrollDown(Row(), Rows() - 1, std::min(parameters.CountAt(0), Rows() - Row()), Attribute());
}

void ScoConsoleEmEx::OnDeleteLine(const ControlParameters& parameters) {
  Screen().ScrollUp(Row(), Rows() - 1, std::min(parameters.CountAt(0), Rows() - Row()), Attribute());
}

// The count runs on into the following rows; past the screen's end it
// stops there. 0, as CSI X without digits, erases nothing.
void ScoConsoleEmEx::OnEraseCharacter(const ControlParameters& parameters) {
  const int32_t count = parameters.Number(0);
  if (count == 0) return;
  const int32_t last = Column() + count - 1;
  int32_t lastRow = Row() + last / Columns();
  int32_t lastColumn = last % Columns();
  if (lastRow > Rows() - 1) {
    lastRow = Rows() - 1;
    lastColumn = Columns() - 1;
  }
  Screen().FillRegion({Row(), Column()}, {lastRow, lastColumn}, Attribute());
}

void ScoConsoleEmEx::OnScrollUp(const ControlParameters& parameters) {
  Screen().ScrollUp(0, Rows() - 1, std::min(parameters.CountAt(0), Rows()), Attribute());
}

void ScoConsoleEmEx::OnScrollDown(const ControlParameters& parameters) {
  Screen().ScrollDown(0, Rows() - 1, std::min(parameters.CountAt(0), Rows()), Attribute());
}

// ---- printing ---------------------------------------------------------------------

void ScoConsoleEmEx::OnMediaCopy(const ControlParameters& parameters) {
  if (parameters.Number(0) == 5) StartTransparentPrinting();
}

void ScoConsoleEmEx::OnTransparentPrintOn() {
  if (TransPrintOn) StartTransparentPrinting();
}

void ScoConsoleEmEx::OnTransparentPrintEnd(const ControlParameters& parameters) {
  if (parameters.Number(0) == 4) EndTransparentPrinting(true);
}

void ScoConsoleEmEx::OnTransparentPrintOff() {
  if (!TransPrintOn) return;
  EndTransparentPrinting(true);
  SendPrinterAcknowledgement();
}

// ---- key definitions -----------------------------------------------------------------

// ESC Q f d: the function key f, then its text up to the delimiter d.
void ScoConsoleEmEx::OnDefineFunctionKey(const ControlParameters& parameters) {
  if (parameters.records.size() < 2) return;
  const auto key = static_cast<char16_t>(parameters.records[parameters.records.size() - 2].value);
  const auto delimiter = static_cast<char16_t>(parameters.records.back().value);
  if (key < kFirstFunctionKey || key > kLastFunctionKey || delimiter == 0) return;
  definedKey_ = FunctionKeyOf(key - kFirstFunctionKey);
  keyDelimiter_ = delimiter;
  const DelimitedText::Format format{kKeyDefinitionUnits, std::u16string_view(&keyDelimiter_, 1), 0,
                                     DelimitedText::WhenFull::kDrop};
  CollectDelimitedText<&ScoConsoleEmEx::keyDefinition, &ScoConsoleEmEx::KeyDefined>(Session(), format);
}

void ScoConsoleEmEx::KeyDefined(std::u16string_view text, char16_t) {
  if (definedKey_ == 0) return;
  if (text.empty()) {
    Session().RemoveKeyString(definedKey_);
  } else {
    Session().SetKeyString(definedKey_, text.data(), static_cast<int32_t>(text.size()));
  }
}

}  // namespace ql::scoconsole
