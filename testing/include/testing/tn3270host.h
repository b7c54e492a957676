// A toolkit for scripted TN3270 and TN3270E hosts (testing/scriptedhost.h):
// outbound 3270 records built from their commands and orders, the TN3270E
// header, IAC doubling with IAC EOR at the end of a record, and the steps
// of the host's side of the TN3270 and TN3270E negotiations.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "testing/hostbytes.h"
#include "testing/scriptedhost.h"

namespace ql::testing::tn3270 {

using ql::testing::Ebcdic;
// The two bytes of a 12-bit buffer address (0 to 4095).
std::string Address12(int address);
// The two bytes of a buffer address: 12-bit below 4096, 14-bit binary
// from there (as the larger screens need).
std::string BufferAddress(int address);

// An outbound record, built in the order of the calls.
class Record {
 public:
  Record& Command(uint8_t command);
  Record& Wcc(uint8_t wcc);
  Record& Sba(int address);
  Record& Sf(uint8_t attribute);
  Record& Sfe(std::initializer_list<std::pair<uint8_t, uint8_t>> pairs);
  Record& Sa(uint8_t type, uint8_t value);
  Record& Ra(int stop, uint8_t character);
  Record& Ic();
  // ASCII text, converted to EBCDIC.
  Record& Text(std::string_view text);
  Record& Raw(std::string_view bytes);
  // A structured field of a Write Structured Field: its length, its
  // identifier (one byte, or two for 0x0Fxx and 0x10xx) and its data.
  Record& Wsf(uint16_t id, std::string_view data);
  const std::string& Bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

// TN3270E data types and the header in front of every record.
inline constexpr uint8_t kDataType3270 = 0;
inline constexpr uint8_t kDataTypeScs = 1;
inline constexpr uint8_t kDataTypeResponse = 2;
inline constexpr uint8_t kDataTypeBindImage = 3;
inline constexpr uint8_t kDataTypeUnbind = 4;
inline constexpr uint8_t kDataTypeNvt = 5;
inline constexpr uint8_t kDataTypeSscpLu = 7;
std::string Tn3270eHeader(uint8_t dataType, uint16_t sequence = 0, uint8_t request = 0, uint8_t response = 0);

// 0xFF doubled.
std::string EscapeIac(std::string_view bytes);
// The record as it goes on the wire: IAC doubled, then IAC EOR.
std::string EndOfRecord(std::string_view record);

// The host's side of TN3270: the terminal type asked for and expected,
// then END-OF-RECORD and BINARY both ways.
std::vector<HostStep> Tn3270Negotiation(const std::string& terminalType);
// The host's side of TN3270E: the device type asked for, expected and
// confirmed (with the device name), then the functions the client asks
// for confirmed as they are.
std::vector<HostStep> Tn3270eNegotiation(const std::string& deviceType, const std::string& deviceName,
                                         std::initializer_list<uint8_t> functions);

}  // namespace ql::testing::tn3270
