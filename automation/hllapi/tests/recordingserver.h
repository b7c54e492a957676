// An "HLLAPIWin" window that speaks the server's side of the window
// protocol and writes down what reaches it: the short messages and every
// request block, as they came. Its replies are what the test scripts (a
// plain reply with return code 0 by default), so that the library's
// handling of any reply, of none and of several can be shown; the session's
// own functions are the real server's, in the live tests.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "api/kernelmessages.h"
#include "platform/messages.h"

namespace ql::hllapi::test {

class RecordingServer {
 public:
  struct Request {
    uint64_t function = 0;
    std::string bytes;
    // The client's reply window, as a window of this process.
    HWND client = nullptr;
  };
  struct Message {
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
  };
  // What the requests of a function get: these blocks, then this answer.
  struct Script {
    std::vector<std::string> blocks;
    LRESULT answer = kHllapiRequestAnswered;
  };

  // Made and published on the calling thread; Window() is null when not.
  explicit RecordingServer(char shortName);
  ~RecordingServer();
  RecordingServer(const RecordingServer&) = delete;
  RecordingServer& operator=(const RecordingServer&) = delete;

  HWND Window() const { return window_; }
  // A reply block: the return code, the length field, the data.
  static std::string ReplyBlock(int32_t code, int32_t length, std::string_view data = {});

  void Script(uint64_t function, struct Script script) { scripts_[function] = std::move(script); }
  void SetKeyboardState(LRESULT state) { keyboardState_ = state; }
  void SetHostUpdateState(LRESULT state) { hostUpdateState_ = state; }
  // A client holds the connection (as after a connect answered 3).
  bool Connected() const { return connected_; }

  std::vector<Request> TakeRequests() { return std::exchange(requests_, {}); }
  std::vector<Message> TakeMessages() { return std::exchange(messages_, {}); }
  // The requests of one function among those taken so far.
  static std::vector<Request> Of(const std::vector<Request>& requests, uint64_t function);

 private:
  struct Handler {
    UINT message;
    LRESULT (RecordingServer::*handle)(WPARAM wParam, LPARAM lParam);
  };
  static const Handler kHandlers[];
  static LRESULT WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT OnCopyData(WPARAM wParam, LPARAM lParam);
  LRESULT OnEnquiry(WPARAM wParam, LPARAM lParam);
  LRESULT OnConnect(WPARAM wParam, LPARAM lParam);
  LRESULT OnDisconnect(WPARAM wParam, LPARAM lParam);
  LRESULT OnIsShortName(WPARAM wParam, LPARAM lParam);
  LRESULT OnKeyboardState(WPARAM wParam, LPARAM lParam);
  LRESULT OnHostUpdateState(WPARAM wParam, LPARAM lParam);
  LRESULT OnConnectWindowServices(WPARAM wParam, LPARAM lParam);
  LRESULT OnDisconnectWindowServices(WPARAM wParam, LPARAM lParam);

  char shortName_;
  HWND window_ = nullptr;
  UINT enquiry_ = 0;
  bool connected_ = false;
  bool windowServices_ = false;
  LRESULT keyboardState_ = 0;
  LRESULT hostUpdateState_ = 0;
  std::map<uint64_t, struct Script> scripts_;
  std::vector<Request> requests_;
  std::vector<Message> messages_;
};

}  // namespace ql::hllapi::test
