#include "desktop/dialogs/filetransferdialogs.h"

#include <wx/app.h>
#include <wx/filedlg.h>
#include <wx/sizer.h>

#include "desktop/commandids.h"
#include "desktop/dialogs/dialoglayout.h"
#include "desktop/kernelevents.h"
#include "desktop/quillonctrl.h"
#include "desktop/translate.h"
#include "desktop/wxtext.h"
#include "text/utf16.h"

namespace ql::desktop {
namespace {

// The kinds of transfer status the progress window shows.
constexpr int32_t kStatusFileName = 0;
constexpr int32_t kStatusCounts = 1;
constexpr int32_t kStatusFinished = 2;
constexpr int32_t kStatusCancelled = 3;

constexpr int kFullBar = 100;

// The chosen path, or nothing when the chooser was cancelled.
void ChooseInto(wxWindow* parent, wxTextCtrl& box, const std::u16string& message, const std::u16string& wildcard,
                long style) {
  wxFileDialog chooser(parent, ToWx(message), wxString(), wxString(), ToWx(wildcard), style);
  if (chooser.ShowModal() == wxID_OK) box.SetValue(chooser.GetPath());
}

}  // namespace

// ---- send and receive -----------------------------------------------------------

fbcFileSendRecvDlg::fbcFileSendRecvDlg(wxWindow* parent, wxWindowID id, const wxString& title, const wxSize& size,
                                       long style)
    : TBaseDialog(parent, id, title, size, style) {
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* grid = new wxFlexGridSizer(2, 3, 0, 0);
  grid->AddGrowableCol(1);
  m_localLabel = new wxStaticText(this, wxID_ANY, "Local file:");
  m_localFile = new wxTextCtrl(this, kLocalFileId, wxString());
  m_browse = new wxButton(this, kBrowseButtonId, "...", wxDefaultPosition, wxSize(20, 20));
  m_remoteLabel = new wxStaticText(this, wxID_ANY, "Remote file:");
  m_remoteFile = new wxTextCtrl(this, kRemoteFileId, wxString());
  grid->Add(m_localLabel, 0, wxALIGN_CENTER_VERTICAL | wxALL, kDialogBorder);
  grid->Add(m_localFile, 0, wxEXPAND | wxALL, kDialogBorder);
  grid->Add(m_browse, 0, wxALL, kDialogBorder);
  grid->Add(m_remoteLabel, 0, wxALIGN_CENTER_VERTICAL | wxALL, kDialogBorder);
  grid->Add(m_remoteFile, 0, wxEXPAND | wxALL, kDialogBorder);
  top->Add(grid, 0, wxEXPAND | wxALL, kDialogBorder);
  top->Add(StandardButtonRow(this, m_ok, m_cancel, m_help), 0, wxEXPAND, 0);
  FinishDialogLayout(this, top);
  m_browse->Bind(wxEVT_BUTTON, [this](wxCommandEvent& event) { OnBrowse(event); });
}

TFileSendRecvDlg::TFileSendRecvDlg(wxWindow* parent) : fbcFileSendRecvDlg(parent) {
  SetTitle(ToWx(Translate("forms_h_299", "File Transfer")));
  m_localLabel->SetLabel(ToWx(Translate("dialogs_cpp_255", "Local file:")));
  m_remoteLabel->SetLabel(ToWx(Translate("dialogs_cpp_256", "Remote file:")));
  TranslateStandardButtons(m_ok, m_cancel, m_help);
}

std::u16string TFileSendRecvDlg::GetLocalFile() const { return FromWx(m_localFile->GetValue()); }

std::u16string TFileSendRecvDlg::GetRemoteFile() const { return FromWx(m_remoteFile->GetValue()); }

TFileSendDlg::TFileSendDlg(wxWindow* parent) : TFileSendRecvDlg(parent) {
  m_settingsName = m_helpTopic = u"FileSendDlg";
  SetTitle(ToWx(Translate("dialogs_h_640", "Send a File")));
}

void TFileSendDlg::OnBrowse(wxCommandEvent&) {
  ChooseInto(this, *m_localFile, Translate("dialogs_cpp_437", "Select the file to send"),
             Translate("dialogs_cpp_438", "All files (*.*)|*.*"), wxFD_OPEN | wxFD_FILE_MUST_EXIST);
}

TFileReceiveDlg::TFileReceiveDlg(wxWindow* parent) : TFileSendRecvDlg(parent) {
  m_settingsName = m_helpTopic = u"FileReceiveDlg";
  SetTitle(ToWx(Translate("dialogs_h_654", "Receive a File")));
}

void TFileReceiveDlg::OnBrowse(wxCommandEvent&) {
  ChooseInto(this, *m_localFile, Translate("dialogs_cpp_446", "Select the local file name"),
             Translate("dialogs_cpp_447", "All files (*.*)|*.*"), wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
}

// ---- progress -------------------------------------------------------------------

fbcFtProgressDlg::fbcFtProgressDlg(wxWindow* parent, wxWindowID id, const wxString& title, const wxSize& size,
                                   long style)
    : TBaseDialog(parent, id, title, size, style) {
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* inner = new wxBoxSizer(wxVERTICAL);
  m_fileName = new wxStaticText(this, kFtFileNameId, "File name");
  m_progress = new wxStaticText(this, kFtProgressTextId, "Progress: n of N");
  m_message = new wxStaticText(this, kFtProgressTextId, "Message");
  m_gauge = new wxGauge(this, kFtGaugeId, kFullBar, wxDefaultPosition, wxSize(-1, 14), wxGA_HORIZONTAL);
  inner->Add(m_fileName, 0, wxEXPAND | wxALL, kDialogBorder);
  inner->Add(m_progress, 0, wxEXPAND | wxALL, kDialogBorder);
  inner->Add(m_message, 0, wxALL, kDialogBorder);
  inner->Add(m_gauge, 0, wxEXPAND | wxTOP | wxBOTTOM, kDialogBorder);
  top->Add(inner, 1, wxEXPAND | wxALL, kDialogBorder);
  m_cancel = new wxButton(this, wxID_CANCEL, "Cancel");
  top->Add(m_cancel, 0, wxALL, kDialogBorder);
  FinishDialogLayout(this, top);
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& event) { OnClose(event); });
  Bind(wxEVT_INIT_DIALOG, [this](wxInitDialogEvent& event) { OnInitDialog(event); });
  m_cancel->Bind(wxEVT_BUTTON, [this](wxCommandEvent& event) { OnCancel(event); });
}

TFtProgressDlg::TFtProgressDlg(wxWindow* parent) : fbcFtProgressDlg(parent) {
  SetName(kFtProgressWindowName);
  m_settingsName = m_helpTopic = u"FtProgressDlg";
  SetTitle(ToWx(Translate("forms_h_693", "File Transfer Progress")));
  m_fileName->SetLabel(ToWx(Translate("dialogs_cpp_354", "File name")));
  m_progress->SetLabel(ToWx(Translate("dialogs_cpp_355", "Progress: n of N")));
  m_message->SetLabel(ToWx(Translate("dialogs_cpp_357", "Message")));
  m_cancel->SetLabel(ToWx(Translate("dialogs_cpp_247", "&Cancel")));
  // The frame's command 9001 ends here.
  Bind(wxEVT_MENU, [](wxCommandEvent&) {}, kCmdStoppedAtProgress);
  Clear();
}

void TFtProgressDlg::Clear() {
  m_fileName->SetLabel(wxString());
  m_progress->SetLabel(wxString());
  m_message->SetLabel(wxString());
}

int TFtProgressDlg::Percent(uint64_t done, uint64_t total) {
  if (total == 0) return 0;
  // A count past the total (a module that underestimated) shows a full bar.
  if (done >= total) return kFullBar;
  // Wide enough that done * 100 never overflows.
  return static_cast<int>(static_cast<unsigned __int128>(done) * kFullBar / total);
}

void TFtProgressDlg::UpdateStatus(const TFtStatusEvent& status) {
  switch (status.Kind) {
    case kStatusFileName:
      m_fileName->SetLabel(ToWx(status.Text1));
      Update();
      break;
    case kStatusCounts: {
      const std::u16string counts =
          FillIn(FillIn(Translate("dialogs_cpp_251", "%lu of %lu"), u"%lu", Latin1ToUtf16(std::to_string(status.Done))),
                 u"%lu", Latin1ToUtf16(std::to_string(status.Total)));
      m_progress->SetLabel(ToWx(counts));
      m_gauge->SetValue(Percent(status.Done, status.Total));
      Update();
      break;
    }
    case kStatusFinished:
      m_message->SetLabel(ToWx(Translate("dialogs_cpp_261", "Finished")));
      break;
    case kStatusCancelled:
      m_message->SetLabel(ToWx(Translate("dialogs_cpp_266", "Cancelled")));
      break;
    default:
      break;
  }
}

bool TFtProgressDlg::Show(bool show) {
  // wx runs the dialog's initialisation at each showing.
  const bool changed = fbcFtProgressDlg::Show(show);
  if (wxWindow* parent = GetParent()) parent->Enable(!show);
  return changed;
}

void TFtProgressDlg::CancelTransfer() {
  if (!CancelTarget || !CancelTarget->Kernel.FtCancel || CancelTarget->Session == 0) return;
  CancelTarget->Kernel.FtCancel(CancelTarget->Session);
}

void TFtProgressDlg::OnCancel(wxCommandEvent&) { CancelTransfer(); }

void TFtProgressDlg::OnClose(wxCloseEvent& event) {
  CancelTransfer();
  if (wxWindow* top = wxTheApp ? wxTheApp->GetTopWindow() : nullptr) top->Enable(true);
  Show(false);
  event.Veto();
}

}  // namespace ql::desktop
