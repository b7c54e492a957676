// The GUI session's keyboard: decides what each key message of the
// session's window becomes. A key string bound to the PC key runs as key
// text through the session's key-macro processor; a key an HLLAPI client
// intercepts is queued for it; any other key down becomes a PC key event
// (KeyPressRecord) with the emulation key the emulation's key map gives,
// which the session hands to the emulation module at once; a key none of
// them uses goes back to the window. It keeps the session's two lists of
// key strings, the global one (in the configuration file's section
// "KeyStrings") and the emulation's (in the keyboard file's section of the
// emulation's short name and "_KeyStrings"); the global one is searched
// first.
//
// Everything runs on the window's thread under the session manager's lock.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "api/displaymessages.h"
#include "api/records.h"
#include "guikeyboard/keyintercept.h"
#include "guikeyboard/keypress.h"
#include "guikeyboard/keystrings.h"
#include "platform/guiwindows.h"

namespace ql {

class TSession;

// What the keyboard asks of the GUI session that owns it.
class KeyboardOwner {
 public:
  // The entry of the display's key-mnemonic table for the emulation key;
  // null when there is none.
  virtual const KeyNameEntry* FindKeyMnemonicByKey(int32_t emulationKey) const = 0;
  // The kind of profile store the key strings are kept in (an INI file, or
  // the host's registry profiles).
  virtual int32_t KeyStringStoreKind() const = 0;

 protected:
  ~KeyboardOwner() = default;
};

class Keyboard {
 public:
  enum class List { kEmulation, kGlobal };

  // Key-macro texts are cut to this many characters when read.
  static constexpr size_t kKeyStringUnits = 255;

  Keyboard(TSession& session, KeyboardOwner& owner);

  // A key message of the window (WM_KEYDOWN, also for a character that came
  // on its own; WM_KEYUP, WM_SYSKEYDOWN, WM_SYSKEYUP) with the character the
  // key typed, or -1: true when the key was used. Only key-downs are
  // offered to the key strings, the intercept and the emulation; while the
  // session captures, their codes go to the capture.
  bool ProcessKeyMsg(UINT message, int virtualKey, LPARAM lParam, int32_t character);
  // A key-down's record: its key string, else its emulation key (filled
  // in), the macro recorder, the intercept and the emulation module, in that
  // order. True when one of them used it.
  bool HandleKeypress(KeyPressRecord& record);

  // ---- key strings ----
  // The text bound to the PC key code: the global list's, else the
  // emulation list's; null when neither has one.
  const std::u16string* FindKeyString(int32_t code) const;
  // Binds the text to the code in the list, replacing its text there.
  void SetKeyString(List list, int32_t code, std::u16string text);
  // Empties both lists, or one.
  void ClearKeyStrings();
  void ClearKeyStrings(List list);
  const DataList& KeyStrings(List list) const { return list == List::kGlobal ? global_ : emulation_; }
  // The global list from the configuration file.
  void LoadGlobalKeyStrings(const std::u16string& configFile);
  // The emulation list from the keyboard file; emptied while no emulation
  // is named.
  void LoadKeyStrings(const std::u16string& keyboardFile);
  // The global list to the configuration file, the emulation list (while an
  // emulation is named) to the session's keyboard file.
  void SaveKeyStrings(const std::u16string& configFile);
  // The list from the section of the file, emptied first: one key string
  // per non-empty value, its key number the value's name read as a decimal
  // number (0 for one that is none), its text cut to kKeyStringUnits. A
  // missing file or section leaves the list empty.
  static void LoadKeyStringSection(int32_t storeKind, const std::u16string& file, const std::u16string& section,
                                   DataList& list);
  // The section replaced by the list's entries, in list order.
  static void SaveKeyStringSection(int32_t storeKind, const std::u16string& file, const std::u16string& section,
                                   const DataList& list);

  // ---- an HLLAPI client's keystroke intercept ----
  // Mode 0 (none), 'D' (AID keys) or 'L' (all keys), the value and window
  // the client hears of a waiting keystroke through; queued keystrokes stay.
  void SetKeyIntercept(int32_t mode, uint64_t notification, HWND clientWindow);
  int32_t KeyInterceptMode() const { return intercept_.Mode(); }
  void QueueInterceptedKey(std::string_view text) { intercept_.Queue(text); }
  std::optional<std::string> NextInterceptedKey() { return intercept_.Next(); }

 private:
  // The used flag of a lock key; null for any other key.
  bool* LockUsedFlag(int virtualKey);
  // A consumed lock key's toggle would be undone by pressing the key again,
  // which a client of the display server cannot do: traced, and the lock
  // stays as the user left it.
  void RestoreLockKey(int virtualKey, int scanCode);
  // The emulation's name of its key, narrow, for the macro recorder.
  std::string EmulationKeyName(int32_t emulationKey);
  // The section of the emulation list: the emulation's short name and
  // "_KeyStrings"; empty without one.
  std::u16string EmulationSection() const;

  TSession& session_;
  KeyboardOwner& owner_;
  // The lock keys whose last press the terminal used.
  bool numLockUsed_ = false;
  bool capsLockUsed_ = false;
  bool scrollLockUsed_ = false;
  KeyIntercept intercept_;
  // GetTickCount of the last release of Shift.
  DWORD lastShiftRelease_ = 0;
  DataList global_;
  DataList emulation_;
};

}  // namespace ql
