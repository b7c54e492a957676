// What a failed libssh session reports, as our codes and texts.
#pragma once

#include <libssh/libssh.h>

#include <string>

namespace ql::net {

class SshCallErrors;

// The code of the session's failure, with libssh's words for it as details
// in text: WSAECONNRESET when the server ended the connection (or it broke),
// kSshProtocolError for anything else.
int SessionFailure(ssh_session session, std::string& text);
// The same for a call that failed while its errors were recorded: when the
// last one is a socket error that followed another error of the call, the
// earlier one is the cause (libssh closed the connection itself).
int SessionFailure(ssh_session session, const SshCallErrors& errors, std::string& text);
// The code of a channel request that failed: the session's failure when
// the connection is lost, else kSshChannelRefused with libssh's words.
int ChannelFailure(ssh_session session, std::string& text);
// Whether the session's connection has ended or failed.
bool SessionLost(ssh_session session);

}  // namespace ql::net
