#include "ftpclient/ftplisting.h"

#include <array>
#include <cctype>
#include <vector>

namespace ql::ftp {

namespace {

struct Token {
  size_t begin;
  size_t end;
};

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::vector<Token> Tokens(std::string_view line) {
  std::vector<Token> tokens;
  size_t pos = 0;
  while (pos < line.size()) {
    while (pos < line.size() && IsBlank(line[pos])) ++pos;
    if (pos == line.size()) break;
    const size_t begin = pos;
    while (pos < line.size() && !IsBlank(line[pos])) ++pos;
    tokens.push_back({begin, pos});
  }
  return tokens;
}

bool AllDigits(std::string_view text) {
  if (text.empty()) return false;
  for (const char c : text)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

bool IsMonth(std::string_view text) {
  static constexpr std::array<std::string_view, 12> kMonths = {"jan", "feb", "mar", "apr", "may", "jun",
                                                                "jul", "aug", "sep", "oct", "nov", "dec"};
  if (text.size() != 3) return false;
  std::string lower;
  for (const char c : text) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const std::string_view month : kMonths)
    if (lower == month) return true;
  return false;
}

// "10:30" or a year.
bool IsTimeOrYear(std::string_view text) {
  if (AllDigits(text)) return text.size() == 4;
  const size_t colon = text.find(':');
  return colon != std::string_view::npos && colon > 0 && AllDigits(text.substr(0, colon)) &&
         AllDigits(text.substr(colon + 1));
}

bool IsPermissions(std::string_view text) {
  static constexpr std::string_view kTypes = "-dlbcpsD";
  return text.size() >= 10 && kTypes.find(text[0]) != std::string_view::npos;
}

// The size column: at most 20 digits, and a value that fits.
bool ReadSize(std::string_view text, uint64_t& size) {
  if (!AllDigits(text) || text.size() > 20) return false;
  uint64_t value = 0;
  for (const char c : text) {
    const uint64_t digit = static_cast<uint64_t>(c - '0');
    if (value > (UINT64_MAX - digit) / 10) return false;
    value = value * 10 + digit;
  }
  size = value;
  return true;
}

}  // namespace

FtpListEntry SplitUnixListing(std::string_view line) {
  FtpListEntry entry;
  while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
  const std::vector<Token> tokens = Tokens(line);
  auto text = [&](size_t index) { return line.substr(tokens[index].begin, tokens[index].end - tokens[index].begin); };
  // permissions links owner [group] size month day time name: the month
  // column is found from the left, at the fifth or sixth column.
  if (tokens.size() < 8 || !IsPermissions(text(0))) return entry;
  for (size_t month = 4; month <= 5 && month + 3 < tokens.size(); ++month) {
    uint64_t size = 0;
    if (!IsMonth(text(month)) || !ReadSize(text(month - 1), size)) continue;
    const std::string_view day = text(month + 1);
    if (!AllDigits(day) || day.size() > 2 || !IsTimeOrYear(text(month + 2))) continue;
    std::string_view name = line.substr(tokens[month + 3].begin);
    if (line[tokens[0].begin] == 'l') {
      const size_t arrow = name.find(" -> ");
      if (arrow != std::string_view::npos) name = name.substr(0, arrow);
    }
    entry.name = std::string(name);
    entry.isFolder = line[tokens[0].begin] == 'd';
    entry.size = size;
    entry.time = std::string(line.substr(tokens[month].begin, tokens[month + 2].end - tokens[month].begin));
    return entry;
  }
  return entry;
}

}  // namespace ql::ftp
