// The "Make New Directory" prompt of the transfer window: the layout
// (mkdirPrompt: a label, the name entry, OK) and its behaviour (MkdirPrompt:
// OK only with a name, the modal result 0 only through OK or Return).
#pragma once

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace ql::xfer {

class mkdirPrompt : public wxDialog {
 public:
  mkdirPrompt(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos, const wxSize& size,
              long style);
  ~mkdirPrompt() override;

 protected:
  virtual void OnNameChanged(wxCommandEvent& event) { event.Skip(); }
  virtual void OnOk(wxCommandEvent& event) { event.Skip(); }

  wxStaticText* m_nameLabel;
  wxTextCtrl* m_nameText;
  wxButton* m_okButton;
};

class MkdirPrompt : public mkdirPrompt {
 public:
  // `label` and `ok` are the window's translations of the label and the
  // button.
  MkdirPrompt(wxWindow* parent, const wxString& label, const wxString& ok);

  // The name as typed, blanks and all.
  wxString GetValue() const { return m_nameText->GetValue(); }

 protected:
  friend class MkdirPromptProbe;
  void OnNameChanged(wxCommandEvent& event) override;
  void OnOk(wxCommandEvent& event) override;

 private:
  // Ends the prompt with 0 when a name is there.
  void Confirm();
};

}  // namespace ql::xfer
