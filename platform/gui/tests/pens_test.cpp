// Pens through the backend: lines are exact pixel rectangles with the
// end-point rule, whatever their direction and width; polylines, outlined
// rectangles, filled polygons and single pixels; stock pens; bitmaps from
// device-independent bits; and the count of text calls that tests of
// painters read.
#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/errors.h"
#include "platform/gdi.h"
#include "platform/guiwindows.h"
#include "platformgui/drawcounts.h"
#include "testing/gui/guitest.h"

namespace ql::gui::test {
namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

// A pixel's x and y.
using Pixel = std::pair<int, int>;

class PenTest : public ql::testing::GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    dc_ = CreateCompatibleDC(nullptr);
    ASSERT_NE(dc_, nullptr);
    bitmap_ = CreateCompatibleBitmap(dc_, kSize, kSize);
    ASSERT_NE(bitmap_, nullptr);
    oldBitmap_ = SelectObject(dc_, bitmap_);
  }
  void TearDown() override {
    SelectObject(dc_, oldBitmap_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
    GuiTest::TearDown();
  }
  void Clear() { ASSERT_TRUE(BitBlt(dc_, 0, 0, kSize, kSize, nullptr, 0, 0, BLACKNESS)); }
  // The pixels in the colour, as (x, y) pairs in reading order.
  std::vector<Pixel> PixelsOf(COLORREF colour) {
    std::vector<Pixel> found;
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x)
        if (GetPixel(dc_, x, y) == colour) found.emplace_back(x, y);
    return found;
  }
  // The pixels of the rectangle (right and bottom outside), in reading order.
  static std::vector<Pixel> Block(int left, int top, int right, int bottom) {
    std::vector<Pixel> block;
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < right; ++x) block.emplace_back(x, y);
    return block;
  }

  static constexpr int kSize = 40;
  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ oldBitmap_ = nullptr;
};

TEST_F(PenTest, LinesAreExactRectanglesWithoutTheirEndPoint) {
  const struct {
    int width;
    POINT from;
    POINT to;
    std::vector<Pixel> pixels;
  } cases[] = {
      // Rightwards and leftwards: the start drawn, the end not.
      {1, {5, 10}, {12, 10}, Block(5, 10, 12, 11)},
      {1, {12, 10}, {5, 10}, Block(6, 10, 13, 11)},
      {1, {7, 3}, {7, 9}, Block(7, 3, 8, 9)},
      {1, {7, 9}, {7, 3}, Block(7, 4, 8, 10)},
      // Wider pens: width / 2 pixels above or left of the line.
      {2, {5, 10}, {12, 10}, Block(5, 9, 12, 11)},
      {3, {20, 5}, {20, 15}, Block(19, 5, 22, 15)},
      // A line of no length draws nothing.
      {1, {4, 4}, {4, 4}, {}},
      // A slanted line steps pixel by pixel and leaves its end out.
      {1, {2, 2}, {6, 6}, {{2, 2}, {3, 3}, {4, 4}, {5, 5}}},
  };
  for (const auto& line : cases) {
    SCOPED_TRACE(::testing::Message() << "width " << line.width << " from " << line.from.x << "," << line.from.y
                                      << " to " << line.to.x << "," << line.to.y);
    Clear();
    HPEN pen = CreatePen(PS_SOLID, line.width, kRed);
    ASSERT_NE(pen, nullptr);
    const HGDIOBJ old = SelectObject(dc_, pen);
    ASSERT_NE(old, nullptr);
    ASSERT_TRUE(MoveToEx(dc_, line.from.x, line.from.y, nullptr));
    ASSERT_TRUE(LineTo(dc_, line.to.x, line.to.y));
    EXPECT_EQ(PixelsOf(kRed), line.pixels);
    // The end is the new current position.
    POINT position{};
    ASSERT_TRUE(MoveToEx(dc_, 0, 0, &position));
    EXPECT_EQ(Pixel(position.x, position.y), Pixel(line.to.x, line.to.y));
    // A pen in use is not deleted.
    EXPECT_FALSE(DeleteObject(pen));
    SelectObject(dc_, old);
    EXPECT_TRUE(DeleteObject(pen));
  }
}

TEST_F(PenTest, APolylineJoinsItsPointsAndARectangleOutlinesItsEdgePixels) {
  Clear();
  HPEN pen = CreatePen(PS_SOLID, 1, kGreen);
  const HGDIOBJ oldPen = SelectObject(dc_, pen);
  // A closed square: every edge pixel once, the first point included.
  const POINT square[] = {{10, 10}, {14, 10}, {14, 14}, {10, 14}, {10, 10}};
  ASSERT_TRUE(Polyline(dc_, square, 5));
  std::vector<Pixel> outline;
  for (const Pixel& pixel : Block(10, 10, 15, 15))
    if (pixel.first == 10 || pixel.first == 14 || pixel.second == 10 || pixel.second == 14) outline.push_back(pixel);
  EXPECT_EQ(PixelsOf(kGreen), outline);
  EXPECT_FALSE(Polyline(dc_, square, 1));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);

  // Rectangle: the hollow brush keeps the inside, the pen draws the columns
  // left and right - 1 and the rows top and bottom - 1.
  Clear();
  const HGDIOBJ oldBrush = SelectObject(dc_, GetStockObject(HOLLOW_BRUSH));
  ASSERT_TRUE(Rectangle(dc_, 10, 10, 15, 15));
  EXPECT_EQ(PixelsOf(kGreen), outline);
  // A filled one: the inside in the brush's colour.
  HBRUSH blue = CreateSolidBrush(kBlue);
  SelectObject(dc_, blue);
  ASSERT_TRUE(Rectangle(dc_, 10, 10, 15, 15));
  EXPECT_EQ(PixelsOf(kGreen), outline);
  EXPECT_EQ(PixelsOf(kBlue), Block(11, 11, 14, 14));
  SelectObject(dc_, oldBrush);
  DeleteObject(blue);
  SelectObject(dc_, oldPen);
  DeleteObject(pen);
}

// ---- polygons ----
TEST_F(PenTest, APolygonFillsThePixelsWhoseCentresLieInsideAndOutlinesItsEdges) {
  HBRUSH blue = CreateSolidBrush(kBlue);
  HPEN red = CreatePen(PS_SOLID, 1, kRed);
  const HGDIOBJ oldBrush = SelectObject(dc_, blue);
  const HGDIOBJ oldPen = SelectObject(dc_, red);
  // A right triangle: the pen on its three edges, the brush on the pixels
  // whose centres lie inside, row y taking x < 10 + (y + 0.5 - 10).
  Clear();
  const POINT triangle[] = {{10, 10}, {20, 20}, {10, 20}};
  ASSERT_TRUE(Polygon(dc_, triangle, 3));
  for (int y = 10; y <= 20; ++y)
    for (int x = 10; x <= 20; ++x) {
      SCOPED_TRACE(::testing::Message() << x << "," << y);
      const bool edge = x == 10 || y == 20 || x == y;
      const bool inside = !edge && x < y;
      EXPECT_EQ(GetPixel(dc_, x, y), edge ? kRed : inside ? kBlue : kBlack);
    }
  EXPECT_EQ(PixelsOf(kRed).size(), 30u);
  EXPECT_EQ(PixelsOf(kBlue).size(), 36u);
  // Parts without area (a stem drawn out and back) take only the pen; the
  // closing edge runs from the last point to the first.
  Clear();
  const POINT arrow[] = {{20, 5}, {26, 11}, {20, 11}, {20, 30}, {20, 11}, {14, 11}};
  ASSERT_TRUE(Polygon(dc_, arrow, 6));
  EXPECT_EQ(GetPixel(dc_, 20, 25), kRed) << "the stem";
  EXPECT_EQ(GetPixel(dc_, 19, 25), kBlack);
  EXPECT_EQ(GetPixel(dc_, 21, 25), kBlack);
  EXPECT_EQ(GetPixel(dc_, 17, 8), kRed) << "the closing edge";
  EXPECT_EQ(GetPixel(dc_, 20, 9), kBlue) << "the head's inside";
  // The hollow brush leaves the inside; two points are a line out and
  // back; one point is refused.
  Clear();
  SelectObject(dc_, GetStockObject(HOLLOW_BRUSH));
  ASSERT_TRUE(Polygon(dc_, triangle, 3));
  EXPECT_TRUE(PixelsOf(kBlue).empty());
  EXPECT_EQ(PixelsOf(kRed).size(), 30u);
  Clear();
  const POINT line[] = {{5, 5}, {9, 5}};
  ASSERT_TRUE(Polygon(dc_, line, 2));
  EXPECT_EQ(PixelsOf(kRed), Block(5, 5, 10, 6));
  EXPECT_FALSE(Polygon(dc_, line, 1));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  SelectObject(dc_, oldBrush);
  SelectObject(dc_, oldPen);
  DeleteObject(blue);
  DeleteObject(red);
}

TEST_F(PenTest, StockPensAndPixels) {
  Clear();
  // A context starts with the black pen; the null pen draws nothing.
  const HGDIOBJ first = SelectObject(dc_, GetStockObject(WHITE_PEN));
  EXPECT_EQ(first, GetStockObject(BLACK_PEN));
  MoveToEx(dc_, 0, 0, nullptr);
  LineTo(dc_, 3, 0);
  EXPECT_EQ(PixelsOf(RGB(255, 255, 255)), Block(0, 0, 3, 1));
  SelectObject(dc_, GetStockObject(NULL_PEN));
  LineTo(dc_, 3, 20);
  EXPECT_EQ(PixelsOf(RGB(255, 255, 255)).size(), 3u);
  SelectObject(dc_, first);
  EXPECT_FALSE(DeleteObject(GetStockObject(BLACK_PEN)));
  EXPECT_EQ(CreatePen(7, 1, kRed), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);

  EXPECT_EQ(SetPixel(dc_, 30, 31, kBlue), kBlue);
  EXPECT_EQ(GetPixel(dc_, 30, 31), kBlue);
  EXPECT_EQ(PixelsOf(kBlue).size(), 1u);
  EXPECT_EQ(SetPixel(dc_, kSize, 0, kBlue), CLR_INVALID);
  // The clip rectangle holds for pixels and lines as for fills.
  IntersectClipRect(dc_, 0, 0, 10, 10);
  SetPixel(dc_, 20, 5, kRed);
  SelectObject(dc_, GetStockObject(WHITE_PEN));
  MoveToEx(dc_, 5, 20, nullptr);
  LineTo(dc_, 5, 30);
  SelectObject(dc_, first);
  EXPECT_EQ(GetPixel(dc_, 20, 5), kBlack);
  EXPECT_EQ(GetPixel(dc_, 5, 25), kBlack);
  SelectClipRgn(dc_, nullptr);
}

// The header of a picture of `bits` a pixel, `height` rows (negative:
// top-down).
BITMAPINFOHEADER Header(int width, int height, int bits) {
  BITMAPINFOHEADER header{};
  header.biSize = sizeof header;
  header.biWidth = width;
  header.biHeight = height;
  header.biPlanes = 1;
  header.biBitCount = static_cast<WORD>(bits);
  header.biCompression = BI_RGB;
  return header;
}

TEST_F(PenTest, ADeviceIndependentBitmapKeepsItsPixels) {
  // 24 bits, bottom-up, rows padded to four bytes: red green / blue black.
  const std::array<uint8_t, 16> rgb = {0xFF, 0, 0,    0, 0,    0, 0, 0,   // bottom row: blue, black, padding
                                       0,    0, 0xFF, 0, 0xFF, 0, 0, 0};  // top row: red, green, padding
  BITMAPINFO info{};
  info.bmiHeader = Header(2, 2, 24);
  HBITMAP picture = CreateDIBitmap(dc_, &info.bmiHeader, CBM_INIT, rgb.data(), &info, DIB_RGB_COLORS);
  ASSERT_NE(picture, nullptr);
  BITMAP size{};
  ASSERT_EQ(GetObjectW(picture, sizeof size, &size), static_cast<int>(sizeof size));
  EXPECT_EQ(size.bmWidth, 2);
  EXPECT_EQ(size.bmHeight, 2);
  HDC source = CreateCompatibleDC(dc_);
  HGDIOBJ old = SelectObject(source, picture);
  EXPECT_EQ(GetPixel(source, 0, 0), kRed);
  EXPECT_EQ(GetPixel(source, 1, 0), kGreen);
  EXPECT_EQ(GetPixel(source, 0, 1), kBlue);
  EXPECT_EQ(GetPixel(source, 1, 1), kBlack);
  SelectObject(source, old);
  DeleteObject(picture);

  // 4 bits through the colour table, top-down: indexes 1 2 3 in one row.
  struct {
    BITMAPINFOHEADER header;
    RGBQUAD colours[4];
  } table{Header(3, -1, 4), {{0, 0, 0, 0}, {0, 0, 0xFF, 0}, {0, 0xFF, 0, 0}, {0xFF, 0, 0, 0}}};
  table.header.biClrUsed = 4;
  const std::array<uint8_t, 4> nibbles = {0x12, 0x30, 0, 0};
  const auto* tableInfo = reinterpret_cast<const BITMAPINFO*>(&table);
  picture = CreateDIBitmap(dc_, &table.header, CBM_INIT, nibbles.data(), tableInfo, DIB_RGB_COLORS);
  ASSERT_NE(picture, nullptr);
  old = SelectObject(source, picture);
  EXPECT_EQ(GetPixel(source, 0, 0), kRed);
  EXPECT_EQ(GetPixel(source, 1, 0), kGreen);
  EXPECT_EQ(GetPixel(source, 2, 0), kBlue);
  SelectObject(source, old);
  DeleteObject(picture);
  DeleteDC(source);

  // Formats that cannot be read are refused.
  BITMAPINFOHEADER compressed = Header(2, 2, 8);
  compressed.biCompression = 1;
  EXPECT_EQ(CreateDIBitmap(dc_, &compressed, 0, nullptr, nullptr, DIB_RGB_COLORS), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  const BITMAPINFOHEADER sixteen = Header(2, 2, 16);
  EXPECT_EQ(CreateDIBitmap(dc_, &sixteen, 0, nullptr, nullptr, DIB_RGB_COLORS), nullptr);
  EXPECT_EQ(CreateDIBitmap(dc_, &info.bmiHeader, CBM_INIT, nullptr, &info, DIB_RGB_COLORS), nullptr);
}

// Blocks move within one context as between two: overlapping copies up
// and down keep every row, and the clip rectangle limits them.
TEST_F(PenTest, ABlockCopiedWithinOneContextMovesEitherWay) {
  const COLORREF rows[] = {kRed, kGreen, kBlue, RGB(255, 255, 0), RGB(0, 255, 255)};
  const auto paintRows = [&] {
    for (int row = 0; row < 5; ++row) {
      HBRUSH brush = CreateSolidBrush(rows[row]);
      const RECT band{0, 4 * row, kSize, 4 * row + 4};
      FillRect(dc_, &band, brush);
      DeleteObject(brush);
    }
  };
  // Up by one band: bands 1 to 4 land on 0 to 3.
  paintRows();
  ASSERT_TRUE(BitBlt(dc_, 0, 0, kSize, 16, dc_, 0, 4, SRCCOPY));
  for (int row = 0; row < 4; ++row) EXPECT_EQ(GetPixel(dc_, 5, 4 * row + 1), rows[row + 1]) << row;
  EXPECT_EQ(GetPixel(dc_, 5, 17), rows[4]);
  // Down by one band: bands 0 to 3 land on 1 to 4.
  paintRows();
  ASSERT_TRUE(BitBlt(dc_, 0, 4, kSize, 16, dc_, 0, 0, SRCCOPY));
  EXPECT_EQ(GetPixel(dc_, 5, 1), rows[0]);
  for (int row = 1; row < 5; ++row) EXPECT_EQ(GetPixel(dc_, 5, 4 * row + 1), rows[row - 1]) << row;
  // Clipped to the left half.
  paintRows();
  IntersectClipRect(dc_, 0, 0, kSize / 2, kSize);
  ASSERT_TRUE(BitBlt(dc_, 0, 0, kSize, 4, dc_, 0, 4, SRCCOPY));
  SelectClipRgn(dc_, nullptr);
  EXPECT_EQ(GetPixel(dc_, 5, 1), rows[1]);
  EXPECT_EQ(GetPixel(dc_, kSize - 5, 1), rows[0]);
  // A source beyond the bitmap copies only what it has.
  ASSERT_TRUE(BitBlt(dc_, 0, 0, 8, 8, dc_, kSize - 4, 0, SRCCOPY));
  EXPECT_EQ(GetPixel(dc_, 1, 1), GetPixel(dc_, kSize - 3, 1));
}

TEST_F(PenTest, EachTextCallThatDrawsIsCounted) {
  const uint64_t before = ql::gui::ExtTextOutCount();
  const RECT box{0, 0, 10, 10};
  ASSERT_TRUE(ExtTextOutW(dc_, 0, 0, ETO_OPAQUE, &box, u"ab", 2, nullptr));
  ASSERT_TRUE(ExtTextOutW(dc_, 0, 0, 0, nullptr, u"c", 1, nullptr));
  // A refused call drew nothing.
  EXPECT_FALSE(ExtTextOutW(dc_, 0, 0, ETO_OPAQUE, nullptr, u"d", 1, nullptr));
  EXPECT_EQ(ql::gui::ExtTextOutCount() - before, 2u);
}

TEST_F(PenTest, EachFontMadeIsCounted) {
  const uint64_t before = ql::gui::FontsMadeCount();
  LOGFONTW logical{};
  logical.lfHeight = 16;
  HFONT first = CreateFontIndirectW(&logical);
  HFONT second = CreateFontIndirectW(&logical);
  EXPECT_EQ(CreateFontIndirectW(nullptr), nullptr);
  EXPECT_EQ(ql::gui::FontsMadeCount() - before, 2u);
  DeleteObject(first);
  DeleteObject(second);
}

TEST_F(PenTest, AnEllipseFitsItsBoxAndAnArcRunsCounterClockwise) {
  Clear();
  HPEN pen = CreatePen(PS_SOLID, 1, kRed);
  const HGDIOBJ oldPen = SelectObject(dc_, pen);
  const HGDIOBJ oldBrush = SelectObject(dc_, GetStockObject(NULL_BRUSH));
  ASSERT_TRUE(Ellipse(dc_, 5, 5, 25, 15));
  const std::vector<Pixel> outline = PixelsOf(kRed);
  ASSERT_FALSE(outline.empty());
  int left = kSize, right = 0, top = kSize, bottom = 0;
  for (const Pixel& pixel : outline) {
    left = std::min(left, pixel.first);
    right = std::max(right, pixel.first);
    top = std::min(top, pixel.second);
    bottom = std::max(bottom, pixel.second);
  }
  // The outline touches each edge of the box, right and bottom outside.
  EXPECT_EQ(std::vector<int>({left, top, right, bottom}), std::vector<int>({5, 5, 24, 14}));
  EXPECT_EQ(GetPixel(dc_, 15, 10), kBlack);
  // A brush fills the inside.
  HBRUSH brush = CreateSolidBrush(kGreen);
  SelectObject(dc_, brush);
  ASSERT_TRUE(Ellipse(dc_, 5, 5, 25, 15));
  EXPECT_EQ(GetPixel(dc_, 15, 10), kGreen);
  SelectObject(dc_, GetStockObject(NULL_BRUSH));
  DeleteObject(brush);

  // The quarter from the right (0 degrees) up to the top (90 degrees).
  Clear();
  ASSERT_TRUE(Arc(dc_, 0, 0, 21, 21, 30, 10, 10, -5));
  const std::vector<Pixel> arc = PixelsOf(kRed);
  ASSERT_FALSE(arc.empty());
  for (const Pixel& pixel : arc) {
    EXPECT_GE(pixel.first, 10) << pixel.first << "," << pixel.second;
    EXPECT_LE(pixel.second, 10) << pixel.first << "," << pixel.second;
  }
  EXPECT_EQ(GetPixel(dc_, 20, 10), kRed);
  EXPECT_EQ(GetPixel(dc_, 10, 0), kRed);
  SelectObject(dc_, oldBrush);
  SelectObject(dc_, oldPen);
  DeleteObject(pen);
}

TEST_F(PenTest, NarrowTextInTheStockFixedFontAndItsWidths) {
  Clear();
  HGDIOBJ font = GetStockObject(ANSI_FIXED_FONT);
  ASSERT_NE(font, nullptr);
  const HGDIOBJ oldFont = SelectObject(dc_, font);
  INT widths[256] = {};
  ASSERT_TRUE(GetCharWidth32A(dc_, 0, 255, widths));
  EXPECT_GT(widths['M'], 0);
  EXPECT_EQ(widths['i'], widths['M']);  // fixed pitch
  INT two[2] = {};
  ASSERT_TRUE(GetCharWidth32A(dc_, 'A', 'B', two));
  EXPECT_EQ(two[0], widths['A']);
  EXPECT_FALSE(GetCharWidth32A(dc_, 'B', 'A', two));
  EXPECT_FALSE(GetCharWidth32A(dc_, 0, 256, widths));
  EXPECT_FALSE(GetCharWidth32A(dc_, 0, 1, nullptr));
  SetTextColor(dc_, kRed);
  SetBkColor(dc_, kBlue);
  SetBkMode(dc_, OPAQUE);
  ASSERT_TRUE(TextOutA(dc_, 2, 2, "\xC9M", 2));
  EXPECT_FALSE(PixelsOf(kRed).empty());
  EXPECT_FALSE(PixelsOf(kBlue).empty());
  EXPECT_FALSE(TextOutA(dc_, 2, 2, "M", -1));
  SelectObject(dc_, oldFont);
}

TEST_F(PenTest, APatternBrushFillsPolygonsInTheTextAndBackgroundColours) {
  Clear();
  // A checkerboard of single pixels, rows of whole words.
  const uint16_t rows[8] = {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55};
  HBITMAP bitmap = CreateBitmap(8, 8, 1, 1, rows);
  ASSERT_NE(bitmap, nullptr);
  HBRUSH brush = CreatePatternBrush(bitmap);
  ASSERT_NE(brush, nullptr);
  EXPECT_TRUE(DeleteObject(bitmap));  // the brush keeps its copy
  EXPECT_EQ(CreateBitmap(8, 8, 1, 8, rows), nullptr);
  EXPECT_EQ(CreateBitmap(8, 8, 1, 1, nullptr), nullptr);
  SetTextColor(dc_, kRed);
  SetBkColor(dc_, kBlue);
  const HGDIOBJ oldBrush = SelectObject(dc_, brush);
  const HGDIOBJ oldPen = SelectObject(dc_, GetStockObject(NULL_PEN));
  const POINT square[] = {{8, 8}, {24, 8}, {24, 24}, {8, 24}};
  ASSERT_TRUE(Polygon(dc_, square, 4));
  for (int y = 10; y < 14; ++y)
    for (int x = 10; x < 14; ++x)
      EXPECT_EQ(GetPixel(dc_, x, y), (x + y) % 2 == 0 ? kBlue : kRed) << x << "," << y;
  SelectObject(dc_, oldPen);
  SelectObject(dc_, oldBrush);
  EXPECT_TRUE(DeleteObject(brush));
}

TEST_F(PenTest, PatBltInvertsTheBlockWithinTheClip) {
  Clear();
  RECT red{0, 0, 10, 10};
  HBRUSH brush = CreateSolidBrush(kRed);
  FillRect(dc_, &red, brush);
  DeleteObject(brush);
  ASSERT_TRUE(PatBlt(dc_, 5, 5, 10, 10, DSTINVERT));
  EXPECT_EQ(GetPixel(dc_, 4, 4), kRed);
  EXPECT_EQ(GetPixel(dc_, 5, 5), RGB(0, 255, 255));
  EXPECT_EQ(GetPixel(dc_, 14, 14), RGB(255, 255, 255));
  EXPECT_EQ(GetPixel(dc_, 15, 15), kBlack);
  // Twice is the picture again; the clip keeps the rest.
  ASSERT_TRUE(IntersectClipRect(dc_, 0, 0, 8, 40));
  ASSERT_TRUE(PatBlt(dc_, 5, 5, 10, 10, DSTINVERT));
  EXPECT_EQ(GetPixel(dc_, 5, 5), kRed);
  EXPECT_EQ(GetPixel(dc_, 9, 9), RGB(0, 255, 255));
  SelectClipRgn(dc_, nullptr);
  ASSERT_TRUE(PatBlt(dc_, 0, 0, 2, 2, BLACKNESS));
  EXPECT_EQ(GetPixel(dc_, 1, 1), kBlack);
}

TEST_F(PenTest, RectangleInNotModeInvertsItsOutlineOnceAndTwiceRestores) {
  Clear();
  RECT red{0, 0, 20, 20};
  HBRUSH brush = CreateSolidBrush(kRed);
  FillRect(dc_, &red, brush);
  DeleteObject(brush);
  const HGDIOBJ oldBrush = SelectObject(dc_, GetStockObject(NULL_BRUSH));
  const HGDIOBJ oldPen = SelectObject(dc_, GetStockObject(WHITE_PEN));
  EXPECT_EQ(SetROP2(dc_, R2_NOT), R2_COPYPEN);
  ASSERT_TRUE(Rectangle(dc_, 10, 10, 30, 25));
  // The outline's pixels, corners included, inverted once whatever the pen's
  // colour; the inside and the outside as they were.
  EXPECT_EQ(GetPixel(dc_, 10, 10), RGB(0, 255, 255));
  EXPECT_EQ(GetPixel(dc_, 19, 10), RGB(0, 255, 255));
  EXPECT_EQ(GetPixel(dc_, 20, 10), RGB(255, 255, 255));
  EXPECT_EQ(GetPixel(dc_, 29, 24), RGB(255, 255, 255));
  EXPECT_EQ(GetPixel(dc_, 10, 19), RGB(0, 255, 255));
  EXPECT_EQ(GetPixel(dc_, 11, 11), kRed);
  EXPECT_EQ(GetPixel(dc_, 20, 20), kBlack);
  EXPECT_EQ(GetPixel(dc_, 30, 25), kBlack);
  EXPECT_EQ(GetPixel(dc_, 9, 9), kRed);
  std::vector<Pixel> outline = PixelsOf(RGB(255, 255, 255));
  EXPECT_EQ(outline.size() + PixelsOf(RGB(0, 255, 255)).size(), 2u * 20 + 2u * 13);
  // The same rectangle again takes it off.
  ASSERT_TRUE(Rectangle(dc_, 10, 10, 30, 25));
  EXPECT_EQ(GetPixel(dc_, 10, 10), kRed);
  EXPECT_EQ(GetPixel(dc_, 29, 24), kBlack);
  EXPECT_TRUE(PixelsOf(RGB(255, 255, 255)).empty());
  // A brush's fill is inverted too; back in copy mode the pen draws.
  SelectObject(dc_, GetStockObject(WHITE_BRUSH));
  ASSERT_TRUE(Rectangle(dc_, 0, 0, 4, 4));
  EXPECT_EQ(GetPixel(dc_, 1, 1), RGB(0, 255, 255));
  EXPECT_EQ(SetROP2(dc_, R2_COPYPEN), R2_NOT);
  ASSERT_TRUE(Rectangle(dc_, 30, 30, 34, 34));
  EXPECT_EQ(GetPixel(dc_, 30, 30), RGB(255, 255, 255));
  // Modes that are not drawn are refused, the mode kept.
  SetLastError(0);
  EXPECT_EQ(SetROP2(dc_, 7), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  EXPECT_EQ(SetROP2(dc_, R2_COPYPEN), R2_COPYPEN);
  SelectObject(dc_, oldPen);
  SelectObject(dc_, oldBrush);
}

TEST_F(PenTest, ShowCursorCountsDownAndUp) {
  EXPECT_EQ(ShowCursor(FALSE), -1);
  EXPECT_EQ(ShowCursor(FALSE), -2);
  EXPECT_EQ(ShowCursor(TRUE), -1);
  EXPECT_EQ(ShowCursor(TRUE), 0);
}

}  // namespace
}  // namespace ql::gui::test
