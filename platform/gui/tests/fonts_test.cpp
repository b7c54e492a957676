// Fonts of the backend: metrics of real faces, the width as a horizontal
// scale, text extents, fonts made from their fields and narrow text, the
// stock system font, the screen's context, application font files and the
// drawn symbol face, whose strokes meet those of the neighbouring cells.
#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "../src/symbolface.h"
#include "platform/dialogs.h"
#include "platform/errors.h"
#include "platform/gdi.h"
#include "testing/gui/guitest.h"

namespace ql::gui::test {
namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

HFONT MakeFont(const char16_t* face, LONG height, LONG width = 0, LONG weight = FW_NORMAL) {
  LOGFONTW logFont{};
  logFont.lfHeight = height;
  logFont.lfWidth = width;
  logFont.lfWeight = weight;
  std::u16string(face).copy(logFont.lfFaceName, LF_FACESIZE - 1);
  return CreateFontIndirectW(&logFont);
}

class FontsTest : public ql::testing::GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    dc_ = CreateCompatibleDC(nullptr);
    ASSERT_NE(dc_, nullptr);
    bitmap_ = CreateCompatibleBitmap(dc_, kWidth, kHeight);
    oldBitmap_ = SelectObject(dc_, bitmap_);
    oldFont_ = SelectObject(dc_, GetStockObject(SYSTEM_FONT));
  }
  void TearDown() override {
    SelectObject(dc_, oldFont_);
    SelectObject(dc_, oldBitmap_);
    for (HFONT font : fonts_) DeleteObject(font);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
    GuiTest::TearDown();
  }
  // Selects a new font, deleted with the test.
  HFONT Use(HFONT font) {
    EXPECT_NE(font, nullptr);
    fonts_.push_back(font);
    SelectObject(dc_, font);
    return font;
  }
  TEXTMETRICW Metrics() {
    TEXTMETRICW metrics{};
    EXPECT_TRUE(GetTextMetricsW(dc_, &metrics));
    return metrics;
  }
  std::u16string Face() {
    char16_t face[LF_FACESIZE] = {};
    GetTextFaceW(dc_, LF_FACESIZE, face);
    return face;
  }
  bool Ink(int x, int y) { return GetPixel(dc_, x, y) == kWhite; }
  // Draws the text in white on black, one cell each.
  void DrawCells(const std::u16string& text, int x, int y, int cellWidth, int cellHeight) {
    const RECT box{x, y, x + static_cast<int>(text.size()) * cellWidth, y + cellHeight};
    const std::vector<INT> advances(text.size(), cellWidth);
    SetTextColor(dc_, kWhite);
    SetBkColor(dc_, kBlack);
    ASSERT_TRUE(ExtTextOutW(dc_, x, y, ETO_OPAQUE | ETO_CLIPPED, &box, text.c_str(),
                            static_cast<UINT>(text.size()), advances.data()));
  }

  static constexpr int kWidth = 400;
  static constexpr int kHeight = 200;
  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ oldBitmap_ = nullptr;
  HGDIOBJ oldFont_ = nullptr;
  std::vector<HFONT> fonts_;
};

TEST_F(FontsTest, FacesReportTheirKindPitchAndChosenName) {
  const struct {
    const char16_t* asked;
    const char16_t* chosen;
    bool outline;
    bool fixed;
  } faces[] = {
      {u"DejaVu Sans Mono", u"DejaVu Sans Mono", true, true},
      {u"qls1", u"DejaVu Sans Mono", true, true},
      {u"QLS1", u"DejaVu Sans Mono", true, true},
      {u"Liberation Mono", u"Liberation Mono", true, true},
      {u"DejaVu Sans", u"DejaVu Sans", true, false},
      {u"QuillonSE", u"QuillonSE", true, true},
      {u"Quillon SE", u"QuillonSE", true, true},
      {u"QuillonTestRaster", u"QuillonTestRaster", false, true},
  };
  for (const auto& face : faces) {
    SCOPED_TRACE(std::string(face.asked, face.asked + std::char_traits<char16_t>::length(face.asked)));
    Use(MakeFont(face.asked, 20));
    const TEXTMETRICW metrics = Metrics();
    EXPECT_EQ(Face(), face.chosen);
    EXPECT_EQ((metrics.tmPitchAndFamily & TMPF_TRUETYPE) != 0, face.outline);
    EXPECT_EQ((metrics.tmPitchAndFamily & TMPF_VECTOR) != 0, face.outline);
    // Set for variable pitch, as Windows does.
    EXPECT_EQ((metrics.tmPitchAndFamily & TMPF_FIXED_PITCH) == 0, face.fixed);
    EXPECT_EQ(metrics.tmAscent + metrics.tmDescent, metrics.tmHeight);
    EXPECT_GT(metrics.tmAveCharWidth, 0);
    EXPECT_GE(metrics.tmMaxCharWidth, metrics.tmAveCharWidth);
    EXPECT_EQ(metrics.tmWeight, FW_NORMAL);
  }
}

TEST_F(FontsTest, HeightsAreCellsOrCharactersAndTheDrawnFaceFillsTheCell) {
  // Every cell height asked for is the height given, by outline faces too
  // (the largest face that fits, the rest below it): a terminal fitting
  // its rows never has to take a taller face whose bottom rows, with the
  // underscore, its cells would cut off.
  for (const char16_t* face : {u"DejaVu Sans Mono", u"Liberation Mono"}) {
    for (int cell = 8; cell <= 48; ++cell) {
      SCOPED_TRACE(cell);
      Use(MakeFont(face, cell));
      const TEXTMETRICW metrics = Metrics();
      EXPECT_EQ(metrics.tmHeight, cell);
      EXPECT_EQ(metrics.tmAscent + metrics.tmDescent, cell);
      DrawCells(u"_", 0, 0, metrics.tmAveCharWidth, cell);
      bool inked = false;
      for (int y = 0; y < cell; ++y)
        for (int x = 0; x < metrics.tmAveCharWidth; ++x) inked = inked || GetPixel(dc_, x, y) != kBlack;
      EXPECT_TRUE(inked) << "the underscore lies outside its cell";
    }
  }
  for (int cell : {9, 16, 31, 48}) {
    // The drawn face has the very cell asked for.
    Use(MakeFont(u"QuillonSE", cell));
    EXPECT_EQ(Metrics().tmHeight, cell);
  }
  // A character height: the em, with the internal leading above it.
  Use(MakeFont(u"DejaVu Sans Mono", -20, 0, FW_BOLD));
  const TEXTMETRICW metrics = Metrics();
  EXPECT_EQ(metrics.tmHeight - metrics.tmInternalLeading, 20);
  EXPECT_EQ(metrics.tmWeight, FW_BOLD);
  // The raster stand-in comes in three cell heights; the nearest is taken.
  const struct {
    int asked;
    int got;
  } raster[] = {{1, 13}, {6, 13}, {14, 13}, {15, 16}, {16, 16}, {18, 16}, {19, 20}, {400, 20}};
  for (const auto& entry : raster) {
    Use(MakeFont(u"QuillonTestRaster", entry.asked));
    EXPECT_EQ(Metrics().tmHeight, entry.got) << entry.asked;
  }
}

TEST_F(FontsTest, TheWidthScalesTheGlyphsAndTheExtent) {
  Use(MakeFont(u"DejaVu Sans Mono", 20));
  const LONG natural = Metrics().tmAveCharWidth;
  SIZE size{};
  ASSERT_TRUE(GetTextExtentPointW(dc_, u"MMMMMMMMMM", 10, &size));
  EXPECT_EQ(size.cx, 10 * natural);
  EXPECT_EQ(size.cy, Metrics().tmHeight);

  for (LONG width : {natural / 2, natural * 2, natural * 3}) {
    Use(MakeFont(u"DejaVu Sans Mono", 20, width));
    EXPECT_EQ(Metrics().tmAveCharWidth, width);
    ASSERT_TRUE(GetTextExtentPointW(dc_, u"MMMMMMMMMM", 10, &size));
    EXPECT_EQ(size.cx, 10 * width);
  }
  // Drawn wide, a glyph spreads over a wide cell; drawn narrow, it stays
  // in the first part of it.
  auto inkColumns = [&](LONG width) {
    Use(MakeFont(u"DejaVu Sans Mono", 20, width));
    HBRUSH black = CreateSolidBrush(kBlack);
    const RECT all{0, 0, kWidth, kHeight};
    FillRect(dc_, &all, black);
    DeleteObject(black);
    DrawCells(u"M", 0, 0, 60, 20);
    int last = -1;
    for (int x = 0; x < 60; ++x)
      for (int y = 0; y < 20; ++y)
        if (Ink(x, y)) last = std::max(last, x);
    return last;
  };
  EXPECT_GT(inkColumns(natural * 3), 2 * natural);
  EXPECT_LT(inkColumns(natural / 2), natural);
  // The extent of an empty text, and refusals.
  ASSERT_TRUE(GetTextExtentPointW(dc_, u"", 0, &size));
  EXPECT_EQ(size.cx, 0);
  EXPECT_FALSE(GetTextExtentPointW(dc_, nullptr, 3, &size));
  EXPECT_FALSE(GetTextExtentPointW(dc_, u"x", 1, nullptr));
}

// ---- fonts by their fields and narrow text ----
TEST_F(FontsTest, FontsByTheirFieldsAndNarrowTextsDrawAsTheirWideForms) {
  // "Arial" is resolved by fontconfig; the fields are those of the logical
  // font.
  HFONT byFields = CreateFontW(-20, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                               CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, u"Arial");
  Use(byFields);
  EXPECT_EQ(Face(), u"Liberation Sans");
  const TEXTMETRICW metrics = Metrics();
  EXPECT_EQ(metrics.tmHeight - metrics.tmInternalLeading, 20);
  EXPECT_EQ(metrics.tmWeight, FW_NORMAL);
  EXPECT_NE((metrics.tmPitchAndFamily & TMPF_FIXED_PITCH), 0) << "a face of variable pitch";

  // What a text draws, read back: white on black in the box.
  const RECT box{0, 0, 120, 40};
  const auto drawn = [&](const std::function<void()>& draw) {
    HBRUSH black = CreateSolidBrush(kBlack);
    FillRect(dc_, &box, black);
    DeleteObject(black);
    SetTextColor(dc_, kWhite);
    SetBkColor(dc_, kBlack);
    draw();
    std::vector<COLORREF> pixels;
    for (int y = box.top; y < box.bottom; ++y)
      for (int x = box.left; x < box.right; ++x) pixels.push_back(GetPixel(dc_, x, y));
    return pixels;
  };
  // Each narrow byte is its Latin-1 character: "\xC4" is "Ä".
  const std::vector<COLORREF> wide = drawn([&] { ExtTextOutW(dc_, 4, 4, 0, nullptr, u"\u00C4g", 2, nullptr); });
  EXPECT_GT(std::count(wide.begin(), wide.end(), kWhite), 20);
  EXPECT_EQ(drawn([&] { EXPECT_TRUE(ExtTextOutA(dc_, 4, 4, 0, nullptr, "\xC4g", 2, nullptr)); }), wide);
  RECT area = box;
  const std::vector<COLORREF> wideBox = drawn([&] {
    DrawTextW(dc_, u"\u00C4g", -1, &area, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  });
  EXPECT_EQ(drawn([&] {
              area = box;
              EXPECT_GT(DrawTextA(dc_, "\xC4g", -1, &area, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX), 0);
            }),
            wideBox);
  EXPECT_EQ(drawn([&] {
              area = box;
              DrawTextA(dc_, "\xC4gxyz", 2, &area, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
            }),
            wideBox)
      << "a count takes that many bytes";
  // An empty text with ETO_OPAQUE fills the rectangle with the background
  // colour, and only that.
  const std::vector<COLORREF> filled = drawn([&] {
    SetBkColor(dc_, RGB(0, 128, 128));
    const RECT inner{10, 10, 30, 20};
    EXPECT_TRUE(ExtTextOutA(dc_, 0, 0, ETO_OPAQUE, &inner, "", 0, nullptr));
  });
  EXPECT_EQ(std::count(filled.begin(), filled.end(), RGB(0, 128, 128)), 20 * 10);
  EXPECT_EQ(filled[15 * 120 + 10], RGB(0, 128, 128));
  EXPECT_EQ(filled[15 * 120 + 30], kBlack);
  EXPECT_FALSE(ExtTextOutA(dc_, 0, 0, 0, nullptr, nullptr, 2, nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  // A face name longer than the field is cut, not overrun.
  const std::u16string longFace(3 * LF_FACESIZE, u'x');
  HFONT cut = CreateFontW(12, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, longFace.c_str());
  Use(cut);
  EXPECT_EQ(Metrics().tmWeight, FW_BOLD);
}

TEST_F(FontsTest, TheSystemFontIsStockAndTheScreenContextMeasures) {
  HGDIOBJ system = GetStockObject(SYSTEM_FONT);
  ASSERT_NE(system, nullptr);
  EXPECT_FALSE(DeleteObject(system));
  HFONT font = MakeFont(u"DejaVu Sans Mono", 16);
  HDC screen = GetDC(nullptr);
  ASSERT_NE(screen, nullptr);
  HGDIOBJ previous = SelectObject(screen, font);
  ASSERT_NE(previous, nullptr);
  TEXTMETRICW metrics{};
  ASSERT_TRUE(GetTextMetricsW(screen, &metrics));
  EXPECT_LE(metrics.tmHeight, 16);
  // Still selected: not deleted.
  EXPECT_FALSE(DeleteObject(font));
  SelectObject(screen, system);
  EXPECT_FALSE(DeleteDC(screen));
  EXPECT_EQ(ReleaseDC(nullptr, screen), 1);
  EXPECT_EQ(ReleaseDC(nullptr, screen), 0);
  EXPECT_TRUE(DeleteObject(font));
}

// A font tells the logical font it was made of, so that a bold twin of a
// dialog's font can be made from it.
TEST_F(FontsTest, AFontTellsItsLogicalFont) {
  HFONT font = MakeFont(u"DejaVu Sans", -13, 0, FW_NORMAL);
  LOGFONTW told{};
  ASSERT_EQ(GetObjectW(font, sizeof told, &told), static_cast<int>(sizeof told));
  EXPECT_EQ(told.lfHeight, -13);
  EXPECT_EQ(told.lfWeight, FW_NORMAL);
  EXPECT_EQ(std::u16string(told.lfFaceName), u"DejaVu Sans");
  EXPECT_EQ(GetObjectW(font, sizeof told - 1, &told), 0) << "a buffer too small";
  EXPECT_TRUE(DeleteObject(font));
}

TEST_F(FontsTest, FontFilesAreAddedToTheProcessAndForgotten) {
  const std::u16string file = u"/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";
  ASSERT_GT(AddFontResourceW(file.c_str()), 0);
  EXPECT_TRUE(RemoveFontResourceW(file.c_str()));
  EXPECT_FALSE(RemoveFontResourceW(file.c_str()));

  // Bitmap font resources and missing files are refused alike.
  Home().WriteFile("qls1.fon", "MZ");
  EXPECT_EQ(AddFontResourceW(Home().WidePath("qls1.fon").c_str()), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_SUPPORTED));
  EXPECT_EQ(AddFontResourceW(Home().WidePath("Quilsrg_.ttf").c_str()), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  EXPECT_FALSE(RemoveFontResourceW(Home().WidePath("Quilsrg_.ttf").c_str()));
}

// The pixels a drawn character covers in a cell.
std::set<std::pair<int, int>> Covered(char32_t code, int width, int height) {
  std::set<std::pair<int, int>> covered;
  for (const wxRect& rect : ShapeOfSymbol(code, width, height).rects) {
    EXPECT_TRUE(wxRect(0, 0, width, height).Contains(rect)) << std::hex << static_cast<int>(code);
    for (int y = rect.GetTop(); y <= rect.GetBottom(); ++y)
      for (int x = rect.GetLeft(); x <= rect.GetRight(); ++x) covered.insert({x, y});
  }
  return covered;
}

// The rows covered at the cell's left or right edge, or the columns at its
// top or bottom edge.
std::vector<int> AtEdge(const std::set<std::pair<int, int>>& covered, int edge, int width, int height) {
  std::vector<int> at;
  const bool vertical = edge == 0 || edge == 2;
  const int length = vertical ? width : height;
  for (int i = 0; i < length; ++i) {
    const std::pair<int, int> pixel = edge == 0   ? std::pair{i, 0}
                                      : edge == 1 ? std::pair{width - 1, i}
                                      : edge == 2 ? std::pair{i, height - 1}
                                                  : std::pair{0, i};
    if (covered.count(pixel)) at.push_back(i);
  }
  return at;
}

TEST(SymbolFace, EveryArmMeetsItsNeighbourOnTheLinesOfItsWeight) {
  // Arms up, right, down, left of each solid box-drawing character, by
  // weight: 0 none, 1 light, 2 heavy, 3 double.
  const char* const arms[] = {
      "0101", "0202", "1010", "2020", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
      "0110", "0210", "0120", "0220", "0011", "0012", "0021", "0022", "1100", "1200", "2100", "2200",
      "1001", "1002", "2001", "2002", "1110", "1210", "2110", "1120", "2120", "2210", "1220", "2220",
      "1011", "1012", "2011", "1021", "2021", "2012", "1022", "2022", "0111", "0112", "0211", "0212",
      "0121", "0122", "0221", "0222", "1101", "1102", "1201", "1202", "2101", "2102", "2201", "2202",
      "1111", "1112", "1211", "1212", "2111", "1121", "2121", "2112", "2211", "1122", "1221", "2212",
      "1222", "2122", "2221", "2222", nullptr, nullptr, nullptr, nullptr, "0303", "3030", "0310", "0130",
      "0330", "0013", "0031", "0033", "1300", "3100", "3300", "1003", "3001", "3003", "1310", "3130",
      "3330", "1013", "3031", "3033", "0313", "0131", "0333", "1303", "3101", "3303", "1313", "3131",
      "3333", "0110", "0011", "1001", "1100", nullptr, nullptr, nullptr, "0001", "1000", "0100", "0010",
      "0002", "2000", "0200", "0020", "0201", "1020", "0102", "2010"};
  // The straight lines whose edges give each weight's lines: horizontal
  // light, heavy, double; vertical light, heavy, double.
  const char32_t horizontal[] = {0, 0x2500, 0x2501, 0x2550};
  const char32_t vertical[] = {0, 0x2502, 0x2503, 0x2551};
  for (const auto& [width, height] : {std::pair{8, 16}, std::pair{9, 17}, std::pair{15, 31}, std::pair{20, 40}}) {
    for (char32_t code = 0x2500; code <= 0x257F; ++code) {
      const char* arm = arms[code - 0x2500];
      if (!arm) continue;
      const auto covered = Covered(code, width, height);
      for (int edge = 0; edge < 4; ++edge) {
        const int weight = arm[edge] - '0';
        const bool across = edge == 0 || edge == 2;
        const std::vector<int> expected =
            weight == 0 ? std::vector<int>{}
                        : AtEdge(Covered(across ? vertical[weight] : horizontal[weight], width, height), edge, width,
                                 height);
        EXPECT_EQ(AtEdge(covered, edge, width, height), expected)
            << std::hex << "U+" << static_cast<int>(code) << std::dec << " edge " << edge << " cell " << width
            << "x" << height;
      }
    }
  }
}

TEST(SymbolFace, BlocksScanLinesAndPrivateLinesFillTheirShare) {
  const int width = 10;
  const int height = 20;
  const struct {
    char32_t code;
    size_t pixels;
  } blocks[] = {{0x2588, 200}, {0x2580, 100}, {0x2584, 100}, {0x258C, 100}, {0x2590, 100}, {0x2581, 30},
                {0x258F, 20},  {0x2596, 50},  {0x2599, 150}, {0x259A, 100}, {0x2594, 30},  {0x2595, 20}};
  for (const auto& block : blocks)
    EXPECT_EQ(Covered(block.code, width, height).size(), block.pixels) << std::hex << static_cast<int>(block.code);
  // Scan line 1 on the top row, 9 on the bottom row.
  EXPECT_EQ(Covered(0x23BA, width, height).begin()->second, 0);
  EXPECT_EQ(Covered(0x23BD, width, height).begin()->second, height - 1);
  // The kernel's private codes are the box-drawing lines they stand for.
  EXPECT_EQ(Covered(0xE2E9, width, height), Covered(0x2502, width, height));
  EXPECT_EQ(Covered(0xE2EA, width, height), Covered(0x2500, width, height));
  EXPECT_EQ(Covered(0xE2F2, width, height), Covered(0x2534, width, height));
  EXPECT_FALSE(IsDrawnSymbol(0xE2F3));
  EXPECT_FALSE(IsDrawnSymbol(u'A'));
  EXPECT_TRUE(ShapeOfSymbol(0x2500, 0, 16).rects.empty());
}

TEST_F(FontsTest, AFrameOfDrawnCellsHasNoGaps) {
  for (const auto& [cellWidth, cellHeight] : {std::pair{8, 16}, std::pair{15, 31}}) {
    HBRUSH black = CreateSolidBrush(kBlack);
    const RECT all{0, 0, kWidth, kHeight};
    FillRect(dc_, &all, black);
    DeleteObject(black);
    Use(MakeFont(u"QuillonSE", cellHeight, cellWidth));
    ASSERT_EQ(Metrics().tmHeight, cellHeight);
    DrawCells(u"\u250C\u2500\u2500\u2510", 0, 0, cellWidth, cellHeight);
    DrawCells(u"\u2502A \u2502", 0, cellHeight, cellWidth, cellHeight);
    DrawCells(u"\u2514\u2500\u2500\u2518", 0, 2 * cellHeight, cellWidth, cellHeight);
    // The top stroke: one row, unbroken from the corner's middle to the
    // other corner's middle.
    int row = -1;
    for (int y = 0; y < cellHeight && row < 0; ++y)
      if (Ink(cellWidth + 1, y)) row = y;
    ASSERT_GE(row, 0);
    for (int x = cellWidth / 2 + 1; x < 3 * cellWidth + cellWidth / 2; ++x) EXPECT_TRUE(Ink(x, row)) << x;
    // The left stroke: one column from the top corner down to the bottom one.
    int column = -1;
    for (int x = 0; x < cellWidth && column < 0; ++x)
      if (Ink(x, cellHeight + 1)) column = x;
    ASSERT_GE(column, 0);
    for (int y = cellHeight / 2 + 1; y < 2 * cellHeight + cellHeight / 2; ++y) EXPECT_TRUE(Ink(column, y)) << y;
    // A letter of the drawn face comes from the text face.
    int ink = 0;
    for (int y = cellHeight; y < 2 * cellHeight; ++y)
      for (int x = cellWidth; x < 2 * cellWidth; ++x) ink += Ink(x, y);
    EXPECT_GT(ink, 0);
  }
}

}  // namespace
}  // namespace ql::gui::test
