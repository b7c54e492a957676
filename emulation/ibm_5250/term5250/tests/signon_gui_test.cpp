// A 5250 display session of qln4gui.so in a terminal window under the
// test's X server, connected at its start to a scripted TN5250 host on
// 127.0.0.1 that sends a sign-on screen with READ INPUT FIELDS: the user
// and password typed with the keyboard and Enter reach the host with the
// input fields and their addresses.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "guikerneltesting.h"
#include "testing/gui/wxtestapp.h"
#include "testing/gui/xdotool.h"
#include "testing/scriptedhost.h"
#include "testing/tn5250host.h"

namespace ql::ibm5250::test {
namespace {

namespace tn = ql::testing::tn5250;
using ql::testing::HostStep;
using ql::testing::RunUntil;
using ql::testing::ScriptedHost;
using ql::testing::XDoTool;

std::string Bytes(std::initializer_list<uint8_t> bytes) { return std::string(bytes.begin(), bytes.end()); }

// A reply record as it arrives: the length, 12 A0, two reserved bytes, the
// body, IAC EOR.
std::string Reply(const std::string& body) {
  const size_t length = body.size() + 6;
  return tn::EndOfRecord(Bytes({static_cast<uint8_t>(length >> 8), static_cast<uint8_t>(length), 0x12, 0xA0, 0, 0}) +
                         body);
}

// The user field at row 6 and the password field (not shown) at row 7,
// both from column 53, ten positions each; then READ INPUT FIELDS.
std::string SignOnScreen() {
  return tn::Record()
      .Command(tn::kClearUnit)
      .WriteToDisplay(0x00, 0x18)
      .Sba(1, 36)
      .OutputField(0x22, 7)
      .Text("Sign On")
      .Sba(6, 17)
      .OutputField(0x20, 31)
      .Text("User  . . . . . . . . . . . . .")
      .Sba(6, 52)
      .InputField(0x4000, 0x24, 10)
      .Sba(7, 17)
      .OutputField(0x20, 31)
      .Text("Password  . . . . . . . . . . .")
      .Sba(7, 52)
      .InputField(0x4000, 0x27, 10)
      .Ic(6, 53)
      .Command(tn::kReadInputFields)
      .Raw(std::string("\x00\x00", 2))
      .Bytes();
}

class SignOnWindow : public ql::gui::test::GuiKernelTest {
 protected:
  std::string ExtraGlobalIni() const override { return "term5250=IBM 5250\n[CommsList]\ntelnet=Telnet\n"; }
  void BeforeSessionStart() override {
    std::vector<HostStep> steps = tn::Tn5250Negotiation("IBM-5251-11");
    steps.push_back(HostStep::Send(tn::EndOfRecord(SignOnScreen())));
    // The cursor after the password (row 7, column 59), Enter, and every
    // input field with its address, padded with blanks.
    steps.push_back(HostStep::Expect(Reply(Bytes({0x04, 0x00, 0x00, 0x03, 0x07, 0x3B, 0xF1, 0x11, 0x06, 0x35}) +
                                           tn::Ebcdic("QUSER     ") + Bytes({0x11, 0x07, 0x35}) +
                                           tn::Ebcdic("SECRET    "))));
    host_ = std::make_unique<ScriptedHost>(steps);
    ASSERT_TRUE(host_->Started());
  }
  std::string SessionFile() const override {
    return "[Session]\nEmulation=term5250.dll\nCommunications=telnet.dll\nAutoConnect=1\n"
           "[Display]\nDisconScreenMode=0\n[Telnet]\nHost=127.0.0.1\nPortNo=" +
           std::to_string(host_->Port()) + "\n";
  }
  bool Shows(const std::u16string& text) const {
    return RunUntil([&] {
      for (int32_t row = 0; row < 24; ++row) {
        if (ReadRow(row).find(text) != std::u16string::npos) return true;
      }
      return false;
    });
  }

  std::unique_ptr<ScriptedHost> host_;
};

TEST_F(SignOnWindow, TheTypedUserAndPasswordReachTheHostWithReadInputFields) {
  ASSERT_TRUE(Shows(u"Password")) << host_->Transcript();
  ASSERT_TRUE(Focus());
  ASSERT_TRUE(XDoTool::Type("QUSER"));
  ASSERT_TRUE(Shows(u"QUSER"));
  ASSERT_TRUE(XDoTool::Key("Tab"));
  ASSERT_TRUE(XDoTool::Type("SECRET"));
  ASSERT_TRUE(XDoTool::Key("KP_Enter"));
  EXPECT_TRUE(RunUntil([&] { return host_->Done(); }));
  EXPECT_TRUE(host_->Succeeded()) << "the host received:\n" << host_->Transcript();
}

}  // namespace
}  // namespace ql::ibm5250::test
