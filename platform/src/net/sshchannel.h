// Channels of a libssh session: ownership, and moving bytes between a
// channel and bounded queues without blocking.
#pragma once

#include <libssh/libssh.h>

#include <cstddef>
#include <memory>

#include "bytequeue.h"

namespace ql::net {

struct ChannelDeleter {
  void operator()(ssh_channel channel) const { ssh_channel_free(channel); }
};
// Frees the channel (closing it when it is open); free it before its session.
using ChannelPtr = std::unique_ptr<ssh_channel_struct, ChannelDeleter>;

// Moves bytes the server sent on the channel (its data, then its error
// stream) into the queue, as far as the queue has room and the budget
// allows; the budget shrinks by the count. Returns the count, or -1 when
// the session failed.
long ReadChannel(ssh_channel channel, ByteQueue& queue, size_t& budget);
// Hands queued bytes to the channel as far as its window allows and while
// libssh holds no bytes that the socket had no room for. Returns the count
// taken, or -1 when the session failed.
long WriteChannel(ssh_session session, ssh_channel channel, ByteQueue& queue);
// Whether the server has ended the channel's data and nothing of it is
// left unread.
bool ChannelDrained(ssh_channel channel);

}  // namespace ql::net
