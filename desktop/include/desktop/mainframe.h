// The desktop program's one top-level window, "Quillon4": the menu bar,
// the main toolbar and the user's toolbars built from the menu definitions,
// the session notebook with one session panel per page as the centre pane,
// the session bar beside it, and the status bar. It opens and closes sessions and keeps the tabs, the
// title and the status text in step with the active session.
#pragma once

#include <wx/aui/auibook.h>
#include <wx/menu.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "desktop/associations.h"
#include "desktop/mainframelayout.h"
#include "desktop/notebook.h"
#include "desktop/sessionbar.h"

namespace ql::desktop {

class TGlobalCfg;
class TMenuCommandList;
class TMenuConfig;
class TSessionPanel;

inline constexpr wxWindowID kNotebookId = 101;

// Commands the frame handles itself, by their ids in the built-in command
// table; 9002 is a session's request that the program exit.
inline constexpr int kCmdFileNew = 2001;
inline constexpr int kCmdFileClose = 2006;
inline constexpr int kCmdFileExit = 2010;
inline constexpr int kCmdViewMainToolbar = 2021;
inline constexpr int kCmdViewStatusBar = 2022;
inline constexpr int kCmdViewSessionPanel = 2023;
inline constexpr int kCmdViewPageTabs = 2024;
inline constexpr int kCmdScriptsCancel = 2046;
inline constexpr int kCmdWindowNext = 2058;
inline constexpr int kCmdWindowPrev = 2059;
inline constexpr int kCmdScriptsStartRecording = 2060;
inline constexpr int kCmdScriptsStopRecording = 2061;
inline constexpr int kCmdWindowTiledHoriz = 2063;
inline constexpr int kCmdWindowTiledVert = 2064;
inline constexpr int kCmdWindowTabbed = 2065;
inline constexpr int kCmdSessionExit = 9002;

class TMainFrame : public fbcMainFrame {
 public:
  // The frame with one session per configuration file, or the default
  // session when there is none, and its menus and toolbars from the menu
  // file of the active session's configuration directory (else from the
  // definitions as they are); not shown yet. The sessions are arranged as
  // the layout's ArrangeMode says, and the session bar docked as it says.
  // The menu definitions, the command list and the layout outlive the
  // frame; without a layout the defaults apply.
  TMainFrame(const std::vector<std::u16string>& configFiles, const std::u16string& iniFile, TMenuConfig& menus,
             TMenuCommandList& commands, TGlobalCfg* layout = nullptr);

  // Appends a session page (an empty file: the default configuration).
  void OpenSession(const std::u16string& configFile, bool select);
  // Closes one session, or the frame when it is the only one.
  void CloseSession(TSessionPanel* panel);
  // Shuts every session down where nothing can be shown any more.
  void ShutdownSessionsWithoutDisplay();

  // Closing in steps: a close request asks the user, marks every session
  // for closing and is refused; idle passes then close the sessions as
  // they become ready and, when no page is left, the frame itself.
  // No modal dialog is open and no session refuses to close (a refusal is
  // reported); a busy session does not count as a refusal.
  bool CanCloseAll();
  // Cancels every session's scripts and marks each for closing.
  void BeginCloseAll();
  // No session reports a running script.
  bool NoScriptsRunning() const;
  // A session asks to be closed: done when no modal dialog is open and its
  // kernel says it may close now, else ignored without a message.
  void OnSessionCommand(TSessionPanel* panel);
  // A session asks the program to exit: the frame is asked to close when
  // every session may close.
  void RequestExit();
  // Between a close request that the user confirmed and the idle pass
  // that found no script running.
  bool ClosingAll() const { return closingAll_; }

  std::vector<TSessionPanel*> GetSessionPanels() const;
  size_t GetSessionCount() const { return GetSessionPanels().size(); }
  TSessionPanel* GetSessionPanel(size_t index) const;
  // The selected page's panel, or null.
  TSessionPanel* ActivePanel() const;

  // The notebook arranged as the layout's ArrangeMode says: tiled for the
  // two tiling modes, else left as it is.
  void ApplyArrangement();
  // Arranges the notebook (TCommandLine::kArrangeTabbed, ...Horizontal,
  // ...Vertical), records the mode in the layout and sets the captions
  // anew: what the Window menu's arrangement commands do.
  void Arrange(int32_t mode);

  void SyncSelection();
  // The page after the current one, or the first after the last (forward
  // false: the one before, or the last before the first).
  void SwitchSession(bool forward);
  // The panel's tab text and, for the active one, the title and the status
  // text.
  void UpdateSessionCaption(TSessionPanel* panel);
  void RenumberSessions();
  // Help for a topic. There is no help book yet (its file is not set), so
  // help shows nothing, as with an empty help file.
  void ShowHelp(const std::u16string& topic);

  // "menu.mnu" in the active session's user configuration directory;
  // empty without an active session or that setting.
  std::u16string GetMenuFilePath() const;
  // Empties the command list and builds the menu bar, the session
  // window's popup menu, the main toolbar and one toolbar per user-defined
  // definition from the definitions.
  void RebuildMenus();

  TNotebook* Notebook() const { return notebook_; }
  wxSessionBar* SessionBar() const { return sessionBar_; }
  wxAuiToolBar* MainToolbar() const { return m_toolBar; }
  wxMenu& SessionPopupMenu() { return popupMenu_; }
  // The user's toolbars with their definitions' names, in definition order.
  const std::vector<std::pair<wxAuiToolBar*, std::u16string>>& CustomToolbars() const { return customToolbars_; }
  // Configurations with the values hosts associated with them.
  TAssociationList& Associations() { return associations_; }

 private:
  // The file, window and exit commands the frame handles itself.
  void BindFrameCommands();
  void OnFrameCommand(wxCommandEvent& event);
  // The toolbar, session bar and tab strip toggles (not while full
  // screen) and the status bar toggle, with their check marks.
  void BindViewToggles();
  void OnViewToggle(wxCommandEvent& event);
  void OnViewToggleState(wxUpdateUIEvent& event);
  // Enabled with an active session running scripts (cancel), not
  // recording (start) or recording (stop).
  void OnScriptCommandState(wxUpdateUIEvent& event);
  // Plays the macro text of a generated entry in the active session.
  void OnMacroCommand(wxCommandEvent& event);
  void OnClose(wxCloseEvent& event);
  // Deferred closes: the marked sessions that are ready, sessions taken
  // off the notebook once their kernel has closed them, and the frame
  // when no page is left.
  void OnIdle(wxIdleEvent& event);
  void OnPageChanged(wxAuiNotebookEvent& event);
  // The tab close button or a middle click: applies to the page the event
  // names.
  void OnPageClose(wxAuiNotebookEvent& event);
  void OnPageClosed(wxAuiNotebookEvent& event);
  // From the last page to the first, the sessions (all, or those marked
  // for closing) that are closed, or may close now and shut down, lose
  // their page; the frame is asked to close when none is left.
  void CloseReadyPages(bool onlyRequested);
  // Stops the session bar's miniatures and asks the frame to close.
  void CloseEmptyFrame();
  // A session bar entry chosen: its page becomes the current one.
  void OnSessionBarSelect(wxCommandEvent& event);
  void CreateSessionBar();
  // One bar entry per session, the current one selected.
  void SyncSessionBar();

  TNotebook* notebook_ = nullptr;
  wxSessionBar* sessionBar_ = nullptr;
  TGlobalCfg* layout_;
  TMenuConfig& menus_;
  TMenuCommandList& commands_;
  wxMenu popupMenu_;
  std::vector<std::pair<wxAuiToolBar*, std::u16string>> customToolbars_;
  std::u16string iniFile_;
  bool opening_ = false;
  // Set by a confirmed close request until an idle pass finds no script
  // running.
  bool closingAll_ = false;
  // Sessions marked for closing on a later idle pass.
  std::set<TSessionPanel*> closeRequested_;
  // Panels taken off the notebook while their session waits for its
  // scripts; destroyed once the kernel reports the session closed, else
  // with the frame.
  std::vector<TSessionPanel*> detached_;
  TAssociationList associations_;
};

}  // namespace ql::desktop
