#include "ftpclient/ftpreply.h"

#include <cctype>

namespace ql::ftp {

namespace {

bool IsCodeStart(std::string_view line) {
  return line.size() >= 3 && line[0] >= '1' && line[0] <= '5' && std::isdigit(static_cast<unsigned char>(line[1])) &&
         std::isdigit(static_cast<unsigned char>(line[2]));
}

int CodeOf(std::string_view line) { return (line[0] - '0') * 100 + (line[1] - '0') * 10 + (line[2] - '0'); }

// Reads a decimal number of at most five digits at pos; false when there is
// none or it exceeds the limit.
bool ReadNumber(std::string_view text, size_t& pos, unsigned limit, unsigned& value) {
  const size_t start = pos;
  value = 0;
  while (pos < text.size() && std::isdigit(static_cast<unsigned char>(text[pos])) && pos - start < 5)
    value = value * 10 + static_cast<unsigned>(text[pos++] - '0');
  return pos > start && value <= limit;
}

}  // namespace

std::string FtpReply::Text() const {
  std::string text;
  for (const std::string& line : lines) text += (text.empty() ? "" : "\n") + line;
  return text;
}

bool FtpReplyReader::Feed(std::string_view bytes) {
  if (failed_) return false;
  for (const char byte : bytes) {
    if (byte != '\n') {
      if (partial_.size() >= kMaxLineLength) return Fail("a reply line is longer than the limit");
      partial_ += byte;
      continue;
    }
    if (!partial_.empty() && partial_.back() == '\r') partial_.pop_back();
    std::string line;
    line.swap(partial_);
    if (!AddLine(std::move(line))) return false;
  }
  return true;
}

bool FtpReplyReader::AddLine(std::string line) {
  if (line.find('\0') != std::string::npos) return Fail("a reply line holds a NUL byte");
  if (building_.lines.empty()) {
    if (!IsCodeStart(line) || (line.size() > 3 && line[3] != ' ' && line[3] != '-'))
      return Fail("a reply does not begin with a reply code");
    building_.code = CodeOf(line);
    const bool more = line.size() > 3 && line[3] == '-';
    building_.lines.push_back(std::move(line));
    if (!more) {
      complete_.push_back(std::move(building_));
      building_ = FtpReply();
    }
    return true;
  }
  if (building_.lines.size() >= kMaxLines) return Fail("a reply has more lines than the limit");
  const bool last = IsCodeStart(line) && CodeOf(line) == building_.code && (line.size() == 3 || line[3] == ' ');
  building_.lines.push_back(std::move(line));
  if (last) {
    complete_.push_back(std::move(building_));
    building_ = FtpReply();
  }
  return true;
}

bool FtpReplyReader::Take(FtpReply& reply) {
  if (complete_.empty()) return false;
  reply = std::move(complete_.front());
  complete_.erase(complete_.begin());
  return true;
}

bool FtpReplyReader::Fail(const std::string& why) {
  failed_ = true;
  failure_ = why;
  return false;
}

void FtpReplyReader::Reset() { *this = FtpReplyReader(); }

bool ParsePassivePort(std::string_view text, uint16_t& port) {
  // The first run of six comma-separated numbers, wherever it stands
  // (servers differ in the brackets around it).
  for (size_t start = 0; start < text.size(); ++start) {
    if (!std::isdigit(static_cast<unsigned char>(text[start]))) continue;
    if (start > 0 && std::isdigit(static_cast<unsigned char>(text[start - 1]))) continue;
    size_t pos = start;
    unsigned numbers[6];
    int count = 0;
    while (count < 6 && ReadNumber(text, pos, 255, numbers[count])) {
      ++count;
      if (count < 6) {
        if (pos >= text.size() || text[pos] != ',') break;
        ++pos;
      }
    }
    if (count == 6) {
      port = static_cast<uint16_t>(numbers[4] * 256 + numbers[5]);
      return port != 0;
    }
  }
  return false;
}

bool ParseExtendedPassivePort(std::string_view text, uint16_t& port) {
  const size_t open = text.find('(');
  if (open == std::string_view::npos || open + 5 > text.size()) return false;
  const char delimiter = text[open + 1];
  if (delimiter < 33 || delimiter > 126 || std::isdigit(static_cast<unsigned char>(delimiter))) return false;
  if (text[open + 2] != delimiter || text[open + 3] != delimiter) return false;
  size_t pos = open + 4;
  unsigned value = 0;
  if (!ReadNumber(text, pos, 65535, value) || value == 0 || pos + 1 >= text.size() || text[pos] != delimiter ||
      text[pos + 1] != ')')
    return false;
  port = static_cast<uint16_t>(value);
  return true;
}

}  // namespace ql::ftp
