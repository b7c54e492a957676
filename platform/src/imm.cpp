#include "platform/imm.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>
#include <string>

#include "platform/errors.h"
#include "platform/guibackend.h"
#include "platform/messages.h"

namespace {

// The committed text of each host window, by its handle.
std::mutex resultsLock;
std::map<HWND, std::u16string>& Results() {
  static std::map<HWND, std::u16string> results;
  return results;
}

// A context names its window: the handle's value.
HWND WindowOf(HIMC context) { return reinterpret_cast<HWND>(context); }

BOOL NotSupported() {
  SetLastError(ERROR_NOT_SUPPORTED);
  return FALSE;
}

}  // namespace

namespace ql {

void SetCompositionResult(HWND window, std::u16string_view text) {
  const std::lock_guard lock(resultsLock);
  if (text.empty())
    Results().erase(window);
  else
    Results()[window] = std::u16string(text);
}

}  // namespace ql

HIMC ImmGetContext(HWND window) {
  if (!window || !ql::gui::HostOfWindow(window)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  return reinterpret_cast<HIMC>(window);
}

BOOL ImmReleaseContext(HWND window, HIMC context) { return window && WindowOf(context) == window; }

LONG ImmGetCompositionStringW(HIMC context, DWORD index, void* buffer, DWORD bytes) {
  if (!context || index != GCS_RESULTSTR) return 0;
  const std::lock_guard lock(resultsLock);
  const auto found = Results().find(WindowOf(context));
  if (found == Results().end()) return 0;
  const auto length = static_cast<DWORD>(found->second.size() * sizeof(char16_t));
  if (!buffer || bytes == 0) return static_cast<LONG>(length);
  // Whole units only.
  const DWORD copied = std::min(bytes, length) & ~DWORD{1};
  std::memcpy(buffer, found->second.data(), copied);
  return static_cast<LONG>(copied);
}

BOOL ImmGetConversionStatus(HIMC, DWORD*, DWORD*) { return NotSupported(); }
BOOL ImmSetConversionStatus(HIMC, DWORD, DWORD) { return NotSupported(); }
BOOL ImmGetOpenStatus(HIMC) { return NotSupported(); }
BOOL ImmSetOpenStatus(HIMC, BOOL) { return NotSupported(); }
BOOL ImmSetCompositionWindow(HIMC, COMPOSITIONFORM*) { return NotSupported(); }
BOOL ImmSetCompositionFontW(HIMC, LOGFONTW*) { return NotSupported(); }
