/*
 * Does integer, single and double arithmetic for scripts and reports errors through faults.
 * Integer results wrap modulo 2^32 by way of unsigned arithmetic, since signed overflow is
 * undefined in C++. The checked functions raise an error and still return a value, so the returned
 * number alone does not tell whether the operation succeeded.
 */
#include "script/scalararith.h"

#include <cmath>
#include <limits>

#include "script/scriptnumbers.h"

namespace ql::script {
namespace {

constexpr int32_t kMinInt = std::numeric_limits<int32_t>::min();

// Exponents above this many steps leave a base other than 0, 1 and -1 long
// overflowed; the steps beyond it only repeat the wrapped product.
constexpr int32_t kCheckedPowerSteps = 64;

int32_t Wrap(uint32_t value) { return static_cast<int32_t>(value); }

int Sign(int64_t value) { return (value > 0) - (value < 0); }

// base^exponent modulo 2^32, by squaring.
uint32_t WrappedPower(uint32_t base, uint32_t exponent) {
  uint32_t result = 1;
  // Each set bit of the exponent multiplies in the matching square: exponent 5 is 101 in binary,
  // so the result takes base and base^4.
  while (exponent) {
    if (exponent & 1) result *= base;
    base *= base;
    exponent >>= 1;
  }
  return result;
}

template <typename Real>
Real Checked(ScriptFaults& faults, Real result) {
  // Catches NaN as well as infinity, for instance from a negative base raised to a fractional
  // exponent.
  if (!std::isfinite(result)) faults.RaiseError(kErrorOverflow);
  return result;
}

template <typename Real>
Real Quotient(ScriptFaults& faults, Real left, Real right) {
  // Negative zero compares equal to 0, so it ends here too instead of giving an infinity.
  if (right == 0) {
    faults.RaiseError(kErrorDivisionByZero);
    return 0;
  }
  const Real result = left / right;
  if (!std::isfinite(result)) faults.RaiseError(kErrorUnderflow);
  return result;
}

}  // namespace

int32_t AddInt(int32_t left, int32_t right) { return Wrap(static_cast<uint32_t>(left) + static_cast<uint32_t>(right)); }
int32_t SubtractInt(int32_t left, int32_t right) { return Wrap(static_cast<uint32_t>(left) - static_cast<uint32_t>(right)); }
int32_t MultiplyInteger(int32_t left, int32_t right) {
  return Wrap(static_cast<uint32_t>(left) * static_cast<uint32_t>(right));
}

int32_t MultiplyLong(ScriptFaults& faults, int32_t left, int32_t right) {
  const int32_t product = MultiplyInteger(left, right);
  // The error is raised when the wrapped product's sign differs from the one the operands call
  // for: 50000 * 50000 wraps to -1794967296.
  if (Sign(left) * Sign(right) != Sign(product)) faults.RaiseError(kErrorOverflow);
  return product;
}

int32_t DivideInt(ScriptFaults& faults, int32_t left, int32_t right) {
  if (right == 0) {
    faults.RaiseError(kErrorDivisionByZero);
    return 0;
  }
  // The quotient would be 2147483648, one more than int32_t holds, and the division itself is
  // undefined in C++.
  if (left == kMinInt && right == -1) {
    faults.RaiseError(kErrorOverflow);
    return 0;
  }
  return left / right;
}

int32_t RemainderInt(ScriptFaults& faults, int32_t left, int32_t right) {
  if (right == 0) {
    faults.RaiseError(kErrorDivisionByZero);
    return 0;
  }
  // The remainder would be 0, but C++ leaves it undefined because the matching quotient does not
  // fit.
  if (left == kMinInt && right == -1) {
    faults.RaiseError(kErrorOverflow);
    return 0;
  }
  return left % right;
}

int32_t PowerInteger(int32_t base, int32_t exponent) {
  if (exponent <= 0) return 1;
  return Wrap(WrappedPower(static_cast<uint32_t>(base), static_cast<uint32_t>(exponent)));
}

int32_t PowerLong(ScriptFaults& faults, int32_t base, int32_t exponent) {
  if (exponent <= 0) return 1;
  int32_t result = 1;
  const int32_t steps = std::min(exponent, kCheckedPowerSteps);
  for (int32_t i = 0; i < steps; ++i) result = MultiplyLong(faults, result, base);
  if (exponent == steps) return result;
  if (base != 0 && base != 1 && base != -1) faults.RaiseError(kErrorOverflow);
  // The loop stopped at 64 steps, so the full exponent is worked out again: (-1)^65 must give -1,
  // while the loop's result is 1.
  return PowerInteger(base, exponent);
}

// The smallest integer has no positive counterpart and comes back unchanged, so AbsInt can return
// a negative number.
int32_t NegateInt(int32_t value) { return Wrap(0u - static_cast<uint32_t>(value)); }
int32_t AbsInt(int32_t value) { return value < 0 ? NegateInt(value) : value; }

float AddSingle(ScriptFaults& faults, float left, float right) { return Checked(faults, left + right); }
float SubtractSingle(ScriptFaults& faults, float left, float right) { return Checked(faults, left - right); }
float MultiplySingle(ScriptFaults& faults, float left, float right) { return Checked(faults, left * right); }
float DivideSingle(ScriptFaults& faults, float left, float right) { return Quotient(faults, left, right); }
float PowerSingle(ScriptFaults& faults, float base, float exponent) {
  return DoubleToSingle(faults, std::pow(static_cast<double>(base), static_cast<double>(exponent)));
}
double AddDouble(ScriptFaults& faults, double left, double right) { return Checked(faults, left + right); }
double SubtractDouble(ScriptFaults& faults, double left, double right) { return Checked(faults, left - right); }
double MultiplyDouble(ScriptFaults& faults, double left, double right) { return Checked(faults, left * right); }
double DivideDouble(ScriptFaults& faults, double left, double right) { return Quotient(faults, left, right); }
double PowerDouble(ScriptFaults& faults, double base, double exponent) { return Checked(faults, std::pow(base, exponent)); }

int CompareInt(int32_t left, int32_t right) { return (left > right) - (left < right); }
// With a NaN on either side both tests fail and the answer is 1.
int CompareReal(double left, double right) {
  if (left == right) return 0;
  return left < right ? -1 : 1;
}

}  // namespace ql::script
