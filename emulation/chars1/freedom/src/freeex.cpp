// The terminal object's lifecycle: construction, start and stop, reset,
// defaults, load and save, the settings, and the module messages.
#include "freedom/freeex.h"

#include <numeric>

#include "api/emulationmessages.h"
#include "api/eventflags.h"
#include "emulbase/charmap.h"
#include "emulbase/emulsession.h"
#include "emulbase/sequencecollector.h"
#include "emulbase/terminalinfo.h"
#include "framework/kernelerrors.h"
#include "freedom/freedomsequences.h"
#include "freedom/freedomtables.h"
#include "kernelbinding/kernelinterface.h"
#include "text/utf16.h"

namespace ql::freedom {
namespace {

// How the terminal window shows the module's screen.
constexpr DisplayPropertiesRecord kDisplayProperties{.valueB = 147, .defaultAttribute = {0, 0, 7}, .flag = 1};

}  // namespace

FreeEx::FreeEx(EmulSession& session)
    : Free(session),
      kernel_(session.Kernel()),
      screen_(kernel_, kDisplayRows, kNarrow),
      printer_(kernel_),
      keyStrings_{{{1, DefaultKeyStringEntries()}}} {
  RefreshTranslation();
}

FreeEx::~FreeEx() = default;

void FreeEx::Start() {
  screen_.SetDisplayProperties(kDisplayProperties);
  // The table is filled before the session gets its address, so the session is never handed one
  // that still holds old entries. Since it is a member of this object, Stop has to withdraw the
  // pointer again.
  filterPasses_.fill(1);
  Session().SetFilterPassTable(&filterPasses_);
  kernel_.Call(kernel_.ExpEventEnable, 0, kEventFlagPeriodicNotify, 1);
  TerminalReset();
  // Host codes 20 to FF hex are text in the tables of normal operation and
  // of user-line entry; DEL is nothing.
  for (int32_t table : {kNormalTable, kUnusedTable, kUserLineTable}) {
    Session().SetPrintableRange(table, 0x20, 0xFF, 1);
    // Has to follow the wider range: 7F lies between 20 and FF hex, so in the other order DEL
    // would be marked as text again.
    Session().SetPrintableRange(table, 0x7F, 0x7F, 0);
  }
}

void FreeEx::Stop() {
  CancelTransfer();
  printer_.Close();
  modes_.SetPrintMode(ModeFlags::kNoPrint);
  Session().SetFilterPassTable(nullptr);
}

// Ignores its three arguments. The cursor goes back to the look recorded in AfterLoad, which
// undoes a style the host has chosen since. ApplySettings comes last because it reads the
// properties that TerminalInitialise has just put back.
void FreeEx::Reset(uint64_t, uint64_t, uint64_t) {
  cursorDetails_ = cursorDetailsAtLoad_;
  screen_.SetCursorDetails(cursorDetails_);
  TerminalInitialise();
  ClearScreen(0, 0, 0);
  ApplySettings();
}

void FreeEx::SetDefaults(uint64_t value1, uint64_t value2, uint64_t value3) {
  Reset(value1, value2, value3);
  ApplySettings();
  // Cleared after the work above, so nothing done while the defaults are applied counts as a
  // change.
  settingsChanged_ = 0;
}

void FreeEx::AfterLoad(const char16_t* configFile, uint64_t) {
  // The cursor details must be read first, as SetDefaults reaches Reset, which writes this record
  // back to the screen. The defaults in turn go before LoadNotify, since they would otherwise
  // replace the loaded values.
  screen_.ReadCursorDetails(cursorDetailsAtLoad_);
  SetDefaults(0, 0, 0);
  TPropertySet::LoadNotify(View(configFile), -1);
  charSets_.Load(Session(), LanguageName);
  RefreshTranslation();
  // Taken only after the load, so that Save has the file's values and not the defaults.
  savedSettings_.Take();
  ApplySettings();
  settingsChanged_ = 0;
}

void FreeEx::Save(const char16_t* configFile) {
  settingsChanged_ = 0;
  // Writes the values of the last Take and not the live properties, which host sequences may have
  // altered in the meantime, for example by switching the width.
  savedSettings_.SaveNotify(View(configFile), -1);
}

// A configuration change: the new values are the settings, applied at once.
// The width is one of the terminal's two.
void FreeEx::GroupAfterSet() {
  if (Width != kWide) Width = kNarrow;
  savedSettings_.Take();
  ApplySettings();
  settingsChanged_ = 0;
}

void FreeEx::SetValueList(std::u16string_view property, std::u16string_view values) {
  charSets_.SetValueList(FindDefinition(property), values);
}

int32_t FreeEx::Message(uint32_t id, WPARAM, void* record) {
  switch (id) {
    case kEmMsgTerminalType:
      return FillTerminalInfo(record, {u"freedom100", u"FREEDOM-100"}, kDisplayRows, Width,
                              TerminalSizeFill::kEachWhenZero);
    case kEmMsgReloadCharMaps:
      // The sets in force show the reloaded characters at once.
      Session().ReloadCharMaps();
      RefreshTranslation();
      return TE_OK;
    default:
      return TE_UNKNOWN_MSG;
  }
}

// ---- resets and settings --------------------------------------------------------

void FreeEx::TerminalInitialise() {
  CancelTransfer();
  printer_.Close();
  answerbackLoad_.Cancel(Session());
  keyDefinition_.Cancel(Session());
  InitialiseState();
  RefreshFilterPasses();
  // Comes before TerminalReset, which takes the width and the fill character from these
  // properties. The status line is drawn after both, because TerminalReset may fill its row.
  TFreedomProperties::SetDefaults(-1);
  TerminalReset();
  DrawStatusLine();
}

void FreeEx::TerminalReset() {
  if (Width != kWide) Width = kNarrow;
  if (Width != appliedWidth_) {
    // No screen width equals -1, so the old width no longer stands as the applied one when
    // SetScreenWidth runs.
    appliedWidth_ = -1;
    SetScreenWidth(Width);
  }
  // The last column follows the width, 79 on the narrow screen and 131 on the wide one, and must
  // be right before the clear below uses it.
  pageEnd_.column = Width - 1;
  ClearRegion(pageStart_, pageEnd_, Background ? u' ' : u'\0', 0);
  if (modes_.Has(ModeFlags::kStatusShown) && !modes_.Has(ModeFlags::kStatusBlanked)) FillStatusRow(kStatusAttribute);
  ShowGraphics(false);
  // Each row maps to itself again, whatever order the map held before.
  std::iota(rowMap_.begin(), rowMap_.end(), 0);
  rowCount_ = kDisplayRows;
  Session().SelectSequenceTable(kNormalTable);
  Session().SetSequenceMode(kSequenceModeDrop);
  SkipProtected();
  Epilogue();
  MarkCursor();
}

// Applying the settings clears the page and homes the cursor, so a configuration change in
// mid-session loses the text on the screen.
void FreeEx::ApplySettings() {
  if (Width != kWide) Width = kNarrow;
  SetScreenWidth(Width);
  modes_.SetSavedLineMode(Duplex == kHalf ? ModeFlags::kHalfDuplex : ModeFlags::kFullDuplex);
  SetDuplex(5);
  if (BlockMode)
    BlockModeOn();
  else
    ConversationMode();
  ClearRegion({0, 0}, {kLastRow, Width - 1}, Background ? u' ' : u'\0', 0);
  if (modes_.Has(ModeFlags::kStatusShown) && !modes_.Has(ModeFlags::kStatusBlanked)) FillStatusRow(kStatusAttribute);
  // Keeps the character map in step with the graphics mode flag, where TerminalReset goes back to
  // the text map regardless.
  ShowGraphics(modes_.Has(ModeFlags::kGraphics));
  cursor_ = {0, 0};
  SkipProtected();
  MarkCursor();
  DrawStatusLine();
}

void FreeEx::ShowGraphics(bool on) {
  graphicsShown_ = on;
  Session().SelectCharMap(charSets_[static_cast<size_t>(on ? kGraphicsCharSet : kAsciiCharSet)], 0, true);
}

}  // namespace ql::freedom
