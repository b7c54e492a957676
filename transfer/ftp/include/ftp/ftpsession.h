// The FTP session of the file-transfer module: the transfer session of the
// framework over the FTP client, with the connection values in use, the
// state of the remote side (logged in, system and listing type, the folder
// each log-on first landed in) and the protocol trace switch.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ftp/ftpproperties.h"
#include "ftpclient/ftpclient.h"
#include "xfer/ftsession.h"

namespace ql::xfer {

// The state of the FTP side: the client, the settings and what the server
// has told.
class FTPBase {
 public:
  struct HomeDirEntry {
    std::u16string host;
    std::u16string user;
    std::u16string path;
  };

  explicit FTPBase(ftp::FtpClientSink& sink) : client(sink) {}

  ftp::FtpClient client;
  std::u16string host;
  int32_t port = 21;
  std::u16string user;
  std::u16string password;
  // "UNIX", "MVS" or "VMS".
  std::string systemType = "UNIX";
  std::string listingType = "UNIX";
  std::vector<HomeDirEntry> homeDirs;
  bool loggedIn = false;
  // Switches the protocol trace.
  bool verbose = true;
};

class xfer_FTP final : private ftp::FtpClientSink, public TFtSession, public FTPBase {
 public:
  class Protocol;
  // How ChangeRemoteDir was asked.
  enum ChangeDirHow : int32_t { kTyped = 0, kPicked = 1, kReset = 2 };

  xfer_FTP(void* kernelContext, HMODULE kernelModule);
  ~xfer_FTP() override;

  // ---- the session's operations ----------------------------------------------
  bool NameMissing(bool receive, const char16_t* localName, const char16_t* remoteName) override;
  int32_t GetTransferMode() override;
  void SetText() override;
  void SetBinary() override;
  void SetAuto() override;
  int32_t ChangeRemoteDir(const std::u16string& path, int32_t how) override;
  void ConnectFromWindow(TransferWindow& window) override;
  void ToggleConnection(TransferWindow& window) override;
  void RunCommand(const std::u16string& line) override;
  bool NoConnectButton(int32_t /*toolId*/) override { return false; }
  bool HasRemoteList() override { return true; }
  bool HasCommandBox() override { return true; }
  bool WantsKeepAlive() override { return true; }
  void StartKeepAlive(TransferWindow& window) override;
  // The progress dialog.
  std::unique_ptr<XferMonitor> NewProgressMonitor(TransferWindow& window) override;
  int32_t MakeRemoteDir(const std::u16string& name) override;
  int32_t DeleteRemoteFile(const std::u16string& name) override;
  int32_t RemoveRemoteDir(const std::u16string& name) override;
  void KeepAlive() override;
  uint64_t RemoteFileSize(const std::u16string& name) override;
  bool IsConnected() override { return loggedIn; }
  void RepopulateRemoteList(std::vector<FileListEntry>& rows) override;
  std::unique_ptr<SessionProtocol> NewProtocol() override;
  // FTP does not need the terminal host.
  int32_t HostReady() override { return 0; }
  const char* ProtocolName() const override { return "FTP"; }
  // 0 text, 1 binary, by the TransferMode setting and the name's extension.
  virtual int32_t TransferModeForFile(const std::u16string& fileName);

  // ---- connecting ---------------------------------------------------------------
  // The settings into the connection values, then EnsureConnected.
  void LoadConnectionSettings();
  // Logs on when the control connection is not open, with one attempt.
  // With `verify`, an open connection must still answer.
  void EnsureConnected(bool verify = false);
  // Logs on with the connection values: 0 when logged on. A refusal is
  // logged and shown in the session's error box with its reason.
  int Connect();
  void Disconnect();
  void UpdateTitle();

  // ---- transfers --------------------------------------------------------------
  int32_t StartDownload(const std::u16string& remoteName, const std::u16string& localName, bool replaceLocal);
  int32_t StartUpload(const std::u16string& localName, const std::u16string& remoteName);
  // Runs the client's transfer between the names' reports and maps its
  // result to the kernel's codes.
  int32_t RunTransfer(const std::u16string& source, const std::u16string& target, const std::function<int()>& action);

  TFProperties& Properties() { return properties_; }
  // A line of the current protocol's log, and an error report; nothing
  // without a current protocol.
  void Log(const std::u16string& text);
  void Report(const std::u16string& text);
  // The trace switch, set around exchanges that never show.
  void SetVerbose(bool on) { verbose = on; }
  // Runs the call with the exchange flag set.
  int InExchangeDo(const std::function<int()>& call);

 private:
  // ---- the client's events ------------------------------------------------------
  void OnConnectionStatus(const std::string& text, int code) override;
  void OnDirEntry(const std::string& rawLine, const std::string& name, bool isFolder, uint64_t size,
                  const std::string& time) override;
  void OnError(int code, const std::string& description) override;
  void OnProtocolTrace(int direction, const std::string& text) override;
  void OnTransferProgress(int direction, uint64_t bytes, int percent) override;

  void DetectTypes(const std::string& reply);
  void ApplyClientSettings();

  TFProperties properties_;
  // The description of the client's last error.
  std::u16string lastError_;
};

// Texts cut to what a report holds, on a character boundary.
std::u16string CutReportText(std::u16string text);

}  // namespace ql::xfer
