/*
 * Plays the server in tests: the window procedure logs what arrives, then answers from the handler
 * table, the enquiry handler or the default procedure. Requests come as WM_COPYDATA and go to one
 * log, other messages to a second; the Take methods empty them. Reply blocks go to the client's
 * window before the request itself is answered. The connection and the window services are
 * separate flags, so holding one does not block the other.
 */
#include "recordingserver.h"

#include <algorithm>
#include <cstring>

#include "api/kernelmessages.h"

namespace ql::hllapi::test {
namespace {

constexpr const char16_t* kClassName = kHllapiWindowClass;
// Servers of the process; the first registers the class, the last
// unregisters it.
int liveServers = 0;

}  // namespace

// The enquiry message is not listed: its number is known only once RegisterWindowMessageW has run,
// so WndProc compares it separately.
const RecordingServer::Handler RecordingServer::kHandlers[] = {
    {WM_COPYDATA, &RecordingServer::OnCopyData},
    {kHllapiConnect, &RecordingServer::OnConnect},
    {kHllapiDisconnect, &RecordingServer::OnDisconnect},
    {kHllapiIsShortName, &RecordingServer::OnIsShortName},
    {kHllapiKeyboardState, &RecordingServer::OnKeyboardState},
    {kHllapiHostUpdateState, &RecordingServer::OnHostUpdateState},
    {kHllapiConnectWindowServices, &RecordingServer::OnConnectWindowServices},
    {kHllapiDisconnectWindowServices, &RecordingServer::OnDisconnectWindowServices},
};

RecordingServer::RecordingServer(char shortName) : shortName_(shortName) {
  enquiry_ = RegisterWindowMessageW(kHllapiMessageName);
  // Counted before the window is made, so that the destructor's decrement matches even when
  // creation fails.
  if (liveServers++ == 0) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = &RecordingServer::WndProc;
    windowClass.lpszClassName = kClassName;
    RegisterClassExW(&windowClass);
  }
  window_ = CreateWindowExW(0, kClassName, u"", 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
  if (!window_) return;
  // Until this is set, WndProc finds no object and uses the default procedure, so messages sent
  // during creation are not logged.
  SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  if (!PublishWindow(window_, PublishScope::PerWindow)) {
    DestroyWindow(window_);
    window_ = nullptr;
  }
}

RecordingServer::~RecordingServer() {
  // The window goes first, since a class cannot be unregistered while a window of it exists.
  if (window_) DestroyWindow(window_);
  if (--liveServers == 0) UnregisterClassW(kClassName, nullptr);
}

std::string RecordingServer::ReplyBlock(int32_t code, int32_t length, std::string_view data) {
  // As the server makes them: the head, the data (at least one byte's
  // room), and three bytes more.
  std::string block(sizeof(HllapiReply), '\0');
  memcpy(block.data(), &code, sizeof code);
  memcpy(block.data() + offsetof(HllapiReply, length), &length, sizeof length);
  block.append(data);
  block.resize(sizeof(HllapiReply) + std::max<size_t>(data.size(), 1) + kHllapiReplyExtraBytes - sizeof(HllapiReply),
               '\0');
  return block;
}

std::vector<RecordingServer::Request> RecordingServer::Of(const std::vector<Request>& requests, uint64_t function) {
  std::vector<Request> of;
  for (const Request& request : requests)
    if (request.function == function) of.push_back(request);
  return of;
}

LRESULT RecordingServer::WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<RecordingServer*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (!self) return DefWindowProcW(window, message, wParam, lParam);
  // WM_COPYDATA is left out because its lParam points to a record valid only during the call;
  // OnCopyData copies the bytes instead.
  if (message != WM_COPYDATA) self->messages_.push_back({message, wParam, lParam});
  for (const Handler& handler : kHandlers)
    if (handler.message == message) return (self->*handler.handle)(wParam, lParam);
  if (message == self->enquiry_) return self->OnEnquiry(wParam, lParam);
  return DefWindowProcW(window, message, wParam, lParam);
}

LRESULT RecordingServer::OnCopyData(WPARAM wParam, LPARAM lParam) {
  const auto* record = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
  if (!record) return 0;
  HWND client = SenderWindow(wParam);
  Request request{record->dwData, {}, client};
  if (record->lpData) request.bytes.assign(static_cast<const char*>(record->lpData), record->cbData);
  // Logged before the client is checked, so a request whose sender cannot be resolved still shows,
  // with a null client, though it gets 0 and no reply.
  requests_.push_back(request);
  if (!client) return 0;
  const auto scripted = scripts_.find(record->dwData);
  // The word "struct" is needed because the method Script hides the type's name.
  struct Script script {
    {
      ReplyBlock(0, 0)
    }
  };
  if (scripted != scripts_.end()) script = scripted->second;
  for (std::string& block : script.blocks) {
    COPYDATASTRUCT reply{kHllapiReplyData, static_cast<DWORD>(block.size()), block.data()};
    SendMessageW(client, WM_COPYDATA, reinterpret_cast<WPARAM>(window_), reinterpret_cast<LPARAM>(&reply));
  }
  // Releases the client from its own SendMessage with the scripted answer, after the last block
  // has been sent; the 0 returned below no longer reaches it.
  ReplyMessage(script.answer);
  return 0;
}

LRESULT RecordingServer::OnEnquiry(WPARAM wParam, LPARAM lParam) {
  if (wParam != 0) return 0;
  // A zero lParam names no window to send a record to, so the answer is just 1.
  if (lParam == 0) return 1;
  if (HWND asking = SenderWindow(static_cast<uint64_t>(lParam))) {
    HllapiEnquiryReply reply{reinterpret_cast<uintptr_t>(window_)};
    COPYDATASTRUCT record{kHllapiEnquiryData, sizeof reply, &reply};
    SendMessageW(asking, WM_COPYDATA, reinterpret_cast<WPARAM>(window_), reinterpret_cast<LPARAM>(&record));
  }
  return 1;
}

LRESULT RecordingServer::OnConnect(WPARAM wParam, LPARAM) {
  // Without the cast, a name above 127 in a signed char would be sign-extended and never equal
  // wParam; 'A' compares as 65. The name is checked before the flag, so a wrong name gets
  // kHllapiWrongName even while connected.
  if (wParam != static_cast<unsigned char>(shortName_)) return kHllapiWrongName;
  if (connected_) return kHllapiBusy;
  connected_ = true;
  return kHllapiConnected;
}

LRESULT RecordingServer::OnDisconnect(WPARAM, LPARAM) {
  connected_ = false;
  return kHllapiDisconnected;
}

LRESULT RecordingServer::OnIsShortName(WPARAM wParam, LPARAM) {
  return wParam == static_cast<unsigned char>(shortName_) ? 1 : 0;
}

LRESULT RecordingServer::OnKeyboardState(WPARAM, LPARAM) { return keyboardState_; }

LRESULT RecordingServer::OnHostUpdateState(WPARAM, LPARAM) { return hostUpdateState_; }

LRESULT RecordingServer::OnConnectWindowServices(WPARAM wParam, LPARAM) {
  if (wParam != static_cast<unsigned char>(shortName_)) return kHllapiWrongName;
  if (windowServices_) return kHllapiBusy;
  windowServices_ = true;
  return kHllapiConnected;
}

LRESULT RecordingServer::OnDisconnectWindowServices(WPARAM, LPARAM) {
  windowServices_ = false;
  return kHllapiDisconnected;
}

}  // namespace ql::hllapi::test
