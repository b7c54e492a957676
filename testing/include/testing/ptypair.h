// A pseudo-terminal pair standing for a serial line and the host at its far
// end: the slave is the port a module opens by its path, the master is the
// host's side. The test also keeps a descriptor of its own on the slave, to
// read back the line settings the module made.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace ql::testing {

class PtyPair {
 public:
  // The slave's line settings as the driver holds them (termios2), with the
  // flag words as <termios.h> names their bits.
  struct LineSettings {
    uint32_t iflag = 0;
    uint32_t oflag = 0;
    uint32_t cflag = 0;
    uint32_t lflag = 0;
    uint8_t start = 0;
    uint8_t stop = 0;
    uint8_t min = 0;
    uint8_t time = 0;
    uint32_t inputSpeed = 0;
    uint32_t outputSpeed = 0;
  };

  PtyPair();
  ~PtyPair();
  PtyPair(const PtyPair&) = delete;
  PtyPair& operator=(const PtyPair&) = delete;

  bool Opened() const { return master_ >= 0; }
  // The slave's device path ("/dev/pts/7").
  const std::string& SlavePath() const { return slavePath_; }
  int Master() const { return master_; }

  // The host sends: the bytes are written to the master.
  bool Send(std::string_view bytes);
  // What the host received, read from the master until it holds the text or
  // the time has passed; all that arrived is appended to `received`.
  bool ReceiveUntil(std::string& received, std::string_view text, int timeoutMs = 60000);
  // Appends what the master holds now.
  void ReceiveNow(std::string& received);
  // The host holds the line with XOFF, as a printer whose buffer is full
  // does: true once the driver has stopped the slave's output, which it
  // does while the slave's settings keep IXON. Unlike a line left unread,
  // a held line takes nothing at all until it is released.
  bool HoldLine();
  // The host releases the line with XON.
  bool ReleaseLine() { return Send("\x11"); }
  LineSettings SlaveSettings() const;
  // The host goes: the master is closed and the line hangs up.
  void CloseMaster();

 private:
  int master_ = -1;
  int slave_ = -1;
  std::string slavePath_;
};

}  // namespace ql::testing
