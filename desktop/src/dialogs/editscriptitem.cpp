#include "desktop/dialogs/editscriptitem.h"

#include <wx/filedlg.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>

#include "desktop/dialogs/dialoglayout.h"
#include "desktop/translate.h"
#include "desktop/wxtext.h"

namespace ql::desktop {

fbcEditScriptItem::fbcEditScriptItem(wxWindow* parent, wxWindowID id, const wxString& title, const wxSize& size,
                                     long style)
    : TBaseDialog(parent, id, title, size, style) {
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* grid = new wxFlexGridSizer(4, 3, 0, 0);
  grid->AddGrowableCol(1);
  grid->SetFlexibleDirection(wxHORIZONTAL);
  grid->SetNonFlexibleGrowMode(wxFLEX_GROWMODE_SPECIFIED);
  const auto label = [&](wxWindowID labelId, const char* text) {
    auto* control = new wxStaticText(this, labelId, text);
    control->Wrap(-1);
    grid->Add(control, 0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL, kDialogBorder);
    return control;
  };
  m_typeLabel = label(1126, "&Type:");
  const wxString types[] = {"Public", "Private"};
  m_type = new wxChoice(this, kScriptTypeId, wxDefaultPosition, wxDefaultSize, 2, types);
  m_type->SetSelection(0);
  grid->Add(m_type, 0, wxALL, kDialogBorder);
  grid->AddStretchSpacer();
  m_fileNameLabel = label(wxID_ANY, "&File name:");
  m_fileName = new wxTextCtrl(this, kScriptFileNameId, ".bas");
  grid->Add(m_fileName, 0, wxEXPAND | wxALL, kDialogBorder);
  m_browse = new wxButton(this, kScriptBrowseId, "...", wxDefaultPosition, wxSize(20, 20));
  grid->Add(m_browse, 0, wxALIGN_CENTER, 0);
  m_descriptionLabel = label(wxID_ANY, "&Description:");
  m_description = new wxTextCtrl(this, kScriptDescriptionId, wxString());
  grid->Add(m_description, 0, wxEXPAND | wxALL, kDialogBorder);
  grid->AddStretchSpacer();
  grid->AddStretchSpacer();
  m_showInMenu = new wxCheckBox(this, kScriptShowInMenuId, "&Show in the 'Scripts' menu");
  grid->Add(m_showInMenu, 0, wxALL, kDialogBorder);
  top->Add(grid, 0, wxEXPAND | wxALL, kDialogBorder);
  top->Add(StandardButtonRow(this, m_ok, m_cancel, m_help), 0, wxEXPAND, 0);
  Bind(wxEVT_INIT_DIALOG, &fbcEditScriptItem::InitDialogEvent, this);
  Bind(wxEVT_BUTTON, &fbcEditScriptItem::BrowseEvent, this, kScriptBrowseId);
  FinishDialogLayout(this, top);
}

TEditScriptItem::TEditScriptItem(wxWindow* parent, TScriptItem* item, int mode, TScriptList& list)
    : fbcEditScriptItem(parent), list_(&list), item_(item), mode_(mode) {
  m_settingsName = m_helpTopic = u"EditScriptItem";
  SetTitle(ToWx(mode == kExistingEntry ? Translate("scriptsdlg_cpp_247a", "Edit Script Entry")
                                       : Translate("scriptsdlg_cpp_247", "New Script Entry")));
  m_typeLabel->SetLabel(ToWx(Translate("scriptsdlg_cpp_248", "&Type:")));
  m_fileNameLabel->SetLabel(ToWx(Translate("scriptsdlg_cpp_251", "&File name:")));
  m_descriptionLabel->SetLabel(ToWx(Translate("scriptsdlg_cpp_252", "&Description:")));
  m_showInMenu->SetLabel(ToWx(Translate("scriptsdlg_cpp_253", "&Show in the 'Scripts' menu")));
  TranslateStandardButtons(m_ok, m_cancel, m_help);
}

void TEditScriptItem::OnInitDialog(wxInitDialogEvent& event) {
  // An entry can only be public while the public list is enabled and may
  // be written; the choice shows "Private" then, and the item itself
  // changes only with OK.
  const bool publicAllowed = list_->PublicWritable() && list_->UsePublicScripts();
  m_type->Enable(publicAllowed && mode_ == kNewEntry);
  m_type->SetSelection(item_->Public && publicAllowed ? 0 : 1);
  m_fileName->ChangeValue(ToWx(item_->FileName));
  m_description->ChangeValue(ToWx(item_->Description));
  m_showInMenu->SetValue(item_->ShowInMenu);
  m_fileName->SetFocus();
  event.Skip();
}

void TEditScriptItem::OnBrowse(wxCommandEvent&) {
  const bool isPublic = PublicChosen();
  const std::u16string& folder = isPublic ? list_->PublicFolder() : list_->PrivateFolder();
  wxFileDialog chooser(this, ToWx(Translate("scriptsdlg_cpp_273", "Select a script file")), ToWx(folder), "*.bas",
                       ToWx(Translate("scriptsdlg_cpp_274",
                                      "QuillonBasic files (*.cvl)|*.cvl|VBA files (*.bas)|*.bas|All files (*.*)|*.*")),
                       wxFD_OPEN, wxDefaultPosition, wxDefaultSize, "filedlg");
  if (chooser.ShowModal() != wxID_OK) return;
  m_fileName->SetValue(ToWx(list_->MakeRelativePath(FromWx(chooser.GetPath()), isPublic)));
}

void TEditScriptItem::EndModal(int code) {
  if (code == wxID_OK) {
    wxString fileName = m_fileName->GetValue();
    wxString description = m_description->GetValue();
    if (description.Trim(true).empty() || fileName.Trim(true).empty()) {
      wxQuillonMessageBox(Translate("scriptsdlg_cpp_240", "Filename and description must not be blank"), kAppName,
                          wxOK | wxICON_WARNING, this);
      return;
    }
    item_->Public = PublicChosen();
    item_->FileName = FromWx(m_fileName->GetValue());
    item_->Description = FromWx(m_description->GetValue());
    item_->ShowInMenu = m_showInMenu->GetValue();
  }
  TBaseDialog::EndModal(code);
}

}  // namespace ql::desktop
