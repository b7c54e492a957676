// The Configure menu's property dialogs as a person uses them, in the real
// program with the real qln4cfg.so under openbox, on a termvt session over
// telnet to a host whose login writes the terminal type it was given to a
// file: the comms settings' terminal type set through the tree, the check
// box and the edit field reach the host at the next connection and the
// saved session file; Connect connects a session that is not connected;
// Change Comms with SSH chosen opens the dialog again on the ssh module;
// Emulation and File transfer show their modules' settings, General the
// kernel's. Screenshots of the property dialog
// and the module selection are kept with the test's artefacts.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "desktoptesting.h"
#include "testing/childprocess.h"
#include "testing/gui/capture.h"
#include "testing/gui/windowmanager.h"
#include "testing/gui/wxtestapp.h"
#include "testing/gui/xdotool.h"
#include "testing/telnetdpeer.h"
#include "testing/temphome.h"
#include "text/utf16.h"

namespace ql::desktop::test {
namespace {

using ql::testing::ChildProcess;
using ql::testing::RunUntil;
using ql::testing::XDoTool;

class ProgramConfigureTest : public DesktopTest {
 protected:
  void SetUp() override {
    DesktopTest::SetUp();
    Home().WriteFile("quillon.ini",
                     "[CommsList]\ntelnet=Telnet\nssh=SSH\n[EmulList]\ntermvt=DEC VT series\n"
                     "[FileXferList]\nftp=FTP\n");
    manager_.emplace(Home());
    ASSERT_TRUE(manager_->Running()) << manager_->Output();
    // Each login leaves its terminal type, and a mark when its connection
    // has ended.
    const std::string login =
        "#!/bin/sh\necho \"TERM=$TERM\"\necho \"$TERM\" > " + Home().Path("term") + ".$$\ntrap \"echo > " +
        Home().Path("ended") +
        ".$$\" HUP TERM EXIT\necho READY\nstty raw -echo\nstdbuf -o0 od -An -tx1 -v > /dev/null\n";
    telnetd_ = ql::testing::StartTelnetd(Home(), login.c_str());
    ASSERT_TRUE(telnetd_->Started());
  }
  void TearDown() override {
    if (program_ && program_->Started() && !program_->WaitForExit(0).has_value()) {
      kill(program_->Pid(), SIGTERM);
      RunUntil([&] { return program_->WaitForExit(100).has_value(); });
    }
    program_.reset();
    manager_.reset();
    DesktopTest::TearDown();
  }

  std::string Session(bool connect) const {
    return std::string(
               "[Session]\nEmulation=termvt.dll\nCommunications=telnet.dll\nFileTransfer=ftp.dll\nAutoConnect=") +
           (connect ? "1" : "0") +
           "\n[Telnet]\nHost=127.0.0.1\nPromptForHost=0\nPortNo=" + std::to_string(telnetd_->Port()) + "\n";
  }
  // Starts the program on the session file; its main window.
  unsigned long Start(const std::u16string& file) {
    program_ =
        std::make_unique<ChildProcess>(Utf16ToUtf8(BinDirectory()) + "/quillon4",
                                       std::vector<std::string>{"-i", Utf16ToUtf8(IniFile()), Utf16ToUtf8(file)}, true);
    if (!program_->Started()) return 0;
    return Window("^Quillon4");
  }
  // A shown window whose name matches; 0 when none comes within a minute.
  static unsigned long Window(const std::string& name) {
    std::string found;
    for (int tries = 0; tries < 60; ++tries) {
      if (XDoTool::Output({"search", "--onlyvisible", "--name", name}, found) && !found.empty())
        return std::stoul(found.substr(0, found.find('\n')));
      std::this_thread::sleep_for(std::chrono::seconds(1));
    }
    return 0;
  }
  static bool Gone(unsigned long window) {
    return RunUntil([&] {
      std::string found;
      return !XDoTool::Output({"getwindowname", std::to_string(window)}, found);
    });
  }
  // The terminal types the host's logins were given, in the order of their
  // files' names (the shells' process numbers).
  std::vector<std::string> TermTypes() const {
    std::vector<std::string> types;
    for (const auto& entry : std::filesystem::directory_iterator(Home().Root())) {
      const std::string name = entry.path().filename().string();
      if (name.rfind("term.", 0) == 0) types.push_back(ql::testing::TempHome::ReadFile(entry.path().string()));
    }
    return types;
  }
  // The program's shown windows (its menus among them).
  static size_t ShownWindows() {
    std::string found;
    if (!XDoTool::Output({"search", "--onlyvisible", "--class", "quillon4"}, found)) return 0;
    return static_cast<size_t>(std::count(found.begin(), found.end(), '\n'));
  }
  // How many of the host's logins have ended.
  size_t EndedLogins() const {
    size_t ended = 0;
    for (const auto& entry : std::filesystem::directory_iterator(Home().Root()))
      ended += entry.path().filename().string().rfind("ended.", 0) == 0 ? 1 : 0;
    return ended;
  }
  // The menu's entry: the menu by its mnemonic, once it shows, then the
  // entry's place.
  static bool Menu(unsigned long window, const char* mnemonic, int downs) {
    const size_t before = ShownWindows();
    if (!XDoTool::Focus(window) || !XDoTool::Key(std::string("alt+") + mnemonic)) return false;
    if (!RunUntil([&] { return ShownWindows() > before; })) return false;
    for (int i = 0; i < downs; ++i)
      if (!XDoTool::Key("Down")) return false;
    return XDoTool::Key("Return");
  }
  // Types into the focused tree so that its search selects the node whose
  // text begins so (a single letter: the next such node); the search
  // forgets what was typed half a second ago, so it starts anew after a
  // pause, and the few letters typed go in one burst.
  static bool Find(const std::string& prefix) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    return XDoTool::Type(prefix);
  }
  static void KeepScreen(const std::string& name) {
    ql::testing::SaveScreenshot(ql::testing::FailureArtifactPath(name));
  }

  std::optional<ql::testing::WindowManager> manager_;
  std::unique_ptr<ql::testing::InetdSpawner> telnetd_;
  std::unique_ptr<ChildProcess> program_;
};

TEST_F(ProgramConfigureTest, TheTerminalTypeSetInTheCommsDialogReachesTheHostAndTheSessionFile) {
  const std::u16string file = WriteSession("live.qlc", Session(true));
  const unsigned long main = Start(file);
  ASSERT_NE(main, 0u);
  ASSERT_TRUE(RunUntil([&] { return TermTypes().size() == 1; })) << "the first login";
  EXPECT_EQ(TermTypes()[0], "vt420\n") << "the emulation's own terminal type";

  ASSERT_TRUE(Menu(main, "c", 1)) << "Configure > Comms...";
  const unsigned long dialog = Window("^Configure  Telnet$");
  ASSERT_NE(dialog, 0u);
  KeepScreen("property-dialog-comms.png");
  ASSERT_TRUE(XDoTool::Focus(dialog));
  // "Override terminal characteristics", in Advanced > Terminal.
  ASSERT_TRUE(Find("Ov"));
  ASSERT_TRUE(XDoTool::Key("Tab"));
  ASSERT_TRUE(XDoTool::Key("space"));
  ASSERT_TRUE(XDoTool::Key("shift+Tab"));
  // The next node that starts so: "Terminal Type".
  ASSERT_TRUE(Find("T"));
  ASSERT_TRUE(XDoTool::Key("Tab"));
  ASSERT_TRUE(XDoTool::Key("ctrl+a"));
  ASSERT_TRUE(XDoTool::Type("vt100"));
  KeepScreen("property-dialog-terminal-type.png");
  ASSERT_TRUE(XDoTool::Key("Return"));
  ASSERT_TRUE(Gone(dialog)) << "OK ends the dialog";

  // Actions > Connect/Disconnect twice: the next login is a vt100.
  ASSERT_TRUE(Menu(main, "a", 0));
  ASSERT_TRUE(RunUntil([&] { return EndedLogins() == 1; })) << "disconnected";
  ASSERT_TRUE(Menu(main, "a", 0));
  ASSERT_TRUE(RunUntil([&] { return TermTypes().size() == 2; })) << "the second login";
  const std::vector<std::string> types = TermTypes();
  EXPECT_NE(std::find(types.begin(), types.end(), "vt100\n"), types.end());

  // File > Save configuration writes the session's telnet settings.
  ASSERT_TRUE(Menu(main, "f", 4));
  EXPECT_TRUE(RunUntil([&] {
    const std::string saved = ql::testing::TempHome::ReadFile(Home().Path("live.qlc"));
    return saved.find("OverrideEm=1") != std::string::npos && saved.find("TermType=vt100") != std::string::npos;
  })) << ql::testing::TempHome::ReadFile(Home().Path("live.qlc"));
}

TEST_F(ProgramConfigureTest, ConnectConnectsAndChangeCommsOpensTheSshSettingsAndGeneralTheKernels) {
  const std::u16string file = WriteSession("idle.qlc", Session(false));
  const unsigned long main = Start(file);
  ASSERT_NE(main, 0u);

  // Configure > Comms..., Co&nnect: the session connects.
  ASSERT_TRUE(Menu(main, "c", 1));
  unsigned long dialog = Window("^Configure  Telnet$");
  ASSERT_NE(dialog, 0u);
  ASSERT_TRUE(XDoTool::Focus(dialog));
  ASSERT_TRUE(XDoTool::Key("alt+n"));
  ASSERT_TRUE(Gone(dialog));
  ASSERT_TRUE(RunUntil([&] { return TermTypes().size() == 1; })) << "Connect logs in";

  // Disconnected again, Change Comms (the fourth stop from the tree), SSH.
  ASSERT_TRUE(Menu(main, "a", 0));
  ASSERT_TRUE(RunUntil([&] { return EndedLogins() == 1; })) << "disconnected";
  ASSERT_TRUE(Menu(main, "c", 1));
  dialog = Window("^Configure  Telnet$");
  ASSERT_NE(dialog, 0u);
  ASSERT_TRUE(XDoTool::Focus(dialog));
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(XDoTool::Key("Tab"));
  ASSERT_TRUE(XDoTool::Key("space"));
  const unsigned long select = Window("^Module Selection$");
  ASSERT_NE(select, 0u);
  ASSERT_TRUE(XDoTool::Focus(select));
  ASSERT_TRUE(XDoTool::Key("Home"));
  KeepScreen("module-selection.png");
  // "SSH" before "Telnet": the first row.
  ASSERT_TRUE(XDoTool::Key("Return"));
  const unsigned long ssh = Window("^Configure  SSH$");
  ASSERT_NE(ssh, 0u) << "the dialog opens again on the ssh module";
  KeepScreen("property-dialog-ssh.png");
  ASSERT_TRUE(XDoTool::Focus(ssh));
  ASSERT_TRUE(XDoTool::Key("Escape"));
  ASSERT_TRUE(Gone(ssh));

  // Configure > Emulation... and File transfer... show their modules'.
  ASSERT_TRUE(Menu(main, "c", 2));
  const unsigned long emulation = Window("^Configure  DEC VT series$");
  ASSERT_NE(emulation, 0u);
  KeepScreen("property-dialog-emulation.png");
  ASSERT_TRUE(XDoTool::Focus(emulation));
  ASSERT_TRUE(XDoTool::Key("Escape"));
  ASSERT_TRUE(Gone(emulation));
  ASSERT_TRUE(Menu(main, "c", 3));
  const unsigned long transfer = Window("^Configure  FTP$");
  ASSERT_NE(transfer, 0u);
  KeepScreen("property-dialog-file-transfer.png");
  ASSERT_TRUE(XDoTool::Focus(transfer));
  ASSERT_TRUE(XDoTool::Key("Escape"));
  ASSERT_TRUE(Gone(transfer));

  // Configure > General... shows the kernel's settings.
  ASSERT_TRUE(Menu(main, "c", 0));
  const unsigned long general = Window("^Configure  $");
  ASSERT_NE(general, 0u);
  KeepScreen("property-dialog-general.png");
  ASSERT_TRUE(XDoTool::Focus(general));
  ASSERT_TRUE(XDoTool::Key("Escape"));
  ASSERT_TRUE(Gone(general));
}

}  // namespace
}  // namespace ql::desktop::test
