#include "qlmonitorgui/qlmonitordlg.h"

#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/panel.h>
#include <wx/sizer.h>

#include "qlmonitorgui/aboutdlg.h"
#include "qlmonitorgui/monitorwx.h"
#include "qlmonitorgui/optionsdlg.h"

namespace ql::monitor {

namespace {

constexpr int kMargin = 10;
// The list's font: the system's fixed-pitch face, 10 pixels high.
constexpr int kListFontHeight = 10;

}  // namespace

CqlmonitorDlg::CqlmonitorDlg() : wxFrame(nullptr, wxID_ANY, "Quillon Debug Monitor") {
  SetIcon(MonitorIcon());
  BuildMenus();
  auto* panel = new wxPanel(this);
  list_ = new wxListBox(panel, kListId, wxDefaultPosition, wxSize(680, 380), 0, nullptr,
                        wxLB_EXTENDED | wxLB_HSCROLL | wxLB_ALWAYS_SB);
  list_->SetFont(wxFont(wxFontInfo(wxSize(0, kListFontHeight)).Family(wxFONTFAMILY_TELETYPE)));
  capture_ = new wxButton(panel, kCaptureId, "Start capture");
  pause_ = new wxButton(panel, kPauseId, "Pause display");
  auto* clear = new wxButton(panel, kClearId, "Clear list");
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  for (wxButton* button : {capture_, pause_, clear}) buttons->Add(button, 0, wxRIGHT, kMargin / 2);
  auto* column = new wxBoxSizer(wxVERTICAL);
  column->Add(list_, 1, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, kMargin);
  column->Add(buttons, 0, wxALL, kMargin);
  panel->SetSizer(column);
  auto* frame = new wxBoxSizer(wxVERTICAL);
  frame->Add(panel, 1, wxEXPAND);
  SetSizerAndFit(frame);

  Bind(wxEVT_BUTTON, &CqlmonitorDlg::OnCapture, this, kCaptureId);
  Bind(wxEVT_BUTTON, &CqlmonitorDlg::OnPause, this, kPauseId);
  Bind(wxEVT_BUTTON, &CqlmonitorDlg::OnClear, this, kClearId);
  Bind(wxEVT_MENU, &CqlmonitorDlg::OnExit, this, kExitId);
  Bind(wxEVT_MENU, &CqlmonitorDlg::OnPreferences, this, kPreferencesId);
  Bind(wxEVT_MENU, &CqlmonitorDlg::OnAbout, this, kAboutId);
  Bind(wxEVT_CLOSE_WINDOW, &CqlmonitorDlg::OnClose, this);

  lines_ = std::make_unique<TListBoxLines>(*list_);
  core_ = std::make_unique<TMonitorCore>(
      *lines_, [this](const std::u16string& text, const std::u16string& caption) { ShowError(text, caption); });
  core_->Start();
}

CqlmonitorDlg::~CqlmonitorDlg() = default;

void CqlmonitorDlg::BuildMenus() {
  auto* file = new wxMenu;
  file->Append(kExitId, "E&xit");
  auto* edit = new wxMenu;
  edit->Append(kPreferencesId, "Preferences");
  auto* help = new wxMenu;
  help->Append(kAboutId, "About qlmonitor...");
  auto* bar = new wxMenuBar;
  bar->Append(file, "File");
  bar->Append(edit, "Edit");
  bar->Append(help, "Help");
  SetMenuBar(bar);
}

void CqlmonitorDlg::OnCapture(wxCommandEvent&) {
  TMonitorLines& lines = core_->Lines();
  if (lines.Capturing()) {
    lines.StopCapture();
  } else {
    wxFileDialog dialog(this, "Select log file", wxString(), "qllog.txt",
                        "Text files (*.txt)|*.TXT|All files (*.*)|*.*", wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (dialog.ShowModal() == wxID_OK) {
      wxFileName name(dialog.GetPath());
      // A dialog answered without being shown (by a test) has only the
      // directory and the name it was given.
      if (name.GetFullName().empty()) name.Assign(dialog.GetDirectory(), dialog.GetFilename());
      if (!name.HasExt()) name.SetExt("txt");
      if (name.IsAbsolute() && !name.GetName().empty()) lines.StartCapture(FromWx(name.GetFullPath()));
    }
  }
  capture_->SetLabel(lines.Capturing() ? "Stop capture" : "Start capture");
}

void CqlmonitorDlg::OnPause(wxCommandEvent&) {
  core_->Lines().TogglePause();
  pause_->SetLabel(core_->Lines().Paused() ? "Resume display" : "Pause display");
}

void CqlmonitorDlg::OnClear(wxCommandEvent&) { core_->Lines().Clear(); }

void CqlmonitorDlg::OnExit(wxCommandEvent&) { Close(); }

void CqlmonitorDlg::OnPreferences(wxCommandEvent&) {
  COptionsDlg dialog(this, core_->Preferences());
  if (dialog.ShowModal() == wxID_OK) core_->ApplyPreferences(dialog.Read());
}

void CqlmonitorDlg::OnAbout(wxCommandEvent&) {
  CAboutDlg dialog(this);
  dialog.ShowModal();
}

void CqlmonitorDlg::OnClose(wxCloseEvent&) {
  // The capture, the receiving window and the listener end with the core.
  core_.reset();
  Destroy();
}

void CqlmonitorDlg::ShowError(const std::u16string& text, const std::u16string& caption) {
  wxMessageBox(ToWx(text), ToWx(caption), wxOK | wxICON_ERROR, IsShown() ? this : nullptr);
}

}  // namespace ql::monitor
