// The key-macro runner and the macro recorder of a live session: typed text
// and macros, the poll that steps them, the configured macros, the
// connection, programs, and the text a host embeds.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "api/displaymessages.h"
#include "api/events.h"
#include "api/kernelmessages.h"
#include "api/records.h"
#include "framework/kernelerrors.h"
#include "framework/textutil.h"
#include "platform/messages.h"
#include "platform/ticks.h"
#include "sessiontest.h"
#include "text/utf16.h"

namespace ql::session::test {
namespace {

// The emulation's key-text entry: what the runner types, as a line among
// the trace lines (the trace itself gives only its length).
std::vector<std::u16string>* g_typedLines = nullptr;
int32_t RecordKeyString(void*, const char16_t* characters, uint32_t count, uint32_t tag) {
  if (g_typedLines)
    g_typedLines->push_back(u"Macro : text \"" + std::u16string(characters, count) + u"\" (Tag=" + ql::ToString(tag) +
                            u")");
  return TE_OK;
}

void RecordLine(DWORD, WORD, const char16_t*, const char16_t*, const char16_t* text, void* context) {
  static_cast<std::vector<std::u16string>*>(context)->push_back(TrimString(text));
}

// A session whose comms module has started connecting when asked: the
// outcome comes later, as the module's connection-state message.
class ConnectingSession : public TSession {
 public:
  using TSession::TSession;
  int32_t CommConnect() override { return TE_OK; }
};

class SessionMacros : public ListeningSessionTest {
 protected:
  void SetUp() override {
    ListeningSessionTest::SetUp();
    g_typedLines = &traced;
    session->Emulation().EmKeybString = &RecordKeyString;
  }
  void TearDown() override {
    g_typedLines = nullptr;
    ql::SetTickOffset(0);
    ListeningSessionTest::TearDown();
  }

  // The runner's trace lines and the texts it typed: what the macros did,
  // in order. A typed text's own trace line, which gives its length, is
  // left out.
  std::vector<std::string> Typed() {
    std::vector<std::string> out;
    for (const std::u16string& line : traced)
      if (line.starts_with(u"Macro : ") && !line.starts_with(u"Macro : text of "))
        out.push_back(ql::Utf16ToUtf8(line.substr(8)));
    traced.clear();
    return out;
  }
  // Polls until the macros have ended, or wait or pause.
  void RunOut() {
    const MacroRunner& runner = session->Macros();
    for (int i = 0; i < 100 && runner.Running() && runner.Wait() == MacroRunner::kNoWait && !runner.Pausing(); ++i)
      session->Poll();
  }
  void PollTimes(int count) {
    for (int i = 0; i < count; ++i) session->Poll();
  }
  // Sets the clock to `milliseconds` after the tick count `since`.
  static void ClockAt(DWORD since, int64_t milliseconds) {
    ql::SetTickOffset(ql::TickOffset() + static_cast<int32_t>(since + milliseconds - GetTickCount()));
  }
};

using Lines = std::vector<std::string>;

TEST_F(SessionMacros, TextAndNamedKeysGoThroughTheRunnerOneStepPerPoll) {
  Start();
  ListenTo(NEV_KEYSTRING);
  ListenTo(NEV_MACRO);
  traced.clear();
  EXPECT_EQ(session->KbdMacro(u"ab{Enter}cd", 9), TE_OK);
  EXPECT_TRUE(Traced(u"KbdMacro(Len=11, Tag=9)"));
  EXPECT_TRUE(Traced(u"Macro : text of 2 characters (Tag=9)"));
  EXPECT_TRUE(Traced(u"KbdMacro() : returned 0"));
  ASSERT_EQ(heard.size(), 1u) << "NEV_KEYSTRING comes at once";
  EXPECT_EQ(heard[0].text, u"ab{Enter}cd");
  EXPECT_EQ(heard[0].value, 9);
  EXPECT_EQ(Typed(), Lines{"text \"ab\" (Tag=9)"}) << "the first step runs with the load";

  session->Poll();
  EXPECT_EQ(Typed(), Lines{"key {Enter} (Tag=9)"});
  EXPECT_EQ(session->KbdText(u"{Enter}", 0), TE_OK);
  PollTimes(4);
  EXPECT_EQ(Typed(), (Lines{"text \"cd\" (Tag=9)", "text \"{Enter}\" (Tag=0)"}));
  EXPECT_FALSE(session->Macros().Running());
  EXPECT_EQ(Delivered(NEV_MACRO), (std::vector<uint64_t>{1, 0}));

  EXPECT_EQ(session->KbdText(u"", 0), TE_OK);
  EXPECT_EQ(Delivered(NEV_KEYSTRING).size(), 2u) << "an empty text raises nothing";
}

TEST_F(SessionMacros, APauseHoldsTheMacroOnTheInjectedClock) {
  Start();
  const DWORD start = GetTickCount();
  EXPECT_EQ(session->KbdMacro(u"\\p005x", 0), TE_OK);
  PollTimes(3);
  // The pause starts a little after `start`: the margins leave room for
  // the real clock running on under the offset on a loaded machine.
  ClockAt(start, 400);
  session->Poll();
  EXPECT_EQ(Typed(), Lines{"\\p005 (Tag=0)"}) << "half a second is not past yet";
  ClockAt(start, 900);
  session->Poll();
  EXPECT_EQ(Typed(), Lines{"text \"x\" (Tag=0)"});
}

TEST_F(SessionMacros, TextQueuedBehindARunningMacroWaitsForIt) {
  Start();
  const DWORD start = GetTickCount();
  EXPECT_EQ(session->KbdMacro(u"\\p010first", 0), TE_OK);
  EXPECT_EQ(session->KbdText(u"second", 3), TE_OK);
  PollTimes(3);
  EXPECT_EQ(Typed(), Lines{"\\p010 (Tag=0)"});
  ClockAt(start, 1400);
  PollTimes(4);
  EXPECT_EQ(Typed(), (Lines{"text \"first\" (Tag=0)", "text \"second\" (Tag=3)"}));
}

TEST_F(SessionMacros, ASyntaxErrorStopsTheRunningMacroAndIsReported) {
  Start();
  ListenTo(NEV_MESSAGE);
  ListenTo(NEV_MACRO);
  const DWORD start = GetTickCount();
  EXPECT_EQ(session->KbdMacro(u"\\p010never", 0), TE_OK);
  EXPECT_EQ(session->KbdMacro(u"ok{%if(r = 0)}", 0), TE_MACRO_SYNTAX);
  EXPECT_TRUE(Traced(u"KbdMacro() : returned 730"));
  EXPECT_FALSE(session->Macros().Running());
  ClockAt(start, 1002);
  PollTimes(3);
  EXPECT_EQ(Typed(), Lines{"\\p010 (Tag=0)"}) << "nothing after the pause";
  ql::PumpMessages(0);
  ASSERT_EQ(heard.front().id, static_cast<uint32_t>(NEV_MESSAGE));
  EXPECT_EQ(heard.front().value, TE_MACRO_SYNTAX);
  EXPECT_EQ(heard.front().text, u"Error at position 9\n");
  EXPECT_EQ(Delivered(NEV_MACRO), (std::vector<uint64_t>{1, 0}));
}

TEST_F(SessionMacros, AConnectionThatFailsLeavesTenInR) {
  session = std::make_unique<ConnectingSession>(&dirs);
  session->SetHandle(0x12AC);
  ASSERT_EQ(session->Initialise(), TE_OK);
  session->TraceLog()->AddListener(RecordLine, &traced);
  session->Emulation().EmKeybString = &RecordKeyString;
  Start();
  ListenTo(NEV_CONNECT);
  EXPECT_EQ(session->KbdMacro(u"{.Connect()}{%if(r=10)}failed{%endif}", 0), TE_OK);
  EXPECT_EQ(session->Macros().Wait(), MacroRunner::kWaitConnect);
  PollTimes(3);
  EXPECT_TRUE(session->Macros().Running()) << "waiting for the comms module's report";

  EXPECT_EQ(session->ProcessMessage(kKernelMsgConnectionState, 0, 0), TE_OK)
      << "the comms module reports: not connected";
  EXPECT_EQ(session->Macros().R(), TE_FAIL);
  PollTimes(3);
  EXPECT_EQ(Typed(), (Lines{"{.Connect()} (Tag=0)", "text \"failed\" (Tag=0)"}));
  EXPECT_EQ(Delivered(NEV_CONNECT), std::vector<uint64_t>{0});
}

TEST_F(SessionMacros, WithoutModulesConnectIsRefusedAndRSaysWhy) {
  EXPECT_EQ(session->KbdMacro(u"{.Connect()}", 0), TE_OK);
  EXPECT_EQ(session->Macros().R(), TE_SESSION_NOT_RUNNING) << "not started";
  RunOut();
  Start();
  EXPECT_EQ(session->KbdMacro(u"{.Connect()}{%if(r=250)}refused{%endif}{.ClearScreen()}", 0), TE_OK);
  EXPECT_EQ(session->Macros().Wait(), MacroRunner::kNoWait);
  RunOut();
  EXPECT_EQ(session->Macros().R(), TE_OK) << "with no emulation module the kernel may clear the screen (flag 6 starts on)";
  EXPECT_EQ(session->KbdMacro(u"{.Find(\"x\")}", 0), TE_OK);
  EXPECT_EQ(session->Macros().R(), TE_OK) << "a search that finds nothing is no failure";
  EXPECT_TRUE(Traced(u"CommConnect() returned 250"));
  traced.clear();
  RunOut();
  EXPECT_EQ(Typed(), Lines{}) << "the End item";
}

TEST_F(SessionMacros, FindAndTheSelectFunctionsWorkOnTheDisplay) {
  Start();
  const std::u16string text = u"hello world";
  session->Display().WriteString(2, 4, text.data(), static_cast<int32_t>(text.size()), ql::kBlankAttr, CellAttr{});
  DispSelectionRecord selection{};
  selection.Size = sizeof(DispSelectionRecord);
  EXPECT_EQ(session->KbdMacro(u"{.Find(\"world\")}", 0), TE_OK);
  RunOut();
  EXPECT_EQ(session->Macros().R(), TE_OK);
  ASSERT_EQ(session->Display().GetSelect(selection), TE_OK);
  EXPECT_NE(selection.kind, 0) << "the match is selected";
  EXPECT_EQ(selection.firstRow, 2);
  EXPECT_EQ(selection.firstColumn, 10);
  EXPECT_EQ(selection.lastColumn, 14);

  EXPECT_EQ(session->KbdMacro(u"{.EditSelectDisplay()}", 0), TE_OK);
  RunOut();
  ASSERT_EQ(session->Display().GetSelect(selection), TE_OK);
  EXPECT_NE(selection.kind, 0);
  EXPECT_EQ(selection.firstRow, 0);
  EXPECT_EQ(selection.firstColumn, 0);
  EXPECT_EQ(selection.lastRow, session->Display().Image().Rows() - 1);
}

TEST_F(SessionMacros, TheConfiguredMacrosRunWithTheirTags) {
  session->Properties().StartMacro = u"begin";
  session->Properties().Startup = u"connected";
  Start();
  EXPECT_EQ(Typed(), Lines{"text \"begin\" (Tag=8)"});

  EXPECT_EQ(session->ProcessMessage(kKernelMsgConnectionState, 1, 0), TE_OK);
  EXPECT_EQ(session->CommsState(), 1);
  PollTimes(2);
  EXPECT_EQ(Typed(), Lines{"text \"connected\" (Tag=8)"});

  session->Properties().DisconnectMacro = u"bye{.Disconnect()}";
  EXPECT_EQ(session->CommDisconnect(), TE_COMMS_BUSY) << "the macro runs instead";
  PollTimes(4);
  EXPECT_EQ(Typed(), (Lines{"text \"bye\" (Tag=14)", "{.Disconnect()} (Tag=14)"}));
  EXPECT_EQ(session->Macros().R(), TE_NOMODULE) << "the macro's own Disconnect goes to the comms module";
  EXPECT_FALSE(session->Macros().Running());
  EXPECT_EQ(session->CommDisconnect(), TE_COMMS_BUSY) << "the macro has ended: it runs again";
}

TEST_F(SessionMacros, ShutdownWaitsForItsMacro) {
  session->Properties().ShutdownMacro = u"logout";
  Start();
  EXPECT_EQ(session->SessionShutdown(), TE_BUSY);
  EXPECT_EQ(session->State(), ql::kSessionShutdownMacro);
  EXPECT_EQ(Typed(), Lines{"text \"logout\" (Tag=15)"});
  EXPECT_EQ(session->SessionShutdown(), TE_BUSY) << "the macro has not reached its end";
  session->Poll();
  EXPECT_EQ(session->SessionShutdown(), TE_OK);
  EXPECT_EQ(session->State(), ql::kSessionClosed);
}

TEST_F(SessionMacros, AShutdownMacroThatLeavesTheConnectionUpLetsTheSessionRunOn) {
  session->Properties().ShutdownMacro = u"stay";
  Start();
  session->ProcessMessage(kKernelMsgConnectionState, 1, 0);
  EXPECT_EQ(session->SessionShutdown(), TE_BUSY);
  session->Poll();
  EXPECT_EQ(session->SessionShutdown(), TE_OK);
  EXPECT_EQ(session->State(), ql::kSessionRunning);
}

TEST_F(SessionMacros, ADestroyedSessionGoesOnFromItsShutdownMacroByItself) {
  session->Properties().ShutdownMacro = u"logout";
  Start();
  session->ProcessMessage(kKernelMsgConnectionState, 1, 0);
  EXPECT_EQ(session->SessionShutdown(), TE_BUSY);
  session->MarkForDeletion();
  session->Poll();
  EXPECT_EQ(session->State(), ql::kSessionAwaitingDisconnect) << "connected: it waits for the disconnection";
  session->ProcessMessage(kKernelMsgConnectionState, 0, 0);
  EXPECT_EQ(session->SessionShutdown(), TE_OK);
  EXPECT_EQ(session->State(), ql::kSessionClosed);
}

TEST_F(SessionMacros, ACancelledQuestionEndsTheMacro) {
  Start();
  ListenTo(NEV_QUERYUSER);
  EXPECT_EQ(session->KbdMacro(u"{.MsgBox(\"Go on?\")}more", 0), TE_OK);
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0].text, u"Go on?");
  PollTimes(3);
  EXPECT_EQ(Typed(), Lines{"{.MsgBox(\"Go on?\")} (Tag=0)"});
  EXPECT_FALSE(session->Macros().Running());
  QueryUserRecord wrong{};
  wrong.Size = 24;
  EXPECT_EQ(session->QueryUser(&wrong), TE_WRONGSIZE);
}

TEST_F(SessionMacros, MacrosSetPropertiesAndReadTheUserDetails) {
  Start();
  EXPECT_EQ(session->KbdMacro(u"{.SetProp(\"Description\",\"Lab host\")}", 0), TE_OK);
  EXPECT_EQ(session->Macros().R(), TE_OK);
  EXPECT_EQ(session->Properties().Description, u"Lab host");
  RunOut();
  EXPECT_EQ(session->KbdMacro(u"{.SetProp(\"kernel.NoSuchThing\",\"x\")}", 0), TE_OK);
  EXPECT_EQ(session->Macros().R(), TE_UNKNOWN_PROPERTY);

  session->UserDetails().LoginName = u"guest";
  EXPECT_EQ(session->UserVariableText(u"LoginName"), std::optional<std::u16string>(u"guest"));
  EXPECT_EQ(session->UserVariableText(u"Nobody"), std::nullopt);
}

// The session's own variables come first, each type as text; a variable of
// a type the store does not know leaves the name to the user details.
TEST_F(SessionMacros, SessionVariablesComeBeforeTheUserDetails) {
  Start();
  session->UserDetails().LoginName = u"guest";
  session->UserDetails().Password = u"secret";
  char bytes[] = "op\xE9r";
  char16_t wide[] = u"admin";
  const auto create = [&](const char16_t* name, int32_t type, int32_t integer, int32_t length) {
    SessionVarRecord record{sizeof(SessionVarRecord), type, name, integer, bytes, wide, length, 0};
    return session->VariableRequest(&SessionVars::CreateVar, &record);
  };
  ASSERT_EQ(create(u"LoginName", kVarWideString, 0, 5), TE_OK);
  ASSERT_EQ(create(u"Operator", kVarByteString, 0, 4), TE_OK);
  ASSERT_EQ(create(u"Port", kVarInteger, -23, 0), TE_OK);
  ASSERT_EQ(create(u"Password", 7, 0, 0), TE_INVALIDTYPE);

  EXPECT_EQ(session->UserVariableText(u"LoginName"), std::optional<std::u16string>(u"admin"));
  EXPECT_EQ(session->UserVariableText(u"Operator"), std::optional<std::u16string>(u"op\u00E9r"));
  EXPECT_EQ(session->UserVariableText(u"Port"), std::optional<std::u16string>(u"-23"));
  EXPECT_EQ(session->UserVariableText(u"Password"), std::optional<std::u16string>(u"secret"));
  EXPECT_EQ(session->UserVariableText(u"loginname"), std::optional<std::u16string>(u"guest"))
      << "variables are found by their exact name; properties in any case";
}

TEST_F(SessionMacros, AProgramStartsForTheUserButNotForTheHost) {
  Start();
  ListenTo(NEV_MESSAGE);
  const std::string started = Home().Path("started");
  const std::string refused = Home().Path("refused");
  const std::u16string hostText = u"{.ShellCmd(\"touch\",\"" + ql::Utf8ToUtf16(refused) + u"\")}";
  EXPECT_EQ(session->ProcessKeyText(hostText, kMacroTagHostEmbedded, 7), TE_NO_PERMISSION);
  EXPECT_EQ(session->ProcessKeyText(u"\\e|HOME|", kMacroTagHostEmbedded, 7), TE_NO_PERMISSION);
  ql::PumpMessages(0);
  ASSERT_EQ(heard.size(), 2u);
  EXPECT_EQ(heard[0].value, TE_NO_PERMISSION);
  EXPECT_EQ(heard[0].text, u"Error at position 1\nShellCmd is not allowed in macro text from the host");

  EXPECT_EQ(session->KbdMacro(u"{.ShellCmd(\"touch\",\"" + ql::Utf8ToUtf16(started) + u"\")}", 0), TE_OK);
  EXPECT_EQ(session->Macros().R(), 0) << "started";
  RunOut();
  for (int i = 0; i < 500 && !std::ifstream(started).good(); ++i) Sleep(10);
  EXPECT_TRUE(std::ifstream(started).good()) << "the program ran";
  EXPECT_FALSE(std::ifstream(refused).good()) << "the host's never started";

  EXPECT_EQ(session->KbdMacro(u"\\E|/nonexistent/program|", 0), TE_OK);
  EXPECT_EQ(session->Macros().R(), 1) << "failed to start";
}

TEST_F(SessionMacros, TheRecorderHearsTheSessionAndSavesItsScript) {
  Start();
  EXPECT_EQ(session->StartMacroRecording(), TE_OK);
  EXPECT_EQ(session->CommConnect(), TE_EMREFUSECONNECT);
  EXPECT_EQ(session->ProcessMessage(kDispMsgKeyboardState, 0, 0x00010000), TE_OK) << "the keyboard became ready";
  session->Properties().AllowDisconnect = true;
  EXPECT_EQ(session->CommDisconnect(), TE_NOMODULE);
  EXPECT_EQ(session->StopMacroRecording(), TE_OK);
  EXPECT_EQ(session->CommConnect(), TE_EMREFUSECONNECT) << "not recorded";

  const std::string file = Home().Path("recorded.cvl");
  ASSERT_EQ(session->SaveMacroRecording(file), TE_OK);
  EXPECT_EQ(ql::testing::TempHome::ReadFile(file),
            "' This is a recorded script from Quillon\n' Editing may be required.\n\n\nOption Explicit\n\nSub Main\n"
            "    Connect\n"
            "    if WaitForKbdReady(5000) = 0 then goto Timeout\n"
            "    Disconnect\n"
            "    goto Finish\n\nTimeout:\n    MsgBox \"Timed out waiting for a host response\"\n\nFinish:\nEnd Sub\n");
  EXPECT_EQ(session->SaveMacroRecording(Home().Path("no/such/dir.cvl")), kRecorderFileNotCreated);
}

}  // namespace
}  // namespace ql::session::test
