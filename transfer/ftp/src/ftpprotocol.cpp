// FTP transfers: the protocol object's uploads and downloads, the remote
// file-exists policy, the text or binary choice per file and the mapping of
// the client's results to the kernel's codes.
#include "ftp/ftpprotocol.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "framework/kernelerrors.h"
#include "ftpclient/ftperrors.h"
#include "text/utf16.h"

namespace ql::xfer {

namespace {

std::string Narrow(const std::u16string& text) { return ql::Utf16ToUtf8(text); }
std::u16string Wide(const std::string& text) { return ql::Utf8ToUtf16(text); }
std::u16string Decimal(uint64_t n) { return Wide(std::to_string(n)); }

// Results of the client that mean the target of the transfer is there
// already.
bool TargetExists(int result) { return result == ftp::kFtpLocalTargetExists; }

std::u16string Extension(const std::u16string& fileName) {
  const size_t slash = fileName.find_last_of(u'/');
  const size_t dot = fileName.find_last_of(u'.');
  if (dot == std::u16string::npos || (slash != std::u16string::npos && dot < slash)) return {};
  return fileName.substr(dot + 1);
}

}  // namespace

xfer_FTP::Protocol::Protocol(xfer_FTP& session, TFProperties& properties)
    : SessionProtocol(session), ftp_(session), properties_(properties) {}

void xfer_FTP::Protocol::Prepare() {
  status = 0;
  ftp_.LoadConnectionSettings();
  prepared_ = true;
}

void xfer_FTP::Protocol::Connected() {
  if (!prepared_) ftp_.EnsureConnected();
}

int32_t xfer_FTP::Protocol::SendFile(const std::u16string& localName, const std::u16string& remoteName,
                                     int32_t /*flag*/) {
  std::u16string working = remoteName;
  if (!CheckRemoteExists(working, properties_.FileExists)) return TE_FAIL;
  Connected();
  return ftp_.StartUpload(localName, working);
}

int32_t xfer_FTP::Protocol::ReceiveFile(const std::u16string& remoteName, const std::u16string& localName,
                                        int32_t /*flag*/) {
  std::u16string working = localName;
  if (!CheckLocalExists(working, properties_.FileExists)) return TE_FAIL;
  const bool sizes = ftp_.systemType != "VMS" && ftp_.systemType != "MVS";
  ftp_.client.Configure(sizes ? "CalculatePercentDone=True" : "CalculatePercentDone=False");
  Connected();
  return ftp_.StartDownload(remoteName, working, ReplaceTarget());
}

int32_t xfer_FTP::Protocol::RefuseSource(const std::u16string& sourceName, int32_t /*flag*/) {
  const std::string path = Narrow(sourceName);
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  struct stat info {};
  int cause = 0;
  if (fd < 0)
    cause = errno;
  else if (fstat(fd, &info) != 0)
    cause = errno;
  else if (!S_ISREG(info.st_mode))
    cause = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
  if (fd >= 0) close(fd);
  if (cause == 0) return TE_OK;
  ReportError(Translate("xfer_FTP_extras_cpp_local", u"Cannot read the local file \"") + sourceName + u"\": " +
              Wide(std::strerror(cause)));
  return TE_FILE_OPEN_FAILED;
}

bool xfer_FTP::Protocol::RemoteExists(const std::u16string& name) {
  bool exists = false;
  return ftp_.client.FileExists(Narrow(name), exists) == 0 && exists;
}

std::u16string xfer_FTP::Protocol::FreeRemoteName(const std::u16string& name) {
  for (int n = 1; n <= kMaxFreeNameCandidates; ++n) {
    std::u16string candidate = name + u"." + Decimal(static_cast<uint64_t>(n));
    if (!RemoteExists(candidate)) return candidate;
  }
  LogLine(u"No free name for remote file \"" + name + u"\"");
  return {};
}

bool xfer_FTP::Protocol::CheckRemoteExists(std::u16string& remoteName, int32_t policy) {
  if (!RemoteExists(remoteName)) return true;
  const std::u16string ok = Translate("xfer_FTP_extras_cpp_505", u"OK");
  const std::u16string failed = Translate("ft_cpp_2625", u"FAILED");
  switch (policy) {
    case 0: {
      const std::u16string freeName = FreeRemoteName(remoteName);
      if (freeName.empty()) return false;
      LogLine(Translate("xfer_FTP_extras_cpp_488", u"Remote file \"") + remoteName +
              Translate("xfer_FTP_extras_cpp_488_1", u"\" already exists.\n") +
              Translate("xfer_FTP_extras_cpp_490", u"Setting new filename to \"") + freeName + u"\"");
      remoteName = freeName;
      return true;
    }
    case 3: {
      const std::u16string freeName = FreeRemoteName(remoteName);
      if (freeName.empty()) return false;
      const int renamed = ftp_.InExchangeDo([&] { return ftp_.client.Rename(Narrow(remoteName), Narrow(freeName)); });
      LogLine(Translate("xfer_FTP_extras_cpp_495", u"Renaming existing remote file \"") + remoteName +
              Translate("xfer_FTP_extras_cpp_495_1", u"\" to \"") + freeName + u"\": " + (renamed ? failed : ok));
      return renamed == 0;
    }
    case 1:
      LogLine(Translate("xfer_FTP_extras_cpp_509", u"Remote filename \"") + remoteName +
              Translate("xfer_FTP_extras_cpp_510", u"\" already exists - cannot transfer!\n"));
      return false;
    case 2: {
      const int deleted = ftp_.client.DeleteFile(Narrow(remoteName));
      LogLine(Translate("xfer_FTP_extras_cpp_514", u"Deleting existing remote file \"") + remoteName + u"\": " +
              (deleted ? failed : ok));
      return deleted == 0;
    }
    default: return true;
  }
}

// ---- the session's transfer operations ------------------------------------------------

int32_t xfer_FTP::TransferModeForFile(const std::u16string& fileName) {
  if (properties_.TransferMode != TFProperties::kAutoDetect) return properties_.TransferMode;
  const std::u16string extension = Extension(fileName);
  if (extension.empty()) return TFProperties::kBinary;
  const std::u16string& types = properties_.textFileTypes;
  size_t start = 0;
  while (start <= types.size()) {
    const size_t space = types.find(u' ', start);
    const size_t end = space == std::u16string::npos ? types.size() : space;
    if (end > start && ql::EqualsNoCase(std::u16string_view(types).substr(start, end - start), extension))
      return TFProperties::kText;
    if (space == std::u16string::npos) break;
    start = space + 1;
  }
  return TFProperties::kBinary;
}

namespace {

ftp::FtpTransferMode ClientMode(int32_t mode) {
  switch (mode) {
    case TFProperties::kText: return ftp::FtpTransferMode::Ascii;
    case TFProperties::kBinary: return ftp::FtpTransferMode::Binary;
    default: return ftp::FtpTransferMode::Default;
  }
}

}  // namespace

int32_t xfer_FTP::StartDownload(const std::u16string& remoteName, const std::u16string& localName,
                                bool replaceLocal) {
  client.Settings().transferMode = ClientMode(TransferModeForFile(localName));
  // The client writes beside the target and puts the file in place only
  // when it is complete; an old file is replaced only when the policy said
  // so.
  client.Settings().overwriteLocal = replaceLocal;
  return RunTransfer(remoteName, localName, [&] { return client.Download(Narrow(remoteName), Narrow(localName)); });
}

int32_t xfer_FTP::StartUpload(const std::u16string& localName, const std::u16string& remoteName) {
  client.Settings().transferMode = ClientMode(TransferModeForFile(localName));
  return RunTransfer(localName, remoteName, [&] { return client.Upload(Narrow(localName), Narrow(remoteName)); });
}

int32_t xfer_FTP::RunTransfer(const std::u16string& source, const std::u16string& target,
                              const std::function<int()>& action) {
  SessionProtocol* protocol = CurrentProtocol();
  if (protocol) {
    protocol->SetSourceName(source);
    protocol->SetTargetName(target);
  }
  if (!IsConnected()) return TE_COMMS_NOTCONNECTED;
  const int result = InExchangeDo(action);
  if (result == 0) {
    if (protocol) protocol->TransferComplete();
    return TE_OK;
  }
  if (TargetExists(result)) {
    Report(Translate("xfer_FTP_extras_cpp_450", u"File already exists;  cannot overwrite"));
    return TE_FILE_CREATE_FAILED;
  }
  // The text's own %d and %s take the number and the server's last reply.
  const std::u16string format = Translate("xfer_FTP_extras_cpp_455", u"Error code %d \"%s\"");
  std::u16string text;
  for (size_t i = 0; i < format.size(); ++i) {
    if (format[i] == u'%' && i + 1 < format.size() && format[i + 1] == u'd') {
      text += Wide(std::to_string(result));
      ++i;
    } else if (format[i] == u'%' && i + 1 < format.size() && format[i + 1] == u's') {
      text += Wide(client.LastReply());
      ++i;
    } else {
      text += format[i];
    }
  }
  Report(CutReportText(text));
  return TE_FAIL;
}

}  // namespace ql::xfer
