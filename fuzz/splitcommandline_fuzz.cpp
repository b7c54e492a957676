// The splitting of a command line into its arguments, as macro and script
// text (the Shell built-ins, a script editor's command) hand it over, on
// any text: an argument is empty or holds a blank only where the line had
// a quote; a line without quotes and backslashes splits into its
// blank-separated words; and the arguments, quoted again by the same
// rules, split back into themselves.
#include <cstdint>
#include <string>
#include <vector>

#include "fuzzfail.h"
#include "fuzzunits.h"
#include "platform/shellexecute.h"

namespace ql::fuzz {

namespace {

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t'; }

// An argument as a command line writes it: as it is when it has no blank
// and no quote, else in quotes with the backslashes before a quote (and at
// the end) doubled and each quote escaped.
std::u16string Quoted(const std::u16string& argument) {
  bool plain = !argument.empty();
  for (const char16_t c : argument) plain = plain && !IsBlank(c) && c != u'"';
  if (plain) return argument;
  std::u16string text = u"\"";
  size_t backslashes = 0;
  for (const char16_t c : argument) {
    if (c == u'\\') {
      ++backslashes;
      continue;
    }
    text.append(c == u'"' ? 2 * backslashes + 1 : backslashes, u'\\');
    backslashes = 0;
    text += c;
  }
  text.append(2 * backslashes, u'\\');
  return text + u"\"";
}

std::vector<std::u16string> Words(const std::u16string& line) {
  std::vector<std::u16string> words;
  std::u16string word;
  for (const char16_t c : line + u' ') {
    if (!IsBlank(c)) {
      word += c;
    } else if (!word.empty()) {
      words.push_back(std::move(word));
      word.clear();
    }
  }
  return words;
}

}  // namespace

int TestOneInput(const uint8_t* data, size_t size) {
  const std::u16string line = UnitsOf(data, size);
  const std::vector<std::u16string> arguments = SplitCommandLineArguments(line);
  const bool quotes = line.find(u'"') != std::u16string::npos;
  size_t characters = 0;
  for (const std::u16string& argument : arguments) {
    characters += argument.size();
    if (quotes) continue;
    if (argument.empty()) Fail("an empty argument without quotes");
    for (const char16_t c : argument)
      if (IsBlank(c)) Fail("a blank inside an argument without quotes");
  }
  if (characters > line.size()) Fail("arguments longer than the line");
  if (!quotes && line.find(u'\\') == std::u16string::npos && arguments != Words(line))
    Fail("a plain line not split at its blanks");
  std::u16string again;
  for (const std::u16string& argument : arguments) again += Quoted(argument) + u' ';
  if (SplitCommandLineArguments(again) != arguments) Fail("the quoted arguments split otherwise");
  return 0;
}

}  // namespace ql::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return ql::fuzz::TestOneInput(data, size); }
