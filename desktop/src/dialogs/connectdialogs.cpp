#include "desktop/dialogs/connectdialogs.h"

#include <wx/button.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "desktop/dialogs/dialoglayout.h"
#include "desktop/translate.h"
#include "desktop/wxtext.h"

namespace ql::desktop {
namespace {

void FillHostBox(wxComboBox& box, std::u16string_view list) {
  box.Clear();
  box.SetValue(wxString());
  for (const std::u16string& host : ListUpToEmptyPiece(list, u',')) box.Append(ToWx(host));
}

void SetEntry(wxTextEntry& entry, std::u16string_view text, uint64_t capacity) {
  entry.ChangeValue(ToWx(text));
  LimitToCapacity(entry, capacity);
}

}  // namespace

std::vector<std::u16string> ListUpToEmptyPiece(std::u16string_view list, char16_t separator) {
  std::vector<std::u16string> pieces;
  if (list.empty()) return pieces;
  size_t start = 0;
  for (;;) {
    const size_t end = list.find(separator, start);
    const std::u16string_view piece = list.substr(start, end == std::u16string_view::npos ? end : end - start);
    if (piece.empty()) break;
    pieces.emplace_back(piece);
    if (end == std::u16string_view::npos) break;
    start = end + 1;
  }
  return pieces;
}

void LimitToCapacity(wxTextEntry& entry, uint64_t capacity) {
  entry.SetMaxLength(capacity > 1 ? static_cast<unsigned long>(capacity - 1) : 0);
}

// ---- telnet host ----------------------------------------------------------------

fbcTelnetConnectDlg::fbcTelnetConnectDlg(wxWindow* parent, wxWindowID id, const wxString& title, const wxSize& size,
                                         long style)
    : TBaseDialog(parent, id, title, size, style) {
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* hostRow = new wxBoxSizer(wxHORIZONTAL);
  m_hostLabel = new wxStaticText(this, wxID_ANY, "Host:", wxDefaultPosition, wxDefaultSize, wxST_NO_AUTORESIZE);
  m_hostLabel->Wrap(-1);
  hostRow->Add(m_hostLabel, 0, wxALIGN_CENTER_VERTICAL | wxALL, kDialogBorder);
  m_host = new wxComboBox(this, kHostBoxId, wxString(), wxDefaultPosition, wxDefaultSize, 0, nullptr, wxCB_DROPDOWN);
  hostRow->Add(m_host, 1, wxEXPAND | wxALL, kDialogBorder);
  top->Add(hostRow, 0, wxEXPAND | wxALL, kDialogBorder);
  top->Add(StandardButtonRow(this, m_ok, m_cancel, m_help), 0, wxEXPAND, 0);
  FinishDialogLayout(this, top);
}

TTelnetConnectDlg::TTelnetConnectDlg(wxWindow* parent) : fbcTelnetConnectDlg(parent) {
  m_settingsName = m_helpTopic = u"TelnetConnectDlg";
  SetTitle(ToWx(Translate("forms_h_563", "Telnet Connect")));
  m_hostLabel->SetLabel(ToWx(Translate("dialogs_cpp_625", "Host:")));
  TranslateStandardButtons(m_ok, m_cancel, m_help);
}

void TTelnetConnectDlg::SetHostList(std::u16string_view list) { FillHostBox(*m_host, list); }

void TTelnetConnectDlg::SetHost(std::u16string_view host, uint64_t capacity) { SetEntry(*m_host, host, capacity); }

std::u16string TTelnetConnectDlg::GetHost() const { return FromWx(m_host->GetValue()); }

// ---- SSH login ------------------------------------------------------------------

fbcSshConnect1Dlg::fbcSshConnect1Dlg(wxWindow* parent, wxWindowID id, const wxString& title, const wxSize& size,
                                     long style)
    : TBaseDialog(parent, id, title, size, style) {
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* grid = new wxFlexGridSizer(3, 2, 0, 0);
  grid->AddGrowableCol(1);
  grid->SetFlexibleDirection(wxHORIZONTAL);
  const auto label = [&](const char* text) {
    auto* control = new wxStaticText(this, wxID_ANY, text);
    control->Wrap(-1);
    grid->Add(control, 0, wxALIGN_CENTER_VERTICAL | wxALL, kDialogBorder);
    return control;
  };
  m_hostLabel = label("Host:");
  m_host = new wxComboBox(this, kHostBoxId, wxString(), wxDefaultPosition, wxDefaultSize, 0, nullptr, wxCB_DROPDOWN);
  grid->Add(m_host, 0, wxEXPAND | wxALL, kDialogBorder);
  m_userLabel = label("User name:");
  m_user = new wxTextCtrl(this, kUserEntryId, wxString());
  grid->Add(m_user, 0, wxEXPAND | wxALL, kDialogBorder);
  m_passwordLabel = label("Password:");
  m_password = new wxTextCtrl(this, kPasswordEntryId, wxString(), wxDefaultPosition, wxDefaultSize, wxTE_PASSWORD);
  grid->Add(m_password, 0, wxEXPAND | wxALL, kDialogBorder);
  top->Add(grid, 0, wxEXPAND | wxALL, kDialogBorder);
  top->Add(StandardButtonRow(this, m_ok, m_cancel, m_help), 0, wxEXPAND, 0);
  Bind(wxEVT_INIT_DIALOG, &fbcSshConnect1Dlg::InitDialogEvent, this);
  FinishDialogLayout(this, top);
}

TSshConnect1Dlg::TSshConnect1Dlg(wxWindow* parent) : fbcSshConnect1Dlg(parent) {
  m_settingsName = m_helpTopic = u"SshConnect1Dlg";
  SetTitle(ToWx(Translate("forms_h_597", "SSH Connect")));
  m_hostLabel->SetLabel(ToWx(Translate("dialogs_cpp_625", "Host:")));
  m_userLabel->SetLabel(ToWx(Translate("dialogs_cpp_550", "User name:")));
  m_passwordLabel->SetLabel(ToWx(Translate("dialogs_cpp_551", "Password:")));
  TranslateStandardButtons(m_ok, m_cancel, m_help);
}

void TSshConnect1Dlg::SetHostList(std::u16string_view list) { FillHostBox(*m_host, list); }
void TSshConnect1Dlg::SetHost(std::u16string_view host, uint64_t capacity) { SetEntry(*m_host, host, capacity); }
void TSshConnect1Dlg::SetUser(std::u16string_view user, uint64_t capacity) { SetEntry(*m_user, user, capacity); }
void TSshConnect1Dlg::SetPassword(std::u16string_view password, uint64_t capacity) {
  SetEntry(*m_password, password, capacity);
}
std::u16string TSshConnect1Dlg::GetHost() const { return FromWx(m_host->GetValue()); }
std::u16string TSshConnect1Dlg::GetUser() const { return FromWx(m_user->GetValue()); }
std::u16string TSshConnect1Dlg::GetPassword() const { return FromWx(m_password->GetValue()); }

void TSshConnect1Dlg::OnInitDialog(wxInitDialogEvent& event) {
  if (m_host->GetValue().empty())
    m_host->SetFocus();
  else if (m_user->GetValue().empty())
    m_user->SetFocus();
  else if (m_password->GetValue().empty())
    m_password->SetFocus();
  event.Skip();
}

// ---- SSH keyboard-interactive answer --------------------------------------------

fbcSshConnect2Dlg::fbcSshConnect2Dlg(wxWindow* parent, wxWindowID id, const wxString& title, const wxSize& size,
                                     long style)
    : TBaseDialog(parent, id, title, size, style) {
  auto* top = new wxBoxSizer(wxVERTICAL);
  m_prompt = new wxTextCtrl(this, kPromptTextId, wxString(), wxDefaultPosition, wxSize(-1, 70),
                            wxTE_MULTILINE | wxTE_READONLY | wxTE_WORDWRAP);
  m_prompt->SetMinSize(wxSize(-1, 70));
  m_prompt->SetForegroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNTEXT));
  m_prompt->SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE));
  top->Add(m_prompt, 0, wxEXPAND | wxALL, kDialogBorder);
  m_plainAnswer = new wxTextCtrl(this, kPlainAnswerId, wxString());
  top->Add(m_plainAnswer, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, kDialogBorder);
  m_hiddenAnswer = new wxTextCtrl(this, kHiddenAnswerId, wxString(), wxDefaultPosition, wxDefaultSize, wxTE_PASSWORD);
  top->Add(m_hiddenAnswer, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, kDialogBorder);
  top->Add(StandardButtonRow(this, m_ok, m_cancel, m_help), 0, wxEXPAND, 0);
  Bind(wxEVT_INIT_DIALOG, &fbcSshConnect2Dlg::InitDialogEvent, this);
  FinishDialogLayout(this, top);
}

TSshConnect2Dlg::TSshConnect2Dlg(wxWindow* parent) : fbcSshConnect2Dlg(parent), m_answer(m_plainAnswer) {
  m_settingsName = m_helpTopic = u"SshConnect2Dlg";
  SetTitle(ToWx(Translate("forms_h_597", "SSH Connect")));
  TranslateStandardButtons(m_ok, m_cancel, m_help);
  m_hiddenAnswer->Hide();
}

void TSshConnect2Dlg::SetPrompt(std::u16string_view prompt) { m_prompt->ChangeValue(ToWx(prompt)); }

void TSshConnect2Dlg::UseHiddenAnswer(bool hidden) {
  m_answer = hidden ? m_hiddenAnswer : m_plainAnswer;
  m_plainAnswer->Show(!hidden);
  m_hiddenAnswer->Show(hidden);
  Layout();
}

void TSshConnect2Dlg::SetAnswer(std::u16string_view answer, uint64_t capacity) {
  SetEntry(*m_answer, answer, capacity);
}

std::u16string TSshConnect2Dlg::GetAnswer() const { return FromWx(m_answer->GetValue()); }

void TSshConnect2Dlg::OnInitDialog(wxInitDialogEvent& event) {
  m_answer->SetFocus();
  event.Skip();
}

}  // namespace ql::desktop
