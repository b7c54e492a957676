// The field lists and the module messages that keep them.
#include "display/displayfields.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <utility>
#include <vector>

#include "displaytesting.h"
#include "framework/kernelerrors.h"
#include "testsession.h"

namespace ql::display::test {
namespace {

using Extents = std::vector<std::pair<int32_t, int32_t>>;

class FieldsTest : public ::testing::Test {
 protected:
  // Fields at positions 10, 50 and 90 of the 24 x 80 grid.
  void InsertThree() {
    // The fields go in as 50, 10 and 90, out of order, so that the list has to put them in reading
    // order itself. A position is row * 80 + column, which makes row 1, column 10 position 90.
    fields.InsertField(0, 50, 0, 0);
    fields.InsertField(0, 10, 0, 0);
    fields.InsertField(1, 10, 0, 0);
  }
  Extents Current() const {
    Extents extents;
    for (const DisplayField& field : fields.Fields()) extents.emplace_back(field.pos, field.length);
    return extents;
  }

  // The session has to be declared before the fields, which are constructed with a reference to
  // it, since members are initialised in the order of their declaration.
  TestSession session;
  DisplayFields fields{session};
};

TEST_F(FieldsTest, ListOperationsKeepPositionsAndLengths) {
  struct Case {
    const char* name;
    std::function<void(DisplayFields&)> operation;
    Extents expected;
  };
  // Each length runs to the next start, and the last one to cell 1920, so a field at 90 has 1920 -
  // 90 = 1830 cells. Moving cells 0 to 99 by +10 sends 90 to 100, outside the block, so that field
  // is dropped and the one at 60 grows to 1860. In MoveRect the last argument chooses between
  // moving by columns, 0, and by rows, 1.
  const std::vector<Case> cases = {
      {"insert", [](DisplayFields&) {}, {{10, 40}, {50, 40}, {90, 1830}}},
      {"insert at a field's start takes only its attributes",
       [](DisplayFields& f) { EXPECT_EQ(f.InsertField(0, 50, 0x7, 0x9)->fldAttr, 0x7u); },
       {{10, 40}, {50, 40}, {90, 1830}}},
      {"delete the middle", [](DisplayFields& f) { EXPECT_EQ(f.DeleteField(0, 60), 0); }, {{10, 80}, {90, 1830}}},
      {"clear 40-60", [](DisplayFields& f) { EXPECT_TRUE(f.ClearRegion(0, 40, 0, 60)); }, {{10, 80}, {90, 1830}}},
      {"move 0-99 by -10",
       [](DisplayFields& f) { EXPECT_TRUE(f.MoveRegion(0, 0, 1, 19, -10)); },
       {{0, 40}, {40, 40}, {80, 1840}}},
      {"move 0-99 by +10",
       [](DisplayFields& f) { EXPECT_TRUE(f.MoveRegion(0, 0, 1, 19, 10)); },
       {{20, 40}, {60, 1860}}},
      {"clear a rectangle of whole rows",
       [](DisplayFields& f) { EXPECT_TRUE(f.ClearRect(0, 0, 0, 79)); },
       {{90, 1830}}},
      {"clear columns 5-15 of rows 0-1", [](DisplayFields& f) { EXPECT_TRUE(f.ClearRect(0, 5, 1, 15)); }, {{50, 1870}}},
      {"move within rows by 5",
       [](DisplayFields& f) { EXPECT_TRUE(f.MoveRect(0, 0, 1, 79, 5, 0)); },
       {{15, 40}, {55, 40}, {95, 1825}}},
      {"move whole rows down one",
       [](DisplayFields& f) { EXPECT_TRUE(f.MoveRect(0, 0, 2, 79, 1, 1)); },
       {{90, 40}, {130, 40}, {170, 1750}}},
      {"move columns 0-20 of rows 0-1 up one",
       [](DisplayFields& f) { EXPECT_TRUE(f.MoveRect(0, 0, 1, 20, -1, 1)); },
       {{10, 40}, {50, 1870}}},
      {"move columns 0-20 of rows 0-1 down one",
       [](DisplayFields& f) { EXPECT_TRUE(f.MoveRect(0, 0, 1, 20, 1, 1)); },
       {{50, 40}, {90, 1830}}},
      {"a move further than the region empties it",
       [](DisplayFields& f) { EXPECT_TRUE(f.MoveRegion(0, 0, 1, 19, -500)); },
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one object, so the list is emptied and filled again before each.
    fields.Reset();
    InsertThree();
    c.operation(fields);
    EXPECT_EQ(Current(), c.expected);
  }
}

TEST_F(FieldsTest, CornersOutsideTheGridChangeNothing) {
  InsertThree();
  EXPECT_FALSE(fields.ClearRegion(0, 60, 0, 40)) << "second corner before the first";
  EXPECT_FALSE(fields.ClearRegion(-1, 0, 0, 40));
  // Row 24 and column 80 are one past the grid of 24 rows and 80 columns, which has one row fewer
  // than the screen.
  EXPECT_FALSE(fields.ClearRect(0, 0, 24, 79));
  EXPECT_FALSE(fields.MoveRect(0, 0, 1, 80, 1, 0));
  EXPECT_FALSE(fields.MoveRegion(0, 0, 0, -1, 1));
  // Position 5 is on the grid but before the first field, so there is nothing to delete there. Row
  // 30 is off the grid and gives the same answer.
  EXPECT_EQ(fields.DeleteField(0, 5), -1);
  EXPECT_EQ(fields.DeleteField(30, 5), -1);
  // 65535 * 65535 is more than a 32-bit signed integer can hold. The size is refused and the old
  // grid of 1920 cells stays, with the fields and their lengths.
  fields.SetSize(65535, 65535);
  EXPECT_EQ(fields.CellCount(), 1920) << "a grid no screen can have";
  EXPECT_EQ(Current(), (Extents{{10, 40}, {50, 40}, {90, 1830}}));
}

TEST_F(FieldsTest, WalkingMakesTheFoundFieldCurrent) {
  // An empty list has neither a first field nor a current one, so both requests answer null.
  EXPECT_EQ(fields.GetField(kFieldFirst), nullptr);
  EXPECT_EQ(fields.GetField(kFieldNext), nullptr) << "no current field";
  InsertThree();
  EXPECT_EQ(fields.GetField(kFieldLast)->pos, 90);
  // A step past the end gives null but leaves the current field in place, which is why the next
  // step back arrives at 50 and not at 90.
  EXPECT_EQ(fields.GetField(kFieldNext), nullptr);
  EXPECT_EQ(fields.GetField(kFieldPrevious)->pos, 50);
  EXPECT_EQ(fields.GetField(kFieldPrevious)->pos, 10);
  EXPECT_EQ(fields.GetField(kFieldPrevious), nullptr);
  // An unknown mode also leaves the current field, the one at 10, as it was.
  EXPECT_EQ(fields.GetField(4), nullptr);
  // Deleting the current field makes its successor current.
  EXPECT_EQ(fields.DeleteField(0, 10), 0);
  // The field at 50 is now both current and first, so there is nothing before it and the next one
  // is at 90.
  EXPECT_EQ(fields.GetField(kFieldPrevious), nullptr);
  EXPECT_EQ(fields.GetField(kFieldNext)->pos, 90);
}

TEST_F(FieldsTest, ListsAreSeparate) {
  InsertThree();
  // A refused index leaves the current list selected. List 3 then starts out empty, and the field
  // put into it at 160 does not appear among the three of list 0.
  EXPECT_EQ(fields.SetCurrentList(20), -1);
  EXPECT_EQ(fields.CurrentList(), 0);
  EXPECT_EQ(fields.SetCurrentList(3), 0);
  EXPECT_TRUE(fields.Fields().empty());
  fields.InsertField(2, 0, 0, 0);
  EXPECT_EQ(Current(), (Extents{{160, 1760}}));
  fields.SetCurrentList(0);
  EXPECT_EQ(Current().size(), 3u);
}

TEST_F(FieldsTest, GetAttrAtMarksTheCursorFieldAndTheAttributeCell) {
  fields.InsertField(0, 10, 0x10000004, 0);
  fields.InsertField(0, 50, 0x10000005, 0);
  fields.InsertField(1, 10, 0x20000000, 0);
  struct Case {
    int32_t col, cursorCol;
    bool attrCell, keepMarks;
    uint32_t expected;
  };
  const Case cases[] = {
      {5, 20, false, false, 1},            // in no field
      {20, 20, false, false, 0x40000004},  // the cursor's field is marked
      {20, 60, false, false, 0x10000004},  // another field is not
      {60, 60, false, false, 0x10000005},  // bit 0 never takes the mark
      {10, 20, true, false, 0x40000005},   // the attribute cell adds bit 0
      {10, 60, true, false, 0x10000005},
      {79 + 11, 79 + 11, false, true, 0x20000000},  // kept: bit 29 is set
      {79 + 11, 79 + 11, false, false, 0x40000000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.col);
    FieldOptionsRecord options{8, static_cast<uint8_t>(c.attrCell), 0, static_cast<uint8_t>(c.keepMarks), 0};
    fields.SetOptions(options);
    // The cases hold positions, which are split into row and column here: 79 + 11 is 90, the start
    // of the field in row 1.
    EXPECT_EQ(fields.GetAttrAt(c.col / 80, c.col % 80, c.cursorCol / 80, c.cursorCol % 80), c.expected);
  }
}

TEST_F(FieldsTest, TextExtentSkipsTheAttributeCell) {
  FieldOptionsRecord options{8, 1, 0, 0, 0};
  fields.SetOptions(options);
  struct Case {
    DisplayField field;
    uint32_t flags;
    int32_t row, col, length;
  };
  // Dropping the attribute cell moves the start by one and shortens the field by one. From column
  // 79 the start wraps to column 0 of the next row, but at the grid's last cell, 1919, it stays
  // where it is and only the length falls to 0. A length of 0 is not taken below zero.
  const Case cases[] = {
      {{0, 5, 5, 10, 0, 0}, 0, 0, 6, 9},  {{0, 5, 5, 10, 0, 0}, kFieldKeepAttrCell, 0, 5, 10},
      {{0, 79, 79, 3, 0, 0}, 0, 1, 0, 2}, {{23, 79, 1919, 1, 0, 0}, 0, 23, 79, 0},
      {{2, 3, 163, 0, 0, 0}, 0, 2, 4, 0},
  };
  for (const Case& c : cases) {
    DisplayField copy = c.field;
    fields.AdjustExtent(copy, c.flags);
    EXPECT_EQ(std::make_tuple(copy.row, copy.col, copy.length), std::make_tuple(c.row, c.col, c.length));
  }
}

// The fields as a plain map of start to field attribute, for comparing
// with the lists after each operation: lengths run from start to start.
class ReferenceFields {
 public:
  ReferenceFields(int32_t rows, int32_t cols) : rows_(rows), cols_(cols) {}
  void Insert(int32_t pos, uint32_t attr) { starts_[pos] = attr; }
  // The start of the field that holds the position, or -1.
  int32_t Holder(int32_t pos) const {
    // The holder is the last start at or before the position. With starts at 10, 50 and 90,
    // position 60 finds 90 as the first one after it and steps back to 50.
    auto after = starts_.upper_bound(pos);
    return after == starts_.begin() ? -1 : std::prev(after)->first;
  }
  void Delete(int32_t pos) {
    if (const int32_t start = Holder(pos); start >= 0) starts_.erase(start);
  }
  // Both ends are included, since upper_bound gives the first start after the last position. The
  // first position must not be greater than the last, or the two iterators would be in the wrong
  // order.
  void Clear(int32_t first, int32_t last) { starts_.erase(starts_.lower_bound(first), starts_.upper_bound(last)); }
  void Move(int32_t first, int32_t last, int32_t dist) {
    // The result is built in a second map, so that a field that has moved can't be met again in
    // the loop or overwrite one that has not moved yet.
    std::map<int32_t, uint32_t> moved;
    for (auto [pos, attr] : starts_) {
      if (pos < first || pos > last) {
        moved[pos] = attr;
      } else if (pos + dist >= first && pos + dist <= last) {
        moved[pos + dist] = attr;
      }
    }
    // Fields outside the block that the moved ones land on cannot be:
    // the block shifts inside itself.
    starts_ = moved;
  }
  Extents Expected() const {
    Extents extents;
    for (auto field = starts_.begin(); field != starts_.end(); ++field) {
      const auto next = std::next(field);
      // Lengths are not stored but worked out from the next start, or from the end of the grid for
      // the last field, so they can't drift from the positions.
      extents.emplace_back(field->first, (next == starts_.end() ? rows_ * cols_ : next->first) - field->first);
    }
    return extents;
  }
  uint32_t AttrOf(int32_t start) const { return starts_.at(start); }

 private:
  int32_t rows_, cols_;
  std::map<int32_t, uint32_t> starts_;
};

// Thousands of fields inserted in every order, removed, cleared and moved
// keep the order, the lengths and the lookups of a plain reference.
TEST_F(FieldsTest, ManyFieldsKeepTheListInOrderWithItsLengths) {
  constexpr int32_t kRows = 62;
  constexpr int32_t kCols = 160;
  fields.SetSize(kRows, kCols);
  ReferenceFields reference(kRows, kCols);
  // The fixed seed gives the same numbers in each run, so a failing round can be repeated with the
  // same standard library.
  std::mt19937 random(64);
  auto any = [&](int32_t below) { return static_cast<int32_t>(random() % static_cast<uint32_t>(below)); };
  std::vector<int32_t> order(kRows * kCols);
  for (int32_t pos = 0; pos < kRows * kCols; ++pos) order[pos] = pos;
  std::shuffle(order.begin(), order.end(), random);
  // Half of the 9920 positions are used. The first 1240 are sorted, so they are appended to the
  // list one after another, and the rest arrive in random order and go in between.
  order.resize(order.size() / 2);
  std::sort(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(order.size() / 4));
  for (int32_t pos : order) {
    // The attribute is made from the position, so a lookup that returns the wrong field is noticed
    // by its attribute as well. The shift by two leaves bits 0 and 1 clear.
    fields.InsertField(pos / kCols, pos % kCols, static_cast<uint32_t>(pos) << 2, 0);
    reference.Insert(pos, static_cast<uint32_t>(pos) << 2);
  }
  ASSERT_EQ(Current(), reference.Expected());
  for (int round = 0; round < 400; ++round) {
    SCOPED_TRACE(round);
    const int32_t a = any(kRows * kCols);
    // The second corner is at most 399 cells after the first and is held at the last cell, so the
    // pair is in order and on the grid, as the operations need.
    const int32_t b = std::min(kRows * kCols - 1, a + any(400));
    switch (round % 5) {
      case 0:
        fields.InsertField(a / kCols, a % kCols, 0x10, 0);
        reference.Insert(a, 0x10);
        break;
      case 1:
        // The position may lie before the first field. The answer is not checked here because the
        // comparison after the switch shows whether the list changed when it should not have.
        fields.DeleteField(a / kCols, a % kCols);
        reference.Delete(a);
        break;
      case 2:
        EXPECT_TRUE(fields.ClearRegion(a / kCols, a % kCols, b / kCols, b % kCols));
        reference.Clear(a, b);
        break;
      default: {
        // Distances run from -30 to 30 and blocks can be shorter than that, so some moves empty
        // their block.
        const int32_t dist = any(61) - 30;
        EXPECT_TRUE(fields.MoveRegion(a / kCols, a % kCols, b / kCols, b % kCols, dist));
        reference.Move(a, b, dist);
        break;
      }
    }
    // The whole list is compared after every operation, so a failure names the round that caused
    // it. The probes then test the search itself, with -1 standing for no field.
    ASSERT_EQ(Current(), reference.Expected());
    for (int probe = 0; probe < 20; ++probe) {
      const int32_t pos = any(kRows * kCols);
      const DisplayField* found = fields.FindField(pos / kCols, pos % kCols, 0);
      const int32_t holder = reference.Holder(pos);
      ASSERT_EQ(found ? found->pos : -1, holder) << pos;
      if (found) {
        EXPECT_EQ(found->fldAttr, reference.AttrOf(holder));
      }
    }
  }
}

// A field without bit 0 reaches onto the next field's start with the
// lookup flag, which finds the earlier field there; the next cell is the
// next field's.
TEST_F(FieldsTest, TheExtendedCellIsFoundInTheFieldBefore) {
  fields.InsertField(0, 10, 0x4, 0);
  fields.InsertField(0, 20, 0x5, 0);
  fields.InsertField(0, 30, 0x4, 0);
  EXPECT_EQ(fields.FindField(0, 20, kFieldFindExtendUnflagged)->pos, 10);
  EXPECT_EQ(fields.FindField(0, 20, 0)->pos, 20);
  // The field at 20 has bit 0 set and ends at cell 29, so cell 30 belongs to the field that starts
  // there.
  EXPECT_EQ(fields.FindField(0, 30, kFieldFindExtendUnflagged)->pos, 30) << "bit 0 set: no cell further";
  EXPECT_EQ(fields.FindField(0, 9, kFieldFindExtendUnflagged), nullptr);
  // When only starts are asked for, the field that starts at the cell wins over the one that
  // reaches onto it.
  EXPECT_EQ(fields.FindField(0, 20, kFieldFindStartOnly | kFieldFindExtendUnflagged)->pos, 20);
  EXPECT_EQ(fields.FindField(0, 21, kFieldFindStartOnly), nullptr);
}

// A new grid keeps each field's row and column and leaves the lengths as
// they were until the next change, which recomputes them all.
TEST_F(FieldsTest, ANewGridKeepsRowsAndColumnsAndTheNextChangeMendsTheLengths) {
  fields.InsertField(0, 10, 0, 0);
  fields.InsertField(0, 70, 0, 0);
  fields.InsertField(1, 0, 0, 0);
  fields.SetSize(24, 40);
  // Row 0, column 70 has no cell in a grid of 40 columns, so that field gets position -1 but stays
  // in the list. Row 1, column 0 moves from position 80 to 40.
  EXPECT_EQ(Current(), (Extents{{10, 60}, {-1, 10}, {40, 1840}})) << "the lengths of the old grid";
  ASSERT_NE(fields.FindField(1, 5, 0), nullptr);
  // Row 1, column 5 is now position 45. The field at 10 still has its old length of 60 and seems
  // to reach to 69, so it is found ahead of the field at 40.
  EXPECT_EQ(fields.FindField(1, 5, 0)->pos, 10) << "found as the old lengths say";
  fields.InsertField(0, 20, 0, 0);
  // The insertion measures the fields again on 24 * 40 = 960 cells, which gives the last one 920.
  // The field at position -1 is passed over, so 20 runs up to 40.
  EXPECT_EQ(Current(), (Extents{{10, 10}, {20, 20}, {-1, 10}, {40, 920}}));
  fields.InsertField(0, 30, 0, 0);
  // Back on 80 columns the field at column 70 has a position again, since its row and column were
  // never changed. Deleting the field at 30 then brings all the lengths up to date.
  fields.SetSize(24, 80);
  fields.DeleteField(0, 30);
  EXPECT_EQ(Current(), (Extents{{10, 10}, {20, 50}, {70, 10}, {80, 1840}})) << "in reading order again";
}

class FieldMessagesTest : public DisplayTest {
 protected:
  // The message carries the record's address, and the handler writes its answer into the same
  // record, so a test has to build the record anew when it needs the old input.
  int32_t Send(uint32_t id, FieldInfoRecord& record) {
    return display.HandleMessage(id, 0, reinterpret_cast<LPARAM>(&record));
  }
  static FieldInfoRecord At(int32_t row, int32_t col) {
    FieldInfoRecord record{};
    // The size has to be filled in, because a record with another size is refused.
    record.size = sizeof record;
    record.row = row;
    record.col = col;
    return record;
  }
};

TEST_F(FieldMessagesTest, RecordsAreCheckedFirst) {
  FieldInfoRecord wrong = At(0, 0);
  wrong.size = 68;
  // The loop relies on the field messages having consecutive numbers. Each must give -3 for a null
  // pointer and for a record of the wrong size before it acts on the list.
  for (uint32_t id = kDispMsgInsertField; id <= kDispMsgClearFieldRegion; ++id) {
    EXPECT_EQ(display.HandleMessage(id, 0, 0), -3) << id;
    EXPECT_EQ(Send(id, wrong), -3) << id;
  }
  EXPECT_TRUE(display.Fields().Fields().empty());
  EXPECT_EQ(display.HandleMessage(kDispMsgFieldOptions, 1, 0), -1);
  EXPECT_EQ(display.HandleMessage(kDispMsgFieldMode, 1, 0), -1);
}

TEST_F(FieldMessagesTest, InsertFindModifyAndWalk) {
  FieldInfoRecord record = At(1, 0);
  record.fldAttr = 0x20;
  record.visAttr = 0x7;
  EXPECT_EQ(Send(kDispMsgInsertField, record), 0);
  record = At(30, 0);
  EXPECT_EQ(Send(kDispMsgInsertField, record), -1);

  record = At(1, 5);
  // The lookup for attributes accepts only a field's first cell and answers -2 for any other,
  // while the lookup by position accepts a cell inside the field and writes the start back into
  // the record.
  EXPECT_EQ(Send(kDispMsgGetFieldAttrs, record), -2) << "only the start";
  EXPECT_EQ(Send(kDispMsgGetFieldAt, record), 0);
  // The field starts at position 80 and is the only one, so its length is 1920 - 80 = 1840.
  EXPECT_EQ(std::make_tuple(record.row, record.col, record.fldAttr, record.visAttr, record.length),
            std::make_tuple(1, 0, 0x20u, 0x7u, 1840));

  record = At(0, 0);
  record.mode = kFieldLast;
  EXPECT_EQ(Send(kDispMsgGetField, record), 0);
  EXPECT_EQ(record.row, 1);

  session.Listen(NEV_FIELDMODIFY);
  record = At(1, 0);
  record.fldAttr = kFieldModified;
  // The mask limits the change to one bit. The 0x20 given at insertion stays, and the event
  // reports 0x22.
  record.fldAttrMask = kFieldModified;
  EXPECT_EQ(Send(kDispMsgModifyField, record), 0);
  EXPECT_EQ(Send(kDispMsgModifyField, record), 0);
  const auto events = session.EventsOf(NEV_FIELDMODIFY);
  ASSERT_EQ(events.size(), 1u) << "raised once, when the bit comes on";
  const FieldEventInfo info = events[0].As<FieldEventInfo>();
  EXPECT_EQ(std::make_tuple(info.fieldRow, info.fieldColumn, info.fieldAttribute, info.visualAttribute),
            std::make_tuple(1, 0, 0x22, 0x7));
  EXPECT_EQ(Send(kDispMsgDeleteField, record), 0);
  EXPECT_EQ(Send(kDispMsgDeleteField, record), -2);
}

TEST_F(FieldMessagesTest, OptionsAndListIndex) {
  FieldOptionsRecord options{8, 1, 1, 0, 0};
  // The first parameter is 1 to set and 0 to read, for the options and for the list index alike.
  EXPECT_EQ(display.HandleMessage(kDispMsgFieldOptions, 1, reinterpret_cast<LPARAM>(&options)), 0);
  FieldOptionsRecord read{8, 0, 0, 0, 0};
  EXPECT_EQ(display.HandleMessage(kDispMsgFieldOptions, 0, reinterpret_cast<LPARAM>(&read)), 0);
  EXPECT_EQ(read.hasAttrCell, 1);
  EXPECT_EQ(read.extendUnflagged, 1);
  int32_t index = 20;
  EXPECT_EQ(display.HandleMessage(kDispMsgFieldMode, 1, reinterpret_cast<LPARAM>(&index)), -1);
  index = 4;
  EXPECT_EQ(display.HandleMessage(kDispMsgFieldMode, 1, reinterpret_cast<LPARAM>(&index)), 0);
  // The variable is overwritten before the read, so the 4 can only come from the display.
  index = 0;
  EXPECT_EQ(display.HandleMessage(kDispMsgFieldMode, 0, reinterpret_cast<LPARAM>(&index)), 0);
  EXPECT_EQ(index, 4);
}

TEST_F(FieldMessagesTest, ReadFieldTextReadsFromTheFirstTextCell) {
  // The @ signs at cells 0 and 6 stand in the attribute cells. The fields start at 0, 6 and 12, so
  // each of the first two has six cells, five of them text.
  WriteText(0, 0, u"@NAME:@Smith");
  FieldOptionsRecord options{8, 1, 0, 0, 0};
  display.Fields().SetOptions(options);
  display.Fields().InsertField(0, 0, 0x10, 0);
  display.Fields().InsertField(0, 6, 0x20, 0);
  display.Fields().InsertField(0, 12, 0x30, 0);
  char16_t text[8] = {};
  uint32_t fieldAttrs[8] = {};
  uint64_t needed = 0;
  EXPECT_EQ(display.ReadFieldText(0, 3, 0, text, fieldAttrs, nullptr, 8, &needed), TE_OK);
  EXPECT_EQ(needed, 5u);
  EXPECT_EQ(std::u16string(text, 5), u"NAME:");
  EXPECT_EQ(fieldAttrs[4], 0x10u);
  // With room for three cells the call fills three and reports that five are needed, so the caller
  // can try again with a larger buffer.
  EXPECT_EQ(display.ReadFieldText(0, 7, 0, text, fieldAttrs, nullptr, 3, &needed), TE_BUFFTOOSMALL);
  EXPECT_EQ(needed, 5u);
  EXPECT_EQ(std::u16string(text, 3), u"Smi");
  EXPECT_EQ(display.ReadFieldText(0, 7, kFieldKeepAttrCell, text, nullptr, nullptr, 8, &needed), TE_OK);
  EXPECT_EQ(std::u16string(text, 6), u"@Smith");
  // On a field grid taller than the screen, a field that reaches past the
  // screen's last cell is refused, not read.
  display.Fields().SetSize(40, 80);
  // The field at cell 12 now runs to cell 30 * 80 = 2400, past the 2000 cells of the screen.
  display.Fields().InsertField(30, 0, 0x40, 0);
  EXPECT_EQ(display.ReadFieldText(0, 20, 0, nullptr, nullptr, nullptr, 10000, &needed), TE_COORD_OUT_OF_RANGE);
  EXPECT_EQ(display.ReadFieldText(0, 20, 4, text, nullptr, nullptr, 8, &needed), TE_NO_FIELD);
}

TEST_F(FieldMessagesTest, ReadCellsReportsTheFieldOfEachCell) {
  display.Fields().InsertField(0, 4, 0x11, 0);
  display.Fields().InsertField(0, 8, 0x22, 0);
  uint32_t fieldAttrs[8] = {};
  // The start cell decides: cell 2 is in no field, so all eight entries are 0, even those for
  // cells 4 to 9, which do lie in fields.
  EXPECT_EQ(display.ReadCells(0, 2, nullptr, fieldAttrs, nullptr, 8), TE_OK);
  EXPECT_EQ(std::vector<uint32_t>(fieldAttrs, fieldAttrs + 8), (std::vector<uint32_t>(8, 0))) << "start in no field";
  // From cell 6 the read passes the start of the second field at 8, and the reported attribute
  // changes there.
  EXPECT_EQ(display.ReadCells(0, 6, nullptr, fieldAttrs, nullptr, 4), TE_OK);
  EXPECT_EQ(std::vector<uint32_t>(fieldAttrs, fieldAttrs + 4), (std::vector<uint32_t>{0x11, 0x11, 0x22, 0x22}));
  // Ten cells are left from row 24, column 70 to the end of the screen, so a read of eleven is
  // refused and not shortened.
  EXPECT_EQ(display.ReadCells(24, 70, nullptr, nullptr, nullptr, 11), TE_COORD_OUT_OF_RANGE);
  EXPECT_EQ(display.ReadCells(24, 70, nullptr, nullptr, nullptr, 10), TE_OK);
  EXPECT_EQ(display.ReadCells(0, 80, nullptr, nullptr, nullptr, 1), TE_COORD_OUT_OF_RANGE);
  EXPECT_EQ(display.ReadCells(0, 0, nullptr, nullptr, nullptr, -1), TE_COORD_OUT_OF_RANGE);
}

}  // namespace
}  // namespace ql::display::test
