// The terminal object: construction, start and stop, the lifecycle
// operations the base calls, the settings and module message 8202.
#include "termadm/adm.h"

#include <algorithm>

#include "api/emulationmessages.h"
#include "emulbase/charmap.h"
#include "emulbase/emulsession.h"
#include "emulbase/sequencecollector.h"
#include "emulbase/terminalinfo.h"
#include "framework/kernelerrors.h"
#include "kernelbinding/kernelinterface.h"
#include "termadm/admsequences.h"
#include "termadm/admtables.h"
#include "text/utf16.h"

namespace ql::termadm {
namespace {

// Blink, dim, reverse and invisible; no colour tables; flags 0 on colours 0
// and 7 by default.
constexpr DisplayPropertiesRecord kDisplayProperties{
    .valueA = 0, .valueB = 153, .defaultAttribute = {0, 0, 7}, .flag = 1};

// FilterChar passes the seven-bit codes unchanged, so the parser keeps
// them from it and takes runs of text whole.
constexpr PrintableTable kSevenBitCodes = PrintableRange(0, 127);

}  // namespace

TermAdm::TermAdm(EmulSession& session)
    : EmulWrapperBase(session),
      kernel_(session.Kernel()),
      screen_(kernel_, kRows + 1, kNarrow),
      keyStrings_{{{1, ControlKeyStrings()}, {1, FunctionKeyStrings()}, {0, EscapeKeyStrings()}}} {
  SetEventSink(this);
  session.PropertySets().Add(this);
  for (TermAdmPage& page : pages_) {
    page.cells.assign(kCellsPerPage, CellCopy{});
    page.text.assign(kCellsPerPage, u' ');
  }
  pageCells_ = pages_[0].cells.data();
  pageText_ = pages_[0].text.data();
  InstallNormalMap();
}

TermAdm::~TermAdm() = default;

void TermAdm::Start() {
  screen_.SetDisplayProperties(kDisplayProperties);
  // The display holds the page and the status line below it from the
  // start; a wide setting takes effect when the settings are applied.
  screen_.SetTextMode(kRows + 1, kNarrow);
  // A reset before the first load or save gives the cursor back as it
  // starts.
  screen_.ReadCursorDetails(savedCursorDetails_);
  for (TermAdmPage& page : pages_) {
    page.shown = false;
    page.savedRow = page.savedColumn = 0;
    page.savedTabStops.clear();
    page.cells.assign(kCellsPerPage, CellCopy{});
    page.text.assign(kCellsPerPage, u' ');
  }
  ResetTerminalState();
  currentPage_ = 0;
  columns_ = Width;
  RestorePage(0);
  started_ = true;
  ApplySettings();
  keyStrings_[kControlKeySet].enabled = 1;
  keyStrings_[kFunctionKeySet].enabled = 1;
  Session().SetSequenceMode(kSequenceModeDrop);
  Session().SetFilterPassTable(&kSevenBitCodes);
  RememberConfiguration();
}

void TermAdm::Stop() {
  statusText_.Cancel(Session());
  Session().SetFilterPassTable(nullptr);
  started_ = false;
}

void TermAdm::Reset(uint64_t, uint64_t, uint64_t) {
  screen_.SetCursorDetails(savedCursorDetails_);
  ResetTerminalState();
  ResetTabStops();
  if (Width == columns_) {
    ClearScreen(0, 0, 0);
  } else {
    columns_ = Width;
    SetTextMode(Width);
  }
  AutoScroll = true;
  breakEnabled_ = editKeysEnabled_ = true;
  pendingWrap_ = hostWriting_ = false;
  InstallNormalMap();
}

void TermAdm::ClearScreen(uint64_t, uint64_t, uint64_t) {
  screen_.ClearRows(0, kRows - 1, CellAttr{0, 0, 15});
  std::fill_n(pageText_, PageCellCount(), u' ');
  std::fill_n(pageCells_, PageCellCount(), CellCopy{});
  protectMode_ = halfIntensity_ = false;
  MoveCursor(0, 0);
}

void TermAdm::SetDefaults(uint64_t value1, uint64_t value2, uint64_t value3) { Reset(value1, value2, value3); }

void TermAdm::AfterLoad(const char16_t* configFile, uint64_t) {
  screen_.ReadCursorDetails(savedCursorDetails_);
  SetDefaults(0, 0, 0);
  TPropertySet::LoadNotify(View(configFile), -1);
  charSets_.Load(Session(), LanguageName);
  ApplySettings();
  RememberConfiguration();
}

void TermAdm::Save(const char16_t* configFile) {
  // The host's and the resets' changes stay live; the file gets the values
  // the user configured.
  configured_.Save(View(configFile), -1);
  screen_.ReadCursorDetails(savedCursorDetails_);
}

void TermAdm::RememberConfiguration() { configured_.Take(); }

void TermAdm::GroupAfterSet() {
  // The display holds 80 or 132 columns; another stored width would index
  // past the page copies.
  if (Width != kWide) Width = kNarrow;
  if (ADMMode < kModeR || ADMMode > kModeLsi) ADMMode = kModeR;
  RememberConfiguration();
  if (started_) ApplySettings();
}

void TermAdm::ApplySettings() {
  if (Width != kWide) Width = kNarrow;
  if (Width != columns_) {
    columns_ = Width;
    SetTextMode(Width);
  }
  Session().SelectSequenceTable(PersonalityTable());
  RefreshStatusLine();
  InstallNormalMap();
}

int32_t TermAdm::PersonalityTable() const {
  return ADMMode == kModeLsi ? kLsiTable : ADMMode >= kModeR && ADMMode <= kModeW ? ADMMode : kRTable;
}

void TermAdm::InstallNormalMap() {
  Session().SelectCharMap(charSets_[kNormalCharSet], 0, true);
  if (ADMMode == kModeLsi) Session().SelectCharMap(charSets_[kLsiGraphicsCharSet], 128, false);
}

void TermAdm::SetValueList(std::u16string_view property, std::u16string_view values) {
  charSets_.SetValueList(FindDefinition(property), values);
}

int32_t TermAdm::Message(uint32_t id, WPARAM, void* record) {
  if (id == kEmMsgTerminalType) return FillTerminalInfo(record, {u"termadm"}, Rows(), Columns());
  return TE_UNKNOWN_MSG;
}

void TermAdm::WriteText(const char16_t* text, int32_t count) {
  const bool printableAscii = Session().IsPrintableAsciiRun(text, count);
  for (int32_t i = 0; i < count;) {
    const int32_t written = WriteRun(text + i, count - i, printableAscii);
    if (written > 0) {
      i += written;
    } else {
      PutChar(text[i++]);
    }
  }
}

}  // namespace ql::termadm
