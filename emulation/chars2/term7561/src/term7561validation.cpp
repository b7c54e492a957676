// The field types' checkers, the numbers fields hold and the accumulators.
#include "term7561/term7561validation.h"

#include <array>

namespace ql::term7561 {
namespace {

// Checks the characters of a field against its type and turns a field's text into a number that
// can be added up. A FieldChecker takes the characters one by one from the left and gathers its
// findings in errors_. ReadFieldNumber reads the finished text from the right into a magnitude and
// a sign, scaled to suit the accumulator that AccumulatorOf gives for the type. Accumulator::Add
// then adds such values and refuses a sum beyond the limit.
constexpr char16_t kFill = u' ';

bool IsLetter(char16_t c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }
bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

bool Letters(char16_t c) { return IsLetter(c); }
bool LettersDigits(char16_t c) { return IsLetter(c) || IsDigit(c); }
bool LettersFill(char16_t c) { return IsLetter(c) || c == kFill; }
bool LettersDigitsFill(char16_t c) { return IsLetter(c) || IsDigit(c) || c == kFill; }
bool Digits(char16_t c) { return IsDigit(c); }

// By type 0 to 20: the name, whether it needs a point, the set of its
// characters or its syntax (none: any character).
enum class Syntax : uint8_t { kSet, kInteger, kDecimal };
struct TypeRule {
  std::u16string_view name;
  bool point;
  Syntax syntax;
  bool (*set)(char16_t);
};
// The type number is the index, so the order of the rows matters. The set is looked at only under
// kSet.
constexpr std::array<TypeRule, kLastCheckedType + 1> kTypes = {{
    {u"", false, Syntax::kSet, nullptr},
    {u"", false, Syntax::kSet, nullptr},
    {u"ALPHABETIC NO SPACE", false, Syntax::kSet, &Letters},
    {u"ALPHANUMERIC NO SPACE", false, Syntax::kSet, &LettersDigits},
    {u"ALPHABETIC OR SPACE", false, Syntax::kSet, &LettersFill},
    {u"ALPHANUMERIC OR SPACE", false, Syntax::kSet, &LettersDigitsFill},
    {u"NUMERIC", false, Syntax::kSet, &Digits},
    {u"INTEGER", false, Syntax::kSet, nullptr},
    {u"INTEGER", false, Syntax::kSet, nullptr},
    {u"INTEGER", false, Syntax::kSet, nullptr},
    {u"INTEGER", false, Syntax::kSet, nullptr},
    {u"INTEGER", false, Syntax::kSet, nullptr},
    {u"INTEGER", false, Syntax::kInteger, nullptr},
    {u"PURE NUMERIC", true, Syntax::kDecimal, nullptr},
    {u"FULL NUMERIC", false, Syntax::kDecimal, nullptr},
    {u"INTEGER", false, Syntax::kInteger, nullptr},
    {u"PURE NUMERIC", true, Syntax::kDecimal, nullptr},
    {u"FULL NUMERIC", false, Syntax::kDecimal, nullptr},
    {u"INTEGER", false, Syntax::kInteger, nullptr},
    {u"PURE NUMERIC", true, Syntax::kDecimal, nullptr},
    {u"FULL NUMERIC", false, Syntax::kDecimal, nullptr},
}};

constexpr int32_t kFractionDigits = 5;
// The exponent must not be negative, or the recursion would not end at 0. The calls below pass at
// most 9.
constexpr int64_t Power10(int32_t n) { return n == 0 ? 1 : 10 * Power10(n - 1); }

}  // namespace

// A type past the table has no name and needs no point, and Accept takes any character for it.
std::u16string_view FieldTypeName(uint8_t type) { return type <= kLastCheckedType ? kTypes[type].name : u""; }
bool NeedsDecimalPoint(uint8_t type) { return type <= kLastCheckedType && kTypes[type].point; }
// Types 15 and 18 share accumulator 1, 16 and 19 share 2, 17 and 20 share 3; 0 means none.
int32_t AccumulatorOf(uint8_t type) {
  if (type >= 15 && type <= 17) return type - 14;
  if (type >= 18 && type <= 20) return type - 17;
  return 0;
}
// Tells apart the two groups of types that share the accumulators.
bool ChecksTotal(uint8_t type) { return type >= 18 && type <= 20; }

// A type that needs a point starts with that error set, and the first point accepted clears it, so
// a field without one keeps the error. As errors_ is set from pointMissing_, it must stay declared
// after it in the class.
FieldChecker::FieldChecker(uint8_t type)
    : type_(type), pointMissing_(NeedsDecimalPoint(type)), errors_(pointMissing_ ? kErrorDecimalPoint : 0) {}

bool FieldChecker::Accept(char16_t c) {
  bool accepted = true;
  if (type_ <= kLastCheckedType) {
    const TypeRule& rule = kTypes[type_];
    if (rule.syntax == Syntax::kInteger)
      accepted = AcceptInteger(c);
    else if (rule.syntax == Syntax::kDecimal)
      accepted = AcceptDecimal(c);
    else if (rule.set)
      accepted = rule.set(c);
  }
  // The error stays, but the state does not move on a refused character: the next one is judged as
  // if the refused one had not come.
  if (!accepted) errors_ |= kErrorCharacter;
  return accepted;
}

// State 1 is before the number, 2 behind the sign, 3 within the digits and 4 in the spaces after
// them. So "  +12 " passes, while in "1 2" the 2 is refused.
bool FieldChecker::AcceptInteger(char16_t c) {
  const bool sign = c == u'+' || c == u'-';
  switch (state_) {
    case 1:
      if (c == kFill) return true;
      if (sign) return state_ = 2, true;
      if (IsDigit(c)) return state_ = 3, true;
      return false;
    case 2:
      if (IsDigit(c)) return state_ = 3, true;
      return false;
    case 3:
      if (IsDigit(c)) return true;
      if (c == kFill) return state_ = 4, true;
      return false;
    default:
      return c == kFill;
  }
}

// State 1 is before the number, 2 behind the sign, 3 in the whole digits, 4 just behind the point,
// 5 in the fraction and 6 in the spaces after. ".5" and "-1.25 " pass; in "1. " the space is
// refused, since a digit must follow the point.
bool FieldChecker::AcceptDecimal(char16_t c) {
  const bool sign = c == u'+' || c == u'-';
  const auto point = [this] {
    pointMissing_ = false;
    errors_ &= ~kErrorDecimalPoint;
    state_ = 4;
    return true;
  };
  switch (state_) {
    case 1:
      if (c == kFill) return true;
      if (sign) return state_ = 2, true;
      if (c == u'.') return point();
      if (IsDigit(c)) return state_ = 3, true;
      return false;
    case 2:
      if (IsDigit(c)) return state_ = 3, true;
      if (c == u'.') return point();
      return false;
    case 3:
      if (IsDigit(c)) return true;
      if (c == kFill) return state_ = 6, true;
      if (c == u'.') return point();
      return false;
    case 4:
      if (IsDigit(c)) return state_ = 5, true;
      return false;
    case 5:
      if (IsDigit(c)) return true;
      if (c == kFill) return state_ = 6, true;
      return false;
    default:
      return c == kFill;
  }
}

// When the sum is refused, value_ stays as it was.
bool Accumulator::Add(const DecimalValue& value) {
  DecimalValue result;
  if (value.sign == value_.sign) {
    result = {value_.magnitude + value.magnitude, value_.sign};
    // Only equal signs can pass the limit; with unequal signs the result is no larger than the
    // larger of the two.
    if (result.magnitude > DecimalValue::kLimit) return false;
  } else if (value.magnitude == value_.magnitude) {
    // Opposite values cancel to the default value, so this zero does not carry over either sign.
    result = DecimalValue{};
  } else {
    // The larger magnitude gives the sign: +300 and -500 make 200 with the sign of the 500.
    const bool mine = value_.magnitude > value.magnitude;
    result = {mine ? value_.magnitude - value.magnitude : value.magnitude - value_.magnitude,
              mine ? value_.sign : value.sign};
  }
  value_ = result;
  return true;
}

// A blank or empty field reads as 0 with sign 1.
std::optional<DecimalValue> ReadFieldNumber(std::u16string_view characters, int32_t accumulator) {
  size_t at = characters.size();
  while (at > 0 && characters[at - 1] == kFill) --at;
  int64_t digits = 0;
  int32_t count = 0;
  int32_t behindPoint = -1;
  int32_t sign = 1;
  for (; at > 0; --at) {
    const char16_t c = characters[at - 1];
    if (IsDigit(c)) {
      // Leading zeros count towards the ten digits too.
      if (count >= 10) return std::nullopt;
      // Read from the right, each digit weighs ten times the one before: "12.50" gathers 1250,
      // with behindPoint at 2.
      digits += (c - u'0') * Power10(count++);
    } else if (c == u'.' && behindPoint < 0) {
      behindPoint = count;
    } else {
      // Whatever is neither a digit nor the first point ends the number, and the text to its left
      // is not read: "12 34" gives 34.
      sign = c == u'-' ? -1 : 1;
      break;
    }
  }
  // Accumulator 1 takes the digits as they stand, unscaled and with any point ignored.
  if (accumulator == 1) return DecimalValue{digits, sign};
  const int32_t fraction = behindPoint < 0 ? 0 : behindPoint;
  if (fraction > kFractionDigits || count - fraction > kFractionDigits) return std::nullopt;
  // Five decimal places are kept as whole units: "12.50" becomes 1250 * 1000 = 1250000.
  return DecimalValue{digits * Power10(kFractionDigits - fraction), sign};
}

}  // namespace ql::term7561
