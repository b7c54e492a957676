// The layout of the "File Transfer" window: the frame with its splitters,
// the local pane, the four remote pages, the log and command line, the
// menus, the tool bar and the timer. Every event goes to a virtual handler
// whose own body only lets the event go on; the window's behaviour
// overrides them.
#pragma once

#include <wx/aui/auibook.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/filepicker.h>
#include <wx/frame.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/splitter.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/toolbar.h>

namespace ql::xfer {

enum TransferWindowId {
  ID_FILES_SPLITTER = 1000,
  ID_SEND_FILE,
  ID_RECEIVE_FILE,
  ID_OPEN_FILE,
  ID_DELETE_FILE,
  ID_CREATE_DIRECTORY,
  ID_REFRESH,
  ID_DISCONNECT,
  ID_EXIT,
  ID_MODE_ASCII,
  ID_MODE_BINARY,
  ID_MODE_AUTO,
  ID_TOOL_OPEN,
  ID_TOOL_MAKE_DIR,
  ID_TOOL_DELETE,
  ID_TOOL_SEND,
  ID_TOOL_RECEIVE,
  ID_TOOL_REFRESH,
  ID_TOOL_DISCONNECT,
  ID_TOOL_HELP,
};

// The sash positions the layout gives its splitters.
inline constexpr int kMainSashPosition = 269;
inline constexpr int kFilesSashPosition = 277;

class transfer : public wxFrame {
 public:
  transfer(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos, const wxSize& size, long style);
  ~transfer() override;

 protected:
  // Where the first idle event puts the sashes: the layout's positions,
  // unless the behaviour class gives the panes more room before.
  int filesSash_ = kFilesSashPosition;
  int mainSash_ = kMainSashPosition;

  virtual void OnClose(wxCloseEvent& event) { event.Skip(); }
  virtual void OnNameText(wxCommandEvent& event) { event.Skip(); }
  virtual void OnLocalDirChanged(wxFileDirPickerEvent& event) { event.Skip(); }
  virtual void OnLocalItemActivated(wxListEvent& event) { event.Skip(); }
  virtual void OnLocalItemSelected(wxListEvent& event) { event.Skip(); }
  virtual void OnRemoteDirEnter(wxCommandEvent& event) { event.Skip(); }
  virtual void OnRemoteItemActivated(wxListEvent& event) { event.Skip(); }
  virtual void OnRemoteItemSelected(wxListEvent& event) { event.Skip(); }
  virtual void OnLoginText(wxCommandEvent& event) { event.Skip(); }
  virtual void OnModeChoice(wxCommandEvent& event) { event.Skip(); }
  virtual void OnDataSetText(wxCommandEvent& event) { event.Skip(); }
  virtual void OnDataSetSelected(wxCommandEvent& event) { event.Skip(); }
  virtual void OnDataSetDClick(wxCommandEvent& event) { event.Skip(); }
  virtual void OnMemberSelected(wxCommandEvent& event) { event.Skip(); }
  virtual void OnBrowse(wxCommandEvent& event) { event.Skip(); }
  virtual void OnCommandEnter(wxCommandEvent& event) { event.Skip(); }
  virtual void OnSendFile(wxCommandEvent& event) { event.Skip(); }
  virtual void OnReceiveFile(wxCommandEvent& event) { event.Skip(); }
  virtual void OnOpenFile(wxCommandEvent& event) { event.Skip(); }
  virtual void OnDeleteFile(wxCommandEvent& event) { event.Skip(); }
  virtual void OnCreateDirectory(wxCommandEvent& event) { event.Skip(); }
  virtual void OnRefresh(wxCommandEvent& event) { event.Skip(); }
  virtual void OnDisconnect(wxCommandEvent& event) { event.Skip(); }
  virtual void OnExit(wxCommandEvent& event) { event.Skip(); }
  virtual void OnModeAscii(wxCommandEvent& event) { event.Skip(); }
  virtual void OnModeBinary(wxCommandEvent& event) { event.Skip(); }
  virtual void OnModeAuto(wxCommandEvent& event) { event.Skip(); }
  virtual void OnHelp(wxCommandEvent& event) { event.Skip(); }
  virtual void OnTimer(wxTimerEvent& event) { event.Skip(); }

  wxSplitterWindow* m_mainSplitter;
  wxPanel* m_browserPanel;
  wxSplitterWindow* m_filesSplitter;
  wxPanel* m_localPanel;
  wxStaticText* m_localLabel;
  wxTextCtrl* m_localNameText;
  wxDirPickerCtrl* m_localDirPicker;
  wxTextCtrl* m_localDirText;
  wxListCtrl* m_localList;
  wxPanel* m_remotePanel;
  wxStaticText* m_remoteLabel;
  wxAuiNotebook* m_remoteNotebook;
  wxPanel* m_remoteFilesPage;
  wxTextCtrl* m_remoteNameText;
  wxTextCtrl* m_remoteDirText;
  wxListCtrl* m_remoteList;
  wxPanel* m_remoteAltPage;
  wxTextCtrl* m_remoteAltNameText;
  wxPanel* m_connectionPage;
  wxStaticText* m_hostLabel;
  wxTextCtrl* m_hostText;
  wxStaticText* m_portLabel;
  wxTextCtrl* m_portText;
  wxStaticText* m_usernameLabel;
  wxTextCtrl* m_usernameText;
  wxStaticText* m_passwordLabel;
  wxTextCtrl* m_passwordText;
  wxPanel* m_dataSetPage;
  wxTextCtrl* m_dataSetNameText;
  wxStaticText* m_modeLabel;
  wxChoice* m_modeChoice;
  wxStaticText* m_levelLabel;
  wxStaticText* m_hostDataSetLabel;
  wxStaticText* m_memberLabel;
  wxStaticText* m_dataSetPasswordLabel;
  wxTextCtrl* m_levelText;
  wxTextCtrl* m_hostDataSetText;
  wxTextCtrl* m_memberText;
  wxTextCtrl* m_dataSetPasswordText;
  wxListBox* m_dataSetList;
  wxListBox* m_memberList;
  wxButton* m_browseButton;
  wxPanel* m_consolePanel;
  wxTextCtrl* m_logText;
  wxStaticText* m_commandLabel;
  wxTextCtrl* m_commandText;
  wxMenuBar* m_menuBar;
  wxMenu* m_fileMenu;
  wxMenuItem* m_sendFileItem;
  wxMenuItem* m_receiveFileItem;
  wxMenuItem* m_openFileItem;
  wxMenuItem* m_deleteFileItem;
  wxMenuItem* m_createDirItem;
  wxMenuItem* m_refreshItem;
  wxMenuItem* m_disconnectItem;
  wxMenuItem* m_exitItem;
  wxMenu* m_configureMenu;
  wxMenuItem* m_asciiItem;
  wxMenuItem* m_binaryItem;
  wxMenuItem* m_autoDetectItem;
  wxToolBar* m_toolBar;
  wxToolBarToolBase* m_openTool;
  wxToolBarToolBase* m_makeDirTool;
  wxToolBarToolBase* m_deleteTool;
  wxToolBarToolBase* m_sendTool;
  wxToolBarToolBase* m_receiveTool;
  wxToolBarToolBase* m_refreshTool;
  wxToolBarToolBase* m_disconnectTool;
  wxToolBarToolBase* m_helpTool;
  wxTimer m_timer;

 private:
  void BuildLocalPane();
  void BuildRemotePane();
  void BuildConsolePane();
  void BuildMenus();
  void BuildToolBar();
  // Makes (true) or removes (false) every event binding, in one order.
  void BindEvents(bool bind);
  void OnMainSplitterIdle(wxIdleEvent& event);
  void OnFilesSplitterIdle(wxIdleEvent& event);
};

}  // namespace ql::xfer
