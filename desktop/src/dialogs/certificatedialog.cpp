#include "desktop/dialogs/certificatedialog.h"

#include <wx/button.h>
#include <wx/sizer.h>

#include "desktop/dialogs/connectdialogs.h"
#include "desktop/dialogs/dialoglayout.h"
#include "desktop/translate.h"
#include "desktop/wxtext.h"

namespace ql::desktop {
namespace {

constexpr char16_t kCandidateSeparator = u'\x0001';

}  // namespace

fbcSslSelectCertificate::fbcSslSelectCertificate(wxWindow* parent, wxWindowID id, const wxString& title,
                                                 const wxSize& size, long style)
    : TBaseDialog(parent, id, title, size, style) {
  auto* top = new wxBoxSizer(wxVERTICAL);
  m_certificates = new wxListBox(this, kCertificateListId, wxDefaultPosition, wxDefaultSize, 0, nullptr, wxLB_SINGLE);
  top->Add(m_certificates, 1, wxEXPAND | wxALL, kDialogBorder);
  top->Add(StandardButtonRow(this, m_ok, m_cancel, m_help), 0, wxEXPAND, 0);
  m_certificates->Bind(wxEVT_LISTBOX, &fbcSslSelectCertificate::SelectedEvent, this);
  m_certificates->Bind(wxEVT_LISTBOX_DCLICK, &fbcSslSelectCertificate::DoubleClickedEvent, this);
  FinishDialogLayout(this, top);
}

TSslSelectCertificate::TSslSelectCertificate(wxWindow* parent) : fbcSslSelectCertificate(parent) {
  m_settingsName = m_helpTopic = u"SslSelectCertificate";
  SetTitle(ToWx(Translate("forms_h_628", "Select SSL Certificate")));
  TranslateStandardButtons(m_ok, m_cancel, m_help);
}

void TSslSelectCertificate::SetCertificates(std::u16string_view list) {
  m_certificates->Clear();
  m_entries = ListUpToEmptyPiece(list, kCandidateSeparator);
  for (const std::u16string& entry : m_entries) m_certificates->Append(ToWx(GetCertificateDisplayName(entry)));
  if (!m_entries.empty()) m_certificates->SetSelection(0);
  m_ok->Enable(!m_entries.empty());
}

std::u16string TSslSelectCertificate::GetSelectedCertificate() const {
  const int selected = m_certificates->GetSelection();
  if (selected == wxNOT_FOUND || static_cast<size_t>(selected) >= m_entries.size()) return {};
  return m_entries[static_cast<size_t>(selected)];
}

std::u16string TSslSelectCertificate::GetCertificateDisplayName(std::u16string_view entry) {
  const size_t name = entry.find(u"CN=");
  if (name == std::u16string_view::npos) return std::u16string(entry);
  const std::u16string_view rest = entry.substr(name + 3);
  return std::u16string(rest.substr(0, rest.find(u',')));
}

void TSslSelectCertificate::OnCertificateSelected(wxCommandEvent& event) {
  m_ok->Enable(m_certificates->GetSelection() != wxNOT_FOUND);
  event.Skip();
}

void TSslSelectCertificate::OnCertificateDoubleClicked(wxCommandEvent& event) {
  event.Skip();
  if (m_certificates->GetSelection() != wxNOT_FOUND) EndModal(wxID_OK);
}

}  // namespace ql::desktop
