// The module's modal message box: the toolkit's message dialog with the
// module-wide Yes, No and Cancel labels, an icon chosen when the caller
// gives none, and the answer as a button code (wxOK, wxCANCEL, wxYES, wxNO).
#pragma once

#include <wx/string.h>
#include <wx/window.h>

namespace ql::xfer {

// The style with an icon: a question for a box with Yes, else information,
// unless the style already names one (wxICON_NONE included).
long MessageBoxStyle(long style);

// The button code of a dialog's answer; an unexpected answer counts as
// wxCANCEL.
int MessageBoxAnswer(int answer);

int wxQuillonMessageBox(const wxString& message, const wxString& caption, long style, wxWindow* parent);

}  // namespace ql::xfer
