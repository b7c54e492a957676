// The test's end of the HLLAPI client program (hllapiclientpeer): started
// as a process of its own, told commands on its input, its answers read
// while the test's own loop is kept running (the server the client talks to
// may live in the test's process).
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace ql::testing {

class HllapiClientProcess {
 public:
  struct Block {
    uint64_t dataWord = 0;
    std::string bytes;
  };
  struct Answer {
    int64_t result = 0;
    std::vector<Block> blocks;
  };

  // pump runs while an answer is awaited (the test's event loop).
  HllapiClientProcess(const std::string& program, std::function<void()> pump);
  ~HllapiClientProcess();
  HllapiClientProcess(const HllapiClientProcess&) = delete;
  HllapiClientProcess& operator=(const HllapiClientProcess&) = delete;

  // "ready" came.
  bool Ready() const { return ready_; }
  pid_t Pid() const { return pid_; }
  // The command's first answer line; nothing when none comes within a
  // minute.
  std::optional<std::string> Command(const std::string& line);
  // A command answered by "answer"/"arrived" and its block lines; a result
  // of INT64_MIN when the answer does not come.
  Answer Ask(const std::string& line);
  // The block's bytes as they are to the walked server of that index, with
  // the data word (the function number) and the client's reply window.
  Answer AskRaw(size_t server, uint64_t dataWord, const std::string& block);
  uint64_t WindowNumber();
  // The next line of a longer answer; nothing when none comes within a
  // minute.
  std::optional<std::string> ReadLine();
  // Ends the process (closing its input) and reaps it; true when it ended.
  bool End();
  // Kills it at once.
  void Kill();

 private:
  pid_t pid_ = -1;
  int input_ = -1;
  int output_ = -1;
  std::string pending_;
  std::function<void()> pump_;
  bool ready_ = false;
};

}  // namespace ql::testing
