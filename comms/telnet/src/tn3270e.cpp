#include "tn3270e.h"

#include <iterator>
#include <string>

#include "commssession.h"
#include "telnetoptions.h"
#include "telnetstream.h"
#include "text/utf16.h"

namespace ql::telnet {

namespace {

// DEVICE-TYPE requests a session may make after the host asks for one.
constexpr uint16_t kDeviceTypeRequests = 4;

constexpr uint8_t kDisplayFunctions[] = {kTn3270eResponses, kTn3270eBindImage, kTn3270eSysreq};
constexpr uint8_t kPrinterFunctions[] = {kTn3270eResponses, kTn3270eBindImage, kTn3270eScsCtlCodes,
                                         kTn3270eDataStreamCtl};

constexpr const char* kRejectReasons[] = {
    "CONN-PARTNER (00)",    "DEVICE-IN-USE (01)", "INV-ASSOCIATE (02)", "INV-DEVICE-NAME (03)",
    "INV-DEVICE-TYPE (04)", "TYPE-NAME-ERROR (05)", "UNKNOWN-ERROR (06)", "UNSUPPORTED_REQ (07)",
};

using Bytes = std::basic_string<uint8_t>;

bool IsPrinter(const TelnetChannel& c) { return (c.sessionKind & 2) != 0; }

void Send(uint8_t channel, const Bytes& data) { SendSubnegotiation(channel, kOptTn3270e, data.data(), data.size()); }

void Append(Bytes& data, const std::string& text) { data.append(text.begin(), text.end()); }

// The subnegotiation's data bytes from `from` up to the first `stop` byte
// or its end; `at` is left on the stop byte or at the end.
std::string TakeUntil(uint8_t channel, size_t from, int stop, size_t& at) {
  std::string text;
  const size_t length = SubnegotiationLength(channel);
  for (at = from; at < length && SubnegotiationByte(channel, at) != stop; ++at)
    text.push_back(static_cast<char>(SubnegotiationByte(channel, at)));
  return text;
}
constexpr int kToTheEnd = -1;

// TN3270E mode ends: records lose their header and the stream its record
// boundaries, unless END-OF-RECORD was agreed on its own.
void LeaveTn3270eMode(uint8_t channel) {
  TelnetChannel& c = Channel(channel);
  c.flags2 &= ~kCh2Tn3270e;
  c.flags2 |= kCh2NvtCr;
  const int eor = FindOption(channel, kOptEndOfRecord);
  if (eor < 0 || !(c.options[eor].local & kSideOn)) c.flags2 &= ~kCh2EndOfRecord;
  SetHeaderHold(channel, 0, nullptr);
}

// Asks for the device type again, or gives up once the requests allowed are
// used: TN3270E is turned off and the host falls back to plain 3270.
void RequestDeviceType(uint8_t channel, int e) {
  TelnetChannel& c = Channel(channel);
  TelnetOptionState& o = c.options[e];
  const TTelnetPropertiesEx& p = c.session->Properties();
  if (o.subState <= 1) {
    request_option(channel, kOptTn3270e, false, kLocalSide | kRemoteSide);
    LeaveTn3270eMode(channel);
    return;
  }
  --o.subState;
  if (o.subState > 1 && p.LUname.empty()) o.subState = 1;
  if (o.subState == 2 && IsPrinter(c)) o.subState = 1;
  const std::string type = Utf16ToLatin1Lossy(p.effectiveTermTypes[0]);
  Bytes request = {kTn3270eDeviceType, kTn3270eRequest};
  Append(request, type);
  std::string trace = "TN3270E sub DEVICE_TYPE REQ " + type;
  if (!p.Associate.empty()) {
    const std::string associate = Utf16ToLatin1Lossy(p.Associate);
    request.push_back(kTn3270eAssociate);
    Append(request, associate);
    trace += " ASSOC " + associate;
  } else if (!p.LUname.empty()) {
    const std::string name = Utf16ToLatin1Lossy(p.LUname);
    request.push_back(kTn3270eConnect);
    Append(request, name);
    trace += " CONNECT " + name;
  }
  Send(channel, request);
  negotiation_trace(channel, trace + ".");
}

// DEVICE-TYPE IS: the host's device type and the device name it connected
// to; without CONNECT there is no name and Device keeps its value.
void DeviceTypeIs(uint8_t channel, size_t from) {
  TelnetChannel& c = Channel(channel);
  CommsSession& session = *c.session;
  TTelnetPropertiesEx& p = session.Properties();
  size_t at = 0;
  const std::string type = TakeUntil(channel, from, kTn3270eConnect, at);
  negotiation_trace(channel, " IS " + type);
  if (at < SubnegotiationLength(channel)) {
    negotiation_trace(channel, " CONNECT ");
    const std::string name = TakeUntil(channel, at + 1, kToTheEnd, at);
    p.Device = Latin1ToUtf16(name);
    if (!p.PrinterSession.empty()) session.AssociatePrinter();
    negotiation_trace(channel, name);
  }
  Bytes request = {kTn3270eFunctions, kTn3270eRequest};
  if (IsPrinter(c))
    request.append(std::begin(kPrinterFunctions), std::end(kPrinterFunctions));
  else
    request.append(std::begin(kDisplayFunctions), std::end(kDisplayFunctions));
  Send(channel, request);
  negotiation_trace(channel, "send TN3270E SUBNEG FUNCTIONS REQUEST 00 01 02 03 04 SUBEND\n");
}

void DeviceTypeReject(uint8_t channel, int e, size_t at) {
  const size_t length = SubnegotiationLength(channel);
  std::string trace = " REJECT ";
  trace += at < length && SubnegotiationByte(channel, at) == kTn3270eReason ? " REASON " : " (unknown) ";
  const size_t code = at + 1 < length ? SubnegotiationByte(channel, at + 1) : std::size(kRejectReasons);
  trace += code < std::size(kRejectReasons) ? kRejectReasons[code] : " (unknown reason code) ";
  negotiation_trace(channel, trace);
  RequestDeviceType(channel, e);
}

// A DEVICE-TYPE command whose own command byte is at `at`.
void DeviceType(uint8_t channel, int e, size_t at) {
  const uint8_t command = at < SubnegotiationLength(channel) ? SubnegotiationByte(channel, at) : IAC;
  if (command == kTn3270eIs)
    DeviceTypeIs(channel, at + 1);
  else if (command == kTn3270eReject)
    DeviceTypeReject(channel, e, at + 1);
  else
    RequestDeviceType(channel, e);
}

void Functions(uint8_t channel) {
  negotiation_trace(channel, " FUNCTIONS");
  const size_t length = SubnegotiationLength(channel);
  if (length < 2) return;
  switch (SubnegotiationByte(channel, 1)) {
    case kTn3270eIs: negotiation_trace(channel, " IS (options)\n"); break;
    case kTn3270eRequest: {
      negotiation_trace(channel, " REQUEST (options)");
      Bytes answer = {kTn3270eFunctions, kTn3270eIs};
      for (size_t i = 2; i < length; ++i) answer.push_back(SubnegotiationByte(channel, i));
      Send(channel, answer);
      negotiation_trace(channel, "send TN3270E SUBNEG FUNCTIONS IS (options)\n");
      negotiation_trace(channel, "SUBEND");
      break;
    }
    default: break;
  }
}

}  // namespace

void do_tn3270e(uint8_t channel, int e) {
  TelnetChannel& c = Channel(channel);
  TelnetOptionState& o = c.options[e];
  negotiation_trace(channel, "TN3270E");
  switch (ReceivedCommand(channel)) {
    // A request that confirms the host's side as it is gets no answer, so
    // that two parties that mirror each other do not loop.
    case WILL:
      if (!(o.remote & kSideOn)) send_negotiation(channel, DO, kOptTn3270e);
      o.remote = kSideOn;
      break;
    case WONT:
      negotiation_trace(channel, " - Unsupported TN3270E option negotiation");
      o.remote = kSideRefuse;
      break;
    case DO:
      if (AnswerDo(channel, e)) {
        c.flags2 &= ~kCh2NvtCr;
        c.flags2 |= kCh2Tn3270e | kCh2EndOfRecord;
        SetHeaderHold(channel, kTn3270eHeaderSize, &HoldTn3270eHeader);
        o.subState = kDeviceTypeRequests;
        QueueNotice(channel, kNoticeRecordMode);
      }
      break;
    default: {
      const uint16_t was = o.local;
      o.local = kSideRefuse;
      if (was & kSideOn) {
        send_negotiation(channel, WONT, kOptTn3270e);
        LeaveTn3270eMode(channel);
      } else if (was & kSideAskedOff) {
        c.flags2 &= ~kCh2Tn3270e;
      }
      break;
    }
  }
}

void sub_tn3270e(uint8_t channel, int e) {
  if (!(Channel(channel).options[e].local & kSideOn)) return;
  negotiation_trace(channel, "TN3270E sub");
  switch (SubnegotiationByte(channel, 0)) {
    case kTn3270eFunctions: Functions(channel); break;
    case kTn3270eSend: {
      negotiation_trace(channel, " SEND");
      const uint8_t what = SubnegotiationByte(channel, 1);
      if (SubnegotiationLength(channel) > 1 && what == kTn3270eDeviceType) {
        Channel(channel).options[e].subState = kDeviceTypeRequests;
        DeviceType(channel, e, 2);
      } else {
        negotiation_trace(channel, std::string(" (") + static_cast<char>(what) + ") - ignored");
      }
      break;
    }
    case kTn3270eDeviceType:
      negotiation_trace(channel, " DEVICE_TYPE");
      DeviceType(channel, e, 1);
      break;
    default: break;
  }
}

}  // namespace ql::telnet
