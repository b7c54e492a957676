#include <utility>

#include "api/exports.h"
#include "api/windowmessages.h"
#include "framework/hiddenwindow.h"
#include "manager/sessionmanager.h"
#include "platform/net/waketarget.h"
#include "platform/ticks.h"
#include "runtime/kernelmodule.h"
#include "runtime/tracegroups.h"

namespace ql {

namespace {

constexpr const char* kWakeWindowClass = "SessionMngrWin";

// Counts a pass for as long as it runs, also when it ends by an exception.
class PassScope {
 public:
  explicit PassScope(std::atomic<uint32_t>& depth) : depth_(depth) { ++depth_; }
  ~PassScope() { --depth_; }
  PassScope(const PassScope&) = delete;
  PassScope& operator=(const PassScope&) = delete;

 private:
  std::atomic<uint32_t>& depth_;
};

LRESULT WakeWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kWakePollMessage) {
    if (auto* manager = reinterpret_cast<TSessionMngr*>(GetWindowLongPtrA(window, GWLP_USERDATA)))
      manager->PollOnWake();
    return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

void TSessionMngr::OpenWakeWindow() {
  RegisterHiddenWindowClass(ql::KernelInstance(), kWakeWindowClass, WakeWindowProc);
  wakeWindow_ = CreateHiddenWindow(kWakeWindowClass, kWakeWindowClass, this, nullptr);
  // Host data on the connections of this thread wakes the poll.
  if (wakeWindow_) ql::net::SetWakeTarget(wakeWindow_, kWakePollMessage);
}

void TSessionMngr::CloseWakeWindow() {
  if (!wakeWindow_) return;
  if (ql::net::WakeTarget().window == wakeWindow_) ql::net::SetWakeTarget(nullptr, 0);
  DestroyHiddenWindow(wakeWindow_);
  wakeWindow_ = nullptr;
  // Stays registered while another manager's window lives.
  UnregisterHiddenWindowClass(ql::KernelInstance(), kWakeWindowClass);
}

void TSessionMngr::OnTimer(TIntervalTimer* timer) {
  if (timer == pollTimer_.get()) PollOnTimer();
}

void TSessionMngr::PollOnTimer() {
  // A tick inside a nested message loop of a pass starts no second pass.
  if (passDepth_ == 0)
    PassNow();
  else
    pollTimer_->Start();
}

void TSessionMngr::Wake() {
  // As a wake of the thread's connections: held while a GUI paces the
  // thread, and switched off with them.
  if (wakeWindow_) ql::net::PostWake(wakeWindow_, kWakePollMessage);
}

void TSessionMngr::PollOnWake() {
  // A wake inside a nested message loop of a pass starts no second pass;
  // the next one follows the pass that runs.
  if (passDepth_ == 0)
    PassNow();
  else
    wakeDeferred_ = true;
}

void TSessionMngr::PassNow() {
  // A wake that waits now is answered by this pass, which polls every
  // session: at most one pass message waits after it.
  MSG waiting{};
  if (wakeWindow_) PeekMessageA(&waiting, wakeWindow_, kWakePollMessage, kWakePollMessage, PM_REMOVE);
  // However the pass ends, the timer starts again, so that the next tick
  // comes a full interval after it; a pass that left work, or a wake that
  // came while it ran, queues the next pass at once. A pass that used up
  // its slice gives the thread back first: its next pass waits until the
  // thread's queue has been found empty, so that a host program that
  // drains its queue gets back to its own work whatever module keeps the
  // sessions busy (a toolkit's pacing holds the wake already).
  struct AfterPass {
    TSessionMngr& manager;
    bool workLeft = false;
    ~AfterPass() {
      manager.pollTimer_->Start();
      if (workLeft) ql::net::HoldWakesUntilQueueEmpty();
      if (workLeft || std::exchange(manager.passesQueued_, false) || std::exchange(manager.wakeDeferred_, false))
        manager.Wake();
    }
  } after{*this};
  after.workLeft = PollSessions();
}

bool TSessionMngr::PollSessions() {
  TCritSecLock listLock(&listLock_, nullptr, true);
  bool workLeft = false;
  {
    const PassScope pass(passDepth_);
    const DWORD start = GetTickCount();
    bool firstPass = true;
    bool repeat = true;
    while (repeat) {
      // The host's thread is given back between passes once the slice is
      // used up, so that its other work (other windows, timers, painting,
      // keys) never waits long for a session that keeps receiving.
      if (!firstPass && GetTickCount() - start >= kPassSliceMs) {
        workLeft = true;
        break;
      }
      repeat = false;
      // Sessions created during the pass are polled from the next tick on.
      const size_t count = sessions_.size();
      for (size_t i = 0; i < count; ++i) {
        TSession* session = sessions_[i];
        if (!firstPass && !session->WantsAnotherPass()) continue;
        switch (session->State()) {
          case ql::kSessionNew:
          case ql::kSessionClosed:
            break;
          case ql::kSessionClosing:
          case ql::kSessionAwaitingDisconnect:
            session->SessionShutdown();
            break;
          default: {
            TCritSecLock lock(&lock_, u"TSessionMngr::PollSessions", true);
            // The passes that follow host data look for more of it: they
            // come in a pass of their own, queued at once, so that the host
            // program gets the screen the data made (a typed character's
            // echo) without waiting for them. Other work, and those passes
            // of a session that keeps them inline (a window's, whose queued
            // wakes wait for the toolkit's idle turn), repeat the pass here.
            if (session->Poll()) {
              if (session->HasWorkNow() || !session->QueuesPassesAfterLoneData())
                repeat = true;
              else
                passesQueued_ = true;
            }
            break;
          }
        }
      }
      firstPass = false;
    }
  }
  FreeClosedSessions();
  if (workLeft) TraceLog()->Print(1, ql::kTracePoll, u"Poll pass ended by its time slice; the next pass is queued");
  return workLeft;
}

}  // namespace ql
