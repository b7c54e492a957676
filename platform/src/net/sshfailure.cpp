#include "sshfailure.h"

#include <string_view>

#include "platform/errors.h"
#include "platform/net/sshcodes.h"
#include "sshcallerrors.h"
#include "statustext.h"

namespace ql::net {

namespace {

// How libssh words the socket's end or failure.
bool SocketFailure(std::string_view message) { return message.starts_with("Socket error"); }

// How libssh words the end of the connection by the server: its disconnect
// message, or the socket's end or failure.
bool EndedByServer(std::string_view message) {
  return SocketFailure(message) || message.starts_with("Received SSH_MSG_DISCONNECT");
}

int FailureOf(const std::string& message, std::string& text) {
  const int code = EndedByServer(message) ? static_cast<int>(WSAECONNRESET) : static_cast<int>(kSshProtocolError);
  text = StatusText(code, message);
  return code;
}

}  // namespace

int SessionFailure(ssh_session session, std::string& text) { return FailureOf(ssh_get_error(session), text); }

int SessionFailure(ssh_session session, const SshCallErrors& errors, std::string& text) {
  const std::string last = ssh_get_error(session);
  const std::vector<std::string>& seen = errors.Errors();
  if (SocketFailure(last) && !seen.empty() && !SocketFailure(seen.front())) return FailureOf(seen.front(), text);
  return FailureOf(last, text);
}

int ChannelFailure(ssh_session session, std::string& text) {
  if (SessionLost(session)) return SessionFailure(session, text);
  text = StatusText(kSshChannelRefused, ssh_get_error(session));
  return kSshChannelRefused;
}

bool SessionLost(ssh_session session) {
  return (ssh_get_status(session) & (SSH_CLOSED | SSH_CLOSED_ERROR)) != 0 || !ssh_is_connected(session);
}

}  // namespace ql::net
