// The mouse and the scroll bars in the real frame: a termvt session to
// telnetd on 127.0.0.1 running /bin/sh -i, whose output of "seq 200" fills
// the history. Through the X server (xdotool): a rectangle marked with the
// left button, a word selected with a double click, a marking dragged
// above the window into the history (which pauses host input), the wheel's
// notches, and a click in the vertical bar's trough.
#include <gtest/gtest.h>

#include <gtk/gtk.h>

#include <string>
#include <vector>

#include "api/events.h"
#include "api/kernelmessages.h"
#include "api/records.h"
#include "platform/guiwindows.h"
#include "desktop/mainframe.h"
#include "desktop/sessionpanel.h"
#include "desktoptesting.h"
#include "testing/gui/capture.h"
#include "testing/gui/wxtestapp.h"
#include "testing/gui/xdotool.h"
#include "testing/telnetdpeer.h"

namespace ql::desktop::test {
namespace {

using ql::testing::RunUntil;
using ql::testing::XDoTool;

constexpr char kShellLogin[] = "#!/bin/sh\nPS1='$ ' exec /bin/sh -i\n";
constexpr int32_t kPauseHistory = 2;

std::vector<uint64_t>& ViewingHistory() {
  static std::vector<uint64_t> heard;
  return heard;
}

int32_t HearViewingHistory(uint64_t, uint32_t, uint64_t, uint64_t wParam, uint64_t) {
  ViewingHistory().push_back(wParam);
  return 0;
}

class ScrollMouseTest : public DesktopSessionTest {
 protected:
  void SetUp() override {
    DesktopSessionTest::SetUp();
    ViewingHistory().clear();
    telnetd_ = ql::testing::StartTelnetd(Home(), kShellLogin);
    ASSERT_TRUE(telnetd_->Started());
    const std::u16string file = WriteSession(
        "shell.qlc", "[Session]\nCommunications=telnet.dll\nEmulation=termvt.dll\nAutoConnect=1\n[Telnet]\n"
                     "Host=127.0.0.1\nPortNo=" +
                         std::to_string(telnetd_->Port()) +
                         "\n[Display]\nAutoScale=0\nBaseFont=20 10 0 0 400 0 0 0 0 0 0 0 0 \"QuillonSE\"\n"
                         "History=1\nHistorySize=64\n");
    OpenFrame(file)->SetSize(wxSize(1000, 760));
    ASSERT_EQ(Control().GetErrorMessages(), u"");
    ASSERT_TRUE(RunUntil([&] { return ConnectState() == 1; }));
    ASSERT_TRUE(Shows(u"$")) << ScreenText(Control());
    ASSERT_EQ(Control().Kernel.RegisterEvent(Control().Session, NEV_VIEWINGHISTORY, 0, &HearViewingHistory,
                                             &registration_),
              0);
    ASSERT_TRUE(FocusControl());
    ASSERT_TRUE(XDoTool::Type("seq 200"));
    ASSERT_TRUE(XDoTool::Key("Return"));
    ASSERT_TRUE(RunUntil([&] { return RowOf(u"200") >= 0 && Info().historyLines > 150; })) << ScreenText(Control());
    // The frame keeps its size and the window's layout has followed it:
    // the kernel finds a cell's halves where the test points.
    ASSERT_TRUE(RunUntil([&] {
      return frame_->GetSize() == wxSize(1000, 760) && ColumnAt(CellPoint(0, 1)) == 1 &&
             ColumnAt(CellPoint(0, 2, true)) == 2;
    }));
  }
  void TearDown() override {
    XDoTool::Run({"mouseup", "1"});
    if (registration_ && Control().Kernel.UnregisterEvent)
      Control().Kernel.UnregisterEvent(Control().Session, NEV_VIEWINGHISTORY, static_cast<int32_t>(registration_));
    DesktopSessionTest::TearDown();
  }

  DispDisplayInfoRecord Info() const {
    DispDisplayInfoRecord info{};
    info.Size = sizeof info;
    Control().Kernel.DispGetDisplayInfo(Control().Session, &info);
    return info;
  }
  DispSelectionRecord Selection() const {
    DispSelectionRecord selection{};
    selection.Size = sizeof selection;
    Control().Kernel.DispGetSelect(Control().Session, &selection);
    return selection;
  }
  int32_t PauseFlags() const {
    int32_t flags = -1;
    Control().Kernel.GetPause(Control().Session, &flags);
    return flags;
  }
  // The first screen row whose text, without its trailing blanks, is that.
  int32_t RowOf(const std::u16string& text) const {
    for (int32_t row = 0; row < 24; ++row)
      if (ScreenRow(Control(), row) == text) return row;
    return -1;
  }
  // A point of the control inside a cell in view: its left or right half.
  wxPoint CellPoint(int32_t row, int32_t column, bool rightHalf = false) const {
    const DispDisplayInfoRecord info = Info();
    const wxRect cell = Cell(row - info.firstVisibleRow, column - info.firstVisibleColumn);
    return wxPoint(cell.x + (rightHalf ? 7 : 2), cell.y + cell.height / 2);
  }
  // The column of the cell at a point of the control, as the kernel finds
  // it (kernel message 83).
  int32_t ColumnAt(const wxPoint& point) const {
    CellFromPointRecord record{};
    record.x = point.x;
    record.y = point.y;
    Control().Kernel.CustomMessage(Control().Session, kKernelMsgCellFromPoint, 0, reinterpret_cast<uint64_t>(&record));
    return record.column;
  }
  // The window has the press: it has taken the mouse. The pointer's moves
  // from now on reach it wherever they go.
  bool AwaitPress() const { return RunUntil([&] { return GetCapture() == Control().Handle(); }); }
  bool MoveTo(const wxPoint& inControl) const {
    const wxPoint screen = Control().ClientToScreen(inControl);
    return XDoTool::Run({"mousemove", "--sync", std::to_string(screen.x), std::to_string(screen.y)});
  }

  std::unique_ptr<ql::testing::InetdSpawner> telnetd_;
  uint32_t registration_ = 0;
};

TEST_F(ScrollMouseTest, TheLeftButtonMarksARectangleAndADoubleClickAWord) {
  // A rectangle with the left button, from the left half of a cell to the
  // right half of another.
  const int32_t last = RowOf(u"200");
  ASSERT_GE(last, 5);
  ASSERT_TRUE(MoveTo(CellPoint(last - 4, 0)));
  ASSERT_TRUE(XDoTool::Run({"mousedown", "1"}));
  ASSERT_TRUE(AwaitPress());
  ASSERT_TRUE(MoveTo(CellPoint(last - 3, 5, true)));
  ASSERT_TRUE(RunUntil([&] { return Selection().lastRow == last - 3; }));
  ASSERT_TRUE(MoveTo(CellPoint(last - 2, 2, true)));
  ASSERT_TRUE(XDoTool::Run({"mouseup", "1"}));
  ASSERT_TRUE(RunUntil([&] { return Selection().kind == 2 && Selection().lastRow == last - 2; }));
  DispSelectionRecord selection = Selection();
  EXPECT_EQ(selection.firstRow, last - 4);
  EXPECT_EQ(selection.firstColumn, 0);
  EXPECT_EQ(selection.lastColumn, 2);
  EXPECT_EQ(PauseFlags() & 1, 1) << "PauseWhenMarked holds host input while text is marked";

  // A double click on a number selects it.
  ASSERT_TRUE(MoveTo(CellPoint(last - 1, 1)));
  ASSERT_TRUE(XDoTool::Run({"click", "--repeat", "2", "--delay", "80", "1"}));
  ASSERT_TRUE(RunUntil([&] { return Selection().kind == 1; }));
  selection = Selection();
  EXPECT_EQ(selection.firstRow, last - 1);
  EXPECT_EQ(selection.lastRow, last - 1);
  EXPECT_EQ(selection.firstColumn, 0);
  EXPECT_EQ(selection.lastColumn, 2) << "\"199\"";
}

TEST_F(ScrollMouseTest, AMarkingDraggedAboveTheWindowScrollsIntoTheHistory) {
  // A marking dragged above the window scrolls into the history: host
  // input waits, and the clients hear of it.
  ASSERT_TRUE(MoveTo(CellPoint(3, 4)));
  ASSERT_TRUE(XDoTool::Run({"mousedown", "1"}));
  ASSERT_TRUE(AwaitPress());
  const wxPoint above = Control().ClientToScreen(wxPoint(200, -15));
  ASSERT_TRUE(XDoTool::Run({"mousemove", std::to_string(above.x), std::to_string(std::max(above.y, 0))}));
  ASSERT_TRUE(RunUntil([&] { return Info().firstVisibleRow < -5; }));
  EXPECT_EQ(PauseFlags() & kPauseHistory, kPauseHistory);
  ASSERT_TRUE(RunUntil([] { return !ViewingHistory().empty(); }));
  EXPECT_EQ(ViewingHistory().front(), 1u);
  ASSERT_TRUE(XDoTool::Run({"mouseup", "1"}));
  const DispSelectionRecord selection = Selection();
  EXPECT_EQ(selection.kind, 2);
  EXPECT_LT(selection.firstRow, 0) << "the marking reaches into the history";
  EXPECT_EQ(selection.lastRow, 3);
}

TEST_F(ScrollMouseTest, TheWheelAndTheBarsTroughScrollTheView) {
  ASSERT_EQ(Info().firstVisibleRow, 0);
  ASSERT_TRUE(MoveTo(CellPoint(10, 10)));
  const struct {
    int button;
    int32_t row;
  } notches[] = {{4, -4}, {4, -8}, {5, -4}, {5, 0}};
  for (const auto& notch : notches) {
    ASSERT_TRUE(XDoTool::Click(notch.button));
    EXPECT_TRUE(RunUntil([&] { return Info().firstVisibleRow == notch.row; }))
        << notch.button << " gives " << Info().firstVisibleRow;
  }
  ASSERT_TRUE(RunUntil([] { return ViewingHistory().size() == 2; }));
  EXPECT_EQ(ViewingHistory(), (std::vector<uint64_t>{1, 0}));

  // The vertical bar, always on with the history, at the bottom: a click in
  // its trough near the top pages up.
  GtkWidget* bar = gtk_scrolled_window_get_vscrollbar(GTK_SCROLLED_WINDOW(Control().GetHandle()));
  ASSERT_TRUE(gtk_widget_get_visible(bar) && gtk_widget_get_child_visible(bar));
  int x = 0;
  int y = 0;
  ASSERT_TRUE(gtk_widget_translate_coordinates(bar, gtk_widget_get_toplevel(bar), gtk_widget_get_allocated_width(bar) / 2,
                                               20, &x, &y));
  // No window manager frames the top-level window: its origin is on the
  // screen as wx places it.
  const wxPoint origin = frame_->GetScreenPosition();
  ASSERT_TRUE(XDoTool::Run({"mousemove", "--sync", std::to_string(origin.x + x), std::to_string(origin.y + y)}));
  ASSERT_TRUE(XDoTool::Click(1));
  const int32_t page = Info().visibleRows;
  EXPECT_TRUE(RunUntil([&] { return Info().firstVisibleRow == -page; })) << Info().firstVisibleRow;
  EXPECT_EQ(PauseFlags() & kPauseHistory, kPauseHistory);
}

// Selected cells are painted in the swapped colours of their text.
TEST_F(ScrollMouseTest, AMarkedRectangleShowsInSwappedColours) {
  const int32_t last = RowOf(u"200");
  ASSERT_TRUE(MoveTo(CellPoint(last, 0)));
  ASSERT_TRUE(XDoTool::Run({"mousedown", "1"}));
  ASSERT_TRUE(AwaitPress());
  ASSERT_TRUE(MoveTo(CellPoint(last, 2, true)));
  ASSERT_TRUE(XDoTool::Run({"mouseup", "1"}));
  ASSERT_TRUE(RunUntil([&] { return Selection().kind == 2; }));
  const DispDisplayInfoRecord info = Info();
  const wxRect selected = Cell(last - info.firstVisibleRow, 1);
  const wxRect plain = Cell(last - info.firstVisibleRow, 5);
  EXPECT_TRUE(RunUntil([&] {
    const wxImage surface = ql::testing::CaptureWindow(Control().Handle());
    // A selected cell's background is its text's colour, not the black of
    // the cells beside it.
    return surface.IsOk() && ql::testing::PixelAt(surface, plain.x, plain.y) == kBlack &&
           ql::testing::PixelAt(surface, selected.x, selected.y) != kBlack;
  })) << "the painter's colours of selected cells";
}

}  // namespace
}  // namespace ql::desktop::test
