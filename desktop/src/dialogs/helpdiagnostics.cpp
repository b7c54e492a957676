/*
 * Fills the topic field from a UTF-16 string, reads it back and copies it to the clipboard on
 * request.
 */
#include "desktop/dialogs/helpdiagnostics.h"

#include "desktop/wxtext.h"

namespace ql::desktop {

THelpDiagDlg::THelpDiagDlg(wxWindow* parent, const std::u16string& topic)
    : fbcHelpDiagDlg(parent, 1160, wxString::FromUTF8("Help Diagnostics"), wxSize(313, 141), wxDEFAULT_DIALOG_STYLE) {
  m_topic->ChangeValue(ToWx(topic));
}

std::u16string THelpDiagDlg::Topic() const { return FromWx(m_topic->GetValue()); }

void THelpDiagDlg::OnCopyToClipboard(wxCommandEvent& event) {
  m_settingsName = u"HelpDiagDlg";
  m_helpTopic = u"HelpDiagDlg";
  // Copy takes just the selected text, so the whole field is selected first.
  m_topic->SelectAll();
  m_topic->Copy();
  event.Skip();
}

}  // namespace ql::desktop
