// Screens whose rows have been turned by scrolls: every operation must still
// see the cells in screen order, whatever storage row holds each screen row.
// Each check compares the display with a plain model kept in screen order.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "display/imageptr.h"
#include "display/regionwatchlist.h"
#include "displaytesting.h"
#include "framework/kernelerrors.h"
#include "text/utf16.h"

namespace ql::display::test {
namespace {

constexpr CellAttr kA{0x20, 1, 2};
// Passed as the mask of fills and writes, where the tests expect the given attribute to replace
// the whole old one.
constexpr CellAttr kNoMask{0, 0, 0};
constexpr int32_t kRows = 25;
constexpr int32_t kCols = 80;

// Gives every cell a character and an attribute of its own: the character
// tells the cell's screen position apart from every other.
void Number(ScreenImage& image) {
  // On a 25 x 80 image the characters run from 0x100 to 0x100 + 1999 = 0x8CF, so none is a blank
  // or half of a surrogate pair. Row 2, column 5 gets 0x100 + 165. Flags hold the row and colour1
  // the column, so a misplaced attribute shows too.
  for (int32_t row = 0; row < image.Rows(); ++row) {
    for (int32_t col = 0; col < image.Cols(); ++col) {
      *image.CharAt(row, col) = static_cast<char16_t>(0x100 + row * image.Cols() + col);
      *image.AttrAt(row, col) = {static_cast<uint32_t>(row), static_cast<uint8_t>(col), 1};
    }
    *image.LineAttrAt(row) = static_cast<uint8_t>(row % 3);
  }
}

// Whether some screen row's cells do not follow the previous row's in
// storage: the tests below must run on such an image to mean anything.
bool RowsOutOfStorageOrder(const ScreenImage& image) {
  // Rows adjacent in storage start exactly Cols() cells apart, so a single other distance proves
  // that the rows have been turned.
  for (int32_t row = 1; row < image.Rows(); ++row)
    if (image.CharAt(row, 0) != image.CharAt(row - 1, 0) + image.Cols()) return true;
  return false;
}

// ---- scrolls of a region against a model kept by screen row ---------------

enum class Mask { kNone, kNoChars, kNoAttrs, kNoLineAttrs };

// Rows top to bottom are both included. The line count may be 0 or exceed the height of the
// region, and mask names the one plane that the scroll must leave in place.
struct Scroll {
  bool up;
  int32_t top;
  int32_t bottom;
  int32_t lines;
  char16_t fill;
  Mask mask = Mask::kNone;
};

// Characters, attributes and line attributes are kept in separate lists so that a masked scroll
// can hold one of them while the others move.
struct RowModel {
  std::vector<std::u16string> chars;
  std::vector<std::vector<CellAttr>> attrs;
  std::vector<uint8_t> lineAttrs;

  template <typename T>
  static void Turn(std::vector<T>& rows, const Scroll& s, const T& fill) {
    // A count beyond the region is cut to its height: 50 lines over rows 6 to 8 become 3, the
    // rotation then moves nothing and the fill covers all three rows. Without the cut the
    // iterators would leave the region.
    const int32_t lines = std::min(s.lines, s.bottom - s.top + 1);
    const auto first = rows.begin() + s.top;
    const auto last = rows.begin() + s.bottom + 1;
    if (s.up) {
      // The rows that leave at the top are rotated to the bottom, where the fill overwrites them;
      // scrolling down mirrors this.
      std::rotate(first, first + lines, last);
      std::fill(last - lines, last, fill);
    } else {
      std::rotate(first, last - lines, last);
      std::fill(first, first + lines, fill);
    }
  }
  void Apply(const Scroll& s) {
    if (s.mask != Mask::kNoChars) Turn(chars, s, std::u16string(kCols, s.fill));
    if (s.mask != Mask::kNoAttrs) Turn(attrs, s, std::vector<CellAttr>(kCols, kA));
    if (s.mask != Mask::kNoLineAttrs) Turn(lineAttrs, s, uint8_t{0});
  }
};

// A display whose row r reads "row<r>" in attribute {r, 0, 7}, rows 4 and
// 17 with line attributes, and the model of it.
struct LabelledScreen : DisplayHarness {
  LabelledScreen() {
    for (int32_t row = 0; row < kRows; ++row) {
      const std::u16string label = u"row" + ql::ToString(row);
      const CellAttr attr{static_cast<uint32_t>(row), 0, 7};
      WriteText(row, 0, label, attr);
      // The model takes the untouched part of each row to be blanks in kBlankAttr, which is what a
      // new harness display must show.
      model.chars.push_back(label + std::u16string(kCols - label.size(), u' '));
      std::vector<CellAttr> attrs(kCols, ql::kBlankAttr);
      std::fill_n(attrs.begin(), label.size(), attr);
      model.attrs.push_back(attrs);
    }
    model.lineAttrs.assign(kRows, 0);
    display.SetLineAttr(4, 4, ql::kLineDoubleWidth);
    display.SetLineAttr(17, 17, ql::kLineDoubleHeightTop);
    model.lineAttrs[4] = ql::kLineDoubleWidth;
    // Only the double-height flag was passed for row 17; the display is expected to add the
    // double-width flag by itself.
    model.lineAttrs[17] = ql::kLineDoubleHeightTop | ql::kLineDoubleWidth;
  }
  // The mask is set for this one scroll and lifted afterwards, so that it cannot leak into the
  // next step. The model gets the same scroll last, and ExpectModel is valid only after both have
  // run.
  void Run(const Scroll& s) {
    display.SetModifyMask(s.mask == Mask::kNoChars, s.mask == Mask::kNoAttrs, s.mask == Mask::kNoLineAttrs);
    if (s.up) {
      display.ScrollUp(s.top, s.bottom, s.lines, s.fill, kA);
    } else {
      display.ScrollDown(s.top, s.bottom, s.lines, s.fill, kA);
    }
    display.SetModifyMask(0, 0, 0);
    model.Apply(s);
  }
  // Cells are read one at a time by screen coordinates, so the comparison does not depend on which
  // storage row holds them. A mismatch does not stop the loop, and the trace names the step and
  // the row.
  void ExpectModel(const std::string& step) const {
    const ScreenImage& image = display.Image();
    for (int32_t row = 0; row < kRows; ++row) {
      SCOPED_TRACE(step + ", row " + std::to_string(row));
      std::u16string chars;
      std::vector<CellAttr> attrs;
      for (int32_t col = 0; col < kCols; ++col) {
        chars += *image.CharAt(row, col);
        attrs.push_back(*image.AttrAt(row, col));
      }
      EXPECT_EQ(chars, model.chars[row]);
      EXPECT_EQ(attrs, model.attrs[row]);
      EXPECT_EQ(*image.LineAttrAt(row), model.lineAttrs[row]);
    }
  }

  RowModel model;
};

// The scrolls run one after another on the same screen, so the later ones meet rows that earlier
// ones have already turned.
struct ScrollCase {
  const char* name;
  std::vector<Scroll> scrolls;
};

// The regions overlap in part, and the line counts include none, a whole region (13 lines of rows
// 0 to 12) and more than a region holds. The masked scrolls stand between plain ones because
// RotateRowsUp and RotateRowsDown move characters and attributes together, while a mask must hold
// just one of the two.
const ScrollCase kScrollCases[] = {
    {"WholeScreenUpAndDown", {{true, 0, 24, 1, u'a'}, {true, 0, 24, 1, u'b'}, {true, 0, 24, 3, u'c'},
                              {false, 0, 24, 2, u'd'}, {true, 0, 24, 1, u'e'}}},
    {"PartialRegionsLeaveTheRowsOutsideAlone",
     {{true, 3, 9, 2, u'a'}, {false, 5, 20, 4, u'b'}, {true, 0, 12, 13, u'c'}, {false, 18, 24, 1, u'd'},
      {true, 18, 24, 3, u'e'}, {true, 2, 22, 7, u'f'}, {false, 1, 23, 5, u'g'}}},
    {"OneRowRegionsAndNoLines", {{true, 7, 7, 1, u'a'}, {false, 7, 7, 1, u'b'}, {true, 0, 24, 0, u'c'},
                                 {true, 6, 8, 50, u'd'}, {false, 0, 24, 1, u'e'}}},
    {"MaskedScrollsAfterTurnedRows",
     {{true, 0, 24, 3, u'a'}, {false, 2, 20, 5, u'b'}, {true, 1, 23, 2, u'c', Mask::kNoAttrs},
      {false, 0, 24, 4, u'd', Mask::kNoChars}, {true, 3, 21, 6, u'e'}, {true, 0, 24, 1, u'f', Mask::kNoLineAttrs},
      {false, 4, 24, 3, u'g', Mask::kNoAttrs}, {true, 0, 24, 2, u'h'}}},
};

// GoogleTest finds this overload through the argument's namespace and prints the case's name in
// its messages.
void PrintTo(const ScrollCase& scrollCase, std::ostream* out) { *out << scrollCase.name; }

class RowMapScrolls : public ::testing::TestWithParam<ScrollCase> {};

// The model is checked after each scroll, not just at the end, so the first step that goes wrong
// is the one reported; steps count from 0.
TEST_P(RowMapScrolls, KeepTheRowsInScreenOrder) {
  LabelledScreen screen;
  int step = 0;
  for (const Scroll& scroll : GetParam().scrolls) {
    screen.Run(scroll);
    screen.ExpectModel("after scroll " + std::to_string(step++));
  }
}

// The case names become part of the test names, so they must be unique and hold only letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Display, RowMapScrolls, ::testing::ValuesIn(kScrollCases),
                         [](const ::testing::TestParamInfo<ScrollCase>& info) { return std::string(info.param.name); });

// ---- stream operations and reads across turned rows -----------------------

// Scrolls that leave the storage rows well out of screen order, then
// numbers every cell (line attributes 0: rows of normal width).
void TurnAndNumber(TDisplay& display) {
  // The text these scrolls move is of no interest, only the row order they leave. Numbering comes
  // last and writes by screen coordinates, so the expected contents do not depend on the scrolls.
  display.ScrollUp(3, 20, 5, u' ', kA);
  display.ScrollDown(0, 24, 7, u' ', kA);
  display.ScrollUp(10, 24, 11, u' ', kA);
  display.ScrollDown(5, 12, 3, u' ', kA);
  display.ScrollUp(0, 24, 1, u' ', kA);
  Number(display.Image());
  // Number has just set line attributes of row % 3; they are cleared here, after it, so that no
  // row counts as double width in the stream tests.
  for (int32_t row = 0; row < kRows; ++row) *display.Image().LineAttrAt(row) = 0;
}

// The screen's cells in linear order.
struct StreamModel {
  std::u16string chars;
  std::vector<CellAttr> attrs;

  // Takes a copy of the image, so later edits to the screen do not reach the model. A cell's index
  // is row * Cols() + col.
  explicit StreamModel(const ScreenImage& image) {
    for (int32_t row = 0; row < image.Rows(); ++row) {
      for (int32_t col = 0; col < image.Cols(); ++col) {
        chars += *image.CharAt(row, col);
        attrs.push_back(*image.AttrAt(row, col));
      }
    }
  }
  // Nothing is clipped: the range must lie within the screen.
  void Fill(int64_t first, int64_t count, char16_t c, const CellAttr& attr) {
    std::fill_n(chars.begin() + first, count, c);
    std::fill_n(attrs.begin() + first, count, attr);
  }
  // As memmove: the source is read whole before the target is written.
  void Move(int64_t from, int64_t to, int64_t count) {
    const std::u16string movedChars = chars.substr(from, count);
    std::copy(movedChars.begin(), movedChars.end(), chars.begin() + to);
    const std::vector<CellAttr> movedAttrs(attrs.begin() + from, attrs.begin() + from + count);
    std::copy(movedAttrs.begin(), movedAttrs.end(), attrs.begin() + to);
  }
};

// Linear index of a cell on an 80-column screen, not for other widths. At(3, 70) is 310 and At(6,
// 9) is 489; with both ends included that region holds 489 - 310 + 1 = 180 cells.
int64_t At(int32_t row, int32_t col) { return int64_t{row} * kCols + col; }

// An operation described twice: edit performs it on the display, expect on a model that was copied
// from the screen before the edit.
struct StreamCase {
  const char* name;
  std::function<void(TDisplay&)> edit;
  std::function<void(StreamModel&)> expect;
};

// The 26 letters do not divide a row of 80 evenly: each row starts 80 % 26 = 2 letters further on,
// so a swapped row shows in the text.
const std::u16string kWritten = u"abcdefghijklmnopqrstuvwxyz";

// Regions here are streams: they run from the first cell through whole rows to the last cell. In
// ShiftRegion the last two arguments are the distance in cells and the direction, 2 toward the
// start and 1 toward the end.
const StreamCase kStreamCases[] = {
    {"FillRegionOverSeveralRows",
     [](TDisplay& d) { d.FillRegion(3, 70, 6, 9, u'#', kA, kNoMask); },
     [](StreamModel& m) { m.Fill(At(3, 70), At(6, 9) - At(3, 70) + 1, u'#', kA); }},
    {"ShiftTowardTheStartByMoreThanARow",
     [](TDisplay& d) { d.ShiftRegion(2, 40, 7, 20, u'_', kA, 130, 2); },
     [](StreamModel& m) {
       // The region is cells 200 to 580, 381 in all. The 251 cells from 330 on move to 200, and
       // the 130 cells left free, 451 to 580, are filled.
       const int64_t first = At(2, 40), cells = At(7, 20) - first + 1;
       m.Move(first + 130, first, cells - 130);
       m.Fill(first + cells - 130, 130, u'_', kA);
     }},
    {"ShiftTowardTheEndByMoreThanARow",
     [](TDisplay& d) { d.ShiftRegion(2, 40, 7, 20, u'_', kA, 130, 1); },
     [](StreamModel& m) {
       // The same region the other way: 251 cells move from 200 to 330. Source and target overlap,
       // so a plain copy from the front would overwrite cells before they are read.
       const int64_t first = At(2, 40), cells = At(7, 20) - first + 1;
       m.Move(first, first + 130, cells - 130);
       m.Fill(first, 130, u'_', kA);
     }},
    {"ShiftsByAFewCellsOverlapWithinRows",
     [](TDisplay& d) {
       // The two regions do not touch, cells 795 to 1123 and 1202 to 1838, so the model can treat
       // them independently. Such short distances leave source and target overlapping inside each
       // row.
       d.ShiftRegion(9, 75, 14, 3, u'<', kA, 3, 2);
       d.ShiftRegion(15, 2, 22, 78, u'>', kA, 7, 1);
     },
     [](StreamModel& m) {
       int64_t first = At(9, 75), cells = At(14, 3) - first + 1;
       m.Move(first + 3, first, cells - 3);
       m.Fill(first + cells - 3, 3, u'<', kA);
       // first has to be set before cells, which is computed from it.
       first = At(15, 2);
       cells = At(22, 78) - first + 1;
       m.Move(first, first + 7, cells - 7);
       m.Fill(first, 7, u'>', kA);
     }},
    {"ShiftOfCharactersOnlyLeavesTheAttributes",
     [](TDisplay& d) {
       // The mask holds the attributes back and is not lifted, since each case has a display of
       // its own.
       d.SetModifyMask(0, 1, 0);
       d.ShiftRegion(0, 10, 24, 70, u'-', kA, 95, 2);
     },
     [](StreamModel& m) {
       const int64_t first = At(0, 10), cells = At(24, 70) - first + 1;
       // Move and Fill change both planes of the model, so the attributes are saved here and
       // restored at the end.
       const std::vector<CellAttr> attrs = m.attrs;
       m.Move(first + 95, first, cells - 95);
       m.Fill(first + cells - 95, 95, u'-', kA);
       m.attrs = attrs;
     }},
    {"WriteRegionOverSeveralRows",
     [](TDisplay& d) {
       std::u16string chars;
       std::vector<CellAttr> attrs;
       for (int i = 0; i < 200; ++i) {
         chars += kWritten[i % kWritten.size()];
         attrs.push_back({static_cast<uint32_t>(i), 9, 9});
       }
       // The region from (8, 75) to (11, 34) is cells 715 to 914, exactly the 200 entries of the
       // two buffers. The counter in the flags gives each cell a different attribute.
       d.WriteRegion(8, 75, 11, 34, chars.data(), attrs.data(), kNoMask);
     },
     [](StreamModel& m) {
       for (int i = 0; i < 200; ++i) {
         m.chars[At(8, 75) + i] = kWritten[i % kWritten.size()];
         m.attrs[At(8, 75) + i] = {static_cast<uint32_t>(i), 9, 9};
       }
     }},
    {"ClearRowsAndWholeRowFills",
     [](TDisplay& d) {
       d.ClearRows(11, 14, u'.', kA);
       d.FillRect(20, 0, 24, 79, u'*', kA, kNoMask);
     },
     [](StreamModel& m) {
       // A rectangle over the full width is the same as a stream of whole rows: 4 rows from 11 to
       // 14, then 5 from 20 to 24.
       m.Fill(At(11, 0), 4 * kCols, u'.', kA);
       m.Fill(At(20, 0), 5 * kCols, u'*', kA);
     }},
};

void PrintTo(const StreamCase& streamCase, std::ostream* out) { *out << streamCase.name; }

class RowMapStreams : public ::testing::TestWithParam<StreamCase> {};

TEST_P(RowMapStreams, KeepLinearOrder) {
  DisplayHarness screen;
  TurnAndNumber(screen.display);
  ASSERT_TRUE(RowsOutOfStorageOrder(screen.display.Image()));
  // The model must be copied after the turning and before the edit; expect then brings it to the
  // state the display should have reached.
  StreamModel model(screen.display.Image());
  GetParam().edit(screen.display);
  GetParam().expect(model);
  const StreamModel actual(screen.display.Image());
  EXPECT_EQ(actual.chars, model.chars);
  EXPECT_EQ(actual.attrs, model.attrs);
}

INSTANTIATE_TEST_SUITE_P(Display, RowMapStreams, ::testing::ValuesIn(kStreamCases),
                         [](const ::testing::TestParamInfo<StreamCase>& info) { return std::string(info.param.name); });

TEST(RowMapReads, CrossRowReadsFollowTheScreenOrder) {
  DisplayHarness screen;
  TDisplay& display = screen.display;
  TurnAndNumber(display);
  ASSERT_TRUE(RowsOutOfStorageOrder(display.Image()));
  const StreamModel model(display.Image());

  char16_t chars[400] = {};
  CellAttr attrs[400] = {};
  ASSERT_EQ(display.ReadRegion(3, 70, 6, 9, chars, 400, attrs, 400), TE_OK);
  const int64_t regionCells = At(6, 9) - At(3, 70) + 1;
  EXPECT_EQ(std::u16string(chars, regionCells), model.chars.substr(At(3, 70), regionCells));
  EXPECT_EQ(std::vector<CellAttr>(attrs, attrs + regionCells),
            std::vector<CellAttr>(model.attrs.begin() + At(3, 70), model.attrs.begin() + At(3, 70) + regionCells));
  // A buffer shorter than the region takes what fits, across a row end.
  std::fill_n(chars, 400, u'?');
  // Too small a buffer is reported as a failure but still filled: 10 cells to the end of row 3 and
  // 5 from row 4. The sixteenth character must remain the question mark, so nothing is written
  // past the given size.
  EXPECT_EQ(display.ReadRegion(3, 70, 6, 9, chars, 15, nullptr, 0), TE_FAIL);
  EXPECT_EQ(std::u16string(chars, 16), model.chars.substr(At(3, 70), 15) + u"?");

  // The 170 cells are the last 5 of row 4, rows 5 and 6, and the first 5 of row 7, three row ends
  // in one read.
  ASSERT_EQ(display.ReadCells(4, 75, chars, nullptr, attrs, 170), TE_OK);
  EXPECT_EQ(std::u16string(chars, 170), model.chars.substr(At(4, 75), 170));
  EXPECT_EQ(attrs[169], model.attrs[At(4, 75) + 169]);
  // From the start of the last row just 80 cells remain, so asking for 81 is refused.
  EXPECT_EQ(display.ReadCells(24, 0, chars, nullptr, nullptr, 81), TE_COORD_OUT_OF_RANGE);

  uint64_t count = 0;
  ASSERT_EQ(display.DispReadData(6, 60, chars, attrs, 300, &count), TE_OK);
  EXPECT_EQ(count, 300u);
  EXPECT_EQ(std::u16string(chars, 300), model.chars.substr(At(6, 60), 300));

  std::u16string copied;
  // The end column is included, which gives 2 cells from row 7, all of row 8 and 2 from row 9,
  // with a line break between rows. Numbered cells hold no blanks, so trimming cannot affect the
  // result.
  display.CopyArea(7, 78, 9, 1, kSelectionStream, false, copied);
  const std::u16string expected = model.chars.substr(At(7, 78), 2) + u"\r\n" + model.chars.substr(At(8, 0), 80) +
                                  u"\r\n" + model.chars.substr(At(9, 0), 2);
  EXPECT_EQ(copied, expected);
}

// ---- the image itself: turning rows, resizing, pointers, history ----------

TEST(RowMapImage, TurnedRowsKeepTheirCellsAndLineAttributesStay) {
  ScreenImage image;
  image.Resize(kRows, kCols);
  Number(image);
  // rows[r] is the original number of the row now shown at screen row r. After the first turn
  // rows[0] is 1, so the cell at (0, 0) must read 0x100 + 80.
  std::vector<int32_t> rows(kRows);
  for (int32_t row = 0; row < kRows; ++row) rows[row] = row;
  const struct {
    bool up;
    int32_t top, bottom, lines;
  } turns[] = {{true, 0, 24, 1}, {false, 3, 9, 2}, {true, 10, 24, 14}, {false, 0, 24, 25}, {true, 5, 5, 1},
               {false, 1, 23, 0}, {true, 2, 20, 9}};
  // The counts go to std::rotate uncut, so an entry added to the table must not turn more lines
  // than its region has rows. Turning 25 of 25, 1 of 1 or 0 lines leaves the order as it was.
  for (const auto& turn : turns) {
    const auto first = rows.begin() + turn.top;
    const auto last = rows.begin() + turn.bottom + 1;
    if (turn.up) {
      image.RotateRowsUp(turn.top, turn.bottom, turn.lines);
      std::rotate(first, first + turn.lines, last);
    } else {
      image.RotateRowsDown(turn.top, turn.bottom, turn.lines);
      std::rotate(first, last - turn.lines, last);
    }
    for (int32_t row = 0; row < kRows; ++row) {
      SCOPED_TRACE(row);
      EXPECT_EQ(*image.CharAt(row, 0), 0x100 + rows[row] * kCols);
      EXPECT_EQ(*image.CharAt(row, kCols - 1), 0x100 + rows[row] * kCols + kCols - 1);
      EXPECT_EQ(*image.AttrAt(row, 40), (CellAttr{static_cast<uint32_t>(rows[row]), 40, 1}));
      // Rotating moves characters and attributes but not line attributes, which stay with the
      // screen row.
      EXPECT_EQ(*image.LineAttrAt(row), row % 3);
    }
  }
  EXPECT_TRUE(RowsOutOfStorageOrder(image));
}

struct ResizeCase {
  int32_t rows;
  int32_t cols;
};

class RowMapResize : public ::testing::TestWithParam<ResizeCase> {};

// Resizes a numbered image whose rows were turned; the result must be the
// documented one for an image in screen order.
TEST_P(RowMapResize, SeesTheCellsInScreenOrder) {
  ScreenImage image;
  image.Resize(kRows, kCols);
  image.RotateRowsUp(0, 24, 7);
  image.RotateRowsDown(4, 19, 5);
  // Numbering follows the turning, so the contents are in screen order while the storage rows are
  // not.
  Number(image);
  const StreamModel before(image);
  const auto [rows, cols] = GetParam();
  image.Resize(rows, cols);
  ASSERT_EQ(image.Rows(), rows);
  ASSERT_EQ(image.Cols(), cols);
  // With an equal count of cells, 2000 for 50 x 40, 40 x 50 and 20 x 100, the cells keep their
  // linear order and flow into the new width: (1, 0) at 40 columns was (0, 40). Otherwise each
  // cell keeps its row and column, and what no longer fits is cut.
  const bool sameCells = rows * cols == kRows * kCols;
  for (int32_t row = 0; row < rows; ++row) {
    for (int32_t col = 0; col < cols; ++col) {
      SCOPED_TRACE(std::to_string(row) + "," + std::to_string(col));
      char16_t c = u' ';
      CellAttr attr = ql::kResizeAttr;
      if (sameCells) {
        c = before.chars[int64_t{row} * cols + col];
        attr = before.attrs[int64_t{row} * cols + col];
      } else if (row < kRows && col < kCols) {
        c = before.chars[At(row, col)];
        attr = before.attrs[At(row, col)];
      } else if (row < kRows) {
        // Columns added on the right are blank but take the attribute of the row's old last cell;
        // added rows keep the kResizeAttr set above.
        attr = before.attrs[At(row, kCols - 1)];
      }
      // A wrong cell ends the test at once, as one error in the layout would otherwise be reported
      // for thousands of cells.
      ASSERT_EQ(*image.CharAt(row, col), c);
      ASSERT_EQ(*image.AttrAt(row, col), attr);
    }
    // Line attributes follow the row number even when the cells flow into another width; added
    // rows get 0.
    EXPECT_EQ(*image.LineAttrAt(row), row < kRows ? row % 3 : 0);
  }
  // The rows turn again after the resize.
  const char16_t second = *image.CharAt(1, 0);
  image.RotateRowsUp(0, rows - 1, 1);
  EXPECT_EQ(*image.CharAt(0, 0), second);
}

INSTANTIATE_TEST_SUITE_P(Image, RowMapResize,
                         ::testing::Values(ResizeCase{50, 40}, ResizeCase{40, 50}, ResizeCase{25, 132},
                                           ResizeCase{30, 80}, ResizeCase{10, 20}, ResizeCase{20, 100}),
                         [](const ::testing::TestParamInfo<ResizeCase>& info) {
                           return std::to_string(info.param.rows) + "x" + std::to_string(info.param.cols);
                         });

TEST(RowMapImage, PointersStepThroughTurnedRows) {
  ScreenImage image;
  image.Resize(kRows, kCols);
  image.SetHistoryEnabled(true);
  // This single history line is row -1 for the extended pointer below.
  LabelledRow(u"history", kCols).AddTo(image.History());
  image.RotateRowsDown(0, 24, 1);
  image.RotateRowsUp(5, 10, 2);
  Number(image);

  ImagePtr at(image, 0, 7);
  for (int32_t row = 1; row < kRows; ++row) {
    at.NextRow();
    EXPECT_EQ(at.Char(), image.CharAt(row, 7));
    EXPECT_EQ(at.Attr(), image.AttrAt(row, 7));
  }
  // The pointer stands on the last row after the first loop, so the first step back reaches row
  // kRows - 2.
  for (int32_t row = kRows - 2; row >= 0; --row) {
    at.PreviousRow();
    EXPECT_EQ(at.Char(), image.CharAt(row, 7));
  }

  // Column 3 of "history" is the t. Stepping on from there crosses from the history into the
  // screen.
  ExtImagePtr ext(image, -1, 3);
  EXPECT_EQ(*ext.Char(), u't');
  for (int32_t row = 0; row < kRows; ++row) {
    ext.NextRow();
    // NextRow of ExtImagePtr goes to column 0 of the next row, although the pointer began at
    // column 3, whereas ImagePtr keeps its column. PreviousRow below does keep column 30.
    EXPECT_EQ(ext.Char(), image.CharAt(row, 0));
  }
  ext.MoveTo(9, 30);
  ext.PreviousRow();
  EXPECT_EQ(ext.Char(), image.CharAt(8, 30));
}

std::vector<std::u16string> watchCalls;
uint8_t RecordWatch(const char16_t* name, int32_t, int32_t, int32_t, int32_t, int32_t) {
  watchCalls.emplace_back(name);
  return 0;
}

TEST(RowMapImage, StreamWatchReadsAcrossATurnedRowEnd) {
  ScreenImage image;
  image.Resize(kRows, kCols);
  // Screen row 0 now lies in the last storage row, row 1 in the first.
  image.RotateRowsDown(0, 24, 1);
  Number(image);
  RegionWatchList watches(image);
  watches.Add(u"stream", 0, 70, 1, 5, kRegionWatchStream, RecordWatch);
  watchCalls.clear();
  // No text has changed since the watch was added, yet its first notification is expected to call
  // back; later ones call only after a change.
  watches.Notify(0, 70, 1, 5);
  ASSERT_EQ(watchCalls.size(), 1u);
  // Rows outside the watch change nothing it sees.
  *image.CharAt(2, 0) = u'x';
  *image.CharAt(24, 79) = u'x';
  watches.Notify(0, 0, 24, 79);
  EXPECT_EQ(watchCalls.size(), 1u);
  *image.CharAt(1, 5) = u'y';
  // Column 5 of row 1 is the last cell of the stream, so this also shows that the end is included.
  watches.Notify(1, 5, 1, 5);
  EXPECT_EQ(watchCalls.size(), 2u);
}

TEST(RowMapHistory, RowsArriveInScreenOrder) {
  DisplayHarness screen;
  TDisplay& display = screen.display;
  // History off while the rows are turned.
  display.EnableHistory(false);
  display.ScrollDown(0, 24, 9, u' ', kA);
  display.ScrollUp(2, 24, 4, u' ', kA);
  for (int32_t row = 0; row < kRows; ++row) screen.WriteText(row, 0, u"line" + ql::ToString(row));
  ASSERT_TRUE(RowsOutOfStorageOrder(display.Image()));
  display.EnableHistory(true);
  HistoryBuffer& history = display.Image().History();

  display.ScrollUp(0, 24, 3, u' ', kA);
  ASSERT_EQ(history.LineCount(), 3u);
  // History rows count back from -1, the newest: the three scrolled rows are -3 to -1, with line0
  // the oldest.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(LineText(history, i - 3, kCols), u"line" + ql::ToString(i));

  // Screen row r now reads line<r+3>; clearing copies them all, in order.
  display.ClearRows(0, 24, u' ', kA);
  ASSERT_EQ(history.LineCount(), 28u);
  // The clear adds 25 rows to the 3 already there. Rows 0 to 21 held line3 to line24; the three
  // blank rows below them are copied too, because the range as a whole is not blank.
  for (int32_t row = 0; row < kRows; ++row) {
    const std::u16string expected = row < 22 ? u"line" + ql::ToString(row + 3) : u"";
    EXPECT_EQ(LineText(history, row - 25, kCols), expected);
  }

  // The blank test looks at every row of the range, not at storage.
  screen.WriteText(7, 79, u"z");
  // One character in the last column of row 7 makes the range count as not blank, so all five rows
  // are copied, 28 + 5 = 33. Rows 10 to 24 are entirely blank and add nothing.
  display.CopyToHistory(5, 9);
  EXPECT_EQ(history.LineCount(), 33u);
  display.CopyToHistory(10, 24);
  EXPECT_EQ(history.LineCount(), 33u);
}

// A row read back the moment it scrolls into the history, and again after
// the screen row that held it is written over, reads as it was: its text,
// its wide character's halves, its hidden cells as blanks and its colours.
TEST(RowMapHistory, AScrolledRowReadsAsItWasWhateverItsScreenRowBecomes) {
  DisplayHarness screen;
  TDisplay& display = screen.display;
  const bool keepAttrs = true;
  display.SetValue(u"AttrsToHistory", kPropBoolean, &keepAttrs);
  display.EnableHistory(true);
  const CellAttr red{0x20, 4, 0};
  const CellAttr hidden{0x20 | ql::kCellHidden, 1, 2};
  screen.WriteText(0, 0, u"plain text ", kA);
  screen.WriteText(0, 11, u"red", red);
  screen.WriteText(0, 14, u"\u4E2D\u4E2D", {0x20 | ql::kCellDoubleWidth, 1, 2});
  // WriteText gave both cells the double-width flag; the second must be marked as the right half
  // to form one wide character.
  display.Image().AttrAt(0, 15)->flags = 0x20 | ql::kCellRightHalf;
  screen.WriteText(0, 16, u"secret", hidden);
  std::vector<char16_t> chars(display.Image().CharAt(0, 0), display.Image().CharAt(0, 0) + kCols);
  std::vector<CellAttr> attrs(display.Image().AttrAt(0, 0), display.Image().AttrAt(0, 0) + kCols);
  // The copies are taken before the row scrolls away. Hidden cells 16 to 21 come back as blanks,
  // while their attributes still carry the hidden flag.
  std::fill(chars.begin() + 16, chars.begin() + 22, u' ');

  HistoryBuffer& history = display.Image().History();
  const auto expectRow = [&](const char* when) {
    std::vector<char16_t> readChars(kCols);
    std::vector<CellAttr> readAttrs(kCols);
    history.ReadLine(-1, readChars.data(), readAttrs.data(), kCols);
    EXPECT_EQ(readChars, chars) << when;
    EXPECT_EQ(readAttrs, attrs) << when;
  };
  display.ScrollUp(0, kRows - 1, 1, u' ', kA);
  ASSERT_EQ(history.LineCount(), 1u);
  expectRow("just scrolled");
  // Writing every screen row also overwrites whichever storage row held the scrolled one, so the
  // history cannot still be reading from it.
  for (int32_t row = 0; row < kRows; ++row) screen.WriteText(row, 0, std::u16string(kCols, u'#'), red);
  expectRow("after its screen row was written over");
}

// Rows a scroll takes off the top wait in the history and are encoded a
// batch at a time: whatever comes between (rows copied at once, a scroll
// with the attributes held, new sizes, the history switched off and on or
// cleared, scrolls of a region, reads at any point) the history holds, line
// for line, the rows as they left, and the screen the rows it should.
TEST(RowMapHistory, ScrolledRowsReadAsTheyLeftThroughEveryChange) {
  DisplayHarness screen;
  TDisplay& display = screen.display;
  const bool keepAttrs = true;
  display.SetValue(u"AttrsToHistory", kPropBoolean, &keepAttrs);
  const int32_t kilobytes = 1024;
  // The model keeps every line since the last clear, so the history needs room enough that none is
  // dropped.
  display.SetValue(u"HistorySize", kPropInteger, &kilobytes);
  display.EnableHistory(true);
  // Wider than any screen size used here, so no line is cut when read; the cells past its end must
  // come back as blanks for LineText to trim.
  constexpr int32_t kReadCols = 200;
  std::vector<std::u16string> lines;
  int label = 0;

  const auto rows = [&] { return display.Image().Rows(); };
  const auto screenText = [&] {
    std::vector<std::u16string> text;
    for (int32_t row = 0; row < rows(); ++row) text.push_back(screen.RowText(row));
    return text;
  };
  // The label counts on across fills, so no two rows written share a text and a lost, doubled or
  // swapped line is noticed.
  const auto fill = [&] {
    for (int32_t row = 0; row < rows(); ++row, ++label)
      screen.WriteText(row, 0, u"row " + ql::ToString(label), {static_cast<uint32_t>(label % 3), 1, 2});
  };
  // The expected screen and the lines that leave are taken before ScrollUp runs, since the rows
  // are gone afterwards. A count above the region's height is cut for the model, but the display
  // is given the number asked for.
  const auto scroll = [&](int32_t top, int32_t bottom, int32_t asked) {
    const int32_t count = std::min(asked, bottom - top + 1);
    std::vector<std::u16string> expected = screenText();
    for (int32_t row = top; row < top + count; ++row) lines.push_back(expected[row]);
    std::rotate(expected.begin() + top, expected.begin() + top + count, expected.begin() + bottom + 1);
    std::fill(expected.begin() + bottom + 1 - count, expected.begin() + bottom + 1, u"");
    display.ScrollUp(top, bottom, asked, u' ', kA);
    EXPECT_EQ(screenText(), expected) << "after the scroll of rows " << top << " to " << bottom;
  };
  const auto expectHistory = [&](const std::string& when) {
    HistoryBuffer& history = display.Image().History();
    // A failed count ends only this check, not the test, and prevents a comparison line by line
    // against the wrong rows.
    ASSERT_EQ(history.LineCount(), lines.size()) << when;
    for (size_t line = 0; line < lines.size(); ++line)
      EXPECT_EQ(LineText(history, static_cast<int32_t>(line) - static_cast<int32_t>(lines.size()), kReadCols),
                lines[line])
          << when << ", line " << line;
  };

  // Single lines read back at once, then more than a batch unread.
  fill();
  for (int i = 0; i < 5; ++i) {
    scroll(0, kRows - 1, 1);
    expectHistory("one line scrolled");
  }
  for (int i = 0; i < 15; ++i) {
    fill();
    scroll(0, kRows - 1, 3);
  }
  expectHistory("45 lines scrolled three at a time");
  for (int i = 0; i < 3; ++i) {
    fill();
    scroll(2, 20, 4);
  }
  // The 12 rows just scrolled have not been read yet; the oldest row must count them as well: 5 +
  // 45 + 12 = 62 lines.
  EXPECT_EQ(display.Image().OldestRow(), -static_cast<int32_t>(lines.size()));

  // Rows copied at once come after those that wait.
  fill();
  scroll(0, kRows - 1, 2);
  // ClearRows copies the rows it clears into the history, so their texts are noted first, after
  // the two lines of the scroll.
  for (int32_t row = 0; row < 5; ++row) lines.push_back(screen.RowText(row));
  display.ClearRows(0, 4, u' ', kA);
  expectHistory("rows cleared after two scrolled");

  // With the attributes held the scroll copies the rows that leave.
  fill();
  scroll(0, kRows - 1, 2);
  const auto screenAttrs = [&] {
    std::vector<CellAttr> attrs;
    // Rows are taken as kCols wide, so this may be used only before the display is resized.
    for (int32_t row = 0; row < rows(); ++row)
      attrs.insert(attrs.end(), display.Image().AttrAt(row, 0), display.Image().AttrAt(row, 0) + kCols);
    return attrs;
  };
  const std::vector<CellAttr> heldAttrs = screenAttrs();
  display.SetModifyMask(0, 1, 0);
  scroll(0, kRows - 1, 3);
  display.SetModifyMask(0, 0, 0);
  EXPECT_EQ(screenAttrs(), heldAttrs) << "the held attributes stay where they were";
  scroll(0, kRows - 1, 1);
  expectHistory("a scroll with the attributes held between two");

  // New sizes, the same count of cells and another.
  fill();
  scroll(0, kRows - 1, 2);
  ASSERT_EQ(display.SetSize(50, 40), TE_OK);
  expectHistory("resized to 50 x 40");
  fill();
  scroll(0, 49, 7);
  ASSERT_EQ(display.SetSize(30, 100), TE_OK);
  fill();
  // Asking for 31 of 30 rows empties the screen, so the scroll after it must add one blank line to
  // the history.
  scroll(0, 29, 31);
  scroll(0, 29, 1);
  expectHistory("resized to 30 x 100");

  // Off, the history takes nothing more and keeps what waited; cleared, it
  // holds nothing of it.
  scroll(0, 29, 2);
  display.EnableHistory(false);
  // Called directly instead of through scroll, which would add these two rows to the expected
  // lines although the history is off.
  display.ScrollUp(0, 29, 2, u' ', kA);
  display.EnableHistory(true);
  expectHistory("switched off and on");
  fill();
  scroll(0, 29, 3);
  // Three rows have just scrolled and were not read back; the clear must discard them too, so the
  // last check finds exactly one line.
  display.ClearHistory();
  lines.clear();
  fill();
  scroll(0, 29, 1);
  expectHistory("cleared");
}

}  // namespace
}  // namespace ql::display::test
