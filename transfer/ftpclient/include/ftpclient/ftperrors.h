// The results of the FTP client's calls. A call returns 0, the reply code
// of a command the server refused (530, 550 and so on), a WinSock or TLS
// code of platform/net for a failed connection (WSAECONNABORTED when the
// control connection is lost, WSAETIMEDOUT when the server stalls), or one
// of the client's own numbers below.
#pragma once

namespace ql::ftp {

enum FtpError : int {
  // Interrupt ended the call.
  kFtpInterrupted = 20001,
  // The local file of a transfer cannot be opened, read or written.
  kFtpLocalFileUnusable = 20002,
  // The local target of a download exists and overwriting is off.
  kFtpLocalTargetExists = 20003,
  // An argument holds CR, LF or NUL, or is empty where a name is needed;
  // nothing was sent.
  kFtpBadArgument = 20004,
  // The server's answer breaks the protocol or the client's limits (a
  // line, a reply or a listing line too long, no usable data port); the
  // connection is closed.
  kFtpBadReply = 20005,
  // The call needs a logged-on connection.
  kFtpNotConnected = 20006,
  // Another call of the same client is running.
  kFtpBusy = 20007,
};

}  // namespace ql::ftp
