/*
 * Lays out a small window that shows a help topic in a read-only field, with an Ok button and a
 * button that copies the topic. A click on the copy button goes to CopyEvent, which is bound here
 * for that button's id.
 */
#include "desktop/dialogs/helpdiagdialog.h"

#include <wx/settings.h>
#include <wx/sizer.h>

#include "desktop/dialogs/dialoglayout.h"

namespace ql::desktop {

fbcHelpDiagDlg::fbcHelpDiagDlg(wxWindow* parent, wxWindowID id, const wxString& title, const wxSize& size, long style)
    : TBaseDialog(parent, id, title, size, style) {
  auto* top = new wxBoxSizer(wxVERTICAL);
  m_label = new wxStaticText(this, 1161, "Help topic:");
  m_label->SetFont(wxFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT).GetPointSize(), wxFONTFAMILY_DEFAULT,
                          wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL));
  top->Add(m_label, 0, wxEXPAND | wxTOP | wxLEFT, 10);
  // Read-only rather than disabled, so the user can still select the text and CopyEvent has a
  // field to copy from.
  m_topic = new wxTextCtrl(this, kHelpTopicTextId, wxString(), wxDefaultPosition, wxDefaultSize, wxTE_READONLY);
  top->Add(m_topic, 0, wxEXPAND | wxALL, kDialogBorder);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  m_ok = new wxButton(this, wxID_OK, "&Ok");
  // As the default button, Ok also answers the Enter key.
  m_ok->SetDefault();
  row->Add(m_ok, 0, wxLEFT | wxTOP | wxBOTTOM, kDialogBorder);
  m_copy = new wxButton(this, kCopyTopicButtonId, "&Copy to clipboard");
  row->Add(m_copy, 0, wxLEFT | wxTOP | wxBOTTOM, kDialogBorder);
  top->Add(row, 1, wxEXPAND, 0);
  Bind(wxEVT_BUTTON, &fbcHelpDiagDlg::CopyEvent, this, kCopyTopicButtonId);
  FinishDialogLayout(this, top);
  CentreOnScreen(wxBOTH);
}

}  // namespace ql::desktop
