// The text cursor as a desktop session's user meets it: the frame, panel
// and control with the default display (cells scaled to the window) against
// telnetd on 127.0.0.1 running /bin/sh; after the shell's output scrolled
// the screen, the cursor stands at the prompt.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

#include "api/kernelmessages.h"
#include "api/records.h"
#include "desktoptesting.h"
#include "testing/gui/capture.h"
#include "testing/gui/wxtestapp.h"
#include "testing/gui/xdotool.h"
#include "testing/telnetdpeer.h"

namespace ql::desktop::test {
namespace {

using ql::testing::RunUntil;
using ql::testing::XDoTool;

class DesktopCursorTest : public DesktopSessionTest {
 protected:
  void SetUp() override {
    DesktopSessionTest::SetUp();
    telnetd_ = ql::testing::StartTelnetd(Home(), "#!/bin/sh\nPS1='ready$ ' exec /bin/sh -i\n");
    ASSERT_TRUE(telnetd_->Started());
    OpenFrame(WriteSession("cursor.qlc", "[Session]\nCommunications=telnet.dll\nEmulation=termvt.dll\nAutoConnect=1\n"
                                         "[Telnet]\nHost=127.0.0.1\nPortNo=" +
                                             std::to_string(telnetd_->Port()) +
                                             "\n[Colours]\nScheme=Terminal\n[Display]\nAutoScale=1\n"));
    ASSERT_TRUE(Shows(u"ready$")) << ScreenText(Control());
    ASSERT_TRUE(FocusControl());
  }

  // A cell of the window as the scaled layout places it, found point by
  // point through kernel message 83 (the cell at a point).
  wxRect ScaledCell(int32_t row, int32_t column) const {
    const wxSize client = Control().GetClientSize();
    const auto cellAt = [&](int x, int y) {
      CellFromPointRecord point{};
      point.x = x;
      point.y = y;
      Control().Kernel.CustomMessage(Control().Session, kKernelMsgCellFromPoint, 0,
                                     reinterpret_cast<uint64_t>(&point));
      return std::pair(point.row, point.column);
    };
    int top = -1, bottom = -1, left = -1, right = -1;
    for (int y = 0; y < client.y; ++y)
      if (cellAt(client.x / 2, y).first == row) {
        if (top < 0) top = y;
        bottom = y;
      }
    for (int x = 0; x < client.x; ++x)
      if (cellAt(x, std::max(top, 0)).second == column) {
        if (left < 0) left = x;
        right = x;
      }
    // Inside the cell, off its edges.
    return wxRect(left + 1, top + 1, std::max(right - left - 1, 0), std::max(bottom - top - 1, 0));
  }
  // Pixels of the cell in other than the background colour, read at a
  // blank cell of the row.
  int Ink(const wxImage& surface, int32_t row, int32_t column) const {
    const wxRect blank = ScaledCell(row, 60);
    const uint32_t background = ql::testing::PixelAt(surface, blank.x, blank.y);
    const wxRect cell = ScaledCell(row, column);
    return ql::testing::InkIn(surface, cell.x, cell.y, cell.width, cell.height, background);
  }

  std::unique_ptr<ql::testing::InetdSpawner> telnetd_;
};

TEST_F(DesktopCursorTest, AfterTheShellsOutputScrolledTheScreenTheCursorStandsAtThePrompt) {
  // A window whose cells are not all of one size.
  frame_->SetClientSize(803, 557);
  ASSERT_TRUE(RunUntil([&] { return frame_->GetClientSize() == wxSize(803, 557); }));
  // A click into the window first, as a user gives it the focus.
  const wxPoint origin = Control().GetScreenPosition();
  ASSERT_TRUE(XDoTool::Run({"mousemove", "--sync", std::to_string(origin.x + 300), std::to_string(origin.y + 200)}));
  ASSERT_TRUE(XDoTool::Click(1));
  ASSERT_TRUE(XDoTool::Type("seq 1 3000"));
  ASSERT_TRUE(XDoTool::Key("Return"));
  ASSERT_TRUE(RunUntil([&] { return ScreenRow(Control(), 22) == u"3000" && ScreenRow(Control(), 23) == u"ready$"; }))
      << ScreenText(Control());
  // "ready$ " and the cursor's block after it.
  EXPECT_TRUE(RunUntil([&] {
    const wxImage surface = ql::testing::CaptureWindow(Control().Handle());
    return surface.IsOk() && Ink(surface, 23, 0) > 0 && Ink(surface, 23, 7) > 0;
  })) << "the cursor after the prompt";
}

}  // namespace
}  // namespace ql::desktop::test
