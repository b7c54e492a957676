// The About dialog: the program's icon, its name and version, and OK.
#pragma once

#include <wx/dialog.h>

namespace ql::monitor {

class CAboutDlg : public wxDialog {
 public:
  explicit CAboutDlg(wxWindow* parent);
};

}  // namespace ql::monitor
