/*
 * Drives the engine's exports directly, with no session behind them, on one module shared by the
 * whole test process. A script is opened from text or a file, run slice by slice through run or
 * RunToEnd, asked for its state, and released with cancel. Builtins that show something leave it
 * in the engine's trace, which is how the tests see results without a window. That trace grows
 * over the process and is not emptied between tests, so a searched text must be one that no
 * earlier script can have left.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engineexports.h"
#include "framework/kernelerrors.h"
#include "platform/loader.h"
#include "testing/temphome.h"
#include "text/utf16.h"

namespace ql::basic::test {
namespace {

// Never leaves the running state by itself, so a script opened on it stays open through any number
// of slices until the test cancels it.
constexpr const char* kEndless = "Do While 1\nx% = 1\nLoop\n";

TEST(BasicEngineExports, OnlyTheFirstInitialisationCreatesTheEngine) {
  EXPECT_NE(FirstInitialisation(), nullptr);
  // The answer is a pointer type, but a repeated initialisation returns the small number 2 in it,
  // which must not be dereferenced.
  EXPECT_EQ(reinterpret_cast<uintptr_t>(SecondInitialisation()), 2u);
  // The module is loaded once for the process, so the tests that follow open scripts although
  // finalise has already been called here.
  EXPECT_EQ(Engine().finalise(), 0);
}

TEST(BasicEngineExports, ACancelledScriptsSlotIsTakenByTheNextOpened) {
  const EngineExports& engine = Engine();
  void* first = engine.OpenText(kEndless);
  void* second = engine.OpenText(kEndless);
  void* third = engine.OpenText(kEndless);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  ASSERT_NE(third, nullptr);
  // Cancel answers 0 both for an open script and, as shown further down, for one already
  // cancelled. Its result therefore doesn't tell whether the handle was known; the state does.
  EXPECT_EQ(engine.cancel(second), 0);
  EXPECT_EQ(engine.StateOf(second), kScriptNoAnswer) << "a cancelled handle is no longer known";
  EXPECT_EQ(engine.run(second), kScriptNoAnswer);
  void* fourth = engine.OpenText(kEndless);
  ASSERT_NE(fourth, nullptr);
  // Both open scripts still answer, and cancelling twice changes nothing.
  EXPECT_EQ(engine.StateOf(first), kScriptRunning);
  EXPECT_EQ(engine.StateOf(fourth), kScriptRunning);
  EXPECT_EQ(engine.cancel(second), 0);
  for (void* script : {first, third, fourth}) EXPECT_EQ(engine.cancel(script), 0);
}

TEST(BasicEngineExports, MessagesFillOnlyRecordsOfTheirOwnSize) {
  const EngineExports& engine = Engine();
  // Longer than the name field on purpose: of the 80 characters 59 arrive. Both names are read up
  // to their terminator, so the comparisons below also require that one follows the 59th
  // character.
  const std::string caption(80, 'c');
  void* script = engine.OpenText(kEndless, caption);
  ASSERT_NE(script, nullptr);

  ScriptInfoM narrow{};
  // Size has to be set before sending, because the engine compares it with the record the message
  // stands for and fills the record only when they match.
  narrow.Size = sizeof(ScriptInfoM);
  EXPECT_EQ(engine.send(script, kScriptMsgInfoNarrow, 0, &narrow), 0);
  EXPECT_EQ(narrow.state, kScriptRunning);
  EXPECT_EQ(narrow.handle, reinterpret_cast<uintptr_t>(script));
  EXPECT_EQ(std::string(narrow.name), caption.substr(0, 59));

  ScriptInfoW wide{};
  wide.Size = sizeof(ScriptInfoW);
  EXPECT_EQ(engine.send(script, kScriptMsgInfoWide, 0, &wide), 0);
  EXPECT_EQ(wide.handle, reinterpret_cast<uintptr_t>(script));
  EXPECT_EQ(std::u16string(wide.name), std::u16string(59, u'c'));

  // A wide-sized record sent as the narrow message stays as it was.
  ScriptInfoW wrong{};
  wrong.Size = sizeof(ScriptInfoW);
  const ScriptInfoW before = wrong;
  EXPECT_EQ(engine.send(script, kScriptMsgInfoNarrow, 0, &wrong), 0);
  EXPECT_EQ(std::memcmp(&wrong, &before, sizeof wrong), 0);

  // A missing record and an unknown message number are both answered with 0, like a message that
  // was served. Of the calls here only the null script gives an error code, so a caller has to
  // look at the record to learn whether it was filled.
  EXPECT_EQ(engine.send(script, kScriptMsgState, 0, nullptr), 0);
  EXPECT_EQ(engine.send(script, 4711, 0, &narrow), 0);
  EXPECT_EQ(engine.send(nullptr, kScriptMsgState, 0, &narrow), TE_INVALID_HANDLE);
  EXPECT_EQ(engine.cancel(script), 0);
}

TEST(BasicEngineExports, AKernelWithoutTheClientsExportsOpensNoScript) {
  const EngineExports& engine = Engine();
  // The engine's own module serves as a library that loads but has no kernel exports. Open then
  // returns null rather than a handle in a failed state, so there is nothing to cancel.
  EXPECT_EQ(engine.open("x% = 1\n", engine.module, nullptr, 0, "alone", "", "", ""), nullptr);
  EXPECT_EQ(engine.open("x% = 1\n", nullptr, nullptr, 0, "none", "", "", ""), nullptr);
  EXPECT_THAT(EngineTrace(), ::testing::HasSubstr("QuillonPreInitialise: not in DLL"));

  // This library gets past the exports looked up before CommBreak and lacks that one, which shows
  // that a single missing export is enough to refuse the kernel.
  HMODULE noBreak = LoadLibraryW(Utf8ToUtf16(std::string(QL_API_KERNEL_DIR) + "/apikernel_nobreak.so").c_str());
  ASSERT_NE(noBreak, nullptr);
  EXPECT_EQ(engine.open("x% = 1\n", noBreak, nullptr, 7, "no break", "", "", ""), nullptr);
  EXPECT_THAT(EngineTrace(), ::testing::HasSubstr("CommBreak: not in DLL"));
}

TEST(BasicEngineExports, BuiltinsWithoutASessionLeaveTheScriptRunning) {
  const EngineExports& engine = Engine();
  // The kernel is not reached: each call answers 20000 and the script
  // goes on to its end.
  void* script = engine.OpenText("Connect\nSendKeys \"abc\", 0\nr% = GetCursorRow\nMsgBox \"told\"\nx% = 1\n");
  ASSERT_EQ(engine.StateOf(script), kScriptRunning);
  engine.RunToEnd(script);
  EXPECT_EQ(engine.StateOf(script), kScriptFinished);
  EXPECT_EQ(engine.cancel(script), 0);
  // The trace line is built as "MsgBox ", the title, ": " and the text. Without a title that gives
  // "MsgBox : told", with the blank before the colon.
  EXPECT_THAT(EngineTrace(), ::testing::HasSubstr("MsgBox : told"));
}

// Each script shows its result in a message box, whose text the trace
// holds when there is no window.
TEST(BasicEngineBuiltins, ResultsOfTheBuiltinsOfNoFamily) {
  const EngineExports& engine = Engine();
  struct Case {
    const char* source;
    const char* shown;
  };
  // Worked values: 12 is 1100 and 10 is 1010 in binary, so and gives 1000 = 8, or gives 1110 = 14,
  // xor gives 0110 = 6. Erl is 2 because Error 11 stands on the second line, and setting Err to 0
  // clears it as well. Assert raises 3004 for the argument 1 and nothing for 0. In the library
  // case Mid$ yields "bcd", the match of "cc" yields 4 and 255 is "ff" in lower case.
  const Case cases[] = {
      {"MsgBox \"and=\" & bitAnd(12, 10) & \" or=\" & bitOr(12, 10) & \" xor=\" & bitXor(12, 10)",
       "and=8 or=14 xor=6"},
      {"MsgBox \"f1=\" & FieldAttrToTerm3270(268435457) & \" f2=\" & FieldAttrToTerm3270(12) & \" f3=\" & "
       "FieldAttrToTerm3270(16)",
       "f1=48 f2=8 f3=12"},
      // The first argument is the message, the second the title.
      {"MsgBox \"body\", \"heading\"", "MsgBox heading: body"},
      {"MsgBox \"styled\", 4, \"with style\"", "MsgBox with style: styled"},
      {"On Error Resume Next\nError 11\nMsgBox \"err=\" & Err & \" erl=\" & Erl", "err=11 erl=2"},
      {"On Error Resume Next\nError 11\nErr = 0\nMsgBox \"erl0=\" & Erl", "erl0=0"},
      {"On Error Resume Next\nError 31999\nMsgBox \"text=\" & Error$", "text=User defined error"},
      {"On Error Resume Next\nAssert 0\nMsgBox \"a0=\" & Err\nAssert 1\nMsgBox \"a1=\" & Err", "a0=0"},
      {"On Error Resume Next\nAssert 1\nMsgBox \"a1=\" & Err", "a1=3004"},
      // The language's own library behind the engine's dispatch.
      {"MsgBox \"lib=\" & UCase$(Mid$(\"abcdef\", 2, 3)) & MatchRegex(\"c+\", \"abccd\") & Hex$(255)",
       "lib=BCD4ff"},
  };
  for (const Case& c : cases) {
    void* script = engine.OpenText(c.source);
    // A script that compiled is in the running state as soon as it is opened, before its first
    // slice, so a source with a syntax error stops the test here.
    ASSERT_EQ(engine.StateOf(script), kScriptRunning) << c.source;
    engine.RunToEnd(script);
    EXPECT_EQ(engine.StateOf(script), kScriptFinished) << c.source;
    EXPECT_THAT(EngineTrace(), ::testing::HasSubstr(c.shown)) << c.source;
    EXPECT_EQ(engine.cancel(script), 0);
  }
  // Errors that On Error Resume Next traps are not reported.
  EXPECT_THAT(EngineTrace(), ::testing::Not(::testing::HasSubstr("Error #31999")));
}

TEST(BasicEngineBuiltins, EndingBuiltinsStopTheScriptWhereTheyStand) {
  const EngineExports& engine = Engine();
  const char* const sources[] = {
      "EndScript\nMsgBox \"after EndScript\"",
      "Stop\nMsgBox \"after Stop\"",
      // Without a session the kernel is not asked; the task ends all the same.
      "Chain \"other.cvl\"\nMsgBox \"after Chain\"",
      "Dim s As String\nDim n As Long\nGetDisplayData s, n, 1, 1, 1\nMsgBox \"after GetDisplayData\"",
  };
  for (const char* source : sources) {
    void* script = engine.OpenText(source);
    ASSERT_EQ(engine.StateOf(script), kScriptRunning) << source;
    // One slice has to be enough: the builtin ends the script at once instead of yielding and
    // being called again.
    EXPECT_EQ(engine.RunToEnd(script), 1) << source;
    EXPECT_EQ(engine.StateOf(script), kScriptFinished) << source;
    EXPECT_EQ(engine.cancel(script), 0);
  }
  const std::string trace = EngineTrace();
  // Every text after an ending builtin begins with "after", and an untitled message box traces ":
  // " before its text, so this one search covers all four sources.
  EXPECT_EQ(trace.find(": after"), std::string::npos) << trace;
  EXPECT_THAT(trace, ::testing::HasSubstr("Stop statement reached."));
  EXPECT_THAT(trace, ::testing::HasSubstr("unknown function"));
}

TEST(BasicEngineExports, TheEngineHasNoDevelopmentEnvironment) {
  const EngineExports& engine = Engine();
  EXPECT_EQ(engine.showIde(nullptr, 1), TE_INVALID_HANDLE);
  EXPECT_EQ(engine.runIde(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr), nullptr);
  // A null handle is answered like a cancelled one, with a state value and not with
  // TE_INVALID_HANDLE as the window call does.
  EXPECT_EQ(engine.run(nullptr), kScriptNoAnswer);
}

class BasicEngineFiles : public ql::testing::TempHomeTest {};

TEST_F(BasicEngineFiles, ScriptsThatCannotBeReadOrCompiledAreKeptInState5) {
  const EngineExports& engine = Engine();
  const std::string missing = Home().Path("no such script.cvl");
  struct Case {
    const char* why;
    void* script;
  };
  // All three are opened before the first is examined. Unlike an unusable kernel, an unreadable or
  // faulty source still yields a handle, which keeps the failed state and has to be cancelled like
  // that of a good script.
  const Case cases[] = {
      {"missing file", engine.open(nullptr, engine.kernel, nullptr, 0, "missing", missing.c_str(), "", "")},
      {"empty text, no file", engine.open("", engine.kernel, nullptr, 0, nullptr, nullptr, nullptr, nullptr)},
      {"syntax error", engine.OpenText("x% = (1 +\n")},
  };
  for (const Case& c : cases) {
    ASSERT_NE(c.script, nullptr) << c.why;
    EXPECT_EQ(engine.StateOf(c.script), kScriptCompileFailed) << c.why;
    // Running a failed script executes nothing and repeats its state, so a caller that loops while
    // the answer is running stops at once.
    EXPECT_EQ(engine.run(c.script), kScriptCompileFailed) << c.why;
    EXPECT_EQ(engine.cancel(c.script), 0);
  }
  const std::string trace = EngineTrace();
  EXPECT_THAT(trace, ::testing::HasSubstr("could not open script file:\r\n" + missing));
  EXPECT_THAT(trace, ::testing::HasSubstr("Script Compile Errors: missing"));
  EXPECT_THAT(trace, ::testing::HasSubstr("line 1 : incomplete statement"));
}

TEST_F(BasicEngineFiles, AScriptFileIsReadWhenThereIsNoText) {
  const EngineExports& engine = Engine();
  const std::string file = Home().WriteFile("end.cvl", "x% = 1\r\ny% = x% + 1\r\n");
  // The null text makes the engine turn to the file name. The file has CR LF line ends, while the
  // texts passed directly use a bare LF.
  void* script = engine.open(nullptr, engine.kernel, nullptr, 0, "end", file.c_str(), "", "");
  ASSERT_EQ(engine.StateOf(script), kScriptRunning);
  engine.RunToEnd(script);
  EXPECT_EQ(engine.StateOf(script), kScriptFinished);
  EXPECT_EQ(engine.cancel(script), 0);
}

TEST(BasicEngineExports, AScriptRunsInSlicesUntilItEnds) {
  const EngineExports& engine = Engine();
  struct Case {
    const char* source;
    int32_t fewestSlices;
  };
  // The counts are lower bounds, as the budget of a slice is not known to the test. The loop of
  // 20000 rounds must be split over at least 3 slices, and the limit of 100 below catches a budget
  // so small that the script crawls.
  const Case cases[] = {
      {"x% = 1\n", 1},
      // A division by zero is reported and the script goes on to its end.
      {"x% = 1\nx% = x% / 0\ny% = 2\n", 1},
      // Far more instructions than one slice runs.
      {"For i& = 1 To 20000\nn& = i&\nNext\n", 3},
  };
  for (const Case& c : cases) {
    void* script = engine.OpenText(c.source);
    ASSERT_EQ(engine.StateOf(script), kScriptRunning) << c.source;
    const int32_t slices = engine.RunToEnd(script);
    EXPECT_GE(slices, c.fewestSlices) << c.source;
    EXPECT_LT(slices, 100) << c.source;
    EXPECT_EQ(engine.StateOf(script), kScriptFinished) << c.source;
    EXPECT_EQ(engine.cancel(script), 0);
  }
  EXPECT_THAT(EngineTrace(), ::testing::HasSubstr("Division by zero"));
}

TEST(BasicEngineExports, AnEndlessLoopYieldsEverySliceAndIsCancelledBetweenThem) {
  const EngineExports& engine = Engine();
  void* script = engine.OpenText(kEndless);
  // Run returns the state after the slice, so control comes back to the caller each time although
  // the script has no end.
  for (int slice = 0; slice < 5; ++slice) EXPECT_EQ(engine.run(script), kScriptRunning);
  EXPECT_EQ(engine.cancel(script), 0);
  EXPECT_EQ(engine.run(script), kScriptNoAnswer);
}

// The kernel runs a script's next slice at once while it has work: after a
// slice that ran its whole budget, not after one that began a wait (the
// sleep here, which a script without a session still takes) or ended.
TEST(BasicEngineExports, TheScriptSaysWhetherItHasMoreToRunNow) {
  const EngineExports& engine = Engine();
  const auto hasWork = [&](void* script) {
    // Neither 0 nor 1, so a message that is answered without writing the value can't pass for
    // either result.
    int32_t more = 7;
    EXPECT_EQ(engine.send(script, kScriptMsgHasWork, 0, &more), 0);
    return more;
  };
  void* endless = engine.OpenText(kEndless);
  EXPECT_EQ(hasWork(endless), 0) << "before its first slice";
  for (int slice = 0; slice < 3; ++slice) {
    ASSERT_EQ(engine.run(endless), kScriptRunning);
    EXPECT_EQ(hasWork(endless), 1);
  }
  EXPECT_EQ(engine.cancel(endless), 0);

  void* sleeper = engine.OpenText("For i% = 1 To 10000\nn% = i%\nNext\nPause 600\n");
  // Counts the slices that used their whole budget. The slice that reaches Pause also answers
  // running but reports no work, which ends the loop uncounted; the limit of 100 stops a script
  // that never gets there.
  int32_t slices = 0;
  while (engine.run(sleeper) == kScriptRunning && hasWork(sleeper) == 1 && slices < 100) ++slices;
  EXPECT_GE(slices, 2);
  EXPECT_EQ(hasWork(sleeper), 0) << "asleep";
  // A slice given during the wait leaves the script running and asleep. The state alone can't tell
  // a sleeping script from a busy one, hence the separate message.
  EXPECT_EQ(engine.run(sleeper), kScriptRunning);
  EXPECT_EQ(hasWork(sleeper), 0) << "still asleep";
  EXPECT_EQ(engine.cancel(sleeper), 0);

  void* shortOne = engine.OpenText("x% = 1\n");
  EXPECT_EQ(engine.run(shortOne), kScriptFinished);
  // A finished script keeps its handle until it is cancelled, so it can still be asked.
  EXPECT_EQ(hasWork(shortOne), 0) << "ended";
  EXPECT_EQ(engine.cancel(shortOne), 0);
}

}  // namespace
}  // namespace ql::basic::test
