// Cells an emulation writes with attributes of its own, painted by a live
// session of the fake emulation, which hands the test the kernel's session
// so that the test writes through the kernel's screen callbacks as a
// module does: double-width characters and the cursor over them, box cells
// in the box styles, two-tone line characters, graphics items, and the
// screen cleared by a colour-table change.
#include <dlfcn.h>

#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <utility>

#include "api/kernelcallbacks.h"
#include "api/screenrecords.h"
#include "framework/propertydef.h"
#include "painttesting.h"
#include "platform/guiwindows.h"
#include "platform/loader.h"
#include "platform/ticks.h"
#include "platformgui/drawcounts.h"
#include "text/utf16.h"
#include "testing/fakemodule.h"
#include "testing/gui/capture.h"
#include "testing/gui/wxtestapp.h"

namespace ql::gui::test {
namespace {

using ql::testing::PixelAt;
using ql::testing::RunUntil;

constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kBlack = 0x000000;
constexpr CellAttr kPlain{0, 0, 7};
constexpr uint32_t kBoxFlag = 0x8000;

// The four colours of three-dimensional lines, as set for the tests.
constexpr COLORREF kFace = 0x808000;
constexpr COLORREF kHighlight = 0x00FF00;
constexpr COLORREF kShadow = 0x0000FF;
constexpr COLORREF kDark = 0xFF0000;

// What a region of the window should show: a base colour and the pixels
// drawn over it, in the order they are drawn.
class Expected {
 public:
  explicit Expected(uint32_t base) : base_(base) {}
  void Pixel(int x, int y, uint32_t colour) { pixels_[{x, y}] = colour; }
  // The end point left out.
  void HLine(int y, int from, int to, uint32_t colour) {
    const int step = to > from ? 1 : -1;
    for (int x = from; x != to; x += step) Pixel(x, y, colour);
  }
  void VLine(int x, int from, int to, uint32_t colour) {
    const int step = to > from ? 1 : -1;
    for (int y = from; y != to; y += step) Pixel(x, y, colour);
  }
  uint32_t At(int x, int y) const {
    const auto found = pixels_.find({x, y});
    return found == pixels_.end() ? base_ : found->second;
  }

 private:
  uint32_t base_;
  std::map<std::pair<int, int>, uint32_t> pixels_;
};

class WindowCellsTest : public PaintTest {
 protected:
  std::string Emulation() const override { return "fakeemul.dll"; }
  std::string ExtraGlobalIni() const override { return "fakeemul=Plain text\n"; }
  // The colours of three-dimensional lines are the configuration's.
  std::string DisplaySettings() const override {
    return "CursorOnlyOnFocus=0\nColour3DFace=1" + Hex(kFace) + "\nColour3DHgh=1" + Hex(kHighlight) +
           "\nColour3DShadow=1" + Hex(kShadow) + "\nColour3DDark=1" + Hex(kDark) + "\n";
  }

  void SetUp() override {
    PaintTest::SetUp();
    if (HasFatalFailure()) return;
    emulation_ = dlopen((std::string(QL_GUI_KERNEL_DIR) + "/fakeemul.so").c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NOLOAD);
    ASSERT_NE(emulation_, nullptr);
    const auto session =
        reinterpret_cast<decltype(&FakeModuleKernelSession)>(dlsym(emulation_, "FakeModuleKernelSession"));
    const auto kernel = reinterpret_cast<decltype(&FakeModuleKernel)>(dlsym(emulation_, "FakeModuleKernel"));
    ASSERT_TRUE(session && kernel);
    kernelSession_ = session();
    HMODULE module = kernel();
    write_ = reinterpret_cast<ExpScrMvWriteStringFn>(GetProcAddress(module, "ExpScrMvWriteString"));
    move_ = reinterpret_cast<ExpScrMoveCursorFn>(GetProcAddress(module, "ExpScrMoveCursor"));
    properties_ = reinterpret_cast<ExpScrSetPropertiesFn>(GetProcAddress(module, "ExpScrSetProperties"));
    ASSERT_TRUE(kernelSession_ && write_ && move_ && properties_);
    MoveCursor(23, 79);
  }
  void TearDown() override {
    if (emulation_) dlclose(emulation_);
    PaintTest::TearDown();
  }

  // Cells written as an emulation writes them.
  void Write(int row, int col, const std::u16string& text, const CellAttr& attribute) const {
    constexpr CellAttr kWholeValue{0, 0, 0};
    ASSERT_EQ(
        write_(kernelSession_, row, col, text.data(), static_cast<int32_t>(text.size()), &attribute, &kWholeValue), 0);
  }
  void MoveCursor(int row, int col) const { ASSERT_EQ(move_(kernelSession_, row, col), 0); }
  // The cells' pixels equal the expected ones.
  void ExpectCells(int row, int col, int rows, int cols, const Expected& expected) const {
    const RECT cells = CellsRect(row, col, rows, cols);
    const wxImage surface = Surface();
    int wrong = 0;
    for (int y = cells.top; y < cells.bottom; ++y)
      for (int x = cells.left; x < cells.right; ++x)
        if (PixelAt(surface, x, y) != expected.At(x, y) && ++wrong <= 5)
          ADD_FAILURE() << "pixel " << x - cells.left << "," << y - cells.top << " is " << std::hex
                        << PixelAt(surface, x, y) << ", not " << expected.At(x, y);
    EXPECT_EQ(wrong, 0);
  }
  // The text draws that `act` makes once the window has painted what was
  // pending. A size message meanwhile (the window manager may send one late
  // on a busy machine) lays the view out and repaints all of it: then
  // `undo` puts the cells back and the draws are counted again.
  uint64_t DrawsOf(const std::function<void()>& act, const std::function<void()>& undo) const {
    for (int attempt = 0;; ++attempt) {
      PaintPending();
      ClearForwardedMessages();
      const uint64_t before = ql::gui::ExtTextOutCount();
      act();
      const uint64_t draws = ql::gui::ExtTextOutCount() - before;
      bool resized = false;
      for (const HostMessage& message : ForwardedMessages()) resized = resized || message.message == WM_SIZE;
      if (!resized || attempt == 9) return draws;
      undo();
    }
  }

  // Waits until the cell's pixel is the colour.
  bool Shows(int row, int col, int dx, int dy, uint32_t colour) const {
    return RunUntil([&] { return CellPixel(Surface(), row, col, dx, dy) == colour; });
  }
  static std::string Hex(COLORREF colour) {
    char text[16];
    std::snprintf(text, sizeof text, "%x", colour);
    return text;
  }

  void* emulation_ = nullptr;
  void* kernelSession_ = nullptr;
  ExpScrMvWriteStringFn write_ = nullptr;
  ExpScrMoveCursorFn move_ = nullptr;
  ExpScrSetPropertiesFn properties_ = nullptr;
};

// ---- double-width characters --------------------------------------------------

constexpr char16_t kFullBlock[] = u"\u2588";

TEST_F(WindowCellsTest, ADoubleWidthCharacterIsARunOfItsOwnAndWholeFromEitherHalf) {
  // The drawn full block covers the advance it is given: both columns.
  bool shown = false;
  const uint64_t draws = DrawsOf(
      [&] {
        Write(0, 2, kFullBlock, CellAttr{kCellDoubleWidth, 0, 7});
        shown = Shows(0, 3, kCellWidth - 1, 0, kWhite);
      },
      [&] {
        Write(0, 2, u"  ", CellAttr{0, 0, 7});
        ASSERT_TRUE(Shows(0, 3, kCellWidth - 1, 0, kBlack));
      });
  ASSERT_TRUE(shown);
  // The changed cells (columns 1 to 5 with the one beyond): a blank, the
  // left half, the right half, blanks: four runs.
  EXPECT_EQ(draws, 4u);
  const wxImage before = Surface();
  for (int col : {2, 3}) EXPECT_EQ(InkInCells(before, 0, col, kWhite), 0) << col;
  EXPECT_EQ(InkInCells(before, 0, 4, kBlack), 0);

  // A repaint that starts on the right half draws the character from the
  // left half's place: the right half shows whole.
  bool repainted = false;
  const uint64_t repaintDraws = DrawsOf(
      [&] {
        Smear(CellsRect(0, 3, 1, 1), 0x0000FF);
        repainted = Repaint(CellsRect(0, 3, 1, 1), 0x0000FF);
      },
      [] {});
  ASSERT_TRUE(repainted);
  EXPECT_EQ(repaintDraws, 1u);
  EXPECT_EQ(InkInCells(Surface(), 0, 3, kWhite), 0);
}

TEST_F(WindowCellsTest, TheCursorOnADoubleWidthCharacterCoversBothHalves) {
  Write(0, 2, kFullBlock, CellAttr{kCellDoubleWidth, 0, 7});
  ASSERT_TRUE(Shows(0, 3, kCellWidth / 2, kCellHeight / 2, kWhite));
  // The block cursor in swapped colours: the white glyph drawn black.
  MoveCursor(0, 2);
  ASSERT_TRUE(Shows(0, 2, kCellWidth / 2, kCellHeight / 2, kBlack));
  const wxImage surface = Surface();
  for (int col : {2, 3}) EXPECT_EQ(InkInCells(surface, 0, col, kBlack), 0) << col;
  // Off it again, both halves are white.
  MoveCursor(10, 10);
  ASSERT_TRUE(Shows(0, 2, kCellWidth / 2, kCellHeight / 2, kWhite));
  EXPECT_EQ(InkInCells(Surface(), 0, 3, kWhite), 0);
}

class PendingCursorTest : public WindowCellsTest {
 protected:
  // No repaint comes due before the poll's flush.
  std::string DisplaySettings() const override {
    return WindowCellsTest::DisplaySettings() + "DisplayBusyRefresh=600000\n";
  }
  bool CursorAt(const wxImage& surface, int col) const { return CellPixel(surface, 0, col) == kWhite; }
};

TEST_F(PendingCursorTest, ACursorChangeWhileCellsArePendingIsDrawnByTheNextFlush) {
  // Ten rows in view; the cursor drawn on row 0.
  Frame()->SetClientSize(840, 10 * kCellHeight);
  ASSERT_TRUE(RunUntil([&] { return Info().visibleRows == 10; }));
  // No size message comes late (a layout repaints the whole view): a
  // spell of 300 ms without WM_SIZE.
  bool settled = false;
  for (int spell = 0; spell < 50 && !settled; ++spell) {
    ClearForwardedMessages();
    const ULONGLONG start = GetTickCount64();
    RunUntil([&] { return GetTickCount64() - start > 300; });
    settled = true;
    for (const HostMessage& message : ForwardedMessages())
      if (message.message == WM_SIZE) settled = false;
  }
  ASSERT_TRUE(settled);
  MoveCursor(0, 5);
  ASSERT_TRUE(RunUntil([&] { return CursorAt(Surface(), 5); }));
  // A change out of view stays pending.
  Write(20, 0, u"X", kPlain);
  PaintPending();
  uint64_t before = ql::gui::ExtTextOutCount();
  MoveCursor(0, 6);
  // Nothing at once: the cursor stands where it was drawn.
  EXPECT_EQ(ql::gui::ExtTextOutCount(), before);
  wxImage surface = Surface();
  EXPECT_TRUE(CursorAt(surface, 5));
  EXPECT_FALSE(CursorAt(surface, 6));
  // The flush paints the rows in view from the cursor to the change, the
  // cursor in its new cell.
  ASSERT_TRUE(RunUntil([&] {
    surface = Surface();
    return CursorAt(surface, 6) && !CursorAt(surface, 5);
  }));
  EXPECT_GE(ql::gui::ExtTextOutCount() - before, 10u);
  // With nothing pending the cursor moves at once.
  before = ql::gui::ExtTextOutCount();
  MoveCursor(0, 7);
  EXPECT_GT(ql::gui::ExtTextOutCount(), before);
  EXPECT_FALSE(CursorAt(Surface(), 6));
}

// ---- boxes ------------------------------------------------------------------------

// A box of one cell in a style: the edges and corners the box tables give,
// drawn in the order the painter draws them.
Expected SingleBox(const wxPoint& at, int style) {
  const int left = at.x;
  const int top = at.y;
  const int right = at.x + kCellWidth - 1;
  const int bottom = at.y + kCellHeight - 1;
  const uint32_t F = PixelOf(kFace), H = PixelOf(kHighlight), S = PixelOf(kShadow), D = PixelOf(kDark);
  Expected expected(kBlack);
  if (style == 0) {
    expected.VLine(left, top, bottom + 1, kWhite);
    expected.VLine(right, top, bottom + 1, kWhite);
    expected.HLine(top, left, right + 1, kWhite);
    expected.HLine(bottom, left, right + 1, kWhite);
    return expected;
  }
  // Raised: highlight then face inside on the top and left, dark then
  // shadow inside on the bottom and right; corner blocks of 2 by 2.
  expected.VLine(left, top, bottom + 1, H);
  expected.VLine(left + 1, top, bottom + 1, F);
  expected.VLine(right, top, bottom + 1, D);
  expected.VLine(right - 1, top, bottom + 1, S);
  const auto block = [&](int x, int y, uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    expected.Pixel(x, y, a);
    expected.Pixel(x + 1, y, b);
    expected.Pixel(x, y + 1, c);
    expected.Pixel(x + 1, y + 1, d);
  };
  expected.HLine(top, left, right + 1, H);
  expected.HLine(top + 1, left, right + 1, F);
  block(left, top, H, H, H, F);
  block(right - 1, top, H, D, S, D);
  expected.HLine(bottom, left, right + 1, D);
  expected.HLine(bottom - 1, left, right + 1, S);
  block(left, bottom - 1, H, S, D, D);
  block(right - 1, bottom - 1, S, D, D, D);
  return expected;
}

TEST_F(WindowCellsTest, ASingleBoxCellHasFourEdgesAndItsCornersInEachStyle) {
  Write(5, 10, u" ", CellAttr{kBoxFlag, 0, 7});
  ASSERT_TRUE(Shows(5, 10, 0, 0, kWhite));
  ExpectCells(5, 10, 1, 1, SingleBox(CellOrigin(5, 10), 0));
  // Nothing beside it.
  ExpectCells(5, 9, 1, 1, Expected(kBlack));
  ExpectCells(5, 11, 1, 1, Expected(kBlack));
  Set(u"BoxStyle", u"1");
  ASSERT_TRUE(Shows(5, 10, 0, 0, PixelOf(kHighlight)));
  ExpectCells(5, 10, 1, 1, SingleBox(CellOrigin(5, 10), 1));
}

TEST_F(WindowCellsTest, BoxCellsSideBySideAndOnTheScreensEdgesFormOneBoxEach) {
  // Two runs (their colour bytes differ), one box: no edge between them.
  Write(5, 10, u" ", CellAttr{kBoxFlag, 0, 7});
  Write(5, 11, u" ", CellAttr{kBoxFlag, 1, 7});
  // Boxes on the first and the last columns.
  Write(8, 0, u"  ", CellAttr{kBoxFlag, 0, 7});
  Write(8, 78, u"  ", CellAttr{kBoxFlag, 0, 7});
  ASSERT_TRUE(Shows(8, 79, kCellWidth - 1, kCellHeight / 2, kWhite));
  const wxPoint at = CellOrigin(5, 10);
  Expected pair(kBlack);
  pair.VLine(at.x, at.y, at.y + kCellHeight, kWhite);
  pair.VLine(at.x + 2 * kCellWidth - 1, at.y, at.y + kCellHeight, kWhite);
  pair.HLine(at.y, at.x, at.x + 2 * kCellWidth, kWhite);
  pair.HLine(at.y + kCellHeight - 1, at.x, at.x + 2 * kCellWidth, kWhite);
  ExpectCells(5, 10, 1, 2, pair);
  const wxImage surface = Surface();
  EXPECT_EQ(CellPixel(surface, 8, 0, 0, kCellHeight / 2), kWhite);
  EXPECT_EQ(CellPixel(surface, 8, 79, kCellWidth - 1, kCellHeight / 2), kWhite);
  // Inside each of them no edge.
  EXPECT_EQ(CellPixel(surface, 8, 0, kCellWidth - 1, kCellHeight / 2), kBlack);
  EXPECT_EQ(CellPixel(surface, 8, 79, 0, kCellHeight / 2), kBlack);
}

TEST_F(WindowCellsTest, MergeBoxesJoinsTheRowsOfABoxAreaOrLeavesEachRowABox) {
  for (int row : {5, 6}) Write(row, 10, u"   ", CellAttr{kBoxFlag, 0, 7});
  ASSERT_TRUE(Shows(6, 12, kCellWidth - 1, kCellHeight / 2, kWhite));
  // Apart: the bottom edge of the upper row and the top edge of the lower.
  EXPECT_EQ(CellPixel(Surface(), 5, 11, kCellWidth / 2, kCellHeight - 1), kWhite);
  EXPECT_EQ(CellPixel(Surface(), 6, 11, kCellWidth / 2, 0), kWhite);
  Set(u"MergeBoxes", u"1");
  ASSERT_TRUE(Shows(5, 11, kCellWidth / 2, kCellHeight - 1, kBlack));
  const wxImage surface = Surface();
  EXPECT_EQ(CellPixel(surface, 6, 11, kCellWidth / 2, 0), kBlack);
  // One box: its outer edges stay.
  EXPECT_EQ(CellPixel(surface, 5, 11, kCellWidth / 2, 0), kWhite);
  EXPECT_EQ(CellPixel(surface, 6, 11, kCellWidth / 2, kCellHeight - 1), kWhite);
  EXPECT_EQ(CellPixel(surface, 5, 10, 0, kCellHeight - 1), kWhite);
  EXPECT_EQ(CellPixel(surface, 6, 12, kCellWidth - 1, 0), kWhite);
}

// ---- two-tone line characters -------------------------------------------------

// The strokes of a line shape in a cell, as the line-character table gives
// them: highlight strokes, then shadow strokes.
enum class Shape { kDownRight, kHorizontal, kDownLeft, kVertical, kUpRight, kUpLeft, kCross, kBlank };

void AddStrokes(Expected& expected, const wxPoint& at, Shape shape) {
  const int x0 = at.x, y0 = at.y, x1 = at.x + kCellWidth, y1 = at.y + kCellHeight;
  const int xc = x0 + kCellWidth / 2, yc = y0 + kCellHeight / 2;
  const uint32_t H = PixelOf(kHighlight), S = PixelOf(kShadow);
  switch (shape) {
    case Shape::kDownRight:
      expected.VLine(xc, y1, yc + 1, H), expected.HLine(yc + 1, xc, x1, H);
      expected.VLine(xc - 1, y1, yc, S), expected.HLine(yc, xc - 1, x1, S);
      break;
    case Shape::kHorizontal:
      expected.HLine(yc + 1, x0, x1, H), expected.HLine(yc, x0, x1, S);
      break;
    case Shape::kDownLeft:
      expected.HLine(yc + 1, x0, xc, H), expected.VLine(xc, yc + 1, y1, H);
      expected.HLine(yc, x0, xc - 1, S), expected.VLine(xc - 1, yc, y1, S);
      break;
    case Shape::kVertical:
      expected.VLine(xc, y0, y1, H), expected.VLine(xc - 1, y0, y1, S);
      break;
    case Shape::kUpRight:
      expected.VLine(xc, y0, yc + 1, H), expected.HLine(yc + 1, xc, x1, H);
      expected.VLine(xc - 1, y0, yc, S), expected.HLine(yc, xc - 1, x1, S);
      break;
    case Shape::kUpLeft:
      expected.HLine(yc + 1, x0, xc, H), expected.VLine(xc, yc + 1, y0 - 1, H);
      expected.HLine(yc, x0, xc - 1, S), expected.VLine(xc - 1, yc, y0 - 1, S);
      break;
    case Shape::kCross:
      expected.HLine(yc + 1, x0, x1, H), expected.VLine(xc, y0, y1, H);
      expected.HLine(yc, x0, x1, S), expected.VLine(xc - 1, y0, y1, S);
      break;
    case Shape::kBlank:
      break;
  }
}

class LineCharactersTest : public WindowCellsTest {
 protected:
  void SetUp() override {
    WindowCellsTest::SetUp();
    if (HasFatalFailure()) return;
    UseScheme(u"Lines3D", {{"Draw3DLines", "1"}});
  }
  // A frame of three by three cells at (row, 20) in the characters given
  // row by row, painted as the strokes of its shapes.
  void ExpectFrame(int row, const std::u16string (&lines)[3]) {
    for (int line = 0; line < 3; ++line) Write(row + line, 20, lines[line], kPlain);
    ASSERT_TRUE(Shows(row + 2, 22, 0, kCellHeight / 2 + 1, PixelOf(kHighlight)));
    const Shape shapes[3][3] = {{Shape::kDownRight, Shape::kHorizontal, Shape::kDownLeft},
                                {Shape::kVertical, Shape::kBlank, Shape::kVertical},
                                {Shape::kUpRight, Shape::kHorizontal, Shape::kUpLeft}};
    Expected expected(kBlack);
    for (int line = 0; line < 3; ++line)
      for (int col = 0; col < 3; ++col) AddStrokes(expected, CellOrigin(row + line, 20 + col), shapes[line][col]);
    ExpectCells(row, 20, 3, 3, expected);
  }
};

TEST_F(LineCharactersTest, AFrameIsContinuousTwoToneLinesInEveryLineWeight) {
  ExpectFrame(2, {u"\u250C\u2500\u2510", u"\u2502 \u2502", u"\u2514\u2500\u2518"});
  // Double and heavy lines look the same.
  ExpectFrame(6, {u"\u2554\u2550\u2557", u"\u2551 \u2551", u"\u255A\u2550\u255D"});
  ExpectFrame(10, {u"\u250F\u2501\u2513", u"\u2503 \u2503", u"\u2517\u2501\u251B"});
}

// The line colours set at run time through the property export paint at
// once, and read back in their text form.
TEST_F(LineCharactersTest, TheLineColoursSetThroughThePropertiesPaintAtOnce) {
  Write(2, 20, u"\u2500", kPlain);
  ASSERT_TRUE(Shows(2, 20, 0, kCellHeight / 2 + 1, PixelOf(kHighlight)));
  constexpr COLORREF kNewHighlight = 0x00FFFF;
  Set(u"Colour3DHgh", ql::Utf8ToUtf16("1" + Hex(kNewHighlight)));
  EXPECT_TRUE(Shows(2, 20, 0, kCellHeight / 2 + 1, PixelOf(kNewHighlight)));
  char16_t text[32] = {};
  uint64_t size = sizeof text;
  ASSERT_EQ(Kernel().PropGetValueW(Session(), u"Colour3DHgh", kPropWideText, text, &size), 0);
  EXPECT_EQ(std::u16string(text), ql::Utf8ToUtf16("1" + Hex(kNewHighlight)));
}

TEST_F(LineCharactersTest, TheMixedCrossesAreCrosses) {
  Write(14, 20, u"\u253C\u256A\u256B", kPlain);
  ASSERT_TRUE(Shows(14, 22, kCellWidth / 2, 0, PixelOf(kHighlight)));
  Expected expected(kBlack);
  for (int col = 0; col < 3; ++col) AddStrokes(expected, CellOrigin(14, 20 + col), Shape::kCross);
  ExpectCells(14, 20, 1, 3, expected);
}

// ---- graphics items and the colour table -----------------------------------------

TEST_F(WindowCellsTest, TextRectanglesOfTheEmulationAreOutlinedInGrey) {
  ql::testing::FakeGraphicsRequest request{2, 5, 3, 9, 1, 0, 0, 0, 0};
  ASSERT_EQ(Kernel().CustomMessage(Session(), ql::testing::kFakeEmulAddGraphicsItems, 0,
                                   reinterpret_cast<uint64_t>(&request)),
            0);
  ASSERT_EQ(request.rectangleResult, 0);
  const RECT frame = CellsRect(2, 5, 2, 5);
  InvalidateRect(Handle(), nullptr, FALSE);
  constexpr uint32_t kGrey = 0x808080;
  ASSERT_TRUE(RunUntil([&] { return PixelAt(Surface(), frame.left, frame.top) == kGrey; }));
  Expected expected(kBlack);
  expected.HLine(frame.top, frame.left, frame.right, kGrey);
  expected.HLine(frame.bottom - 1, frame.left, frame.right, kGrey);
  expected.VLine(frame.left, frame.top, frame.bottom, kGrey);
  expected.VLine(frame.right - 1, frame.top, frame.bottom, kGrey);
  ExpectCells(2, 5, 2, 5, expected);
}

TEST_F(WindowCellsTest, AColourTableChangeClearsTheScreenEvenWithEmptyTables) {
  Write(0, 0, u"KEEP", kPlain);
  ASSERT_TRUE(RunUntil([&] { return ReadRow(0, 4) == u"KEEP"; }));
  ASSERT_TRUE(RunUntil([&] { return InkInCells(Surface(), 0, 0, kBlack) > 0; }));
  const DisplayPropertiesRecord empty{};
  ASSERT_EQ(properties_(kernelSession_, reinterpret_cast<uint64_t>(&empty), sizeof empty, 0), 0);
  EXPECT_EQ(ReadRow(0, 4), u"    ");
  ASSERT_TRUE(RunUntil([&] { return InkInCells(Surface(), 0, 0, kBlack, 4) == 0; }));
}

}  // namespace
}  // namespace ql::gui::test
