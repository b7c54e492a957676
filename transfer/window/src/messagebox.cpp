#include "ftwindow/messagebox.h"

#include <wx/debug.h>
#include <wx/msgdlg.h>

#include "ftwindow/filelistfiller.h"
#include "xfer/ftsession.h"

namespace ql::xfer {
namespace {

// Every icon bit of the toolkit, wxICON_NONE among them.
constexpr long kIconMask = 0x40F00;

}  // namespace

long MessageBoxStyle(long style) {
  if (style & kIconMask) return style;
  return style | ((style & wxYES) ? wxICON_QUESTION : wxICON_INFORMATION);
}

int MessageBoxAnswer(int answer) {
  switch (answer) {
    case wxID_OK: return wxOK;
    case wxID_CANCEL: return wxCANCEL;
    case wxID_YES: return wxYES;
    case wxID_NO: return wxNO;
    default: wxFAIL_MSG("unexpected return code from wxMessageDialog"); return wxCANCEL;
  }
}

int wxQuillonMessageBox(const wxString& message, const wxString& caption, long style, wxWindow* parent) {
  wxMessageDialog dialog(parent, message, caption, MessageBoxStyle(style));
  const MessageBoxLabels& labels = ButtonLabels();
  dialog.SetYesNoCancelLabels(ToWxText(labels.yes), ToWxText(labels.no), ToWxText(labels.cancel));
  return MessageBoxAnswer(dialog.ShowModal());
}

}  // namespace ql::xfer
