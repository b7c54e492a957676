#include "printdialogs/configdialogrunner.h"

#include <wx/app.h>
#include <wx/utils.h>

#include <algorithm>

#include "platform/guiwindows.h"
#include "printdialogs/emulprinterconfig.h"

namespace ql::printing {
namespace {

// Centres the dialog over the terminal window's frame, its top-left corner
// kept inside the frame.
void PlaceOver(wxDialog& dialog, HWND terminal) {
  WINDOWPLACEMENT placement{};
  placement.length = sizeof placement;
  if (!::GetWindowPlacement(terminal, &placement)) {
    dialog.CentreOnScreen();
    return;
  }
  const RECT& frame = placement.rcNormalPosition;
  const wxSize size = dialog.GetSize();
  const int x = std::max<int>(frame.left, frame.left + (frame.right - frame.left - size.x) / 2);
  const int y = std::max<int>(frame.top, frame.top + (frame.bottom - frame.top - size.y) / 2);
  dialog.Move(x, y);
}

}  // namespace

bool RunPrinterConfigDialog(PrinterConfigBinding& printer, PrinterModule module, const TranslateFn& translate,
                            HWND terminal) {
  if (!terminal || !wxTheApp) return false;
  // One at a time: while one runs the terminal windows are off, so a
  // second request comes only from a script's keys, and a second dialog
  // on the same engine would edit the format under the first.
  static bool running = false;
  if (running) return false;
  running = true;
  {
    // No wx parent: the terminal window is the kernel's, known only by its
    // handle. The application's other windows, the terminal's frame among
    // them, are off until the dialog ends.
    EmulPrinterConfig dialog(nullptr, printer, module, translate);
    PlaceOver(dialog, terminal);
    wxWindowDisabler others(&dialog);
    dialog.ShowModal();
  }
  running = false;
  ::SetFocus(terminal);
  return true;
}

}  // namespace ql::printing
