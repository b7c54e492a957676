// The about dialog: the program's name and version, the project's notice
// line, its web address when the build names one, and on a second page the
// version report of a session (program, kernel and module versions), which
// the user can copy to the clipboard.
#pragma once

#include <wx/button.h>
#include <wx/hyperlink.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <string>

#include "desktop/dialogs/basedialog.h"

namespace ql::desktop {

class wxQuillonCtrl;

inline constexpr wxWindowID kAboutDialogId = 1072;
inline constexpr wxWindowID kAboutPageId = 1073;
inline constexpr wxWindowID kAboutPictureId = 1074;
inline constexpr wxWindowID kVersionLineId = 1075;
inline constexpr wxWindowID kNoticeLineId = 1076;
inline constexpr wxWindowID kWebAddressId = 1077;
inline constexpr wxWindowID kVersionPageId = 1078;
inline constexpr wxWindowID kVersionReportId = 1079;
inline constexpr wxWindowID kCopyReportButtonId = 1080;

// The picture's width.
inline constexpr int kPictureWidth = 60;

// The program's four-part version.
inline constexpr char16_t kProgramVersion[] = u"4.8.1.3848";

class fbcAboutDlg : public TBaseDialog {
 public:
  explicit fbcAboutDlg(wxWindow* parent, wxWindowID id = kAboutDialogId,
                       const wxString& title = wxString::FromUTF8("About Quillon4"),
                       const wxSize& size = wxSize(414, 259), long style = wxDEFAULT_DIALOG_STYLE);

 protected:
  wxNotebook* m_notebook;
  wxPanel* m_aboutPage;
  wxStaticBitmap* m_picture;
  wxStaticText* m_versionLine;
  wxStaticText* m_noticeLine;
  // Null when the build names no address.
  wxHyperlinkCtrl* m_webAddress;
  wxStaticText* m_spacer;
  wxStaticText* m_creditLine;
  wxPanel* m_versionPage;
  wxTextCtrl* m_report;
  wxButton* m_copy;

 private:
  wxDECLARE_EVENT_TABLE();
  void InitDialogEvent(wxInitDialogEvent& event);
  void CopyEvent(wxCommandEvent& event);

 protected:
  virtual void OnInitDialog(wxInitDialogEvent& event) { event.Skip(); }
  virtual void OnCopyToClipboard(wxCommandEvent& event) { event.Skip(); }
};

class TAboutDlg : public fbcAboutDlg {
 public:
  explicit TAboutDlg(wxWindow* parent);

  // The lines from the fields, and the version page: the version line, a
  // line break and the report of the control's session (nothing on any
  // failure).
  void UpdateTexts();

  std::u16string m_versionText;
  std::u16string m_noticeText;
  std::u16string m_creditText;
  wxQuillonCtrl* m_control = nullptr;

  wxTextCtrl* Report() const { return m_report; }
  wxHyperlinkCtrl* WebAddress() const { return m_webAddress; }
  wxNotebook* Pages() const { return m_notebook; }
  // The lines of the About page, for what they show.
  wxStaticText* VersionLine() const { return m_versionLine; }
  wxStaticText* NoticeLine() const { return m_noticeLine; }

 protected:
  // The program's icon into the picture, the first page selected.
  void OnInitDialog(wxInitDialogEvent& event) override;
  // The whole report to the clipboard; the dialog stays open.
  void OnCopyToClipboard(wxCommandEvent& event) override;

 private:
  // Every line and the picture shown whole: the dialog as large as they
  // need.
  void FitToContent();
};

// "Quillon4 64Bit Version 4.8.1.3848" in English.
std::u16string AboutVersionText();
// The project's notice line.
std::u16string AboutNoticeText();
// The about dialog as both its openers show it: filled, the report of the
// control's session (or none), modal.
void ShowAboutDialog(wxWindow* parent, wxQuillonCtrl* control);

}  // namespace ql::desktop
