// The clipboard calls and the marked text, handed to the GUI backend; the
// names of registered formats are the registered message names.
#include <algorithm>

#include "platform/errors.h"
#include "platform/guibackend.h"
#include "platform/guiwindows.h"
#include "platform/markedtext.h"
#include "windowregistry.h"

namespace {

// The clipboard calls and OfferMarkedText fetch the backend through this on every call and turn a
// null into FALSE or a null handle, with ERROR_NOT_SUPPORTED left as the last error.
// GetClipboardFormatNameW needs no backend, and MarkedTextPaste looks it up directly, so that
// without one its scope passes silently and leaves the last error alone.
ql::gui::Backend* Backend() {
  ql::gui::Backend* backend = ql::gui::InstalledBackend();
  if (!backend) SetLastError(ERROR_NOT_SUPPORTED);
  return backend;
}

}  // namespace

BOOL OpenClipboard(HWND owner) {
  ql::gui::Backend* backend = Backend();
  return backend ? backend->OpenClipboard(owner) : FALSE;
}

BOOL CloseClipboard() {
  ql::gui::Backend* backend = Backend();
  return backend ? backend->CloseClipboard() : FALSE;
}

BOOL EmptyClipboard() {
  ql::gui::Backend* backend = Backend();
  return backend ? backend->EmptyClipboard() : FALSE;
}

HANDLE SetClipboardData(UINT format, HANDLE data) {
  ql::gui::Backend* backend = Backend();
  return backend ? backend->SetClipboardData(format, data) : nullptr;
}

HANDLE GetClipboardData(UINT format) {
  ql::gui::Backend* backend = Backend();
  return backend ? backend->GetClipboardData(format) : nullptr;
}

BOOL IsClipboardFormatAvailable(UINT format) {
  ql::gui::Backend* backend = Backend();
  return backend ? backend->IsClipboardFormatAvailable(format) : FALSE;
}

int GetClipboardFormatNameW(UINT format, LPWSTR name, int size) {
  const std::u16string registered = ql::RegisteredMessageName(format);
  // An empty registered name is answered like a bad buffer: 0 with ERROR_INVALID_PARAMETER.
  if (registered.empty() || !name || size <= 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // One unit is kept for the NUL, and a longer name is cut without an error: with size 5, a name
  // of 9 units gives 4 units and returns 4.
  const int count = std::min(static_cast<int>(registered.size()), size - 1);
  std::copy_n(registered.data(), count, name);
  name[count] = 0;
  return count;
}

namespace ql {

BOOL OfferMarkedText(std::u16string_view text) {
  gui::Backend* backend = ::Backend();
  return backend ? backend->OfferMarkedText(text) : FALSE;
}

// Reading of marked text is switched on here and off in the destructor, so it lasts as long as the
// object lives.
MarkedTextPaste::MarkedTextPaste() {
  if (gui::Backend* backend = gui::InstalledBackend()) backend->ReadMarkedText(true);
}

MarkedTextPaste::~MarkedTextPaste() {
  if (gui::Backend* backend = gui::InstalledBackend()) backend->ReadMarkedText(false);
}

}  // namespace ql
