// The number forms of the reader and the value of a number's text.
#include "guijson/jsonreader.h"

#include "jsonparts.h"
#include "text/utf16.h"

namespace ql {
namespace {

bool IsDigitByte(char c) { return c >= '0' && c <= '9'; }

// True when every byte of the text is one of `allowed`.
bool AllOf(std::string_view text, std::string_view allowed) {
  return text.find_first_not_of(allowed) == std::string_view::npos;
}

// The index after the digits that start at `i`.
size_t SkipDigits(std::string_view text, size_t i) {
  while (i < text.size() && IsDigitByte(text[i])) ++i;
  return i;
}

}  // namespace

bool JsonIsNumber(std::string_view text) {
  if (text.empty()) return false;
  bool point = false;
  bool exponent = false;
  size_t i = 1;
  const char first = text[0];
  const char second = text.size() > 1 ? text[1] : '\0';
  if (first == '+' || first == '-') {
    if (second == '\0' || second == '.' || second == 'E' || second == 'e') return false;
    if (second == '0') i = 2;
  } else if (first == '.') {
    point = true;
  } else if (first == '0') {
    if (text.size() == 1) return true;
    if (second == '.') {
      point = true;
      i = 2;
    } else if (second == 'E' || second == 'e') {
      const char sign = text.size() > 2 ? text[2] : '\0';
      if (sign != '+' && sign != '-' && !IsDigitByte(sign)) return false;
      exponent = true;
      i = 3;
    } else if (second == 'x') {
      return AllOf(text.substr(2), "0123456789ABCDEFabcdef");
    } else if (second >= '1' && second <= '7') {
      return AllOf(text.substr(1), "01234567");
    } else {
      return false;
    }
  } else if (first < '1' || first > '9') {
    return false;
  }
  while (i < text.size()) {
    const char c = text[i];
    if (IsDigitByte(c)) {
      ++i;
    } else if (c == '.' && !point && !exponent) {
      point = true;
      ++i;
    } else if ((c == 'E' || c == 'e') && !exponent) {
      exponent = true;
      const size_t digit = i + 1 < text.size() && (text[i + 1] == '+' || text[i + 1] == '-') ? i + 2 : i + 1;
      if (digit >= text.size() || !IsDigitByte(text[digit])) return false;
      i = digit + 1;
    } else {
      return false;
    }
  }
  return true;
}

double JsonDecimalValue(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && IsSpace(static_cast<unsigned char>(text[i]))) ++i;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  const size_t integerStart = i;
  i = SkipDigits(text, i);
  size_t digits = i - integerStart;
  if (i < text.size() && text[i] == '.') {
    const size_t fractionStart = i + 1;
    i = SkipDigits(text, fractionStart);
    digits += i - fractionStart;
  }
  if (digits == 0) return 0;
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
    size_t exponent = i + 1;
    if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-')) ++exponent;
    if (exponent < text.size() && IsDigitByte(text[exponent])) i = SkipDigits(text, exponent);
  }
  // Only the decimal number goes to the conversion, which would also read
  // "inf", "nan" and hexadecimal forms.
  return ParseDouble(Latin1ToUtf16(text.substr(0, i)));
}

}  // namespace ql
