// The runner's queue: steps, waits, pauses, blocks, jumps, errors and the
// text the host sends.
#include <gtest/gtest.h>

#include "framework/kernelerrors.h"
#include "testing/temphome.h"
#include "macrorunnertest.h"

namespace macrotest {
namespace {

TEST_F(MacroRunnerTest, TypesTextRunsAndKeysOneStepPerRun) {
  // The text makes five items: a text run, Enter, x, Tab and the End item, hence the five calls of
  // Run below. The \n escape becomes a line feed inside the run and does not split it. The tag 9
  // comes back with each key call as #9.
  ASSERT_EQ(runner.Load(u"ab\\ncd{Enter}x{.Tab}", 9, KEYSTRING_FULL_MACRO), 0);
  EXPECT_TRUE(runner.Running());
  EXPECT_TRUE(session.journal.empty()) << "loading types nothing";
  runner.Run();
  EXPECT_EQ(session.Take(), Journal{"keys ab\ncd #9"}) << "a text run goes in one call";
  runner.Run();
  EXPECT_EQ(session.Take(), Journal{"key Enter #9"});
  runner.Run();
  EXPECT_EQ(session.Take(), Journal{"keys x #9"});
  runner.Run();
  EXPECT_EQ(session.Take(), Journal{"key Tab #9"}) << "{.Tab} names a key";
  EXPECT_TRUE(runner.Running());
  runner.Run();
  EXPECT_FALSE(runner.Running()) << "the End item";
  EXPECT_TRUE(runner.Items().empty());
  EXPECT_TRUE(runner.CurrentLabel().empty());
  // A 1 is queued when the macro starts and a 0 when it ends.
  EXPECT_EQ(session.MacroEvents(), (std::vector<uint64_t>{1, 0}));
}

TEST_F(MacroRunnerTest, PlainTextIsTypedAsItStands) {
  // The options choose what is interpreted: plain text keeps braces and backslashes as characters,
  // while pasted keys turn {Enter} into a key but leave \n as two characters.
  ASSERT_EQ(runner.Load(u"{Enter}\\n", 0, KEYSTRING_PLAIN_TEXT), 0);
  RunOut();
  EXPECT_EQ(session.Take(), Journal{"keys {Enter}\\n"});
  ASSERT_EQ(runner.Load(u"{Enter}\\n", 0, KEYSTRING_PASTED_KEYS), 0);
  RunOut();
  EXPECT_EQ(session.Take(), (Journal{"key Enter", "keys \\n"})) << "key names without escapes";
}

TEST_F(MacroRunnerTest, TextQueuedBehindAWaitingMacroIsTypedAfterIt) {
  // Type also makes the first step, so the connection has already been asked for and the wait is
  // set when it returns.
  ASSERT_EQ(Type(u"{.Connect()}a"), 0);
  EXPECT_EQ(runner.Wait(), MacroRunner::kWaitConnect);
  ASSERT_EQ(Type(u"typed", 0, KEYSTRING_PLAIN_TEXT), 0);
  // Steps taken during a wait are harmless: they neither use up items nor repeat the connect call.
  for (int i = 0; i < 5; ++i) runner.Run();
  EXPECT_EQ(session.Take(), Journal{"connect"}) << "nothing while the connection is awaited";

  // The event ends the wait but types nothing by itself; the steps in RunOut do that.
  runner.OnEvent(NEV_CONNECT, 1, 0);
  EXPECT_EQ(runner.Wait(), MacroRunner::kNoWait);
  RunOut();
  EXPECT_EQ(session.Take(), (Journal{"keys a", "keys typed"}));
  EXPECT_EQ(session.MacroEvents(), (std::vector<uint64_t>{1, 0})) << "one start, one end for the whole queue";
}

TEST_F(MacroRunnerTest, AnErrorInANewTextStopsTheRunningMacro) {
  ASSERT_EQ(Type(u"{.Connect()}a"), 0);
  // Conditions take no blanks. Counting b as 1, the blank after r is character 8. The failed load
  // clears what was queued before it too, so the a behind the connection is lost.
  EXPECT_EQ(Type(u"b{%if(r = 0)}"), TE_MACRO_SYNTAX);
  EXPECT_FALSE(runner.Running());
  EXPECT_TRUE(runner.Items().empty()) << "the whole queue goes";
  EXPECT_EQ(runner.Wait(), MacroRunner::kNoWait);
  ASSERT_EQ(session.errors.size(), 1u);
  EXPECT_EQ(session.errors[0].level, 3);
  EXPECT_EQ(session.errors[0].code, TE_MACRO_SYNTAX);
  EXPECT_EQ(session.errors[0].text, "Error at position 8\n") << "the blank, counted from 1";
  EXPECT_EQ(session.MacroEvents(), (std::vector<uint64_t>{1, 0}));

  // The event arrives after the macro has gone. The journal still holds just the connect call from
  // the start, which shows that the late event revives nothing.
  runner.OnEvent(NEV_CONNECT, 1, 0);
  runner.Run();
  EXPECT_EQ(session.Take(), Journal{"connect"});
  EXPECT_EQ(TypeOut(u"c"), Journal{"keys c"}) << "the next text starts afresh";
}

TEST_F(MacroRunnerTest, BlocksAreCheckedWhenTheTextIsLoaded) {
  struct Case {
    const char16_t* text;
    int32_t code;
    std::string error;
  };
  // A block left open is reported one past the end of the text: ten characters of %if and an a
  // give position 12. A closing statement of the wrong kind is reported where it stands, as at 15,
  // after thirteen characters of %while and an a.
  const Case cases[] = {
      {u"{%if(r=0)}a", TE_MACRO_SYNTAX, "Error at position 12\nexpected %endif"},
      {u"{%while(r=0)}a{%endif}", TE_MACRO_SYNTAX, "Error at position 15\nexpected %wend"},
      {u"{%if(r=0)}{%while(r=0)}{%wend}", TE_MACRO_SYNTAX, "Error at position 31\nexpected %endif"},
      {u"a{%endif}", TE_MACRO_SYNTAX, "Error at position 2\nunexpected statement: \"{%endif}\""},
      {u"{%if(r=0)}{%endif}{%wend}", TE_MACRO_SYNTAX, "Error at position 19\nunexpected statement: \"{%wend}\""},
      {u"{%while(r=0)}{%if(r=1)}x{%endif}{%wend}", 0, ""},
      {u"{%if(r=0)}a{%endif}{%if(r=0)}b{%endif}", 0, ""},
      {u"{.Paws(5)}", TE_MACRO_NOFUNC, "Error at position 1\nPaws"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ql::Utf16ToUtf8(c.text));
    // The session lives through the whole loop, so old errors would spoil the count below.
    session.errors.clear();
    EXPECT_EQ(runner.Load(c.text, 0, KEYSTRING_FULL_MACRO), c.code);
    if (c.code != 0) {
      ASSERT_EQ(session.errors.size(), 1u);
      EXPECT_EQ(session.errors[0].text, c.error);
      EXPECT_TRUE(runner.Items().empty());
    }
    // The valid texts are loaded but not run; without a reset they would stay queued ahead of the
    // next case.
    runner.Reset();
  }
}

TEST_F(MacroRunnerTest, CompiledBlocksNameWhereTheyJump) {
  // The items are while, if, the text x, endif, wend and the End item. A block statement keeps the
  // label it jumps to in name and its own in label, so a false %if at index 1 goes on at index 4,
  // one past its endif.
  ASSERT_EQ(runner.Load(u"{%while(r=0)}{%if(r=1)}x{%endif}{%wend}", 0, KEYSTRING_FULL_MACRO), 0);
  const auto& items = runner.Items();
  ASSERT_EQ(items.size(), 6u);
  EXPECT_EQ(items[0].name, items[5].label) << "while: past its wend";
  EXPECT_EQ(items[1].name, items[4].label) << "if: past its endif";
  EXPECT_EQ(items[4].name, items[0].label) << "wend: back to its while";
  EXPECT_EQ(items[0].source, u"{%while(r=0)}");
  EXPECT_EQ(items[4].source, u"{%wend}");
}

TEST_F(MacroRunnerTest, ConditionsTestTheWrittenNumberAgainstR) {
  struct Case {
    const char16_t* condition;
    int32_t r;
    bool holds;
  };
  // The written number stands on the left of the comparison: r<5 asks whether 5 is less than r, so
  // it holds for 6 and fails for 4. For = and <> the order makes no difference.
  const Case cases[] = {
      {u"r<5", 6, true},  {u"r<5", 4, false}, {u"r>5", 4, true},  {u"r>5", 6, false},
      {u"r>=5", 5, true}, {u"r>=5", 6, false}, {u"r<=5", 5, true}, {u"r<=5", 4, false},
      {u"r=5", 5, true},  {u"r=5", 4, false}, {u"r<>5", 4, true}, {u"r<>5", 5, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ql::Utf16ToUtf8(c.condition) + " with r=" + std::to_string(c.r));
    session.findResult = c.r;
    // The search is there to set r: its result is what the condition then tests.
    const Journal typed = TypeOut(u"{.Find(\"a\")}{%if(" + std::u16string(c.condition) + u")}yes{%endif}");
    EXPECT_EQ(typed, c.holds ? (Journal{"find a", "keys yes"}) : (Journal{"find a"}));
  }
}

TEST_F(MacroRunnerTest, WhileRepeatsUntilTheConditionFails) {
  // The condition is tested before each pass, and r is 0 before the first search, so the loop is
  // entered at once. The results 0 and 0 repeat it and the 1 ends it, which gives three passes.
  session.findResults = {0, 0, 1};
  EXPECT_EQ(TypeOut(u"{%while(r=0)}x{.Find(\"a\")}{%wend}y"),
            (Journal{"keys x", "find a", "keys x", "find a", "keys x", "find a", "keys y"}));
}

TEST_F(MacroRunnerTest, GotoJumpsToTheFirstItemWithTheLabel) {
  EXPECT_EQ(TypeOut(u"{%goto :skip}a{:skip}b"), Journal{"keys b"});
  // A user label may be spelled like an automatic one: a jump reaches the
  // first item that carries it, here the automatic label of the "a" text,
  // and so does every step past the text, as the search finds "a" first.
  const std::u16string probe = runner.NewLabel();
  // Automatic labels are an underscore and a hexadecimal count. The probe uses up one number, the
  // goto item takes the next and the a text the one after that, hence the 2. An item added before
  // the text, or another numbering, would break this sum.
  const std::u16string aLabel = u"_" + ql::ToHexString(ql::ParseUInt32(probe.substr(1), nullptr, 16) + 2, true);
  ASSERT_EQ(Type(u"{%goto :" + aLabel + u"}a{:" + aLabel + u"}b"), 0);
  // Type has already made the jump, so these three steps type a three times. The number of steps
  // is fixed because this queue would not reach its end.
  for (int i = 0; i < 3; ++i) runner.Run();
  EXPECT_EQ(session.Take(), (Journal{"keys a", "keys a", "keys a"}));
}

TEST_F(MacroRunnerTest, GotoNowhereAndExitDiscardEverythingQueued) {
  for (const char16_t* text : {u"a{%goto :nowhere}b", u"a{%exit}b"}) {
    SCOPED_TRACE(ql::Utf16ToUtf8(text));
    // Events pile up over the loop, and the check below expects the one start and one end of this
    // case.
    session.events.clear();
    ASSERT_EQ(runner.Load(text, 0, KEYSTRING_FULL_MACRO), 0);
    // This text has its own End item, yet it is discarded along with the rest of the first one.
    ASSERT_EQ(runner.Load(u"c", 0, KEYSTRING_FULL_MACRO), 0);
    RunOut();
    EXPECT_EQ(session.Take(), Journal{"keys a"});
    EXPECT_FALSE(runner.Running());
    EXPECT_TRUE(runner.Items().empty());
    EXPECT_EQ(session.MacroEvents(), (std::vector<uint64_t>{1, 0}));
  }
}

TEST_F(MacroRunnerTest, PauseHoldsTheNextStepPastItsDeadline) {
  // The clock is moved by an offset while the real one runs on: each step
  // leaves seconds of room for a loaded machine.
  DWORD start = GetTickCount();
  // The number counts tenths of a second, so 100 is ten seconds. The step made by Type sets the
  // deadline.
  ASSERT_EQ(Type(u"\\p100x"), 0);
  EXPECT_TRUE(runner.Pausing());
  EXPECT_EQ(runner.R(), 0);
  runner.Run();
  ClockAt(start, 500);
  runner.Run();
  EXPECT_TRUE(session.Take().empty()) << "ten seconds are not past yet";
  // The step that finds the deadline past also types the text; no extra call is needed to end the
  // pause.
  ClockAt(start, 15000);
  runner.Run();
  EXPECT_EQ(session.Take(), Journal{"keys x"}) << "the step waited for the next call after the deadline";
  RunOut();
  EXPECT_FALSE(runner.Running());

  start = GetTickCount();
  // The digits 012 are taken as the pause, 1.2 seconds, and the 3 is left over as text.
  ASSERT_EQ(Type(u"\\p0123"), 0);
  ClockAt(start, 6200);
  RunOut();
  EXPECT_EQ(session.Take(), Journal{"keys 3"}) << "three digits at most";

  // Zero, a negative number and a missing number all count as no pause, and the x follows with the
  // next step.
  for (const char16_t* noPause : {u"{.Pause(0)}x", u"{.Pause(-5)}x", u"\\px"}) {
    SCOPED_TRACE(ql::Utf16ToUtf8(noPause));
    ASSERT_EQ(Type(noPause), 0);
    EXPECT_FALSE(runner.Pausing());
    RunOut();
    EXPECT_EQ(session.Take(), Journal{"keys x"});
  }
}

TEST_F(MacroRunnerTest, AResetAlsoEndsAPause) {
  ASSERT_EQ(Type(u"\\p100x"), 0);
  ASSERT_TRUE(runner.Pausing());
  runner.Reset();
  EXPECT_FALSE(runner.Pausing());
  // The clock has not been moved, so the ten seconds are still running; y can be typed because the
  // reset dropped the deadline.
  EXPECT_EQ(TypeOut(u"y"), Journal{"keys y"}) << "a text after the reset starts at once";
}

TEST_F(MacroRunnerTest, WaitsEndWithTheirEvents) {
  struct Case {
    const char16_t* text;
    int32_t eventId;
    uint64_t wParam;
    bool ends;
    int64_t r;
  };
  // A connect wait ends on 1 with r at 0 and on 0 with TE_FAIL, while 2 is ignored. A paste event
  // ends a connect wait as well, but a connect event does not end a paste wait. Where the wait
  // goes on, r is still 0.
  const Case cases[] = {
      {u"{.Connect()}", NEV_CONNECT, 1, true, 0},     {u"{.Connect()}", NEV_CONNECT, 0, true, TE_FAIL},
      {u"{.Connect()}", NEV_CONNECT, 2, false, 0},    {u"{.Connect()}", NEV_PASTE, 0, true, 0},
      {u"{.Disconnect()}", NEV_CONNECT, 0, true, 0},  {u"{.Disconnect()}", NEV_CONNECT, 1, false, 0},
      {u"{.Paste()}", NEV_PASTE, 0, true, 0},         {u"{.Paste()}", NEV_CONNECT, 0, false, 0},
      {u"{.Connect()}", NEV_MACRO, 0, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ql::Utf16ToUtf8(c.text) + " event " + std::to_string(c.eventId) + "/" + std::to_string(c.wParam));
    ASSERT_EQ(Type(c.text), 0);
    ASSERT_NE(runner.Wait(), MacroRunner::kNoWait);
    runner.OnEvent(c.eventId, c.wParam, 0);
    EXPECT_EQ(runner.Wait() == MacroRunner::kNoWait, c.ends);
    EXPECT_EQ(runner.R(), c.r);
    runner.Reset();
  }
}

TEST_F(MacroRunnerTest, AFailedConnectionLeavesTenInR) {
  ql::testing::TempHome home;
  home.SetVariable("QLMACROUSER", "guest");
  ASSERT_EQ(Type(u"{.Connect()}{%if(r<>0)}\\e|QLMACROUSER|{%endif}"), 0);
  // This step falls within the wait, so the condition is not looked at before r has its value.
  runner.Run();
  EXPECT_EQ(session.Take(), Journal{"connect"});
  runner.OnEvent(NEV_CONNECT, 0, 0);
  // A failed connection does not stop the macro. The script goes on and can react to r, as the %if
  // here does by typing the variable.
  EXPECT_EQ(runner.R(), TE_FAIL);
  RunOut();
  EXPECT_EQ(session.Take(), Journal{"keys guest"});
}

TEST_F(MacroRunnerTest, AFunctionThatFailsToStartEndsItsWaitWithItsResult) {
  // These results come back from the call itself, so no event is sent in this test: the one step
  // made by Type must leave the runner free of its wait and with the result in r.
  session.connectResult = TE_EMREFUSECONNECT;
  session.disconnectResult = TE_DISCONNECT_REFUSED;
  session.pasteResult = TE_NOTIMPLEMENTED;
  const std::pair<const char16_t*, int64_t> cases[] = {
      {u"{.Connect()}", TE_EMREFUSECONNECT},
      {u"{.Disconnect()}", TE_DISCONNECT_REFUSED},
      {u"{.Paste()}", TE_NOTIMPLEMENTED},
  };
  for (const auto& [text, r] : cases) {
    SCOPED_TRACE(ql::Utf16ToUtf8(text));
    ASSERT_EQ(Type(text), 0);
    EXPECT_EQ(runner.Wait(), MacroRunner::kNoWait);
    EXPECT_EQ(runner.R(), r);
    // The macro goes on after the failure; running it to its end leaves an empty queue for the
    // next case.
    RunOut();
  }
}

TEST_F(MacroRunnerTest, AWaitThatNeverEndsStopsTheMacroAfterTheLimit) {
  struct Case {
    const char16_t* text;
    std::string error;
  };
  const Case cases[] = {
      {u"{.Connect()}a", "Macro stopped: no answer from Connect within 120 seconds"},
      {u"{.Disconnect()}a", "Macro stopped: no answer from Disconnect within 120 seconds"},
      {u"{.Paste()}a", "Macro stopped: no answer from Paste within 120 seconds"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ql::Utf16ToUtf8(c.text));
    session.errors.clear();
    session.events.clear();
    const DWORD start = GetTickCount();
    ASSERT_EQ(Type(c.text), 0);
    // The second text waits behind the first and must go with it when the limit stops the macro.
    ASSERT_EQ(Type(u"queued"), 0);
    // The real clock keeps running under the offset: a second's margin keeps
    // a loaded machine from crossing the limit between ClockAt and Run.
    ClockAt(start, kMacroWaitLimitMs - 1000);
    runner.Run();
    EXPECT_TRUE(runner.Running()) << "the limit is not past yet";
    ClockAt(start, kMacroWaitLimitMs + 500);
    // The limit is noticed by a step, not by a timer, so the runner still counts as running until
    // Run is called.
    runner.Run();
    EXPECT_FALSE(runner.Running());
    EXPECT_TRUE(runner.Items().empty());
    ASSERT_EQ(session.errors.size(), 1u);
    EXPECT_EQ(session.errors[0].code, TE_TIMEOUT);
    EXPECT_EQ(session.errors[0].text, c.error);
    EXPECT_EQ(session.MacroEvents(), (std::vector<uint64_t>{1, 0}));
    session.Take();
  }
}

TEST_F(MacroRunnerTest, RefusedTextWaitsAtTheHeadOfTheQueueForABoundedTime) {
  session.acceptKeyStrings = false;
  // The step inside Type makes the first refused attempt and the Run below the second. Enter must
  // not overtake the refused text, so the text run stays at the head until it is accepted.
  ASSERT_EQ(Type(u"ab{Enter}"), 0);
  runner.Run();
  EXPECT_EQ(session.Take(), (Journal{"keys ab refused", "keys ab refused"})) << "the same run again";
  session.acceptKeyStrings = true;
  RunOut();
  EXPECT_EQ(session.Take(), (Journal{"keys ab", "key Enter"}));

  // The second half never accepts the text, so the limit that applies to waits for events has to
  // end the retries as well.
  session.acceptKeyStrings = false;
  const DWORD start = GetTickCount();
  ASSERT_EQ(Type(u"cd"), 0);
  ClockAt(start, kMacroWaitLimitMs - 1000);
  runner.Run();
  EXPECT_TRUE(runner.Running());
  EXPECT_TRUE(session.errors.empty());
  ClockAt(start, kMacroWaitLimitMs + 500);
  runner.Run();
  EXPECT_FALSE(runner.Running());
  ASSERT_EQ(session.errors.size(), 1u);
  EXPECT_EQ(session.errors[0].code, TE_TIMEOUT);
  EXPECT_EQ(session.errors[0].text,
            "Macro stopped: no answer from the emulation to accept key text within 120 seconds");
}

TEST_F(MacroRunnerTest, DisconnectAndShutdownMacrosHoldTheirFlagsUntilTheQueueIsEmpty) {
  ASSERT_EQ(Type(u"bye", kMacroTagDisconnect), 0);
  EXPECT_TRUE(session.disconnectMacroRunning);
  EXPECT_FALSE(session.shutdownMacroRunning);
  // The later text has no tag but shares the queue, so the flag raised by the first one is cleared
  // when all of it is done.
  ASSERT_EQ(Type(u"more"), 0);
  RunOut();
  EXPECT_FALSE(session.disconnectMacroRunning);

  ASSERT_EQ(Type(u"x", kMacroTagShutdown), 0);
  EXPECT_TRUE(session.shutdownMacroRunning);
  // A reset empties the queue without running it and must drop the flag too.
  runner.Reset();
  EXPECT_FALSE(session.shutdownMacroRunning);

  EXPECT_EQ(Type(u"{%wend}", kMacroTagShutdown), TE_MACRO_SYNTAX);
  EXPECT_FALSE(session.shutdownMacroRunning) << "a failed load leaves the flag clear";
}

TEST_F(MacroRunnerTest, HostTextMayNotReachOutsideTheSession) {
  struct Case {
    const char16_t* text;
    int32_t code;
    int32_t position;  // 1-based, as reported
  };
  // Permission is checked while the text is loaded, so a refused call is found even inside an %if
  // that might not hold: there the block statement takes ten characters and the call is reported
  // at 11. The last case lists functions that stay allowed.
  const Case cases[] = {
      {u"{.EnvVar(\"HOME\")}", TE_NO_PERMISSION, 1},
      {u"ab\\e|HOME|", TE_NO_PERMISSION, 3},
      {u"\\v|Password|", TE_NO_PERMISSION, 1},
      {u"{.UserVar(\"LoginName\")}", TE_NO_PERMISSION, 1},
      {u"{.URL(\"https://example.org\")}", TE_NO_PERMISSION, 1},
      {u"\\U|https://example.org|", TE_NO_PERMISSION, 1},
      {u"x{.ShellCmd(\"rm\",\"-rf\")}", TE_NO_PERMISSION, 2},
      {u"{.Script(\"run.cvl\")}", TE_NO_PERMISSION, 1},
      {u"\\S|run.cvl|", TE_NO_PERMISSION, 1},
      {u"\\E|xterm|", TE_NO_PERMISSION, 1},
      {u"{.HotspotURL()}", TE_NO_PERMISSION, 1},
      {u"{%if(r=0)}{.ShellCmd(\"a\",\"b\")}{%endif}", TE_NO_PERMISSION, 11},
      // Settings, files, the application, messages, the clipboard and the
      // connection are out of reach too.
      {u"{.SetProp(\"comms.StrictSecurity\",\"0\")}", TE_NO_PERMISSION, 1},
      {u"ok{.Reload()}", TE_NO_PERMISSION, 3},
      {u"{.Connect()}", TE_NO_PERMISSION, 1},
      {u"{.Disconnect()}", TE_NO_PERMISSION, 1},
      {u"{.Close()}", TE_NO_PERMISSION, 1},
      {u"{.MsgBox(\"hi\")}", TE_NO_PERMISSION, 1},
      {u"{.Copy()}", TE_NO_PERMISSION, 1},
      {u"{.Paste()}", TE_NO_PERMISSION, 1},
      {u"{.CaptureStart()}", TE_NO_PERMISSION, 1},
      {u"{.CopyToFile()}", TE_NO_PERMISSION, 1},
      {u"{.FileSave()}", TE_NO_PERMISSION, 1},
      {u"{.PlaySound(\"bell.wav\")}", TE_NO_PERMISSION, 1},
      {u"{.FileTransfer()}", TE_NO_PERMISSION, 1},
      {u"login{Enter}\\p005{.Find(\"x\")}{.ScrollTop()}{.EditSelectAll()}\\m{.EmReset()}", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ql::Utf16ToUtf8(c.text));
    session.errors.clear();
    EXPECT_EQ(runner.Load(c.text, kMacroTagHostEmbedded, KEYSTRING_FULL_MACRO), c.code);
    if (c.code != 0) {
      EXPECT_TRUE(runner.Items().empty());
      ASSERT_EQ(session.errors.size(), 1u);
      EXPECT_EQ(session.errors[0].code, TE_NO_PERMISSION);
      // Just the start of the message is compared, since the rest names the refused function; two
      // full messages are checked after the loop.
      EXPECT_EQ(session.errors[0].text.rfind("Error at position " + std::to_string(c.position) + "\n", 0), 0u)
          << session.errors[0].text;
    }
    runner.Reset();
    // Load without a step is deliberate: it proves that the text is accepted while nothing in it
    // is carried out.
    EXPECT_EQ(runner.Load(c.text, 0, KEYSTRING_FULL_MACRO), 0) << "the user's own text keeps every function";
    runner.Reset();
  }
  EXPECT_TRUE(session.journal.empty()) << "nothing ran";

  session.errors.clear();
  // The message gives a function by its bare name, but an escape with its whole source text, as
  // the second load shows.
  EXPECT_EQ(runner.Load(u"{.ShellCmd(\"rm\",\"-rf\")}", kMacroTagHostEmbedded, KEYSTRING_FULL_MACRO),
            TE_NO_PERMISSION);
  EXPECT_EQ(session.errors[0].text, "Error at position 1\nShellCmd is not allowed in macro text from the host");
  EXPECT_EQ(runner.Load(u"\\e|HOME|", kMacroTagHostEmbedded, KEYSTRING_FULL_MACRO), TE_NO_PERMISSION);
  EXPECT_EQ(session.errors[1].text, "Error at position 1\n\\e|HOME| is not allowed in macro text from the host");
}

TEST_F(MacroRunnerTest, HostTextAlsoStopsTheMacroItWouldHaveJoined) {
  ASSERT_EQ(Type(u"{.Connect()}a"), 0);
  // A refused load clears the queue just as a syntax error does, so the a behind the connection is
  // not typed.
  EXPECT_EQ(Type(u"\\S|evil.cvl|", kMacroTagHostEmbedded), TE_NO_PERMISSION);
  EXPECT_FALSE(runner.Running());
  EXPECT_EQ(session.Take(), Journal{"connect"});
}

TEST_F(MacroRunnerTest, WorkDoneInsideAStepCannotUpsetIt) {
  // A question to the user pumps messages: the host may type more, type
  // something wrong, or call the runner again meanwhile.
  session.duringQuery = [this] { runner.Run(); };
  // The query is made in the middle of a step. Had the nested Run gone on with the queue, it would
  // have taken b while the question was still open.
  EXPECT_EQ(TypeOut(u"{.MsgBox(\"a\")}b"), (Journal{"ask a / Quillon flags 3 size 32", "keys b"}))
      << "a nested step does nothing";

  session.duringQuery = [this] { EXPECT_EQ(runner.Load(u"c", 0, KEYSTRING_FULL_MACRO), 0); };
  // The text loaded during the question goes to the end of the queue, so b still comes before c.
  EXPECT_EQ(TypeOut(u"{.MsgBox(\"a\")}b"), (Journal{"ask a / Quillon flags 3 size 32", "keys b", "keys c"}));

  session.duringQuery = [this] { EXPECT_EQ(runner.Load(u"{%wend}", 0, KEYSTRING_FULL_MACRO), TE_MACRO_SYNTAX); };
  // The failed load empties the queue while one of its items is being carried out. The step has to
  // finish without that item, and b is gone.
  EXPECT_EQ(TypeOut(u"{.MsgBox(\"a\")}b"), Journal{"ask a / Quillon flags 3 size 32"});
  EXPECT_FALSE(runner.Running());
  session.duringQuery = nullptr;
  EXPECT_EQ(TypeOut(u"d"), Journal{"keys d"}) << "the runner starts the next text afresh";
}

}  // namespace
}  // namespace macrotest
