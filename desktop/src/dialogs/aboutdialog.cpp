#include "desktop/dialogs/aboutdialog.h"

#include <wx/app.h>
#include <wx/clipbrd.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/toplevel.h>

#include "desktop/dialogs/dialoglayout.h"
#include "desktop/quillonctrl.h"
#include "desktop/translate.h"
#include "desktop/wxtext.h"

// The project's web address, when the build names one; the dialog hides
// the link without it.
#ifndef QL_PRODUCT_URL
#define QL_PRODUCT_URL ""
#endif

namespace ql::desktop {

wxBEGIN_EVENT_TABLE(fbcAboutDlg, TBaseDialog)
  EVT_INIT_DIALOG(fbcAboutDlg::InitDialogEvent)
  EVT_BUTTON(kCopyReportButtonId, fbcAboutDlg::CopyEvent)
wxEND_EVENT_TABLE()

fbcAboutDlg::fbcAboutDlg(wxWindow* parent, wxWindowID id, const wxString& title, const wxSize& size, long style)
    : TBaseDialog(parent, id, title, size, style) {
  auto* top = new wxBoxSizer(wxVERTICAL);
  m_notebook = new wxNotebook(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0);

  m_aboutPage = new wxPanel(m_notebook, kAboutPageId, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
  auto* aboutRow = new wxBoxSizer(wxHORIZONTAL);
  m_picture = new wxStaticBitmap(m_aboutPage, kAboutPictureId, wxNullBitmap, wxDefaultPosition, wxSize(kPictureWidth, -1));
  aboutRow->Add(m_picture, 0, wxALL, kDialogBorder);
  auto* lines = new wxBoxSizer(wxVERTICAL);
  // The lines keep one row each; TAboutDlg sizes them to their texts.
  constexpr long kNoWrap = wxST_NO_AUTORESIZE;
  m_versionLine = new wxStaticText(m_aboutPage, kVersionLineId, "Quillon4 version X.X.X.X", wxDefaultPosition,
                                   wxDefaultSize, kNoWrap);
  m_noticeLine = new wxStaticText(m_aboutPage, kNoticeLineId, "Copyright", wxDefaultPosition, wxDefaultSize, kNoWrap);
  // A link needs an address to show: without one the build has none.
  const wxString address = wxString::FromUTF8(QL_PRODUCT_URL);
  m_webAddress = address.empty() ? nullptr : new wxHyperlinkCtrl(m_aboutPage, kWebAddressId, wxString(), address);
  m_spacer = new wxStaticText(m_aboutPage, wxID_ANY, wxString());
  m_creditLine = new wxStaticText(m_aboutPage, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, kNoWrap);
  for (wxWindow* line : std::initializer_list<wxWindow*>{m_versionLine, m_noticeLine, m_webAddress, m_spacer,
                                                          m_creditLine})
    if (line) lines->Add(line, 0, wxALL, kDialogBorder);
  aboutRow->Add(lines, 1, wxEXPAND, kDialogBorder);
  m_aboutPage->SetSizer(aboutRow);
  m_aboutPage->Layout();
  aboutRow->Fit(m_aboutPage);
  m_notebook->AddPage(m_aboutPage, "About", true);

  m_versionPage = new wxPanel(m_notebook, kVersionPageId, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
  auto* versionColumn = new wxBoxSizer(wxVERTICAL);
  m_report = new wxTextCtrl(m_versionPage, kVersionReportId, wxString(), wxDefaultPosition, wxDefaultSize,
                            wxTE_MULTILINE | wxTE_READONLY);
  m_report->SetEditable(false);
  m_report->SetForegroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNTEXT));
  m_report->SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE));
  versionColumn->Add(m_report, 1, wxEXPAND | wxALL, kDialogBorder);
  m_copy = new wxButton(m_versionPage, kCopyReportButtonId, "&Copy to clipboard");
  versionColumn->Add(m_copy, 0, wxLEFT | wxBOTTOM, kDialogBorder);
  m_versionPage->SetSizer(versionColumn);
  m_versionPage->Layout();
  versionColumn->Fit(m_versionPage);
  m_notebook->AddPage(m_versionPage, "Version", false);

  top->Add(m_notebook, 1, wxEXPAND | wxALL, kDialogBorder);
  auto* buttons = new wxStdDialogButtonSizer();
  buttons->AddButton(new wxButton(this, wxID_OK));
  buttons->Realize();
  top->Add(buttons, 0, wxBOTTOM, kDialogBorder);
  FinishDialogLayout(this, top);
}

void fbcAboutDlg::InitDialogEvent(wxInitDialogEvent& event) { OnInitDialog(event); }
void fbcAboutDlg::CopyEvent(wxCommandEvent& event) { OnCopyToClipboard(event); }

TAboutDlg::TAboutDlg(wxWindow* parent)
    : fbcAboutDlg(parent, kAboutDialogId, wxString::FromUTF8("About Quillon4"), wxSize(414, 259),
                  wxDEFAULT_DIALOG_STYLE) {
  m_settingsName = m_helpTopic = u"AboutDlg";
  SetTitle(ToWx(Translate("forms_h_383", "About Quillon4")));
  m_versionLine->SetLabel(ToWx(Translate("dialogs_cpp_15", "Quillon4 version X.X.X.X")));
  m_noticeLine->SetLabel(ToWx(Translate("dialogs_cpp_16", "Copyright")));
  m_notebook->SetPageText(0, ToWx(Translate("dialogs_cpp_17", "About")));
  m_copy->SetLabel(ToWx(Translate("dialogs_cpp_18", "&Copy to clipboard")));
  m_notebook->SetPageText(1, ToWx(Translate("dialogs_cpp_19", "Version")));
}

void TAboutDlg::UpdateTexts() {
  m_versionLine->SetLabel(ToWx(m_versionText));
  m_noticeLine->SetLabel(ToWx(m_noticeText));
  m_creditLine->SetLabel(ToWx(m_creditText));
  std::u16string report;
  if (m_control && m_control->Kernel.CustomMessage && m_control->GetVersionReport(report) != 0) report.clear();
  m_report->ChangeValue(ToWx(m_versionText + u"\n" + report));
  FitToContent();
}

void TAboutDlg::FitToContent() {
  // The lines do not resize themselves: each is given the room its text
  // takes, and the page and the dialog grow around them.
  for (wxStaticText* line : {m_versionLine, m_noticeLine, m_creditLine}) {
    line->InvalidateBestSize();
    line->SetMinSize(line->GetBestSize());
  }
  m_picture->InvalidateBestSize();
  m_picture->SetMinSize(wxSize(kPictureWidth, m_picture->GetBestSize().y));
  m_aboutPage->GetSizer()->SetSizeHints(m_aboutPage);
  m_notebook->InvalidateBestSize();
  GetSizer()->SetSizeHints(this);
  Layout();
}

void TAboutDlg::OnInitDialog(wxInitDialogEvent& event) {
  // The program's icon is the one its main window shows.
  if (auto* top = dynamic_cast<wxTopLevelWindow*>(wxTheApp ? wxTheApp->GetTopWindow() : nullptr))
    if (const wxIcon icon = top->GetIcon(); icon.IsOk()) m_picture->SetIcon(icon);
  FitToContent();
  m_notebook->SetSelection(0);
  event.Skip();
}

void TAboutDlg::OnCopyToClipboard(wxCommandEvent&) {
  m_report->SetSelection(-1, -1);
  m_report->Copy();
}

std::u16string AboutVersionText() {
  return u"Quillon4 64" + Translate("mainframe_cpp_843", "Bit Version ") + kProgramVersion;
}

std::u16string AboutNoticeText() { return u"Copyright \u00A9 the Quillon project. All rights reserved."; }

void ShowAboutDialog(wxWindow* parent, wxQuillonCtrl* control) {
  TAboutDlg dialog(parent);
  dialog.m_versionText = AboutVersionText();
  dialog.m_noticeText = AboutNoticeText();
  dialog.m_control = control;
  dialog.UpdateTexts();
  dialog.ShowModal();
}

}  // namespace ql::desktop
