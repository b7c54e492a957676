/*
 * Exercises the script's numbers, Variants and strings directly, without a compiled script or a
 * task. Operations report trouble to a recording fault sink and still return, so the tests can
 * check both the value left behind and the list of error numbers. Most tests are tables whose rows
 * get a fresh sink, which makes an empty list mean that nothing was raised. The string test also
 * covers ownership: who releases a block, and what survives when its source is gone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "recordingfaults.h"
#include "script/scalararith.h"
#include "script/scriptnumbers.h"
#include "script/scriptvariant.h"

namespace ql::script::test {
namespace {

using Errors = std::vector<int32_t>;

// One double holds the expected value for whole and real kinds alike; kind and value are ignored
// when numeric is false.
struct NumericTextCase {
  const char* text;
  bool numeric;
  int32_t kind;
  double value;
};

TEST(ScriptValues, NumericTextGivesItsKindAndValue) {
  // A trailing & makes a Long and a trailing # a Double. Without a suffix, 1.5 is a Single, but
  // 0.0 and -1.5 become Doubles. Empty text counts as Integer 0, and digits beyond the range stop
  // at 2147483647 instead of failing.
  const NumericTextCase cases[] = {
      {"&HFF", true, kVariantInteger, 255},  {"&HFF&", true, kVariantLong, 255},
      {"&O17", true, kVariantInteger, 15},   {" 42", true, kVariantInteger, 42},
      {"42 x", false, 0, 0},                 {"1.5", true, kVariantSingle, 1.5},
      {"1.5#", true, kVariantDouble, 1.5},   {"1.5D0", true, kVariantDouble, 1.5},
      {"0.0", true, kVariantDouble, 0},      {"-1.5", true, kVariantDouble, -1.5},
      {"", true, kVariantInteger, 0},        {"12&  ", true, kVariantLong, 12},
      {"1.5!x", false, 0, 0},                {"99999999999", true, kVariantInteger, 2147483647},
  };
  for (const NumericTextCase& c : cases) {
    SCOPED_TRACE(c.text);
    const std::optional<TextNumber> number = ParseNumericText(c.text);
    ASSERT_EQ(number.has_value(), c.numeric);
    if (!number) continue;
    EXPECT_EQ(number->kind, c.kind);
    // The Integer and Long kinds lie at or below kVariantLong, and only for them is the integer
    // member read. A double holds 2147483647 exactly, so the comparison loses nothing.
    EXPECT_EQ(c.kind <= kVariantLong ? number->integer : number->real, c.value);
  }
}

// Stricter than ParseNumericText for empty text, which is a valid 0 there but not numeric here.
TEST(ScriptValues, NumericTestWantsOnlyBlanksAfterTheNumber) {
  EXPECT_TRUE(IsNumericText("12"));
  EXPECT_TRUE(IsNumericText(" 1.5e3  "));
  EXPECT_FALSE(IsNumericText("12a"));
  EXPECT_FALSE(IsNumericText(""));
  EXPECT_FALSE(IsNumericText("abc"));
}

// The lambdas capture nothing, so they fit a plain function pointer; their Single and Long results
// widen to double without change.
struct ConversionCase {
  const char* name;
  double (*convert)(ScriptFaults&);
  double value;
  Errors errors;
};

TEST(ScriptValues, ConversionsCheckRangeAndTrailingText) {
  // A value out of range gives 0 and error 6, while trailing text raises 3020 but keeps the number
  // already read, 12 from "12abc". 1E-40 is out of range too, being below the smallest normal
  // Single of about 1.2E-38, yet an exact 0 passes.
  const ConversionCase cases[] = {
      {"Double 0 to Single", [](ScriptFaults& f) -> double { return DoubleToSingle(f, 0.0); }, 0, {}},
      {"text -1 to Single", [](ScriptFaults& f) -> double { return TextToSingle(f, "-1"); }, -1, {}},
      {"Double 1E-40 to Single", [](ScriptFaults& f) -> double { return DoubleToSingle(f, 1e-40); }, 0, {6}},
      {"text 1E39 to Single", [](ScriptFaults& f) -> double { return TextToSingle(f, "1E39"); }, 0, {6}},
      {"Double 2147483648 to Long", [](ScriptFaults& f) -> double { return RealToInteger(f, 2147483648.0); }, 0, {6}},
      {"Single 1E10 to Long", [](ScriptFaults& f) -> double { return RealToInteger(f, 1e10f); }, 0, {6}},
      {"Double -2.7 to Long", [](ScriptFaults& f) -> double { return RealToInteger(f, -2.7); }, -2, {}},
      {"text 12.5 to Integer", [](ScriptFaults& f) -> double { return TextToInteger(f, "12.5"); }, 12, {}},
      {"text 12abc to Integer", [](ScriptFaults& f) -> double { return TextToInteger(f, "12abc"); }, 12, {3020}},
      {"text 2.5 x to Double", [](ScriptFaults& f) -> double { return TextToDouble(f, "2.5 x"); }, 2.5, {3020}},
  };
  for (const ConversionCase& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingFaults faults;
    EXPECT_EQ(c.convert(faults), c.value);
    EXPECT_EQ(faults.errors, c.errors);
  }
}

// Exponent form starts at 1E+006, while 123456 is still written out; the exponent has at least
// three digits.
TEST(ScriptValues, NumberTexts) {
  EXPECT_EQ(RealText(1000000.0f), "1E+006");
  EXPECT_EQ(RealText(0.1), "0.1");
  EXPECT_EQ(RealText(123456.0), "123456");
  EXPECT_EQ(RealText(1.5e-7), "1.5E-007");
  EXPECT_EQ(RealText(1e100), "1E+100");
  EXPECT_EQ(IntegerText(-42), "-42");
}

struct ScalarCase {
  const char* name;
  int32_t (*compute)(ScriptFaults&);
  int32_t value;
  Errors errors;
};

TEST(ScriptValues, IntegerArithmetic) {
  // Integer multiplication wraps silently, so 65536 * 65536 = 2^32 leaves 0, whereas the Long
  // version raises error 6. AddInt wraps even for Long. INT32_MIN with -1 needs its own check in
  // both division and Mod, because the quotient 2147483648 does not fit and the C++ operation is
  // undefined. The exponent 2000000001 is odd, so -1 keeps its sign, and it is too large for one
  // multiplication per step to be practical.
  const ScalarCase cases[] = {
      {"7 / 2", [](ScriptFaults& f) { return DivideInt(f, 7, 2); }, 3, {}},
      {"-7 Mod 2", [](ScriptFaults& f) { return RemainderInt(f, -7, 2); }, -1, {}},
      {"5 Mod 0", [](ScriptFaults& f) { return RemainderInt(f, 5, 0); }, 0, {11}},
      {"5 / 0", [](ScriptFaults& f) { return DivideInt(f, 5, 0); }, 0, {11}},
      {"-2147483648 / -1", [](ScriptFaults& f) { return DivideInt(f, INT32_MIN, -1); }, 0, {6}},
      {"-2147483648 Mod -1", [](ScriptFaults& f) { return RemainderInt(f, INT32_MIN, -1); }, 0, {6}},
      {"2 ^ 10", [](ScriptFaults&) { return PowerInteger(2, 10); }, 1024, {}},
      {"2 ^ 0", [](ScriptFaults&) { return PowerInteger(2, 0); }, 1, {}},
      {"2 ^ -1", [](ScriptFaults&) { return PowerInteger(2, -1); }, 1, {}},
      {"Long 65536 ^ 2", [](ScriptFaults& f) { return PowerLong(f, 65536, 2); }, 0, {6}},
      {"Long 3 ^ 5", [](ScriptFaults& f) { return PowerLong(f, 3, 5); }, 243, {}},
      {"Long -1 ^ 2000000001", [](ScriptFaults& f) { return PowerLong(f, -1, 2000000001); }, -1, {}},
      {"Long 2147483647 + 1", [](ScriptFaults&) { return AddInt(2147483647, 1); }, INT32_MIN, {}},
      {"Long 65536 * 65536", [](ScriptFaults& f) { return MultiplyLong(f, 65536, 65536); }, 0, {6}},
      {"Integer 65536 * 65536", [](ScriptFaults&) { return MultiplyInteger(65536, 65536); }, 0, {}},
  };
  for (const ScalarCase& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingFaults faults;
    EXPECT_EQ(c.compute(faults), c.value);
    EXPECT_EQ(faults.errors, c.errors);
  }
}

TEST(ScriptValues, RealArithmeticChecksItsResults) {
  // One sink serves all the calls, so the list below depends on their order: 11 for the zero
  // divisor, 3017 for 1E60 as a Single, 6 for 1E600 as a Double. Overflow here leaves infinity,
  // not the 0 that the conversions give.
  RecordingFaults faults;
  EXPECT_EQ(DivideDouble(faults, 1, 0), 0);
  EXPECT_EQ(DivideSingle(faults, 1e30f, 1e-30f), INFINITY);
  EXPECT_EQ(MultiplyDouble(faults, 1e300, 1e300), INFINITY);
  EXPECT_EQ(PowerSingle(faults, 2, 0.5f), std::sqrt(2.0f));
  EXPECT_EQ(faults.errors, (Errors{11, 3017, 6}));
  // NaN is neither less nor equal, and the result is 1, as if it were the greater.
  EXPECT_EQ(CompareReal(NAN, 1), 1);
  EXPECT_EQ(CompareReal(1, 2), -1);
}

// A Variant from a short description: "s:text", "i:n", "l:n", "d:x", "e" (Empty).
void Set(ScriptVariant& v, std::string_view description) {
  // The length test keeps "e" and "n" out of substr, which throws when the start lies beyond the
  // end.
  const std::string value(description.size() > 2 ? description.substr(2) : "");
  switch (description[0]) {
    case 's': v.SetText(value); break;
    case 'i': v.SetInteger(std::stoi(value)); break;
    case 'l': v.SetLong(std::stoi(value)); break;
    case 'f': v.SetSingle(std::stof(value)); break;
    case 'd': v.SetDouble(std::stod(value)); break;
    case 'n': v.Clear(); break;
    // "e" lands here and changes nothing, so it stands for Empty only on a Variant that has just
    // been made.
    default: break;
  }
}

// The operation works in place: kind and text describe the left operand afterwards.
struct VariantCase {
  const char* left;
  void (*op)(ScriptVariant&, const ScriptVariant&);
  const char* right;
  int32_t kind;
  const char* text;
  Errors errors;
};

TEST(ScriptValues, VariantOperations) {
  // Numeric text adds as a number, "12" + 3 = 15; other text is joined, "12a3". Empty text is
  // joined as well, although ParseNumericText reads it as 0. Errors 13 and 3015 leave the left
  // operand as it was, while 11 and the Long overflow put 0 there.
  const VariantCase cases[] = {
      {"s:12", VariantAdd, "i:3", kVariantInteger, "15", {}},
      {"s:12a", VariantAdd, "i:3", kVariantString, "12a3", {}},
      {"s:", VariantAdd, "i:3", kVariantString, "3", {}},
      {"e", VariantAdd, "n", kVariantString, "", {}},
      {"s:1.5", VariantAdd, "i:1", kVariantSingle, "2.5", {}},
      {"l:2147483647", VariantAdd, "i:1", kVariantLong, "-2147483648", {}},
      {"i:7", VariantDivide, "i:2", kVariantInteger, "3", {}},
      {"d:7", VariantDivide, "i:2", kVariantDouble, "3.5", {}},
      {"i:-7", VariantMod, "i:2", kVariantInteger, "-1", {}},
      {"i:5", VariantMod, "i:0", kVariantInteger, "0", {11}},
      {"d:5", VariantMod, "i:2", kVariantDouble, "5", {3015}},
      {"s:abc", VariantSubtract, "i:1", kVariantString, "abc", {13}},
      {"i:2", VariantPower, "i:10", kVariantInteger, "1024", {}},
      {"i:2", VariantPower, "i:-1", kVariantInteger, "1", {}},
      {"l:65536", VariantPower, "i:2", kVariantLong, "0", {6}},
      {"s:&HFF&", VariantMultiply, "i:2", kVariantLong, "510", {}},
  };
  for (const VariantCase& c : cases) {
    SCOPED_TRACE(std::string(c.left) + " op " + c.right);
    RecordingFaults faults;
    // The operation receives no sink of its own; its errors reach the list through the sink given
    // to the Variants. That sink is declared first so that it outlives them.
    ScriptVariant left(faults);
    ScriptVariant right(faults);
    Set(left, c.left);
    Set(right, c.right);
    c.op(left, right);
    EXPECT_EQ(left.Kind(), c.kind);
    EXPECT_EQ(left.ToText(), c.text);
    EXPECT_EQ(faults.errors, c.errors);
  }
}

TEST(ScriptValues, VariantUnaryOperationsAndComparison) {
  RecordingFaults faults;
  ScriptVariant v(faults);
  v.SetDouble(-2.5);
  VariantFix(v);
  EXPECT_EQ(v.DoubleValue(), -2);
  v.SetText("-7.9");
  VariantFix(v);
  EXPECT_EQ(v.Kind(), kVariantDouble);
  EXPECT_EQ(v.DoubleValue(), -7);
  v.SetInteger(INT32_MIN);
  VariantNegate(v);
  EXPECT_EQ(v.Whole(), INT32_MIN);
  v.SetText("x");
  VariantAbs(v);
  // The list covers the whole test so far, which also shows that negating INT32_MIN raised
  // nothing.
  EXPECT_EQ(faults.errors, Errors{13});

  ScriptVariant other(faults);
  // Against an Integer the text "10" compares as a number, 10 > 9; against "9a" it compares by
  // characters, and 1 comes before 9.
  v.SetText("10");
  other.SetInteger(9);
  EXPECT_EQ(VariantCompare(v, other), 1);
  v.SetText("10");
  other.SetText("9a");
  EXPECT_EQ(VariantCompare(v, other), -1);
  v.SetText("abc");
  other.SetText("abc");
  EXPECT_EQ(VariantCompare(v, other), 0);
}

TEST(ScriptValues, StringsOwnTheirBlocks) {
  RecordingFaults faults;
  ScriptString* s = ScriptString::Create(faults, "hello");
  ASSERT_NE(s, nullptr);
  ScriptString::Assign(faults, s, "a longer text than before");
  EXPECT_EQ(s->View(), "a longer text than before");
  // The new text is a view into the block being replaced, so Assign must not free or overwrite
  // that block before it has copied the six characters.
  ScriptString::Assign(faults, s, s->View().substr(2, 6));
  EXPECT_EQ(s->View(), "longer");
  // A zero byte follows the text and is not counted in Length.
  EXPECT_EQ(s->Data()[s->Length()], 0);
  ScriptString::Release(s);
  ScriptVariant* copy = nullptr;
  {
    ScriptVariant v(faults);
    v.SetText("kept");
    // The copy is read after v has been destroyed, so it must hold its own text; the caller
    // releases it.
    copy = ScriptVariant::CreateCopy(v);
  }
  EXPECT_EQ(copy->Text(), "kept");
  ScriptVariant::Release(copy);
  // Bytes must compare unsigned: as a signed char 0xE4 would be -28 and sort before "a".
  EXPECT_EQ(CompareScriptText("a", "\xe4"), -1);
}

}  // namespace
}  // namespace ql::script::test
