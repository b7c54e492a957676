// The desktop program's one top-level window, "Quillon4": the menu bar,
// the main toolbar and the user's toolbars built from the menu definitions,
// the session notebook with one session panel per page as the centre pane,
// the session bar beside it, and the status bar. It opens and closes sessions and keeps the tabs, the
// title and the status text in step with the active session.
#pragma once

#include <wx/aui/auibook.h>
#include <wx/menu.h>

#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "desktop/associations.h"
#include "desktop/globalcfg.h"
#include "desktop/mainframelayout.h"
#include "desktop/sizehint.h"
#include "desktop/notebook.h"
#include "desktop/programhelp.h"
#include "desktop/scriptlist.h"
#include "desktop/sessionbar.h"

namespace ql::desktop {

class TMenuCommandList;
class TMenuConfig;
class TSessionStates;
class TSessionPanel;

inline constexpr wxWindowID kNotebookId = 101;

// All full-screen hiding flags: menu bar, toolbar, status bar, border and
// caption.
inline constexpr long kFullScreenFlags = wxFULLSCREEN_ALL;
static_assert(kFullScreenFlags == 31);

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
  // Closes as closing the window does when something outside asks (an end
  // signal), but asks nothing and shows nothing first: every session is
  // marked for closing, and the frame goes once they have closed.
  void CloseOnRequest();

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
  // The panel's place in the session list, or nothing.
  std::optional<size_t> FindSessionIndex(const TSessionPanel* panel) const;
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
  // Help for a topic: its page of the help book, else the contents.
  void ShowHelp(const std::u16string& topic);
  TProgramHelp& Help() { return help_; }

  // The layout's window rectangle, bars and panes applied to the frame
  // (full screen follows by a posted command, once the frame is shown),
  // and the frame's taken back into the layout.
  void ApplyLayout();
  void CaptureLayout();
  // Places the frame inside the primary display's work area; a rectangle
  // without width or height is ignored.
  void ApplyWindowRect(const TLayoutRect& rect);
  // Grows the frame, inside the work area, so that the panel's fixed grid
  // shows every cell beside the bars its window keeps. Only a frame still
  // at its first size (no saved layout placed it, nothing resized it) with
  // the panel on the whole notebook grows, once: maximized, full screen,
  // minimized or tiled with other sessions it is left alone, and it never
  // shrinks.
  void FitFrameToGrid(TSessionPanel& panel);
  // Enters full screen with every bar hidden, or leaves it with the bars
  // as they were when it was entered.
  void SetFullScreen(bool on);
  // "Main toolbar" or the user toolbar of that exact name, or null.
  wxAuiToolBar* FindToolbar(const std::u16string& name) const;

  // The cursor position and the three lock states in status fields 1 to 4.
  void UpdateStatusFields();
  // The size of the active session's screen ("24x80") near its panel's
  // bottom-right corner, when the session sizes its screen to the window
  // and does not scale its font; null until first shown.
  TSizeHintWindow* SizeHint() const { return sizeHint_; }

  // What a session panel leaves for commands 9005 and 9006 (a show state
  // 1-6, a help topic) and for 2067 (an association, replacing the value
  // of one with the same configuration name).
  void RequestShowState(int32_t state) { requestedShowState_ = state; }
  void RequestHelpTopic(const std::u16string& topic) { requestedHelpTopic_ = topic; }
  void AddAssociation(const std::u16string& configurationName, const std::u16string& value) {
    associations_.Associate(configurationName, value);
  }
  // Each association's session, found by its configuration file or
  // opened in the background, reconnected with the association's value.
  void OnAssociate();

  // The program's script list (the application's, else the frame's own
  // empty one); the Scripts menu and dialog use it.
  void SetScriptList(TScriptList& scripts) { scripts_ = &scripts; }
  TScriptList& Scripts() const { return *scripts_; }
  // Whether Ctrl+Tab and Ctrl+Shift+Tab switch sessions (the kernel's
  // SwitchSessionShortcut); the application's setting when it runs.
  bool SwitchSessionShortcut() const;
  void SetSwitchSessionShortcut(bool on);

  // "menu.mnu" in the active session's user configuration directory;
  // empty without an active session or that setting.
  std::u16string GetMenuFilePath() const;
  // Empties the command list and builds the menu bar, the session
  // window's popup menu, the main toolbar and one toolbar per user-defined
  // definition from the definitions, each toolbar placed as the layout
  // keeps it; then the View, Scripts and Window menus' lists.
  void BuildMenusAndToolbars();
  // The layout's toolbar panes anew from the user toolbars and the main
  // toolbar.
  void SaveToolbarLayouts();
  // One toolbar placed as the layout's pane of that name says.
  void ApplyToolbarLayout(const std::u16string& name, wxAuiToolBar* toolbar);
  // One check item per user toolbar at the end of the View menu.
  void BuildViewMenu();
  // The scripts shown in the menu at the end of the Scripts menu,
  // numbered from 1 ("&" for the first nine).
  void BuildScriptsMenu();
  // The first nine sessions at the end of the Window menu, and
  // "Windows..." when there are more.
  void BuildWindowMenu();
  // The active session's states on every menu item and tool.
  void UpdateCommandStates();
  void UpdateMenuStates(wxMenu* menu, const TSessionStates& states);
  void UpdateToolbarStates(wxAuiToolBar* toolbar, const TSessionStates& states);
  // Ctrl+Tab and Ctrl+Shift+Tab: the next and previous session, or no
  // action when switching is off; they never reach the terminal.
  void SetAccelerators();
  // The menu file, the kernel settings, the script list and every
  // session's status texts read again.
  void ReloadDesktopConfig();
  // The accelerators and every session's status texts read again.
  void RefreshSessions();

  TNotebook* Notebook() const { return notebook_; }
  wxSessionBar* SessionBar() const { return sessionBar_; }
  wxAuiToolBar* MainToolbar() const { return m_toolBar; }
  wxMenu& SessionPopupMenu() { return popupMenu_; }
  // The user's toolbars with their definitions' names, in definition order.
  const std::vector<std::pair<wxAuiToolBar*, std::u16string>>& CustomToolbars() const { return customToolbars_; }
  // Configurations with the values hosts associated with them.
  TAssociationList& Associations() { return associations_; }
  // The window layout settings the frame keeps, with the session
  // commands' remembered choices.
  TGlobalCfg& GlobalCfg() { return *layout_; }
  // The character probe: armed by command 2057, taken (and so disarmed) by
  // the next left click on a session's terminal.
  bool CharacterProbeArmed() const { return characterProbe_; }
  bool TakeCharacterProbe() { return std::exchange(characterProbe_, false); }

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
  // Built-in commands the frame does not stop go on to the active panel.
  void OnForwardCommand(wxCommandEvent& event);
  // Full screen, a configuration file to open, the scripts dialog, the
  // menus dialog, the end of macro recording, help, a session's show state
  // and help topic, and the associations.
  void BindWindowCommands();
  void OnWindowCommand(wxCommandEvent& event);
  void OnFullScreenState(wxUpdateUIEvent& event);
  void ChooseConfigFile();
  void RunScriptsDialog();
  void RunMenusDialog();
  void ShowAbout();
  void ApplyShowState(int32_t state);
  // The dynamic items: scripts, sessions, the window list, toolbars.
  void BindDynamicItems();
  void OnScriptItem(wxCommandEvent& event);
  void OnWindowItem(wxCommandEvent& event);
  void OnWindowList(wxCommandEvent& event);
  void OnToolbarItem(wxCommandEvent& event);
  void OnMenuOpen(wxMenuEvent& event);
  // Runs a script file in the active session under the caption.
  void RunScript(const std::u16string& caption, const std::u16string& path);
  // The keys of the frame's accelerators are its own; every other key
  // goes to the focused window first.
  void OnCharHook(wxKeyEvent& event);
  void OnActivate(wxActivateEvent& event);
  void OnSize(wxSizeEvent& event);
  // The toolkit paints the frame under each child it repaints, with the
  // child's area as the region: where shown children cover the whole
  // region the AUI manager's repaint of every dock part is left out.
  void OnPaintUnderPanes(wxPaintEvent& event);
  void ShowSizeHint();
  void OnClose(wxCloseEvent& event);
  // Deferred closes: the marked sessions that are ready, sessions taken
  // off the notebook once their kernel has closed them, and the frame
  // when no page is left.
  void OnIdle(wxIdleEvent& event);
  // The page left goes to the background, the one chosen comes out of it;
  // the selection's follow-up waits for the change itself.
  void OnPageChanging(wxAuiNotebookEvent& event);
  void OnPageChanged(wxAuiNotebookEvent& event);
  // The tab close button or a middle click: applies to the page the event
  // names.
  void OnPageClose(wxAuiNotebookEvent& event);
  void OnPageClosed(wxAuiNotebookEvent& event);
  // From the last page to the first, the sessions (all, or those marked
  // for closing) that are closed, or may close now and shut down, lose
  // their page; the frame is asked to close when none is left.
  void CloseReadyPages(bool onlyRequested);
  // Connects again, from the last page to the first, the sessions whose
  // user chose to reconnect after a lost connection.
  void ReconnectRequestedSessions();
  // Stops the session bar's miniatures and asks the frame to close.
  void CloseEmptyFrame();
  // A session bar entry chosen: its page becomes the current one.
  void OnSessionBarSelect(wxCommandEvent& event);
  void CreateSessionBar();
  // One bar entry per session, the current one selected.
  void SyncSessionBar();

  TNotebook* notebook_ = nullptr;
  wxSessionBar* sessionBar_ = nullptr;
  TSizeHintWindow* sizeHint_ = nullptr;
  TScriptList ownScripts_;
  TScriptList* scripts_ = &ownScripts_;
  bool lastMaximized_ = false;
  // A change of the maximized state waiting for the size that follows it.
  bool arrangeOnResize_ = false;
  bool arrangeOnIdle_ = false;
  wxSize lastSize_;
  // The frame's first size while nothing has changed it (no saved layout,
  // no resize, no growth yet); else wxDefaultSize.
  wxSize firstSize_ = wxDefaultSize;
  bool switchSessions_ = true;
  int32_t requestedShowState_ = 0;
  std::u16string requestedHelpTopic_;
  TProgramHelp help_{this};
  // The application's layout, or the frame's own defaults without one.
  TGlobalCfg ownLayout_;
  TGlobalCfg* layout_;
  TMenuConfig& menus_;
  TMenuCommandList& commands_;
  wxMenu popupMenu_;
  std::vector<std::pair<wxAuiToolBar*, std::u16string>> customToolbars_;
  std::u16string iniFile_;
  bool opening_ = false;
  bool characterProbe_ = false;
  // Set by a confirmed close request until an idle pass finds no script
  // running.
  bool closingAll_ = false;
  // Set while a pass closes pages (the sessions it shuts down run the GUI).
  bool closingPages_ = false;
  // Sessions marked for closing on a later idle pass.
  std::set<TSessionPanel*> closeRequested_;
  // Panels taken off the notebook while their session waits for its
  // scripts; destroyed once the kernel reports the session closed, else
  // with the frame.
  std::vector<TSessionPanel*> detached_;
  TAssociationList associations_;
};

}  // namespace ql::desktop
