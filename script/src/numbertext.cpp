#include <cmath>

#include "script/scriptnumbers.h"
#include "text/format.h"
#include "text/utf16.h"

namespace ql::script {
namespace {

constexpr double kSingleSmallest = 1.1754943508222875e-38;
constexpr double kSingleLargest = 3.4028234663852886e38;

// strtod on 8-bit text; consumed counts bytes.
double ParseReal(std::string_view text, size_t* consumed) { return ParseDouble(Latin1ToUtf16(text), consumed); }

bool OnlyBlanks(std::string_view rest) { return rest.find_first_not_of(' ') == std::string_view::npos; }

// What may follow a converted number: white space, digits and points.
void TrailingCheck(ScriptFaults& faults, std::string_view rest) {
  if (rest.find_first_not_of(" \t\n\r0123456789.") != std::string_view::npos) faults.RaiseError(kErrorIntegerConversion);
}

// The text after the number and the one character that is skipped.
std::string_view AfterSuffix(std::string_view text, size_t end) {
  return end + 1 >= text.size() ? std::string_view() : text.substr(end + 1);
}

std::optional<TextNumber> ParseRealText(std::string text) {
  const size_t d = text.find('D');
  if (d != std::string::npos) text[d] = 'E';
  size_t consumed = 0;
  const double value = ParseReal(text, &consumed);
  const char suffix = consumed < text.size() ? text[consumed] : 0;
  if (!OnlyBlanks(AfterSuffix(text, consumed))) return std::nullopt;
  TextNumber number;
  number.real = value;
  const bool single = value >= kSingleSmallest && value <= kSingleLargest && suffix != '#' && d == std::string::npos;
  number.kind = single ? kVariantSingle : kVariantDouble;
  if (single) number.real = static_cast<float>(value);
  return number;
}

}  // namespace

std::optional<TextNumber> ParseNumericText(std::string_view text) {
  if (text.find_first_of(".eEdD!#") != std::string_view::npos) return ParseRealText(std::string(text));
  int base = 10;
  size_t start = 0;
  if (const size_t h = text.find("&H"); h != std::string_view::npos) {
    base = 16;
    start = h + 2;
  } else if (const size_t o = text.find("&O"); o != std::string_view::npos) {
    base = 8;
    start = o + 2;
  } else {
    start = std::min(text.find_first_not_of(' '), text.size());
  }
  const std::string_view digits = text.substr(start);
  size_t consumed = 0;
  TextNumber number;
  number.integer = ParseInt32A(digits, &consumed, base);
  const char suffix = consumed < digits.size() ? digits[consumed] : 0;
  if (!OnlyBlanks(AfterSuffix(digits, consumed))) return std::nullopt;
  number.kind = suffix == '&' ? kVariantLong : kVariantInteger;
  return number;
}

bool IsNumericText(std::string_view text) {
  if (text.empty()) return false;
  size_t consumed = 0;
  ParseReal(text, &consumed);
  return consumed > 0 && OnlyBlanks(text.substr(consumed));
}

int32_t TextToInteger(ScriptFaults& faults, std::string_view text) {
  size_t consumed = 0;
  const int32_t value = ParseInt32A(text, &consumed, 10);
  TrailingCheck(faults, text.substr(consumed));
  return value;
}

double TextToDouble(ScriptFaults& faults, std::string_view text) {
  size_t consumed = 0;
  const double value = ParseReal(text, &consumed);
  TrailingCheck(faults, text.substr(consumed));
  return value;
}

float TextToSingle(ScriptFaults& faults, std::string_view text) {
  size_t consumed = 0;
  const float value = DoubleToSingle(faults, ParseReal(text, &consumed));
  TrailingCheck(faults, text.substr(consumed));
  return value;
}

float DoubleToSingle(ScriptFaults& faults, double value) {
  const double magnitude = std::fabs(value);
  if (magnitude > kSingleLargest || (magnitude != 0 && magnitude < kSingleSmallest)) {
    faults.RaiseError(kErrorOverflow);
    return 0;
  }
  return static_cast<float>(value);
}

int32_t RealToInteger(ScriptFaults& faults, double value) {
  const double whole = std::trunc(value);
  if (!(whole >= -2147483648.0 && whole <= 2147483647.0)) {
    faults.RaiseError(kErrorOverflow);
    return 0;
  }
  return static_cast<int32_t>(whole);
}

std::string IntegerText(int32_t value) { return FormatA("%d", value); }

std::string RealText(double value) {
  std::string text = FormatA("%G", value);
  // The exponent has at least three digits: 1E+006.
  const size_t mark = text.find('E');
  if (mark != std::string::npos && mark + 2 < text.size()) {
    const size_t digits = text.size() - (mark + 2);
    if (digits < 3) text.insert(mark + 2, 3 - digits, '0');
  }
  return text;
}

}  // namespace ql::script
