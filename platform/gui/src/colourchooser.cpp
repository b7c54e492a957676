/*
 * Serves a CHOOSECOLORW request with wx's colour dialog, on the main thread only: the request's
 * colours seed the dialog, and the choice is written back on OK alone, so a cancelled request
 * stays unchanged.
 */
#include <wx/colordlg.h>
#include <wx/thread.h>
#include <wx/toplevel.h>

#include "choosers.h"
#include "platform/errors.h"
#include "wxdialogmanager.h"

namespace ql::gui {
namespace {

constexpr int kCustomColours = 16;

wxColour ToWx(COLORREF colour) { return wxColour(GetRValue(colour), GetGValue(colour), GetBValue(colour)); }
COLORREF FromWx(const wxColour& colour) { return RGB(colour.Red(), colour.Green(), colour.Blue()); }

}  // namespace

BOOL ChooseColourDialog(CHOOSECOLORW& request) {
  if (!wxThread::IsMain()) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  wxWindow* owner = ToolkitWindowOf(request.hwndOwner);
  // The owner may be a control inside a window; the dialog belongs to the whole window.
  if (owner) owner = wxGetTopLevelParent(owner);
  wxColourData data;
  data.SetChooseFull((request.Flags & CC_FULLOPEN) != 0);
  if (request.Flags & CC_RGBINIT) data.SetColour(ToWx(request.rgbResult));
  if (request.lpCustColors)
    for (int i = 0; i < kCustomColours; ++i) data.SetCustomColour(i, ToWx(request.lpCustColors[i]));
  wxColourDialog dialog(owner, &data);
  if (dialog.ShowModal() != wxID_OK) return FALSE;
  const wxColourData& chosen = dialog.GetColourData();
  request.rgbResult = FromWx(chosen.GetColour());
  // A custom colour the dialog holds no valid value for keeps the caller's entry.
  if (request.lpCustColors)
    for (int i = 0; i < kCustomColours; ++i)
      if (chosen.GetCustomColour(i).IsOk()) request.lpCustColors[i] = FromWx(chosen.GetCustomColour(i));
  return TRUE;
}

}  // namespace ql::gui
