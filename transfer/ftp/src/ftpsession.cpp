// The FTP session: its construction, the connection to the server, the
// remote folder, the keep-alive, and the client's events.
#include "ftp/ftpsession.h"

#include <cstdlib>
#include <string>

#include "framework/kernelerrors.h"
#include "ftp/ftpprotocol.h"
#include "ftp/remotelistings.h"
#include "text/utf16.h"
#include "xfer/sessionprotocol.h"
#include "xfer/transferwindow.h"
#include "xfer/windowrunner.h"
#include "xfer/xfermonitor.h"

namespace ql::xfer {

namespace {

constexpr size_t kReportUnits = 200;
// What a server may keep a call waiting when BlockTimeout is 0.
constexpr int32_t kDefaultBlockSeconds = 10;

std::string Narrow(const std::u16string& text) { return ql::Utf16ToUtf8(text); }
std::u16string Wide(const std::string& text) { return ql::Utf8ToUtf16(text); }

// The environment variable's value, whatever its length; empty when unset.
std::u16string EnvironmentValue(const std::u16string& name) {
  if (name.empty()) return {};
  const char* value = std::getenv(Narrow(name).c_str());
  return value ? Wide(value) : std::u16string();
}

bool StartsWith(const std::string& text, const char* start) { return text.rfind(start, 0) == 0; }

}  // namespace

std::u16string CutReportText(std::u16string text) {
  if (text.size() < kReportUnits) return text;
  size_t end = kReportUnits - 1;
  // A surrogate pair stays whole.
  if (end > 0 && text[end] >= 0xDC00 && text[end] <= 0xDFFF) --end;
  text.resize(end);
  return text;
}

xfer_FTP::xfer_FTP(void* kernelContext, HMODULE kernelModule)
    : TFtSession(kernelContext, kernelModule),
      FTPBase(static_cast<ftp::FtpClientSink&>(*this)),
      properties_(this, nullptr) {
  RegisterPropertySet(&properties_);
}

xfer_FTP::~xfer_FTP() = default;

// ---- texts ---------------------------------------------------------------------

void xfer_FTP::Log(const std::u16string& text) {
  if (SessionProtocol* protocol = CurrentProtocol()) protocol->LogLine(text);
}

void xfer_FTP::Report(const std::u16string& text) {
  if (SessionProtocol* protocol = CurrentProtocol()) protocol->ReportError(text);
}

int xfer_FTP::InExchangeDo(const std::function<int()>& call) {
  SetInExchange(true);
  const int result = call();
  SetInExchange(false);
  return result;
}

// ---- what the session answers ----------------------------------------------------

bool xfer_FTP::NameMissing(bool /*receive*/, const char16_t* localName, const char16_t* remoteName) {
  return !localName || !*localName || !remoteName || !*remoteName;
}

int32_t xfer_FTP::GetTransferMode() { return properties_.TransferMode; }

void xfer_FTP::SetText() {
  properties_.TransferMode = TFProperties::kText;
  client.Settings().transferMode = ftp::FtpTransferMode::Ascii;
}

void xfer_FTP::SetBinary() {
  properties_.TransferMode = TFProperties::kBinary;
  client.Settings().transferMode = ftp::FtpTransferMode::Binary;
}

void xfer_FTP::SetAuto() {
  properties_.TransferMode = TFProperties::kAutoDetect;
  client.Settings().transferMode = ftp::FtpTransferMode::Default;
}

int32_t xfer_FTP::MakeRemoteDir(const std::u16string& name) {
  return client.MakeFolder(Narrow(name)) ? TE_FAIL : TE_OK;
}

int32_t xfer_FTP::DeleteRemoteFile(const std::u16string& name) {
  return client.DeleteFile(Narrow(name)) ? TE_FAIL : TE_OK;
}

int32_t xfer_FTP::RemoveRemoteDir(const std::u16string& name) {
  return client.RemoveFolder(Narrow(name)) ? TE_FAIL : TE_OK;
}

std::unique_ptr<SessionProtocol> xfer_FTP::NewProtocol() { return std::make_unique<Protocol>(*this, properties_); }

// ---- connecting -----------------------------------------------------------------

void xfer_FTP::ApplyClientSettings() {
  ftp::FtpClientSettings& settings = client.Settings();
  settings.host = Narrow(host);
  settings.port = port;
  settings.user = Narrow(user);
  settings.password = Narrow(password);
  // The explicit TLS a setting asks for is required: no plain fall-back.
  settings.tls = properties_.TLSMode == TFProperties::kTlsExplicit ? ftp::FtpTls::Explicit : ftp::FtpTls::None;
  const int32_t seconds = properties_.BlockTimeout > 0 ? properties_.BlockTimeout : kDefaultBlockSeconds;
  settings.idleTimeoutMs = static_cast<uint32_t>(seconds) * 1000u;
  // While the window is open its input and repaints run during a call, so
  // that the progress dialog's Cancel acts.
  settings.pump = [this] {
    if (Window()) PumpMessages();
  };
}

void xfer_FTP::LoadConnectionSettings() {
  host = properties_.address;
  port = properties_.port;
  if (properties_.UseEnvVars) {
    std::string kernelUser;
    if (ReadKernelString(Narrow(properties_.username_envvar).c_str(), kernelUser) != TE_OK) {
      user = EnvironmentValue(properties_.username_envvar);
      password = EnvironmentValue(properties_.password_envvar);
    } else {
      std::string kernelPassword;
      if (ReadKernelString(Narrow(properties_.password_envvar).c_str(), kernelPassword) != TE_OK)
        kernelPassword.clear();
      // The kernel's byte strings are Latin-1.
      user = ql::Latin1ToUtf16(kernelUser);
      password = ql::Latin1ToUtf16(kernelPassword);
    }
  } else {
    user = properties_.username;
    password = properties_.password;
  }
  if (TransferWindow* window = Window())
    window->SetConnectionFields(host, Wide(std::to_string(port)), user, password);
  EnsureConnected(true);
}

void xfer_FTP::EnsureConnected(bool verify) {
  if (client.Connected()) {
    // The end of a connection shows only when the client next reads from
    // it: a quiet exchange finds out whether the server is still there.
    if (!verify) return;
    const bool wasVerbose = verbose;
    verbose = false;
    const int answered = InExchangeDo([&] { return client.Command("NOOP"); });
    verbose = wasVerbose;
    if (answered == 0 && client.Connected()) return;
    loggedIn = false;
  }
  // One attempt: a log-on the server refused is refused again, and each
  // try would count against the account.
  loggedIn = !host.empty() && !user.empty() && !password.empty() && Connect() == 0;
  UpdateTitle();
}

int xfer_FTP::Connect() {
  client.LogOff();
  ApplyClientSettings();
  SetInExchange(true);
  std::u16string line = Translate("xfer_FTP_cpp_65", u"Connecting to ") + host +
                        Translate("xfer_FTP_cpp_65_1", u" as ") + user;
  if (properties_.TLSMode == TFProperties::kTlsExplicit) line += u" (TLS)";
  Log(line);
  lastError_.clear();
  const int result = client.LogOn();
  if (result != 0) {
    const std::u16string failed = Translate("xfer_FTP_cpp_106", u"Connection failed");
    Log(failed);
    // The person at the window is told why; a transfer a program drives
    // has the boxes off.
    ShowError(lastError_.empty() ? failed : failed + u"\n\n" + lastError_);
  } else {
    RunCommand(u"system");
    std::string current;
    client.CurrentFolder(current);
    const std::u16string here = Wide(current);
    const HomeDirEntry* home = nullptr;
    for (const HomeDirEntry& entry : homeDirs) {
      if (entry.host == host && entry.user == user) {
        home = &entry;
        break;
      }
    }
    if (home && home->path != here) {
      Log(Translate("xfer_FTP_cpp_92", u"Not in normal directory - resetting"));
      ChangeRemoteDir(home->path, kReset);
    } else if (!home) {
      homeDirs.push_back({host, user, here});
    }
  }
  SetInExchange(false);
  return result;
}

void xfer_FTP::Disconnect() {
  if (!loggedIn) return;
  Log(Translate("xfer_FTP_cpp_135", u"Disconnecting"));
  client.LogOff();
  loggedIn = false;
  UpdateTitle();
}

void xfer_FTP::UpdateTitle() {
  TransferWindow* window = Window();
  if (!window) return;
  const std::u16string protocol = Wide(ProtocolName());
  window->SetTitle(IsConnected() ? host + u" via " + protocol + u" - File transfer" : protocol + u" - File transfer");
  window->ShowConnectionState(IsConnected());
}

int32_t xfer_FTP::ChangeRemoteDir(const std::u16string& path, int32_t how) {
  std::u16string target = path;
  if (how == kPicked && systemType == "VMS") {
    if (target == u"-") {
      target = u"[-]";
    } else {
      const size_t start = target.find_first_not_of(u'.');
      if (start != std::u16string::npos) {
        const size_t end = target.find(u'.', start);
        const std::u16string run = target.substr(start, end == std::u16string::npos ? end : end - start);
        if (!run.empty() && run.front() != u'[') target = u"[." + run + u"]";
      }
    }
  }
  // An empty folder changes nothing: the window then shows where it is.
  const int32_t result = target.empty() ? 0 : client.ChangeFolder(Narrow(target));
  if (TransferWindow* window = Window()) {
    std::string current;
    client.CurrentFolder(current);
    window->ShowRemoteDir(Wide(current));
  }
  return result;
}

void xfer_FTP::KeepAlive() {
  if (!IsConnected() || InExchange()) return;
  const bool wasVerbose = verbose;
  verbose = false;
  InExchangeDo([&] { return client.Command("NOOP"); });
  verbose = wasVerbose;
}

uint64_t xfer_FTP::RemoteFileSize(const std::u16string& name) {
  if (listingType == "MVS" || listingType == "VMS") return 0;
  Log(u"Requesting file size.");
  uint64_t size = 0;
  return client.FileSize(Narrow(name), size) == 0 ? size : 0;
}

void xfer_FTP::StartKeepAlive(TransferWindow& window) { window.StartKeepAliveTimer(60000); }

std::unique_ptr<XferMonitor> xfer_FTP::NewProgressMonitor(TransferWindow& window) {
  return Windows() ? Windows()->NewProgressDialog(window, *this) : nullptr;
}

void xfer_FTP::ConnectFromWindow(TransferWindow& window) {
  if (!loggedIn) {
    LoadConnectionSettings();
    // The settings were tried and shown in the fields: these get a try of
    // their own only when they hold something else.
    if (!loggedIn &&
        (window.HostText() != host || window.UserText() != user || window.PasswordText() != password)) {
      host = window.HostText();
      user = window.UserText();
      password = window.PasswordText();
      EnsureConnected();
    }
  }
  if (loggedIn) {
    ChangeRemoteDir(u"", kTyped);
    RefreshRemote(window);
  }
}

void xfer_FTP::ToggleConnection(TransferWindow& window) {
  if (loggedIn) {
    Disconnect();
    return;
  }
  host = window.HostText();
  user = window.UserText();
  password = window.PasswordText();
  port = std::atoi(Narrow(window.PortText()).c_str());
  ChangeRemoteDir(u"", kTyped);
  EnsureConnected();
  if (loggedIn) {
    ChangeRemoteDir(u"", kTyped);
    RefreshRemote(window);
  }
}

void xfer_FTP::RepopulateRemoteList(std::vector<FileListEntry>& rows) {
  RemoteRepopulator repopulator(*this, rows);
  if (systemType == "VMS")
    rows.push_back({FileListEntry::kFolder, u"-", u"", u"", u""});
  else
    rows.push_back({FileListEntry::kFolder, u"..", u"", u"", u"dr-xr-xr-x"});
  // The rows show what arrived, also when the listing failed.
  client.List();
}

// ---- the client's events -----------------------------------------------------------

void xfer_FTP::OnConnectionStatus(const std::string& text, int /*code*/) {
  Log(Wide(text));
  // Any end of the control connection, a log-off, a reset or an orderly
  // close whatever its code, logs the session out.
  if (!client.Connected()) {
    loggedIn = false;
    UpdateTitle();
  }
}

void xfer_FTP::OnDirEntry(const std::string& rawLine, const std::string& name, bool isFolder, uint64_t size,
                          const std::string& time) {
  if (CommandActive()) Log(Wide(rawLine));
  FilenameConsumer* consumer = TopConsumer();
  if (!consumer) return;
  if (listingType == "MVS") {
    consumer->AddMvsLine(Wide(rawLine));
  } else if (listingType == "VMS") {
    consumer->AddVmsLine(Wide(rawLine));
  } else if (name.empty()) {
    // A line that is no entry ("total 12") adds no row.
  } else if (isFolder) {
    consumer->AddFolder(Wide(name));
  } else {
    consumer->AddFile(Wide(name), size, Wide(time));
  }
}

void xfer_FTP::OnError(int /*code*/, const std::string& description) {
  lastError_ = Wide(description);
  if (!CurrentProtocol()) return;
  Report(CutReportText(u"ERROR CALLBACK \"" + Wide(description) + u"\"\n"));
}

void xfer_FTP::OnProtocolTrace(int direction, const std::string& text) {
  if (verbose && CurrentProtocol()) {
    std::u16string line;
    switch (direction) {
      case ftp::kFtpTraceSent: line = u">>>> "; break;
      case ftp::kFtpTraceReply: line = u"<<<< "; break;
      case ftp::kFtpTraceInfo: line = u"---- "; break;
      default: line = u"???? "; break;
    }
    // What follows PASS or ACCT never reaches the log, however it was
    // typed.
    if (ql::EqualsNoCaseA(std::string_view(text).substr(0, 5), "PASS "))
      line += u"PASS <password included here>";
    else if (ql::EqualsNoCaseA(std::string_view(text).substr(0, 5), "ACCT "))
      line += u"ACCT <account included here>";
    else
      line += Wide(text);
    Log(line);
  }
  if (direction == ftp::kFtpTraceReply) DetectTypes(text);
}

void xfer_FTP::DetectTypes(const std::string& reply) {
  bool systemChanged = false;
  bool listingChanged = false;
  const std::string rest = reply.size() > 4 ? reply.substr(4) : std::string();
  if (StartsWith(reply, "200 ") && StartsWith(rest, "VMS")) {
    systemType = listingType = "VMS";
    systemChanged = true;
  } else if (StartsWith(reply, "215 ")) {
    systemType = listingType = StartsWith(rest, "MVS") ? "MVS" : StartsWith(rest, "VMS") ? "VMS" : "UNIX";
    systemChanged = true;
  } else if (StartsWith(reply, "250 ") && systemType == "MVS") {
    listingType = reply.find('/') != std::string::npos ? "UNIX" : "MVS";
    listingChanged = true;
  }
  if (!verbose) return;
  if (systemChanged) Log(u"---- System type: " + Wide(systemType));
  if (systemChanged || listingChanged) Log(u"---- Listing type: " + Wide(listingType));
}

void xfer_FTP::OnTransferProgress(int /*direction*/, uint64_t bytes, int /*percent*/) {
  SessionProtocol* protocol = CurrentProtocol();
  if (!protocol) return;
  // A cancel request is seen at the next progress event.
  if (protocol->CancelRequested())
    client.Interrupt();
  else
    protocol->ReportBytes(bytes);
}

}  // namespace ql::xfer
