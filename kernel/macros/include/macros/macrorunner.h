// The key-macro runner of a session. Every text the session types is parsed
// into its one queue (the parser's items), so text that arrives while a
// macro runs waits behind it; Run executes the queue one step at a time,
// once right after a load and then once per session poll.
//
// A step types text or an emulation key, runs a function, tests a
// condition or jumps. Connect, Disconnect and Paste make the runner wait for
// the session's event, Pause for a deadline; the variable r holds the
// result of the last function. Every wait is bounded: a macro that waits
// longer than kMacroWaitLimitMs for an event, or for the emulation to
// accept its text, ends with TE_TIMEOUT.
//
// The runner starts no thread and takes no lock: the session calls it under
// its manager's lock.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

#include "macros/keystringparser.h"
#include "macros/macrosession.h"
#include "platform/win32types.h"

namespace ql {

// How long a macro may wait for a connection change, the end of a paste or
// the emulation's readiness for key text.
inline constexpr DWORD kMacroWaitLimitMs = 120000;

class MacroRunner : public KeyStringParser {
 public:
  // Function ids a macro can wait for; kNoWait while none is awaited.
  static constexpr int32_t kNoWait = -1;
  static constexpr int32_t kWaitConnect = 1;
  static constexpr int32_t kWaitDisconnect = 9;
  static constexpr int32_t kWaitPaste = 50;

  explicit MacroRunner(TMacroSessionLink& session);

  // Parses the text and appends it to the queue. On an error the whole
  // queue is discarded (a macro that was running stops too), the error is
  // reported to the session ("Error at position " N, a line break and the
  // detail) and its code returned; else 0.
  int32_t Load(std::u16string_view text, uint32_t tag, uint32_t options);
  // Executes at most one step.
  void Run();
  // Ends a wait: NEV_CONNECT (4) with the connection state in wParam, and
  // NEV_PASTE (34).
  void OnEvent(int32_t eventId, uint64_t wParam, uint64_t lParam);
  // Discards the queue and stops.
  void Reset();

  bool Running() const { return running_; }
  // A step can run at once: the runner runs and waits for no event, no
  // deadline and no emulation that refused its text.
  bool Ready() const { return running_ && wait_ == kNoWait && !pausing_ && !refused_; }
  // The characters of the texts loaded and not yet run to their end: what
  // the queue holds for the emulation.
  size_t QueuedUnits() const { return queuedUnits_; }
  int64_t R() const { return r_; }
  int32_t Wait() const { return wait_; }
  bool Pausing() const { return pausing_; }
  const std::u16string& CurrentLabel() const { return currentLabel_; }

 private:
  // ---- loading (macrorunner.cpp) ----
  void CheckSource(size_t first);
  size_t CompileBlock(size_t index);
  size_t CompileIf(size_t index);
  size_t CompileWhile(size_t index);
  // The label of the item after `index`; empty when there is none.
  std::u16string LabelAfter(size_t index) const;

  // ---- one step (macrorunner.cpp) ----
  void Step();
  void SendTextRun(size_t index);
  void GiveUp(std::u16string_view what);
  bool WaitedTooLong(DWORD since) const;
  // True when the step's session call reset the runner: the step must not
  // touch the queue or the current label any more.
  bool WasReset(uint32_t resetsBefore) const { return resets_ != resetsBefore; }
  void Trace(const char16_t* format, std::u16string_view text, uint32_t tag);
  // A text sent as key text: its length, never its characters, which may
  // be a password.
  void TraceText(size_t length, uint32_t tag);

  // ---- functions (macrofunctionrun.cpp) ----
  void RunFunction(size_t index);
  void CallFunction(const MacroItem& item);
  bool RunSessionFunction(const MacroItem& item);
  bool RunOutsideFunction(const MacroItem& item);
  bool RunDisplayFunction(const MacroItem& item);
  void StartWait(int32_t awaited);
  void TypeVariable(const std::optional<std::u16string>& value, uint32_t tag);
  void Pause(int32_t tenths);
  void AskUser(const std::u16string& message);
  void LaunchScript(const std::u16string& argument, uint32_t tag);
  std::u16string SubstituteMouse(std::u16string text);

  TMacroSessionLink& session_;
  bool running_ = false;
  bool pausing_ = false;
  DWORD pauseStart_ = 0;
  DWORD pauseLength_ = 0;
  std::u16string currentLabel_;
  int64_t r_ = 0;
  int32_t wait_ = kNoWait;
  DWORD waitStart_ = 0;
  // Set while the emulation refuses the text run at the head of the queue.
  bool refused_ = false;
  DWORD refusedSince_ = 0;
  bool inStep_ = false;
  bool abort_ = false;
  // Counts the resets, so that a step sees one made by a session call.
  uint32_t resets_ = 0;
  // The length of each loaded text whose end the queue holds, in order,
  // and their sum.
  std::deque<size_t> loadedUnits_;
  size_t queuedUnits_ = 0;
};

}  // namespace ql
