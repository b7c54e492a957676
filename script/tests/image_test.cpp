/*
 * Checks how a compiled script image is read from a block of bytes: a header of fifteen words, the
 * first holding the version, the later ones positions and sizes of segments. One test reads an
 * image from the builder, one lays out a block by hand in an unusual order, and one damages a good
 * block in several ways. Read gives an empty result for a block it refuses and puts the reason in
 * the optional string.
 */
#include <gtest/gtest.h>

#include "imagebuilder.h"
#include "script/compiledimage.h"

namespace ql::script::test {
namespace {

TEST(CompiledImage, ReadsTheSegmentsTheHeaderNames) {
  ImageBuilder builder;
  const uint32_t hello = builder.AddString("hello");
  const uint32_t file = builder.AddString("inc.cvl", true);
  builder.AddGlobal(2);
  builder.AddGlobal(1, 2);
  builder.File(0).Line(1).PushInteger(5).Op(Opcode::kEnd);
  std::string why;
  const std::optional<CompiledScriptImage> image = CompiledScriptImage::Read(builder.Build(), &why);
  ASSERT_TRUE(image) << why;
  EXPECT_EQ(image->GlobalCount(), 2u);
  // Six bytes for the push with its operand and one for kEnd; File and Line add no code.
  EXPECT_EQ(image->Code().size(), 7u);
  EXPECT_EQ(image->Code()[0], 1);
  EXPECT_EQ(image->Lines().size(), 8u);
  EXPECT_EQ(image->ConstantString(0), "");
  EXPECT_EQ(image->ConstantString(hello), "hello");
  EXPECT_EQ(image->ConstantString(file), "inc.cvl");
  // An offset inside an entry is refused: the four length bytes read from there would take in the
  // first letter and give a length far beyond the segment.
  EXPECT_FALSE(image->ConstantString(file + 1));
  EXPECT_FALSE(image->ConstantString(image->Constants().size()));
  EXPECT_FALSE(image->ConstantString(0xFFFFFFFF));
}

TEST(CompiledImage, PositionsComeFromTheHeaderNotTheOrder) {
  // Code first, then the constants: a reader that assumed the compiler's
  // order would take the code for strings.
  std::vector<uint8_t> block(60, 0);
  ImageBuilder::PutWord(block, 0, 17);
  const uint8_t code[] = {31};
  // A string is its length in four bytes, low byte first, then its characters.
  const uint8_t constants[] = {2, 0, 0, 0, 'o', 'k'};
  block.insert(block.end(), std::begin(code), std::end(code));
  block.insert(block.end(), std::begin(constants), std::end(constants));
  // Points each segment at the end of the header with size 0, so those not set below are empty but
  // still within the block.
  for (uint32_t word = 3; word < 15; word += 2) ImageBuilder::PutWord(block, word * 4, 60);
  ImageBuilder::PutWord(block, CompiledScriptImage::kCodeWord * 4, 60);
  ImageBuilder::PutWord(block, CompiledScriptImage::kCodeWord * 4 + 4, 1);
  // The code takes byte 60 alone, so the constants start at 61: 4 length bytes and 2 letters.
  ImageBuilder::PutWord(block, CompiledScriptImage::kConstantsWord * 4, 61);
  ImageBuilder::PutWord(block, CompiledScriptImage::kConstantsWord * 4 + 4, 6);
  const auto image = CompiledScriptImage::Read(block);
  ASSERT_TRUE(image);
  EXPECT_EQ(image->ConstantString(0), "ok");
  EXPECT_EQ(image->Code()[0], 31);
}

TEST(CompiledImage, RefusesBlocksItCannotRun) {
  struct Case {
    const char* name;
    void (*damage)(std::vector<uint8_t>&);
  };
  // Sizes 59 and 65536 are each one beyond what is allowed. The code size 0xFFFFFFF0 tests the
  // bounds check for overflow: added to a position of 60 in 32 bits it would wrap round to 44 and
  // seem to fit. A line entry takes 8 bytes, so 5 is a broken one.
  const Case cases[] = {
      {"short header", [](std::vector<uint8_t>& b) { b.resize(59); }},
      {"version 16", [](std::vector<uint8_t>& b) { ImageBuilder::PutWord(b, 0, 16); }},
      {"larger than 65535", [](std::vector<uint8_t>& b) { b.resize(65536); }},
      {"code past the end",
       [](std::vector<uint8_t>& b) { ImageBuilder::PutWord(b, CompiledScriptImage::kCodeWord * 4 + 4, 0xFFFFFFF0); }},
      {"constants inside the header",
       [](std::vector<uint8_t>& b) { ImageBuilder::PutWord(b, CompiledScriptImage::kConstantsWord * 4, 4); }},
      {"partial line entry",
       [](std::vector<uint8_t>& b) { ImageBuilder::PutWord(b, CompiledScriptImage::kLinesWord * 4 + 4, 5); }},
      {"partial cell",
       [](std::vector<uint8_t>& b) { ImageBuilder::PutWord(b, CompiledScriptImage::kVariablesWord * 4 + 4, 27); }},
  };
  ImageBuilder builder;
  builder.AddGlobal(2);
  builder.Line(1).Op(Opcode::kEnd);
  // The undamaged block must be accepted first, so that each refusal below comes from its damage.
  ASSERT_TRUE(CompiledScriptImage::Read(builder.Build()));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<uint8_t> block = builder.Build();
    c.damage(block);
    std::string why;
    EXPECT_FALSE(CompiledScriptImage::Read(block, &why));
    EXPECT_FALSE(why.empty());
  }
}

}  // namespace
}  // namespace ql::script::test
