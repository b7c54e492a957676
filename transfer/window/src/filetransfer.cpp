#include "ftwindow/filetransfer.h"

#include <wx/dir.h>
#include <wx/log.h>
#include <wx/stdpaths.h>

#include <algorithm>

#include "ftwindow/datasetname.h"
#include "ftwindow/logtext.h"
#include "platform/shellfolders.h"
#include "text/utf16.h"
#include "xfer/sessionprotocol.h"

namespace ql::xfer {

namespace {

constexpr int kFilesPage = 0;
constexpr int kAltPage = 1;
constexpr int kConnectionPage = 2;
constexpr int kDataSetPage = 3;

wxString DocumentsFolder() {
  std::array<char16_t, MAX_PATH> path{};
  if (SHGetFolderPathW(nullptr, CSIDL_PERSONAL, nullptr, SHGFP_TYPE_CURRENT, path.data()) == S_OK)
    return ToWxText(path.data());
  return wxGetHomeDir();
}

}  // namespace

std::u16string FileTransfer::Text(const wxTextCtrl* control) { return FromWxText(control->GetValue()); }

wxBEGIN_EVENT_TABLE(FileTransfer, transfer)
  EVT_MENU(ID_OPENED, FileTransfer::OnOpened)
wxEND_EVENT_TABLE()

FileTransfer::FileTransfer(wxWindow* parent, TFtSession& session, const std::u16string& localName,
                           const std::u16string& remoteName, int32_t openMode)
    : transfer(parent, wxID_ANY, "File Transfer", wxDefaultPosition, wxSize(676, 489),
               wxDEFAULT_FRAME_STYLE | wxTAB_TRAVERSAL),
      session_(session),
      m_openMode(openMode),
      m_images(16, 16, true, 4),
      m_totals(&session) {
  // The window is the session's window and a monitor of the protocol
  // object it holds for its lifetime.
  protocolScope_.emplace(session_);
  protocolScope_->Protocol().AddMonitor(this);
  session_.SetWindow(this);

  SetLabels();
  switch (session_.GetTransferMode()) {
    case 0: m_asciiItem->Check(); break;
    case 1: m_binaryItem->Check(); break;
    default: m_autoDetectItem->Check(); break;
  }

  const wxString start = StartFolder();
  m_localFolder.AssignDir(start);
  wxString shown = start;
  if (!localName.empty()) {
    const wxFileName local(ToWxText(localName));
    m_localNameText->ChangeValue(local.GetFullName());
    if (local.GetPath().empty()) {
      m_localFolder.SetFullName(local.GetFullName());
    } else {
      // Activation starts from the folder shown.
      shown = local.GetPath();
      m_localFolder.AssignDir(shown);
      m_localFolder.SetFullName(local.GetFullName());
    }
  }
  if (!remoteName.empty()) {
    RemoteNameControl()->ChangeValue(ToWxText(remoteName));
    if (RemotePageIndex(true) == kDataSetPage) {
      const DataSetParts parts = SplitDataSetName(remoteName);
      m_levelText->ChangeValue(ToWxText(parts.level));
      m_hostDataSetText->ChangeValue(ToWxText(parts.dataSet));
      m_memberText->ChangeValue(ToWxText(parts.member));
    }
  }
  m_localDirPicker->SetPath(shown);
  m_localDirText->ChangeValue(shown);
  if (!session_.HasCommandBox()) m_commandLabel->Disable();
  if (session_.WantsKeepAlive()) session_.StartKeepAlive(*this);

  images_ = AddFileListImages(m_images);
  const FileListHeaders headers{Translate("ft_cpp_547", u"Name"), Translate("ft_cpp_553", u"Size"),
                                Translate("ft_cpp_559", u"Date"), Translate("ft_cpp_565", u"Perms.")};
  SetupListColumns(*m_localList, m_images, headers);
  SetupListColumns(*m_remoteList, m_images, headers);
  m_remoteNotebook->SetTabCtrlHeight(0);
  RelistLocalFolder(shown, images_, *m_localList, m_localEntries);

  wxFrame::SetTitle(wxString::FromUTF8(session_.ProtocolName()) + " File Transfer");
  for (int tool : {ID_TOOL_OPEN, ID_TOOL_MAKE_DIR, ID_TOOL_DELETE, ID_TOOL_HELP}) m_toolBar->EnableTool(tool, false);
  FitToControls();
}

FileTransfer::~FileTransfer() {
  m_timer.Stop();
  if (session_.Window() == this) session_.SetWindow(nullptr);
  protocolScope_->Protocol().RemoveMonitor(this);
  protocolScope_.reset();
  if (gone_) gone_();
}

wxString FileTransfer::Translate(const char* key, const char16_t* text) const {
  return ToWxText(session_.Translate(key, text));
}

void FileTransfer::SetLabels() {
  wxFrame::SetTitle(Translate("ft_cpp_388", u"File Transfer"));
  m_localLabel->SetLabel(Translate("transfer_cpp_43", u"Local"));
  m_localDirPicker->SetLabel(Translate("transfer_cpp_55", u"Select a folder"));
  m_remoteLabel->SetLabel(Translate("transfer_cpp_76", u"Remote"));
  m_hostLabel->SetLabel(Translate("transfer_cpp_121", u"Host:"));
  m_portLabel->SetLabel(Translate("transfer_cpp_122", u"Port:"));
  m_usernameLabel->SetLabel(Translate("transfer_cpp_128", u"Username:"));
  m_passwordLabel->SetLabel(Translate("transfer_cpp_135", u"Password:"));
  m_modeLabel->SetLabel(Translate("transfer_cpp_158", u"Mode:"));
  m_levelLabel->SetLabel(Translate("transfer_cpp_173", u"Level"));
  m_hostDataSetLabel->SetLabel(Translate("transfer_cpp_177", u"Host Data Set"));
  m_memberLabel->SetLabel(Translate("transfer_cpp_183", u"Member"));
  m_dataSetPasswordLabel->SetLabel(Translate("transfer_cpp_187", u"Password"));
  m_browseButton->SetLabel(Translate("transfer_cpp_221", u"Browse..."));
  m_commandLabel->SetLabel(Translate("transfer_cpp_252", u"command"));
  const struct {
    wxMenuItem* item;
    const char* key;
    const char16_t* text;
  } items[] = {
      {m_sendFileItem, "transfer_cpp_272", u"Send file"},    {m_receiveFileItem, "transfer_cpp_276", u"Receive file"},
      {m_openFileItem, "transfer_cpp_280", u"Open file"},    {m_deleteFileItem, "transfer_cpp_285", u"Delete file"},
      {m_createDirItem, "transfer_cpp_290", u"Create directory"}, {m_refreshItem, "transfer_cpp_298", u"Refresh"},
      {m_disconnectItem, "transfer_cpp_302", u"Disconnect"}, {m_exitItem, "transfer_cpp_309", u"Exit"},
      {m_asciiItem, "transfer_cpp_333", u"ASCII"},           {m_binaryItem, "transfer_cpp_337", u"Binary"},
      {m_autoDetectItem, "transfer_cpp_341", u"auto detect"},
  };
  for (const auto& entry : items) entry.item->SetItemLabel(Translate(entry.key, entry.text));
  m_menuBar->SetMenuLabel(0, Translate("transfer_cpp_312", u"&File"));
  m_menuBar->SetMenuLabel(1, Translate("transfer_cpp_352", u"&Configure"));
  const struct {
    int id;
    const char* key;
    const char16_t* text;
  } tools[] = {
      {ID_TOOL_OPEN, "transfer_cpp_357", u"Open"},       {ID_TOOL_MAKE_DIR, "transfer_cpp_359", u"Make dir."},
      {ID_TOOL_DELETE, "transfer_cpp_361", u"Delete"},   {ID_TOOL_SEND, "transfer_cpp_363", u"Send"},
      {ID_TOOL_RECEIVE, "transfer_cpp_365", u"Receive"}, {ID_TOOL_REFRESH, "transfer_cpp_367", u"Refresh"},
      {ID_TOOL_DISCONNECT, "transfer_cpp_369", u"Disconnect"}, {ID_TOOL_HELP, "transfer_cpp_371", u"Help"},
  };
  for (const auto& entry : tools) m_toolBar->FindById(entry.id)->SetLabel(Translate(entry.key, entry.text));
  m_toolBar->Realize();
}

void FileTransfer::FitToControls() {
  const wxSize client = GetClientSize();
  // The log keeps at least the room the layout gives it below the sash.
  const int console =
      std::max(m_consolePanel->GetBestSize().y, client.y - mainSash_ - m_mainSplitter->GetSashSize());
  filesSash_ = std::max(filesSash_, m_localPanel->GetBestSize().x);
  mainSash_ = std::max(mainSash_, m_browserPanel->GetBestSize().y);
  const int width = filesSash_ + m_filesSplitter->GetSashSize() + m_remotePanel->GetBestSize().x;
  const int height = mainSash_ + m_mainSplitter->GetSashSize() + console;
  SetClientSize(std::max({client.x, width, m_toolBar->GetBestSize().x}), std::max(client.y, height));
  m_filesSplitter->SetSashPosition(filesSash_);
  m_mainSplitter->SetSashPosition(mainSash_);
  Centre(wxBOTH);
}

void FileTransfer::FitToTools() {
  const wxSize client = GetClientSize();
  const int tools = m_toolBar->GetBestSize().x;
  if (tools > client.x) SetClientSize(tools, client.y);
}

wxString FileTransfer::StartFolder() {
  // A folder that cannot be made is no error to show: the documents folder
  // serves.
  wxLogNull quiet;
  const wxString configured = ToWxText(session_.ReadSetting(u"FileTransferDir"));
  if (!configured.empty() && !wxDir::Exists(configured)) wxFileName::Mkdir(configured, 0777);
  if (!configured.empty() && wxDir::Exists(configured)) return configured;
  return DocumentsFolder();
}

// ---- the remote page and the connection ----------------------------------------

int FileTransfer::RemotePageIndex(bool connected) const {
  if (!connected) return kConnectionPage;
  if (!session_.HasRemoteList()) return kAltPage;
  if (session_.HostKind() == 2) return kDataSetPage;
  return kFilesPage;
}

int FileTransfer::RemotePageIndex() const { return RemotePageIndex(session_.IsConnected()); }

wxTextCtrl* FileTransfer::RemoteNameControl() const {
  switch (RemotePageIndex(true)) {
    case kAltPage: return m_remoteAltNameText;
    case kDataSetPage: return m_dataSetNameText;
    default: return m_remoteNameText;
  }
}

void FileTransfer::ShowConnectionState(bool connected) {
  m_remoteNotebook->SetSelection(RemotePageIndex(connected));
  if (session_.NoConnectButton(ID_TOOL_DISCONNECT)) {
    m_toolBar->EnableTool(ID_TOOL_DISCONNECT, false);
    return;
  }
  m_toolBar->FindById(ID_TOOL_DISCONNECT)
      ->SetLabel(connected ? Translate("ft_cpp_1279", u"Disconnect") : Translate("ft_cpp_1279_1", u"  Connect  "));
  m_toolBar->Realize();
  FitToTools();
  m_disconnectItem->Enable(connected);
  // Connecting needs the three log-on details, which the session may just
  // have put into the fields.
  m_toolBar->EnableTool(ID_TOOL_DISCONNECT, connected || HasLogOnDetails());
}

bool FileTransfer::HasLogOnDetails() const {
  return !m_hostText->IsEmpty() && !m_usernameText->IsEmpty() && !m_passwordText->IsEmpty();
}

void FileTransfer::OnLoginText(wxCommandEvent& /*event*/) {
  m_toolBar->EnableTool(ID_TOOL_DISCONNECT, HasLogOnDetails());
}

void FileTransfer::OnDisconnect(wxCommandEvent& /*event*/) { session_.ToggleConnection(*this); }

void FileTransfer::OnRefresh(wxCommandEvent& /*event*/) { ApplyRemoteDir(); }
void FileTransfer::OnRemoteDirEnter(wxCommandEvent& /*event*/) { ApplyRemoteDir(); }

void FileTransfer::ApplyRemoteDir() {
  session_.ChangeRemoteDir(Text(m_remoteDirText), 0);
  session_.RefreshRemote(*this);
  RelistLocal();
}

void FileTransfer::RelistLocal() {
  RelistLocalFolder(m_localDirPicker->GetPath(), images_, *m_localList, m_localEntries);
}

// ---- TransferWindow ----------------------------------------------------------------

std::u16string FileTransfer::HostText() const { return Text(m_hostText); }
std::u16string FileTransfer::PortText() const { return Text(m_portText); }
std::u16string FileTransfer::UserText() const { return Text(m_usernameText); }
std::u16string FileTransfer::PasswordText() const { return Text(m_passwordText); }

void FileTransfer::SetConnectionFields(const std::u16string& host, const std::u16string& port,
                                       const std::u16string& user, const std::u16string& password) {
  m_hostText->ChangeValue(ToWxText(host));
  m_portText->ChangeValue(ToWxText(port));
  m_usernameText->ChangeValue(ToWxText(user));
  m_passwordText->ChangeValue(ToWxText(password));
}

void FileTransfer::SetTitle(const std::u16string& title) { wxFrame::SetTitle(ToWxText(title)); }
void FileTransfer::ShowRemoteDir(const std::u16string& folder) { m_remoteDirText->ChangeValue(ToWxText(folder)); }

void FileTransfer::ShowRemoteList(std::vector<FileListEntry> rows) {
  FileListFiller filler(images_, *m_remoteList, m_remoteEntries, false);
  for (FileListEntry& row : rows)
    filler.AddEntry(row.kind, std::move(row.name), std::move(row.size), std::move(row.date),
                    std::move(row.permissions));
  filler.Fill();
}

std::u16string FileTransfer::LocalNameText() const { return Text(m_localNameText); }
std::u16string FileTransfer::RemoteNameText() const { return Text(RemoteNameControl()); }
void FileTransfer::StartKeepAliveTimer(int milliseconds) { m_timer.Start(milliseconds, wxTIMER_CONTINUOUS); }

// ---- the log and the monitor ---------------------------------------------------------

void FileTransfer::AppendLog(const wxString& text) {
  const wxTextAttr remembered = m_logText->GetDefaultStyle();
  const LogColour colour = LogColourFor(FromWxText(text));
  wxTextAttr coloured = remembered;
  coloured.SetTextColour(wxColour(colour.red, colour.green, colour.blue));
  m_logText->SetDefaultStyle(coloured);
  m_logText->AppendText(text);
  m_logText->SetDefaultStyle(remembered);
}

void FileTransfer::LogLine(int /*kind*/, const std::u16string& text) { AppendLog(ToWxText(text) + "\n"); }

void FileTransfer::SetSourceName(const std::u16string& name) {
  AppendLog(Translate("ft_cpp_1295", u"From \""));
  AppendLog(ToWxText(name));
  AppendLog("\"\n");
}

void FileTransfer::SetTargetName(const std::u16string& name) {
  AppendLog(Translate("ft_cpp_1303", u"To \""));
  AppendLog(ToWxText(name));
  AppendLog("\"\n");
}

void FileTransfer::Progress(const XferFileStats& /*file*/) { AppendLog("."); }

void FileTransfer::ReportError(const std::u16string& text) {
  AppendLog(Translate("ft_cpp_1317", u"ERROR:"));
  AppendLog(ToWxText(text));
  AppendLog("\n");
}

void FileTransfer::TransferComplete() { AppendLog(Translate("ft_cpp_1325", u"\nTransfer complete\n")); }

void FileTransfer::OnCommandEnter(wxCommandEvent& /*event*/) {
  const std::u16string line = Text(m_commandText);
  m_logText->AppendText(ToWxText(CommandEcho(line)) + "\n");
  session_.SetCommandActive(true);
  session_.RunCommand(line);
  session_.SetCommandActive(false);
  m_commandText->Clear();
}

void FileTransfer::OnTimer(wxTimerEvent& event) {
  session_.KeepAlive();
  event.Skip();
}

// ---- modes and the data-set page -------------------------------------------------------

void FileTransfer::OnModeAscii(wxCommandEvent& /*event*/) { session_.SetText(); }
void FileTransfer::OnModeBinary(wxCommandEvent& /*event*/) { session_.SetBinary(); }
void FileTransfer::OnModeAuto(wxCommandEvent& /*event*/) { session_.SetAuto(); }
void FileTransfer::OnModeChoice(wxCommandEvent& /*event*/) { session_.SetDataSetMode(m_modeChoice->GetSelection()); }

void FileTransfer::OnDataSetText(wxCommandEvent& /*event*/) {
  m_dataSetNameText->ChangeValue(
      ToWxText(ComposeDataSetName({Text(m_levelText), Text(m_hostDataSetText), Text(m_memberText)})));
}

void FileTransfer::OnDataSetSelected(wxCommandEvent& /*event*/) {
  m_memberList->Clear();
  const DataSetParts parts = SplitPickedDataSet(FromWxText(m_dataSetList->GetStringSelection()));
  m_levelText->SetValue(ToWxText(parts.level));
  m_hostDataSetText->SetValue(ToWxText(parts.dataSet));
  m_memberText->SetValue(wxString());
}

void FileTransfer::OnMemberSelected(wxCommandEvent& /*event*/) {
  m_memberText->SetValue(m_memberList->GetStringSelection());
}

void FileTransfer::OnDataSetDClick(wxCommandEvent& /*event*/) {
  if (m_inSessionCall) return;
  m_inSessionCall = true;
  session_.OpenDataSet(*this);
  m_inSessionCall = false;
}

void FileTransfer::OnBrowse(wxCommandEvent& /*event*/) {
  if (m_inSessionCall) return;
  m_inSessionCall = true;
  session_.BrowseDataSets(*this);
  m_inSessionCall = false;
}

void FileTransfer::OnOpened(wxCommandEvent& /*event*/) {
  m_filesSplitter->SetSashPosition(filesSash_, true);
  m_mainSplitter->SetSashPosition(mainSash_, true);
  m_inSessionCall = true;
  session_.BrowseDataSets(*this);
  m_inSessionCall = false;
}

// ---- closing ----------------------------------------------------------------------------

void FileTransfer::OnExit(wxCommandEvent& /*event*/) { Close(false); }

void FileTransfer::OnClose(wxCloseEvent& event) {
  // A running batch uses the window and its members: it is asked to stop,
  // and the window stays until it has.
  if (session_.IsBusy() && event.CanVeto()) {
    RequestCancel();
    event.Veto();
    return;
  }
  Destroy();
}

}  // namespace ql::xfer
