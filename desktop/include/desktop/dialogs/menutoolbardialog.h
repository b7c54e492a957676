// The menus and toolbars dialog: every menu and toolbar definition of the
// menu configuration by name, with buttons to add a toolbar, edit a
// definition in the item editor, delete a toolbar the user added and reset
// a built-in definition to its defaults. It works on the configuration
// itself: additions, deletions and resets take effect when confirmed, and
// Cancel takes none back; the opener writes the configuration after OK.
#pragma once

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/statline.h>
#include <wx/stattext.h>

#include "desktop/dialogs/basedialog.h"
#include "desktop/menuconfig.h"

namespace ql::desktop {

inline constexpr wxWindowID kMenuToolbarDialogId = 1130;
inline constexpr wxWindowID kDefinitionListId = 1131;
inline constexpr wxWindowID kNewToolbarButtonId = 1132;
inline constexpr wxWindowID kEditDefinitionButtonId = 1133;
inline constexpr wxWindowID kDeleteButtonId = 1134;
inline constexpr wxWindowID kResetDefinitionButtonId = 1135;

class fbcMenuToolbarDlg : public TBaseDialog {
 public:
  explicit fbcMenuToolbarDlg(wxWindow* parent, wxWindowID id = kMenuToolbarDialogId,
                             const wxString& title = wxString::FromUTF8("Menus and Toolbars"),
                             const wxSize& size = wxSize(346, 306), long style = wxDEFAULT_DIALOG_STYLE);

 protected:
  wxListBox* m_list;
  wxButton* m_newToolbar;
  wxButton* m_edit;
  wxButton* m_delete;
  wxButton* m_reset;
  wxStaticText* m_note;
  wxStaticLine* m_line;
  wxButton* m_ok;
  wxButton* m_cancel;
  wxButton* m_help;
};

class TMenuToolbarDlg : public fbcMenuToolbarDlg {
 public:
  TMenuToolbarDlg(wxWindow* parent, TMenuConfig& config);

  // The list refilled from the configuration, the selected index kept
  // while it is still a line.
  void FillList();
  // Edit with a selection; Delete for a user's toolbar; Reset for a
  // built-in definition; New toolbar always.
  void UpdateButtons();
  // The first definition named as the selected line, or null.
  TMenuDefinition* GetSelectedDefinition();

  wxListBox* List() const { return m_list; }

 private:
  void OnListSelect(wxCommandEvent& event);
  void OnListDoubleClick(wxCommandEvent& event);
  void OnNewToolbar(wxCommandEvent& event);
  void OnEdit(wxCommandEvent& event);
  void OnDelete(wxCommandEvent& event);
  void OnReset(wxCommandEvent& event);

  TMenuConfig& config_;

  wxDECLARE_EVENT_TABLE();
};

}  // namespace ql::desktop
