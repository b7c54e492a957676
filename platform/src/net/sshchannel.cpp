/*
 * Moves bytes between a libssh channel and the memory of a ByteQueue, stopping as soon as either
 * side can give or take no more instead of waiting for it.
 */
#include "sshchannel.h"

#include <algorithm>
#include <cstdint>
#include <span>

namespace ql::net {

namespace {

// Most bytes handed to libssh in one write.
constexpr size_t kWriteChunk = 32 * 1024;

}  // namespace

long ReadChannel(ssh_channel channel, ByteQueue& queue, size_t& budget) {
  long total = 0;
  for (const int errorStream : {0, 1}) {
    // Both streams share the room and the budget, so data can use them up: with a budget of 10 and
    // 10 data bytes waiting, the error stream has to wait for a later call.
    while (!queue.IsFull() && budget > 0) {
      const std::span<uint8_t> room = queue.FreeSpace();
      const size_t wanted = std::min({room.size(), budget, size_t{UINT32_MAX}});
      const int got = ssh_channel_read_nonblocking(channel, room.data(), static_cast<uint32_t>(wanted), errorStream);
      if (got == SSH_ERROR) return -1;
      // Nothing now, or the end of the stream.
      if (got <= 0) break;
      queue.Commit(static_cast<size_t>(got));
      budget -= static_cast<size_t>(got);
      total += got;
    }
  }
  return total;
}

long WriteChannel(ssh_session session, ssh_channel channel, ByteQueue& queue) {
  long total = 0;
  while (!queue.IsEmpty() && !(ssh_get_status(session) & SSH_WRITE_PENDING)) {
    const uint32_t window = ssh_channel_window_size(channel);
    if (window == 0) break;
    const std::span<const uint8_t> bytes = queue.Front();
    // With 100000 contiguous bytes queued and a window of 40000, the first write offers 32768
    // bytes and, unless the window grows, the second 7232.
    const size_t count = std::min({bytes.size(), size_t{window}, kWriteChunk});
    const int written = ssh_channel_write(channel, bytes.data(), static_cast<uint32_t>(count));
    if (written == SSH_ERROR) return -1;
    if (written <= 0) break;
    queue.Drop(static_cast<size_t>(written));
    total += written;
  }
  return total;
}

bool ChannelDrained(ssh_channel channel) { return ssh_channel_is_eof(channel) != 0; }

}  // namespace ql::net
