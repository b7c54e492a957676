// A session's kernel events: the host's registrations per event id and the
// delivery of events to them, either at once on the raising thread (Fire)
// or queued and delivered later, one at a time and in order, on the thread
// that owns the caller's hidden "EventWin" window (AsyncNotify).
//
// Registrations are called in the order they were made. A handler may
// register and unregister during a delivery: the delivery in progress goes
// on with the registrations it started with. Once the caller is closed (its
// session has closed) nothing is delivered any more.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

#include "api/events.h"
#include "api/records.h"
#include "framework/critseclock.h"
#include "platform/messages.h"

namespace ql {

class TDebugLog;

class TEventCaller {
 public:
  // The message that wakes the caller's window to deliver queued events.
  static constexpr UINT kDeliverMessage = WM_USER + 337;
  // Bounds of the queue: a host that stops dispatching loses the oldest
  // events beyond these, never the process's memory.
  static constexpr size_t kQueueLimit = 1024;
  static constexpr size_t kQueueDataLimit = 1024 * 1024;

  // Creates the caller's window on the calling thread. The log (may be
  // null) receives the caller's trace lines.
  explicit TEventCaller(TDebugLog* log);
  // Destroys the window; undelivered events are dropped.
  ~TEventCaller();
  TEventCaller(const TEventCaller&) = delete;
  TEventCaller& operator=(const TEventCaller&) = delete;

  // The session handle handed to every handler.
  void SetSessionHandle(uint64_t session) { session_ = session; }

  // TE_INVALID_EVENT_ID for an id outside 0-50, TE_INVALID_PARAM for a null
  // handle pointer or a null procedure (window); else TE_OK with the
  // registration's handle.
  int32_t RegisterEventCallback(int32_t id, uint64_t userData, EventHandlerProc procedure, int32_t* handle);
  int32_t RegisterEventWindow(int32_t id, uint64_t userData, HWND window, uint32_t message, int32_t* handle);
  // TE_INVALID_EVENT_ID for an id outside 0-50, TE_INVALID_HANDLE when the
  // id has no registration with that handle; else TE_OK.
  int32_t UnregisterEventCallback(int32_t id, int32_t handle);
  // Someone listens to the id: raisers build no payload otherwise.
  bool HasHandlers(int32_t id);
  // The id's number of registrations, for a raiser that reads it on every
  // change without a call; null for an id outside 0-50. It lives as long as
  // the caller and reads 0 once the caller is closed.
  const std::atomic<uint32_t>* HandlerCount(int32_t id) const {
    return ValidId(id) ? &handlerCounts_[id] : nullptr;
  }

  // Calls every registration of the id before it returns.
  void Fire(int32_t id, WPARAM wParam, LPARAM lParam);
  // Queue the event and return at once; the handlers run when the window
  // takes the wake-up message. The Data form queues a copy of the bytes and
  // delivers the copy's address as lParam.
  void AsyncNotify(int32_t id, WPARAM wParam, LPARAM lParam);
  void AsyncNotifyData(int32_t id, WPARAM wParam, const void* data, size_t length);
  // Queues NEV_IMAGECHANGED with a copy of the change; while the newest
  // queued event is an undelivered NEV_IMAGECHANGED, the change is merged
  // into it instead (on a screen of `cols` columns), so a burst of changes
  // reaches the handlers as one event.
  void AsyncNotifyImageChanged(const ImageChangeInfo& change, int32_t cols);
  // Delivers the queued events (the window's wake-up message).
  void OnEventSync();

  // Removes every registration.
  void ClearAll();
  // ClearAll, drops the queued events and delivers nothing from now on.
  void Close();
  // Close has run: the session is in its last steps.
  bool Closed() const { return closed_; }

  // A delivery is running further up the stack: the caller must stay.
  bool IsDelivering() const { return deliveryDepth_ != 0; }
  size_t QueuedEvents();
  HWND Window() const { return window_; }

 private:
  struct Registration {
    int32_t handle;
    EventHandlerProc procedure;
    uint64_t userData;
    HWND window;
    uint32_t message;
  };
  struct QueuedEvent {
    int32_t id;
    WPARAM wParam;
    LPARAM lParam;
    std::vector<uint8_t> data;
    bool hasData;
  };

  static bool ValidId(int32_t id) { return static_cast<uint32_t>(id) < static_cast<uint32_t>(kEventIdLimit); }
  int32_t Register(int32_t id, Registration registration, int32_t* handle);
  int32_t NextEventHandle();
  void Call(const Registration& registration, int32_t id, WPARAM wParam, LPARAM lParam);
  void Enqueue(QueuedEvent event);
  void DropOldest();

  TDebugLog* const log_;
  TTraceOutput* logOutput_;
  TracedCriticalSection lock_;
  uint64_t session_ = 0;
  std::vector<Registration> lists_[kEventIdLimit];
  // The size of each list, kept with it under the lock: HasHandlers reads
  // it without the lock, since the display asks for every change it makes.
  std::atomic<uint32_t> handlerCounts_[kEventIdLimit] = {};
  int32_t handleCounter_ = 0;
  std::deque<QueuedEvent> queue_;
  size_t queuedBytes_ = 0;
  bool draining_ = false;
  bool wakePosted_ = false;
  bool closed_ = false;
  std::atomic<uint32_t> deliveryDepth_ = 0;
  HWND window_ = nullptr;
};

}  // namespace ql
