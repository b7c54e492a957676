#include "sequencepattern.h"

#include <optional>
#include <string_view>
#include <utility>

#include "framework/controlchars.h"
#include "text/format.h"

namespace ql::sequence {
namespace {

struct NamedControl {
  std::string_view name;
  char16_t code;
};

constexpr NamedControl kControls[] = {
    {"NUL", kNul}, {"SOH", kSoh}, {"STX", kStx}, {"ETX", kEtx}, {"EOT", kEot}, {"ENQ", kEnq}, {"ACK", kAck},
    {"BEL", kBel}, {"BS", kBs},   {"HT", kHt},   {"LF", kLf},   {"VT", kVt},   {"FF", kFf},   {"CR", kCr},
    {"SO", kSo},   {"SI", kSi},   {"DLE", kDle}, {"DC1", kDc1}, {"DC2", kDc2}, {"DC3", kDc3}, {"DC4", kDc4},
    {"NAK", kNak}, {"SYN", kSyn}, {"ETB", kEtb}, {"CAN", kCan}, {"EM", kEm},   {"SUB", kSub}, {"ESC", kEsc},
    {"FS", kFs},   {"GS", kGs},   {"RS", kRs},   {"US", kUs},   {"SP", kSp},   {"DEL", kDel}, {"IND", kInd},
    {"NEL", kNel}, {"HTS", kHts}, {"RI", kRi},   {"SS2", kSs2}, {"SS3", kSs3},
};

// Introducers written either as ESC and a character or as one 8-bit code.
struct Introducer {
  std::string_view name;
  char16_t afterEscape;
  char16_t code;
};

constexpr Introducer kIntroducers[] = {
    {"CSI", u'[', kCsi},
    {"DCS", u'P', kDcs},
    {"ST", u'\\', kSt},
    {"OSC", u']', kOsc},
};

Label Literal(char16_t c) { return {kSeqLiteral, c}; }

// What one word of a pattern matches: one of several label chains, a
// repetition of one of several single labels, or a list of numbers.
struct Word {
  std::vector<std::vector<Label>> alternatives;
  bool repeated = false;
  bool numberList = false;
  // A list of numbers whose items ":" may separate too.
  bool subParameters = false;
  // A list of numbers each of which any number of this marker may precede.
  char16_t marker = 0;

  static Word Single(Label label) { return Word{{{label}}}; }
  bool AllSingleLiterals() const {
    for (const auto& chain : alternatives)
      if (chain.size() != 1 || chain[0].kind != kSeqLiteral) return false;
    return !alternatives.empty();
  }
  bool StartsWithLiterals() const {
    for (const auto& chain : alternatives)
      if (chain.empty() || chain[0].kind != kSeqLiteral) return false;
    return !alternatives.empty();
  }
};

std::optional<char16_t> ParseHexCode(std::string_view text) {
  if (text.size() < 3 || text.size() > 6 || text[0] != '0' || text[1] != 'x') return std::nullopt;
  uint32_t value = 0;
  for (char c : text.substr(2)) {
    int digit;
    if (c >= '0' && c <= '9') {
      digit = c - '0';
    } else if (c >= 'a' && c <= 'f') {
      digit = c - 'a' + 10;
    } else if (c >= 'A' && c <= 'F') {
      digit = c - 'A' + 10;
    } else {
      return std::nullopt;
    }
    value = value * 16 + static_cast<uint32_t>(digit);
  }
  return static_cast<char16_t>(value);
}

// "{A-Za-hj-z}": each listed character, ranges expanded.
std::optional<Word> ParseClass(std::string_view body) {
  Word word;
  for (size_t i = 0; i < body.size(); ++i) {
    const auto first = static_cast<unsigned char>(body[i]);
    auto last = first;
    if (i + 2 < body.size() && body[i + 1] == '-') {
      last = static_cast<unsigned char>(body[i + 2]);
      i += 2;
    }
    if (last < first) return std::nullopt;
    for (unsigned c = first; c <= last; ++c) word.alternatives.push_back({Literal(static_cast<char16_t>(c))});
  }
  if (word.alternatives.empty()) return std::nullopt;
  return word;
}

// The word without a repetition mark, or nothing when it is not one.
std::optional<Word> ParseWord(std::string_view text) {
  if (text == "Pn") return Word::Single({kSeqNumber, kSeqNumberMarker});
  if (text == "Pt") return Word::Single({kSeqText, kSeqAnyMarker});
  if (text == "Pc") return Word::Single({kSeqAny, kSeqAnyMarker});
  if (text == "Pm" || text == "Pm:") {
    Word word = Word::Single({kSeqNumber, kSeqNumberMarker});
    word.numberList = true;
    word.subParameters = text == "Pm:";
    return word;
  }
  if (text.size() == 3 && text.starts_with("Pm") && std::string_view("<=>?").find(text[2]) != std::string_view::npos) {
    Word word = Word::Single({kSeqNumber, kSeqNumberMarker});
    word.numberList = true;
    word.marker = static_cast<unsigned char>(text[2]);
    return word;
  }
  if (text.size() == 1) return Word::Single(Literal(static_cast<unsigned char>(text[0])));
  for (const NamedControl& control : kControls)
    if (text == control.name) return Word::Single(Literal(control.code));
  for (const Introducer& introducer : kIntroducers)
    if (text == introducer.name)
      return Word{{{Literal(kEsc), Literal(introducer.afterEscape)}, {Literal(introducer.code)}}};
  if (auto code = ParseHexCode(text)) return Word::Single(Literal(*code));
  if (text.size() >= 2 && text.front() == '"' && text.back() == '"') {
    std::vector<Label> chain;
    for (char c : text.substr(1, text.size() - 2)) chain.push_back(Literal(static_cast<unsigned char>(c)));
    if (chain.empty()) return std::nullopt;
    return Word{{chain}};
  }
  if (text.size() >= 3 && text.front() == '{' && text.back() == '}') return ParseClass(text.substr(1, text.size() - 2));
  return std::nullopt;
}

// The end of the group that opens at `open` (the index of its ")"), or
// npos when it has none; quoted texts and classes inside it are passed
// over.
size_t GroupEnd(std::string_view pattern, size_t open) {
  int depth = 0;
  for (size_t i = open; i < pattern.size(); ++i) {
    const char c = pattern[i];
    if (c == '"' || c == '{') {
      const size_t close = pattern.find(c == '"' ? '"' : '}', i + 1);
      if (close == std::string_view::npos) return std::string_view::npos;
      i = close;
    } else if (c == '(') {
      ++depth;
    } else if (c == ')' && --depth == 0) {
      return i;
    }
  }
  return std::string_view::npos;
}

// Splits at blanks; a quoted text keeps its blanks, a group (a "(" with
// no blank after it, up to its ")") its blanks and its groups. Answers
// what is wrong, empty when nothing.
std::string SplitWords(std::string_view pattern, std::vector<std::string_view>& words) {
  size_t i = 0;
  while (i < pattern.size()) {
    if (pattern[i] == ' ') {
      ++i;
      continue;
    }
    size_t end = i;
    if (pattern[i] == '"' && i + 1 < pattern.size()) {
      end = pattern.find('"', i + 1);
      if (end == std::string_view::npos) return "a quoted text has no closing quote";
      ++end;
      if (end < pattern.size() && pattern[end] == '*') ++end;
    } else if (pattern[i] == '(' && i + 1 < pattern.size() && pattern[i + 1] != ' ') {
      end = GroupEnd(pattern, i);
      if (end == std::string_view::npos) return "a group has no closing parenthesis";
      ++end;
      if (end < pattern.size() && pattern[end] == '*') ++end;
    } else {
      while (end < pattern.size() && pattern[end] != ' ') ++end;
    }
    words.push_back(pattern.substr(i, end - i));
    i = end;
  }
  return {};
}

// A group's text between its parentheses cut at the "|" that stand
// outside its quoted texts, classes and inner groups.
std::vector<std::string_view> SplitAlternatives(std::string_view body) {
  std::vector<std::string_view> alternatives;
  size_t start = 0;
  for (size_t i = 0; i < body.size(); ++i) {
    const char c = body[i];
    if (c == '"' || c == '{') {
      i = body.find(c == '"' ? '"' : '}', i + 1);
    } else if (c == '(') {
      i = GroupEnd(body, i);
    } else if (c == '|') {
      alternatives.push_back(body.substr(start, i - start));
      start = i + 1;
    }
    if (i == std::string_view::npos) break;
  }
  alternatives.push_back(body.substr(start));
  return alternatives;
}

// A word of a pattern, or a group of words: one of its alternatives, each
// a list of items, matched once or (with "*") any number of times.
struct Item {
  Word word;
  bool group = false;
  bool repeated = false;
  std::vector<std::vector<Item>> alternatives;

  bool StartsWithLiterals() const { return !group && word.StartsWithLiterals(); }
  bool IsText() const { return !group && word.alternatives[0][0].kind == kSeqText; }
};

class PatternCompiler {
 public:
  PatternCompiler(Automaton& automaton, uint32_t index, const SequencePattern& pattern)
      : automaton_(automaton), index_(index), pattern_(pattern) {}

  std::string Compile() {
    if (pattern_.handler > kSeqMaxHandler)
      return Fail(FormatA("handler %u is above %u", pattern_.handler, kSeqMaxHandler));
    std::vector<Item> items;
    if (std::string error = ParseItems(pattern_.pattern, items); !error.empty()) return Fail(error);
    if (items.empty()) return Fail("the pattern is empty");

    const uint32_t start = NewNode();
    automaton_.nodes[automaton_.start].emptyMoves.push_back(start);
    const uint32_t end = AppendItems(start, items);
    automaton_.nodes[end].accepting = true;
    return {};
  }

 private:
  std::string Fail(const std::string& what) const { return Describe(pattern_) + ": " + what; }

  // The items of a pattern or of one alternative of a group; answers what
  // is wrong, empty when nothing.
  static std::string ParseItems(std::string_view text, std::vector<Item>& items) {
    std::vector<std::string_view> texts;
    if (std::string error = SplitWords(text, texts); !error.empty()) return error;
    for (std::string_view word : texts) {
      const bool repeated = word.size() > 1 && word.back() == '*';
      const std::string_view bare = repeated ? word.substr(0, word.size() - 1) : word;
      Item item;
      if (bare.size() >= 2 && bare.front() == '(' && bare.back() == ')') {
        item.group = true;
        item.repeated = repeated;
        for (std::string_view alternative : SplitAlternatives(bare.substr(1, bare.size() - 2))) {
          std::vector<Item>& list = item.alternatives.emplace_back();
          if (std::string error = ParseItems(alternative, list); !error.empty()) return error;
          if (list.empty()) return FormatA("\"%s\": a group has an empty alternative", word);
        }
      } else {
        std::optional<Word> parsed = ParseWord(bare);
        if (!parsed) return FormatA("unknown word \"%s\"", word);
        if (repeated) {
          if (!parsed->AllSingleLiterals()) return FormatA("\"%s\": only characters and groups repeat", word);
          parsed->repeated = true;
        }
        item.word = std::move(*parsed);
      }
      items.push_back(std::move(item));
    }
    for (size_t i = 0; i < items.size(); ++i)
      if (items[i].IsText() && (i + 1 == items.size() || !items[i + 1].StartsWithLiterals()))
        return "Pt must be followed by a literal character, which ends the text";
    return {};
  }

  uint32_t NewNode() {
    automaton_.nodes.push_back(Node{{}, {}, index_, false});
    return static_cast<uint32_t>(automaton_.nodes.size() - 1);
  }

  uint32_t AppendItems(uint32_t from, const std::vector<Item>& items) {
    for (const Item& item : items) from = item.group ? AppendGroup(from, item) : Append(from, item.word);
    return from;
  }

  // A group's fragment: each alternative from a common start to a common
  // end, or (repeated) back to the start, from which the end is reached
  // without a character.
  uint32_t AppendGroup(uint32_t from, const Item& group) {
    const uint32_t start = NewNode();
    automaton_.nodes[from].emptyMoves.push_back(start);
    const uint32_t end = NewNode();
    for (const std::vector<Item>& alternative : group.alternatives) {
      const uint32_t last = AppendItems(start, alternative);
      automaton_.nodes[last].emptyMoves.push_back(group.repeated ? start : end);
    }
    if (group.repeated) automaton_.nodes[start].emptyMoves.push_back(end);
    return end;
  }

  // The word's fragment from a fresh start, entered from `from` by an empty
  // move; answers the fragment's end.
  uint32_t Append(uint32_t from, const Word& word) {
    const uint32_t start = NewNode();
    automaton_.nodes[from].emptyMoves.push_back(start);
    const uint32_t end = NewNode();
    if (word.repeated) {
      for (const auto& chain : word.alternatives) automaton_.nodes[start].moves.push_back({chain[0], start});
      automaton_.nodes[start].emptyMoves.push_back(end);
      return end;
    }
    for (const auto& chain : word.alternatives) {
      uint32_t at = start;
      for (size_t i = 0; i < chain.size(); ++i) {
        const uint32_t next = i + 1 == chain.size() ? end : NewNode();
        automaton_.nodes[at].moves.push_back({chain[i], next});
        at = next;
      }
    }
    // A list of numbers: after each one a ";" (or a ":") leads to the next,
    // which its markers may precede.
    if (word.numberList) automaton_.nodes[end].moves.push_back({Literal(u';'), start});
    if (word.marker) automaton_.nodes[start].moves.push_back({Literal(word.marker), start});
    if (word.subParameters) automaton_.nodes[end].moves.push_back({Literal(u':'), start});
    return end;
  }

  Automaton& automaton_;
  uint32_t index_;
  const SequencePattern& pattern_;
};

}  // namespace

std::string Describe(const SequencePattern& pattern) {
  return FormatA("sequence pattern \"%s\" (handler %u)", pattern.pattern, pattern.handler);
}

std::string ParsePatterns(std::span<const SequencePattern> patterns, Automaton& automaton) {
  automaton.nodes.assign(1, Node{});
  automaton.start = 0;
  for (size_t i = 0; i < patterns.size(); ++i) {
    std::string error = PatternCompiler(automaton, static_cast<uint32_t>(i), patterns[i]).Compile();
    if (!error.empty()) return error;
  }
  return {};
}

}  // namespace ql::sequence
