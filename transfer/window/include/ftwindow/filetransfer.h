// The "File Transfer" window: the layout filled with the session's texts
// and state, the local and remote lists, the connection page and the log.
// While it exists it is the session's window and the monitor of the
// protocol object it holds, so every log line of the session lands in its
// log.
#pragma once

#include <wx/imaglist.h>
#include <wx/filename.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "ftwindow/filelistfiller.h"
#include "ftwindow/localpaths.h"
#include "ftwindow/transferlayout.h"
#include "xfer/ftsession.h"
#include "xfer/transferwindow.h"
#include "xfer/xfermonitor.h"
#include "xfer/xferstats.h"

namespace ql::xfer {

// The command the window queues to itself once its loop runs.
inline constexpr int ID_OPENED = 9000;

// How the window was opened.
enum TransferOpenMode : int32_t { kOpenedByUser = 0, kOpenedToSend = 1, kOpenedToReceive = 2 };

class FileTransfer : public transfer, public TransferWindow, public XferMonitor {
 public:
  FileTransfer(wxWindow* parent, TFtSession& session, const std::u16string& localName,
               const std::u16string& remoteName, int32_t openMode);
  ~FileTransfer() override;

  // Runs once the window has gone, from its destructor.
  void OnGone(std::function<void()> gone) { gone_ = std::move(gone); }

  // Page 2 while disconnected, 1 without a remote list, 3 for a host of
  // data sets, else 0.
  int RemotePageIndex(bool connected) const;
  wxTextCtrl* RemoteNameControl() const;
  void AppendLog(const wxString& text);
  // The progress dialog of a batch: the rows of size, bytes, throughput,
  // remaining time and percent.
  std::unique_ptr<XferMonitor> NewProgressDialog();
  virtual void ApplyRemoteDir();
  virtual void UpdateCommands();
  virtual int32_t MakeRemoteDir(const std::u16string& name) { return session_.MakeRemoteDir(name); }
  virtual int32_t DeleteRemoteFile(const std::u16string& name) { return session_.DeleteRemoteFile(name); }
  virtual int32_t RemoveRemoteDir(const std::u16string& name) { return session_.RemoveRemoteDir(name); }

  // ---- TransferWindow -----------------------------------------------------------
  std::u16string HostText() const override;
  std::u16string PortText() const override;
  std::u16string UserText() const override;
  std::u16string PasswordText() const override;
  void SetConnectionFields(const std::u16string& host, const std::u16string& port, const std::u16string& user,
                           const std::u16string& password) override;
  void SetTitle(const std::u16string& title) override;
  void ShowConnectionState(bool connected) override;
  void ShowRemoteDir(const std::u16string& folder) override;
  int RemotePageIndex() const override;
  void ShowRemoteList(std::vector<FileListEntry> rows) override;
  std::u16string LocalNameText() const override;
  std::u16string RemoteNameText() const override;
  void StartKeepAliveTimer(int milliseconds) override;

  // ---- XferMonitor -------------------------------------------------------------
  void LogLine(int kind, const std::u16string& text) override;
  void SetSourceName(const std::u16string& name) override;
  void SetTargetName(const std::u16string& name) override;
  void Progress(const XferFileStats& file) override;
  void ReportError(const std::u16string& text) override;
  void TransferComplete() override;
  void RequestCancel() override { m_cancelRequested = true; }
  bool CancelRequested() const override { return m_cancelRequested; }

 protected:
  // The GUI tests read the controls and the state through it.
  friend class FileTransferProbe;

  void OnClose(wxCloseEvent& event) override;
  void OnLoginText(wxCommandEvent& event) override;
  void OnDisconnect(wxCommandEvent& event) override;
  void OnRefresh(wxCommandEvent& event) override;
  void OnRemoteDirEnter(wxCommandEvent& event) override;
  void OnExit(wxCommandEvent& event) override;
  void OnModeAscii(wxCommandEvent& event) override;
  void OnModeBinary(wxCommandEvent& event) override;
  void OnModeAuto(wxCommandEvent& event) override;
  void OnModeChoice(wxCommandEvent& event) override;
  void OnDataSetText(wxCommandEvent& event) override;
  void OnDataSetSelected(wxCommandEvent& event) override;
  void OnDataSetDClick(wxCommandEvent& event) override;
  void OnMemberSelected(wxCommandEvent& event) override;
  void OnBrowse(wxCommandEvent& event) override;
  void OnCommandEnter(wxCommandEvent& event) override;
  void OnTimer(wxTimerEvent& event) override;
  void OnNameText(wxCommandEvent& event) override;
  void OnLocalDirChanged(wxFileDirPickerEvent& event) override;
  void OnLocalItemActivated(wxListEvent& event) override;
  void OnLocalItemSelected(wxListEvent& event) override;
  void OnRemoteItemActivated(wxListEvent& event) override;
  void OnRemoteItemSelected(wxListEvent& event) override;
  void OnOpened(wxCommandEvent& event);
  void OnSendFile(wxCommandEvent& event) override;
  void OnReceiveFile(wxCommandEvent& event) override;
  void OnOpenFile(wxCommandEvent& event) override;
  void OnDeleteFile(wxCommandEvent& event) override;
  void OnCreateDirectory(wxCommandEvent& event) override;

  // Moves one file of the batch through the window's protocol object: 0
  // when it was transferred.
  int32_t RunItem(XferFileStats& item);
  // Runs m_items under a progress monitor of the session: the count of
  // files transferred.
  int RunBatch();
  // After a send or receive: a window opened for a request closes.
  bool CloseAfterRequest();
  // The picker's path, the alias and the transfer folder.
  TransferFolders Folders() const;
  static std::u16string Text(const wxTextCtrl* control);
  // The local path of a row's name.
  std::u16string PickerPath(const std::u16string& name) const;
  static void OpenLocalFile(const std::u16string& path);
  bool Confirm(const char* key, const char16_t* text, const char* captionKey, const char16_t* caption);

  virtual void OpenLocalDir(wxListCtrl& list);
  virtual void OpenRemoteDir(wxListCtrl& list);

  wxString Translate(const char* key, const char16_t* text) const;
  void SetLabels();
  // Sizes the window from its controls: each splitter's first pane at
  // least as large as its controls need (the layout's sash positions
  // otherwise), the log at least as high as the layout makes it, and the
  // frame large enough for both panes of each splitter and for every tool.
  // Called once the labels are set.
  void FitToControls();
  // Widens the frame where the tool bar needs more room than it has, so
  // that no tool is out of sight; a frame never shrinks.
  void FitToTools();
  // Host, user name and password are all filled in; the port plays no part.
  bool HasLogOnDetails() const;
  // The folder the window starts in: FileTransferDir, made when missing,
  // else the documents folder.
  wxString StartFolder();
  void RelistLocal();
  void TrackSelection(wxListCtrl& list, bool local);
  static void DeselectAll(wxListCtrl& list);
  // The selected rows of the control.
  static std::vector<long> SelectedRows(const wxListCtrl& list);
  // The entry of a row of the control, null beyond the side's entries.
  const FileListEntry* EntryAt(const wxListCtrl& list, long row) const;

  TFtSession& session_;
  // The protocol object the window holds while it exists, and so the
  // session's log through the window.
  std::optional<TFtSession::ProtocolScope> protocolScope_;
  int32_t m_openMode;
  int m_activeSide = 0;
  wxListCtrl* m_activeList = nullptr;
  std::vector<FileListEntry> m_localEntries;
  std::vector<FileListEntry> m_remoteEntries;
  wxImageList m_images;
  FileListImages images_;
  wxFileName m_localFolder;
  XferTotals m_totals;
  std::vector<XferFileStats> m_items;
  bool m_inSessionCall = false;
  bool m_cancelRequested = false;
  std::function<void()> gone_;

  wxDECLARE_EVENT_TABLE();
};

}  // namespace ql::xfer
