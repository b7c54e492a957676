#include "sshsession.h"

#include <unistd.h>

#include "platform/errors.h"

namespace ql::net {

namespace {

// The ciphers offered in FIPS mode: AES in GCM and CTR modes only.
constexpr char kFipsCiphers[] =
    "aes256-gcm@openssh.com,aes128-gcm@openssh.com,aes256-ctr,aes192-ctr,aes128-ctr";

}  // namespace

int SshSession::Open(SocketFd socket, const std::string& address, const SshOptions& options, std::string& detail) {
  Close();
  session_ = ssh_new();
  if (!session_) return WSAENOBUFS;
  const int verbosity = SSH_LOG_NOLOG;
  const bool processConfig = false;
  const int fd = socket.Get();
  // The host is the numeric address already connected to: libssh resolves
  // nothing, and reads no configuration or key files of the user.
  if (ssh_options_set(session_, SSH_OPTIONS_LOG_VERBOSITY, &verbosity) != SSH_OK ||
      ssh_options_set(session_, SSH_OPTIONS_PROCESS_CONFIG, &processConfig) != SSH_OK ||
      ssh_options_set(session_, SSH_OPTIONS_HOST, address.c_str()) != SSH_OK ||
      ssh_options_set(session_, SSH_OPTIONS_USER, options.userName.c_str()) != SSH_OK ||
      (options.fipsCiphers && (ssh_options_set(session_, SSH_OPTIONS_CIPHERS_C_S, kFipsCiphers) != SSH_OK ||
                               ssh_options_set(session_, SSH_OPTIONS_CIPHERS_S_C, kFipsCiphers) != SSH_OK)) ||
      ssh_options_set(session_, SSH_OPTIONS_FD, &fd) != SSH_OK) {
    detail = ssh_get_error(session_);
    ssh_free(session_);
    session_ = nullptr;
    return WSAEINVAL;
  }
  socket.Release();
  ssh_set_blocking(session_, 0);
  return 0;
}

void SshSession::Close() {
  if (!session_) return;
  // libssh writes to the socket only after a poll has found room in it: one
  // round first, so that the disconnect message goes out at once.
  if (Fd() >= 0 && StartService() == 0) Service();
  if (event_) {
    ssh_event_remove_session(event_, session_);
    ssh_event_free(event_);
    event_ = nullptr;
  }
  // Still open here means libssh will not close it.
  const int fd = Fd();
  ssh_disconnect(session_);
  ssh_free(session_);
  session_ = nullptr;
  if (fd >= 0) close(fd);
}

int SshSession::Fd() const {
  if (!session_) return -1;
  const socket_t fd = ssh_get_fd(session_);
  return fd == SSH_INVALID_SOCKET ? -1 : fd;
}

bool SshSession::WritePending() const { return session_ && (ssh_get_status(session_) & SSH_WRITE_PENDING); }

int SshSession::StartService() {
  if (event_) return 0;
  event_ = ssh_event_new();
  if (event_ && ssh_event_add_session(event_, session_) == SSH_OK) return 0;
  if (event_) ssh_event_free(event_);
  event_ = nullptr;
  return WSAENOBUFS;
}

void SshSession::Service() {
  if (event_) ssh_event_dopoll(event_, 0);
}

}  // namespace ql::net
