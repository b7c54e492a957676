/*
 * Builds the text of SSH traces: blocks that open with a dashed rule and a title and grow by one
 * labelled line per call, and hex dumps with 16 bytes to a row. Both put the caller's line end
 * after each line.
 */
#include "sshlayer/sshtrace.h"

#include "text/format.h"
#include "text/utf16.h"

namespace ql {

namespace {

constexpr size_t kRuleLength = 56;
constexpr size_t kBytesPerLine = 16;
constexpr size_t kHalfLine = 8;

}  // namespace

SshTraceBlock::SshTraceBlock(std::string_view title, std::string_view lineEnd) : lineEnd_(lineEnd) {
  text_ = Rule();
  text_.append(title).append(lineEnd_);
}

SshTraceBlock& SshTraceBlock::Line(std::string_view label, std::string_view value) {
  text_.append(label).append(value).append(lineEnd_);
  return *this;
}

std::string SshTraceBlock::Rule() const { return std::string(kRuleLength, '-') + lineEnd_; }

std::vector<std::string> HexDumpLines(const uint8_t* bytes, size_t count, std::string_view lineEnd) {
  std::vector<std::string> lines;
  for (size_t offset = 0; offset < count; offset += kBytesPerLine) {
    std::string line = FormatA("%4.4x: ", static_cast<uint32_t>(offset));
    for (size_t i = 0; i < kBytesPerLine; ++i) {
      if (i == kHalfLine) line += ' ';
      // Past the last byte, three blanks replace "xx " so that the text column stays aligned: 20
      // bytes give a second row "0010: " with 4 values and 12 blanks.
      line += offset + i < count ? FormatA("%02x ", bytes[offset + i]) : std::string("   ");
    }
    line += "  ";
    for (size_t i = 0; i < kBytesPerLine && offset + i < count; ++i) {
      const uint8_t byte = bytes[offset + i];
      line += IsPrintByte(byte) ? static_cast<char>(byte) : '.';
    }
    line.append(lineEnd);
    lines.push_back(std::move(line));
  }
  return lines;
}

}  // namespace ql
