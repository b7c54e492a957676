// The layout that names the help topic about to be opened, with a button
// that copies the name; its texts are English in every interface language.
#pragma once

#include <wx/button.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "desktop/dialogs/basedialog.h"

namespace ql::desktop {

inline constexpr wxWindowID kHelpTopicTextId = 1162;
inline constexpr wxWindowID kCopyTopicButtonId = 1163;

class fbcHelpDiagDlg : public TBaseDialog {
 public:
  explicit fbcHelpDiagDlg(wxWindow* parent, wxWindowID id = 1160,
                          const wxString& title = wxString::FromUTF8("Help Diagnostics"),
                          const wxSize& size = wxSize(313, 141), long style = wxDEFAULT_DIALOG_STYLE);

 protected:
  virtual void OnCopy(wxCommandEvent& event) { event.Skip(); }

  wxStaticText* m_label;
  wxTextCtrl* m_topic;
  wxButton* m_ok;
  wxButton* m_copy;

 private:
  void CopyEvent(wxCommandEvent& event) { OnCopy(event); }
};

}  // namespace ql::desktop
