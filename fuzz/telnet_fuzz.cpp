// The telnet input filter and its command parser on arbitrary host bytes.
// The first byte chooses the channel's modes (bit 0 CR handling off, bit 1
// CR sent alone, bit 2 record mode 3, bit 3 negotiations shown, bit 4 line
// mode; bits 5 and 6: 1 an IBM-3270 display, 2 an IBM-5250 display with
// encrypted passwords, 3 an IBM-3270 printer, each with TN3270E and
// NEW-ENVIRON registered and asked for as a connect asks; bit 7 the record
// check below); the second the size of the pieces the rest arrives in.
// Every piece must leave the command buffer within its 200 bytes and
// produce no more data than it brought (plus a record-end marker).
//
// The record check: a channel with END-OF-RECORD on from the start and no
// CR handling, an NVT one or (bit 2) one of record mode 3, is read as the
// kernel reads it (READBLOCK), and the records it delivers, with their
// bytes, must be those a simple reading of the whole input gives: in NVT
// mode each record ends with a read of its own, in record mode with the
// end marker in the data. Inputs that could change those modes (a
// subnegotiation, a negotiation of BINARY, END-OF-RECORD or TN3270E) are
// only read.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "commssession.h"
#include "fuzzfail.h"
#include "securelayer.h"
#include "sinktransport.h"
#include "telnetchannel.h"
#include "telnetoptions.h"
#include "telnetstream.h"
#include "text/utf16.h"

namespace ql::fuzz {

namespace {

std::unique_ptr<TelnetTransport> MakeSink(CommsSession&) { return std::make_unique<SinkTransport>(); }

using Records = std::vector<std::string>;

bool ChangesRecordModes(uint8_t option) {
  return option == kOptBinary || option == kOptEndOfRecord || option == kOptTn3270e;
}

// The records of the whole input, the bytes after the last end as the last
// one; none when the input is outside what this reading knows. IAC IAC is a
// data byte, IAC EOR ends a record, IAC and a negotiation command take the
// option byte with them, IAC and a byte below the commands leave the byte as
// data, any other IAC command is one command byte, and an incomplete command
// at the end is held.
std::optional<Records> ReferenceRecords(const uint8_t* data, size_t size) {
  Records records(1);
  size_t i = 0;
  while (i < size) {
    if (data[i] != IAC) {
      records.back().push_back(static_cast<char>(data[i++]));
      continue;
    }
    if (i + 1 == size) break;
    const uint8_t command = data[i + 1];
    if (command == SB) return std::nullopt;
    if (command >= WILL && command <= DONT) {
      if (i + 2 == size) break;
      if (ChangesRecordModes(data[i + 2])) return std::nullopt;
      i += 3;
    } else if (command == IAC) {
      records.back().push_back(static_cast<char>(IAC));
      i += 2;
    } else if (command == EOR) {
      records.emplace_back();
      i += 2;
    } else if (command < EOR) {
      ++i;
    } else {
      i += 2;
    }
  }
  return records;
}

// Reads the receive buffer's bytes as the kernel does, until nothing more
// comes: each byte into the last record, each record end starting the next.
void ReadRecords(uint8_t channel, Records& records) {
  ChannelStreams& streams = *Channel(channel).streams;
  for (int idle = 0, guard = 0; idle < 3; ++guard) {
    if (guard > 4096) Fail("the reads did not end");
    uint8_t buffer[4096];
    uint32_t count = sizeof buffer;
    const int32_t code = READBLOCK(channel, buffer, count);
    if (code == kStreamRecordEnd) {
      records.emplace_back();
      idle = 0;
      continue;
    }
    records.back().append(reinterpret_cast<const char*>(buffer), count);
    const bool waiting = streams.receive.count > 0 || streams.input.count > 0;
    idle = count == 0 && !waiting ? idle + 1 : 0;
  }
}

}  // namespace

int TestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  static CommsSession* session = [] {
    SecureLayer::SetTransportFactory(&MakeSink);
    return new CommsSession(std::make_unique<TKernelInterface>(nullptr, nullptr, nullptr));
  }();
  static std::unique_ptr<SecureLayer> layer;
  const uint8_t modes = data[0];
  const size_t piece = data[1] % 64 + 1;
  data += 2;
  size -= 2;
  const bool recordCheck = (modes & 0x80) != 0;

  init_channels();
  TTelnetPropertiesEx& properties = session->Properties();
  properties.ShowNegotiations = !recordCheck && (modes & 8) != 0;
  properties.LineMode = (modes & 16) != 0;
  const int ibmMode = recordCheck ? 0 : (modes >> 5) & 3;
  properties.LUname = u"LU01";
  properties.PrinterSession = u"PRT01";
  properties.EncryptionReqd = ibmMode == 2;
  properties.effectiveTelnetMode = ibmMode == 2 ? kMode5250 : ibmMode != 0 ? kMode3270 : kModeNvt;
  properties.effectiveTermTypes[0] = ibmMode == 2 ? u"IBM-3179-2" : u"IBM-3278-2-E";
  layer = std::make_unique<SecureLayer>(*session, 0);
  layer->EnsureTls();
  const uint8_t channel = 0;
  TelnetChannel& c = Channel(channel);
  c.session = session;
  c.secureLayer = layer.get();
  c.telnetMode = ibmMode != 0 ? static_cast<uint32_t>(properties.effectiveTelnetMode)
                : (modes & 4)  ? kModeRecord
                               : kModeNvt;
  c.lineMode = properties.LineMode ? 1 : 0;
  c.sessionKind = ibmMode == 3 ? 2 : 0;
  ResetStreams(channel);
  RegisterOptions(channel);
  if (ibmMode != 0 && ibmMode != 2) request_option(channel, kOptTn3270e, true, kLocalSide);
  if (ibmMode != 0) request_option(channel, kOptNewEnviron, true, kLocalSide);
  if (modes & 1) c.flags2 &= ~kCh2NvtCr;
  if (modes & 2) c.flags2 |= kCh2CrAlone;
  c.flags |= kChOpened | kChActive | kChWritable;
  if (c.telnetMode != kModeNvt) c.flags |= kChDataMode;

  ChannelStreams& streams = *c.streams;
  if (recordCheck) {
    const bool recordMode = (modes & 4) != 0;
    c.telnetMode = recordMode ? kModeRecord : kModeNvt;
    c.flags &= ~kChDataMode;
    c.flags2 = (c.flags2 | kCh2EndOfRecord) & ~kCh2NvtCr;
    Records records(1);
    for (size_t at = 0; at < size; at += piece) {
      const size_t n = std::min(piece, size - at);
      std::memcpy(streams.receive.data.data(), data + at, n);
      streams.receive.offset = 0;
      streams.receive.count = static_cast<uint16_t>(n);
      ReadRecords(channel, records);
    }
    std::optional<Records> expected = ReferenceRecords(data, size);
    if (expected && recordMode) {
      // One stream: each record followed by the marker, the last one open.
      const std::string marker(std::begin(kEndMarker), std::end(kEndMarker));
      std::string joined;
      for (size_t i = 0; i < expected->size(); ++i) joined += (*expected)[i] + (i + 1 < expected->size() ? marker : "");
      expected = Records{joined};
    }
    if (expected && records != *expected) Fail("the records differ from the reference reading");
    release_channel(channel);
    return 0;
  }
  for (size_t at = 0; at < size; at += piece) {
    const size_t n = std::min(piece, size - at);
    std::memcpy(streams.receive.data.data(), data + at, n);
    streams.receive.offset = 0;
    streams.receive.count = static_cast<uint16_t>(n);
    streams.input.Reset();
    uint8_t* out = streams.input.Reserve(n + sizeof kEndMarker);
    if (!out) Fail("no room in an empty input buffer");
    // Record ends stop the filter: it runs again on what is left.
    for (int guard = 0; streams.receive.count > 0; ++guard) {
      const uint16_t before = streams.receive.count;
      const uint16_t produced = FilterInput(channel, out);
      if (produced > before + sizeof kEndMarker) Fail("more data produced than received");
      if (c.commandLength > TelnetChannel::kCommandCapacity) Fail("the command buffer overran");
      if (streams.receive.count >= before && streams.receive.count != 0) Fail("the filter made no progress");
      c.flags &= ~kChRecordEnded;
      if (guard > 4096) Fail("the filter did not end");
    }
  }
  release_channel(channel);
  return 0;
}

}  // namespace ql::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return ql::fuzz::TestOneInput(data, size); }
