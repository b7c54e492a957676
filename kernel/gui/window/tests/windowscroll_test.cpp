// The view of a live session over its screen and history, moved by the
// scroll-bar messages, the wheel, SetWindowOffset, the cursor and a search,
// with the host window's own bars and separate scroll-bar controls showing
// it; entering the history pauses host input and tells the clients.
#include <wx/scrolbar.h>

#include <string>

#include "api/events.h"
#include "api/kernelmessages.h"
#include "framework/kernelerrors.h"
#include "framework/propertydef.h"
#include "platformgui/hostwindow.h"
#include "testing/gui/capture.h"
#include "testing/gui/wxtestapp.h"
#include "text/utf16.h"
#include "viewtesting.h"

namespace ql::gui::test {
namespace {

using ql::testing::RunPending;
using ql::testing::RunUntil;

constexpr int32_t kPauseHistory = 2;

// The history on: the vertical bar is always on.
class HistoryViewTest : public ViewTest {
 protected:
  std::string DisplaySettings() const override {
    return "VScrollMode=2\nHScrollMode=2\nHistory=1\nHistorySize=" + HistorySize() + "\n";
  }
  virtual std::string HistorySize() const { return "64"; }
  // The values the host window's vertical bar shows once the poll has
  // applied them.
  SCROLLINFO VerticalBar() const {
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
    GetScrollInfo(Handle(), SB_VERT, &info);
    return info;
  }
};

TEST_F(HistoryViewTest, TheTopAndBottomOfFiveHundredLinesPauseAndResumeHostInput) {
  ASSERT_TRUE(FillHistory(500));
  const DispDisplayInfoRecord filled = Info();
  ASSERT_EQ(filled.historyLines, 500);
  ASSERT_EQ(filled.rows, 24);
  ASSERT_EQ(filled.firstVisibleRow, 0);
  ForgetHeard();

  ScrollBar(WM_VSCROLL, SB_TOP);
  EXPECT_EQ(Info().firstVisibleRow, -500);
  EXPECT_EQ(PauseFlags() & kPauseHistory, kPauseHistory);
  ASSERT_TRUE(AwaitHeard(NEV_VIEWINGHISTORY, 1));
  // Host data waits while the history is shown.
  HostSends("\r\nlater");
  ASSERT_TRUE(RunUntil([&] { return VerticalBar().nPos == 0; })) << "the bar at the top";
  EXPECT_EQ(ReadRow(23, 3), u"end");
  // Deeper into the history than its oldest line is the oldest line.
  ScrollBar(WM_VSCROLL, SB_LINEUP);
  ScrollBar(WM_VSCROLL, SB_PAGEUP);
  EXPECT_EQ(Info().firstVisibleRow, -500);

  ScrollBar(WM_VSCROLL, SB_BOTTOM);
  EXPECT_EQ(Info().firstVisibleRow, 0);
  EXPECT_EQ(PauseFlags() & kPauseHistory, 0);
  ASSERT_TRUE(RunUntil([&] { return ReadRow(23, 5) == u"later"; })) << "host input resumes";
  ASSERT_TRUE(AwaitHeard(NEV_VIEWINGHISTORY, 2));
  RunPending();
  const auto heard = Heard(NEV_VIEWINGHISTORY);
  ASSERT_EQ(heard.size(), 2u) << "once on entering, once on leaving";
  EXPECT_EQ(heard[0].wParam, 1u);
  EXPECT_EQ(heard[1].wParam, 0u);

  // Lines and pages within the history raise nothing more.
  ScrollBar(WM_VSCROLL, SB_PAGEUP);
  EXPECT_EQ(Info().firstVisibleRow, -24);
  ScrollBar(WM_VSCROLL, SB_LINEDOWN);
  EXPECT_EQ(Info().firstVisibleRow, -23);
  ScrollBar(WM_VSCROLL, SB_PAGEDOWN);
  EXPECT_EQ(Info().firstVisibleRow, 0) << "a page down ends on the screen";
  ScrollBar(WM_VSCROLL, SB_PAGEDOWN);
  EXPECT_EQ(Info().firstVisibleRow, 0) << "the screen is all in view";
  ASSERT_TRUE(AwaitHeard(NEV_VIEWINGHISTORY, 4));
  EXPECT_EQ(Heard(NEV_VIEWINGHISTORY).size(), 4u);
}

TEST_F(HistoryViewTest, TheWheelScrollsByItsNotches) {
  ASSERT_TRUE(FillHistory(500));
  const struct {
    int delta;
    int32_t row;
  } notches[] = {{120, -4}, {240, -20}, {600, -84}, {60, -85}, {-120, -81}, {-360, -49}, {-50, -48}};
  for (const auto& notch : notches) {
    Send(WM_MOUSEWHEEL, MAKELONG(0, static_cast<WORD>(static_cast<int16_t>(notch.delta))), 0);
    EXPECT_EQ(Info().firstVisibleRow, notch.row) << notch.delta;
  }
}

TEST_F(HistoryViewTest, TheVerticalBarShowsTheRowsAndHistoryAlwaysOn) {
  ASSERT_TRUE(FillHistory(100));
  ASSERT_TRUE(RunUntil([&] { return VerticalBar().nMax == 123 && VerticalBar().nPage == 24u; }));
  EXPECT_EQ(VerticalBar().nPos, 100);
  EXPECT_TRUE(GetWindowLongPtrW(Handle(), GWL_STYLE) & WS_VSCROLL);
  // The thumb dragged to 40: row 40 of the 124, the history's row -60.
  ScrollBar(WM_VSCROLL, SB_THUMBTRACK, 40);
  EXPECT_EQ(Info().firstVisibleRow, -60);
  EXPECT_EQ(VerticalBar().nPos, 40) << "applied at once";
  ScrollBar(WM_VSCROLL, SB_THUMBPOSITION, 100);
  EXPECT_EQ(Info().firstVisibleRow, 0);
  // Clearing the history under the view takes the view back to the screen.
  ScrollBar(WM_VSCROLL, SB_TOP);
  ASSERT_EQ(PauseFlags() & kPauseHistory, kPauseHistory);
  ASSERT_EQ(dispClear_(Session(), 2), 0);
  EXPECT_EQ(Info().firstVisibleRow, 0);
  EXPECT_EQ(PauseFlags() & kPauseHistory, 0);
}

// Room for 70000 rows of history.
class LongHistoryViewTest : public HistoryViewTest {
 protected:
  std::string HistorySize() const override { return "2048"; }
};

TEST_F(LongHistoryViewTest, SeventyThousandRowsScaleTheBarByTwo) {
  const int32_t lines = 70000 - 24;
  ASSERT_TRUE(FillHistory(lines));
  ASSERT_EQ(Info().historyLines, lines);
  // 70000 >> 2 = 17500 rows of the bar.
  ASSERT_TRUE(RunUntil([&] { return VerticalBar().nMax == 69999 >> 2 && VerticalBar().nPage == 24u >> 2; }));
  EXPECT_EQ(VerticalBar().nPos, lines >> 2);
  ScrollBar(WM_VSCROLL, SB_THUMBPOSITION, 100);
  EXPECT_EQ(Info().firstVisibleRow, 400 - lines);
  EXPECT_EQ(VerticalBar().nPos, 100);
}

TEST_F(ViewTest, WithoutHistoryTheScreenIsAllThereIsToScroll) {
  ScrollBar(WM_VSCROLL, SB_LINEUP);
  EXPECT_EQ(Info().firstVisibleRow, 0);
  ScrollBar(WM_VSCROLL, SB_TOP);
  EXPECT_EQ(Info().firstVisibleRow, 0);
  Send(WM_MOUSEWHEEL, MAKELONG(0, WHEEL_DELTA), 0);
  EXPECT_EQ(Info().firstVisibleRow, 0);
  EXPECT_EQ(PauseFlags(), 0);
  RunPending();
  EXPECT_TRUE(Heard(NEV_VIEWINGHISTORY).empty());
}

TEST_F(ViewTest, AnAutoHideBarShowsOnlyWhileRowsAreOutOfView) {
  const auto shown = [&] { return (GetWindowLongPtrW(Handle(), GWL_STYLE) & WS_VSCROLL) != 0; };
  ASSERT_TRUE(RunUntil([&] { return !shown(); })) << "24 rows of 20 pixels fit";
  EXPECT_EQ(Info().visibleRows, 24);
  Frame()->SetClientSize(840, 300);
  ASSERT_TRUE(RunUntil([&] { return shown() && Info().visibleRows < 24; }));
  ScrollBar(WM_VSCROLL, SB_BOTTOM);
  EXPECT_EQ(Info().firstVisibleRow, 24 - Info().visibleRows);
  Frame()->SetClientSize(840, 560);
  ASSERT_TRUE(RunUntil([&] { return !shown() && Info().visibleRows == 24; }));
  EXPECT_EQ(Info().firstVisibleRow, 0) << "the view is taken into the grid";
}

// The bar's own mode "Always off": the history, turned on and off while
// the session runs, brings the bar and takes it away again.
class BarOffViewTest : public ViewTest {
 protected:
  std::string DisplaySettings() const override { return "VScrollMode=0\nHScrollMode=2\n"; }
};

TEST_F(BarOffViewTest, TheHistoryTurnedOnWhileRunningShowsTheVerticalBar) {
  const auto shown = [&] { return (GetWindowLongPtrW(Handle(), GWL_STYLE) & WS_VSCROLL) != 0; };
  ASSERT_TRUE(RunUntil([&] { return !shown(); })) << "the bar is off";
  ASSERT_EQ(Kernel().PropSetValueW(Session(), u"History", kPropWideText, u"1"), 0);
  ASSERT_TRUE(RunUntil(shown)) << "the history brings the bar, before it holds a line";
  ASSERT_TRUE(FillHistory(40));
  ScrollBar(WM_VSCROLL, SB_TOP);
  EXPECT_EQ(Info().firstVisibleRow, -40);
  ScrollBar(WM_VSCROLL, SB_BOTTOM);
  ASSERT_EQ(Kernel().PropSetValueW(Session(), u"History", kPropWideText, u"0"), 0);
  EXPECT_TRUE(RunUntil([&] { return !shown(); })) << "and takes it away";
}

// A screen of 132 columns.
class WideViewTest : public ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    if (HasFatalFailure()) return;
    HostSends("\x1b[?3h");
    ASSERT_TRUE(RunUntil([&] { return Info().columns == 132; }));
  }
  // The window's width for that many columns in view: the horizontal bar
  // takes its room from the height, which keeps every row.
  bool ShowColumns(int32_t columns) const {
    Frame()->SetClientSize(columns * 10 + 5, 560);
    return RunUntil([&] { return Info().visibleColumns == columns; });
  }
};

TEST_F(WideViewTest, ALineToTheRightMovesTheTextInViewByAColumn) {
  ASSERT_TRUE(ShowColumns(40));
  HostSends("\x1b[1;6HX");
  ASSERT_TRUE(RunUntil([&] { return ReadRow(0, 6) == u"     X"; }));
  // The ink of the cell in view at a column of the view: pixels in other
  // than the background colour, read at a blank cell of row 0.
  const auto ink = [&](const wxImage& surface, int32_t viewColumn) {
    const LPARAM blank = PointIn(0, 30 + Info().firstVisibleColumn);
    const uint32_t background = ql::testing::PixelAt(surface, LOWORD(blank), HIWORD(blank));
    const LPARAM point = PointIn(0, viewColumn + Info().firstVisibleColumn);
    return ql::testing::InkIn(surface, LOWORD(point) - 2, HIWORD(point) - 10, 10, 20, background);
  };
  ASSERT_TRUE(RunUntil([&] {
    const wxImage surface = ql::testing::CaptureWindow(Handle());
    return ink(surface, 5) > 0 && ink(surface, 4) == 0;
  }));
  ScrollBar(WM_HSCROLL, SB_LINERIGHT);
  ASSERT_EQ(Info().firstVisibleColumn, 1);
  EXPECT_TRUE(RunUntil([&] {
    const wxImage surface = ql::testing::CaptureWindow(Handle());
    return ink(surface, 4) > 0 && ink(surface, 5) == 0 && ink(surface, 39) == 0;
  }));
}

TEST_F(WideViewTest, HorizontalScrollingMovesByColumnsAndPagesOfEight) {
  ASSERT_TRUE(ShowColumns(40));
  const struct {
    WORD code;
    WORD thumb;
    int32_t column;
  } steps[] = {
      {SB_PAGERIGHT, 0, 8},  {SB_LINERIGHT, 0, 9},    {SB_PAGELEFT, 0, 1},   {SB_LINELEFT, 0, 0},
      {SB_LINELEFT, 0, 0},   {SB_RIGHT, 0, 92},       {SB_LINERIGHT, 0, 92}, {SB_THUMBTRACK, 50, 50},
      {SB_THUMBPOSITION, 200, 92}, {SB_LEFT, 0, 0}, {SB_ENDSCROLL, 0, 0},
  };
  for (const auto& step : steps) {
    ScrollBar(WM_HSCROLL, step.code, step.thumb);
    EXPECT_EQ(Info().firstVisibleColumn, step.column) << step.code << " " << step.thumb;
  }
  SCROLLINFO bar{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
  ASSERT_TRUE(GetScrollInfo(Handle(), SB_HORZ, &bar));
  EXPECT_EQ(bar.nMax, 131);
  EXPECT_EQ(bar.nPage, 40u);
  EXPECT_EQ(bar.nPos, 0);
  EXPECT_TRUE(GetWindowLongPtrW(Handle(), GWL_STYLE) & WS_HSCROLL);
}

TEST_F(WideViewTest, SetWindowOffsetMovesTheViewToItsPositions) {
  // 80 columns beside the vertical bar, the rows above the horizontal one.
  Frame()->SetClientSize(820, 300);
  ASSERT_TRUE(RunUntil([&] { return Info().visibleColumns == 80 && Info().visibleRows < 24; }));
  const int32_t lastRow = 24 - Info().visibleRows;
  const struct {
    uint32_t position;
    int32_t row, column;
    int32_t answer;
    int32_t firstRow, firstColumn;
  } cases[] = {
      {5, 0, 0, TE_OK, lastRow >> 1, 26},
      {0, 3, 17, TE_OK, 3, 17},
      {0, 90, 500, TE_OK, lastRow, 52},
      {1, 9, 9, TE_OK, 0, 0},
      {2, 0, 0, TE_OK, 0, 52},
      {3, 0, 0, TE_OK, lastRow, 0},
      {4, 0, 0, TE_OK, lastRow, 52},
      {6, 1, 1, TE_INVALID_PARAM, lastRow, 52},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Kernel().SetWindowOffset(Session(), c.position, c.row, c.column), c.answer) << c.position;
    const DispDisplayInfoRecord info = Info();
    EXPECT_EQ(info.firstVisibleRow, c.firstRow) << c.position;
    EXPECT_EQ(info.firstVisibleColumn, c.firstColumn) << c.position;
  }
}

// The view follows the cursor (FollowCursor) in a window of 10 rows.
class FollowViewTest : public HistoryViewTest {
 protected:
  void SetUp() override {
    HistoryViewTest::SetUp();
    if (HasFatalFailure()) return;
    Frame()->SetClientSize(840, 200);
    ASSERT_TRUE(RunUntil([&] { return Info().visibleRows == 10; }));
  }
  // The cursor to a row (from 0), then a font setting written: the window
  // lays out anew and scrolls to the cursor as FollowCursor says.
  void CursorTo(int32_t row) const {
    HostSends("\x1b[" + std::to_string(row + 1) + ";1H");
    ASSERT_TRUE(RunUntil([&] {
      uint32_t cursorRow = 0, cursorColumn = 0;
      return dispGetCursorPos_(Session(), &cursorRow, &cursorColumn) == 0 &&
             cursorRow == static_cast<uint32_t>(row);
    }));
    ASSERT_EQ(Kernel().PropSetValueW(Session(), u"CharHeight", kPropWideText, u"20"), 0);
  }
  void Follow(const char16_t* mode) const {
    ASSERT_EQ(Kernel().PropSetValueW(Session(), u"FollowCursor", kPropWideText, mode), 0);
  }
};

TEST_F(FollowViewTest, FollowingKeepsTheCursorOneRowInsideTheEdgeItApproached) {
  Follow(u"1");
  ASSERT_EQ(Info().firstVisibleRow, 0);
  CursorTo(9);
  EXPECT_EQ(Info().firstVisibleRow, 0) << "on the last row in view";
  CursorTo(10);
  EXPECT_EQ(Info().firstVisibleRow, 2) << "one row below: the cursor on the second-last row";
  CursorTo(1);
  EXPECT_EQ(Info().firstVisibleRow, 0) << "above the view: one row above it, taken to the screen";
}

TEST_F(FollowViewTest, ACentredTargetAboveTheScreenStaysOnTheScreen) {
  ASSERT_TRUE(FillHistory(50));
  Follow(u"2");
  CursorTo(20);
  EXPECT_EQ(Info().firstVisibleRow, 14) << "centred, as far as the screen goes";
  CursorTo(2);
  EXPECT_EQ(Info().firstVisibleRow, 0) << "row -3 is not taken into the history";
  EXPECT_EQ(PauseFlags() & kPauseHistory, 0);
}

TEST_F(HistoryViewTest, SeparateScrollBarControlsShowTheView) {
  ASSERT_TRUE(FillHistory(100));
  auto* vertical = new wxScrollBar(Frame(), wxID_ANY, wxPoint(0, 0), wxSize(15, 100), wxSB_VERTICAL);
  const HWND control = RegisterHostWindow(vertical, [](HWND, UINT, WPARAM, LPARAM) -> LRESULT { return 0; });
  ASSERT_NE(control, nullptr);
  ScrollBarControlsRecord record{0, {}, reinterpret_cast<uint64_t>(control), 0};
  ASSERT_EQ(Kernel().CustomMessage(Session(), kKernelMsgWindowSize, kWindowSizeScrollBars,
                                   reinterpret_cast<uint64_t>(&record)),
            TE_OK);
  const auto values = [&] {
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
    GetScrollInfo(control, SB_CTL, &info);
    return info;
  };
  ASSERT_TRUE(RunUntil([&] { return values().nMax == 123 && values().nPage == 24u; }));
  EXPECT_EQ(values().nPos, 100);
  // The control shows the view: the thumb at the end, a page of 24 of the
  // 124 lines (in steps of about a pixel where the bar is shorter).
  EXPECT_EQ(vertical->GetThumbPosition() + vertical->GetThumbSize(), vertical->GetRange());
  EXPECT_NEAR(static_cast<double>(vertical->GetThumbSize()) / vertical->GetRange(), 24.0 / 124, 0.01);
  ScrollBar(WM_VSCROLL, SB_TOP);
  EXPECT_EQ(values().nPos, 0);
  // Removed: the control no longer follows the view.
  record.remove = 1;
  ASSERT_EQ(Kernel().CustomMessage(Session(), kKernelMsgWindowSize, kWindowSizeScrollBars,
                                   reinterpret_cast<uint64_t>(&record)),
            TE_OK);
  ScrollBar(WM_VSCROLL, SB_BOTTOM);
  RunPending();
  EXPECT_EQ(values().nPos, 0);
  EXPECT_EQ(Kernel().CustomMessage(Session(), kKernelMsgWindowSize, kWindowSizeScrollBars, 0), TE_INVALID_PARAM);
}

}  // namespace
}  // namespace ql::gui::test
