// The find text dialog: the text to search a session's display for and
// the search's options (match case, whole words only, exclude the
// history, the direction and where the search starts). The caller fills
// the controls, shows it and reads them back; the dialog itself only
// refuses an empty text. A layout (fbcFindTextDlg: the controls with fixed
// ids and English texts) and a behaviour class (TFindTextDlg: the
// translated texts, the settings name and the check of the text).
#pragma once

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <string>

#include "desktop/dialogs/basedialog.h"

namespace ql::desktop {

inline constexpr wxWindowID kFindTextDlgId = 1063;
inline constexpr wxWindowID kFindTextBoxId = 1064;
inline constexpr wxWindowID kFindMatchCaseId = 1065;
inline constexpr wxWindowID kFindWholeWordsId = 1066;
inline constexpr wxWindowID kFindExcludeHistoryId = 1067;
inline constexpr wxWindowID kFindForwardId = 1068;
inline constexpr wxWindowID kFindBackwardId = 1069;
inline constexpr wxWindowID kFindEntireRegionId = 1070;
inline constexpr wxWindowID kFindFromPositionId = 1071;
// The Find and Close buttons, which are also the dialog's answers, and
// Help: the toolkit's own OK, Cancel and Help ids (5100, 5101, 5009), so
// that Escape and the close box answer as Close does.
inline constexpr wxWindowID kFindButtonId = wxID_OK;
inline constexpr wxWindowID kFindCloseButtonId = wxID_CANCEL;

class fbcFindTextDlg : public TBaseDialog {
 public:
  explicit fbcFindTextDlg(wxWindow* parent, wxWindowID id = kFindTextDlgId,
                          const wxString& title = wxString::FromUTF8("Find Text"),
                          const wxSize& size = wxSize(437, 261), long style = wxDEFAULT_DIALOG_STYLE);

 protected:
  virtual void OnFind(wxCommandEvent& event) { event.Skip(); }

  wxTextCtrl* m_text;
  wxButton* m_find;
  wxButton* m_close;
  wxButton* m_help;
  wxStaticText* m_label;
  wxStaticBoxSizer* m_optionsGroup;
  wxCheckBox* m_matchCase;
  wxCheckBox* m_wholeWords;
  wxCheckBox* m_excludeHistory;
  wxStaticBoxSizer* m_directionGroup;
  wxRadioButton* m_forward;
  wxRadioButton* m_backward;
  wxStaticBoxSizer* m_searchGroup;
  wxRadioButton* m_entireRegion;
  wxRadioButton* m_fromPosition;

 private:
  void FindEvent(wxCommandEvent& event) { OnFind(event); }
};

// Answers kFindButtonId after Find with a text that is not empty (blanks
// are a text), else kFindCloseButtonId.
class TFindTextDlg : public fbcFindTextDlg {
 public:
  explicit TFindTextDlg(wxWindow* parent);

  std::u16string GetText() const;

  wxTextCtrl* TextBox() const { return m_text; }
  wxCheckBox* MatchCase() const { return m_matchCase; }
  wxCheckBox* WholeWords() const { return m_wholeWords; }
  wxCheckBox* ExcludeHistory() const { return m_excludeHistory; }
  wxRadioButton* Forward() const { return m_forward; }
  wxRadioButton* Backward() const { return m_backward; }
  wxRadioButton* EntireRegion() const { return m_entireRegion; }
  wxRadioButton* FromCurrentPosition() const { return m_fromPosition; }

 protected:
  // An empty text is refused with a box and the dialog stays open.
  void OnFind(wxCommandEvent& event) override;
};

}  // namespace ql::desktop
