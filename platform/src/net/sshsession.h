// Owns a libssh session running over a TCP socket that we connected, and
// the libssh event that services it once logged on.
//
// libssh closes such a socket itself when the connection fails, but leaves
// it open when the session is disconnected in order; the handle closes it
// in that case, and never twice.
#pragma once

#include <libssh/libssh.h>

#include <string>

#include "platform/net/sshoptions.h"
#include "socketfd.h"

namespace ql::net {

class SshSession {
 public:
  SshSession() = default;
  ~SshSession() { Close(); }
  SshSession(const SshSession&) = delete;
  SshSession& operator=(const SshSession&) = delete;

  // Creates a non-blocking session over the connected socket, taking the
  // socket over; address is the server's numeric address. Returns 0 or a
  // code, with details.
  int Open(SocketFd socket, const std::string& address, const SshOptions& options, std::string& detail);
  // Sends the disconnect message when the connection is still up, frees the
  // session and closes the socket.
  void Close();

  bool IsOpen() const { return session_ != nullptr; }
  ssh_session Get() const { return session_; }
  // The socket, or -1 once libssh has closed it.
  int Fd() const;
  // Whether libssh holds bytes that the socket had no room for.
  bool WritePending() const;
  // Prepares Service, once logged on; 0 or WSAENOBUFS.
  int StartService();
  // Handles whatever the socket has for the session without waiting: reads
  // and dispatches incoming messages, sends held bytes.
  void Service();

 private:
  ssh_session session_ = nullptr;
  ssh_event event_ = nullptr;
};

}  // namespace ql::net
