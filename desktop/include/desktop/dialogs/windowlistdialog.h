// The window list: the titles of the open sessions in tab order, from
// which the user makes one the current session.
#pragma once

#include <wx/button.h>
#include <wx/listbox.h>

#include "desktop/dialogs/basedialog.h"

namespace ql::desktop {

inline constexpr wxWindowID kWindowListId = 1159;
// The buttons of the window list and the cancel-scripts dialog, and their
// modal results.
inline constexpr wxWindowID kSelectButtonId = 5100;
inline constexpr wxWindowID kCloseButtonId = 5101;

class fbcWindowListDlg : public TBaseDialog {
 public:
  explicit fbcWindowListDlg(wxWindow* parent, wxWindowID id = 1158, const wxString& title = wxString::FromUTF8("Windows"),
                            const wxSize& size = wxSize(290, 308), long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);

 protected:
  virtual void OnListDClick(wxCommandEvent& event) { event.Skip(); }

  wxListBox* m_list;
  wxButton* m_select;
  wxButton* m_close;

 private:
  void ListDClickEvent(wxCommandEvent& event) { OnListDClick(event); }
};

// The caller appends the titles, selects the current one and runs it
// modally: kSelectButtonId after Select or a double click, else
// kCloseButtonId.
class TWindowListDlg : public fbcWindowListDlg {
 public:
  explicit TWindowListDlg(wxWindow* parent);

  wxListBox* List() const { return m_list; }

 protected:
  void OnListDClick(wxCommandEvent& event) override;
};

}  // namespace ql::desktop
