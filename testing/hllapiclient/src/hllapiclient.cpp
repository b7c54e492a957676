/*
 * Plays the client's side of the window protocol through one published reply window. WindowProc
 * sorts what reaches that window into blocks, notices and other messages, and the Take methods
 * hand these over and empty them. Send sets inRequest_ around SendMessageW, so blocks delivered
 * while it waits belong to its answer and others go to arrived_. Request is a Send of a
 * WM_COPYDATA record.
 */
#include "hllapiclient/hllapiclient.h"

#include <cstring>

#include "api/kernelmessages.h"

namespace ql::testing {
namespace {

constexpr const char16_t* kClientClass = u"QlHllapiClient";

}  // namespace

HllapiClient::HllapiClient() {
  enquiry_ = RegisterWindowMessageW(kHllapiMessageName);
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = &HllapiClient::WindowProc;
  windowClass.lpszClassName = kClientClass;
  RegisterClassExW(&windowClass);
  window_ = CreateWindowExW(0, kClientClass, u"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
  if (!window_) return;
  // Messages sent during CreateWindowExW arrive before this pointer is set; WindowProc leaves
  // those to DefWindowProcW.
  SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  if (!PublishWindow(window_, PublishScope::PerWindow)) {
    DestroyWindow(window_);
    window_ = nullptr;
  }
}

HllapiClient::~HllapiClient() {
  // The window has to go first, since a class cannot be unregistered while a window of it exists.
  if (window_) DestroyWindow(window_);
  UnregisterClassW(kClientClass, nullptr);
}

LRESULT HllapiClient::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* client = reinterpret_cast<HllapiClient*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (!client) return DefWindowProcW(window, message, wParam, lParam);
  if (message == WM_COPYDATA) {
    const auto* record = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
    Block block{record->dwData, static_cast<uint64_t>(wParam), {}};
    // The sender's memory is valid only while this message is handled, so the bytes are copied.
    if (record->lpData) block.bytes.assign(static_cast<const char*>(record->lpData), record->cbData);
    (client->inRequest_ ? client->during_ : client->arrived_).push_back(std::move(block));
    return 1;
  }
  if (message == kHllapiNotice) {
    client->notices_.emplace_back(static_cast<uint64_t>(wParam), static_cast<int64_t>(lParam));
    return 0;
  }
  // The probe gets its answer only if lParam also carries kHllapiAliveAnswer; a silenced client
  // returns 0. Either way it is not logged in heard_.
  if (message == client->enquiry_ && wParam == kHllapiAliveProbe)
    return client->answersProbe_ && lParam == kHllapiAliveAnswer ? kHllapiAliveAnswer : 0;
  // Registered message numbers lie above WM_USER, so the enquiry has to be excluded by name.
  if (message >= WM_USER && message != client->enquiry_)
    client->heard_.push_back({message, static_cast<uint64_t>(wParam), static_cast<int64_t>(lParam)});
  return DefWindowProcW(window, message, wParam, lParam);
}

std::vector<HWND> HllapiClient::Servers() const {
  std::vector<HWND> servers;
  // Each search goes on behind the window found last, and null ends the walk.
  for (HWND server = FindWindowExW(nullptr, nullptr, kHllapiWindowClass, nullptr); server;
       server = FindWindowExW(nullptr, server, kHllapiWindowClass, nullptr))
    servers.push_back(server);
  return servers;
}

HllapiClient::Answer HllapiClient::Send(HWND server, UINT message, WPARAM wParam, LPARAM lParam) {
  during_.clear();
  inRequest_ = true;
  Answer answer;
  answer.result = SendMessageW(server, message, wParam, lParam);
  inRequest_ = false;
  answer.blocks = std::move(during_);
  during_.clear();
  return answer;
}

HllapiClient::Answer HllapiClient::Request(HWND server, uint64_t dataWord, uint64_t replyWindow,
                                           const std::string& bytes, bool nullData) {
  // Empty bytes also go out with a null lpData and size 0, so nullData makes a difference only
  // when there are bytes.
  COPYDATASTRUCT record{dataWord, static_cast<DWORD>(bytes.size()),
                        nullData || bytes.empty() ? nullptr : const_cast<char*>(bytes.data())};
  if (nullData) record.cbData = 0;
  return Send(server, WM_COPYDATA, static_cast<WPARAM>(replyWindow), reinterpret_cast<LPARAM>(&record));
}

std::string HllapiClient::RequestBlock(int32_t value, int32_t options, uint64_t token, int32_t length,
                                       std::string_view data) {
  HllapiRequest header{};
  header.value = value;
  header.options = options;
  header.token = token;
  // Stored as given and not compared with data.size(), so a block can state a length that its data
  // does not have.
  header.length = length;
  std::string block(reinterpret_cast<const char*>(&header), sizeof header);
  block.append(data);
  // Zeros fill the block up to its full size; with 32 extra bytes, data of 5 bytes makes a block
  // of 37.
  block.resize(data.size() + kHllapiRequestExtraBytes, '\0');
  return block;
}

std::vector<HllapiClient::Block> HllapiClient::TakeArrived() { return std::exchange(arrived_, {}); }

std::vector<std::pair<uint64_t, int64_t>> HllapiClient::TakeNotices() { return std::exchange(notices_, {}); }

std::vector<HllapiClient::Heard> HllapiClient::TakeHeard() { return std::exchange(heard_, {}); }

}  // namespace ql::testing
