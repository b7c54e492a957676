/*
 * Sends line information out and back: the statements of a parsed script go to a LineRecorder with
 * invented code offsets, and a LineTable over the recorded entries must then give the line and
 * file name for an address. File names travel as offsets into the constant strings, so the small
 * segment here hands out those offsets and keeps the names for comparison. Start comes before the
 * first RecordLine, and the offsets rise from statement to statement.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "parserharness.h"
#include "script/linetable.h"
#include "scriptcompiler/tccompile.h"
#include "scriptcompiler/tclines.h"

namespace ql::script::compiler::test {
namespace {

// A constant segment that starts with the empty string, as the image's does,
// and keeps every added name.
class ConstantSegment final : public ConstantStrings {
 public:
  std::vector<std::string> added;

  int32_t AddString(std::string_view text) override {
    const int32_t offset = size_;
    added.emplace_back(text);
    // An entry is four bytes, the text and a final zero: "lib.cvl" takes 4 + 7 + 1 = 12 bytes, so
    // the name after it lands at 16.
    size_ += 4 + static_cast<int32_t>(text.size()) + 1;
    return offset;
  }

 private:
  // The first added name gets offset 4, which leaves 0 to stand for the main text.
  int32_t size_ = 4;
};

TEST(LineRecorder, RecordsLinesAndFileChangesThatTheLineTableReads) {
  MemoryIncludeFiles files;
  files.files["/inc/lib.cvl"] = "y = 2\nz = 3\n";
  files.files["/inc/other.cvl"] = "w = 4\n";
  ParserCatalogue builtins;
  ScriptCompilation compilation("x = 1\n'$Include: \"lib.cvl\"\n'$Include: \"other.cvl\"\nv = 5\n", "main.cvl", {"/inc"},
                                builtins, files);
  ASSERT_EQ(compilation.Parse(), kParseDone) << compilation.Errors().Text();

  ConstantSegment constants;
  LineRecorder recorder;
  recorder.Start();
  // Each statement takes ten bytes of code; a node without a line records
  // nothing.
  uint32_t offset = 0;
  for (const ParseNode* node = compilation.Statements(); node != nullptr; node = node->Next()) {
    recorder.RecordLine(*node, offset, compilation.Input(), constants);
    offset += 10;
  }
  const LabelNode unlocated("none");
  recorder.RecordLine(unlocated, offset, compilation.Input(), constants);

  EXPECT_EQ(recorder.Lines().size(), 5u * 8);
  // {0, 0}, then lib.cvl at 10, other.cvl at 30, the main text at 40.
  EXPECT_EQ(recorder.Files().size(), 4u * 8);
  EXPECT_EQ(constants.added, (std::vector<std::string>{"lib.cvl", "other.cvl"}));

  const LineTable table(recorder.Lines(), recorder.Files());
  const uint32_t libName = 4;
  const uint32_t otherName = 4 + 4 + 8;
  const struct {
    uint32_t address;
    uint32_t line;
    uint32_t name;
  } expected[] = {{0, 1, 0}, {10, 1, libName}, {25, 2, libName}, {30, 1, otherName}, {45, 4, 0}};
  for (const auto& e : expected) {
    EXPECT_EQ(table.LineNumber(e.address), e.line) << e.address;
    EXPECT_EQ(table.SourceFileName(e.address), e.name) << e.address;
  }
}

TEST(LineRecorder, FileNameOffsetAddsEachNameOnce) {
  MemoryIncludeFiles files;
  files.files["/inc/lib.cvl"] = "y = 2\n";
  ParserCatalogue builtins;
  ScriptCompilation compilation("'$Include: \"lib.cvl\"\n", "main.cvl", {"/inc"}, builtins, files);
  ASSERT_EQ(compilation.Parse(), kParseDone);
  ConstantSegment constants;
  EXPECT_EQ(compilation.Input().FileNameOffset(0, constants), 0);
  // Only indexes 0 and 1 exist here; an index past them gives 0, like the main text.
  EXPECT_EQ(compilation.Input().FileNameOffset(2, constants), 0);
  EXPECT_EQ(compilation.Input().FileNameOffset(1, constants), 4);
  EXPECT_EQ(compilation.Input().FileNameOffset(1, constants), 4);
  EXPECT_EQ(constants.added, (std::vector<std::string>{"lib.cvl"}));
}

}  // namespace
}  // namespace ql::script::compiler::test
