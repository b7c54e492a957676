// The TN5250 log: readable lines of what the module receives and does,
// collected in memory and appended to the log file at each flush.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ql::ibm5250 {

class Tn5250Log {
 public:
  static constexpr size_t kReservedLines = 2000;

  Tn5250Log() { lines_.reserve(kReservedLines); }

  // " %-36s%s\r\n": the text and the receive state's name (or nothing).
  void Text(std::string_view text, std::string_view state);
  // " %-25s%02x | %02x %2s %s\r\n": the label, the byte, the low byte of
  // its display character, that character in caret notation and the
  // receive state's name (or nothing).
  void Byte(std::string_view label, uint8_t byte, char16_t shown, std::string_view state);
  // A byte line without a state whose byte and character show only as '*'.
  void HiddenByte(std::string_view label);
  // A line kept as it is.
  void Append(std::string_view line) { lines_.emplace_back(line); }

  // Appends `data` unchanged, or without data every collected line, to
  // the file (made with mode 0600 when missing; a symbolic link is
  // refused). The lines are dropped only once written; false when the
  // file could not be opened.
  bool Flush(const std::u16string& fileName, const char* data = nullptr, size_t length = 0);

  const std::vector<std::string>& Lines() const { return lines_; }

 private:
  std::vector<std::string> lines_;
};

}  // namespace ql::ibm5250
