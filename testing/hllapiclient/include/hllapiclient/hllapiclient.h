// An HLLAPI client for tests, as an outside program speaks the window
// protocol: a reply window published for the servers to answer to, the walk
// over the servers' windows, the short messages, and request blocks whose
// replies arrive at the reply window while the request's SendMessage waits.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/messages.h"

namespace ql::testing {

class HllapiClient {
 public:
  struct Block {
    uint64_t dataWord = 0;
    uint64_t sender = 0;
    std::string bytes;
  };
  struct Answer {
    LRESULT result = 0;
    std::vector<Block> blocks;
  };

  // Makes and publishes the reply window (class "QlHllapiClient"); Ready()
  // is false when it cannot.
  HllapiClient();
  ~HllapiClient();
  HllapiClient(const HllapiClient&) = delete;
  HllapiClient& operator=(const HllapiClient&) = delete;

  bool Ready() const { return window_ != nullptr; }
  HWND Window() const { return window_; }
  uint64_t WindowNumber() const { return reinterpret_cast<uintptr_t>(window_); }
  UINT EnquiryMessage() const { return enquiry_; }

  // Every "HLLAPIWin" window of the user, in the walk's order.
  std::vector<HWND> Servers() const;
  // Sends the message; the blocks that reached the reply window meanwhile.
  Answer Send(HWND server, UINT message, WPARAM wParam, LPARAM lParam);
  // A WM_COPYDATA request of the bytes (lpData null when nullData).
  Answer Request(HWND server, uint64_t dataWord, uint64_t replyWindow, const std::string& bytes,
                 bool nullData = false);
  // A request block as a client builds it: the header, the data, a zero
  // byte and padding to data length + 32 bytes.
  static std::string RequestBlock(int32_t value, int32_t options, uint64_t token, int32_t length,
                                  std::string_view data);

  // Whether the server's liveness probe is answered (it is at first).
  void SetAnswersProbe(bool answers) { answersProbe_ = answers; }
  // The blocks that arrived outside a request, and the notices posted to
  // the window; both emptied.
  std::vector<Block> TakeArrived();
  std::vector<std::pair<uint64_t, int64_t>> TakeNotices();
  // Every other message from WM_USER up that reached the window, emptied.
  struct Heard {
    UINT message;
    uint64_t wParam;
    int64_t lParam;
  };
  std::vector<Heard> TakeHeard();

 private:
  static LRESULT WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  HWND window_ = nullptr;
  UINT enquiry_ = 0;
  bool answersProbe_ = true;
  bool inRequest_ = false;
  std::vector<Block> during_;
  std::vector<Block> arrived_;
  std::vector<std::pair<uint64_t, int64_t>> notices_;
  std::vector<Heard> heard_;
};

}  // namespace ql::testing
