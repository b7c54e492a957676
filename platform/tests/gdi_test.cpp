#include "platform/gdi.h"

#include <gtest/gtest.h>

#include "platform/errors.h"

namespace ql::platform::test {

namespace {

class GdiTest : public ::testing::Test {
 protected:
  void TearDown() override { ql::SetScreenDpi(0); }
};

TEST_F(GdiTest, ScreenContextReportsTheScreenResolution) {
  HDC screen = GetDC(nullptr);
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(GetDeviceCaps(screen, LOGPIXELSX), 96);
  EXPECT_EQ(GetDeviceCaps(screen, LOGPIXELSY), 96);
  EXPECT_EQ(GetDeviceCaps(screen, 0), 0);

  ql::SetScreenDpi(144);
  EXPECT_EQ(GetDeviceCaps(screen, LOGPIXELSX), 144);
  EXPECT_EQ(GetDeviceCaps(screen, LOGPIXELSY), 144);
  ql::SetScreenDpi(0);
  EXPECT_EQ(GetDeviceCaps(screen, LOGPIXELSY), 96);
  EXPECT_EQ(ReleaseDC(nullptr, screen), 1);
}

TEST_F(GdiTest, UnknownContextsAndWindowsAreRefused) {
  int local = 0;
  HDC bogus = reinterpret_cast<HDC>(&local);
  EXPECT_EQ(GetDeviceCaps(bogus, LOGPIXELSX), 0);
  EXPECT_EQ(GetDeviceCaps(nullptr, LOGPIXELSX), 0);
  EXPECT_EQ(ReleaseDC(nullptr, bogus), 0);
  EXPECT_EQ(GetDC(reinterpret_cast<HWND>(&local)), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
}

}  // namespace

}  // namespace ql::platform::test
