// The errors libssh sets on a session during one call, in order.
//
// libssh keeps only its last error, and a failure it finds itself can be
// hidden behind a later one of its own making: it closes the socket, then
// tries to send what it still had queued and reports that as a socket error.
// libssh logs every error it sets; while a recorder lives, the thread's
// libssh log comes to it and the errors of its session are kept.
#pragma once

#include <libssh/libssh.h>

#include <string>
#include <vector>

namespace ql::net {

class SshCallErrors {
 public:
  explicit SshCallErrors(ssh_session session);
  // Puts the thread's libssh log level back.
  ~SshCallErrors();
  SshCallErrors(const SshCallErrors&) = delete;
  SshCallErrors& operator=(const SshCallErrors&) = delete;

  const std::vector<std::string>& Errors() const { return errors_; }

 private:
  static void Log(int priority, const char* function, const char* message, void* userData);

  ssh_session session_;
  SshCallErrors* outer_;
  int previousLevel_;
  std::vector<std::string> errors_;
};

}  // namespace ql::net
