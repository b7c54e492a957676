// Keys of a termvt session in a host window, typed through the X server, as
// a real host reads them: telnetd on 127.0.0.1 runs a login script that
// puts the terminal's keypad into application mode (tput smkx), takes the
// line raw (its output still ending lines with CR LF, so that od's lines
// stay on the screen whole) and prints every byte it receives in
// hexadecimal (od). The bytes of the function, cursor and keypad keys are
// the vt420 entry's key capabilities.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "guikerneltesting.h"
#include "platform/guiwindows.h"
#include "testing/gui/wxtestapp.h"
#include "testing/gui/xdotool.h"
#include "testing/inetdspawner.h"
#include "testing/telnetdpeer.h"
#include "testing/tput.h"
#include "text/utf16.h"

namespace ql::gui::test {
namespace {

using ql::testing::RunUntil;
using ql::testing::XDoTool;

constexpr char kKeyDumpLogin[] =
    "#!/bin/sh\n"
    "tput smkx\n"
    "stty raw -echo opost onlcr\n"
    "printf 'READY\\r\\n'\n"
    "exec od -An -tx1 -v\n";

class HostKeysTest : public GuiKernelTest {
 protected:
  void BeforeSessionStart() override {
    telnetd_ = ql::testing::StartTelnetd(Home(), kKeyDumpLogin);
    ASSERT_TRUE(telnetd_->Started());
  }
  std::string ExtraGlobalIni() const override { return "[CommsList]\ntelnet=Telnet\n"; }
  std::string SessionFile() const override {
    return "[Session]\nEmulation=termvt.dll\nCommunications=telnet.dll\nAutoConnect=1\n[Telnet]\nHost=127.0.0.1\n"
           "PortNo=" +
           std::to_string(telnetd_ ? telnetd_->Port() : 0) + "\n[Colours]\nScheme=Terminal\n";
  }

  // Every row of the screen, one after the other.
  std::string Screen() const {
    std::string text;
    for (int32_t row = 0; row < 24; ++row) text += ql::Utf16ToUtf8(ReadRow(row)) + "\n";
    return text;
  }
  // The bytes od printed, from its hexadecimal tokens after READY.
  std::string PrintedBytes() const {
    const std::string screen = Screen();
    const size_t ready = screen.find("READY");
    std::string bytes;
    if (ready == std::string::npos) return bytes;
    std::string token;
    for (size_t at = ready + 5; at <= screen.size(); ++at) {
      const char c = at < screen.size() ? screen[at] : ' ';
      if (c == ' ' || c == '\0' || c == '\n') {
        if (token.size() == 2) bytes += static_cast<char>(std::stoi(token, nullptr, 16));
        token.clear();
      } else {
        token += c;
      }
    }
    return bytes;
  }
  static std::string Hex(const std::string& bytes) {
    std::string text;
    char byte[4];
    for (const char c : bytes) {
      std::snprintf(byte, sizeof byte, " %02x", static_cast<unsigned char>(c));
      text += byte;
    }
    return text;
  }

  std::unique_ptr<ql::testing::InetdSpawner> telnetd_;
};

TEST_F(HostKeysTest, FunctionCursorAndKeypadKeysSendTheVt420KeyCapabilities) {
  ASSERT_TRUE(RunUntil([&] { return Screen().find("READY") != std::string::npos; })) << Screen();
  ASSERT_TRUE(Focus());
  ASSERT_EQ(PrintedBytes(), "");
  std::string expected;
  if (GetKeyState(VK_NUMLOCK) & 1) {
    // Num Lock off first; its press reaches the host as PF1.
    expected += ql::testing::Tput("vt420", "kf1");
    ASSERT_TRUE(XDoTool::Key("77"));
    ASSERT_TRUE(RunUntil([] { return (GetKeyState(VK_NUMLOCK) & 1) == 0; }));
  }
  // X keycodes and the capability each key sends; Num Lock is off, so the
  // keypad's keys are its navigation keys. Num Lock itself is PF1, pressed
  // twice to leave the lock as it was.
  const struct {
    const char* keycode;
    const char* capability;
  } keys[] = {
      {"67", "kf1"},   {"68", "kf2"},   {"69", "kf3"},   {"70", "kf4"},                           // F1-F4
      {"111", "kcuu1"}, {"116", "kcud1"}, {"113", "kcub1"}, {"114", "kcuf1"},                     // grey arrows
      {"79", "kfnd"},  {"80", "kcuu1"}, {"81", "kpp"},   {"83", "kcub1"}, {"85", "kcuf1"},        // keypad
      {"87", "kslt"},  {"88", "kcud1"}, {"89", "knp"},   {"90", "kich1"}, {"91", "kdch1"},
      {"106", "kf2"},  {"63", "kf3"},   {"82", "kf4"},   {"77", "kf1"},   {"77", "kf1"},          // PF keys
  };
  for (const auto& key : keys) {
    SCOPED_TRACE(key.capability);
    const std::string sent = ql::testing::Tput("vt420", key.capability);
    ASSERT_FALSE(sent.empty());
    expected += sent;
    ASSERT_TRUE(XDoTool::Key(key.keycode));
  }
  // od prints whole lines of 16 bytes: the rest of the last line.
  while (expected.size() % 16 != 0) {
    expected += 'x';
    ASSERT_TRUE(XDoTool::Key("53"));
  }
  ASSERT_TRUE(RunUntil([&] { return PrintedBytes().size() >= expected.size(); })) << Hex(PrintedBytes()) << Screen();
  EXPECT_EQ(Hex(PrintedBytes()), Hex(expected)) << Screen();
}

}  // namespace
}  // namespace ql::gui::test
