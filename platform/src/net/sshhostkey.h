// The server's host key of a session whose key exchange is done, in the
// forms the owner checks it by.
#pragma once

#include <libssh/libssh.h>

#include "platform/net/sshlogon.h"

namespace ql::net {

// Returns 0, or kSshProtocolError when the session has no host key.
int ReadHostKey(ssh_session session, SshHostKey& key);

}  // namespace ql::net
