/*
 * Builds two session dialogs: one offers printing the entire screen or the selected text, the
 * other asks what to do after the connection is lost. In each, the base class creates the controls
 * with English labels and lays them out, and the derived class then replaces the labels with
 * translated ones. The second dialog's handlers turn the pressed button into the modal result, so
 * the caller of ShowModal learns the choice and acts on it.
 */
#include "desktop/dialogs/sessiondialogs.h"

#include <wx/statbox.h>

#include "desktop/dialogs/dialoglayout.h"
#include "desktop/translate.h"
#include "desktop/wxtext.h"

namespace ql::desktop {

// ---- print screen ---------------------------------------------------------------

fbcPrintScreenDlg::fbcPrintScreenDlg(wxWindow* parent, wxWindowID id, const wxString& title, const wxSize& size,
                                     long style)
    : TBaseDialog(parent, id, title, size, style) {
  auto* top = new wxBoxSizer(wxVERTICAL);
  m_printerGroup = new wxStaticBoxSizer(wxVERTICAL, this, "Current printer");
  // The parent is the group's static box, not the dialog, as wxWidgets expects of controls placed
  // in a wxStaticBoxSizer.
  m_printer = new wxStaticText(m_printerGroup->GetStaticBox(), kPrinterLabelId, "Default printer");
  m_printerGroup->Add(m_printer, 0, wxEXPAND | wxALL, kDialogBorder);
  top->Add(m_printerGroup, 0, wxEXPAND | wxALL, kDialogBorder);

  m_textGroup = new wxStaticBoxSizer(wxVERTICAL, this, "Text to print");
  // wxRB_GROUP starts a new group and the next radio button joins it, so choosing one clears the
  // other. The creation order of the two therefore matters.
  m_entireScreen = new wxRadioButton(m_textGroup->GetStaticBox(), kEntireScreenId, "&Entire screen",
                                     wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
  m_selectedText = new wxRadioButton(m_textGroup->GetStaticBox(), kSelectedTextId, "&Selected text");
  m_textGroup->Add(m_entireScreen, 0, wxALL, kDialogBorder);
  m_textGroup->Add(m_selectedText, 0, wxALL, kDialogBorder);
  top->Add(m_textGroup, 0, wxEXPAND | wxALL, kDialogBorder);

  top->Add(StandardButtonRow(this, m_ok, m_cancel, m_help), 0, wxEXPAND, 0);
  FinishDialogLayout(this, top);
  CentreOnParent();
}

TPrintScreenDlg::TPrintScreenDlg(wxWindow* parent) : fbcPrintScreenDlg(parent) {
  m_settingsName = m_helpTopic = u"PrintScreenDlg";
  SetTitle(ToWx(Translate("forms_h_266", "Print Screen")));
  // A sizer has no label of its own, so the text is set on the static box it holds.
  m_printerGroup->GetStaticBox()->SetLabel(ToWx(Translate("dialogs_cpp_241", "Current printer")));
  m_printer->SetLabel(ToWx(Translate("dialogs_cpp_242", "Default printer")));
  m_textGroup->GetStaticBox()->SetLabel(ToWx(Translate("dialogs_cpp_243", "Text to print")));
  m_entireScreen->SetLabel(ToWx(Translate("dialogs_cpp_244", "&Entire screen")));
  m_selectedText->SetLabel(ToWx(Translate("dialogs_cpp_245", "&Selected text")));
  TranslateStandardButtons(m_ok, m_cancel, m_help);
}

// ---- connection lost ------------------------------------------------------------

fbcDisconnectDlg::fbcDisconnectDlg(wxWindow* parent, wxWindowID id, const wxString& title, const wxSize& size,
                                   long style)
    : TBaseDialog(parent, id, title, size, style) {
  auto* top = new wxBoxSizer(wxVERTICAL);
  m_message = new wxStaticText(this, wxID_ANY, "The connection has been lost");
  top->Add(m_message, 0, wxALL, 10);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  m_reconnect = new wxButton(this, kReconnectButtonId, "&Reconnect");
  m_closeSession = new wxButton(this, kCloseSessionButtonId, "&Close session");
  m_doNothing = new wxButton(this, kDoNothingButtonId, "Do &nothing");
  row->Add(m_reconnect, 0, wxALL, kDialogBorder);
  // No left border here: the button before already leaves one on its right, and a second would
  // double the gap.
  row->Add(m_closeSession, 0, wxTOP | wxBOTTOM | wxRIGHT, kDialogBorder);
  row->Add(m_doNothing, 0, wxTOP | wxBOTTOM | wxRIGHT, kDialogBorder);
  top->Add(row, 0, wxEXPAND, 0);
  FinishDialogLayout(this, top);
  CentreOnParent();
  // The lambdas call the handlers at the click, when construction is long over, so the versions in
  // TDisconnectDlg run. Capturing this is sound because the buttons are children of the dialog and
  // do not outlive it.
  m_reconnect->Bind(wxEVT_BUTTON, [this](wxCommandEvent& event) { OnReconnect(event); });
  m_closeSession->Bind(wxEVT_BUTTON, [this](wxCommandEvent& event) { OnCloseSession(event); });
  m_doNothing->Bind(wxEVT_BUTTON, [this](wxCommandEvent& event) { OnDoNothing(event); });
  // The dialog has no Cancel button: Escape and the close box are "Do
  // nothing".
  SetEscapeId(kDoNothingButtonId);
}

TDisconnectDlg::TDisconnectDlg(wxWindow* parent) : fbcDisconnectDlg(parent) {
  m_settingsName = m_helpTopic = u"DisconnectDlg";
  SetTitle(ToWx(Translate("forms_h_542", "Quillon4 Connection Lost")));
  m_message->SetLabel(ToWx(Translate("dialogs_cpp_290", "The connection has been lost")));
  m_reconnect->SetLabel(ToWx(Translate("dialogs_cpp_291", "&Reconnect")));
  m_closeSession->SetLabel(ToWx(Translate("dialogs_cpp_292", "&Close session")));
  m_doNothing->SetLabel(ToWx(Translate("dialogs_cpp_293", "Do &nothing")));
  // The base class fitted the window to the English labels, so it is fitted again to the
  // translated ones.
  GetSizer()->Fit(this);
}

// Each button's own id is the dialog's result. Since Escape is tied to "Do nothing", dismissing
// the dialog gives the same result as that button.
void TDisconnectDlg::OnReconnect(wxCommandEvent&) { EndModal(kReconnectButtonId); }
void TDisconnectDlg::OnCloseSession(wxCommandEvent&) { EndModal(kCloseSessionButtonId); }
void TDisconnectDlg::OnDoNothing(wxCommandEvent&) { EndModal(kDoNothingButtonId); }

}  // namespace ql::desktop
