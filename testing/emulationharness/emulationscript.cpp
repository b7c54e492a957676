/*
 * Parses a line-based test script into cases of steps, then plays each case against a fresh
 * harness and collects failures as text. The constructor feeds ReadLine, which checks argument
 * kinds, counts and ranges, so that Check can index and narrow a step's numbers without testing
 * them again. Lines that do not parse go to errors_ and produce no step; Run reports them ahead of
 * the failures of the steps that did parse.
 */
#include "testing/emulationscript.h"

#include <algorithm>
#include <climits>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>

#include "text/utf16.h"

namespace ql::testing {

namespace {

// One argument of a command: a number or a quoted text.
struct Argument {
  // Tells which of the other two fields counts: `text` when true, `number` when false.
  bool quoted;
  int64_t number;
  std::string text;
};

// The text between the quotes, its escapes read; nullopt when the text is
// malformed (the reason in `error`). `at` is left after the closing quote.
std::optional<std::string> ReadQuoted(std::string_view line, size_t& at, std::string& error) {
  std::string text;
  for (++at; at < line.size(); ++at) {
    const char c = line[at];
    if (c == '"') {
      ++at;
      return text;
    }
    if (c != '\\') {
      text += c;
      continue;
    }
    // A backslash at the very end of the line leaves the loop and is reported as a missing closing
    // quote.
    if (++at == line.size()) break;
    switch (line[at]) {
      case 'e': text += '\x1b'; break;
      case 'a': text += '\a'; break;
      case 'b': text += '\b'; break;
      case 't': text += '\t'; break;
      case 'n': text += '\n'; break;
      case 'r': text += '\r'; break;
      case '\\': text += '\\'; break;
      case '"': text += '"'; break;
      case 'x': {
        size_t consumed = 0;
        // `at` is on the 'x', so the slice starts one further and may be cut short by the end of
        // the line. With \x4 as the last characters only one digit is left, nothing is parsed, and
        // `consumed` stays 0, which is the error case below.
        const std::string_view digits = line.substr(at + 1, 2);
        const int64_t value = digits.size() == 2 ? ParseInt64A(digits, &consumed, 16) : 0;
        if (consumed != 2) {
          error = "\\x wants two hex digits";
          return std::nullopt;
        }
        text += static_cast<char>(value);
        // Leaves `at` on the second digit; the loop's own increment steps past it.
        at += 2;
        break;
      }
      default:
        error = std::string("unknown escape \\") + line[at];
        return std::nullopt;
    }
  }
  error = "a text without its closing quote";
  return std::nullopt;
}

// The arguments after the command word; nullopt with the reason in `error`
// when one does not read.
std::optional<std::vector<Argument>> ReadArguments(std::string_view line, std::string& error) {
  std::vector<Argument> arguments;
  size_t at = 0;
  while (true) {
    while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
    if (at == line.size()) return arguments;
    if (line[at] == '"') {
      // Reading resumes right after the closing quote, so no blank is needed there: "a"5 gives a
      // text and a number. The reverse, 5"a", is one word and fails as a number.
      std::optional<std::string> text = ReadQuoted(line, at, error);
      if (!text) return std::nullopt;
      arguments.push_back({true, 0, std::move(*text)});
      continue;
    }
    const size_t end = std::min(line.find_first_of(" \t", at), line.size());
    const std::string_view word = line.substr(at, end - at);
    const bool hex = word.starts_with("0x") || word.starts_with("0X");
    size_t consumed = 0;
    const int64_t number = ParseInt64A(word, &consumed, hex ? 16 : 10);
    // The whole word must be used up: 12ab stops after 2 of its 4 characters and is rejected
    // instead of being read as 12.
    if (word.empty() || consumed != word.size()) {
      error = "not a number: " + std::string(word);
      return std::nullopt;
    }
    arguments.push_back({false, number, {}});
    at = end;
  }
}

// The arguments each command takes: 'n' a number, 't' a quoted text;
// `optional` more numbers may follow.
struct Signature {
  const char* command;
  const char* arguments;
  int optional;
};

// "case" and '|' rows are missing here because ReadLine handles them before the lookup. A new
// command needs an entry here, a branch in Check (without one its steps pass silently) and a limit
// in InRange if 0 to INT32_MAX does not suit it.
constexpr Signature kSignatures[] = {
    {"host", "t", 0}, {"type", "t", 0},     {"key", "n", 0},    {"pckey", "n", 2},   {"row", "nt", 0},
    {"screen", "n", 0}, {"cell", "nnt", 0}, {"attr", "nnnnn", 0}, {"cursor", "nn", 0}, {"sent", "t", 0},
    {"bells", "n", 0},
};

bool Fits(const std::vector<Argument>& arguments, const Signature& signature) {
  const std::string_view wanted = signature.arguments;
  // pckey, with one required and two optional numbers, accepts one to three arguments.
  if (arguments.size() < wanted.size() || arguments.size() > wanted.size() + signature.optional) return false;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const char kind = i < wanted.size() ? wanted[i] : 'n';
    if (arguments[i].quoted != (kind == 't')) return false;
  }
  return true;
}

// Bytes as a script writes them, for the failures.
std::string Shown(std::string_view bytes) {
  std::string shown = "\"";
  for (const char c : bytes) {
    // Without the cast, bytes from 0x80 up would be negative where char is signed and would pass
    // for control characters. As it is, UTF-8 text is shown unchanged, while a line feed becomes
    // \x0A, a form ReadQuoted reads back.
    const auto byte = static_cast<uint8_t>(c);
    if (c == '\x1b') {
      shown += "\\e";
    } else if (c == '"' || c == '\\') {
      shown += '\\';
      shown += c;
    } else if (byte < 0x20 || byte == 0x7F) {
      static constexpr char kHex[] = "0123456789ABCDEF";
      shown += "\\x";
      shown += kHex[byte >> 4];
      shown += kHex[byte & 0xF];
    } else {
      shown += c;
    }
  }
  return shown + "\"";
}

// PC keys and characters are 16-bit, attribute flags 32-bit, colours 8-bit;
// no number is negative.
bool InRange(const std::vector<int64_t>& numbers, std::string_view command) {
  for (size_t i = 0; i < numbers.size(); ++i) {
    int64_t limit = INT32_MAX;
    // These limits match the casts in Check, so no cast there drops bits: pckey 0x10041 is above
    // 0xFFFF and is refused instead of turning into 0x41.
    if (command == "pckey") limit = i == 2 ? 0xFFFFFFFF : 0xFFFF;
    if (command == "attr") limit = i == 2 ? 0xFFFFFFFF : i > 2 ? 0xFF : INT32_MAX;
    if (numbers[i] < 0 || numbers[i] > limit) return false;
  }
  return true;
}

std::string TrimmedRight(std::string text) {
  // Makes an expected row comparable with EmulationHarness::Line, which drops trailing blanks too.
  // A text of blanks only becomes empty.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

std::string AttrText(const CellAttr& attr) {
  std::ostringstream text;
  // The colours are converted to int because a uint8_t would be streamed as a character.
  text << "0x" << std::hex << attr.flags << std::dec << " " << int{attr.colour1} << " " << int{attr.colour2};
  return text.str();
}

}  // namespace

EmulationScript::EmulationScript(std::string_view text, std::string name) : name_(std::move(name)) {
  int line = 0;
  while (!text.empty()) {
    ++line;
    const size_t end = std::min(text.find('\n'), text.size());
    std::string_view current = text.substr(0, end);
    // FromFile reads in binary mode, so the carriage return of a CR LF line end is still there.
    if (current.ends_with('\r')) current.remove_suffix(1);
    ReadLine(line, current);
    // The last line may lack a newline; `end` is then the size, and the minimum keeps the removal
    // within the text.
    text.remove_prefix(std::min(end + 1, text.size()));
  }
}

EmulationScript EmulationScript::FromFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    // An unreadable file does not throw: the script has no cases and one error, which Run then
    // reports as a failure.
    EmulationScript script("", path.filename().string());
    script.errors_.push_back(path.string() + ": the file cannot be read");
    return script;
  }
  std::ostringstream text;
  text << file.rdbuf();
  return EmulationScript(text.str(), path.filename().string());
}

std::string EmulationScript::Where(int line) const { return name_ + ":" + std::to_string(line) + ": "; }

void EmulationScript::ReadLine(int line, std::string_view text) {
  const size_t start = text.find_first_not_of(" \t");
  // '#' starts a comment only as the first non-blank character of a line; after a command it is
  // read as an argument.
  if (start == std::string_view::npos || text[start] == '#') return;
  text.remove_prefix(start);
  // Steps before any "case" line go into an unnamed case. From here on cases_.back() is valid.
  if (cases_.empty()) cases_.push_back({"", line, {}});
  if (text.front() == '|') {
    if (screenRow_ < 0) {
      errors_.push_back(Where(line) + "a '|' row without a screen command before it");
      return;
    }
    // Stored as an ordinary "row" step, with everything after the '|' taken literally, escapes and
    // quotes included. After "screen 2", the lines "|ab" and "|cd" check row 2 for ab and row 3
    // for cd.
    cases_.back().steps.push_back({line, "row", {screenRow_++}, std::string(text.substr(1))});
    return;
  }
  // Any other command ends the run of '|' rows. Blank lines and comments have returned above, so
  // they may stand between rows.
  screenRow_ = -1;
  const size_t wordEnd = std::min(text.find_first_of(" \t"), text.size());
  const std::string command(text.substr(0, wordEnd));
  const std::string_view rest = text.substr(wordEnd);
  if (command == "case") {
    const size_t nameStart = rest.find_first_not_of(" \t");
    const std::string name = nameStart == std::string_view::npos ? "" : std::string(rest.substr(nameStart));
    // Drops the placeholder made above when the script opens with its own "case" line, so that no
    // empty unnamed case is run.
    if (cases_.size() == 1 && cases_.front().steps.empty() && cases_.front().name.empty()) cases_.clear();
    cases_.push_back({name, line, {}});
    return;
  }
  const Signature* signature = nullptr;
  for (const Signature& candidate : kSignatures) {
    if (command == candidate.command) signature = &candidate;
  }
  if (!signature) {
    errors_.push_back(Where(line) + "unknown command " + command);
    return;
  }
  std::string error;
  const std::optional<std::vector<Argument>> arguments = ReadArguments(rest, error);
  if (!arguments) {
    errors_.push_back(Where(line) + error);
    return;
  }
  if (!Fits(*arguments, *signature)) {
    errors_.push_back(Where(line) + command + " takes other arguments");
    return;
  }
  Step step{line, command, {}, {}};
  for (const Argument& argument : *arguments) {
    if (argument.quoted) {
      // No signature has more than one text, so a single field is enough; the numbers keep their
      // order from the line.
      step.text = argument.text;
    } else {
      step.numbers.push_back(argument.number);
    }
  }
  // Makes no step of its own, only sets the row that the next '|' line checks.
  if (command == "screen") {
    screenRow_ = static_cast<int>(step.numbers[0]);
    return;
  }
  if (!InRange(step.numbers, command)) {
    errors_.push_back(Where(line) + command + " takes a number out of its range");
    return;
  }
  // Counted in UTF-16 units, as a cell is read back as one char16_t. A character outside the basic
  // plane takes two units and is refused.
  if (command == "cell" && Utf8ToUtf16(step.text).size() != 1) {
    errors_.push_back(Where(line) + "cell wants one character");
    return;
  }
  cases_.back().steps.push_back(std::move(step));
}

std::vector<std::string> EmulationScript::CaseNames() const {
  std::vector<std::string> names;
  for (const Case& c : cases_) names.push_back(c.name);
  return names;
}

std::vector<std::string> EmulationScript::HostStreams() const {
  std::vector<std::string> streams;
  for (const Case& c : cases_) {
    // Added before the steps are looked at, so a case without host bytes yields an empty stream
    // and the indexes match those of CaseNames.
    std::string& stream = streams.emplace_back();
    for (const Step& step : c.steps)
      if (step.command == "host") stream += step.text;
  }
  return streams;
}

std::vector<std::string> EmulationScript::Run(const HarnessMaker& makeHarness) const {
  std::vector<std::string> failures = errors_;
  for (const Case& c : cases_) {
    // One harness per case, so screen, cursor, sent bytes and bells do not carry over. If it
    // cannot be made, that is one failure and the next case still runs.
    std::unique_ptr<EmulationHarness> harness;
    try {
      harness = makeHarness();
    } catch (const std::exception& error) {
      failures.push_back(Where(c.line) + "no harness for the case: " + error.what());
      continue;
    }
    // Starts at 0, so anything the module sent while its session opened belongs to the first
    // "sent" check.
    size_t sentSeen = 0;
    for (const Step& step : c.steps) {
      const std::string failure = Check(step, *harness, sentSeen);
      // A failed step does not end its case; later steps run on the state it left.
      if (!failure.empty()) failures.push_back(Where(step.line) + (c.name.empty() ? "" : c.name + ": ") + failure);
    }
  }
  return failures;
}

// Performs an input step or compares the harness with an expectation. An empty result means
// success, so input steps always return empty.
std::string EmulationScript::Check(const Step& step, EmulationHarness& harness, size_t& sentSeen) {
  const std::vector<int64_t>& n = step.numbers;
  // Compares in 64 bits before any narrowing, and guards the harness's screen reads, which do not
  // check their position.
  const auto onScreen = [&](int64_t row, int64_t column) {
    return row >= 0 && row < harness.Rows() && column >= 0 && column < harness.Columns();
  };
  const std::string command = step.command;
  if (command == "host") {
    harness.Feed(step.text);
  } else if (command == "type") {
    harness.Type(Utf8ToUtf16(step.text));
  } else if (command == "key") {
    harness.PressKey(static_cast<int32_t>(n[0]));
  } else if (command == "pckey") {
    harness.PressPcKey(static_cast<uint16_t>(n[0]), n.size() > 1 ? static_cast<uint16_t>(n[1]) : kNoCharacter,
                       n.size() > 2 ? static_cast<uint32_t>(n[2]) : 0);
  } else if (command == "row") {
    if (!onScreen(n[0], 0)) return "row " + std::to_string(n[0]) + " is not on the screen";
    const std::string expected = TrimmedRight(step.text);
    const std::string actual = harness.Line(static_cast<int32_t>(n[0]));
    if (actual != expected) return "row " + std::to_string(n[0]) + " is " + Shown(actual) + ", not " + Shown(expected);
  } else if (command == "cell" || command == "attr") {
    if (!onScreen(n[0], n[1]))
      return "cell " + std::to_string(n[0]) + " " + std::to_string(n[1]) + " is not on the screen";
    const auto row = static_cast<int32_t>(n[0]);
    const auto column = static_cast<int32_t>(n[1]);
    if (command == "cell") {
      const char16_t actual = harness.Char(row, column);
      if (std::u16string(1, actual) != Utf8ToUtf16(step.text))
        return "cell " + std::to_string(row) + " " + std::to_string(column) + " holds " +
               Shown(Utf16ToUtf8(std::u16string(1, actual))) + ", not " + Shown(step.text);
    } else {
      const CellAttr expected{static_cast<uint32_t>(n[2]), static_cast<uint8_t>(n[3]), static_cast<uint8_t>(n[4])};
      const CellAttr actual = harness.Attr(row, column);
      if (!(actual == expected))
        return "the attribute of " + std::to_string(row) + " " + std::to_string(column) + " is " + AttrText(actual) +
               ", not " + AttrText(expected);
    }
  } else if (command == "cursor") {
    const auto [row, column] = harness.Cursor();
    if (row != n[0] || column != n[1])
      return "the cursor is at " + std::to_string(row) + " " + std::to_string(column) + ", not " +
             std::to_string(n[0]) + " " + std::to_string(n[1]);
  } else if (command == "sent") {
    // Compares only what was sent since the previous "sent" step: if that saw "ab" and the total
    // is now "abc", this one compares "c". The minimum keeps substr from throwing should the
    // record have become shorter.
    const std::string actual = harness.Sent().substr(std::min(sentSeen, harness.Sent().size()));
    // Moved on before the comparison, so bytes that fail one check are not counted again in the
    // next.
    sentSeen = harness.Sent().size();
    if (actual != step.text) return "the host was sent " + Shown(actual) + ", not " + Shown(step.text);
  } else if (command == "bells") {
    // A total since the harness was made, unlike "sent", which starts afresh after each check.
    if (harness.Bells() != n[0])
      return "the module rang " + std::to_string(harness.Bells()) + " times, not " + std::to_string(n[0]);
  }
  return {};
}

EmulationScript::HarnessMaker HarnessOf(const EmModuleDescriptor& descriptor) {
  // The descriptor is captured by reference and must outlive the returned maker. Each call builds
  // a harness with a module of its own.
  return [&descriptor] { return std::make_unique<EmulationHarness>(descriptor); };
}

}  // namespace ql::testing
