// The program as a new user meets it, under a window manager, against a
// host on 127.0.0.1 (telnetd with a raw terminal that writes down every
// byte it receives): text marked with the keys is offered as the marked
// text and copied with Ctrl+C for other programs with their line ends
// (read with xclip), the copy ends the mark so that the next Ctrl+C
// reaches the host, and the middle button pastes what another program
// marked; SIGTERM ends the program with a dialog open; the Scripts dialog
// closes with Escape, makes new scripts of the engine there is, opens them
// in an editor the machine has and says when a script's engine is missing.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "desktoptesting.h"
#include "testing/childprocess.h"
#include "testing/gui/capture.h"
#include "testing/gui/wxtestapp.h"
#include "testing/gui/xdotool.h"
#include "testing/inetdspawner.h"
#include "testing/telnetdpeer.h"
#include "testing/temphome.h"
#include "text/utf16.h"

namespace ql::desktop::test {
namespace {

using ql::testing::ChildProcess;
using ql::testing::RunUntil;
using ql::testing::TempHome;
using ql::testing::XDoTool;

class ProgramUseTest : public DesktopTest {
 protected:
  void SetUp() override {
    DesktopTest::SetUp();
    const std::string started = Home().Path("openbox.started");
    manager_ =
        std::make_unique<ChildProcess>(ql::testing::FindProgram("openbox"),
                                       std::vector<std::string>{"--sm-disable", "--startup", "touch " + started}, true);
    ASSERT_TRUE(manager_->Started());
    ASSERT_TRUE(RunUntil([&] { return std::filesystem::exists(started); })) << manager_->Unread();
    Home().WriteFile(".config/Corvane/Quillon4/layout.ini",
                     "[Persistent]\nWindowRect.left=0\nWindowRect.top=0\nWindowRect.width=900\n"
                     "WindowRect.height=640\n");
  }
  void TearDown() override {
    if (HasFailure() && std::filesystem::exists(Home().Path("last.png")))
      std::filesystem::copy_file(Home().Path("last.png"),
                                 ql::testing::FailureArtifactPath(std::string("ProgramUse-") +
                                                                  ::testing::UnitTest::GetInstance()
                                                                      ->current_test_info()
                                                                      ->name() +
                                                                  ".png"),
                                 std::filesystem::copy_options::overwrite_existing);
    if (manager_ && manager_->Started()) {
      kill(manager_->Pid(), SIGTERM);
      manager_->WaitForExit(60000);
    }
    DesktopTest::TearDown();
  }

  // The host: the login prints two lines, then the terminal goes raw and
  // every byte it receives is written down in the file "received".
  void StartHost() {
    const std::string login = "#!/bin/sh\nprintf 'MARK THIS LINE\\r\\nsecond line\\r\\n'\nstty raw -echo\ntouch " +
                              Home().Path("host.ready") + "\nexec cat > " + Home().Path("received") + "\n";
    telnetd_ = ql::testing::StartTelnetd(Home(), login.c_str());
    ASSERT_TRUE(telnetd_->Started());
  }
  std::string Received() const { return TempHome::ReadFile(Home().Path("received")); }

  // The program on a session file, through env with the variables given
  // ("NAME=value" sets, "-u NAME" removes).
  std::unique_ptr<ChildProcess> StartProgram(const std::string& session, std::vector<std::string> environment = {}) {
    const std::u16string file = WriteSession("use.qlc", session);
    std::vector<std::string> arguments = std::move(environment);
    for (const std::string& argument :
         {Utf16ToUtf8(BinDirectory()) + "/quillon4", std::string("-i"), Utf16ToUtf8(IniFile()), Utf16ToUtf8(file)})
      arguments.push_back(argument);
    auto program = std::make_unique<ChildProcess>("/usr/bin/env", arguments, true);
    EXPECT_TRUE(program->Started());
    return program;
  }
  // The first shown window whose name matches, once there is one.
  static bool FindShown(const std::string& name, unsigned long& window) {
    std::string found;
    if (!XDoTool::Output({"search", "--sync", "--onlyvisible", "--name", name}, found)) return false;
    window = std::stoul(found);
    return true;
  }
  static bool Shown(const std::string& name) {
    std::string found;
    return XDoTool::Output({"search", "--onlyvisible", "--name", name}, found);
  }
  // The picture of the screen a failure leaves.
  void Picture() const { ql::testing::SaveScreenshot(Home().Path("last.png")); }
  static std::optional<int> WaitForExit(ChildProcess& program) {
    std::optional<int> status;
    RunUntil([&] { return (status = program.WaitForExit(100)).has_value(); });
    return status;
  }
  // What xclip reads from the selection ("clipboard" or "primary").
  static std::string XclipReads(const std::string& selection) {
    ChildProcess xclip(ql::testing::FindProgram("xclip"), {"-o", "-selection", selection});
    std::optional<int> status;
    if (!RunUntil([&] { return (status = xclip.WaitForExit(100)).has_value(); })) return "(no answer)";
    return xclip.Unread();
  }

  std::unique_ptr<ChildProcess> manager_;
  std::unique_ptr<ql::testing::InetdSpawner> telnetd_;
};

// The session the tests start: the clipboard's shortcuts on (as the
// installation ships them), marking with Shift and the arrow keys in
// running text, and the middle button's paste.
std::string SessionOf(int32_t port) {
  return "[Session]\nDescription=Quillon4 %S\nEmulation=termvt.dll\nCommunications=telnet.dll\nAutoConnect=1\n"
         "[Telnet]\nHost=127.0.0.1\nPromptForHost=0\nPortNo=" +
         std::to_string(port) +
         "\n[Clipboard]\nShortcutEditCopy=1\nShortcutEditPaste=1\n[Keyboard]\nShiftArrowMarking=1\nKeyMarkMode=1\n"
         "[Mouse]\n4:0:0:0:=11:{.Paste()}\n";
}

TEST_F(ProgramUseTest, MarkCopyInterruptAndPasteWhatAnotherProgramMarked) {
  ASSERT_NO_FATAL_FAILURE(StartHost());
  auto program = StartProgram(SessionOf(telnetd_->Port()));
  unsigned long window = 0;
  ASSERT_TRUE(FindShown("^Quillon4 use.qlc", window)) << program->Unread();
  ASSERT_TRUE(RunUntil([&] { return std::filesystem::exists(Home().Path("host.ready")); })) << "the host is ready";
  ASSERT_TRUE(XDoTool::Focus(window));

  // From the cursor under the two lines up to the first line's start: both
  // lines and the empty start of the cursor's are marked, and offered where
  // other programs look for a mark, with their own line ends.
  ASSERT_TRUE(XDoTool::Key("shift+Up"));
  ASSERT_TRUE(XDoTool::Key("shift+Up"));
  const std::string marked = "MARK THIS LINE\nsecond line\n";
  EXPECT_TRUE(RunUntil([&] { return XclipReads("primary") == marked; })) << XclipReads("primary");

  // Ctrl+C copies, for other programs with LF line ends.
  ASSERT_TRUE(XDoTool::Key("ctrl+c"));
  EXPECT_TRUE(RunUntil([&] { return XclipReads("clipboard") == marked; })) << XclipReads("clipboard");
  // The copy ended the mark: the second Ctrl+C reaches the host, once.
  ASSERT_TRUE(XDoTool::Key("ctrl+c"));
  ASSERT_TRUE(XDoTool::Type("z"));
  EXPECT_TRUE(RunUntil([&] { return Received().find('z') != std::string::npos; })) << Received();
  EXPECT_EQ(Received(), "\x03z") << "one interrupt, then the typed key";

  // Another program marks text; the middle button pastes that, not the
  // clipboard.
  ChildProcess other(ql::testing::FindProgram("sh"),
                     {"-c", "printf 'from the mark' | exec xclip -quiet -i -selection primary"});
  ASSERT_TRUE(RunUntil([&] { return XclipReads("primary") == "from the mark"; }));
  ASSERT_TRUE(XDoTool::MouseMove(window, 500, 300));
  ASSERT_TRUE(XDoTool::Click(2));
  EXPECT_TRUE(RunUntil([&] { return Received().find("from the mark") != std::string::npos; })) << Received();
  EXPECT_EQ(Received().find("MARK THIS LINE"), std::string::npos) << "not the clipboard's text: " << Received();
  Picture();

  kill(program->Pid(), SIGTERM);
  const std::optional<int> status = WaitForExit(*program);
  ASSERT_TRUE(status.has_value()) << program->Unread();
  EXPECT_TRUE(WIFEXITED(*status)) << program->Unread();
}

// SIGTERM while a dialog is open (and a message box over a dialog): the
// dialogs end, and so does the program, in order (its layout saved).
TEST_F(ProgramUseTest, SigtermWithADialogOpenEndsTheProgram) {
  const struct {
    const char* name;
    const char* menu;
    int downs;
    const char* dialog;
    const char* then;  // keys that open a message box over the dialog
  } cases[] = {
      {"the capture dialog", "alt+a", 1, "^Capture$", nullptr},
      {"a message box over the Scripts dialog", "alt+s", 0, "^Scripts$", "alt+d"},
  };
  ASSERT_NO_FATAL_FAILURE(StartHost());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(Home().Path(".config/Corvane/Quillon4/layout.ini"));
    auto program = StartProgram(SessionOf(telnetd_->Port()));
    unsigned long window = 0;
    ASSERT_TRUE(FindShown("^Quillon4 use.qlc", window)) << program->Unread();
    ASSERT_TRUE(XDoTool::Focus(window));
    ASSERT_TRUE(XDoTool::Key(c.menu));
    for (int step = 0; step < c.downs; ++step) ASSERT_TRUE(XDoTool::Key("Down"));
    ASSERT_TRUE(XDoTool::Key("Return"));
    unsigned long dialog = 0;
    ASSERT_TRUE(FindShown(c.dialog, dialog));
    if (c.then) {
      ASSERT_TRUE(XDoTool::Focus(dialog));
      ASSERT_TRUE(XDoTool::Key(c.then));
      unsigned long box = 0;
      ASSERT_TRUE(FindShown("^Quillon4$", box)) << "the box over the dialog";
    }
    Picture();
    ASSERT_EQ(kill(program->Pid(), SIGTERM), 0);
    const std::optional<int> status = WaitForExit(*program);
    ASSERT_TRUE(status.has_value()) << "still running: " << program->Unread();
    ASSERT_TRUE(WIFEXITED(*status)) << *status;
    EXPECT_EQ(WEXITSTATUS(*status), 0) << program->Unread();
    EXPECT_TRUE(std::filesystem::exists(Home().Path(".config/Corvane/Quillon4/layout.ini"))) << "closed in order";
  }
}

// A machine without $VISUAL, $EDITOR, xdg-open or a desktop's text editor,
// but with xterm and vi (stand-ins that write down how they were started):
// the Scripts dialog closes with Escape; New offers a QuillonBasic script,
// makes it and opens it in vi in xterm; a script of the VBA engine, which
// this build has not, runs into a box that says so.
TEST_F(ProgramUseTest, TheScriptsDialogOnAMachineWithViInXterm) {
  const std::string recorder = "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + Home().Path("editor.tmp") + "'\n/bin/mv '" +
                               Home().Path("editor.tmp") + "' '" + Home().Path("editor") + "'\n";
  for (const char* program : {"tools/xterm", "tools/vi"}) chmod(Home().WriteFile(program, recorder).c_str(), 0700);
  Home().WriteFile(".config/Corvane/Quillon4/scripts/scripts.ini",
                   "[scripts]\ncount=1\ndescription0=VBA macro\nfilename0=macro.bas\nshowinmenu0=1\n");
  Home().WriteFile(".config/Corvane/Quillon4/scripts/macro.bas", "Sub Main\r\nEnd Sub\r\n");
  auto program = StartProgram("[Session]\nDescription=Quillon4 %S\nEmulation=termvt.dll\nCommunications=\n"
                              "AutoConnect=0\n",
                              {"-u", "VISUAL", "-u", "EDITOR", "PATH=" + Home().Path("tools")});
  unsigned long window = 0;
  ASSERT_TRUE(FindShown("^Quillon4 use.qlc", window)) << program->Unread();
  ASSERT_TRUE(XDoTool::Focus(window));
  const auto openScripts = [&] {
    if (!XDoTool::Focus(window) || !XDoTool::Key("alt+s") || !XDoTool::Key("Return")) return false;
    unsigned long dialog = 0;
    return FindShown("^Scripts$", dialog) && XDoTool::Focus(dialog);
  };

  ASSERT_TRUE(openScripts());
  ASSERT_TRUE(XDoTool::Key("Escape"));
  EXPECT_TRUE(RunUntil([] { return !Shown("^Scripts$"); })) << "Escape closes the dialog";
  Picture();

  ASSERT_TRUE(openScripts());
  ASSERT_TRUE(XDoTool::Key("alt+n"));
  unsigned long entry = 0;
  ASSERT_TRUE(FindShown("^New Script Entry$", entry));
  ASSERT_TRUE(XDoTool::Focus(entry));
  // The name typed in front of the extension the box offers.
  ASSERT_TRUE(XDoTool::Key("Home"));
  ASSERT_TRUE(XDoTool::Type("hello"));
  ASSERT_TRUE(XDoTool::Key("Tab"));
  ASSERT_TRUE(XDoTool::Key("Tab"));
  ASSERT_TRUE(XDoTool::Type("Say hello"));
  Picture();
  ASSERT_TRUE(XDoTool::Key("Return"));
  unsigned long question = 0;
  ASSERT_TRUE(FindShown("^Creating new script file$", question));
  ASSERT_TRUE(XDoTool::Focus(question));
  ASSERT_TRUE(XDoTool::Key("Return"));
  const std::string script = Home().Path(".config/Corvane/Quillon4/scripts/hello.cvl");
  EXPECT_TRUE(RunUntil([&] { return std::filesystem::exists(script); })) << "a QuillonBasic script";
  EXPECT_FALSE(std::filesystem::exists(Home().Path(".config/Corvane/Quillon4/scripts/hello.bas")));
  EXPECT_TRUE(RunUntil([&] { return std::filesystem::exists(Home().Path("editor")); })) << "an editor started";
  EXPECT_EQ(TempHome::ReadFile(Home().Path("editor")), "-e\nvi\n" + script + "\n") << "vi in xterm";
  unsigned long dialog = 0;
  ASSERT_TRUE(FindShown("^Scripts$", dialog));
  ASSERT_TRUE(XDoTool::Focus(dialog));
  ASSERT_TRUE(XDoTool::Key("Escape"));
  ASSERT_TRUE(RunUntil([] { return !Shown("^Scripts$"); }));

  // The VBA script from the Scripts menu, its last entry.
  ASSERT_TRUE(XDoTool::Focus(window));
  ASSERT_TRUE(XDoTool::Key("alt+s"));
  ASSERT_TRUE(XDoTool::Key("End"));
  ASSERT_TRUE(XDoTool::Key("Return"));
  unsigned long box = 0;
  EXPECT_TRUE(FindShown("^Quillon4$", box)) << "a box says the engine is missing";
  Picture();
  if (box != 0) {
    ASSERT_TRUE(XDoTool::Focus(box));
    ASSERT_TRUE(XDoTool::Key("Return"));
  }

  kill(program->Pid(), SIGTERM);
  const std::optional<int> status = WaitForExit(*program);
  ASSERT_TRUE(status.has_value()) << program->Unread();
}

}  // namespace
}  // namespace ql::desktop::test
