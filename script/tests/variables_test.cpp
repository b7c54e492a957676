/*
 * Assembles small images op by op, runs them on a task and then looks into the task's table of
 * variables. Helpers push the arguments of the array built-ins in the order these take them, with
 * the cell number last. Globals are numbered from 0 and locals follow them in the same table,
 * which is why a local can be inspected by a table number as well. Run-time errors go to the
 * reporter and the script still ends normally; fatal ones leave the task aborting with a text that
 * names the line.
 */
#include <gtest/gtest.h>

#include <functional>

#include "script/builtinlist.h"
#include "taskrunner.h"

namespace ql::script::test {
namespace {

constexpr auto kInteger = OperandType::kInteger;
constexpr auto kDouble = OperandType::kDouble;

// ReDim of cell with the bounds in source order (lower, upper per dimension).
void ReDim(ImageBuilder& b, uint32_t cell, std::initializer_list<std::pair<int32_t, int32_t>> bounds) {
  // The count pushed after the bounds is two per dimension, not the number of dimensions: 0 To 3,
  // 0 To 5 on cell a pushes 0, 3, 0, 5, 4, a.
  for (const auto& [lower, upper] : bounds) b.PushInteger(lower).PushInteger(upper);
  b.PushInteger(static_cast<int32_t>(bounds.size() * 2)).PushInteger(static_cast<int32_t>(cell));
  b.OpInt(Opcode::kCallBuiltin, builtin::kReDim);
}

// Stores value into the element of the subscripts (source order).
void StoreElement(ImageBuilder& b, uint32_t cell, int32_t value, std::initializer_list<int32_t> subscripts) {
  // The value goes below the subscripts: storing 99 at (1, 2) pushes 99, 1, 2, then the count 2
  // and the cell.
  b.PushInteger(value);
  for (int32_t s : subscripts) b.PushInteger(s);
  b.PushInteger(static_cast<int32_t>(subscripts.size())).PushInteger(static_cast<int32_t>(cell));
  b.OpInt(Opcode::kCallBuiltin, builtin::kStoreElement);
}

// Loads the element of the subscripts into the Integer cell target.
void LoadElement(ImageBuilder& b, uint32_t cell, uint32_t target, std::initializer_list<int32_t> subscripts) {
  for (int32_t s : subscripts) b.PushInteger(s);
  b.PushInteger(static_cast<int32_t>(subscripts.size())).PushInteger(static_cast<int32_t>(cell));
  b.OpInt(Opcode::kCallBuiltin, builtin::kLoadElement);
  // The built-in leaves the element on the stack, and this store takes it off as an Integer, so
  // the helper suits Integer arrays only.
  b.Op(Opcode::kStoreVar, kInteger, static_cast<int32_t>(target));
}

// The result refers to the live cell, not a copy, so later stores show through it and the task
// must outlive it.
const ScriptCell& Cell(TScriptTask& task, uint32_t number) { return *task.Variables().Check(number, kTypeNone, -1, false); }

TEST(ScriptArrays, TwoDimensionsAddressTheLastSubscriptFastest) {
  ImageBuilder builder;
  const uint32_t a = builder.AddGlobal(kTypeInteger, 2);
  const uint32_t x = builder.AddGlobal(kTypeInteger);
  builder.Line(1);
  ReDim(builder, a, {{0, 3}, {0, 5}});
  StoreElement(builder, a, 99, {1, 2});
  LoadElement(builder, a, x, {1, 2});
  builder.Op(Opcode::kEnd);
  RecordingReporter reporter;
  const auto task = RunImage(builder, reporter);
  ASSERT_EQ(task->State(), TScriptTask::kEnded) << Narrow(task->FatalText());
  const ScriptCell& cell = Cell(*task, a);
  // The cell keeps its bounds in reverse, the last dimension first, so bounds[0] is 0 To 5. There
  // are 4 * 6 = 24 elements, and (1, 2) is element 1 * 6 + 2 = 8.
  EXPECT_EQ(cell.elementCount, 24u);
  EXPECT_EQ(cell.bounds[0].upper, 5);
  EXPECT_EQ(cell.bounds[1].upper, 3);
  EXPECT_EQ(cell.elements[8].whole, 99);
  EXPECT_EQ(IntegerAt(*task, x), 99);
  // Bound counts dimensions from 1 in source order, opposite to the bounds stored in the cell.
  EXPECT_EQ(task->Variables().Bound(a, 1, true), 3);
  EXPECT_EQ(task->Variables().Bound(a, 2, true), 5);
  EXPECT_EQ(task->Variables().Bound(a, 2, false), 0);
  // Called only for its error: the array has two dimensions, so asking for a third sets error 9.
  task->Variables().Bound(a, 3, true);
  EXPECT_EQ(task->ErrorNumber(), 9);
}

TEST(ScriptArrays, BoundsAndSubscriptErrors) {
  struct Case {
    const char* name;
    std::function<void(ImageBuilder&, uint32_t array, uint32_t x)> build;
    std::vector<std::u16string> reports;
    int32_t x;
    int32_t lower;
    int32_t upper;
    uint32_t elements;
  };
  // An array that is never given bounds has 0 To 10, thus 11 elements. Reversed bounds are
  // reported and then reduced to the lower one, so 5 To 2 leaves 5 To 5 with a single element.
  const Case cases[] = {
      {"default 0 To 10", [](ImageBuilder&, uint32_t, uint32_t) {}, {}, 0, 0, 10, 11},
      {"ReDim -5 To 5, element -5 is element 0",
       [](ImageBuilder& b, uint32_t a, uint32_t x) {
         // The lower bound is subtracted from the subscript, so -5 becomes element -5 - -5 = 0.
         ReDim(b, a, {{-5, 5}});
         StoreElement(b, a, 7, {-5});
         LoadElement(b, a, x, {-5});
       },
       {},
       7, -5, 5, 11},
      {"ReDim 5 To 2", [](ImageBuilder& b, uint32_t a, uint32_t) { ReDim(b, a, {{5, 2}}); },
       {u"Error #3001 on line 1\nLower bound > upper bound"}, 0, 5, 5, 1},
      {"subscript 11 of 0 To 10 reads element 0",
       [](ImageBuilder& b, uint32_t a, uint32_t x) {
         // Element 0 gets a value other than zero, so that the read after the reported error can
         // be told from an untouched x.
         StoreElement(b, a, 4, {0});
         LoadElement(b, a, x, {11});
       },
       {u"Error #9 on line 1\nSubscript out of range"}, 4, 0, 10, 11},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ImageBuilder builder;
    const uint32_t a = builder.AddGlobal(kTypeInteger, 1);
    const uint32_t x = builder.AddGlobal(kTypeInteger);
    builder.Line(1);
    c.build(builder, a, x);
    builder.Op(Opcode::kEnd);
    RecordingReporter reporter;
    const auto task = RunImage(builder, reporter);
    // Holds for the rows with a report too: a run-time error does not stop the script.
    ASSERT_EQ(task->State(), TScriptTask::kEnded) << Narrow(task->FatalText());
    EXPECT_EQ(reporter.texts, c.reports);
    EXPECT_EQ(IntegerAt(*task, x), c.x);
    const ScriptCell& cell = Cell(*task, a);
    EXPECT_EQ(cell.bounds[0].lower, c.lower);
    EXPECT_EQ(cell.bounds[0].upper, c.upper);
    EXPECT_EQ(cell.elementCount, c.elements);
  }
}

TEST(ScriptArrays, LocalArraysAndStringElements) {
  ImageBuilder builder;
  const uint32_t s = builder.AddGlobal(kTypeString);
  const uint32_t text = builder.AddString("element");
  // Both dimensions keep the default 0 To 10, because no ReDim follows.
  builder.Line(1).Op(Opcode::kEnter).Op(Opcode::kNewLocalArray, OperandType::kString, 2);
  builder.Op(Opcode::kPushImm, OperandType::kString, static_cast<int32_t>(text));
  // The final 0 is the number of the local within its procedure, not of the table cell; s already
  // has table number 0, so the local is cell 1 when inspected below.
  builder.PushInteger(10).PushInteger(10).PushInteger(2).PushInteger(0);
  builder.OpInt(Opcode::kCallBuiltin, builtin::kStoreLocalElement);
  builder.PushInteger(10).PushInteger(10).PushInteger(2).PushInteger(0);
  builder.OpInt(Opcode::kCallBuiltin, builtin::kLoadLocalElement);
  builder.Op(Opcode::kStoreVar, OperandType::kString, static_cast<int32_t>(s));
  builder.Op(Opcode::kEnd);
  RecordingReporter reporter;
  const auto task = RunImage(builder, reporter);
  ASSERT_EQ(task->State(), TScriptTask::kEnded) << Narrow(task->FatalText());
  const ScriptCell& local = Cell(*task, 1);
  // 11 * 11 = 121 elements; (10, 10) is 10 * 11 + 10 = 120, the last of them.
  EXPECT_EQ(local.elementCount, 121u);
  EXPECT_EQ(local.bounds[1].upper, 10);
  EXPECT_EQ(TextOf(local.elements[120].text), "element");
  EXPECT_EQ(TextAt(*task, s), "element");
}

TEST(ScriptVariables, TableLimitsAndChecks) {
  struct Case {
    const char* name;
    std::function<void(ImageBuilder&)> build;
    const char* fatal;
  };
  // The rows share three globals: cell 0 is an Integer, cell 1 a Variant and cell 2 a Double array
  // of two dimensions. Cell 3 is therefore the first number beyond the table, and freeing two
  // locals when only one exists would reach into the globals.
  const Case cases[] = {
      {"200 locals",
       [](ImageBuilder& b) {
         for (int i = 0; i < 200; ++i) b.Op(Opcode::kNewLocal, kInteger);
       },
       ""},
      {"the 201st local",
       [](ImageBuilder& b) {
         for (int i = 0; i < 201; ++i) b.Op(Opcode::kNewLocal, kInteger);
       },
       "variable table overflow"},
      {"freeing a global", [](ImageBuilder& b) { b.Op(Opcode::kNewLocal, kInteger).OpInt(Opcode::kFreeLocals, 2); },
       "variable table underflow"},
      {"Double stored into a Variant, loaded as Double",
       [](ImageBuilder& b) {
         // The store is allowed and turns the Variant into a Double; it is the typed load from the
         // Variant cell that fails.
         b.Op(Opcode::kPushImm, kDouble).Real(2.5).Op(Opcode::kStoreVar, kDouble, 1);
         b.Op(Opcode::kPushVar, kDouble, 1).Op(Opcode::kPop, kDouble);
       },
       "Variable type mismatch"},
      {"scalar addressed as an array",
       [](ImageBuilder& b) {
         // Subscript 0, count 1, cell 0, which is a scalar.
         b.PushInteger(0).PushInteger(1).PushInteger(0).OpInt(Opcode::kCallBuiltin, builtin::kLoadElement);
       },
       "Variable dimension mismatch"},
      {"array with the wrong subscript count",
       [](ImageBuilder& b) {
         // One subscript for cell 2, which needs two.
         b.PushInteger(0).PushInteger(1).PushInteger(2).OpInt(Opcode::kCallBuiltin, builtin::kLoadElement);
       },
       "Variable dimension mismatch"},
      {"ReDim with the wrong bound count",
       [](ImageBuilder& b) {
         // Two bounds describe one dimension, but cell 2 needs four.
         b.PushInteger(0).PushInteger(1).PushInteger(2).PushInteger(2).OpInt(Opcode::kCallBuiltin, builtin::kReDim);
       },
       "Variable dimension mismatch"},
      {"ReDim beyond the table",
       [](ImageBuilder& b) { b.PushInteger(2).PushInteger(3).OpInt(Opcode::kCallBuiltin, builtin::kReDim); },
       "Variable table breached"},
      {"ReDim too large",
       [](ImageBuilder& b) {
         // Each dimension has 2^31 elements, 2^62 together; at eight bytes apiece that is 2^65
         // bytes, which would wrap to 0 in 64 bits, so the size must be checked before it is
         // multiplied out.
         b.PushInteger(0).PushInteger(0x7FFFFFFF).PushInteger(0).PushInteger(0x7FFFFFFF);
         b.PushInteger(4).PushInteger(2).OpInt(Opcode::kCallBuiltin, builtin::kReDim);
       },
       "insufficient memory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ImageBuilder builder;
    builder.AddGlobal(kTypeInteger);
    builder.AddGlobal(kTypeVariant);
    builder.AddGlobal(kTypeDouble, 2);
    builder.Line(1);
    c.build(builder);
    builder.Op(Opcode::kEnd);
    RecordingReporter reporter;
    const auto task = RunImage(builder, reporter);
    // An empty text marks the row that must end normally.
    if (*c.fatal) {
      EXPECT_EQ(task->State(), TScriptTask::kAborting);
      EXPECT_EQ(Narrow(task->FatalText()), std::string("fatal error : line 1 : ") + c.fatal);
    } else {
      EXPECT_EQ(task->State(), TScriptTask::kEnded) << Narrow(task->FatalText());
      // 3 globals and 200 locals; the limit counts locals alone, and they are still in the table
      // at the end.
      EXPECT_EQ(task->Variables().Top(), 203u);
    }
  }
}

TEST(ScriptVariables, StoresIntoVariantCellsSetTheirKind) {
  ImageBuilder builder;
  const uint32_t v = builder.AddGlobal(kTypeVariant);
  builder.Line(1).Op(Opcode::kPushImm, kDouble).Real(2.5).Op(Opcode::kStoreVar, kDouble, static_cast<int32_t>(v));
  builder.Op(Opcode::kEnd);
  RecordingReporter reporter;
  const auto task = RunImage(builder, reporter);
  const ScriptVariant& value = *Cell(*task, v).variant;
  EXPECT_EQ(value.Kind(), kVariantDouble);
  EXPECT_EQ(value.DoubleValue(), 2.5);
  EXPECT_EQ(TextAt(*task, v), "2.5");
  // Changes the Variant in place, so the reference taken above sees the new kind and text.
  task->Variables().StoreText(v, "by reference");
  EXPECT_EQ(value.Kind(), kVariantString);
  EXPECT_EQ(TextAt(*task, v), "by reference");
}

}  // namespace
}  // namespace ql::script::test
