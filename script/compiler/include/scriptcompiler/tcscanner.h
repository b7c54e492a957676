// The scanner: turns the source input into the tokens the parser reads, with
// the value and position of each. At every point the longest text a rule
// matches is taken, the earlier rule winning a tie; letters match in any
// case. Lexical errors are reported and scanning goes on to the end.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "scriptcompiler/tcinput.h"

namespace ql::script::compiler {

// The room for saved names and string constants in one compilation.
inline constexpr size_t kTextScratchRoom = 32000;
// The longest floating literal the conversion takes.
inline constexpr size_t kNumberTextRoom = 39;

// Tells the built-in routines and the script's declared procedures from
// other names.
class NameCatalogue {
 public:
  virtual bool IsBuiltinName(std::string_view name) const = 0;
  virtual bool IsProcName(std::string_view name) const = 0;

 protected:
  ~NameCatalogue() = default;
};

// Saved copies of names and string constants, each taking its length and a
// terminating zero of the room; nothing is released during a compilation.
class TextScratch {
 public:
  // The saved copy, or nothing when the room is used up.
  std::optional<std::string_view> Save(std::string_view text);

 private:
  std::deque<std::string> texts_;
  size_t used_ = 0;
};

struct Token {
  int32_t number = 0;
  int32_t integer = 0;
  float single = 0;
  double real = 0;
  // Names and string constants: the saved text.
  std::string_view saved;
  // The token as scanned, for messages.
  std::string text;
  int32_t line = 0;
  int32_t fileIndex = 0;
};

class Scanner {
 public:
  Scanner(SourceInput& input, TextScratch& scratch, const NameCatalogue& names, ScanReporter& reporter);

  // Forgets what was read ahead and starts again at the start of the input.
  void Restart();
  // The next token's number, 0 at the end of the input; token() holds it.
  // A "#" before a channel number is the character token where a statement
  // or a function works on channels (Close #1, #2 is no date literal).
  int32_t NextToken();
  const Token& token() const { return token_; }

 private:
  int32_t ScanToken();
  // Follows the statements and parentheses the tokens open and close.
  void FollowStatement(int32_t number);
  // Whether the "#" ahead marks a channel: in a channel statement or
  // function, followed by a name, or by a number that does not go on as a
  // date or a time.
  bool ChannelMarkAhead();
  int Peek(size_t offset);
  void Consume(size_t count);
  std::string Take(size_t count);
  size_t RestOfLineLength(size_t from);
  size_t NameLength();
  size_t DecimalLength();
  size_t PrefixedLength(char letter, bool hexadecimal);
  size_t QuotedLength(char quote);

  void ScanName(size_t length);
  void ScanDecimal(size_t length);
  void ScanPrefixed(size_t length, int base);
  void ScanInteger(std::string_view digits, int base, char suffix);
  void ScanMetacommand(size_t length);
  void SaveTokenText(std::string_view text);
  void Error(std::string message);

  SourceInput& input_;
  TextScratch& scratch_;
  const NameCatalogue& names_;
  ScanReporter& reporter_;
  std::deque<int> ahead_;
  bool lineStart_ = true;
  Token token_;
  bool statementStart_ = true;
  bool channelStatement_ = false;
  bool channelFunctionBefore_ = false;
  // Per open parenthesis of the statement: whether a channel function's.
  std::vector<bool> parentheses_;
};

}  // namespace ql::script::compiler
