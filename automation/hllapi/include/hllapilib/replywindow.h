// The library's hidden reply window (class "Quillon-HLLAPI"), published to
// the user's other processes: the servers send it their replies and their
// answers to the enquiry (WM_COPYDATA, gathered in the reply list), post it
// the host events of asynchronous requests (kHllapiNotice), and ask it
// whether the client still lives; its timer 1 drives the asynchronous wait.
#pragma once

#include <vector>

#include "hllapilib/replyblock.h"
#include "platform/messages.h"

namespace ql::hllapi {

class HllapiTrace;

class ReplyWindow {
 public:
  // What the window hands on to the library.
  class Owner {
   public:
    virtual ~Owner() = default;
    // A host event of the asynchronous request whose tag is `tag`.
    virtual void OnNotice(WPARAM tag, LPARAM lParam) = 0;
    // A tick of timer 1.
    virtual void OnWaitTick() = 0;
  };

  // Registers the class with the library's own module and makes the
  // window on the calling thread; Window() is null when it cannot.
  ReplyWindow(Owner& owner, HllapiTrace& trace);
  ~ReplyWindow();
  ReplyWindow(const ReplyWindow&) = delete;
  ReplyWindow& operator=(const ReplyWindow&) = delete;

  HWND Window() const { return window_; }
  uint64_t WindowNumber() const { return reinterpret_cast<uintptr_t>(window_); }
  // Whether the window still exists (its thread has not ended).
  bool Alive() const;
  UINT EnquiryMessage() const { return enquiry_; }

  // The blocks that came since the list was last emptied, in order.
  std::vector<ReplyBlock>& Replies() { return replies_; }
  void ClearReplies() { replies_.clear(); }
  // Set when a request goes, cleared when any block comes.
  bool AwaitingReply() const { return awaitingReply_; }
  void SetAwaitingReply(bool awaiting) { awaitingReply_ = awaiting; }

  // Timer 1 every 100 ms, or stopped.
  void StartWaitTimer();
  void StopWaitTimer();

 private:
  struct Handler {
    UINT message;
    LRESULT (ReplyWindow::*handle)(WPARAM wParam, LPARAM lParam);
  };
  static const Handler kHandlers[];

  // Registers the class with the library's own module and makes the
  // window, published to the user's other processes.
  void CreateReplyWindow();
  static LRESULT WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT OnCopyData(WPARAM wParam, LPARAM lParam);
  LRESULT OnNotice(WPARAM wParam, LPARAM lParam);
  LRESULT OnTimer(WPARAM wParam, LPARAM lParam);
  // The servers' question whether this client lives.
  LRESULT OnEnquiry(WPARAM wParam, LPARAM lParam);

  Owner& owner_;
  HllapiTrace& trace_;
  HINSTANCE module_ = nullptr;
  HWND window_ = nullptr;
  UINT enquiry_ = 0;
  bool timerRunning_ = false;
  bool awaitingReply_ = false;
  std::vector<ReplyBlock> replies_;
};

}  // namespace ql::hllapi
