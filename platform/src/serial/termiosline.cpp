// The termios line: a terminal device (a serial port, or one end of a
// pseudo-terminal) run raw through the kernel's termios2 interface, which
// also takes baud rates that have no B constant.
#include <fcntl.h>
#include <linux/serial.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/errors.h"
#include "platform/serial.h"
#include "termiossettings.h"
#include "text/utf16.h"

namespace ql::serial {

namespace {

// Repeats the request while a signal interrupts it, so callers see just real results. It suits
// requests whose argument is a pointer or unused; TCXONC and TCFLSH take a plain number and call
// ioctl directly.
int Ioctl(int fd, unsigned long request, void* argument) {
  int result;
  do {
    result = ioctl(fd, request, argument);
  } while (result < 0 && errno == EINTR);
  return result;
}

// Returns false so that a call can end in "== 0 || Fail(errno)": success short-circuits, and
// failure records the last error and yields false in one expression.
bool Fail(int err) {
  SetLastErrorFromErrno(err);
  return false;
}

// Owns the descriptor of an opened terminal, which is non-blocking, so reads and writes return at
// once with whatever could be done.
class TermiosLine final : public SerialLine {
 public:
  // The first counter reading is the baseline: errors that the driver counted before this object
  // existed are not reported by Status. A driver without TIOCGICOUNT, such as a pseudo-terminal's,
  // leaves counting_ false.
  explicit TermiosLine(int fd) : fd_(fd) { counting_ = Ioctl(fd_, TIOCGICOUNT, &counts_) == 0; }
  ~TermiosLine() override {
    if (fd_ >= 0) close(fd_);
  }
  TermiosLine(const TermiosLine&) = delete;
  TermiosLine& operator=(const TermiosLine&) = delete;

  Configured Configure(const DCB& settings, bool ignoreCarrier, std::vector<std::string>& notes) override;
  int64_t Read(uint8_t* buffer, uint32_t size) override;
  int64_t Write(const uint8_t* bytes, uint32_t size) override;
  bool Status(LineStatus& status) override;
  ModemStatusResult ModemStatus(uint32_t& bits) override;
  bool SetBreak(bool on) override { return Ioctl(fd_, on ? TIOCSBRK : TIOCCBRK, nullptr) == 0 || Fail(errno); }
  bool SetModemLine(ModemLine line, bool on) override;
  bool TransmitChar(uint8_t character) override;
  bool ResumeOutput() override { return ioctl(fd_, TCXONC, TCOON) == 0 || Fail(errno); }
  void KeepModemLinesOnClose() override;
  bool Flush() override { return ioctl(fd_, TCFLSH, TCIOFLUSH) == 0 || Fail(errno); }
  bool Close() override;
  int Descriptor() const override { return fd_; }

 private:
  // The far end hung up: the line reads nothing ever again. (Asked only
  // when a read found nothing.)
  bool HungUp() const;

  // -1 after Close, which keeps the destructor from closing a number that may by then belong to
  // another file.
  int fd_;
  bool counting_ = false;
  // The driver's running totals as of the last Status call, or as of construction before the
  // first.
  serial_icounter_struct counts_{};
};

// Reads the current state, changes it, writes it and reads it back, because flags that the
// settings do not concern must survive. Notes may already have been added when a later step
// refuses the settings.
Configured TermiosLine::Configure(const DCB& settings, bool ignoreCarrier, std::vector<std::string>& notes) {
  termios2 line{};
  if (Ioctl(fd_, TCGETS2, &line) != 0) {
    Fail(errno);
    return Configured::kRefused;
  }
  if (!RunnableLineSettings(settings)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return Configured::kRefused;
  }
  ApplyLineSettings(settings, ignoreCarrier, line, notes);
  const tcflag_t speed = SpeedConstant(settings.BaudRate);
  if (Ioctl(fd_, TCSETS2, &line) != 0) {
    // Kept in a variable because Fail runs before the value is tested again.
    const int err = errno;
    Fail(err);
    // A driver that rejects a rate without a B constant is told apart from other refusals: 250000
    // with EINVAL gives kUnsupportedSpeed, while 9600 with EINVAL gives kRefused.
    return err == EINVAL && speed == BOTHER ? Configured::kUnsupportedSpeed : Configured::kRefused;
  }
  // A driver may run another speed than asked without saying so.
  termios2 taken{};
  if (Ioctl(fd_, TCGETS2, &taken) != 0) {
    Fail(errno);
    return Configured::kRefused;
  }
  // For a standard rate the constant in CBAUD is proof enough. For BOTHER the constant says
  // nothing about the rate, so c_ospeed must match too: 250000 asked and 249600 taken counts as
  // unsupported.
  if ((taken.c_cflag & CBAUD) != speed || (speed == BOTHER && taken.c_ospeed != settings.BaudRate)) {
    SetLastError(ERROR_NOT_SUPPORTED);
    return Configured::kUnsupportedSpeed;
  }
  // DTR and RTS as the settings ask; a line without modem lines (a
  // pseudo-terminal) refuses quietly.
  SetModemLine(ModemLine::kDtr, settings.fDtrControl != kControlOff);
  // With CTS flow on, CRTSCTS hands RTS to the driver, and setting it here would interfere with
  // the handshake.
  if (!settings.fOutxCtsFlow) SetModemLine(ModemLine::kRts, settings.fRtsControl != kControlOff);
  return Configured::kOk;
}

// Polls with a zero timeout, so it does not wait. The three conditions tested are reported by poll
// even though just POLLIN is requested.
bool TermiosLine::HungUp() const {
  pollfd descriptor{fd_, POLLIN, 0};
  return poll(&descriptor, 1, 0) == 1 && (descriptor.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
}

// Returns the bytes read, 0 when nothing is queued for now, or -1 with the last error set. A
// caller may therefore poll on 0 but should stop on -1.
int64_t TermiosLine::Read(uint8_t* buffer, uint32_t size) {
  ssize_t got;
  do {
    got = read(fd_, buffer, size);
  } while (got < 0 && errno == EINTR);
  if (got > 0) return got;
  // With VMIN and VTIME at 0 an idle line may answer 0 instead of EAGAIN, and a hung-up line can
  // answer 0 as well, so both cases go on to the HungUp test.
  if (got < 0 && errno != EAGAIN) {
    Fail(errno);
    return -1;
  }
  // Nothing queued, or nothing ever again.
  if (!HungUp()) return 0;
  Fail(EIO);
  return -1;
}

// May take fewer bytes than given; the caller has to send the rest again. A full output queue
// gives 0, not an error.
int64_t TermiosLine::Write(const uint8_t* bytes, uint32_t size) {
  ssize_t put;
  do {
    put = write(fd_, bytes, size);
  } while (put < 0 && errno == EINTR);
  if (put >= 0) return put;
  if (errno == EAGAIN) return 0;
  Fail(errno);
  return -1;
}

// Reports queue lengths and the kinds of line error counted since the previous call. Calling it
// consumes the errors: if brk goes from 2 to 3, one call sets kLineBreak and the next, still at 3,
// does not.
bool TermiosLine::Status(LineStatus& status) {
  int queued = 0;
  if (Ioctl(fd_, FIONREAD, &queued) != 0) return Fail(errno);
  status.inQueue = static_cast<uint32_t>(queued);
  queued = 0;
  // A driver that cannot tell its output queue is taken to have an empty one, without failing the
  // call.
  status.outQueue = Ioctl(fd_, TIOCOUTQ, &queued) == 0 ? static_cast<uint32_t>(queued) : 0;
  status.errors = 0;
  serial_icounter_struct now{};
  // Missing counters are no failure either: the queue lengths are already filled in and errors
  // stays 0.
  if (!counting_ || Ioctl(fd_, TIOCGICOUNT, &now) != 0) return true;
  // Compared for inequality, not order, so a counter that wraps round still shows as changed.
  if (now.brk != counts_.brk) status.errors |= kLineBreak;
  if (now.parity != counts_.parity) status.errors |= kLineParity;
  if (now.frame != counts_.frame) status.errors |= kLineFrame;
  if (now.overrun != counts_.overrun) status.errors |= kLineOverrun;
  if (now.buf_overrun != counts_.buf_overrun) status.errors |= kLineOverflow;
  counts_ = now;
  return true;
}

ModemStatusResult TermiosLine::ModemStatus(uint32_t& bits) {
  int lines = 0;
  bits = 0;
  if (Ioctl(fd_, TIOCMGET, &lines) != 0) {
    // These two answers mean that the terminal has no modem lines at all, which the caller can
    // tell from a real failure; bits is 0 in both cases.
    if (errno == ENOTTY || errno == EINVAL) return ModemStatusResult::kNoModemLines;
    Fail(errno);
    return ModemStatusResult::kFailed;
  }
  if (lines & TIOCM_CTS) bits |= kClearToSend;
  if (lines & TIOCM_DSR) bits |= kDataSetReady;
  if (lines & TIOCM_RNG) bits |= kRingIndicator;
  if (lines & TIOCM_CD) bits |= kCarrierDetect;
  return ModemStatusResult::kOk;
}

bool TermiosLine::SetModemLine(ModemLine line, bool on) {
  int bit = line == ModemLine::kDtr ? TIOCM_DTR : TIOCM_RTS;
  // TIOCMBIS and TIOCMBIC change just the bits given, so setting DTR leaves RTS as it was, and the
  // other way round.
  return Ioctl(fd_, on ? TIOCMBIS : TIOCMBIC, &bit) == 0 || Fail(errno);
}

// The start and stop characters go ahead of the queued output; the driver
// has no way to send another character so.
bool TermiosLine::TransmitChar(uint8_t character) {
  termios2 line{};
  if (Ioctl(fd_, TCGETS2, &line) == 0) {
    // TCION and TCIOFF make the driver itself send its start or stop character, hence the
    // comparison with the characters now configured.
    if (character == line.c_cc[VSTART]) return ioctl(fd_, TCXONC, TCION) == 0 || Fail(errno);
    if (character == line.c_cc[VSTOP]) return ioctl(fd_, TCXONC, TCIOFF) == 0 || Fail(errno);
  }
  // Any other character joins the end of the output queue.
  return Write(&character, 1) == 1 || Fail(EAGAIN);
}

// HUPCL makes the kernel drop the modem lines at the last close. Clearing it needs the open
// descriptor, so this must run before Close; it is a best effort and reports no failure.
void TermiosLine::KeepModemLinesOnClose() {
  termios2 line{};
  if (Ioctl(fd_, TCGETS2, &line) != 0 || (line.c_cflag & HUPCL) == 0) return;
  line.c_cflag &= ~HUPCL;
  Ioctl(fd_, TCSETS2, &line);
}

bool TermiosLine::Close() {
  const int fd = fd_;
  fd_ = -1;
  // The descriptor is gone whatever close answers, except for one that was
  // never open.
  return close(fd) == 0 || errno != EBADF || Fail(EBADF);
}

}  // namespace

// On failure result.line stays null and the last error is set; notTerminal separates a path that
// is no terminal from one that could not be opened or is in use.
LineOpenResult OpenTermiosLine(const std::string& path) {
  LineOpenResult result;
  if (path.empty()) {
    SetLastError(ERROR_INVALID_PARAMETER);
    result.notTerminal = true;
    return result;
  }
  int fd;
  do {
    // O_NOCTTY keeps the port from becoming the process's controlling terminal, and O_NONBLOCK
    // keeps open from waiting for a carrier. O_CLOEXEC matters for the lock below, which lasts as
    // long as any copy of the descriptor, including one inherited by a started program.
    fd = open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    Fail(errno);
    return result;
  }
  termios2 line{};
  if (Ioctl(fd, TCGETS2, &line) != 0) {
    // The error is recorded before close, which could overwrite errno.
    Fail(errno);
    close(fd);
    result.notTerminal = true;
    return result;
  }
  // The port is this process's alone: another holder, root included, is
  // refused.
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    SetLastError(ERROR_SHARING_VIOLATION);
    close(fd);
    return result;
  }
  // From here on the line object owns the descriptor and closes it.
  result.line = std::make_unique<TermiosLine>(fd);
  return result;
}

// Maps a port name to a device path: "COM3" gives "/dev/ttyS2", "ttyUSB0" gives "/dev/ttyUSB0",
// and an absolute path passes unchanged. Names such as "..", "a/b" or "COM257" give the empty
// text, which OpenTermiosLine refuses.
std::string DevicePath(const std::u16string& portName) {
  const std::string name = ql::Utf16ToUtf8(portName);
  if (name.starts_with('/')) return name;
  if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos) return {};
  // The size limit allows at most three digits, so std::stoul cannot overflow. "COM1000" is thus
  // an ordinary device name, "/dev/COM1000".
  const bool comDigits = name.size() > 3 && name.size() <= 6 && ql::EqualsNoCaseA(name.substr(0, 3), "COM") &&
                         name.find_first_not_of("0123456789", 3) == std::string::npos;
  if (!comDigits) return "/dev/" + name;
  const unsigned long number = std::stoul(name.substr(3));
  if (number == 0 || number > 256) return {};
  return "/dev/ttyS" + std::to_string(number - 1);
}

}  // namespace ql::serial
