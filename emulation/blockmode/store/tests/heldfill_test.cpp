// Fills to the memory's end held back against the same fills written at
// once: a table of steps after a clear of a memory of ten pages, each done
// on a session whose screen holds spreads (and so fills) and on one that
// does not. Memory, display, cursor, what was read of the cells and what
// was read back for the host must end the same.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "blockstore/cellflags.h"
#include "blockstore/memory.h"
#include "blockstore/window.h"
#include "storetesting.h"

namespace ql::block::test {
namespace {

constexpr int32_t kMemoryRows = 240;
constexpr CellAttr kOther{kCellReverse, 2, 5};

struct HeldFillCase {
  const char* name;
  std::function<void(BlockStoreOptions&)> options = {};
  // Done on both sessions after the clear; what the cells answered goes
  // into `seen`.
  std::function<void(StoreSession&, std::u16string& seen)> steps;
};

void PrintTo(const HeldFillCase& c, std::ostream* out) { *out << c.name; }

// The memory's characters from the position on, as CopyChars gives them.
void Copy(StoreSession& s, int32_t row, int32_t column, int32_t count, std::u16string& seen) {
  std::u16string text(static_cast<size_t>(count), u'?');
  text.resize(static_cast<size_t>(s.Memory().CopyChars(row, column, count, text.data())));
  seen += text;
}

void Look(StoreSession& s, int32_t row, int32_t column, std::u16string& seen) {
  seen += s.Memory().Character(row, column);
  seen += static_cast<char16_t>(s.Memory().Flags(row, column));
  seen += static_cast<char16_t>(s.Memory().Attribute(row, column).flags);
}

class HeldFills : public ::testing::TestWithParam<HeldFillCase> {};

TEST_P(HeldFills, EndAsFillsWrittenAtOnce) {
  const HeldFillCase& c = GetParam();
  BlockStoreOptions options;
  if (c.options) c.options(options);
  StoreSession held;
  StoreSession eager;
  std::u16string seen[2];
  StoreSession* sessions[] = {&held, &eager};
  for (int i = 0; i < 2; ++i) {
    StoreSession& s = *sessions[i];
    s.Layout(options, 24, 80, kMemoryRows);
    s.Store().SetHoldSpreads(i == 0);
    PutText(s, 100, 0, u"before the clear");
    s.Window().ClearMemory(u' ');
    EXPECT_EQ(s.Memory().HoldsFill(), i == 0);
    c.steps(s, seen[i]);
    seen[i] += u'|';
    seen[i] += s.Store().Transmit().Text();
  }
  EXPECT_EQ(seen[0], seen[1]);
  EXPECT_EQ(SessionDifferences(held, eager), "");
  EXPECT_EQ(Disagreement(held), "");
}

const HeldFillCase kHeldFillCases[] = {
    {"CellsReadBeyondTheWindow",
     {},
     [](StoreSession& s, std::u16string& seen) {
       Copy(s, 99, 70, 30, seen);
       Look(s, 100, 3, seen);
       Look(s, kMemoryRows - 1, 79, seen);
       seen += s.Memory().IsProtected(150, 0) ? u'p' : u'u';
     }},
    {"TheWindowScrolledIntoTheClearedPages",
     {},
     [](StoreSession& s, std::u16string& seen) {
       s.Window().ScrollTo(30, 0);
       PutText(s, 40, 5, u"page two");
       s.Window().ScrollTo(200, 0);
       s.Window().ScrollUp(30, 2);
       Copy(s, 40, 0, 20, seen);
     }},
    {"FieldsDefinedToTheMemoryEnd",
     {},
     [](StoreSession& s, std::u16string& seen) {
       s.Window().DefineField(1, 5, 10, {.isProtected = true});
       s.Window().DefineField(1, 3, 0, {.type = 2});
       Look(s, 4, 0, seen);
       Look(s, 120, 40, seen);
     }},
    {"AFieldFromInsideTheHeldCells",
     {},
     [](StoreSession& s, std::u16string& seen) {
       s.Window().ScrollTo(150, 0);
       s.Window().DefineField(1, 2, 4, {.isProtected = true});
       s.Window().ScrollTo(0, 0);
       Look(s, 200, 0, seen);
     }},
    {"ReadFormatOneKeepsTheOtherBits",
     [](BlockStoreOptions& o) { o.readFormat = 1; },
     [](StoreSession& s, std::u16string& seen) {
       s.Memory().SetFlags(2, 8, kFlagTabStop, kFlagTabStop);
       s.Window().DefineField(1, 1, 0, {.isProtected = true});
       s.Window().DefineField(1, 0, 0, {});
       Look(s, 2, 8, seen);
       Look(s, 230, 8, seen);
     }},
    {"FieldsClearedOverTheHeldFill",
     {},
     [](StoreSession& s, std::u16string& seen) {
       s.Window().DefineField(1, 5, 10, {.isProtected = true});
       s.Memory().ClearFields();
       s.Window().DefineField(1, 6, 0, {});
       Look(s, 190, 0, seen);
     }},
    {"FillsToTheEndFromBeforeAndInsideTheHeldCells",
     {},
     [](StoreSession& s, std::u16string&) {
       s.Window().ScrollTo(100, 0);
       s.Window().SetCurrentAttribute(kOther);
       s.Window().MoveCursor(3, 20, true);
       s.Window().EraseDisplay(2 | kEraseToMemoryEnd, u'.', kOther, 0);
       s.Memory().FillRows(150, 0, kMemoryRows - 1, 79, u'-', kOther, true);
       s.Memory().FillRegion(1, 10, 0, kMemoryRows - 1, 79, u'+', kBlankAttr);
       s.Memory().FillRegion(1, 200, 40, kMemoryRows - 1, 79, u'*', kOther);
       s.Window().ScrollTo(140, 0);
     }},
    {"RowsMovedThroughTheHeldFill",
     {},
     [](StoreSession& s, std::u16string& seen) {
       s.Window().InsertLine(2);
       s.Window().DeleteLine(0);
       s.Memory().ScrollRowsUp(3, u'x', kOther);
       s.Memory().InsertRow(100, kMemoryRows - 1, u'i', kOther);
       s.Memory().DeleteRow(50, kMemoryRows - 1, u'd', kBlankAttr);
       Copy(s, kMemoryRows - 4, 0, 320, seen);
     }},
    {"CharactersAndCellsChangedInTheHeldRows",
     {},
     [](StoreSession& s, std::u16string& seen) {
       s.Memory().PutChar(180, 3, u'c');
       s.Memory().PutChars(181, 70, u"run past the row", 16, kFlagProtected);
       s.Memory().SetFlags(190, 0, kFlagTabStop, kFlagTabStop);
       s.Memory().PutCharAttribute(200, 1, u'a', kCellBlink, 0);
       s.Memory().InsertChar(210, 0, 210, 79, u'>', true);
       s.Memory().DeleteChar(220, 0, 220, 79, u'<');
       s.Memory().ResetAttributes(230, 0, 230, 79);
       s.Memory().FillUnprotected(235, 0, 236, 79, u'u', kOther, false);
       s.Memory().ClearFieldBits(237, 0, 238, 79);
       Copy(s, 180, 0, 80 * 60, seen);
     }},
    {"TabStopsAndFieldsSearchedThroughTheHeldFill",
     {},
     [](StoreSession& s, std::u16string& seen) {
       s.Memory().SetFlags(170, 9, kFlagTabStop, kFlagTabStop);
       int32_t row = 0, column = 0;
       seen += s.Memory().NextTabStop(row, column) ? u'y' : u'n';
       seen += static_cast<char16_t>(row);
       seen += s.Memory().FindUnprotectedCell(-1, row, column) ? u'y' : u'n';
       seen += static_cast<char16_t>(row);
     }},
    {"TheWholeMemoryReadBack",
     {},
     [](StoreSession& s, std::u16string&) {
       PutText(s, 2, 0, u"on the window");
       s.Memory().ReadFields(1, 0, 0, kMemoryRows - 1, 79, 5);
       s.Memory().ReadUnformatted(120, 0, 121, 79);
       s.Memory().ReadPageImage(1);
     }},
    {"AMemoryOfAnotherSize",
     {},
     [](StoreSession& s, std::u16string& seen) {
       s.Memory().Allocate(kMemoryRows / 2, 100);
       Copy(s, 0, 0, 80 * 200, seen);
     }},
};

INSTANTIATE_TEST_SUITE_P(Steps, HeldFills, ::testing::ValuesIn(kHeldFillCases),
                         [](const ::testing::TestParamInfo<HeldFillCase>& info) { return std::string(info.param.name); });

// A spread held over a fill against the same walk done at once: the fill
// held on one session and written on the other, the spread's carried bits
// differing from the fill's flag word (or not). Every cell must end with
// the flag word and attribute the walk gives it.
struct SpreadOverFillCase {
  const char* name;
  // The cells as they are before the attribute cell goes in.
  std::function<void(BlockMemory&)> before;
  int32_t row;
  int32_t column;
};

void PrintTo(const SpreadOverFillCase& c, std::ostream* out) { *out << c.name; }

class SpreadsOverFills : public ::testing::TestWithParam<SpreadOverFillCase> {};

TEST_P(SpreadsOverFills, GiveTheCellsTheWalksFlagWords) {
  const SpreadOverFillCase& c = GetParam();
  constexpr CellAttr kSpread{kCellBlink, 4, 1};
  StoreSession held;
  StoreSession eager;
  StoreSession* sessions[] = {&held, &eager};
  for (int i = 0; i < 2; ++i) {
    StoreSession& s = *sessions[i];
    s.Layout(BlockStoreOptions{}, 24, 80, kMemoryRows);
    s.Store().SetHoldSpreads(i == 0);
    BlockMemory& m = s.Memory();
    c.before(m);
    m.PutCharAttribute(c.row, c.column, u' ', kCellReverse, 0);
    m.SetFlags(c.row, c.column, kFlagAttributeCell, kFlagAttributeCell);
    if (i == 0) {
      ASSERT_TRUE(m.HoldsFill());
      ASSERT_TRUE(m.HoldSpread(kSpread, c.row, c.column, kMemoryRows - 1, 79, {}, false));
      ASSERT_TRUE(m.HoldsSpread());
    } else {
      CellAttr running = kSpread;
      m.ApplyAttributes(running, c.row, c.column, kMemoryRows - 1, 79, kBeginAfterStart | kStopAtField);
    }
    s.Window().RepaintAll();
  }
  EXPECT_EQ(held.Memory().Flags(kMemoryRows - 1, 79), eager.Memory().Flags(kMemoryRows - 1, 79));
  EXPECT_EQ(SessionDifferences(held, eager), "");
  EXPECT_EQ(Disagreement(held), "");
}

const SpreadOverFillCase kSpreadsOverFills[] = {
    // The fill's word is 0; the spread carries a protected field's bits
    // into it.
    {"AFillAfterTheStartTakesAProtectedFieldsBits",
     [](BlockMemory& m) {
       m.MarkField(0, 0, kMemoryRows - 1, 79, kFlagProtectedField | 2);
       m.FillRows(6, 0, kMemoryRows - 1, 79, u'x', kOther, false);
     },
     2, 10},
    // The fill marked as a protected field's cells; the spread carries an
    // unprotected type of the cell after its start, and takes the
    // protection off.
    {"AFillOfAnotherFieldLosesItsProtection",
     [](BlockMemory& m) {
       m.FillRows(6, 0, kMemoryRows - 1, 79, u'x', kOther, false);
       m.MarkField(1, 0, kMemoryRows - 1, 79, kFlagProtectedField | 3);
       m.SetFlags(2, 11, kSpreadFlags, 1);
     },
     2, 10},
    // The start inside the fill: the spread's bits are the fill's own.
    {"AStartInsideTheFillKeepsItsWord",
     [](BlockMemory& m) {
       m.FillRows(6, 0, kMemoryRows - 1, 79, u'x', kOther, false);
       m.MarkField(1, 0, kMemoryRows - 1, 79, kFlagProtectedField | 3);
     },
     100, 5},
};

INSTANTIATE_TEST_SUITE_P(Walks, SpreadsOverFills, ::testing::ValuesIn(kSpreadsOverFills),
                         [](const ::testing::TestParamInfo<SpreadOverFillCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace ql::block::test
