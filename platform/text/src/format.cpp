// printf-style formatting of wide and narrow text: one engine, templated on
// the character type of the format and the output. Numbers go through
// std::to_chars, so no result depends on the C library's locale.
#include "text/format.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "text/utf16.h"

namespace ql {

// ---- FormatArg -------------------------------------------------------------

int64_t FormatArg::AsSigned() const {
  // The value is read from the member that matches the kind, and a string argument yields its
  // address as a number.
  switch (kind_) {
    case Kind::Signed:
      return i_;
    case Kind::Unsigned:
    case Kind::Pointer:
      return static_cast<int64_t>(u_);
    case Kind::Double:
      if (std::isnan(d_)) return 0;
      // Converting a double outside the range of int64_t is undefined, so the ends are clamped
      // first. Both bounds are exact powers of two: 0x1p63 is one past the maximum, hence >=. What
      // remains is truncated toward zero, so -2.9 gives -2.
      if (d_ <= -0x1p63) return std::numeric_limits<int64_t>::min();
      if (d_ >= 0x1p63) return std::numeric_limits<int64_t>::max();
      return static_cast<int64_t>(d_);
    case Kind::Wide:
      return static_cast<int64_t>(reinterpret_cast<uintptr_t>(w_));
    case Kind::Narrow:
      return static_cast<int64_t>(reinterpret_cast<uintptr_t>(n_));
  }
  return 0;
}

uint64_t FormatArg::AsUnsigned() const {
  if (kind_ == Kind::Double) {
    if (std::isnan(d_)) return 0;
    // Negative values go through the signed conversion and wrap, so -1.0 becomes
    // 0xFFFFFFFFFFFFFFFF. The direct cast below would be undefined for them, while it does cover
    // the values from 2^63 up that AsSigned would clamp.
    if (d_ < 0) return static_cast<uint64_t>(AsSigned());
    if (d_ >= 0x1p64) return std::numeric_limits<uint64_t>::max();
    return static_cast<uint64_t>(d_);
  }
  return static_cast<uint64_t>(AsSigned());
}

double FormatArg::AsDouble() const {
  switch (kind_) {
    case Kind::Signed:
      return static_cast<double>(i_);
    case Kind::Unsigned:
    case Kind::Pointer:
      return static_cast<double>(u_);
    case Kind::Double:
      return d_;
    case Kind::Wide:
    case Kind::Narrow:
      // Text has no numeric value here. Convert sends string arguments to String before it would
      // ask for a double.
      return 0;
  }
  return 0;
}

namespace {

// Widths and precisions are limited so that a stray "%999999999d" cannot
// ask for gigabytes.
constexpr int kMaxField = 65536;

// One "%" directive as read: flags, width, precision, length and letter.
struct Directive {
  bool left = false;
  bool plus = false;
  bool space = false;
  bool alt = false;
  bool zero = false;
  int width = 0;
  // Kept apart from 0, because ".0" has a meaning of its own: no digits for an integer zero, no
  // decimals for %f, no text for %s.
  int precision = -1;  // -1: none given
  // An integer wider than this loses its upper bits, even if the argument holds 64: plain %d
  // prints the low 32.
  int bits = 32;       // integer width named by the length modifier
  char conversion = 0;
};

bool IsUpperAscii(char c) { return c >= 'A' && c <= 'Z'; }
char ToUpperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 0x20) : c; }

// Keeps the low bits and extends their sign: 200 cut to 8 bits is -56, and 300 is 44.
int64_t CutSigned(int64_t value, int bits) {
  switch (bits) {
    case 8:
      return static_cast<int8_t>(value);
    case 16:
      return static_cast<int16_t>(value);
    case 32:
      return static_cast<int32_t>(value);
    default:
      return value;
  }
}

// 64 bits are returned as they are, since shifting a 64-bit one by 64 is undefined. A -1 cut to 16
// bits gives 65535.
uint64_t CutUnsigned(uint64_t value, int bits) { return bits >= 64 ? value : value & ((uint64_t{1} << bits) - 1); }

// Text of a finite, non-negative double by std::to_chars.
std::string DoubleText(double value, std::chars_format format, int precision) {
  // The largest double has 309 digits before the point, so 400 characters beyond the precision
  // hold any fixed, scientific or hexadecimal result and to_chars cannot run out of room. The
  // precision must not be negative.
  std::string text(static_cast<size_t>(precision) + 400, '\0');
  const auto result = std::to_chars(text.data(), text.data() + text.size(), value, format, precision);
  text.resize(static_cast<size_t>(result.ptr - text.data()));
  return text;
}

std::string ShortestHexText(double value) {
  char buffer[64];
  // Without a precision to_chars gives the fewest digits that read back as the same value, and no
  // "0x": 1.0 becomes "1p+0". Floating adds the prefix.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::hex);
  return std::string(buffer, result.ptr);
}

// Position of the exponent mark ('e', or 'p' for hexadecimal), or the end.
size_t MantissaEnd(const std::string& text, char exponentMark) {
  const size_t pos = text.find(exponentMark);
  return pos == std::string::npos ? text.size() : pos;
}

// For the # flag: puts a point at the end of a mantissa that has none, so "5e+01" becomes "5.e+01"
// and "3" becomes "3.". Hexadecimal text must be given 'p' as its mark, since 'e' is a digit
// there.
void EnsurePoint(std::string& text, char exponentMark) {
  const size_t end = MantissaEnd(text, exponentMark);
  if (text.find('.') >= end) text.insert(end, 1, '.');
}

// Only zeros after a point are dropped: "1.500e+10" becomes "1.5e+10", while "100" has no point
// and stays whole.
void StripTrailingZeros(std::string& text) {
  const size_t end = MantissaEnd(text, 'e');
  const size_t point = text.find('.');
  if (point >= end) return;
  size_t cut = end;
  while (cut > point + 1 && text[cut - 1] == '0') --cut;
  // Nothing but zeros followed the point, so the point goes too: "2.000" becomes "2".
  if (cut == point + 1) cut = point;
  text.erase(cut, end - cut);
}

// %g: the shorter of %e and %f for `precision` significant digits, as C
// chooses it.
std::string GeneralText(double value, int precision, bool alt) {
  const int significant = precision < 0 ? 6 : (precision == 0 ? 1 : precision);
  // The exponent is taken from the rounded text, not from the value, because rounding can raise
  // it. With six digits 999999.6 reads "1.00000e+06", so its exponent is 6 and the scientific form
  // is chosen, giving "1e+06".
  std::string scientific = DoubleText(value, std::chars_format::scientific, significant - 1);
  const int exponent = value == 0 ? 0 : ParseInt32A(std::string_view(scientific).substr(scientific.find('e') + 1));
  // The bounds keep the decimals asked for below from being negative. For 0.0001 the exponent is
  // -4, so 6 - 1 + 4 = 9 decimals give "0.000100000", stripped to "0.0001".
  std::string text = (exponent >= -4 && exponent < significant)
                         ? DoubleText(value, std::chars_format::fixed, significant - 1 - exponent)
                         : std::move(scientific);
  if (alt) {
    EnsurePoint(text, 'e');
  } else {
    StripTrailingZeros(text);
  }
  return text;
}

// Makes one pass over the format, taking arguments in order as directives need them. It holds
// views only, so the format and the arguments must outlive it, and an object serves for a single
// Run, which moves the output away.
template <typename C>
class Formatter {
 public:
  Formatter(std::basic_string_view<C> format, std::span<const FormatArg> args) : format_(format), args_(args) {
    out_.reserve(format.size() + 16 * args.size());
  }

  std::basic_string<C> Run() {
    size_t pos = 0;
    while (pos < format_.size()) {
      const size_t percent = format_.find(C('%'), pos);
      if (percent == format_.npos) {
        out_.append(format_.substr(pos));
        break;
      }
      out_.append(format_.substr(pos, percent - pos));
      // The position returned lies past the '%', so the loop advances even on a malformed
      // directive.
      pos = ReadDirective(percent);
    }
    return std::move(out_);
  }

 private:
  // Handles the directive starting at `start` (a '%'); returns the position
  // after it.
  size_t ReadDirective(size_t start) {
    size_t pos = start + 1;
    Directive directive;
    // Flags may come in any order and repeat. A leading 0 is taken here as a flag, so "%08d" is
    // the zero flag and then width 8.
    for (; pos < format_.size(); ++pos) {
      const C c = format_[pos];
      if (c == '-') {
        directive.left = true;
      } else if (c == '+') {
        directive.plus = true;
      } else if (c == ' ') {
        directive.space = true;
      } else if (c == '#') {
        directive.alt = true;
      } else if (c == '0') {
        directive.zero = true;
      } else {
        break;
      }
    }

    if (At(pos) == '*') {
      ++pos;
      // With no argument left the width stays 0.
      if (const FormatArg* arg = NextArg()) {
        // A negative width means a left-aligned field.
        const int64_t width = arg->AsSigned();
        if (width < 0) directive.left = true;
        // Negating in unsigned arithmetic also works for the lowest int64_t, whose magnitude has
        // no signed form. The cap is applied before the value is narrowed to int.
        const uint64_t magnitude = width < 0 ? 0 - static_cast<uint64_t>(width) : static_cast<uint64_t>(width);
        directive.width = static_cast<int>(std::min<uint64_t>(magnitude, kMaxField));
      }
    } else {
      directive.width = ReadNumber(pos);
    }

    if (At(pos) == '.') {
      ++pos;
      if (At(pos) == '*') {
        ++pos;
        const FormatArg* arg = NextArg();
        // A missing or negative argument counts as no precision given, so the conversion's default
        // applies.
        const int64_t precision = arg ? arg->AsSigned() : -1;
        directive.precision = precision < 0 ? -1 : static_cast<int>(std::min<int64_t>(precision, kMaxField));
      } else {
        // A point without digits reads as precision 0, so "%.f" prints no decimals.
        directive.precision = ReadNumber(pos);
      }
    }

    pos = ReadLength(pos, directive);
    // The format ended inside the directive, so its text is kept: "100%" comes out unchanged.
    // Arguments already taken by a '*' stay used.
    if (pos >= format_.size()) {
      out_.append(format_.substr(start));
      return format_.size();
    }

    const C conversion = format_[pos++];
    // A wide unit must be tested before it is narrowed: U+0164 would otherwise become 0x64 and be
    // taken for 'd'.
    directive.conversion = conversion < 0x80 ? static_cast<char>(conversion) : '\0';
    switch (directive.conversion) {
      case '%':
        // Flags, width and precision have no effect here, so "%5%" is one '%'.
        out_ += C('%');
        break;
      case 'd': case 'i': case 'u': case 'o': case 'x': case 'X':
      case 'c': case 'C': case 's': case 'S':
      case 'e': case 'E': case 'f': case 'F': case 'g': case 'G': case 'a': case 'A':
      case 'p': case 'n':
        // When the arguments have run out the directive writes nothing.
        if (const FormatArg* arg = NextArg()) Convert(directive, *arg);
        break;
      default:
        // Not a conversion: the directive is kept as written.
        out_.append(format_.substr(start, pos - start));
        break;
    }
    return pos;
  }

  // Answers 0 past the end, so callers can look ahead without a bounds test of their own.
  C At(size_t pos) const { return pos < format_.size() ? format_[pos] : C(0); }

  int ReadNumber(size_t& pos) const {
    int value = 0;
    for (; pos < format_.size() && format_[pos] >= '0' && format_[pos] <= '9'; ++pos) {
      // Capping at each digit keeps the product far below the int limit. All the digits are still
      // consumed, so none is left to be read as a conversion.
      value = std::min(value * 10 + static_cast<int>(format_[pos] - '0'), kMaxField);
    }
    return value;
  }

  bool Follows(size_t pos, std::string_view text) const {
    for (size_t i = 0; i < text.size(); ++i) {
      if (At(pos + i) != C(text[i])) return false;
    }
    return true;
  }

  // Length modifiers. Those that only name the character width of a string
  // or character argument (h, l, w with s and c) change nothing: arguments
  // carry their own type.
  size_t ReadLength(size_t pos, Directive& directive) const {
    // The longer modifiers are tried first. If 'h' were matched before "hh", the second h would be
    // read as the conversion letter, and likewise for "I64" and a lone 'I'.
    if (Follows(pos, "hh")) {
      directive.bits = 8;
      return pos + 2;
    }
    if (Follows(pos, "ll") || Follows(pos, "I64")) {
      directive.bits = 64;
      return pos + (At(pos) == 'I' ? 3 : 2);
    }
    if (Follows(pos, "I32")) return pos + 3;
    switch (At(pos)) {
      case 'h':
        directive.bits = 16;
        return pos + 1;
      // A single l leaves integers at 32 bits, the size of a long on Windows.
      case 'l':
      case 'w':
        return pos + 1;
      case 'L':
      case 'j':
      case 'z':
      case 't':
      case 'I':
        directive.bits = 64;
        return pos + 1;
      default:
        return pos;
    }
  }

  const FormatArg* NextArg() { return next_ < args_.size() ? &args_[next_++] : nullptr; }

  // The argument's kind outranks the letter: text given to %d or %x prints as text, and a number
  // given to %s prints as a number. Only %p and %n are settled before the kind is looked at, so %p
  // prints the address of a string argument.
  void Convert(const Directive& directive, const FormatArg& arg) {
    const bool isString = arg.kind() == FormatArg::Kind::Wide || arg.kind() == FormatArg::Kind::Narrow;
    switch (directive.conversion) {
      case 'p':
        Pointer(directive, arg.AsUnsigned());
        return;
      case 'n':
        // The argument has been taken by the caller, but nothing is printed or stored through it.
        return;
      case 's':
      case 'S':
        if (!isString) {
          NumberAsString(directive, arg);
          return;
        }
        break;
      default:
        break;
    }
    if (isString) {
      String(directive, arg);
      return;
    }
    switch (directive.conversion) {
      case 'd':
      case 'i':
        Signed(directive, arg.AsSigned());
        break;
      case 'u':
      case 'o':
      case 'x':
      case 'X':
        Unsigned(directive, arg.AsUnsigned());
        break;
      case 'c':
      case 'C':
        Character(directive, static_cast<char16_t>(arg.AsUnsigned() & 0xFFFF));
        break;
      default:
        // The floating letters are what is left. An integer argument is converted, so %f with 3
        // prints "3.000000".
        Floating(directive, arg.AsDouble());
        break;
    }
  }

  // A number given for a string conversion prints as the number it is.
  void NumberAsString(Directive directive, const FormatArg& arg) {
    // No length modifier may shorten the number here. Width, flags and precision still apply, now
    // with their numeric meaning: "%.3s" with 5 prints "005".
    directive.bits = 64;
    switch (arg.kind()) {
      case FormatArg::Kind::Signed:
        directive.conversion = 'd';
        Signed(directive, arg.AsSigned());
        break;
      case FormatArg::Kind::Unsigned:
        directive.conversion = 'u';
        Unsigned(directive, arg.AsUnsigned());
        break;
      case FormatArg::Kind::Double:
        directive.conversion = 'g';
        Floating(directive, arg.AsDouble());
        break;
      default:
        // Only pointers get here, since Convert keeps strings away. A null one prints the same
        // text as a null string.
        if (arg.AsUnsigned() == 0) {
          Field(directive, "", 0, "(null)", false);
        } else {
          Pointer(directive, arg.AsUnsigned());
        }
        break;
    }
  }

  void Pad(size_t count, char fill) { out_.append(count, C(fill)); }

  void AppendAscii(std::string_view text) {
    for (char c : text) out_ += C(c);
  }

  // One unit of text; in narrow output a unit above 255 becomes '?'.
  void AppendUnit(char16_t unit) {
    if constexpr (sizeof(C) == 1) {
      out_ += unit > 0xFF ? '?' : static_cast<char>(unit);
    } else {
      out_ += unit;
    }
  }

  // Prefix (sign, "0x"), leading zeros and body, padded to the width.
  void Field(const Directive& directive, std::string_view prefix, size_t zeros, std::string_view body, bool zeroPad) {
    const size_t length = prefix.size() + zeros + body.size();
    // Compared before subtracting, because the unsigned difference would wrap when the text is
    // longer than the field.
    const size_t padding = static_cast<size_t>(directive.width) > length ? directive.width - length : 0;
    if (directive.left) {
      AppendAscii(prefix);
      Pad(zeros, '0');
      AppendAscii(body);
      Pad(padding, ' ');
    } else if (directive.zero && zeroPad) {
      AppendAscii(prefix);
      Pad(zeros + padding, '0');
      AppendAscii(body);
    } else {
      Pad(padding, ' ');
      AppendAscii(prefix);
      Pad(zeros, '0');
      AppendAscii(body);
    }
  }

  // Common end of the integer conversions. The buffer has room for the longest case, the 22 octal
  // digits of a 64-bit value.
  void Digits(const Directive& directive, std::string_view prefix, uint64_t magnitude, int base) {
    char buffer[24];
    size_t length = 0;
    // As in C, zero with an explicit precision of 0 has no digits at all.
    if (magnitude != 0 || directive.precision != 0) {
      length = static_cast<size_t>(std::to_chars(buffer, buffer + sizeof buffer, magnitude, base).ptr - buffer);
    }
    if (IsUpperAscii(directive.conversion)) {
      for (size_t i = 0; i < length; ++i) buffer[i] = ToUpperAscii(buffer[i]);
    }
    const size_t precision = directive.precision > 0 ? static_cast<size_t>(directive.precision) : 0;
    size_t zeros = precision > length ? precision - length : 0;
    // The # flag promises a leading 0 in octal. It is added only if neither the precision nor the
    // value supplies one, so 8 gives "010" and 0 stays "0", even with precision 0.
    if (directive.conversion == 'o' && directive.alt && zeros == 0 && (length == 0 || buffer[0] != '0')) zeros = 1;
    // A given precision turns the zero flag off: "%08.3d" with 5 is five spaces and "005".
    Field(directive, prefix, zeros, std::string_view(buffer, length), directive.precision < 0);
  }

  void Signed(const Directive& directive, int64_t value) {
    value = CutSigned(value, directive.bits);
    const bool negative = value < 0;
    // Unsigned negation gives 2^63 for the lowest int64_t, where a signed one would overflow.
    const uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    std::string_view sign = negative ? "-" : directive.plus ? "+" : directive.space ? " " : "";
    Digits(directive, sign, magnitude, 10);
  }

  void Unsigned(const Directive& directive, uint64_t value) {
    value = CutUnsigned(value, directive.bits);
    int base = 10;
    std::string_view prefix;
    if (directive.conversion == 'o') {
      base = 8;
    } else if (directive.conversion == 'x' || directive.conversion == 'X') {
      base = 16;
      // As in C, zero gets no prefix, so "%#x" with 0 prints "0".
      if (directive.alt && value != 0) prefix = directive.conversion == 'x' ? "0x" : "0X";
    }
    Digits(directive, prefix, value, base);
  }

  // Sixteen upper-case hexadecimal digits, as Windows prints pointers.
  void Pointer(const Directive& directive, uint64_t value) {
    char buffer[16];
    // Filled from the last digit backwards, four bits at a time, so small values keep their
    // leading zeros.
    for (int i = 15; i >= 0; --i, value >>= 4) buffer[i] = "0123456789ABCDEF"[value & 0xF];
    Field(directive, "", 0, std::string_view(buffer, sizeof buffer), false);
  }

  void Character(const Directive& directive, char16_t unit) {
    // The unit takes one place of the width. Padding is spaces even with the zero flag.
    const size_t padding = directive.width > 1 ? directive.width - 1 : 0;
    if (!directive.left) Pad(padding, ' ');
    AppendUnit(unit);
    if (directive.left) Pad(padding, ' ');
  }

  void String(const Directive& directive, const FormatArg& arg) {
    const char16_t* wide = arg.WideData();
    const char* narrow = arg.NarrowData();
    if (!wide && !narrow) {
      Text(directive, u"(null)", nullptr, 6);
    } else {
      Text(directive, wide, narrow, arg.Length());
    }
  }

  void Text(const Directive& directive, const char16_t* wide, const char* narrow, size_t length) {
    // The precision counts units of the argument, not whole characters, so it can cut a surrogate
    // pair or a multibyte sequence in two.
    if (directive.precision >= 0) length = std::min(length, static_cast<size_t>(directive.precision));
    const size_t padding = static_cast<size_t>(directive.width) > length ? directive.width - length : 0;
    if (!directive.left) Pad(padding, ' ');
    if (wide) {
      if constexpr (sizeof(C) == 1) {
        for (size_t i = 0; i < length; ++i) AppendUnit(wide[i]);
      } else {
        out_.append(wide, length);
      }
    } else {
      if constexpr (sizeof(C) == 1) {
        out_.append(narrow, length);
      } else {
        // Each byte becomes the unit of the same value, as in Latin-1. Without the cast a signed
        // char 0xE9 would widen to 0xFFE9.
        for (size_t i = 0; i < length; ++i) out_ += static_cast<unsigned char>(narrow[i]);
      }
    }
    if (directive.left) Pad(padding, ' ');
  }

  void Floating(const Directive& directive, double value) {
    const bool finite = std::isfinite(value);
    const double magnitude = std::fabs(value);
    // The sign is read from the sign bit, so negative zero prints "-0.000000". The body is made
    // from the magnitude, as DoubleText requires.
    std::string prefix = std::signbit(value) ? "-" : directive.plus ? "+" : directive.space ? " " : "";
    std::string body;
    const char conversion = static_cast<char>(directive.conversion | 0x20);  // lower case
    if (!finite) {
      body = std::isinf(value) ? "inf" : "nan";
    } else if (conversion == 'f') {
      body = DoubleText(magnitude, std::chars_format::fixed, directive.precision < 0 ? 6 : directive.precision);
      if (directive.alt) EnsurePoint(body, 'e');
    } else if (conversion == 'e') {
      body = DoubleText(magnitude, std::chars_format::scientific, directive.precision < 0 ? 6 : directive.precision);
      if (directive.alt) EnsurePoint(body, 'e');
    } else if (conversion == 'g') {
      body = GeneralText(magnitude, directive.precision, directive.alt);
    } else {
      // Kept in the prefix so that zero padding falls after "0x" and not before it.
      prefix += "0x";
      body = directive.precision < 0 ? ShortestHexText(magnitude)
                                : DoubleText(magnitude, std::chars_format::hex, directive.precision);
      if (directive.alt) EnsurePoint(body, 'p');
    }
    // An upper-case letter raises everything: digits, exponent mark, "0X", "INF" and "NAN".
    if (IsUpperAscii(directive.conversion)) {
      for (char& c : prefix) c = ToUpperAscii(c);
      for (char& c : body) c = ToUpperAscii(c);
    }
    // Infinities and NaN are padded with spaces even under the zero flag.
    Field(directive, prefix, 0, body, finite);
  }

  std::basic_string_view<C> format_;
  std::span<const FormatArg> args_;
  size_t next_ = 0;
  std::basic_string<C> out_;
};

}  // namespace

// Arguments beyond those the format uses are ignored.
std::u16string VFormat(std::u16string_view format, std::span<const FormatArg> args) {
  return Formatter<char16_t>(format, args).Run();
}

std::string VFormatA(std::string_view format, std::span<const FormatArg> args) {
  return Formatter<char>(format, args).Run();
}

}  // namespace ql
