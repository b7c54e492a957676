// Reads a session's host data from its comms module and takes out the
// commands a host embeds in it. A command starts with the session's trigger
// text; then either a digit selects one of ten stored command texts, or a
// letter ("m" key macro, "S" BASIC script, "V" VBA script) is followed by a
// delimiter byte, the command text and the delimiter again. The bytes of a
// command never reach the emulation; a command completed while reading runs
// at the start of the next read, before any further host data is read.
//
// Bytes that turn out not to form a command are given out as data, in
// stream order, and are not scanned again. A match that stalls is given out
// as data once the timeout has passed (never with a timeout of 0), and so
// is one that grows beyond kMaxCommandBytes: a host cannot make the reader
// hold its data back without end.
//
// Without a trigger, or when the comms module exchanges packets, every byte
// is delivered as read.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/win32types.h"

namespace ql {

enum class HostCommandKind {
  kStoredMacro,  // a stored text, selected by its digit
  kMacroText,    // "m"
  kBasicScript,  // "S"
  kVbaScript,    // "V"
};

// Where the reader's bytes come from and where its commands go.
class CommsInputSource {
 public:
  virtual ~CommsInputSource() = default;
  // The comms module exchanges packets.
  virtual bool PacketMode() = 0;
  // Reads up to `size` bytes from the comms module: the count. In packet
  // mode the packet status is stored in `status`.
  virtual uint32_t ReadComms(uint8_t* buffer, uint32_t size, int32_t& status) = 0;
  // A command the host completed, with its text (for a stored macro the
  // stored text).
  virtual void RunHostCommand(HostCommandKind kind, const std::string& text) = 0;
};

class CommsInputReader {
 public:
  static constexpr uint32_t kReadBufferSize = 6000;
  // Trigger, command letter, delimiters and command text together.
  static constexpr size_t kMaxCommandBytes = 4096;
  static constexpr uint32_t kStoredTexts = 10;

  explicit CommsInputReader(CommsInputSource& source) : source_(source) {}
  CommsInputReader(const CommsInputReader&) = delete;
  CommsInputReader& operator=(const CommsInputReader&) = delete;

  // Fills the buffer with up to `size` bytes of host data: the count. While
  // scanning for commands the status becomes 1; else it keeps the value
  // given, unless the comms module reports a packet status.
  uint32_t Read(uint8_t* buffer, uint32_t size, int32_t& status);
  // Runs the command the last read completed, if any.
  void ExecuteCommand();

  // An empty text turns scanning off. A different trigger ends a match in
  // progress: its bytes are given out as data. A command already complete
  // still runs.
  void SetTrigger(std::string_view trigger);
  // Milliseconds; 0 waits for ever.
  void SetTimeout(uint32_t milliseconds) { timeout_ = milliseconds; }
  // Numbers above 9 are ignored.
  void SetStoredText(uint32_t number, std::string text);

 private:
  enum State : int32_t {
    kScanning,
    kTriggerPart,
    kTriggerComplete,
    kDelimiterExpected,
    kCollecting,
    kCommandComplete,
  };

  // Where one read puts its bytes.
  struct Output {
    uint8_t* buffer;
    uint32_t size;
    uint32_t given = 0;
    bool Full() const { return given >= size; }
    void Put(uint8_t byte) { buffer[given++] = byte; }
  };

  bool Matching() const { return state_ != kScanning && state_ != kCommandComplete; }
  // The next byte of the read buffer, refilled from the comms module when
  // it is used up; false when there is none.
  bool NextByte(uint8_t& byte);
  // Gives out the bytes of the read buffer before the next possible start
  // of a trigger, as many as fit; false when there are none.
  bool GivePlainRun(Output& out);
  void Scan(uint8_t byte, DWORD now, Output& out);
  // A command letter after the trigger; false for any other byte.
  bool TakeCommandLetter(uint8_t byte);
  // The bytes of the failed or stalled match go out as data: what fits
  // into the output now, the rest before any later byte.
  void Flush(Output& out);
  void GiveReplay(Output& out);
  void Reset();

  CommsInputSource& source_;
  State state_ = kScanning;
  HostCommandKind kind_ = HostCommandKind::kStoredMacro;
  uint32_t timeout_ = 0;
  std::string trigger_;
  size_t triggerPos_ = 0;
  std::array<std::string, kStoredTexts> stored_;
  // The bytes of the match in progress, and the command text in them.
  std::string pending_;
  std::string commandText_;
  uint8_t delimiter_ = 0;
  DWORD matchStart_ = 0;
  // Data waiting to go out before the read buffer's bytes.
  std::string replay_;
  size_t replayPos_ = 0;
  std::array<uint8_t, kReadBufferSize> readBuffer_{};
  uint32_t readPos_ = 0;
  uint32_t readEnd_ = 0;
};

}  // namespace ql
