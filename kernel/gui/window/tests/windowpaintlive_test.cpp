// The painter against a real host under the test's X server: a termvt
// session over telnet.dll to telnetd on 127.0.0.1 running an interactive
// shell. The user types (xdotool) a printf of blinking, underlined and
// reversed text and of double-width and double-height lines; the cells are
// checked in both blink phases. Then the user types exit: the host closes
// and the disconnect screen shows.
// Before X11, whose None clashes with GoogleTest.
#include "painttesting.h"

#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <wx/frame.h>

#include <memory>
#include <string>

#include "api/kernelmessages.h"
#include "framework/kernelerrors.h"
#include "testing/gui/capture.h"
#include "testing/gui/wxtestapp.h"
#include "testing/gui/xdotool.h"
#include "testing/inetdspawner.h"
#include "testing/telnetdpeer.h"

namespace ql::gui::test {
namespace {

using ql::testing::RunUntil;
using ql::testing::XDoTool;

constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kBlack = 0x000000;
constexpr char kShellLogin[] = "#!/bin/sh\nPS1='sh> ' exec /bin/sh -i\n";

class PaintLiveTest : public PaintTest {
 protected:
  std::string ExtraGlobalIni() const override { return "[CommsList]\ntelnet=Telnet\n"; }
  // The host starts in the test's home when the session's file is made.
  std::string SessionFile() const override {
    telnetd_ = ql::testing::StartTelnetd(Home(), kShellLogin);
    EXPECT_TRUE(telnetd_->Started());
    std::string file = PaintTest::SessionFile();
    file.replace(file.find("Communications=\nAutoConnect=0"), 29, "Communications=telnet.dll\nAutoConnect=1");
    return file + "[Telnet]\nHost=127.0.0.1\nPortNo=" + std::to_string(telnetd_->Port()) + "\n";
  }
  // The disconnect screen in its default mode and colour.
  int DisconnectMode() const override { return 1; }
  std::string DisplaySettings() const override { return "CursorOnlyOnFocus=0\n"; }

  std::u16string Row(int32_t row) const {
    std::u16string line = ReadRow(row, 80);
    line.erase(line.find_last_not_of(u' ') + 1);
    return line;
  }
  // The first row that starts with the text; -1 when none does.
  int FindRow(const std::u16string& text) const {
    for (int32_t row = 0; row < 24; ++row)
      if (Row(row).starts_with(text)) return row;
    return -1;
  }
  bool FocusTerminal() const {
    const unsigned long xid = GDK_WINDOW_XID(gtk_widget_get_window(Frame()->GetHandle()));
    if (!XDoTool::Focus(xid)) return false;
    Window()->SetFocus();
    return RunUntil([&] { return wxWindow::FindFocus() == Window(); });
  }

  mutable std::unique_ptr<ql::testing::InetdSpawner> telnetd_;
};

TEST_F(PaintLiveTest, TheHostsAttributesAndLinesArePaintedAndItsEndShowsTheDisconnectScreen) {
  ASSERT_TRUE(RunUntil([&] { return FindRow(u"sh>") >= 0; })) << "the shell's prompt";
  ASSERT_TRUE(FocusTerminal());
  ASSERT_TRUE(
      XDoTool::Type("printf '\\033[5mBLINK\\033[0m \\033[4mUNDER\\033[0m \\033[7mREV\\033[0m\\n"
                    "\\033#6WIDE\\n\\033#3TALL\\n\\033#4TALL\\n'"));
  ASSERT_TRUE(XDoTool::Key("Return"));
  int row = -1;
  ASSERT_TRUE(RunUntil([&] {
    row = FindRow(u"BLINK UNDER REV");
    return row >= 0 && Row(row + 3) == u"TALL";
  })) << "the printf's output";

  // The blinking word in both phases of the blink.
  wxImage on;
  wxImage off;
  ASSERT_TRUE(RunUntil([&] {
    on = Surface();
    return InkInCells(on, row, 0, kBlack, 5) > 0;
  }));
  ASSERT_TRUE(RunUntil([&] {
    off = Surface();
    return InkInCells(off, row, 0, kBlack, 5) == 0;
  }));
  for (const wxImage* surface : {&on, &off}) {
    // Underlined: the line two pixels above the cells' bottom, all along.
    for (int col = 6; col < 11; ++col)
      for (int dx = 0; dx < kCellWidth; ++dx)
        EXPECT_EQ(CellPixel(*surface, row, col, dx, kCellHeight - 2), kWhite) << col << "," << dx;
    // Reversed: the cells' background is the text colour.
    for (int col = 12; col < 15; ++col) EXPECT_EQ(CellPixel(*surface, row, col, 0, 0), kWhite) << col;
    EXPECT_GT(InkInCells(*surface, row, 6, kBlack, 5), 0);
  }
  // The double-width line: four characters over eight columns.
  for (int col = 0; col < 8; col += 2) EXPECT_GT(InkInCells(on, row + 1, col, kBlack, 2), 0) << col;
  EXPECT_EQ(InkInCells(on, row + 1, 8, kBlack, 72), 0);
  // The double-height pair: the top row starts with the T's bar, the
  // bottom row with its stem.
  const auto firstInk = [&](int cellRow) {
    const wxPoint at = CellOrigin(cellRow, 0);
    for (int y = 0; y < kCellHeight; ++y) {
      const int ink = ql::testing::InkIn(on, at.x, at.y + y, 2 * kCellWidth, 1, kBlack);
      if (ink > 0) return ink;
    }
    return 0;
  };
  EXPECT_GE(firstInk(row + 2), 8);
  EXPECT_GT(firstInk(row + 3), 0);
  EXPECT_LE(firstInk(row + 3), 6);
  EXPECT_GT(InkInCells(on, row + 2, 2, kBlack, 6), 0);

  // The host ends: the disconnect screen in its colour over the window.
  ASSERT_TRUE(XDoTool::Type("exit"));
  ASSERT_TRUE(XDoTool::Key("Return"));
  ASSERT_TRUE(RunUntil([&] {
    int32_t state = -1;
    Kernel().CustomMessage(Session(), kKernelMsgCommsState, 0, reinterpret_cast<uint64_t>(&state));
    return state == 0;
  })) << "the connection closed";
  const uint32_t background = PixelOf(0x200000);
  const wxSize client = Window()->GetClientSize();
  ASSERT_TRUE(RunUntil([&] {
    const wxImage surface = Surface();
    return ql::testing::PixelAt(surface, client.x / 2, client.y / 2) == background;
  }));
  const wxImage surface = Surface();
  EXPECT_EQ(ql::testing::InkIn(surface, 0, 0, client.x, client.y, background), 0);
}

}  // namespace
}  // namespace ql::gui::test
