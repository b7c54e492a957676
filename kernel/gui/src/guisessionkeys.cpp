// The GUI session's share of its keyboard: the lock states for kernel
// message 84, the table of the physical keys for the capture, and what the
// keyboard asks of its session.
#include "framework/kernelerrors.h"
#include "framework/profilestore.h"
#include "gui/guisession.h"
#include "runtime/tracegroups.h"
#include "text/utf16.h"

namespace ql {
namespace {

// The table kind of the physical keys.
constexpr int32_t kPhysicalKeysTable = 9;
// The settings of numpad: the keypad is numeric, cursor keys, or as Num
// Lock says.
constexpr int32_t kNumpadNumeric = 0;
constexpr int32_t kNumpadNumLock = 2;

}  // namespace

int32_t TGuiSession::KbdGetShiftStates(int32_t* states) {
  TDebugLog* log = TraceLog();
  log->Print(3, kTraceKeyboard, u"KbdGetShiftStates()");
  if (!states) return TE_INVALID_PARAM;
  const bool numLock = (GetKeyState(VK_NUMLOCK) & 1) != 0;
  int32_t result = 0;
  if (guiProperties_->numpad == kNumpadNumeric || (guiProperties_->numpad == kNumpadNumLock && numLock))
    result |= kShiftStateNumLock;
  if (GetKeyState(VK_CAPITAL) & 1) result |= kShiftStateCapsLock;
  if (GetKeyState(VK_SCROLL) & 1) result |= kShiftStateScrollLock;
  *states = result;
  log->Print(3, kTraceKeyboard, u"KbdGetShiftStates() returns %d", result);
  return TE_OK;
}

std::u16string TGuiSession::GetTableReport(int32_t kind) {
  if (kind != kPhysicalKeysTable) return TSession::GetTableReport(kind);
  std::u16string report;
  for (const int32_t code : keyNames_->KeyCodes()) {
    if (code == -1) break;
    report += ToString(code) + u"=" + keyNames_->GetKeyName(code) + u"\n";
  }
  return report;
}

const KeyNameEntry* TGuiSession::FindKeyMnemonicByKey(int32_t emulationKey) const {
  return window_ ? window_->FindKeyMnemonicByKey(emulationKey) : nullptr;
}

int32_t TGuiSession::KeyStringStoreKind() const { return Hosted() ? kProfileStoreRegistry : kProfileStoreIni; }

}  // namespace ql
