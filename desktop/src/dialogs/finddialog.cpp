#include "desktop/dialogs/finddialog.h"

#include <wx/statbox.h>

#include "desktop/dialogs/dialoglayout.h"
#include "desktop/translate.h"
#include "desktop/wxtext.h"

namespace ql::desktop {

fbcFindTextDlg::fbcFindTextDlg(wxWindow* parent, wxWindowID id, const wxString& title, const wxSize& size, long style)
    : TBaseDialog(parent, id, title, size, style) {
  auto* top = new wxBoxSizer(wxVERTICAL);

  auto* textRow = new wxBoxSizer(wxHORIZONTAL);
  m_label = new wxStaticText(this, wxID_ANY, "&Text to find:");
  textRow->Add(m_label, 0, wxALIGN_CENTER_VERTICAL | wxALL, kDialogBorder);
  m_text = new wxTextCtrl(this, kFindTextBoxId, wxEmptyString);
  textRow->Add(m_text, 1, wxEXPAND | wxALL, kDialogBorder);
  top->Add(textRow, 0, wxEXPAND, 0);

  auto* optionsRow = new wxBoxSizer(wxHORIZONTAL);
  m_optionsGroup = new wxStaticBoxSizer(wxVERTICAL, this, "Options");
  wxStaticBox* options = m_optionsGroup->GetStaticBox();
  m_matchCase = new wxCheckBox(options, kFindMatchCaseId, "&Match case");
  m_wholeWords = new wxCheckBox(options, kFindWholeWordsId, "&Whole words only");
  m_excludeHistory = new wxCheckBox(options, kFindExcludeHistoryId, "E&xclude history");
  for (wxCheckBox* box : {m_matchCase, m_wholeWords, m_excludeHistory})
    m_optionsGroup->Add(box, 0, wxALL, kDialogBorder);
  optionsRow->Add(m_optionsGroup, 1, wxEXPAND | wxALL, kDialogBorder);

  auto* column = new wxBoxSizer(wxVERTICAL);
  m_directionGroup = new wxStaticBoxSizer(wxVERTICAL, this, "Direction");
  m_forward = new wxRadioButton(m_directionGroup->GetStaticBox(), kFindForwardId, "F&orward", wxDefaultPosition,
                                wxDefaultSize, wxRB_GROUP);
  m_backward = new wxRadioButton(m_directionGroup->GetStaticBox(), kFindBackwardId, "&Backward");
  m_directionGroup->Add(m_forward, 0, wxALL, kDialogBorder);
  m_directionGroup->Add(m_backward, 0, wxALL, kDialogBorder);
  column->Add(m_directionGroup, 0, wxEXPAND | wxALL, kDialogBorder);
  m_searchGroup = new wxStaticBoxSizer(wxVERTICAL, this, "Search");
  m_entireRegion = new wxRadioButton(m_searchGroup->GetStaticBox(), kFindEntireRegionId, "&Entire region",
                                     wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
  m_fromPosition = new wxRadioButton(m_searchGroup->GetStaticBox(), kFindFromPositionId, "F&rom current position");
  m_searchGroup->Add(m_entireRegion, 0, wxALL, kDialogBorder);
  m_searchGroup->Add(m_fromPosition, 0, wxALL, kDialogBorder);
  column->Add(m_searchGroup, 1, wxEXPAND | wxALL, kDialogBorder);
  optionsRow->Add(column, 1, wxEXPAND, 0);
  top->Add(optionsRow, 1, wxEXPAND, 0);

  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  m_find = new wxButton(this, kFindButtonId, "&Find");
  m_find->SetDefault();
  m_close = new wxButton(this, kFindCloseButtonId, "&Cancel");
  m_help = new wxButton(this, wxID_HELP, "&Help");
  buttons->Add(m_find, 0, wxTOP | wxBOTTOM | wxLEFT, kDialogBorder);
  buttons->Add(m_close, 0, wxTOP | wxBOTTOM | wxLEFT, kDialogBorder);
  buttons->Add(m_help, 0, wxALL, kDialogBorder);
  top->Add(buttons, 0, wxEXPAND, 0);

  Bind(wxEVT_BUTTON, &fbcFindTextDlg::FindEvent, this, kFindButtonId);
  FinishDialogLayout(this, top);
  CentreOnParent();
}

TFindTextDlg::TFindTextDlg(wxWindow* parent) : fbcFindTextDlg(parent) {
  m_settingsName = m_helpTopic = u"FindTextDlg";
  SetTitle(ToWx(Translate("forms_h_336", "Find Text")));
  m_label->SetLabel(ToWx(Translate("dialogs_cpp_267", "&Text to find:")));
  m_optionsGroup->GetStaticBox()->SetLabel(ToWx(Translate("dialogs_cpp_268", "Options")));
  m_matchCase->SetLabel(ToWx(Translate("dialogs_cpp_269", "&Match case")));
  m_wholeWords->SetLabel(ToWx(Translate("dialogs_cpp_270", "&Whole words only")));
  m_excludeHistory->SetLabel(ToWx(Translate("dialogs_cpp_271", "E&xclude history")));
  m_directionGroup->GetStaticBox()->SetLabel(ToWx(Translate("dialogs_cpp_272", "Direction")));
  m_forward->SetLabel(ToWx(Translate("dialogs_cpp_273", "F&orward")));
  m_backward->SetLabel(ToWx(Translate("dialogs_cpp_274", "&Backward")));
  m_searchGroup->GetStaticBox()->SetLabel(ToWx(Translate("dialogs_cpp_275", "Search")));
  m_entireRegion->SetLabel(ToWx(Translate("dialogs_cpp_276", "&Entire region")));
  m_fromPosition->SetLabel(ToWx(Translate("dialogs_cpp_277", "F&rom current position")));
  m_find->SetLabel(ToWx(Translate("dialogs_cpp_278", "&Find")));
  m_close->SetLabel(ToWx(Translate("dialogs_cpp_340", "&Close")));
  m_help->SetLabel(ToWx(Translate("dialogs_cpp_248", "&Help")));
}

std::u16string TFindTextDlg::GetText() const { return FromWx(m_text->GetValue()); }

void TFindTextDlg::OnFind(wxCommandEvent&) {
  if (m_text->GetValue().empty()) {
    wxQuillonMessageBox(Translate("dialogs_h_119", "Search text cannot be blank"), kAppName, wxOK | wxICON_EXCLAMATION,
                        this);
    return;
  }
  EndModal(kFindButtonId);
}

}  // namespace ql::desktop
