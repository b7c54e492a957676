#include "events/eventcaller.h"

#include <algorithm>
#include <cstring>

#include "api/records.h"
#include "display/displaysession.h"
#include "events/eventnames.h"
#include "events/eventwindow.h"
#include "framework/debuglog.h"
#include "framework/kernelerrors.h"
#include "runtime/tracegroups.h"

namespace ql {

namespace {

// Counts a delivery in progress for as long as it runs, also when a handler
// throws.
class DeliveryScope {
 public:
  explicit DeliveryScope(std::atomic<uint32_t>& depth) : depth_(depth) { ++depth_; }
  ~DeliveryScope() { --depth_; }
  DeliveryScope(const DeliveryScope&) = delete;
  DeliveryScope& operator=(const DeliveryScope&) = delete;

 private:
  std::atomic<uint32_t>& depth_;
};

}  // namespace

TEventCaller::TEventCaller(TDebugLog* log) : log_(log), logOutput_(log), lock_(&logOutput_) {
  window_ = ql::CreateEventWindow(this);
}

TEventCaller::~TEventCaller() { ql::DestroyEventWindow(window_); }

int32_t TEventCaller::RegisterEventCallback(int32_t id, uint64_t userData, EventHandlerProc procedure,
                                            int32_t* handle) {
  if (log_)
    log_->Print(2, ql::kTraceEvents, u"RegisterEventCallback(%d : %s) callback proc", id, ql::GetEventName(id));
  return Register(id, {0, procedure, userData, nullptr, 0}, handle);
}

int32_t TEventCaller::RegisterEventWindow(int32_t id, uint64_t userData, HWND window, uint32_t message,
                                          int32_t* handle) {
  if (log_) log_->Print(2, ql::kTraceEvents, u"RegisterEventCallback(%d : %s) HWND", id, ql::GetEventName(id));
  return Register(id, {0, nullptr, userData, window, message}, handle);
}

int32_t TEventCaller::Register(int32_t id, Registration registration, int32_t* handle) {
  if (!ValidId(id)) return TE_INVALID_EVENT_ID;
  // A registration without a procedure or a window could never be called.
  if (!handle || (!registration.procedure && !registration.window)) return TE_INVALID_PARAM;
  TCritSecLock lock(&lock_, u"TEventCaller::Register", true);
  registration.handle = NextEventHandle();
  lists_[id].push_back(registration);
  // A closed caller calls nobody.
  if (!closed_) handlerCounts_[id].store(static_cast<uint32_t>(lists_[id].size()), std::memory_order_relaxed);
  *handle = registration.handle;
  return TE_OK;
}

int32_t TEventCaller::NextEventHandle() {
  // Wraps through the negative numbers and skips 0, so 0 is never a handle.
  handleCounter_ = static_cast<int32_t>(static_cast<uint32_t>(handleCounter_) + 1);
  if (handleCounter_ == 0) handleCounter_ = 1;
  return handleCounter_;
}

int32_t TEventCaller::UnregisterEventCallback(int32_t id, int32_t handle) {
  if (log_) log_->Print(2, ql::kTraceEvents, u"UnregisterEventCallback(%d : %s)", id, ql::GetEventName(id));
  if (!ValidId(id)) return TE_INVALID_EVENT_ID;
  TCritSecLock lock(&lock_, u"TEventCaller::Unregister", true);
  std::vector<Registration>& list = lists_[id];
  const auto found =
      std::find_if(list.begin(), list.end(), [handle](const Registration& r) { return r.handle == handle; });
  if (found == list.end()) return TE_INVALID_HANDLE;
  list.erase(found);
  if (!closed_) handlerCounts_[id].store(static_cast<uint32_t>(list.size()), std::memory_order_relaxed);
  return TE_OK;
}

bool TEventCaller::HasHandlers(int32_t id) {
  if (!ValidId(id)) return false;
  return handlerCounts_[id].load(std::memory_order_relaxed) != 0;
}

void TEventCaller::Fire(int32_t id, WPARAM wParam, LPARAM lParam) {
  if (!ValidId(id)) return;
  std::vector<Registration> registrations;
  {
    TCritSecLock lock(&lock_, u"TEventCaller::Fire", true);
    if (closed_) return;
    registrations = lists_[id];
  }
  const DeliveryScope delivery(deliveryDepth_);
  if (log_) {
    log_->Print(1, ql::kTraceEvents, u"Event : id=%d : %s, wp=%4.4X, lp=%8.8X", id, ql::GetEventName(id), wParam,
                lParam);
    log_->Indent(1);
  }
  for (const Registration& registration : registrations) {
    {
      TCritSecLock lock(&lock_, u"TEventCaller::Fire", true);
      if (closed_) break;
    }
    Call(registration, id, wParam, lParam);
  }
  if (log_) {
    log_->Indent(-1);
    log_->Print(4, ql::kTraceEvents, u"Event : id=%d : %s, finished calling handlers", id, ql::GetEventName(id));
  }
}

void TEventCaller::Call(const Registration& registration, int32_t id, WPARAM wParam, LPARAM lParam) {
  if (registration.window) {
    if (log_) {
      log_->Print(2, ql::kTraceEvents, u"Calling event handler via SendMessage : id=%d : %s", id,
                  ql::GetEventName(id));
      log_->Indent(1);
    }
    KernelEventMessage record{session_, id, registration.userData, wParam, static_cast<uint64_t>(lParam)};
    SendMessageA(registration.window, registration.message, static_cast<WPARAM>(id),
                 reinterpret_cast<LPARAM>(&record));
    if (log_) {
      log_->Indent(-1);
      log_->Print(2, ql::kTraceEvents, u"event handler messge returned : id=%d", id);
    }
    return;
  }
  if (log_) {
    log_->Print(2, ql::kTraceEvents, u"Calling event handler via func ptr : id=%d : %s", id, ql::GetEventName(id));
    log_->Indent(1);
  }
  registration.procedure(session_, static_cast<uint32_t>(id), registration.userData, wParam,
                         static_cast<uint64_t>(lParam));
  if (log_) {
    log_->Indent(-1);
    log_->Print(2, ql::kTraceEvents, u"event handler function returned : id=%d", id);
  }
}

void TEventCaller::AsyncNotify(int32_t id, WPARAM wParam, LPARAM lParam) {
  Enqueue({id, wParam, lParam, {}, false});
}

void TEventCaller::AsyncNotifyData(int32_t id, WPARAM wParam, const void* data, size_t length) {
  const auto* bytes = static_cast<const uint8_t*>(data);
  Enqueue({id, wParam, 0, std::vector<uint8_t>(bytes, bytes + (bytes ? length : 0)), true});
}

void TEventCaller::AsyncNotifyImageChanged(const ImageChangeInfo& change, int32_t cols) {
  TCritSecLock lock(&lock_, u"TEventCaller::AsyncNotifyImageChanged", true);
  if (!queue_.empty()) {
    QueuedEvent& newest = queue_.back();
    ImageChangeInfo queued;
    if (newest.id == NEV_IMAGECHANGED && newest.hasData && newest.data.size() == sizeof queued) {
      std::memcpy(&queued, newest.data.data(), sizeof queued);
      if (ql::MergeImageChange(queued, change, cols)) {
        std::memcpy(newest.data.data(), &queued, sizeof queued);
        return;
      }
    }
  }
  AsyncNotifyData(NEV_IMAGECHANGED, 0, &change, sizeof change);
}

void TEventCaller::Enqueue(QueuedEvent event) {
  TCritSecLock lock(&lock_, u"TEventCaller::AsyncNotify", true);
  if (closed_ || !ValidId(event.id)) return;
  while (!queue_.empty() &&
         (queue_.size() >= kQueueLimit || queuedBytes_ + event.data.size() > kQueueDataLimit))
    DropOldest();
  queuedBytes_ += event.data.size();
  queue_.push_back(std::move(event));
  // One wake-up message at a time: the drain it starts takes every event
  // queued until the queue is empty.
  if (!wakePosted_ && window_) wakePosted_ = PostMessageA(window_, kDeliverMessage, 0, 0) != FALSE;
}

void TEventCaller::DropOldest() {
  const QueuedEvent& oldest = queue_.front();
  if (log_)
    log_->Print(1, ql::kTraceEvents, u"Event queue full : dropped id=%d : %s", oldest.id,
                ql::GetEventName(oldest.id));
  queuedBytes_ -= oldest.data.size();
  queue_.pop_front();
}

void TEventCaller::OnEventSync() {
  {
    TCritSecLock lock(&lock_, u"TEventCaller::OnEventSync 1", true);
    wakePosted_ = false;
    if (draining_) return;
    draining_ = true;
  }
  const DeliveryScope delivery(deliveryDepth_);
  struct DrainEnd {
    TEventCaller* caller;
    ~DrainEnd() {
      TCritSecLock lock(&caller->lock_, u"TEventCaller::OnEventSync 3", true);
      caller->draining_ = false;
    }
  } drainEnd{this};
  for (;;) {
    QueuedEvent event;
    {
      TCritSecLock lock(&lock_, u"TEventCaller::OnEventSync 2", true);
      if (queue_.empty()) return;
      event = std::move(queue_.front());
      queue_.pop_front();
      queuedBytes_ -= event.data.size();
    }
    const LPARAM lParam = event.hasData ? reinterpret_cast<LPARAM>(event.data.data()) : event.lParam;
    Fire(event.id, event.wParam, lParam);
  }
}

void TEventCaller::ClearAll() {
  TCritSecLock lock(&lock_, u"TEventCaller::ClearAll", true);
  for (std::vector<Registration>& list : lists_) list.clear();
  for (std::atomic<uint32_t>& count : handlerCounts_) count.store(0, std::memory_order_relaxed);
}

void TEventCaller::Close() {
  TCritSecLock lock(&lock_, u"TEventCaller::Close", true);
  closed_ = true;
  for (std::vector<Registration>& list : lists_) list.clear();
  for (std::atomic<uint32_t>& count : handlerCounts_) count.store(0, std::memory_order_relaxed);
  queue_.clear();
  queuedBytes_ = 0;
}

size_t TEventCaller::QueuedEvents() {
  TCritSecLock lock(&lock_, u"TEventCaller::QueuedEvents", true);
  return queue_.size();
}

}  // namespace ql
