#include "sshfailure.h"

#include <string_view>

#include "platform/errors.h"
#include "platform/net/sshcodes.h"
#include "statustext.h"

namespace ql::net {

namespace {

// How libssh words the end of the connection by the server: its disconnect
// message, or the socket's end or failure.
bool EndedByServer(std::string_view message) {
  return message.starts_with("Socket error") || message.starts_with("Received SSH_MSG_DISCONNECT");
}

}  // namespace

int SessionFailure(ssh_session session, std::string& text) {
  const std::string message = ssh_get_error(session);
  const int code = EndedByServer(message) ? static_cast<int>(WSAECONNRESET) : static_cast<int>(kSshProtocolError);
  text = StatusText(code, message);
  return code;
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
