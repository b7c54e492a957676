// The terminal object: construction, start and stop, the life-cycle
// operations the base calls, the mode set-ups, the resets, the settings and
// the module messages.
#include "termp12/termp12.h"

#include <algorithm>
#include <new>

#include "api/emulationmessages.h"
#include "api/kernelmessages.h"
#include "api/moduleexports.h"
#include "emulbase/sequencecollector.h"
#include "emulbase/terminalinfo.h"
#include "framework/kernelerrors.h"
#include "kernelbinding/kernelinterface.h"
#include "termp12/termp12sequences.h"
#include "text/utf16.h"

namespace ql::termp12 {
namespace {

// Runs the terminal's life cycle and keeps three layers of state in step: the live settings, the
// snapshot of configured ones, and what the screen currently shows. Start allocates the cell
// flags, fills the parser's printable ranges and sets up MCDP mode; the reset operations, loading
// and dialog changes then all pass through ApplySettings. That function compares live values with
// what was last applied and redoes only what differs, apart from the display sets. ResetState
// returns the host-controlled state to its defaults, and must run before ApplySettings where both
// are used. Most entry points do nothing until Start has succeeded.
constexpr const char16_t* kNoMemoryText =
    u"Not enough memory available to run emulation. Please exit one or more other applications and restart "
    u"emulation; or choose another emulation.";
constexpr const char16_t* kNoMemoryCaption = u"Initializing TERMP12 Emulation";
constexpr uint32_t kMessageBoxStyle = 513;
// In force from Start until the kernel is asked about the default attribute; kPlainAttribute
// replaces it unless the reply is 510.
constexpr CellAttr kStartAttribute{0, 0, 7};
constexpr CellAttr kPlainAttribute{0, 0, 15};
// The display cell flags each mode produces.
constexpr uint32_t kMcdpFeatures = 0x9B;
constexpr uint32_t kAnsiFeatures = 0x17;
constexpr uint32_t kMf40Features = 0x19;

// The printable ranges Start lays over the static tables, in order.
struct PrintableSpan {
  int32_t table;
  int32_t first;
  int32_t last;
  // The value given to all codes from first to last, both included: 1 marks them as printable, 0
  // takes that mark away.
  uint8_t value;
};
// Order matters, since later entries cut holes in earlier ones. The printer table first gets 1 for
// 0 to 255, then 0 for 27 and for 155; the other way round, the full range would cover the holes
// and those codes would be printed.
constexpr PrintableSpan kPrintableRanges[] = {
    {kMcdpTable, 127, 159, 1},       {kMf40Table, 127, 159, 1},     {kMcdpTable, 192, 223, 1},
    {kMf40Table, 192, 223, 1},       {kMf40Table, 0, 0, 0},         {kAnsiTable, 26, 26, 1},
    {kAnsiTable, 160, 254, 1},       {kPrinterTable, 0, 255, 1},    {kPrinterTable, 27, 27, 0},
    {kPrinterTable, 155, 155, 0},    {kMf40PrintTable, 0, 255, 1},  {kMf40PrintTable, 4, 4, 0},
    {kMf40PrintTable, 27, 27, 0},    {kHandshakeTable, 0, 255, 0},  {kKeyLoadTable, 0, 255, 0},
    {kMf40StatusTable, 128, 159, 1}, {kMcdpPrintTable, 0, 255, 1},  {kMcdpPrintTable, 5, 5, 0},
    {kMcdpPrintTable, 21, 21, 0},    {kMcdpPrintTable, 23, 23, 0},  {kMcdpPrintTable, 27, 27, 0},
};

// FilterChar passes every code unchanged, so the parser keeps them from it
// and takes runs of text whole.
constexpr PrintableTable kEveryCode = ql::PrintableRange(0, 255);

// Anything but 132 becomes 80, so a stored 0 or 100 also gives a usable width.
int32_t AllowedWidth(int32_t width) {
  return width == TEmuTermP12Properties::kWide ? width : TEmuTermP12Properties::kNarrow;
}

}  // namespace

// The screen gets one row more than the 24 text rows, for the status line. The key-string tables
// must stand in the order of their enumeration, because the mode set-ups index them by it, and
// their first number is the enabled flag: at first the shared and MCDP tables are on and the ANSI
// ones off.
TermP12::TermP12(EmulSession& session)
    : EmulWrapperBase(session),
      kernel_(session.Kernel()),
      screen_(kernel_, 24 + 1, kNarrow),
      keyStrings_{{{1, KeyStrings(kSharedKeys)},
                   {1, KeyStrings(kMcdpEditKeys)},
                   {1, KeyStrings(kMcdpFunctionKeys)},
                   {0, KeyStrings(kAnsiEditKeys)},
                   {0, KeyStrings(kAnsiFunctionKeys)}}},
      printer_(kernel_) {
  SetEventSink(this);
  session.PropertySets().Add(this);
}

TermP12::~TermP12() = default;

void TermP12::Start() {
  designated_ = {kUsAscii, kNationalExtension, kMdcGraphics, kMdcGraphics};
  try {
    cellFlags_.assign(kCells, 0);
  } catch (const std::bad_alloc&) {
    // Returning here leaves started_ false, so later resets, clears and print notices do nothing
    // and don't touch the flags that were not allocated.
    Session().QueryUser(kNoMemoryText, kNoMemoryCaption, kMessageBoxStyle);
    Session().KernelMessage(kKernelMsgNoMemory, 1, 0);
    return;
  }
  // The printer table of MCDP ends on ESC T, ^W and ^E (^U is taken and
  // ignored); the others print everything else.
  for (const PrintableSpan& range : kPrintableRanges)
    Session().SetPrintableRange(range.table, range.first, range.last, range.value);
  Session().SetSequenceMode(kSequenceModeDrop);
  // The session is given the table's address, so the table has static lifetime; Stop takes the
  // pointer back.
  Session().SetFilterPassTable(&kEveryCode);
  defaultAttribute_ = kStartAttribute;
  MCDMode = kMcdp;
  P8prNAKMode = true;
  SoftResetClearScreen = true;
  started_ = true;
  SetScreenSize(24, kNarrow);
  keyStrings_[kSharedKeys].enabled = 1;
  EnterMcdpMode();
  // Records the set-up just done. Without it ApplySettings could take the mode for a new one and
  // run the set-up, with its clear, a second time.
  lastAppliedMode_ = kMcdp;
  ResetState();
  ApplySettings();
  RememberConfiguration();
}

// A key definition still open is ended and the printer closed before started_ goes false. The cell
// flags are emptied last, when the guarded operations no longer run.
void TermP12::Stop() {
  EndKeyDefinition(false);
  printer_.Close();
  Session().SetFilterPassTable(nullptr);
  started_ = false;
  cellFlags_ = {};
}

// The final clear goes through ClearScreen and not straight to ClearScreenArea, so a soft reset
// can hold it back with clearAllowed_.
void TermP12::Reset(uint64_t, uint64_t, uint64_t) {
  if (!started_) return;
  screen_.SetCursorDetails(savedCursorDetails_);
  ResetState();
  ApplySettings();
  ClearScreen(0, 0, 0);
}

// With keepStatusLine_ false the status line is cleared as well, unlike a form feed from the host.
void TermP12::ClearScreen(uint64_t, uint64_t, uint64_t) {
  if (!started_ || clearAllowed_ == 0) return;
  keepStatusLine_ = false;
  ClearScreenArea();
}

// The kernel's print manager stopped: printing ends.
void TermP12::Notify(int32_t type) {
  if (type != kEmNotifyPrintJobClosed || !started_ || (!printerEcho_ && !transparentPrint_)) return;
  // Must come before the next line: the current table shows that an MCDP print was under way, and
  // selecting the mode's table would lose that.
  if (Session().CurrentSequenceTable() == kMcdpPrintTable && P8prNAKMode) SendNakLineFeed();
  Session().SelectSequenceTable(ModeTable());
  printerEcho_ = transparentPrint_ = false;
  keyboardFlags_ &= static_cast<uint8_t>(~kPrinterController);
  Session().SetSequenceMode(kSequenceModeDrop);
  printer_.Close();
}

// Shares its name with the property set's one-argument SetDefaults but resets the terminal
// instead; AfterLoad therefore calls the other one by its qualified name.
void TermP12::SetDefaults(uint64_t value1, uint64_t value2, uint64_t value3) { Reset(value1, value2, value3); }

// The property defaults are set before the file is read, so a value the file lacks has its default
// and not one left from the previous configuration. The character sets follow because they need
// the loaded LanguageName. A null name is kept as an empty string, which SoftReset takes to mean
// that there is no file.
void TermP12::AfterLoad(const char16_t* configFile, uint64_t) {
  screen_.ReadCursorDetails(savedCursorDetails_);
  SetDefaults(0, 0, 0);
  configFile_ = configFile ? configFile : u"";
  TEmuTermP12Properties::SetDefaults(-1);
  LoadNotify(View(configFile), -1);
  charSets_.Load(Session(), LanguageName);
  if (started_) ApplySettings();
  RememberConfiguration();
}

void TermP12::Save(const char16_t* configFile) {
  // Writes the snapshot and not the live members, so modes or widths a host has changed don't
  // reach the file.
  configured_.SaveNotify(View(configFile), -1);
  screen_.ReadCursorDetails(savedCursorDetails_);
}

void TermP12::GroupBeforeGet() {
  // The live blank is what the dialog shows; a save writes the configured
  // one through the snapshot.
  BlankCharacter = blank_;
}

// Values are corrected before RememberConfiguration, so the snapshot holds valid ones too: width
// 100 becomes 80, mode 5 becomes MCDP and blank 20 becomes 32. Only then are they applied, if the
// terminal runs.
void TermP12::GroupAfterSet() {
  width = AllowedWidth(width);
  if (MCDMode < kMcdp || MCDMode > kMf40) MCDMode = kMcdp;
  if (BlankCharacter == kOldBlankSpace) BlankCharacter = kBlankSpace;
  blank_ = static_cast<char16_t>(BlankCharacter & 0xFFFF);
  Session().SetCharMapSet(LanguageName);
  RememberConfiguration();
  if (started_) ApplySettings();
}

void TermP12::SetValueList(std::u16string_view property, std::u16string_view values) {
  charSets_.SetValueList(FindDefinition(property), values);
}

int32_t TermP12::Message(uint32_t id, WPARAM, void* record) {
  if (id == kEmMsgTerminalType) return FillTerminalInfo(record, {u"MCDONNELL-DOUGLAS-P12"}, rows_, columns_);
  if (id == kEmMsgDefaultAttribute) {
    CellAttr attribute = defaultAttribute_;
    if (Session().KernelMessage(kKernelMsgDefaultAttribute, 0, reinterpret_cast<LPARAM>(&attribute)) != 510)
      defaultAttribute_ = kPlainAttribute;
    return TE_OK;
  }
  return TE_UNKNOWN_MSG;
}

// Gives the table to return to after printing or a reset. Any mode other than ANSI and MF40 falls
// back to the MCDP table.
int32_t TermP12::ModeTable() const {
  return MCDMode == kAnsi ? kAnsiTable : MCDMode == kMf40 ? kMf40Table : kMcdpTable;
}

// ---- modes -------------------------------------------------------------------

namespace {
DisplayPropertiesRecord ModeProperties(uint32_t features) {
  return {.valueA = 0, .valueB = static_cast<int32_t>(features), .defaultAttribute = kStartAttribute, .flag = 1};
}
}  // namespace

// Doesn't set MCDMode; the caller keeps that in step. The writer function is changed together with
// the sequence table, because text and controls must follow the same command set.
void TermP12::EnterMcdpMode() {
  screen_.SetDisplayProperties(ModeProperties(kMcdpFeatures));
  Session().SelectSequenceTable(kMcdpTable);
  keyStrings_[kAnsiEditKeys].enabled = keyStrings_[kAnsiFunctionKeys].enabled = 0;
  keyStrings_[kMcdpEditKeys].enabled = keyStrings_[kMcdpFunctionKeys].enabled = 1;
  // Programmed keys are dropped on entering MCDP alone, and only if the setting asks for it; the
  // other two set-ups keep them.
  if (ClearAllFKeys) ClearProgrammedKeys();
  writer_ = &TermP12::WriteCharMcdp;
  keepStatusLine_ = false;
  ClearScreenArea();
  Session().ResumeKeyHandling();
  writeAttribute_ = defaultAttribute_;
}

void TermP12::EnterAnsiMode() {
  screen_.SetDisplayProperties(ModeProperties(kAnsiFeatures));
  Session().SelectSequenceTable(kAnsiTable);
  writer_ = &TermP12::WriteCharAnsi;
  keepStatusLine_ = false;
  ClearScreenArea();
  keyStrings_[kMcdpEditKeys].enabled = keyStrings_[kMcdpFunctionKeys].enabled = 0;
  keyStrings_[kAnsiEditKeys].enabled = keyStrings_[kAnsiFunctionKeys].enabled = 1;
  Session().ResumeKeyHandling();
  // ANSI has a write attribute of its own, so the one MCDP and MF40 share is not changed here.
  ansiAttribute_ = defaultAttribute_;
}

// Leaves the key-string tables alone, so the keys keep sending the strings of the mode MF40 was
// entered from.
void TermP12::EnterMf40Mode() {
  screen_.SetDisplayProperties(ModeProperties(kMf40Features));
  Session().SelectSequenceTable(kMf40Table);
  writer_ = &TermP12::WriteCharMf40;
  keepStatusLine_ = false;
  ClearScreenArea();
  Session().ResumeKeyHandling();
  writeAttribute_ = defaultAttribute_;
}

// A mode outside the three does nothing; LeaveMf40 relies on this when it passes -1.
void TermP12::RunModeSetUp(int32_t mode) {
  if (mode == kMcdp) EnterMcdpMode();
  if (mode == kAnsi) EnterAnsiMode();
  if (mode == kMf40) EnterMf40Mode();
}

// The current mode must be saved before it is overwritten, since LeaveMf40 has no other record of
// where to return.
void TermP12::EnterMf40() {
  savedMode_ = MCDMode;
  MCDMode = kMf40;
  EnterMf40Mode();
}

void TermP12::LeaveMf40() {
  RunModeSetUp(savedMode_ == kMcdp || savedMode_ == kAnsi ? savedMode_ : -1);
  MCDMode = savedMode_;
}

// Resets state but not the text on the screen, the column count or MCDMode. The table selected
// below follows MCDMode, so a caller that wants another mode must set it first.
void TermP12::ResetState() {
  CellAttr attribute = defaultAttribute_;
  if (Session().KernelMessage(kKernelMsgDefaultAttribute, 0, reinterpret_cast<LPARAM>(&attribute)) != 510)
    defaultAttribute_ = kPlainAttribute;
  writeAttribute_ = defaultAttribute_;
  blankShown_ = blank_;
  gl_ = 0;
  gr_ = 1;
  // -1 means that no single shift is pending; 0 would be a valid set index.
  singleShift_ = -1;
  regionTop_ = 0;
  // With top 0 this covers rows 0 to 23, which leaves the status row out.
  regionHeight_ = 24;
  statusColumn_ = 0;
  insertMode_ = eraseKeepsAttributes_ = writeProtected_ = protectionEnforced_ = originMode_ = false;
  widthAdjusted_ = printerEcho_ = statusMode_ = transparentPrint_ = keepStatusLine_ = false;
  lastPrintable_ = 0;
  pendingWrap_ = 0;
  statusLineShown_ = true;
  std::ranges::fill(cellFlags_, 0);
  statusFlags_.fill(0);
  // 24 rows again, and the display with them: a 25-row format would
  // otherwise leave it a row taller than the terminal. The kernel's cursor
  // goes home with the terminal's.
  if (rows_ != 24) SetScreenSize(24, columns_);
  MoveCursor(0, 0);
  Session().SelectSequenceTable(ModeTable());
  Session().SetSequenceMode(kSequenceModeDrop);
  // The printer controller ends with its job, and so does its hold on the
  // keys; the host's lock stays.
  printer_.Close();
  SetKeyboardFlag(kPrinterController, false);
  keyLoad_.active = false;
  EndKeyDefinition(false);
  if (handshakeActive_) EndHandshake();
}

// Can be called repeatedly: with nothing changed, it neither resizes nor clears. A new mode runs
// its set-up, which clears the screen, and lastAppliedMode_ keeps the next call from doing so
// again.
void TermP12::ApplySettings() {
  width = AllowedWidth(width);
  if (width != columns_) SetScreenSize(rows_, width);
  if (blankShown_ != blank_) RedrawBlanks();
  if (MCDMode != lastAppliedMode_) {
    RunModeSetUp(MCDMode);
    lastAppliedMode_ = MCDMode;
  }
  ReloadDisplaySets();
}

// Finds blanks by their character, from row 0 through the status row. If the blank changes from
// NUL to space, each cell reading NUL is rewritten as a space and other text is left alone.
// blankShown_ is updated last because the comparison needs the old value.
void TermP12::RedrawBlanks() {
  std::array<char16_t, kMaxColumns> text{};
  screen_.KeepOnWrite(false, true, false);
  for (int32_t row = 0; row <= kStatusRow; ++row) {
    screen_.ReadRowText(row, columns_, text.data(), text.size());
    for (int32_t column = 0; column < columns_; ++column)
      if (text[static_cast<size_t>(column)] == blankShown_) screen_.WriteChar(row, column, blank_, defaultAttribute_);
  }
  screen_.KeepOnWrite(false, false, false);
  blankShown_ = blank_;
}

// Reads the details first and changes just the visibility, so the cursor's other properties
// survive switching it off and on.
void TermP12::ShowCursor(bool on) {
  CursorDetailsRecord details{};
  screen_.ReadCursorDetails(details);
  details.visible = on ? 1 : 0;
  screen_.SetCursorDetails(details);
}

// Hides the line through an attribute flag and leaves its text in place, so it can be shown again
// without rewriting it.
void TermP12::ShowStatusLine(bool on) {
  screen_.ModifyAttributes({kStatusRow, 0}, {kStatusRow, statusWidth_}, CellAttr{on ? 0u : kCellHidden, 0, 15},
                           CellAttr{~kCellHidden, 0, 15});
  statusLineShown_ = on;
}

void TermP12::SoftReset() {
  // Holds back the clear deep inside AfterLoad, which reaches ClearScreen by way of SetDefaults
  // and Reset. It is set to 1 again at the end, or later clears would be ignored too.
  clearAllowed_ = SoftResetClearScreen ? 1 : 0;
  keepStatusLine_ = false;
  if (!configFile_.empty()) {
    // AfterLoad assigns configFile_ while still using its argument, so it gets a pointer into a
    // copy and not into the member itself.
    const std::u16string configFile = configFile_;
    AfterLoad(configFile.c_str(), 0);
  } else {
    // The configured settings come back; the host's changes go.
    configured_.Swap();
    // After the swap the snapshot holds the host's values, so it is taken afresh from the restored
    // settings.
    configured_.Take();
    ApplySettings();
    // This branch doesn't pass through ClearScreen, so the setting has to be checked here
    // directly.
    if (SoftResetClearScreen) ClearScreenArea();
  }
  clearAllowed_ = 1;
}

// The mode is set first because ResetState selects the sequence table by it. If another mode was
// applied last, ApplySettings then runs the MCDP set-up.
void TermP12::HardReset() {
  MCDMode = kMcdp;
  ResetState();
  ApplySettings();
}

void TermP12::SetKeyboardFlag(uint8_t flag, bool on) {
  // Touches the given bits and no others, so ending the printer's hold on the keys doesn't release
  // the host's lock: flags 3 with flag 1 switched off leave 2.
  keyboardFlags_ = static_cast<uint8_t>(on ? keyboardFlags_ | flag : keyboardFlags_ & ~flag);
}

}  // namespace ql::termp12
