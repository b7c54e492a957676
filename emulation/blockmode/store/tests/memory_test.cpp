// The cell memory of the block-mode store: cell and region operations,
// field marking, attribute propagation, searches, allocation, the colour
// map and the screen object's memory and windows, each step shown on the
// real display model.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "api/cellattr.h"
#include "blockstore/cellarrays.h"
#include "blockstore/cellflags.h"
#include "blockstore/results.h"
#include "storetesting.h"
#include "testing/temphome.h"
#include "text/utf16.h"

namespace ql::block::test {
namespace {

// The string holds 80 digits, one for each column of a row, so a cell that moves one place shows
// another digit and a shifted row can be told from an untouched one.
constexpr char16_t kDigits[] = u"01234567890123456789012345678901234567890123456789012345678901234567890123456789";

// ---- editing cells ---------------------------------------------------------------------

class MemoryCases : public ::testing::TestWithParam<StoreCase> {};
TEST_P(MemoryCases, Hold) { RunCase(GetParam()); }

// Each case changes cells in its steps and then states what the memory, and in places the display,
// must hold. Positions are row and column counted from 0, on a memory of 24 rows and 80 columns.
const StoreCase kMemoryCases[] = {
    {.name = "insert moves the rest of the row and drops its last cell",
     .steps = {[](StoreSession& s) {
                 PutText(s, 5, 0, kDigits);
                 // The underlined A marks the insertion point by character and by attribute, so
                 // the checks can follow both to the next column.
                 PutText(s, 5, 10, u"A", kCellUnderline);
               },
               [](StoreSession& s) {
                 s.Memory().InsertChar(5, 10, 5, 79, u'X', false);
                 s.Window().RepaintAll();
               }},
     .expect =
         [](StoreSession& s) {
           std::u16string before(kDigits);
           before[10] = u'A';
           // Columns 0 to 9 stay, X takes column 10 and the old columns 10 to 78 land on 11 to 79.
           // That makes 10 + 1 + 69 = 80 cells, and the 9 that stood in column 79 is lost.
           const std::u16string after = before.substr(0, 10) + u"X" + before.substr(10, 69);
           EXPECT_EQ(MemoryRow(s.Memory(), 5), Utf16ToUtf8(after));
           EXPECT_EQ(s.Harness().Line(5), Utf16ToUtf8(after));
           EXPECT_EQ(s.Memory().Attribute(5, 10).flags, kCellUnderline) << "the inserted cell keeps its attribute";
           // The underline went to column 11 together with the A.
           EXPECT_EQ(s.Memory().Attribute(5, 11).flags, kCellUnderline);
           EXPECT_EQ(s.Memory().Flags(5, 10), 0);
           EXPECT_EQ(s.Memory().Character(6, 0), u' ') << "the next row is not reached";
         }},
    {.name = "insert keeping flags takes the field start off the moved copy",
     .steps = {[](StoreSession& s) {
                 s.Memory().MarkField(2, 4, 2, 79, kFlagProtectedField);
                 // The cell at column 4 is copied to column 5 with its flags. If the start bit
                 // went along, column 5 would begin a second field, so only the protection bits
                 // may arrive there.
                 s.Memory().InsertChar(2, 4, 2, 79, u'Z', true);
                 s.Window().RepaintAll();
               }},
     .expect =
         [](StoreSession& s) {
           EXPECT_EQ(s.Memory().Flags(2, 4), kFlagFieldStart | kFlagProtectedField | kFlagProtected);
           EXPECT_EQ(s.Memory().Flags(2, 5), kFlagProtectedField | kFlagProtected);
         }},
    {.name = "delete on a field start keeps the start with keepFieldStartOnDelete",
     .steps = {[](StoreSession& s) {
                 s.Memory().MarkField(3, 5, 3, 79, 0);
                 PutText(s, 3, 5, u"ABCDEF");
               },
               [](StoreSession& s) {
                 s.Memory().DeleteChar(3, 5, 3, 79, u'.');
                 s.Window().RepaintAll();
               }},
     .expect =
         [](StoreSession& s) {
           // The A is gone and B to F moved from columns 6 to 10 into 5 to 9. The filler goes into
           // the cell freed at the end of the range, column 79: 5 + 5 + 69 + 1 = 80.
           EXPECT_EQ(MemoryRow(s.Memory(), 3), "     BCDEF" + std::string(69, ' ') + ".");
           EXPECT_EQ(s.Memory().Flags(3, 5), kFlagFieldStart);
         }},
    {.name = "delete on a field start without keepFieldStartOnDelete moves the next cell's flags in",
     .options = [](BlockStoreOptions& o) { o.keepFieldStartOnDelete = false; },
     .steps = {[](StoreSession& s) {
                 s.Memory().MarkField(3, 5, 3, 79, 0);
                 PutText(s, 3, 5, u"ABCDEF");
                 // Marking with 0 leaves the cells after the start with a flag word of 0. Column 6
                 // brings that 0 into column 5, and the start bit there is overwritten.
                 s.Memory().DeleteChar(3, 5, 3, 79, u' ');
                 s.Window().RepaintAll();
               }},
     .expect = [](StoreSession& s) { EXPECT_EQ(s.Memory().Flags(3, 5), 0); }},
    {.name = "fill rows keeping attributes keeps field starts but drops the fields within",
     .steps = {[](StoreSession& s) {
                 // Each field reaches up to the next one: the first covers (2,10) to (2,39), the
                 // second (2,40) to (2,79), and the third runs on past row 3. This decides which
                 // of them the fill of rows 2 and 3 encloses.
                 FieldDefinition underlined{.attribute = {kCellUnderline, 0, 15}};
                 s.Window().DefineField(1, 2, 10, underlined);
                 s.Window().DefineField(1, 2, 40, underlined);
                 s.Window().DefineField(1, 3, 0, underlined);
               },
               [](StoreSession& s) {
                 s.Memory().FillRows(2, 0, 3, 79, u'.', {kCellReverse, 1, 2}, true);
                 s.Window().RepaintAll();
               }},
     .expect =
         [](StoreSession& s) {
           EXPECT_EQ(FieldStarts(s.Memory(), 1), (std::vector<CellPosition>{{3, 0}}))
               << "the fields that lie within the region are gone";
           // The field list and the start bits in the flag words are separate records: (2,10) and
           // (2,40) still carry the bit although their fields have left the list.
           for (const CellPosition at : {CellPosition{2, 10}, CellPosition{2, 40}, CellPosition{3, 0}})
             EXPECT_EQ(s.Memory().Flags(at.row, at.column), kFlagFieldStart) << at.row << "," << at.column;
           // The fill was given kCellReverse, but with true as its last argument the cells hold on
           // to the underline of their field.
           EXPECT_EQ(s.Memory().Attribute(2, 11).flags, kCellUnderline);
           EXPECT_EQ(MemoryRow(s.Memory(), 2), std::string(80, '.'));
         }},
    {.name = "fill rows without keeping attributes clears flags and attributes",
     .steps = {[](StoreSession& s) {
                 s.Window().DefineField(1, 2, 10, {.attribute = {kCellUnderline, 0, 15}});
                 // Row 30 does not exist, so the fill ends at row 23. The region then encloses the
                 // whole field from (2,10) to the last cell, which is why the list ends up empty.
                 s.Memory().FillRows(2, 0, 30, 79, u'-', {kCellReverse, 1, 2}, false);
                 s.Window().RepaintAll();
               }},
     .expect =
         [](StoreSession& s) {
           EXPECT_TRUE(FieldStarts(s.Memory(), 1).empty());
           EXPECT_EQ(s.Memory().Flags(2, 10), 0);
           EXPECT_EQ(s.Memory().Attribute(23, 79), (CellAttr{kCellReverse, 1, 2})) << "the end row is held to the last";
         }},
    {.name = "fill region removes the page's fields within and nothing for page 0",
     .steps = {[](StoreSession& s) {
                 s.Window().DefineField(1, 4, 0, {});
                 s.Window().DefineField(1, 4, 20, {});
                 s.Memory().FillRegion(0, 4, 0, 4, 79, u'x', kBlankAttr);
                 s.Window().RepaintAll();
               },
               [](StoreSession& s) {
                 // MemoryRow leaves out trailing blanks, so a row of blanks reads as an empty
                 // string.
                 EXPECT_EQ(MemoryRow(s.Memory(), 4), "") << "page 0 fills nothing";
                 // The first field covers columns 0 to 19 and lies wholly inside the region. The
                 // second starts at column 20 but runs on past column 39, so it stays in the list
                 // although 20 of its cells are overwritten.
                 s.Memory().FillRegion(1, 4, 0, 4, 39, u'x', {kCellDim, 0, 15});
                 s.Window().RepaintAll();
               }},
     .expect =
         [](StoreSession& s) {
           EXPECT_EQ(MemoryRow(s.Memory(), 4), std::string(40, 'x'));
           EXPECT_EQ(FieldStarts(s.Memory(), 1), (std::vector<CellPosition>{{4, 20}}));
           EXPECT_EQ(s.Memory().Flags(4, 0), 0);
         }},
    {.name = "filling unprotected cells leaves protected ones and drops graphics and tab bits",
     .steps = {[](StoreSession& s) {
                 PutText(s, 6, 0, u"abcd");
                 // SetFlags takes a mask of the bits to change and then the values for them.
                 s.Memory().SetFlags(6, 1, kFlagProtectedField | kFlagProtected, kFlagProtectedField | kFlagProtected);
                 s.Memory().SetFlags(6, 2, kFlagGraphics | kFlagTabStop | kFlagMessageStart,
                                     kFlagGraphics | kFlagTabStop | kFlagMessageStart);
                 s.Memory().FillUnprotected(6, 0, 6, 3, u'_', {kCellBlink, 0, 15}, false);
                 s.Window().RepaintAll();
               }},
     .expect =
         [](StoreSession& s) {
           EXPECT_EQ(MemoryRow(s.Memory(), 6), "_b__");
           // Three bits were set on this cell and one is left, so this fill takes off chosen bits
           // and does not clear the whole word.
           EXPECT_EQ(s.Memory().Flags(6, 2), kFlagMessageStart);
           EXPECT_EQ(s.Memory().Attribute(6, 0).flags, kCellBlink);
           EXPECT_EQ(s.Memory().Attribute(6, 1).flags, 0u);
         }},
    {.name = "marking a field whose next cell starts one marks only its start",
     .steps = {[](StoreSession& s) {
                 // The start at column 11 has to be there before the mark from column 10. That
                 // mark then meets it after one cell and answers 1, the number of cells it marked.
                 s.Memory().MarkField(5, 11, 23, 79, 0);
                 EXPECT_EQ(s.Memory().MarkField(5, 10, 23, 79, kFlagProtectedField | 3), 1);
               }},
     .expect =
         [](StoreSession& s) {
           // kFlagProtected was not passed in: MarkField adds it because kFlagProtectedField was.
           EXPECT_EQ(s.Memory().Flags(5, 10), kFlagFieldStart | kFlagProtectedField | kFlagProtected | 3);
           EXPECT_EQ(s.Memory().Flags(5, 11), kFlagFieldStart);
         }},
    {.name = "marking replaces the whole flag word up to the next field start",
     .steps = {[](StoreSession& s) {
                 s.Memory().SetFlags(7, 3, kFlagGraphics | kFlagAttributeCell, kFlagGraphics | kFlagAttributeCell);
                 // Marked first, because this start is what ends the next mark. The region of that
                 // mark reaches to (23,79), yet it covers columns 0 to 29 only and answers 30.
                 s.Memory().MarkField(7, 30, 23, 79, 0);
                 EXPECT_EQ(s.Memory().MarkField(7, 0, 23, 79, 2), 30);
               }},
     .expect =
         [](StoreSession& s) {
           // The graphics and attribute cell bits set beforehand are gone; the word is the 2 that
           // was passed and nothing else.
           EXPECT_EQ(s.Memory().Flags(7, 3), 2);
           EXPECT_EQ(s.Memory().Flags(7, 29), 2);
           EXPECT_EQ(s.Memory().Flags(7, 30), kFlagFieldStart);
         }},
    {.name = "read format 1 marks keep the other bits",
     .options = [](BlockStoreOptions& o) { o.readFormat = 1; },
     .steps = {[](StoreSession& s) {
                 s.Memory().SetFlags(7, 3, kFlagGraphics | kFlagAreaEnd | kFlagProtected,
                                     kFlagGraphics | kFlagAreaEnd | kFlagProtected);
                 // No later field start lies in the region, so its end at (7,9) stops the mark
                 // after 10 cells. In this format the 5 is added to the word of column 3 instead
                 // of replacing it.
                 EXPECT_EQ(s.Memory().MarkField(7, 0, 7, 9, 5), 10);
               }},
     .expect =
         [](StoreSession& s) {
           EXPECT_EQ(s.Memory().Flags(7, 3), kFlagGraphics | kFlagAreaEnd | kFlagProtected | 5);
           EXPECT_EQ(s.Memory().Flags(7, 0), kFlagFieldStart | 5);
         }},
    {.name = "rows scroll up, insert and delete with the field list left alone",
     .steps = {[](StoreSession& s) {
                 // Rows 0 to 23 get the letters A to X, so each row can be traced through the
                 // three operations.
                 for (int32_t row = 0; row < 24; ++row) PutText(s, row, 0, std::u16string(1, u'A' + row));
                 s.Memory().ScrollRowsUp(2, u'~', kBlankAttr);
                 s.Memory().InsertRow(1, 5, u'+', kBlankAttr);
                 s.Memory().DeleteRow(10, 23, u'-', kBlankAttr);
                 s.Window().RepaintAll();
               }},
     .expect =
         [](StoreSession& s) {
           const BlockMemory& m = s.Memory();
           std::vector<std::string> rows;
           for (int32_t row = 0; row < 24; ++row) rows.push_back(MemoryRow(m, row).substr(0, 1));
           // Scrolling leaves C to X in rows 0 to 21 and ~ in rows 22 and 23. The insert at row 1
           // pushes D to G down to rows 2 to 5 and drops H at the end of its range. The delete at
           // row 10 takes out M, moves the rows below it up by one and puts - into row 23.
           EXPECT_EQ(rows, (std::vector<std::string>{"C", "+", "D", "E", "F", "G", "I", "J", "K", "L",
                                                     "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W",
                                                     "X", "~", "~", "-"}));
         }},
};
INSTANTIATE_TEST_SUITE_P(Memory, MemoryCases, ::testing::ValuesIn(kMemoryCases), CaseName);

// ---- attribute propagation -------------------------------------------------------------------

// Two fields on row 1, the second with an attribute of its own; the next
// cells carry no bit of the field mask.
void TwoFields(StoreSession& s) {
  // The first mark runs to the memory's end, since no later start exists yet, and the second
  // rewrites the words from column 40 on. Of the second field only the start cell gets the
  // attribute, so column 41 shows whether a walk carried it further.
  s.Memory().MarkField(1, 0, 23, 79, 0);
  s.Memory().MarkField(1, 40, 23, 79, kFlagProtectedField);
  s.Memory().PutCharAttribute(1, 40, u' ', kCellReverse, 0);
}

TEST(MemoryPropagation, ModeOneStopsBeforeTheNextFieldStartModeZeroRunsToTheEnd) {
  struct Case {
    const char* name;
    int32_t mode;
    // Number of cells the walk passes: 40 are columns 0 to 39 of row 1, and 23 * 80 = 1840 are the
    // whole rows 1 to 23.
    int32_t passed;
    uint32_t before;  // flags of (1, 39)
    uint32_t start;   // of (1, 40)
    uint32_t after;   // of (1, 41)
  };
  const Case cases[] = {
      {"mode 1", kStopAtField, 40, kCellBlink, kCellReverse, 0},
      {"mode 0", 0, 23 * 80, kCellBlink, kCellReverse, kCellReverse},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case needs a new session and, below, a new running attribute, because the walk writes
    // to the cells and can replace the running attribute on its way.
    StoreSession s;
    TwoFields(s);
    CellAttr running{kCellBlink, 0, 15};
    EXPECT_EQ(s.Memory().ApplyAttributes(running, 1, 0, 23, 79, c.mode), c.passed);
    // (1,0) is a field start too, yet it takes the running attribute. A start lends its own only
    // when the walk comes upon it later, as at column 40 in mode 0.
    EXPECT_EQ(s.Memory().Attribute(1, 0).flags, kCellBlink);
    EXPECT_EQ(s.Memory().Attribute(1, 39).flags, c.before);
    EXPECT_EQ(s.Memory().Attribute(1, 40).flags, c.start);
    EXPECT_EQ(s.Memory().Attribute(1, 41).flags, c.after);
    s.Window().RepaintAll();
    EXPECT_EQ(Disagreement(s), "");
  }
}

TEST(MemoryPropagation, DelimitersHighlightsGraphicsAndTheWalksStarts) {
  StoreSession s;
  BlockMemory& m = s.Memory();
  m.SetFlags(2, 5, kFlagAreaStart, kFlagAreaStart);
  m.SetFlags(2, 10, kFlagAreaEnd, kFlagAreaEnd);
  m.SetFlags(2, 12, kFlagHighlight, 0x0100);
  m.SetFlags(2, 13, kFlagGraphics, kFlagGraphics);
  m.PutCharAttribute(2, 13, u'g', kCellDim, 0);
  CellAttr running{kCellUnderline, 0, 15};
  // The walk passes columns 0 to 20, which makes 21. Afterwards columns 5 to 10 are protected,
  // both delimiters included, and their neighbours 4 and 11 are not.
  EXPECT_EQ(m.ApplyAttributes(running, 2, 0, 2, 20, 0), 21);
  EXPECT_FALSE(m.IsProtected(2, 4));
  EXPECT_TRUE(m.IsProtected(2, 5)) << "after an area start";
  EXPECT_TRUE(m.IsProtected(2, 9));
  EXPECT_TRUE(m.IsProtected(2, 10)) << "an area end is protected itself";
  EXPECT_FALSE(m.IsProtected(2, 11));
  EXPECT_EQ(m.Attribute(2, 12).flags, kCellUnderline | 1) << "a highlight ORs in the mapped combination 1";
  EXPECT_EQ(m.Attribute(2, 13).flags, kCellDim) << "graphics keep their attribute";

  // A delimiter ends a walk that stops at delimiters, without being changed.
  running = {kCellReverse, 0, 15};
  // Columns 6 to 9 are the four cells passed. The walk halts before the area end in column 10,
  // which still has the underline of the first walk.
  EXPECT_EQ(m.ApplyAttributes(running, 2, 6, 2, 20, kStopAtDelimiter), 4);
  EXPECT_EQ(m.Attribute(2, 9).flags, kCellReverse);
  EXPECT_EQ(m.Attribute(2, 10).flags, kCellUnderline);

  // Begin one after the start, with the attribute of the cell before, or of
  // the start cell; OR it in.
  m.PutCharAttribute(3, 0, u' ', kCellBlink, 0);
  running = kBlankAttr;
  // The answer counts from the given start, so it is 4 for columns 0 to 3 although writing begins
  // at column 1. The cell before that one is (3,0), and its blink replaces the blank in the
  // running attribute.
  EXPECT_EQ(m.ApplyAttributes(running, 3, 0, 3, 3, kBeginAfterStart | kAttributeFromBefore), 4);
  EXPECT_EQ(running.flags, kCellBlink);
  EXPECT_EQ(m.Attribute(3, 3).flags, kCellBlink);
  m.PutCharAttribute(4, 0, u' ', kCellDim, 0);
  m.PutCharAttribute(4, 1, u' ', kCellBlink, 0);
  running = kBlankAttr;
  // The blink comes from (4,1) itself and is ORed into (4,2), which was blank. The walk covers
  // these two cells.
  EXPECT_EQ(m.ApplyAttributes(running, 4, 1, 4, 2, kAttributeFromStart | kOrAttribute), 2);
  EXPECT_EQ(m.Attribute(4, 2).flags, kCellBlink);
  EXPECT_EQ(m.Attribute(4, 0).flags, kCellDim) << "nothing before the start";
  s.Window().RepaintAll();
  EXPECT_EQ(Disagreement(s), "");
}

TEST(MemoryPropagation, AFieldStartFollowedByAMaskedCellLendsThatCellsAttribute) {
  StoreSession s;
  BlockMemory& m = s.Memory();
  m.MarkField(0, 10, 23, 79, 0);
  m.MarkField(0, 20, 23, 79, 0);
  // Column 11 has no attribute bits, so the start at column 10 lends its own dim. Column 21 has
  // some, so the walk takes them up and passes over the start at column 20. The result is blink in
  // columns 0 to 9, dim in 10 to 19, and underline with reverse from 21 on.
  m.PutCharAttribute(0, 10, u' ', kCellDim, 0);
  m.PutCharAttribute(0, 21, u' ', kCellUnderline | kCellReverse, 0);
  CellAttr running{kCellBlink, 0, 15};
  EXPECT_EQ(m.ApplyAttributes(running, 0, 0, 0, 30, 0), 31);
  EXPECT_EQ(m.Attribute(0, 5).flags, kCellBlink);
  EXPECT_EQ(m.Attribute(0, 15).flags, kCellDim) << "a field start lends its own attribute";
  EXPECT_EQ(m.Attribute(0, 20).flags, 0u) << "the stepped-over field start is unchanged";
  EXPECT_EQ(m.Attribute(0, 25).flags, kCellUnderline | kCellReverse);
  // The caller gets back the attribute in force at the end of the walk, not the blink it passed
  // in.
  EXPECT_EQ(running.flags, kCellUnderline | kCellReverse);
}

// The colours go with the flags, from the running attribute and from a
// field start's; graphics cells and an ORed attribute leave them.
TEST(MemoryPropagation, TheWalkCarriesColoursExceptToGraphicsAndWhenOred) {
  StoreSession s;
  BlockMemory& m = s.Memory();
  m.MarkField(0, 20, 23, 79, 0);
  m.SetFlags(0, 5, kFlagGraphics, kFlagGraphics);
  m.PutCharAttribute(0, 5, u'g', kCellDim, 0);
  // The field start's colours, put by a plain walk over it.
  CellAttr field{kCellUnderline, 2, 6};
  // A walk of one cell, which writes its running attribute to the field start. PutCharAttribute
  // would not do here: as the check on column 5 shows, it leaves the cell with the colours 0 and
  // 15.
  EXPECT_EQ(m.ApplyAttributes(field, 0, 20, 0, 20, 0), 1);
  CellAttr running{kCellBlink, 1, 14};
  EXPECT_EQ(m.ApplyAttributes(running, 0, 0, 0, 30, 0), 31);
  EXPECT_EQ(m.Attribute(0, 4), (CellAttr{kCellBlink, 1, 14}));
  EXPECT_EQ(m.Attribute(0, 5), (CellAttr{kCellDim, 0, 15})) << "graphics keep their attribute, colours too";
  EXPECT_EQ(m.Attribute(0, 25), (CellAttr{kCellUnderline, 2, 6})) << "the field start's colours";

  CellAttr ored{kCellReverse, 3, 3};
  EXPECT_EQ(m.ApplyAttributes(ored, 0, 0, 0, 3, kOrAttribute), 4);
  // The reverse is added to the blink of the walk before, while the colours 3 and 3 are not taken
  // over.
  EXPECT_EQ(m.Attribute(0, 2), (CellAttr{kCellBlink | kCellReverse, 1, 14}));
  s.Window().RepaintAll();
  EXPECT_EQ(Disagreement(s), "");
}

// A held spread from an attribute cell at (2, 10) to the window's end met
// by a repaint of the window's rows, in the same step: the rows the repaint
// writes take the spread's attribute; the cells before them, and those
// after them still held, are shown as the spread settles.
struct RepaintOverSpread {
  const char* name;
  // First row and column handed to Repaint, followed by the last ones, which are included.
  int32_t row;
  int32_t column;
  int32_t endRow;
  int32_t endColumn;
};

// googletest finds this overload by argument-dependent lookup and prints the case by name; without
// it a failure would show the bytes of the struct.
void PrintTo(const RepaintOverSpread& c, std::ostream* out) { *out << c.name; }

class HeldSpreadRepaints : public ::testing::TestWithParam<RepaintOverSpread> {};

TEST_P(HeldSpreadRepaints, ShowEveryCellTheSpreadReaches) {
  const RepaintOverSpread& c = GetParam();
  StoreSession s;
  s.Store().SetHoldSpreads(true);
  BlockMemory& m = s.Memory();
  const CellAttr attribute{kCellReverse, 2, 6};
  m.PutCharAttribute(2, 10, u' ', kCellReverse, 0);
  m.SetFlags(2, 10, kFlagAttributeCell, kFlagAttributeCell);
  // Brings the display level with the memory before the spread is held, so that the attribute seen
  // later can only come from the held spread.
  s.Window().RepaintAll();
  // An assertion, because the checks below say something about held spreads only if this one was
  // really held.
  ASSERT_TRUE(m.HoldSpread(attribute, 2, 10, 23, 79, {}, true));
  s.Window().Repaint(c.row, c.column, c.endRow, c.endColumn);
  // The repaint's first cell the spread reaches, and the last cell before
  // its rows.
  EXPECT_EQ(s.Harness().Attr(std::max(c.row, 2), std::max(c.column, 11)), attribute);
  // Only a repaint that begins below row 2 has cells of the spread above it; from row 5 the one
  // checked is (4,79). This reads the display before Disagreement is called, since the spread
  // settles there.
  if (c.row > 2) {
    EXPECT_EQ(s.Harness().Attr(c.row - 1, 79), attribute);
  }
  // The rest as the spread settles.
  EXPECT_EQ(Disagreement(s), "");
  EXPECT_EQ(s.Harness().Attr(23, 79), attribute);
}

// The ranges differ in what the repaint leaves to the held spread: rows before it, rows after it,
// columns 40 to 79, or nothing at all.
const RepaintOverSpread kRepaintsOverSpreads[] = {
    {"RowsToTheWindowsEnd", 5, 0, 23, 79},
    {"RowsInTheMiddle", 5, 0, 10, 79},
    {"TheWholeWindow", 0, 0, 23, 79},
    {"PartOfTheRows", 5, 0, 23, 39},
    {"TheSpreadsOwnRow", 2, 0, 2, 79},
};

INSTANTIATE_TEST_SUITE_P(Memory, HeldSpreadRepaints, ::testing::ValuesIn(kRepaintsOverSpreads),
                         [](const ::testing::TestParamInfo<RepaintOverSpread>& info) {
                           // googletest allows only letters, digits and underscores in these
                           // names, so the names in the table are written without blanks.
                           return std::string(info.param.name);
                         });

// The flag bits a held spread and a held fill never change are read
// without settling them: before anything settles, every cell answers what
// its settled flag word holds but for the spread's bits.
TEST(HeldSpreadFlags, ReadUnsettledTheyAreTheSettledWordsButTheSpreadsBits) {
  StoreSession s;
  s.Store().SetHoldSpreads(true);
  BlockMemory& m = s.Memory();
  const int32_t rows = m.Rows();
  // This field lies under the spread held further down, from (2,10) to (3,79), and so does the tab
  // stop at (2,30). The graphics cell at (5,5) lies outside both the spread and the fill.
  m.MarkField(1, 0, 3, 79, kFlagProtectedField | 2);
  m.SetFlags(5, 5, kFlagGraphics, kFlagGraphics);
  m.SetFlags(2, 30, kFlagTabStop, kFlagTabStop);
  m.PutCharAttribute(2, 10, u' ', kCellReverse, 0);
  m.SetFlags(2, 10, kFlagAttributeCell, kFlagAttributeCell);
  // Under the held fill the cells keep the words they had, which it drops.
  m.SetFlags(7, 7, kFlagGraphics, kFlagGraphics);
  m.MarkField(12, 0, 12, 79, 1);
  m.FillRows(6, 0, rows - 1, 79, u'x', CellAttr{0, 3, 4}, false);
  // Marked after the fill, so from row 8 on the words must be those of this mark, while rows 6 and
  // 7 must read as the fill leaves them and without the graphics bit of (7,7).
  m.MarkField(8, 0, rows - 1, 79, 3);
  ASSERT_TRUE(m.HoldSpread({kCellReverse, 2, 6}, 2, 10, 3, 79, {}, true));
  // Both must still be held at this point; if one had settled already, the comparison would prove
  // nothing about unsettled reads.
  ASSERT_TRUE(m.HoldsSpread());
  ASSERT_TRUE(m.HoldsFill());
  std::vector<uint16_t> unsettled;
  for (int32_t row = 0; row < rows; ++row)
    for (int32_t column = 0; column < 80; ++column) unsettled.push_back(m.UnspreadFlags(row, column));
  // Reading every cell must not have settled the spread by itself.
  ASSERT_TRUE(m.HoldsSpread());
  // From here on the words are the settled ones. They lie row by row, the order in which the loop
  // above collected its copies, so equal indexes mean the same cell.
  const std::span<const uint16_t> settled = m.FlagWords();
  ASSERT_EQ(settled.size(), unsettled.size());
  for (size_t i = 0; i < settled.size(); ++i)
    EXPECT_EQ(unsettled[i], settled[i] & ~kSpreadFlags) << "cell " << i;
  // (2,40) lies within the spread. Without this check the comparison would also pass if the spread
  // never set any of its bits.
  EXPECT_NE(settled[2 * 80 + 40] & kSpreadFlags, 0) << "the spread carries the field's bits";
}

// ---- searches ----------------------------------------------------------------------------------

// Every length up to three steps of eight, the bit on each word in turn
// and on none, other bits on the words before: the first word found is the
// one a word-by-word scan finds, by each of the two scans (the one for long
// runs names the word from the bits of the step that meets it; a second
// marked word after the first, in the same step or the next, must not be
// the one named).
TEST(MemorySearch, TheFirstFlagWordWithTheBitsIsTheOneAScanFinds) {
  // Either bit alone counts as a match, since the marked words below carry just one of the two.
  // The kFlagProtected on the other words must not match.
  constexpr uint16_t kBits = kFlagAttributeCell | kFlagGraphics;
  using Scan = int64_t (*)(const uint16_t*, int64_t, int64_t, uint16_t);
  const struct {
    const char* name;
    Scan scan;
  } kScans[] = {{"FirstWithBits", FirstWithBits}, {"FirstWithBitsAfterLongRun", FirstWithBitsAfterLongRun}};
  for (const auto& [name, scan] : kScans) {
    for (int64_t length = 0; length <= 24; ++length) {
      // A value of -1 stands for no marked word, and then the scan has to answer the length.
      for (int64_t marked = -1; marked < length; ++marked) {
        // Distance from the marked word to a second one, 0 for none. From word 5, for example, 1
        // stays within the first step of eight and 5 leads to word 10 in the next.
        for (const int64_t later : {int64_t{0}, int64_t{1}, int64_t{5}}) {
          std::vector<uint16_t> flags(static_cast<size_t>(length), kFlagProtected);
          if (marked >= 0) flags[static_cast<size_t>(marked)] = kFlagGraphics;
          if (later > 0 && marked >= 0 && marked + later < length)
            flags[static_cast<size_t>(marked + later)] = kFlagAttributeCell;
          // The start goes up to the length itself, where no word is left to scan and the answer
          // is the length.
          for (int64_t from = 0; from <= length; ++from) {
            const int64_t second = later > 0 && marked + later < length ? marked + later : length;
            // With length 24, word 3 marked and a second one 5 on, a scan from 0 to 3 expects 3,
            // from 4 to 8 expects 8, and from 9 on 24. The test for marked >= 0 is needed because
            // -1 + 1 gives 0, which would pass for a second word though none was written.
            const int64_t expected = marked >= from ? marked : second >= from && marked >= 0 ? second : length;
            EXPECT_EQ(scan(flags.data(), from, length, kBits), expected)
                << name << ": length " << length << ", marked " << marked << " and " << later << " on, from " << from;
          }
        }
      }
    }
  }
}

// Runs of every length up to three steps of eight cells, from a cell in
// the row's middle, one cell of another attribute at each place in and
// around the run and none: the run holds the attribute exactly when that
// cell lies outside it.
TEST(MemorySearch, AllHoldAttributeIsFalseForOneOtherCellAnywhereInTheRun) {
  const CellAttr kRunAttribute{kCellReverse, 3, 5};
  // Differs from the run's attribute in one colour only, so a comparison that leaves out the
  // colours would be caught.
  const CellAttr kOther{kCellReverse, 3, 6};
  constexpr int32_t kRow = 4;
  constexpr int32_t kFrom = 7;
  for (int32_t length = 1; length <= 24; ++length) {
    // -2 means no other cell, -1 the cell just before the run and length the one just after it;
    // the last two must not count. The furthest column written is 7 + 24 = 31, well within the
    // row.
    for (int32_t other = -2; other <= length; ++other) {
      StoreSession s;
      s.Memory().FillRows(kRow, 0, kRow, 79, u' ', kRunAttribute, false);
      if (other >= -1) s.Memory().FillRows(kRow, kFrom + other, kRow, kFrom + other, u' ', kOther, false);
      const bool inside = other >= 0 && other < length;
      // The run is given by linear index: 4 * 80 + 7 = 327 for its first cell.
      EXPECT_EQ(s.Memory().AllHoldAttribute(int64_t{kRow} * 80 + kFrom, length, kRunAttribute), !inside)
          << "length " << length << ", other cell at " << other;
    }
  }
}

TEST(MemorySearch, RunEndsStopAtProtectionFieldStartsRowEndsAndTheSecondLastCell) {
  StoreSession s;
  BlockMemory& m = s.Memory();
  m.SetFlags(10, 30, 0xFF, kFlagProtectedField | kFlagProtected);
  m.MarkField(12, 0, 12, 0, 0);
  struct Case {
    const char* name;
    CellPosition from;
    bool stopAtRowEnd;
    bool found;
    CellPosition end;
  };
  // The run from (23,70) ends at (23,78), so the memory's last cell is left out. The one from
  // (10,40) ends at (10,79) if it must stay in its row, and otherwise at (11,79), just before the
  // field start at (12,0).
  const Case cases[] = {
      {"to the bottom-right corner", {23, 70}, false, true, {23, 78}},
      {"to the row end", {10, 40}, true, true, {10, 79}},
      {"across rows", {10, 40}, false, true, {11, 79}},
      {"before a protected cell", {10, 5}, false, true, {10, 29}},
      {"from a protected cell", {10, 30}, false, false, {}},
  };
  for (const Case& c : cases) {
    int32_t row = -1;
    int32_t column = -1;
    EXPECT_EQ(m.FindRunEnd(c.from.row, c.from.column, row, column, c.stopAtRowEnd), c.found) << c.name;
    if (c.found) {
      EXPECT_EQ((CellPosition{row, column}), c.end) << c.name;
    }
  }
}

TEST(MemorySearch, TabStopsUnprotectedCellsAndMessageStartsWrapRoundTheMemory) {
  StoreSession s;
  BlockMemory& m = s.Memory();
  m.SetFlags(3, 10, kFlagTabStop, kFlagTabStop);
  m.SetFlags(20, 70, kFlagTabStop, kFlagTabStop);
  int32_t row = 3, column = 10;
  // Row and column are both the start and the result. The search leaves out the cell it starts
  // from: (3,10) is a tab stop itself, yet the answer is (20,70).
  ASSERT_TRUE(m.NextTabStop(row, column));
  EXPECT_EQ((CellPosition{row, column}), (CellPosition{20, 70}));
  ASSERT_TRUE(m.NextTabStop(row, column));
  EXPECT_EQ((CellPosition{row, column}), (CellPosition{3, 10})) << "round the memory's end";
  ASSERT_TRUE(m.PreviousTabStop(row, column));
  EXPECT_EQ((CellPosition{row, column}), (CellPosition{20, 70})) << "round its start";

  // Every cell protected but two.
  m.FillRows(0, 0, 23, 79, u' ', kBlankAttr, false);
  for (int32_t r = 0; r < 24; ++r)
    for (int32_t c = 0; c < 80; ++c)
      m.SetFlags(r, c, kFlagProtectedField | kFlagProtected, kFlagProtectedField | kFlagProtected);
  // A mask of 0xFFFF with the value 0 clears the whole word, which makes the cell unprotected.
  m.SetFlags(0, 3, 0xFFFF, 0);
  m.SetFlags(23, 77, 0xFFFF, 0);
  row = 0, column = 3;
  // The first argument is the direction, 1 for forward and -1 for back. The start cell is passed
  // over although it is unprotected, and both directions go round the memory's ends.
  ASSERT_TRUE(m.FindUnprotectedCell(1, row, column));
  EXPECT_EQ((CellPosition{row, column}), (CellPosition{23, 77}));
  ASSERT_TRUE(m.FindUnprotectedCell(1, row, column));
  EXPECT_EQ((CellPosition{row, column}), (CellPosition{0, 3}));
  ASSERT_TRUE(m.FindUnprotectedCell(-1, row, column));
  EXPECT_EQ((CellPosition{row, column}), (CellPosition{23, 77}));
  m.SetFlags(0, 3, kFlagProtected, kFlagProtected);
  m.SetFlags(23, 77, kFlagProtected, kFlagProtected);
  // With every cell protected the search has to come to an end and answer false.
  EXPECT_FALSE(m.FindUnprotectedCell(1, row, column));

  m.SetFlags(2, 5, kFlagMessageStart, kFlagMessageStart);
  row = 9, column = 0;
  // This search goes back from the given cell and finds (2,5). From (2,4) the only message start
  // lies further on, and the search does not carry on from the memory's end, so it answers false.
  ASSERT_TRUE(m.FindMessageStart(row, column));
  EXPECT_EQ((CellPosition{row, column}), (CellPosition{2, 5}));
  row = 2, column = 4;
  EXPECT_FALSE(m.FindMessageStart(row, column));
}

// ---- allocation ----------------------------------------------------------------------------------

TEST(MemoryAllocation, ARefusedAllocationKeepsTheOldMemoryAndAnswers10) {
  StoreSession s;
  BlockMemory& m = s.Memory();
  PutText(s, 0, 0, u"kept");
  // 24 * 80 = 1920 cells. The first case asks for 25 * 80 = 2000, while the 30 by 64 further down
  // comes to exactly 1920 and is allowed.
  m.LimitCells(24 * 80);
  struct Case {
    const char* name;
    int32_t rows;
    int32_t columns;
  };
  const Case cases[] = {{"more cells than the limit", 25, 80}, {"no rows", 0, 80}, {"negative columns", 24, -1}};
  for (const Case& c : cases) {
    EXPECT_EQ(m.Allocate(c.rows, c.columns), kStoreFailed) << c.name;
    EXPECT_EQ(m.Status(), kStoreFailed);
    EXPECT_EQ(m.Rows(), 24);
    EXPECT_EQ(m.Columns(), 80);
    EXPECT_EQ(MemoryRow(m, 0), "kept") << c.name;
  }
  // Within the limit the cells stay by linear index.
  m.PutChar(0, 70, u'Z');
  EXPECT_EQ(m.Allocate(30, 64), kStoreOk);
  EXPECT_EQ(m.Status(), kStoreOk);
  EXPECT_EQ(m.Rows(), 30);
  EXPECT_EQ(m.Columns(), 64);
  EXPECT_EQ(MemoryRow(m, 0).substr(0, 4), "kept");
  EXPECT_EQ(m.Character(1, 6), u'Z');
}

TEST(MemoryAllocation, TheScreenReportsTheStatusOfAMemoryItCouldNotMake) {
  StoreSession s;
  EXPECT_EQ(s.Store().SetMemorySize(0, 80), kStoreFailed);
  // The store still has a memory object after the failure, only one without cells. The pointer is
  // checked before the object is used.
  ASSERT_NE(s.Store().Memory(), nullptr);
  EXPECT_FALSE(s.Memory().Allocated());
  // A window over a memory without cells does nothing.
  s.Window().CursorDown(30, 0);
  s.Window().RepaintAll();
  s.Window().DefineField(1, 0, 0, {});
  EXPECT_EQ(s.Memory().PutChar(0, 0, u'x'), 0);
  // The same store can be given cells again after a failed size.
  EXPECT_EQ(s.Store().SetMemorySize(24, 80), kStoreOk);
}

// ---- the screen object ------------------------------------------------------------------------------

TEST(ScreenObject, AWindowCreationWithEverySlotTakenAnswersMinusOneAndChangesNothing) {
  StoreSession s;
  BlockScreenBuffer& store = s.Store();
  BlockWindow* first = store.CurrentWindow();
  // The session starts with window 0, so this one gets index 1 and the next finds no slot. Neither
  // creation changes which window is current.
  EXPECT_EQ(store.CreateWindow(0, 0, 11, 79), 1);
  EXPECT_EQ(store.CreateWindow(12, 0, 23, 79), -1);
  EXPECT_EQ(store.CurrentWindow(), first);
  EXPECT_EQ(store.CurrentWindowIndex(), 0);
  EXPECT_EQ(store.Window(2), nullptr);
  EXPECT_TRUE(store.SelectWindow(1));
  // The bounds include their last row, so rows 0 to 11 give a height of 12.
  EXPECT_EQ(store.CurrentWindow()->Height(), 12);
  EXPECT_FALSE(store.SelectWindow(5));
  EXPECT_EQ(store.CurrentWindowIndex(), 1);
}

TEST(ScreenObject, WrapKindsOf0AreTheOptions) {
  struct Case {
    const char* name;
    int32_t rightWrapKind;
    CellPosition after;
  };
  const Case cases[] = {{"kind 2 wraps to the next row", 2, {6, 0}}, {"kind 1 keeps the pending position", 1, {5, 80}}};
  for (const Case& c : cases) {
    StoreSession s([&](BlockStoreOptions& o) { o.rightWrapKind = c.rightWrapKind; });
    s.Window().MoveCursor(5, 79, true);
    // The two zeros leave the wrap kinds to the options. The cursor stands in the last column, and
    // column 80 in the second case is one past it.
    s.Store().CursorRight(1, 0, 0);
    EXPECT_EQ(s.Window().Cursor(), c.after) << c.name;
  }
}

// A format change resizes the memory before the display: attributes shown
// in between go row by row, each row cut at the display's edge.
TEST(ScreenObject, AttributesShownOnADisplayOfAnotherWidthStayInTheirRows) {
  for (const auto& [memoryColumns, displayColumns] : {std::pair{40, 80}, std::pair{80, 40}}) {
    SCOPED_TRACE(memoryColumns);
    StoreSession s;
    s.Layout(BlockStoreOptions{}, 24, memoryColumns, 24);
    s.Store().SetTextMode(25, displayColumns);
    s.Window().SetCurrentAttribute({kCellReverse, 0, 15});
    // The first cell of the last row shows whether the rows kept their place, and column 39 is the
    // last one that both widths have.
    EXPECT_EQ(s.Harness().Attr(23, 0), s.Memory().Attribute(23, 0));
    EXPECT_EQ(s.Harness().Attr(0, 39), s.Memory().Attribute(0, 39));
    // If the attributes went out as one unbroken run, memory cell (1,0), linear index 40, would
    // land in display column 40 of row 0.
    if (displayColumns > memoryColumns) {
      EXPECT_EQ(s.Harness().Attr(0, 40).flags & kCellReverse, 0u) << "nothing past the memory's columns";
    }
  }
}

TEST(ScreenObject, ANewMemoryOfAnotherSizeFirstCopiesTheWindowToTheHistory) {
  ql::testing::TempHome home;
  struct Case {
    const char* name;
    const char* configuration;
    int32_t rows;
    int32_t copied;
  };
  const Case cases[] = {
      {"ClearToHistory by default", "", 30, 24},
      {"ClearToHistory=1", "[Display]\nClearToHistory=1\n", 30, 24},
      {"ClearToHistory=0", "[Display]\nClearToHistory=0\n", 30, 0},
      {"the same size", "", 24, 0},
  };
  for (const Case& c : cases) {
    StoreSession s;
    s.Harness().Kernel().Display().EnableHistory(true);
    // The file is set before the size changes, because its ClearToHistory value decides about the
    // copy made there. Each case writes the same file anew.
    s.Store().SetConfigurationFile(ql::Utf8ToUtf16(home.WriteFile("session.qlc", c.configuration)));
    PutText(s, 0, 0, u"first row");
    PutText(s, 23, 0, u"last row");
    EXPECT_EQ(s.Store().SetMemorySize(c.rows, 80), kStoreOk);
    const std::vector<std::string> history = HistoryRows(s);
    // An assertion, since front and back below are undefined on an empty vector. The rows arrive
    // in window order, row 0 first and row 23 last.
    ASSERT_EQ(history.size(), static_cast<size_t>(c.copied)) << c.name;
    if (c.copied) {
      EXPECT_EQ(history.front(), "first row");
      EXPECT_EQ(history.back(), "last row");
    }
    EXPECT_EQ(s.Memory().Rows(), c.rows);
  }
}

// ---- the colour map ---------------------------------------------------------------------------------

TEST(ColourMapTest, EntriesFromATextLeaveWhatItDoesNotName) {
  struct Case {
    const char* name;
    std::u16string text;
    std::vector<uint8_t> first;  // entries 0 to 3
    uint8_t last;                // entry 31
  };
  // Items are counted by position even when they are skipped: in 300;x;;7 the first three leave
  // entries 0 to 2 alone and the 7 still goes to entry 3. In the last case the 8 is the 32nd item
  // and goes to entry 31, and the 9 is dropped.
  const Case cases[] = {
      {"three numbers", u"1;2;3", {1, 2, 3, 0x44}, 0x55},
      {"an empty text", u"", {0x1F, 0x1F, 0x1F, 0x44}, 0x55},
      {"items that are no entry", u"300;x;;7", {0x1F, 0x1F, 0x1F, 7}, 0x55},
      {"blanks around numbers", u" 9 ; 10", {9, 10, 0x1F, 0x44}, 0x55},
      {"past the 32nd", std::u16string(u"0;") + u"0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;8;9",
       {0, 0, 0, 0}, 8},
  };
  for (const Case& c : cases) {
    ColourMap map;
    // Entries 3 and 31 get values other than the default 0x1F, so the checks can tell an entry
    // left alone from one that was reset.
    map.SetEntry(3, 0x44, 0);
    map.SetEntry(31, 0x55, 0);
    map.SetEntries(c.text);
    for (int32_t i = 0; i < 4; ++i) EXPECT_EQ(map.Entry(i), c.first[i]) << c.name << " entry " << i;
    EXPECT_EQ(map.Entry(31), c.last) << c.name;
  }
  ColourMap map;
  // The last argument says which bits of the old entry stay: 0x1F & 0x0F gives 0x0F, and with 0xA0
  // that makes 0xAF.
  map.SetEntry(1, 0xA0, 0x0F);
  EXPECT_EQ(map.Entry(1), 0xAF) << "value OR the kept bits";
  // Index 33 comes down to entry 1, and the low four bits of its 0xAF are the foreground.
  EXPECT_EQ(map.ForegroundOf(33, 0xFF), 0x0F) << "index modulo 32";
  EXPECT_EQ(map.BackgroundOf(1, 0xF0), 0x0A);
  // The mask is applied before the shift: 0xAF & 0x30 is 0x20, and its high four bits give 2.
  EXPECT_EQ(map.BackgroundOf(1, 0x30), 0x02);
  // Entry does not wrap its index as ForegroundOf does; past the last entry it answers 0.
  EXPECT_EQ(map.Entry(32), 0);
  map.Reset(1);
  EXPECT_EQ(map.Entry(1), ColourMap::kDefaultEntry);
  map.SetEntries(u"1;2");
  // -1 resets every entry, where an index from 0 on resets that one alone.
  map.Reset(-1);
  EXPECT_EQ(map.Entry(0), ColourMap::kDefaultEntry);
  EXPECT_EQ(map.EntryCount(), 32);
}

// A caller that keeps mapped attributes maps them again once the stamp
// moves: every change of the entries gives a stamp no map had before.
TEST(ColourMapTest, EveryChangeOfTheEntriesGivesAStampNoMapHadBefore) {
  const struct {
    const char* name;
    std::function<void(ColourMap&)> change;
  } cases[] = {
      {"an entry set", [](ColourMap& map) { map.SetEntry(4, 0x12, 0); }},
      {"entries from a text", [](ColourMap& map) { map.SetEntries(u"1;2"); }},
      {"one entry reset", [](ColourMap& map) { map.Reset(4); }},
      {"every entry reset", [](ColourMap& map) { map.Reset(-1); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ColourMap map;
    ColourMap other;
    const uint64_t before = map.Stamp();
    // Two new maps hold the same entries and still differ in their stamps, so a stamp names one
    // map in one state and not a set of values.
    EXPECT_NE(other.Stamp(), before);
    // Resetting an entry that already holds the default must move the stamp as well; the two reset
    // cases run on a new map.
    c.change(map);
    EXPECT_NE(map.Stamp(), before);
    EXPECT_NE(map.Stamp(), other.Stamp());
    const uint64_t after = map.Stamp();
    c.change(other);
    EXPECT_NE(other.Stamp(), after) << "the same change to another map";
  }
}

}  // namespace
}  // namespace ql::block::test
