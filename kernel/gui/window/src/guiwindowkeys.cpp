// The window's key and focus messages: keys go to the keyboard, and a key
// it used is followed by a poll of the session and a repaint at once, so
// that the echo is on the screen before the message returns.
#include "gui/guisession.h"
#include "gui/guiwindow.h"
#include "runtime/tracegroups.h"

namespace ql {
namespace {

// How long after a used key every change is painted at once.
constexpr DWORD kKeypressUpdatePeriod = 500;

}  // namespace

LRESULT TGuiWindow::EvKeyDown(WPARAM virtualKey, LPARAM lParam) {
  if (!window_ || virtualKey == VK_PROCESSKEY) return 1;
  TDebugLog* log = session_.TraceLog();
  log->Print(3, kTraceKeyboard, u"TGuiWindow::EvKeyDown(wp=0x%8.8x, lp=0x%8.8x)", static_cast<uint32_t>(virtualKey),
             static_cast<uint32_t>(lParam));
  // The host's loop made a character of the key: it goes with the key.
  MSG typed{};
  int32_t character = -1;
  if (PeekMessageW(&typed, nullptr, WM_CHAR, WM_CHAR, PM_REMOVE | PM_NOYIELD))
    character = static_cast<int32_t>(typed.wParam);
  const bool used = keyboard_.ProcessKeyMsg(WM_KEYDOWN, static_cast<int>(virtualKey), lParam, character);
  if (!used) DefWindowProcW(window_, WM_KEYDOWN, virtualKey, lParam);
  log->Print(3, kTraceKeyboard, u"TGuiWindow::EvKeyDown : KeyUsed=%d", used ? 1 : 0);
  if (used) {
    updates_.StartImmediate(kKeypressUpdatePeriod);
    session_.Poll();
    FlushUpdates();
  }
  log->Print(3, kTraceKeyboard, u"TGuiWindow::EvKeyDown : Finished poll & updates");
  return used ? 0 : 1;
}

void TGuiWindow::EvKeyUp(WPARAM virtualKey, LPARAM lParam) {
  session_.TraceLog()->Print(3, kTraceKeyboard, u"TGuiWindow::EvKeyUp(wp=%8.8x, lp=%8.8x)",
                             static_cast<uint32_t>(virtualKey), static_cast<uint32_t>(lParam));
  if (!window_) return;
  if (!keyboard_.ProcessKeyMsg(WM_KEYUP, static_cast<int>(virtualKey), lParam, -1))
    DefWindowProcW(window_, WM_KEYUP, virtualKey, lParam);
}

// A character of its own (the key-down took the one its key made): a
// repeated key-down without a virtual key, with the modifiers held now.
void TGuiWindow::EvChar(WPARAM character, LPARAM lParam) {
  if (!window_) return;
  session_.TraceLog()->Print(3, kTraceKeyboard, u"WM_CHAR : wp=%8.8x, lp=%8.8x", static_cast<uint32_t>(character),
                             static_cast<uint32_t>(lParam));
  const LPARAM repeated = (lParam & ~(kKeyAltDownBit | kKeyPreviousBit | kKeyTransitionBit)) | kKeyPreviousBit;
  if (!keyboard_.ProcessKeyMsg(WM_KEYDOWN, 0, repeated, static_cast<int32_t>(character)))
    DefWindowProcW(window_, WM_CHAR, character, lParam);
}

void TGuiWindow::EvSysKeyDown(WPARAM virtualKey, LPARAM lParam) {
  session_.TraceLog()->Print(3, kTraceKeyboard, u"TGuiWindow::EvSysKeyDown(wp=%8.8x, lp=%8.8x)",
                             static_cast<uint32_t>(virtualKey), static_cast<uint32_t>(lParam));
  if (!window_) return;
  if (keyboard_.ProcessKeyMsg(WM_SYSKEYDOWN, static_cast<int>(virtualKey), lParam, -1)) {
    // No menu mnemonic follows a used key.
    MSG systemCharacter{};
    PeekMessageW(&systemCharacter, window_, WM_SYSCHAR, WM_SYSCHAR, PM_REMOVE | PM_NOYIELD);
  } else {
    DefWindowProcW(window_, WM_SYSKEYDOWN, virtualKey, lParam);
  }
}

void TGuiWindow::EvSysKeyUp(WPARAM virtualKey, LPARAM lParam) {
  session_.TraceLog()->Print(3, kTraceKeyboard, u"TGuiWindow::EvSysKeyUp(wp=%8.8x, lp=%8.8x)",
                             static_cast<uint32_t>(virtualKey), static_cast<uint32_t>(lParam));
  if (!window_) return;
  if (!keyboard_.ProcessKeyMsg(WM_SYSKEYUP, static_cast<int>(virtualKey), lParam, -1))
    DefWindowProcW(window_, WM_SYSKEYUP, virtualKey, lParam);
}

// The cursor shows only while the window has the focus.
void TGuiWindow::EvFocus(bool focus) {
  paint_.SetOption(focus);
  if (paint_.TakeOptionChanged()) OnCursorChanged();
}

}  // namespace ql
