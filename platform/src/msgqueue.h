// The message queue of one thread: posted messages, messages sent by other
// threads, window timers, the sockets of published windows and the
// descriptors its windows watch, with the file descriptors that wake the
// thread when any of them needs it.
#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/messages.h"

namespace ql {

class ThreadQueue;
class DescriptorWatch;

// Which queued messages a retrieval takes.
struct MessageFilter {
  HWND window = nullptr;  // null: any
  UINT first = 0;         // first and last both 0: any message
  UINT last = 0;
  bool byParam = false;
  WPARAM wParam = 0;
  // Posted messages and timer ticks that began to wait at this place in
  // the queue's order (ThreadQueue::NextPlace) or later are left.
  uint64_t waitingBefore = UINT64_MAX;

  bool Matches(HWND hwnd, UINT message, WPARAM param) const;
  // Every message of the queue, whenever it began to wait.
  bool IsAny() const { return !window && first == 0 && last == 0 && !byParam && waitingBefore == UINT64_MAX; }
};

// A SendMessage from another thread, waiting until the owner thread takes it.
struct SentMessage {
  HWND window = nullptr;
  UINT message = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  std::shared_ptr<ThreadQueue> sender;
  LRESULT result = 0;      // written before done is set
  bool delivered = false;  // the window still existed
  std::atomic<bool> done{false};
};

// Work besides messages that the owner thread does when it takes its
// messages: a socket of a published window, a watched descriptor.
class QueueSource {
 public:
  virtual ~QueueSource() = default;
  virtual int Fd() const = 0;
  // The descriptor is readable; runs on the owner thread.
  virtual void Serve() = 0;
};

class ThreadQueue {
 public:
  // At most this many posted messages wait in one queue.
  static constexpr size_t kMaxPosted = 10000;

  explicit ThreadQueue(DWORD threadId);
  ~ThreadQueue();
  ThreadQueue(const ThreadQueue&) = delete;
  ThreadQueue& operator=(const ThreadQueue&) = delete;

  // 0, or the error that kept the descriptors from being made (the queue is
  // then unusable).
  DWORD CreationError() const { return creationError_; }
  DWORD ThreadId() const { return threadId_; }
  // Readable while there is something to dispatch (see ql::MessageQueueFd).
  int ExternalFd() const { return externalEpoll_; }

  // ---- any thread ----
  // 0, ERROR_NOT_ENOUGH_QUOTA when the queue is full, ERROR_INVALID_THREAD_ID
  // when the thread has ended.
  DWORD Post(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  // As Post, but nothing is added (and 0 returned) while a message of the
  // window with the same number and wParam waits.
  DWORD PostCoalesced(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  void PostQuit(int exitCode);
  // False when the thread has ended.
  bool Deliver(const std::shared_ptr<SentMessage>& sent);
  // Wakes a waiting owner thread so that it looks at its queue again.
  void Ring();
  bool AddSource(const std::shared_ptr<QueueSource>& source);
  void RemoveSource(const QueueSource* source);
  // Rechecks the timers after ql::HoldWindowTimers changed.
  void TimersHeldChanged();

  // ---- owner thread ----
  void SetTimer(HWND window, UINT_PTR id, UINT milliseconds);
  bool KillTimer(HWND window, UINT_PTR id);
  // Watches fd for the window as ql::WatchDescriptor says: 0 or the error.
  DWORD Watch(int fd, short events, HWND window, UINT message, WPARAM wParam);
  // False when the descriptor has no watch (or had one until it was closed).
  bool Unwatch(int fd);
  // Drops the window's timers, its posted messages and its watches.
  void ForgetWindow(HWND window);
  // Takes the messages other threads sent and serves the sources.
  void ServeIncoming();
  // Of the posted messages and the ticks of due timers that match, the one
  // that has waited longest; WM_QUIT once no posted message matches and
  // before any tick. A message posted again and again therefore never
  // keeps a due timer waiting.
  bool Take(MSG* msg, const MessageFilter& filter, bool remove);
  // The place in the queue's order that the next posted message or timer
  // tick takes.
  uint64_t NextPlace();
  // Clears the doorbell; call before looking at the queue, then wait.
  void ResetDoorbell();
  // Waits until something may have arrived or the timeout (ms, -1 for none)
  // has passed. Timers wake the wait only when withTimers is set; extraFd
  // (when not -1) is watched for extraEvents, and its revents are returned.
  // On a thread with a wait hook it waits a few milliseconds at most, then
  // runs the hook and returns: callers look again and wait again.
  short Wait(int timeoutMs, bool withTimers, int extraFd = -1, short extraEvents = 0);
  // Waits, serving what other threads and processes send, until the message
  // sent to another thread is done.
  void AwaitReply(const SentMessage& sent);

  // The thread has ended: what waits is answered with 0, later posts fail.
  void End();

 private:
  struct Timer {
    HWND window;
    UINT_PTR id;
    UINT interval;
    int64_t due;
    bool ready;
    // Its place in the queue's order while it is ready.
    uint64_t place;
  };
  struct Posted {
    MSG msg;
    uint64_t place;
  };

  DWORD PostLocked(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  void DropWatchLocked(std::map<int, std::shared_ptr<DescriptorWatch>>::iterator watch);
  void UpdateTimersLocked(int64_t now);
  void ArmTimerLocked();
  void UpdateReadyLocked();
  bool HasWorkLocked() const;

  const DWORD threadId_;
  DWORD creationError_ = 0;
  int doorbell_ = -1;       // rung on every arrival; internal waits only
  int ready_ = -1;          // readable while HasWorkLocked()
  int timerFd_ = -1;        // readable when the next timer is due
  int sourcesEpoll_ = -1;   // the sources' descriptors
  int externalEpoll_ = -1;  // ready_, timerFd_ and sourcesEpoll_

  std::mutex lock_;
  bool ended_ = false;
  std::deque<Posted> posted_;
  uint64_t nextPlace_ = 0;
  std::deque<std::shared_ptr<SentMessage>> sent_;
  bool quitRequested_ = false;
  int quitCode_ = 0;
  std::vector<Timer> timers_;
  bool readySignalled_ = false;
  uint64_t nextSourceKey_ = 1;
  std::map<uint64_t, std::shared_ptr<QueueSource>> sources_;
  // The watched descriptors (also among the sources), by number.
  std::map<int, std::shared_ptr<DescriptorWatch>> watches_;
};

// The calling thread's queue, made on first use; null (with the last error
// set) when it cannot be made.
std::shared_ptr<ThreadQueue> CurrentQueue();
// The calling thread's queue when it has one.
std::shared_ptr<ThreadQueue> CurrentQueueIfAny();
// The queue of a live thread, or null.
std::shared_ptr<ThreadQueue> FindQueue(DWORD threadId);

// ql::HoldWindowTimers for every thread's queue.
void HoldTimers(bool hold);

// Waits until fd reports one of events, at most until deadline (monotonic
// ms), serving meanwhile what is sent to the calling thread's windows (so
// that two parties sending to each other do not block each other). Returns
// the revents of fd, 0 when the time ran out.
short AwaitDescriptor(int fd, short events, int64_t deadline);

// The calling thread's waits call the hook every few milliseconds while
// they wait (see ql::gui::SetWaitPumpHook); null removes it.
void SetQueueWaitHook(void (*hook)());

// Milliseconds of the monotonic clock (without the tick count's test offset).
int64_t MonotonicMs();

}  // namespace ql
