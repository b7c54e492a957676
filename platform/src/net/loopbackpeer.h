// Who is at the other end of a connection accepted on 127.0.0.1 (the
// owner of such a socket: platform/net/loopbackowner.h).
#pragma once

namespace ql::net {

// Whether the accepted loopback connection was made from a socket of
// this process: the kernel's table of TCP connections names the socket at
// the connection's other end, and this process holds it. False when that
// cannot be found out.
bool ConnectedFromThisProcess(int acceptedFd);

}  // namespace ql::net
