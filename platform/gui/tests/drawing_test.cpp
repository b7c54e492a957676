// Drawing through the backend: memory contexts and bitmaps, blocks, brushes,
// clip rectangles, text on an advance table, fonts and wrapped contexts.
#include <wx/dcmemory.h>

#include <utility>
#include <vector>

#include "platform/errors.h"
#include "platform/gdi.h"
#include "platformgui/wrapdc.h"
#include "testing/gui/guitest.h"

namespace ql::gui::test {
namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);

// A memory context with a bitmap of its own, freed with the test.
class DrawingTest : public ql::testing::GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    dc_ = CreateCompatibleDC(nullptr);
    ASSERT_NE(dc_, nullptr);
    bitmap_ = CreateCompatibleBitmap(dc_, kWidth, kHeight);
    ASSERT_NE(bitmap_, nullptr);
    oldBitmap_ = static_cast<HBITMAP>(SelectObject(dc_, bitmap_));
    ASSERT_NE(oldBitmap_, nullptr);
  }
  void TearDown() override {
    SelectObject(dc_, oldBitmap_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
    GuiTest::TearDown();
  }
  void Fill(const RECT& rect, COLORREF colour) {
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc_, &rect, brush);
    DeleteObject(brush);
  }
  // Pixels of the rectangle that differ from the colour.
  int InkIn(int left, int top, int right, int bottom, COLORREF background) {
    int ink = 0;
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < right; ++x)
        if (GetPixel(dc_, x, y) != background) ++ink;
    return ink;
  }

  static constexpr int kWidth = 200;
  static constexpr int kHeight = 60;
  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HBITMAP oldBitmap_ = nullptr;
};

TEST_F(DrawingTest, ABitmapStartsBlackAndFillsExactPixels) {
  EXPECT_EQ(GetPixel(dc_, 0, 0), kBlack);
  Fill(RECT{10, 5, 20, 15}, kRed);
  // Left and top inside, right and bottom outside.
  EXPECT_EQ(GetPixel(dc_, 10, 5), kRed);
  EXPECT_EQ(GetPixel(dc_, 19, 14), kRed);
  EXPECT_EQ(GetPixel(dc_, 20, 14), kBlack);
  EXPECT_EQ(GetPixel(dc_, 19, 15), kBlack);
  EXPECT_EQ(GetPixel(dc_, 9, 5), kBlack);
  EXPECT_EQ(GetPixel(dc_, 10, 4), kBlack);
  EXPECT_EQ(GetPixel(dc_, kWidth, 0), CLR_INVALID);
}

TEST_F(DrawingTest, BlocksCopyBetweenContextsAndFill) {
  Fill(RECT{0, 0, 4, 4}, kGreen);
  HDC other = CreateCompatibleDC(dc_);
  HBITMAP otherBitmap = CreateCompatibleBitmap(dc_, 10, 10);
  HGDIOBJ previous = SelectObject(other, otherBitmap);
  ASSERT_TRUE(BitBlt(other, 3, 3, 4, 4, dc_, 0, 0, SRCCOPY));
  EXPECT_EQ(GetPixel(other, 3, 3), kGreen);
  EXPECT_EQ(GetPixel(other, 6, 6), kGreen);
  EXPECT_EQ(GetPixel(other, 7, 7), kBlack);
  EXPECT_EQ(GetPixel(other, 2, 3), kBlack);

  // A bitmap is in one context at a time.
  EXPECT_EQ(SelectObject(dc_, otherBitmap), nullptr);
  // One still selected is not deleted.
  EXPECT_FALSE(DeleteObject(otherBitmap));

  ASSERT_TRUE(BitBlt(other, 0, 0, 2, 2, nullptr, 0, 0, WHITENESS));
  EXPECT_EQ(GetPixel(other, 1, 1), kWhite);
  HBRUSH blue = CreateSolidBrush(kBlue);
  HGDIOBJ oldBrush = SelectObject(other, blue);
  ASSERT_TRUE(BitBlt(other, 8, 8, 2, 2, nullptr, 0, 0, PATCOPY));
  EXPECT_EQ(GetPixel(other, 9, 9), kBlue);
  SelectObject(other, oldBrush);
  EXPECT_TRUE(DeleteObject(blue));

  SelectObject(other, previous);
  EXPECT_TRUE(DeleteObject(otherBitmap));
  EXPECT_TRUE(DeleteDC(other));
}

TEST_F(DrawingTest, StretchingScalesTheBlock) {
  Fill(RECT{0, 0, 2, 2}, kRed);
  for (int mode : {COLORONCOLOR, HALFTONE}) {
    Fill(RECT{100, 0, 120, 20}, kBlack);
    SetStretchBltMode(dc_, mode);
    ASSERT_TRUE(StretchBlt(dc_, 100, 0, 8, 8, dc_, 0, 0, 2, 2, SRCCOPY)) << mode;
    EXPECT_EQ(GetPixel(dc_, 103, 3), kRed) << mode;
    EXPECT_EQ(GetPixel(dc_, 110, 3), kBlack) << mode;
  }
}

TEST_F(DrawingTest, TheClipRectangleLimitsDrawing) {
  HRGN region = CreateRectRgn(10, 10, 20, 20);
  EXPECT_EQ(SelectClipRgn(dc_, region), SIMPLEREGION);
  // The region was copied: it can go.
  EXPECT_TRUE(DeleteObject(region));
  EXPECT_EQ(IntersectClipRect(dc_, 15, 0, 100, 100), SIMPLEREGION);
  RECT box{};
  EXPECT_EQ(GetClipBox(dc_, &box), SIMPLEREGION);
  EXPECT_EQ(box.left, 15);
  EXPECT_EQ(box.right, 20);
  Fill(RECT{0, 0, 50, 50}, kRed);
  EXPECT_EQ(GetPixel(dc_, 15, 10), kRed);
  EXPECT_EQ(GetPixel(dc_, 19, 19), kRed);
  EXPECT_EQ(GetPixel(dc_, 14, 10), kBlack);
  EXPECT_EQ(GetPixel(dc_, 20, 10), kBlack);
  EXPECT_EQ(GetPixel(dc_, 15, 20), kBlack);
  // A text call's background, without text and with a blank, stays inside
  // the clip as well.
  const RECT wide{0, 0, 50, 50};
  for (const auto& [text, colour] : {std::pair<const char16_t*, COLORREF>{nullptr, kGreen}, {u" ", kBlue}}) {
    SetBkColor(dc_, colour);
    ASSERT_TRUE(ExtTextOutW(dc_, 0, 0, ETO_OPAQUE, &wide, text, text ? 1 : 0, nullptr));
    EXPECT_EQ(GetPixel(dc_, 15, 10), colour);
    EXPECT_EQ(GetPixel(dc_, 19, 19), colour);
    EXPECT_EQ(GetPixel(dc_, 14, 10), kBlack);
    EXPECT_EQ(GetPixel(dc_, 20, 10), kBlack);
    EXPECT_EQ(GetPixel(dc_, 15, 20), kBlack);
  }
  EXPECT_EQ(IntersectClipRect(dc_, 40, 40, 50, 50), NULLREGION);
  EXPECT_EQ(SelectClipRgn(dc_, nullptr), SIMPLEREGION);
  Fill(RECT{0, 0, 5, 5}, kBlue);
  EXPECT_EQ(GetPixel(dc_, 0, 0), kBlue);
}

// A font of a cell of the height and, when given, the width.
HFONT CellFont(int cellHeight, const char16_t* face, int cellWidth = 0) {
  LOGFONTW logFont{};
  logFont.lfHeight = cellHeight;
  logFont.lfWidth = cellWidth;
  std::u16string(face).copy(logFont.lfFaceName, LF_FACESIZE - 1);
  return CreateFontIndirectW(&logFont);
}

TEST_F(DrawingTest, TextSitsInItsCellsOnTheAdvanceTable) {
  HFONT font = CellFont(20, u"");
  ASSERT_NE(font, nullptr);
  HGDIOBJ oldFont = SelectObject(dc_, font);
  TEXTMETRICW metrics{};
  ASSERT_TRUE(GetTextMetricsW(dc_, &metrics));
  SetTextColor(dc_, kWhite);
  SetBkColor(dc_, kBlue);
  // Cells 20 pixels apart, wider than the glyphs: each glyph stays in its
  // cell, and the gaps between show the background.
  const INT advances[] = {20, 20, 20};
  const RECT row{0, 0, 60, metrics.tmHeight};
  ASSERT_TRUE(ExtTextOutW(dc_, 0, 0, ETO_OPAQUE | ETO_CLIPPED, &row, u"H_H", 3, advances));
  EXPECT_GT(InkIn(0, 0, 20, metrics.tmHeight, kBlue), 0);
  EXPECT_GT(InkIn(40, 0, 60, metrics.tmHeight, kBlue), 0);
  EXPECT_EQ(InkIn(metrics.tmAveCharWidth + 2, 0, 20, metrics.tmHeight, kBlue), 0);
  // The opaque rectangle is the background colour where no glyph is.
  EXPECT_EQ(GetPixel(dc_, 59, 0), kBlue);
  EXPECT_EQ(GetPixel(dc_, 60, 0), kBlack);

  // Clipped: nothing past the rectangle, even of a glyph that starts in it.
  Fill(RECT{0, 30, kWidth, kHeight}, kBlack);
  const RECT half{0, 30, 25, 30 + metrics.tmHeight};
  ASSERT_TRUE(ExtTextOutW(dc_, 0, 30, ETO_CLIPPED, &half, u"HHH", 3, advances));
  EXPECT_GT(InkIn(0, 30, 25, 30 + metrics.tmHeight, kBlack), 0);
  EXPECT_EQ(InkIn(25, 30, kWidth, kHeight, kBlack), 0);

  // Transparent background mode leaves what is behind the glyphs.
  Fill(RECT{100, 0, kWidth, 30}, kGreen);
  SetBkMode(dc_, TRANSPARENT);
  ASSERT_TRUE(ExtTextOutW(dc_, 100, 0, 0, nullptr, u"H", 1, advances));
  EXPECT_EQ(GetPixel(dc_, 119, 0), kGreen);
  SelectObject(dc_, oldFont);
  EXPECT_TRUE(DeleteObject(font));
}

// A row of text on an opaque background looks exactly as the same glyphs
// drawn over that background filled beforehand, however it is drawn: its
// first time and again, in other colours, clipped, with cells too narrow
// for their glyphs, in a face made wider or narrower.
TEST_F(DrawingTest, OpaqueTextLooksAsItsGlyphsOverTheirBackground) {
  struct Case {
    int cellHeight;
    int cellWidth;  // 0: the face's own
    COLORREF text;
    COLORREF back;
    int narrower;  // pixels taken off each advance
    int clipRight;  // 0: no clip
  };
  const Case cases[] = {{16, 0, kWhite, kBlue, 0, 0},
                        {16, 0, RGB(255, 255, 0), kBlack, 0, 0},
                        {20, 0, RGB(0, 205, 0), RGB(40, 40, 40), 0, 0},
                        {16, 0, kWhite, kBlue, 0, 37},
                        {20, 0, kWhite, kRed, 5, 0},
                        {16, 8, kWhite, kBlue, 0, 0},
                        {16, 11, RGB(255, 255, 0), kBlack, 0, 0}};
  const std::u16string text = u"Wg|q_@jH(),;M~";
  for (const Case& test : cases) {
    SCOPED_TRACE(::testing::Message() << "cell " << test.cellHeight << "x" << test.cellWidth << " narrower "
                                      << test.narrower << " clip " << test.clipRight);
    HFONT font = CellFont(test.cellHeight, u"DejaVu Sans Mono", test.cellWidth);
    HGDIOBJ oldFont = SelectObject(dc_, font);
    TEXTMETRICW metrics{};
    ASSERT_TRUE(GetTextMetricsW(dc_, &metrics));
    const int advance = metrics.tmAveCharWidth - test.narrower;
    std::vector<INT> advances(text.size(), advance);
    const int width = advance * static_cast<int>(text.size());
    ASSERT_LT(width, kWidth);
    ASSERT_LE(3 * metrics.tmHeight, kHeight);
    Fill(RECT{0, 0, kWidth, kHeight}, kBlack);
    if (test.clipRight) IntersectClipRect(dc_, 0, 0, test.clipRight, kHeight);
    SetTextColor(dc_, test.text);
    // The background first, then the glyphs over it.
    Fill(RECT{0, 0, width, metrics.tmHeight}, test.back);
    SetBkMode(dc_, TRANSPARENT);
    ASSERT_TRUE(ExtTextOutW(dc_, 0, 0, 0, nullptr, text.data(), static_cast<UINT>(text.size()), advances.data()));
    // Glyphs on their own opaque background, twice.
    SetBkMode(dc_, OPAQUE);
    SetBkColor(dc_, test.back);
    for (int copy = 1; copy <= 2; ++copy) {
      const RECT row{0, copy * metrics.tmHeight, width, (copy + 1) * metrics.tmHeight};
      ASSERT_TRUE(ExtTextOutW(dc_, 0, row.top, ETO_OPAQUE, &row, text.data(), static_cast<UINT>(text.size()),
                              advances.data()));
    }
    SelectClipRgn(dc_, nullptr);
    for (int copy = 1; copy <= 2; ++copy) {
      int differing = 0;
      for (int y = 0; y < metrics.tmHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
          if (GetPixel(dc_, x, y) != GetPixel(dc_, x, y + copy * metrics.tmHeight)) ++differing;
      EXPECT_EQ(differing, 0) << "drawing " << copy;
      EXPECT_GT(InkIn(0, copy * metrics.tmHeight, width, (copy + 1) * metrics.tmHeight, test.back), 0);
    }
    SelectObject(dc_, oldFont);
    EXPECT_TRUE(DeleteObject(font));
  }
}

TEST_F(DrawingTest, FontsHaveTheCellAskedForAndTheFaceChosen) {
  for (int cell : {12, 20, 33}) {
    HFONT font = CellFont(cell, u"DejaVu Sans Mono");
    HGDIOBJ old = SelectObject(dc_, font);
    TEXTMETRICW metrics{};
    ASSERT_TRUE(GetTextMetricsW(dc_, &metrics));
    EXPECT_LE(metrics.tmHeight, cell);
    EXPECT_GE(metrics.tmHeight, cell - 2);
    EXPECT_EQ(metrics.tmAscent + metrics.tmDescent, metrics.tmHeight);
    // Fixed pitch, outline: the pitch flag is clear.
    EXPECT_EQ(metrics.tmPitchAndFamily & (TMPF_TRUETYPE | TMPF_FIXED_PITCH), TMPF_TRUETYPE);
    SelectObject(dc_, old);
    DeleteObject(font);
  }

  // A character height: the cell is taller than the character.
  LOGFONTW logFont{};
  logFont.lfHeight = -16;
  logFont.lfWeight = FW_BOLD;
  HFONT character = CreateFontIndirectW(&logFont);
  HGDIOBJ old = SelectObject(dc_, character);
  TEXTMETRICW metrics{};
  ASSERT_TRUE(GetTextMetricsW(dc_, &metrics));
  EXPECT_GT(metrics.tmHeight, 16);
  EXPECT_EQ(metrics.tmWeight, FW_BOLD);
  char16_t face[LF_FACESIZE] = {};
  EXPECT_GT(GetTextFaceW(dc_, LF_FACESIZE, face), 0);
  EXPECT_EQ(std::u16string(face), u"DejaVu Sans Mono");
  SelectObject(dc_, old);
  DeleteObject(character);

  // fontconfig stands a metric twin in for a face it lacks; a proportional
  // face sets the pitch flag, as Windows does.
  const struct {
    const char16_t* asked;
    const char16_t* chosen;
    bool fixed;
  } faces[] = {{u"Courier New", u"Liberation Mono", true}, {u"DejaVu Sans", u"DejaVu Sans", false}};
  for (const auto& entry : faces) {
    HFONT font = CellFont(20, entry.asked);
    old = SelectObject(dc_, font);
    ASSERT_TRUE(GetTextFaceW(dc_, LF_FACESIZE, face));
    EXPECT_EQ(std::u16string(face), entry.chosen);
    ASSERT_TRUE(GetTextMetricsW(dc_, &metrics));
    EXPECT_EQ((metrics.tmPitchAndFamily & TMPF_FIXED_PITCH) == 0, entry.fixed);
    SelectObject(dc_, old);
    DeleteObject(font);
  }
}

TEST_F(DrawingTest, StaleAndForeignHandlesAreRefused) {
  HBRUSH brush = CreateSolidBrush(kRed);
  ASSERT_TRUE(DeleteObject(brush));
  const RECT rect{0, 0, 1, 1};
  EXPECT_EQ(FillRect(dc_, &rect, brush), 0);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  int local = 0;
  EXPECT_EQ(SelectObject(reinterpret_cast<HDC>(&local), GetStockObject(WHITE_BRUSH)), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  // Stock objects stay.
  EXPECT_FALSE(DeleteObject(GetStockObject(BLACK_BRUSH)));
  // A hollow brush paints nothing.
  FillRect(dc_, &rect, static_cast<HBRUSH>(GetStockObject(NULL_BRUSH)));
  EXPECT_EQ(GetPixel(dc_, 0, 0), kBlack);
  // The selected brush is the one SelectObject replaced.
  HBRUSH green = CreateSolidBrush(kGreen);
  EXPECT_EQ(SelectObject(dc_, green), GetStockObject(WHITE_BRUSH));
  EXPECT_FALSE(DeleteObject(green));
  EXPECT_EQ(SelectObject(dc_, GetStockObject(WHITE_BRUSH)), green);
  EXPECT_TRUE(DeleteObject(green));
}

TEST_F(DrawingTest, ContextsAreTheGuiThreads) {
  HDC fromThread = nullptr;
  COLORREF pixel = 0;
  DWORD error = 0;
  std::thread other([&] {
    fromThread = CreateCompatibleDC(nullptr);
    pixel = GetPixel(dc_, 0, 0);
    error = GetLastError();
  });
  other.join();
  EXPECT_EQ(fromThread, nullptr);
  EXPECT_EQ(pixel, CLR_INVALID);
  EXPECT_EQ(error, ERROR_ACCESS_DENIED);
}

TEST_F(DrawingTest, AWrappedContextDrawsIntoItsOwnersContext) {
  wxBitmap bitmap(10, 10, 24);
  wxMemoryDC memory(bitmap);
  memory.SetBackground(*wxBLACK_BRUSH);
  memory.Clear();
  {
    const WrappedDC wrapped(memory);
    ASSERT_NE(wrapped.Handle(), nullptr);
    HBRUSH red = CreateSolidBrush(kRed);
    const RECT rect{2, 2, 5, 5};
    EXPECT_EQ(FillRect(wrapped.Handle(), &rect, red), 1);
    DeleteObject(red);
    EXPECT_EQ(GetPixel(wrapped.Handle(), 3, 3), kRed);
  }
  wxColour colour;
  ASSERT_TRUE(memory.GetPixel(3, 3, &colour));
  EXPECT_EQ(colour, *wxRED);
}

}  // namespace
}  // namespace ql::gui::test
