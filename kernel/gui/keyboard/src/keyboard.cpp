#include "guikeyboard/keyboard.h"

#include "api/capturefile.h"
#include "api/eventflags.h"
#include "api/moduleexports.h"
#include "framework/kernelerrors.h"
#include "guikeyboard/keynames.h"
#include "macros/macrorecorder.h"
#include "platform/ticks.h"
#include "runtime/tracegroups.h"
#include "session/session.h"
#include "text/format.h"
#include "text/utf16.h"

namespace ql {
namespace {

// The tag and mode of key strings run as key macros (typed key presses
// carry kKeyTagKeyboard).
constexpr uint32_t kKeyStringTag = 4;
constexpr uint32_t kKeyStringMode = 7;
// A keypad key this soon after a Shift release counts as shifted.
constexpr DWORD kShiftRestoreMs = 100;
// The recorder's name for a key when the emulation names none of its keys.
constexpr char kUndefinedKey[] = "*** Undefined Key ***";

// Keys that type characters: letters, digits, the space bar, the number
// pad's digits and operators, and the punctuation keys. Traces name them
// only as such, so that what the user types (a password) is in no trace.
bool TypesCharacter(int virtualKey) {
  return (virtualKey >= '0' && virtualKey <= '9') || (virtualKey >= 'A' && virtualKey <= 'Z') ||
         virtualKey == VK_SPACE || (virtualKey >= VK_NUMPAD0 && virtualKey <= VK_DIVIDE) ||
         (virtualKey >= VK_OEM_1 && virtualKey <= VK_OEM_102);
}

// The key for a trace line: its number, or "char" for a key that types one.
std::u16string TracedKey(int virtualKey) {
  return TypesCharacter(virtualKey) ? std::u16string(u"char") : ql::Format(u"%d(0x%x)", virtualKey, virtualKey);
}

const char16_t* MessageName(UINT message) {
  switch (message) {
    case WM_KEYDOWN:
      return u"WM_KEYDOWN";
    case WM_KEYUP:
      return u"WM_KEYUP";
    case WM_CHAR:
      return u"WM_CHAR";
    case WM_SYSKEYDOWN:
      return u"WM_SYSKEYDOWN";
    case WM_SYSKEYUP:
      return u"WM_SYSKEYUP";
    default:
      return nullptr;
  }
}

}  // namespace

Keyboard::Keyboard(TSession& session, KeyboardOwner& owner) : session_(session), owner_(owner) {}

bool Keyboard::ProcessKeyMsg(UINT message, int virtualKey, LPARAM lParam, int32_t character) {
  const char16_t* name = MessageName(message);
  session_.TraceLog()->Print(3, kTraceKeyboard, u"Keyboard::ProcessKeyMsg(%ls, Key=%ls, lp=0x%x)",
                             name ? std::u16string(name) : u"0x" + ToHexString(message), TracedKey(virtualKey),
                             static_cast<uint32_t>(lParam));
  const DWORD now = GetTickCount();
  const bool shiftJustReleased = now - lastShiftRelease_ < kShiftRestoreMs;
  if (message == WM_KEYUP && virtualKey == VK_SHIFT) lastShiftRelease_ = now;
  int key = virtualKey;
  BreakAsPause(message, key, lParam);
  KeyPressRecord record = MakeKeyPress(key, lParam, character, HeldKeys::Now(), shiftJustReleased);
  TKeyNames::FilterKey(record, key, lParam);

  bool used = false;
  if (message == WM_KEYDOWN || message == WM_SYSKEYDOWN) {
    ql::capture::CaptureWriter& capture = session_.Captures();
    if (capture.Capturing()) {
      const uint16_t code = record.virtualKey;
      capture.WriteRecord(ql::capture::kPhysicalKey, &code, sizeof code);
    }
    used = HandleKeypress(record);
  }

  // A lock key whose press the terminal used keeps the lock it had.
  if (bool* lockUsed = LockUsedFlag(virtualKey)) {
    if (message == WM_KEYDOWN && used) {
      *lockUsed = true;
    } else if (message == WM_KEYUP && *lockUsed) {
      *lockUsed = false;
      RestoreLockKey(virtualKey, static_cast<int>((lParam >> kKeyScanShift) & 0xFF));
    }
  }
  return used;
}

bool* Keyboard::LockUsedFlag(int virtualKey) {
  switch (virtualKey) {
    case VK_CAPITAL:
      return &capsLockUsed_;
    case VK_NUMLOCK:
      return &numLockUsed_;
    case VK_SCROLL:
      return &scrollLockUsed_;
    default:
      return nullptr;
  }
}

void Keyboard::RestoreLockKey(int virtualKey, int scanCode) {
  session_.TraceLog()->Print(1, kTraceKeyboard,
                             u"Keyboard::RestoreLockKey(%d, 0x%x): a lock key cannot be pressed for the user; its "
                             u"lock stays as the key press left it",
                             virtualKey, scanCode);
}

bool Keyboard::HandleKeypress(KeyPressRecord& record) {
  TDebugLog* log = session_.TraceLog();
  const bool keyUp = record.action == kKeyActionUp;
  log->Print(3, kTraceKeyboard, u"Keyboard::HandleKeypress : [A] KeyUpAction=%c", keyUp ? u'Y' : u'N');
  // A key string wins over everything else.
  if (!keyUp) {
    if (const std::u16string* text = FindKeyString(record.virtualKey)) {
      session_.ProcessKeyText(*text, kKeyStringTag, kKeyStringMode);
      return true;
    }
  }
  EmulLink& emulation = session_.Emulation();
  if (emulation.EmKeyMapMngr) {
    uint64_t emulationKey = 0;
    emulation.EmKeyMapMngr(emulation.Handle, kKeyMapRequestEmulationKey, record.virtualKey, nullptr, &emulationKey);
    record.emulationKey = static_cast<uint16_t>(emulationKey);
  }
  log->Print(3, kTraceKeyboard, u"Keyboard::HandleKeypress : mapped to vkey : vkey = %ls, emkey = %d",
             TracedKey(record.virtualKey), record.emulationKey);
  const bool typesSomething = record.emulationKey != 0 || record.character != kKeyPressNoCharacter;
  if (session_.RecordsMacro() && !keyUp && typesSomething) {
    session_.RecordMacro(MacroAction::Key(record.virtualKey, record.emulationKey,
                                          static_cast<char16_t>(record.character), EmulationKeyName(record.emulationKey)));
  }
  if (!emulation.EventFlag(kEventFlagKeyPresses)) return false;
  const KeyNameEntry* mnemonic = record.emulationKey != 0 ? owner_.FindKeyMnemonicByKey(record.emulationKey) : nullptr;
  if (intercept_.Take(mnemonic, record.character)) return true;
  // A first press that types something ends the selection; a repeat keeps it.
  if (record.action == kKeyActionDown && typesSomething) session_.CancelSelection();
  return session_.InsertKbdPress(&record, 1, kKeyTagKeyboard) != TE_KEYNOTUSED;
}

std::string Keyboard::EmulationKeyName(int32_t emulationKey) {
  EmulLink& emulation = session_.Emulation();
  if (!emulation.EmKeyMapMngr) return kUndefinedKey;
  uint64_t address = 0;
  if (emulation.EmKeyMapMngr(emulation.Handle, kKeyMapRequestKeyNames, 0, nullptr, &address) != TE_OK || address == 0)
    return kUndefinedKey;
  if (emulationKey == 0) return {};
  for (const auto* entry = reinterpret_cast<const EmKeyListEntry*>(address); entry->id > 0; ++entry)
    if (entry->id == emulationKey) return Utf16ToLatin1Lossy(View(entry->name));
  return {};
}

void Keyboard::SetKeyIntercept(int32_t mode, uint64_t notification, HWND clientWindow) {
  intercept_.Set(mode, notification, clientWindow);
}

}  // namespace ql
