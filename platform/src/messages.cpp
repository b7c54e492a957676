// Posting, sending, taking and dispatching messages, and the loops of hosts
// without a toolkit.
#include "platform/messages.h"

#include "msgqueue.h"
#include "net/wakearm.h"
#include "platform/errors.h"
#include "platform/loader.h"
#include "remotewindow.h"
#include "servedmessage.h"
#include "text/utf16.h"
#include "windowregistry.h"

namespace {

// Coalesced: not while the same message (window, number, wParam) waits.
BOOL Post(HWND handle, UINT message, WPARAM wParam, LPARAM lParam, bool coalesced = false) {
  const auto post = [&](ql::ThreadQueue& queue) {
    return coalesced ? queue.PostCoalesced(handle, message, wParam, lParam)
                     : queue.Post(handle, message, wParam, lParam);
  };
  DWORD error = 0;
  if (!handle) {
    const auto queue = ql::CurrentQueue();
    if (!queue) return FALSE;
    error = post(*queue);
  } else {
    const auto window = ql::FindWindowEntry(handle);
    if (!window) {
      error = ERROR_INVALID_WINDOW_HANDLE;
    } else if (window->remote) {
      // One way: numbers only, never a record (its pointer means nothing
      // there) and never coalesced.
      if (message < WM_USER) {
        error = ERROR_NOT_SUPPORTED;
      } else if (!window->remote->Post(message, wParam, lParam)) {
        error = GetLastError();
        if (window->remote->Broken()) ql::RemoveWindow(handle);
      }
    } else {
      error = post(*window->queue);
      if (error == ERROR_INVALID_THREAD_ID) error = ERROR_INVALID_WINDOW_HANDLE;
    }
  }
  if (error != 0) {
    SetLastError(error);
    return FALSE;
  }
  return TRUE;
}

LRESULT Send(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
  const auto window = ql::FindWindowEntry(handle);
  if (!window) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  if (window->remote) {
    const LRESULT result = window->remote->Send(message, wParam, lParam);
    // The other window has gone: so has its handle here.
    if (window->remote->Broken()) ql::RemoveWindow(handle);
    return result;
  }
  if (window->threadId == GetCurrentThreadId()) return ql::CallProcedure(*window, message, wParam, lParam);
  const auto self = ql::CurrentQueue();
  if (!self) return 0;
  auto sent = std::make_shared<ql::SentMessage>();
  sent->window = handle;
  sent->message = message;
  sent->wParam = wParam;
  sent->lParam = lParam;
  sent->sender = self;
  if (window->queue->Deliver(sent)) self->AwaitReply(*sent);
  if (!sent->delivered) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  return sent->result;
}

// A filter window must exist (it may belong to another thread: it then
// matches nothing here).
bool ValidFilterWindow(HWND handle) {
  if (!handle || ql::FindWindowEntry(handle)) return true;
  SetLastError(ERROR_INVALID_WINDOW_HANDLE);
  return false;
}

BOOL Peek(LPMSG msg, const ql::MessageFilter& filter, UINT removeMsg) {
  if (!msg) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (!ValidFilterWindow(filter.window)) return FALSE;
  const auto queue = ql::CurrentQueue();
  if (!queue) return FALSE;
  queue->ServeIncoming();
  if (queue->Take(msg, filter, (removeMsg & PM_REMOVE) != 0)) return TRUE;
  // Nothing waits: what was held until then is posted for the next look.
  if (filter.IsAny()) ql::net::QueueFoundEmpty();
  return FALSE;
}

BOOL Get(LPMSG msg, HWND window, UINT filterMin, UINT filterMax) {
  if (!msg) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return -1;
  }
  if (!ValidFilterWindow(window)) return -1;
  const auto queue = ql::CurrentQueue();
  if (!queue) return -1;
  const ql::MessageFilter filter{window, filterMin, filterMax};
  for (;;) {
    queue->ResetDoorbell();
    queue->ServeIncoming();
    if (queue->Take(msg, filter, true)) return msg->message == WM_QUIT ? 0 : 1;
    if (filter.IsAny()) ql::net::QueueFoundEmpty();
    queue->Wait(-1, true);
  }
}

LRESULT Dispatch(const MSG* msg) {
  if (!msg || !msg->hwnd) return 0;
  const auto window = ql::FindWindowEntry(msg->hwnd);
  if (!window || window->remote) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  if (window->threadId != GetCurrentThreadId()) {
    SetLastError(ERROR_ACCESS_DENIED);
    return 0;
  }
  // A posted message has nobody to answer early.
  const ql::ServingScope scope(nullptr);
  return ql::CallProcedure(*window, msg->message, msg->wParam, msg->lParam);
}

}  // namespace

BOOL PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return Post(window, message, wParam, lParam);
}

BOOL PostMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return Post(window, message, wParam, lParam);
}

BOOL PostThreadMessageW(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam) {
  const auto queue = ql::FindQueue(threadId);
  const DWORD error = queue ? queue->Post(nullptr, message, wParam, lParam) : ERROR_INVALID_THREAD_ID;
  if (error != 0) {
    SetLastError(error);
    return FALSE;
  }
  return TRUE;
}

LRESULT SendMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return Send(window, message, wParam, lParam);
}

LRESULT SendMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return Send(window, message, wParam, lParam);
}

BOOL PeekMessageA(LPMSG msg, HWND window, UINT filterMin, UINT filterMax, UINT removeMsg) {
  return Peek(msg, ql::MessageFilter{window, filterMin, filterMax}, removeMsg);
}

BOOL PeekMessageW(LPMSG msg, HWND window, UINT filterMin, UINT filterMax, UINT removeMsg) {
  return Peek(msg, ql::MessageFilter{window, filterMin, filterMax}, removeMsg);
}

BOOL GetMessageA(LPMSG msg, HWND window, UINT filterMin, UINT filterMax) {
  return Get(msg, window, filterMin, filterMax);
}

BOOL GetMessageW(LPMSG msg, HWND window, UINT filterMin, UINT filterMax) {
  return Get(msg, window, filterMin, filterMax);
}

LRESULT DispatchMessageA(const MSG* msg) { return Dispatch(msg); }

LRESULT DispatchMessageW(const MSG* msg) { return Dispatch(msg); }

BOOL TranslateMessage(const MSG*) { return FALSE; }

void PostQuitMessage(int exitCode) {
  if (const auto queue = ql::CurrentQueue()) queue->PostQuit(exitCode);
}

UINT RegisterWindowMessageA(LPCSTR name) {
  if (!ql::IsTextName(name)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  return ql::RegisterMessageName(ql::Latin1ToUtf16(name));
}

UINT RegisterWindowMessageW(LPCWSTR name) {
  if (!ql::IsTextName(name)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  return ql::RegisterMessageName(ql::View(name));
}

namespace ql {

BOOL PeekMessageWithParam(LPMSG msg, HWND window, UINT filterMin, UINT filterMax, WPARAM wParam, UINT removeMsg) {
  return Peek(msg, MessageFilter{window, filterMin, filterMax, true, wParam}, removeMsg);
}

int RunMessageLoop() {
  MSG msg{};
  BOOL got;
  while ((got = GetMessageW(&msg, nullptr, 0, 0)) > 0) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return got == 0 ? static_cast<int>(msg.wParam) : -1;
}

bool PumpMessages(DWORD milliseconds, int* exitCode) {
  const auto queue = CurrentQueue();
  if (!queue) return true;
  const int64_t deadline = MonotonicMs() + milliseconds;
  // The owner's loop is back.
  ql::net::QueueFoundEmpty();
  // Without a wait, what waited when the call began: a message that a
  // dispatch posts, or a timer that comes due meanwhile, waits for the
  // next call, so that a handler that queues more work cannot keep the call
  // from returning.
  MessageFilter filter;
  if (milliseconds == 0) {
    // Descriptors ready now post their messages before the place is taken.
    queue->ServeIncoming();
    filter.waitingBefore = queue->NextPlace();
  }
  for (;;) {
    queue->ResetDoorbell();
    MSG msg{};
    if (Peek(&msg, filter, PM_REMOVE)) {
      if (msg.message == WM_QUIT) {
        if (exitCode) *exitCode = static_cast<int>(msg.wParam);
        return false;
      }
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
      if (milliseconds > 0 && MonotonicMs() >= deadline) return true;
      continue;
    }
    const int64_t remaining = deadline - MonotonicMs();
    if (remaining <= 0) {
      // The queue was found empty: what was held until then is posted for
      // the next call, and the queue's descriptor says so to a loop that
      // waits on it.
      MSG waiting{};
      if (!queue->Take(&waiting, MessageFilter{}, false)) ql::net::QueueFoundEmpty();
      return true;
    }
    queue->Wait(static_cast<int>(remaining), true);
  }
}

BOOL WatchDescriptor(int fd, short events, HWND handle, UINT message, WPARAM wParam) {
  const auto window = OwnWindowEntry(handle);
  if (!window) return FALSE;
  if (const DWORD error = window->queue->Watch(fd, events, handle, message, wParam)) {
    SetLastError(error == ERROR_INVALID_THREAD_ID ? ERROR_INVALID_WINDOW_HANDLE : error);
    return FALSE;
  }
  return TRUE;
}

BOOL UnwatchDescriptor(int fd) {
  const auto queue = CurrentQueueIfAny();
  if (!queue || !queue->Unwatch(fd)) {
    SetLastError(ERROR_NOT_FOUND);
    return FALSE;
  }
  return TRUE;
}

BOOL PostCopyData(HWND handle, HWND sender, const COPYDATASTRUCT& record) {
  const auto window = FindWindowEntry(handle);
  if (!window) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  if (!window->remote) {
    SetLastError(ERROR_NOT_SUPPORTED);
    return FALSE;
  }
  // Encode copies the record's bytes before the call returns.
  const bool posted = window->remote->Post(WM_COPYDATA, reinterpret_cast<WPARAM>(sender),
                                           reinterpret_cast<LPARAM>(&record));
  if (!posted && window->remote->Broken()) RemoveWindow(handle);
  return posted ? TRUE : FALSE;
}

BOOL PostCoalescedMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return Post(window, message, wParam, lParam, true);
}

void HoldWindowTimers(bool hold) { HoldTimers(hold); }

int MessageQueueFd() {
  const auto queue = CurrentQueue();
  return queue ? queue->ExternalFd() : -1;
}

}  // namespace ql
