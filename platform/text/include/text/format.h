// printf-style formatting of wide and narrow text, locale-free and type-safe.
//
// The formats follow the Windows rules the design's format strings are
// written for: in a wide format "%s" and "%ls" take wide text and "%S" and
// "%hs" narrow text (in a narrow format "%s" is narrow and "%S"/"%ls" wide).
// Whatever the letter says, a string argument is printed as the string it
// is, and a number as the number it is, cut to the width the length modifier
// names ("%d" and "%ld" 32 bits, "%lld", "%I64d", "%zd" 64 bits, "%hd" 16,
// "%hhd" 8); "%x" of -1 is "ffffffff" as in C. Supported: flags "-+ #0",
// width and precision (also "*"), conversions d i u o x X c C s S p e E f F
// g G a A n(ignored) and "%%". A null string prints "(null)"; an argument
// missing for a conversion prints nothing for it. Widths and precisions
// above 65536 count as 65536; an unknown conversion is printed as written.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace ql {

class FormatArg {
 public:
  enum class Kind { Signed, Unsigned, Double, Wide, Narrow, Pointer };

  template <typename T>
    requires(std::is_integral_v<T> && std::is_signed_v<T> && !std::is_same_v<T, char>)
  FormatArg(T v) : kind_(Kind::Signed), i_(v) {}
  template <typename T>
    requires(std::is_integral_v<T> && std::is_unsigned_v<T> && !std::is_same_v<T, bool>)
  FormatArg(T v) : kind_(Kind::Unsigned), u_(v) {}
  template <typename T>
    requires(std::is_enum_v<T>)
  FormatArg(T v) : FormatArg(static_cast<std::underlying_type_t<T>>(v)) {}
  FormatArg(bool v) : kind_(Kind::Signed), i_(v ? 1 : 0) {}
  FormatArg(char v) : kind_(Kind::Signed), i_(static_cast<unsigned char>(v)) {}
  FormatArg(char16_t v) : kind_(Kind::Unsigned), u_(v) {}
  FormatArg(double v) : kind_(Kind::Double), d_(v) {}
  FormatArg(float v) : kind_(Kind::Double), d_(v) {}
  FormatArg(const char16_t* s) : kind_(Kind::Wide), w_(s), len_(s ? NullTerminatedLength(s) : 0) {}
  FormatArg(char16_t* s) : FormatArg(static_cast<const char16_t*>(s)) {}
  FormatArg(const std::u16string& s) : kind_(Kind::Wide), w_(s.data()), len_(s.size()) {}
  FormatArg(std::u16string_view s) : kind_(Kind::Wide), w_(s.data() ? s.data() : u""), len_(s.size()) {}
  FormatArg(const char* s) : kind_(Kind::Narrow), n_(s), len_(s ? NullTerminatedLength(s) : 0) {}
  FormatArg(char* s) : FormatArg(static_cast<const char*>(s)) {}
  FormatArg(const std::string& s) : kind_(Kind::Narrow), n_(s.data()), len_(s.size()) {}
  FormatArg(std::string_view s) : kind_(Kind::Narrow), n_(s.data() ? s.data() : ""), len_(s.size()) {}
  template <typename T>
    requires(!std::is_same_v<std::remove_cv_t<T>, char> && !std::is_same_v<std::remove_cv_t<T>, char16_t>)
  FormatArg(T* p) : kind_(Kind::Pointer), u_(reinterpret_cast<uintptr_t>(p)) {}
  FormatArg(std::nullptr_t) : kind_(Kind::Pointer), u_(0) {}

  Kind kind() const { return kind_; }
  int64_t AsSigned() const;
  uint64_t AsUnsigned() const;
  double AsDouble() const;
  // The string arguments; null pointers stay null.
  const char16_t* WideData() const { return kind_ == Kind::Wide ? w_ : nullptr; }
  const char* NarrowData() const { return kind_ == Kind::Narrow ? n_ : nullptr; }
  size_t Length() const { return len_; }

 private:
  template <typename C>
  static size_t NullTerminatedLength(const C* s) {
    size_t n = 0;
    while (s[n]) ++n;
    return n;
  }

  Kind kind_;
  union {
    int64_t i_;
    uint64_t u_;
    double d_;
    const char16_t* w_;
    const char* n_;
  };
  size_t len_ = 0;
};

std::u16string VFormat(std::u16string_view format, std::span<const FormatArg> args);
std::string VFormatA(std::string_view format, std::span<const FormatArg> args);

template <typename... Args>
std::u16string Format(std::u16string_view format, const Args&... args) {
  if constexpr (sizeof...(Args) == 0) {
    return VFormat(format, {});
  } else {
    const FormatArg packed[] = {FormatArg(args)...};
    return VFormat(format, packed);
  }
}

template <typename... Args>
std::string FormatA(std::string_view format, const Args&... args) {
  if constexpr (sizeof...(Args) == 0) {
    return VFormatA(format, {});
  } else {
    const FormatArg packed[] = {FormatArg(args)...};
    return VFormatA(format, packed);
  }
}

}  // namespace ql
