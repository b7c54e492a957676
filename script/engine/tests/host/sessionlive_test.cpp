// A script drives its live session, as a host program starts it: qln4core.so
// with telnet.dll, termvt.dll and the real qln4basic.so from the build's
// bin directory, against a real telnetd on 127.0.0.1 running a login script.
// The script selects the host, connects, reads the host's first line from
// the screen, shares a kernel variable with the host program, changes the
// title, captures what the host answers and disconnects.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "api/events.h"
#include "api/exports.h"
#include "api/kernelmessages.h"
#include "api/records.h"
#include "framework/kernelerrors.h"
#include "kernelhost.h"
#include "terminalhosttest.h"
#include "testing/contains.h"
#include "testing/scriptedhost.h"

namespace ql::basic::test {
namespace {

// The host: its first line, then the answer to the line typed.
const std::string kLoginScript =
    "#!/bin/sh\n"
    "printf 'HOSTLINE first\\r\\n'\n"
    "IFS= read -r line\n"
    "printf 'GOT=%s\\r\\n' \"$line\"\n"
    "IFS= read -r done\n";

// The application messages the host program hears, their data copied
// while the event lasts: the toolbar request's text, a status label's
// text.
struct HeardAppMessage {
  uint64_t code;
  std::u16string text;

  static int32_t Handler(uint64_t, uint32_t id, uint64_t userData, uint64_t wParam, uint64_t lParam) {
    if (id != static_cast<uint32_t>(NEV_APPMSG)) return 0;
    auto* heard = reinterpret_cast<std::vector<HeardAppMessage>*>(userData);
    // The kernel's own application messages (settings set) are not the
    // script's.
    if (wParam == kAppMsgToolbarButton && lParam)
      heard->push_back({wParam, reinterpret_cast<const char16_t*>(lParam)});
    else if (wParam == kAppMsgSetStatusLabelText && lParam)
      heard->push_back({wParam, reinterpret_cast<const StatusLabelRecord*>(lParam)->text});
    return 0;
  }
};

class LiveSessionScript : public ql::testing::TelnetTerminalTest {
 protected:
  LiveSessionScript() : TelnetTerminalTest({"termvt.dll", "DEC VT series", "vt420"}) {}

  template <typename Export>
  Export Bind(const char* name) const {
    return reinterpret_cast<Export>(dlsym(api.Library(), name));
  }

  // The session on telnetd's port, left for the script to connect.
  void StartUnconnected() {
    Home().WriteFile(".config/Corvane/monitor/monitor.ini",
                     "[DebugLog]\nDbgToFile=1\nDbgToMonitor=0\nDbgVerbose=1\nDbgFileName=" + Home().Path("trace") + "\n");
    const std::filesystem::path directory = Home().Path(configHome_ + "/Corvane/Quillon4");
    std::filesystem::create_directories(directory);
    std::ofstream(directory / "terminal.qlc", std::ios::binary)
        << "[Session]\r\nCommunications=telnet.dll\r\nEmulation=termvt.dll\r\nAutoConnect=0\r\n"
        << "[Telnet]\r\nHost=127.0.0.1\r\nPortNo=" << TelnetdPort() << "\r\n";
    session_ = StartSession("terminal");
    ASSERT_NE(session_, 0u);
  }

  uint64_t ActiveScripts() {
    uint64_t count = 99;
    EXPECT_EQ(getActiveScriptCount_(session_, &count), TE_OK);
    return count;
  }

  std::string StringVar(const char16_t* name) {
    char buffer[256] = {};
    SessionVarRecord record{};
    record.Size = sizeof record;
    record.name = name;
    record.bytes = buffer;
    record.length = sizeof buffer;
    if (getStringVar_(session_, &record) != TE_OK) return "?";
    return std::string(buffer, static_cast<size_t>(record.length));
  }

  int32_t IntVar(const char16_t* name) {
    SessionVarRecord record{};
    record.Size = sizeof record;
    record.name = name;
    if (getIntVar_(session_, &record) != TE_OK) return -99;
    return record.integer;
  }

  // What the kernel and the engine traced.
  std::string Trace() const {
    std::string text;
    for (const auto& entry : std::filesystem::directory_iterator(Home().Root())) {
      if (entry.path().filename().string().rfind("trace", 0) != 0) continue;
      text += ql::testing::TempHome::ReadFile(entry.path().string());
    }
    return text;
  }

  std::vector<HeardAppMessage> heard_;
  decltype(&::GetActiveScriptCount) getActiveScriptCount_ = nullptr;
  decltype(&::GetStringVar) getStringVar_ = nullptr;
  decltype(&::GetIntVar) getIntVar_ = nullptr;
};

TEST_F(LiveSessionScript, AScriptConnectsReadsSharesCapturesAndDisconnects) {
  ASSERT_NO_FATAL_FAILURE(RestartTelnetd(kLoginScript));
  ASSERT_NO_FATAL_FAILURE(StartUnconnected());
  const auto runScriptM = Bind<decltype(&::RunScriptM)>("RunScriptM");
  getActiveScriptCount_ = Bind<decltype(&::GetActiveScriptCount)>("GetActiveScriptCount");
  getStringVar_ = Bind<decltype(&::GetStringVar)>("GetStringVar");
  getIntVar_ = Bind<decltype(&::GetIntVar)>("GetIntVar");
  ASSERT_NE(getIntVar_, nullptr);
  EXPECT_EQ(ConnectState(), 0);
  // The fixture's, as the registration lasts until the session ends.
  std::vector<HeardAppMessage>& heard = heard_;
  uint32_t registration = 0;
  ASSERT_EQ(api.RegisterEvent(session_, NEV_APPMSG, reinterpret_cast<uint64_t>(&heard), HeardAppMessage::Handler,
                              &registration),
            TE_OK);

  const std::string capture = Home().Path("script.cap");
  const std::string script =
      "before% = IsConnected\n"
      "SelectHost \"127.0.0.1\"\n"
      "Connect\n"
      // The host's first line, below what the comms module shows while it
      // connects.
      "hostRow% = 0\n"
      "Do\nFor i% = 1 To 24\nDispReadText s$, i%, 1, 14\nIf s$ = \"HOSTLINE first\" Then hostRow% = i%\nNext i%\n"
      "Loop Until hostRow% > 0\n"
      "DispReadText s$, hostRow%, 1, 14\n"
      "r% = CreateVar(\"first\", 1)\n"
      "r% = SetStringVar(\"first\", s$)\n"
      "r% = CreateVar(\"shared\", 1)\n"
      "r% = SetStringVar(\"shared\", \"from the script\")\n"
      "r% = GetStringVar(\"shared\", back$)\n"
      "r% = CreateVar(\"back\", 1)\n"
      "r% = SetStringVar(\"back\", back$)\n"
      "SetTitle \"Scripted title\"\n"
      "BtnShowSet \"Send\", 2\n"
      "r% = SetStatusLabelText(3, \"label text\")\n"
      "r% = CreateVar(\"title\", 1)\n"
      "r% = SetStringVar(\"title\", GetTitle$)\n"
      "StartCapture \"" + capture + "\", 4\n"
      "SendKeys \"typed\\r\", 0\n"
      "gotRow% = 0\n"
      "Do\nFor i% = hostRow% + 1 To 24\nDispReadText g$, i%, 1, 9\nIf g$ = \"GOT=typed\" Then gotRow% = i%\nNext i%\n"
      "Loop Until gotRow% > 0\n"
      "StopCapture\n"
      "r% = CreateVar(\"during\", 2)\n"
      "r% = SetIntVar(\"during\", IsConnected)\n"
      "Disconnect\n"
      "Do\nstate% = IsConnected\nLoop Until state% = 0\n"
      "r% = CreateVar(\"after\", 2)\n"
      "r% = SetIntVar(\"after\", IsConnected + 10 * before%)\n";
  uint64_t handle = 0;
  ASSERT_EQ(runScriptM(session_, script.c_str(), "live", nullptr, &handle), TE_OK) << Trace();
  ASSERT_NE(handle, 0u);
  ASSERT_TRUE(kernel::test::PumpUntil([&] { return ActiveScripts() == 0; })) << Screen();

  EXPECT_EQ(StringVar(u"first"), "HOSTLINE first");
  EXPECT_EQ(StringVar(u"shared"), "from the script") << "the host program reads what the script set";
  EXPECT_EQ(StringVar(u"back"), "from the script");
  EXPECT_EQ(StringVar(u"title"), "Scripted title");
  const auto propGetValueM = Bind<decltype(&::PropGetValueM)>("PropGetValueM");
  char title[64] = {};
  uint64_t size = sizeof title;
  ASSERT_EQ(propGetValueM(session_, "Description", 1, title, &size), TE_OK);
  EXPECT_STREQ(title, "Scripted title");
  EXPECT_EQ(IntVar(u"during"), 1);
  EXPECT_EQ(IntVar(u"after"), 0) << "not connected before the script connected, nor after it disconnected";
  EXPECT_EQ(ConnectState(), 0);

  ASSERT_TRUE(kernel::test::PumpUntil([&] { return heard.size() >= 2; }));
  EXPECT_EQ(heard[0].code, kAppMsgToolbarButton);
  EXPECT_EQ(heard[0].text, u"Send\x0002" u"1\x0002" u"2");
  EXPECT_EQ(heard[1].code, kAppMsgSetStatusLabelText);
  EXPECT_EQ(heard[1].text, u"label text");

  const std::string captured = ql::testing::TempHome::ReadFile(capture);
  EXPECT_TRUE(ql::testing::Contains(captured, "GOT=typed")) << captured;
  struct stat status {};
  ASSERT_EQ(stat(capture.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0600u);
}


// The host asks for a name and greets it.
const std::string kPromptScript =
    "#!/bin/sh\n"
    "printf 'Name? '\n"
    "IFS= read -r name\n"
    "printf 'HELLO %s\\r\\n' \"$name\"\n"
    "IFS= read -r done\n";

// A script that waits for the prompt, answers it, reads the greeting from
// the host stream and from the screen, and counts the host's line feeds in
// a HostInput handler.
std::string PromptingScript(int timeoutSeconds) {
  return "Dim feeds As Integer\n"
         "Function Count(s As String) As String\n"
         "For i% = 1 To Len(s)\nIf Mid$(s, i%, 1) = Chr$(10) Then feeds = feeds + 1\nNext i%\n"
         "Count = s\nEnd Function\n"
         "On Event HostInput Goto Count\n"
         "OpenHostStream\n"
         "SelectHost \"127.0.0.1\"\n"
         "Connect\n"
         "found% = WaitForString(" + std::to_string(timeoutSeconds) + ", \"Name? \")\n"
         "r% = CreateVar(\"found\", 2)\n"
         "r% = SetIntVar(\"found\", found%)\n"
         "If found% = 1 Then\n"
         "SendData \"alice\" & Chr$(13)\n"
         "Do\nl$ = ReadHostLine$(30000, Chr$(13) & Chr$(10))\nLoop Until InStr(l$, \"HELLO\") > 0 Or l$ = \"\"\n"
         "r% = CreateVar(\"line\", 1)\n"
         "r% = SetStringVar(\"line\", l$)\n"
         "row% = 0\n"
         "Do\nFor i% = 1 To 24\nDispReadText g$, i%, 1, 11\nIf g$ = \"HELLO alice\" Then row% = i%\nNext i%\n"
         "Loop Until row% > 0\n"
         "r% = CreateVar(\"row\", 2)\n"
         "r% = SetIntVar(\"row\", row%)\n"
         "End If\n"
         "r% = CreateVar(\"feeds\", 2)\n"
         "r% = SetIntVar(\"feeds\", feeds)\n";
}

TEST_F(LiveSessionScript, AScriptWaitsForThePromptAnswersItAndReadsTheReply) {
  ASSERT_NO_FATAL_FAILURE(RestartTelnetd(kPromptScript));
  ASSERT_NO_FATAL_FAILURE(StartUnconnected());
  const auto runScriptM = Bind<decltype(&::RunScriptM)>("RunScriptM");
  getActiveScriptCount_ = Bind<decltype(&::GetActiveScriptCount)>("GetActiveScriptCount");
  getStringVar_ = Bind<decltype(&::GetStringVar)>("GetStringVar");
  getIntVar_ = Bind<decltype(&::GetIntVar)>("GetIntVar");
  ASSERT_NE(getIntVar_, nullptr);

  uint64_t handle = 0;
  ASSERT_EQ(runScriptM(session_, PromptingScript(60).c_str(), "prompt", nullptr, &handle), TE_OK) << Trace();
  ASSERT_TRUE(kernel::test::PumpUntil([&] { return ActiveScripts() == 0; })) << Screen() << Trace();

  EXPECT_EQ(IntVar(u"found"), 1) << Screen();
  // The line ends at the CR of the terminator; its LF begins the next
  // line, so this one starts with the LF of the line before.
  const std::string line = StringVar(u"line");
  EXPECT_TRUE(ql::testing::Contains(line, "HELLO alice\r")) << line;
  EXPECT_EQ(line.find('\n', 1), std::string::npos) << line;
  EXPECT_GT(IntVar(u"row"), 0) << Screen();
  // The echo of the answer and the greeting, at least.
  EXPECT_GE(IntVar(u"feeds"), 2);
}

TEST_F(LiveSessionScript, AWaitForASilentHostEndsByItsTimeOut) {
  ASSERT_NO_FATAL_FAILURE(RestartTelnetd("#!/bin/sh\nsleep 120\n"));
  ASSERT_NO_FATAL_FAILURE(StartUnconnected());
  const auto runScriptM = Bind<decltype(&::RunScriptM)>("RunScriptM");
  getActiveScriptCount_ = Bind<decltype(&::GetActiveScriptCount)>("GetActiveScriptCount");
  getStringVar_ = Bind<decltype(&::GetStringVar)>("GetStringVar");
  getIntVar_ = Bind<decltype(&::GetIntVar)>("GetIntVar");
  ASSERT_NE(getIntVar_, nullptr);

  // A second session on a host that answers what is typed.
  ql::testing::ScriptedHost echo({ql::testing::HostStep::Expect("ping"), ql::testing::HostStep::Send("pong\r\n")});
  ASSERT_TRUE(echo.Started());
  WriteConfig("second", echo.Port(), "");
  const uint64_t second = StartSession("second");
  ASSERT_NE(second, 0u);
  if (ConnectState(second) == 0) {
    ASSERT_EQ(commConnect_(second), TE_OK);
  }

  uint64_t handle = 0;
  ASSERT_EQ(runScriptM(session_, PromptingScript(20).c_str(), "silent", nullptr, &handle), TE_OK) << Trace();
  // While the script waits, the kernel goes on serving the other session.
  ASSERT_TRUE(kernel::test::PumpUntil([&] { return ConnectState(second) == 1; }));
  Type(second, u"ping\r");
  EXPECT_TRUE(ScreenShows(second, u"pong")) << Screen(second) << echo.Transcript();
  EXPECT_EQ(ActiveScripts(), 1u) << "the script still waits";
  ASSERT_TRUE(kernel::test::PumpUntil([&] { return ActiveScripts() == 0; })) << Screen() << Trace();
  EXPECT_EQ(IntVar(u"found"), 0) << "the watch string timed out";
}

}  // namespace
}  // namespace ql::basic::test
