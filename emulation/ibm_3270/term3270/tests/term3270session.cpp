#include "term3270session.h"

#include <stdexcept>

#include "ibmcodepages/singlebyte.h"
#include "term3270/term3270module.h"

namespace ql::ibm3270::test {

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
    for (int host = 0; host < 256; ++host) {
      if (unicode[host] == static_cast<unsigned char>(c)) {
        bytes += static_cast<char>(host);
        break;
      }
    }
  }
  return bytes;
}

const EmModuleDescriptor& Term3270Test::Term3270DescriptorForTests() { return Term3270Descriptor(); }

void Term3270Test::Packet(const std::string& bytes, int32_t status) {
  harness.Session().ReceivePacket(reinterpret_cast<const uint8_t*>(bytes.data()), static_cast<uint32_t>(bytes.size()),
                                  status);
}

int32_t Term3270Test::MessagesOf(uint32_t id) const {
  int32_t count = 0;
  for (const auto& [message, argument] : harness.KernelMessages()) count += message == id ? 1 : 0;
  return count;
}

std::u16string Term3270Test::Cells(int32_t row, int32_t column, int32_t count) const {
  std::u16string cells;
  for (int32_t i = 0; i < count; ++i) cells += harness.Char(row, column + i);
  return cells;
}

}  // namespace ql::ibm3270::test
