#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compiledscript.h"
#include "scriptcompiler/tccomp.h"
#include "scriptcompiler/tccompile.h"
#include "scriptcompiler/tcdata.h"
#include "scriptcompiler/tcinput.h"
#include "scannerharness.h"

namespace ql::script::compiler::test {
namespace {

std::vector<uint32_t> HeaderOf(const std::vector<uint8_t>& image) {
  std::vector<uint32_t> words;
  for (size_t i = 0; i < 15; ++i) words.push_back(ReadWord(image, i * 4));
  return words;
}

TEST(CompilerImage, TheEmptyScriptIsItsHeaderAndFourSmallSegments) {
  const CompiledScript compiled = CompileText("");
  ASSERT_EQ(compiled.errors, "");
  ASSERT_EQ(compiled.image.size(), 73u);
  // Constant strings, variables, dialogs, libraries, code, lines, files: the
  // segments follow in another order than the header's pairs.
  EXPECT_EQ(HeaderOf(compiled.image),
            (std::vector<uint32_t>{17, 60, 4, 64, 0, 64, 0, 64, 0, 72, 1, 64, 0, 64, 8}));
  EXPECT_EQ(std::vector<uint8_t>(compiled.image.begin() + 60, compiled.image.end()),
            (std::vector<uint8_t>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 31}));
  std::string why;
  EXPECT_TRUE(CompiledScriptImage::Read(compiled.image, &why)) << why;
}

TEST(CompilerImage, MainIsCalledBeforeTheTopLevelStatements) {
  const CompiledScript compiled = CompileText("x% = 1\nSub Main\nx% = 2\nEnd Sub\n");
  ASSERT_EQ(compiled.errors, "");
  const std::optional<CompiledScriptImage> image = CompiledScriptImage::Read(compiled.image);
  ASSERT_TRUE(image);
  // Main's call frame and call, then the top-level statement and END:
  // Main's code starts at 21.
  EXPECT_EQ(Listing(image->Code()),
            "PUSH_CALL_FRAME; CALL 6 21; END; PUSH_IMM 0 1; STORE_VAR 0 0; END; ENTER; PUSH_IMM 0 2; STORE_VAR 0 0; "
            "LEAVE; RETURN_SUB 0");
  EXPECT_EQ(std::vector<uint8_t>(image->Code().begin(), image->Code().begin() + 8),
            (std::vector<uint8_t>{50, 36, 6, 21, 0, 0, 0, 31}));
  // Lines: the assignment at 8 from line 1, the script's end at 20 from the
  // main text's last line, Main's assignment at 22 from line 3 and its
  // epilogue at 34 from its End Sub.
  EXPECT_EQ(std::vector<uint8_t>(image->Lines().begin(), image->Lines().end()),
            (std::vector<uint8_t>{8, 0, 0, 0, 1, 0, 0, 0, 20, 0, 0, 0, 4, 0, 0, 0, 22, 0, 0, 0, 3, 0, 0, 0,
                                  34, 0, 0, 0, 4, 0, 0, 0}));
}

TEST(CompilerImage, VariablesAndLibrariesHaveTheirTables) {
  const CompiledScript compiled = CompileText(
      "Declare Function Abs12 Lib \"libm.so\" Alias \"#12\" (ByVal n As Long) As Long\n"
      "Declare Sub Named Lib \"libc.so\" (ByVal s As String)\n"
      "Dim a(3) As String\nx& = 1\ns$ = \"ab\"\nt$ = \"ab\"\n");
  ASSERT_EQ(compiled.errors, "");
  const std::optional<CompiledScriptImage> image = CompiledScriptImage::Read(compiled.image);
  ASSERT_TRUE(image);
  // The empty string, two entries of "ab" without zero, then the library
  // and entry names with it.
  EXPECT_EQ(image->ConstantString(4), "ab");
  EXPECT_EQ(image->ConstantString(10), "ab");
  EXPECT_EQ(image->ConstantString(16), "libm.so");
  EXPECT_EQ(image->ConstantString(28), "libc.so");
  EXPECT_EQ(image->ConstantString(40), "Named");

  ASSERT_EQ(image->GlobalCount(), 4u);
  const std::span<const uint8_t> cells = image->Variables();
  EXPECT_EQ(ReadWord(cells, 0), 1u);   // a: String
  EXPECT_EQ(ReadWord(cells, 12), 1u);  // one dimension
  EXPECT_EQ(ReadWord(cells, 28), 3u);  // x&: Long
  EXPECT_EQ(ReadWord(cells, 40), 0u);

  const std::span<const uint8_t> libraries = image->Libraries();
  ASSERT_EQ(libraries.size(), 50u);
  const std::vector<uint8_t> byOrdinal(libraries.begin(), libraries.begin() + 25);
  EXPECT_EQ(byOrdinal, (std::vector<uint8_t>{16, 0, 0, 0, 0, 12, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0,
                                             0, 0, 0, 0, 0, 0, 0, 0}));
  const std::vector<uint8_t> byName(libraries.begin() + 25, libraries.end());
  EXPECT_EQ(byName, (std::vector<uint8_t>{28, 0, 0, 0, 1, 0xFF, 0xFF, 0xFF, 0xFF, 40, 0, 0, 0, 0, 0, 0, 0,
                                          0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST(CompilerImage, CodeFromAnIncludeFileNamesItsFile) {
  MemoryIncludeFiles files;
  files.files["/inc/lib.cvl"] = "y% = 2\n";
  CompileResult result;
  CompileScript("x% = 1\n'$Include: \"lib.cvl\"\nz% = 3\n", result, "/inc", "/s/main.cvl", files);
  ASSERT_EQ(result.errorText, "");
  const std::optional<CompiledScriptImage> image = CompiledScriptImage::Read(result.image);
  ASSERT_TRUE(image);
  // Each assignment is 12 bytes: the included one at 12, the next at 24
  // from the main text again, whose name is the empty string.
  EXPECT_EQ(std::vector<uint8_t>(image->Files().begin(), image->Files().end()),
            (std::vector<uint8_t>{0, 0, 0, 0, 0, 0, 0, 0, 12, 0, 0, 0, 4, 0, 0, 0, 24, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(image->ConstantString(4), "lib.cvl");
  EXPECT_EQ(std::vector<uint8_t>(image->Lines().begin(), image->Lines().end()),
            (std::vector<uint8_t>{0, 0, 0, 0, 1, 0, 0, 0, 12, 0, 0, 0, 1, 0, 0, 0, 24, 0, 0, 0, 3, 0, 0, 0,
                                  36, 0, 0, 0, 3, 0, 0, 0}));
}

TEST(CompilerImage, ConstantEntriesWithAndWithoutTheirZero) {
  MemoryIncludeFiles files;
  SourceInput input("", "", {}, files);
  CompileErrors errors(input);
  ConstantSegment constants(errors);
  EXPECT_EQ(constants.AddString("abc"), 0);
  EXPECT_EQ(constants.AddStringNoNul("abc"), 8);
  EXPECT_EQ(constants.Data().Bytes(),
            (std::vector<uint8_t>{4, 0, 0, 0, 'a', 'b', 'c', 0, 3, 0, 0, 0, 'a', 'b', 'c'}));
}

TEST(CompilerImage, ASegmentStopsAtItsLimit) {
  MemoryIncludeFiles files;
  SourceInput input("", "", {}, files);
  CompileErrors errors(input);
  Segment segment("Code segment", errors);
  const std::vector<uint8_t> block(kSegmentLimit, 1);
  EXPECT_EQ(segment.Append(block), 0);
  EXPECT_EQ(segment.Append(std::vector<uint8_t>{2}), -1);
  EXPECT_EQ(errors.Text(), "Fatal error : Code segment exceeds 64K\r\n");
  EXPECT_EQ(segment.Append(std::vector<uint8_t>{3}), 0);
  EXPECT_EQ(segment.Size(), kSegmentLimit);
}

// Each statement adds its code and its line entry: "x% = 1" 12 + 8 bytes,
// "x% = -1" 22, "x% = 1&" 23, to the 109 bytes of a script of one Integer
// (its end has a line entry too).
std::string ScriptOfSize(int plain, int negated, int longs) {
  std::string text;
  for (int i = 0; i < plain; ++i) text += "x% = 1\n";
  for (int i = 0; i < negated; ++i) text += "x% = -1\n";
  for (int i = 0; i < longs; ++i) text += "x% = 1&\n";
  return text;
}

TEST(CompilerImage, TheWholeImageIsAtMost65535Bytes) {
  const CompiledScript largest = CompileText(ScriptOfSize(3268, 3, 0));
  EXPECT_EQ(largest.errors, "");
  EXPECT_EQ(largest.image.size(), 65535u);
  EXPECT_TRUE(CompiledScriptImage::Read(largest.image));
  const CompiledScript tooLarge = CompileText(ScriptOfSize(3268, 2, 1));
  EXPECT_TRUE(tooLarge.image.empty());
  EXPECT_EQ(tooLarge.errors, "Fatal error : Total code exceeds 64K\r\n");
}

TEST(CompilerImage, AScriptPastTheLimitGetsNoImage) {
  std::string text;
  for (int i = 0; i < 3000; ++i) text += "x% = x% + 1\n";
  const CompiledScript compiled = CompileText(text);
  EXPECT_TRUE(compiled.image.empty());
  EXPECT_EQ(compiled.errors, "Fatal error : Total code exceeds 64K\r\n");
}

}  // namespace
}  // namespace ql::script::compiler::test
