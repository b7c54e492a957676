// The program's main frame as a person uses it, with two termvt sessions
// to a host that writes every byte it receives in hex to a file of its
// connection: Ctrl+Tab switches pages and the host receives nothing of it,
// a user toolbar's macro tool clicked with the mouse makes the host
// receive the macro, closing the window asks "Close 2 sessions?" and
// Return ends the program with 0 and the window rectangle in
// "layout.ini"; started full screen, it covers the screen.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <csignal>

#include <wx/image.h>
#include <wx/log.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "desktop/builtincommands.h"
#include "desktop/menuconfig.h"
#include "desktoptesting.h"
#include "testing/childprocess.h"
#include "testing/gui/capture.h"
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

constexpr char kLetters[] = "abcdefghijklmnop";
constexpr char kLettersInHex[] = "61 62 63 64 65 66 67 68 69 6a 6b 6c 6d 6e 6f 70";
constexpr char kMacro[] = "0123456789ABCDEF";
constexpr char kMacroInHex[] = "30 31 32 33 34 35 36 37 38 39 41 42 43 44 45 46";
constexpr char kLineOfXInHex[] = "78 78 78 78 78 78 78 78 78 78 78 78 78 78 78 78";
// Where the user toolbar floats.
constexpr int kToolbarLeft = 700;
constexpr int kToolbarTop = 760;

class ProgramFrameTest : public DesktopTest {
 protected:
  void SetUp() override {
    DesktopTest::SetUp();
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
    const std::string login = "#!/bin/sh\necho READY\nstty raw -echo\nexec stdbuf -o0 od -An -tx1 -v > " +
                              Home().Path("dump") + ".$$\n";
    telnetd_ = ql::testing::StartTelnetd(Home(), login.c_str());
    ASSERT_TRUE(telnetd_->Started());
    session_ = "[Session]\nEmulation=termvt.dll\nCommunications=telnet.dll\nAutoConnect=1\n"
               "[Telnet]\nHost=127.0.0.1\nPromptForHost=0\nPortNo=" +
               std::to_string(telnetd_->Port()) + "\n";
  }
  std::string UserDirectory() const { return Home().Path(".config/Corvane/Quillon4"); }
  std::string Program() const { return Utf16ToUtf8(BinDirectory()) + "/quillon4"; }
  // What each connection's host received, by the file it wrote.
  std::map<std::string, std::string> Dumps() const {
    std::map<std::string, std::string> texts;
    for (const auto& entry : std::filesystem::directory_iterator(Home().Root()))
      if (entry.path().filename().string().rfind("dump.", 0) == 0)
        texts[entry.path().filename().string()] = ql::testing::TempHome::ReadFile(entry.path().string());
    return texts;
  }
  // How many of the dumps hold the text.
  size_t DumpsWith(const std::string& text) const {
    size_t count = 0;
    for (const auto& [name, dump] : Dumps()) count += dump.find(text) != std::string::npos ? 1 : 0;
    return count;
  }
  // The file of the connection whose host received the text; empty when none did.
  std::string DumpWith(const std::string& text) const {
    for (const auto& [name, dump] : Dumps())
      if (dump.find(text) != std::string::npos) return name;
    return std::string();
  }
  void KeepScreen(const std::string& name) const {
    if (HasFailure()) ql::testing::SaveScreenshot(ql::testing::FailureArtifactPath(name));
  }
  static std::optional<int> WaitForExit(ChildProcess& program) {
    std::optional<int> status;
    RunUntil([&] { return (status = program.WaitForExit(100)).has_value(); });
    return status;
  }

  std::unique_ptr<ql::testing::InetdSpawner> telnetd_;
  std::string session_;
};

TEST_F(ProgramFrameTest, CtrlTabTheMacroToolAndTheCloseQuestion) {
  // A user toolbar of one macro tool, floating at a known place.
  std::filesystem::create_directories(UserDirectory());
  TMenuConfig menus;
  menus.AddBuiltInDefinitions();
  TMenuItem macro;
  macro.ItemType = kItemMacro;
  macro.Label1 = u"Say";
  macro.Macro = Utf8ToUtf16(kMacro);
  menus.Definitions().push_back(TMenuDefinition{kDefnToolbar, u"Mine", true, {macro}});
  menus.SaveFile(Utf8ToUtf16(UserDirectory() + "/menu.mnu"));
  Home().WriteFile(".config/Corvane/Quillon4/layout.ini",
                   "[Persistent]\nWindowRect.left=0\nWindowRect.top=0\nWindowRect.width=900\nWindowRect.height=640\n"
                   "[Persistent/CustomToolbars/Mine]\nvisible=1\nfloating=1\nfloating_rect.left=" +
                       std::to_string(kToolbarLeft) + "\nfloating_rect.top=" + std::to_string(kToolbarTop) +
                       "\nfloating_rect.width=200\nfloating_rect.height=57\n");

  const std::u16string a = WriteSession("a.qlc", session_);
  const std::u16string b = WriteSession("b.qlc", session_);
  ChildProcess program(Program(), {"-i", Utf16ToUtf8(IniFile()), Utf16ToUtf8(a), Utf16ToUtf8(b)}, true);
  ASSERT_TRUE(program.Started());
  std::string found;
  ASSERT_TRUE(XDoTool::Output({"search", "--sync", "--onlyvisible", "--name", "Quillon4"}, found));
  const unsigned long window = std::stoul(found);
  ASSERT_TRUE(RunUntil([&] { return Dumps().size() == 2; })) << "both sessions logged in";

  // The second session is active and its host receives what is typed: x,
  // one at a time, until that host has a whole line of them (od writes
  // sixteen bytes a line), so the keys are known to reach a terminal
  // before the switching is tried.
  ASSERT_TRUE(XDoTool::Focus(window));
  int typed = 0;
  while (typed < 100 && DumpsWith(kLineOfXInHex) == 0) {
    ASSERT_TRUE(XDoTool::Type("x"));
    ++typed;
    RunUntil([&] { return DumpsWith(kLineOfXInHex) == 1; }, std::chrono::milliseconds(typed < 16 ? 0 : 500));
  }
  const std::string second = DumpWith(kLineOfXInHex);
  ASSERT_FALSE(second.empty()) << typed << " x typed; " << ::testing::PrintToString(Dumps());

  // Ctrl+Tab makes the first one active, Ctrl+Shift+Tab the second and
  // Ctrl+Tab again the first. The letters typed then reach the first
  // session's host only, as the first line it received.
  for (const char* keys : {"ctrl+Tab", "ctrl+shift+Tab", "ctrl+Tab"}) ASSERT_TRUE(XDoTool::Key(keys));
  ASSERT_TRUE(XDoTool::Type(kLetters));
  ASSERT_TRUE(RunUntil([&] { return DumpsWith(kLettersInHex) == 1; })) << ::testing::PrintToString(Dumps());
  const std::string first = DumpWith(kLettersInHex);
  EXPECT_NE(first, second) << "the letters reached the session that was active before the switching";
  for (const auto& [name, dump] : Dumps()) EXPECT_EQ(dump.find(" 09"), std::string::npos) << "a Tab reached the host: " << dump;
  EXPECT_EQ(Dumps()[first].find(kLettersInHex), 1u) << Dumps()[first];

  // The macro tool (below the floating frame's strip), clicked, plays in
  // the same (active) session.
  ASSERT_TRUE(
      XDoTool::Run({"mousemove", "--sync", std::to_string(kToolbarLeft + 28), std::to_string(kToolbarTop + 34)}));
  ASSERT_TRUE(XDoTool::Click(1));
  EXPECT_TRUE(RunUntil([&] { return DumpsWith(kMacroInHex) == 1; })) << ::testing::PrintToString(Dumps());
  KeepScreen("ProgramFrameMacroTool.png");
  EXPECT_NE(Dumps()[first].find(kMacroInHex), std::string::npos) << "the active session's host";

  // Two sessions: the close asks, Return answers Yes.
  ASSERT_TRUE(AskToClose(window));
  std::string question;
  ASSERT_TRUE(XDoTool::Output({"search", "--sync", "--onlyvisible", "--name", "^Quillon4$"}, question));
  ql::testing::SaveScreenshot(Home().Path("question.png"));
  ASSERT_TRUE(XDoTool::Focus(std::stoul(question)));
  ASSERT_TRUE(XDoTool::Key("Return"));
  const std::optional<int> status = WaitForExit(program);
  if (HasFailure())
    std::filesystem::copy_file(Home().Path("question.png"), ql::testing::FailureArtifactPath("ProgramFrameQuestion.png"),
                               std::filesystem::copy_options::overwrite_existing);
  ASSERT_TRUE(status.has_value()) << program.Unread();
  ASSERT_TRUE(WIFEXITED(*status));
  EXPECT_EQ(WEXITSTATUS(*status), 0) << program.Unread();
  const std::string layout = ql::testing::TempHome::ReadFile(UserDirectory() + "/layout.ini");
  EXPECT_NE(layout.find("WindowRect.width=900"), std::string::npos) << layout;
  EXPECT_NE(layout.find("WindowRect.height=640"), std::string::npos) << layout;
  EXPECT_NE(layout.find("[Persistent/CustomToolbars/Mine]"), std::string::npos) << layout;
}

TEST_F(ProgramFrameTest, StartedFullScreenItCoversTheScreen) {
  // Full screen is the window manager's to carry out.
  const std::string started = Home().Path("openbox.started");
  ChildProcess manager(ql::testing::FindProgram("openbox"), {"--sm-disable", "--startup", "touch " + started}, true);
  ASSERT_TRUE(manager.Started());
  ASSERT_TRUE(RunUntil([&] { return std::filesystem::exists(started); })) << manager.Unread();
  Home().WriteFile(".config/Corvane/Quillon4/layout.ini", "[Persistent]\nFullScreen=1\n");
  ChildProcess program(Program(), {"-i", Utf16ToUtf8(IniFile()), Utf16ToUtf8(WriteSession("a.qlc", session_))}, true);
  ASSERT_TRUE(program.Started());
  std::string found;
  ASSERT_TRUE(XDoTool::Output({"search", "--sync", "--onlyvisible", "--name", "Quillon4"}, found));
  const unsigned long window = std::stoul(found);
  std::string geometry;
  EXPECT_TRUE(RunUntil([&] {
    return XDoTool::Output({"getwindowgeometry", std::to_string(window)}, geometry) &&
           geometry.find("Geometry: 1280x1024") != std::string::npos;
  })) << geometry;
  ql::testing::SaveScreenshot(Home().Path("fullscreen.png"));
  if (HasFailure())
    std::filesystem::copy_file(Home().Path("fullscreen.png"), ql::testing::FailureArtifactPath("ProgramFullScreen.png"),
                               std::filesystem::copy_options::overwrite_existing);
  ASSERT_TRUE(AskToClose(window));
  const std::optional<int> status = WaitForExit(program);
  ASSERT_TRUE(status.has_value()) << program.Unread();
  EXPECT_EQ(WEXITSTATUS(*status), 0);
  EXPECT_NE(ql::testing::TempHome::ReadFile(UserDirectory() + "/layout.ini").find("FullScreen=1"), std::string::npos);
  ASSERT_EQ(kill(manager.Pid(), SIGTERM), 0);
  EXPECT_TRUE(manager.WaitForExit(60000)) << "openbox did not end: " << manager.Unread();
}

}  // namespace
}  // namespace ql::desktop::test
