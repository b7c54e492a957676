#include "prt3287session.h"

#include <cstdlib>

#include "prt3287/prt3287module.h"

namespace ql::ibm3270::test {

std::string Bytes(std::string_view hex) {
  std::string bytes;
  const std::string text(hex);
  const char* cursor = text.c_str();
  char* end = nullptr;
  for (long value = std::strtol(cursor, &end, 16); end != cursor; value = std::strtol(cursor, &end, 16)) {
    bytes.push_back(static_cast<char>(value));
    cursor = end;
  }
  return bytes;
}

PrinterSession::PrinterSession() : harness(Prt3287Descriptor()) {}

void PrinterSession::Packet(std::string_view hex, int32_t flag) { RawPacket(Bytes(hex), flag); }

void PrinterSession::RawPacket(std::string_view bytes, int32_t flag) {
  harness.Session().ReceivePacket(reinterpret_cast<const uint8_t*>(bytes.data()), static_cast<uint32_t>(bytes.size()),
                                  flag);
}

void PrinterSession::Record(int32_t dataType, std::string_view hex) {
  std::string marker;
  if (dataType != lastDataType) marker = dataType == 2 ? "FF 02 00 00 " : "FF 01 00 00 ";
  lastDataType = dataType;
  Packet(marker + std::string(hex), 2);
}

std::vector<uint8_t> PrinterSession::Queued() const {
  OutboundQueue copy = Printer().Outbound();
  std::vector<uint8_t> values;
  while (const auto head = copy.Head()) {
    values.push_back(*head);
    copy.Sent();
  }
  return values;
}

std::string PrinterSession::CommsLine() const {
  std::string line = harness.Line(Em3287::kCommsRow);
  line = line.size() > Em3287::kCommsColumn ? line.substr(Em3287::kCommsColumn) : std::string();
  return line;
}

}  // namespace ql::ibm3270::test
