/*
 * Does arithmetic and comparison on Variants, leaving each arithmetic result in the left or only
 * operand. The binary operations share one path: Unify reads both sides as numbers and raises them
 * to the larger kind, Apply calculates with the helper for that kind, and Store writes the result
 * back as that kind. Errors go to the task of the left operand. The operations on one value switch
 * on its kind directly and so treat text by their own rules.
 */
#include <cmath>
#include <optional>

#include "script/scalararith.h"
#include "script/scriptvariant.h"

namespace ql::script {
namespace {

// An operand brought to a number: an integer kind in whole, a real in real.
struct Number {
  int32_t kind = kVariantInteger;
  int32_t whole = 0;
  double real = 0;
};

// Text takes part when it parses as a number, with the kind the parser chose. Kinds not listed
// here give nothing, which Unify treats as not numeric.
std::optional<Number> AsNumber(const ScriptVariant& value) {
  switch (value.Kind()) {
    case kVariantInteger:
    case kVariantLong: return Number{value.Kind(), value.Whole(), 0};
    case kVariantSingle: return Number{kVariantSingle, 0, value.SingleValue()};
    case kVariantDouble: return Number{kVariantDouble, 0, value.DoubleValue()};
    case kVariantString: {
      const std::optional<TextNumber> parsed = ParseNumericText(value.Text());
      if (!parsed) return std::nullopt;
      return Number{parsed->kind, parsed->integer, parsed->real};
    }
    default: return std::nullopt;
  }
}

// Raises a number to a larger kind: to Long unchanged, to a real by
// conversion of the integer (to Single by way of float).
Number Raise(Number number, int32_t kind) {
  if (number.kind == kind) return number;
  // Going through float rounds large integers just as a Single would: 16777217 becomes 16777216. A
  // Single raised to Double needs neither branch, since its value is already in real, and only the
  // kind changes.
  if (number.kind <= kVariantLong && kind == kVariantSingle) number.real = static_cast<float>(number.whole);
  else if (number.kind <= kVariantLong && kind == kVariantDouble) number.real = number.whole;
  number.kind = kind;
  return number;
}

// Both operands at the larger of their kinds, or nothing (after error 13
// when raise is set) when one is not numeric.
std::optional<std::pair<Number, Number>> Unify(const ScriptVariant& left, const ScriptVariant& right, bool raise) {
  const std::optional<Number> a = AsNumber(left);
  const std::optional<Number> b = AsNumber(right);
  if (!a || !b) {
    if (raise) left.Task().RaiseError(kErrorTypeMismatch);
    return std::nullopt;
  }
  // This and the tests against kVariantLong rely on the order of the kind constants: Integer,
  // Long, Single, Double. An Integer with a Single is worked out as Single, a Long with a Double
  // as Double.
  const int32_t kind = std::max(a->kind, b->kind);
  return std::make_pair(Raise(*a, kind), Raise(*b, kind));
}

enum class Op { Add, Subtract, Multiply, Divide, Power, Mod };

void Store(ScriptVariant& target, int32_t kind, int32_t whole, double real) {
  switch (kind) {
    case kVariantInteger: target.SetInteger(whole); break;
    case kVariantLong: target.SetLong(whole); break;
    case kVariantSingle: target.SetSingle(static_cast<float>(real)); break;
    default: target.SetDouble(real); break;
  }
}

// When an operand is not numeric, left keeps its value. Both operands are copied before anything
// is written, so left and right may be the same Variant.
void Apply(Op op, ScriptVariant& left, const ScriptVariant& right) {
  const auto operands = Unify(left, right, true);
  if (!operands) return;
  ScriptFaults& faults = left.Task();
  const auto [a, b] = *operands;
  const int32_t kind = a.kind;
  const bool isLong = kind == kVariantLong;
  if (kind <= kVariantLong) {
    int32_t whole = 0;
    switch (op) {
      case Op::Add: whole = AddInt(a.whole, b.whole); break;
      case Op::Subtract: whole = SubtractInt(a.whole, b.whole); break;
      // Multiply and Power are the two integer operations with a separate helper for each kind;
      // the others use one helper for Integer and Long.
      case Op::Multiply: whole = isLong ? MultiplyLong(faults, a.whole, b.whole) : MultiplyInteger(a.whole, b.whole); break;
      case Op::Divide: whole = DivideInt(faults, a.whole, b.whole); break;
      case Op::Power: whole = isLong ? PowerLong(faults, a.whole, b.whole) : PowerInteger(a.whole, b.whole); break;
      case Op::Mod: whole = RemainderInt(faults, a.whole, b.whole); break;
    }
    Store(left, kind, whole, 0);
    return;
  }
  // Leaving here for reals means that the default branches below can only be Power. Left is not
  // changed.
  if (op == Op::Mod) {
    faults.RaiseError(kErrorModOfReal);
    return;
  }
  double real = 0;
  if (kind == kVariantSingle) {
    // Number carries reals as double, so both are narrowed again to make the helpers work in
    // single precision.
    const float x = static_cast<float>(a.real);
    const float y = static_cast<float>(b.real);
    switch (op) {
      case Op::Add: real = AddSingle(faults, x, y); break;
      case Op::Subtract: real = SubtractSingle(faults, x, y); break;
      case Op::Multiply: real = MultiplySingle(faults, x, y); break;
      case Op::Divide: real = DivideSingle(faults, x, y); break;
      default: real = PowerSingle(faults, x, y); break;
    }
  } else {
    switch (op) {
      case Op::Add: real = AddDouble(faults, a.real, b.real); break;
      case Op::Subtract: real = SubtractDouble(faults, a.real, b.real); break;
      case Op::Multiply: real = MultiplyDouble(faults, a.real, b.real); break;
      case Op::Divide: real = DivideDouble(faults, a.real, b.real); break;
      default: real = PowerDouble(faults, a.real, b.real); break;
    }
  }
  Store(left, kind, 0, real);
}

}  // namespace

// If either side is not numeric, the two are joined as text, so adding does not raise a type
// mismatch for ordinary words. The joined text is complete before left is overwritten.
void VariantAdd(ScriptVariant& left, const ScriptVariant& right) {
  if (!left.IsNumeric() || !right.IsNumeric()) {
    left.SetText(left.ToText() + right.ToText());
    return;
  }
  Apply(Op::Add, left, right);
}

// These four have no text fallback as VariantAdd has: an operand that is not numeric raises the
// type mismatch error.
void VariantSubtract(ScriptVariant& left, const ScriptVariant& right) { Apply(Op::Subtract, left, right); }
void VariantMultiply(ScriptVariant& left, const ScriptVariant& right) { Apply(Op::Multiply, left, right); }
void VariantDivide(ScriptVariant& left, const ScriptVariant& right) { Apply(Op::Divide, left, right); }
void VariantPower(ScriptVariant& left, const ScriptVariant& right) { Apply(Op::Power, left, right); }
void VariantMod(ScriptVariant& left, const ScriptVariant& right) { Apply(Op::Mod, left, right); }

// Text is refused even when it looks like a number, because AsNumber is not used here. The numeric
// kinds keep their kind, and a kind not listed stays as it is.
void VariantNegate(ScriptVariant& value) {
  switch (value.Kind()) {
    case kVariantInteger: value.SetInteger(NegateInt(value.Whole())); break;
    case kVariantLong: value.SetLong(NegateInt(value.Whole())); break;
    case kVariantSingle: value.SetSingle(-value.SingleValue()); break;
    case kVariantDouble: value.SetDouble(-value.DoubleValue()); break;
    case kVariantString: value.Task().RaiseError(kErrorTypeMismatch); break;
    default: break;
  }
}

// Follows the same rules as VariantNegate, including the error for text.
void VariantAbs(ScriptVariant& value) {
  switch (value.Kind()) {
    case kVariantInteger: value.SetInteger(AbsInt(value.Whole())); break;
    case kVariantLong: value.SetLong(AbsInt(value.Whole())); break;
    case kVariantSingle: value.SetSingle(std::fabs(value.SingleValue())); break;
    case kVariantDouble: value.SetDouble(std::fabs(value.DoubleValue())); break;
    case kVariantString: value.Task().RaiseError(kErrorTypeMismatch); break;
    default: break;
  }
}

// Cuts toward zero, so -2.7 becomes -2 and not -3. Integer and Long are whole already and stay
// untouched. Text is accepted here, unlike in VariantNegate and VariantAbs, and turns into a
// Double.
void VariantFix(ScriptVariant& value) {
  switch (value.Kind()) {
    case kVariantSingle: value.SetSingle(std::trunc(value.SingleValue())); break;
    case kVariantDouble: value.SetDouble(std::trunc(value.DoubleValue())); break;
    case kVariantString: value.SetDouble(std::trunc(value.ToDouble())); break;
    default: break;
  }
}

int VariantCompare(const ScriptVariant& left, const ScriptVariant& right) {
  if (left.IsNumeric() && right.IsNumeric()) {
    // Comparing raises no type mismatch: if a side still fails to convert, the two count as equal.
    const auto operands = Unify(left, right, false);
    if (!operands) return 0;
    const auto [a, b] = *operands;
    return a.kind <= kVariantLong ? CompareInt(a.whole, b.whole) : CompareReal(a.real, b.real);
  }
  // Reached when at least one side is not numeric; a number is then compared by its text.
  return CompareScriptText(left.ToText(), right.ToText());
}

}  // namespace ql::script
