/*
 * Builds and splits length-prefixed TN5250 records for the tests: a framed record enters the
 * session through Packet, and what comes back is cut up again or read from the screen cells.
 */
#include "term5250session.h"

#include <stdexcept>

#include "term5250/term5250module.h"

namespace ql::ibm5250::test {

std::string Frame(uint8_t operation, const std::string& data) {
  // Ten bytes precede the data: two of length, seven fixed ones and the operation. Four data bytes
  // give 14, written as 00 0E.
  const size_t length = data.size() + 10;
  std::string record;
  record += static_cast<char>(length >> 8);
  record += static_cast<char>(length & 0xFF);
  record += HexBytes("12 A0 00 00 04 00 00");
  record += static_cast<char>(operation);
  return record + data;
}

std::vector<std::string> SplitRecords(const std::string& sent) {
  std::vector<std::string> records;
  size_t at = 0;
  while (at + 2 <= sent.size()) {
    const size_t length = static_cast<uint8_t>(sent[at]) << 8 | static_cast<uint8_t>(sent[at + 1]);
    // The length counts its own two bytes, so a value below 2 would stall the loop or misplace the
    // next record.
    if (length < 2 || at + length > sent.size()) throw std::runtime_error("a broken record was sent");
    records.push_back(sent.substr(at, length));
    at += length;
  }
  return records;
}

void Term5250Test::Packet(const std::string& bytes, int32_t status) {
  harness.Session().ReceivePacket(reinterpret_cast<const uint8_t*>(bytes.data()), static_cast<uint32_t>(bytes.size()),
                                  status);
}

std::u16string Term5250Test::Cells(int32_t row, int32_t column, int32_t count) const {
  std::u16string text;
  for (int32_t i = 0; i < count; ++i) text += harness.Char(row, column + i);
  return text;
}

}  // namespace ql::ibm5250::test
