// The waiting built-ins in compiled scripts on the stand-in kernel of the
// host API, with a tick the test moves by hand: each row runs a script a
// slice at a time, moving the clock and raising kernel events between the
// slices, and checks what the script then holds and the calls it made.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "api/events.h"
#include "api/records.h"
#include "basicengine/builtindispatch.h"
#include "basicengine/hoststream.h"
#include "basicengine/kernelfunctions.h"
#include "basicengine/waitticks.h"
#include "compiledscript.h"
#include "standinkernel.h"
#include "framework/kernelerrors.h"
#include "platform/loader.h"
#include "script/compiledimage.h"
#include "text/utf16.h"

namespace ql::basic::test {
namespace {

constexpr uint64_t kSession = 7;

// A compiled script on the engine's dispatch, run a slice at a time on a
// tick the test sets.
struct WaitRun {
  explicit WaitRun(const std::string& text, uint32_t start = 1000)
      : tick(start), client(true, StandIn(), kSession), dispatch(client, nullptr, nullptr, {}, [this] { return tick; }) {
    run.compiled = script::compiler::test::CompileText(text);
    EXPECT_FALSE(run.compiled.image.empty()) << run.compiled.errors;
    std::optional<script::CompiledScriptImage> image = script::CompiledScriptImage::Read(run.compiled.image);
    if (!image) throw std::runtime_error("no image");
    run.task = std::make_unique<script::TScriptTask>(std::move(*image), run.reporter, &dispatch);
    run.task->History().Push(0, run.task->Variables().Top(), 0, run.task->CellBase(), 0);
  }

  // Slices until the script ends or stops to wait (at most 100).
  void Slices() {
    for (int slice = 0; slice < 100 && Running(); ++slice) {
      dispatch.RunSlice(*run.task);
      if (dispatch.Waits().Waiting()) return;
    }
  }
  bool Running() const { return run.task->State() == script::TScriptTask::kRunning; }
  bool Ended() const { return run.task->State() == script::TScriptTask::kEnded; }
  std::string Global(const std::string& name) { return run.Global(name); }

  uint32_t tick;
  TKernelFunctions client;
  BuiltinDispatch dispatch;
  script::compiler::test::ScriptRun run;
};

class ScriptWaitsTest : public ::testing::Test {
 protected:
  void SetUp() override { Reset(); }
};

TEST(WaitTicks, DeadlinesAcrossTheWrap) {
  // A sleep of 100 ms starting 50 ms before the wrap ends 50 ms after it.
  const uint32_t start = 0xFFFFFFFFu - 49;
  const uint32_t deadline = start + 100;
  EXPECT_FALSE(SleepEnded(start, deadline, start));
  EXPECT_FALSE(SleepEnded(start, deadline, 0xFFFFFFFFu));
  EXPECT_FALSE(SleepEnded(start, deadline, 10));
  EXPECT_FALSE(SleepEnded(start, deadline, deadline));
  EXPECT_TRUE(SleepEnded(start, deadline, deadline + 1));
  EXPECT_FALSE(WaitExpired(start, deadline, 0xFFFFFFFFu));
  EXPECT_FALSE(WaitExpired(start, deadline, deadline));
  EXPECT_TRUE(WaitExpired(start, deadline, deadline + 1));
  // No time-out: never expired.
  EXPECT_FALSE(WaitExpired(500, 500, 0xFFFFFFF0u));
}

TEST_F(ScriptWaitsTest, PauseLastsItsTimeAndPauseZeroTheNextTick) {
  WaitRun zero("a% = 1\nPause 0\na% = 2\n");
  zero.Slices();
  EXPECT_EQ(zero.Global("a%"), "1");
  zero.Slices();
  EXPECT_EQ(zero.Global("a%"), "1") << "the tick has not moved";
  ++zero.tick;
  zero.Slices();
  EXPECT_TRUE(zero.Ended());
  EXPECT_EQ(zero.Global("a%"), "2");

  WaitRun wrapped("MilliPause 100\na% = 2\n", 0xFFFFFFFFu - 49);
  wrapped.Slices();
  for (uint32_t tick : {0xFFFFFFFFu, 0u, 50u}) {
    wrapped.tick = tick;
    wrapped.Slices();
    EXPECT_TRUE(wrapped.Running()) << tick;
  }
  wrapped.tick = 51;
  wrapped.Slices();
  EXPECT_TRUE(wrapped.Ended());
  EXPECT_EQ(wrapped.Global("a%"), "2");
}

TEST_F(ScriptWaitsTest, KeyboardWaits) {
  WaitRun timeout("r% = WaitForKbdReady(500)\n");
  timeout.Slices();
  timeout.tick += 500;
  timeout.Slices();
  EXPECT_TRUE(timeout.Running());
  timeout.tick += 1;
  timeout.Slices();
  EXPECT_TRUE(timeout.Ended());
  EXPECT_EQ(timeout.Global("r%"), "-1");

  // Only a change to the awaited state ends the wait.
  WaitRun lock("r% = WaitForKbdLock(0)\n");
  lock.Slices();
  ASSERT_TRUE(Fire(NEV_KBDSTATECHANGE, 0, 1));
  lock.Slices();
  EXPECT_TRUE(lock.Running());
  Fire(NEV_KBDSTATECHANGE, 1, 0);
  lock.Slices();
  EXPECT_TRUE(lock.Ended());
  EXPECT_EQ(lock.Global("r%"), "0");
}

TEST_F(ScriptWaitsTest, SendDataWaitsOnlyWhileQueued) {
  WaitRun empty("SendData \"\"\na% = 1\n");
  empty.Slices();
  EXPECT_TRUE(empty.Ended());
  EXPECT_EQ(Calls(), "");

  Answer("InsertCommsOutput", TE_QUEUED);
  WaitRun queued("SendData \"hello\"\na% = 1\n");
  queued.Slices();
  EXPECT_TRUE(queued.Running());
  EXPECT_EQ(Arguments(), "RegisterEvent(1)\nInsertCommsOutput(\"hello\")\n");
  Fire(NEV_COMMSOUTPUTEMPTIED, 0);
  queued.Slices();
  EXPECT_TRUE(queued.Ended());
  EXPECT_EQ(queued.Global("a%"), "1");
}

TEST_F(ScriptWaitsTest, PrintAndPasteWaitForTheirEvents) {
  struct Case {
    const char* script;
    int32_t event;
    // A value that does not end the wait, then the one that does.
    uint64_t early;
    uint64_t ending;
  };
  const std::vector<Case> cases = {
      {"PrintScreen\na% = 1\n", NEV_PRINTCTRL, 0, 1},
      {"PrintSelected 2\na% = 1\n", NEV_PRINTCTRL, 2, 1},
      {"PrintClose\na% = 1\n", NEV_PRINTCTRL, 0, 1},
      {"ClipboardPaste\na% = 1\n", NEV_PASTE, 1, 0},
  };
  for (const Case& row : cases) {
    Reset();
    WaitRun run(row.script);
    run.Slices();
    ASSERT_TRUE(run.Running()) << row.script;
    Fire(row.event, row.early);
    run.Slices();
    EXPECT_TRUE(run.Running()) << row.script;
    Fire(row.event, row.ending);
    run.Slices();
    EXPECT_TRUE(run.Ended()) << row.script;
    EXPECT_EQ(run.Global("a%"), "1") << row.script;
  }
}

TEST_F(ScriptWaitsTest, PrintWithoutAChannelDisplaysItsItems) {
  WaitRun run("Print \"a\"; \"b\", \"c\"\nPrint \"d\";\n");
  run.Slices();
  EXPECT_TRUE(run.Ended());
  EXPECT_EQ(Arguments(), "RegisterEvent(0)\nInsertCommsInput(\"ab            c\r\n\")\nInsertCommsInput(\"d\")\n");
}

TEST_F(ScriptWaitsTest, DisplayTextRefusedIsOfferedAgainWhenInputDrains) {
  Answer("InsertCommsInput", TE_BUFFERFULL);
  WaitRun run("Display \"abc\"\na% = 1\n");
  run.Slices();
  EXPECT_TRUE(run.Running());
  Answer("InsertCommsInput", TE_OK);
  Arguments();
  Fire(NEV_COMMSINPUTEMPTIED, 0);
  EXPECT_EQ(Arguments(), "InsertCommsInput(\"abc\")\n");
  run.Slices();
  EXPECT_TRUE(run.Ended());
}

TEST_F(ScriptWaitsTest, WaitForString) {
  struct Case {
    const char* what;
    std::string script;
    // The watch handle the kernel reports (0: none) and whether it was found.
    int32_t handle;
    int32_t found;
    std::string result;
  };
  const std::vector<Case> cases = {
      {"the second text found", "r% = WaitForString(0, \"a\", \"b\", \"c\")\n", 2, 1, "2"},
      {"a watch timing out ends the wait with 0", "r% = WaitForString(3, \"a\", \"b\")\n", 1, 0, "0"},
      {"a text passed in a variable", "t$ = \"x\"\nr% = WaitForString(1, t$)\n", 1, 1, "1"},
  };
  for (const Case& row : cases) {
    Reset();
    WaitRun run(row.script);
    run.Slices();
    ASSERT_TRUE(run.Running()) << row.what;
    // The time-out 0 gives the wait no time-out of its own.
    run.tick += 100000;
    run.Slices();
    ASSERT_TRUE(run.Running()) << row.what;
    Arguments();
    WatchStringEventInfo info{row.handle, row.found, "a"};
    Fire(NEV_WATCHSTRING, 0, reinterpret_cast<uint64_t>(&info));
    run.Slices();
    EXPECT_TRUE(run.Ended()) << row.what;
    EXPECT_EQ(run.Global("r%"), row.result) << row.what;
    // Every sibling of the reported watch is cancelled.
    const std::string cancels = Arguments();
    EXPECT_EQ(cancels.find("CancelWatchString(" + std::to_string(row.handle) + ")"), std::string::npos) << row.what;
  }

  Reset();
  WaitRun timeouts("r% = WaitForString(3, \"a\", \"b\")\n");
  timeouts.Slices();
  EXPECT_EQ(Arguments(), "RegisterEvent(36)\nAddWatchString(a, 3000)\nAddWatchString(b, 3000)\n");
  WatchStringEventInfo info{1, 0, "a"};
  Fire(NEV_WATCHSTRING, 0, reinterpret_cast<uint64_t>(&info));
  EXPECT_EQ(Arguments(), "CancelWatchString(2)\n");

  for (const char* malformed : {"r% = WaitForString(1)\n", "r% = WaitForString(1, 2)\n"}) {
    Reset();
    WaitRun run(malformed);
    run.Slices();
    EXPECT_EQ(run.run.task->State(), script::TScriptTask::kAborting) << malformed;
    EXPECT_NE(script::compiler::test::Narrow(run.run.task->FatalText()).find("Incorrect parameters to 'WaitForString'"),
              std::string::npos);
  }

  Reset();
  Answer("AddWatchString", TE_INVALID_PARAM);
  WaitRun refused("r% = WaitForString(1, \"a\")\n");
  refused.Slices();
  EXPECT_TRUE(refused.Ended());
  EXPECT_EQ(refused.Global("r%"), "-1");
}

TEST_F(ScriptWaitsTest, WaitForScreenString) {
  WaitRun none("s$ = \"x\"\ns$ = WaitForScreenString(5)\n");
  none.Slices();
  EXPECT_TRUE(none.Ended());
  EXPECT_EQ(none.Global("s$"), "");

  Reset();
  WaitRun found(
      "r% = AddWatchScreenString(\"READY\", -1)\nr% = AddWatchScreenString(\"DONE\", 2, 3, 4)\n"
      "s$ = WaitForScreenString(5)\n");
  found.Slices();
  ASSERT_TRUE(found.Running());
  WatchScreenEventInfo info{2, 1, 2, 0, u"DONE"};
  Fire(NEV_WATCHSCREENSTRING, 0, reinterpret_cast<uint64_t>(&info));
  found.Slices();
  EXPECT_TRUE(found.Ended());
  EXPECT_EQ(found.Global("s$"), "DONE");

  Reset();
  WaitRun timeout("r% = AddWatchScreenString(\"READY\", -1)\ns$ = \"x\"\ns$ = WaitForScreenString(2)\n");
  timeout.Slices();
  timeout.tick += 2001;
  timeout.Slices();
  EXPECT_TRUE(timeout.Ended());
  EXPECT_EQ(timeout.Global("s$"), "");
}

TEST_F(ScriptWaitsTest, QueryAndWaitWithoutHandlersDoNotWait) {
  WaitRun query("r% = Query(\"file?\")\na% = 1\n");
  query.Slices();
  EXPECT_TRUE(query.Ended());
  EXPECT_EQ(query.Global("r%"), "0");
  EXPECT_EQ(query.dispatch.Waits().PendingQuery(), "file?");

  WaitRun wait("On Error Resume Next\nr% = Wait\ne% = Err\n");
  wait.Slices();
  EXPECT_TRUE(wait.Ended());
  // Resume Next goes on with the next statement: the -1 is not stored.
  EXPECT_EQ(wait.Global("e%"), "3018");
  EXPECT_FALSE(wait.dispatch.Waits().Waiting());
}

TEST_F(ScriptWaitsTest, GuardedWaitsRefusedInAnEventHandler) {
  WaitRun run("On Error Resume Next\nPause 5\ne% = Err\n");
  run.run.task->EnterEventHandler();
  run.Slices();
  EXPECT_TRUE(run.Ended());
  EXPECT_EQ(run.Global("e%"), "3002");
}

// Host data as the kernel raises it for the comms input.
bool HostSends(const std::string& data) {
  DataEventInfo info{data.data(), data.size(), 0, 0};
  return Fire(NEV_COMMSINPUT, 0, reinterpret_cast<uint64_t>(&info));
}

TEST_F(ScriptWaitsTest, HostStreamCollectsOnlyWhileOpen) {
  WaitRun run(
      "OpenHostStream\nMilliPause 10\na$ = ReadHost$\nMilliPause 10\nCloseHostStream\nMilliPause 10\n"
      "OpenHostStream\nb$ = ReadHost$\nc$ = ReadHost$\n");
  EXPECT_FALSE(HostSends("before open"));
  run.Slices();
  ASSERT_TRUE(HostSends("first"));
  run.tick += 11;
  run.Slices();
  // Received, then thrown away by the close.
  ASSERT_TRUE(HostSends("dropped at close"));
  run.tick += 11;
  run.Slices();
  // Closed: the kernel no longer delivers to the stream.
  EXPECT_FALSE(HostSends("lost while closed"));
  run.tick += 11;
  run.Slices();
  EXPECT_TRUE(run.Ended());
  EXPECT_EQ(run.Global("a$"), "first");
  EXPECT_EQ(run.Global("b$"), "");
  EXPECT_EQ(run.Global("c$"), "") << "ReadHost with nothing received";
}

TEST_F(ScriptWaitsTest, HostStreamLines) {
  struct Case {
    const char* what;
    std::string script;
    std::string data;
    std::vector<std::pair<std::string, std::string>> values;
  };
  const std::vector<Case> cases = {
      {"a line ends at the carriage return, the rest stays", "a$ = ReadHostLine$\nb$ = ReadHost$\n", "abc\rdef",
       {{"a$", "abc\r"}, {"b$", "def"}}},
      {"CR LF: the line keeps the CR, the LF starts the next", "a$ = ReadHostLine$(Chr$(13) & Chr$(10))\nb$ = ReadHost$\n",
       "one\r\ntwo", {{"a$", "one\r"}, {"b$", "\ntwo"}}},
      {"an empty terminator is a carriage return", "a$ = ReadHostLine$(\"\")\n", "x\ry", {{"a$", "x\r"}}},
  };
  for (const Case& row : cases) {
    Reset();
    WaitRun run("OpenHostStream\nMilliPause 10\n" + row.script);
    run.Slices();
    ASSERT_TRUE(HostSends(row.data)) << row.what;
    run.tick += 11;
    run.Slices();
    EXPECT_TRUE(run.Ended()) << row.what;
    for (const auto& [name, value] : row.values) EXPECT_EQ(run.Global(name), value) << row.what << " " << name;
  }

  // A line read waits for the line to arrive in pieces.
  Reset();
  WaitRun pieces("OpenHostStream\na$ = ReadHostLine$\n");
  pieces.Slices();
  ASSERT_TRUE(pieces.Running());
  HostSends("ab");
  pieces.Slices();
  EXPECT_TRUE(pieces.Running());
  HostSends("c\rd");
  pieces.Slices();
  EXPECT_TRUE(pieces.Ended());
  EXPECT_EQ(pieces.Global("a$"), "abc\r");
}

TEST_F(ScriptWaitsTest, HostLineTimeOutKeepsWhatCame) {
  WaitRun run("OpenHostStream\na$ = ReadHostLine$(1000)\nb$ = ReadHost$\n");
  run.Slices();
  HostSends("partial");
  run.tick += 1000;
  run.Slices();
  EXPECT_TRUE(run.Running());
  run.tick += 1;
  run.Slices();
  EXPECT_TRUE(run.Ended());
  EXPECT_EQ(run.Global("a$"), "partial");
  EXPECT_EQ(run.Global("b$"), "partial");
}

TEST(HostStreamBuffer, HoldsAtMostOneMegabyteDroppingTheOldest) {
  HostStream stream;
  size_t dropped = 0;
  stream.Append("closed", dropped);
  stream.Open();
  EXPECT_EQ(stream.TakeAll(), "");
  const std::string block(HostStream::kCapacity - 2, 'a');
  stream.Append(block, dropped);
  EXPECT_EQ(dropped, 0u);
  stream.Append("bcde", dropped);
  EXPECT_EQ(dropped, 2u);
  const std::string all = stream.TakeAll();
  EXPECT_EQ(all.size(), HostStream::kCapacity);
  EXPECT_EQ(all.substr(all.size() - 6), "aabcde");
  // One block larger than the buffer keeps its newest bytes.
  std::string huge(HostStream::kCapacity + 10, 'x');
  huge.back() = 'z';
  stream.Append(huge, dropped);
  EXPECT_EQ(dropped, 10u);
  EXPECT_EQ(stream.TakeAll().back(), 'z');
}


// The filter the task registered for the stream, run on the data.
bool RunFilter(int32_t stream, const void** data, uint64_t* length) {
  return StandInExport<bool (*)(int32_t, const void**, uint64_t*)>("ApiKernelRunFilter")(stream, data, length);
}

// What a filter handed back to the kernel for a block.
std::string Filtered(int32_t stream, const std::string& block, bool* dropped = nullptr) {
  const void* data = block.data();
  uint64_t length = block.size();
  EXPECT_TRUE(RunFilter(stream, &data, &length));
  if (dropped) *dropped = data == nullptr;
  if (!data) return "<dropped>";
  return data == block.data() ? "<untouched>" : std::string(static_cast<const char*>(data), length);
}

constexpr const char* kHostInputHandlers =
    "Function Same(s As String) As String\nSame = s\nEnd Function\n"
    "Function Nothing(s As String) As String\nNothing = \"\"\nEnd Function\n"
    "Function Upper(s As String) As String\nUpper = UCase$(s)\nlines% = lines% + 1\nEnd Function\n";

TEST_F(ScriptWaitsTest, HostInputHandlers) {
  struct Case {
    const char* handler;
    std::string block;
    std::string passed;
  };
  const std::vector<Case> cases = {
      {"Same", "host data", "<untouched>"},
      {"Nothing", "host data", ""},
      {"Upper", "abc", "ABC"},
  };
  for (const Case& row : cases) {
    Reset();
    WaitRun run(std::string(kHostInputHandlers) + "On Event HostInput Goto " + row.handler + "\nPause 100\n");
    run.Slices();
    ASSERT_TRUE(run.Running()) << row.handler;
    EXPECT_EQ(Filtered(1, row.block), row.passed) << row.handler;
  }
}

TEST_F(ScriptWaitsTest, KeyPressHandlers) {
  struct Case {
    const char* result;
    std::string passed;
    std::string keyText;
  };
  const std::vector<Case> cases = {
      {"\"xyz\"", "<dropped>", "KbdTextM(\"xyz\")\n"},
      {"\"\"", "<dropped>", ""},
      {"0", "<untouched>", ""},
  };
  for (const Case& row : cases) {
    Reset();
    WaitRun run(std::string("Dim calls As Integer\nDim code As Integer\nDim ch As Integer\nFunction K(a%, b%, c%, d%) As Variant\nK = ") + row.result +
                "\ncalls = calls + 1\ncode = a%\nch = c%\nEnd Function\nOn Event KeyPress Goto K\nPause 100\n");
    run.Slices();
    Arguments();
    // Key code 0x41, character 'a', emulation key 5, kind 1 (pressed).
    uint8_t record[14] = {0x41, 0, 'a', 0, 5, 0, 1, 0, 0, 0, 0, 0, 0, 0};
    std::string block(reinterpret_cast<char*>(record), sizeof record);
    const void* data = block.data();
    uint64_t length = 1;
    ASSERT_TRUE(RunFilter(3, &data, &length));
    EXPECT_EQ(data == nullptr ? std::string("<dropped>") : std::string("<untouched>"), row.passed) << row.result;
    std::string arguments = Arguments();
    EXPECT_EQ(arguments.find("KbdTextM") == std::string::npos ? "" : arguments, row.keyText) << row.result;
    EXPECT_EQ(run.Global("code"), "65");
    EXPECT_EQ(run.Global("ch"), "97");

    // A key release never reaches the handler.
    record[6] = 2;
    block.assign(reinterpret_cast<char*>(record), sizeof record);
    data = block.data();
    ASSERT_TRUE(RunFilter(3, &data, &length));
    EXPECT_EQ(data, block.data());
    EXPECT_EQ(run.Global("calls"), "1");
  }
}

TEST_F(ScriptWaitsTest, MouseHandlers) {
  WaitRun run(
      "Dim got As String\nSub L(x%, y%, r%, c%, f%)\nx% = 1\nEnd Sub\n"
      "Sub R(x%, y%, r%, c%, f%)\ngot = Str$(x%) & \",\" & Str$(y%) & \",\" & Str$(r%) & \",\" & Str$(c%) & \",\" & Str$(f%)\nEnd Sub\n"
      "On Event MouseLeftDown Goto L\nOn Event MouseRightDown Goto R\nPause 100\n"
      "On Event MouseLeftDown Goto 0\nPause 100\n");
  run.Slices();
  MouseEventInfo right{1, 2, 7, 9, 0, 0};
  ASSERT_TRUE(Fire(NEV_MOUSEDOWN, 0, reinterpret_cast<uint64_t>(&right)));
  EXPECT_EQ(run.Global("got"), "7,9,1,1,10");
  // Removing MouseLeftDown silences MouseRightDown too: they share the event.
  run.tick += 100001;
  run.Slices();
  EXPECT_FALSE(Fire(NEV_MOUSEDOWN, 0, reinterpret_cast<uint64_t>(&right)));
}

TEST_F(ScriptWaitsTest, HandlerTable) {
  WaitRun twice(
      "Function F(s As String) As String\nF = s\nEnd Function\nOn Error Resume Next\n"
      "On Event HostOutput Goto F\nOn Event HostOutput Goto F\ne% = Err\nErr = 0\n"
      "On Event HostOutput Goto 0\nOn Event HostOutput Goto F\nf% = Err\n");
  twice.Slices();
  EXPECT_TRUE(twice.Ended());
  EXPECT_EQ(twice.Global("e%"), "3005");
  EXPECT_EQ(twice.Global("f%"), "0");
  // A kind outside the table changes nothing and raises nothing.
  WaitRun run("a% = 1\n");
  EXPECT_EQ(run.dispatch.Handlers().Get(17), -1);
  run.dispatch.SetEventHandler(*run.run.task, 17, 4);
  EXPECT_FALSE(run.dispatch.Handlers().Any());
  EXPECT_EQ(run.run.task->ErrorNumber(), 0);
}

TEST_F(ScriptWaitsTest, WaitEndsWhenAHandlerRan) {
  WaitRun run(
      "Function F(s As String) As String\nF = s\nEnd Function\nOn Event HostInput Goto F\nr% = Wait\n");
  run.Slices();
  ASSERT_TRUE(run.Running());
  run.Slices();
  EXPECT_TRUE(run.Running());
  Filtered(1, "x");
  run.Slices();
  EXPECT_TRUE(run.Ended());
  EXPECT_EQ(run.Global("r%"), "0") << "the kind of the handler that ran";
}

TEST_F(ScriptWaitsTest, MsgBoxInAHandlerRaises3002) {
  WaitRun run(
      "Dim e As Integer\nFunction F(s As String) As String\nOn Error Resume Next\nr% = MsgBox(\"no\")\ne = Err\nF = s\nEnd Function\n"
      "On Event HostInput Goto F\nPause 100\n");
  run.Slices();
  EXPECT_EQ(Filtered(1, "x"), "<untouched>");
  EXPECT_EQ(run.Global("e"), "3002");
}

TEST_F(ScriptWaitsTest, AHandlerLoopingForEverIsEnded) {
  WaitRun run(
      "Function F(s As String) As String\nDo While 1 = 1\nx% = 1\nLoop\nEnd Function\nOn Event HostInput Goto F\nPause 100\n");
  uint32_t handlerTick = 0;
  uint64_t steps = 0;
  // Each look at the clock moves it by 1 ms.
  run.run.task->SetHandlerClock([&] {
    ++steps;
    return handlerTick++;
  });
  run.Slices();
  Filtered(1, "x");
  EXPECT_EQ(run.run.task->State(), script::TScriptTask::kAborting);
  EXPECT_GT(steps, 5000u);
  EXPECT_LT(steps, 5010u);
  EXPECT_NE(script::compiler::test::Narrow(run.run.task->FatalText()).find("stuck in an event handler"),
            std::string::npos);
}

TEST_F(ScriptWaitsTest, AnEndedTaskLeavesNoFilterOrEventBehind) {
  {
    WaitRun run(std::string(kHostInputHandlers) + "On Event HostInput Goto Upper\nr% = WaitForKbdReady(0)\n");
    run.Slices();
    ASSERT_TRUE(run.Running());
  }
  const void* data = "x";
  uint64_t length = 1;
  EXPECT_FALSE(RunFilter(1, &data, &length));
  EXPECT_FALSE(Fire(NEV_KBDSTATECHANGE, 0));
}

TEST_F(ScriptWaitsTest, AHandlerClosingTheStreamEndsAPendingLineRead) {
  WaitRun run(
      "Function F(s As String) As String\nCloseHostStream\nF = s\nEnd Function\n"
      "On Event HostInput Goto F\nOpenHostStream\na$ = \"x\"\na$ = ReadHostLine$\nb% = 1\n");
  run.Slices();
  ASSERT_TRUE(run.Running());
  Filtered(1, "data");
  run.Slices();
  EXPECT_TRUE(run.Ended());
  EXPECT_EQ(run.Global("a$"), "");
  EXPECT_EQ(run.Global("b%"), "1");
}

}  // namespace
}  // namespace ql::basic::test
