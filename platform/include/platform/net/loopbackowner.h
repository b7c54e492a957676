// Whose socket is at the other end of a TCP connection over the loopback
// network.
#pragma once

#include "platform/win32types.h"

namespace ql::net {

// Whether the socket at the other end of the connected loopback socket (IPv4
// or IPv6) belongs to the user this process runs as: the kernel's tables of
// TCP connections name that socket and its owner. False when that cannot be
// found out, so that a caller refuses what it cannot check.
QL_PLATFORM_API bool LoopbackPeerIsSameUser(int connectedFd);

}  // namespace ql::net
