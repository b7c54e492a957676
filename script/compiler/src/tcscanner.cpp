/*
 * Turns source characters into tokens and skips blanks, comments and joined lines. The length
 * methods look ahead through Peek without using anything up, and Take or Consume then moves past
 * the characters they measured. NextToken scans one token and then updates the statement state.
 * That state lets the next scan decide whether a # starts a date or marks a channel number.
 * Include directives are handled inside the scan and hand the named file to the input.
 */
#include "scriptcompiler/tcscanner.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "script/scriptfaults.h"
#include "script/scriptnumbers.h"
#include "scriptcompiler/tcsets.h"
#include "text/format.h"
#include "text/utf16.h"

namespace ql::script::compiler {
namespace {

// Notes whether a narrowing of the run time's number rules failed.
class ConversionFaults final : public ScriptFaults {
 public:
  bool failed = false;

  // The fault is only noted and the conversion carries on to its return, after which ScanDecimal
  // reports the error with the token's text.
  void RaiseError(int32_t) override { failed = true; }
  void FatalError(std::string_view, std::string_view) override { failed = true; }
};

// The tests cover ASCII alone, whatever the locale, so an accented letter cannot start or continue
// a name.
bool IsLetter(int c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsDigit(int c) { return c >= '0' && c <= '9'; }
bool IsHexDigit(int c) { return IsDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }
char Lower(int c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); }

// Expects a character that IsHexDigit accepts: 'F' becomes 'f' and gives 5 + 10 = 15.
int DigitValue(char c) {
  if (IsDigit(c)) return c - '0';
  return Lower(c) - 'a' + 10;
}

// The relations written with two characters.
int32_t PairToken(int first, int second) {
  if (first == '>' && second == '=') return kTokenGreaterEqual;
  if (first == '<' && second == '=') return kTokenLessEqual;
  if (first == '<' && second == '>') return kTokenNotEqual;
  return 0;
}

bool IsBlank(int c) { return c == ' ' || c == '\t'; }

// The statements and the functions that take channel numbers.
bool IsChannelStatement(int32_t number, std::string_view text) {
  static const int32_t kKeywords[] = {FindKeyword("Open"), FindKeyword("Close"), FindKeyword("Input"),
                                      FindKeyword("Line"), FindKeyword("Print"), FindKeyword("Write")};
  // Seek reaches the scanner as a built-in name and not as a keyword, so it is told apart by its
  // text.
  if (number == kTokenBuiltinName) return EqualsNoCaseA(text, "Seek");
  return std::find(std::begin(kKeywords), std::end(kKeywords), number) != std::end(kKeywords);
}

bool IsChannelFunction(int32_t number, std::string_view text) {
  static const int32_t kInput = FindKeyword("Input");
  if (number == kInput) return true;
  if (number != kTokenBuiltinName) return false;
  for (const std::string_view name : {"Eof", "Lof", "Seek", "FileAttr"}) {
    if (EqualsNoCaseA(text, name)) return true;
  }
  return false;
}

// The tokens after which a new statement begins on the same line.
bool StartsStatement(int32_t number) {
  static const int32_t kThen = FindKeyword("Then");
  static const int32_t kElse = FindKeyword("Else");
  return number == kTokenEndOfLine || number == ':' || number == kThen || number == kElse;
}

}  // namespace

std::optional<std::string_view> TextScratch::Save(std::string_view text) {
  // Each text costs one more than its length, so "abc" uses 4. As used_ stays within the room, the
  // subtraction cannot wrap round.
  if (text.size() + 1 > kTextScratchRoom - used_) return std::nullopt;
  used_ += text.size() + 1;
  return texts_.emplace_back(text);
}

Scanner::Scanner(SourceInput& input, TextScratch& scratch, const NameCatalogue& names, ScanReporter& reporter)
    : input_(input), scratch_(scratch), names_(names), reporter_(reporter) {}

void Scanner::Restart() {
  // Characters read ahead in an earlier pass would otherwise come before the first of the new one.
  ahead_.clear();
  input_.Restart();
  lineStart_ = true;
  statementStart_ = true;
  channelStatement_ = false;
  channelFunctionBefore_ = false;
  parentheses_.clear();
}

int32_t Scanner::NextToken() {
  // The scan must come first: it judges a # by the tokens before it, and only then does the new
  // token change the state.
  const int32_t number = ScanToken();
  FollowStatement(number);
  return number;
}

// In "Print #1, x" the first token sets channelStatement_, which holds until the statement ends.
// In "If a Then Print #1" the token Then ends one statement, so Print counts as first again.
void Scanner::FollowStatement(int32_t number) {
  const bool first = statementStart_;
  statementStart_ = StartsStatement(number);
  if (statementStart_) {
    channelStatement_ = false;
    // Clearing the stack keeps an unclosed parenthesis from affecting the next statement.
    parentheses_.clear();
  } else if (first) {
    channelStatement_ = IsChannelStatement(number, token_.text);
  }
  if (number == '(') {
    // The stack records for each open parenthesis whether a channel function stood before it, so
    // the # in "Eof(#1)" is a channel mark even in a statement that takes none.
    parentheses_.push_back(channelFunctionBefore_);
  } else if (number == ')' && !parentheses_.empty()) {
    parentheses_.pop_back();
  }
  // This comes last because the '(' case above needs the answer for the previous token.
  channelFunctionBefore_ = IsChannelFunction(number, token_.text);
}

// Looks at what follows the # at position 0. In "Print #1, #2" the two marks could enclose a date,
// but the digit is followed by a comma, so the first is taken as a channel mark.
bool Scanner::ChannelMarkAhead() {
  if (!channelStatement_ && (parentheses_.empty() || !parentheses_.back())) return false;
  size_t at = 1;
  while (IsBlank(Peek(at))) ++at;
  const size_t number = at;
  if (IsDigit(Peek(at))) {
    while (IsDigit(Peek(at))) ++at;
  } else if (IsLetter(Peek(at))) {
    while (IsLetter(Peek(at)) || IsDigit(Peek(at)) || Peek(at) == '.') ++at;
    if (Peek(at) == '%' || Peek(at) == '&') ++at;
  }
  if (at == number) return false;
  // Digits that go on as a date's or a time's do ("#1/2/2000#", "#12:30#").
  if (IsDigit(Peek(number))) {
    const int next = Peek(at);
    return next != '/' && next != '-' && next != ':' && next != '.';
  }
  return true;
}

// Characters are read from the input once and kept until consumed, so measuring a token repeatedly
// does not disturb the source.
int Scanner::Peek(size_t offset) {
  while (ahead_.size() <= offset) ahead_.push_back(input_.ReadSourceChar());
  return ahead_[offset];
}

// The characters must already have been read by Peek; the count is not checked against what is
// held.
void Scanner::Consume(size_t count) {
  for (size_t i = 0; i < count; ++i) ahead_.pop_front();
}

std::string Scanner::Take(size_t count) {
  std::string text;
  for (size_t i = 0; i < count; ++i) text += static_cast<char>(Peek(i));
  Consume(count);
  return text;
}

// Up to the line's end, which is a line feed or a carriage return and line
// feed: a line ending in either form reads the same.
size_t Scanner::RestOfLineLength(size_t from) {
  size_t length = from;
  // The result counts from the current position and not from the argument. A carriage return
  // without a line feed does not end the line.
  while (Peek(length) != '\n' && Peek(length) != kEndOfSource && !(Peek(length) == '\r' && Peek(length + 1) == '\n')) {
    ++length;
  }
  return length;
}

// Includes one type suffix, so "Total$" gives 6; 0 means that no name starts here.
size_t Scanner::NameLength() {
  if (!IsLetter(Peek(0))) return 0;
  size_t length = 1;
  while (IsLetter(Peek(length)) || IsDigit(Peek(length)) || Peek(length) == '.') ++length;
  const int suffix = Peek(length);
  if (suffix == '!' || suffix == '#' || suffix == '$' || suffix == '%' || suffix == '&' || suffix == '@') ++length;
  return length;
}

size_t Scanner::DecimalLength() {
  size_t length = 0;
  while (IsDigit(Peek(length))) ++length;
  if (length == 0) return 0;
  // A point or an exponent belongs to the number only when a digit follows. "1." has length 1, and
  // "1else" has length 1 too, leaving "else" to be read as a name.
  if (Peek(length) == '.' && IsDigit(Peek(length + 1))) {
    length += 2;
    while (IsDigit(Peek(length))) ++length;
  }
  const char exponent = Lower(Peek(length));
  if (exponent == 'd' || exponent == 'e') {
    size_t digits = length + 1;
    if (Peek(digits) == '+' || Peek(digits) == '-') ++digits;
    if (IsDigit(Peek(digits))) {
      length = digits;
      while (IsDigit(Peek(length))) ++length;
    }
  }
  const int suffix = Peek(length);
  if (suffix == '!' || suffix == '#' || suffix == '%' || suffix == '&') ++length;
  return length;
}

// Needs at least one digit after the letter, or the & is left to be a token of its own. For octal,
// 8 and 9 are accepted here so that ScanPrefixed can report the whole number.
size_t Scanner::PrefixedLength(char letter, bool hexadecimal) {
  if (Peek(0) != '&' || Lower(Peek(1)) != letter) return 0;
  size_t length = 2;
  while (hexadecimal ? IsHexDigit(Peek(length)) : IsDigit(Peek(length))) ++length;
  if (length == 2) return 0;
  if (Peek(length) == '%' || Peek(length) == '&') ++length;
  return length;
}

// The length counts both quotes, so an empty text gives 2. A quote not closed on its line gives 0
// and is read as a single character.
size_t Scanner::QuotedLength(char quote) {
  if (Peek(0) != quote) return 0;
  size_t length = 1;
  while (Peek(length) != quote) {
    if (Peek(length) == '\n' || Peek(length) == kEndOfSource) return 0;
    ++length;
  }
  return length + 1;
}

void Scanner::Error(std::string message) { reporter_.ReportError(message); }

void Scanner::SaveTokenText(std::string_view text) {
  const std::optional<std::string_view> saved = scratch_.Save(text);
  if (!saved) {
    reporter_.ReportFatal(CompilerText("tccomp_cpp_383", "String space overflow"));
    token_.saved = {};
    return;
  }
  token_.saved = *saved;
}

// Each round either returns a token or uses up something that yields none and starts again. The
// single character at the end is reached only when no longer form fits.
int32_t Scanner::ScanToken() {
  for (;;) {
    // The first character decides the file the token comes from: an include
    // file whose end has been read is left only now.
    const int c = Peek(0);
    token_ = Token{};
    token_.line = input_.CurrentLine();
    token_.fileIndex = input_.CurrentFileIndex();
    if (c == kEndOfSource) {
      Consume(1);
      return token_.number = kTokenEndOfInput;
    }
    // A leading blank clears the mark as well, so a metacommand must start in the first column.
    const bool atLineStart = lineStart_;
    lineStart_ = false;

    if (const int32_t pair = c == '<' || c == '>' ? PairToken(c, Peek(1)) : 0; pair != 0) {
      token_.text = Take(2);
      return token_.number = pair;
    }
    if (const size_t length = QuotedLength('"'); length > 0) {
      // Three steps leave the quotes out of the text: with length 5 the opening quote, 3
      // characters and the closing quote are used up.
      Consume(1);
      token_.text = Take(length - 2);
      Consume(1);
      SaveTokenText(token_.text);
      return token_.number = kTokenString;
    }
    if (const size_t length = QuotedLength('#'); length > 0 && !ChannelMarkAhead()) {
      Consume(1);
      token_.text = Take(length - 2);
      Consume(1);
      return token_.number = kTokenDate;
    }

    if (IsLetter(c)) {
      // The letters REM and the rest of the line are a comment, unless a
      // name takes the whole of it (a name REM or Remainder ending the line).
      const size_t name = NameLength();
      const bool remark = Lower(c) == 'r' && Lower(Peek(1)) == 'e' && Lower(Peek(2)) == 'm';
      if (remark && RestOfLineLength(3) > name) {
        Consume(RestOfLineLength(3));
        continue;
      }
      ScanName(name);
      return token_.number;
    }
    if (const size_t length = DecimalLength(); length > 0) {
      ScanDecimal(length);
      return token_.number;
    }
    if (const size_t length = PrefixedLength('o', false); length > 0) {
      ScanPrefixed(length, 8);
      return token_.number;
    }
    if (const size_t length = PrefixedLength('h', true); length > 0) {
      ScanPrefixed(length, 16);
      return token_.number;
    }
    // The token took its line number before CountLine, so it belongs to the line it ends.
    if (c == '\n' || (c == '\r' && Peek(1) == '\n')) {
      Consume(c == '\r' ? 2 : 1);
      input_.CountLine();
      lineStart_ = true;
      return token_.number = kTokenEndOfLine;
    }
    if (c == ' ' || c == '\t' || c == '\v' || c == '\r') {
      Consume(1);
      continue;
    }
    // A joined line yields no token, so the statement state carries over to the next line.
    if (c == '_' && (Peek(1) == '\n' || (Peek(1) == '\r' && Peek(2) == '\n'))) {
      Consume(Peek(1) == '\r' ? 3 : 2);
      input_.CountLine();
      lineStart_ = true;
      continue;
    }
    if (c == '\'') {
      const size_t length = RestOfLineLength(0);
      // Either way the line's end is left in place and still gives its own token.
      if (atLineStart && Peek(1) == '$') {
        ScanMetacommand(length);
      } else {
        Consume(length);
      }
      continue;
    }
    Consume(1);
    // The character serves as its own token number, which is why ':' and '(' can be compared
    // directly in the statement tracking.
    token_.integer = c;
    token_.text = std::string(1, static_cast<char>(c));
    return token_.number = c;
  }
}

void Scanner::ScanName(size_t length) {
  token_.text = Take(length);
  // Keywords win over built-in names, and those over procedure names. A keyword returns before its
  // text takes up scratch room.
  if (const int32_t keyword = FindKeyword(token_.text); keyword != 0) {
    token_.number = keyword;
    return;
  }
  if (names_.IsBuiltinName(token_.text)) {
    token_.number = kTokenBuiltinName;
  } else if (names_.IsProcName(token_.text)) {
    token_.number = kTokenProcName;
  } else {
    token_.number = kTokenIdentifier;
  }
  SaveTokenText(token_.text);
}

void Scanner::ScanInteger(std::string_view digits, int base, char suffix) {
  uint32_t low = 0;
  bool beyondLong = false;
  uint64_t value = 0;
  for (const char digit : digits) {
    if (!IsHexDigit(digit)) break;
    const int d = DigitValue(digit);
    low = low * static_cast<uint32_t>(base) + static_cast<uint32_t>(d);
    // The low 32 bits are kept even when the value is too large: &HFFFFFFFF gives -1 and becomes a
    // Long. The wide value stops growing once it passes 2147483647, so a very long number cannot
    // wrap back into range.
    if (!beyondLong) {
      value = value * static_cast<uint64_t>(base) + static_cast<uint64_t>(d);
      if (value > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) beyondLong = true;
    }
  }
  token_.integer = static_cast<int32_t>(low);
  if (suffix == '&') {
    token_.number = kTokenLong;
  } else if (suffix == '%') {
    token_.number = kTokenInteger;
    if (beyondLong) Error(FormatA("integer constant '%s' is too large", token_.text));
  } else {
    token_.number = beyondLong ? kTokenLong : kTokenInteger;
  }
}

void Scanner::ScanPrefixed(size_t length, int base) {
  token_.text = Take(length);
  const char last = token_.text.back();
  const char suffix = last == '%' || last == '&' ? last : '\0';
  // For "&H1F&" the length is 5, and 5 - 2 - 1 leaves the two digits "1F".
  const std::string_view digits = std::string_view(token_.text).substr(2, length - 2 - (suffix ? 1 : 0));
  if (base == 8 && digits.find_first_of("89") != std::string_view::npos) {
    Error(FormatA("illegal octal number '%s'", token_.text));
    token_.number = kTokenInteger;
    return;
  }
  ScanInteger(digits, base, suffix);
}

void Scanner::ScanDecimal(size_t length) {
  token_.text = Take(length);
  const char last = token_.text.back();
  const char suffix = last == '!' || last == '#' || last == '%' || last == '&' ? last : '\0';
  std::string number = token_.text.substr(0, length - (suffix ? 1 : 0));
  // "10" goes on to ScanInteger, while "10!", "1.5" and "1E3" are floating.
  const bool floating = number.find_first_of(".eEdD") != std::string::npos;
  if (floating && (suffix == '%' || suffix == '&')) {
    Error(FormatA("illegal integer '%s'", token_.text));
    token_.number = kTokenInteger;
    return;
  }
  if (!floating && suffix != '!' && suffix != '#') {
    ScanInteger(number, 10, suffix);
    return;
  }
  bool isDouble = suffix == '#';
  if (suffix == '\0') {
    if (const size_t d = number.find_first_of("dD"); d != std::string::npos) {
      // A D exponent makes the number a Double and is rewritten for ParseDouble: "1D3" is read as
      // "1E3", which is 1000.
      number[d] = 'E';
      isDouble = true;
    }
  }
  token_.number = isDouble ? kTokenDouble : kTokenSingle;
  if (number.size() > kNumberTextRoom) {
    Error(FormatA("illegal number '%s'", token_.text));
    return;
  }
  const double value = ParseDouble(Latin1ToUtf16(number));
  if (std::isinf(value)) {
    Error(FormatA("floating number '%s' is too large", token_.text));
    return;
  }
  if (isDouble) {
    token_.real = value;
    return;
  }
  // A number can be finite as a double and still be beyond a Single, as 1E39 is.
  ConversionFaults faults;
  const float single = DoubleToSingle(faults, value);
  if (faults.failed) {
    Error(FormatA("value '%s' is out of range for a Single", token_.text));
    return;
  }
  token_.single = single;
}

void Scanner::ScanMetacommand(size_t length) {
  const std::string line = Take(length);
  // The caller has seen the quote and the dollar sign, so the line has at least the two characters
  // dropped here.
  const std::string_view command = std::string_view(line).substr(2);
  const std::string_view include = "include";
  bool isInclude = command.size() >= include.size();
  for (size_t i = 0; isInclude && i < include.size(); ++i) isInclude = Lower(command[i]) == include[i];
  if (!isInclude) {
    Error(CompilerText("tcinput_cpp_500", "unknown metacommand"));
    return;
  }
  const size_t colon = command.find(':');
  size_t open = std::string_view::npos;
  if (colon != std::string_view::npos) {
    // A double quote is preferred to a single one, and the name must end with the same mark it
    // began with. In "Include: 'defs.bas'" the marks are at 9 and 18, leaving 8 characters.
    open = command.find('"', colon + 1);
    if (open == std::string_view::npos) open = command.find('\'', colon + 1);
  }
  const size_t close = open == std::string_view::npos ? open : command.find(command[open], open + 1);
  if (close == std::string_view::npos) {
    Error(CompilerText("tcinput_cpp_535", "invalid $Include metacommand"));
    return;
  }
  // A name longer than kIncludeNameRoom is cut. The end of the directive's line is already held in
  // ahead_, so it is read before the first character of the included file.
  input_.PushInclude(command.substr(open + 1, std::min(close - open - 1, kIncludeNameRoom)), reporter_);
}

}  // namespace ql::script::compiler
