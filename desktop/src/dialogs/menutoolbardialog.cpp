/*
 * Shows the menu and toolbar definitions of a TMenuConfig and lets the user add, edit, delete or
 * reset them. The list box holds names alone: GetSelectedDefinition looks the chosen name up in
 * the configuration for each event, so no pointer is kept from one event to the next. Adding,
 * editing and deleting change the definitions and then call FillList to rebuild the rows, which
 * ends in UpdateButtons to match the buttons to the selection.
 */
#include "desktop/dialogs/menutoolbardialog.h"

#include <wx/sizer.h>

#include "desktop/dialogs/dialoglayout.h"
#include "desktop/dialogs/editmenudialog.h"
#include "desktop/translate.h"
#include "desktop/wxtext.h"

namespace ql::desktop {

fbcMenuToolbarDlg::fbcMenuToolbarDlg(wxWindow* parent, wxWindowID id, const wxString& title, const wxSize& size,
                                     long style)
    : TBaseDialog(parent, id, title, size, style) {
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* column = new wxBoxSizer(wxVERTICAL);
  m_list = new wxListBox(this, kDefinitionListId, wxDefaultPosition, wxSize(-1, 190), 0, nullptr, wxLB_SINGLE);
  m_list->SetMinSize(wxSize(-1, 190));
  column->Add(m_list, 0, wxEXPAND | wxALL, kDialogBorder);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  m_newToolbar = new wxButton(this, kNewToolbarButtonId, "&New toolbar");
  m_edit = new wxButton(this, kEditDefinitionButtonId, "&Edit...");
  m_delete = new wxButton(this, kDeleteButtonId, "&Delete...");
  m_reset = new wxButton(this, kResetDefinitionButtonId, "&Reset...");
  for (wxButton* button : {m_newToolbar, m_edit, m_delete, m_reset})
    buttons->Add(button, 0, wxLEFT | wxBOTTOM, kDialogBorder);
  // wxST_NO_AUTORESIZE keeps the empty note from shrinking to its text, and proportion 1 below
  // gives it the rest of the button row.
  m_note = new wxStaticText(this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, wxST_NO_AUTORESIZE);
  buttons->Add(m_note, 1, wxALL, kDialogBorder);
  column->Add(buttons, 0, wxEXPAND, 0);
  m_line = new wxStaticLine(this, wxID_ANY);
  column->Add(m_line, 0, wxEXPAND | wxALL, kDialogBorder);
  top->Add(column, 1, wxEXPAND, 0);
  top->Add(StandardButtonRow(this, m_ok, m_cancel, m_help), 0, wxALIGN_RIGHT, 0);
  FinishDialogLayout(this, top);
}

wxBEGIN_EVENT_TABLE(TMenuToolbarDlg, TBaseDialog)
  EVT_LISTBOX(kDefinitionListId, TMenuToolbarDlg::OnListSelect)
  EVT_LISTBOX_DCLICK(kDefinitionListId, TMenuToolbarDlg::OnListDoubleClick)
  EVT_BUTTON(kNewToolbarButtonId, TMenuToolbarDlg::OnNewToolbar)
  EVT_BUTTON(kEditDefinitionButtonId, TMenuToolbarDlg::OnEdit)
  EVT_BUTTON(kDeleteButtonId, TMenuToolbarDlg::OnDelete)
  EVT_BUTTON(kResetDefinitionButtonId, TMenuToolbarDlg::OnReset)
wxEND_EVENT_TABLE()

TMenuToolbarDlg::TMenuToolbarDlg(wxWindow* parent, TMenuConfig& config) : fbcMenuToolbarDlg(parent), config_(config) {
  m_settingsName = m_helpTopic = u"MenuToolbarDlg";
  SetTitle(ToWx(Translate("forms_h_809", "Menus and Toolbars")));
  m_newToolbar->SetLabel(ToWx(Translate("menucfgdlgs_cpp_28", "&New toolbar")));
  m_edit->SetLabel(ToWx(Translate("menucfgdlgs_cpp_29", "&Edit...")));
  m_delete->SetLabel(ToWx(Translate("menucfgdlgs_cpp_30", "&Delete...")));
  m_reset->SetLabel(ToWx(Translate("menucfgdlgs_cpp_31", "&Reset...")));
  TranslateStandardButtons(m_ok, m_cancel, m_help);
  // The translated labels can differ in width from those the layout was measured with, so the
  // window is fitted again.
  GetSizer()->Fit(this);
  FillList();
  UpdateButtons();
}

// Clear drops the selection, so the row number is taken first and set again if that row still
// exists. With three rows, deleting row 1 leaves row 1 selected, now showing the former row 2;
// deleting row 2 leaves a count of 2, so nothing is selected.
void TMenuToolbarDlg::FillList() {
  const int selected = m_list->GetSelection();
  m_list->Clear();
  for (const TMenuDefinition& definition : config_.Definitions()) m_list->Append(ToWx(definition.DefnName));
  if (selected != wxNOT_FOUND && static_cast<unsigned>(selected) < m_list->GetCount()) m_list->SetSelection(selected);
  // SetSelection sends no selection event, so OnListSelect does not run and the buttons are
  // updated here.
  UpdateButtons();
}

// Delete and Reset exclude each other: a user-defined entry can be deleted, any other entry can be
// reset. With no selection both are off, and so is Edit.
void TMenuToolbarDlg::UpdateButtons() {
  const TMenuDefinition* definition = GetSelectedDefinition();
  m_newToolbar->Enable();
  m_edit->Enable(definition != nullptr);
  m_delete->Enable(definition && definition->DefnUserDefined);
  m_reset->Enable(definition && !definition->DefnUserDefined);
}

// Returns null when no row is selected. Otherwise the pointer leads into the vector behind
// Definitions(), so it must not be used after an entry is added or erased.
TMenuDefinition* TMenuToolbarDlg::GetSelectedDefinition() {
  const int selected = m_list->GetSelection();
  if (selected == wxNOT_FOUND) return nullptr;
  return config_.FindDefinition(FromWx(m_list->GetString(selected)));
}

void TMenuToolbarDlg::OnListSelect(wxCommandEvent&) { UpdateButtons(); }

void TMenuToolbarDlg::OnListDoubleClick(wxCommandEvent& event) { OnEdit(event); }

void TMenuToolbarDlg::OnNewToolbar(wxCommandEvent&) {
  TMenuDefinition toolbar;
  toolbar.DefnType = kDefnToolbar;
  toolbar.DefnName = config_.MakeNewToolbarName();
  toolbar.DefnUserDefined = true;
  config_.Definitions().push_back(std::move(toolbar));
  FillList();
  // The toolbar was pushed to the back of the vector, so its row is the last one. This replaces
  // the selection FillList restored, and the buttons must then be updated again.
  m_list->SetSelection(static_cast<int>(m_list->GetCount()) - 1);
  UpdateButtons();
}

void TMenuToolbarDlg::OnEdit(wxCommandEvent&) {
  TMenuDefinition* definition = GetSelectedDefinition();
  if (!definition) return;
  {
    TEditMenuDlg editor(this, config_, *definition);
    editor.ShowModal();
  }
  // Runs whatever ShowModal returned. The editor works on the definition itself, so the name in
  // the row may be out of date.
  FillList();
}

void TMenuToolbarDlg::OnDelete(wxCommandEvent&) {
  const TMenuDefinition* definition = GetSelectedDefinition();
  if (!definition || !definition->DefnUserDefined) return;
  const std::u16string message = FillIn(Translate("menucfgdlgs_cpp_103", "Delete toolbar '%s'?"), u"%s",
                                        definition->DefnName);
  if (wxQuillonMessageBox(message, kAppName, wxOK | wxCANCEL | wxICON_QUESTION, this) != wxOK) return;
  auto& definitions = config_.Definitions();
  // The pointer's distance from data() is the entry's index: the fourth entry gives 3, and begin()
  // + 3 is erased. This needs FindDefinition to return an element of this same vector. After the
  // erase the pointer must not be used.
  definitions.erase(definitions.begin() + (definition - definitions.data()));
  FillList();
}

void TMenuToolbarDlg::OnReset(wxCommandEvent&) {
  const TMenuDefinition* definition = GetSelectedDefinition();
  if (!definition) return;
  // A copy, so the name does not depend on what ResetDefinition does to the entry it came from.
  const std::u16string name = definition->DefnName;
  const std::u16string message = Translate("menucfgdlgs_cpp_115", "Reset the menu '") + name +
                                 Translate("menucfgdlgs_cpp_115a", "' to it's default settings?");
  if (wxQuillonMessageBox(message, kAppName, wxOK | wxCANCEL | wxICON_QUESTION, this) != wxOK) return;
  config_.ResetDefinition(name);
}

}  // namespace ql::desktop
