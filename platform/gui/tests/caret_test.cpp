// The caret on a host window's pixels, and the wait pointer.
#include <gdk/gdk.h>
#include <wx/cursor.h>

#include "hostwindowtesting.h"
#include "platform/errors.h"
#include "testing/gui/capture.h"

namespace ql::gui::test {
namespace {

constexpr uint32_t kRed = 0xFF0000;
constexpr uint32_t kCyan = 0x00FFFF;

// Paints the window's top left 60 by 60 pixels red before each test, so that a shown caret, which
// inverts, reads as cyan: 0xFF0000 xor 0xFFFFFF is 0x00FFFF.
class CaretTest : public HostWindowTest {
 protected:
  void SetUp() override {
    HostWindowTest::SetUp();
    // A fatal failure in the base SetUp returns from that function alone, so it has to be asked
    // for here.
    if (HasFatalFailure()) return;
    HDC dc = GetDC(Handle());
    ASSERT_NE(dc, nullptr);
    const RECT all{0, 0, 60, 60};
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    FillRect(dc, &all, red);
    DeleteObject(red);
    ReleaseDC(Handle(), dc);
  }
  // Captures the window anew at each call, so it shows the effect of the call just before.
  uint32_t Pixel(int x, int y) const { return ql::testing::PixelAt(ql::testing::CaptureWindow(Handle()), x, y); }
};

TEST_F(CaretTest, AShownCaretInvertsItsBlockAndHidesAreCounted) {
  ASSERT_TRUE(CreateCaret(Handle(), nullptr, 2, 10));
  ASSERT_TRUE(SetCaretPos(20, 30));
  EXPECT_EQ(Pixel(20, 30), kRed) << "a new caret starts hidden";
  ASSERT_TRUE(ShowCaret(Handle()));
  EXPECT_EQ(Pixel(20, 30), kCyan);
  // The 2 by 10 block at (20, 30) covers columns 20 to 21 and rows 30 to 39. This is its last
  // pixel; the next two lie just outside.
  EXPECT_EQ(Pixel(21, 39), kCyan);
  EXPECT_EQ(Pixel(22, 30), kRed);
  EXPECT_EQ(Pixel(20, 40), kRed);
  // Moved while shown: off the old place, on at the new one.
  ASSERT_TRUE(SetCaretPos(5, 5));
  EXPECT_EQ(Pixel(20, 30), kRed);
  EXPECT_EQ(Pixel(5, 5), kCyan);
  POINT at{};
  ASSERT_TRUE(GetCaretPos(&at));
  EXPECT_EQ(at.x, 5);
  EXPECT_EQ(at.y, 5);
  // Two hides need two shows.
  ASSERT_TRUE(HideCaret(Handle()));
  // A null window means the caret's own, and this hide counts like the first: one show leaves the
  // count at one and the caret still off.
  ASSERT_TRUE(HideCaret(nullptr));
  EXPECT_EQ(Pixel(5, 5), kRed);
  ASSERT_TRUE(ShowCaret(Handle()));
  EXPECT_EQ(Pixel(5, 5), kRed);
  ASSERT_TRUE(ShowCaret(Handle()));
  EXPECT_EQ(Pixel(5, 5), kCyan);
  // Only the owner shows it; a second caret replaces the first.
  SetLastError(0);
  EXPECT_FALSE(HideCaret(reinterpret_cast<HWND>(static_cast<uintptr_t>(0x1234))));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  ASSERT_TRUE(CreateCaret(Handle(), nullptr, 0, 0));
  EXPECT_EQ(Pixel(5, 5), kRed) << "the old caret was taken off";
  ASSERT_TRUE(ShowCaret(nullptr));
  // The new caret starts at (0, 0), not at the (5, 5) of the one it replaced.
  EXPECT_EQ(Pixel(0, 0), kCyan);
  EXPECT_EQ(Pixel(1, 0), kRed) << "a caret of no size is one pixel";
  ASSERT_TRUE(DestroyCaret());
  EXPECT_EQ(Pixel(0, 0), kRed);
  EXPECT_FALSE(DestroyCaret());
  EXPECT_FALSE(ShowCaret(Handle()));
  EXPECT_FALSE(SetCaretPos(1, 1));
}

TEST_F(CaretTest, CaretsOfNoWindowOrOfABitmapAreRefused) {
  SetLastError(0);
  EXPECT_FALSE(CreateCaret(nullptr, nullptr, 2, 10));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
  HDC screen = GetDC(nullptr);
  HBITMAP picture = CreateCompatibleBitmap(screen, 2, 10);
  ReleaseDC(nullptr, screen);
  EXPECT_FALSE(CreateCaret(Handle(), picture, 2, 10));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  // The refused bitmap is still the test's own to delete.
  DeleteObject(picture);
  EXPECT_FALSE(GetCaretPos(nullptr));
}

TEST_F(CaretTest, TheWaitPointerIsTheToolkitsBusyShape) {
  const HCURSOR wait = LoadCursorW(nullptr, IDC_WAIT);
  ASSERT_NE(wait, nullptr);
  const HCURSOR arrow = LoadCursorW(nullptr, IDC_ARROW);
  SetCursor(arrow);
  // SetCursor returns the pointer that was set before, which shows that the arrow was in place.
  EXPECT_EQ(SetCursor(wait), arrow);
  const wxCursor shown = Window()->GetCursor();
  ASSERT_TRUE(shown.IsOk());
  EXPECT_EQ(gdk_cursor_get_cursor_type(shown.GetCursor()), GDK_WATCH);
  EXPECT_EQ(SetCursor(arrow), wait);
  EXPECT_EQ(gdk_cursor_get_cursor_type(Window()->GetCursor().GetCursor()), GDK_LEFT_PTR);
}

}  // namespace
}  // namespace ql::gui::test
