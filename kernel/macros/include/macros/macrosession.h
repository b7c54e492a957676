// What the key-macro runner asks of its session: everything a macro step can
// do outside the runner goes through this link. The session implements it;
// the runner holds it for its whole life.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "api/records.h"
#include "platform/win32types.h"

namespace ql {

class TDebugLog;

// Source tags of key text that mean something to the session and the runner.
// Start-up and connect macros.
inline constexpr uint32_t kMacroTagConfigured = 8;
// The configured disconnect macro: the session's disconnect waits for it.
inline constexpr uint32_t kMacroTagDisconnect = 14;
// The configured shutdown macro: the session's shutdown waits for it.
inline constexpr uint32_t kMacroTagShutdown = 15;
// Macro text the host embedded in the data it sent. It may not start
// programs or scripts, open URLs or type environment variables or the
// user's stored details.
inline constexpr uint32_t kMacroTagHostEmbedded = 16;

// The trace group of the runner's lines: the kernel's keyboard group.
inline constexpr int kMacroTraceGroup = 2;

// A screen cell, 0-based.
struct MacroCell {
  int32_t row = 0;
  int32_t col = 0;
};

class TMacroSessionLink {
 public:
  virtual ~TMacroSessionLink() = default;

  // ---- typing --------------------------------------------------------------
  // Hands key text to the emulation module; false while the module does not
  // accept key strings (nothing is sent then).
  virtual bool SendKeyString(std::u16string_view text, uint32_t tag) = 0;
  // Sends the emulation key of that name (looked up without regard to
  // case); an unknown name sends nothing.
  virtual void SendKeyByName(std::u16string_view name, uint32_t tag) = 0;
  // Drops the screen selection, as a keystroke does.
  virtual void CancelSelection() = 0;
  // The cell under the mouse pointer at the last mouse-button event in the
  // session's window; (0, 0) before the first one.
  virtual MacroCell LastMouseCell() = 0;
  // Moves the text cursor to the cell of the last press of the button.
  virtual void CursorToMouse(int32_t button) = 0;

  // ---- connection ------------------------------------------------------------
  // Starts connecting: 0 when the connection is under way (its outcome
  // arrives later as a connection-state change), else the error.
  virtual int32_t CommConnect() = 0;
  // Starts disconnecting, or runs the configured disconnect macro: 0 when
  // under way, else a code.
  virtual int32_t CommDisconnect() = 0;
  virtual int32_t CommBreak() = 0;
  virtual int32_t CommUnlockFlow() = 0;

  // ---- display and emulation ---------------------------------------------------
  // Searches the display for the text: the search's result.
  virtual int32_t FindText(std::u16string_view text) = 0;
  // Clears the display (bit 0 the screen through the emulation module, bit
  // 1 the history): TE_OK or the display's error.
  virtual int32_t ClearDisplay(uint32_t flags) = 0;
  // Selects the whole screen (flags 1) or the screen and its history (3).
  virtual void SelectDisplay(int32_t flags) = 0;
  // Scrolls the view: 0 up a line, 1 up a page, 2 down a line, 3 down a
  // page, 4 to the bottom, 5 to the top.
  virtual void ScrollDisplay(int32_t kind) = 0;
  virtual int32_t EmReset(uint64_t data) = 0;
  virtual int32_t EmPasteUndo() = 0;
  virtual int32_t ClipboardCopy() = 0;
  virtual int32_t ClipboardCut() = 0;
  // Starts pasting: 0 when a paste is under way (its end is reported as
  // NEV_PASTE), else the error.
  virtual int32_t ClipboardPaste() = 0;

  // ---- the session -----------------------------------------------------------------
  // Asks the user; 0 when the question was put, with the answer in the
  // record's response.
  virtual int32_t QueryUser(QueryUserRecord* record) = 0;
  // Sets a property of the session by name to the text: 0 or its error.
  virtual int32_t SetPropertyText(std::u16string_view name, std::u16string_view value) = 0;
  // The text a UserVar names; none when nothing of that name is stored.
  virtual std::optional<std::u16string> UserVariableText(std::u16string_view name) = 0;
  virtual void ReloadConfiguration() = 0;
  // Starts a script file with its arguments (narrow texts) as a script of
  // the kind: 0 running, 10 not started.
  virtual int32_t RunScriptFile(std::string_view fileName, std::string_view arguments, int32_t kind) = 0;
  // The URL of the hotspot the user acted on last; empty when none.
  virtual std::u16string HotspotURL() = 0;
  // A numbered kernel or module message.
  virtual int64_t ProcessMessage(uint32_t id, WPARAM wParam, LPARAM lParam) = 0;
  // The session's disconnect and shutdown wait while these are set.
  virtual void SetDisconnectMacroRunning(bool running) = 0;
  virtual void SetShutdownMacroRunning(bool running) = 0;

  // ---- outside the session -------------------------------------------------------------
  // Opens a document or URL with the desktop's handler.
  virtual void OpenDocument(std::u16string_view target) = 0;
  // Starts a program with its parameters: 0 started, 1 failed.
  virtual int32_t StartProgram(std::u16string_view program, std::u16string_view parameters) = 0;
  // Starts a command line (a quoted or first-word program and the rest as
  // its parameters): 0 started, 1 failed.
  virtual int32_t RunCommandLine(std::u16string_view commandLine) = 0;

  // ---- reporting -----------------------------------------------------------------------
  // Queues a kernel event for delivery on the session's thread.
  virtual void QueueEvent(int32_t eventId, uint64_t wParam, uint64_t lParam) = 0;
  // Reports an error through the session's error path.
  virtual void PostError(int32_t level, int32_t code, const char16_t* text, int32_t integer) = 0;
  // The session's trace log; null when it has none.
  virtual TDebugLog* TraceLog() = 0;
};

}  // namespace ql
