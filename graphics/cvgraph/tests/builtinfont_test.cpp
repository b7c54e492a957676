// The built-in 8 x 8 font as gscGetBitMap hands it out: 16 bytes a glyph,
// the shapes of code page 437, and blank only where the face has no glyph.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "cvgraphlibrary.h"

namespace ql::gsc::test {
namespace {

using Rows8 = std::array<uint8_t, 8>;

HWND Window() { return reinterpret_cast<HWND>(static_cast<uintptr_t>(0x7100)); }

class BuiltInFontTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(library_.Loaded()) << LastLoadErrorText();
    ASSERT_EQ(QL_GSC(library_, gscSetSession)(Window()), 0);
  }
  void TearDown() override { QL_GSC(library_, gscCloseSession)(Window()); }

  // The glyph's 16 bytes; a sentinel beyond them shows nothing more is
  // written.
  std::array<uint8_t, 16> Glyph(int character) {
    std::array<uint8_t, 17> buffer;
    buffer.fill(0xA5);
    EXPECT_EQ(QL_GSC(library_, gscGetBitMap)(character, 0, buffer.data()), 8) << character;
    EXPECT_EQ(buffer[16], 0xA5);
    std::array<uint8_t, 16> glyph{};
    std::copy(buffer.begin(), buffer.begin() + 16, glyph.begin());
    return glyph;
  }
  // The pixel rows: the low byte of each little-endian word; the high
  // bytes are 0.
  static std::array<uint8_t, 8> Rows(const std::array<uint8_t, 16>& glyph) {
    std::array<uint8_t, 8> rows{};
    for (int row = 0; row < 8; ++row) {
      rows[row] = glyph[2 * row];
      EXPECT_EQ(glyph[2 * row + 1], 0);
    }
    return rows;
  }

  CvgraphLibrary library_;
};

TEST_F(BuiltInFontTest, GlyphsHaveTheShapesOfCodePage437) {
  for (uint8_t row : Rows(Glyph(0xDB))) EXPECT_EQ(row, 0xFF);
  // A vertical stroke: the same columns on every row.
  const std::array<uint8_t, 8> stroke = Rows(Glyph(0xB3));
  EXPECT_NE(stroke[0], 0);
  for (uint8_t row : stroke) EXPECT_EQ(row, stroke[0]);
  EXPECT_NE(Rows(Glyph(0x01)), Rows8{});
  EXPECT_NE(Rows(Glyph(0x03)), Rows8{});
  EXPECT_NE(Rows(Glyph('A')), Rows(Glyph('B')));
}

TEST_F(BuiltInFontTest, OnlyTheSpacesAndTheCodesTheFaceLacksAreBlank) {
  std::vector<int> blank;
  for (int code = 0; code < 256; ++code)
    if (Rows(Glyph(code)) == Rows8{}) blank.push_back(code);
  EXPECT_EQ(blank, std::vector<int>({0x00, 0x20, 0x9E, 0xA9, 0xEC, 0xEF, 0xF0, 0xFF}));
}

TEST_F(BuiltInFontTest, CharactersOutsideTheFontAndANullBufferGiveZero) {
  uint8_t buffer[16] = {};
  EXPECT_EQ(QL_GSC(library_, gscGetBitMap)(256, 0, buffer), 0);
  EXPECT_EQ(QL_GSC(library_, gscGetBitMap)(-1, 0, buffer), 0);
  EXPECT_EQ(QL_GSC(library_, gscGetBitMap)('A', 0, nullptr), 0);
  for (uint8_t byte : buffer) EXPECT_EQ(byte, 0);
}

}  // namespace
}  // namespace ql::gsc::test
