// The choice of a TLS client certificate among the candidates a comms
// module found: each listed by its common name, the full entry handed back.
#pragma once

#include <wx/button.h>
#include <wx/listbox.h>

#include <string>
#include <vector>

#include "desktop/dialogs/basedialog.h"

namespace ql::desktop {

inline constexpr wxWindowID kCertificateListId = 1107;

class fbcSslSelectCertificate : public TBaseDialog {
 public:
  explicit fbcSslSelectCertificate(wxWindow* parent, wxWindowID id = 1106,
                                   const wxString& title = wxString::FromUTF8("Select SSL Certificate"),
                                   const wxSize& size = wxSize(292, 248), long style = wxDEFAULT_DIALOG_STYLE);

 protected:
  virtual void OnCertificateSelected(wxCommandEvent& event) { event.Skip(); }
  virtual void OnCertificateDoubleClicked(wxCommandEvent& event) { event.Skip(); }

  wxListBox* m_certificates;
  wxButton* m_ok;
  wxButton* m_cancel;
  wxButton* m_help;

 private:
  void SelectedEvent(wxCommandEvent& event) { OnCertificateSelected(event); }
  void DoubleClickedEvent(wxCommandEvent& event) { OnCertificateDoubleClicked(event); }
};

class TSslSelectCertificate : public fbcSslSelectCertificate {
 public:
  explicit TSslSelectCertificate(wxWindow* parent);

  // The candidates separated by U+0001, up to the first empty one; the
  // first is selected.
  void SetCertificates(std::u16string_view list);
  // The full entry of the selected line; empty when none is.
  std::u16string GetSelectedCertificate() const;
  // The text after the first "CN=" up to the next ",", else the whole
  // entry.
  static std::u16string GetCertificateDisplayName(std::u16string_view entry);

 protected:
  void OnCertificateSelected(wxCommandEvent& event) override;
  void OnCertificateDoubleClicked(wxCommandEvent& event) override;

 private:
  std::vector<std::u16string> m_entries;
};

}  // namespace ql::desktop
