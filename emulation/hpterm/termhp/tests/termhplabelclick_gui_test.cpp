// The label keys as the window's buttons, as a user meets them: an HP
// session of qln4gui.so in a terminal window under the test's X server,
// connected over telnet to a scripted host that shows the user keys; a
// click on f1's label through the X server sends f1's string to the host.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "api/kernelmessages.h"
#include "guikerneltesting.h"
#include "testing/gui/wxtestapp.h"
#include "testing/gui/xdotool.h"
#include "testing/scriptedhost.h"

namespace ql::termhp::test {
namespace {

using ql::testing::HostStep;
using ql::testing::RunUntil;
using ql::testing::ScriptedHost;
using ql::testing::XDoTool;

class LabelClickWindow : public ql::gui::test::GuiKernelTest {
 protected:
  std::string ExtraGlobalIni() const override {
    return "termhp=Hewlett Packard Series\n[CommsList]\ntelnet=Telnet\n";
  }
  void BeforeSessionStart() override {
    // The user keys' labels on the label rows (ESC & j B), then f1's
    // default string, ESC p, from the click.
    host_ = std::make_unique<ScriptedHost>(
        std::vector<HostStep>{HostStep::Send("\x1b&jBready"), HostStep::Expect("\x1bp")});
    ASSERT_TRUE(host_->Started());
  }
  std::string SessionFile() const override {
    return "[Session]\nEmulation=termhp.dll\nCommunications=telnet.dll\nAutoConnect=1\n"
           "[Display]\nDisconScreenMode=0\nAutoScale=0\nVScrollMode=0\nHScrollMode=0\n"
           "BaseFont=20 10 0 0 400 0 0 0 0 0 0 0 0 \"QuillonSE\"\n"
           "[Telnet]\nHost=127.0.0.1\nPortNo=" +
           std::to_string(host_->Port()) + "\n";
  }
  // The rows shown, for a failure's message.
  std::string Screen() const {
    std::string text;
    for (int32_t row = 0; row < 27; ++row) {
      const std::u16string shown = ReadRow(row);
      text += std::string(shown.begin(), shown.end()) + "\n";
    }
    return text;
  }
  // A point of the window inside the cell, found through the window's own
  // mapping of points to cells.
  std::optional<wxPoint> PointIn(int32_t row, int32_t column) const {
    const wxSize client = Window()->GetClientSize();
    for (int y = 0; y < client.y; y += 2) {
      for (int x = 0; x < client.x; x += 2) {
        CellFromPointRecord cell{};
        cell.x = x;
        cell.y = y;
        if (ql::gui::test::Kernel().CustomMessage(Session(), kKernelMsgCellFromPoint, 0, reinterpret_cast<uint64_t>(&cell)) != 0)
          continue;
        if (cell.row == row && cell.column == column) return wxPoint(x + 4, y + 8);
        if (cell.row > row) return std::nullopt;
      }
    }
    return std::nullopt;
  }

  std::unique_ptr<ScriptedHost> host_;
};

TEST_F(LabelClickWindow, AClickOnTheF1LabelSendsItsString) {
  ASSERT_TRUE(RunUntil([&] { return Screen().find("ready") != std::string::npos; }))
      << host_->Transcript() << Screen();
  ASSERT_TRUE(RunUntil([&] { return ReadRow(24).find(u"f1") != std::u16string::npos; }))
      << Screen();
  const std::optional<wxPoint> label = PointIn(24, 3);
  ASSERT_TRUE(label.has_value());
  const wxPoint onScreen = Window()->ClientToScreen(*label);
  ASSERT_TRUE(Focus());
  ASSERT_TRUE(XDoTool::Run({"mousemove", std::to_string(onScreen.x), std::to_string(onScreen.y)}));
  ASSERT_TRUE(XDoTool::Run({"click", "1"}));
  EXPECT_TRUE(RunUntil([&] { return host_->Done(); }));
  EXPECT_TRUE(host_->Succeeded()) << "the host received:\n" << host_->Transcript();
}

}  // namespace
}  // namespace ql::termhp::test
