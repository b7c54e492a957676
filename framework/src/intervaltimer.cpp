#include "framework/intervaltimer.h"

#include "framework/hiddenwindow.h"

namespace ql {

namespace {

constexpr const char* kTimerWindowName = "TimerWin";

// The module's timer window and the number of live timer objects. Timers
// are made, started and stopped on the window's thread only.
HWND timerWindow = nullptr;
uint32_t liveTimers = 0;

LRESULT TimerWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_TIMER && wParam != 0) {
    reinterpret_cast<TIntervalTimer*>(wParam)->OnTick();
    return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

void RegisterTimerWindowClass(HINSTANCE instance) {
  RegisterHiddenWindowClass(instance, kTimerWindowName, TimerWindowProc);
}

void UnregisterTimerWindowClass(HINSTANCE instance) { UnregisterHiddenWindowClass(instance, kTimerWindowName); }

void CreateTimerWindow() { timerWindow = CreateHiddenWindow(kTimerWindowName, kTimerWindowName, nullptr, nullptr); }

}  // namespace

TIntervalTimer::TIntervalTimer(uint32_t repeat, TIntervalTimerSink* sink, HINSTANCE instance)
    : repeat_(repeat), sink_(sink), instance_(instance) {
  if (liveTimers++ == 0) {
    RegisterTimerWindowClass(instance_);
    CreateTimerWindow();
  }
}

TIntervalTimer::~TIntervalTimer() {
  Stop();
  // After ReleaseTimerWindow the count is already 0 and the window gone.
  if (liveTimers == 0 || --liveTimers != 0) return;
  DestroyHiddenWindow(timerWindow);
  timerWindow = nullptr;
  UnregisterTimerWindowClass(instance_);
}

int32_t TIntervalTimer::Start() {
  Stop();
  if (!timerWindow) return kStartFailed;
  const WPARAM self = reinterpret_cast<WPARAM>(this);
  if (interval == 0) return PostMessageA(timerWindow, WM_TIMER, self, 0) ? 0 : kStartFailed;
  const UINT_PTR id = SetTimer(timerWindow, self, interval, nullptr);
  if (id == 0) return kStartFailed;
  systemTimer_ = id;
  running_ = true;
  return 0;
}

void TIntervalTimer::Stop() {
  if (running_) {
    KillTimer(timerWindow, systemTimer_);
    running_ = false;
    systemTimer_ = 0;
  }
  if (!timerWindow) return;
  MSG tick{};
  while (ql::PeekMessageWithParam(&tick, timerWindow, WM_TIMER, WM_TIMER, reinterpret_cast<WPARAM>(this), PM_REMOVE)) {
  }
}

void TIntervalTimer::OnTick() {
  if (repeat_ == 0) Stop();
  if (sink_) sink_->OnTimer(this);
}

void DeleteIntervalTimer(TIntervalTimer*& timer) {
  if (!timer) return;
  delete timer;
  timer = nullptr;
}

void ReleaseTimerWindow() {
  liveTimers = 0;
  DestroyHiddenWindow(timerWindow);
  timerWindow = nullptr;
}

}  // namespace ql
