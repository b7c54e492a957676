// What an HLLAPI server asks of the session it serves: its names, its
// keyboard, its terminal window's notices, its screen and its events. The
// GUI session answers for a real session (gui/guisessionhllapi.h); a test or a
// fuzzer may answer with a session of its own.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "api/cellattr.h"
#include "api/displaymessages.h"
#include "api/events.h"
#include "platform/messages.h"

namespace ql {

class HllapiNotices;
class TDebugLog;
class TDisplay;

class HllapiSessionLink {
 public:
  virtual ~HllapiSessionLink() = default;

  // The short-name letter ('A' + session number - 1 when assigned
  // automatically, else the configured letter), a blank without one.
  virtual char16_t ShortName() const = 0;
  // The letter is assigned automatically.
  virtual bool AutoShortName() const = 0;
  virtual std::u16string LongName() const = 0;
  // The emulation's keyboard state: 0 ready, 1 input inhibited, 2 busy; 0
  // when the emulation does not tell.
  virtual int32_t KeyboardState() = 0;
  // Reserves the keyboard for the client (on) or releases it.
  virtual void ReserveKeyboard(bool on) = 0;
  // Ends the keystroke intercept (keys already kept stay).
  virtual void ClearKeyIntercept() = 0;
  // The terminal window's close intercept and host-update notification;
  // null while the session has no window.
  virtual HllapiNotices* Notices() = 0;
  // The window the server's window belongs to (the terminal window's); may
  // be null.
  virtual HWND OwnerWindow() const = 0;
  // The width and height in pixels of the terminal window's character cell
  // at (0, 0): false while it has no window.
  virtual bool CellSize(int32_t& width, int32_t& height) = 0;
  // The presentation space's size.
  virtual int32_t Rows() const = 0;
  virtual int32_t Columns() const = 0;
  // The session's trace log; may be null.
  virtual TDebugLog* Trace() = 0;
  // Kernel event registrations (as TEventCaller takes them).
  virtual int32_t RegisterEvent(int32_t id, uint64_t userData, EventHandlerProc procedure, int32_t* handle) = 0;
  virtual void UnregisterEvent(int32_t id, int32_t handle) = 0;

  // ---- the screen ----
  // The session's display model; null when the session has none.
  virtual TDisplay* Display() = 0;
  // The emulation's own cells (text and attributes) from (row, col) on:
  // false when the emulation does not answer for them.
  virtual bool EmulationReadCells(int32_t row, int32_t col, char16_t* text, CellAttr* attrs, uint64_t count) = 0;
  // Writes the text at (row, col) through the emulation: false when it
  // refuses.
  virtual bool EmulationWriteCells(int32_t row, int32_t col, const char16_t* text, uint64_t count) = 0;
  // The emulation's cursor to the cell counted from 1: false when it
  // refuses.
  virtual bool EmulationSetCursor(int32_t row, int32_t col) = 0;

  // ---- keys ----
  // The entry of the emulation's key-mnemonic table whose name begins the
  // text; null for none.
  virtual const KeyNameEntry* FindKeyMnemonic(const char16_t* text, int32_t length) = 0;
  // One emulation key or one character to the emulation, with the source
  // tag.
  virtual void SendEmulationKey(int32_t key, uint32_t tag) = 0;
  virtual void SendCharacter(char16_t character, uint32_t tag) = 0;
  // The keyboard's keystroke intercept: mode 0, 'D' or 'L', the client's
  // token and window; the keys it kept, oldest first.
  virtual void SetKeyIntercept(int32_t mode, uint64_t token, HWND client) = 0;
  virtual int32_t KeyInterceptMode() = 0;
  virtual std::optional<std::string> NextInterceptedKey() = 0;
  // The emulation's status line (at most `capacity` characters): false
  // when it has none to tell.
  virtual bool StatusLine(std::u16string& text, size_t capacity) = 0;
  // The emulation's session-type letter; a blank when it does not tell.
  virtual char16_t SessionTypeLetter() = 0;
  // The session's "Description" property.
  virtual std::u16string Description() = 0;
  virtual void SetDescription(const std::u16string& text) = 0;

  // ---- properties ----
  // The property's value as PropGetValueW reads it (kind 1 narrow text).
  virtual int64_t PropGetValue(const std::u16string& name, int32_t kind, void* buffer, uint64_t* size) = 0;
  // The set that defines the property marks it a password or stores it
  // scrambled: a client never reads it.
  virtual bool PropertyIsSecret(const std::u16string& name) = 0;

  // ---- comms ----
  // The comms module's connect state into `state`: the query's result
  // (an error without a comms module, `state` then untouched).
  virtual int32_t CommConnectState(int32_t& state) = 0;
  virtual int32_t CommConnect() = 0;
  virtual int32_t CommDisconnect() = 0;
  // The emulation module's answer to the message with a 32-bit integer it
  // may write: TE_NOMODULE when no module can be asked.
  virtual int32_t AskEmulationInteger(uint32_t message, int32_t& value) = 0;

  // ---- transfers ----
  // NEV_APPMSG raised later with the kind and a copy of the bytes: the
  // program that handles it starts the transfer.
  virtual void NotifyApplication(WPARAM kind, const void* data, size_t length) = 0;
  // The kernel's text of an error code.
  virtual std::u16string ErrorText(int32_t code) = 0;
  // Key-macro text, as the session's key-text path takes it.
  virtual int32_t ProcessKeyText(std::u16string_view text, uint32_t tag, uint32_t mode) = 0;
  // The key-macro processor still has macro text to run.
  virtual bool MacroActive() = 0;
};

}  // namespace ql
