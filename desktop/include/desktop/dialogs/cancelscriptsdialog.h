// The scripts running in a session by name, of which the user picks those
// to cancel.
#pragma once

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/stattext.h>

#include <cstdint>
#include <vector>

#include "api/pluginexports.h"
#include "desktop/dialogs/basedialog.h"

namespace ql::desktop {

inline constexpr wxWindowID kCancelScriptsListId = 1165;
inline constexpr wxWindowID kCancelScriptsButtonId = 5100;

class fbcCancelScriptsDlg : public TBaseDialog {
 public:
  explicit fbcCancelScriptsDlg(wxWindow* parent, wxWindowID id = 1164,
                               const wxString& title = wxString::FromUTF8("Cancel Scripts"),
                               const wxSize& size = wxSize(350, 258), long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);

 protected:
  virtual void OnListSelect(wxCommandEvent& event) { event.Skip(); }
  virtual void OnCancelScripts(wxCommandEvent& event) { event.Skip(); }

  wxStaticText* m_prompt;
  wxListBox* m_list;
  wxButton* m_cancelScripts;
  wxButton* m_close;
  wxButton* m_help;

 private:
  void ListSelectEvent(wxCommandEvent& event) { OnListSelect(event); }
  void CancelScriptsEvent(wxCommandEvent& event) { OnCancelScripts(event); }
};

// Lists the records by name, entry i for record i. Confirming ends the
// modal run with kCancelScriptsButtonId and leaves the handles of the
// selected entries in Selected, in index order; Close or the close box
// end it with 5101 and leave Selected empty.
class TCancelScriptsDlg : public fbcCancelScriptsDlg {
 public:
  // The records must outlive the modal run.
  TCancelScriptsDlg(wxWindow* parent, const std::vector<ActiveScriptRecordW>& scripts);

  wxListBox* List() const { return m_list; }

  const std::vector<ActiveScriptRecordW>* Scripts;
  std::vector<uint64_t> Selected;

 protected:
  void OnListSelect(wxCommandEvent& event) override;
  void OnCancelScripts(wxCommandEvent& event) override;
};

}  // namespace ql::desktop
