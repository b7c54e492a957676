// The window's key and focus messages. A key-down goes to the device
// modules first, then to the keys the window serves itself (Ctrl with a
// cursor key scrolls, the clipboard shortcuts), then to the session's
// keyboard; a key that is used is followed by a poll of the session and a
// repaint at once, so that its echo is on the screen before the message
// returns.
#include "api/pluginexports.h"
#include "gui/guiwindow.h"
#include "guikeyboard/keyintercept.h"
#include "manager/kernelstate.h"
#include "runtime/tracegroups.h"
#include "session/session.h"

namespace ql {
namespace {

// The input language whose two keys beside the main block the window
// drops as characters of their own while Shift is up.
constexpr int32_t kInputLanguageJapanese = 2;
constexpr int kJapaneseDroppedScans[] = {0x29, 0x3A};
// A shortcut setting's modifier: none, Ctrl or Alt.
constexpr int32_t kShortcutCtrl = 1;
constexpr int32_t kShortcutAlt = 2;
// The flags of lParam a character is handed on without: the Alt bit and
// the previous and transition states.
constexpr LPARAM kCharacterStateBits = kKeyAltDownBit | kKeyPreviousBit | kKeyTransitionBit;

bool Held(int virtualKey) { return GetKeyState(virtualKey) < 0; }

int ScanCode(LPARAM lParam) { return static_cast<int>((lParam >> kKeyScanShift) & 0xFF); }

// The shortcut of the setting is the key with its modifier held; other
// modifiers are not looked at.
bool ShortcutPressed(int32_t setting, int virtualKey, int shortcutKey) {
  if (virtualKey != shortcutKey) return false;
  if (setting == kShortcutCtrl) return Held(VK_CONTROL);
  if (setting == kShortcutAlt) return Held(VK_MENU);
  return false;
}

}  // namespace

LRESULT TGuiWindow::EvKeyDown(WPARAM wParam, LPARAM lParam) {
  const int virtualKey = static_cast<int>(wParam);
  if (!window_ || virtualKey == VK_PROCESSKEY) return 1;
  // Any key stops a timed paste.
  owner_.CancelClipboardPaste();
  TDebugLog* log = session_.TraceLog();
  log->Print(3, kTraceKeyboard, u"TGuiWindow::EvKeyDown(wp=0x%8.8x, lp=0x%8.8x)", static_cast<uint32_t>(wParam),
             static_cast<uint32_t>(lParam));
  // The character the host's loop made of this key goes with the key, or
  // nowhere. It is taken out of the queue before anything serves the key:
  // reading the clipboard for the paste shortcut waits for the clipboard's
  // owner in a loop of the toolkit that dispatches what is queued, and
  // would type the shortcut's own character (Ctrl+V, 0x16) to the host.
  MSG typed{};
  int32_t character = -1;
  if (PeekMessageW(&typed, nullptr, WM_CHAR, WM_CHAR, PM_REMOVE | PM_NOYIELD))
    character = static_cast<int32_t>(typed.wParam);
  TSessionMngr* manager = SessionManager();
  bool used = manager && manager->PassKeyToDevices(WM_KEYDOWN, wParam, lParam);
  if (!used) used = ServeWindowKey(virtualKey);
  if (!used) {
    used = owner_.Keys().ProcessKeyMsg(WM_KEYDOWN, virtualKey, lParam, character);
    if (!used) DefWindowProcW(window_, WM_KEYDOWN, wParam, lParam);
  }
  log->Print(3, kTraceKeyboard, u"TGuiWindow::EvKeyDown : KeyUsed=%d", used ? 1 : 0);
  if (used) {
    painter_.Updates().StartImmediate(static_cast<DWORD>(std::max(settings_.KeypressUpdatePeriod, 0)));
    session_.Poll();
    painter_.FlushUpdates();
  }
  log->Print(3, kTraceKeyboard, u"TGuiWindow::EvKeyDown : Finished poll & updates");
  return used ? 0 : 1;
}

bool TGuiWindow::ServeWindowKey(int virtualKey) {
  const TGuiSessionProperties& settings = *owner_.GuiProperties();
  if (settings.UseCtrlPgUpDown && Held(VK_CONTROL)) {
    const struct {
      int key;
      UINT message;
      WPARAM code;
    } kScrollKeys[] = {
        {VK_PRIOR, WM_VSCROLL, SB_PAGEUP}, {VK_NEXT, WM_VSCROLL, SB_PAGEDOWN}, {VK_LEFT, WM_HSCROLL, SB_PAGELEFT},
        {VK_RIGHT, WM_HSCROLL, SB_PAGERIGHT}, {VK_UP, WM_VSCROLL, SB_LINEUP}, {VK_DOWN, WM_VSCROLL, SB_LINEDOWN},
    };
    for (const auto& scroll : kScrollKeys) {
      if (scroll.key != virtualKey) continue;
      WindowProc(window_, scroll.message, scroll.code, 0);
      return true;
    }
  }
  // Paste only with text on the clipboard; otherwise an ordinary key.
  if (ShortcutPressed(settings.ShortcutEditPaste, virtualKey, 'V') && OpenClipboard(window_)) {
    const bool text = IsClipboardFormatAvailable(CF_UNICODETEXT) || IsClipboardFormatAvailable(CF_TEXT);
    CloseClipboard();
    if (text) {
      session_.ClipboardPaste();
      return true;
    }
  }
  if (ShortcutPressed(settings.ShortcutEditUndoPaste, virtualKey, 'Z')) {
    session_.EmPasteUndo();
    return true;
  }
  // Copy and cut without a selection are ordinary keys (Ctrl+C reaches the
  // host). A copy by the shortcut ends the mark, so that the same keys
  // pressed again reach the host: Ctrl+C copies once and then interrupts.
  const bool selected = display_.Selection().Kind() != 0;
  if (selected && ShortcutPressed(settings.ShortcutEditCopy, virtualKey, 'C')) {
    session_.ClipboardCopy();
    selection_.RemoveSelection();
    return true;
  }
  if (selected && ShortcutPressed(settings.ShortcutEditCut, virtualKey, 'X')) {
    session_.ClipboardCut();
    return true;
  }
  // Shift with an arrow key marks text; other keys go on.
  if (settings.ShiftArrowMarking && Held(VK_SHIFT)) return selection_.MarkWithArrowKey(virtualKey);
  return false;
}

void TGuiWindow::EvKeyUp(WPARAM wParam, LPARAM lParam) {
  session_.TraceLog()->Print(3, kTraceKeyboard, u"TGuiWindow::EvKeyUp(wp=%8.8x, lp=%8.8x)",
                             static_cast<uint32_t>(wParam), static_cast<uint32_t>(lParam));
  if (!window_) return;
  if (owner_.Keys().ProcessKeyMsg(WM_KEYUP, static_cast<int>(wParam), lParam, -1)) return;
  TSessionMngr* manager = SessionManager();
  if (manager && manager->PassKeyToDevices(WM_KEYUP, wParam, lParam)) return;
  DefWindowProcW(window_, WM_KEYUP, wParam, lParam);
}

// A character of its own (the key-down took the one its key made): a
// repeated key-down of the key that types it, with the modifiers held now.
LRESULT TGuiWindow::EvChar(WPARAM character, LPARAM lParam) {
  if (imeLanguage_ == kInputLanguageJapanese && !Held(VK_SHIFT)) {
    const int scan = ScanCode(lParam);
    for (const int dropped : kJapaneseDroppedScans)
      if (scan == dropped) return 1;
  }
  if (!window_) return 0;
  session_.TraceLog()->Print(3, kTraceKeyboard, u"WM_CHAR : wp=%8.8x, lp=%8.8x", static_cast<uint32_t>(character),
                             static_cast<uint32_t>(lParam));
  const int virtualKey = VkKeyScanW(static_cast<WCHAR>(character)) & 0xFF;
  const LPARAM repeated = (lParam & ~kCharacterStateBits) | kKeyPreviousBit;
  if (!owner_.Keys().ProcessKeyMsg(WM_KEYDOWN, virtualKey, repeated, static_cast<int32_t>(character)))
    DefWindowProcW(window_, WM_CHAR, character, lParam);
  return 0;
}

void TGuiWindow::EvSysKeyDown(WPARAM wParam, LPARAM lParam) {
  session_.TraceLog()->Print(3, kTraceKeyboard, u"TGuiWindow::EvSysKeyDown(wp=%8.8x, lp=%8.8x)",
                             static_cast<uint32_t>(wParam), static_cast<uint32_t>(lParam));
  if (!window_) return;
  // Alt with a key is a system key: the clipboard shortcuts set to Alt are
  // served here.
  if (ServeWindowKey(static_cast<int>(wParam)) ||
      owner_.Keys().ProcessKeyMsg(WM_SYSKEYDOWN, static_cast<int>(wParam), lParam, -1)) {
    // No menu mnemonic follows a used key, and the view is back on the
    // live screen.
    MSG systemCharacter{};
    PeekMessageW(&systemCharacter, window_, WM_SYSCHAR, WM_SYSCHAR, PM_REMOVE | PM_NOYIELD);
    scroller_.LeaveHistoryView();
  } else {
    DefWindowProcW(window_, WM_SYSKEYDOWN, wParam, lParam);
  }
}

void TGuiWindow::EvSysKeyUp(WPARAM wParam, LPARAM lParam) {
  session_.TraceLog()->Print(3, kTraceKeyboard, u"TGuiWindow::EvSysKeyUp(wp=%8.8x, lp=%8.8x)",
                             static_cast<uint32_t>(wParam), static_cast<uint32_t>(lParam));
  if (!window_) return;
  if (!owner_.Keys().ProcessKeyMsg(WM_SYSKEYUP, static_cast<int>(wParam), lParam, -1))
    DefWindowProcW(window_, WM_SYSKEYUP, wParam, lParam);
}

// The cursor shows only while the window has the focus; the device
// modules hear which session's window has it.
void TGuiWindow::EvSetFocus() {
  session_.TraceLog()->Print(3, kTraceKeyboard, u"EvSetFocus");
  SetFocusFlag(true);
  if (TSessionMngr* manager = SessionManager())
    manager->BroadcastToDevices(kDeviceMsgFocus, 0, reinterpret_cast<void*>(static_cast<uintptr_t>(session_.Handle())));
}

void TGuiWindow::EvKillFocus() { SetFocusFlag(false); }

void TGuiWindow::SetFocusFlag(bool focus) {
  painter_.State().SetOption(focus);
  if (painter_.State().TakeOptionChanged()) painter_.OnCursorChanged();
}

const KeyNameEntry* TGuiWindow::FindKeyMnemonicByKey(int32_t emulationKey) const {
  return FindKeyMnemonicOfKey(display_.KeyNameTable(), emulationKey);
}

}  // namespace ql
