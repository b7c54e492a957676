// Modal dialogs, handed to the installed dialog manager.
#include "platform/dialogs.h"

#include "platform/dialogmanager.h"
#include "platform/dialogtemplates.h"
#include "platform/errors.h"

namespace {

// The installed manager; without one the call fails with
// ERROR_NOT_SUPPORTED.
ql::gui::DialogManager* Manager() {
  ql::gui::DialogManager* manager = ql::gui::InstalledDialogManager();
  if (!manager) SetLastError(ERROR_NOT_SUPPORTED);
  return manager;
}

// A resource number, as MAKEINTRESOURCEW makes it.
bool IsResourceNumber(LPCWSTR name) { return reinterpret_cast<uintptr_t>(name) < 0x10000; }

}  // namespace

INT_PTR DialogBoxParamW(HINSTANCE instance, LPCWSTR templateName, HWND owner, DLGPROC procedure, LPARAM parameter) {
  // Checked ahead of the template so that a missing manager is reported as ERROR_NOT_SUPPORTED and
  // not as a missing resource. DialogBoxIndirectParamW fetches the manager again for its own use.
  if (!Manager()) return -1;
  // Only numbers are looked up: a name value of 101 is below 0x10000 and finds template 101, while
  // a pointer to a string leaves this null and ends in ERROR_RESOURCE_NAME_NOT_FOUND.
  const DLGTEMPLATE* found =
      IsResourceNumber(templateName)
          ? ql::FindDialogTemplate(instance, static_cast<WORD>(reinterpret_cast<uintptr_t>(templateName)))
          : nullptr;
  if (!found) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return -1;
  }
  return DialogBoxIndirectParamW(instance, found, owner, procedure, parameter);
}

INT_PTR DialogBoxIndirectParamW(HINSTANCE instance, const DLGTEMPLATE* dialogTemplate, HWND owner, DLGPROC procedure,
                                LPARAM parameter) {
  ql::gui::DialogManager* manager = Manager();
  if (!manager) return -1;
  if (!dialogTemplate || !procedure) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return -1;
  }
  return manager->RunDialog(instance, dialogTemplate, owner, procedure, parameter);
}

BOOL EndDialog(HWND dialog, INT_PTR result) {
  // Does not go through Manager(), because the error differs: without a manager no dialog can be
  // running, so the handle is reported as the invalid part.
  ql::gui::DialogManager* manager = ql::gui::InstalledDialogManager();
  if (!manager) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  return manager->EndDialog(dialog, result);
}

BOOL MapDialogRect(HWND dialog, RECT* rect) {
  // The manager is tested before the rectangle, so with both missing the error is
  // ERROR_NOT_SUPPORTED.
  ql::gui::DialogManager* manager = Manager();
  if (!manager) return FALSE;
  if (!rect) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  return manager->MapDialogRect(dialog, rect);
}
