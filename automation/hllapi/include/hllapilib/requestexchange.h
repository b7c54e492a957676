// Requests to the servers' "HLLAPIWin" windows and their replies: a request
// block goes with WM_COPYDATA, the server sends its reply block to the
// reply window before it releases the request, and the one block that came
// is the function's reply. Also the walk over the servers: the enquiry
// that makes each live one name its window, and the search for a session
// by its short name.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "hllapilib/replyblock.h"
#include "platform/messages.h"

namespace ql::hllapi {

class HllapiTrace;
class ReplyWindow;

class RequestExchange {
 public:
  struct Outcome {
    // The server window's answer; kHllapiRequestAnswered once the one
    // reply came, 0 when none came at all.
    LRESULT result = 0;
    ReplyBlock reply;
    bool Accepted() const;
  };

  RequestExchange(ReplyWindow& replyWindow, HllapiTrace& trace) : replyWindow_(replyWindow), trace_(trace) {}

  // SendHllapiRequest: a block of the parameters, the tag, the length field
  // and `size` data bytes (zeros where data is null), then zeros to the
  // block's end. The wait for a reply that did not come inside the send is
  // bounded by the remote-message time-out.
  Outcome SendHllapiRequest(HWND window, uint32_t function, int32_t value, int32_t options, uint16_t length,
                            const char* data, size_t size, uint64_t tag);

  // Every "HLLAPIWin" window, in the walk's order.
  static std::vector<HWND> Servers();
  // The enquiry with the reply window to every server: the windows the
  // answers named, in the order they came.
  std::vector<HWND> AnsweringServers();
  // Whether the window answers the bare enquiry (it lives).
  bool Answers(HWND server) const;
  // FindSession: the live server whose short name the letter is, or null.
  HWND FindSession(char shortName);

 private:
  // Dispatches the thread's messages while the reply is awaited.
  void WaitForReply();

  ReplyWindow& replyWindow_;
  HllapiTrace& trace_;
  // The request buffer, kept between requests.
  std::vector<uint8_t> request_;
};

// A short name as the servers compare it (wParam of their messages).
inline WPARAM ShortNameParam(char shortName) { return static_cast<unsigned char>(shortName); }

}  // namespace ql::hllapi
