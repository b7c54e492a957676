// The terminal window scaled to the desktop's frame: a termvt session to
// telnetd on 127.0.0.1 running /bin/sh -i in the real frame, panel and
// control, the frame sized by xdotool as a window manager would. With
// AutoScale on, every size shows all 24 rows of 80 columns, the last
// column ends at the window's right edge, and typed commands are answered
// at the new size. With a fixed grid and the history's vertical bar, the
// frame makes room for both when the session first shows.
#include <gtest/gtest.h>

#include <string>

#include "api/records.h"
#include "desktop/gridfit.h"
#include "platform/messages.h"
#include "desktoptesting.h"
#include "testing/gui/capture.h"
#include "testing/gui/wxtestapp.h"
#include "testing/gui/xdotool.h"
#include "testing/telnetdpeer.h"
// After the desktop's headers: X11's None clashes with their names.
#include <gdk/gdkx.h>
#include <gtk/gtk.h>

namespace ql::desktop::test {
namespace {

using ql::testing::RunUntil;
using ql::testing::XDoTool;

constexpr uint32_t kRed = 0xFF0000;

// The shell, after a red cell in the screen's last column of its first row;
// the prompt starts on the second row.
constexpr char kShellLogin[] =
    "#!/bin/sh\nprintf '\\033[2J\\033[1;80H\\033[41m \\033[0m\\033[2;1H'\nPS1='$ ' exec /bin/sh -i\n";

class WindowSizeTest : public DesktopSessionTest {
 protected:
  void TearDown() override {
    if (HasFailure() && surface_.IsOk()) surface_.SaveFile(ql::testing::FailureArtifactPath("surface.png"), wxBITMAP_TYPE_PNG);
    DesktopSessionTest::TearDown();
  }
  DispDisplayInfoRecord Info() const {
    DispDisplayInfoRecord info{};
    info.Size = sizeof info;
    EXPECT_EQ(Control().Kernel.DispGetDisplayInfo(Control().Session, &info), 0);
    return info;
  }
  // The rows of the screen that read exactly "ok".
  int CountOk() const {
    int count = 0;
    for (int32_t row = 0; row < 24; ++row) count += ScreenRow(Control(), row) == u"ok" ? 1 : 0;
    return count;
  }
  bool RedAt(int x, int y) const { return ql::testing::PixelAt(surface_, x, y) == kRed; }

  wxImage surface_;
};

TEST_F(WindowSizeTest, EverySizeShowsTheWholeScreenScaledToTheWindow) {
  const auto telnetd = ql::testing::StartTelnetd(Home(), kShellLogin);
  ASSERT_TRUE(telnetd->Started());
  OpenFrame(WriteSession("scaled.qlc", "[Session]\nCommunications=telnet.dll\nEmulation=termvt.dll\nAutoConnect=1\n"
                                       "[Telnet]\nHost=127.0.0.1\nPortNo=" +
                                           std::to_string(telnetd->Port()) +
                                           "\n[Display]\nAutoScale=1\nSmoothScaling=1\n"
                                           "BaseFont=20 10 0 0 400 0 0 0 0 0 0 0 0 \"QuillonSE\"\n"
                                           "[Colours]\nScheme=Terminal\n"));
  ASSERT_TRUE(RunUntil([&] { return ConnectState() == 1; }));
  ASSERT_TRUE(Shows(u"$")) << ScreenText(Control());
  const unsigned long frame = GDK_WINDOW_XID(gtk_widget_get_window(frame_->GetHandle()));
  int typed = 0;
  for (const wxSize size : {wxSize(900, 700), wxSize(1180, 820), wxSize(760, 540)}) {
    SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y));
    const wxSize before = Control().GetClientSize();
    ASSERT_TRUE(XDoTool::Run({"windowsize", std::to_string(frame), std::to_string(size.x), std::to_string(size.y)}));
    ASSERT_TRUE(RunUntil([&] { return Control().GetClientSize() != before; }));
    ql::testing::RunPending();
    const wxSize client = Control().GetClientSize();
    // The whole screen in view.
    ASSERT_TRUE(RunUntil([&] { return Info().visibleRows == 24 && Info().visibleColumns == 80; }));
    EXPECT_EQ(Info().rows, 24);
    EXPECT_EQ(Info().columns, 80);
    // The red cell reaches the client area's right edge, and is one column
    // wide.
    const int rowMiddle = client.y / 48;
    ASSERT_TRUE(RunUntil([&] {
      surface_ = ql::testing::CaptureWindow(Control().Handle());
      return surface_.IsOk() && surface_.GetWidth() >= client.x && RedAt(client.x - 1, rowMiddle) &&
             !RedAt(client.x - 1 - (client.x / 80 + 1), rowMiddle) && RedAt(client.x - client.x / 80 + 1, rowMiddle);
    })) << client.x << "x" << client.y;
    // A command typed at this size, and its answer.
    ASSERT_TRUE(FocusControl());
    ASSERT_TRUE(XDoTool::Type("echo ok"));
    ASSERT_TRUE(XDoTool::Key("Return"));
    ++typed;
    ASSERT_TRUE(RunUntil([&] { return CountOk() == typed; })) << ScreenText(Control());
    // Painted in the cells of this size: ink in the answer's row.
    int32_t answer = -1;
    for (int32_t row = 23; row >= 0 && answer < 0; --row)
      if (ScreenRow(Control(), row) == u"ok") answer = row;
    const int top = answer * client.y / 24;
    EXPECT_TRUE(RunUntil([&] {
      surface_ = ql::testing::CaptureWindow(Control().Handle());
      return ql::testing::InkIn(surface_, 0, top + 1, 2 * client.x / 80, client.y / 24 - 2, kBlack) > 0;
    }));
  }
}

TEST_F(WindowSizeTest, AFixedGridWithTheHistoryBarShowsEveryColumn) {
  const auto telnetd = ql::testing::StartTelnetd(Home(), kShellLogin);
  ASSERT_TRUE(telnetd->Started());
  // 80 cells of 10 pixels: wider than the frame's first size leaves the
  // control beside the session bar.
  OpenFrame(WriteSession("fixed.qlc", "[Session]\nCommunications=telnet.dll\nEmulation=termvt.dll\nAutoConnect=1\n"
                                      "[Telnet]\nHost=127.0.0.1\nPortNo=" +
                                          std::to_string(telnetd->Port()) +
                                          "\n[Display]\nAutoScale=0\nDynamicDisplaySize=0\nHistory=1\n"
                                          "BaseFont=20 10 0 0 400 0 0 0 0 0 0 0 0 \"QuillonSE\"\n"
                                          "[Colours]\nScheme=Terminal\n"));
  ASSERT_TRUE(RunUntil([&] { return ConnectState() == 1; }));
  ASSERT_TRUE(Shows(u"$")) << ScreenText(Control());
  ASSERT_TRUE(RunUntil([&] { return Info().visibleRows == 24 && Info().visibleColumns == 80; }))
      << Info().visibleRows << "x" << Info().visibleColumns;
  ql::testing::RunPending();
  const LONG_PTR style = GetWindowLongPtrW(Control().Handle(), GWL_STYLE);
  EXPECT_NE(style & WS_VSCROLL, 0) << "the history keeps its bar";
  EXPECT_EQ(style & WS_HSCROLL, 0) << "no horizontal bar";
  const wxSize client = Control().GetClientSize();
  ASSERT_GE(client.x, 800);
  ASSERT_GE(client.y, 480);
  // The grid is centred; the red cell is the 80th column of the first row,
  // painted whole, and the 79th is not red.
  const int left = (client.x - 800) / 2;
  const int top = (client.y - 480) / 2;
  ASSERT_TRUE(RunUntil([&] {
    surface_ = ql::testing::CaptureWindow(Control().Handle());
    return surface_.IsOk() && surface_.GetWidth() >= client.x && RedAt(left + 791, top + 10) &&
           RedAt(left + 798, top + 10) && !RedAt(left + 785, top + 10);
  })) << client.x << "x" << client.y;
  // Once made, the room is kept: a second look grows nothing.
  const std::optional<TGridRoom> room = FixedGridRoom(Control());
  ASSERT_TRUE(room.has_value());
  EXPECT_EQ(GrowthToShowGrid(*room), wxSize(0, 0));
}

TEST(GridGrowth, TheControlGrowsByWhatTheGridLacks) {
  struct Case {
    const char* name;
    TGridRoom room;
    wxSize growth;
  };
  const Case cases[] = {
      {"fits", {{640, 480}, {700, 500}, 0, true}, {0, 0}},
      {"narrow, the bar stays", {{800, 480}, {600, 470}, 15, false}, {200, 10}},
      {"narrow, the bar goes and gives its height", {{800, 480}, {600, 470}, 15, true}, {200, 0}},
      {"short only", {{640, 480}, {700, 400}, 0, true}, {0, 80}},
  };
  for (const Case& c : cases) EXPECT_EQ(GrowthToShowGrid(c.room), c.growth) << c.name;
}

}  // namespace
}  // namespace ql::desktop::test
