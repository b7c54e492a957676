// Conversions, character classes, case folding and number parsing of UTF-16
// text, written out here so that no result depends on the C library's locale.
#include "text/utf16.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <type_traits>

namespace ql {

namespace {

// Turns text between UTF-8, Latin-1 and UTF-16 and reads and writes numbers in it, each function
// working on its arguments alone with no state kept between calls. UTF-8 input goes through one
// decoder shared by conversion and validation, so both agree on what is well formed. The integer
// parsers, wide and narrow, share one scanner and differ in how they fit the scanned magnitude
// into their result type. Case-blind comparisons fold one unit at a time, so a string keeps its
// length when folded. Number output is produced as narrow digits and then widened.
constexpr char16_t kReplacement = 0xFFFD;

bool IsHighSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char32_t c) { return c >= 0xDC00 && c <= 0xDFFF; }
bool IsContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// One step of UTF-8 decoding. A well-formed sequence gives its code point;
// anything else gives U+FFFD. An ill-formed sequence is consumed as a whole:
// the lead byte and the continuation bytes that follow it, up to the length
// the lead byte announces, so that one bad sequence gives one U+FFFD and no
// byte below 0x80 is ever swallowed.
struct Utf8Step {
  char32_t value;
  // Bytes consumed, at least 1 even for ill-formed input, so a caller that advances by it cannot
  // loop forever.
  size_t length;
  // Tells a decoding error from a correctly encoded U+FFFD, which has the same value.
  bool valid;
};

// The caller must pass pos < text.size(), as the lead byte is read without a test.
Utf8Step DecodeUtf8(std::string_view text, size_t pos) {
  const auto lead = static_cast<unsigned char>(text[pos]);
  if (lead < 0x80) return {lead, 1, true};

  size_t expected;
  char32_t value;
  char32_t minimum;
  // 0xC0 and 0xC1 are taken as two-byte leads although they can only start overlong forms. The
  // minimum test below rejects them, so C0 80 is consumed as one bad sequence rather than two.
  if (lead >= 0xC0 && lead <= 0xDF) {
    expected = 2, value = lead & 0x1F, minimum = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    expected = 3, value = lead & 0x0F, minimum = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF7) {
    expected = 4, value = lead & 0x07, minimum = 0x10000;
  } else {
    // A lone continuation byte or a byte that never starts a sequence.
    return {kReplacement, 1, false};
  }

  size_t length = 1;
  // Stops at the end of the text or at the first byte that is not a continuation, leaving that
  // byte for the next step. E2 82 followed by 'A' gives length 2, and 'A' is decoded afterwards.
  while (length < expected && pos + length < text.size() &&
         IsContinuation(static_cast<unsigned char>(text[pos + length]))) {
    // Appends six payload bits per byte: E2 82 AC goes from 0x02 through 0x82 to 0x20AC.
    value = (value << 6) | (static_cast<unsigned char>(text[pos + length]) & 0x3F);
    ++length;
  }
  if (length < expected) return {kReplacement, length, false};
  // Rejects overlong forms (C0 80 yields 0, below 0x80), values past U+10FFFF (F7 BF BF BF yields
  // 0x1FFFFF) and encoded surrogates (ED A0 80 yields 0xD800), all of which have the right byte
  // pattern.
  if (value < minimum || value > 0x10FFFF || IsHighSurrogate(value) || IsLowSurrogate(value)) {
    return {kReplacement, length, false};
  }
  return {value, length, true};
}

// Expects a code point up to 0x10FFFF and does not test for surrogates; Utf16ToUtf8 replaces
// unpaired ones before calling. As an example, 0x20AC is written as E2 82 AC.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Value of a digit in bases up to 36; 36 (never a valid digit) otherwise.
unsigned DigitValue(char32_t c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'z') return c - 'a' + 10;
  if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
  return 36;
}

// The strtol family's scan: white space, sign, base prefix and digits. The
// magnitude is accumulated without limit; `overflow` tells when it exceeded
// 64 bits.
struct ScannedInteger {
  bool negative = false;
  // Once this is set, magnitude no longer stands for the digits read, so callers have to test it
  // first.
  bool overflow = false;
  uint64_t magnitude = 0;
  // Counts from the start of the text, so white space, sign and prefix are included.
  size_t consumed = 0;  // 0 when there were no digits
};

template <typename C>
ScannedInteger ScanInteger(std::basic_string_view<C> text, int base) {
  ScannedInteger result;
  // An unusable base looks like text without digits: value 0 and nothing consumed.
  if (base != 0 && (base < 2 || base > 36)) return result;

  // The unit at i (a narrow byte as its Latin-1 unit), 0 past the end.
  const auto at = [text](size_t i) -> char16_t {
    // Going through the unsigned type keeps a byte such as 0xE9 from being sign-extended to
    // 0xFFE9. The 0 past the end is neither space, sign nor digit, so the scans below stop there
    // without length tests of their own.
    return i < text.size() ? static_cast<std::make_unsigned_t<C>>(text[i]) : 0;
  };
  size_t pos = 0;
  while (IsSpace(at(pos))) ++pos;
  if (at(pos) == '+' || at(pos) == '-') {
    result.negative = at(pos) == '-';
    ++pos;
  }
  // The prefix counts only when a hexadecimal digit follows it. "0x1F" reads as 31 in base 0 or
  // 16, while "0xg" reads as 0 with one unit consumed.
  const bool hexPrefix = at(pos) == '0' && (at(pos + 1) == 'x' || at(pos + 1) == 'X') && DigitValue(at(pos + 2)) < 16;
  if ((base == 0 || base == 16) && hexPrefix) {
    base = 16;
    pos += 2;
  } else if (base == 0) {
    // The leading 0 is not skipped here, so a lone "0" still has a digit. In base 0, "017" gives
    // 15 and "08" gives 0, stopping before the 8.
    base = at(pos) == '0' ? 8 : 10;
  }

  const size_t digitsStart = pos;
  const auto ubase = static_cast<uint64_t>(base);
  for (unsigned digit; (digit = DigitValue(at(pos))) < ubase; ++pos) {
    // Testing before multiplying keeps the product and sum within 64 bits. After an overflow the
    // loop still runs on, so that consumed covers the whole digit string.
    if (result.magnitude > (std::numeric_limits<uint64_t>::max() - digit) / ubase) {
      result.overflow = true;
    } else {
      result.magnitude = result.magnitude * ubase + digit;
    }
  }
  // White space, a sign or both without digits count as no number: consumed stays 0 and the sign
  // is dropped.
  if (pos == digitsStart) {
    result.negative = false;
    result.magnitude = 0;
    return result;
  }
  result.consumed = pos;
  return result;
}

// Saturates at low and high instead of wrapping. The consumed pointer may be null.
template <typename C>
int64_t ParseSigned(std::basic_string_view<C> text, size_t* consumed, int base, int64_t low, int64_t high) {
  const ScannedInteger scan = ScanInteger(text, base);
  if (consumed) *consumed = scan.consumed;
  if (scan.negative) {
    // Computes the magnitude of low without negating low itself, which would overflow for the
    // smallest int64_t. For 32 bits this is 2147483647 + 1 = 2147483648.
    const uint64_t limit = static_cast<uint64_t>(-(low + 1)) + 1;
    // A magnitude equal to the limit returns here too, so the cast and negation below work on
    // values that fit int64_t.
    if (scan.overflow || scan.magnitude >= limit) return low;
    return -static_cast<int64_t>(scan.magnitude);
  }
  if (scan.overflow || scan.magnitude > static_cast<uint64_t>(high)) return high;
  return static_cast<int64_t>(scan.magnitude);
}

// Here high must be all one bits (2^n - 1), since it serves both as the upper bound and as the
// mask that cuts a negated value to width. With 32 bits, "-1" gives 4294967295.
template <typename C>
uint64_t ParseUnsigned(std::basic_string_view<C> text, size_t* consumed, int base, uint64_t high) {
  const ScannedInteger scan = ScanInteger(text, base);
  if (consumed) *consumed = scan.consumed;
  // The bound is tested before the sign is applied, so "-4294967296" in 32 bits saturates to
  // 4294967295 instead of wrapping to 0.
  if (scan.overflow || scan.magnitude > high) return high;
  // A minus sign negates the value in the result's own width.
  return scan.negative ? (0 - scan.magnitude) & high : scan.magnitude;
}

// Units that can belong to a decimal number, "inf" or "nan(...)".
bool IsFloatTokenChar(char16_t c) {
  // IsAlnum also accepts Latin-1 letters, hence the ASCII limit. It lets ParseDouble narrow
  // accepted units to char without loss.
  if (c < 0x80 && IsAlnum(c)) return true;
  return c == '.' || c == '+' || c == '-' || c == '(' || c == ')' || c == '_';
}

// For a decimal number std::from_chars found out of range: true when it is
// too large (rather than too small) for a double, judged by the position of
// its first significant digit.
bool DecimalOverflows(std::string_view number) {
  int64_t exponent = 0;
  int64_t leadingDigits = 0;  // position of the first nonzero digit
  bool seenPoint = false;
  bool seenSignificant = false;
  size_t pos = 0;
  for (; pos < number.size(); ++pos) {
    const char c = number[pos];
    if (c == '.') {
      seenPoint = true;
    } else if (c >= '0' && c <= '9') {
      if (c != '0') seenSignificant = true;
      // Counts integer digits from the first nonzero one, so zeros in front do not matter: "00123"
      // gives 3.
      if (!seenPoint && seenSignificant) ++leadingDigits;
      // Zeros between the point and the first nonzero digit count downwards: "0.001" gives -2, as
      // it is 0.1 times 10 to the -2.
      if (seenPoint && !seenSignificant) --leadingDigits;
    } else {
      break;
    }
  }
  if (pos < number.size() && (number[pos] == 'e' || number[pos] == 'E')) {
    // Clamped so that adding the digit count cannot overflow.
    exponent = std::clamp<int64_t>(ParseInt64A(number.substr(pos + 1)), -(int64_t{1} << 40), int64_t{1} << 40);
  }
  // The sign is enough because the number is already known to be out of range, far from 1 either
  // way. "1e400" gives 1 + 400, too large; "1e-400" gives 1 - 400, too small.
  return leadingDigits + exponent > 0;
}

}  // namespace

// ---- conversions -------------------------------------------------------

std::u16string Latin1ToUtf16(std::string_view text) {
  std::u16string out(text.size(), u'\0');
  // Without the unsigned cast, a byte above 0x7F could be sign-extended where char is signed.
  for (size_t i = 0; i < text.size(); ++i) out[i] = static_cast<unsigned char>(text[i]);
  return out;
}

// Succeeds only if every unit fits in a byte; on failure out is left empty, not partly filled.
// Empty text succeeds.
bool Utf16ToLatin1(std::u16string_view text, std::string& out) {
  out.assign(text.size(), '\0');
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] > 0xFF) {
      out.clear();
      return false;
    }
    out[i] = static_cast<char>(text[i]);
  }
  return true;
}

char ToLatin1Byte(char16_t unit) { return unit <= 0xFF ? static_cast<char>(unit) : '?'; }

// Works per unit, so the length is kept and a surrogate pair becomes two question marks.
std::string Utf16ToLatin1Lossy(std::u16string_view text) {
  std::string out(text.size(), '\0');
  std::transform(text.begin(), text.end(), out.begin(), ToLatin1Byte);
  return out;
}

// Drops the high byte without any mark: U+0141 becomes 0x41, the same byte as 'A'.
std::string Utf16LowBytes(std::u16string_view text) {
  std::string out(text.size(), '\0');
  for (size_t i = 0; i < text.size(); ++i) out[i] = static_cast<char>(text[i] & 0xFF);
  return out;
}

std::u16string Utf8ToUtf16(std::string_view text) {
  std::u16string out;
  // Enough for the whole result: a sequence of one to three bytes makes one unit, and four bytes
  // make at most two.
  out.reserve(text.size());
  size_t pos = 0;
  while (pos < text.size()) {
    // Runs of ASCII are by far the common case.
    if (static_cast<unsigned char>(text[pos]) < 0x80) {
      out += static_cast<char16_t>(text[pos++]);
      continue;
    }
    const Utf8Step step = DecodeUtf8(text, pos);
    pos += step.length;
    if (step.value >= 0x10000) {
      // Splits the 20 bits above 0x10000 into two halves. U+1F600 leaves 0xF600, whose upper ten
      // bits 0x3D give D83D and lower ten bits 0x200 give DE00.
      const char32_t v = step.value - 0x10000;
      out += static_cast<char16_t>(0xD800 + (v >> 10));
      out += static_cast<char16_t>(0xDC00 + (v & 0x3FF));
    } else {
      out += static_cast<char16_t>(step.value);
    }
  }
  return out;
}

// Unpaired surrogates become U+FFFD, so text containing them does not survive a round trip through
// Utf8ToUtf16.
std::string Utf16ToUtf8(std::u16string_view text) {
  std::string out;
  // A starting size rather than a bound, as one unit can need three bytes.
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    if (IsHighSurrogate(c) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
      c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      // Skips the low half just used, which would otherwise be read again as an unpaired
      // surrogate.
      ++i;
    } else if (IsHighSurrogate(c) || IsLowSurrogate(c)) {
      c = kReplacement;
    }
    AppendUtf8(out, c);
  }
  return out;
}

bool IsValidUtf8(std::string_view text) {
  for (size_t pos = 0; pos < text.size();) {
    const Utf8Step step = DecodeUtf8(text, pos);
    // Looks at the flag, not the value, so text that properly encodes U+FFFD passes.
    if (!step.valid) return false;
    pos += step.length;
  }
  return true;
}

// ---- NUL-terminated wide text ------------------------------------------

size_t Length(const char16_t* text) {
  if (!text) return 0;
  size_t n = 0;
  while (text[n]) ++n;
  return n;
}

// The view borrows the caller's buffer and ends before the first NUL; null gives an empty view.
std::u16string_view View(const char16_t* text) {
  return text ? std::u16string_view(text, Length(text)) : std::u16string_view();
}

// ---- character classes -------------------------------------------------

bool IsSpace(char16_t c) { return c == ' ' || (c >= 0x09 && c <= 0x0D); }
bool IsDigit(char16_t c) { return c >= '0' && c <= '9'; }
bool IsHexDigit(char16_t c) { return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

bool IsAlpha(char16_t c) {
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) return true;
  // Leaves out the multiplication and division signs, which sit among the Latin-1 letters. Units
  // above 0xFF are not letters here.
  return c >= 0xC0 && c <= 0xFF && c != 0xD7 && c != 0xF7;
}

bool IsAlnum(char16_t c) { return IsAlpha(c) || IsDigit(c); }

bool IsPrint(char16_t c) {
  if (c >= 0x20 && c <= 0x7E) return true;
  // Excludes DEL and the control range 0x80 to 0x9F; the no-break space 0xA0 counts as printable.
  if (c < 0xA0) return false;
  return !(c >= 0xD800 && c <= 0xDFFF) && c != 0xFFFE && c != 0xFFFF;
}

bool IsPrintByte(unsigned char c) { return c >= 0x20 && c <= 0x7E; }

// ---- case folding ----------------------------------------------------------

char16_t ToLower(char16_t c) {
  // Both ranges lie 0x20 below their small letters. 0xD7 is skipped because adding 0x20 would turn
  // the multiplication sign into the division sign.
  if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) return static_cast<char16_t>(c + 0x20);
  return c;
}

// U+00FF and U+00B5 have their capitals outside Latin-1 and stay as they are,
// so that folded narrow text stays narrow.
char16_t ToUpper(char16_t c) {
  if ((c >= 'a' && c <= 'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7)) return static_cast<char16_t>(c - 0x20);
  return c;
}

// The cast to unsigned char is needed for bytes above 0x7F to reach the Latin-1 ranges of ToLower.
// The result stays within a byte, so narrowing it loses nothing.
char ToLowerByte(char c) { return static_cast<char>(ToLower(static_cast<unsigned char>(c))); }
char ToUpperByte(char c) { return static_cast<char>(ToUpper(static_cast<unsigned char>(c))); }

std::u16string ToLowerCopy(std::u16string_view text) {
  std::u16string out(text);
  for (char16_t& c : out) c = ToLower(c);
  return out;
}

std::u16string ToUpperCopy(std::u16string_view text) {
  std::u16string out(text);
  for (char16_t& c : out) c = ToUpper(c);
  return out;
}

// Orders by lower-case units, so '_' (0x5F) sorts before the letters, whatever their case. When
// one text is a prefix of the other, the shorter comes first.
int CompareNoCase(std::u16string_view a, std::u16string_view b) {
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    const char16_t x = ToLower(a[i]);
    const char16_t y = ToLower(b[i]);
    if (x != y) return x < y ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

bool EqualsNoCase(std::u16string_view a, std::u16string_view b) {
  return a.size() == b.size() && CompareNoCase(a, b) == 0;
}

bool StartsWithNoCase(std::u16string_view text, std::u16string_view prefix) {
  // The size test must come first so that a text shorter than the prefix fails outright; an empty
  // prefix matches any text.
  return text.size() >= prefix.size() && CompareNoCase(text.substr(0, prefix.size()), prefix) == 0;
}

int CompareNoCaseA(std::string_view a, std::string_view b) {
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    // Compared as unsigned, so bytes above 0x7F sort after ASCII, in the order CompareNoCase gives
    // the same Latin-1 text.
    const auto x = static_cast<unsigned char>(ToLowerByte(a[i]));
    const auto y = static_cast<unsigned char>(ToLowerByte(b[i]));
    if (x != y) return x < y ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

bool EqualsNoCaseA(std::string_view a, std::string_view b) {
  return a.size() == b.size() && CompareNoCaseA(a, b) == 0;
}

// Folds A to Z alone: U+00C9 and U+00E9 differ here but are equal to EqualsNoCase.
bool EqualsAsciiNoCase(std::u16string_view a, std::u16string_view b) {
  const auto fold = [](char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 0x20) : c; };
  // The equal-size test also guards std::equal, which takes no end for b.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [&](char16_t x, char16_t y) { return fold(x) == fold(y); });
}

// ---- numbers ---------------------------------------------------------------

int64_t ParseInt64(std::u16string_view text, size_t* consumed, int base) {
  return ParseSigned(text, consumed, base, std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max());
}

int32_t ParseInt32(std::u16string_view text, size_t* consumed, int base) {
  // The value is already clamped to 32 bits, so the cast is exact: "3000000000" gives 2147483647.
  return static_cast<int32_t>(
      ParseSigned(text, consumed, base, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

uint32_t ParseUInt32(std::u16string_view text, size_t* consumed, int base) {
  return static_cast<uint32_t>(ParseUnsigned(text, consumed, base, std::numeric_limits<uint32_t>::max()));
}

uint64_t ParseUInt64(std::u16string_view text, size_t* consumed, int base) {
  return ParseUnsigned(text, consumed, base, std::numeric_limits<uint64_t>::max());
}

int64_t ParseInt64A(std::string_view text, size_t* consumed, int base) {
  return ParseSigned(text, consumed, base, std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max());
}

int32_t ParseInt32A(std::string_view text, size_t* consumed, int base) {
  return static_cast<int32_t>(
      ParseSigned(text, consumed, base, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

uint32_t ParseUInt32A(std::string_view text, size_t* consumed, int base) {
  return static_cast<uint32_t>(ParseUnsigned(text, consumed, base, std::numeric_limits<uint32_t>::max()));
}

double ParseDouble(std::u16string_view text, size_t* consumed) {
  // Cleared first so that every early return below reports that no number was read.
  if (consumed) *consumed = 0;
  size_t pos = 0;
  while (pos < text.size() && IsSpace(text[pos])) ++pos;
  bool negative = false;
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
    negative = text[pos] == '-';
    ++pos;
  }
  // std::from_chars reads the rest (digits, point, exponent, "inf", "nan")
  // without a locale; it takes narrow text and no sign of its own here.
  std::string token;
  // May gather more than the number; std::from_chars decides where it ends. "1.5abc" is copied
  // whole, but 3 units are consumed.
  for (size_t i = pos; i < text.size() && IsFloatTokenChar(text[i]); ++i) token += static_cast<char>(text[i]);
  // A second sign is refused here because std::from_chars would accept a minus, and "+-5" would
  // then be read as a number.
  if (token.empty() || token[0] == '+' || token[0] == '-') return 0;

  double value = 0;
  const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value);
  if (error == std::errc::invalid_argument) return 0;
  if (error == std::errc::result_out_of_range) {
    // std::from_chars leaves value untouched when out of range, so the result is chosen here:
    // infinity for "1e400", 0 for "1e-400".
    value = DecimalOverflows(std::string_view(token.data(), end - token.data())) ? HUGE_VAL : 0.0;
  }
  // The token holds one byte per unit, so an offset in it is also a count of units in the text.
  if (consumed) *consumed = pos + static_cast<size_t>(end - token.data());
  return negative ? -value : value;
}

std::u16string ToString(int64_t value) {
  // The longest result, the smallest int64_t, takes 20 characters. std::to_chars writes no
  // terminating NUL, so the length comes from its end pointer.
  char buffer[24];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return Latin1ToUtf16(std::string_view(buffer, result.ptr - buffer));
}

std::u16string ToStringU(uint64_t value) {
  char buffer[24];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return Latin1ToUtf16(std::string_view(buffer, result.ptr - buffer));
}

std::u16string ToHexString(uint64_t value, bool upperCase, int minDigits) {
  char buffer[20];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, 16);
  std::u16string out;
  const auto digits = static_cast<int>(result.ptr - buffer);
  // Pads with zeros in front and does not shorten: 255 with minDigits 4 gives 00ff, while 0x12345
  // keeps its five digits. Zero or negative minDigits adds nothing.
  if (minDigits > digits) out.assign(static_cast<size_t>(minDigits - digits), u'0');
  for (const char* p = buffer; p != result.ptr; ++p) {
    // std::to_chars writes small letters; ToUpper changes those and leaves the decimal digits
    // alone.
    out += upperCase ? ToUpper(static_cast<char16_t>(*p)) : static_cast<char16_t>(*p);
  }
  return out;
}

}  // namespace ql
