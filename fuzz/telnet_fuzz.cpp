// The telnet input filter and its command parser on arbitrary host bytes.
// The first byte chooses the channel's modes (bit 0 CR handling off, bit 1
// CR sent alone, bit 2 record mode 3, bit 3 negotiations shown, bit 4 line
// mode; bits 5 and 6: 1 an IBM-3270 display, 2 an IBM-5250 display with
// encrypted passwords, 3 an IBM-3270 printer, each with TN3270E and
// NEW-ENVIRON registered and asked for as a connect asks); the second the
// size of the pieces the rest arrives in. Every piece
// must leave the command buffer within its 200 bytes and produce no more
// data than it brought (plus a record-end marker).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "commssession.h"
#include "securelayer.h"
#include "sinktransport.h"
#include "telnetchannel.h"
#include "telnetoptions.h"
#include "telnetstream.h"
#include "text/utf16.h"

namespace {

[[noreturn]] void Fail(const char* what) {
  std::fputs(what, stderr);
  std::fputc('\n', stderr);
  abort();
}

std::unique_ptr<TelnetTransport> MakeSink(CommsSession&) { return std::make_unique<SinkTransport>(); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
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

  init_channels();
  TTelnetPropertiesEx& properties = session->Properties();
  properties.ShowNegotiations = (modes & 8) != 0;
  properties.LineMode = (modes & 16) != 0;
  const int ibmMode = (modes >> 5) & 3;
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
