// The connection's life: resolving and connecting with the fall-back from
// stream to message mode, receiving into the framer, sending with an unsent
// tail, and its end.
#include "vtconnection.h"

#include <array>

#include "commsbase/commscodes.h"
#include "nsvterrors.h"
#include "platform/errors.h"
#include "platform/net/endpoint.h"
#include "text/utf16.h"

namespace ql::nsvt {

namespace {

// The socket events of the log's lines.
constexpr int kEventRead = 0x01;
constexpr int kEventConnect = 0x10;
constexpr int kEventClose = 0x20;

bool ResolveFailure(int code) { return code >= WSAHOST_NOT_FOUND && code <= WSANO_DATA; }

std::array<std::unique_ptr<VtConnection>, kConnectionCount>& Connections() {
  static std::array<std::unique_ptr<VtConnection>, kConnectionCount> connections;
  return connections;
}

const net::Clock* g_clock = nullptr;

}  // namespace

VtConnection::VtConnection(uint8_t number, VtConnectionOwner& owner, const net::Clock& clock)
    : owner_(owner), protocol_(desc_, *this, owner), terminal_(desc_, protocol_, owner), client_(*this, clock) {
  desc_.connection = number;
  client_.SetAcceptData(false);
}

VtConnection::~VtConnection() { CloseSocket(); }

void VtConnection::Start(std::string host, std::string hostText) {
  host_ = std::move(host);
  hostText_ = std::move(hostText);
  state_ = VtState::ToResolve;
}

void VtConnection::Pump() {
  client_.DoEvents();
  if (retryInMessageMode_) {
    retryInMessageMode_ = false;
    OpenSocket();
  }
}

int32_t VtConnection::Check() {
  Pump();
  if (state_ == VtState::ToResolve) {
    owner_.Diagnostic(FormatA("\r\nResolving '%s'...", host_));
    net::Endpoint numeric;
    if (net::ParseNumericEndpoint(host_, kStreamModePort, net::AddressFamily::IPv4, numeric) == 0) {
      state_ = VtState::AddressKnown;
    } else {
      // The client looks the name up as it connects.
      state_ = VtState::Resolving;
      OpenSocket();
    }
  }
  if (state_ == VtState::AddressKnown) {
    owner_.Diagnostic(FormatA("Resolved: %s -> %s.\r\nConnecting...", hostText_, host_));
    OpenSocket();
  }
  switch (state_) {
    case VtState::Failed: owner_.Trace(-1, "CHECK_SESSION (1) returns VT_CONNFAILED!"); return COMM_DEVICE_ERROR;
    case VtState::Connected: {
      const int error = SendTail();
      if (error != 0 && error != WSAEWOULDBLOCK) {
        const std::string report = ErrorReport("Winsock send", error);
        owner_.Trace(-1, "%s\n", report);
        owner_.ShowBox(Latin1ToUtf16(report));
      }
      owner_.Trace(8, "CHECK_SESSION returns 0 (COMM_OK)");
      return COMM_OK;
    }
    default: return COMM_OK;
  }
}

void VtConnection::OpenSocket() {
  if (port_ == 0) port_ = owner_.StreamMode() ? kStreamModePort : kMessageModePort;
  CloseSocket();
  net::TcpOptions& options = client_.Options();
  options = net::TcpOptions();
  options.family = net::AddressFamily::IPv4;
  options.noDelay = true;
  owner_.Diagnostic(port_ == kStreamModePort ? "\r\nTrying 'stream' mode..." : "\r\nTrying 'message' mode...");
  const int code = client_.Connect(host_, port_);
  if (code == 0) {
    if (state_ != VtState::Resolving) state_ = VtState::Connecting;
    return;
  }
  owner_.Trace(-1, "Winsock error from 'connect': %d\n", code);
  owner_.Diagnostic("Failed.\r\n");
  state_ = VtState::Failed;
  owner_.ShowBox(Latin1ToUtf16(ErrorReport("VT_Connect", code)));
}

void VtConnection::CloseSocket() {
  if (client_.State() == net::TcpState::Disconnected) return;
  closing_ = true;
  client_.Disconnect();
  closing_ = false;
}

void VtConnection::OnConnected(int status, const std::string& /*description*/) {
  owner_.Trace(5, "\nSOCKET MESSAGE: event = 0x%04x, error = %d\n", kEventConnect, status);
  if (status == 0) {
    state_ = VtState::Connected;
    owner_.Diagnostic("Connected\r\n");
    owner_.ConnectionUp();
    return;
  }
  if (ResolveFailure(status)) {
    Fail(ErrorReport("ResolveName", status), true);
    return;
  }
  if (port_ == kStreamModePort) {
    port_ = kMessageModePort;
    owner_.Diagnostic("Failed.");
    retryInMessageMode_ = true;
    return;
  }
  std::string text;
  switch (status) {
    case WSAETIMEDOUT: text = "connection attempt timed out.\r\n"; break;
    case WSAECONNREFUSED: text = "connection refused by host.\r\n"; break;
    default: text = "failed : " + ErrorText(status); break;
  }
  owner_.Diagnostic(text);
  Fail(text, true);
}

void VtConnection::OnDisconnected(int status, const std::string& /*description*/) {
  if (closing_ || state_ != VtState::Connected) return;
  owner_.Trace(5, "\nSOCKET MESSAGE: event = 0x%04x, error = %d\n", kEventClose | kEventRead, status);
  if (status == 0) {
    Fail("Connection Closed (recv=0)", false);
  } else {
    owner_.Trace(-1, "Error while receiving...\n");
    Fail(ErrorReport("recv", status), true);
  }
}

void VtConnection::OnReadyToSend() { SendTail(); }

void VtConnection::Fail(const std::string& text, bool box) {
  owner_.Trace(-1, "%s\n", text);
  if (box) owner_.ShowBox(Latin1ToUtf16(text));
  state_ = VtState::Failed;
}

void VtConnection::Receive() {
  framer_.Received(client_.Receive(framer_.FreeSpace(), framer_.FreeCount()));
  ReportBrokenStream();
}

// Once, whether the bad length came in or moved to the front.
void VtConnection::ReportBrokenStream() {
  if (!framer_.Broken() || streamBrokenReported_) return;
  streamBrokenReported_ = true;
  owner_.Trace(-1, "\n\nPROTOCOL ERROR: Incoming packet is %d bytes, PKTBUF only %d bytes!!\n\n", framer_.BadLength(),
               kMessageCapacity);
  Fail("NSVT Protocol Error: VT Packet Too Large.", true);
}

size_t VtConnection::NextMessage(uint8_t* message) {
  if (!framer_.HasMessage()) {
    client_.DoEvents();
    Receive();
  }
  const size_t length = framer_.Take(message);
  ReportBrokenStream();
  return length;
}

bool VtConnection::SendPacket(const uint8_t* message, size_t length) {
  LogSent(message, length);
  if (!tail_.empty()) {
    owner_.Trace(3, "REFUSED: buffer already full.\n");
    return false;
  }
  size_t sent = 0;
  if (client_.State() == net::TcpState::Connected) {
    const net::SendResult result = client_.Send(message, length);
    if (result.error == 0) sent = result.accepted;
  }
  tail_.assign(reinterpret_cast<const char*>(message) + sent, length - sent);
  owner_.Trace(3, "%d bytes sent", sent);
  owner_.Trace(3, ", %d bytes queued.\n", tail_.size());
  return true;
}

// A read reply carries what the user typed: only its header is dumped.
void VtConnection::LogSent(const uint8_t* message, size_t length) {
  owner_.Trace(3, "\nSENDPACKET: %d bytes requested :\n", length);
  if (!owner_.Tracing(5)) return;
  const bool readReply = length >= kReadReplyHeader && message[kTypeAt] == 3 && message[kCodeAt] == 0;
  owner_.LogHex(message, readReply ? kReadReplyHeader : length);
  if (readReply && length > kReadReplyHeader) owner_.Log(FormatA("(%d typed bytes)\n", length - kReadReplyHeader));
}

int VtConnection::SendTail() {
  if (tail_.empty() || client_.State() != net::TcpState::Connected) return 0;
  const net::SendResult result = client_.Send(tail_.data(), tail_.size());
  if (result.error != 0) return result.error;
  tail_.erase(0, result.accepted);
  return 0;
}

// ---- the process's connections ----------------------------------------------

uint8_t OpenConnection(VtConnectionOwner& owner) {
  for (uint8_t number = 0; number < kConnectionCount; ++number) {
    std::unique_ptr<VtConnection>& slot = Connections()[number];
    if (slot) continue;
    slot = std::make_unique<VtConnection>(number, owner, ModuleClock());
    return number;
  }
  return kNoConnection;
}

VtConnection* ConnectionAt(uint8_t number) {
  return number < kConnectionCount ? Connections()[number].get() : nullptr;
}

void CloseConnection(uint8_t number) {
  if (number < kConnectionCount) Connections()[number].reset();
}

const net::Clock& ModuleClock() { return g_clock ? *g_clock : net::SystemClock(); }

void SetModuleClock(const net::Clock* clock) { g_clock = clock; }

}  // namespace ql::nsvt
