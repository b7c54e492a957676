#include "testing/tn5250host.h"

#include "api/record5250.h"
#include "api/telnetcodes.h"

namespace ql::testing::tn5250 {

namespace {

std::string Of(std::initializer_list<int> values) {
  std::string bytes;
  for (const int value : values) bytes += static_cast<char>(value);
  return bytes;
}

std::string Sub(uint8_t option, const std::string& data) { return Of({IAC, SB, option}) + data + Of({IAC, SE}); }

}  // namespace

Record& Record::Command(uint8_t command) { return Raw(Of({0x04, command})); }
Record& Record::WriteToDisplay(uint8_t cc1, uint8_t cc2) { return Raw(Of({0x04, kWriteToDisplay, cc1, cc2})); }
Record& Record::Sba(int row, int column) { return Raw(Of({0x11, row, column})); }
Record& Record::Ic(int row, int column) { return Raw(Of({0x13, row, column})); }
Record& Record::Ra(int row, int column, uint8_t character) { return Raw(Of({0x02, row, column, character})); }

Record& Record::InputField(uint16_t ffw, uint8_t attribute, int length, std::initializer_list<uint16_t> fcws) {
  Raw(Of({0x1D, ffw >> 8, ffw & 0xFF}));
  for (const uint16_t fcw : fcws) Raw(Of({fcw >> 8, fcw & 0xFF}));
  return Raw(Of({attribute, length >> 8, length & 0xFF}));
}

Record& Record::OutputField(uint8_t attribute, int length) { return Raw(Of({0x1D, attribute, length >> 8, length & 0xFF})); }

Record& Record::Soh(std::string_view header) {
  return Raw(Of({0x01, static_cast<int>(header.size())}) + std::string(header));
}

Record& Record::Attribute(uint8_t attribute) { return Raw(Of({attribute})); }
Record& Record::Text(std::string_view text) { return Raw(Ebcdic(text)); }

Record& Record::Raw(std::string_view bytes) {
  data_ += bytes;
  return *this;
}

std::string Record::Bytes() const {
  const size_t length = data_.size() + 10;
  return Of({static_cast<int>(length >> 8), static_cast<int>(length & 0xFF), kRecord5250TypeHigh, kRecord5250TypeLow, 0,
             0, 4, 0, 0, operation_}) +
         data_;
}

std::string EscapeIac(std::string_view bytes) {
  std::string escaped;
  for (const char c : bytes) {
    escaped += c;
    if (static_cast<uint8_t>(c) == IAC) escaped += c;
  }
  return escaped;
}

std::string EndOfRecord(std::string_view record) { return EscapeIac(record) + Of({IAC, EOR}); }
std::string EndOfRecord(const Record& record) { return EndOfRecord(record.Bytes()); }

std::vector<HostStep> Tn5250Negotiation(const std::string& terminalType) {
  return {
      HostStep::Send(Of({IAC, DO, kOptTerminalType})),
      HostStep::Expect(Of({IAC, WILL, kOptTerminalType})),
      HostStep::Send(Sub(kOptTerminalType, Of({kTermTypeSend}))),
      HostStep::Expect(Sub(kOptTerminalType, Of({kTermTypeIs}) + terminalType)),
      HostStep::Send(Of({IAC, DO, kOptNewEnviron})),
      HostStep::Expect(Of({IAC, WILL, kOptNewEnviron})),
      HostStep::Send(Sub(kOptNewEnviron, Of({kEnvironSend}))),
      HostStep::Expect(Of({IAC, SB, kOptNewEnviron, kEnvironIs})),
      HostStep::Expect(Of({IAC, SE})),
      HostStep::Send(Of({IAC, DO, kOptEndOfRecord, IAC, WILL, kOptEndOfRecord})),
      HostStep::Expect(Of({IAC, WILL, kOptEndOfRecord})),
      HostStep::Expect(Of({IAC, DO, kOptEndOfRecord})),
      HostStep::Send(Of({IAC, DO, kOptBinary, IAC, WILL, kOptBinary})),
      HostStep::Expect(Of({IAC, WILL, kOptBinary})),
      HostStep::Expect(Of({IAC, DO, kOptBinary})),
  };
}

}  // namespace ql::testing::tn5250
