// An FTP server on 127.0.0.1 whose every answer the fuzz input chooses: the
// codes, the forms of the replies (single or multi-line, broken, cut off),
// the passive ports (a data listener or a port that refuses), and what each
// data connection does (accepted or not, bytes sent or read, ended in order
// or reset, the final reply before or after the data). It serves the
// client's control connections one after another on a thread of its own,
// and keeps, per command received, what it answered and what moved on the
// data connection, so that the client's results can be checked against it.
//
// Every reply's last line ends with "#n", n the number of commands the
// server had received when it answered (0 for a greeting), counted over all
// connections of a run; a client in step reads replies whose numbers never
// go down and whose last is its last command's.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "fuzzbytes.h"

namespace ql::fuzz {

// What the server did with one command.
struct ServedCommand {
  std::string line;
  // The final reply's code; 0 when the server closed the connection
  // instead, -1 when it answered with a line that is no reply.
  int finalCode = 0;
  // The reply held what the command asks for in the standard form: the
  // folder of a 257, the size of a 213.
  bool wellFormed = false;
  std::string folder;
  uint64_t size = 0;
  // A data command: the connection was accepted; the bytes sent (a
  // download or listing) or read (an upload); whether every byte went and
  // the connection ended in order, or the upload was read to its end.
  bool accepted = false;
  std::string data;
  bool dataWhole = false;
  // The log-on was accepted (USER or PASS answered 230).
  bool loggedOn = false;
  bool done = false;
};

class FuzzFtpServer {
 public:
  FuzzFtpServer();
  ~FuzzFtpServer();
  FuzzFtpServer(const FuzzFtpServer&) = delete;
  FuzzFtpServer& operator=(const FuzzFtpServer&) = delete;

  uint16_t Port() const { return controlPort_; }
  // Starts serving with answers from the bytes (kept until Finish).
  void Start(const uint8_t* data, size_t size);
  // Ends the connection being served and the thread.
  void Finish();

  // Commands received so far in this run.
  size_t Received();
  // A copy of the command of that index (from 0) once the server has done
  // with it, or of what it did before the run ended.
  ServedCommand Served(size_t index);

 private:
  class Session;
  void Run(FuzzBytes answers);
  // The command list, guarded by mutex_.
  size_t Add(const std::string& line);
  void Update(size_t index, const ServedCommand& command);

  int control_ = -1;
  uint16_t controlPort_ = 0;
  // A socket bound to a port on which nothing listens: connections to it
  // are refused.
  int refusing_ = -1;
  uint16_t refusingPort_ = 0;
  int wake_[2] = {-1, -1};
  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<ServedCommand> commands_;
  bool running_ = false;
};

}  // namespace ql::fuzz
