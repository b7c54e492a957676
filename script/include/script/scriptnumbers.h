// The rules that turn the language's text into numbers and numbers into
// text, and the narrowing conversions between its number types. Errors:
// 6 numeric overflow, 3020 text that does not end cleanly after the number.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "script/scripterrors.h"
#include "script/scriptfaults.h"

namespace ql::script {

// The kinds a Variant holds.
enum VariantKind : int32_t {
  kVariantEmpty = 0,
  kVariantNull = 1,
  kVariantInteger = 2,
  kVariantLong = 3,
  kVariantSingle = 4,
  kVariantDouble = 5,
  kVariantDate = 7,
  kVariantString = 8,
};

// A number read from text: an Integer or Long in integer, a Single or
// Double in real.
struct TextNumber {
  int32_t kind = kVariantInteger;
  int32_t integer = 0;
  double real = 0;
};

// The number a String Variant stands for in arithmetic ("&HFF", "&O17",
// "1.5#", "1.5D0", "42&"...), or nothing when the text is not numeric.
std::optional<TextNumber> ParseNumericText(std::string_view text);
// The numeric test: the text is not empty and a decimal number is read
// from it, after which only blanks follow.
bool IsNumericText(std::string_view text);

// Text to number: the base-10 integer or the decimal floating parse, then
// the trailing check (error 3020).
int32_t TextToInteger(ScriptFaults& faults, std::string_view text);
double TextToDouble(ScriptFaults& faults, std::string_view text);
float TextToSingle(ScriptFaults& faults, std::string_view text);

// Double to Single: error 6 above the Single range or for a nonzero value
// below its smallest normal number.
float DoubleToSingle(ScriptFaults& faults, double value);
// Truncating conversion to a 32-bit integer: error 6 (and 0) outside it.
int32_t RealToInteger(ScriptFaults& faults, double value);

// Number to text: decimal digits; "%G" with six significant digits and a
// three-digit exponent (1E+006).
std::string IntegerText(int32_t value);
std::string RealText(double value);

}  // namespace ql::script
