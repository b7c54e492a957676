// The transfer window's file commands: send, receive, open, delete and
// make directory, and the batch that moves the files of a send or receive
// one by one under the session's progress monitor.
#include <sys/stat.h>
#include <unistd.h>
#include <wx/log.h>
#include <wx/utils.h>

#include "framework/kernelerrors.h"
#include "ftwindow/filetransfer.h"
#include "ftwindow/localpaths.h"
#include "ftwindow/messagebox.h"
#include "ftwindow/mkdirprompt.h"
#include "ftwindow/progressdialog.h"
#include "text/utf16.h"
#include "xfer/sessionprotocol.h"

namespace ql::xfer {

namespace {

// Sets the session busy for the time of a command.
class BusyScope {
 public:
  explicit BusyScope(TFtSession& session) : session_(session) { session_.SetBusy(true); }
  ~BusyScope() { session_.SetBusy(false); }
  BusyScope(const BusyScope&) = delete;
  BusyScope& operator=(const BusyScope&) = delete;

 private:
  TFtSession& session_;
};

constexpr int32_t kSourceRefused = 401;

}  // namespace

TransferFolders FileTransfer::Folders() const {
  return {FromWxText(m_localDirPicker->GetPath()), session_.ReadSetting(u"FileTransferDirAlias"),
          session_.ReadSetting(u"FileTransferDir")};
}

std::u16string FileTransfer::PickerPath(const std::u16string& name) const {
  return JoinPath(FromWxText(m_localDirPicker->GetPath()), name);
}

bool FileTransfer::Confirm(const char* key, const char16_t* text, const char* captionKey, const char16_t* caption) {
  return wxQuillonMessageBox(Translate(key, text), Translate(captionKey, caption), wxYES_NO | wxCANCEL, this) ==
         wxYES;
}

// ---- send and receive ---------------------------------------------------------

void FileTransfer::OnSendFile(wxCommandEvent& /*event*/) {
  if (session_.IsBusy()) {
    session_.ShowError(session_.Translate("ft_cpp_1441", u"File transfer already busy!"));
    return;
  }
  int moved = 0;
  {
    BusyScope busy(session_);
    m_totals.Reset();
    m_items.clear();
    if (RemotePageIndex(true) == 3 || m_localList->GetSelectedItemCount() < 2) {
      const std::u16string localName = Text(m_localNameText);
      const std::u16string remoteName = Text(RemoteNameControl());
      if (!localName.empty() && !(RemotePageIndex(true) == 3 && remoteName.empty())) {
        m_items.emplace_back(&m_totals, LocalPathForTypedName(Folders(), localName),
                             remoteName.empty() ? localName : remoteName, true);
        m_items.back().TakeLocalSize();
      }
    } else {
      for (long row : SelectedRows(*m_localList)) {
        const FileListEntry* entry = EntryAt(*m_localList, row);
        if (!entry || entry->kind != FileListEntry::kFile) continue;
        m_items.emplace_back(&m_totals, PickerPath(entry->name), entry->name, true);
        m_items.back().TakeLocalSize();
      }
    }
    moved = RunBatch();
  }
  if (CloseAfterRequest()) return;
  if (moved > 0) session_.RefreshRemote(*this);
}

void FileTransfer::OnReceiveFile(wxCommandEvent& /*event*/) {
  if (session_.IsBusy()) {
    session_.ShowError(u"File transfer already busy!");
    return;
  }
  int moved = 0;
  {
    BusyScope busy(session_);
    m_totals.Reset();
    m_items.clear();
    const TransferFolders folders = Folders();
    if (m_remoteList->GetSelectedItemCount() < 2) {
      const std::u16string localName = Text(m_localNameText);
      const std::u16string remoteName = Text(RemoteNameControl());
      if (!localName.empty()) {
        m_items.emplace_back(&m_totals, LocalPathForTypedName(folders, localName), remoteName, false);
        m_items.back().TakeRemoteSize();
      } else if (!remoteName.empty()) {
        // An empty local path marks a name that is no file name here.
        m_items.emplace_back(&m_totals, LocalPathForRemoteName(folders.picker, remoteName, true).value_or(u""),
                             remoteName, false);
        if (!m_items.back().localName.empty()) m_items.back().TakeRemoteSize();
      }
    } else {
      for (long row : SelectedRows(*m_remoteList)) {
        const FileListEntry* entry = EntryAt(*m_remoteList, row);
        if (!entry || entry->kind != FileListEntry::kFile) continue;
        m_items.emplace_back(&m_totals, LocalPathForRemoteName(folders.picker, entry->name, false).value_or(u""),
                             entry->name, false);
        if (!m_items.back().localName.empty()) m_items.back().TakeRemoteSize();
      }
    }
    moved = RunBatch();
  }
  if (CloseAfterRequest()) return;
  if (moved > 0) RelistLocal();
}

bool FileTransfer::CloseAfterRequest() {
  if (m_openMode == kOpenedByUser) return false;
  Close(false);
  return true;
}

std::unique_ptr<XferMonitor> FileTransfer::NewProgressDialog() {
  const ProgressRows rows{.size = m_totals.totalSize != 0, .bytes = true, .blocksSent = false,
                          .blocksReceived = false, .retries = false, .throughput = true, .duration = true,
                          .percent = true};
  return std::make_unique<SimpleXferProgress>(this, *this, protocolScope_->Protocol(), m_totals, session_, rows);
}

int FileTransfer::RunBatch() {
  if (m_items.empty()) return 0;
  std::unique_ptr<XferMonitor> monitor = session_.NewProgressMonitor(*this);
  if (!monitor) {
    AppendLog(Translate("ft_cpp_nomonitor", u"No progress monitor: nothing transferred") + "\n");
    return 0;
  }
  int moved = 0;
  for (XferFileStats& item : m_items) moved += RunItem(item) == TE_OK;
  return moved;
}

int32_t FileTransfer::RunItem(XferFileStats& item) {
  SessionProtocol& protocol = protocolScope_->Protocol();
  protocol.SetCurrentFile(&item);
  item.NotifyNames();
  int32_t result = TE_FAIL;
  if (!item.sending && item.localName.empty() && !item.remoteName.empty()) {
    // A name from the server that would leave the chosen folder.
    protocol.ReportError(session_.Translate("ft_cpp_badname", u"Not a plain file name: ") + item.remoteName);
    item.FileFailed();
  } else if (!item.SourceName().empty() || !item.TargetName().empty()) {
    if (item.sending && protocol.RefuseSource(item.SourceName(), 1) != TE_OK) {
      result = kSourceRefused;
    } else {
      protocol.BeforeFile();
      m_cancelRequested = false;
      result = item.sending ? protocol.SendFile(item.localName, item.remoteName, 1)
                            : protocol.ReceiveFile(item.remoteName, item.localName, 1);
      if (result == TE_OK)
        item.FileSucceeded();
      else
        item.FileFailed();
    }
  }
  protocol.SetCurrentFile(nullptr);
  return result;
}

// ---- open, delete and make directory -------------------------------------------------

void FileTransfer::OpenLocalFile(const std::u16string& path) {
  // The desktop's opener with the path as its one argument; no shell reads
  // the name.
  const std::string utf8 = ql::Utf16ToUtf8(path);
  const char* argv[] = {"xdg-open", utf8.c_str(), nullptr};
  wxLogNull quiet;
  wxExecute(argv, wxEXEC_ASYNC);
}

void FileTransfer::OnOpenFile(wxCommandEvent& /*event*/) {
  if (!m_activeList) return;
  wxListCtrl& list = *m_activeList;
  const std::vector<long> rows = SelectedRows(list);
  if (rows.size() > 1 &&
      !Confirm("ft_cpp_578", u"You have selected multpile files to open - continue?", "ft_cpp_578_1", u"Open file"))
    return;
  const bool local = &list == m_localList;
  for (long row : rows) {
    const FileListEntry* entry = EntryAt(list, row);
    if (!entry) continue;
    if (entry->kind == FileListEntry::kFolder) {
      // Entering keeps only this row selected.
      DeselectAll(list);
      list.SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
      if (local)
        OpenLocalDir(list);
      else
        OpenRemoteDir(list);
      return;
    }
    if (local) OpenLocalFile(PickerPath(entry->name));
  }
}

void FileTransfer::OnDeleteFile(wxCommandEvent& /*event*/) {
  if (session_.IsBusy()) {
    session_.ShowError(session_.Translate("ft_cpp_689", u"Cannot delete - already busy!"));
    return;
  }
  if (!m_activeList) return;
  BusyScope busy(session_);
  wxListCtrl& list = *m_activeList;
  const std::vector<long> rows = SelectedRows(list);
  if (rows.empty()) return;
  const bool confirmed =
      rows.size() == 1
          ? Confirm("ft_cpp_698", u"Do you wish to delete this item - continue?", "ft_cpp_698_1", u"Delete item")
          : Confirm("ft_cpp_707", u"You have selected multpile items to delete - continue?", "ft_cpp_707_1",
                    u"Delete item");
  if (!confirmed) return;
  const bool local = &list == m_localList;
  // The names first: a relisting during a remote call must not move them.
  std::vector<FileListEntry> chosen;
  for (long row : rows)
    if (const FileListEntry* entry = EntryAt(list, row)) chosen.push_back(*entry);
  int deleted = 0;
  for (const FileListEntry& entry : chosen) {
    const bool folder = entry.kind == FileListEntry::kFolder;
    if (folder && (entry.name == u"." || entry.name == u"..")) continue;
    if (local) {
      const std::string path = ql::Utf16ToUtf8(PickerPath(entry.name));
      deleted += (folder ? ::rmdir(path.c_str()) : ::unlink(path.c_str())) == 0;
    } else {
      deleted += (folder ? RemoveRemoteDir(entry.name) : DeleteRemoteFile(entry.name)) == TE_OK;
    }
  }
  if (deleted == 0) return;
  if (local)
    RelistLocal();
  else
    session_.RefreshRemote(*this);
}

void FileTransfer::OnCreateDirectory(wxCommandEvent& /*event*/) {
  MkdirPrompt prompt(this, Translate("transfer_cpp_977", u"New directory name:"), Translate("dialogs_cpp_246", u"OK"));
  if (prompt.ShowModal() != 0) return;
  const std::u16string name = FromWxText(prompt.GetValue());
  if (m_activeSide == 1) {
    if (::mkdir(ql::Utf16ToUtf8(PickerPath(name)).c_str(), 0777) == 0) RelistLocal();
  } else if (m_activeSide == 2) {
    if (MakeRemoteDir(name) == TE_OK) session_.RefreshRemote(*this);
  }
}

}  // namespace ql::xfer
