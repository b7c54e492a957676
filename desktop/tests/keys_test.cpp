// What a host reads of the keys a person types and pastes in the desktop's
// own frame, panel and control: telnetd on 127.0.0.1 runs a login script
// that takes its line raw and writes every byte it receives into a file,
// and the keys go through the X server.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "desktoptesting.h"
#include "testing/childprocess.h"
#include "testing/gui/wxtestapp.h"
#include "testing/gui/xdotool.h"
#include "testing/inetdspawner.h"
#include "testing/scriptedhost.h"
#include "testing/telnetdpeer.h"

namespace ql::desktop::test {
namespace {

using ql::testing::ChildProcess;
using ql::testing::RunUntil;
using ql::testing::XDoTool;

// UTF-8 needs all eight bits of each byte: without BINARY telnetd strips
// the eighth whenever it sets the terminal's modes again.
constexpr char kEightBitTelnet[] = "Binary=1\n";

class DesktopKeysTest : public DesktopSessionTest {
 protected:
  void TearDown() override {
    if (layoutChanged_) XDoTool::RunProgram("setxkbmap", {"us"});
    DesktopSessionTest::TearDown();
    telnetd_.reset();
  }

  // telnetd on the logging script, and the frame with a session of the
  // emulation that connects to it at once, with extra telnet settings and
  // sections.
  void OpenSession(const std::string& emulation, const std::string& telnet, const std::string& sections) {
    const std::string received = Home().Path("received");
    telnetd_ = ql::testing::StartTelnetd(
        Home(), ("#!/bin/sh\nstty raw -echo\nprintf 'READY\\r\\n'\nexec cat > '" + received + "'\n").c_str());
    ASSERT_TRUE(telnetd_->Started());
    OpenFrame(WriteSession("keys.qlc", "[Session]\nCommunications=telnet.dll\nEmulation=" + emulation +
                                           "\nAutoConnect=1\n[Telnet]\nHost=127.0.0.1\nPortNo=" +
                                           std::to_string(telnetd_->Port()) + "\n" + telnet +
                                           "[Colours]\nScheme=Terminal\n" + sections));
    ASSERT_EQ(Control().GetErrorMessages(), u"");
    ASSERT_TRUE(Shows(u"READY")) << ScreenText(Control());
    ASSERT_TRUE(FocusControl());
  }
  std::string Received() const { return ql::testing::TempHome::ReadFile(Home().Path("received")); }
  // Whether the host has read exactly these bytes, within a minute.
  bool HostReads(const std::string& expected) const {
    return RunUntil([&] { return Received().size() >= expected.size(); }) && Received() == expected;
  }
  void UseLayout(const std::string& layout) {
    layoutChanged_ = true;
    ASSERT_TRUE(XDoTool::RunProgram("setxkbmap", {layout}));
  }

  std::unique_ptr<ql::testing::InetdSpawner> telnetd_;
  bool layoutChanged_ = false;
};

// GTK moves the focus out of a notebook page with an arrow key the page
// leaves (Ctrl with an arrow key always), and out of a window with Shift+Tab:
// the terminal keeps every key, used or not, and the host reads each key
// typed after them.
TEST_F(DesktopKeysTest, AfterArrowKeysAndTabTheKeyboardStillTypesToTheHost) {
  ASSERT_NO_FATAL_FAILURE(OpenSession("termvt.dll", "", ""));
  ASSERT_TRUE(XDoTool::Key("Up"));
  ASSERT_TRUE(XDoTool::Type("a"));
  ASSERT_TRUE(XDoTool::Key("Return"));
  EXPECT_TRUE(HostReads("\x1b[Aa\r")) << ql::testing::EscapeBytes(Received());

  for (const char* key : {"shift+Tab", "ctrl+Up", "ctrl+Down", "ctrl+Tab", "ctrl+Left", "ctrl+Right", "Down"}) {
    const std::string before = Received();
    ASSERT_TRUE(XDoTool::Key(key)) << key;
    ASSERT_TRUE(XDoTool::Type("z")) << key;
    ASSERT_TRUE(RunUntil([&] {
      const std::string now = Received();
      return now.size() > before.size() && now.back() == 'z';
    })) << "the key typed after " << key << " reached the host: " << ql::testing::EscapeBytes(Received());
    EXPECT_EQ(wxWindow::FindFocus(), &Control()) << "the terminal keeps the focus after " << key;
  }
}

// The paste shortcut sends nothing of its own; the clipboard's characters
// go once each, in order, in the session's encoding, and the line end of a
// program here (LF) goes as the paste's end of line (Return).
TEST_F(DesktopKeysTest, APasteSendsTheClipboardInOrderInUtf8WithReturnForTheLineEnd) {
  ASSERT_NO_FATAL_FAILURE(OpenSession("linux.dll", kEightBitTelnet,
                                      "[VTProperties]\nInputmode=2\n[Clipboard]\nShortcutEditPaste=1\nPasteLineDelay=0\n"));
  ChildProcess xclip(ql::testing::FindProgram("sh"),
                     {"-c", "printf 'A\\342\\202\\254B\\nC\\316\\261D' | exec xclip -quiet -i -selection clipboard -t UTF8_STRING"});
  ASSERT_TRUE(RunUntil([] {
    ChildProcess reader(ql::testing::FindProgram("xclip"), {"-o", "-selection", "clipboard"});
    return RunUntil([&] { return reader.WaitForExit(0).has_value(); }) && !reader.Unread().empty();
  })) << "xclip offers the text";
  ASSERT_TRUE(XDoTool::Key("ctrl+v"));
  EXPECT_TRUE(HostReads("A\xe2\x82\xac" "B\rC\xce\xb1" "D")) << ql::testing::EscapeBytes(Received());
}

// Every typed character goes out in UTF-8 in a UTF-8 session: those of
// Latin-1 too, not as their one byte.
TEST_F(DesktopKeysTest, TypedCharactersBeyondAsciiGoOutInUtf8) {
  ASSERT_NO_FATAL_FAILURE(OpenSession("linux.dll", kEightBitTelnet, "[VTProperties]\nInputmode=2\n"));
  ASSERT_NO_FATAL_FAILURE(UseLayout("de"));
  // The German layout's key right of P types ü; AltGr (keycode 108) with E
  // types the euro sign.
  ASSERT_TRUE(XDoTool::Key("34"));
  ASSERT_TRUE(XDoTool::Key("x"));
  ASSERT_TRUE(XDoTool::KeyDown("108"));
  ASSERT_TRUE(XDoTool::Key("26"));
  ASSERT_TRUE(XDoTool::KeyUp("108"));
  EXPECT_TRUE(HostReads("\xc3\xbcx\xe2\x82\xac")) << ql::testing::EscapeBytes(Received());
}

}  // namespace
}  // namespace ql::desktop::test
