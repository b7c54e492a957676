// The screen operations every terminal family calls, on the real display
// model: a 4 x 8 screen of letters is erased, scrolled, shifted and written,
// and its rows read back.
#include "emulbase/screenoperations.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "api/cellattr.h"
#include "kernelbinding/kernelinterface.h"
#include "testing/displaykernel.h"
#include "text/utf16.h"

namespace ql::emulbase::test {
namespace {

constexpr int32_t kRows = 4;
constexpr int32_t kColumns = 8;
// The two attributes differ in their last two fields, so a cell's attribute tells whether the
// setup or the operation under test touched it last.
constexpr CellAttr kLetters{0, 1, 2};
constexpr CellAttr kErased{0, 3, 4};

class ScreenOperationsTest : public ::testing::Test {
 protected:
  // The size has to be set before the rows are written, as every later expectation counts on four
  // full rows of eight cells.
  ScreenOperationsTest() {
    screen_.SetTextMode(kRows, kColumns);
    SetUpRows();
  }
  void SetUpRows() {
    // The 32 characters are all different, a to z and then A to F, and none is a space, '-' or
    // '.'. A cell that moved, was lost or was filled can therefore be told from the text alone.
    const char16_t* rows[kRows] = {u"abcdefgh", u"ijklmnop", u"qrstuvwx", u"yzABCDEF"};
    for (int32_t row = 0; row < kRows; ++row) screen_.WriteRun(row, 0, rows[row], kColumns, kLetters);
  }

  // Reads the rows from the display's image and not through screen_, so a fault in the operations
  // cannot hide itself in the read. One call to CharAt gives the start of a row and the whole
  // width is taken from there. The tests index the strings by column, which works only while each
  // character is one byte of UTF-8.
  std::vector<std::string> Screen() const {
    std::vector<std::string> rows;
    const ScreenImage& image = kernel_.Display().Image();
    for (int32_t row = 0; row < image.Rows(); ++row)
      rows.push_back(Utf16ToUtf8(std::u16string(image.CharAt(row, 0), static_cast<size_t>(image.Cols()))));
    return rows;
  }
  // Follows the image's pointer without a check, so the row must be 0 to 3 and the column 0 to 7.
  CellAttr Attr(int32_t row, int32_t column) const { return *kernel_.Display().Image().AttrAt(row, column); }

  // Each of these three members is built from the one before it, so their order must stay: the
  // binding takes the kernel's session and the screen operations take the binding.
  ql::testing::DisplayKernel kernel_;
  TKernelInterface binding_{nullptr, ql::testing::DisplayKernel::Module(), kernel_.Session()};
  ScreenOperations screen_{binding_};
};

TEST_F(ScreenOperationsTest, TextModeSizesTheScreen) {
  EXPECT_EQ(kernel_.Display().Image().Rows(), kRows);
  EXPECT_EQ(kernel_.Display().Image().Cols(), kColumns);
  EXPECT_EQ(screen_.Rows(), kRows);
  EXPECT_EQ(screen_.Columns(), kColumns);
  EXPECT_EQ(Screen(), (std::vector<std::string>{"abcdefgh", "ijklmnop", "qrstuvwx", "yzABCDEF"}));
}

// One erase from the fixed cell (1, 3). The blanks in rows serve twice: they are the expected
// text, and they mark the cells that must carry the erasing attribute.
struct EraseCase {
  const char* name;
  bool inDisplay;
  EraseExtent extent;
  std::vector<std::string> rows;
};

// Lets GoogleTest print a failing case by its name instead of as raw bytes.
std::ostream& operator<<(std::ostream& out, const EraseCase& c) { return out << c.name; }

class ScreenEraseTest : public ScreenOperationsTest, public ::testing::WithParamInterface<EraseCase> {};

// From the cell (1, 3): the line or the display to its end, from its start,
// or all of it; the erased cells take the attribute.
TEST_P(ScreenEraseTest, ErasesTheExtentWithTheAttribute) {
  // The cell (1, 3) itself is erased in both directions: to the end clears columns 3 to 7 and
  // leaves "ijk", from the start clears columns 0 to 3 and leaves "mnop".
  const EraseCase& c = GetParam();
  if (c.inDisplay) {
    screen_.EraseInDisplay({1, 3}, c.extent, kErased);
  } else {
    screen_.EraseInLine({1, 3}, c.extent, kErased);
  }
  EXPECT_EQ(Screen(), c.rows);
  for (int32_t row = 0; row < kRows; ++row) {
    for (int32_t column = 0; column < kColumns; ++column) {
      // The setup writes no spaces, so a space can only come from the erase.
      const bool erased = Screen()[static_cast<size_t>(row)][static_cast<size_t>(column)] == ' ';
      EXPECT_EQ(Attr(row, column), erased ? kErased : kLetters) << row << "," << column;
    }
  }
}

// The names become part of the test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(
    Extents, ScreenEraseTest,
    ::testing::Values(
        EraseCase{"LineToEnd", false, EraseExtent::kToEnd, {"abcdefgh", "ijk     ", "qrstuvwx", "yzABCDEF"}},
        EraseCase{"LineFromStart", false, EraseExtent::kFromStart, {"abcdefgh", "    mnop", "qrstuvwx", "yzABCDEF"}},
        EraseCase{"LineAll", false, EraseExtent::kAll, {"abcdefgh", "        ", "qrstuvwx", "yzABCDEF"}},
        EraseCase{"DisplayToEnd", true, EraseExtent::kToEnd, {"abcdefgh", "ijk     ", "        ", "        "}},
        EraseCase{"DisplayFromStart", true, EraseExtent::kFromStart, {"        ", "    mnop", "qrstuvwx", "yzABCDEF"}},
        EraseCase{"DisplayAll", true, EraseExtent::kAll, {"        ", "        ", "        ", "        "}}),
    [](const ::testing::TestParamInfo<EraseCase>& info) { return std::string(info.param.name); });

// Lines go in and out within the rows down to the bottom given; a count past
// the bottom takes only the rows there are, and the rows below stay.
TEST_F(ScreenOperationsTest, LinesInsertAndDeleteWithinTheRegion) {
  // The arguments are the row, the bottom row and the count. Five lines are asked for at row 1 but
  // only rows 1 and 2 lie above the bottom, so both go blank and row 3 stays.
  screen_.InsertLines(1, 2, 5, kErased);
  EXPECT_EQ(Screen(), (std::vector<std::string>{"abcdefgh", "        ", "        ", "yzABCDEF"}));
  EXPECT_EQ(Attr(1, 0), kErased);

  // Puts back the two rows just blanked, so that the deletion has text to move.
  screen_.WriteRun(1, 0, u"ijklmnop", kColumns, kLetters);
  screen_.WriteRun(2, 0, u"qrstuvwx", kColumns, kLetters);
  // Row 0 goes, rows 1 and 2 move up by one and row 2, the bottom given, comes in blank.
  screen_.DeleteLines(0, 2, 1, kErased);
  EXPECT_EQ(Screen(), (std::vector<std::string>{"ijklmnop", "qrstuvwx", "        ", "yzABCDEF"}));

  // With row 3 as the bottom the whole screen moves: "yzABCDEF" is pushed out and the blank line
  // from row 2 arrives in row 3.
  screen_.InsertLines(0, 3, 1, kErased);
  EXPECT_EQ(Screen(), (std::vector<std::string>{"        ", "ijklmnop", "qrstuvwx", "        "}));
}

TEST_F(ScreenOperationsTest, RegionsScrollUpAndDown) {
  // The region is rows 1 to 3, both included. Its top row "ijklmnop" is lost and its bottom row
  // comes in blank, as no fill is given.
  screen_.ScrollUp(1, 3, 1, kErased);
  EXPECT_EQ(Screen(), (std::vector<std::string>{"abcdefgh", "qrstuvwx", "yzABCDEF", "        "}));
  // Works on the result of the scroll before: of rows 0 to 2 only "abcdefgh" survives a scroll by
  // two, landing in row 2, and the two opened rows take the fill '-' and the attribute.
  screen_.ScrollDown(0, 2, 2, kErased, u'-');
  EXPECT_EQ(Screen(), (std::vector<std::string>{"--------", "--------", "abcdefgh", "        "}));
  EXPECT_EQ(Attr(0, 0), kErased);
}

// A rectangle scrolls by rows or columns inside its own bounds; the cells
// around it stay.
TEST_F(ScreenOperationsTest, RectanglesScrollWithinTheirBounds) {
  // The rectangle is rows 1 to 3 and columns 1 to 4, corners included. Scrolled up by one, row 1
  // keeps its 'i' and "nop" and takes "rstu" from row 2, which gives "irstunop". A count above the
  // width, here 9 against 4, fills the whole rectangle, and a count of 0 moves nothing.
  struct Case {
    const char* name;
    ScrollDirection direction;
    int32_t count;
    std::vector<std::string> rows;
  };
  const Case cases[] = {
      {"up", ScrollDirection::kUp, 1, {"abcdefgh", "irstunop", "qzABCvwx", "y----DEF"}},
      {"down by two", ScrollDirection::kDown, 2, {"abcdefgh", "i----nop", "q----vwx", "yjklmDEF"}},
      {"left", ScrollDirection::kLeft, 1, {"abcdefgh", "iklm-nop", "qstu-vwx", "yABC-DEF"}},
      {"right by more than the width", ScrollDirection::kRight, 9, {"abcdefgh", "i----nop", "q----vwx", "y----DEF"}},
      {"a count of 0", ScrollDirection::kUp, 0, {"abcdefgh", "ijklmnop", "qrstuvwx", "yzABCDEF"}},
  };
  for (const Case& c : cases) {
    const char16_t* rows[kRows] = {u"abcdefgh", u"ijklmnop", u"qrstuvwx", u"yzABCDEF"};
    // Each case starts from the full letters again, since the scroll before it has overwritten
    // part of them.
    for (int32_t row = 0; row < kRows; ++row) screen_.WriteRun(row, 0, rows[row], kColumns, kLetters);
    screen_.ScrollRect({1, 1}, {3, 4}, c.direction, c.count, kErased, u'-');
    EXPECT_EQ(Screen(), c.rows) << c.name;
  }
}

// Characters go in and out at the cell, the cells past the last column
// given stay.
TEST_F(ScreenOperationsTest, CharactersInsertAndDeleteUpToTheLastColumn) {
  // The third argument is the count and the second the last column that moves. In "abcdefgh" the
  // cells c to f shift right by two within columns 2 to 5, so e and f drop out while g and h stay.
  screen_.InsertCharacters({0, 2}, 5, 2, kErased);
  EXPECT_EQ(Screen()[0], "ab  cdgh");
  EXPECT_EQ(Attr(0, 2), kErased);
  // The 'c' now at column 4 still has the attribute of the letters; only the opened cells take the
  // erasing one.
  EXPECT_EQ(Attr(0, 4), kLetters);
  // Here the last column is the screen's own: j, k and l go, "mnop" closes up and three blanks
  // come in at columns 5 to 7.
  screen_.DeleteCharacters({1, 1}, kColumns - 1, 3, kErased);
  EXPECT_EQ(Screen()[1], "imnop   ");
  // The region runs in reading order from (2, 6) to (3, 1), so its cells are w, x, y and z.
  // Shifted by one they become blank, w, x and y: the x crosses into row 3 and the z is lost.
  screen_.ShiftRegion({2, 6}, {3, 1}, ShiftDirection::kTowardEnd, 1, kErased);
  EXPECT_EQ(Screen()[2], "qrstuv w");
  EXPECT_EQ(Screen()[3], "xyABCDEF");
}

// The rectangle of rows 1 and 2, columns 2 to 5 (a window narrower than
// the screen) scrolls each way; the cells outside it stay, those it leaves
// take the fill and the attribute.
struct ScrollRectCase {
  const char* name;
  ScrollDirection direction;
  int32_t count;
  std::vector<std::string> rows;
};

std::ostream& operator<<(std::ostream& out, const ScrollRectCase& c) { return out << c.name; }

class ScreenScrollRectTest : public ScreenOperationsTest, public ::testing::WithParamInterface<ScrollRectCase> {};

TEST_P(ScreenScrollRectTest, ScrollsOnlyTheRectangle) {
  const ScrollRectCase& c = GetParam();
  screen_.ScrollRect({1, 2}, {2, 5}, c.direction, c.count, kErased, u'-');
  EXPECT_EQ(Screen(), c.rows);
  for (int32_t row = 0; row < kRows; ++row)
    for (int32_t column = 0; column < kColumns; ++column) {
      // No row is set up with '-', so a dash marks exactly the cells the scroll opened; all
      // others, moved or not, must still have the letters' attribute.
      const bool filled = Screen()[static_cast<size_t>(row)][static_cast<size_t>(column)] == '-';
      EXPECT_EQ(Attr(row, column), filled ? kErased : kLetters) << row << "," << column;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Directions, ScreenScrollRectTest,
    ::testing::Values(
        ScrollRectCase{"Up", ScrollDirection::kUp, 1, {"abcdefgh", "ijstuvop", "qr----wx", "yzABCDEF"}},
        ScrollRectCase{"Down", ScrollDirection::kDown, 1, {"abcdefgh", "ij----op", "qrklmnwx", "yzABCDEF"}},
        ScrollRectCase{"Left", ScrollDirection::kLeft, 1, {"abcdefgh", "ijlmn-op", "qrtuv-wx", "yzABCDEF"}},
        ScrollRectCase{"Right", ScrollDirection::kRight, 3, {"abcdefgh", "ij---kop", "qr---swx", "yzABCDEF"}},
        ScrollRectCase{"DownPastTheRectangle", ScrollDirection::kDown, 5,
                       {"abcdefgh", "ij----op", "qr----wx", "yzABCDEF"}}),
    [](const ::testing::TestParamInfo<ScrollRectCase>& info) { return std::string(info.param.name); });

TEST_F(ScreenOperationsTest, AShiftFillsWithTheCharacterGiven) {
  // The cells b, c, d and e shift towards column 1: b is dropped, and column 4 opens and takes the
  // '.'.
  screen_.ShiftRegion({0, 1}, {0, 4}, ShiftDirection::kTowardStart, 1, kErased, u'.');
  EXPECT_EQ(Screen()[0], "acde.fgh");
  EXPECT_EQ(Attr(0, 4), kErased);
  EXPECT_EQ(Attr(0, 3), kLetters);
}

// The cells a shift opens take the fill character given, a NUL as well as
// a space, whichever way the shift goes and across rows.
TEST_F(ScreenOperationsTest, TheOpenedCellsTakeTheFill) {
  // The region from (1, 5) to (2, 4) holds the eight cells n to u in reading order. Towards the
  // end by two it becomes two fills and then n to s, so row 1 ends in the fills and n, and row 2
  // starts with "opqrs". Towards the start it becomes p to u and then two fills.
  struct Case {
    ShiftDirection direction;
    char16_t fill;
    std::u16string row1;
    std::u16string row2;
  };
  // The strings holding a NUL are built with their length, because a plain literal would end at
  // the first NUL.
  const Case kCases[] = {
      {ShiftDirection::kTowardEnd, u'\0', std::u16string(u"ijklm\0\0n", 8), u"opqrs"},
      {ShiftDirection::kTowardEnd, u' ', u"ijklm  n", u"opqrs"},
      {ShiftDirection::kTowardStart, u'\0', u"ijklmpqr", std::u16string(u"stu\0\0vwx", 8)},
      {ShiftDirection::kTowardStart, u' ', u"ijklmpqr", u"stu  vwx"},
  };
  for (const Case& c : kCases) {
    ScreenOperationsTest::SetUpRows();
    screen_.ShiftRegion({1, 5}, {2, 4}, c.direction, 2, kErased, c.fill);
    const ScreenImage& image = kernel_.Display().Image();
    // The length is given here for the same reason: the cells may hold NULs.
    EXPECT_EQ(std::u16string(image.CharAt(1, 0), kColumns), c.row1) << static_cast<int>(c.direction);
    // The region ends at column 4 of row 2, so five cells are compared; some expected strings also
    // spell out the untouched "vwx", which is cut off.
    EXPECT_EQ(std::u16string(image.CharAt(2, 0), 5), c.row2.substr(0, 5)) << static_cast<int>(c.direction);
  }
}

TEST_F(ScreenOperationsTest, WritesRunsCharactersAndCells) {
  // Only X and Y fit, in columns 6 and 7; the Z falls past the edge and does not show on the
  // screen.
  screen_.WriteRun(0, 6, u"XYZ", 3, kErased);
  screen_.WriteChar(1, 0, u'*', kErased);
  const char16_t characters[] = u"123";
  const CellAttr attributes[] = {kErased, kLetters, kErased};
  // The cells run in reading order over the end of the row: '1' goes to (1, 7), '2' to (2, 0) and
  // '3' to (2, 1). The attributes run in parallel with the characters, one for each.
  screen_.WriteCells({1, 7}, {2, 1}, characters, attributes);
  EXPECT_EQ(Screen(), (std::vector<std::string>{"abcdefXY", "*jklmno1", "23stuvwx", "yzABCDEF"}));
  EXPECT_EQ(Attr(0, 7), kErased);
  EXPECT_EQ(Attr(2, 0), kLetters);
  EXPECT_EQ(Attr(2, 1), kErased);

  // One zeroed cell more than the row keeps the text terminated when it is made into a string
  // below.
  char16_t row[kColumns + 1] = {};
  screen_.ReadRowText(1, kColumns, row, kColumns);
  EXPECT_EQ(std::u16string(row), u"*jklmno1");
}

// The attributes change by the mask, the characters stay; afterwards writes
// change characters again.
TEST_F(ScreenOperationsTest, AttributesChangeWithTheCharactersKept) {
  const CellAttr value{kCellBlink, 0, 15};
  // The flags of the mask are all the bits but kCellBlink, and the blink bit is the one that
  // changes. A bit set in the mask is thus one to keep, and the value brings the new bits.
  const CellAttr mask{~kCellBlink, 0, 15};
  screen_.ModifyAttributes({1, 2}, {2, 3}, value, mask);
  EXPECT_EQ(Screen(), (std::vector<std::string>{"abcdefgh", "ijklmnop", "qrstuvwx", "yzABCDEF"}));
  EXPECT_EQ(Attr(1, 2).flags, kCellBlink);
  EXPECT_EQ(Attr(2, 3).flags, kCellBlink);
  // Column 4 of row 1 lies between the two corners in reading order but stays unchanged, so the
  // corners bound a rectangle and not a run of cells.
  EXPECT_EQ(Attr(1, 4).flags, 0u);
  EXPECT_EQ(Attr(3, 2).flags, 0u);
  screen_.WriteChar(1, 2, u'#', kLetters);
  EXPECT_EQ(Screen()[1], "ij#lmnop");

  // With the second switch on, a write changes the character and leaves the cell's attribute: 'A'
  // arrives, kErased does not. The mode lasts until it is switched off, so it is reset right after
  // the one write.
  screen_.KeepOnWrite(false, true, false);
  screen_.WriteChar(0, 0, u'A', kErased);
  screen_.KeepOnWrite(false, false, false);
  EXPECT_EQ(Screen()[0], "Abcdefgh");
  EXPECT_EQ(Attr(0, 0), kLetters);
}

TEST_F(ScreenOperationsTest, LineAttributesAreSetAndRead) {
  // The first two arguments are the first and last row, both included, so row 0 stays plain.
  screen_.SetLineAttribute(1, 2, kLineDoubleWidth);
  EXPECT_EQ(screen_.LineAttribute(0), 0);
  EXPECT_EQ(screen_.LineAttribute(1), kLineDoubleWidth);
  EXPECT_EQ(screen_.LineAttribute(2), kLineDoubleWidth);
  screen_.SetLineAttribute(0, kRows - 1, 0);
  EXPECT_EQ(screen_.LineAttribute(2), 0);
}

// Clamps keep the cell on the screen; the cursor moves where it is told and
// its details go to the kernel and back.
TEST_F(ScreenOperationsTest, CursorMovesClampedAndKeepsItsDetails) {
  // Row and column are clamped each on its own: (1, 11) keeps its row and becomes (1, 7), while
  // (-1, -9) becomes (0, 0).
  struct ClampCase {
    int32_t row, column;
    ScreenPosition clamped;
  };
  const ClampCase cases[] = {{2, 5, {2, 5}},       {-1, -9, {0, 0}},       {kRows, kColumns, {3, 7}},
                             {1, kColumns + 3, {1, 7}}, {kRows + 9, 0, {3, 0}}};
  for (const ClampCase& c : cases) EXPECT_EQ(screen_.Clamp(c.row, c.column), c.clamped) << c.row << "," << c.column;

  const ScreenPosition at = screen_.Clamp(9, 2);
  screen_.MoveCursor(at.row, at.column);
  // Starting from -1, which is no valid position, shows that GetCursorPos really wrote both
  // values.
  int32_t row = -1;
  int32_t column = -1;
  kernel_.Display().GetCursorPos(row, column);
  EXPECT_EQ(row, 3);
  EXPECT_EQ(column, 2);

  CursorDetailsRecord details{};
  screen_.ReadCursorDetails(details);
  // Flips the value the kernel reported, so that the second read can match only if the change was
  // stored.
  details.visible = details.visible ? 0 : 1;
  screen_.SetCursorDetails(details);
  CursorDetailsRecord again{};
  screen_.ReadCursorDetails(again);
  EXPECT_EQ(again.visible, details.visible);
}

// A binding to no kernel answers nothing and changes nothing.
TEST(ScreenOperationsUnbound, CallsWithoutAKernelDoNothing) {
  TKernelInterface nothing(nullptr, nullptr, nullptr);
  ScreenOperations screen(nothing);
  screen.SetTextMode(kRows, kColumns);
  screen.EraseInDisplay({0, 0}, EraseExtent::kAll, kErased);
  screen.WriteRun(0, 0, u"ab", 2, kLetters);
  EXPECT_EQ(screen.LineAttribute(0), 0);
  CursorDetailsRecord details{};
  // A mark that must survive: a read with no kernel leaves the caller's record as it was.
  details.shape = 7;
  screen.ReadCursorDetails(details);
  // EXPECT_EQ takes its arguments by reference, and a packed field may not be aligned for one,
  // hence the copy.
  const int32_t shape = details.shape;  // the record is packed
  EXPECT_EQ(shape, 7);
  // The size given to SetTextMode is kept even though no kernel took it, so clamping still works
  // for 4 x 8.
  EXPECT_EQ(screen.Clamp(9, 9), (ScreenPosition{3, 7}));
}

}  // namespace
}  // namespace ql::emulbase::test
