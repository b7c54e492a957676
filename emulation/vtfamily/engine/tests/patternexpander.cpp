/*
 * Turns a sequence pattern into sample byte strings. Words splits the pattern, Alternatives lists
 * the strings each word can stand for, and ExpandPattern joins them in every combination. The work
 * is done with 7-bit introducers and, if the pattern has one, again with 8-bit introducers.
 */
#include "patternexpander.h"

#include <map>

#include "framework/controlchars.h"

namespace ql::vt::test {
namespace {

// Controls such as IND or SS3 come out as their single byte in both passes; only the names in
// Introducers have an ESC form.
const std::map<std::string_view, char16_t>& Controls() {
  static const std::map<std::string_view, char16_t> controls = {
      {"NUL", kNul}, {"SOH", kSoh}, {"STX", kStx}, {"ETX", kEtx}, {"EOT", kEot}, {"ENQ", kEnq}, {"ACK", kAck},
      {"BEL", kBel}, {"BS", kBs},   {"HT", kHt},   {"LF", kLf},   {"VT", kVt},   {"FF", kFf},   {"CR", kCr},
      {"SO", kSo},   {"SI", kSi},   {"DLE", kDle}, {"DC1", kDc1}, {"DC2", kDc2}, {"DC3", kDc3}, {"DC4", kDc4},
      {"NAK", kNak}, {"SYN", kSyn}, {"ETB", kEtb}, {"CAN", kCan}, {"EM", kEm},   {"SUB", kSub}, {"ESC", kEsc},
      {"FS", kFs},   {"GS", kGs},   {"RS", kRs},   {"US", kUs},   {"SP", kSp},   {"DEL", kDel}, {"IND", kInd},
      {"NEL", kNel}, {"HTS", kHts}, {"RI", kRi},   {"SS2", kSs2}, {"SS3", kSs3},
  };
  return controls;
}

// The 7-bit form is ESC and afterEscape, the 8-bit form is code alone.
struct Introducer {
  char afterEscape;
  char16_t code;
};

const std::map<std::string_view, Introducer>& Introducers() {
  static const std::map<std::string_view, Introducer> introducers = {
      {"CSI", {'[', kCsi}}, {"DCS", {'P', kDcs}}, {"ST", {'\\', kSt}}, {"OSC", {']', kOsc}}};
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
      // The word keeps both quotes, and the blanks between them; the opening quote is how
      // Alternatives recognises literal text.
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
  // The size test lets a lone asterisk through to stand for itself.
  if (word.size() > 1 && word.back() == '*') return {""};
  if (word == "Pn") return {"1"};
  if (word == "Pm") return {"1;2"};
  if (word == "Pm:") return {"1;2:3"};
  if (word == "Pt") return {"text"};
  if (word == "Pc") return {" "};
  // Must come before the quote and class cases, which cut off the first and last character and so
  // need at least two.
  if (word.size() == 1) return {std::string(word)};
  if (auto control = Controls().find(word); control != Controls().end()) return {Byte(control->second)};
  if (auto introducer = Introducers().find(word); introducer != Introducers().end())
    return {eightBit ? Byte(introducer->second.code) : Byte(kEsc) + introducer->second.afterEscape};
  if (word.starts_with("0x"))
    return {std::string(1, static_cast<char>(std::stoi(std::string(word.substr(2)), nullptr, 16)))};
  if (word.front() == '"') return {std::string(word.substr(1, word.size() - 2))};
  // What is left is a class, whose enclosing characters are dropped.
  std::vector<std::string> characters;  // a class
  const std::string_view body = word.substr(1, word.size() - 2);
  for (size_t i = 0; i < body.size(); ++i) {
    char last = body[i];
    // A hyphen makes a range only with a character on both sides. A-C- yields A, B, C and then the
    // hyphen itself.
    if (i + 2 < body.size() && body[i + 1] == '-') last = body[i + 2];
    for (char c = body[i]; c <= last; ++c) characters.emplace_back(1, c);
    if (last != body[i]) i += 2;
  }
  return characters;
}

}  // namespace

std::string Byte(char16_t control) { return std::string(1, static_cast<char>(control)); }

// For CSI Pn A the result is ESC [ 1 A followed by 0x9B 1 A. A class of three characters in place
// of the A would give three strings in each pass, six in all.
std::vector<std::string> ExpandPattern(std::string_view pattern) {
  const std::vector<std::string_view> words = Words(pattern);
  bool hasIntroducer = false;
  for (std::string_view word : words) hasIntroducer = hasIntroducer || Introducers().count(word);
  std::vector<std::string> all;
  for (bool eightBit : {false, true}) {
    // Without an introducer the second pass would only repeat the same strings.
    if (eightBit && !hasIntroducer) break;
    // Starts with one empty prefix, since combining with an empty list would give nothing.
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

}  // namespace ql::vt::test
