// Any reply blocks, as a server might send them, through the HLLAPI
// library's reply window into every function's hand-back with any length
// word: a server window of this process answers each request with the
// blocks (none, one or several), and the caller's buffer is exactly as long
// as the function reads, so that a write past it is caught. The functions
// that copy data tell no more in the length word than the buffer holds.
//
// Input: 1 byte function (index into the table), 2 bytes length word, 4
// bytes position, 1 byte flags (bit 0 EAB, bit 1 STREOT, bits 2 and 3 the
// count of blocks), 1 byte keyboard and host-update state, then the blocks'
// bytes (split evenly between them).
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "api/hllapilibrary.h"
#include "api/kernelmessages.h"
#include "fuzzfail.h"
#include "hllapilib/hllapilibrary.h"
#include "hllapilib/replycopy.h"
#include "platform/messages.h"

namespace ql::fuzz {
namespace {

using ql::hllapi::HllapiLibrary;

// Every function but the waits (Wait and Pause only ask the keyboard).
constexpr uint16_t kFunctions[] = {1,  2,  3,  5,  6,  7,   8,   9,   10,  11,  12,  13,  14, 15, 20, 21,
                                   22, 23, 24, 25, 30, 31,  32,  33,  34,  37,  40,  41,  42, 43, 50, 51,
                                   52, 53, 90, 91, 99, 101, 102, 103, 104, 105, 106, 200, 16, 201};
// The functions whose length word tells how much they copied.
constexpr uint16_t kCopying[] = {8, 13, 34, 51};
// Screens larger than this are not asked for.
constexpr size_t kLargestScreen = 1 << 22;

// The server: answers as a session of short name "A" does, each request
// with the blocks of the input.
struct Server {
  std::vector<std::string> blocks;
  LRESULT state = 0;
  UINT enquiry = 0;
  HWND window = nullptr;
};
Server server;

LRESULT ServerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == server.enquiry) {
    if (wParam == 0 && lParam != 0) {
      HllapiEnquiryReply reply{reinterpret_cast<uintptr_t>(window)};
      COPYDATASTRUCT record{kHllapiEnquiryData, sizeof reply, &reply};
      SendMessageW(reinterpret_cast<HWND>(static_cast<uintptr_t>(lParam)), WM_COPYDATA,
                   reinterpret_cast<WPARAM>(window), reinterpret_cast<LPARAM>(&record));
    }
    return wParam == 0 ? 1 : 0;
  }
  if (message == kHllapiConnect || message == kHllapiConnectWindowServices)
    return wParam == 'A' ? kHllapiConnected : kHllapiWrongName;
  if (message == kHllapiIsShortName) return wParam == 'A' ? 1 : 0;
  if (message == kHllapiKeyboardState || message == kHllapiHostUpdateState) return server.state;
  if (message != WM_COPYDATA) return DefWindowProcW(window, message, wParam, lParam);
  for (std::string& block : server.blocks) {
    COPYDATASTRUCT record{kHllapiReplyData, static_cast<DWORD>(block.size()), block.data()};
    SendMessageW(reinterpret_cast<HWND>(static_cast<uintptr_t>(wParam)), WM_COPYDATA, reinterpret_cast<WPARAM>(window),
                 reinterpret_cast<LPARAM>(&record));
  }
  return kHllapiRequestAnswered;
}

HllapiLibrary& Library() {
  static HllapiLibrary* library = [] {
    // A request that gets no reply is not waited for.
    SetRemoteMessageTimeout(0);
    server.enquiry = RegisterWindowMessageW(kHllapiMessageName);
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = &ServerProc;
    windowClass.lpszClassName = kHllapiWindowClass;
    RegisterClassExW(&windowClass);
    server.window = CreateWindowExW(0, kHllapiWindowClass, u"", 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
    HllapiLibrary* made = HllapiLibrary::InitHllapi();
    if (!server.window || !made) Fail("no server or library");
    return made;
  }();
  return *library;
}

// A call on a text of the harness's, which the function may write into.
int32_t Call(uint16_t function, std::string& text) {
  uint16_t length = static_cast<uint16_t>(text.size());
  return Library().Call(function, text.data(), length, 0);
}

int32_t Call(uint16_t function, const char* text) {
  std::string copy(text);
  return Call(function, copy);
}

// The most of the caller's buffer a function reads as its record, beyond
// its length word.
struct Record {
  uint16_t function;
  size_t (*bytes)(uint16_t length);
};
constexpr Record kRecords[] = {
    {31, [](uint16_t) -> size_t { return 2; }},
    {32, [](uint16_t) -> size_t { return 2; }},
    {99, [](uint16_t) -> size_t { return 2; }},
    {52, [](uint16_t length) { return hllapi::RecordBytes(8, length); }},
    {105, [](uint16_t length) { return hllapi::RecordBytes(length == 68 ? 68 : 63, length); }},
    {106, [](uint16_t length) { return hllapi::RecordBytes(length == 68 ? 68 : 63, length); }},
};

size_t BufferSize(uint16_t function, uint16_t length) {
  size_t bytes = std::max<size_t>(length, 1);
  for (const Record& record : kRecords)
    if (record.function == function) bytes = std::max(bytes, record.bytes(length));
  return bytes;
}

}  // namespace
}  // namespace ql::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace ql;
  using namespace ql::fuzz;
  constexpr size_t kHead = 9;
  if (size < kHead) return 0;
  HllapiLibrary& library = Library();
  const uint16_t function = kFunctions[data[0] % std::size(kFunctions)];
  uint16_t length = 0;
  int32_t position = 0;
  memcpy(&length, data + 1, sizeof length);
  memcpy(&position, data + 3, sizeof position);
  const uint8_t flags = data[7];
  server.state = data[8];
  const size_t count = (flags >> 2) & 3;
  server.blocks.clear();
  const size_t rest = size - kHead;
  for (size_t i = 0; i < count; ++i) {
    const size_t from = rest * i / count, to = rest * (i + 1) / count;
    server.blocks.emplace_back(reinterpret_cast<const char*>(data + kHead + from), to - from);
  }

  // A fresh start: the defaults, the session connected, window services.
  Call(21, "");
  Call(1, "A");
  Call(102, "A");
  Call(101, "A");
  const bool eab = flags & 1, endOfText = flags & 2;
  if (eab) Call(9, "EAB");
  if (endOfText) Call(9, "STREOT EOT=!");

  // Copy PS fills the presentation space, as the session's status gives it.
  size_t bytes = BufferSize(function, length);
  if (function == 5) {
    std::string status(18, '\0');
    status[0] = 'A';
    Call(22, status);
    uint16_t rows = 0, columns = 0;
    memcpy(&rows, status.data() + 11, 2);
    memcpy(&columns, status.data() + 13, 2);
    bytes = std::max<size_t>(static_cast<size_t>(rows) * columns * (eab ? 2 : 1), 1);
    if (bytes > kLargestScreen) return 0;
  }
  // Exactly that long, on the heap; in STREOT mode the string ends inside.
  std::vector<char> buffer(bytes, 'A');
  if (endOfText) buffer.back() = '!';
  uint16_t word = length;
  library.Call(function, buffer.data(), word, position);
  if (std::find(std::begin(kCopying), std::end(kCopying), function) != std::end(kCopying) && word > bytes)
    Fail("a length word beyond the buffer");
  return 0;
}
