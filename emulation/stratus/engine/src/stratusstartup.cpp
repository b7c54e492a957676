// Start and stop, the pages and the page memory, the kernel's screen sized
// for the host screen with its information, user and status lines, and
// the scrolling region.
#include <algorithm>

#include "api/cellattr.h"
#include "api/emulationmessages.h"
#include "api/kernelmessages.h"
#include "api/screenrecords.h"
#include "emulbase/emulsession.h"
#include "framework/messagehandlers.h"
#include "stratus/stratussequences.h"
#include "stratus/tvistratusex.h"

namespace ql::stratus {
namespace {

// How the kernel shows the terminal's screen.
constexpr DisplayPropertiesRecord kDisplayProperties{
    .valueA = 1,
    .valueB = 155,
    .defaultAttribute = kBlankAttr,
    .flag = 1,
};

// The style of the terminal's error boxes: OK, with the error icon.
constexpr uint32_t kErrorBoxStyle = 513;

constexpr const char16_t* kNoMemoryToStart =
    u"Not enough memory available to run emulation. Please exit one or more other applications and restart "
    u"emulation; or choose another emulation.";

LRESULT TerminalInfoHandler(void* owner, WPARAM, void* record) {
  // A session whose emulation is absent or of another type gives null here, and the message is
  // then reported as not handled.
  auto* terminal = dynamic_cast<TviStratusEx*>(static_cast<EmulSession*>(owner)->Emulation());
  return terminal ? terminal->FillTerminalInfo(record) : TMessageHandlers::kNotHandled;
}

constexpr TMessageHandlerEntry kHandlers[] = {
    {kEmMsgTerminalType, &TerminalInfoHandler},
    {0, nullptr},
};

}  // namespace

void TviStratusEx::Start() {
  screen_.SetDisplayProperties(kDisplayProperties);
  if (!AllocatePages()) {
    ShowEmulationError(profile_.startFailureCaption, kNoMemoryToStart);
    return;
  }
  EmulSession& session = Session();
  session.SetPrintableRange(kParserNormal, 161, 255, 1);
  session.SetPrintableRange(kParserMonitor, 0, 255, 0);
  session.SetPrintableRange(kParserTransparentPrint, 0, 255, 1);
  // Must follow the call that makes 0 to 255 printable, which would otherwise include 27 again.
  // ESC has to start a sequence here, since ESC a is what ends this mode.
  session.SetPrintableRange(kParserTransparentPrint, 27, 27, 0);
  SelectParserMode(kParserNormal);
  currentPage_ = 0;
  pageCleared_ = {true, false, false, false};
  SetupScreen(24, 80);
  MoveCursor(LogicalEffectiveTop(), 0, false);
  StratusPage& page = CurrentPageRecord();
  page.transmission.target = kTargetHost;
  statusAttribute_ = kResetStatusAttribute;
  page.mode = ModeWord{};
  graphicsMode_ = false;
  writeProtect_ = false;
  // AllocatePages has reserved the markers of page 0, hence the start at 1. A failure here
  // releases the page memory and returns before ready_ is set.
  for (int32_t other = 1; other < kPageCount; ++other) {
    if (!pages_[static_cast<size_t>(other)].markers.Reserve()) {
      memory_.Free();
      ShowEmulationError(profile_.startFailureCaption, kNoMemoryToStart);
      return;
    }
  }
  CopyCurrentPageToOthers();
  featureBits_.bits = {true, true, true, true};
  SelectFunctionKeySet(1);
  RegisterMessageHandlers();
  OverwriteAfterMove = false;
  ProgKeyNullSubstitute = 0;
  ready_ = true;
  RefreshFilterPasses();
  DrawStatusLine(kRefreshBoth);
}

void TviStratusEx::Stop() {
  graphicsWindow_.reset();
  graphicsText_ = false;
  CancelTransfer();
  ResetPrinting();
  ready_ = false;
  for (StratusPage& page : pages_) page.markers = MarkerList{};
  memory_.Free();
}

void TviStratusEx::ClearScreen(uint64_t, uint64_t, uint64_t) {
  if (!ready_) return;
  SetScrollRegionRows(0, rows_ - 1);
  ClearAllPage();
  UpdateStatusLine(kRefreshBoth);
}

bool TviStratusEx::AllocatePages() {
  for (StratusPage& page : pages_) page = StratusPage{};
  if (!memory_.Allocate() || !pages_[0].markers.Reserve()) {
    memory_.Free();
    return false;
  }
  SetPageLayout(24, false);
  return true;
}

void TviStratusEx::SetPageLayout(int32_t lines, bool clear) {
  memory_.SetLayout(lines);
  currentPage_ = 0;
  if (!clear) return;
  SetScrollRegionRows(0, rows_ - 1);
  ClearAllPage();
}

void TviStratusEx::SetupScreen(int32_t rows, int32_t columns) {
  StratusPage& page = CurrentPageRecord();
  page.markers.Clear();
  // A new screen has no protected cells.
  page.cellProtect.fill(0);
  page.cellsProtected = false;
  // Both sizes are clamped before anything uses them. KeepTransmissionsOnScreen and the scroll
  // region count on at least one row and column, and the scrolling code has local arrays of
  // kMaxRows and kMaxColumns entries.
  rows_ = std::clamp(rows, 1, kMaxRows);
  columns_ = std::clamp(columns, 1, kMaxColumns);
  KeepTransmissionsOnScreen();
  if (!profile_.behaviour.upperInfoLine) UpperInfoLine = false;
  infoLineOffset_ = InfoLineOffsetOfSetting();
  // The offset has to be known first, because it moves the host rows down. With 24 rows and an
  // offset of 1 the kernel's screen has 27 rows: row 0 for the information line, 1 to 24 for the
  // host, 25 and 26 for the user and status lines.
  screen_.SetTextMode(rows_ + 2 + infoLineOffset_, columns_);
  Session().SendScreenSize(rows_, columns_);
  page.scrollTop = 0;
  page.scrollBottom = rows_ - 1;
  RecomputeRegion();
  // The host screen, the user line and the status line.
  screen_.ClearRows(infoLineOffset_, infoLineOffset_ + rows_ + 1, kBlankAttr, BackgroundFill());
  ComposeHostMap(HostMapMode::kText);
  ClearRowProtection();
  Session().SetSequenceMode(kSequenceModeDrop);
  UpdateStatusLine(kRefreshBoth);
}

void TviStratusEx::SetScreenSize(int32_t rows, int32_t columns) {
  const bool wasMultiPage = multiPage_;
  multiPage_ = rows < 42;
  // Done before SetupScreen, which works on the current page's record. From 42 rows on, only page
  // 0 is used; with 24 or 25 rows the current page stays and is copied to the others below.
  if (wasMultiPage && !multiPage_) currentPage_ = 0;
  SetupScreen(rows, columns);
  MoveCursor(LogicalEffectiveTop(), 0, false);
  if (multiPage_) CopyCurrentPageToOthers();
  UpdateEndOfScreenMode();
}

// Only with EnhMode; the screen starts over on page 0.
void TviStratusEx::SelectScreenRows(const ControlParameters& parameters) {
  if (!EnhMode) return;
  struct Rows {
    char16_t code;
    int32_t rows;
  };
  constexpr Rows kRows[] = {{u'(', 24}, {u')', 25}, {u'*', 42}, {u'+', 43}};
  // Elements 0 and 1 are ESC and e. A shorter sequence gives 0, which matches no row, so the
  // screen stays as it is.
  const char16_t code = parameters.sequence.size() > 2 ? parameters.sequence[2] : char16_t{0};
  for (const Rows& entry : kRows) {
    if (entry.code != code) continue;
    SetScreenSize(entry.rows, columns_);
    // For 24 and 25 rows SetScreenSize may have set up another page, but it has copied that record
    // to the rest, so page 0 can become current without a second set-up.
    currentPage_ = 0;
    pageCleared_ = {true, false, false, false};
    UpdateStatusLine(kRefreshPosition);
  }
}

void TviStratusEx::SetScreenWidth(int32_t columns) {
  // Only two widths can result: 81 gives kMaxColumns, while 80 and 40 both give 80.
  columns = columns > 80 ? kMaxColumns : 80;
  if (columns == columns_) return;
  const int32_t old = columns_;
  const int32_t displayRows = rows_ + 2 + infoLineOffset_;
  screen_.SetTextMode(displayRows, columns);
  Session().SendScreenSize(rows_, columns);
  // Only the columns gained are blanked, and SetTextMode comes first so that they exist. Narrowing
  // has nothing to fill.
  if (columns > old) screen_.FillRect({0, old}, {displayRows - 1, columns - 1}, kBlankAttr);
  // The pages' positions follow the new width: their protected cells and
  // markers stay where they are on the screen.
  for (StratusPage& page : pages_) RestridePage(page, old, columns);
  columns_ = columns;
  ScreenWidth = columns;
  KeepTransmissionsOnScreen();
  const StratusPage& page = Page();
  PlaceCursor(page.cursorRow, page.cursorColumn, false);
}

// A transmission under way reads on within a new size.
void TviStratusEx::KeepTransmissionsOnScreen() {
  for (StratusPage& page : pages_) {
    page.transmission.row = std::min(page.transmission.row, rows_ - 1);
    page.transmission.column = std::min(page.transmission.column, columns_ - 1);
  }
}

void TviStratusEx::SetScrollRegionRows(int32_t top, int32_t bottom) {
  StratusPage& page = CurrentPageRecord();
  page.scrollTop = std::clamp(top, 0, rows_ - 1);
  // The lower limit is the top just clamped, so the region keeps at least one row: on 24 rows, 10
  // and 5 give 10 to 10, and 30 and 40 give 23 to 23.
  page.scrollBottom = std::clamp(bottom, page.scrollTop, rows_ - 1);
  RecomputeRegion();
  MoveCursor(0, 0, false);
  // A protected cell counts only in protect mode, a protected row in either case. The test follows
  // MoveCursor because it concerns the new position.
  if ((protectMode_ && Page().CellProtected(CursorPosition())) || Page().RowProtected(Page().cursorRow))
    SkipToUnprotected(1, kSkipRows | kSkipCells);
  UpdateStatusLine(kRefreshPosition);
}

// The order of the tests decides: AutoPage goes before protect mode, and protect mode before
// AutoScroll. With AutoPage, 25 rows lead to the next page, while 42 wrap, as SetScreenSize leaves
// such a screen on a single page.
void TviStratusEx::UpdateEndOfScreenMode() {
  if (AutoPage)
    endOfScreenMode_ = rows_ < 42 ? kEndNextPage : kEndWrap;
  else if (protectMode_)
    endOfScreenMode_ = kEndWrap;
  else
    endOfScreenMode_ = AutoScroll ? kEndScroll : kEndWrap;
}

void TviStratusEx::CopyCurrentPageToOthers() {
  const StratusPage& current = Page();
  for (int32_t other = 0; other < kPageCount; ++other) {
    if (other == currentPage_) continue;
    StratusPage& page = pages_[static_cast<size_t>(other)];
    page.CopyFrom(current);
    // Cleared after CopyFrom, so the other pages take over the current page's settings but start
    // without markers.
    page.markers.Clear();
  }
}

void TviStratusEx::ShowEmulationError(const char16_t* caption, const char16_t* text) {
  Session().QueryUser(text, caption, kErrorBoxStyle);
  Session().KernelMessage(kKernelMsgNoMemory, 1, 0);
}

void TviStratusEx::RegisterMessageHandlers() { Session().MessageHandlers().Add(kHandlers); }

}  // namespace ql::stratus
