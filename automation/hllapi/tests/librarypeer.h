// The test's end of hllapilibrarypeer, a program of its own that loads
// hllapi.so and calls it: typed calls over its command lines, answered
// while the test's own loop is kept running (the servers it talks to may
// live in the test's process).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "hllapiclient/hllapiclientprocess.h"

namespace ql::hllapi::test {

// What one call handed back: its return code, its length word and the
// whole buffer as it was afterwards.
struct CallResult {
  bool answered = false;
  uint32_t code = 0;
  uint32_t length = 0;
  std::string buffer;
};

struct AsyncResult {
  bool answered = false;
  uint64_t handle = 0;
  uint32_t code = 0;
};

class LibraryPeer {
 public:
  // `pump` runs while an answer is awaited.
  explicit LibraryPeer(std::function<void()> pump);

  bool Ready() const { return process_.Ready(); }
  ql::testing::HllapiClientProcess& Process() { return process_; }
  // A command's answer line ("" when none came).
  std::string Command(const std::string& line);

  // A call through `entry` ("call", "call32" or "win") with a buffer of
  // exactly `size` bytes beginning with `data` ("." after it).
  CallResult Call(uint32_t function, std::string_view data, uint32_t length, int64_t position = 0,
                  size_t size = SIZE_MAX, const char* entry = "call");
  // The text as its buffer, its length as the length word.
  CallResult Text(uint32_t function, std::string_view text, int64_t position = 0) {
    return Call(function, text, static_cast<uint32_t>(text.size()), position);
  }
  AsyncResult Async(uint32_t function, std::string_view data, uint32_t length);
  int32_t Cancel(uint64_t handle);
  std::vector<std::pair<uint64_t, int64_t>> Completions();

 private:
  ql::testing::HllapiClientProcess process_;
};

std::string Hex(std::string_view bytes);
std::string Unhex(std::string_view hex);

}  // namespace ql::hllapi::test
