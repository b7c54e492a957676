#include "framework/escapes.h"

#include "framework/textutil.h"
#include "text/utf16.h"

namespace ql {

namespace {
constexpr char16_t kHexDigits[] = u"0123456789abcdef";
}  // namespace

std::u16string DecodeQuotedHex(std::u16string_view text) {
  if (text.empty() || text[0] != u'\'') return std::u16string(text);
  std::u16string_view digits = text.substr(1);
  digits = digits.substr(0, digits.find(u'\''));
  for (char16_t c : digits) {
    if (!ql::IsHexDigit(c)) return std::u16string(text);
  }

  std::u16string out;
  out.reserve((digits.size() + 3) / 4);
  for (size_t group = 0; group < digits.size(); group += 4) {
    char16_t unit = 0;
    for (size_t i = group; i < group + 4 && i < digits.size(); ++i) {
      unit = static_cast<char16_t>(unit * 16 + HexDigitValue(digits[i]));
    }
    out += unit;
  }
  return out;
}

// Units above 255 that are not printable (surrogates, U+FFFE and U+FFFF) are
// copied as they are: "\x" carries only two digits, so no escape could bring
// them back, while a copied unit comes back unchanged from UnescapeText (and
// a surrogate is normally one half of a valid pair). Every text therefore
// survives EscapeText followed by UnescapeText.
std::u16string EscapeText(std::u16string_view text) {
  std::u16string out;
  out.reserve(text.size());
  for (char16_t c : text) {
    switch (c) {
      case u'\\':
        out += u"\\\\";
        break;
      case 8:
        out += u"\\b";
        break;
      case 9:
        out += u"\\t";
        break;
      case 10:
        out += u"\\n";
        break;
      case 12:
        out += u"\\f";
        break;
      case 13:
        out += u"\\r";
        break;
      default:
        if (ql::IsPrint(c) || c > 0xFF) {
          out += c;
        } else {
          out += u"\\x";
          out += c >= 16 ? kHexDigits[c >> 4] : u' ';
          out += kHexDigits[c & 0xF];
        }
        break;
    }
  }
  return out;
}

std::u16string UnescapeText(std::u16string_view text) {
  std::u16string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != u'\\' || i + 1 == text.size()) {
      out += text[i];
      continue;
    }
    const char16_t next = text[++i];
    switch (next) {
      case u'b':
        out += char16_t(8);
        break;
      case u'f':
        out += char16_t(12);
        break;
      case u'n':
        out += char16_t(10);
        break;
      case u'r':
        out += char16_t(13);
        break;
      case u't':
        out += char16_t(9);
        break;
      case u'x':
        if (i + 2 < text.size()) {
          const int high = FindCharIndex(text[i + 1], kHexDigits);
          const int low = FindCharIndex(text[i + 2], kHexDigits);
          out += static_cast<char16_t>(16 * high + low);
          i += 2;
        } else {
          out += u'x';
        }
        break;
      default:
        out += next;
        break;
    }
  }
  return out;
}

}  // namespace ql
