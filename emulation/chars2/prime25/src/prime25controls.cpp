// The control functions: each reads the parameters the parser collected and
// acts through the terminal's operations.
#include <algorithm>
#include <array>
#include <cstdio>
#include <string>

#include "emulbase/emulsession.h"
#include "framework/controlchars.h"
#include "prime25/prime25ex.h"
#include "prime25/prime25sequences.h"

namespace ql::prime25 {
namespace {

// The i-th parameter record's text as the sequence holds it, NULs and all.
std::u16string_view TextParameter(const ControlParameters& parameters, size_t i) {
  if (i >= parameters.records.size()) return {};
  const SequenceParam& record = parameters.records[i];
  const auto start = static_cast<size_t>(std::max<int16_t>(record.start, 0));
  const auto length = static_cast<size_t>(std::max<int16_t>(record.length, 0));
  if (start >= parameters.sequence.size()) return {};
  return parameters.sequence.substr(start, length);
}

// The letters ESC 0 takes for code characters.
constexpr struct {
  char16_t letter;
  char16_t code;
} kAttributeAliases[] = {
    {u'@', u'0'}, {u'A', u'p'}, {u'B', u'2'}, {u'C', u'r'}, {u'D', u'1'}, {u'P', u'4'},
    {u'Q', u't'}, {u'R', u'6'}, {u'S', u'v'}, {u'T', u'7'}, {u'`', u'8'}, {u'a', u'x'},
    {u'b', u':'}, {u'c', u'z'}, {u'p', u'<'}, {u'q', u'|'}, {u'r', u'>'}, {u's', u'~'},
};

// The same by letter: the code character each alias stands for, 0 for a
// letter that is none.
constexpr std::array<char16_t, 128> kAliasCodes = [] {
  std::array<char16_t, 128> codes{};
  for (const auto& alias : kAttributeAliases) codes[alias.letter] = alias.code;
  return codes;
}();

// The sequence's character at `at` (1: the letter after ESC), 0 when none.
char16_t SequenceLetter(const ControlParameters& parameters, size_t at) {
  return at < parameters.sequence.size() ? parameters.sequence[at] : char16_t{0};
}

}  // namespace

int32_t AttributeCode(char16_t character) {
  if (character >= u'0' && character <= u'?') return character - u'0';
  if (character >= u'p' && character <= kDel) return character - u'p' + 16;
  return -1;
}

// ---- control characters -----------------------------------------------------------

void Prime25Ex::OnEnquire() { Session().SendChar(kAck, EmulSession::kSourceAnswer); }

void Prime25Ex::OnTab() {
  if (ProtectMode())
    FieldTab();
  else if (Session().Tabs().Any())
    TabForward(LineMode());
}

void Prime25Ex::OnSetRow(const ControlParameters& parameters) {
  MoveCursor(parameters.Character(0) & 0x1F, CursorColumn());
}

void Prime25Ex::OnCarriageReturn() {
  MoveCursor(CursorRow(), 0);
  if (TranslateCr) CursorDown(1, LineMode());
}

// The two hexadecimal digits of the byte read as decimal: 0x25 is 25.
void Prime25Ex::OnSetColumn(const ControlParameters& parameters) {
  const char16_t c = parameters.Character(0);
  MoveCursor(CursorRow(), ((c & 0xF0) >> 4) * 10 + (c & 0x0F));
}

void Prime25Ex::OnNewLine() {
  CursorDown(1, LineMode());
  MoveCursor(CursorRow(), 0);
}

// ---- addressing and reports ----------------------------------------------------------

void Prime25Ex::OnAddressCursor(const ControlParameters& parameters) {
  MoveCursor(parameters.Character(0) - 32, parameters.Character(1) - 32);
}

// The page character comes first and is passed over.
void Prime25Ex::OnAddressCursorPage(const ControlParameters& parameters) {
  MoveCursor(parameters.Character(1) - 32, parameters.Character(2) - 32);
}

void Prime25Ex::OnAddressCursorDecimal(const ControlParameters& parameters) {
  MoveCursor(parameters.Number(0) - 1, parameters.Number(1) - 1);
}

void Prime25Ex::OnReportCursor() {
  const char16_t report[] = {static_cast<char16_t>(CursorRow() + 32), static_cast<char16_t>(CursorColumn() + 32), kCr};
  Session().SendChars(report, std::size(report), EmulSession::kSourceAnswer);
}

void Prime25Ex::OnReportCursorDecimal() {
  char text[16];
  const int length = std::snprintf(text, sizeof text, "%03dR%03dC", CursorRow(), CursorColumn());
  const std::u16string report(text, text + length);
  Session().SendChars(report.data(), report.size(), EmulSession::kSourceAnswer);
}

void Prime25Ex::OnReportPage() { Session().SendString(u"0", EmulSession::kSourceAnswer); }

void Prime25Ex::OnSendTerminalId() { Session().SendString(u"50\r", EmulSession::kSourceAnswer); }

// ---- erase, insert and delete -----------------------------------------------------------

void Prime25Ex::ClearAll(uint8_t value) {
  ClearScreen(ScreenOperations::kBlank, value);
  MoveCursor(0, 0);
  SetProtectMode(false);
  SetWriteProtect(false);
  SetLineMode(AutoScroll);
  if (GraphicsMode()) SetGraphicsMode(false);
  SetStatusDirty();
}

// ESC : clears to unprotected cells, ESC ; and ESC . to what write
// protect gives; ESC . fills with its character.
void Prime25Ex::OnClearUnprotectedScreen(const ControlParameters& parameters) {
  const char16_t letter = SequenceLetter(parameters, 1);
  const uint8_t value = letter == u':' ? 0 : (WriteProtect() ? 1 : 0);
  const char16_t fill = letter == u'.' ? parameters.Character(0) : ScreenOperations::kBlank;
  if (ProtectMode()) {
    ClearUnprotected({0, 0}, At(Cells() - 1), fill);
    if (WriteProtect()) SetAllProtected(value);
  } else {
    ClearScreen(fill, value);
  }
  MoveCursor(0, 0);
  if (ProtectMode() && IsProtected(0)) FindUnprotected(true);
}

void Prime25Ex::OnEraseLine() {
  if (ProtectMode())
    ClearFieldToEnd(ScreenOperations::kBlank);
  else
    EraseArea({CursorRow(), CursorColumn()}, {CursorRow(), Columns() - 1}, ScreenOperations::kBlank);
}

void Prime25Ex::OnErasePage() {
  if (ProtectMode())
    ClearUnprotected({CursorRow(), CursorColumn()}, {Rows() - 1, Columns() - 1}, ScreenOperations::kBlank);
  else
    EraseArea({CursorRow(), CursorColumn()}, {Rows() - 1, Columns() - 1}, ScreenOperations::kBlank);
}

void Prime25Ex::OnClearUnprotectedAttribute(const ControlParameters& parameters) {
  const int32_t code = AttributeCode(parameters.Character(0));
  if (code < 0) return;
  FillRuns({0, 0}, At(Cells() - 1), ScreenOperations::kBlank, Attr(AttributeFlags(code)), 0);
}

void Prime25Ex::OnInsertLine() {
  if (!ProtectMode()) InsertLine();
}

void Prime25Ex::OnDeleteLine() {
  if (!ProtectMode()) DeleteLine();
}

// ---- attributes, protection and display -------------------------------------------------

void Prime25Ex::OnSetAttribute(const ControlParameters& parameters) {
  char16_t character = parameters.Character(0);
  if (character < kAliasCodes.size() && kAliasCodes[character] != 0) character = kAliasCodes[character];
  const int32_t code = AttributeCode(character);
  if (code >= 0) SetAttribute(code);
}

// The characters stay; "0" the text rows, "1" the label line, "2" and "3"
// the status line's fields.
void Prime25Ex::OnSetAreaAttribute(const ControlParameters& parameters) {
  const char16_t area = parameters.Character(0);
  const int32_t code = AttributeCode(parameters.Character(1));
  if (code < 0) return;
  switch (area) {
    case u'0':
      Screen().KeepOnWrite(true, false, false);
      Screen().ClearRows(0, Rows() - 1, Attr(AttributeFlags(code)), 0);
      Screen().KeepOnWrite(false, false, false);
      break;
    case u'1':
      SetLabelAttribute(code);
      break;
    case u'2':
    case u'3':
      SetStatusFieldCode(area - u'2', code);
      break;
    default:
      break;
  }
}

void Prime25Ex::OnSetProtectedAttribute(const ControlParameters& parameters) {
  const char16_t letter = parameters.Final();
  SetProtectedAttribute(letter == u'6' ? 4 : letter == u'7' ? kProtectedCodeAtReset : 0);
}

void Prime25Ex::OnCursorVisibility(const ControlParameters& parameters) {
  CursorDetailsRecord details{1, 1, 0, 0, 0};
  Screen().ReadCursorDetails(details);
  details.visible = parameters.Final() == u'1' ? 1 : 0;
  Screen().SetCursorDetails(details);
}

void Prime25Ex::SetCursorShape(int32_t shape) {
  CursorDetailsRecord details{1, 1, 0, 0, 0};
  Screen().ReadCursorDetails(details);
  details.shape = shape;
  Screen().SetCursorDetails(details);
}

void Prime25Ex::OnGraphicsCharacter(const ControlParameters& parameters) {
  if (GraphicsMode()) {
    PutChar(parameters.Character(0));
    return;
  }
  SetHostSet(kGraphicsSet);
  PutChar(parameters.Character(0));
  SetHostSet(kTextSet);
}

// A control character after ESC shows the graphic 32 codes above it;
// another character no sequence takes is ignored.
void Prime25Ex::OnGraphicsControl(const ControlParameters& parameters) {
  const char16_t c = parameters.Character(0);
  if (c >= kSp) return;
  SetHostSet(kGraphicsSet);
  PutChar(static_cast<char16_t>(c + 32));
  RestoreHostSet();
}

// ---- modes, tabs, keyboard and printing -----------------------------------------------------

void Prime25Ex::OnPageMode() {
  AutoScroll = kLoop;
  SetLineMode(kLoop);
}

void Prime25Ex::OnScrollMode() {
  AutoScroll = kScroll;
  SetLineMode(ProtectMode() ? kLoop : kScroll);
}

void Prime25Ex::OnBackTab() {
  if (ProtectMode())
    FieldBackTab();
  else if (Session().Tabs().Any())
    TabBackward();
}

void Prime25Ex::OnFunctionKeys7Bit() {
  SetKeyTable(kSevenBitKeys, true);
  SetKeyTable(kEightBitKeys, false);
}

void Prime25Ex::OnFunctionKeys8Bit() {
  SetKeyTable(kEightBitKeys, true);
  SetKeyTable(kSevenBitKeys, false);
}

void Prime25Ex::OnLimitedModeOn() {
  Session().SelectSequenceTable(kLimitedTable);
  SetHostSet(kTextSet);
}

void Prime25Ex::OnLimitedModeOff() {
  Session().SelectSequenceTable(kMainTable);
  RestoreHostSet();
}

void Prime25Ex::OnStatusMessage(const ControlParameters& parameters) { StatusMessage(parameters.Character(0)); }

// ---- the label line and the programmable keys ----------------------------------------------

// The selector is a literal of the sequence, the text its one parameter.
void Prime25Ex::OnProgramLabel(const ControlParameters& parameters) {
  ProgramLabel(SequenceLetter(parameters, 2), TextParameter(parameters, 0));
}

void Prime25Ex::OnLoadLabelLine(const ControlParameters& parameters) {
  LoadLabelLine(kUnshifted, TextParameter(parameters, 0));
}

void Prime25Ex::OnLoadShiftedLabelLine(const ControlParameters& parameters) {
  LoadLabelLine(kShifted, TextParameter(parameters, 0));
}

// "@"-"O" program F1-F16, blank Shift F1, "a"-"o" Shift F2-Shift F16. The
// key sends the text as the host sent it: nothing in it runs here.
void Prime25Ex::OnProgramFunctionKey(const ControlParameters& parameters) {
  const char16_t selector = parameters.Character(0);
  int32_t key = 0;
  if (selector >= u'@' && selector <= u'O')
    key = kKeyF1 + (selector - u'@');
  else if (selector == kSp)
    key = kKeyShiftF1;
  else if (selector >= u'a' && selector <= u'o')
    key = kKeyShiftF2 + (selector - u'a');
  else
    return;
  const std::u16string_view text = TextParameter(parameters, 1).substr(0, kProgrammedKeyUnits);
  Session().StoreKeyString(key, text.data(), static_cast<int32_t>(text.size()));
}

}  // namespace ql::prime25
