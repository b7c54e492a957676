// The colour, font and printer choosers, handed to the installed dialog
// backend.
#include "platform/commondialogs.h"

#include "platform/errors.h"
#include "platform/guibackend.h"

namespace ql::gui {
namespace {

BOOL NotShown() {
  SetLastError(ERROR_NOT_SUPPORTED);
  return FALSE;
}

// The backend for a record of the right size; null (with the error set)
// otherwise.
template <typename Record>
DialogBackend* BackendFor(const Record* request) {
  if (!request || request->lStructSize != sizeof(Record)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  DialogBackend* backend = InstalledDialogBackend();
  if (!backend) SetLastError(ERROR_NOT_SUPPORTED);
  return backend;
}

}  // namespace

BOOL DialogBackend::ChooseColor(CHOOSECOLORW&) { return NotShown(); }
BOOL DialogBackend::ChooseFont(CHOOSEFONTW&) { return NotShown(); }
BOOL DialogBackend::PrintSetup(PRINTDLGW&) { return NotShown(); }

}  // namespace ql::gui

BOOL ChooseColorW(CHOOSECOLORW* request) {
  ql::gui::DialogBackend* backend = ql::gui::BackendFor(request);
  return backend ? backend->ChooseColor(*request) : FALSE;
}

BOOL ChooseFontW(CHOOSEFONTW* request) {
  ql::gui::DialogBackend* backend = ql::gui::BackendFor(request);
  return backend ? backend->ChooseFont(*request) : FALSE;
}

BOOL PrintDlgW(PRINTDLGW* request) {
  ql::gui::DialogBackend* backend = ql::gui::BackendFor(request);
  return backend ? backend->PrintSetup(*request) : FALSE;
}
