// The program as a person uses it, under a window manager, with a termvt
// session to inetutils telnetd on 127.0.0.1 running an interactive shell:
// from the Actions menu a visual capture to a typed file name, a command
// typed at the shell, the capture stopped with Return on its question,
// and the file holding what the shell showed; then File, Open
// configuration, a second session file typed into the toolkit's file
// chooser, and the session named after it. In a new home, whose global INI
// file is the installation's, a session naming FileTransfer=ftp.dll has
// Actions, File transfer... open the transfer window. The keyboard and the
// menus are driven with xdotool; the screen is kept as pictures on the way.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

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
using ql::testing::XDoTool;

class ProgramCaptureTest : public DesktopTest {
 protected:
  void SetUp() override {
    DesktopTest::SetUp();
    const std::string started = Home().Path("openbox.started");
    manager_ =
        std::make_unique<ChildProcess>(ql::testing::FindProgram("openbox"),
                                       std::vector<std::string>{"--sm-disable", "--startup", "touch " + started}, true);
    ASSERT_TRUE(manager_->Started());
    ASSERT_TRUE(RunUntil([&] { return std::filesystem::exists(started); })) << manager_->Unread();
    const std::string login = "#!/bin/sh\ntouch " + Home().Path("shell.ready") + "\nPS1='ql$ ' exec /bin/sh -i\n";
    telnetd_ = ql::testing::StartTelnetd(Home(), login.c_str());
    ASSERT_TRUE(telnetd_->Started());
    // The title names the configuration and says while a capture runs.
    session_ =
        "[Session]\nDescription=Quillon4 %S %A\nEmulation=termvt.dll\nCommunications=telnet.dll\n"
        "AutoConnect=1\n[Telnet]\nHost=127.0.0.1\nPromptForHost=0\nPortNo=" +
        std::to_string(telnetd_->Port()) + "\n[Display]\n";
    Home().WriteFile(".config/Corvane/Quillon4/layout.ini",
                     "[Persistent]\nWindowRect.left=0\nWindowRect.top=0\nWindowRect.width=900\n"
                     "WindowRect.height=640\n");
  }
  void TearDown() override {
    KeepScreenshots();
    if (manager_ && manager_->Started()) {
      kill(manager_->Pid(), SIGTERM);
      manager_->WaitForExit(60000);
    }
    DesktopTest::TearDown();
  }
  // The screen as a PNG in the home, and in QL_SCREENSHOT_DIR (or, when
  // the test fails, the artefact directory) for a person to look at.
  void Screenshot(const std::string& name) const {
    const std::string path = Home().Path(name);
    ql::testing::SaveScreenshot(path);
    if (const char* keep = std::getenv("QL_SCREENSHOT_DIR"))
      std::filesystem::copy_file(path, std::string(keep) + "/" + name,
                                 std::filesystem::copy_options::overwrite_existing);
  }
  void KeepScreenshots() const {
    if (!HasFailure()) return;
    for (const char* name : {"actions-menu.png", "capture-dialog.png", "actions-menu-stop.png", "capture-question.png", "file-menu.png",
                             "open-chooser.png", "opened.png", "transfer-menu.png", "transfer-window.png"})
      if (std::filesystem::exists(Home().Path(name)))
        std::filesystem::copy_file(Home().Path(name), ql::testing::FailureArtifactPath(std::string("Program-") + name),
                                   std::filesystem::copy_options::overwrite_existing);
  }
  std::string Title(unsigned long window) const {
    std::string name;
    XDoTool::Output({"getwindowname", std::to_string(window)}, name);
    while (!name.empty() && (name.back() == '\n' || name.back() == ' ')) name.pop_back();
    return name;
  }
  bool TitleBecomes(unsigned long window, const std::string& title) const {
    return RunUntil([&] { return Title(window) == title; });
  }
  // A menu of the menu bar opened by its mnemonic, and its entry that many
  // enabled entries below the first chosen; the open menu is pictured.
  bool ChooseFromMenu(const std::string& mnemonic, int downs, const std::string& picture) const {
    if (!XDoTool::Key(mnemonic)) return false;
    for (int step = 0; step < downs; ++step)
      if (!XDoTool::Key("Down")) return false;
    Screenshot(picture);
    return XDoTool::Key("Return");
  }

  std::unique_ptr<ChildProcess> manager_;
  std::unique_ptr<ql::testing::InetdSpawner> telnetd_;
  std::string session_;
};

TEST_F(ProgramCaptureTest, AVisualCaptureToAFileAndAnotherConfigurationOpened) {
  const std::u16string first = WriteSession("a.qlc", session_);
  const std::u16string second = WriteSession("others/b.qlc", session_);
  ChildProcess program(Utf16ToUtf8(BinDirectory()) + "/quillon4", {"-i", Utf16ToUtf8(IniFile()), Utf16ToUtf8(first)},
                       true);
  ASSERT_TRUE(program.Started());
  unsigned long window = 0;
  ASSERT_TRUE(FindShownWindow("^Quillon4 a.qlc", window)) << program.Unread();
  ASSERT_TRUE(RunUntil([&] { return std::filesystem::exists(Home().Path("shell.ready")); })) << "the shell started";
  ASSERT_TRUE(XDoTool::Focus(window));

  // Actions, Capture...: the fifth entry, the second enabled one (without
  // a file transfer module the three transfer entries are disabled).
  ASSERT_TRUE(ChooseFromMenu("alt+a", 1, "actions-menu.png"));
  unsigned long dialog = 0;
  ASSERT_TRUE(FindShownWindow("^Capture$", dialog));
  ASSERT_TRUE(XDoTool::Focus(dialog));
  const std::string capture = Home().Path("session.txt");
  // Visual, then past the destination to the file name.
  ASSERT_TRUE(XDoTool::Key("alt+v"));
  ASSERT_TRUE(XDoTool::Key("Tab"));
  ASSERT_TRUE(XDoTool::Key("Tab"));
  ASSERT_TRUE(XDoTool::Key("ctrl+a"));
  ASSERT_TRUE(XDoTool::Type(capture));
  Screenshot("capture-dialog.png");
  ASSERT_TRUE(XDoTool::Key("Return"));
  ASSERT_TRUE(TitleBecomes(window, "Quillon4 a.qlc Capturing")) << Title(window);
  ASSERT_TRUE(std::filesystem::exists(capture));

  ASSERT_TRUE(XDoTool::Focus(window));
  ASSERT_TRUE(XDoTool::Type("echo captured"));
  ASSERT_TRUE(XDoTool::Key("Return"));
  // The command line and then the shell's answer.
  ASSERT_TRUE(RunUntil([&] {
    return ql::testing::TempHome::ReadFile(capture).find("\ncaptured") != std::string::npos;
  })) << ql::testing::TempHome::ReadFile(capture);

  // Actions, Stop capture: the question names the file; Return is Yes.
  ASSERT_TRUE(ChooseFromMenu("alt+a", 1, "actions-menu-stop.png"));
  unsigned long question = 0;
  ASSERT_TRUE(FindShownWindow("^Quillon4$", question));
  ASSERT_TRUE(XDoTool::Focus(question));
  Screenshot("capture-question.png");
  ASSERT_TRUE(XDoTool::Key("Return"));
  EXPECT_TRUE(TitleBecomes(window, "Quillon4 a.qlc")) << Title(window);
  const std::string captured = ql::testing::TempHome::ReadFile(capture);
  EXPECT_NE(captured.find("echo captured"), std::string::npos) << captured;
  EXPECT_NE(captured.find("\ncaptured"), std::string::npos) << captured;

  // File, Open configuration: the third entry; the chooser takes a typed
  // path.
  ASSERT_TRUE(XDoTool::Focus(window));
  ASSERT_TRUE(ChooseFromMenu("alt+f", 2, "file-menu.png"));
  unsigned long chooser = 0;
  ASSERT_TRUE(FindShownWindow("^Open a configuration file$", chooser));
  ASSERT_TRUE(XDoTool::Focus(chooser));
  ASSERT_TRUE(XDoTool::Key("ctrl+l"));
  ASSERT_TRUE(XDoTool::Type(Utf16ToUtf8(second)));
  Screenshot("open-chooser.png");
  ASSERT_TRUE(XDoTool::Key("Return"));
  EXPECT_TRUE(TitleBecomes(window, "Quillon4 b.qlc")) << Title(window);
  Screenshot("opened.png");

  ASSERT_TRUE(AskToClose(window));
  const std::optional<int> status = WaitForProgramEnd(program);
  ASSERT_TRUE(status.has_value()) << program.Unread();
  EXPECT_TRUE(WIFEXITED(*status)) << program.Unread();
}

// The file transfer entries follow the module a session file names by its
// library, "ftp.dll", as the installation's catalogue lists it: File
// transfer... is the second enabled entry of Actions and opens the
// window. The program runs on the home's own settings (no -i).
TEST_F(ProgramCaptureTest, FileTransferOpensTheWindowOfTheSessionsFtpModule) {
  std::string text = session_;
  text.insert(text.find("AutoConnect="), "FileTransfer=ftp.dll\n");
  const std::u16string file = WriteSession("ftp.qlc", text);
  ChildProcess program(Utf16ToUtf8(BinDirectory()) + "/quillon4", {Utf16ToUtf8(file)}, true);
  ASSERT_TRUE(program.Started());
  unsigned long window = 0;
  ASSERT_TRUE(FindShownWindow("^Quillon4 ftp.qlc", window)) << program.Unread();
  ASSERT_TRUE(RunUntil([&] { return std::filesystem::exists(Home().Path("shell.ready")); })) << "the shell started";
  ASSERT_TRUE(XDoTool::Focus(window));
  ASSERT_TRUE(ChooseFromMenu("alt+a", 1, "transfer-menu.png"));
  unsigned long transfer = 0;
  ASSERT_TRUE(FindShownWindow("^FTP - File transfer$", transfer)) << program.Unread();
  Screenshot("transfer-window.png");
  // Closed by the window manager, as its close box does.
  ASSERT_TRUE(XDoTool::Focus(transfer));
  ASSERT_TRUE(XDoTool::Key("alt+F4"));
  ASSERT_TRUE(RunUntil([&] {
    std::string found;
    return !XDoTool::Output({"search", "--onlyvisible", "--name", "^FTP - File transfer$"}, found) || found.empty();
  }));
  ASSERT_TRUE(AskToClose(window));
  const std::optional<int> status = WaitForProgramEnd(program);
  ASSERT_TRUE(status.has_value()) << program.Unread();
  EXPECT_TRUE(WIFEXITED(*status)) << program.Unread();
}

}  // namespace
}  // namespace ql::desktop::test
