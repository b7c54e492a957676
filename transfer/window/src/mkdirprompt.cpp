#include "ftwindow/mkdirprompt.h"

#include <wx/sizer.h>

namespace ql::xfer {

mkdirPrompt::mkdirPrompt(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                         const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style, "dialog") {
  SetSizeHints(wxDefaultSize, wxDefaultSize);
  auto* mainSizer = new wxBoxSizer(wxVERTICAL);
  auto* nameRow = new wxBoxSizer(wxHORIZONTAL);
  m_nameLabel = new wxStaticText(this, wxID_ANY, "New directory name:");
  m_nameLabel->Wrap(-1);
  nameRow->Add(m_nameLabel, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
  m_nameText = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0);
  m_nameText->SetMaxLength(0);
  nameRow->Add(m_nameText, 1, wxALL | wxALIGN_CENTER_VERTICAL, 5);
  mainSizer->Add(nameRow, 1, wxEXPAND, 5);
  auto* buttonRow = new wxBoxSizer(wxHORIZONTAL);
  m_okButton = new wxButton(this, wxID_ANY, "OK", wxDefaultPosition, wxDefaultSize, 0);
  buttonRow->Add(m_okButton, 0, wxALL, 5);
  mainSizer->Add(buttonRow, 1, wxEXPAND, 5);
  SetSizer(mainSizer);
  Layout();
  Centre(wxBOTH);
  m_nameText->Bind(wxEVT_TEXT, &mkdirPrompt::OnNameChanged, this);
  m_okButton->Bind(wxEVT_BUTTON, &mkdirPrompt::OnOk, this);
}

mkdirPrompt::~mkdirPrompt() {
  m_nameText->Unbind(wxEVT_TEXT, &mkdirPrompt::OnNameChanged, this);
  m_okButton->Unbind(wxEVT_BUTTON, &mkdirPrompt::OnOk, this);
}

MkdirPrompt::MkdirPrompt(wxWindow* parent, const wxString& label, const wxString& ok)
    : mkdirPrompt(parent, wxID_ANY, "Make New Directory", wxDefaultPosition, wxSize(320, 96), wxCAPTION) {
  m_nameLabel->SetLabel(label);
  m_okButton->SetLabel(ok);
  m_okButton->Disable();
  m_okButton->SetDefault();
  // The prompt has neither a cancel button nor a close box: Escape is the
  // way out, and makes nothing. Return confirms a name as OK does.
  Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
    const int key = event.GetKeyCode();
    if (key == WXK_ESCAPE && IsModal())
      EndModal(wxID_CANCEL);
    else if ((key == WXK_RETURN || key == WXK_NUMPAD_ENTER) && IsModal())
      Confirm();
    else
      event.Skip();
  });
}

void MkdirPrompt::OnNameChanged(wxCommandEvent& /*event*/) { m_okButton->Enable(!m_nameText->IsEmpty()); }

void MkdirPrompt::OnOk(wxCommandEvent& /*event*/) { Confirm(); }

void MkdirPrompt::Confirm() {
  if (!m_nameText->IsEmpty()) EndModal(0);
}

}  // namespace ql::xfer
