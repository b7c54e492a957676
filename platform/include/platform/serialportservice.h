// A serial port driven by a thread of its own: the caller lodges one block
// of output at a time and never waits, the thread writes it within the
// port's write time-outs and, while reading is on, collects what the port
// receives for the caller to take. A slow, stalled or vanished device never
// holds up the caller. The print manager's serial printing and the
// emulations' auxiliary port both run on it.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/serial.h"

namespace ql::serial {

class QL_PLATFORM_API PortService {
 public:
  struct OpenOutcome {
    bool opened = false;
    // The device exists but is no terminal.
    bool notTerminal = false;
    // Why the open or the set-up failed (the platform's last error).
    DWORD error = 0;
    // What the line could not do as asked, one trace line each.
    std::vector<std::string> notes;
  };

  PortService();
  // A running thread is stopped and joined: the block in hand gets its write
  // time-out to go out, then it is dropped.
  ~PortService();
  PortService(const PortService&) = delete;
  PortService& operator=(const PortService&) = delete;

  // The terminal device at the path opened for reading and writing (never
  // created; anything but a terminal refused) and set up; an open port is
  // closed first.
  OpenOutcome Open(const std::string& path, const DCB& settings);
  bool IsOpen() const { return line_ != nullptr; }
  // The open port set up anew.
  bool Configure(const DCB& settings);
  // The thread stopped and joined, the port closed.
  void Close();
  void SetTimeouts(const COMMTIMEOUTS& timeouts);
  const COMMTIMEOUTS& Timeouts() const { return timeouts_; }

  // The thread runs on the open port (a finished one is started again):
  // false without a port.
  bool StartThread();
  bool ThreadRunning() const;
  // 1 lodged, 0 the previous block is still pending or, dropped by a
  // clearing stop, still in the thread's write (nothing lodged), -1 no port
  // or thread, or the device is not ready. Never waits.
  int Write(const uint8_t* bytes, size_t length);
  // The thread finishes after the pending block; with clear the block and
  // the input collected are dropped.
  void Stop(bool clear);
  bool Busy() const;

  // While on, the thread collects what the port receives.
  void SetReading(bool on);
  // The bytes collected since the last take, at most `room`: their count;
  // what does not fit waits for the next take.
  size_t TakeInput(uint8_t* buffer, size_t room);
  // The device hung up or failed while being read.
  bool InputEnded() const;
  // The collected input and the end mark dropped.
  void ClearInput();

  // The rates the ports run (those termios has of the usual list).
  static const std::vector<uint32_t>& SupportedRates();
  // A supported rate as it is, any other the nearest supported (the lower of
  // two as near).
  static uint32_t NearestRate(uint64_t requested);

 private:
  enum ThreadState { kNotStarted, kRunning, kFinished };

  void Join();
  void ServiceLoop();
  void WriteToDevice();
  void ReadFromDevice();

  std::unique_ptr<SerialLine> line_;
  COMMTIMEOUTS timeouts_{};

  // Shared with the thread, under the mutex.
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::vector<uint8_t> buffer_;
  size_t pending_ = 0;
  bool busy_ = false;
  // The thread is writing from the buffer, outside the mutex.
  bool writing_ = false;
  bool stop_ = false;
  bool reading_ = false;
  std::vector<uint8_t> input_;
  bool inputEnded_ = false;
  ThreadState state_ = kNotStarted;
  std::thread thread_;
};

}  // namespace ql::serial
