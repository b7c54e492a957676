/*
 * Runs small hand-assembled images on the script machine and checks what is left behind: the
 * task's state, its stack, cells, result registers and reported errors. Each test emits opcodes
 * through an ImageBuilder, and the image is then read into a task and run, by RunImage or
 * directly. Tables of cases share one loop that adds the cells, a line entry and the closing END,
 * so a case supplies just the instructions it is about. Fatal faults are looked for in the task's
 * FatalText, while run-time errors such as a division by zero are counted in the reporter.
 */
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "recordingfaults.h"
#include "taskrunner.h"

namespace ql::script::test {
namespace {

using Build = std::function<void(ImageBuilder&)>;

// Type codes as they stand in the code bytes. Cells and values use the kType... codes, which
// number the types differently: String is 4 in a CONVERT operand but 1 in a global cell. A cell is
// therefore added with kTypeInteger and stored to with kInteger.
constexpr auto kInteger = OperandType::kInteger;
constexpr auto kLong = OperandType::kLong;
constexpr auto kDouble = OperandType::kDouble;
constexpr auto kString = OperandType::kString;
constexpr auto kVariant = OperandType::kVariant;

struct FatalCase {
  const char* name;
  Build build;
  const char* text;
};

TEST(ScriptMachine, FaultsOfTheImageEndTheTask) {
  const FatalCase cases[] = {
      {"Double beyond 2044 bytes",
       [](ImageBuilder& b) {
         // 511 Integers of 4 bytes make 2044 bytes. The stack holds 2048, so 4 are free and the 8
         // of a Double do not fit, though one more Integer would.
         for (int i = 0; i < 511; ++i) b.PushInteger(i);
         b.Op(Opcode::kPushImm, kDouble).Real(1.5);
       },
       "stack overflow"},
      {"opcode 2", [](ImageBuilder& b) { b.Byte(2); }, "unknown instruction"},
      {"opcode 33", [](ImageBuilder& b) { b.Byte(33); }, "unknown instruction"},
      {"opcode 40", [](ImageBuilder& b) { b.Byte(40); }, "unknown instruction"},
      {"opcode 52", [](ImageBuilder& b) { b.Byte(52); }, "unknown instruction"},
      {"opcode 255", [](ImageBuilder& b) { b.Byte(255); }, "unknown instruction"},
      {"jump past the end", [](ImageBuilder& b) { b.OpInt(Opcode::kJmp, 1000); }, "Code segment breached"},
      {"call past the end", [](ImageBuilder& b) { b.Op(Opcode::kCall).Byte(0).Int(0x7FFFFFFF); },
       "Code segment breached"},
      {"operand cut short", [](ImageBuilder& b) { b.Op(Opcode::kPushImm, kInteger).Byte(1).Byte(2); },
       "Code segment breached"},
      {"bad constant offset", [](ImageBuilder& b) { b.Op(Opcode::kPushImm, kString, 999); },
       "Constant segment breached"},
      {"constant entry longer than the segment",
       [](ImageBuilder& b) { b.Op(Opcode::kPushImm, kString, static_cast<int32_t>(b.AddString("abc") + 1)); },
       "Constant segment breached"},
      {"immediate Variant", [](ImageBuilder& b) { b.Op(Opcode::kPushImm, kVariant); }, "PUSH IMM with Variant"},
      {"Double popped as Integer",
       [](ImageBuilder& b) { b.Op(Opcode::kPushImm, kDouble).Real(2.0).Op(Opcode::kPop, kInteger); },
       "stack kind mismatch"},
      {"Integer popped as String",
       [](ImageBuilder& b) { b.PushInteger(1234).Op(Opcode::kStoreVar, kString, 0); }, "stack kind mismatch"},
      {"pop of an empty stack", [](ImageBuilder& b) { b.Op(Opcode::kPop, kDouble); }, "stack underflow"},
      {"parameter slot below the stack", [](ImageBuilder& b) { b.OpInt(Opcode::kPushParamRef, -16); },
       "stack underflow"},
      {"parameter slot above the stack",
       [](ImageBuilder& b) { b.PushInteger(0).Op(Opcode::kStoreParam, kInteger, 4); }, "stack underflow"},
      {"cell beyond the table", [](ImageBuilder& b) { b.PushInteger(1).Op(Opcode::kStoreVar, kInteger, 5); },
       "Variable table breached"},
      {"cell of another type", [](ImageBuilder& b) { b.Op(Opcode::kPushVar, kDouble, 0); },
       "Variable type mismatch"},
      {"unknown built-in", [](ImageBuilder& b) { b.OpInt(Opcode::kCallBuiltin, 1000); }, "unknown function"},
      {"DLL call without a run-time library", [](ImageBuilder& b) { b.Op(Opcode::kCallDll); },
       "unknown instruction"},
  };
  // Every case gets a fresh image and task, since a fatal error leaves the task aborting.
  for (const FatalCase& c : cases) {
    SCOPED_TRACE(c.name);
    ImageBuilder builder;
    // The constructor has already added one empty string, so the two take bytes 0 to 7 and a
    // case's "abc" starts at 8. Read from 9, its length word is made of three zero bytes and the
    // letter a, 0x61000000, far more than the 15 bytes of the segment.
    builder.AddString("");
    // The single cell, number 0, is a String. The case that stores an Integer as String thus
    // passes the cell's type check and fails on the stack kind, while loading cell 0 as Double
    // fails on the cell.
    builder.AddGlobal(kTypeString);
    builder.Line(1);
    c.build(builder);
    // In the case of the operand cut short this byte is read as the third of the four operand
    // bytes, so the operand still runs past the end. In the others it would end the task normally
    // if the fault were missed, and the state check would show it.
    builder.Op(Opcode::kEnd);
    RecordingReporter reporter;
    const auto task = RunImage(builder, reporter);
    ASSERT_TRUE(task);
    EXPECT_EQ(task->State(), TScriptTask::kAborting);
    EXPECT_EQ(Narrow(task->FatalText()), std::string("fatal error : line 1 : ") + c.text);
    // A fatal error is kept in the task and does not go through the reporter.
    EXPECT_TRUE(reporter.texts.empty());
  }
}

TEST(ScriptMachine, StackEdgeAnIntegerFillsItExactly) {
  ImageBuilder builder;
  // 512 times 4 bytes is 2048, the whole capacity: filling the last byte is allowed, and only
  // going beyond it is a fault.
  for (int i = 0; i < 512; ++i) builder.PushInteger(i);
  builder.Op(Opcode::kEnd);
  RecordingReporter reporter;
  const auto task = RunImage(builder, reporter);
  EXPECT_EQ(task->State(), TScriptTask::kEnded);
  EXPECT_EQ(task->Stack().Length(), OperandStack::kCapacity);

  ImageBuilder overflow;
  for (int i = 0; i < 511; ++i) overflow.PushInteger(i);
  overflow.Op(Opcode::kPushImm, kDouble).Real(1.5).Op(Opcode::kEnd);
  const auto failed = RunImage(overflow, reporter);
  // The refused Double leaves nothing half pushed: the length is still 511 * 4 and the top is
  // still the last Integer.
  EXPECT_EQ(failed->Stack().Length(), 2044u);
  EXPECT_EQ(failed->Stack().TopKind(), kTypeInteger);
}

TEST(ScriptMachine, OperatorsTakeTheLastPushedAsTheLeftOperand) {
  // The code of build must leave exactly one Integer on the stack. The loop stores it in cell 0
  // and compares it with result.
  struct Case {
    const char* name;
    Build build;
    int32_t result;
  };
  // Operands are pushed right to left: for 3 - 10 the 10 goes first, and swapped operands would
  // give 7 instead of -7. Integer division cuts towards zero (7 / 2 is 3), and Mod takes the sign
  // of the left operand (-7 Mod 2 is -1).
  const Case cases[] = {
      {"3 - 10", [](ImageBuilder& b) { b.PushInteger(10).PushInteger(3).Op(Opcode::kSub, kInteger); }, -7},
      {"7 / 2", [](ImageBuilder& b) { b.PushInteger(2).PushInteger(7).Op(Opcode::kDiv, kInteger); }, 3},
      {"-7 Mod 2", [](ImageBuilder& b) { b.PushInteger(2).PushInteger(-7).Op(Opcode::kMod, kInteger); }, -1},
      {"2 ^ 10", [](ImageBuilder& b) { b.PushInteger(10).PushInteger(2).Op(Opcode::kPow, kInteger); }, 1024},
      {"Long wraps", [](ImageBuilder& b) {
         // 2147483647 + 1 wraps to the smallest 32-bit value without an error. The conversion from
         // Long (1) to Integer (0) is needed because the final store accepts only an Integer, and
         // it keeps all 32 bits.
         b.Op(Opcode::kPushImm, kLong, 1).Op(Opcode::kPushImm, kLong, 2147483647).Op(Opcode::kAdd, kLong)
             .Op(Opcode::kConvert).Byte(1).Byte(0);
       }, INT32_MIN},
      {"Neg", [](ImageBuilder& b) { b.PushInteger(5).Op(Opcode::kNeg, kInteger); }, -5},
      {"Not 0", [](ImageBuilder& b) { b.PushInteger(0).Op(Opcode::kNot); }, 1},
      {"And", [](ImageBuilder& b) { b.PushInteger(3).PushInteger(0).Op(Opcode::kAnd); }, 0},
      {"Or", [](ImageBuilder& b) { b.PushInteger(3).PushInteger(0).Op(Opcode::kOr); }, 1},
      {"1.5 < 2.5", [](ImageBuilder& b) {
         // A comparison leaves an Integer whatever the type of its operands, and true is 1, not
         // -1.
         b.Op(Opcode::kPushImm, kDouble).Real(2.5).Op(Opcode::kPushImm, kDouble).Real(1.5).Op(Opcode::kCmpLt, kDouble);
       }, 1},
      {"\"b\" >= \"a\"", [](ImageBuilder& b) {
         const uint32_t a = b.AddString("a");
         const uint32_t bb = b.AddString("b");
         b.Op(Opcode::kPushImm, kString, static_cast<int32_t>(a)).Op(Opcode::kPushImm, kString, static_cast<int32_t>(bb))
             .Op(Opcode::kCmpGe, kString);
       }, 1},
      {"Variant \"12\" + 3", [](ImageBuilder& b) {
         const uint32_t twelve = b.AddString("12");
         // CONVERT takes the source code, then the target code: 0 to 5 makes the 3 a Variant, 4 to
         // 5 the text. Adding a text Variant to a number one counts, giving 15 rather than the
         // joined text "123".
         b.PushInteger(3).Op(Opcode::kConvert).Byte(0).Byte(5)
             .Op(Opcode::kPushImm, kString, static_cast<int32_t>(twelve)).Op(Opcode::kConvert).Byte(4).Byte(5)
             .Op(Opcode::kAdd, kVariant).Op(Opcode::kConvert).Byte(5).Byte(0);
       }, 15},
      {"Double 2.7 to Integer", [](ImageBuilder& b) { b.Op(Opcode::kPushImm, kDouble).Real(2.7).Op(Opcode::kConvert).Byte(3).Byte(0); }, 2},
      {"JMP_FALSE on nonzero continues", [](ImageBuilder& b) {
         // Address 0 is the start of this very code, so a jump wrongly taken would loop and never
         // reach the 42.
         b.PushInteger(1).OpInt(Opcode::kJmpFalse, 0).PushInteger(42);
       }, 42},
      {"JMP_TRUE jumps", [](ImageBuilder& b) {
         b.PushInteger(5).PushInteger(1);
         // The operand follows the one-byte opcode. The two pushes take 6 bytes each, so the jump
         // is at 12, its operand at 13, and the patched target is 25, just behind the push of 6.
         const uint32_t jump = b.Here() + 1;
         // Falling through would replace the 5 by a 6, so the result tells which way was taken.
         b.OpInt(Opcode::kJmpTrue, 0).Op(Opcode::kPop, kInteger).PushInteger(6);
         b.Patch(jump, static_cast<int32_t>(b.Here()));
       }, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ImageBuilder builder;
    builder.AddGlobal(kTypeInteger);
    builder.Line(1);
    c.build(builder);
    // The store pops the result, so the empty stack checked below shows that the operators and
    // jumps consumed all their operands.
    builder.Op(Opcode::kStoreVar, kInteger, 0).Op(Opcode::kEnd);
    RecordingReporter reporter;
    const auto task = RunImage(builder, reporter);
    EXPECT_EQ(task->State(), TScriptTask::kEnded) << Narrow(task->FatalText());
    EXPECT_EQ(IntegerAt(*task, 0), c.result);
    EXPECT_EQ(task->Stack().Length(), 0u);
  }
}

// Every conversion between two number types gives what the Variant rules
// give for the same value: the same result and the same errors reported.
TEST(ScriptMachine, ConversionsBetweenNumbersFollowTheVariantRules) {
  // The values are kept as double because it holds every 32-bit integer exactly. Single sources
  // are narrowed once, in the same way for the reference and for the code.
  struct Source {
    OperandType code;
    ValueType type;
    std::vector<double> values;
  };
  // The values sit at the edges of the types: 16777217 is 2^24 + 1, the first whole number a
  // Single cannot hold; 3e38 fits a Single but no Long; 1e300 is too large for a Single and 1e-300
  // too small.
  const Source sources[] = {
      {kInteger, kTypeInteger, {0, -7, 32767}},
      {kLong, kTypeLong, {0, -7, 16777217, 2147483647, -2147483648.0}},
      {OperandType::kSingle, kTypeSingle, {2.75, -2.5, 1e10, 3e38}},
      {kDouble, kTypeDouble, {2.7, -2.5, 1e10, -2147483648.0, 1e300, 1e-300}},
  };
  const std::pair<OperandType, ValueType> targets[] = {
      {kInteger, kTypeInteger}, {kLong, kTypeLong}, {OperandType::kSingle, kTypeSingle}, {kDouble, kTypeDouble}};
  // Summed over all pairs so that the test cannot pass without a single overflow having been
  // compared.
  size_t overflows = 0;
  for (const Source& source : sources) {
    for (const double number : source.values) {
      for (const auto& [targetCode, target] : targets) {
        SCOPED_TRACE(std::to_string(source.type) + " " + std::to_string(number) + " to " + std::to_string(target));
        RecordingFaults faults;
        ScriptVariant reference(faults);
        ImageBuilder builder;
        const uint32_t cell = builder.AddGlobal(target);
        builder.Line(1);
        switch (source.type) {
          case kTypeSingle:
            reference.SetSingle(static_cast<float>(number));
            builder.Op(Opcode::kPushImm, source.code).Float(static_cast<float>(number));
            break;
          case kTypeDouble:
            reference.SetDouble(number);
            builder.Op(Opcode::kPushImm, source.code).Real(number);
            break;
          // Integer and Long both carry a 32-bit operand, so one branch serves them.
          default:
            reference.SetLong(static_cast<int32_t>(number));
            builder.Op(Opcode::kPushImm, source.code, static_cast<int32_t>(number));
            break;
        }
        builder.Op(Opcode::kConvert).Byte(static_cast<uint8_t>(source.code)).Byte(static_cast<uint8_t>(targetCode));
        builder.Op(Opcode::kStoreVar, targetCode, static_cast<int32_t>(cell)).Op(Opcode::kEnd);
        RecordingReporter reporter;
        const auto task = RunImage(builder, reporter);
        // An overflow is reported but not fatal: the script still stores a value and reaches its
        // END.
        ASSERT_EQ(task->State(), TScriptTask::kEnded) << Narrow(task->FatalText());
        ScriptValue value = task->Variables().Load(target, cell);
        // The reference is converted only here, and that is when it records its errors, so they
        // must be counted after this switch. Integer and Long targets share ToInteger.
        switch (target) {
          case kTypeSingle: EXPECT_EQ(value.single, reference.ToSingle()); break;
          case kTypeDouble: EXPECT_EQ(value.real, reference.ToDouble()); break;
          default: EXPECT_EQ(value.whole, reference.ToInteger()); break;
        }
        EXPECT_EQ(reporter.texts.size(), faults.errors.size());
        overflows += faults.errors.size();
      }
    }
  }
  // The values out of a target's range were among them.
  EXPECT_GT(overflows, 0u);
}

TEST(ScriptMachine, ConversionsToText) {
  ImageBuilder builder;
  const uint32_t s = builder.AddGlobal(kTypeString);
  const uint32_t v = builder.AddGlobal(kTypeVariant);
  builder.Line(1);
  // From Single (2) to String (4). A million already comes out in exponent form, with three
  // exponent digits.
  builder.Op(Opcode::kPushImm, OperandType::kSingle).Float(1000000.0f).Op(Opcode::kConvert).Byte(2).Byte(4);
  builder.Op(Opcode::kStoreVar, kString, static_cast<int32_t>(s));
  builder.Op(Opcode::kPushImm, kDouble).Real(0.1).Op(Opcode::kConvert).Byte(3).Byte(5);
  builder.Op(Opcode::kStoreVar, kVariant, static_cast<int32_t>(v)).Op(Opcode::kEnd);
  RecordingReporter reporter;
  const auto task = RunImage(builder, reporter);
  EXPECT_EQ(TextAt(*task, s), "1E+006");
  EXPECT_EQ(TextAt(*task, v), "0.1");
  // Becoming a Variant keeps the number a Double; the "0.1" above is only how it reads as text.
  EXPECT_EQ(task->Variables().Check(v, kTypeVariant, 0, false)->variant->Kind(), kVariantDouble);
}

TEST(ScriptMachine, ResultRegisters) {
  ImageBuilder builder;
  builder.AddGlobal(kTypeInteger);
  builder.AddGlobal(kTypeString);
  const uint32_t hi = builder.AddString("hi");
  builder.Line(1);
  builder.Op(Opcode::kPushImm, kString, static_cast<int32_t>(hi)).Op(Opcode::kStoreResult, kString).Byte(2);
  // PUSH RESULT has no type operand: the register remembers the kind of what was stored, here a
  // String.
  builder.Op(Opcode::kPushResult).Byte(2).Op(Opcode::kStoreVar, kString, 1);
  // Register 7 does nothing: the value stays on the stack; register 4 pushes nothing.
  builder.PushInteger(9).Op(Opcode::kStoreResult, kInteger).Byte(7).Op(Opcode::kPushResult).Byte(4);
  // What arrives in cell 0 is the 9 that register 7 left on the stack. Anything pushed by register
  // 4 would lie above it and be stored instead.
  builder.Op(Opcode::kStoreVar, kInteger, 0).Op(Opcode::kEnd);
  RecordingReporter reporter;
  const auto task = RunImage(builder, reporter);
  EXPECT_EQ(task->State(), TScriptTask::kEnded) << Narrow(task->FatalText());
  EXPECT_EQ(TextAt(*task, 1), "hi");
  EXPECT_EQ(IntegerAt(*task, 0), 9);
  // Nothing was stored in register 0, so it still has its starting value, an Integer 0.
  EXPECT_EQ(task->Result(0).type, kTypeInteger);
  EXPECT_EQ(task->Result(0).whole, 0);
}

// Function F(a, b, c) = a * 100 + c, called with the cells 0, 1 and 2.
TEST(ScriptMachine, ProcedureCallingConvention) {
  ImageBuilder builder;
  // Cells 0 to 2 are the arguments and cell 3 takes the function's result.
  for (int i = 0; i < 4; ++i) builder.AddGlobal(kTypeInteger);
  builder.Line(1);
  builder.PushInteger(1).Op(Opcode::kStoreVar, kInteger, 0);
  builder.PushInteger(2).Op(Opcode::kStoreVar, kInteger, 1);
  builder.PushInteger(3).Op(Opcode::kStoreVar, kInteger, 2);
  // An error that nothing traps leaves its number; the call clears it.
  builder.PushInteger(0).PushInteger(1).Op(Opcode::kDiv, kInteger).Op(Opcode::kPop, kInteger);
  // The frame goes first, then the arguments from last to first, as cell numbers and not values.
  builder.Line(2).Op(Opcode::kPushCallFrame).PushInteger(2).PushInteger(1).PushInteger(0);
  // The target address follows the opcode and one more byte. It is patched once the procedure's
  // address is known.
  const uint32_t call = builder.Here() + 2;
  builder.Op(Opcode::kCall).Byte(0).Int(0);
  builder.Op(Opcode::kStoreVar, kInteger, 3).Op(Opcode::kEnd);
  // The procedure lies behind the END of the main code, which therefore can only enter it by the
  // call.
  builder.Patch(call, static_cast<int32_t>(builder.Here()));
  builder.Line(10).Op(Opcode::kEnter).Op(Opcode::kNewLocal, kInteger);
  // Parameters are 4 bytes apart below the frame: a at -16, b at -20, c at -24. The slots hold
  // cell numbers and the load follows them, so this computes 1 * 100 + 3 = 103; the bare numbers 0
  // and 2 would give 2.
  builder.Op(Opcode::kPushParam, kInteger, -24).Op(Opcode::kPushImm, kInteger, 100)
      .Op(Opcode::kPushParam, kInteger, -16).Op(Opcode::kMul, kInteger).Op(Opcode::kAdd, kInteger);
  builder.Op(Opcode::kStoreLocal, kInteger, 0);
  // Register 0 carries the function's value: the return drops the three arguments and leaves that
  // value for the caller's store.
  builder.Op(Opcode::kPushLocal, kInteger, 0).Op(Opcode::kStoreResult, kInteger).Byte(0);
  // The teardown mirrors the entry: the local goes before the frame is left.
  builder.OpInt(Opcode::kFreeLocals, 1).Op(Opcode::kLeave).OpInt(Opcode::kReturnFunc, 3);
  RecordingReporter reporter;
  const auto task = RunImage(builder, reporter);
  EXPECT_EQ(task->State(), TScriptTask::kEnded) << Narrow(task->FatalText());
  EXPECT_EQ(IntegerAt(*task, 3), 103);
  EXPECT_EQ(task->Stack().Length(), 0u);
  // Only the four globals remain, so the local's cell was released.
  EXPECT_EQ(task->Variables().Top(), 4u);
  EXPECT_TRUE(task->History().Empty());
  EXPECT_EQ(task->ErrorNumber(), 0);
  EXPECT_EQ(reporter.texts.size(), 1u);
}

TEST(ScriptMachine, ASliceRunsAtMost8000Instructions) {
  ImageBuilder builder;
  // The jump goes to its own address, so the code never ends by itself and only the slice limit
  // returns control.
  builder.Line(1).OpInt(Opcode::kJmp, 0);
  std::optional<CompiledScriptImage> image = CompiledScriptImage::Read(builder.Build());
  RecordingReporter reporter;
  TScriptTask task(std::move(*image), reporter);
  EXPECT_EQ(task.Run(), 8000u);
  EXPECT_EQ(task.State(), TScriptTask::kRunning);
}

// A task that has run the builder's code (without its END) and still runs.
std::unique_ptr<TScriptTask> Prepared(ImageBuilder& builder, uint32_t instructions, RecordingReporter& reporter) {
  // This END is there but not executed: the task stops just in front of it, so it is still running
  // when a test pops from its stack.
  builder.Op(Opcode::kEnd);
  auto task = std::make_unique<TScriptTask>(*CompiledScriptImage::Read(builder.Build()), reporter);
  // The count must equal the number of instructions emitted; one more would run the END and fail
  // the state check. EXPECT is used since a gtest ASSERT cannot stand in a function that returns a
  // value.
  EXPECT_EQ(task->Run(instructions), instructions);
  EXPECT_EQ(task->State(), TScriptTask::kRunning);
  return task;
}

TEST(ScriptMachine, WhatBuiltinsTakeFromTheStack) {
  ImageBuilder builder;
  const uint32_t ab = builder.AddString("ab");
  const uint32_t number = builder.AddString("2.5");
  builder.Line(1);
  // Two arguments: the text "ab", then cell 5 by reference.
  builder.PushInteger(5).Op(Opcode::kPushImm, kString, static_cast<int32_t>(ab));
  // The kind words follow the values, also last argument first, and the count comes on top.
  // Popping thus meets 2, then 1 and 0x82, then "ab" and 5.
  builder.PushInteger(0x82).PushInteger(1).PushInteger(2);
  builder.Op(Opcode::kPushImm, kString, static_cast<int32_t>(number));
  builder.Op(Opcode::kPushImm, kDouble).Real(-3.9);
  builder.PushInteger(7);
  RecordingReporter reporter;
  const auto task = Prepared(builder, 8, reporter);
  EXPECT_EQ(task->Stack().TopKind(), kTypeInteger);
  // Turns the 7 on top into text in place; the pop below reads it back as a number.
  task->ConvertTop(static_cast<uint8_t>(OperandType::kString));
  EXPECT_EQ(task->Stack().TopKind(), kTypeString);
  EXPECT_EQ(task->PopAsInteger(), 7);
  // A Double is cut towards zero, -3.9 to -3, but the text "2.5" popped next is rounded to 3.
  EXPECT_EQ(task->PopAsInteger(), -3);
  EXPECT_EQ(task->PopAsInteger(), 3);
  const BuiltinArgList args = task->PopArgList();
  ASSERT_EQ(args.Count(), 2);
  EXPECT_EQ(args.Text(0), "ab");
  EXPECT_EQ(args.KindWord(1), 0x82);
  EXPECT_EQ(args.Whole(1), 5);
  EXPECT_EQ(task->Stack().Length(), 0u);
  EXPECT_EQ(task->State(), TScriptTask::kRunning);

  // With the stack now empty the list comes back empty and the task holds the fatal error, so a
  // caller has to look at the state and not just at the count.
  const BuiltinArgList none = task->PopArgList();
  EXPECT_EQ(none.Count(), 0);
  EXPECT_EQ(Narrow(task->FatalText()), "fatal error : line 1 : stack underflow");
}

TEST(ScriptMachine, AnArgumentCountBeyondTheStackReadsNothing) {
  ImageBuilder builder;
  builder.Line(1).PushInteger(1).PushInteger(1).PushInteger(1000);
  RecordingReporter reporter;
  const auto task = Prepared(builder, 3, reporter);
  EXPECT_EQ(task->PopArgList().Count(), 0);
  EXPECT_EQ(task->State(), TScriptTask::kAborting);
  // Only the count itself was popped: 12 bytes less 4. The two Integers below stay untouched.
  EXPECT_EQ(task->Stack().Length(), 8u);
}

// Code of random bytes, biased to valid opcodes and small operands, over
// globals of every type: whatever it does, the machine reads and writes
// only what it owns (the sanitizers watch) and ends or keeps running.
TEST(ScriptMachine, RandomCodeNeverFaultsTheProcess) {
  // The fixed seed makes every run produce the same programs, so a failing round can be repeated.
  std::mt19937 random(83);
  for (int round = 0; round < 3000; ++round) {
    ImageBuilder builder;
    builder.AddString("text");
    for (uint32_t type = kTypeString; type <= kTypeVariant; ++type) {
      builder.AddGlobal(type);
      // Also an array cell of each type, with two dimensions for odd type codes and one for even
      // ones.
      builder.AddGlobal(type, 1 + type % 2);
    }
    builder.Line(1);
    const int length = 8 + static_cast<int>(random() % 120);
    for (int i = 0; i < length; ++i) {
      const uint32_t pick = random() % 4;
      // A quarter of the bytes are arbitrary, a quarter lie from 1 to 51, and half are 0 to 7,
      // small enough to serve as type codes, registers or low cell numbers.
      builder.Byte(static_cast<uint8_t>(pick == 0 ? random() % 256 : pick == 1 ? 1 + random() % 51 : random() % 8));
    }
    RecordingReporter reporter;
    // Only the code is random; the header and tables are well formed, so the image can be read and
    // the faults arise while running. No END is added, so code may also run off its end.
    auto task = std::make_unique<TScriptTask>(*CompiledScriptImage::Read(builder.Build()), reporter);
    // Random jumps can loop for ever, hence the limit of three slices; a task still running then
    // is accepted.
    for (int slice = 0; slice < 3 && task->State() == TScriptTask::kRunning; ++slice) task->Run();
    EXPECT_LE(reporter.texts.size(), 1u);
  }
}

}  // namespace
}  // namespace ql::script::test
