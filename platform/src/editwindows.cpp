// The edit windows a GUI backend makes.
#include "platform/editwindows.h"

#include <atomic>

#include "platform/errors.h"
#include "editwindows.h"
#include "windowregistry.h"

namespace ql {
namespace {

// Null until SetEditWindowMaker stores a maker; atomic, since one thread may set it while another
// makes a window.
std::atomic<gui::EditWindowMaker> maker{nullptr};

}  // namespace

HWND MakeEditWindow(HWND parent, DWORD style, int x, int y, int width, int height, HMENU id) {
  // Loaded once, so the pointer tested is the pointer called, even if it is replaced meanwhile.
  const gui::EditWindowMaker make = maker.load();
  if (!make || !parent || !gui::HostOfWindow(parent)) {
    SetLastError(ERROR_NOT_SUPPORTED);
    return nullptr;
  }
  return make(parent, style, x, y, width, height, id);
}

namespace gui {

// Storing null turns edit windows off again.
void SetEditWindowMaker(EditWindowMaker make) { maker.store(make); }

}  // namespace gui
}  // namespace ql
