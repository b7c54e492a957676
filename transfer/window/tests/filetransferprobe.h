// Reads and works the transfer window's controls and state as a test
// needs them.
#pragma once

#include <wx/colour.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>

#include <string>
#include <vector>

#include "ftwindow/filetransfer.h"

namespace ql::xfer {

class FileTransferProbe {
 public:
  explicit FileTransferProbe(FileTransfer& window) : w(window) {}

  // The open transfer window, null while none is open.
  static FileTransfer* Find();

  int Page() const { return w.m_remoteNotebook->GetSelection(); }
  wxString ToolLabel(int id) const { return w.m_toolBar->FindById(id)->GetLabel(); }
  bool ToolEnabled(int id) const { return w.m_toolBar->GetToolEnabled(id); }
  bool MenuEnabled(int id) const { return w.m_menuBar->IsEnabled(id); }
  // A menu or tool command as the user gives it.
  void Command(int id) const;
  // Text typed into an entry, with its change event.
  static void Type(wxTextCtrl* control, const wxString& text) { control->SetValue(text); }
  // Enter pressed in an entry.
  static void Enter(wxTextCtrl* control);
  std::vector<std::u16string> Names(const std::vector<FileListEntry>& entries) const;
  std::vector<std::u16string> RemoteNames() const { return Names(w.m_remoteEntries); }
  std::vector<std::u16string> LocalNames() const { return Names(w.m_localEntries); }
  // The colour of the log's character at the start of the first line that
  // begins with `start`; black when there is none.
  bool LogColourOf(const wxString& start, wxColour& colour) const;
  wxString Log() const { return w.m_logText->GetValue(); }

  wxTextCtrl* Host() const { return w.m_hostText; }
  wxTextCtrl* Port() const { return w.m_portText; }
  wxTextCtrl* User() const { return w.m_usernameText; }
  wxTextCtrl* Password() const { return w.m_passwordText; }
  wxTextCtrl* CommandLine() const { return w.m_commandText; }
  wxTextCtrl* RemoteDir() const { return w.m_remoteDirText; }
  wxTextCtrl* LocalName() const { return w.m_localNameText; }
  wxTextCtrl* LocalDir() const { return w.m_localDirText; }
  wxListCtrl* LocalList() const { return w.m_localList; }
  wxListCtrl* RemoteList() const { return w.m_remoteList; }
  wxToolBar* ToolBar() const { return w.m_toolBar; }
  wxMenuBar* MenuBar() const { return w.m_menuBar; }
  wxPanel* LocalPanel() const { return w.m_localPanel; }
  wxPanel* RemotePanel() const { return w.m_remotePanel; }
  wxPanel* ConsolePanel() const { return w.m_consolePanel; }
  wxTextCtrl* LogText() const { return w.m_logText; }
  wxDirPickerCtrl* Picker() const { return w.m_localDirPicker; }
  wxTextCtrl* RemoteName() const { return w.RemoteNameControl(); }
  const std::vector<FileListEntry>& RemoteEntries() const { return w.m_remoteEntries; }
  int ActiveSide() const { return w.m_activeSide; }
  const wxTimer& Timer() const { return w.m_timer; }
  // Selects exactly these rows of the list, each with its event.
  static void Select(wxListCtrl* list, const std::vector<long>& rows);
  // Activates the row (a double-click).
  static void Activate(wxListCtrl* list, long row);
  // The image of a row.
  static int RowImageOf(wxListCtrl* list, long row);
  void PickFolder(const wxString& path);
  const std::vector<FileListEntry>& LocalEntries() const { return w.m_localEntries; }

  FileTransfer& w;
};

// A message box answered with OK; its text kept.
class BoxSeen : public wxExpectModalBase<wxMessageDialog> {
 public:
  explicit BoxSeen(wxString& message) : message_(message) {}

 protected:
  int OnInvoked(wxMessageDialog* dialog) const override {
    message_ = dialog->GetMessage();
    return wxID_OK;
  }

 private:
  wxString& message_;
};

}  // namespace ql::xfer
