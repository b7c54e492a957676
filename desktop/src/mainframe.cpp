#include "desktop/mainframe.h"

#include <wx/statusbr.h>

#include "desktop/sessionpanel.h"
#include "desktop/translate.h"
#include "desktop/wxtext.h"

namespace ql::desktop {
namespace {

constexpr long kNotebookStyle = wxAUI_NB_TOP | wxAUI_NB_TAB_SPLIT | wxAUI_NB_TAB_MOVE | wxAUI_NB_TAB_EXTERNAL_MOVE |
                                wxAUI_NB_SCROLL_BUTTONS | wxAUI_NB_CLOSE_ON_ACTIVE_TAB | wxAUI_NB_MIDDLE_CLICK_CLOSE |
                                wxNO_BORDER;
constexpr int kStatusWidths[] = {-1, 70, 40, 40, 40};

}  // namespace

TMainFrame::TMainFrame(const std::vector<std::u16string>& configFiles, const std::u16string& iniFile)
    : wxFrame(nullptr, kMainFrameId, ToWx(kAppName), wxDefaultPosition, wxSize(842, 619),
              wxDEFAULT_FRAME_STYLE | wxTAB_TRAVERSAL),
      iniFile_(iniFile) {
  notebook_ = new wxAuiNotebook(this, kNotebookId, wxDefaultPosition, wxSize(430, 200), kNotebookStyle);
  notebook_->Bind(wxEVT_AUINOTEBOOK_PAGE_CHANGED, &TMainFrame::OnPageChanged, this);
  notebook_->Bind(wxEVT_AUINOTEBOOK_PAGE_CLOSE, &TMainFrame::OnPageClose, this);
  Bind(wxEVT_CLOSE_WINDOW, &TMainFrame::OnClose, this);
  wxStatusBar* status = CreateStatusBar(static_cast<int>(std::size(kStatusWidths)));
  status->SetStatusWidths(static_cast<int>(std::size(kStatusWidths)), kStatusWidths);
  if (configFiles.empty()) OpenSession(u"", true);
  for (const std::u16string& file : configFiles) OpenSession(file, true);
}

void TMainFrame::OpenSession(const std::u16string& configFile, bool select) {
  const bool wasOpening = opening_;
  opening_ = true;
  auto* panel = new TSessionPanel(notebook_, kSessionPanelId, this, iniFile_, configFile);
  notebook_->AddPage(panel, "Quillon", select);
  if (select) panel->SetFocus();
  RenumberSessions();
  if (select) SyncSelection();
  opening_ = wasOpening;
}

void TMainFrame::CloseSession(TSessionPanel* panel) {
  if (panel->Closing()) return;
  const std::vector<TSessionPanel*> panels = GetSessionPanels();
  const auto found = std::find(panels.begin(), panels.end(), panel);
  if (found == panels.end()) return;
  if (panels.size() >= 2) {
    notebook_->DeletePage(notebook_->GetPageIndex(panel));
    RenumberSessions();
  } else {
    Close(false);
  }
}

void TMainFrame::ShutdownSessionsWithoutDisplay() {
  for (TSessionPanel* panel : GetSessionPanels()) panel->ShutdownWithoutDisplay();
}

std::vector<TSessionPanel*> TMainFrame::GetSessionPanels() const {
  std::vector<TSessionPanel*> panels;
  for (size_t page = 0; page < notebook_->GetPageCount(); ++page)
    if (auto* panel = dynamic_cast<TSessionPanel*>(notebook_->GetPage(page))) panels.push_back(panel);
  return panels;
}

TSessionPanel* TMainFrame::GetSessionPanel(size_t index) const {
  const std::vector<TSessionPanel*> panels = GetSessionPanels();
  return index < panels.size() ? panels[index] : nullptr;
}

TSessionPanel* TMainFrame::ActivePanel() const {
  const int selected = notebook_->GetSelection();
  return selected == wxNOT_FOUND ? nullptr : dynamic_cast<TSessionPanel*>(notebook_->GetPage(selected));
}

void TMainFrame::SyncSelection() {
  TSessionPanel* active = ActivePanel();
  if (!active) return;
  UpdateSessionCaption(active);
  active->Control()->SetFocus();
}

void TMainFrame::UpdateSessionCaption(TSessionPanel* panel) {
  const int page = notebook_->GetPageIndex(panel);
  if (page == wxNOT_FOUND) return;
  notebook_->SetPageText(static_cast<size_t>(page), ToWx(panel->States().shortDescription));
  if (panel != ActivePanel()) return;
  SetTitle(ToWx(panel->States().description));
  SetStatusText(ToWx(panel->States().statusBarText), 0);
}

void TMainFrame::RenumberSessions() {
  int32_t number = 0;
  for (TSessionPanel* panel : GetSessionPanels()) {
    panel->States().sessionNumber = ++number;
    panel->States().UpdateTexts();
    UpdateSessionCaption(panel);
  }
}

void TMainFrame::ShowHelp(const std::u16string&) {}

void TMainFrame::OnPageChanged(wxAuiNotebookEvent& event) {
  if (!opening_) SyncSelection();
  event.Skip();
}

void TMainFrame::OnPageClose(wxAuiNotebookEvent& event) {
  // The page goes only when its session may close and has shut down.
  event.Veto();
  auto* panel = dynamic_cast<TSessionPanel*>(notebook_->GetPage(static_cast<size_t>(event.GetSelection())));
  if (panel && panel->ShutdownSession(true)) CloseSession(panel);
}

void TMainFrame::OnClose(wxCloseEvent& event) {
  for (TSessionPanel* panel : GetSessionPanels()) {
    if (!panel->ShutdownSession(event.CanVeto()) && event.CanVeto()) {
      event.Veto();
      return;
    }
  }
  Destroy();
}

}  // namespace ql::desktop
