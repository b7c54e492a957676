/*
 * Checks the screen device context, its resolution and the rounding of MulDiv. The resolution is a
 * setting shared by the whole process, which the fixture puts back after each of its tests; the
 * MulDiv table needs no fixture.
 */
#include "platform/gdi.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "platform/errors.h"

namespace ql::platform::test {

namespace {

class GdiTest : public ::testing::Test {
 protected:
  // Zero brings back the default of 96, so a test that stops early leaves no other resolution to
  // the next one.
  void TearDown() override { ql::SetScreenDpi(0); }
};

TEST_F(GdiTest, ScreenContextReportsTheScreenResolution) {
  HDC screen = GetDC(nullptr);
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(GetDeviceCaps(screen, LOGPIXELSX), 96);
  EXPECT_EQ(GetDeviceCaps(screen, LOGPIXELSY), 96);
  EXPECT_EQ(GetDeviceCaps(screen, 0), 0);

  // The context obtained before the change reports the new value, so the resolution is not fixed
  // at GetDC.
  ql::SetScreenDpi(144);
  EXPECT_EQ(GetDeviceCaps(screen, LOGPIXELSX), 144);
  EXPECT_EQ(GetDeviceCaps(screen, LOGPIXELSY), 144);
  ql::SetScreenDpi(0);
  EXPECT_EQ(GetDeviceCaps(screen, LOGPIXELSY), 96);
  EXPECT_EQ(ReleaseDC(nullptr, screen), 1);
}

// The product is formed in full before the division: 0x40000000 * 4 / 8 passes through 2^32 and
// still gives 0x20000000. A zero denominator and a quotient beyond 32 bits both give -1, while
// -2^31 still fits.
TEST(MulDivTest, ScalesWithA64BitProductAndRoundsHalfAwayFromZero) {
  const struct {
    int number, numerator, denominator, result;
  } cases[] = {
      {10, 400, 220, 18},           // 18.18
      {5, 3, 2, 8},                 // 7.5 rounds up
      {-5, 3, 2, -8},               // -7.5 rounds away from zero
      {5, -3, -2, 8},
      {7, 1, 3, 2},                 // 2.33
      {8, 1, 3, 3},                 // 2.67
      {0x40000000, 8, 4, -1},       // 2^31: beyond 32 bits
      {0x40000000, 4, 8, 0x20000000},
      {-0x40000000, 8, 4, INT32_MIN},
      {1 << 30, 1 << 30, 1 << 30, 1 << 30},  // the product needs 61 bits
      {12, 34, 0, -1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(MulDiv(c.number, c.numerator, c.denominator), c.result)
        << c.number << " * " << c.numerator << " / " << c.denominator;
}

TEST_F(GdiTest, UnknownContextsAndWindowsAreRefused) {
  int local = 0;
  // A valid address that GetDC never returned, so a check for null alone would let it through.
  HDC bogus = reinterpret_cast<HDC>(&local);
  EXPECT_EQ(GetDeviceCaps(bogus, LOGPIXELSX), 0);
  EXPECT_EQ(GetDeviceCaps(nullptr, LOGPIXELSX), 0);
  EXPECT_EQ(ReleaseDC(nullptr, bogus), 0);
  EXPECT_EQ(GetDC(reinterpret_cast<HWND>(&local)), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
}

}  // namespace

}  // namespace ql::platform::test
