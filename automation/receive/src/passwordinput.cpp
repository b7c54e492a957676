#include "receive/passwordinput.h"

#include <termios.h>
#include <unistd.h>

#include "text/utf16.h"

namespace ql::receive {
namespace {

// Turns a terminal's echo off for its lifetime.
class EchoOff {
 public:
  explicit EchoOff(int fd) : fd_(fd) {
    if (!isatty(fd_) || tcgetattr(fd_, &saved_) != 0) return;
    termios quiet = saved_;
    quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    active_ = tcsetattr(fd_, TCSAFLUSH, &quiet) == 0;
  }
  ~EchoOff() {
    if (active_) tcsetattr(fd_, TCSAFLUSH, &saved_);
  }
  EchoOff(const EchoOff&) = delete;
  EchoOff& operator=(const EchoOff&) = delete;

  bool Active() const { return active_; }

 private:
  int fd_;
  termios saved_{};
  bool active_ = false;
};

}  // namespace

std::optional<std::u16string> ReadPasswordLine(FILE* input) {
  std::string line;
  bool read = false;
  {
    EchoOff echoOff(fileno(input));
    if (echoOff.Active()) {
      fputs("Password: ", stderr);
      fflush(stderr);
    }
    for (int c = fgetc(input); c != EOF; c = fgetc(input)) {
      read = true;
      if (c == '\n') break;
      line += static_cast<char>(c);
    }
    if (echoOff.Active()) fputs("\n", stderr);
  }
  if (!read) return std::nullopt;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return Utf8ToUtf16(line);
}

}  // namespace ql::receive
