#include "framework/monitorclient.h"

#include <netinet/in.h>

#include <algorithm>
#include <cstring>
#include <iterator>

#include "framework/inicache.h"
#include "framework/monitorprotocol.h"
#include "framework/stringconv.h"
#include "platform/errors.h"
#include "platform/loader.h"
#include "platform/messages.h"
#include "platform/net/endpoint.h"
#include "platform/net/loopbackowner.h"
#include "text/format.h"
#include "text/utf16.h"

namespace ql {

namespace {

constexpr const char16_t* kDefaultSection = u"DebugLog";
// Characters of the server setting, the terminator included.
constexpr DWORD kServerUnits = 200;

// "localhost", or a numeric address of the loopback network (127.0.0.0/8,
// ::1, or an IPv4 loopback address mapped into IPv6).
bool IsLoopbackServer(const std::u16string& server) {
  if (ql::EqualsNoCase(server, u"localhost")) return true;
  std::string narrow;
  if (!ql::Utf16ToLatin1(server, narrow)) return false;
  ql::net::Endpoint endpoint;
  if (ql::net::ParseNumericEndpoint(narrow, 0, ql::net::AddressFamily::Any, endpoint) != 0) return false;
  if (endpoint.Family() == AF_INET) {
    const auto* address = reinterpret_cast<const sockaddr_in*>(endpoint.Sockaddr());
    return (ntohl(address->sin_addr.s_addr) >> 24) == 127;
  }
  const in6_addr& address = reinterpret_cast<const sockaddr_in6*>(endpoint.Sockaddr())->sin6_addr;
  return IN6_IS_ADDR_LOOPBACK(&address) || (IN6_IS_ADDR_V4MAPPED(&address) && address.s6_addr[12] == 127);
}

// Copies at most size - 1 bytes of the text into a zeroed field.
template <size_t N>
void CopyField(char (&field)[N], const char* text) {
  if (text) std::memcpy(field, text, std::min(std::strlen(text), N - 1));
}

}  // namespace

TMonitorClient::TMonitorClient(int32_t transport, const char16_t* server, int32_t port, const ql::net::Clock& clock)
    : tcp_(*this, clock), transport_(transport), server_(ql::View(server)), port_(port) {
  tcp_.Options().connectTimeoutMs = kConnectTimeoutMs;
  ResetState();
}

TMonitorClient::~TMonitorClient() {
  if (IsConnected()) Disconnect();
  DiscardPending();
}

void TMonitorClient::ResetState() {
  TCritSecLock lock(&lock_, nullptr, true);
  state_ = kNotConnected;
  ready_ = false;
  flushing_ = false;
  monitorWindow_ = nullptr;
  moduleId_ = 0;
}

void TMonitorClient::LoadSettings(const char16_t* iniFile, const char16_t* section) {
  TCritSecLock lock(&lock_, nullptr, true);
  if (!section) section = kDefaultSection;
  const int32_t transport = IniReadInt(section, u"DbgTransport", transport_, iniFile);
  char16_t server[kServerUnits];
  IniReadString(section, u"DbgServer", server_.c_str(), server, kServerUnits, iniFile);
  const int32_t port = IniReadInt(section, u"DbgPort", port_, iniFile);
  if (transport == transport_ && server_ == server && port == port_) return;
  // The connection belongs to the old settings.
  if (IsConnected()) Disconnect();
  transport_ = transport;
  server_ = server;
  port_ = port;
}

bool TMonitorClient::Connect() {
  TCritSecLock lock(&lock_, nullptr, true);
  if (transport_ == kTransportWindow) {
    RefreshWindow();
    if (!monitorWindow_) {
      HWND window = FindWindowExW(nullptr, nullptr, kMonitorWindowClass, nullptr);
      if (window && SendMessageW(window, kMonitorProbe, 0, 0) == kMonitorProbeAnswer) monitorWindow_ = window;
    }
  } else if (transport_ == kTransportTcp && !IsConnected()) {
    ConnectTcp();
  }
  return IsConnected();
}

void TMonitorClient::ConnectTcp() {
  if (ServerRefused()) return;
  // A connection that failed on a send is still open until told otherwise.
  tcp_.Disconnect();
  DiscardPending();
  ready_ = false;
  state_ = kConnecting;
  TStringConv host(server_.c_str());
  if (tcp_.Connect(host.Narrow(), port_) != 0) {
    // Nothing started, so no event will tell.
    state_ = kNotConnected;
    return;
  }
  const std::string hello =
      ql::FormatA(kMonitorHelloFormat, GetCurrentProcessId(), static_cast<uint32_t>(moduleId_));
  SendMessage(kMonitorHello, hello.data(), hello.size());
}

void TMonitorClient::Disconnect() {
  TCritSecLock lock(&lock_, nullptr, true);
  if (transport_ == kTransportWindow) {
    monitorWindow_ = nullptr;
  } else if (transport_ == kTransportTcp) {
    // Reports the end through OnDisconnected.
    tcp_.Disconnect();
  }
}

bool TMonitorClient::IsConnected() {
  TCritSecLock lock(&lock_, nullptr, true);
  if (transport_ == kTransportWindow) return monitorWindow_ != nullptr;
  if (transport_ == kTransportTcp) return state_ == kConnecting || state_ == kConnected;
  return false;
}

void TMonitorClient::RefreshWindow() {
  TCritSecLock lock(&lock_, nullptr, true);
  if (transport_ == kTransportWindow && monitorWindow_ && !IsWindow(monitorWindow_)) monitorWindow_ = nullptr;
}

void TMonitorClient::DoEvents() {
  TCritSecLock lock(&lock_, nullptr, true);
  if (transport_ != kTransportTcp) return;
  Advance();
  FlushPending();
}

void TMonitorClient::Advance() {
  tcp_.DoEvents();
  if (!peerRefused_) return;
  peerRefused_ = false;
  tcp_.Disconnect();
}

void TMonitorClient::SendMessage(uint32_t kind, const void* bytes, size_t length) {
  TCritSecLock lock(&lock_, nullptr, true);
  RefreshWindow();
  if (!IsConnected()) return;
  if (transport_ == kTransportWindow) {
    SendWindowMessage(kind, bytes, length);
    return;
  }
  std::vector<uint8_t> message(sizeof kind + length + kMonitorEndMarkerSize);
  std::memcpy(message.data(), &kind, sizeof kind);
  if (length > 0) std::memcpy(message.data() + sizeof kind, bytes, length);
  std::memcpy(message.data() + sizeof kind + length, kMonitorEndMarker, kMonitorEndMarkerSize);
  SendRaw(std::move(message));
}

void TMonitorClient::SendWindowMessage(uint32_t kind, const void* bytes, size_t length) {
  COPYDATASTRUCT record{kind, static_cast<DWORD>(length), const_cast<void*>(bytes)};
  SetLastError(ERROR_SUCCESS);
  const LRESULT answer = SendMessageW(monitorWindow_, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&record));
  // No answer in time, or no window any more: the monitor is gone for us.
  if (answer == 0 && GetLastError() != ERROR_SUCCESS) monitorWindow_ = nullptr;
}

void TMonitorClient::SendRaw(std::vector<uint8_t> message) {
  // The connection's events (up, ready, over) fire only in here.
  Advance();
  if (!IsConnected()) return;
  Enqueue(std::move(message));
  FlushPending();
}

void TMonitorClient::Enqueue(std::vector<uint8_t> message) {
  pendingBytes_ += message.size();
  pending_.push_back(PendingMessage{std::move(message), 0});
  // A message partly on the stream must be finished; the newest stays.
  size_t victim = pending_.front().sent > 0 ? 1 : 0;
  while (pendingBytes_ > kPendingLimitBytes && victim + 1 < pending_.size()) {
    const auto at = std::next(pending_.begin(), static_cast<std::ptrdiff_t>(victim));
    pendingBytes_ -= at->bytes.size();
    pending_.erase(at);
    ++droppedMessages_;
  }
}

void TMonitorClient::FlushPending() {
  if (flushing_) return;
  flushing_ = true;
  while (!pending_.empty() && state_ == kConnected && ready_) {
    PendingMessage& front = pending_.front();
    const size_t remaining = front.bytes.size() - front.sent;
    const ql::net::SendResult result = tcp_.Send(front.bytes.data() + front.sent, remaining);
    if (result.error == WSAEWOULDBLOCK) {
      ready_ = false;
      // Says at once when there is room after all.
      Advance();
      continue;
    }
    if (result.error != 0) {
      state_ = kFailed;
      DiscardPending();
      break;
    }
    front.sent += std::min(result.accepted, remaining);
    if (front.sent == front.bytes.size()) {
      pendingBytes_ -= front.bytes.size();
      pending_.pop_front();
    }
  }
  flushing_ = false;
}

void TMonitorClient::DiscardPending() {
  pending_.clear();
  pendingBytes_ = 0;
}

void TMonitorClient::SendTrace(uint32_t milliseconds, uint16_t level, const char* logName, const char* groupName,
                               const char* text) {
  TCritSecLock lock(&lock_, nullptr, true);
  const size_t textLength = text ? std::min(std::strlen(text), kMonitorTraceTextMax) : 0;
  MonitorTraceRecord header{};
  header.headerSize = sizeof header;
  header.milliseconds = milliseconds;
  header.processId = GetCurrentProcessId();
  header.threadId = GetCurrentThreadId();
  header.level = level;
  CopyField(header.logName, logName);
  CopyField(header.groupName, groupName);
  header.textLength = static_cast<uint16_t>(textLength + 1);
  std::vector<uint8_t> record(sizeof header + textLength + 1, 0);
  std::memcpy(record.data(), &header, sizeof header);
  if (textLength > 0) std::memcpy(record.data() + sizeof header, text, textLength);
  SendMessage(kMonitorTrace, record.data(), record.size());
}

void TMonitorClient::SendTraceW(uint32_t milliseconds, uint16_t level, const char16_t* logName,
                                const char16_t* groupName, const char16_t* text) {
  TStringConv log(logName);
  TStringConv group(groupName);
  TStringConv line(text);
  SendTrace(milliseconds, level, log.Narrow(), group.Narrow(), line.Narrow());
}

void TMonitorClient::SetModuleId(uint64_t moduleId) {
  TCritSecLock lock(&lock_, nullptr, true);
  moduleId_ = moduleId;
}

int32_t TMonitorClient::State() {
  TCritSecLock lock(&lock_, nullptr, true);
  return state_;
}

bool TMonitorClient::ServerRefused() {
  TCritSecLock lock(&lock_, nullptr, true);
  return transport_ == kTransportTcp && !IsLoopbackServer(server_);
}

size_t TMonitorClient::PendingMessages() {
  TCritSecLock lock(&lock_, nullptr, true);
  return pending_.size();
}

uint64_t TMonitorClient::DroppedMessages() {
  TCritSecLock lock(&lock_, nullptr, true);
  return droppedMessages_;
}

void TMonitorClient::OnConnected(int status, const std::string& /*description*/) {
  // A failed attempt is followed by OnDisconnected.
  if (status != 0) return;
  // Any local user may listen on a loopback port: a listener that is not
  // the user's own gets nothing, not even the hello.
  if (!ql::net::LoopbackPeerIsSameUser(tcp_.Fd())) {
    state_ = kFailed;
    DiscardPending();
    peerRefused_ = true;
    return;
  }
  state_ = kConnected;
}

void TMonitorClient::OnDisconnected(int /*status*/, const std::string& /*description*/) {
  state_ = kNotConnected;
  ready_ = false;
  DiscardPending();
}

void TMonitorClient::OnReadyToSend() {
  ready_ = true;
  if (!pending_.empty()) FlushPending();
}

}  // namespace ql
