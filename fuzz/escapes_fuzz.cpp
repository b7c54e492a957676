// The escape forms of profile texts on arbitrary text: decoding never
// fails, and every text survives EscapeText followed by UnescapeText.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "framework/escapes.h"
#include "fuzzunits.h"

namespace ql::fuzz {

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
