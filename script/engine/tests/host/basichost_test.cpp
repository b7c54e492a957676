// Scripts of the real engine in a live session of the kernel without
// terminal window, as a host program starts them: the kernel, the fake
// loopback comms module and plain-text emulation, and qln4basic.so in a
// directory of their own, and a scripted host on 127.0.0.1.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "api/exports.h"
#include "framework/kernelerrors.h"
#include "kernelhosttest.h"
#include "testing/scriptedhost.h"
#include "text/utf16.h"

namespace ql::basic::test {
namespace {

using ql::kernel::test::PumpUntil;
using ql::testing::HostStep;
using ql::testing::ScriptedHost;

// Each test starts a scripted host, calls StartSession with it and runs one script through
// RunToEnd. The script does the connecting itself, and the host's expected texts prove what it
// did. StartSession uses fatal assertions, which leave only that function, so callers wrap it in
// ASSERT_NO_FATAL_FAILURE.
class BasicHost : public ql::kernel::test::KernelHostTest {
 protected:
  std::string KernelDir() const override { return QL_BASIC_KERNEL_DIR; }

  // A session on the fake modules, its comms set to the host's port.
  // settings: more lines of the global settings file.
  void StartSession(const ScriptedHost& host, const std::string& settings = {}) {
    ASSERT_TRUE(host.Started());
    const std::filesystem::path directory = Home().Path(".config/Corvane/Quillon4");
    std::filesystem::create_directories(directory);
    std::ofstream(directory / "basic.qlc", std::ios::binary)
        << "[Session]\r\nCommunications=fakecomms.dll\r\nEmulation=fakeemul.dll\r\nFileTransfer=\r\n"
           "AutoConnect=0\r\n";
    // The engine's trace goes to files of the home.
    Home().WriteFile(".config/Corvane/monitor/monitor.ini",
                     "[DebugLog]\nDbgToFile=1\nDbgToMonitor=0\nDbgVerbose=1\nDbgFileName=" + Home().Path("scripts") +
                         "\n");
    // The extra settings are appended after the [EmulList] entries, so they must begin with a
    // section line of their own, such as "[Scripts]", or they would count as emulations.
    Home().WriteFile("quillon.ini", "[CommsList]\nfakecomms=Loopback test transport\n[EmulList]\nfakeemul=Plain text\n" + settings);
    ASSERT_EQ(Initialise(), TE_OK);
    session = CreateSession();
    ASSERT_EQ(api.SessionStartW(session, u"basic"), TE_OK);
    // The host's port is known only at run time, so it is set on the started session.
    // AutoConnect=0 keeps the session from connecting before that.
    const int32_t port = host.Port();
    ASSERT_EQ(api.PropSetValueW(session, u"comms.Port", 0, &port), TE_OK);
    runScriptM = Bind<decltype(runScriptM)>("RunScriptM");
    verifyScriptM = Bind<decltype(verifyScriptM)>("VerifyScriptM");
    getActiveScriptCount = Bind<decltype(getActiveScriptCount)>("GetActiveScriptCount");
    ASSERT_NE(getActiveScriptCount, nullptr);
  }
  template <typename Export>
  Export Bind(const char* name) {
    // A name the library lacks gives a null pointer, which has to be checked before the call.
    return reinterpret_cast<Export>(dlsym(api.Library(), name));
  }
  // What the engine traced.
  std::string Trace() const {
    std::string text;
    for (const auto& entry : std::filesystem::directory_iterator(Home().Root())) {
      // The trace setting names the path "scripts" in the home, and each file whose name begins so
      // is taken. Directory order is unspecified, so the text suits a search but not a check of
      // the order between files.
      if (entry.path().filename().string().rfind("scripts", 0) != 0) continue;
      text += ql::testing::TempHome::ReadFile(entry.path().string());
    }
    return text;
  }
  uint64_t ScriptCount() {
    // A start value other than 0, so a call that fails without writing isn't mistaken for the end
    // of all scripts.
    uint64_t count = 99;
    EXPECT_EQ(getActiveScriptCount(session, &count), TE_OK);
    return count;
  }
  // Runs the script text and pumps until it has ended.
  void RunToEnd(const std::string& text) {
    uint64_t handle = 0;
    ASSERT_EQ(runScriptM(session, text.c_str(), "test", "", &handle), TE_OK);
    ASSERT_NE(handle, 0u);
    // The end is seen as a count of 0 for the whole session, so this fits only while no other
    // script runs in it.
    EXPECT_TRUE(PumpUntil([&] { return ScriptCount() == 0; })) << text << Trace();
  }

  uint64_t session = 0;
  decltype(&::RunScriptM) runScriptM = nullptr;
  decltype(&::VerifyScriptM) verifyScriptM = nullptr;
  decltype(&::GetActiveScriptCount) getActiveScriptCount = nullptr;
};

TEST_F(BasicHost, AScriptConnectsTypesAndReadsTheScreen) {
  ScriptedHost host({HostStep::Send("READY\r\n"), HostStep::Expect("hello"), HostStep::Send("WELCOME\r\n"),
                     HostStep::Expect("seen")});
  ASSERT_NO_FATAL_FAILURE(StartSession(host));
  // DispReadText takes row, column and length: "READY" is 5 characters at row 1, and its CR LF
  // puts "WELCOME", 7 characters, at row 2. The loops poll without a pause; data still arrives
  // because the script gives control back to the kernel between slices.
  RunToEnd(
      "Connect\n"
      "Do\nDispReadText s$, 1, 1, 5\nLoop Until s$ = \"READY\"\n"
      "SendKeys \"hello\", 0\n"
      "Do\nDispReadText s$, 2, 1, 7\nLoop Until s$ = \"WELCOME\"\n"
      "SendKeys \"seen\", 0\n");
  // Waiting comes first: the script may have ended before the host has read the last keys.
  EXPECT_TRUE(host.WaitDone());
  EXPECT_TRUE(host.Succeeded()) << host.Transcript();
}

TEST_F(BasicHost, VerifyingFailsForAScriptThatDoesNotCompile) {
  ScriptedHost host({});
  ASSERT_NO_FATAL_FAILURE(StartSession(host));
  EXPECT_EQ(verifyScriptM(session, "x% = 1\n", "good", ""), TE_OK);
  EXPECT_NE(verifyScriptM(session, "x% = (1 +\n", "bad", ""), TE_OK);
  // Verifying compiles the text but leaves no script behind in the session, whether it passed or
  // failed.
  EXPECT_EQ(ScriptCount(), 0u);
  const std::string trace = Trace();
  EXPECT_NE(trace.find("Script Compile Errors: bad"), std::string::npos) << trace;
  EXPECT_NE(trace.find("line 1 : incomplete statement"), std::string::npos) << trace;
}

TEST_F(BasicHost, AScriptRunsOnAfterADivisionByZeroIsReported) {
  ScriptedHost host({HostStep::Send("READY\r\n"), HostStep::Expect("after")});
  ASSERT_NO_FATAL_FAILURE(StartSession(host));
  // The host's last step completes only if the statement after the division is still reached.
  RunToEnd(
      "Connect\n"
      "Do\nDispReadText s$, 1, 1, 5\nLoop Until s$ = \"READY\"\n"
      "x% = 0\ny% = 1 / x%\n"
      "SendKeys \"after\", 0\n");
  EXPECT_TRUE(host.WaitDone());
  EXPECT_TRUE(host.Succeeded()) << host.Transcript();
  EXPECT_NE(Trace().find("Division by zero"), std::string::npos) << Trace();
}

TEST_F(BasicHost, ChainStartsTheNamedScriptInTheTasksPlace) {
  ScriptedHost host({HostStep::Send("READY\r\n"), HostStep::Expect("chained")});
  ASSERT_NO_FATAL_FAILURE(StartSession(host));
  const std::string next = Home().WriteFile("next.cvl",
                                            "Connect\nDo\nDispReadText s$, 1, 1, 5\nLoop Until s$ = \"READY\"\n"
                                            "SendKeys \"chained\", 0\n");
  // The named file connects and waits for the screen on its own, as the first script ends at Chain
  // without having done either.
  RunToEnd("Chain \"" + next + "\"\nSendKeys \"never\", 0\n");
  EXPECT_TRUE(host.WaitDone());
  EXPECT_TRUE(host.Succeeded()) << host.Transcript();
  EXPECT_TRUE(PumpUntil([&] { return ScriptCount() == 0; }));
}

// The real module loads script libraries from scriptlibs/ beside itself,
// with the setting on in the session's global settings file.
TEST_F(BasicHost, ADeclaredRoutineOfTheScriptLibrariesRuns) {
  ScriptedHost host({HostStep::Send("READY\r\n"), HostStep::Expect("ABC hello from the library")});
  ASSERT_NO_FATAL_FAILURE(StartSession(host, "[Scripts]\nAllowLibraryCalls=1\n"));
  // UpperInPlace changes the string it is handed, although declared ByVal, so t$ goes from "abc"
  // to "ABC". Greeting is called without arguments and supplies the rest of the expected line.
  RunToEnd(
      "Declare Sub UpperInPlace Lib \"qltestcalls.dll\" (ByVal t As String)\n"
      "Declare Function Greeting Lib \"qltestcalls.dll\" As String\n"
      "Connect\n"
      "Do\nDispReadText s$, 1, 1, 5\nLoop Until s$ = \"READY\"\n"
      "t$ = \"abc\"\nUpperInPlace t$\n"
      "SendKeys t$ & \" \" & Greeting, 0\n");
  EXPECT_TRUE(host.WaitDone());
  EXPECT_TRUE(host.Succeeded()) << host.Transcript() << Trace();
}

}  // namespace
TEST_F(BasicHost, DialogsOnAKernelWithoutWindowTakeTheirCancelBranch) {
  ScriptedHost host({HostStep::Send("READY\r\n"), HostStep::Expect("dialog -1 input 0 kept")});
  ASSERT_NO_FATAL_FAILURE(StartSession(host));
  // The values set before the calls make the outcome visible: choice% goes from 5 to -1 for the
  // cancelled dialog, while InputBox returns 0 and leaves "kept" in name$. If choice% were
  // anything else, no keys would be sent and the host's last step would stay open. Str$ puts no
  // blank before a number here, so the line reads "dialog -1 input 0 kept".
  RunToEnd(
      "Begin Dialog Ask 120, 60\n"
      "TextBox 5, 5, 100, 12, name$\n"
      "OkButton 5, 30, 40, 14\n"
      "CancelButton 50, 30, 40, 14\n"
      "ButtonGroup choice%\n"
      "End Dialog\n"
      "Dim a As Ask\n"
      "Connect\n"
      "Do\nDispReadText s$, 1, 1, 5\nLoop Until s$ = \"READY\"\n"
      "name$ = \"kept\"\n"
      "choice% = 5\n"
      "Dialog a\n"
      "r% = InputBox(name$, \"Title\", \"Prompt\", 3)\n"
      "If choice% = -1 Then SendKeys \"dialog \" & Str$(choice%) & \" input \" & Str$(r%) & \" \" & name$, 0\n");
  EXPECT_TRUE(host.WaitDone());
  EXPECT_TRUE(host.Succeeded()) << host.Transcript() << Trace();
  EXPECT_NE(Trace().find("Dialogs are not available"), std::string::npos) << Trace();
}

}  // namespace ql::basic::test
