#include "msgqueue.h"

#include <poll.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/timerfd.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <unordered_map>

#include "descriptorwatch.h"
#include "servedmessage.h"
#include "platform/errors.h"
#include "platform/loader.h"
#include "platform/ticks.h"
#include "windowregistry.h"

namespace ql {
namespace {

// ql::HoldWindowTimers: no timer of any thread comes due while set.
std::atomic<bool> timersHeld{false};

constexpr short kWatchableEvents = POLLIN | POLLOUT | POLLPRI;

uint32_t EpollEvents(short pollEvents) {
  return ((pollEvents & POLLIN) ? EPOLLIN : 0u) | ((pollEvents & POLLOUT) ? EPOLLOUT : 0u) |
         ((pollEvents & POLLPRI) ? EPOLLPRI : 0u);
}

void SignalEventFd(int fd) {
  const uint64_t one = 1;
  while (write(fd, &one, sizeof one) < 0 && errno == EINTR) {
  }
}

void DrainFd(int fd) {
  uint64_t count = 0;
  while (read(fd, &count, sizeof count) < 0 && errno == EINTR) {
  }
}

void Complete(SentMessage& sent, bool delivered, LRESULT result) {
  sent.result = result;
  sent.delivered = delivered;
  sent.done.store(true, std::memory_order_release);
  if (sent.sender) sent.sender->Ring();
}

struct QueueRegistry {
  std::mutex lock;
  std::unordered_map<DWORD, std::shared_ptr<ThreadQueue>> queues;
};

// Never destroyed: threads may end while the process exits.
QueueRegistry& Queues() {
  static QueueRegistry* instance = new QueueRegistry;
  return *instance;
}

// Ends the thread's queue when the thread ends.
struct QueueHolder {
  std::shared_ptr<ThreadQueue> queue;

  ~QueueHolder() {
    if (!queue) return;
    {
      QueueRegistry& registry = Queues();
      std::lock_guard guard(registry.lock);
      registry.queues.erase(queue->ThreadId());
    }
    ReleaseThreadWindows(queue->ThreadId());
    queue->End();
  }
};

thread_local QueueHolder currentQueue;

// The thread's wait hook, and whether it runs (a wait inside it does not
// run it again).
thread_local void (*waitHook)() = nullptr;
thread_local bool inWaitHook = false;

// How long a wait with a hook waits before it runs the hook.
constexpr int kHookSliceMs = 10;

}  // namespace

void SetQueueWaitHook(void (*hook)()) { waitHook = hook; }

int64_t MonotonicMs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

bool MessageFilter::Matches(HWND hwnd, UINT message, WPARAM param) const {
  if (window && hwnd != window) return false;
  if ((first != 0 || last != 0) && (message < first || message > last)) return false;
  return !byParam || param == wParam;
}

ThreadQueue::ThreadQueue(DWORD threadId) : threadId_(threadId) {
  doorbell_ = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  ready_ = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  timerFd_ = timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
  sourcesEpoll_ = epoll_create1(EPOLL_CLOEXEC);
  externalEpoll_ = epoll_create1(EPOLL_CLOEXEC);
  if (doorbell_ < 0 || ready_ < 0 || timerFd_ < 0 || sourcesEpoll_ < 0 || externalEpoll_ < 0) {
    creationError_ = Win32ErrorFromErrno(errno);
    return;
  }
  for (int fd : {ready_, timerFd_, sourcesEpoll_}) {
    epoll_event event{};
    event.events = EPOLLIN;
    event.data.fd = fd;
    if (epoll_ctl(externalEpoll_, EPOLL_CTL_ADD, fd, &event) != 0) {
      creationError_ = Win32ErrorFromErrno(errno);
      return;
    }
  }
}

ThreadQueue::~ThreadQueue() {
  for (int fd : {doorbell_, ready_, timerFd_, sourcesEpoll_, externalEpoll_})
    if (fd >= 0) close(fd);
}

DWORD ThreadQueue::Post(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  DWORD error;
  {
    std::lock_guard guard(lock_);
    error = PostLocked(window, message, wParam, lParam);
  }
  if (error == 0) Ring();
  return error;
}

DWORD ThreadQueue::PostCoalesced(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  DWORD error;
  {
    std::lock_guard guard(lock_);
    const bool waiting = std::any_of(posted_.begin(), posted_.end(), [&](const Posted& p) {
      return p.msg.hwnd == window && p.msg.message == message && p.msg.wParam == wParam;
    });
    if (waiting) return 0;
    error = PostLocked(window, message, wParam, lParam);
  }
  if (error == 0) Ring();
  return error;
}

DWORD ThreadQueue::PostLocked(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (ended_) return ERROR_INVALID_THREAD_ID;
  if (posted_.size() >= kMaxPosted) return ERROR_NOT_ENOUGH_QUOTA;
  posted_.push_back({MSG{window, message, wParam, lParam, GetTickCount(), POINT{0, 0}}, nextPlace_++});
  UpdateReadyLocked();
  return 0;
}

void ThreadQueue::PostQuit(int exitCode) {
  {
    std::lock_guard guard(lock_);
    quitRequested_ = true;
    quitCode_ = exitCode;
    UpdateReadyLocked();
  }
  Ring();
}

bool ThreadQueue::Deliver(const std::shared_ptr<SentMessage>& sent) {
  {
    std::lock_guard guard(lock_);
    if (ended_) return false;
    sent_.push_back(sent);
    UpdateReadyLocked();
  }
  Ring();
  return true;
}

void ThreadQueue::Ring() { SignalEventFd(doorbell_); }

void ThreadQueue::ResetDoorbell() { DrainFd(doorbell_); }

bool ThreadQueue::AddSource(const std::shared_ptr<QueueSource>& source) {
  std::lock_guard guard(lock_);
  if (ended_) return false;
  const uint64_t key = nextSourceKey_++;
  epoll_event event{};
  event.events = EPOLLIN;
  event.data.u64 = key;
  if (epoll_ctl(sourcesEpoll_, EPOLL_CTL_ADD, source->Fd(), &event) != 0) return false;
  sources_.emplace(key, source);
  return true;
}

void ThreadQueue::RemoveSource(const QueueSource* source) {
  std::lock_guard guard(lock_);
  for (auto it = sources_.begin(); it != sources_.end(); ++it) {
    if (it->second.get() != source) continue;
    epoll_ctl(sourcesEpoll_, EPOLL_CTL_DEL, source->Fd(), nullptr);
    sources_.erase(it);
    return;
  }
}

void ThreadQueue::TimersHeldChanged() {
  {
    std::lock_guard guard(lock_);
    ArmTimerLocked();
    UpdateReadyLocked();
  }
  Ring();
}

DWORD ThreadQueue::Watch(int fd, short events, HWND window, UINT message, WPARAM wParam) {
  if ((events & kWatchableEvents) == 0 || (events & ~kWatchableEvents) != 0) return ERROR_INVALID_PARAMETER;
  FileIdentity identity;
  if (!IdentifyDescriptor(fd, &identity)) return ERROR_INVALID_HANDLE;
  epoll_event event{};
  // One-shot: a ready descriptor is reported once, then rests until the
  // next watch call.
  event.events = EpollEvents(events) | EPOLLONESHOT;
  std::lock_guard guard(lock_);
  if (ended_) return ERROR_INVALID_THREAD_ID;
  auto found = watches_.find(fd);
  if (found != watches_.end()) {
    if (found->second->Identity() == identity) {
      event.data.u64 = found->second->Key();
      if (epoll_ctl(sourcesEpoll_, EPOLL_CTL_MOD, fd, &event) == 0 ||
          (errno == ENOENT && epoll_ctl(sourcesEpoll_, EPOLL_CTL_ADD, fd, &event) == 0)) {
        found->second->Aim(window, message, wParam);
        return 0;
      }
      return Win32ErrorFromErrno(errno);
    }
    // The number now names another file: the old one was closed, and the
    // system dropped its registration with it.
    sources_.erase(found->second->Key());
    watches_.erase(found);
  }
  const uint64_t key = nextSourceKey_++;
  event.data.u64 = key;
  if (epoll_ctl(sourcesEpoll_, EPOLL_CTL_ADD, fd, &event) != 0) return Win32ErrorFromErrno(errno);
  auto watch = std::make_shared<DescriptorWatch>(*this, fd, identity, key);
  watch->Aim(window, message, wParam);
  sources_.emplace(key, watch);
  watches_.emplace(fd, std::move(watch));
  return 0;
}

bool ThreadQueue::Unwatch(int fd) {
  std::lock_guard guard(lock_);
  auto found = watches_.find(fd);
  if (found == watches_.end()) return false;
  const bool open = found->second->StillOpen();
  DropWatchLocked(found);
  return open;
}

void ThreadQueue::DropWatchLocked(std::map<int, std::shared_ptr<DescriptorWatch>>::iterator watch) {
  // A descriptor closed meanwhile left the epoll set with its file; its
  // number may name another file now, whose registration stays.
  if (watch->second->StillOpen()) epoll_ctl(sourcesEpoll_, EPOLL_CTL_DEL, watch->first, nullptr);
  sources_.erase(watch->second->Key());
  watches_.erase(watch);
}

void ThreadQueue::SetTimer(HWND window, UINT_PTR id, UINT milliseconds) {
  std::lock_guard guard(lock_);
  std::erase_if(timers_, [&](const Timer& t) { return t.window == window && t.id == id; });
  timers_.push_back(Timer{window, id, milliseconds, MonotonicMs() + milliseconds, false, 0});
  ArmTimerLocked();
  UpdateReadyLocked();
}

bool ThreadQueue::KillTimer(HWND window, UINT_PTR id) {
  std::lock_guard guard(lock_);
  const size_t removed = std::erase_if(timers_, [&](const Timer& t) { return t.window == window && t.id == id; });
  ArmTimerLocked();
  UpdateReadyLocked();
  return removed != 0;
}

void ThreadQueue::ForgetWindow(HWND window) {
  std::lock_guard guard(lock_);
  std::erase_if(timers_, [&](const Timer& t) { return t.window == window; });
  std::erase_if(posted_, [&](const Posted& p) { return p.msg.hwnd == window; });
  for (auto it = watches_.begin(); it != watches_.end();) {
    auto next = std::next(it);
    if (it->second->Window() == window) DropWatchLocked(it);
    it = next;
  }
  ArmTimerLocked();
  UpdateReadyLocked();
}

void ThreadQueue::ServeIncoming() {
  for (;;) {
    std::shared_ptr<SentMessage> sent;
    {
      std::lock_guard guard(lock_);
      if (sent_.empty()) break;
      sent = std::move(sent_.front());
      sent_.pop_front();
      UpdateReadyLocked();
    }
    // Answered by ReplyMessage, or with the procedure's return value.
    class Served : public ServedMessage {
     public:
      explicit Served(SentMessage& sent) : ServedMessage(0), sent_(sent) {}

     protected:
      void Answer(LRESULT result) override { Complete(sent_, true, result); }

     private:
      SentMessage& sent_;
    } served(*sent);
    LRESULT result = 0;
    bool delivered = false;
    {
      const ServingScope scope(&served);
      delivered = DeliverToWindow(sent->window, sent->message, sent->wParam, sent->lParam, &result);
    }
    if (!served.Answered()) Complete(*sent, delivered, result);
  }
  epoll_event events[16];
  const int count = epoll_wait(sourcesEpoll_, events, 16, 0);
  for (int i = 0; i < count; ++i) {
    std::shared_ptr<QueueSource> source;
    // Copied out first: the event record is packed, its word unaligned.
    const uint64_t key = events[i].data.u64;
    {
      std::lock_guard guard(lock_);
      auto found = sources_.find(key);
      if (found != sources_.end()) source = found->second;
    }
    if (source) source->Serve();
  }
}

bool ThreadQueue::Take(MSG* msg, const MessageFilter& filter, bool remove) {
  std::lock_guard guard(lock_);
  UpdateTimersLocked(MonotonicMs());
  auto posted = std::find_if(posted_.begin(), posted_.end(), [&](const Posted& p) {
    return p.place < filter.waitingBefore && filter.Matches(p.msg.hwnd, p.msg.message, p.msg.wParam);
  });
  Timer* timer = nullptr;
  for (Timer& candidate : timers_) {
    if (!candidate.ready || timersHeld || candidate.place >= filter.waitingBefore ||
        !filter.Matches(candidate.window, WM_TIMER, candidate.id))
      continue;
    if (!timer || candidate.place < timer->place) timer = &candidate;
  }
  if (posted != posted_.end() && (!timer || posted->place < timer->place)) {
    *msg = posted->msg;
    if (remove) {
      posted_.erase(posted);
      UpdateReadyLocked();
    }
    return true;
  }
  if (posted == posted_.end() && quitRequested_ && filter.Matches(nullptr, WM_QUIT, static_cast<WPARAM>(quitCode_))) {
    *msg = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(quitCode_), 0, GetTickCount(), POINT{0, 0}};
    if (remove) {
      quitRequested_ = false;
      UpdateReadyLocked();
    }
    return true;
  }
  if (!timer) return false;
  *msg = MSG{timer->window, WM_TIMER, timer->id, 0, GetTickCount(), POINT{0, 0}};
  if (remove) {
    timer->ready = false;
    UpdateReadyLocked();
  }
  return true;
}

uint64_t ThreadQueue::NextPlace() {
  std::lock_guard guard(lock_);
  UpdateTimersLocked(MonotonicMs());
  return nextPlace_;
}

short ThreadQueue::Wait(int timeoutMs, bool withTimers, int extraFd, short extraEvents) {
  pollfd fds[4] = {{doorbell_, POLLIN, 0}, {sourcesEpoll_, POLLIN, 0}};
  nfds_t count = 2;
  if (withTimers) fds[count++] = {timerFd_, POLLIN, 0};
  const nfds_t extra = count;
  if (extraFd >= 0) fds[count++] = {extraFd, extraEvents, 0};
  const bool pumping = waitHook && !inWaitHook;
  if (pumping && (timeoutMs < 0 || timeoutMs > kHookSliceMs)) timeoutMs = kHookSliceMs;
  if (poll(fds, count, timeoutMs) <= 0) {
    if (pumping) {
      inWaitHook = true;
      waitHook();
      inWaitHook = false;
    }
    return 0;
  }
  return extraFd >= 0 ? fds[extra].revents : 0;
}

void ThreadQueue::AwaitReply(const SentMessage& sent) {
  for (;;) {
    ResetDoorbell();
    if (sent.done.load(std::memory_order_acquire)) return;
    ServeIncoming();
    if (sent.done.load(std::memory_order_acquire)) return;
    Wait(-1, false);
  }
}

void ThreadQueue::End() {
  std::deque<std::shared_ptr<SentMessage>> waiting;
  {
    std::lock_guard guard(lock_);
    ended_ = true;
    waiting.swap(sent_);
    posted_.clear();
    timers_.clear();
    for (auto& [key, source] : sources_) epoll_ctl(sourcesEpoll_, EPOLL_CTL_DEL, source->Fd(), nullptr);
    sources_.clear();
    watches_.clear();
    ArmTimerLocked();
    UpdateReadyLocked();
  }
  for (auto& sent : waiting) Complete(*sent, false, 0);
}

void ThreadQueue::UpdateTimersLocked(int64_t now) {
  DrainFd(timerFd_);
  if (timersHeld) return;
  for (Timer& timer : timers_) {
    if (timer.ready || timer.due > now) continue;
    // Coalesced: however often the timer came due, one tick waits; the
    // next interval counts from now.
    timer.ready = true;
    timer.place = nextPlace_++;
    timer.due = now + timer.interval;
  }
  ArmTimerLocked();
  UpdateReadyLocked();
}

void ThreadQueue::ArmTimerLocked() {
  int64_t next = -1;
  // Held timers: the descriptor is disarmed, nothing comes due.
  if (!timersHeld) {
    for (const Timer& timer : timers_)
      if (!timer.ready && (next < 0 || timer.due < next)) next = timer.due;
  }
  itimerspec spec{};
  if (next >= 0) {
    // A zero value would disarm: the earliest possible instant stands in.
    if (next == 0) next = 1;
    spec.it_value.tv_sec = next / 1000;
    spec.it_value.tv_nsec = (next % 1000) * 1000000;
  }
  timerfd_settime(timerFd_, TFD_TIMER_ABSTIME, &spec, nullptr);
}

bool ThreadQueue::HasWorkLocked() const {
  if (!posted_.empty() || !sent_.empty() || quitRequested_) return true;
  if (timersHeld) return false;
  for (const Timer& timer : timers_)
    if (timer.ready) return true;
  return false;
}

void ThreadQueue::UpdateReadyLocked() {
  const bool work = HasWorkLocked();
  if (work == readySignalled_) return;
  if (work)
    SignalEventFd(ready_);
  else
    DrainFd(ready_);
  readySignalled_ = work;
}

std::shared_ptr<ThreadQueue> CurrentQueue() {
  if (currentQueue.queue) return currentQueue.queue;
  auto queue = std::make_shared<ThreadQueue>(GetCurrentThreadId());
  if (queue->CreationError() != 0) {
    SetLastError(queue->CreationError());
    return nullptr;
  }
  {
    QueueRegistry& registry = Queues();
    std::lock_guard guard(registry.lock);
    registry.queues[queue->ThreadId()] = queue;
  }
  currentQueue.queue = queue;
  return queue;
}

std::shared_ptr<ThreadQueue> CurrentQueueIfAny() { return currentQueue.queue; }

std::shared_ptr<ThreadQueue> FindQueue(DWORD threadId) {
  QueueRegistry& registry = Queues();
  std::lock_guard guard(registry.lock);
  auto found = registry.queues.find(threadId);
  return found == registry.queues.end() ? nullptr : found->second;
}

void HoldTimers(bool hold) {
  timersHeld = hold;
  std::vector<std::shared_ptr<ThreadQueue>> queues;
  {
    QueueRegistry& registry = Queues();
    std::lock_guard guard(registry.lock);
    for (const auto& [id, queue] : registry.queues) queues.push_back(queue);
  }
  for (const auto& queue : queues) queue->TimersHeldChanged();
}

short AwaitDescriptor(int fd, short events, int64_t deadline) {
  const std::shared_ptr<ThreadQueue> queue = CurrentQueueIfAny();
  for (;;) {
    const int64_t remaining = deadline - MonotonicMs();
    const int timeout = remaining > 0 ? static_cast<int>(remaining) : 0;
    short revents = 0;
    if (queue) {
      revents = queue->Wait(timeout, false, fd, events);
    } else {
      pollfd one{fd, events, 0};
      if (poll(&one, 1, timeout) > 0) revents = one.revents;
    }
    if (revents != 0) return revents;
    if (MonotonicMs() >= deadline) return 0;
    if (queue) {
      queue->ResetDoorbell();
      queue->ServeIncoming();
    }
  }
}

}  // namespace ql
