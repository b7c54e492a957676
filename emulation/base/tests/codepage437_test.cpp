// The code page 437 upper half that the character terminals' extended sets
// start from, and a module's patched copy of part of it.
#include "emulbase/codepage437.h"

#include <gtest/gtest.h>

namespace ql::emulbase::test {
namespace {

TEST(CodePage437, LandmarksOfTheUpperHalf) {
  const struct {
    uint16_t code;
    uint16_t image;
  } kLandmarks[] = {
      {0x80, 0x00C7}, {0x9B, 0x00A2}, {0xB0, 0x2591}, {0xB3, 0x2502}, {0xC4, 0x2500}, {0xC9, 0x2554},
      {0xDB, 0x2588}, {0xE0, 0x03B1}, {0xE3, 0x03C0}, {0xF8, 0x00B0}, {0xFE, 0x25A0}, {0xFF, 0x00A0},
  };
  for (const auto& landmark : kLandmarks)
    EXPECT_EQ(kCodePage437UpperHalf[landmark.code - kCodePage437First], landmark.image) << landmark.code;
}

TEST(CodePage437, APatchedCopyTakesItsExceptionsInItsRange) {
  constexpr CodeImage kExceptions[] = {{0x88, 0x00E8}, {0xFA, 0x002E}, {0x7F, 0x1234}, {0xFF, 0x4321}};
  constexpr auto codes = CodePage437Codes<127>(0x80, kExceptions);
  EXPECT_EQ(codes[0x88 - 0x80], 0x00E8);
  EXPECT_EQ(codes[0xFA - 0x80], 0x002E);
  EXPECT_EQ(codes[0x89 - 0x80], 0x00EB) << "codes without an exception keep code page 437";
  EXPECT_EQ(codes[0xFE - 0x80], 0x25A0) << "0xFF lies outside the 127 codes";
  constexpr auto upper = CodePage437Codes<32>(0xE0, kExceptions);
  EXPECT_EQ(upper[0], 0x03B1);
  EXPECT_EQ(upper[0xFF - 0xE0], 0x4321);
}

}  // namespace
}  // namespace ql::emulbase::test
