// The back buffer: a memory context and the bitmap of the client size
// selected into it, made again for every size.
#include <wx/frame.h>

#include "gui/memorydc.h"
#include "testing/gui/guitest.h"

namespace ql::gui::test {
namespace {

using MemoryDcTest = ql::testing::GuiTest;

constexpr COLORREF kRed = RGB(255, 0, 0);

bool Draws(HDC dc, int x, int y) {
  HBRUSH red = CreateSolidBrush(kRed);
  const RECT cell{x, y, x + 1, y + 1};
  FillRect(dc, &cell, red);
  DeleteObject(red);
  return GetPixel(dc, x, y) == kRed;
}

TEST_F(MemoryDcTest, RecreateMakesAContextWithABitmapOfTheRectangle) {
  HDC screen = CreateCompatibleDC(nullptr);
  MemoryDC buffer;
  buffer.Recreate(screen, RECT{0, 0, 40, 30});
  ASSERT_NE(buffer.Dc(), nullptr);
  ASSERT_NE(buffer.Bitmap(), nullptr);
  EXPECT_TRUE(Draws(buffer.Dc(), 39, 29));
  EXPECT_EQ(GetPixel(buffer.Dc(), 40, 29), CLR_INVALID);
  // Again for a larger size: the old bitmap is gone, the new one selected.
  const HBITMAP old = buffer.Bitmap();
  buffer.Recreate(screen, RECT{0, 0, 80, 60});
  EXPECT_NE(buffer.Bitmap(), old);
  EXPECT_FALSE(DeleteObject(old));
  EXPECT_TRUE(Draws(buffer.Dc(), 79, 59));
  DeleteDC(screen);
}

TEST_F(MemoryDcTest, TheBitmapIsSelectedWhicheverComesFirst) {
  HDC screen = CreateCompatibleDC(nullptr);
  {
    MemoryDC bitmapFirst;
    bitmapFirst.CreateBitmap(screen, RECT{0, 0, 10, 10});
    EXPECT_EQ(bitmapFirst.Dc(), nullptr);
    bitmapFirst.CreateDC(screen);
    EXPECT_TRUE(Draws(bitmapFirst.Dc(), 9, 9));
    // Without its bitmap the context draws on its stand-in only.
    bitmapFirst.DeleteBitmap();
    EXPECT_EQ(bitmapFirst.Bitmap(), nullptr);
    EXPECT_EQ(GetPixel(bitmapFirst.Dc(), 9, 9), CLR_INVALID);
  }
  {
    MemoryDC contextFirst;
    contextFirst.CreateDC(screen);
    contextFirst.CreateBitmap(screen, RECT{5, 5, 15, 15});
    EXPECT_TRUE(Draws(contextFirst.Dc(), 9, 9));
    // Nothing for a null context.
    MemoryDC none;
    none.CreateBitmap(nullptr, RECT{0, 0, 10, 10});
    EXPECT_EQ(none.Bitmap(), nullptr);
  }
  DeleteDC(screen);
}

}  // namespace
}  // namespace ql::gui::test
