#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scannerharness.h"
#include "text/format.h"

namespace ql::script::compiler::test {
namespace {

using Messages = std::vector<std::string>;

struct ScanCase {
  const char* text;
  const char* tokens;
  Messages messages;
};

MemoryIncludeFiles OneInclude() {
  MemoryIncludeFiles files;
  files.files["/inc/a.inc"] = "y = 2\n";
  files.files["/inc/zero.inc"] = std::string("z = 3\0w = 4\n", 12);
  files.files["/abs/b.inc"] = "b";
  return files;
}

TEST(ScriptScanner, TokenRules) {
  const ScanCase cases[] = {
      // Comments: REM with text, REM alone, a longer name beginning with REM.
      {"REM a comment\nx", "EOL id:x EOL", {}},
      {"x = REM", "id:x '=' id:REM EOL", {}},
      {"Remainder = 5", "EOL", {}},
      {"x = Remainder", "id:x '=' id:Remainder EOL", {}},
      {"x = REM\r\ny", "id:x '=' id:REM EOL id:y EOL", {}},
      {"x = Remainder\r\n", "id:x '=' id:Remainder EOL EOL", {}},
      {"REM note\r\ny", "EOL id:y EOL", {}},
      {"x ' note", "id:x EOL", {}},
      // Metacommands: only in column 1, either quote, the colon required.
      {"'$Include: \"a.inc\"\nx", "EOL id:y '=' int:2 EOL EOL id:x EOL", {}},
      {" '$Include: \"a.inc\"\nx", "EOL id:x EOL", {}},
      {"'$include: 'a.inc'", "EOL id:y '=' int:2 EOL EOL", {}},
      {"'$Include \"a.inc\"", "EOL", {"invalid $Include metacommand"}},
      {"'$Include: \"a.inc", "EOL", {"invalid $Include metacommand"}},
      {"'$Define x", "EOL", {"unknown metacommand"}},
      {"'$Include: \"missing.inc\"\nx", "EOL id:x EOL", {"could not open include file missing.inc"}},
      {"'$Include: \"/abs/b.inc\"", "EOL id:b EOL", {}},
      {"'$Include: \"zero.inc\"", "EOL id:z '=' int:3 EOL", {}},
      // Floating literals.
      {"1.5 1E2", "sgl:1.5 sgl:100 EOL", {}},
      {"1.5# 1D2", "dbl:1.5 dbl:100 EOL", {}},
      {"1.", "int:1 '.' EOL", {}},
      {".5", "'.' int:5 EOL", {}},
      {"1.5%", "int:0 EOL", {"illegal integer '1.5%'"}},
      {"0.0 0!", "sgl:0 sgl:0 EOL", {}},
      {"1E39!", "sgl:0 EOL", {"value '1E39!' is out of range for a Single"}},
      {"1E-39", "sgl:0 EOL", {"value '1E-39' is out of range for a Single"}},
      {"1E-39#", "dbl:1e-39 EOL", {}},
      {"1E400", "sgl:0 EOL", {"floating number '1E400' is too large"}},
      {"1E", "int:1 id:E EOL", {}},
      {"1D2#", "dbl:1 EOL", {}},
      {"1234567890123456789012345678901234567890.5", "sgl:0 EOL",
       {"illegal number '1234567890123456789012345678901234567890.5'"}},
      // Integer literals.
      {"&O17 &O19", "int:15 int:0 EOL", {"illegal octal number '&O19'"}},
      {"&HFF &hff", "int:255 int:255 EOL", {}},
      {"&H", "'&' id:H EOL", {}},
      {"&Hello", "int:14 id:llo EOL", {}},
      {"&HFFFFFFFF", "long:-1 EOL", {}},
      {"10& 10% 10", "long:10 int:10 int:10 EOL", {}},
      {"3000000000", "long:-1294967296 EOL", {}},
      {"3000000000%", "int:-1294967296 EOL", {"integer constant '3000000000%' is too large"}},
      // Strings and date literals.
      {"\"\"", "str: EOL", {}},
      {"\"ab\" \"a\nb\"", "str:ab '\"' id:a EOL id:b '\"' EOL", {}},
      // In a statement or function that takes channels a "#" before a
      // channel number marks it; elsewhere two "#" make a date literal.
      {"Print #1, x #", "kw:Print '#' int:1 ',' id:x '#' EOL", {}},
      {"x = #1, x #", "id:x '=' date:1, x  EOL", {}},
      {"Close #1, #2", "kw:Close '#' int:1 ',' '#' int:2 EOL", {}},
      {"Close # f%,#g%", "kw:Close '#' id:f% ',' '#' id:g% EOL", {}},
      {"Print #f, x#", "kw:Print '#' id:f ',' id:x# EOL", {}},
      {"Print #1, #1/2/2000#", "kw:Print '#' int:1 ',' date:1/2/2000 EOL", {}},
      {"Input #1, a: b = #12:30#", "kw:Input '#' int:1 ',' id:a ':' id:b '=' date:12:30 EOL", {}},
      {"If x Then Close #1, #2 Else y = #1, 2#",
       "kw:If id:x kw:Then kw:Close '#' int:1 ',' '#' int:2 kw:Else id:y '=' date:1, 2 EOL", {}},
      {"x = Mid$(#1, #)", "id:x '=' proc:Mid$ '(' date:1,  ')' EOL", {}},
      // Names, keywords and single characters.
      {"x.y Text$ WEND", "id:x.y id:Text$ kw:Wend EOL", {}},
      {"Mid$(s) Greet Len", "proc:Mid$ '(' id:s ')' proc:Greet proc:Len EOL", {}},
      {"a _ b", "id:a '_' id:b EOL", {}},
      {"a _\nb", "id:a id:b EOL", {}},
      {"a <> b <= c >= d", "id:a op:<> id:b op:<= id:c op:>= id:d EOL", {}},
      {"a\r\nb", "id:a EOL id:b EOL", {}},
      {"x", "id:x EOL", {}},
      {"", "EOL", {}},
  };
  const MemoryIncludeFiles files = OneInclude();
  for (const ScanCase& c : cases) {
    SCOPED_TRACE(c.text);
    const ScanResult result = ScanText(c.text, files);
    EXPECT_EQ(result.tokens, c.tokens);
    EXPECT_EQ(result.messages, c.messages);
  }
}

TEST(ScriptScanner, LinesAndFilesOfTokens) {
  MemoryIncludeFiles files;
  files.files["/inc/a.inc"] = "y\n\nz";
  const ScanResult result = ScanText("a\n'$Include: \"a.inc\"\nb _\nc\n", files, true);
  EXPECT_EQ(result.tokens, "id:a@0.1 EOL@0.1 EOL@0.2 id:y@1.1 EOL@1.1 EOL@1.2 id:z@1.3 EOL@1.3 "
                           "id:b@0.3 id:c@0.4 EOL@0.4 EOL@0.5");
  EXPECT_TRUE(result.messages.empty());
}

TEST(ScriptScanner, IncludeNamesShareOneSourceFileEntry) {
  MemoryIncludeFiles files;
  files.files["/inc/a.inc"] = "y\n";
  RecordingReporter reporter;
  SourceInput input("", "/scripts/main.cvl", {"/inc"}, files);
  EXPECT_EQ(input.CurrentFileName(), "main.cvl");
  input.PushInclude("a.inc", reporter);
  EXPECT_EQ(input.CurrentFileIndex(), 0);
  input.CountLine();
  EXPECT_EQ(input.CurrentFileIndex(), 1);
  EXPECT_EQ(input.CurrentFileName(), "a.inc");
  input.PushInclude("A.INC", reporter);
  input.CountLine();
  EXPECT_EQ(input.CurrentFileIndex(), 1);
  ASSERT_EQ(input.SourceFiles().size(), 1u);
  EXPECT_EQ(input.SourceFiles()[0].name, "a.inc");
}

TEST(ScriptScanner, SeventeenthNestedIncludeIsRefused) {
  // Each file includes the next; the last of the chain would be the 17th.
  MemoryIncludeFiles files;
  for (int i = 1; i <= 17; ++i) {
    files.files[FormatA("/inc/f%d.inc", i)] = FormatA("'$Include: \"f%d.inc\"\nv%d\n", i + 1, i);
  }
  const ScanResult result = ScanText("'$Include: \"f1.inc\"\nmain\n", files);
  EXPECT_EQ(result.messages, Messages{"fatal: Too many nested include files - limit = 16"});
  std::string expected = "EOL";
  for (int i = 1; i <= 16; ++i) expected += " EOL";
  for (int i = 16; i >= 1; --i) expected += FormatA(" id:v%d EOL EOL", i);
  expected += " id:main EOL EOL";
  EXPECT_EQ(result.tokens, expected);
}

TEST(ScriptScanner, IncludeOfItselfStopsAtTheLimit) {
  MemoryIncludeFiles files;
  files.files["/inc/self.inc"] = "'$Include: \"self.inc\"\n";
  const ScanResult result = ScanText("'$Include: \"self.inc\"\n", files);
  EXPECT_EQ(result.messages, Messages{"fatal: Too many nested include files - limit = 16"});
}

TEST(ScriptScanner, ScratchOverflowIsFatalAndTheTextEmpty) {
  const std::string text = "\"" + std::string(kTextScratchRoom, 'a') + "\" x";
  const ScanResult result = ScanText(text, MemoryIncludeFiles{});
  EXPECT_EQ(result.tokens, "str: id:x EOL");
  EXPECT_EQ(result.messages, Messages{"fatal: String space overflow"});
}

TEST(ScriptScanner, ZeroByteEndsTheMainText) {
  const ScanResult result = ScanText(std::string("a\0b", 3), MemoryIncludeFiles{});
  EXPECT_EQ(result.tokens, "id:a EOL");
}

}  // namespace
}  // namespace ql::script::compiler::test
