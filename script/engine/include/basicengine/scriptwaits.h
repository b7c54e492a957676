// The built-ins that wait for the host, the terminal or the clock, and the
// task's wait state. A waiting built-in never blocks the kernel's thread:
// it starts the wait, the machine's slice ends, and no instruction runs
// until the wait ends, by a kernel event delivered through the task's
// event sink, by its time-out, or at once when the kernel's answer leaves
// nothing to wait for. The result of a function that waited is pushed at
// the start of the slice after the wait ended.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "basicengine/hoststream.h"
#include "basicengine/kernelfunctions.h"
#include "script/builtintable.h"
#include "script/scripttask.h"

namespace ql::basic {

class ScriptWaits {
 public:
  // The millisecond tick the deadlines are counted on.
  using TickClock = std::function<uint32_t()>;

  // The system tick when clock is empty.
  explicit ScriptWaits(TKernelFunctions& kernel, TickClock clock = {});
  ~ScriptWaits();
  ScriptWaits(const ScriptWaits&) = delete;
  ScriptWaits& operator=(const ScriptWaits&) = delete;

  // False for an id that is not one of these built-ins (QL_WAIT_BUILTINS).
  // handlers: how many On Event handlers the script has installed (Wait
  // needs one).
  bool Call(script::TScriptTask& task, int32_t id, int32_t handlers);

  // At the start of a slice: checks the sleep and the wait deadlines and
  // pushes the result of a wait that ended. True when instructions may run.
  bool BeginSlice(script::TScriptTask& task);
  // A value an event handler delivered ends the wait of Wait.
  void DeliverHandlerValue(int32_t value);
  bool Waiting() const { return wait_.active || sleeping_ || eventWait_; }

  // A kernel event for this task (the sink registered with the kernel).
  void OnEvent(uint32_t eventId, uint64_t wParam, uint64_t lParam);

  // The text Query recorded as the pending file-transfer query.
  const std::string& PendingQuery() const { return pendingQuery_; }
  const HostStream& Stream() const { return stream_; }

 private:
  enum ResultKind : int32_t { kNone = 0, kString = 1, kInteger = 2 };
  struct WaitState {
    bool active = false;
    bool done = false;
    int32_t event = -1;
    ResultKind kind = kNone;
    int32_t whole = 0;
    std::string text;
    uint32_t start = 0;
    uint32_t deadline = 0;
    int32_t keyboardState = 0;
  };
  struct ScreenWatch {
    std::string text;
    std::array<int32_t, 5> numbers{};
  };
  struct StringWatch {
    std::string text;
    int32_t id = 0;
  };

  // The handlers of the built-ins; id is the number called.
  void Pause(script::TScriptTask& task, int32_t id);
  void Wait(script::TScriptTask& task, int32_t id);
  void SendData(script::TScriptTask& task, int32_t id);
  void Display(script::TScriptTask& task, int32_t id);
  void PrintToDisplay(script::TScriptTask& task, int32_t id);
  void ClipboardPaste(script::TScriptTask& task, int32_t id);
  void PrintScreen(script::TScriptTask& task, int32_t id);
  void PrintClose(script::TScriptTask& task, int32_t id);
  void WaitForKeyboard(script::TScriptTask& task, int32_t id);
  void WaitForString(script::TScriptTask& task, int32_t id);
  void WaitForScreenString(script::TScriptTask& task, int32_t id);
  void AddWatchScreenString(script::TScriptTask& task, int32_t id);
  void ClearWatchScreenStrings(script::TScriptTask& task, int32_t id);
  void Query(script::TScriptTask& task, int32_t id);
  void OpenHostStream(script::TScriptTask& task, int32_t id);
  void CloseHostStream(script::TScriptTask& task, int32_t id);
  void ReadHost(script::TScriptTask& task, int32_t id);
  void ReadHostLine(script::TScriptTask& task, int32_t id);

  uint32_t Now() const;
  // Starts the kernel's delivery of the event and the wait on it.
  void BeginWait(int32_t event, ResultKind kind, uint32_t timeout);
  void EndWaitWithoutResult() { wait_.active = false; }
  void EndWait(int32_t whole, std::string text = {});
  bool Deliver(int32_t event);
  void Sleep(uint32_t milliseconds);

  // Text to the host, and text shown on the terminal as host data.
  void SendText(const std::string& text);
  void ShowText(const std::string& text);
  // Hands the pending display text to the kernel: true when it took it.
  bool OfferDisplayText();
  void Print(int32_t what);
  void CancelStringWatches();
  void OnCommsInput(const void* info);

  void OnWatchString(const void* info);
  void OnWatchScreenString(const void* info);

  TKernelFunctions& kernel_;
  TickClock clock_;
  // The On Event handlers installed, as the call gave them.
  int32_t handlers_ = 0;
  WaitState wait_;
  bool sleeping_ = false;
  uint32_t sleepStart_ = 0;
  uint32_t sleepDeadline_ = 0;
  bool eventWait_ = false;
  int32_t handlerValue_ = 0;
  bool handlerValueReady_ = false;
  std::string pendingDisplay_;
  // Where Print without a channel stands on the terminal, for its zones.
  int64_t displayColumn_ = 0;
  std::vector<StringWatch> stringWatches_;
  std::vector<ScreenWatch> screenWatches_;
  // The kernel's handles of the registered watch-screen strings, in the
  // order of the list.
  std::vector<int32_t> screenHandles_;
  std::string pendingQuery_;
  HostStream stream_;
  // The kernel's registrations of this sink, by event id (0: none).
  std::array<uint32_t, 51> registrations_{};
  std::array<bool, 51> registered_{};
};

}  // namespace ql::basic
