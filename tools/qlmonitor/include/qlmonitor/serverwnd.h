// The monitor's hidden receiving window, of class "QuillonMonSvrClass1.1"
// and named "QuillonMonitorWnd", published for the trace clients of the
// user's other processes. It proves itself to the clients' probe and hands
// every WM_COPYDATA to its sink.
#pragma once

#include <cstdint>

#include "platform/messages.h"
#include "qlmonitor/servereventsink.h"

namespace ql::monitor {

class CServerWnd {
 public:
  enum class CreateResult { Created, RegisterClassFailed, CreateFailed };

  CServerWnd() = default;
  ~CServerWnd();
  CServerWnd(const CServerWnd&) = delete;
  CServerWnd& operator=(const CServerWnd&) = delete;

  // Registers the class, creates the window on the calling thread and
  // publishes it. A window that cannot be published (another monitor of
  // the user serves the class) is not kept: CreateFailed.
  CreateResult Create();
  void Destroy();
  HWND Handle() const { return window_; }
  // Null detaches: data then arriving is answered and dropped.
  void SetSink(TTransportEventSink* sink) { sink_ = sink; }

 private:
  static LRESULT WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  HWND window_ = nullptr;
  TTransportEventSink* sink_ = nullptr;
};

}  // namespace ql::monitor
