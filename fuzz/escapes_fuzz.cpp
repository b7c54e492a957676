// The escape forms of profile texts on arbitrary text: decoding never
// fails, and every text survives EscapeText followed by UnescapeText.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "framework/escapes.h"

namespace ql::fuzz {

namespace {

// Each byte is the unit of the same value, except that 0xFF and the two
// bytes after it give one unit of any value (high byte first).
std::u16string UnitsOf(const uint8_t* data, size_t size) {
  std::u16string text;
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == 0xFF && i + 2 < size) {
      text += static_cast<char16_t>((data[i + 1] << 8) | data[i + 2]);
      i += 2;
    } else {
      text += static_cast<char16_t>(data[i]);
    }
  }
  return text;
}

}  // namespace

int TestOneInput(const uint8_t* data, size_t size) {
  const std::u16string text = UnitsOf(data, size);
  UnescapeText(text);
  DecodeQuotedHex(text);
  if (UnescapeText(EscapeText(text)) != text) {
    std::fputs("a text did not survive escaping\n", stderr);
    abort();
  }
  return 0;
}

}  // namespace ql::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return ql::fuzz::TestOneInput(data, size); }
