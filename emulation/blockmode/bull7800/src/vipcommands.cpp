// The host's commands that move the cursor and the window, change the
// terminal's modes and switches, and clear the page.
#include <string_view>

#include "blockstore/results.h"
#include "bull7800/vipex.h"
#include "emulbase/emulsession.h"

namespace ql::bull {
namespace {

// The cursor kinds of the moves: wrap round the page, stop at its edge, do
// nothing at a missing tab stop; the wrap kinds the moves leave to the
// store's options.
constexpr int32_t kWrapRound = 3;
constexpr int32_t kStopAtEdge = 4;
constexpr int32_t kPendingAllowed = 1;
constexpr int32_t kTabStays = 7;
constexpr int32_t kBackTabStays = 8;
constexpr int32_t kBackTabDownKind = 6;
// With this kind a downward move follows the store's downWrapKind option, which OnRollOn and
// OnRollOff set, so a line feed obeys roll mode while the cursor keys, which pass kWrapRound, do
// not.
constexpr int32_t kOptionsKind = 0;
// The segments of the 72-row memory start every 24 rows; the window scrolls
// between them over the whole memory, used or not.
constexpr int32_t kSegmentRows = 24;
constexpr int32_t kLastSegment = 48;
constexpr int32_t kWholeMemory = -1;

// The decimal value of a run of digits.
int32_t Digits(std::u16string_view text) {
  // Characters that are not digits are skipped and do not end the number, so a letter closing the
  // sequence does no harm: "12H" gives 12. An empty run gives 0.
  int32_t value = 0;
  for (char16_t c : text)
    if (c >= u'0' && c <= u'9') value = value * 10 + (c - u'0');
  return value;
}

}  // namespace

// True means the command is refused and the error has already been entered, so a caller only has
// to return.
bool VIPEx::RefusedOnMessageLine() {
  if (!StatusLine().MessageLineMode()) return false;
  EnterError(kInvalidCommand);
  return true;
}

void VIPEx::OnBell() { Bell(); }

void VIPEx::OnBackspace() {
  store.CursorLeft(1, kStopAtEdge, kOptionsKind);
  RefreshStatus(VipStatusLine::kPosition);
}

// Sorts the result of a field move. An unfilled field enters its own error and the status row's
// position is left alone; a refused move rings but still refreshes the position; a result that is
// none of these is passed over in silence.
void VIPEx::AfterFieldMove(int32_t result) {
  if (result == block::kFieldMustEnter || result == block::kFieldMustFill) {
    EnterError(result);
    return;
  }
  if (result == block::kStoreRefused) Bell();
  if (result != block::kStoreOk && result != block::kStoreRefused) return;
  RefreshStatus(VipStatusLine::kPosition);
}

void VIPEx::OnTab() {
  if (InFormMode()) {
    AfterFieldMove(store.NextField());
    return;
  }
  if (!store.Tab(1, kTabStays, kOptionsKind)) Bell();
  RefreshStatus(VipStatusLine::kPosition);
}

void VIPEx::OnBackTab() {
  if (InFormMode()) {
    AfterFieldMove(store.PreviousField());
    return;
  }
  if (!store.BackTab(1, kBackTabStays, kBackTabDownKind)) Bell();
  RefreshStatus(VipStatusLine::kPosition);
}

void VIPEx::OnLineFeed() {
  // On the message line a line feed clears the host's text and leaves the page cursor where it is.
  // The graphics variant makes no such check and acts on the page directly.
  if (StatusLine().MessageLineMode()) {
    StatusLine().ClearMessageLine();
    return;
  }
  OnGraphicsLineFeed();
}

void VIPEx::OnGraphicsLineFeed() {
  // A true result means the cursor could not go down; it is reported as data overflow and the
  // position is not refreshed.
  if (store.CursorDown(1, kOptionsKind)) {
    EnterError(kDataOverflow);
    return;
  }
  RefreshStatus(VipStatusLine::kPosition);
}

void VIPEx::OnCarriageReturn() {
  if (StatusLine().MessageLineMode()) {
    StatusLine().MessageCarriageReturn();
    return;
  }
  store.CarriageReturn();
  RefreshStatus(VipStatusLine::kPosition);
}

void VIPEx::OnCursorUp() {
  if (RefusedOnMessageLine()) return;
  store.CursorUp(1, kWrapRound);
  RefreshStatus(VipStatusLine::kPosition);
}

void VIPEx::OnCursorDown() {
  if (RefusedOnMessageLine()) return;
  store.CursorDown(1, kWrapRound);
  RefreshStatus(VipStatusLine::kPosition);
}

void VIPEx::OnCursorRight() {
  if (StatusLine().MessageLineMode()) {
    StatusLine().MoveMessageColumn(1);
    return;
  }
  store.CursorRight(1, kPendingAllowed, kWrapRound);
  RefreshStatus(VipStatusLine::kPosition);
}

void VIPEx::OnCursorLeft() {
  if (StatusLine().MessageLineMode()) {
    StatusLine().MoveMessageColumn(-1);
    return;
  }
  store.CursorLeft(1, kPendingAllowed, kWrapRound);
  RefreshStatus(VipStatusLine::kPosition);
}

// ---- addressing ----------------------------------------------------------------

void VIPEx::CursorAddress(int32_t row, int32_t column) {
  block::BlockWindow* window = Window();
  if (RefusedOnMessageLine() || !window) return;
  // Row and column count from 0 in the whole memory, not in the window. A column equal to
  // MemoryColumns() is let through because the cursor may rest one past the last cell: with 80
  // columns, 80 passes and 81 is refused.
  if (row < 0 || row >= store.Memory()->Rows() || column < 0 || column > store.MemoryColumns()) {
    EnterError(kInvalidCommand);
    return;
  }
  // Brings the row into view by whole segments before the cursor is placed. Two steps are enough
  // between tops 0, 24 and 48, and the bound ends the loop if the window does not move. With a
  // page of 24 rows at top 0, row 30 lies below 23, so one step moves the top to 24. NextSegment
  // and PreviousSegment are called directly, so the 72-line scroll setting is not asked.
  for (int32_t step = 0; step < 2 && row < window->MemoryTop(); ++step) PreviousSegment();
  for (int32_t step = 0; step < 2 && row > window->MemoryTop() + Active().CustomPageHeight - 1; ++step) NextSegment();
  // The segment moves scroll the window they were given, the store's one
  // window: it is the one the cursor moves in and the position is read from.
  window->MoveCursorInMemory(row, column, false);
  RefreshPosition(*window);
}

void VIPEx::OnCursorAddress(const ControlParameters& parameters) {
  // The column comes first and the row second, each sent as a character 32 above its value: "*"
  // (42) then "%" (37) means column 10, row 5. A character below 32 turns negative and
  // CursorAddress refuses it.
  CursorAddress(parameters.Character(1) - 32, parameters.Character(0) - 32);
}

void VIPEx::OnCursorAddressDecimal(const ControlParameters& parameters) {
  const std::u16string_view text = parameters.sequence;
  const size_t semicolon = text.find(u';');
  // A sequence without a semicolon is dropped without an error. The numbers that follow are used
  // as they are, counted from 0, unlike those of OnCursorAddressFixed.
  if (semicolon == std::u16string_view::npos || text.size() < 2) return;
  CursorAddress(Digits(text.substr(2, semicolon - 2)), Digits(text.substr(semicolon + 1)));
}

// ESC [ 0 r r c c c f (and the graphics table's ESC [ x r r x c c f): the
// row's two digits and the column's last two, both from 1.
void VIPEx::OnCursorAddressFixed(const ControlParameters& parameters) {
  const std::u16string_view text = parameters.sequence;
  if (text.size() < 9) return;
  // Digits 12 and 40 give row 11 and column 39. Digits 00 give -1, which CursorAddress turns into
  // an error.
  CursorAddress(Digits(text.substr(3, 2)) - 1, Digits(text.substr(6, 2)) - 1);
}

void VIPEx::HomeCursor(int32_t kind) {
  if (RefusedOnMessageLine()) return;
  store.Home(kind);
  // In form mode the home position itself may not be enterable, so the cursor goes on to a field,
  // and the bell tells that none was reached.
  if (InFormMode() && !store.TabToField(1)) Bell();
  RefreshStatus(VipStatusLine::kPosition);
}

// ---- the 72-row memory -----------------------------------------------------------

bool VIPEx::ScrollRefused() {
  // Scrolling needs both the page, not the message line, and the 72-line setting. As with
  // RefusedOnMessageLine, the error is already entered when this returns true.
  if (!StatusLine().MessageLineMode() && Active().SeventyTwoLineScroll) return false;
  EnterError(kInvalidCommand);
  return true;
}

void VIPEx::OnScrollUp() {
  if (ScrollRefused()) return;
  if (store.ScrollUp(1) == 0) Bell();
  RefreshStatus(VipStatusLine::kPosition);
}

void VIPEx::OnScrollDown() {
  if (ScrollRefused()) return;
  if (store.ScrollDown(1) == 0) Bell();
  RefreshStatus(VipStatusLine::kPosition);
}

void VIPEx::OnNextSegment() {
  if (!ScrollRefused()) NextSegment();
}

void VIPEx::OnPreviousSegment() {
  if (!ScrollRefused()) PreviousSegment();
}

void VIPEx::NextSegment() {
  block::BlockWindow* window = Window();
  if (!window) return;
  const int32_t origin = window->MemoryTop();
  if (origin >= kLastSegment) {
    Bell();
    return;
  }
  // Goes to the next segment start even from between two: top 10 scrolls 14 rows to 24, top 30
  // scrolls 18 rows to 48.
  window->ScrollUp(origin < kSegmentRows ? kSegmentRows - origin : kLastSegment - origin, kWholeMemory);
  RefreshStatus(VipStatusLine::kPosition);
}

void VIPEx::PreviousSegment() {
  block::BlockWindow* window = Window();
  if (!window) return;
  const int32_t origin = window->MemoryTop();
  if (origin == 0) {
    Bell();
    return;
  }
  // From between two starts this lands on the nearer one above: top 30 scrolls back 6 rows to 24,
  // top 10 scrolls back 10 to 0.
  window->ScrollDown(origin <= kSegmentRows ? origin : origin - kSegmentRows);
  RefreshStatus(VipStatusLine::kPosition);
}

// ---- switches and modes ----------------------------------------------------------

void VIPEx::OnTextStart() {
  if (!InTextMode() || store.CursorPastEnd()) {
    EnterError(kInvalidCommand);
    return;
  }
  // The start is kept in memory coordinates, so scrolling the window does not shift it. Clearing
  // textStartPending_ keeps CharacterPasses from replacing it at the next typed character.
  textStartRow_ = CursorMemoryRow();
  textStartColumn_ = CursorMemoryColumn();
  textStartPending_ = false;
}

void VIPEx::OnPadCharacter(const ControlParameters& parameters) { store.Options().padChar = parameters.Character(0); }

void VIPEx::OnResetModified() { store.ResetModified(); }

void VIPEx::OnEchoplexOff() {
  Active().Echoplex = false;
  RefreshStatus(VipStatusLine::kIndicators);
}

void VIPEx::OnEchoplexOn() {
  if (!InCharacterMode() || LocalMode()) {
    EnterError(kInvalidCommand);
    return;
  }
  // While this is on in character mode, TranslateOutChar sends typed characters to the host
  // without also queueing them for the terminal's own tables.
  Active().Echoplex = true;
  RefreshStatus(VipStatusLine::kIndicators);
}

void VIPEx::OnRollOff() {
  Active().RollMode = false;
  // The setting and the store's option must change together: StepOffPendingColumn reads RollMode,
  // while the store's moves go by downWrapKind.
  store.Options().downWrapKind = kStopDownKind;
  RefreshStatus(VipStatusLine::kIndicators);
}

void VIPEx::OnRollOn() {
  if (InFormMode()) {
    EnterError(kInvalidCommand);
    return;
  }
  Active().RollMode = true;
  store.Options().downWrapKind = kRollDownKind;
  RefreshStatus(VipStatusLine::kIndicators);
}

void VIPEx::OnSetTab() {
  // A cursor past the last column stands on no cell, so there is no column to set a stop at.
  if (store.CursorPastEnd() || InFormMode()) {
    EnterError(kInvalidCommand);
    return;
  }
  Session().Tabs().Set(store.CursorColumn());
}

void VIPEx::OnClearTab() {
  if (store.CursorPastEnd() || InFormMode()) {
    EnterError(kInvalidCommand);
    return;
  }
  Session().Tabs().Clear(store.CursorColumn());
}

void VIPEx::OnClearAllTabs() {
  if (InFormMode()) {
    EnterError(kInvalidCommand);
    return;
  }
  Session().Tabs().ClearAll();
}

void VIPEx::OnTransmitOnReturnOff() {
  Active().TransmitOnReturn = false;
  RefreshStatus(VipStatusLine::kIndicators);
}

void VIPEx::OnTransmitOnReturnOn() {
  Active().TransmitOnReturn = true;
  RefreshStatus(VipStatusLine::kIndicators);
}

void VIPEx::SetInsert(bool on) {
  // Insert mode is held twice, in the store's options and in the active properties; change it
  // through here so that the two agree.
  store.Options().reservedByte = on ? 1 : 0;
  Active().InsertMode = on;
  RefreshStatus(VipStatusLine::kIndicators);
}

void VIPEx::SetSpaceSuppress(bool on) {
  Active().SpaceSuppress = on;
  store.Options().trimTrailingBlanks = on;
}

void VIPEx::OnUnlockKeyboard() {
  keyboardLocked_ = false;
  RefreshStatus(VipStatusLine::kMessage, kReady);
}

void VIPEx::OnLockKeyboard() {
  keyboardLocked_ = true;
  RefreshStatus(VipStatusLine::kMessage, kKeyboardLockedMessage);
}

void VIPEx::OnClearPage() {
  if (!RefusedOnMessageLine()) ClearPage();
}

void VIPEx::OnTestResults() {
  if (RefusedOnMessageLine()) return;
  ClearPage();
  TraceNotImplemented(u"TRD - TEST RESULTS DISPLAY");
}

// Writes to the trace only; neither the host nor the screen is told.
void VIPEx::TraceNotImplemented(std::u16string_view title) {
  std::u16string text = u"\n<Command not implemented: ";
  text += title;
  text += u">\n";
  Trace().Write(text);
}

}  // namespace ql::bull
