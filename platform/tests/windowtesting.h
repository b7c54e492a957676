// Shared pieces of the window and message tests: a window class whose
// procedure records every call, and a thread that owns a window and runs a
// message loop.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <future>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "platform/loader.h"
#include "platform/messages.h"

namespace ql::platform::test {

struct Call {
  HWND window;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  DWORD threadId;
};

// What the recording procedure answers: a handler set by the test, else 0.
using Handler = std::function<std::optional<LRESULT>(HWND, UINT, WPARAM, LPARAM)>;

class CallLog {
 public:
  static CallLog& Instance() {
    static CallLog log;
    return log;
  }
  void Add(const Call& call) {
    std::lock_guard guard(lock_);
    calls_.push_back(call);
  }
  std::vector<Call> Calls() const {
    std::lock_guard guard(lock_);
    return calls_;
  }
  // The calls of one message.
  std::vector<Call> Calls(UINT message) const {
    std::lock_guard guard(lock_);
    std::vector<Call> found;
    for (const Call& call : calls_)
      if (call.message == message) found.push_back(call);
    return found;
  }
  void Clear() {
    std::lock_guard guard(lock_);
    calls_.clear();
    handler_ = nullptr;
  }
  void SetHandler(Handler handler) {
    std::lock_guard guard(lock_);
    handler_ = std::move(handler);
  }
  Handler GetHandler() const {
    std::lock_guard guard(lock_);
    return handler_;
  }

 private:
  mutable std::mutex lock_;
  std::vector<Call> calls_;
  Handler handler_;
};

inline LRESULT RecordingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  CallLog::Instance().Add(Call{window, message, wParam, lParam, GetCurrentThreadId()});
  if (Handler handler = CallLog::Instance().GetHandler())
    if (std::optional<LRESULT> result = handler(window, message, wParam, lParam)) return *result;
  return DefWindowProcW(window, message, wParam, lParam);
}

inline constexpr const char16_t* kRecordingClass = u"QlRecordingWindow";

// Registers the recording class for the test and removes it (with every
// window still made from it) afterwards.
class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CallLog::Instance().Clear();
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = RecordingProc;
    windowClass.lpszClassName = kRecordingClass;
    ASSERT_NE(RegisterClassExW(&windowClass), 0);
  }
  void TearDown() override {
    // The test's handler may refer to objects of the test that are gone.
    CallLog::Instance().SetHandler(nullptr);
    for (HWND window : windows_) DestroyWindow(window);
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    }
    EXPECT_TRUE(UnregisterClassW(kRecordingClass, nullptr));
    CallLog::Instance().Clear();
  }
  HWND MakeWindow(const char16_t* name = u"", HWND parent = nullptr) {
    HWND window = CreateWindowExW(0, kRecordingClass, name, WS_POPUP, 0, 0, 0, 0, parent, nullptr, nullptr, nullptr);
    if (window) windows_.push_back(window);
    return window;
  }

 private:
  std::vector<HWND> windows_;
};

// A thread that owns one recording window and runs a message loop until it
// is told to quit (or the object goes).
class WindowThread {
 public:
  WindowThread() {
    std::promise<std::pair<HWND, DWORD>> started;
    auto ready = started.get_future();
    thread_ = std::thread([this, &started] {
      HWND window = CreateWindowExW(0, kRecordingClass, u"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
      started.set_value({window, GetCurrentThreadId()});
      ql::RunMessageLoop();
      DestroyWindow(window);
    });
    std::tie(window_, threadId_) = ready.get();
  }
  ~WindowThread() {
    Quit();
    thread_.join();
  }
  HWND Window() const { return window_; }
  DWORD ThreadId() const { return threadId_; }
  void Quit() { PostThreadMessageW(threadId_, WM_QUIT, 0, 0); }

 private:
  std::thread thread_;
  HWND window_ = nullptr;
  DWORD threadId_ = 0;
};

}  // namespace ql::platform::test
