// Decoding the backslash escapes of names and strings.
#include "guijson/jsonreader.h"

#include "jsonparts.h"

namespace ql {
namespace {

// A digit's value in the base (8 or 16); a byte that is no digit of it
// counts as 0.
unsigned DigitValue(char c, unsigned base) {
  if (c >= '0' && c <= '9') return static_cast<unsigned>(c - '0') < base ? static_cast<unsigned>(c - '0') : 0;
  if (base == 16 && c >= 'a' && c <= 'f') return static_cast<unsigned>(c - 'a' + 10);
  if (base == 16 && c >= 'A' && c <= 'F') return static_cast<unsigned>(c - 'A' + 10);
  return 0;
}

// The number that `count` digits of the base from `from` make.
unsigned NumberAt(std::string_view text, size_t from, size_t count, unsigned base) {
  unsigned value = 0;
  for (size_t i = from; i < from + count; ++i) value = value * base + DigitValue(text[i], base);
  return value;
}

// Appends the byte of the escape whose letter (the byte after the
// backslash) is at `i`; the index after the escape. An escape whose digits
// the text cuts off gives NUL and ends at its letter.
size_t JsonEscapeChar(std::string_view text, size_t i, std::string& out) {
  if (i == text.size()) {
    out += '\0';
    return i;
  }
  const char letter = text[i];
  // The bytes the escape needs after its letter.
  const size_t needed = letter == 'u' ? 4 : letter == 'x' ? 2 : letter >= '0' && letter <= '7' ? 2 : 0;
  if (i + needed >= text.size()) {
    out += '\0';
    return i + 1;
  }
  switch (letter) {
    case kJsonQuoteMarker:
      out += '"';
      break;
    case 'b':
      out += '\b';
      break;
    case 'f':
      out += '\f';
      break;
    case 'n':
      out += '\n';
      break;
    case 'r':
      out += '\r';
      break;
    case 't':
      out += '\t';
      break;
    case 'v':
      out += '\v';
      break;
    case 'u': {
      // Narrow text is Latin-1: a character beyond it has no byte.
      const unsigned unit = NumberAt(text, i + 1, 4, 16);
      out += unit > 0xFF ? '?' : static_cast<char>(unit);
      break;
    }
    case 'x':
      out += static_cast<char>(NumberAt(text, i + 1, 2, 16));
      break;
    default:
      if (needed != 0)
        out += static_cast<char>(NumberAt(text, i, 3, 8) & 0xFF);
      else
        out += letter;
      break;
  }
  return i + 1 + needed;
}

}  // namespace

std::string JsonUnescape(std::string_view text, bool& escaped) {
  escaped = false;
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    if (text[i] == '\\') {
      escaped = true;
      i = JsonEscapeChar(text, i + 1, out);
    } else {
      out += text[i++];
    }
  }
  return out;
}

}  // namespace ql
