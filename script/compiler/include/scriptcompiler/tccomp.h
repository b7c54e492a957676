// The compile-error reporters: every problem found in a script becomes one
// line naming its file and line, appended to the error text with "\r\n" and
// counted. A compilation whose count is not zero generates no code.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "scriptcompiler/tcinput.h"

namespace ql::script::compiler {

// The room of a composed message, of an error line and of a fatal line; and
// of the texts of an error reported at a recorded position.
inline constexpr size_t kMessageRoom = 111;
inline constexpr size_t kErrorLineRoom = 511;
inline constexpr size_t kFatalLineRoom = 207;
inline constexpr size_t kRecordedErrorRoom = 799;

// A position recorded while parsing: the file name for messages and a line.
struct SourcePos {
  std::string fileName;
  int32_t line = 0;
};

// The look-ahead while the parser has none.
inline constexpr int32_t kNoLookahead = -1;

class CompileErrors final : public ScanReporter {
 public:
  explicit CompileErrors(const SourceInput& input) : input_(input) {}

  // No errors, and no look-ahead token.
  void Reset();
  // The parser's look-ahead token: after an end of line the scanner has
  // already counted the line, so errors name the line before.
  void SetLookahead(int32_t token, std::string_view text);
  // The parser has taken its look-ahead token and reads the next one: what
  // the scanner reports meanwhile names the line being read.
  void ClearLookahead() { SetLookahead(kNoLookahead, {}); }

  // message: composed from its (translated) format.
  void ReportError(std::string_view message) override;
  void ReportFatal(std::string_view message) override;
  void ReportErrorAt(const SourcePos& position, std::string_view message);
  // "syntax error" names the look-ahead token; any other message (the
  // parser's "memory exhausted") is reported as it is.
  void ReportSyntaxError(std::string_view message);

  // While code is generated, errors name the statement being generated
  // rather than where the input stands; nothing goes back to the input.
  void SetStatementPosition(std::optional<SourcePos> position) { statement_ = std::move(position); }

  // From Hold to ReleaseHeld the lines wait, each with the rank current
  // when it was reported, and are then written in the order of their ranks
  // (in the order they came within one rank): the code generator reaches
  // the statements in another order than the source has them.
  void Hold() { holding_ = true; }
  void SetRank(int32_t rank) { rank_ = rank; }
  void ReleaseHeld();

  // The current file and line, as ReportError names them.
  SourcePos CurrentPosition() const {
    return statement_ ? *statement_ : SourcePos{input_.CurrentFileName(), StatementLine()};
  }

  const std::string& Text() const { return text_; }
  int32_t Count() const { return count_; }

 private:
  int32_t StatementLine() const;
  void Append(std::string line, size_t room);

  const SourceInput& input_;
  int32_t lookahead_ = kNoLookahead;
  std::string lookaheadText_;
  std::optional<SourcePos> statement_;
  bool holding_ = false;
  int32_t rank_ = 0;
  std::vector<std::pair<int32_t, std::string>> held_;
  std::string text_;
  int32_t count_ = 0;
};

}  // namespace ql::script::compiler
