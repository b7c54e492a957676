// Field validation of the ICL 7561: the character checkers of the field
// types, the number a field holds, and the three decimal accumulators that
// typed fields add to and check totals against.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace ql::term7561 {

// The error bits collected while a field is checked.
inline constexpr uint32_t kErrorCharacter = 1;
inline constexpr uint32_t kErrorDecimalPoint = 2;
inline constexpr uint32_t kErrorCheckTotal = 8;
inline constexpr uint32_t kErrorTooManyDigits = 16;
inline constexpr uint32_t kErrorOverflow = 32;

// The highest field type validation knows.
inline constexpr uint8_t kLastCheckedType = 20;

// The name error messages give a type; empty for types not validated.
std::u16string_view FieldTypeName(uint8_t type);
// Whether the type needs a decimal point.
bool NeedsDecimalPoint(uint8_t type);
// The accumulator (1 to 3) a type adds to (15-17) or checks (18-20); 0
// for none.
int32_t AccumulatorOf(uint8_t type);
bool ChecksTotal(uint8_t type);

// Reads a field's characters one by one, as the field's type allows them.
class FieldChecker {
 public:
  explicit FieldChecker(uint8_t type);
  // False when the character is not allowed here (error bit 1 is set).
  bool Accept(char16_t c);
  // A decimal point is still missing.
  bool PointMissing() const { return pointMissing_; }
  uint32_t& Errors() { return errors_; }

 private:
  bool AcceptInteger(char16_t c);
  bool AcceptDecimal(char16_t c);

  uint8_t type_;
  int32_t state_ = 1;
  bool pointMissing_;
  uint32_t errors_;
};

// A signed number of ten digits: an integer (accumulator 1) or five
// integer and five fraction digits (2 and 3).
struct DecimalValue {
  static constexpr int64_t kLimit = 9'999'999'999;
  int64_t magnitude = 0;
  int32_t sign = 1;
  bool operator==(const DecimalValue&) const = default;
};

class Accumulator {
 public:
  const DecimalValue& Value() const { return value_; }
  void Zero() { value_ = DecimalValue{}; }
  // False (the accumulator unchanged) when the sum needs an eleventh digit.
  bool Add(const DecimalValue& value);

 private:
  DecimalValue value_;
};

// The number of a field's characters read from its last backwards (trailing
// spaces skipped, the sign before its digits): for accumulator 1 up to ten
// integer digits, for 2 and 3 up to five on each side of the point; none
// when it has too many digits.
std::optional<DecimalValue> ReadFieldNumber(std::u16string_view characters, int32_t accumulator);

}  // namespace ql::term7561
