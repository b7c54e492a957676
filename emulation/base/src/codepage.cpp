#include "emulbase/codepage.h"

#include <iconv.h>

#include <string>

#include "text/utf16.h"

namespace ql {
namespace {

// The input converted whole by a converter from `from` to `to`; empty when
// the converter does not exist or any of the input does not convert.
std::string Convert(const char* to, const std::string& from, const char* input, size_t length) {
  const iconv_t converter = iconv_open(to, from.c_str());
  if (converter == reinterpret_cast<iconv_t>(-1)) return {};
  char output[kMaxCodePageBytes];
  char* in = const_cast<char*>(input);
  char* out = output;
  size_t inLeft = length;
  size_t outLeft = sizeof output;
  const size_t result = iconv(converter, &in, &inLeft, &out, &outLeft);
  iconv_close(converter);
  if (result == static_cast<size_t>(-1) || inLeft != 0) return {};
  return std::string(output, sizeof output - outLeft);
}

std::string CodePageName(int32_t codePage) { return "CP" + std::to_string(codePage); }

}  // namespace

std::string EncodeInCodePage(char16_t character, int32_t codePage) {
  if (codePage == kUtf8CodePage) return Utf16ToUtf8(std::u16string(1, character));
  const char input[2] = {static_cast<char>(character & 0xFF), static_cast<char>(character >> 8)};
  return Convert(CodePageName(codePage).c_str(), "UTF-16LE", input, sizeof input);
}

char16_t DecodeCodePagePair(uint8_t lead, uint8_t trail, int32_t codePage) {
  const char input[2] = {static_cast<char>(lead), static_cast<char>(trail)};
  const std::string from = codePage == kUtf8CodePage ? std::string("UTF-8") : CodePageName(codePage);
  const std::string units = Convert("UTF-16LE", from, input, sizeof input);
  // Exactly one character of the basic plane.
  if (units.size() != 2) return u'?';
  return static_cast<char16_t>(static_cast<uint8_t>(units[0]) | static_cast<uint8_t>(units[1]) << 8);
}

}  // namespace ql
