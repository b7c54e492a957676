// A toolkit for scripted TN5250 hosts (testing/scriptedhost.h): records
// framed with their TN5250 header, the 5250 commands after ESC and the
// Write To Display orders, IAC doubling with IAC EOR at the end of a
// record, and the host's side of the TN5250 negotiation.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "testing/hostbytes.h"
#include "testing/scriptedhost.h"

namespace ql::testing::tn5250 {

using ql::testing::Ebcdic;

// TN5250 operation codes of the record header.
inline constexpr uint8_t kOperationPutGet = 3;
inline constexpr uint8_t kOperationReadScreen = 8;
// Commands after ESC.
inline constexpr uint8_t kClearUnit = 0x40;
inline constexpr uint8_t kWriteToDisplay = 0x11;
inline constexpr uint8_t kReadInputFields = 0x42;
inline constexpr uint8_t kReadMdtFields = 0x52;
inline constexpr uint8_t kWriteStructuredField = 0xF3;

// A host record: its data built in the order of the calls, framed by
// Bytes with the record length, 12 A0, two reserved bytes and the variable
// header of the operation.
class Record {
 public:
  explicit Record(uint8_t operation = kOperationPutGet) : operation_(operation) {}
  // ESC and the command.
  Record& Command(uint8_t command);
  // Write To Display with its two control characters.
  Record& WriteToDisplay(uint8_t cc1, uint8_t cc2);
  // Rows and columns from 1.
  Record& Sba(int row, int column);
  Record& Ic(int row, int column);
  Record& Ra(int row, int column, uint8_t character);
  // An input field: its FFW, FCWs, attribute and length.
  Record& InputField(uint16_t ffw, uint8_t attribute, int length, std::initializer_list<uint16_t> fcws = {});
  // An output-only field: the attribute right after the order.
  Record& OutputField(uint8_t attribute, int length);
  // Start Of Header with its bytes (error row at the fourth).
  Record& Soh(std::string_view header);
  Record& Attribute(uint8_t attribute);
  // ASCII text, converted to EBCDIC.
  Record& Text(std::string_view text);
  Record& Raw(std::string_view bytes);
  // The framed record.
  std::string Bytes() const;
  const std::string& Data() const { return data_; }

 private:
  uint8_t operation_;
  std::string data_;
};

// 0xFF doubled.
std::string EscapeIac(std::string_view bytes);
// The record as it goes on the wire: IAC doubled, then IAC EOR.
std::string EndOfRecord(std::string_view record);
std::string EndOfRecord(const Record& record);

// The host's side of TN5250: the terminal type asked for and expected,
// NEW-ENVIRON asked for and answered (whatever the client gives), then
// END-OF-RECORD and BINARY both ways.
std::vector<HostStep> Tn5250Negotiation(const std::string& terminalType);

}  // namespace ql::testing::tn5250
