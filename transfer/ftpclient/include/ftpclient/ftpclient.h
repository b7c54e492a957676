// An FTP and FTPS client for one server, driven by blocking calls.
//
// Each call returns 0 or an error number (ftperrors.h) and reports what
// happens to its sink on the calling thread while it runs: connection
// status, the entries of a listing, errors, the protocol trace and the
// progress of a transfer. A call waits on its connections itself and runs
// the owner's pump hook at most every 100 ms meanwhile, so that a window
// stays live; it ends with WSAETIMEDOUT when neither connection has moved
// for the idle time.
//
// With TLS set to Explicit the log-on asks for TLS (AUTH TLS) before the
// user name goes out, verifies the server's certificate strictly against
// the system's authorities (and SSL_CERT_FILE) and the host name, and
// protects every data connection (PROT P), resuming the control
// connection's TLS session on each. A server that refuses TLS or fails the
// check ends the log-on with an error; nothing goes out in plain text then.
//
// Arguments that would reach the control connection may not hold CR, LF or
// NUL: such a call fails with kFtpBadArgument and sends nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace ql::ftp {

enum class FtpTls { None, Explicit };
// Default is binary.
enum class FtpTransferMode { Default = 0, Ascii = 1, Binary = 2 };
// Directions of the protocol trace.
enum FtpTraceDirection { kFtpTraceSent = 0, kFtpTraceReply = 1, kFtpTraceInfo = 2 };
// Directions of transfer progress.
enum FtpProgressDirection { kFtpDownload = 0, kFtpUpload = 1 };

class FtpClientSink {
 public:
  virtual ~FtpClientSink() = default;
  // The control connection came up (code 0), was closed by log-off (0), or
  // was lost (WSAECONNABORTED, whatever the cause).
  virtual void OnConnectionStatus(const std::string& /*text*/, int /*code*/) {}
  // One line of a listing: the raw line and, when it reads as a UNIX entry,
  // its name (else empty), folder flag, size and time text.
  virtual void OnDirEntry(const std::string& /*rawLine*/, const std::string& /*name*/, bool /*isFolder*/,
                          uint64_t /*size*/, const std::string& /*time*/) {}
  // A call is about to fail with the code.
  virtual void OnError(int /*code*/, const std::string& /*description*/) {}
  // A command sent, one line of a reply, or a note of the client's.
  virtual void OnProtocolTrace(int /*direction*/, const std::string& /*text*/) {}
  // Bytes moved so far in the transfer that runs; percent is 0 while the
  // size is unknown.
  virtual void OnTransferProgress(int /*direction*/, uint64_t /*bytes*/, int /*percent*/) {}
};

struct FtpClientSettings {
  std::string host;
  int port = 21;
  std::string user;
  std::string password;
  FtpTls tls = FtpTls::None;
  // Passive: the client connects to the server for data (EPSV, else PASV).
  // Active: the server connects back (EPRT, else PORT).
  bool passive = true;
  FtpTransferMode transferMode = FtpTransferMode::Default;
  // A download asks the file's size first to give percentages.
  bool calculatePercentDone = true;
  // A download may replace an existing local file.
  bool overwriteLocal = false;
  // Milliseconds without movement on any connection before a call gives up
  // with WSAETIMEDOUT; 0 waits for ever.
  uint32_t idleTimeoutMs = 60000;
  // Run while a call waits, at most every 100 ms.
  std::function<void()> pump;
};

class FtpClient {
 public:
  explicit FtpClient(FtpClientSink& sink);
  // Closes the connections without sending QUIT and without events.
  ~FtpClient();
  FtpClient(const FtpClient&) = delete;
  FtpClient& operator=(const FtpClient&) = delete;

  FtpClientSettings& Settings();

  // Connects to the host and logs on; a connection that is open is logged
  // off first. A refused log-on leaves the client disconnected.
  int LogOn();
  // Sends QUIT and closes the connection; 0 also when none was open.
  int LogOff();
  bool Connected() const;
  // The last reply's lines, joined by LF; empty before the first.
  const std::string& LastReply() const;

  // Sends a command line and reads its final reply (past preliminary 1xx
  // ones): 0 for a reply below 400, else its code.
  int Command(const std::string& line);
  // "CalculatePercentDone=True" or "=False"; kFtpBadArgument for others.
  int Configure(const std::string& setting);
  int ChangeFolder(const std::string& path);
  int CurrentFolder(std::string& path);
  int FileSize(const std::string& name, uint64_t& size);
  // SIZE, or an NLST of the name where the server lacks SIZE.
  int FileExists(const std::string& name, bool& exists);
  int DeleteFile(const std::string& name);
  int MakeFolder(const std::string& name);
  int RemoveFolder(const std::string& name);
  int Rename(const std::string& from, const std::string& to);
  // The transfers below succeed only on the server's final 2xx reply with
  // the data moved whole: a data connection that never came up or was cut
  // fails them whatever the server answered, and every reply of the
  // transfer has been read when they return.
  //
  // The long listing of the name (the current folder when empty): one
  // OnDirEntry per line.
  int List(const std::string& name = {});
  int Download(const std::string& remote, const std::string& local);
  int Upload(const std::string& local, const std::string& remote);
  int Append(const std::string& local, const std::string& remote);
  // Ends the running call (ABOR during a transfer), which returns
  // kFtpInterrupted; callable from the sink's events.
  void Interrupt();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace ql::ftp
