// The help diagnostics dialog: the help topic about to be opened, for help
// authors, with a button that copies it to the clipboard.
#pragma once

#include <string>

#include "desktop/dialogs/helpdiagdialog.h"

namespace ql::desktop {

class THelpDiagDlg : public fbcHelpDiagDlg {
 public:
  THelpDiagDlg(wxWindow* parent, const std::u16string& topic);

  std::u16string Topic() const;

 protected:
  // Names the dialog "HelpDiagDlg", selects the whole topic and copies it.
  void OnCopy(wxCommandEvent& event) override { OnCopyToClipboard(event); }
  void OnCopyToClipboard(wxCommandEvent& event);
};

}  // namespace ql::desktop
