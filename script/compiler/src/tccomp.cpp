#include "scriptcompiler/tccomp.h"

#include <algorithm>

#include "scriptcompiler/tcsets.h"
#include "text/format.h"

namespace ql::script::compiler {
namespace {

std::string_view Cut(std::string_view text, size_t room) { return text.substr(0, room); }

}  // namespace

void CompileErrors::Reset() {
  ClearLookahead();
  statement_.reset();
  holding_ = false;
  held_.clear();
  text_.clear();
  count_ = 0;
}

void CompileErrors::SetLookahead(int32_t token, std::string_view text) {
  lookahead_ = token;
  lookaheadText_ = text;
}

int32_t CompileErrors::StatementLine() const {
  return input_.CurrentLine() - (lookahead_ == kTokenEndOfLine ? 1 : 0);
}

void CompileErrors::Append(std::string line, size_t room) {
  if (line.size() > room) line.resize(room);
  line += "\r\n";
  ++count_;
  if (holding_) {
    held_.emplace_back(rank_, std::move(line));
  } else {
    text_ += line;
  }
}

void CompileErrors::ReleaseHeld() {
  std::stable_sort(held_.begin(), held_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [rank, line] : held_) text_ += line;
  held_.clear();
  holding_ = false;
}

void CompileErrors::ReportError(std::string_view message) {
  if (statement_) {
    Append(FormatA("error in %s : line %d : %s", statement_->fileName, statement_->line, Cut(message, kMessageRoom)),
           kErrorLineRoom);
    return;
  }
  Append(FormatA("error in %s : line %d : %s", input_.CurrentFileName(), StatementLine(), Cut(message, kMessageRoom)),
         kErrorLineRoom);
}

void CompileErrors::ReportFatal(std::string_view message) {
  Append(FormatA(CompilerText("tccomp_cpp_305", "Fatal error : %s"), Cut(message, kMessageRoom)), kFatalLineRoom);
}

void CompileErrors::ReportErrorAt(const SourcePos& position, std::string_view message) {
  Append(FormatA(CompilerText("tccomp_cpp_286", "error in %s : line %d : error : %s"),
                 Cut(position.fileName, kRecordedErrorRoom), position.line, Cut(message, kRecordedErrorRoom)),
         kRecordedErrorRoom);
}

void CompileErrors::ReportSyntaxError(std::string_view message) {
  const std::string fileName = input_.CurrentFileName();
  if (message != "syntax error") {
    Append(FormatA(CompilerText("tccomp_cpp_245", "error in %s : line %d : %s"), fileName, input_.CurrentLine(),
                   Cut(message, kMessageRoom)),
           kErrorLineRoom);
  } else if (lookahead_ == kTokenEndOfLine) {
    Append(FormatA(CompilerText("tccomp_cpp_240", "error in %s : line %d : incomplete statement"), fileName,
                   input_.CurrentLine() - 1),
           kErrorLineRoom);
  } else {
    Append(FormatA(CompilerText("tccomp_cpp_242", "error in %s : line %d : %s unexpected"), fileName,
                   input_.CurrentLine(), DescribeToken(lookahead_, lookaheadText_)),
           kErrorLineRoom);
  }
}

}  // namespace ql::script::compiler
