// What every dialog layout shares: the row of OK, Cancel and Help, their
// translated labels, and the layout's last steps.
#pragma once

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/sizer.h>

namespace ql::desktop {

// The border around the controls of the dialog layouts.
inline constexpr int kDialogBorder = 5;

// OK, Cancel and Help in a row, OK the default button.
wxBoxSizer* StandardButtonRow(wxWindow* dialog, wxButton*& ok, wxButton*& cancel, wxButton*& help);
// Their labels through the shared translation keys.
void TranslateStandardButtons(wxButton* ok, wxButton* cancel, wxButton* help);
// No size hints, the sizer set, laid out and centred on the parent.
void FinishDialogLayout(wxDialog* dialog, wxSizer* top);

}  // namespace ql::desktop
