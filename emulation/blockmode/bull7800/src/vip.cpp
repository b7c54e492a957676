// The terminal object: construction, the lifecycle operations the base
// calls, the settings and the module messages.
#include "bull7800/vip.h"

#include <string>

#include "api/emulationmessages.h"
#include "bull7800/bull7800charsets.h"
#include "bull7800/bull7800keys.h"
#include "bull7800/bull7800sequences.h"
#include "emulbase/emulsession.h"
#include "emulbase/terminalinfo.h"
#include "framework/kernelerrors.h"

namespace ql::bull {
namespace {

// The host characters FilterChar passes unchanged outside local mode (the
// stripped bit 7 makes a difference only above them).
constexpr PrintableTable kHostPasses = PrintableRange(0x00, 0x7F);

}  // namespace

// The three key string sets begin enabled; SetAutoLf later leaves just one of the two Return sets
// on. The window, the tabs and the modes are not set up here but in InitialiseTerminal.
VIP::VIP(EmulSession& session)
    : EmulWrapperBase(session),
      store(session),
      trace_(session),
      charSets_(CharSetSources()),
      keyStrings_{{{1, KeyStrings(kKeyStringsMain)},
                   {1, KeyStrings(kKeyStringsReturnCr)},
                   {1, KeyStrings(kKeyStringsReturnCrLf)}}},
      status_(store) {
  // configuration_ holds the wanted settings and active_ those the terminal runs with. Both report
  // their events here, but only configuration_ is added to the session's property sets.
  configuration_.SetEventSink(this);
  active_.SetEventSink(this);
  session.PropertySets().Add(&configuration_);
}

VIP::~VIP() = default;

// Puts back the cursor details last read by AfterLoad or Save before the reset proper.
void VIP::Reset(uint64_t, uint64_t, uint64_t) {
  store.Screen().SetCursorDetails(savedCursorDetails_);
  TerminalReset();
}

// Blanks the store and homes the cursor but, unlike ClearPage, leaves the operating mode, graphics
// mode and insert flag as they are.
void VIP::ClearScreen(uint64_t, uint64_t, uint64_t) {
  store.ClearScreen(0, u' ', DefaultAttribute());
  store.Home(6);
  RefreshStatus(VipStatusLine::kPosition);
}

void VIP::Notify(int32_t type) {
  if (type == kTransmissionWaitEnded) EndTransmissionWait();
}

// changed_ is cleared last, so the terminal counts as unchanged once the reset is done.
void VIP::SetDefaults(uint64_t value1, uint64_t value2, uint64_t value3) {
  Reset(value1, value2, value3);
  changed_ = 0;
}

void VIP::AfterLoad(const char16_t* configFile, uint64_t) {
  // Must come before SetDefaults, whose Reset writes these details back to the screen.
  store.Screen().ReadCursorDetails(savedCursorDetails_);
  SetDefaults(0, 0, 0);
  // DefaultLines is not in the file: the height the file gives stands, not
  // the Default a dialog's last read left.
  configuration_.DefaultLines = 1;
  configuration_.LoadNotify(configFile ? std::u16string_view(configFile) : std::u16string_view(), -1);
  Session().SetCharMapSet(configuration_.LanguageName);
  if (configFile && *configFile) {
    // The sets are about to be replaced, so the remembered map version must go; otherwise
    // SelectDisplayMap could skip selecting the newly loaded standard set.
    standardMapVersion_.reset();
    charSets_.Load(Session(), configuration_.LanguageName);
  }
  store.SetConfigurationFile(configFile ? configFile : u"");
  changed_ = 0;
}

void VIP::Save(const char16_t* configFile) {
  store.Screen().ReadCursorDetails(savedCursorDetails_);
  // The host changes active_ while it runs, for example the operational mode through ChangeMode,
  // so what is saved is the running state and not the values last configured.
  configuration_.CopyValuesFrom(active_);
  configuration_.SaveNotify(configFile ? std::u16string_view(configFile) : std::u16string_view(), -1);
  changed_ = 0;
}

void VIP::SetValueList(std::u16string_view property, std::u16string_view values) {
  charSets_.SetValueList(configuration_.Definition(property), values);
}

// ---- the settings ---------------------------------------------------------------

void VIP::GroupBeforeGet() { configuration_.ComputeDefaultLines(); }

// DefaultLines at 0 means the default height, set before HoldToBounds so that it is held to the
// bounds too. Until started_ is set the values just wait in configuration_.
void VIP::GroupAfterSet() {
  if (configuration_.DefaultLines == 0) configuration_.CustomPageHeight = TVIPProperties::kDefaultPageHeight;
  configuration_.HoldToBounds();
  if (started_) ApplySettings();
}

// With the 72-line scroll the memory has a fixed height and the page height plays no part; without
// it the memory is exactly one page.
int32_t VIP::MemoryRows(const TVIPProperties& settings) const {
  return settings.SeventyTwoLineScroll ? TVIPProperties::kScrollMemoryRows : settings.CustomPageHeight;
}

void VIP::ResizeMemory(const TVIPProperties& settings) { store.ResizeMemory(MemoryRows(settings), kColumns, false); }

// The extra row is the status line: a page of 24 lines needs a display of 25.
void VIP::SizeDisplay(int32_t pageHeight) { store.SetTextMode(pageHeight + 1, kColumns); }

// Does the costly steps only where configuration_ differs from active_, then writes the store's
// options in any case. active_ takes over the values near the end, because the comparisons before
// it need the old ones.
void VIP::ApplySettings() {
  const TVIPProperties& wanted = configuration_;
  if (wanted.SeventyTwoLineScroll != active_.SeventyTwoLineScroll) ResizeMemory(wanted);
  if (wanted.CustomPageHeight != active_.CustomPageHeight) {
    SizeDisplay(wanted.CustomPageHeight);
    store.SetWindowSize(window_, wanted.CustomPageHeight, kColumns);
    // Rows count from 0, so the page takes 0 to height - 1 and the status line the row numbered by
    // the height.
    configuration_.StatusLine = wanted.CustomPageHeight;
    status_.Place(wanted.CustomPageHeight);
    ResizeMemory(wanted);
    store.EraseScreen(wanted.CustomPageHeight + 1, kColumns);
  }
  if (wanted.Display8Bit != active_.Display8Bit)
    Session().SetPrintableRange(kMainTable, kEightBitFirst, kEightBitLast, wanted.Display8Bit ? 1 : 0);
  // Form mode is not broken off by a settings change. The new mode still reaches active_ below,
  // and the next TerminalReset takes it from there.
  if (mode_ != TVIPProperties::kFormMode && wanted.OperationalMode != active_.OperationalMode)
    ChangeMode(wanted.OperationalMode);
  block::BlockStoreOptions& options = store.Options();
  options.reservedByte = wanted.InsertMode ? 1 : 0;
  options.trimTrailingBlanks = wanted.SpaceSuppress;
  options.rowSeparators = wanted.CRLFDelimiter;
  options.downWrapKind = wanted.RollMode ? kRollDownKind : kStopDownKind;
  SetAutoLf(wanted.AutoLF);
  options.autoSkip = wanted.ImmediateTab != 0;
  options.statusValue = wanted.DoDebug ? 1 : 0;
  active_.CopyValuesFrom(configuration_);
  RefreshStatus(VipStatusLine::kWhole);
}

// Exactly one of the two Return sets is on: CR LF with automatic line feed, CR alone without.
void VIP::SetAutoLf(bool on) {
  keyStrings_[kKeyStringsReturnCr].enabled = on ? 0 : 1;
  keyStrings_[kKeyStringsReturnCrLf].enabled = on ? 1 : 0;
}

// ---- module messages ----------------------------------------------------------------

int32_t VIP::FillTerminalInfo(void* record) {
  const std::u16string model(kModelName);
  // Takes off the status row that SizeDisplay added, so the page height is reported.
  return ql::FillTerminalInfo(record, {u"bull" + model, u"BULL-" + model}, store.TextRows() - 1, kColumns);
}

// ---- resets and modes -------------------------------------------------------------------

void VIP::InitialiseTerminal() {
  Session().Tabs().ClearAll();
  keyboardLocked_ = false;
  functionKeysBarred_ = false;
  // Refreshes the status before the window is made below; the cursor methods give 0 when there is
  // no window.
  SetGraphicsMode(false);
  const int32_t rows = MemoryRows(active_);
  store.SetMemorySize(rows, kColumns);
  // The corners are inclusive: a page of 24 lines takes the rows 0 to 23.
  window_ = store.CreateWindow(0, 0, active_.CustomPageHeight - 1, kColumns - 1);
  store.ClearFields();
  store.SelectWindow(window_);
  store.ShowWindow(window_, true);
  ChangeMode(active_.OperationalMode);
  store.SetPageKey(window_, 1);
  status_.Place(active_.CustomPageHeight);
  status_.Blank();
  message_ = kReady;
  RefreshStatus(VipStatusLine::kWhole);
}

// The order matters. ClearError may bring back the graphics table that was in use before the
// error, so ClearPage has to follow it to select the main table. ClearPage also turns form mode
// into text mode, so a reset does not end in form mode.
void VIP::TerminalReset() {
  keyboardLocked_ = false;
  functionKeysBarred_ = false;
  SetLocalMode(false);
  status_.EndMessageLineMode();
  ChangeMode(active_.OperationalMode);
  ClearError();
  ClearPage();
  store.Options().padChar = u' ';
}

// Ignores a number outside the range from character to form mode. The settings that do not go with
// the new mode are switched off in active_ only, so configuration_ keeps what was asked for.
void VIP::ChangeMode(int32_t mode) {
  if (mode < TVIPProperties::kCharacterMode || mode > TVIPProperties::kFormMode) return;
  store.SetProtectAll(mode == TVIPProperties::kFormMode);
  if (mode == TVIPProperties::kCharacterMode) active_.TransmitOnReturn = false;
  if (mode == TVIPProperties::kTextMode) {
    active_.Echoplex = false;
    textStartPending_ = true;
  }
  if (mode == TVIPProperties::kFormMode) {
    active_.Echoplex = false;
    active_.RollMode = false;
    // The store has its own copy of the roll setting, which must follow RollMode.
    store.Options().downWrapKind = kStopDownKind;
    active_.TransmitOnReturn = false;
  }
  mode_ = mode;
  active_.OperationalMode = mode;
  RefreshStatus(VipStatusLine::kIndicators);
}

void VIP::ClearPage() {
  store.Home(6);
  // Form mode is left before the clear, and ChangeMode thereby lifts the protection of the whole
  // store.
  if (mode_ == TVIPProperties::kFormMode) {
    ChangeMode(TVIPProperties::kTextMode);
    active_.TransmitOnReturn = false;
  }
  store.ClearScreen(0, u' ', DefaultAttribute());
  // Switches insert mode off; ApplySettings keeps that flag in the same option.
  store.Options().reservedByte = 0;
  // The whole status refresh after it paints the indicators too.
  SelectGraphicsMode(false);
  textStartPending_ = true;
  RefreshStatus(VipStatusLine::kWhole);
}

void VIP::SetGraphicsMode(bool on) {
  SelectGraphicsMode(on);
  RefreshStatus(VipStatusLine::kIndicators);
}

// Inside the host's data the parser is between sequences here: a table
// already in use is not selected again, which would only start it afresh
// (the parser does that after every sequence) and rebuild its run tables.
void VIP::SelectGraphicsMode(bool on) {
  const int32_t table = on ? kGraphicsTable : kMainTable;
  // Outside the host's data the table is selected in any case, even if it is already in use.
  if (!Session().InHostData() || Session().CurrentSequenceTable() != table) Session().SelectSequenceTable(table);
  if (on) graphicsAttribute_ = kBlankAttr;
  SelectDisplayMap(on ? kLineGraphicsSet : kStandardSet);
  graphicsMode_ = on;
}

// Every clear selects the standard set: over the map its last selection
// left, which nothing changed since (the session's version says so) and
// with sets nothing can have changed, it would write the same codes again.
void VIP::SelectDisplayMap(size_t set) {
  if (set == kStandardSet && standardMapVersion_ == Session().DisplayMapVersion()) return;
  Session().SelectCharMap(charSets_[set], 0, true);
  // Only the standard set's version is remembered. After another set it is forgotten, so the next
  // return to the standard set does write the map.
  if (set == kStandardSet)
    standardMapVersion_ = Session().DisplayMapVersion();
  else
    standardMapVersion_.reset();
}

// Turns the cursor's place in the window into one in the memory: with the window's top at memory
// row 24 and the cursor on its row 3, the result is 27.
int32_t VIP::CursorMemoryRow() const {
  const block::BlockWindow* window = Window();
  return window ? window->MemoryTop() + window->Cursor().row : 0;
}

int32_t VIP::CursorMemoryColumn() const {
  const block::BlockWindow* window = Window();
  return window ? window->MemoryLeft() + window->Cursor().column : 0;
}

// ---- the status line --------------------------------------------------------------

// Inside the host's data the position alone is only noted (as Refresh
// notes it), without the rest of the state.
void VIP::RefreshStatus(int32_t parts, int32_t message) {
  if (parts == VipStatusLine::kPosition && Session().InHostData()) {
    status_.NotePosition(CursorMemoryRow(), CursorMemoryColumn());
    return;
  }
  StatusState state;
  state.insert = InsertFlag();
  state.graphics = graphicsMode_;
  state.mode = mode_;
  state.echoplex = active_.Echoplex;
  state.transmitOnReturn = active_.TransmitOnReturn;
  state.roll = active_.RollMode;
  state.autoLf = active_.AutoLF;
  state.local = localMode_;
  state.row = CursorMemoryRow();
  state.column = CursorMemoryColumn();
  status_.Refresh(parts, message, state, Session().InHostData());
}

void VIP::RefreshPosition(const block::BlockWindow& window) {
  if (!Session().InHostData()) {
    RefreshStatus(VipStatusLine::kPosition);
    return;
  }
  status_.NoteWindowPosition(window);
}

// In local mode no pass table is set, so characters are not declared as passing unchanged.
void VIP::SetLocalMode(bool on) {
  localMode_ = on;
  Session().SetFilterPassTable(on ? nullptr : &kHostPasses);
}

void VIP::RefreshFilterPasses(char16_t seen) {
  // The size test must precede the lookup, since a char16_t can lie far beyond the 128 entries.
  if (!localMode_ && seen < kHostPasses.size() && kHostPasses[seen]) Session().SetFilterPassTable(&kHostPasses);
}

void VIP::Bell() {
  if (active_.EnableBell) Session().Beep();
}

// ---- the error state ----------------------------------------------------------------

void VIP::EnterError(int32_t message) {
  // A second error during the first must not note the locked table, or ClearError would return to
  // it and the terminal would stay locked.
  if (Session().CurrentSequenceTable() != kLockedTable) tableBeforeError_ = Session().CurrentSequenceTable();
  Session().SelectSequenceTable(kLockedTable);
  Bell();
  const bool hostRow = status_.HostOwnsRow();
  RefreshStatus(VipStatusLine::kMessage | (hostRow ? VipStatusLine::kPosition : 0), message);
  message_ = message;
  keyboardLocked_ = true;
}

void VIP::ClearError() {
  // message_ at kReady means no error stands. Returning here leaves a keyboard lock set for
  // another reason, such as Reply's, untouched.
  if (message_ == kReady) return;
  message_ = kReady;
  keyboardLocked_ = false;
  Session().SelectSequenceTable(tableBeforeError_);
  if (status_.HostOwnsRow())
    status_.ShowMessageLine();
  else
    RefreshStatus(VipStatusLine::kWhole);
}

// ---- what goes to the host ------------------------------------------------------------

void VIP::Reply(std::u16string_view text) {
  // The waiting state is set before the flush, because EndTransmissionWait does nothing while
  // transmissionPending_ is false and would leave the keyboard locked.
  transmissionPending_ = true;
  keyboardLocked_ = true;
  RefreshStatus(VipStatusLine::kMessage, kWaiting);
  store.Transmit().AppendChars(text.data(), text.size());
  FlushTransmission();
}

// While a host block is open the data stays in the buffer for a later call. An empty buffer, or
// one already sent, is left alone.
void VIP::FlushTransmission() {
  block::BlockTransmitBuffer& out = store.Transmit();
  if (hostBlockOpen_ || !out.HasData() || out.Sent()) return;
  out.Flush(true);
}

void VIP::EndTransmissionWait() {
  if (!transmissionPending_) return;
  transmissionPending_ = false;
  // An error that came up during the wait outlasts it: its message and the keyboard lock stay
  // until ClearError.
  if (message_ != kReady) return;
  keyboardLocked_ = false;
  if (status_.HostOwnsRow())
    status_.ShowMessageLine();
  else
    RefreshStatus(VipStatusLine::kMessage);
}

}  // namespace ql::bull
