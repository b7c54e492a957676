#include "qlmonitor/monitorsvr.h"

#include "framework/monitorprotocol.h"
#include "platform/errors.h"
#include "platform/net/loopbackowner.h"
#include "platform/net/waketarget.h"
#include "qlmonitor/monitorformat.h"
#include "text/format.h"
#include "text/utf16.h"

namespace ql::monitor {

namespace {

constexpr const char16_t* kWakeClass = u"QuillonMonitorWake";
constexpr UINT kWakeMessage = WM_APP + 1;
constexpr int kListenBacklog = 30;

std::string ErrorDescription(int code) { return ql::Utf16ToLatin1Lossy(ql::SystemErrorText(static_cast<DWORD>(code))); }

}  // namespace

// One TCP client: its connection, the messages being cut from its stream
// and what is known of it.
class TMonitorSvr::Connection : public ql::net::TcpClientSink {
 public:
  explicit Connection(TMonitorSvr& owner) : owner_(owner) {}

  void OnDataIn(const uint8_t* data, size_t length) override {
    if (ended) return;
    const bool followed = frames_.Feed(std::string_view(reinterpret_cast<const char*>(data), length),
                                       [this](const MonitorFrame& frame) { owner_.OnFrame(*this, frame); });
    owner_.ignored_ += frames_.ShortMessages() - shortCounted_;
    shortCounted_ = frames_.ShortMessages();
    if (followed) return;
    End(ql::FormatA("Message longer than %u bytes without its end marker", static_cast<unsigned>(kMonitorFrameLimit)));
    client.Disconnect();
  }

  void OnDisconnected(int /*status*/, const std::string& description) override { End(description); }

  void End(const std::string& description) {
    if (ended) return;
    ended = true;
    endDescription = description;
  }

  ql::net::TcpClient client{*this};
  MonitorClientInfo info;
  bool ended = false;
  std::string endDescription;

 private:
  TMonitorSvr& owner_;
  MonitorFrameSplitter frames_;
  size_t shortCounted_ = 0;
};

TMonitorSvr::TMonitorSvr() {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = WakeProcedure;
  windowClass.lpszClassName = kWakeClass;
  RegisterClassExW(&windowClass);
  wakeWindow_ = CreateWindowExW(0, kWakeClass, nullptr, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
  if (!wakeWindow_) return;
  SetWindowLongPtrW(wakeWindow_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  ql::net::SetWakeTarget(wakeWindow_, kWakeMessage);
}

TMonitorSvr::~TMonitorSvr() {
  window_.SetSink(nullptr);
  sink_ = nullptr;
  for (auto& connection : clients_) connection.reset();
  listener_.Close();
  if (!wakeWindow_) return;
  if (ql::net::WakeTarget().window == wakeWindow_) ql::net::SetWakeTarget(nullptr, 0);
  SetWindowLongPtrW(wakeWindow_, GWLP_USERDATA, 0);
  DestroyWindow(wakeWindow_);
}

CServerWnd::CreateResult TMonitorSvr::CreateWindowReceiver() {
  const CServerWnd::CreateResult result = window_.Create();
  if (result == CServerWnd::CreateResult::Created) window_.SetSink(this);
  return result;
}

TMonitorSvr::ListenerResult TMonitorSvr::StartListener(const MonitorPreferences& preferences) {
  const bool wasListening = listener_.IsListening();
  if (wasListening) listener_.Close();
  if (!preferences.tcpTransport) return kNotListening;
  const int error = listener_.Listen(ql::Utf16ToLatin1Lossy(preferences.server), preferences.port, kListenBacklog);
  if (error != 0) {
    ShowText(ErrorLine(error, ErrorDescription(error)));
    return kNotListening;
  }
  return wasListening ? kRestarted : kListening;
}

uint16_t TMonitorSvr::ListeningPort() const {
  return listener_.IsListening() ? listener_.LocalEndpoint().Port() : 0;
}

void TMonitorSvr::Poll() {
  if (polling_) return;
  polling_ = true;
  AcceptWaiting();
  for (auto& connection : clients_)
    if (connection) connection->client.DoEvents();
  for (auto& connection : clients_) {
    if (!connection || !connection->ended) continue;
    const std::unique_ptr<Connection> ended = std::move(connection);
    ShowText(DisconnectedLine(ended->info.connectionId, ended->endDescription));
  }
  polling_ = false;
}

void TMonitorSvr::AcceptWaiting() {
  while (listener_.IsListening()) {
    auto connection = std::make_unique<Connection>(*this);
    const int error = listener_.Accept(connection->client);
    if (error == WSAEWOULDBLOCK) return;
    if (error != 0) {
      ShowText(ErrorLine(error, ErrorDescription(error)));
      return;
    }
    const ql::net::Endpoint peer = connection->client.RemoteEndpoint();
    // Only the user's own processes are heard: another user's lines could
    // flood the list or pass for a session's.
    if (!ql::net::LoopbackPeerIsSameUser(connection->client.Fd())) {
      ShowText(ErrorLine(WSAEACCES, ql::FormatA("Not the user's own: the connection from %s port %u is refused",
                                                peer.Address(), peer.Port())));
      connection->client.Disconnect();
      continue;
    }
    int slot = 0;
    while (slot < kClientSlots && clients_[slot]) ++slot;
    if (slot == kClientSlots) {
      ShowText(ErrorLine(WSAEMFILE, ql::FormatA("Too many clients: the connection from %s port %u is refused",
                                                peer.Address(), peer.Port())));
      connection->client.Disconnect();
      continue;
    }
    connection->info.connectionId = slot;
    ShowText(ConnectedLine(slot, peer.Address(), peer.Port()));
    clients_[slot] = std::move(connection);
  }
}

void TMonitorSvr::OnFrame(Connection& connection, const MonitorFrame& frame) {
  MonitorClientInfo& client = connection.info;
  switch (frame.kind) {
    case ql::kMonitorHello: {
      const std::string_view hello = UpToNul(frame.body);
      ParseMonitorHello(hello, client.processText, client.moduleText);
      if (sink_) sink_->OnTraceText(hello, &client);
      break;
    }
    case ql::kMonitorTextLine:
      if (sink_) sink_->OnTraceText(UpToNul(frame.body), &client);
      break;
    case ql::kMonitorTrace:
      OnRecord(frame.body, &client);
      break;
    default:
      break;
  }
  ++client.messageCount;
}

void TMonitorSvr::OnWindowData(uint64_t kind, const void* data, size_t length) {
  const std::string_view bytes(static_cast<const char*>(data), data ? length : 0);
  switch (kind) {
    case ql::kMonitorTextLine:
    case ql::kMonitorWindowTextLine:
      if (sink_) sink_->OnTraceText(UpToNul(bytes), nullptr);
      break;
    case ql::kMonitorTrace:
    case ql::kMonitorWindowTrace:
      OnRecord(bytes, nullptr);
      break;
    default:
      break;
  }
}

void TMonitorSvr::OnRecord(std::string_view record, const MonitorClientInfo* client) {
  const std::optional<MonitorTraceFields> fields = DecodeTraceRecord(record);
  if (!fields) {
    ++ignored_;
    return;
  }
  if (sink_) sink_->OnTraceRecord(*fields, client);
}

void TMonitorSvr::ShowText(const std::string& text) {
  if (sink_) sink_->OnTraceText(text, nullptr);
}

size_t TMonitorSvr::ClientCount() const {
  size_t count = 0;
  for (const auto& connection : clients_) count += connection != nullptr;
  return count;
}

LRESULT TMonitorSvr::WakeProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<TMonitorSvr*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (message != kWakeMessage || !self) return DefWindowProcW(window, message, wParam, lParam);
  self->Poll();
  return 0;
}

const char16_t* ListenerStatusLine(TMonitorSvr::ListenerResult result) {
  switch (result) {
    case TMonitorSvr::kListening:
      return u"** TCP/IP Server listening";
    case TMonitorSvr::kRestarted:
      return u"** TCP/IP Server restarted";
    case TMonitorSvr::kNotListening:
      break;
  }
  return u"** TCP/IP Server not listening";
}

}  // namespace ql::monitor
