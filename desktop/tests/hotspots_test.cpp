// A hotspot in the desktop's own frame, panel and control against telnetd
// on 127.0.0.1 running cat: the host prints "PF3", the session's hotspot
// file makes it a raised button (style 3) that types "pf3", and the X
// server's pointer presses it (a black frame) and releases it, so that the
// host echoes what the button typed.
#include <gtest/gtest.h>

#include <string>

#include "desktoptesting.h"
#include "testing/gui/capture.h"
#include "testing/gui/wxtestapp.h"
#include "testing/gui/xdotool.h"
#include "testing/inetdspawner.h"
#include "testing/telnetdpeer.h"
#include "text/utf16.h"

namespace ql::desktop::test {
namespace {

using ql::testing::PixelAt;
using ql::testing::RunUntil;
using ql::testing::XDoTool;

constexpr uint32_t kDarkGrey = 0x404040;

class HotspotSessionTest : public DesktopSessionTest {
 protected:
  void OpenSession() {
    telnetd_ = ql::testing::StartTelnetd(Home(), "#!/bin/sh\necho PF3\nexec cat\n");
    ASSERT_TRUE(telnetd_->Started());
    // PF3 anywhere on the screen, case sensitive, a key macro.
    Home().WriteFile("session.hsp", "[TERMVT]\nHS1=pf3,2,3,0,0,0,0,0,PF3,1,0,,,0,0,0,0,pf3,\n");
    OpenFrame(WriteSession("hotspot.qlc", "[Session]\nCommunications=telnet.dll\nEmulation=termvt.dll\nAutoConnect=1\n"
                                          "[Telnet]\nHost=127.0.0.1\nPortNo=" +
                                              std::to_string(telnetd_->Port()) +
                                              "\n[Colours]\nScheme=Terminal\n[termvt_Environment]\nHSFile=" +
                                              Home().Path("session.hsp") + "\n"));
    ASSERT_EQ(Control().GetErrorMessages(), u"");
  }
  wxImage Surface() const { return ql::testing::CaptureWindow(Control().Handle()); }
  // The row and column where the screen shows the text first.
  bool Find(const std::u16string& text, int32_t& row, int32_t& column) const {
    for (int32_t r = 0; r < 24; ++r) {
      const std::u16string shown = ScreenRow(Control(), r);
      const size_t at = shown.find(text);
      if (at != std::u16string::npos) {
        row = r;
        column = static_cast<int32_t>(at);
        return true;
      }
    }
    return false;
  }

  std::unique_ptr<ql::testing::InetdSpawner> telnetd_;
};

TEST_F(HotspotSessionTest, TheHostsTextBecomesAButtonThatTypesItsMacroWhenClicked) {
  ASSERT_NO_FATAL_FAILURE(OpenSession());
  ASSERT_TRUE(Shows(u"PF3")) << ScreenText(Control());
  ASSERT_TRUE(RunUntil([&] { return GridFits(); }));
  int32_t row = 0;
  int32_t column = 0;
  ASSERT_TRUE(Find(u"PF3", row, column));
  const wxRect first = Cell(row, column);
  const wxRect last = Cell(row, column + 2);
  const wxRect button(first.GetTopLeft(), last.GetBottomRight());
  // The raised bevel: white top-left, dark grey bottom-right.
  ASSERT_TRUE(RunUntil([&] {
    const wxImage surface = Surface();
    return PixelAt(surface, button.GetLeft(), button.GetTop()) == kWhite &&
           PixelAt(surface, button.GetRight(), button.GetBottom()) == kDarkGrey;
  })) << "no raised button over PF3";

  const wxPoint middle = Control().ClientToScreen(wxPoint(button.GetLeft() + button.GetWidth() / 2,
                                                          button.GetTop() + button.GetHeight() / 2));
  ASSERT_TRUE(XDoTool::Run({"mousemove", std::to_string(middle.x), std::to_string(middle.y)}));
  ASSERT_TRUE(XDoTool::Run({"mousedown", "1"}));
  // Pressed: a black frame.
  EXPECT_TRUE(RunUntil([&] {
    const wxImage surface = Surface();
    return PixelAt(surface, button.GetLeft(), button.GetTop()) == kBlack &&
           PixelAt(surface, button.GetRight(), button.GetBottom()) == kBlack;
  })) << "the button is not drawn pressed";
  ASSERT_TRUE(XDoTool::Run({"mouseup", "1"}));
  EXPECT_TRUE(Shows(u"pf3")) << ScreenText(Control());
  EXPECT_TRUE(RunUntil([&] { return PixelAt(Surface(), button.GetLeft(), button.GetTop()) == kWhite; }));
}

}  // namespace
}  // namespace ql::desktop::test
