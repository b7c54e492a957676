#include "testing/tn3270host.h"

#include "api/telnetcodes.h"

namespace ql::testing::tn3270 {

namespace {

// The six-bit codes of 12-bit buffer addresses.
constexpr char kAddressCodes[] =
    "\x40\xC1\xC2\xC3\xC4\xC5\xC6\xC7\xC8\xC9\x4A\x4B\x4C\x4D\x4E\x4F"
    "\x50\xD1\xD2\xD3\xD4\xD5\xD6\xD7\xD8\xD9\x5A\x5B\x5C\x5D\x5E\x5F"
    "\x60\x61\xE2\xE3\xE4\xE5\xE6\xE7\xE8\xE9\x6A\x6B\x6C\x6D\x6E\x6F"
    "\xF0\xF1\xF2\xF3\xF4\xF5\xF6\xF7\xF8\xF9\x7A\x7B\x7C\x7D\x7E\x7F";

std::string Of(std::initializer_list<int> values) {
  std::string bytes;
  for (const int value : values) bytes += static_cast<char>(value);
  return bytes;
}

std::string Sub(uint8_t option, const std::string& data) { return Of({IAC, SB, option}) + data + Of({IAC, SE}); }

}  // namespace

std::string Address12(int address) {
  return {kAddressCodes[(address >> 6) & 0x3F], kAddressCodes[address & 0x3F]};
}

std::string BufferAddress(int address) {
  if (address < 4096) return Address12(address);
  return {static_cast<char>((address >> 8) & 0x3F), static_cast<char>(address & 0xFF)};
}

Record& Record::Command(uint8_t command) { return Raw(std::string(1, static_cast<char>(command))); }
Record& Record::Wcc(uint8_t wcc) { return Command(wcc); }
Record& Record::Sba(int address) { return Raw("\x11" + BufferAddress(address)); }
Record& Record::Sf(uint8_t attribute) { return Raw(Of({0x1D, attribute})); }

Record& Record::Sfe(std::initializer_list<std::pair<uint8_t, uint8_t>> pairs) {
  Raw(Of({0x29, static_cast<int>(pairs.size())}));
  for (const auto& [type, value] : pairs) Raw(Of({type, value}));
  return *this;
}

Record& Record::Sa(uint8_t type, uint8_t value) { return Raw(Of({0x28, type, value})); }
Record& Record::Ra(int stop, uint8_t character) { return Raw("\x3C" + BufferAddress(stop) + Of({character})); }
Record& Record::Ic() { return Raw("\x13"); }
Record& Record::Text(std::string_view text) { return Raw(Ebcdic(text)); }

Record& Record::Raw(std::string_view bytes) {
  bytes_ += bytes;
  return *this;
}

Record& Record::Wsf(uint16_t id, std::string_view data) {
  const bool twoBytes = (id >> 8) == 0x0F || (id >> 8) == 0x10;
  const std::string identifier = twoBytes ? Of({id >> 8, id & 0xFF}) : Of({id & 0xFF});
  const size_t length = 2 + identifier.size() + data.size();
  return Raw(Of({static_cast<int>(length >> 8), static_cast<int>(length & 0xFF)}) + identifier + std::string(data));
}

std::string Tn3270eHeader(uint8_t dataType, uint16_t sequence, uint8_t request, uint8_t response) {
  return Of({dataType, request, response, sequence >> 8, sequence & 0xFF});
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

std::vector<HostStep> Tn3270Negotiation(const std::string& terminalType) {
  return {
      HostStep::Send(Of({IAC, DO, kOptTerminalType})),
      HostStep::Expect(Of({IAC, WILL, kOptTerminalType})),
      HostStep::Send(Sub(kOptTerminalType, Of({kTermTypeSend}))),
      HostStep::Expect(Sub(kOptTerminalType, Of({kTermTypeIs}) + terminalType)),
      HostStep::Send(Of({IAC, DO, kOptEndOfRecord, IAC, WILL, kOptEndOfRecord})),
      HostStep::Expect(Of({IAC, WILL, kOptEndOfRecord})),
      HostStep::Expect(Of({IAC, DO, kOptEndOfRecord})),
      HostStep::Send(Of({IAC, DO, kOptBinary, IAC, WILL, kOptBinary})),
      HostStep::Expect(Of({IAC, WILL, kOptBinary})),
      HostStep::Expect(Of({IAC, DO, kOptBinary})),
  };
}

std::vector<HostStep> Tn3270eNegotiation(const std::string& deviceType, const std::string& deviceName,
                                         std::initializer_list<uint8_t> functions) {
  std::string functionList;
  for (const uint8_t function : functions) functionList += static_cast<char>(function);
  return {
      HostStep::Send(Of({IAC, DO, kOptTn3270e})),
      HostStep::Expect(Of({IAC, WILL, kOptTn3270e})),
      HostStep::Send(Sub(kOptTn3270e, Of({kTn3270eSend, kTn3270eDeviceType}))),
      HostStep::Expect(Sub(kOptTn3270e, Of({kTn3270eDeviceType, kTn3270eRequest}) + deviceType)),
      HostStep::Send(Sub(kOptTn3270e, Of({kTn3270eDeviceType, kTn3270eIs}) + deviceType +
                                          Of({kTn3270eConnect}) + deviceName)),
      HostStep::Expect(Sub(kOptTn3270e, Of({kTn3270eFunctions, kTn3270eRequest}) + functionList)),
      HostStep::Send(Sub(kOptTn3270e, Of({kTn3270eFunctions, kTn3270eIs}) + functionList)),
  };
}

}  // namespace ql::testing::tn3270
