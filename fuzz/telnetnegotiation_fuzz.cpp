// The telnet module's TN3270E and NEW-ENVIRON negotiation on arbitrary host
// bytes, with checks of what the client answers. The first byte chooses the
// session: bit 0 an IBM-5250 display (else an IBM-3270 one with TN3270E),
// bit 1 encrypted passwords, bit 2 TLS, bit 3 the password allowed in clear,
// bit 4 an LU name, bit 5 a printer; the second the size of the pieces the
// rest arrives in. The answers must be whole telnet commands (nothing else
// is sent), each subnegotiation one the client composes with the right
// first byte; the password goes out only to a 5250 sign-on in clear over
// TLS or where allowed; and an option is not agreed again and again: a
// positive answer (WILL or DO) for TN3270E or TERMINAL-TYPE is given at most
// once more than the host or the client turned that side off.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "commssession.h"
#include "fuzzfail.h"
#include "securelayer.h"
#include "sinktransport.h"
#include "telnetchannel.h"
#include "telnetoptions.h"
#include "telnetstream.h"

namespace ql::fuzz {

namespace {

constexpr char kPassword[] = "Zq7Wx9Pv";

// The sink that keeps what the client sends.
class RecordingTransport : public SinkTransport {
 public:
  int32_t Send(const uint8_t* data, int32_t length) override {
    sent.append(reinterpret_cast<const char*>(data), static_cast<size_t>(length));
    return length;
  }
  static inline std::string sent;
};

std::unique_ptr<TelnetTransport> MakeRecorder(CommsSession&) { return std::make_unique<RecordingTransport>(); }

// The positive answers for one option and side, and the host's requests
// that turned that side off.
struct SideCount {
  size_t positive = 0;
  size_t turnedOff = 0;
};

// Every IAC, command and option triple of the host's bytes that turns a
// side off, wherever it stands: more than the engine acts on, so the bound
// never blames a correct client.
void CountTurnedOff(std::string_view host, uint8_t option, SideCount& ours, SideCount& theirs) {
  for (size_t i = 0; i + 2 < host.size(); ++i) {
    if (static_cast<uint8_t>(host[i]) != IAC || static_cast<uint8_t>(host[i + 2]) != option) continue;
    const auto command = static_cast<uint8_t>(host[i + 1]);
    if (command == DONT) ++ours.turnedOff;
    if (command == WONT) ++theirs.turnedOff;
  }
}

bool ComposedSubnegotiation(uint8_t option, uint8_t first) {
  switch (option) {
    case kOptTerminalType: return first == kTermTypeIs;
    case kOptNewEnviron: return first == kEnvironIs || first == kEnvironInfo;
    case kOptTn3270e: return first == kTn3270eDeviceType || first == kTn3270eFunctions;
    case kOptNaws:
    case kOptLineMode:
    case kOptSendLocation: return true;
    default: return false;
  }
}

// Checks that the client's bytes are whole commands, and counts its
// positive answers and the sides it turned off.
void CheckAnswers(std::string_view sent, uint8_t option, SideCount& ours, SideCount& theirs) {
  size_t i = 0;
  while (i < sent.size()) {
    if (static_cast<uint8_t>(sent[i]) != IAC || i + 1 == sent.size()) Fail("the client sent bytes outside commands");
    const auto command = static_cast<uint8_t>(sent[i + 1]);
    if (command >= WILL && command <= DONT) {
      if (i + 2 >= sent.size()) Fail("a negotiation without its option");
      if (static_cast<uint8_t>(sent[i + 2]) == option) {
        if (command == WILL) ++ours.positive;
        if (command == DO) ++theirs.positive;
        // The client may turn a side off itself (TN3270E given up).
        if (command == WONT) ++ours.turnedOff;
        if (command == DONT) ++theirs.turnedOff;
      }
      i += 3;
      continue;
    }
    if (command == EOR) {
      i += 2;
      continue;
    }
    if (command != SB || i + 3 >= sent.size()) Fail("a command the client does not send");
    if (!ComposedSubnegotiation(static_cast<uint8_t>(sent[i + 2]), static_cast<uint8_t>(sent[i + 3])))
      Fail("a subnegotiation the client does not compose");
    size_t j = i + 3;
    for (;; ++j) {
      if (j + 1 >= sent.size()) Fail("a subnegotiation without its end");
      if (static_cast<uint8_t>(sent[j]) != IAC) continue;
      const auto next = static_cast<uint8_t>(sent[j + 1]);
      if (next == SE) break;
      if (next != IAC) Fail("a lone IAC inside a subnegotiation");
      ++j;
    }
    i = j + 2;
  }
}

void CheckAgreements(std::string_view host, std::string_view sent, uint8_t option) {
  SideCount ours, theirs;
  CountTurnedOff(host, option, ours, theirs);
  CheckAnswers(sent, option, ours, theirs);
  if (ours.positive > ours.turnedOff + 1 || theirs.positive > theirs.turnedOff + 1)
    Fail("an option agreed again without having been turned off");
}

}  // namespace

int TestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  static CommsSession* session = [] {
    SecureLayer::SetTransportFactory(&MakeRecorder);
    return new CommsSession(std::make_unique<TKernelInterface>(nullptr, nullptr, nullptr));
  }();
  static std::unique_ptr<SecureLayer> layer;
  const uint8_t modes = data[0];
  const size_t piece = data[1] % 64 + 1;
  data += 2;
  size -= 2;

  init_channels();
  const bool is5250 = (modes & 1) != 0;
  TTelnetPropertiesEx& properties = session->Properties();
  properties.ShowNegotiations = false;
  properties.LineMode = false;
  properties.Password = u"Zq7Wx9Pv";
  properties.User = u"QUSER";
  properties.EncryptionReqd = (modes & 2) != 0;
  properties.SSLEnabled = (modes & 4) ? TTelnetProperties::kSecuritySsl : TTelnetProperties::kSecurityNone;
  properties.PasswordInClear = (modes & 8) != 0;
  properties.LUname = (modes & 16) ? u"LU01" : u"";
  properties.PrinterSession.clear();
  properties.effectiveTelnetMode = is5250 ? kMode5250 : kMode3270;
  properties.effectiveTermTypes[0] = is5250 ? u"IBM-3179-2" : u"IBM-3278-2-E";
  for (std::u16string& value : properties.environValues) value.clear();
  layer = std::make_unique<SecureLayer>(*session, 0);
  layer->EnsureTls();
  const uint8_t channel = 0;
  TelnetChannel& c = Channel(channel);
  c.session = session;
  c.secureLayer = layer.get();
  c.telnetMode = static_cast<uint32_t>(properties.effectiveTelnetMode);
  c.sessionKind = (modes & 32) ? 2 : 0;
  ResetStreams(channel);
  RegisterOptions(channel);
  if (!is5250) request_option(channel, kOptTn3270e, true, kLocalSide);
  request_option(channel, kOptNewEnviron, true, kLocalSide);
  request_option(channel, kOptTerminalType, true, kLocalSide);
  c.flags |= kChOpened | kChActive | kChWritable | kChDataMode;
  RecordingTransport::sent.clear();

  ChannelStreams& streams = *c.streams;
  for (size_t at = 0; at < size; at += piece) {
    const size_t n = std::min(piece, size - at);
    std::memcpy(streams.receive.data.data(), data + at, n);
    streams.receive.offset = 0;
    streams.receive.count = static_cast<uint16_t>(n);
    streams.input.Reset();
    uint8_t* out = streams.input.Reserve(n + sizeof kEndMarker);
    if (!out) Fail("no room in an empty input buffer");
    for (int guard = 0; streams.receive.count > 0; ++guard) {
      FilterInput(channel, out);
      c.flags &= ~kChRecordEnded;
      if (guard > 4096) Fail("the filter did not end");
    }
    PUSHDATA(channel);
  }
  PUSHDATA(channel);
  const std::string_view host(reinterpret_cast<const char*>(data), size);
  const std::string& sent = RecordingTransport::sent;
  for (const uint8_t option : {kOptTn3270e, kOptTerminalType}) CheckAgreements(host, sent, option);
  const bool passwordAllowed = is5250 && !properties.EncryptionReqd &&
                               (properties.SSLEnabled == TTelnetProperties::kSecuritySsl || properties.PasswordInClear);
  // (A host that sent the text itself may get it back, as the functions it
  // asked for are.)
  if (!passwordAllowed && sent.find(kPassword) != std::string::npos && host.find(kPassword) == std::string::npos)
    Fail("the password went to the host");
  release_channel(channel);
  return 0;
}

}  // namespace ql::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return ql::fuzz::TestOneInput(data, size); }
