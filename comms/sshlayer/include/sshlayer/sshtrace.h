// The trace texts of the SSH layer: blocks that frame an event between two
// rules of dashes, with one labelled value a line, and hexadecimal dumps of
// the bytes an event carries.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ql {

// Builds one block; each line ends with the line end given ("\n" or
// "\r\n").
class SshTraceBlock {
 public:
  SshTraceBlock(std::string_view title, std::string_view lineEnd);
  // "label" followed by the value, then the line end.
  SshTraceBlock& Line(std::string_view label, std::string_view value);
  // The text so far, without the closing rule: a dump may come between.
  const std::string& Opening() const { return text_; }
  // The whole block.
  std::string Text() const { return text_ + Rule(); }
  // The closing rule on its own.
  std::string Rule() const;

 private:
  std::string lineEnd_;
  std::string text_;
};

// Sixteen bytes a line: the offset, two halves of eight bytes in
// hexadecimal (blanks for the bytes a short last line lacks), and the
// bytes as characters (those not printable as "."). Each line ends with the
// line end given.
std::vector<std::string> HexDumpLines(const uint8_t* bytes, size_t count, std::string_view lineEnd);

}  // namespace ql
