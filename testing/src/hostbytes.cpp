#include "testing/hostbytes.h"

#include <stdexcept>

#include "ibmcodepages/singlebyte.h"

namespace ql::testing {

namespace {

uint8_t HexDigit(char c) {
  if (c >= '0' && c <= '9') return static_cast<uint8_t>(c - '0');
  if (c >= 'A' && c <= 'F') return static_cast<uint8_t>(c - 'A' + 10);
  if (c >= 'a' && c <= 'f') return static_cast<uint8_t>(c - 'a' + 10);
  throw std::invalid_argument("not a hex digit");
}

}  // namespace

std::string HexBytes(std::string_view hex) {
  std::string bytes;
  for (size_t i = 0; i < hex.size();) {
    if (hex[i] == ' ') {
      ++i;
      continue;
    }
    bytes += static_cast<char>(HexDigit(hex[i]) << 4 | HexDigit(hex.at(i + 1)));
    i += 2;
  }
  return bytes;
}

std::string Ebcdic(std::string_view text) {
  const auto& unicode = *ibmcodepages::FindSingleByteTable(37)->toUnicode;
  std::string bytes;
  for (const char c : text) {
    char code = 0x3F;
    for (int host = 1; host < 256; ++host) {
      if (unicode[host] == static_cast<unsigned char>(c)) {
        code = static_cast<char>(host);
        break;
      }
    }
    bytes += code;
  }
  return bytes;
}

}  // namespace ql::testing
