// The character grid of a live session in a host window: the cell scaled to
// the window with and without smoothing, rows set by VisibleRows, the grid
// reported to the emulation, the fixed size, a minimised window, the cell
// at a point, and the caret's shape inside its cell.
#include <map>
#include <string>

#include "api/kernelmessages.h"
#include "framework/propertydef.h"
#include "guikerneltesting.h"
#include "platform/guiwindows.h"
#include "testing/gui/capture.h"
#include "testing/gui/wxtestapp.h"
#include "text/utf16.h"

namespace ql::gui::test {
namespace {

using ql::testing::RunUntil;

class WindowLayoutTest : public GuiKernelTest {
 protected:
  // Scaled to the window, smoothly, as the settings default, in the drawn
  // symbol face, which has exactly the cell it is asked for.
  std::string SessionFile() const override {
    return DefaultDisplaySessionFile() + "[Display]\nDisconScreenMode=0\nBaseFont=" + kSymbolFont + "\n";
  }
  static constexpr char kSymbolFont[] = "20 10 0 0 400 0 0 0 0 0 0 0 0 \"QuillonSE\"";

  DispDisplayInfoRecord Info() const {
    DispDisplayInfoRecord info{};
    info.Size = sizeof info;
    EXPECT_EQ(Kernel().DispGetDisplayInfo(Session(), &info), 0);
    return info;
  }
  void Set(const char16_t* name, const char16_t* value) const {
    ASSERT_EQ(Kernel().PropSetValueW(Session(), name, kPropWideText, value), 0) << ql::Utf16ToUtf8(name);
  }
  // The host window's client area of that size, laid out.
  bool Resize(int width, int height) const {
    Frame()->SetClientSize(width, height);
    return RunUntil([&] { return Window()->GetClientSize() == wxSize(width, height); }) &&
           (ql::testing::RunPending(), true);
  }
  CellInfoRecord CellInfo(int32_t row, int32_t column) const {
    CellInfoRecord record{};
    record.row = row;
    record.column = column;
    EXPECT_EQ(Kernel().CustomMessage(Session(), kKernelMsgCellInfo, 0, reinterpret_cast<uint64_t>(&record)), 0);
    return record;
  }
  // The row and column at a point of the window.
  std::pair<int32_t, int32_t> CellAt(int32_t x, int32_t y) const {
    CellFromPointRecord record{};
    record.x = x;
    record.y = y;
    EXPECT_EQ(Kernel().CustomMessage(Session(), kKernelMsgCellFromPoint, 0, reinterpret_cast<uint64_t>(&record)), 0);
    return {record.row, record.column};
  }
  // The width of each column, from the points of the window's first row.
  std::map<int32_t, int32_t> ColumnWidths(int32_t width) const {
    std::map<int32_t, int32_t> widths;
    for (int32_t x = 0; x < width; ++x) ++widths[CellAt(x, 1).second];
    return widths;
  }
};

TEST_F(WindowLayoutTest, ScaledCellsFillTheWindowSmoothlyOrCentred) {
  ASSERT_TRUE(Resize(803, 504));
  // 80 columns in 803 pixels: the cell of 11 rounded up, 77 columns of 10.
  ASSERT_TRUE(RunUntil([&] { return CellInfo(0, 0).cellWidth == 11; })) << CellInfo(0, 0).cellWidth;
  EXPECT_EQ(CellInfo(0, 0).cellHeight, 21);
  std::map<int32_t, int32_t> widths = ColumnWidths(803);
  int32_t narrow = 0;
  int32_t total = 0;
  for (const auto& [column, width] : widths) {
    narrow += width == 10 ? 1 : 0;
    total += width;
    EXPECT_TRUE(width == 10 || width == 11) << column << ": " << width;
  }
  EXPECT_EQ(widths.size(), 80u);
  EXPECT_EQ(narrow, 77);
  EXPECT_EQ(total, 803);
  EXPECT_EQ(Info().visibleColumns, 80);
  EXPECT_EQ(Info().visibleRows, 24);

  // Without smoothing: cells of 10, 800 pixels of text centred, a margin
  // of one pixel on the left.
  Set(u"SmoothScaling", u"0");
  ASSERT_TRUE(RunUntil([&] { return CellInfo(0, 0).cellWidth == 10; }));
  const struct {
    int32_t x;
    int32_t column;
  } points[] = {{0, 0}, {1, 0}, {10, 0}, {11, 1}, {800, 79}, {802, 79}};
  for (const auto& point : points) EXPECT_EQ(CellAt(point.x, 1).second, point.column) << point.x;
}

TEST_F(WindowLayoutTest, VisibleRowsSizesTheCellForThemAndLeavesRoomForTheBar) {
  ASSERT_TRUE(Resize(800, 500));
  Set(u"SmoothScaling", u"0");
  Set(u"VisibleRows", u"20");
  // 500 pixels for 20 rows; the vertical bar's width off the 800 first.
  const int32_t bar = GetSystemMetrics(SM_CXVSCROLL);
  ASSERT_TRUE(RunUntil([&] { return CellInfo(0, 0).cellHeight == 25; })) << CellInfo(0, 0).cellHeight;
  EXPECT_EQ(CellInfo(0, 0).cellWidth, (800 - bar) / 80);
  EXPECT_EQ(Info().visibleRows, 20);
  EXPECT_EQ(Info().rows, 24);
}

TEST_F(WindowLayoutTest, DynamicDisplaySizeGivesTheEmulationTheGridThatFits) {
  Set(u"BaseFont", u"20 10 0 0 400 0 0 0 0 0 0 0 0 \"QuillonSE\"");
  Set(u"AutoScale", u"0");
  Set(u"DynamicDisplaySize", u"1");
  // Every layout tells the emulation (8454), which takes the size.
  const struct {
    int width;
    int height;
  } sizes[] = {{600, 400}, {700, 300}, {655, 445}};
  for (const auto& size : sizes) {
    ASSERT_TRUE(Resize(size.width, size.height));
    EXPECT_TRUE(RunUntil([&] { return Info().rows == size.height / 20 && Info().columns == size.width / 10; }))
        << size.width << "x" << size.height << ": " << Info().rows << "x" << Info().columns;
    // The text starts in the corner.
    EXPECT_EQ(CellAt(0, 0), std::make_pair(0, 0));
    EXPECT_EQ(CellAt(10, 20), std::make_pair(1, 1));
  }
}

TEST_F(WindowLayoutTest, AFixedSizeHoldsUntilItIsCleared) {
  ASSERT_TRUE(Resize(800, 480));
  ASSERT_TRUE(RunUntil([&] { return CellInfo(0, 0).cellWidth == 10 && CellInfo(0, 0).cellHeight == 20; }));
  // 400 high and no width: the size is fixed, and later sizes only repaint.
  FixedSizeRecord size{400, 0};
  ASSERT_EQ(Kernel().CustomMessage(Session(), kKernelMsgWindowSize, kWindowSizeFixed, reinterpret_cast<uint64_t>(&size)),
            0);
  ASSERT_TRUE(Resize(600, 300));
  EXPECT_EQ(CellInfo(0, 0).cellWidth, 10);
  EXPECT_EQ(CellInfo(0, 0).cellHeight, 20);
  // The grid of a given size: the window takes the text's size.
  size = FixedSizeRecord{240, 400};
  ASSERT_EQ(Kernel().CustomMessage(Session(), kKernelMsgWindowSize, kWindowSizeFixed, reinterpret_cast<uint64_t>(&size)),
            0);
  EXPECT_TRUE(RunUntil([&] { return Window()->GetClientSize() == wxSize(400, 240); })) << Window()->GetClientSize().x;
  EXPECT_EQ(CellInfo(0, 0).cellWidth, 5);
  EXPECT_EQ(CellInfo(0, 0).cellHeight, 10);
  // Cleared: the next size lays the grid out again.
  size = FixedSizeRecord{0, 0};
  ASSERT_EQ(Kernel().CustomMessage(Session(), kKernelMsgWindowSize, kWindowSizeFixed, reinterpret_cast<uint64_t>(&size)),
            0);
  ASSERT_TRUE(Resize(880, 504));
  EXPECT_TRUE(RunUntil([&] { return CellInfo(0, 0).cellWidth == 11 && CellInfo(0, 0).cellHeight == 21; }));
  EXPECT_EQ(Kernel().CustomMessage(Session(), kKernelMsgWindowSize, kWindowSizeFixed, 0), 20);
}

TEST_F(WindowLayoutTest, AMinimisedWindowKeepsTheGrid) {
  ASSERT_TRUE(Resize(800, 480));
  ASSERT_TRUE(RunUntil([&] { return CellInfo(0, 0).cellWidth == 10; }));
  Window()->SetSize(wxSize(0, 0));
  ASSERT_TRUE(RunUntil([&] { return Window()->GetClientSize() == wxSize(0, 0); }));
  EXPECT_EQ(Kernel().ProcessWindowsMessage(Session(), Handle(), WM_SIZE, SIZE_MINIMIZED, 0), 0);
  ql::testing::RunPending();
  EXPECT_EQ(CellInfo(0, 0).cellWidth, 10);
  EXPECT_EQ(CellInfo(0, 0).cellHeight, 20);
  EXPECT_EQ(Info().visibleRows, 24);
  EXPECT_EQ(Info().visibleColumns, 80);
}

TEST_F(WindowLayoutTest, PointsMapToTheirCells) {
  Set(u"BaseFont", u"20 10 0 0 400 0 0 0 0 0 0 0 0 \"QuillonSE\"");
  Set(u"AutoScale", u"0");
  ASSERT_TRUE(Resize(840, 520));
  ASSERT_TRUE(RunUntil([&] { return CellInfo(0, 0).cellWidth == 10; }));
  // The text is centred: 20 pixels to its left and top.
  const int32_t left = (840 - 800) / 2;
  const int32_t top = (520 - 480) / 2;
  const struct {
    const char* name;
    int32_t x;
    int32_t y;
    int32_t row;
    int32_t column;
  } cases[] = {
      {"three right of column 5's middle", left + 50 + 5 + 3, top + 45, 2, 5},
      {"column 5's last pixel", left + 59, top + 40, 2, 5},
      {"column 6's first pixel", left + 60, top + 59, 2, 6},
      {"left of the text", 3, top + 1, 0, 0},
      {"right of the text", 835, top + 479, 23, 79},
      {"below the text", left, 515, 23, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(CellAt(c.x, c.y), std::make_pair(c.row, c.column)) << c.name;
}

TEST_F(WindowLayoutTest, AHorizontalLineCursorSitsAboveTheCellsBottom) {
  Set(u"BaseFont", u"16 8 0 0 400 0 0 0 0 0 0 0 0 \"QuillonSE\"");
  Set(u"AutoScale", u"0");
  ASSERT_TRUE(Resize(800, 480));
  ASSERT_TRUE(RunUntil([&] { return CellInfo(0, 0).cellHeight == 16; }));
  ASSERT_TRUE(Focus());
  Set(u"CursorStyle", u"3");
  // The cursor at home, blank on black: its line is two border heights
  // high, one pixel above the cell's bottom.
  const int32_t border = GetSystemMetrics(SM_CYBORDER);
  const int32_t left = (800 - 640) / 2;
  const int32_t top = (480 - 24 * 16) / 2;
  const int32_t lineTop = 16 - 2 * border - 1;
  wxImage surface;
  ASSERT_TRUE(RunUntil([&] {
    surface = ql::testing::CaptureWindow(Handle());
    return ql::testing::PixelAt(surface, left + 4, top + lineTop) == 0xFFFFFF &&
           ql::testing::PixelAt(surface, left + 4, top + lineTop - 1) == 0;
  }));
  for (int32_t y = 0; y < 16; ++y) {
    const bool line = y >= lineTop && y < lineTop + 2 * border;
    EXPECT_EQ(ql::testing::PixelAt(surface, left + 4, top + y), line ? 0xFFFFFFu : 0u) << y;
  }
}

}  // namespace
}  // namespace ql::gui::test
