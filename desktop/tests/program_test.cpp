// The program as a person starts it: found on the screen by its title,
// showing its session, ended by closing its window; two sessions tiled
// with -av and chosen in the session bar with the mouse; its usage for -h and
// --help, its refusal of an unknown flag, and its advice where there is no
// display.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <wx/image.h>
#include <wx/log.h>

#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "desktoptesting.h"
#include "testing/childprocess.h"
#include "testing/gui/capture.h"
#include "testing/gui/wxtestapp.h"
#include "testing/gui/xdotool.h"
#include "testing/gui/xvfbserver.h"
#include "testing/inetdspawner.h"
#include "testing/scriptedhost.h"
#include "testing/sshdserver.h"
#include "testing/telnetdpeer.h"
#include "testing/temphome.h"
#include "text/utf16.h"

namespace ql::desktop::test {
namespace {

using ql::testing::ChildProcess;
using ql::testing::RunUntil;

std::string Program() { return Utf16ToUtf8(BinDirectory()) + "/quillon4"; }

// Whether the picture has more than one colour.
bool HasSeveralColours(const wxImage& image) {
  const uint32_t first = ql::testing::PixelAt(image, 0, 0);
  for (int y = 0; y < image.GetHeight(); ++y)
    for (int x = 0; x < image.GetWidth(); ++x)
      if (ql::testing::PixelAt(image, x, y) != first) return true;
  return false;
}

class ProgramTest : public DesktopTest {
 protected:
  void SetUp() override {
    DesktopTest::SetUp();
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
  }
  // Whether the screen of the display DISPLAY names shows the program's
  // frame and its painted session, within a minute.
  bool ShowsTheProgram() const {
    std::string found;
    if (!ql::testing::XDoTool::Output({"search", "--sync", "--onlyvisible", "--name", "Quillon4"}, found))
      return false;
    const std::string picture = Home().Path("screen.png");
    return RunUntil([&] {
      wxImage image;
      const wxLogNull quiet;  // a picture still being written is read again
      return ql::testing::SaveScreenshot(picture) && image.LoadFile(picture, wxBITMAP_TYPE_PNG) &&
             HasSeveralColours(image);
    });
  }
};

TEST_F(ProgramTest, ShowsItsSessionAndEndsWhenItsWindowCloses) {
  const std::u16string file = WriteSession("vt.qlc", "[Session]\nEmulation=termvt.dll\nCommunications=\nAutoConnect=0\n");
  ChildProcess program(Program(), {"-i", Utf16ToUtf8(IniFile()), Utf16ToUtf8(file)}, true);
  ASSERT_TRUE(program.Started());
  // The frame, not GTK's unmapped leader window of the same name.
  std::string found;
  ASSERT_TRUE(ql::testing::XDoTool::Output({"search", "--sync", "--onlyvisible", "--name", "Quillon4"}, found));
  const unsigned long window = std::stoul(found);
  const std::string picture = Home().Path("screen.png");
  ASSERT_TRUE(RunUntil([&] {
    wxImage image;
    const wxLogNull quiet;  // a picture still being written is read again
    return ql::testing::SaveScreenshot(picture) && image.LoadFile(picture, wxBITMAP_TYPE_PNG) &&
           HasSeveralColours(image);
  })) << "the screen shows the program";
  ASSERT_TRUE(AskToClose(window));
  std::optional<int> status;
  ASSERT_TRUE(RunUntil([&] { return (status = program.WaitForExit(100)).has_value(); })) << program.Unread();
  ASSERT_TRUE(WIFEXITED(*status)) << *status;
  EXPECT_EQ(WEXITSTATUS(*status), 0) << program.Unread();
}

// Where the selected entry of the session bar is on a picture of the
// screen: the top-left corner and the width of its red frame; a zero
// width when there is none.
wxRect SelectedEntryFrame(const wxImage& image) {
  constexpr uint32_t kSelectedHighlight = 0xFF9090;
  for (int y = 0; y < image.GetHeight(); ++y)
    for (int x = 0; x < image.GetWidth(); ++x) {
      if (ql::testing::PixelAt(image, x, y) != kSelectedHighlight) continue;
      int right = x;
      while (right + 1 < image.GetWidth() && ql::testing::PixelAt(image, right + 1, y) == kSelectedHighlight) ++right;
      const int width = right - x + 1;
      return wxRect(x, y, width, 4 * width / 6);
    }
  return wxRect();
}

// quillon4 -av with two sessions to telnetd: the sessions are tiled, the
// session bar shows both miniatures with the current one framed in red, a
// click on an entry makes it current, and what is typed then reaches that
// entry's session and is answered there.
TEST_F(ProgramTest, TilesTwoSessionsThatTheSessionBarSwitchesBetween) {
  // Each connection's shell keeps a transcript of its own.
  const std::string login = "#!/bin/sh\nexec script -q -f " + Home().Path("transcript") +
                            ".$$ -c \"PS1='ready$ ' exec /bin/sh -i\"\n";
  const auto telnetd = ql::testing::StartTelnetd(Home(), login.c_str());
  ASSERT_TRUE(telnetd->Started());
  const std::string session = "[Session]\nEmulation=termvt.dll\nCommunications=telnet.dll\nAutoConnect=1\n"
                              "[Telnet]\nHost=127.0.0.1\nPromptForHost=0\nPortNo=" +
                              std::to_string(telnetd->Port()) + "\n";
  const std::u16string a = WriteSession("a.qlc", session);
  const std::u16string b = WriteSession("b.qlc", session);
  ChildProcess program(Program(), {"-i", Utf16ToUtf8(IniFile()), "-av", Utf16ToUtf8(a), Utf16ToUtf8(b)}, true);
  ASSERT_TRUE(program.Started());
  std::string found;
  ASSERT_TRUE(ql::testing::XDoTool::Output({"search", "--sync", "--onlyvisible", "--name", "Quillon4"}, found));
  const unsigned long window = std::stoul(found);
  const std::string picture = Home().Path("tiled.png");
  const auto transcripts = [&] {
    std::vector<std::string> texts;
    for (const auto& entry : std::filesystem::directory_iterator(Home().Root()))
      if (entry.path().filename().string().rfind("transcript.", 0) == 0)
        texts.push_back(ql::testing::TempHome::ReadFile(entry.path().string()));
    return texts;
  };
  const auto ready = [&](const std::string& text) { return text.find("ready$") != std::string::npos; };
  ASSERT_TRUE(RunUntil([&] {
    const std::vector<std::string> texts = transcripts();
    return texts.size() == 2 && ready(texts[0]) && ready(texts[1]);
  })) << "both sessions logged in";
  wxImage image;
  const auto shot = [&] {
    const wxLogNull quiet;  // a picture still being written is read again
    return ql::testing::SaveScreenshot(picture) && image.LoadFile(picture, wxBITMAP_TYPE_PNG);
  };
  // The second session is current: its entry, the second, is framed in red
  // below the first, with ink of both miniatures.
  wxRect second;
  ASSERT_TRUE(RunUntil([&] { return shot() && (second = SelectedEntryFrame(image)).width > 60; }))
      << "a red-framed entry on the screen";
  // The first entry's frame lies one item higher: a frame, the text below
  // it (about a line) and 16 pixels of margins; its middle half is safe.
  const wxRect first(second.x, second.y - second.height - 30, second.width, second.height);
  ASSERT_GT(first.y, 0) << "the second entry has one above it";
  const uint32_t face = ql::testing::PixelAt(image, second.x - 4, second.y);
  for (const wxRect& frame : {first, second}) {
    const wxRect middle(frame.x + frame.width / 4, frame.y + frame.height / 4, frame.width / 2, frame.height / 2);
    EXPECT_GT(ql::testing::InkIn(image, middle.x, middle.y, middle.width, middle.height, face), 100)
        << "a miniature at " << frame.y;
  }

  // A click on the first entry, then on the second: the red frame follows.
  ASSERT_TRUE(ql::testing::XDoTool::Focus(window));
  const auto click = [](int x, int y) {
    return ql::testing::XDoTool::Run({"mousemove", std::to_string(x), std::to_string(y)}) &&
           ql::testing::XDoTool::Click(1);
  };
  ASSERT_TRUE(click(first.x + first.width / 2, first.y + first.height / 2));
  ASSERT_TRUE(RunUntil([&] {
    return shot() && SelectedEntryFrame(image).width > 0 && SelectedEntryFrame(image).y < second.y;
  })) << "the first entry is current";
  ASSERT_TRUE(click(second.x + second.width / 2, second.y + second.height / 2));
  ASSERT_TRUE(RunUntil([&] { return shot() && SelectedEntryFrame(image).y == second.y; })) << "the second again";

  // Typed there, answered there: one transcript has the command and its
  // answer, the other neither.
  ASSERT_TRUE(ql::testing::XDoTool::Type("echo two"));
  ASSERT_TRUE(ql::testing::XDoTool::Key("Return"));
  const auto answered = [](const std::string& text) { return text.find("echo two\r\ntwo\r\n") != std::string::npos; };
  ASSERT_TRUE(RunUntil([&] {
    const std::vector<std::string> texts = transcripts();
    return texts.size() == 2 && (answered(texts[0]) != answered(texts[1]));
  })) << ::testing::PrintToString(transcripts());
  for (const std::string& text : transcripts())
    if (!answered(text)) {
      EXPECT_EQ(text.find("two"), std::string::npos) << text;
    }

  // Two sessions: the close asks "Close 2 sessions?" in a box captioned
  // with the program's name, and Return answers Yes.
  ASSERT_TRUE(AskToClose(window));
  std::string question;
  ASSERT_TRUE(ql::testing::XDoTool::Output({"search", "--sync", "--onlyvisible", "--name", "^Quillon4$"}, question));
  ASSERT_TRUE(ql::testing::XDoTool::Focus(std::stoul(question)));
  ASSERT_TRUE(ql::testing::XDoTool::Key("Return"));
  std::optional<int> status;
  ASSERT_TRUE(RunUntil([&] { return (status = program.WaitForExit(100)).has_value(); })) << program.Unread();
  // The window layout is saved when the program ends, for its user alone.
  const std::string layout = Home().Path(".config/Corvane/Quillon4/layout.ini");
  EXPECT_NE(ql::testing::TempHome::ReadFile(layout).find("WindowRect.left="), std::string::npos) << layout;
  struct stat info {};
  ASSERT_EQ(stat(layout.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(ProgramTest, HelpPrintsTheUsageAndAnUnknownFlagEndsTheProgramWithoutAWindow) {
  const struct {
    std::vector<std::string> arguments;
    bool onOutput;  // the text comes on standard output, else on standard error
    int status;
    std::vector<std::string> texts;
  } cases[] = {
      {{"--help"}, true, 0, {"Usage: quillon4", "-i FILE", "-ah", "-at", "-av", "--help"}},
      {{"-h", "a.qlc"}, true, 0, {"Usage: quillon4"}},
      {{"--verbose"}, false, 2, {"unknown flag '--'", "Usage: quillon4"}},
      {{"-x", "-y"}, false, 2, {"unknown flag '-x'\nunknown flag '-y'", "Usage: quillon4"}},
  };
  for (const auto& c : cases) {
    const std::string name = c.arguments.front();
    // Only the stream the text is to come on reaches the test; the other
    // must stay empty.
    std::vector<std::string> shell{"-c", c.onOutput ? "exec \"$0\" \"$@\" 2>&1 >/dev/null"
                                                    : "exec \"$0\" \"$@\" 2>/dev/null",
                                   Program()};
    shell.insert(shell.end(), c.arguments.begin(), c.arguments.end());
    ChildProcess silent(ql::testing::FindProgram("sh"), shell);
    ASSERT_TRUE(silent.Started());
    std::optional<int> status;
    ASSERT_TRUE(RunUntil([&] { return (status = silent.WaitForExit(100)).has_value(); })) << name;
    EXPECT_TRUE(silent.Unread().empty()) << name << ": " << silent.Unread();

    shell[1] = c.onOutput ? "exec \"$0\" \"$@\" 2>/dev/null" : "exec \"$0\" \"$@\" 2>&1 >/dev/null";
    ChildProcess program(ql::testing::FindProgram("sh"), shell);
    ASSERT_TRUE(program.Started());
    ASSERT_TRUE(RunUntil([&] { return (status = program.WaitForExit(100)).has_value(); })) << name;
    ASSERT_TRUE(WIFEXITED(*status)) << name;
    EXPECT_EQ(WEXITSTATUS(*status), c.status) << name;
    for (const std::string& text : c.texts)
      EXPECT_NE(program.Unread().find(text), std::string::npos) << name << ": " << text << " in\n" << program.Unread();
  }
  std::string windows;
  EXPECT_FALSE(ql::testing::XDoTool::Output({"search", "--name", "Quillon"}, windows)) << "no window: " << windows;
}

// The program connecting by SSH to a host not yet known: the question box
// appears on the screen, Return (its default, Yes) trusts the key and the
// server sees the logon; the program started again connects without a
// question.
TEST_F(ProgramTest, AsksBeforeTrustingANewHostKeyAndNotAgain) {
  ql::testing::SshdServer server;
  ASSERT_TRUE(server.Started());
  if (!server.HasPassword()) GTEST_SKIP() << "password logons need an account of the test's own (root)";
  const std::u16string file = WriteSession(
      "ssh.qlc", "[Session]\nCommunications=ssh.dll\nEmulation=termvt.dll\nAutoConnect=1\n[SSH]\nHost=127.0.0.1\n"
                 "Port=" + std::to_string(server.Port()) + "\nUsername=" + server.UserName() +
                     "\nPassword=" + server.Password() + "\nPromptForHost=0\n");
  const auto logons = [&] {
    const std::string log = server.Log();
    size_t count = 0;
    for (size_t at = log.find("Accepted password"); at != std::string::npos; at = log.find("Accepted password", at + 1))
      ++count;
    return count;
  };
  const std::vector<std::string> arguments = {"-i", Utf16ToUtf8(IniFile()), Utf16ToUtf8(file)};
  {
    ChildProcess program(Program(), arguments, true);
    ASSERT_TRUE(program.Started());
    std::string found;
    ASSERT_TRUE(ql::testing::XDoTool::Output({"search", "--sync", "--onlyvisible", "--name", "SSH Connection Warning"},
                                             found));
    EXPECT_EQ(logons(), 0u) << "nothing is sent before the answer";
    ASSERT_TRUE(ql::testing::XDoTool::Focus(std::stoul(found)));
    ASSERT_TRUE(ql::testing::XDoTool::Key("Return"));
    ASSERT_TRUE(RunUntil([&] { return logons() == 1; })) << server.Log();
    EXPECT_EQ(ql::testing::TempHome::ReadFile(Home().Path("known_hosts2")).rfind("127.0.0.1 ssh-ed25519 SHA256:", 0),
              0u);
  }
  ChildProcess again(Program(), arguments, true);
  ASSERT_TRUE(again.Started());
  ASSERT_TRUE(RunUntil([&] { return logons() == 2; })) << server.Log();
  std::string none;
  EXPECT_FALSE(ql::testing::XDoTool::Output({"search", "--onlyvisible", "--name", "SSH Connection Warning"}, none))
      << "asked again";
}

// SIGTERM and SIGHUP close the program as closing its window does, and the
// display going away shuts its session down without it: each time the
// session's history is saved, as at a normal close.
TEST_F(ProgramTest, SignalsAndALostDisplayEndItInOrder) {
  struct Case {
    const char* name;
    int signal;  // 0: its X server goes away
    bool connected;
    int status;
  };
  const std::string testDisplay = std::getenv("DISPLAY");
  const std::string connected = Home().Path("connected");
  const std::string loginScript = "#!/bin/sh\ntouch " + connected + "\nPS1='ready$ ' exec /bin/sh -i\n";
  const auto telnetd = ql::testing::StartTelnetd(Home(), loginScript.c_str());
  ASSERT_TRUE(telnetd->Started());
  for (const Case& end : {Case{"term", SIGTERM, false, 0}, Case{"hup", SIGHUP, true, 0},
                          Case{"display", 0, false, 1}, Case{"display-connected", 0, true, 1}}) {
    SCOPED_TRACE(end.name);
    std::filesystem::remove(connected);
    const std::string history = std::string(end.name) + ".qhf";
    const std::string comms = end.connected ? "Communications=telnet.dll\nAutoConnect=1\n[Telnet]\nHost=127.0.0.1\n"
                                              "PromptForHost=0\nPortNo=" + std::to_string(telnetd->Port()) + "\n"
                                            : "Communications=\nAutoConnect=0\n";
    const std::u16string file = WriteSession(std::string(end.name) + ".qlc",
                                             "[Session]\nEmulation=termvt.dll\n" + comms +
                                                 "[Display]\nHistory=1\nSaveHistory=1\nHistoryFileName=" + history +
                                                 "\n");
    // The program that loses its display has an X server of its own.
    std::unique_ptr<ql::testing::XvfbServer> ownServer;
    if (end.signal == 0) ownServer = std::make_unique<ql::testing::XvfbServer>();
    ChildProcess program(Program(), {"-i", Utf16ToUtf8(IniFile()), Utf16ToUtf8(file)}, true);
    ASSERT_TRUE(program.Started());
    const bool shown = ShowsTheProgram();
    setenv("DISPLAY", testDisplay.c_str(), 1);
    ASSERT_TRUE(shown) << "the screen shows the program";
    const bool loggedIn = !end.connected || RunUntil([&] { return std::filesystem::exists(connected); });
    ASSERT_TRUE(loggedIn) << "the session has logged in";
    if (end.signal != 0) {
      ASSERT_EQ(kill(program.Pid(), end.signal), 0);
    } else {
      ownServer.reset();
    }
    std::optional<int> status;
    ASSERT_TRUE(RunUntil([&] { return (status = program.WaitForExit(100)).has_value(); })) << program.Unread();
    ASSERT_TRUE(WIFEXITED(*status)) << *status << program.Unread();
    EXPECT_EQ(WEXITSTATUS(*status), end.status) << program.Unread();
    EXPECT_TRUE(std::filesystem::exists(Home().Path(".local/state/Corvane/Quillon4/" + history)))
        << "the history is saved: " << program.Unread();
  }
}

// SIGTERM under a flood, with two sessions (closing the window would ask
// about closing both): the program asks nothing, the flooded session's
// connection goes, and the program ends with each session's history saved
// as a normal close saves it.
TEST_F(ProgramTest, ASignalClosesItUnderAFloodWithoutAQuestion) {
  // The host floods from the start until the connection goes.
  uint64_t line = 0;
  const ql::testing::HostStep::Source flood = [&line](std::string& piece) {
    piece.clear();
    for (int lines = 0; lines < 1000 && line < (uint64_t{1} << 32); ++lines)
      piece += "flood line " + std::to_string(line++) + " of a host that does not stop\r\n";
    return !piece.empty();
  };
  ql::testing::ScriptedHost flooding({ql::testing::HostStep::SendFrom(flood)});
  ASSERT_TRUE(flooding.Started());
  const auto session = [](const std::string& history, const std::string& comms) {
    return "[Session]\nEmulation=termvt.dll\n" + comms + "[Display]\nHistory=1\nSaveHistory=1\nHistoryFileName=" +
           history + "\n";
  };
  const std::u16string flooded = WriteSession(
      "flooded.qlc", session("flooded.qhf", "Communications=telnet.dll\nAutoConnect=1\n[Telnet]\nHost=127.0.0.1\n"
                                            "PromptForHost=0\nPortNo=" + std::to_string(flooding.Port()) + "\n"));
  const std::u16string quiet = WriteSession("quiet.qlc", session("quiet.qhf", "Communications=\nAutoConnect=0\n"));
  ChildProcess program(Program(), {"-i", Utf16ToUtf8(IniFile()), Utf16ToUtf8(flooded), Utf16ToUtf8(quiet)}, true);
  ASSERT_TRUE(program.Started());
  ASSERT_TRUE(ShowsTheProgram()) << "the screen shows the program";
  ASSERT_TRUE(RunUntil([&] { return flooding.BytesSent() > 4 * 1024 * 1024; })) << "the flood flows";
  ASSERT_EQ(kill(program.Pid(), SIGTERM), 0);
  std::optional<int> status;
  ASSERT_TRUE(RunUntil([&] { return (status = program.WaitForExit(100)).has_value(); })) << program.Unread();
  ASSERT_TRUE(WIFEXITED(*status)) << *status << program.Unread();
  EXPECT_EQ(WEXITSTATUS(*status), 0) << program.Unread();
  for (const char* history : {"flooded.qhf", "quiet.qhf"})
    EXPECT_TRUE(std::filesystem::exists(Home().Path(std::string(".local/state/Corvane/Quillon4/") + history)))
        << history << " is saved: " << program.Unread();
}

TEST_F(ProgramTest, WithoutADisplayItAdvisesAndEnds) {
  const std::string display = std::getenv("DISPLAY");
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  ChildProcess program(Program(), {}, true);
  setenv("DISPLAY", display.c_str(), 1);
  ASSERT_TRUE(program.Started());
  const std::optional<std::string> line = program.ReadLine();
  ASSERT_TRUE(line.has_value());
  EXPECT_NE(line->find("needs a desktop session"), std::string::npos) << *line;
  EXPECT_NE(line->find("xvfb-run"), std::string::npos) << *line;
  const std::optional<int> status = program.WaitForExit(60000);
  ASSERT_TRUE(status.has_value());
  ASSERT_TRUE(WIFEXITED(*status));
  EXPECT_EQ(WEXITSTATUS(*status), 1);
  EXPECT_TRUE(program.Unread().empty()) << "one line: " << program.Unread();
}

}  // namespace
}  // namespace ql::desktop::test
