#include "testing/ptypair.h"

// The kernel's termios2, which also carries speeds without a B constant; the
// C library's <termios.h> cannot be included beside it.
#include <asm/termbits.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <chrono>

namespace ql::testing {

PtyPair::PtyPair() {
  const int master = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (master < 0) return;
  char name[128] = {};
  int slave = -1;
  if (grantpt(master) == 0 && unlockpt(master) == 0 && ptsname_r(master, name, sizeof name) == 0)
    slave = open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (slave < 0) {
    close(master);
    return;
  }
  master_ = master;
  slave_ = slave;
  slavePath_ = name;
}

PtyPair::~PtyPair() {
  CloseMaster();
  if (slave_ >= 0) close(slave_);
}

bool PtyPair::Send(std::string_view bytes) {
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!bytes.empty() && master_ >= 0) {
    const ssize_t written = write(master_, bytes.data(), bytes.size());
    if (written > 0) {
      bytes.remove_prefix(static_cast<size_t>(written));
      continue;
    }
    if (written < 0 && errno != EAGAIN && errno != EINTR) return false;
    if (std::chrono::steady_clock::now() > giveUp) return false;
    pollfd writable{master_, POLLOUT, 0};
    poll(&writable, 1, 100);
  }
  return bytes.empty();
}

void PtyPair::ReceiveNow(std::string& received) {
  char buffer[4096];
  while (master_ >= 0) {
    const ssize_t got = read(master_, buffer, sizeof buffer);
    if (got <= 0) return;
    received.append(buffer, static_cast<size_t>(got));
  }
}

bool PtyPair::ReceiveUntil(std::string& received, std::string_view text, int timeoutMs) {
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (master_ >= 0) {
    ReceiveNow(received);
    if (received.find(text) != std::string::npos) return true;
    if (std::chrono::steady_clock::now() > giveUp) return false;
    pollfd readable{master_, POLLIN, 0};
    poll(&readable, 1, 50);
  }
  return false;
}

bool PtyPair::HoldLine() {
  if (!Send("\x13")) return false;
  // The slave's driver takes the XOFF in a moment of its own; until then
  // the stopped line still offers room.
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  for (;;) {
    pollfd writable{slave_, POLLOUT, 0};
    if (poll(&writable, 1, 0) == 0) return true;
    if (std::chrono::steady_clock::now() > giveUp) return false;
    poll(nullptr, 0, 1);
  }
}

PtyPair::LineSettings PtyPair::SlaveSettings() const {
  termios2 line{};
  LineSettings settings;
  if (slave_ < 0 || ioctl(slave_, TCGETS2, &line) != 0) return settings;
  settings.iflag = line.c_iflag;
  settings.oflag = line.c_oflag;
  settings.cflag = line.c_cflag;
  settings.lflag = line.c_lflag;
  settings.start = line.c_cc[VSTART];
  settings.stop = line.c_cc[VSTOP];
  settings.min = line.c_cc[VMIN];
  settings.time = line.c_cc[VTIME];
  settings.inputSpeed = line.c_ispeed;
  settings.outputSpeed = line.c_ospeed;
  return settings;
}

void PtyPair::CloseMaster() {
  if (master_ >= 0) close(master_);
  master_ = -1;
}

}  // namespace ql::testing
