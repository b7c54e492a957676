/*
 * Plays the receiving end of the monitor protocol over a published window and over TCP, and
 * gathers the messages of both in one list. WM_COPYDATA reaches Receive through the window
 * procedure, while TCP bytes collect per connection until SplitMessages cuts them at the end
 * marker. Nothing arrives unless the owner's thread pumps messages; Poll does that and also
 * accepts and serves the connections. Traces and CountOfKind read the list without emptying it.
 */
#include "testing/fakemonitor.h"

#include <chrono>
#include <cstring>

#include "framework/monitorprotocol.h"
#include "platform/errors.h"
#include "platform/ticks.h"

namespace ql::testing {

namespace {

constexpr std::string_view kHelloPrefix = "qlmonitor connect:";
constexpr std::string_view kEndMarker{"<EOL\n\r", 6};
constexpr size_t kHeaderSize = 48;
constexpr auto kPollBound = std::chrono::seconds(60);

// Assembled from single bytes, lowest first, so alignment and host byte order do not matter: 30 00
// 00 00 in hex gives 48. The caller ensures that four bytes exist at the offset.
uint32_t ReadU32(std::string_view bytes, size_t offset) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data() + offset);
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}

uint16_t ReadU16(std::string_view bytes, size_t offset) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data() + offset);
  return static_cast<uint16_t>(p[0] | p[1] << 8);
}

// A NUL-terminated name in a fixed field whose rest is zero.
bool ReadNameField(std::string_view field, std::string& name) {
  // The terminator is required, so a 12-byte field holds at most 11 characters; an empty name is
  // accepted.
  const size_t end = field.find('\0');
  if (end == std::string_view::npos) return false;
  name = std::string(field.substr(0, end));
  return field.find_first_not_of('\0', end) == std::string_view::npos;
}

}  // namespace

// Fields are filled in before they are checked, so after false `trace` may hold part of a bad
// payload.
bool DecodeMonitorTrace(std::string_view payload, MonitorTrace& trace) {
  if (payload.size() < kHeaderSize) return false;
  trace.headerSize = ReadU32(payload, 0);
  trace.reserved1 = ReadU32(payload, 4);
  trace.milliseconds = ReadU32(payload, 8);
  trace.processId = ReadU32(payload, 12);
  trace.threadId = ReadU32(payload, 16);
  trace.reserved2 = ReadU32(payload, 20);
  trace.level = ReadU16(payload, 24);
  trace.textLength = ReadU16(payload, 46);
  // The text length counts the terminating NUL: "hi" has length 3 and a payload of 51 bytes.
  // Refusing zero also keeps text.back() below valid.
  if (trace.headerSize != kHeaderSize || payload.size() != kHeaderSize + trace.textLength || trace.textLength == 0)
    return false;
  if (!ReadNameField(payload.substr(26, 12), trace.logName) || !ReadNameField(payload.substr(38, 8), trace.groupName))
    return false;
  const std::string_view text = payload.substr(kHeaderSize);
  if (text.back() != '\0' || text.find('\0') != text.size() - 1) return false;
  trace.text = std::string(text.substr(0, text.size() - 1));
  return true;
}

// Reads space-separated key=value words after the prefix. "a=1  b=x=y" gives a the value "1" and b
// the value "x=y", since the first equals sign splits; a repeated key keeps its last value. A word
// without one fails the call, with the earlier words already in `fields`.
bool DecodeMonitorHello(std::string_view payload, std::map<std::string, std::string>& fields) {
  if (payload.substr(0, kHelloPrefix.size()) != kHelloPrefix) return false;
  fields.clear();
  std::string_view rest = payload.substr(kHelloPrefix.size());
  while (!rest.empty()) {
    const size_t start = rest.find_first_not_of(' ');
    if (start == std::string_view::npos) break;
    rest.remove_prefix(start);
    const std::string_view word = rest.substr(0, rest.find(' '));
    rest.remove_prefix(word.size());
    const size_t equals = word.find('=');
    if (equals == std::string_view::npos) return false;
    fields[std::string(word.substr(0, equals))] = std::string(word.substr(equals + 1));
  }
  return true;
}

// One TCP peer with its bytes not yet cut into messages. Numbers start at 1, because 0 marks
// messages that came through the window.
class FakeDebugMonitor::Connection : public ql::net::TcpClientSink {
 public:
  Connection(FakeDebugMonitor& owner, int number) : owner_(owner), number_(number) {}

  void OnDataIn(const uint8_t* data, size_t length) override {
    buffer_.append(reinterpret_cast<const char*>(data), length);
    owner_.SplitMessages(*this);
  }

  ql::net::TcpClient client{*this};

 private:
  friend class FakeDebugMonitor;
  FakeDebugMonitor& owner_;
  const int number_;
  std::string buffer_;
};

FakeDebugMonitor::FakeDebugMonitor() : probeAnswer_(kMonitorProbeAnswer) {}

FakeDebugMonitor::~FakeDebugMonitor() {
  // The window goes first, since a class cannot be unregistered while a window of it exists.
  CloseWindow();
  if (classRegistered_) UnregisterClassW(kMonitorWindowClass, nullptr);
}

bool FakeDebugMonitor::OpenWindow() {
  if (!classRegistered_) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = WindowProcedure;
    windowClass.lpszClassName = kMonitorWindowClass;
    if (!RegisterClassExW(&windowClass)) return false;
    classRegistered_ = true;
  }
  window_ = CreateWindowExW(0, kMonitorWindowClass, kMonitorWindowName, WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                            nullptr, nullptr);
  if (!window_) return false;
  // Messages sent during creation come before this pointer is set, so the procedure gives them
  // default handling.
  SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  if (!ql::PublishWindow(window_, ql::PublishScope::PerClass)) {
    // Cleaning up may overwrite the last error, so the reason for the refusal is kept for the
    // caller.
    const DWORD error = GetLastError();
    CloseWindow();
    SetLastError(error);
    return false;
  }
  return true;
}

void FakeDebugMonitor::CloseWindow() {
  if (!window_) return;
  // Detached first, so that messages sent while the window is destroyed no longer reach this
  // object.
  SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
  DestroyWindow(window_);
  window_ = nullptr;
}

LRESULT FakeDebugMonitor::WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<FakeDebugMonitor*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (!self) return DefWindowProcW(window, message, wParam, lParam);
  if (message == kMonitorProbe) {
    ++self->probes_;
    return self->probeAnswer_;
  }
  if (message == WM_COPYDATA) {
    const auto* record = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
    const auto kind = static_cast<uint32_t>(record->dwData);
    // The payload is copied because the sender's data is valid only while the message is handled.
    self->Receive(MonitorMessage{0, kind, std::string(static_cast<const char*>(record->lpData), record->cbData)});
    return 1;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

int FakeDebugMonitor::ListenTcp(int backlog) { return listener_.Listen("127.0.0.1", 0, backlog); }

uint16_t FakeDebugMonitor::TcpPort() const { return listener_.LocalEndpoint().Port(); }

void FakeDebugMonitor::CloseConnections() {
  // Closed connections stay in the list, which keeps later numbers unique, as they come from its
  // size.
  for (auto& connection : connections_) connection->client.Disconnect();
}

void FakeDebugMonitor::Poll() {
  ql::PumpMessages(0);
  if (listener_.IsListening()) {
    for (;;) {
      // Accept needs a client to fill, so one is made ahead; the one left over when Accept fails
      // is dropped and its number used again.
      auto connection = std::make_unique<Connection>(*this, static_cast<int>(connections_.size()) + 1);
      if (listener_.Accept(connection->client) != 0) break;
      connections_.push_back(std::move(connection));
    }
  }
  for (auto& connection : connections_) connection->client.DoEvents();
}

bool FakeDebugMonitor::PollUntil(const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + kPollBound;
  for (;;) {
    Poll();
    // Tested after a poll and before the deadline, so at least one round runs and success in the
    // last round counts.
    if (done()) return true;
    if (std::chrono::steady_clock::now() > deadline) return false;
    Sleep(1);
  }
}

void FakeDebugMonitor::Receive(MonitorMessage message) {
  // The hook runs before the message is stored, so one that never returns leaves it out of the
  // list.
  if (hook_) hook_(message);
  messages_.push_back(std::move(message));
}

void FakeDebugMonitor::SplitMessages(Connection& connection) {
  std::string& buffer = connection.buffer_;
  size_t end;
  // An incomplete message waits in the buffer for more data. With the bytes 05 00 00 00, "ab" and
  // the marker, `end` is 6, the kind 5 and the payload "ab"; 12 bytes are then erased.
  while ((end = buffer.find(kEndMarker)) != std::string::npos) {
    if (end < sizeof(uint32_t)) {
      ++malformed_;
    } else {
      Receive(MonitorMessage{connection.number_, ReadU32(buffer, 0), buffer.substr(sizeof(uint32_t), end - 4)});
    }
    buffer.erase(0, end + kEndMarker.size());
  }
}

std::vector<MonitorTrace> FakeDebugMonitor::Traces() const {
  std::vector<MonitorTrace> traces;
  for (const MonitorMessage& message : messages_) {
    MonitorTrace trace;
    // Traces that fail to decode are skipped, so this list can be shorter than
    // CountOfKind(kMonitorTrace).
    if (message.kind == kMonitorTrace && DecodeMonitorTrace(message.payload, trace)) traces.push_back(trace);
  }
  return traces;
}

size_t FakeDebugMonitor::CountOfKind(uint32_t kind) const {
  size_t count = 0;
  for (const MonitorMessage& message : messages_) count += message.kind == kind;
  return count;
}

}  // namespace ql::testing
