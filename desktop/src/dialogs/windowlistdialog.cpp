/*
 * Lays out a list of windows with Select and Close buttons and translates the labels. The list box
 * starts empty, and a double click on a row ends the dialog.
 */
#include "desktop/dialogs/windowlistdialog.h"

#include <wx/sizer.h>

#include "desktop/dialogs/dialoglayout.h"
#include "desktop/translate.h"
#include "desktop/wxtext.h"

namespace ql::desktop {

fbcWindowListDlg::fbcWindowListDlg(wxWindow* parent, wxWindowID id, const wxString& title, const wxSize& size,
                                   long style)
    : TBaseDialog(parent, id, title, size, style) {
  auto* top = new wxBoxSizer(wxVERTICAL);
  m_list = new wxListBox(this, kWindowListId, wxDefaultPosition, wxSize(-1, 230), 0, nullptr, wxLB_SINGLE);
  // The minimum height keeps the list at 230 when the sizer lays it out; -1 leaves the width to
  // wxEXPAND.
  m_list->SetMinSize(wxSize(-1, 230));
  top->Add(m_list, 0, wxEXPAND | wxALL, kDialogBorder);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  m_select = new wxButton(this, kSelectButtonId, "&Select");
  // As the default button, Select also answers the Enter key.
  m_select->SetDefault();
  row->Add(m_select, 0, wxLEFT | wxTOP | wxBOTTOM, kDialogBorder);
  m_close = new wxButton(this, kCloseButtonId, "&Close");
  row->Add(m_close, 0, wxALL, kDialogBorder);
  top->Add(row, 0, wxEXPAND, 0);
  Bind(wxEVT_LISTBOX_DCLICK, &fbcWindowListDlg::ListDClickEvent, this, kWindowListId);
  FinishDialogLayout(this, top);
  CentreOnScreen(wxBOTH);
}

TWindowListDlg::TWindowListDlg(wxWindow* parent) : fbcWindowListDlg(parent) {
  m_settingsName = m_helpTopic = u"WindowListDlg";
  SetTitle(ToWx(Translate("forms_h_903", "Windows")));
  m_select->SetLabel(ToWx(Translate("dialogs_cpp_555", "&Select")));
  m_close->SetLabel(ToWx(Translate("dialogs_cpp_556", "&Close")));
}

// The result is the id of the Select button, so the caller can treat a double click as that
// choice.
void TWindowListDlg::OnListDClick(wxCommandEvent&) { EndModal(kSelectButtonId); }

}  // namespace ql::desktop
