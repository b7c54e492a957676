// The dialogs of scripts and the file dialog, handed to the installed
// dialog backend.
#include <atomic>

#include "platform/errors.h"
#include "platform/filedialogs.h"
#include "platform/guibackend.h"
#include "platform/guiwindows.h"

namespace ql {
namespace {

std::atomic<gui::DialogBackend*> installed{nullptr};

gui::DialogBackend* Dialogs() {
  gui::DialogBackend* backend = installed.load();
  if (!backend) SetLastError(ERROR_NOT_SUPPORTED);
  return backend;
}

}  // namespace

namespace gui {

DialogBackend::~DialogBackend() = default;

void InstallDialogBackend(DialogBackend* backend) { installed.store(backend); }

DialogBackend* InstalledDialogBackend() { return installed.load(); }

}  // namespace gui

ScriptDialogResult RunScriptDialog(ScriptDialogSpec& spec, HWND owner) {
  gui::DialogBackend* backend = Dialogs();
  return backend ? backend->RunScriptDialog(spec, owner) : ScriptDialogResult{};
}

std::u16string DialogOwnerTitle(HWND owner) {
  gui::DialogBackend* backend = Dialogs();
  return backend ? backend->DialogOwnerTitle(owner) : std::u16string();
}

int RunInputBox(InputBoxSpec& spec, HWND owner) {
  gui::DialogBackend* backend = Dialogs();
  return backend ? backend->RunInputBox(spec, owner) : 0;
}

int ShowTextReport(const TextReportSpec& spec, HWND owner) {
  gui::DialogBackend* backend = Dialogs();
  return backend ? backend->ShowTextReport(spec, owner) : 0;
}

}  // namespace ql

BOOL GetOpenFileNameW(OPENFILENAMEW* request) {
  if (!request || request->lStructSize != sizeof(OPENFILENAMEW) || !request->lpstrFile || request->nMaxFile == 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  ql::gui::DialogBackend* backend = ql::Dialogs();
  return backend ? backend->GetOpenFileName(*request) : FALSE;
}
