// The connection's life: connecting, the events of the TCP client, sending
// and receiving.
#include "cclient.h"

#include <algorithm>

#include "platform/errors.h"
#include "platform/net/endpoint.h"
#include "text/utf16.h"

namespace {

// The system's UTF-16 message is narrowed because lastErrorText_ and the exported message are char
// texts.
std::string ErrorText(int32_t code) {
  return ql::Utf16ToLatin1Lossy(ql::SystemErrorText(static_cast<DWORD>(code)));
}

}  // namespace

// Data stays queued in client_ until SetEventHandler installs a handler. client_ is the last
// member, so it is built after the fields its callbacks change and destroyed before them.
CClient::CClient(SectcpTraceFn trace) : trace_(trace), client_(*this) { client_.SetAcceptData(false); }

CClient::~CClient() = default;

void CClient::Connect(const TlsConnectParams& params) {
  lastCode_ = 0;
  lastErrorText_ = "OK";
  Trace(u"SSL> Connecting.\r\n");
  // A second call during an attempt or a live connection records the error but leaves state_
  // alone, so no state event is raised and the existing connection goes on.
  if (client_.State() != ql::net::TcpState::Disconnected) {
    const int32_t code = client_.State() == ql::net::TcpState::Connecting ? WSAEALREADY : WSAEISCONN;
    lastCode_ = code;
    lastErrorText_ = ErrorText(code);
    Trace(u"SSL> Connection failed with: " + ql::Latin1ToUtf16(lastErrorText_) + u"\r\n");
    return;
  }
  ql::net::TcpOptions& options = client_.Options();
  // Starting from fresh options keeps the TLS settings and client certificate of an earlier
  // attempt out of this one.
  options = ql::net::TcpOptions();
  options.family = params.useIpv6 ? ql::net::AddressFamily::IPv6 : ql::net::AddressFamily::IPv4;
  Preparation preparation = Preparation::Ready;
  if (params.tlsEnabled) {
    preparation = PrepareTls(params, options.tls);
    // No state event is raised here: the code stays 0 and the text "OK".
    if (preparation == Preparation::NothingChosen) return;
  }
  // This comes before the refusal is handled because SetState ignores an unchanged state: the
  // owner of a refused attempt sees 1 and then 0, not silence.
  SetState(kStateConnecting);
  if (preparation == Preparation::Refused) {
    FailToStart(refusalCode_, refusalText_);
    return;
  }
  const int code = client_.Connect(params.host ? params.host : "", params.port);
  if (code != 0) FailToStart(code, ErrorText(code));
}

void CClient::FailToStart(int32_t code, const std::string& text) {
  lastCode_ = code;
  lastErrorText_ = text;
  Trace(u"SSL> Connection failed with: " + ql::Latin1ToUtf16(text) + u"\r\n");
  SetState(kStateDisconnected);
}

void CClient::Disconnect() { client_.Disconnect(); }

void CClient::Close() {
  if (client_.State() == ql::net::TcpState::Connected) client_.Disconnect();
}

void CClient::DoEvents() { client_.DoEvents(); }

int32_t CClient::StatusBits() const {
  switch (state_) {
    case kStateConnecting: return kSectcpConnecting;
    case kStateConnected:
      // With a handler installed the bytes go out as data events, so the waiting bit is only
      // reported to owners that poll.
      return kSectcpConnected | (!handler_ && client_.ReceiveQueued() > 0 ? kSectcpDataWaiting : 0);
    default: return 0;
  }
}

void CClient::SetEventHandler(void* userData, SectcpEventHandler handler) {
  userData_ = userData;
  handler_ = handler;
  // Without a handler received bytes wait in the client for Receive.
  client_.SetAcceptData(handler != nullptr);
}

int32_t CClient::Send(const void* data, int32_t length) {
  // This test comes before the argument checks, so a bad length gives 0 while disconnected or
  // blocked, and -1 only when sending is possible.
  if (state_ != kStateConnected || !ready_) return 0;
  if (length < 0 || (!data && length > 0)) return -1;
  if (length == 0) return 0;
  const ql::net::SendResult result = client_.Send(data, static_cast<size_t>(length));
  if (result.error == 0) {
    // A partial send closes the gate: of 100 bytes with 60 accepted, 60 is returned, and further
    // calls give 0 until OnReadyToSend. The caller must offer the other 40 again.
    if (result.accepted < static_cast<size_t>(length)) ready_ = false;
    return static_cast<int32_t>(result.accepted);
  }
  if (result.error == WSAEWOULDBLOCK) {
    ready_ = false;
    return 0;
  }
  return -1;
}

int32_t CClient::Receive(void* buffer, int32_t size) {
  if (state_ != kStateConnected) return 0;
  // The minimum is taken in 64 bits before narrowing: 500 queued bytes and a size of 200 give 200.
  // A negative size comes back unchanged as the result.
  const int32_t count =
      static_cast<int32_t>(std::min<int64_t>(static_cast<int64_t>(client_.ReceiveQueued()), size));
  if (count <= 0) {
    Trace(u"SSL> Recv with 0 size!!\r\n");
    return count;
  }
  if (!buffer) return -1;
  return static_cast<int32_t>(client_.Receive(buffer, static_cast<size_t>(count)));
}

const char* CClient::LocalHost() {
  // The text is kept in a member so that the returned pointer outlives this call.
  localHost_ = client_.LocalEndpoint().Address();
  return localHost_.c_str();
}

int32_t CClient::LocalPort() const {
  const ql::net::Endpoint local = client_.LocalEndpoint();
  return local.IsValid() ? local.Port() : 0;
}

void CClient::OnConnected(int status, const std::string& description) {
  lastCode_ = status;
  if (status == 0) {
    Trace(u"SSL> Succesfully connected: " + ql::Latin1ToUtf16(description) + u"\r\n");
    // Set before the state event, so a handler can already send from within it.
    ready_ = true;
    SetState(kStateConnected);
    return;
  }
  lastErrorText_ = description;
  Trace(u"SSL> Connection error: " + ql::Latin1ToUtf16(description) + u"\r\n");
  SetState(kStateDisconnected);
}

// A connection that breaks reports its failure like an error; after a
// failed attempt the failure is already known.
void CClient::OnDisconnected(int status, const std::string& description) {
  lastCode_ = status;
  ready_ = false;
  // state_ must be tested before SetState below overwrites it.
  if (status != 0 && state_ == kStateConnected) {
    lastErrorText_ = description;
    Trace(u"SSL> " + ql::Latin1ToUtf16(description) + u"\r\n");
  }
  SetState(kStateDisconnected);
}

void CClient::OnReadyToSend() { ready_ = true; }

void CClient::OnDataIn(const uint8_t* data, size_t length) {
  int32_t count = static_cast<int32_t>(length);
  Raise(kSectcpEventData, reinterpret_cast<uint64_t>(data), &count);
}

void CClient::SetState(int32_t state) {
  if (state == state_) return;
  // The new state is stored first, so a handler that asks for the status during the event gets the
  // new one.
  state_ = state;
  Raise(kSectcpEventStatus, static_cast<uint64_t>(state), nullptr);
}

int32_t CClient::Raise(int32_t type, uint64_t argument, void* extra) {
  return handler_ ? handler_(userData_, type, argument, extra) : 0;
}

void CClient::Trace(std::u16string_view text) const {
  if (!trace_) return;
  // A string_view need not end in a null, which the trace function's plain pointer requires, hence
  // the copy.
  const std::u16string line(text);
  trace_(1, line.c_str());
}
