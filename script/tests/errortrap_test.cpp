/*
 * Assembles small instruction images by hand, runs each as a task and checks whether an error is
 * reported, trapped, resumed from or fatal. Script wraps the image builder in chained steps; jumps
 * to labels are written with a zero target and filled in once the label is placed. Each scenario
 * gets a new builder with three Integer globals and is judged by its reports, globals, final state
 * and fatal text. The call depth limit is tested from both sides.
 */
#include <gtest/gtest.h>

#include <functional>

#include "taskrunner.h"

namespace ql::script::test {
namespace {

constexpr auto kInteger = OperandType::kInteger;

// A script of three Integer globals g0 to g2.
class Script {
 public:
  explicit Script(ImageBuilder& b) : b_(b) {}

  Script& Line(uint32_t line) {
    b_.Line(line);
    return *this;
  }
  // 1 / 0, stored into the cell: error 11 and the quotient 0.
  Script& DivideByZero(uint32_t cell) {
    // The divisor is pushed first: kDiv divides the value on top by the one beneath it.
    b_.PushInteger(0).PushInteger(1).Op(Opcode::kDiv, kInteger).Op(Opcode::kStoreVar, kInteger, static_cast<int32_t>(cell));
    return *this;
  }
  Script& Set(uint32_t cell, int32_t value) {
    b_.PushInteger(value).Op(Opcode::kStoreVar, kInteger, static_cast<int32_t>(cell));
    return *this;
  }
  Script& Frame() {
    b_.Op(Opcode::kPushCallFrame);
    return *this;
  }
  // On Error to a label bound later by Label(name).
  Script& OnError(const char* label) { return Forward(Opcode::kOnError, label); }
  // For settings such as kResumeNext, which are complete values and need no patching.
  Script& OnError(uint32_t setting) {
    b_.OpInt(Opcode::kOnError, static_cast<int32_t>(setting));
    return *this;
  }
  Script& Resume(uint32_t target) {
    b_.OpInt(Opcode::kResume, static_cast<int32_t>(target));
    return *this;
  }
  // A call of a procedure without arguments at a label bound later.
  Script& Call(const char* label) {
    // The byte after kCall comes before the target address, so the place to patch is taken only
    // after it is written.
    b_.Op(Opcode::kPushCallFrame).Op(Opcode::kCall).Byte(0);
    return Patchable(label);
  }
  Script& Enter() {
    b_.Op(Opcode::kEnter);
    return *this;
  }
  Script& ReturnSub() {
    b_.Op(Opcode::kLeave).OpInt(Opcode::kReturnSub, 0);
    return *this;
  }
  Script& End() {
    b_.Op(Opcode::kEnd);
    return *this;
  }
  // Fills in the jumps recorded so far under this name. A label must therefore be placed after the
  // jumps that use it; a jump added later would keep target 0.
  Script& Label(const std::string& name) {
    for (const auto& [label, at] : patches_)
      if (label == name) b_.Patch(at, static_cast<int32_t>(b_.Here()));
    return *this;
  }

 private:
  Script& Forward(Opcode op, const char* label) {
    b_.Op(op);
    return Patchable(label);
  }
  Script& Patchable(const char* label) {
    // The offset is noted before the placeholder is written, so it points at the word that Patch
    // overwrites.
    patches_.emplace_back(label, b_.Here());
    b_.Int(0);
    return *this;
  }

  // Held by reference: the builder must outlive the Script.
  ImageBuilder& b_;
  std::vector<std::pair<std::string, uint32_t>> patches_;
};

struct TrapCase {
  const char* name;
  std::function<void(Script&, ImageBuilder&)> build;
  std::vector<std::u16string> reports;
  std::array<int32_t, 3> globals;
  TScriptTask::TaskState state;
  std::string fatal;
  // Errors counted as reported but not shown.
  int32_t unshown = 0;
};

TEST(ScriptErrorTrap, Scenarios) {
  const TrapCase cases[] = {
      {"untrapped division by zero",
       [](Script& s, ImageBuilder&) { s.Line(1).DivideByZero(0).Line(2).Set(1, 7).End(); },
       {u"Error #11 on line 1\nDivision by zero"}, {0, 7, 0}, TScriptTask::kEnded, ""},
      {"the second unhandled error shows nothing",
       [](Script& s, ImageBuilder&) { s.Line(1).DivideByZero(0).Line(2).DivideByZero(1).Line(3).Set(2, 5).End(); },
       {u"Error #11 on line 1\nDivision by zero"}, {0, 0, 5}, TScriptTask::kEnded, "", 1},
      {"an error in an included file names it",
       [](Script& s, ImageBuilder& b) {
         const uint32_t inc = b.AddString("inc.cvl", true);
         s.Line(1).Set(0, 1);
         b.File(inc);
         s.Line(3).DivideByZero(1).End();
       },
       {u"Error #11 on line 3\nin file inc.cvl\nDivision by zero"}, {1, 0, 0}, TScriptTask::kEnded, ""},
      {"On Error Resume Next across a call",
       [](Script& s, ImageBuilder&) {
         s.Line(1).Frame().OnError(kResumeNext);
         s.Line(2).Call("Q");
         s.Line(3).Set(0, 1).End();
         s.Label("Q").Line(10).Enter().DivideByZero(1).Line(11).Set(2, 5).ReturnSub();
       },
       {}, {1, 0, 0}, TScriptTask::kEnded, ""},
      {"an error in P's handler is caught by P's caller",
       [](Script& s, ImageBuilder&) {
         s.Line(1).Frame().OnError("main handler");
         s.Line(2).Call("P");
         s.Line(3).Set(1, 1).End();
         s.Label("main handler").Line(4).Set(0, 77).Resume(kResumeNext);
         s.Label("P").Line(10).Enter().OnError("P handler");
         s.Line(11).DivideByZero(2).Line(12).ReturnSub();
         s.Label("P handler").Line(13).DivideByZero(2).Line(14).Resume(kResumeNext);
       },
       {}, {77, 1, 0}, TScriptTask::kEnded, ""},
      {"Resume without an error",
       [](Script& s, ImageBuilder&) { s.Line(1).Frame().Line(2).Resume(kResumeNext).Line(3).Set(0, 3).End(); },
       {u"Error #20 on line 2\nResume without error"}, {3, 0, 0}, TScriptTask::kEnded, ""},
      {"Resume without an error is trapped like any other",
       [](Script& s, ImageBuilder&) {
         s.Line(1).Frame().OnError(kResumeNext).Line(2).Resume(kResumeRetry).Set(1, 9).Line(3).Set(0, 3).End();
       },
       {}, {3, 0, 0}, TScriptTask::kEnded, ""},
      {"a handler that leaves without Resume",
       [](Script& s, ImageBuilder&) {
         s.Line(1).Frame();
         s.Line(2).Call("P");
         s.Line(3).Set(0, 1).End();
         s.Label("P").Line(10).Enter().OnError("handler");
         s.Line(11).Resume(kResumeNext).Set(1, 5);
         s.Label("handler").Line(12).ReturnSub();
       },
       {u"Error #19 on line 12\nNo resume"}, {1, 0, 0}, TScriptTask::kEnded, ""},
      {"Resume retries the failing statement",
       [](Script& s, ImageBuilder& b) {
         s.Line(1).Frame().OnError("handler");
         // g1 = 1 / g0: fails while g0 is 0.
         s.Line(2);
         b.Op(Opcode::kPushVar, kInteger, 0).PushInteger(1).Op(Opcode::kDiv, kInteger).Op(Opcode::kStoreVar, kInteger, 1);
         s.Line(3).End();
         s.Label("handler").Line(4).Set(0, 1).Resume(kResumeRetry);
       },
       {}, {1, 1, 0}, TScriptTask::kEnded, ""},
      {"a fatal error in an included file",
       [](Script& s, ImageBuilder& b) {
         const uint32_t inc = b.AddString("inc.cvl", true);
         s.Line(1).Set(0, 1);
         b.File(inc);
         s.Line(7);
         b.Byte(2);
       },
       {}, {1, 0, 0}, TScriptTask::kAborting, "fatal error : in file inc.cvl line 7 : unknown instruction"},
      {"a fatal error in the main script",
       [](Script& s, ImageBuilder& b) {
         s.Line(7);
         b.Byte(2);
       },
       {}, {0, 0, 0}, TScriptTask::kAborting, "fatal error : line 7 : unknown instruction"},
      {"the 51st nested call",
       [](Script& s, ImageBuilder& b) {
         s.Line(1);
         // The target 0 is the start of this same code, so the call repeats itself until the
         // history is full.
         b.Op(Opcode::kPushCallFrame).Op(Opcode::kCall).Byte(0).Int(0);
       },
       {}, {0, 0, 0}, TScriptTask::kAborting, "fatal error : line 1 : Too many nested calls"},
  };
  for (const TrapCase& c : cases) {
    SCOPED_TRACE(c.name);
    ImageBuilder builder;
    for (int i = 0; i < 3; ++i) builder.AddGlobal(kTypeInteger);
    // File 0 stands for the main script, whose errors are reported without a file name.
    builder.File(0);
    Script script(builder);
    c.build(script, builder);
    RecordingReporter reporter;
    const auto task = RunImage(builder, reporter);
    ASSERT_TRUE(task);
    EXPECT_EQ(task->State(), c.state) << Narrow(task->FatalText());
    EXPECT_EQ(Narrow(task->FatalText()), c.fatal);
    EXPECT_EQ(reporter.texts, c.reports);
    for (const std::u16string& caption : reporter.captions) EXPECT_EQ(caption, u"Script Run Time Error");
    for (uint32_t i = 0; i < 3; ++i) EXPECT_EQ(IntegerAt(*task, i), c.globals[i]) << "g" << i;
    // A fatal error counts as a report though the reporter receives no text for it. For two
    // unhandled divisions the sum is 1 shown + 0 fatal + 1 unshown = 2.
    EXPECT_EQ(task->ReportCount(), static_cast<int32_t>(reporter.texts.size()) + (c.fatal.empty() ? 0 : 1) + c.unshown);
    // What a trapped statement had pushed went with it: nothing is left at
    // the end.
    if (c.state == TScriptTask::kEnded) {
      EXPECT_EQ(task->Stack().Length(), 0u);
    }
  }
}

TEST(ScriptErrorTrap, FiftyNestedCallsAreAllowed) {
  ImageBuilder builder;
  builder.Line(1);
  // 50 calls, each of the code right after it.
  for (int i = 0; i < 50; ++i) {
    // Each round emits 7 bytes: two instructions, one byte and a four-byte target. Here() + 7 is
    // thus the start of the next round.
    const int32_t next = static_cast<int32_t>(builder.Here() + 7);
    builder.Op(Opcode::kPushCallFrame).Op(Opcode::kCall).Byte(0).Int(next);
  }
  builder.Op(Opcode::kEnd);
  RecordingReporter reporter;
  const auto task = RunImage(builder, reporter);
  EXPECT_EQ(task->State(), TScriptTask::kEnded) << Narrow(task->FatalText());
  // Nothing returns, so all fifty frames are still there, with indexes 0 to 49.
  EXPECT_EQ(task->History().Top(), 49);
}

}  // namespace
}  // namespace ql::script::test
