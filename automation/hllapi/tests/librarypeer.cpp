/*
 * Drives the library through a helper process: each typed call is written as one line of
 * space-separated words, and the answer line is parsed back into a result. Buffers travel as hex
 * so that spaces, NULs and line breaks in them cannot split a line. A missing answer reads as an
 * empty line, which leaves the result's defaults in place.
 */
#include "librarypeer.h"

#include <sstream>

namespace ql::hllapi::test {

std::string Hex(std::string_view bytes) {
  static const char digits[] = "0123456789abcdef";
  std::string hex;
  for (const unsigned char c : bytes) {
    // The unsigned byte keeps both indexes within 0 to 15: 0xC1 gives "c", then "1".
    hex += digits[c >> 4];
    hex += digits[c & 15];
  }
  // An empty buffer still needs a word of its own, or the words after it would move up one place.
  return hex.empty() ? "-" : hex;
}

std::string Unhex(std::string_view hex) {
  std::string bytes;
  if (hex == "-") return bytes;
  for (size_t i = 0; i + 1 < hex.size(); i += 2)
    bytes += static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16));
  return bytes;
}

LibraryPeer::LibraryPeer(std::function<void()> pump) : process_(QL_HLLAPI_PEER, std::move(pump)) {}

std::string LibraryPeer::Command(const std::string& line) { return process_.Command(line).value_or(""); }

CallResult LibraryPeer::Call(uint32_t function, std::string_view data, uint32_t length, int64_t position, size_t size,
                             const char* entry) {
  // SIZE_MAX asks for a buffer just as long as the data: Call(1, "A", 1) sends "call 1 1 41 1 0".
  if (size == SIZE_MAX) size = data.size();
  std::istringstream answer(Command(std::string(entry) + " " + std::to_string(function) + " " + std::to_string(size) +
                                    " " + Hex(data) + " " + std::to_string(length) + " " + std::to_string(position)));
  CallResult result;
  std::string head, buffer;
  answer >> head >> result.code >> result.length >> buffer;
  result.answered = head == "result";
  result.buffer = Unhex(buffer);
  return result;
}

AsyncResult LibraryPeer::Async(uint32_t function, std::string_view data, uint32_t length) {
  std::istringstream answer(Command("async " + std::to_string(function) + " " + std::to_string(data.size()) + " " +
                                    Hex(data) + " " + std::to_string(length)));
  AsyncResult result;
  std::string head;
  answer >> head >> result.handle >> result.code;
  result.answered = head == "async";
  return result;
}

int32_t LibraryPeer::Cancel(uint64_t handle) {
  std::istringstream answer(Command("cancel " + std::to_string(handle)));
  std::string head;
  // Stays -1 when no answer line came.
  int32_t result = -1;
  answer >> head >> result;
  return result;
}

std::vector<std::pair<uint64_t, int64_t>> LibraryPeer::Completions() {
  std::istringstream head(Command("completions"));
  std::string word;
  size_t count = 0;
  head >> word >> count;
  std::vector<std::pair<uint64_t, int64_t>> completions;
  for (size_t i = 0; i < count; ++i) {
    // Reads as many lines as were announced, so that none is left over for the next command; a
    // missing line counts as 0, 0.
    std::istringstream line(process_.ReadLine().value_or(""));
    uint64_t wParam = 0;
    int64_t lParam = 0;
    line >> word >> wParam >> lParam;
    completions.emplace_back(wParam, lParam);
  }
  return completions;
}

}  // namespace ql::hllapi::test
