// Codes of SSH failures, reported beside the WinSock codes of the socket
// layer. Each has a text (events carry it with details).
#pragma once

namespace ql::net {

enum : int {
  // The SSH protocol failed: the peer is no SSH server, the two sides share
  // no algorithm, or a message broke the protocol. The details name it.
  kSshProtocolError = 12501,
  // The owner refused the server's host key, or did not answer for it.
  kSshHostKeyRefused = 12502,
  // No allowed method authenticated the user, or a question of the server
  // was left unanswered.
  kSshAuthenticationFailed = 12503,
  // The private key file is not a key, or the pass phrase does not open it.
  kSshKeyFileUnreadable = 12504,
  // The server refused to open a channel, or a request that the channel
  // needs (the shell, a forwarded connection).
  kSshChannelRefused = 12505,
};

// Besides these, SSH connections report:
//   WSAETIMEDOUT        the connection and key exchange, the authentication
//                       or the opening of a channel took longer than allowed
//   WSAECONNRESET       the server ended the connection unasked (details
//                       give its reason when it sent one)
//   ERROR_FILE_NOT_FOUND
//                       the private key file is missing or cannot be read
//   and the WinSock codes of the TCP connection (WSAECONNREFUSED …).

}  // namespace ql::net
