// The transfer window's lists: which side a selection makes active, moving
// between folders by activating a folder row or picking a folder, and the
// commands the selection enables.
#include <wx/dir.h>
#include <wx/log.h>

#include "ftwindow/filetransfer.h"

namespace ql::xfer {

std::vector<long> FileTransfer::SelectedRows(const wxListCtrl& list) {
  std::vector<long> rows;
  for (long row = list.GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); row != -1;
       row = list.GetNextItem(row, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED)) {
    rows.push_back(row);
  }
  return rows;
}

const FileListEntry* FileTransfer::EntryAt(const wxListCtrl& list, long row) const {
  const std::vector<FileListEntry>& entries = &list == m_localList ? m_localEntries : m_remoteEntries;
  if (row < 0 || static_cast<size_t>(row) >= entries.size()) return nullptr;
  return &entries[static_cast<size_t>(row)];
}

void FileTransfer::DeselectAll(wxListCtrl& list) {
  for (long row : SelectedRows(list)) list.SetItemState(row, 0, wxLIST_STATE_SELECTED);
}

void FileTransfer::OnLocalItemSelected(wxListEvent& /*event*/) {
  DeselectAll(*m_remoteList);
  TrackSelection(*m_localList, true);
}

void FileTransfer::OnRemoteItemSelected(wxListEvent& /*event*/) {
  DeselectAll(*m_localList);
  TrackSelection(*m_remoteList, false);
}

void FileTransfer::TrackSelection(wxListCtrl& list, bool local) {
  m_activeList = nullptr;
  m_activeSide = local ? 1 : 2;
  wxTextCtrl* own = local ? m_localNameText : RemoteNameControl();
  wxTextCtrl* other = local ? RemoteNameControl() : m_localNameText;
  const std::vector<long> rows = SelectedRows(list);
  if (rows.size() == 1) {
    // A row beyond the entries (a listing being built) sets no name.
    if (const FileListEntry* entry = EntryAt(list, rows.front())) {
      own->ChangeValue(entry->kind == FileListEntry::kFile ? ToWxText(entry->name) : wxString());
      other->ChangeValue(wxString());
    }
  } else {
    own->ChangeValue(wxString());
  }
  m_activeList = &list;
  UpdateCommands();
}

void FileTransfer::OnLocalItemActivated(wxListEvent& /*event*/) {
  DeselectAll(*m_remoteList);
  OpenLocalDir(*m_localList);
}

void FileTransfer::OnRemoteItemActivated(wxListEvent& /*event*/) {
  DeselectAll(*m_localList);
  OpenRemoteDir(*m_remoteList);
}

void FileTransfer::OpenLocalDir(wxListCtrl& list) {
  const std::vector<long> rows = SelectedRows(list);
  if (rows.size() != 1) return;
  const FileListEntry* entry = EntryAt(list, rows.front());
  if (!entry || entry->kind != FileListEntry::kFolder) return;
  m_localFolder.SetFullName(wxString());
  if (entry->name == u"..") {
    if (m_localFolder.GetDirCount() > 0) m_localFolder.RemoveLastDir();
  } else {
    m_localFolder.AppendDir(ToWxText(entry->name));
  }
  const wxString path = m_localFolder.GetPath();
  // A folder that does not open changes nothing and shows no error.
  wxLogNull quiet;
  wxDir folder;
  if (!wxDir::Exists(path) || !folder.Open(path)) {
    if (entry->name != u"..") m_localFolder.RemoveLastDir();
    return;
  }
  m_localDirText->ChangeValue(path);
  m_localNameText->ChangeValue(wxString());
  m_localDirPicker->SetPath(path);
  RefillLocalList(folder, images_, *m_localList, m_localEntries);
}

void FileTransfer::OpenRemoteDir(wxListCtrl& list) {
  const std::vector<long> rows = SelectedRows(list);
  if (rows.size() != 1) return;
  const FileListEntry* entry = EntryAt(list, rows.front());
  if (!entry || entry->kind != FileListEntry::kFolder) return;
  const std::u16string name = entry->name;
  session_.ChangeRemoteDir(name, 1);
  session_.RefreshRemote(*this);
  m_activeList = nullptr;
  m_activeSide = 0;
  UpdateCommands();
}

void FileTransfer::OnLocalDirChanged(wxFileDirPickerEvent& event) {
  const wxString path = event.GetPath();
  wxLogNull quiet;
  wxDir folder;
  if (!wxDir::Exists(path) || !folder.Open(path)) return;
  m_localDirText->ChangeValue(path);
  RefillLocalList(folder, images_, *m_localList, m_localEntries);
  m_localFolder.AssignDir(path);
}

void FileTransfer::OnNameText(wxCommandEvent& /*event*/) { UpdateCommands(); }

void FileTransfer::UpdateCommands() {
  bool send = m_openMode != kOpenedToReceive && session_.CanSend(*this);
  bool receive = m_openMode != kOpenedToSend && session_.CanReceive(*this);
  bool open = false;
  bool remove = false;
  bool makeDir = false;
  if (m_activeList) {
    makeDir = true;
    const bool local = m_activeList == m_localList;
    int files = 0;
    int folders = 0;
    const std::vector<long> rows = SelectedRows(*m_activeList);
    for (long row : rows) {
      const FileListEntry* entry = EntryAt(*m_activeList, row);
      if (!entry) continue;
      if (entry->kind == FileListEntry::kFile) {
        ++files;
        remove = true;
        (local ? send : receive) = true;
      } else {
        ++folders;
        if (entry->name != u"." && entry->name != u"..") remove = true;
      }
    }
    open = local ? rows.size() == 1 : (folders == 1 && files == 0);
  }
  const struct {
    int tool;
    wxMenuItem* item;
    bool on;
  } commands[] = {
      {ID_TOOL_OPEN, m_openFileItem, open},        {ID_TOOL_MAKE_DIR, m_createDirItem, makeDir},
      {ID_TOOL_DELETE, m_deleteFileItem, remove},  {ID_TOOL_SEND, m_sendFileItem, send},
      {ID_TOOL_RECEIVE, m_receiveFileItem, receive},
  };
  for (const auto& command : commands) {
    m_toolBar->EnableTool(command.tool, command.on);
    command.item->Enable(command.on);
  }
}

}  // namespace ql::xfer
