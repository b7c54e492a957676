#include "patternexpander.h"

#include <map>

namespace ql::vt::testing {
namespace {

const std::map<std::string_view, char>& Controls() {
  static const std::map<std::string_view, char> controls = {
      {"NUL", 0x00},   {"SOH", 0x01},  {"STX", 0x02},   {"ETX", 0x03},   {"EOT", 0x04},   {"ENQ", 0x05},
      {"ACK", 0x06},   {"BEL", 0x07},  {"BS", 0x08},    {"HT", 0x09},    {"LF", 0x0A},    {"VT", 0x0B},
      {"FF", 0x0C},    {"CR", 0x0D},   {"SO", 0x0E},    {"SI", 0x0F},    {"DLE", 0x10},   {"DC1", 0x11},
      {"DC2", 0x12},   {"DC3", 0x13},  {"DC4", 0x14},   {"NAK", 0x15},   {"SYN", 0x16},   {"ETB", 0x17},
      {"CAN", 0x18},   {"EM", 0x19},   {"SUB", 0x1A},   {"ESC", 0x1B},   {"FS", 0x1C},    {"GS", 0x1D},
      {"RS", 0x1E},    {"US", 0x1F},   {"SP", 0x20},    {"DEL", 0x7F},   {"IND", '\x84'}, {"NEL", '\x85'},
      {"HTS", '\x88'}, {"RI", '\x8D'}, {"SS2", '\x8E'}, {"SS3", '\x8F'},
  };
  return controls;
}

struct Introducer {
  char afterEscape;
  char code;
};

const std::map<std::string_view, Introducer>& Introducers() {
  static const std::map<std::string_view, Introducer> introducers = {
      {"CSI", {'[', '\x9B'}}, {"DCS", {'P', '\x90'}}, {"ST", {'\\', '\x9C'}}, {"OSC", {']', '\x9D'}}};
  return introducers;
}

std::vector<std::string_view> Words(std::string_view pattern) {
  std::vector<std::string_view> words;
  size_t i = 0;
  while (i < pattern.size()) {
    if (pattern[i] == ' ') {
      ++i;
      continue;
    }
    size_t end = i;
    if (pattern[i] == '"' && i + 1 < pattern.size()) {
      end = pattern.find('"', i + 1) + 1;
    } else {
      while (end < pattern.size() && pattern[end] != ' ') ++end;
    }
    words.push_back(pattern.substr(i, end - i));
    i = end;
  }
  return words;
}

// The alternatives of one word; `eightBit` picks the form of introducers.
std::vector<std::string> Alternatives(std::string_view word, bool eightBit) {
  if (word.size() > 1 && word.back() == '*') return {""};
  if (word == "Pn") return {"1"};
  if (word == "Pm") return {"1;2"};
  if (word == "Pt") return {"text"};
  if (word == "Pc") return {" "};
  if (word.size() == 1) return {std::string(word)};
  if (auto control = Controls().find(word); control != Controls().end()) return {std::string(1, control->second)};
  if (auto introducer = Introducers().find(word); introducer != Introducers().end())
    return {eightBit ? std::string(1, introducer->second.code) : std::string{'\x1B', introducer->second.afterEscape}};
  if (word.starts_with("0x"))
    return {std::string(1, static_cast<char>(std::stoi(std::string(word.substr(2)), nullptr, 16)))};
  if (word.front() == '"') return {std::string(word.substr(1, word.size() - 2))};
  std::vector<std::string> characters;  // a class
  const std::string_view body = word.substr(1, word.size() - 2);
  for (size_t i = 0; i < body.size(); ++i) {
    char last = body[i];
    if (i + 2 < body.size() && body[i + 1] == '-') last = body[i + 2];
    for (char c = body[i]; c <= last; ++c) characters.emplace_back(1, c);
    if (last != body[i]) i += 2;
  }
  return characters;
}

}  // namespace

std::vector<std::string> ExpandPattern(std::string_view pattern) {
  const std::vector<std::string_view> words = Words(pattern);
  bool hasIntroducer = false;
  for (std::string_view word : words) hasIntroducer = hasIntroducer || Introducers().count(word);
  std::vector<std::string> all;
  for (bool eightBit : {false, true}) {
    if (eightBit && !hasIntroducer) break;
    std::vector<std::string> expansions{""};
    for (std::string_view word : words) {
      std::vector<std::string> next;
      for (const std::string& prefix : expansions)
        for (const std::string& alternative : Alternatives(word, eightBit)) next.push_back(prefix + alternative);
      expansions = std::move(next);
    }
    all.insert(all.end(), expansions.begin(), expansions.end());
  }
  return all;
}

}  // namespace ql::vt::testing
