// The entry editor of the script list: an entry's list (public or
// private), file name, description and whether the Scripts menu shows it.
#pragma once

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "desktop/dialogs/basedialog.h"
#include "desktop/scriptlist.h"

namespace ql::desktop {

inline constexpr wxWindowID kScriptTypeId = 1127;
inline constexpr wxWindowID kScriptFileNameId = 1095;
inline constexpr wxWindowID kScriptBrowseId = 1061;
inline constexpr wxWindowID kScriptDescriptionId = 1128;
inline constexpr wxWindowID kScriptShowInMenuId = 1129;

class fbcEditScriptItem : public TBaseDialog {
 public:
  explicit fbcEditScriptItem(wxWindow* parent, wxWindowID id = 1125,
                             const wxString& title = wxString::FromUTF8("Edit Script Entry"),
                             const wxSize& size = wxSize(395, 229),
                             long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX);

 protected:
  virtual void OnInitDialog(wxInitDialogEvent& event) { event.Skip(); }
  virtual void OnBrowse(wxCommandEvent& event) { event.Skip(); }

  wxStaticText* m_typeLabel;
  wxChoice* m_type;
  wxStaticText* m_fileNameLabel;
  wxTextCtrl* m_fileName;
  wxButton* m_browse;
  wxStaticText* m_descriptionLabel;
  wxTextCtrl* m_description;
  wxCheckBox* m_showInMenu;
  wxButton* m_ok;
  wxButton* m_cancel;
  wxButton* m_help;

 private:
  void InitDialogEvent(wxInitDialogEvent& event) { OnInitDialog(event); }
  void BrowseEvent(wxCommandEvent& event) { OnBrowse(event); }
};

// Edits the item in place: OK stores the controls into it, any other
// result leaves it as it was.
class TEditScriptItem : public fbcEditScriptItem {
 public:
  enum Mode { kNewEntry = 0, kExistingEntry = 1 };

  TEditScriptItem(wxWindow* parent, TScriptItem* item, int mode, TScriptList& list);

  // OK with a blank file name or description is refused with a warning and
  // the dialog stays open.
  void EndModal(int code) override;

 protected:
  void OnInitDialog(wxInitDialogEvent& event) override;
  void OnBrowse(wxCommandEvent& event) override;

 private:
  bool PublicChosen() const { return m_type->GetSelection() == 0; }

  TScriptList* list_;
  TScriptItem* item_;
  int mode_;
};

}  // namespace ql::desktop
