// The desktop program's one top-level window, "Quillon4": the session
// notebook with one session panel per page, and the status bar. It opens
// and closes sessions and keeps the tabs, the title and the status text in
// step with the active session.
#pragma once

#include <wx/aui/auibook.h>
#include <wx/frame.h>

#include <string>
#include <vector>

namespace ql::desktop {

class TSessionPanel;

inline constexpr wxWindowID kMainFrameId = 1000;
inline constexpr wxWindowID kNotebookId = 101;

class TMainFrame : public wxFrame {
 public:
  // The frame with one session per configuration file, or the default
  // session when there is none; not shown yet.
  TMainFrame(const std::vector<std::u16string>& configFiles, const std::u16string& iniFile);

  // Appends a session page (an empty file: the default configuration).
  void OpenSession(const std::u16string& configFile, bool select);
  // Closes one session, or the frame when it is the only one.
  void CloseSession(TSessionPanel* panel);
  // Shuts every session down where nothing can be shown any more.
  void ShutdownSessionsWithoutDisplay();

  std::vector<TSessionPanel*> GetSessionPanels() const;
  size_t GetSessionCount() const { return GetSessionPanels().size(); }
  TSessionPanel* GetSessionPanel(size_t index) const;
  // The selected page's panel, or null.
  TSessionPanel* ActivePanel() const;

  void SyncSelection();
  // The panel's tab text and, for the active one, the title and the status
  // text.
  void UpdateSessionCaption(TSessionPanel* panel);
  void RenumberSessions();
  // Help for a topic. There is no help book yet (its file is not set), so
  // help shows nothing, as with an empty help file.
  void ShowHelp(const std::u16string& topic);

  wxAuiNotebook* Notebook() const { return notebook_; }

 private:
  void OnClose(wxCloseEvent& event);
  void OnPageChanged(wxAuiNotebookEvent& event);
  void OnPageClose(wxAuiNotebookEvent& event);

  wxAuiNotebook* notebook_ = nullptr;
  std::u16string iniFile_;
  bool opening_ = false;
};

}  // namespace ql::desktop
