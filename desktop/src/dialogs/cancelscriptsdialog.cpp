#include "desktop/dialogs/cancelscriptsdialog.h"

#include <wx/sizer.h>

#include <algorithm>
#include <iterator>

#include "desktop/dialogs/dialoglayout.h"
#include "desktop/translate.h"
#include "desktop/wxtext.h"

namespace ql::desktop {

fbcCancelScriptsDlg::fbcCancelScriptsDlg(wxWindow* parent, wxWindowID id, const wxString& title, const wxSize& size,
                                         long style)
    : TBaseDialog(parent, id, title, size, style) {
  auto* top = new wxBoxSizer(wxVERTICAL);
  m_prompt = new wxStaticText(this, wxID_ANY, "Select scripts to cancel:");
  top->Add(m_prompt, 0, wxLEFT | wxRIGHT | wxTOP, kDialogBorder);
  m_list = new wxListBox(this, kCancelScriptsListId, wxDefaultPosition, wxDefaultSize, 0, nullptr, wxLB_EXTENDED);
  top->Add(m_list, 1, wxEXPAND | wxALL, kDialogBorder);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  m_cancelScripts = new wxButton(this, kCancelScriptsButtonId, "C&ancel script(s)");
  m_cancelScripts->SetDefault();
  m_cancelScripts->Disable();
  row->Add(m_cancelScripts, 0, wxLEFT | wxTOP | wxBOTTOM, kDialogBorder);
  m_close = new wxButton(this, wxID_CANCEL, "Cl&ose");
  row->Add(m_close, 0, wxLEFT | wxTOP | wxBOTTOM, kDialogBorder);
  m_help = new wxButton(this, wxID_HELP, "&Help");
  row->Add(m_help, 0, wxALL, kDialogBorder);
  top->Add(row, 0, wxEXPAND, 0);
  Bind(wxEVT_LISTBOX, &fbcCancelScriptsDlg::ListSelectEvent, this, kCancelScriptsListId);
  Bind(wxEVT_BUTTON, &fbcCancelScriptsDlg::CancelScriptsEvent, this, kCancelScriptsButtonId);
  FinishDialogLayout(this, top);
  CentreOnScreen(wxBOTH);
}

TCancelScriptsDlg::TCancelScriptsDlg(wxWindow* parent, const std::vector<ActiveScriptRecordW>& scripts)
    : fbcCancelScriptsDlg(parent), Scripts(&scripts) {
  m_settingsName = m_helpTopic = u"CancelScriptsDlg";
  SetTitle(ToWx(Translate("forms_h_964", "Cancel Scripts")));
  m_prompt->SetLabel(ToWx(Translate("dialogs_cpp_622", "Select scripts to cancel:")));
  m_cancelScripts->SetLabel(ToWx(Translate("dialogs_cpp_623", "C&ancel script(s)")));
  m_close->SetLabel(ToWx(Translate("dialogs_cpp_340", "&Close")));
  m_list->Clear();
  for (const ActiveScriptRecordW& record : *Scripts) {
    // The name up to its terminator, which the record need not hold.
    const char16_t* end = std::find(std::begin(record.name), std::end(record.name), u'\0');
    m_list->Append(ToWx(std::u16string_view(record.name, static_cast<size_t>(end - record.name))));
  }
}

void TCancelScriptsDlg::OnListSelect(wxCommandEvent& event) {
  wxArrayInt selections;
  m_cancelScripts->Enable(m_list->GetSelections(selections) > 0);
  event.Skip();
}

void TCancelScriptsDlg::OnCancelScripts(wxCommandEvent&) {
  Selected.clear();
  wxArrayInt selections;
  m_list->GetSelections(selections);
  std::sort(selections.begin(), selections.end());
  for (const int index : selections)
    if (index >= 0 && static_cast<size_t>(index) < Scripts->size()) Selected.push_back((*Scripts)[index].handle);
  EndModal(kCancelScriptsButtonId);
}

}  // namespace ql::desktop
