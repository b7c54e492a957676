// Saving the script list from the desktop's windows: a list file that
// cannot be written is reported in the desktop's message box.
#include <wx/msgdlg.h>

#include "desktop/dialogs/basedialog.h"
#include "desktop/scriptlist.h"
#include "desktop/translate.h"

namespace ql::desktop {

void TScriptList::Save(wxWindow* parent) {
  Save([parent](const std::u16string& path) {
    wxQuillonMessageBox(FillIn(Translate("scriptlist_cpp_113", "Error: could not write to '%s'"), u"%s", path),
                        kAppName, wxOK | wxICON_ERROR, parent);
  });
}

}  // namespace ql::desktop
