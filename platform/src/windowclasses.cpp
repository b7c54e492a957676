// Window classes and the stand-in cursors.
#include "platform/dialogs.h"
#include "platform/errors.h"
#include "platform/guibackend.h"
#include "platform/guiwindows.h"
#include "platform/loader.h"
#include "platform/messages.h"
#include "text/utf16.h"
#include "windowregistry.h"

namespace {

// The shared end of the three Register functions, which pass the name already converted to UTF-16.
// Without an instance the class belongs to the module that contains the caller's address, so two
// modules can each register the same name.
ATOM RegisterClassText(UINT size, UINT expectedSize, WNDPROC procedure, HINSTANCE instance, UINT style,
                       const std::u16string& name, bool nameIsText, const void* caller) {
  if (size != expectedSize || !procedure || !nameIsText || name.empty()) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  return ql::AddClass(instance ? instance : ql::ModuleOfAddress(caller), name, style, procedure);
}

// RemoveClass matches the instance exactly. A class registered without an instance is therefore
// found only from the same module, or by naming that module.
BOOL UnregisterClassText(const std::u16string& name, bool nameIsText, HINSTANCE instance, const void* caller) {
  if (!nameIsText) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  return ql::RemoveClass(instance ? instance : ql::ModuleOfAddress(caller), name);
}

}  // namespace

ATOM RegisterClassExA(const WNDCLASSEXA* windowClass) {
  // Has to be taken in the exported function itself: within RegisterClassText it would be an
  // address in this file, and the class would be registered for the wrong module.
  const void* caller = __builtin_return_address(0);
  if (!windowClass) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // The name is read as a string only when it is text. Otherwise an empty string goes along with
  // the false flag, and RegisterClassText refuses the call.
  const bool isText = ql::IsTextName(windowClass->lpszClassName);
  return RegisterClassText(windowClass->cbSize, sizeof(WNDCLASSEXA), windowClass->lpfnWndProc, windowClass->hInstance,
                           windowClass->style,
                           isText ? ql::Latin1ToUtf16(windowClass->lpszClassName) : std::u16string(), isText, caller);
}

ATOM RegisterClassExW(const WNDCLASSEXW* windowClass) {
  const void* caller = __builtin_return_address(0);
  if (!windowClass) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  const bool isText = ql::IsTextName(windowClass->lpszClassName);
  return RegisterClassText(
      windowClass->cbSize, sizeof(WNDCLASSEXW), windowClass->lpfnWndProc, windowClass->hInstance, windowClass->style,
      isText ? std::u16string(ql::View(windowClass->lpszClassName)) : std::u16string(), isText, caller);
}

ATOM RegisterClassW(const WNDCLASSW* windowClass) {
  const void* caller = __builtin_return_address(0);
  if (!windowClass) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  const bool isText = ql::IsTextName(windowClass->lpszClassName);
  // WNDCLASSW has no size field, so the expected size is passed twice to satisfy the size check.
  return RegisterClassText(sizeof(WNDCLASSW), sizeof(WNDCLASSW), windowClass->lpfnWndProc, windowClass->hInstance,
                           windowClass->style,
                           isText ? std::u16string(ql::View(windowClass->lpszClassName)) : std::u16string(), isText,
                           caller);
}

BOOL GetClassInfoExW(HINSTANCE instance, LPCWSTR className, WNDCLASSEXW* windowClass) {
  const void* caller = __builtin_return_address(0);
  if (!windowClass || !ql::IsTextName(className)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // The caller's module matters only without an instance: LookUpClass tries it first, then accepts
  // a class of another module if the name is unique.
  const auto found =
      ql::LookUpClass(instance, std::u16string(ql::View(className)), instance ? nullptr : ql::ModuleOfAddress(caller));
  if (!found) {
    SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
    return FALSE;
  }
  // Saved because the reset below clears the whole structure, cbSize included. Fields not assigned
  // afterwards come back as zero or null.
  const UINT size = windowClass->cbSize;
  *windowClass = WNDCLASSEXW{};
  windowClass->cbSize = size;
  windowClass->style = found->style;
  windowClass->lpfnWndProc = found->procedure;
  // The instance the class is registered under, which can be another module's when the lookup was
  // made without one.
  windowClass->hInstance = found->instance;
  // Hands back the caller's own pointer, so it is valid only as long as the caller's string, and
  // keeps the caller's spelling.
  windowClass->lpszClassName = className;
  return TRUE;
}

// Checks the structure's size and does nothing else: the requested control classes are not looked
// at, and nothing is registered.
BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* controls) {
  if (!controls || controls->dwSize != sizeof(INITCOMMONCONTROLSEX)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  return TRUE;
}

BOOL UnregisterClassA(LPCSTR className, HINSTANCE instance) {
  const void* caller = __builtin_return_address(0);
  const bool isText = ql::IsTextName(className);
  return UnregisterClassText(isText ? ql::Latin1ToUtf16(className) : std::u16string(), isText, instance, caller);
}

BOOL UnregisterClassW(LPCWSTR className, HINSTANCE instance) {
  const void* caller = __builtin_return_address(0);
  const bool isText = ql::IsTextName(className);
  return UnregisterClassText(isText ? std::u16string(ql::View(className)) : std::u16string(), isText, instance, caller);
}

HCURSOR LoadCursorW(HINSTANCE instance, LPCWSTR cursorName) {
  // The arrow is the one cursor available without an installed backend.
  if (!instance && cursorName == IDC_ARROW) return ql::gui::ArrowCursor();
  // Only a backend can show the text cursor.
  if (!instance && cursorName == IDC_IBEAM && ql::gui::InstalledBackend()) return ql::gui::IBeamCursor();
  if (!instance && cursorName == IDC_HAND && ql::gui::InstalledBackend()) return ql::gui::HandCursor();
  if (!instance && cursorName == IDC_WAIT && ql::gui::InstalledBackend()) return ql::gui::WaitCursor();
  // Reached for a non-null instance, for other cursor names, and for the backend's cursors while
  // none is installed.
  SetLastError(ERROR_NOT_SUPPORTED);
  return nullptr;
}
