// The mouse in a live session's window: the default mouse map's marking
// (rectangles, streams with Shift), the auto-scroll of a marking dragged
// above the window, dragging the screen, words selected and sent, key text
// sent at the release, the popup request, and the events the host programs
// hear.
#include <string>
#include <vector>

#include "api/events.h"
#include "testing/gui/wxtestapp.h"
#include "text/utf16.h"
#include "viewtesting.h"

namespace ql::gui::test {
namespace {

using ql::testing::RunPending;
using ql::testing::RunUntil;

constexpr int32_t kPauseMarking = 1;
constexpr int32_t kStream = 1;
constexpr int32_t kRectangle = 2;

class MouseTest : public ViewTest {
 protected:
  std::string DisplaySettings() const override { return "VScrollMode=2\nHScrollMode=2\nHistory=1\n"; }

  LRESULT Press(UINT message, int32_t row, int32_t col, bool rightHalf = false, WPARAM keys = 0) const {
    return Send(message, keys, PointIn(row, col, rightHalf));
  }
  void ExpectSelection(int32_t kind, int32_t row1, int32_t col1, int32_t row2, int32_t col2) const {
    const DispSelectionRecord selection = Selection();
    EXPECT_EQ(selection.kind, kind);
    if (kind == 0 || selection.kind == 0) return;
    EXPECT_EQ(selection.firstRow, row1);
    EXPECT_EQ(selection.firstColumn, col1);
    EXPECT_EQ(selection.lastRow, row2);
    EXPECT_EQ(selection.lastColumn, col2);
  }
};

TEST_F(MouseTest, TheDefaultMapMarksRectanglesAndWithShiftStreams) {
  // The left button: the cursor to the cell, a rectangle marked as far as
  // the pointer has passed a cell's middle.
  Press(WM_LBUTTONDOWN, 2, 5, false, MK_LBUTTON);
  EXPECT_EQ(PauseFlags() & kPauseMarking, kPauseMarking) << "host input waits while the mouse marks";
  Press(WM_MOUSEMOVE, 4, 12, true, MK_LBUTTON);
  ExpectSelection(kRectangle, 2, 5, 4, 12);
  Press(WM_MOUSEMOVE, 4, 12, false, MK_LBUTTON);
  ExpectSelection(kRectangle, 2, 5, 4, 11);
  Press(WM_LBUTTONUP, 4, 12, false);
  ExpectSelection(kRectangle, 2, 5, 4, 11);
  EXPECT_EQ(PauseFlags() & kPauseMarking, kPauseMarking) << "and while text stays marked (PauseWhenMarked)";

  // With Shift a stream, from the anchor's side of its cell.
  Press(WM_LBUTTONDOWN, 6, 70, true, MK_LBUTTON | MK_SHIFT);
  ExpectSelection(0, 0, 0, 0, 0);
  Press(WM_MOUSEMOVE, 8, 3, true, MK_LBUTTON | MK_SHIFT);
  ExpectSelection(kStream, 6, 71, 8, 3);
  // Backwards from the anchor: the selection runs from the pointer's cell.
  Press(WM_MOUSEMOVE, 5, 10, false, MK_LBUTTON | MK_SHIFT);
  ExpectSelection(kStream, 5, 10, 6, 70);
  // From the right half of a cell to the left half of the next: nothing.
  Press(WM_MOUSEMOVE, 6, 71, false, MK_LBUTTON | MK_SHIFT);
  ExpectSelection(0, 0, 0, 0, 0);
  Press(WM_LBUTTONUP, 6, 71, false, MK_SHIFT);
  EXPECT_EQ(PauseFlags() & kPauseMarking, 0) << "nothing marked: host input goes on";

  // The clients heard every press, move and release with its cell.
  ASSERT_TRUE(AwaitHeard(NEV_MOUSEUP, 2));
  const auto downs = Heard(NEV_MOUSEDOWN);
  ASSERT_EQ(downs.size(), 2u);
  EXPECT_EQ(downs[1].mouse.button, 0);
  EXPECT_EQ(downs[1].mouse.modifiers, 1) << "Shift";
  EXPECT_EQ(downs[1].mouse.row, 6);
  EXPECT_EQ(downs[1].mouse.column, 70);
  EXPECT_EQ(Heard(NEV_MOUSEMOVE).size(), 5u);
}

TEST_F(MouseTest, AMarkingDraggedAboveTheWindowScrollsLinesOrAPagePerStep) {
  ASSERT_TRUE(FillHistory(200));
  const int32_t visible = Info().visibleRows;
  const struct {
    int above;
    int32_t rows;
  } drags[] = {{5, 1}, {20, 2}, {50, visible}};
  for (const auto& drag : drags) {
    SCOPED_TRACE(drag.above);
    ScrollBar(WM_VSCROLL, SB_BOTTOM);
    ASSERT_EQ(Info().firstVisibleRow, 0);
    Press(WM_LBUTTONDOWN, 10, 20, false, MK_LBUTTON);
    // Above the window, a column to the right. The first step is made at
    // once, the others follow the session's polls while the pointer stays
    // there.
    const int x = LOWORD(PointIn(10, 21));
    Send(WM_MOUSEMOVE, MK_LBUTTON, Point(x, -drag.above));
    EXPECT_EQ(Info().firstVisibleRow, -drag.rows);
    // The marking follows the view: its top is the row under the pointer.
    const DispSelectionRecord selection = Selection();
    EXPECT_EQ(selection.kind, kRectangle);
    EXPECT_EQ(selection.firstRow, -drag.rows + (-drag.above - TextTop()) / 20);
    EXPECT_EQ(selection.lastRow, 10);
    EXPECT_EQ(selection.firstColumn, 20);
    EXPECT_EQ(selection.lastColumn, 20);
    ASSERT_TRUE(RunUntil([&] { return Info().firstVisibleRow < -drag.rows; }));
    Send(WM_LBUTTONUP, 0, Point(x, -drag.above));
    const int32_t stopped = Info().firstVisibleRow;
    RunPending();
    EXPECT_EQ(Info().firstVisibleRow, stopped) << "the release stops it";
  }
}

class WordsTest : public MouseTest {
 protected:
  void SetUp() override {
    MouseTest::SetUp();
    if (HasFatalFailure()) return;
    // Row 2 holds a hidden "def" between "abc" and "ghi".
    HostSends("\x1b[1;1Hhello world\x1b[3;1Habc\x1b[8mdef\x1b[0mghi");
    ASSERT_TRUE(RunUntil([&] { return ReadRow(2, 9) == u"abcdefghi"; }));
  }
};

TEST_F(WordsTest, ADoubleClickSelectsTheWordAtOrLeftOfTheCell) {
  const struct {
    const char* name;
    int32_t row, col;
    int32_t kind, first, last;
  } clicks[] = {
      {"in a word", 0, 8, kStream, 6, 10},
      {"a blank right of a word", 0, 5, kStream, 0, 4},
      {"far right of the last word", 0, 60, kStream, 6, 10},
      {"a blank row", 1, 40, 0, 0, 0},
      {"a hidden cell ends a word", 2, 1, kStream, 0, 2},
      {"hidden cells are no word", 2, 4, kStream, 0, 2},
      {"after the hidden cells", 2, 7, kStream, 6, 8},
  };
  for (const auto& click : clicks) {
    SCOPED_TRACE(click.name);
    Press(WM_LBUTTONDBLCLK, click.row, click.col, false, MK_LBUTTON);
    Press(WM_LBUTTONUP, click.row, click.col);
    ExpectSelection(click.kind, click.row, click.first, click.row, click.last);
  }
  ASSERT_TRUE(AwaitHeard(NEV_MOUSEDBLCLK, std::size(clicks)));
}

TEST_F(WordsTest, AShiftedDoubleClickSendsTheWordAsItStands) {
  Press(WM_LBUTTONDBLCLK, 0, 2, false, MK_LBUTTON | MK_SHIFT);
  Press(WM_LBUTTONUP, 0, 2, false, MK_SHIFT);
  const auto sent = Heard(NEV_KEYSTRING);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].text, u"hello");
  EXPECT_EQ(sent[0].tag, 3) << "key text from the mouse";
  ExpectSelection(0, 0, 0, 0, 0);
}

// Actions of this test's map: key text sent at the release, the screen
// dragged with Ctrl.
class MappedMouseTest : public MouseTest {
 protected:
  std::string MouseSection() const override {
    return "1:0:0:0:=13:typed\n1:1:0:0:=3:\n7:0:0:0:=6:\n4:0:0:0:=11:middle\n";
  }
  // The requests for the host's popup menu (NEV_APPMSG 11) heard.
  std::vector<HeardEvent> PopupRequests() const {
    std::vector<HeardEvent> requests;
    for (const HeardEvent& heard : Heard(NEV_APPMSG))
      if (heard.wParam == 11) requests.push_back(heard);
    return requests;
  }
};

TEST_F(MappedMouseTest, KeyTextOfAMarkingIsSentOnlyAtTheRelease) {
  Press(WM_LBUTTONDOWN, 3, 3, false, MK_LBUTTON);
  Press(WM_MOUSEMOVE, 4, 9, true, MK_LBUTTON);
  ExpectSelection(kRectangle, 3, 3, 4, 9);
  EXPECT_TRUE(Heard(NEV_KEYSTRING).empty());
  Press(WM_LBUTTONUP, 4, 9, true);
  const auto sent = Heard(NEV_KEYSTRING);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].text, u"typed");
  EXPECT_EQ(sent[0].tag, 3);
  // The middle button sends its text at the press.
  Press(WM_MBUTTONDOWN, 1, 1, false, MK_MBUTTON);
  ASSERT_EQ(Heard(NEV_KEYSTRING).size(), 2u);
  EXPECT_EQ(Heard(NEV_KEYSTRING)[1].text, u"middle");
  Press(WM_MBUTTONUP, 1, 1);
}

TEST_F(MappedMouseTest, TheRightButtonAsksForThePopupMenuAtTheRelease) {
  Press(WM_RBUTTONDOWN, 5, 20, false, MK_RBUTTON);
  RunPending();
  EXPECT_TRUE(PopupRequests().empty());
  const LPARAM release = PointIn(6, 30);
  Send(WM_RBUTTONUP, 0, release);
  ASSERT_TRUE(RunUntil([&] { return !PopupRequests().empty(); }));
  EXPECT_EQ(PopupRequests()[0].lParam, static_cast<uint64_t>(release));

  // A button pressed while another is held raises its event and does
  // nothing else.
  ForgetHeard();
  Press(WM_LBUTTONDOWN, 2, 2, false, MK_LBUTTON);
  Press(WM_RBUTTONDOWN, 2, 2, false, MK_LBUTTON | MK_RBUTTON);
  Press(WM_RBUTTONUP, 2, 2, false, MK_LBUTTON);
  Press(WM_LBUTTONUP, 2, 2);
  ASSERT_TRUE(AwaitHeard(NEV_MOUSEUP, 2));
  EXPECT_EQ(Heard(NEV_MOUSEDOWN).size(), 2u);
  RunPending();
  EXPECT_TRUE(PopupRequests().empty());
}

TEST_F(MappedMouseTest, DraggingTheScreenMovesTheViewWithThePointer) {
  ASSERT_TRUE(FillHistory(100));
  ASSERT_EQ(Info().firstVisibleRow, 0);
  // Ctrl and the left button drag the screen.
  Press(WM_LBUTTONDOWN, 10, 20, false, MK_LBUTTON | MK_CONTROL);
  const int x = LOWORD(PointIn(10, 20));
  const int y = HIWORD(PointIn(10, 20));
  Send(WM_MOUSEMOVE, MK_LBUTTON | MK_CONTROL, Point(x, y + 45));
  EXPECT_EQ(Info().firstVisibleRow, -2) << "two rows down: the rows above come into view";
  Send(WM_MOUSEMOVE, MK_LBUTTON | MK_CONTROL, Point(x, y + 10));
  EXPECT_EQ(Info().firstVisibleRow, -2) << "less than a row from the origin";
  Send(WM_MOUSEMOVE, MK_LBUTTON | MK_CONTROL, Point(x, y - 30));
  EXPECT_EQ(Info().firstVisibleRow, 0) << "not beyond the screen";
  Send(WM_LBUTTONUP, MK_CONTROL, Point(x, y - 30));
  ExpectSelection(0, 0, 0, 0, 0);
}

}  // namespace
}  // namespace ql::gui::test
