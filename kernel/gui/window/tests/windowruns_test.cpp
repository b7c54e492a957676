// Runs of alike cells and their attributes on a live termvt session: one
// text call per run, selected runs over the background picture, blinking
// text, "_" drawn as a line, the Japanese font mapping, double-height rows
// and history lines kept without attributes.
#include <string>

#include "api/kernelmessages.h"
#include "framework/propertydef.h"
#include "painttesting.h"
#include "platform/guiwindows.h"
#include "platformgui/drawcounts.h"
#include "testing/gui/capture.h"
#include "testing/gui/wxtestapp.h"
#include "text/utf16.h"

namespace ql::gui::test {
namespace {

using ql::testing::PixelAt;
using ql::testing::RunUntil;

constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kBlack = 0x000000;
// A colour no cell has.
constexpr COLORREF kSmear = 0x563412;
constexpr char kHideCursor[] = "\x1b[?25l";

class WindowRunsTest : public PaintTest {
 protected:
  // The text calls of painting what the host data changes.
  // (The poll that takes the data paints before the screen is read.)
  uint64_t CallsToPaint(const std::string& bytes, int row, const std::u16string& text) const {
    PaintPending();
    const uint64_t before = ql::gui::ExtTextOutCount();
    EXPECT_TRUE(Send(bytes, row, text));
    return ql::gui::ExtTextOutCount() - before;
  }
};

TEST_F(WindowRunsTest, ARowOfAlikeCellsIsOneTextCallAndAColourChangeMakesMore) {
  ASSERT_TRUE(Send(kHideCursor, 0, u""));
  EXPECT_EQ(CallsToPaint(std::string(80, 'A'), 0, std::u16string(80, u'A')), 1u);
  // Columns 3 to 8 change: the flush paints them and column 9, in three
  // runs.
  EXPECT_EQ(CallsToPaint("\x1b[1;5H\x1b[31mBBBB\x1b[0m", 0, u"AAAABBBBAA"), 3u);
}

// Cells that differ only in their colours: the backgrounds are filled a
// run of one colour at a time and the text drawn a colour at a time.
TEST_F(WindowRunsTest, TextInEightColoursOnOneBackgroundIsOneCallPerColour) {
  ASSERT_TRUE(Send(kHideCursor, 0, u""));
  std::string row;
  std::u16string text;
  for (int col = 0; col < 80; ++col) {
    row += "\x1b[3" + std::to_string(col % 8) + "m" + static_cast<char>('A' + col % 26);
    text += static_cast<char16_t>(u'A' + col % 26);
  }
  EXPECT_EQ(CallsToPaint(row + "\x1b[0m", 0, text), 1u + 8u);
}

// Screens of cells each in colours of their own, and rows where only the
// text or only the background colour changes, drawn a colour at a time
// look exactly as drawn run by run (as they are while "_" is drawn as a
// line).
TEST_F(WindowRunsTest, CellsInColoursOfTheirOwnLookAsDrawnRunByRun) {
  std::string screen = kHideCursor;
  for (int row = 0; row < 24; ++row) {
    screen += "\x1b[" + std::to_string(row + 1) + ";1H";
    for (int col = 0; col < 80; ++col) {
      const int foreground = row % 3 == 1 ? 7 : (row + col + 1) % 8;
      const int background = row % 3 == 2 ? 0 : (row * 3 + col / (row % 4 + 1)) % 8;
      // Every printable character but "_".
      const char printable = static_cast<char>('!' + (col * 7 + row) % 94);
      screen += "\x1b[3" + std::to_string(foreground) + ";4" + std::to_string(background) + "m" +
                (row % 2 ? static_cast<char>('a' + (col + row) % 26) : printable == '_' ? '~' : printable);
    }
  }
  ASSERT_TRUE(Send(screen + "\x1b[0m\x1b[24;1HEND", 23, u"END"));
  PaintPending();
  const wxImage spans = Surface();
  Set(u"DrawUnderlineChars", u"1");
  InvalidateRect(Handle(), nullptr, FALSE);
  PaintPending();
  const wxImage runs = Surface();
  const RECT text = CellsRect(0, 0, 24, 80);
  int differing = 0;
  for (int y = text.top; y < text.bottom; ++y)
    for (int x = text.left; x < text.right; ++x) differing += PixelAt(spans, x, y) != PixelAt(runs, x, y);
  EXPECT_EQ(differing, 0);
  // Both show the colours: a cell's text on its background.
  const uint32_t background = CellPixel(runs, 0, 1, 0, 0);
  EXPECT_NE(background, CellPixel(runs, 0, 0, 0, 0));
  EXPECT_GT(InkInCells(runs, 0, 1, background), 0);
}

// A host that scrolls moves rows the window shows already: they are copied,
// and only the new row is drawn; the window then looks as a repaint of
// every row draws it.
TEST_F(WindowRunsTest, ScrolledRowsAreCopiedAndLookAsDrawnAfresh) {
  std::string screen = kHideCursor;
  for (int row = 1; row <= 24; ++row)
    screen += "\x1b[" + std::to_string(row) + ";1H\x1b[3" + std::to_string(row % 8) + "mrow " + std::to_string(row);
  ASSERT_TRUE(Send(screen + "\x1b[0m", 23, u"row 24"));
  // The new row's runs only: "new" and the blanks after it.
  EXPECT_LE(CallsToPaint("\r\nnew", 23, u"new"), 3u);
  PaintPending();
  const wxImage scrolled = Surface();
  // Every row drawn afresh.
  InvalidateRect(Handle(), nullptr, FALSE);
  Set(u"LockStatusLine", u"0");
  PaintPending();
  const wxImage fresh = Surface();
  const RECT text = CellsRect(0, 0, 24, 80);
  int differing = 0;
  for (int y = text.top; y < text.bottom; ++y)
    for (int x = text.left; x < text.right; ++x) differing += PixelAt(scrolled, x, y) != PixelAt(fresh, x, y);
  EXPECT_EQ(differing, 0);
  EXPECT_GT(InkInCells(fresh, 0, 0, kBlack, 6), 0);
}

// A 24-bit BMP of two by two green pixels.
std::string GreenBitmap() {
  std::string file = "BM";
  const auto put = [&](uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) file += static_cast<char>((value >> (8 * i)) & 0xFF);
  };
  for (const auto& [value, bytes] : std::initializer_list<std::pair<uint32_t, int>>{{70, 4},
                                                                                    {0, 4},
                                                                                    {54, 4},
                                                                                    {40, 4},
                                                                                    {2, 4},
                                                                                    {2, 4},
                                                                                    {1, 2},
                                                                                    {24, 2},
                                                                                    {0, 4},
                                                                                    {16, 4},
                                                                                    {2835, 4},
                                                                                    {2835, 4},
                                                                                    {0, 4},
                                                                                    {0, 4}})
    put(value, bytes);
  for (int row = 0; row < 2; ++row) file += std::string("\0\xFF\0\0\xFF\0\0\0", 8);
  return file;
}

TEST_F(WindowRunsTest, SelectedRunsAreSwappedAndOpaqueOverTheBackgroundPicture) {
  const std::string picture = Home().WriteFile("green.bmp", GreenBitmap());
  UseScheme(u"Picture", {{"UseBgGraphic", "1"}, {"GraphicFile", picture}, {"GraphicMode", "1"}});
  ASSERT_TRUE(RunUntil([&] { return CellPixel(Surface(), 10, 10) == 0x00FF00; }));
  // Everything selected: the normal colours swapped, the picture covered.
  ASSERT_EQ(Kernel().DispSelect(Session(), 1), 0);
  ASSERT_TRUE(RunUntil([&] { return CellPixel(Surface(), 10, 10) == kWhite; }));
  EXPECT_EQ(CellPixel(Surface(), 23, 79, 0, 0), kWhite);
  ASSERT_EQ(Kernel().DispSelect(Session(), 0), 0);
  ASSERT_TRUE(RunUntil([&] { return CellPixel(Surface(), 10, 10) == 0x00FF00; }));
}

// The blink phase shows in the blinking cursor, which follows it.
class BlinkTest : public WindowRunsTest {
 protected:
  bool CursorBlinks() const override { return true; }
  std::string DisplaySettings() const override { return "CursorOnlyOnFocus=0\n" + Blink(); }
  virtual std::string Blink() const { return {}; }
  // The text BLINK blinks; the cursor stands after it.
  void SetUp() override {
    WindowRunsTest::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(Send("\x1b[5mBLINK\x1b[0m", 0, u"BLINK"));
  }
  bool CursorOn(const wxImage& surface) const { return CellPixel(surface, 0, 5) == kWhite; }
  int BlinkInk(const wxImage& surface) const { return InkInCells(surface, 0, 0, kBlack, 5); }
  // The surface when the cursor is in the phase.
  wxImage InPhase(bool on) const {
    wxImage surface;
    EXPECT_TRUE(RunUntil([&] {
      surface = Surface();
      return CursorOn(surface) == on;
    }));
    return surface;
  }
};

TEST_F(BlinkTest, BlinkingTextIsBlankInTheOffPhase) {
  for (int cycle = 0; cycle < 2; ++cycle) {
    EXPECT_GT(BlinkInk(InPhase(true)), 0) << cycle;
    EXPECT_EQ(BlinkInk(InPhase(false)), 0) << cycle;
  }
}

class BlinkOffTest : public BlinkTest {
 protected:
  std::string Blink() const override { return "BlinkEm=0\n"; }
};

TEST_F(BlinkOffTest, WithoutBlinkEmBlinkingTextNeverBlanks) {
  for (int cycle = 0; cycle < 2; ++cycle) {
    EXPECT_GT(BlinkInk(InPhase(true)), 0) << cycle;
    EXPECT_GT(BlinkInk(InPhase(false)), 0) << cycle;
  }
}

// BlinkEm switched off at run time, through the property export: the text
// stops blinking at once.
TEST_F(BlinkTest, BlinkEmSwitchedOffAtRunTimeStopsTheBlinking) {
  EXPECT_EQ(BlinkInk(InPhase(false)), 0);
  const bool off = false;
  ASSERT_EQ(Kernel().PropSetValueW(Session(), u"BlinkEm", kPropBoolean, &off), 0);
  for (int cycle = 0; cycle < 2; ++cycle) {
    EXPECT_GT(BlinkInk(InPhase(true)), 0) << cycle;
    EXPECT_GT(BlinkInk(InPhase(false)), 0) << cycle;
  }
}

// InvisEm at run time, through the property export: invisible text shows
// while it is off and hides again when it is back on.
TEST_F(WindowRunsTest, InvisEmChangedAtRunTimeShowsAndHidesInvisibleText) {
  ASSERT_TRUE(Send(std::string(kHideCursor) + "\x1b[8mHIDDEN\x1b[0m", 0, u"HIDDEN"));
  const auto ink = [&] { return InkInCells(Surface(), 0, 0, kBlack, 6); };
  PaintPending();
  EXPECT_EQ(ink(), 0);
  bool on = false;
  ASSERT_EQ(Kernel().PropSetValueW(Session(), u"InvisEm", kPropBoolean, &on), 0);
  EXPECT_TRUE(RunUntil([&] { return ink() > 0; }));
  on = true;
  ASSERT_EQ(Kernel().PropSetValueW(Session(), u"InvisEm", kPropBoolean, &on), 0);
  EXPECT_TRUE(RunUntil([&] { return ink() == 0; }));
}

class UnderscoreTest : public WindowRunsTest {
 protected:
  std::string DisplaySettings() const override { return "DrawUnderlineChars=1\n"; }
};

TEST_F(UnderscoreTest, AnUnderscoreIsALineAlongTheCellsBottomPixelRow) {
  ASSERT_TRUE(Send(std::string(kHideCursor) + "A_B", 0, u"A_B"));
  ASSERT_TRUE(RunUntil([&] { return CellPixel(Surface(), 0, 1, 0, kCellHeight - 1) == kWhite; }));
  const wxImage surface = Surface();
  for (int dy = 0; dy < kCellHeight; ++dy)
    for (int dx = 0; dx < kCellWidth; ++dx)
      EXPECT_EQ(CellPixel(surface, 0, 1, dx, dy), dy == kCellHeight - 1 ? kWhite : kBlack) << dx << "," << dy;
}

class JapaneseMappingTest : public WindowRunsTest {
 protected:
  std::string DisplaySettings() const override { return "JapaneseFontMapping=1\n"; }
  CellInfoRecord CellInfo(int32_t row, int32_t column) const {
    CellInfoRecord record{};
    record.size = sizeof record;
    record.row = row;
    record.column = column;
    EXPECT_EQ(Kernel().CustomMessage(Session(), kKernelMsgCellInfo, 0, reinterpret_cast<uint64_t>(&record)), 0);
    return record;
  }
  wxImage CellImage(int row, int col) const {
    const wxPoint at = CellOrigin(row, col);
    return Surface().GetSubImage(wxRect(at.x, at.y, kCellWidth, kCellHeight));
  }
};

TEST_F(JapaneseMappingTest, TheBackslashComesFromTheBaseFontAndTheYenSignIsDrawnAsItsCode) {
  ASSERT_TRUE(Send(std::string(kHideCursor) + "\\\xA5", 0, u"\\\u00A5"));
  PaintPending();
  const wxImage mapped = CellImage(0, 1);
  // The packed record's fields, copied.
  const auto slotOf = [](const CellInfoRecord& record) { return int32_t{record.fontSlot}; };
  const auto characterOf = [](const CellInfoRecord& record) { return char16_t{record.character}; };
  EXPECT_EQ(slotOf(CellInfo(0, 0)), 0);
  const CellInfoRecord yen = CellInfo(0, 1);
  EXPECT_EQ(characterOf(yen), u'\\');
  Set(u"JapaneseFontMapping", u"0");
  const CellInfoRecord plain = CellInfo(0, 1);
  EXPECT_EQ(characterOf(plain), u'\u00A5');
  // The yen sign keeps its own font.
  EXPECT_EQ(slotOf(plain), slotOf(yen));
  InvalidateRect(Handle(), nullptr, FALSE);
  PaintPending();
  const wxImage unmapped = CellImage(0, 1);
  int differing = 0;
  for (int y = 0; y < kCellHeight; ++y)
    for (int x = 0; x < kCellWidth; ++x) differing += PixelAt(mapped, x, y) != PixelAt(unmapped, x, y);
  EXPECT_GT(differing, 0);
}

TEST_F(WindowRunsTest, ADoubleHeightBottomRowShowsTheLowerHalfOfTheTallGlyph) {
  ASSERT_TRUE(Send(std::string(kHideCursor) + "\x1b#3T\r\n\x1b#4T", 1, u"T"));
  ASSERT_TRUE(RunUntil([&] { return InkInCells(Surface(), 1, 0, kBlack, 2) > 0; }));
  const wxImage surface = Surface();
  // The ink of the first inked pixel row of a row's double-width cell.
  const auto firstInkedRow = [&](int row) {
    const wxPoint at = CellOrigin(row, 0);
    for (int y = 0; y < kCellHeight; ++y) {
      const int ink = ql::testing::InkIn(surface, at.x, at.y + y, 2 * kCellWidth, 1, kBlack);
      if (ink > 0) return ink;
    }
    return 0;
  };
  // The top row starts with the bar of the T, the bottom row with its stem.
  EXPECT_GE(firstInkedRow(0), 8);
  EXPECT_GT(firstInkedRow(1), 0);
  EXPECT_LE(firstInkedRow(1), 6);
}

class HistoryColoursTest : public WindowRunsTest {
 protected:
  std::string DisplaySettings() const override { return "History=1\nHistorySize=64\nAttrsToHistory=0\n"; }
};

TEST_F(HistoryColoursTest, HistoryLinesWithoutAttributesAreTheHistoryColours) {
  std::string lines;
  for (int line = 0; line < 30; ++line) lines += "\x1b[41mH" + std::to_string(line) + "\x1b[0m\r\n";
  ASSERT_TRUE(Send(std::string(kHideCursor) + lines + "END", 23, u"END"));
  ASSERT_EQ(Kernel().SetWindowOffset(Session(), 0, -5, 0), 0);
  // Text 15 on 8: white on dark grey, whatever the line's colours were.
  const uint32_t grey = PalettePixel(8);
  ASSERT_TRUE(RunUntil([&] { return CellPixel(Surface(), -5, 10) == grey; }));
  const wxImage surface = Surface();
  EXPECT_EQ(CellPixel(surface, -5, 0, 0, 0), grey);
  const wxPoint at = CellOrigin(-5, 0);
  int white = 0;
  for (int y = 0; y < kCellHeight; ++y)
    for (int x = 0; x < kCellWidth; ++x) white += PixelAt(surface, at.x + x, at.y + y) == PalettePixel(15);
  EXPECT_GT(white, 0);
  // Screen rows keep their own colours.
  EXPECT_EQ(CellPixel(surface, 0, 10), kBlack);
}

}  // namespace
}  // namespace ql::gui::test
