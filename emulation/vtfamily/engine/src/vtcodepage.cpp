// A typed character in the bytes of a Windows code page ("CP<n>"), through
// the C library's converter tables; code page 65001 is UTF-8.
#include "vtengine/vtcodepage.h"

#include <iconv.h>

#include <string>

#include "text/utf16.h"

namespace ql::vt {

std::string EncodeInCodePage(char16_t character, int32_t codePage) {
  if (codePage == kUtf8CodePage) return Utf16ToUtf8(std::u16string(1, character));
  const std::string name = "CP" + std::to_string(codePage);
  const iconv_t converter = iconv_open(name.c_str(), "UTF-16LE");
  if (converter == reinterpret_cast<iconv_t>(-1)) return {};
  char input[2] = {static_cast<char>(character & 0xFF), static_cast<char>(character >> 8)};
  char output[kMaxCodePageBytes];
  char* in = input;
  char* out = output;
  size_t inLeft = sizeof input;
  size_t outLeft = sizeof output;
  const size_t result = iconv(converter, &in, &inLeft, &out, &outLeft);
  iconv_close(converter);
  if (result == static_cast<size_t>(-1)) return {};
  return std::string(output, sizeof output - outLeft);
}

}  // namespace ql::vt
