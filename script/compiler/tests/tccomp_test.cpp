#include <gtest/gtest.h>

#include <string>

#include "scannerharness.h"
#include "scriptcompiler/tccomp.h"
#include "scriptcompiler/tcsets.h"

namespace ql::script::compiler::test {
namespace {

// A script read by the scanner with its errors reported to the reporters,
// the look-ahead kept as a parser keeps it.
class ReportedScript {
 public:
  ReportedScript(const std::string& text, const std::string& path, const MemoryIncludeFiles& files = {})
      : files_(files), input_(text, path, {"/inc"}, files_), errors_(input_), scanner_(input_, scratch_, names_, errors_) {
    scanner_.Restart();
  }

  // Reads up to and including the n-th token.
  void Read(int count) {
    for (int i = 0; i < count; ++i) {
      errors_.ClearLookahead();
      scanner_.NextToken();
      errors_.SetLookahead(scanner_.token().number, scanner_.token().text);
    }
  }
  // Reads until the token, which is then the look-ahead.
  void ReadTo(int32_t number, int occurrence = 1) {
    while (occurrence > 0) {
      Read(1);
      if (scanner_.token().number == number) {
        --occurrence;
      } else {
        ASSERT_NE(scanner_.token().number, kTokenEndOfInput);
      }
    }
  }

  CompileErrors& errors() { return errors_; }

 private:
  MemoryIncludeFiles files_;
  StubCatalogue names_;
  TextScratch scratch_;
  SourceInput input_;
  CompileErrors errors_;
  Scanner scanner_;
};

int LineCount(const std::string& text) {
  int lines = 0;
  for (size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 2)) ++lines;
  return lines;
}

TEST(ScriptCompileErrors, SyntaxErrorAtTheEndOfALineIsAnIncompleteStatement) {
  ReportedScript script("x = 1\ny = 2\nIf x > 1\nEnd If\n", "/scripts/main.cvl");
  script.ReadTo(kTokenEndOfLine, 3);
  script.errors().ReportSyntaxError("syntax error");
  EXPECT_EQ(script.errors().Text(), "error in main.cvl : line 3 : incomplete statement\r\n");
  EXPECT_EQ(script.errors().Count(), 1);
}

TEST(ScriptCompileErrors, UnexpectedTokenIsDescribed) {
  ReportedScript script("\n\n\n\n\n\nx = 1 = 2\n", "main.cvl");
  script.ReadTo('=', 2);
  script.errors().ReportSyntaxError("syntax error");
  EXPECT_EQ(script.errors().Text(), "error in main.cvl : line 7 : char '=' unexpected\r\n");
}

TEST(ScriptCompileErrors, OtherParserMessagesAreReportedAsTheyAre) {
  ReportedScript script("x = 1\n", "main.cvl");
  script.Read(1);
  script.errors().ReportSyntaxError("memory exhausted");
  EXPECT_EQ(script.errors().Text(), "error in main.cvl : line 1 : memory exhausted\r\n");
}

TEST(ScriptCompileErrors, ErrorSeenOnTheEndOfLineNamesTheStatementsLine) {
  ReportedScript script("a = 1\nb = 2\n", "");
  script.ReadTo(kTokenIdentifier, 2);
  script.errors().ReportError("bad b");
  script.ReadTo(kTokenEndOfLine);
  script.errors().ReportError("bad statement");
  EXPECT_EQ(script.errors().Text(),
            "error in  : line 2 : bad b\r\n"
            "error in  : line 2 : bad statement\r\n");
}

TEST(ScriptCompileErrors, ScannerErrorsNameTheirFileAndLine) {
  MemoryIncludeFiles files;
  files.files["/inc/sub/lib.inc"] = "x = 1\n&O9\n";
  ReportedScript script("'$Include: \"none.inc\"\n'$Include: \"sub\\lib.inc\"\ny = 1E400\n", "/s/main.cvl", files);
  script.ReadTo(kTokenEndOfInput);
  EXPECT_EQ(script.errors().Text(),
            "error in main.cvl : line 1 : could not open include file none.inc\r\n"
            "error in lib.inc : line 2 : illegal octal number '&O9'\r\n"
            "error in main.cvl : line 3 : floating number '1E400' is too large\r\n");
}

TEST(ScriptCompileErrors, FatalAndRecordedErrorsAndTheCount) {
  ReportedScript script("x\n", "main.cvl");
  script.errors().ReportFatal("Too many nested include files - limit = 16");
  script.errors().ReportErrorAt({"lib.inc", 12}, "label 'done' not defined");
  script.errors().ReportErrorAt({"main.cvl", 3}, "label 'again' not defined");
  EXPECT_EQ(script.errors().Text(),
            "Fatal error : Too many nested include files - limit = 16\r\n"
            "error in lib.inc : line 12 : error : label 'done' not defined\r\n"
            "error in main.cvl : line 3 : error : label 'again' not defined\r\n");
  EXPECT_EQ(script.errors().Count(), LineCount(script.errors().Text()));
  script.errors().Reset();
  EXPECT_EQ(script.errors().Text(), "");
  EXPECT_EQ(script.errors().Count(), 0);
}

TEST(ScriptCompileErrors, LongTextsAreCutToTheirRoom) {
  ReportedScript script("x\n", std::string(600, 'p') + ".cvl");
  const std::string longMessage(1000, 'm');
  script.errors().ReportError(longMessage);
  script.errors().ReportFatal(longMessage);
  script.errors().ReportErrorAt({std::string(1000, 'f'), 1}, longMessage);
  const std::string& text = script.errors().Text();
  size_t start = 0;
  // The fatal line holds its cut message in full.
  const size_t rooms[] = {kErrorLineRoom, std::string_view("Fatal error : ").size() + kMessageRoom, kRecordedErrorRoom};
  for (const size_t room : rooms) {
    const size_t end = text.find("\r\n", start);
    ASSERT_NE(end, std::string::npos);
    EXPECT_EQ(end - start, room);
    start = end + 2;
  }
  EXPECT_EQ(script.errors().Count(), 3);
  const std::string fatal = "Fatal error : " + std::string(kMessageRoom, 'm') + "\r\n";
  EXPECT_NE(text.find(fatal), std::string::npos);
}

}  // namespace
}  // namespace ql::script::compiler::test
