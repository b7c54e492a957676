/*
 * Collects standard input into lines and pumps the thread's messages on each turn of the wait, so
 * that windows stay responsive between commands.
 */
#include "hllapiclient/commandlines.h"

#include <poll.h>
#include <unistd.h>

#include "platform/messages.h"

namespace ql::testing {

bool NextCommandLine(std::string* line) {
  // Outlives the call because one read may bring several lines: "walk\nquit\n" returns "walk" and
  // leaves "quit\n" for the next call.
  static std::string pending;
  for (;;) {
    const size_t end = pending.find('\n');
    if (end != std::string::npos) {
      *line = pending.substr(0, end);
      pending.erase(0, end + 1);
      return true;
    }
    pollfd fds[2] = {{0, POLLIN, 0}, {MessageQueueFd(), POLLIN, 0}};
    poll(fds, 2, 100);
    PumpMessages(0);
    if (fds[0].revents & (POLLIN | POLLHUP)) {
      char chunk[65536];
      const ssize_t count = read(0, chunk, sizeof chunk);
      if (count <= 0) return false;
      pending.append(chunk, static_cast<size_t>(count));
    }
  }
}

}  // namespace ql::testing
