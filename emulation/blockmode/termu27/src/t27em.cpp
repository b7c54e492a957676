// The terminal object: construction, the lifecycle operations the base
// calls, the terminal's resets and page clears.
#include "termu27/t27em.h"

#include <algorithm>
#include <string_view>

#include "api/kernelmessages.h"
#include "api/moduleexports.h"
#include "emulbase/emulsession.h"
#include "emulbase/tabstops.h"
#include "framework/kernelerrors.h"
#include "text/utf16.h"

namespace ql::t27 {
namespace {

// Host-programmed keys a terminal reset forgets.
constexpr int32_t kFirstProgrammedKey = 1;
// Inclusive: ForgetProgrammedKeys removes strings 1 to 31, this last one among them.
constexpr int32_t kLastProgrammedKey = 31;
// Tab stops without variable tabs: every 8 columns from 0 to 128.
constexpr int32_t kFixedTabSpacing = 8;
constexpr int32_t kLastFixedTab = 128;

}  // namespace

T27Em::T27Em(EmulSession& session) : EmulWrapperBase(session), screen(session) {
  SetEventSink(this);
  session.PropertySets().Add(this);
  screen.SetLinks(pages);
  for (DefaultKeyStringTable& table : keyStrings_) table.enabled = 1;
  // Only the low byte of each of the first two characters is kept: 0x0041 becomes 0x41.
  terminalAddress_ = {static_cast<char>(TerminalAddress[0] & 0xFF), static_cast<char>(TerminalAddress[1] & 0xFF)};
  printerAddress_ = {0, 0};
  BlankApplicationStatusLine();
}

T27Em::~T27Em() = default;

void T27Em::Reset(uint64_t, uint64_t, uint64_t) { ResetTerminal(kResetEmulation); }

// Passing true makes the clear end forms mode as well, so protected cells go along with the rest
// of the page. The status rows are drawn after the flags they may show have settled.
void T27Em::ClearScreen(uint64_t, uint64_t, uint64_t) {
  ClearPage(true);
  resizeDenied = 0;
  RedrawStatusLines();
}

// A closed print job passes through the first two blocks: it marks the printer ready and also
// lifts printerDisabled, while an empty queue does only the former. Zeroing printedSinceNotify is
// what lets PrintKey accept a print key again.
void T27Em::Notify(int32_t type) {
  if (type == kEmNotifyPrintQueueEmpty || type == kEmNotifyPrintJobClosed) {
    printerReady = true;
    printedSinceNotify = 0;
  }
  if (type == kEmNotifyPrintJobClosed) {
    printerDisabled = false;
    screen.PrinterReleased();
  }
  if (type == kEmNotifyPrinterReleased) {
    printerDisabled = true;
    screen.PrinterReleased();
  }
}

void T27Em::SetDefaults(uint64_t, uint64_t, uint64_t) {
  ResetTerminal(kResetEmulation);
  // Cleared after the reset, so that nothing the reset touches counts as a change to the settings.
  changed_ = false;
}

void T27Em::AfterLoad(const char16_t* configFile, uint64_t) {
  // Read before SetDefaults, because its kResetEmulation hands these details back to the display
  // once cursorDetailsSaved_ is set.
  screen.Display().ReadCursorDetails(savedCursorDetails_);
  cursorDetailsSaved_ = true;
  SetDefaults(0, 0, 0);
  TPropertySet::LoadNotify(View(configFile), -1);
  // The set is chosen before the path and the set name are asked for below, since both go into
  // LoadCharMaps. An empty LanguageName leaves the session's set as it is.
  if (!LanguageName.empty()) Session().SetCharMapSet(LanguageName);
  const std::u16string charMapFile = Session().CharMapFilePath();
  if (!charMapFile.empty())
    Session().LoadCharMaps(Session().ModuleWord(), CharMaps(), charMapFile.c_str(), Session().CharMapSet().c_str());
  // The reset above already applied the properties, but before the configuration was loaded, so
  // they are applied again.
  ApplyProperties();
  changed_ = false;
}

void T27Em::Save(const char16_t* configFile) {
  // The cursor as it is at this save becomes the one that later emulation resets restore.
  screen.Display().ReadCursorDetails(savedCursorDetails_);
  cursorDetailsSaved_ = true;
  TPropertySet::SaveNotify(View(configFile), -1);
  changed_ = false;
}

void T27Em::SetValueList(std::u16string_view property, std::u16string_view values) {
  TPropertyDef* definition = FindDefinition(property);
  if (!definition) return;
  std::u16string& list = definition->kind == kPropCharSetList ? charMapList_ : languageList_;
  list = values;
  // The definition points into the member string, so the pointer must be renewed after each
  // assignment, which may move the characters.
  definition->strings = list.c_str();
}

void T27Em::GroupAfterSet() {
  if (!LanguageName.empty()) Session().SetCharMapSet(LanguageName);
  screen.SetStatusValue(DoDebug ? 1 : 0);
  // Before Start there is nothing to apply to yet: Start's own kResetStart applies the properties.
  if (started_) ApplyProperties();
  changed_ = false;
}

// ---- the terminal -------------------------------------------------------------------

void T27Em::ResetTerminal(int32_t kind) {
  // A reset ends a load and a block being received.
  if (kind != kResetNothing) {
    EndLoad();
    receiving = false;
    lincSkip_ = -1;
    lincPrevious_ = 0;
    lincEnd_ = false;
  }
  // A range test, so it depends on the numeric order of the reset kinds: one inserted between
  // kResetStart and kResetApply would take these steps too.
  if (kind >= kResetStart && kind <= kResetApply) {
    keyboardUnlocked = true;
    ForgetProgrammedKeys();
    screen.ClearFields();
    starting_ = true;
    ApplyProperties();
    starting_ = false;
  }
  if (kind == kResetStart || kind == kResetEmulation || kind == kResetSoft) SoftReset();
  // Skipped until AfterLoad or Save has read the details from the display.
  if (kind == kResetEmulation && cursorDetailsSaved_) screen.Display().SetCursorDetails(savedCursorDetails_);
}

void T27Em::ForgetProgrammedKeys() {
  for (int32_t key = kFirstProgrammedKey; key <= kLastProgrammedKey; ++key) Session().RemoveKeyString(key);
}

// Runs as part of ResetTerminal but also directly from emulation key 58. Called that way it leaves
// the screen's fields and the host-programmed keys alone.
void T27Em::SoftReset() {
  // The table chosen drops the sequence being collected, and with it an
  // ESC noted at the end of host data.
  Session().SelectSequenceTable(0);
  // If this stayed true, EndOfHostData would skip the steps of the next ESC that host data ends
  // on.
  escapeNotedEarly_ = false;
  // The kernel's form of message 29: the terminal window's default
  // attribute into the record; a session without a window keeps the old one.
  CellAttr answer = defaultAttribute_;
  // The answer starts as the old attribute and is copied back only on TE_OK, so a failed call
  // changes nothing.
  if (Session().KernelMessage(kKernelMsgDefaultAttribute, 0, reinterpret_cast<LPARAM>(&answer)) == TE_OK)
    defaultAttribute_ = answer;
  screen.SetCurrentAttribute(defaultAttribute_);
  statusAttribute = defaultAttribute_;
  alternateCharacterSet = false;
  handler33Mark = false;
  transmitMark = false;
  keystrokeLost = false;
  if (displayPage != 0) keyboardUnlocked = true;
  ResetTabStops(variableTabs_);
  typeAhead.Clear();
  screen.Transmit().Clear();
  screen.PrinterClose();
  printedSinceNotify = 0;
  printerDisabled = false;
  printerReady = true;
  // A block being replayed ends with the reset.
  if (replayActive) Session().SetInputSourceHook(nullptr);
  // Cleared after the hook is removed, because the flag is the condition for removing it.
  replayActive = false;
  receiveError = false;
  hostTimeout = false;
  bufferOverflow = false;
  outputPending = 0;
  BlankApplicationStatusLine();
  receivedPage = -1;
  RedrawStatusLines();
}

// With formsReset false, a page in forms mode keeps its protected cells, its attributes, its mode
// and mobileHome. In the other cases every cell is blanked and mobileHome returns to 0, 0.
void T27Em::ClearPage(bool formsReset) {
  if (!CurrentWindow()) return;
  T27PageState* state = PageState(CurrentPage());
  const bool forms = state && state->forms;
  if (forms && !formsReset) {
    screen.EraseDisplay(kEraseWholePage, u' ', defaultAttribute_, kFillUnprotected | kFillKeepingAttributes);
    HomeWritePosition();
    return;
  }
  if (forms) ResetFormsMode();
  screen.EraseDisplay(kEraseWholePage, u' ', defaultAttribute_, 0);
  mobileHome = {0, 0};
  HomeWritePosition();
}

void T27Em::HomeWritePosition() {
  BlockWindow* window = CurrentWindow();
  if (!window) return;
  T27PageState* state = PageState(CurrentPage());
  if (state && state->forms)
    screen.HomeToFirstField();
  else if (window->WriteAtCursor())
    window->MoveCursorInMemory(0, 0, true);
  else
    window->SetBufferAddress(0, 0);
  // Recorded after the move, so that the page's state agrees with the window whichever branch ran.
  if (state) state->bufferAddress = window->BufferAddress();
}

// Fixed stops fall on 0, 8, 16 and so on to 128, 17 in all. With variable tabs the list is left
// empty.
void T27Em::ResetTabStops(bool variableTabs) {
  TabStops& tabs = Session().Tabs();
  tabs.ClearAll();
  if (!variableTabs)
    for (int32_t column = 0; column <= kLastFixedTab; column += kFixedTabSpacing) tabs.Set(column);
}

// Pages count from 1 and slot 0 is unused, so a table of 4 entries accepts pages 1 to 3. Other
// numbers give null, which callers must check.
T27PageState* T27Em::PageState(int32_t page) {
  return page > 0 && static_cast<size_t>(page) < pages.size() ? &pages[static_cast<size_t>(page)] : nullptr;
}

// The window is picked by comparing with displayPage, so call this before displayPage moves on to
// another page.
void T27Em::SavePageState(int32_t page) {
  T27PageState* state = PageState(page);
  BlockWindow* window = screen.Window(page == displayPage ? kDisplayWindow : kHostWindow);
  if (!state || !window) return;
  state->cursor = window->Cursor();
  state->bufferAddress = window->BufferAddress();
  state->blockMode = window->BlockMode();
}

void T27Em::RestorePageState(int32_t page) {
  const T27PageState* state = PageState(page);
  BlockWindow* window = screen.Window(page == displayPage ? kDisplayWindow : kHostWindow);
  if (!state || !window) return;
  // Only the cursor and the buffer address are put back here; the saved blockMode is not.
  window->MoveCursor(state->cursor.row, state->cursor.column, true);
  window->SetBufferAddressClamped(state->bufferAddress.row, state->bufferAddress.column);
}

void T27Em::ResizePageTable(int32_t count) {
  // One entry more than the count, for the unused slot 0. Pointers from PageState must not be kept
  // across this, as resizing may move or drop entries.
  pages.resize(static_cast<size_t>(count) + 1);
  mobileHome = {0, 0};
}

void T27Em::SelectFirstPage() {
  displayPage = 1;
  hostPage = 1;
  screen.SelectPage(kDisplayWindow, 1, 0);
  screen.SelectPage(kHostWindow, 1, 0);
  // Selected last, so the display window is the current one on return.
  screen.SelectWindow(kDisplayWindow);
  hostOnDisplayPage = true;
}

}  // namespace ql::t27
