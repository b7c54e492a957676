// The store's fields: the field record, the list in position order, and
// the window's definitions, layout, moves between unprotected fields and
// validation, each step shown on the real display model.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "api/cellattr.h"
#include "blockstore/cellflags.h"
#include "blockstore/results.h"
#include "storetesting.h"

namespace ql::block::test {
namespace {

// The colours stay 0 and 15 in each use, so tests tell one field's cells from another's by the
// flags alone. The members not named here keep FieldDefinition's defaults, which leave the field
// unprotected.
FieldDefinition Unprotected(uint32_t flags = 0) { return {.attribute = {flags, 0, 15}}; }
FieldDefinition Protected() { return {.isProtected = true}; }

// ---- the record and the list --------------------------------------------------------------

TEST(FieldRecord, AFlagWordGivesProtectionAndProperties) {
  // 0x7FFF sets the low fifteen bits, one for each property checked below. The modified state has
  // no bit in the word: it comes from the bool before it, so the two can be set independently.
  const BlockField field(1, 2, 3, kBlankAttr, true, 0x7FFF);
  EXPECT_TRUE(field.isProtected && field.d && field.n && field.a && field.mustEnter && field.mustFill &&
              field.rightJustify && field.sentProtected && field.sentWhenModified && field.o && field.reserved1 &&
              field.tabStop && field.reserved2 && field.implicit && field.reserved3);
  // A flag word carries no field type, so a field made from one has type 0 even with all its bits
  // set.
  EXPECT_EQ(field.type, 0);
  EXPECT_TRUE(field.modified);
  // With one bit in the word, a conversion that tested the wrong mask would turn on a neighbour,
  // which the all-ones word above can't show.
  const BlockField tab(1, 0, 0, kBlankAttr, false, kFieldWordTabStop);
  EXPECT_TRUE(tab.tabStop);
  EXPECT_FALSE(tab.isProtected || tab.implicit || tab.d || tab.sentWhenModified);
}

// The protection and the properties read back as the flag word they came
// from.
uint16_t FlagWordOf(const BlockField& field) {
  // One pair for each of the fifteen bits. A property added to the flag word needs its pair here
  // too, or the words that contain its bit will no longer compare equal in the test below.
  const std::pair<bool, uint16_t> bits[] = {
      {field.isProtected, kFieldWordProtected},   {field.d, kFieldWordD},
      {field.n, kFieldWordN},                     {field.a, kFieldWordA},
      {field.mustEnter, kFieldWordMustEnter},     {field.mustFill, kFieldWordMustFill},
      {field.rightJustify, kFieldWordRightJustify}, {field.sentProtected, kFieldWordSentProtected},
      {field.sentWhenModified, kFieldWordSentWhenModified}, {field.o, kFieldWordO},
      {field.reserved1, kFieldWordReserved1},     {field.tabStop, kFieldWordTabStop},
      {field.reserved2, kFieldWordReserved2},     {field.implicit, kFieldWordImplicit},
      {field.reserved3, kFieldWordReserved3}};
  uint16_t word = 0;
  // The or is computed as int after promotion, so the result is cast back to the word's sixteen
  // bits.
  for (const auto& [on, bit] : bits) word = static_cast<uint16_t>(word | (on ? bit : 0));
  return word;
}

// Every flag word a field is made from comes back whole, each bit alone and
// together, with none left of the spare's last field (which had them all).
TEST(FieldRecord, EveryFlagWordComesBackFromASpare) {
  // The empty word is the strictest case for a reused field: anything left from its last use shows
  // as a bit that was never asked for.
  std::vector<uint16_t> words = {0, kFieldWordProtected, kFieldWordProperties, 0x7fff,
                                 kFieldWordImplicit | kFieldWordProtected};
  // The single bits run from 0x0001 to 0x4000. Each alone catches two properties that were
  // swapped, which would go unseen when both are on or both are off.
  for (int bit = 0; bit < 15; ++bit) words.push_back(static_cast<uint16_t>(1u << bit));
  StoreSession s;
  BlockFieldList& list = s.Memory().Fields();
  for (const uint16_t word : words) {
    SCOPED_TRACE(word);
    list.Clear();
    // This field has all fifteen bits on and is modified. Clearing the list right after makes it
    // the spare the next Make can take, so each property has something to be reset from.
    list.Insert(list.Make(1, 0, 0, kBlankAttr, true, uint16_t{0x7fff}));
    list.Clear();
    const BlockField* made = list.Insert(list.Make(1, 2, 3, CellAttr{kCellReverse, 0, 15}, false, word));
    EXPECT_EQ(FlagWordOf(*made), word);
    EXPECT_FALSE(made->modified);
    EXPECT_EQ(made->type, 0);
    // Before any layout a field has length 0 and its end equals its start; DefineField on the
    // window is what gives it an extent.
    EXPECT_EQ(made->length, 0);
    EXPECT_EQ(made->End(), (CellPosition{2, 3}));
    EXPECT_EQ(made->attribute, (CellAttr{kCellReverse, 0, 15}));
  }
}

TEST(FieldRecord, PositionsCompareByPageRowAndColumn) {
  // The field covers page 2 from row 5, column 10 to row 6, column 4. Its end is set by hand and
  // its length stays 0, so the checks below rest on the end position and not on the length.
  BlockField field(2, 5, 10, 0, {});
  field.endRow = 6;
  field.endColumn = 4;
  const BlockField earlier(2, 5, 9, 0, {});
  const BlockField otherPage(1, 9, 0, 0, {});
  EXPECT_TRUE(field.Follows(earlier));
  // The page is compared before the row: row 9 of page 1 still comes before row 5 of page 2.
  EXPECT_TRUE(field.Follows(otherPage));
  EXPECT_FALSE(earlier.Follows(field));
  EXPECT_TRUE(field.SameStart(BlockField(2, 5, 10, 0, {})));
  // Column 79 is greater than the end column 4 but lies on an earlier row, so it is inside.
  // Comparing columns without regard to the row would leave it out.
  EXPECT_TRUE(field.Contains(2, 5, 79));
  EXPECT_TRUE(field.Contains(2, 6, 4));
  EXPECT_FALSE(field.Contains(2, 6, 5));
  EXPECT_FALSE(field.Contains(1, 5, 10));
  // Both ends of the range count as inside: here they are exactly the field's start and end. The
  // next range begins one cell after the start, which is enough to fail although it ends well past
  // the field.
  EXPECT_TRUE(field.Within(5, 10, 6, 4));
  EXPECT_FALSE(field.Within(5, 11, 9, 0));
  struct Case {
    const char* name;
    int32_t column;
    bool skip;
    CellPosition start;
  };
  // The skip adds one cell and carries into the row: from column 79 of an 80 column row, 79 + 1 =
  // 80 becomes column 0 of row 5.
  const Case cases[] = {
      {"the start cell", 79, false, {4, 79}},
      {"the cell after the attribute cell", 10, true, {4, 11}},
      {"from the last column, the next row's first", 79, true, {5, 0}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(BlockField(1, 4, c.column, 0, {}).DataStart(80, c.skip), c.start) << c.name;
}

TEST(FieldRecord, DataAndFullnessCountFromTheStartCell) {
  // Two rows of seven cells in one string, so row r, column c is at index r * 7 + c. Row 0 has one
  // letter at column 2, row 1 is full.
  const std::u16string cells = u"  a    " u"bbbbbbb";
  BlockField field(1, 0, 0, 7, {});
  EXPECT_TRUE(field.HasData(cells, 7));
  EXPECT_FALSE(field.IsFull(cells, 7));
  BlockField full(1, 1, 0, 7, {});
  EXPECT_TRUE(full.IsFull(cells, 7));
  // Columns 3 to 6 of row 0 are blank. The letter at column 2 is right before the start, so
  // counting from one cell too early would find data.
  BlockField blank(1, 0, 3, 4, {});
  EXPECT_FALSE(blank.HasData(cells, 7));
  // The start is at index 7 + 5 = 12 and ten cells would run to index 21, but the string ends at
  // 13. Only the two cells that exist are looked at, and both are filled.
  BlockField beyond(1, 1, 5, 10, {});
  EXPECT_TRUE(beyond.IsFull(cells, 7)) << "only the cells the memory has";
}

TEST(FieldList, KeepsPositionOrderAndWrapsWithinAPage) {
  StoreSession s;
  BlockFieldList& list = s.Memory().Fields();
  list.Insert(std::make_unique<BlockField>(1, 5, 0, 0, FieldDefinition{}));
  list.Insert(std::make_unique<BlockField>(2, 0, 0, 0, FieldDefinition{}));
  list.Insert(std::make_unique<BlockField>(1, 2, 40, 0, FieldDefinition{}));
  // The same page, row and column as the first field put in. Insert takes the old field out and
  // returns the new one, so a pointer to a replaced field must not be used afterwards.
  BlockField* replaced = list.Insert(std::make_unique<BlockField>(1, 5, 0, 0, FieldDefinition{.type = 3}));
  list.Insert(std::make_unique<BlockField>(1, 2, 7, 0, FieldDefinition{}));
  // Four insertions on page 1 give three starts, because the second one at row 5 took the place of
  // the first.
  EXPECT_EQ(FieldStarts(s.Memory(), 1), (std::vector<CellPosition>{{2, 7}, {2, 40}, {5, 0}}));
  EXPECT_EQ(FieldStarts(s.Memory(), 2), (std::vector<CellPosition>{{0, 0}}));
  EXPECT_EQ(replaced->type, 3);
  // These pointers stay good through the removal below, since that takes out only the field on
  // page 2.
  BlockField* first = list.First(1);
  BlockField* last = list.Last(1);
  EXPECT_EQ(list.Next(last, 1), first) << "past the page's last field to its first";
  EXPECT_EQ(list.Previous(first, 1), last);
  EXPECT_EQ(list.Next(list.First(2), 2), list.First(2)) << "a page's only field is its own neighbour";
  EXPECT_EQ(list.First(3), nullptr);
  // Page 2 sorts after page 1, so its field was the tail of the whole list; once it is gone the
  // tail is page 1's last field.
  list.Remove(list.First(2));
  EXPECT_EQ(list.Tail(), last);
}

// Insert looks from the field it placed last: whatever the order of the
// definitions, and after that field goes, the list is in position order.
TEST(FieldList, AnyOrderOfInsertionsGivesThePositionOrder) {
  struct Case {
    const char* name;
    std::vector<CellPosition> inserted;
    // Whether the field placed last is removed before one more goes in.
    bool removeLastPlaced;
    CellPosition then;
  };
  // Each row of the table puts the last placed field in a different spot relative to the next one:
  // before it, after it, on it, or with other fields between. The last two cases have at least one
  // field lying between the starting point of the search and the right place.
  const Case cases[] = {
      {"rows from the last up, as a page's row fields", {{3, 0}, {2, 0}, {1, 0}, {0, 0}}, false, {0, 40}},
      {"in position order, as a host defines them", {{0, 0}, {0, 20}, {0, 40}, {1, 0}}, false, {0, 60}},
      {"between others, both ways", {{0, 0}, {3, 0}, {1, 20}, {2, 0}, {0, 40}, {2, 60}}, false, {1, 0}},
      {"the same start replaced", {{0, 0}, {2, 0}, {1, 0}, {2, 0}, {1, 0}}, false, {3, 0}},
      {"after the field placed last went", {{0, 0}, {2, 0}, {1, 40}}, true, {1, 20}},
      {"a repaint's fields over row fields, each row's first replacing its row field",
       {{3, 0}, {2, 0}, {1, 0}, {0, 0}, {0, 20}, {1, 0}, {1, 20}, {1, 40}},
       false,
       {2, 0}},
      {"after the field placed last but past the one after it", {{0, 0}, {1, 0}, {2, 0}, {0, 20}}, false, {1, 40}},
      {"after the field placed last and in the place of the one after it, past another",
       {{0, 0}, {2, 0}, {3, 0}, {1, 0}},
       false,
       {2, 0}},
  };
  for (const Case& c : cases) {
    StoreSession s;
    BlockFieldList& list = s.Memory().Fields();
    list.Clear();
    BlockField* placed = nullptr;
    // Insert returns the field it placed, so after the loop this is the field of the last position
    // in the table.
    for (CellPosition at : c.inserted) placed = list.Insert(list.Make(1, at.row, at.column, 0, FieldDefinition{}));
    // Removing it takes away the very field the next Insert would start looking from, so the list
    // has to give up that pointer or move it.
    if (c.removeLastPlaced) list.Remove(placed);
    list.Insert(list.Make(1, c.then.row, c.then.column, 0, FieldDefinition{}));
    std::vector<CellPosition> expected = c.inserted;
    if (c.removeLastPlaced) expected.pop_back();
    expected.push_back(c.then);
    // The expected order comes from sorting the positions and dropping repeats, without using the
    // list. For the case with replaced starts, five positions and the added 3,0 come down to 0,0,
    // 1,0, 2,0 and 3,0.
    std::sort(expected.begin(), expected.end());
    expected.erase(std::unique(expected.begin(), expected.end()), expected.end());
    EXPECT_EQ(FieldStarts(s.Memory(), 1), expected) << c.name;
  }
}

// After each insertion (pages in any order, rows from the last up, fields
// between others) and after the field placed last went, the field starting
// at each position asked is the one a walk of the whole list finds.
TEST(FieldList, TheFieldStartingAtAPositionIsFoundFromTheFieldPlacedLast) {
  struct Placed {
    int32_t page;
    CellPosition at;
  };
  // The last entry repeats the start at row 0 of page 1. The field removed at the end is therefore
  // a replacement, and nothing may be found at its start afterwards, neither it nor the one it
  // replaced.
  const Placed inserted[] = {{1, {3, 0}}, {1, {2, 0}}, {1, {1, 0}}, {1, {0, 0}}, {2, {0, 10}},
                             {1, {0, 40}}, {1, {2, 60}}, {2, {1, 0}}, {1, {1, 20}}, {1, {0, 0}}};
  StoreSession s;
  BlockFieldList& list = s.Memory().Fields();
  list.Clear();
  const auto check = [&](const std::string& when) {
    // Pages 0 and 3, row 4 and column 79 never get a field, so the lookup is also asked for
    // positions before, between and after the fields, where it must return null.
    for (int32_t page = 0; page <= 3; ++page)
      for (int32_t row = 0; row <= 4; ++row)
        for (int32_t column : {0, 10, 20, 40, 60, 79}) {
          // The walk goes through all links from the head and needs no order, so it still gives
          // the right answer if the order or the remembered field is wrong. Starts are unique, so
          // at most one field matches.
          BlockField* walked = nullptr;
          for (BlockField* field = list.Head(); field; field = field->NextInList())
            if (field->page == page && field->startRow == row && field->startColumn == column) walked = field;
          EXPECT_EQ(list.StartingAt(page, row, column), walked)
              << when << ": page " << page << " at " << row << " " << column;
        }
  };
  check("empty");
  BlockField* placed = nullptr;
  for (const Placed& p : inserted) {
    placed = list.Insert(list.Make(p.page, p.at.row, p.at.column, 0, FieldDefinition{}));
    check("after " + std::to_string(p.page) + " " + std::to_string(p.at.row) + " " + std::to_string(p.at.column));
  }
  list.Remove(placed);
  check("after the field placed last went");
}

// A page's row fields put in from the last row up, each known to go right
// before the one of the row after it, between the fields of the pages
// before and after: the list Insert makes, and the same list after more
// fields go in by Insert (a repaint's over the row fields).
TEST(FieldList, RowFieldsPutInKnownBeforeTheNextLeaveWhatInsertLeaves) {
  struct Placed {
    int32_t page;
    CellPosition at;
  };
  // Page 2 is empty at first and gets its row fields between these two pages, so both of its outer
  // links join it to fields of other pages.
  const Placed around[] = {{1, {2, 0}}, {3, {0, 0}}, {1, {0, 40}}};
  // The mix replaces row fields (0,0 and 1,0), adds fields between them, and goes to page 1 and
  // back, so that later searches start from different places.
  const Placed after[] = {{2, {0, 0}}, {2, {0, 20}}, {2, {1, 0}}, {2, {1, 40}}, {1, {3, 0}}, {2, {3, 10}}, {2, {0, 60}}};
  // The lists belong to two sessions and share no fields, so they are compared as text of page and
  // start, not by pointer.
  const auto listed = [](BlockFieldList& list) {
    std::vector<std::string> fields;
    for (BlockField* field = list.Head(); field; field = field->NextInList())
      fields.push_back(std::to_string(field->page) + " " + std::to_string(field->startRow) + "," +
                       std::to_string(field->startColumn));
    return fields;
  };
  StoreSession inserted;
  StoreSession known;
  for (StoreSession* s : {&inserted, &known}) {
    BlockFieldList& list = s->Memory().Fields();
    list.Clear();
    for (const Placed& p : around) list.Insert(list.Make(p.page, p.at.row, p.at.column, 0, FieldDefinition{}));
    // Null until the row 3 field is in. That first one has no later row field to go before and
    // uses Insert in both sessions.
    BlockField* next = nullptr;
    for (int32_t row = 3; row >= 0; --row) {
      auto made = list.Make(2, row, 0, 0, FieldDefinition{});
      // InsertKnownBefore relies on the caller: the new field must belong directly before next,
      // with no field between and none at the same start. Going from row 3 up to row 0 keeps that
      // true, because next is then the field of the row just below. Both calls take ownership and
      // return the field placed.
      next = s == &known && next ? list.InsertKnownBefore(std::move(made), next) : list.Insert(std::move(made));
    }
  }
  EXPECT_EQ(listed(known.Memory().Fields()), listed(inserted.Memory().Fields()));
  // Comparing after each insertion, and not only at the end, shows at which step the two lists
  // part if InsertKnownBefore leaves the list's search state different from what Insert leaves.
  for (const Placed& p : after) {
    for (StoreSession* s : {&inserted, &known})
      s->Memory().Fields().Insert(s->Memory().Fields().Make(p.page, p.at.row, p.at.column, 0, FieldDefinition{}));
    EXPECT_EQ(listed(known.Memory().Fields()), listed(inserted.Memory().Fields()))
        << "after " << p.page << " " << p.at.row << " " << p.at.column;
    for (int32_t row = 0; row <= 3; ++row)
      for (int32_t column : {0, 10, 20, 40, 60}) {
        const BlockField* a = inserted.Memory().Fields().StartingAt(2, row, column);
        const BlockField* b = known.Memory().Fields().StartingAt(2, row, column);
        // Only presence is compared, because the same position is a different object in each
        // session.
        EXPECT_EQ(a == nullptr, b == nullptr) << row << " " << column;
      }
  }
}

// Fields the list let go come back through Make as new ones: the same
// storage, only the new definition's properties, no links of the old list.
TEST(FieldList, AFieldMadeFromASpareHasOnlyItsNewDefinition) {
  StoreSession s;
  BlockFieldList& list = s.Memory().Fields();
  list.Clear();
  // This field has a type, a modified mark and protection, none of which the definition used after
  // the Clear asks for, so any of them showing up later was left over.
  BlockField* old = list.Insert(list.Make(1, 3, 4, 0, FieldDefinition{.type = 5, .modified = true, .isProtected = true}));
  BlockField* other = list.Insert(list.Make(1, 6, 0, 0, FieldDefinition{}));
  list.Clear();
  BlockField* made = list.Insert(list.Make(2, 1, 2, 0, FieldDefinition{.tabStop = true}));
  EXPECT_EQ(made->page, 2);
  EXPECT_EQ(made->Start(), (CellPosition{1, 2}));
  EXPECT_EQ(made->type, 0);
  EXPECT_FALSE(made->modified);
  EXPECT_FALSE(made->isProtected);
  EXPECT_TRUE(made->tabStop);
  EXPECT_EQ(made->PreviousInList(), nullptr);
  EXPECT_EQ(made->NextInList(), nullptr);
  EXPECT_EQ(list.Head(), made);
  EXPECT_EQ(list.Tail(), made);
  // Only the addresses are compared. After Clear the old pointers no longer stand for fields in
  // the list, and which of the two spares comes back first is left open.
  EXPECT_TRUE(made == old || made == other) << "a spare is taken again";
}

TEST(FieldList, ShiftsAndMovesKeepTheOrderAndDropWhatLeaves) {
  struct Case {
    const char* name;
    std::function<void(BlockFieldList&)> change;
    std::vector<CellPosition> starts;
  };
  // The starts before each change are 0,5, 1,0, 2,0, 3,0 and 3,79 on 80 columns. Shifting by 10
  // cells takes 1,0 from cell 80 to 70, so to 0,70, and 3,79 from 319 to 309, so to 3,69, while
  // 0,5 would land at -5 and goes. Moving by -80 puts 3,0 on 2,0. Moving by 21 rows puts 2,0 on
  // row 23 and the fields of row 3 on row 24, past the last row.
  const Case cases[] = {
      {"shifting cells past a start removes the field", [](BlockFieldList& l) { l.ShiftCells(1, 10, 80); },
       {{0, 70}, {1, 70}, {2, 70}, {3, 69}}},
      {"a row shift right drops a start pushed past the last column",
       [](BlockFieldList& l) { l.ShiftInRow(1, 5, 3, 0, 79); }, {{0, 5}, {1, 0}, {2, 0}, {3, 5}}},
      {"a row shift left moves only starts right of the first column",
       [](BlockFieldList& l) { l.ShiftInRow(1, -1, 3, 0, 79); }, {{0, 5}, {1, 0}, {2, 0}, {3, 0}, {3, 78}}},
      {"a move onto another start replaces it and keeps the order",
       [](BlockFieldList& l) { l.Move(1, -80, 3, 0, 3, 79, 80); }, {{0, 5}, {1, 0}, {2, 0}, {2, 79}}},
      {"a move past the memory's end removes the field",
       [](BlockFieldList& l) { l.Move(1, 21 * 80, 2, 0, 3, 79, 80); }, {{0, 5}, {1, 0}, {23, 0}}},
  };
  for (const Case& c : cases) {
    StoreSession s;
    BlockFieldList& list = s.Memory().Fields();
    for (CellPosition at : {CellPosition{0, 5}, CellPosition{1, 0}, CellPosition{2, 0}, CellPosition{3, 0},
                            CellPosition{3, 79}}) {
      // Each field is one cell long, and its end is set to match because Insert lays nothing out.
      // The changes then work on fields whose start, end and length agree.
      BlockField* field = list.Insert(std::make_unique<BlockField>(1, at.row, at.column, 1, FieldDefinition{}));
      field->endRow = at.row;
      field->endColumn = at.column;
    }
    c.change(list);
    EXPECT_EQ(FieldStarts(s.Memory(), 1), c.starts) << c.name;
  }
}

TEST(FieldList, TheAttributeAtAPositionIsItsFieldsOrTheMappedDefault) {
  StoreSession s;
  // No other field follows, so column 50 is still inside this one. Column 9 is just before its
  // start and page 2 has no fields, and both give the default.
  s.Window().DefineField(1, 3, 10, Unprotected(kCellReverse));
  EXPECT_EQ(s.Memory().Fields().AttributeAt(1, 3, 50), (CellAttr{kCellReverse, 0, 15}));
  EXPECT_EQ(s.Memory().Fields().AttributeAt(1, 3, 9), kBlankAttr);
  EXPECT_EQ(s.Memory().Fields().AttributeAt(2, 3, 50), kBlankAttr);
}

// ---- definitions and layout on the window --------------------------------------------------------

class FieldCases : public ::testing::TestWithParam<StoreCase> {};
TEST_P(FieldCases, Hold) { RunCase(GetParam()); }

// The steps of a case build on one another, so their order matters. Options left out keep the
// session's defaults, under which a field's first cell is its attribute cell.
const StoreCase kFieldCases[] = {
    {.name = "a field defined on an existing start replaces it and the previous field ends before it",
     .steps = {[](StoreSession& s) {
                 // These two fields split row 2 at columns 0 and 50. The next step puts a third
                 // inside the first one, which must shorten it, and the last step defines that
                 // start once more with another attribute.
                 s.Window().SetBlockMode(true);
                 s.Window().DefineField(1, 2, 0, Unprotected(kCellBlink));
                 s.Window().DefineField(1, 2, 50, Protected());
               },
               [](StoreSession& s) { s.Window().DefineField(1, 2, 20, Unprotected(kCellReverse)); },
               [](StoreSession& s) { s.Window().DefineField(1, 2, 20, Unprotected(kCellDim)); }},
     .expect =
         [](StoreSession& s) {
           const BlockMemory& m = s.Memory();
           EXPECT_EQ(FieldStarts(m, 1), (std::vector<CellPosition>{{2, 0}, {2, 20}, {2, 50}}));
           const BlockField* first = m.Fields().First(1);
           // The field from column 0 had run to 49. The new start at 20 cuts it back to column 19,
           // which is 20 cells.
           EXPECT_EQ(first->End(), (CellPosition{2, 19}));
           EXPECT_EQ(first->length, 20);
           EXPECT_EQ(first->NextInList()->End(), (CellPosition{2, 49}));
           EXPECT_EQ(first->NextInList()->attribute.flags, kCellDim);
           // The cells must change with the list: column 30 has the replacing field's attribute,
           // not the reverse of the one it replaced, and column 10 keeps the first field's.
           EXPECT_EQ(m.Attribute(2, 30).flags, kCellDim);
           EXPECT_EQ(m.Attribute(2, 10).flags, kCellBlink);
           EXPECT_EQ(m.Flags(2, 20) & (kFlagFieldStart | kFlagAttributeCell), kFlagFieldStart | kFlagAttributeCell);
           EXPECT_TRUE(m.IsProtected(2, 60));
           EXPECT_FALSE(m.IsProtected(2, 49));
           // Four calls give column 4, counting the one that replaced a field. The address moves
           // by calls and not by fields, and has nothing to do with where the fields are.
           EXPECT_EQ(s.Window().BufferAddress(), (CellPosition{0, 4}))
               << "each attribute cell moves the buffer address on by one";
         }},
    {.name = "a field defined at the buffer address takes the window's page",
     .steps = {[](StoreSession& s) {
                 // The call takes neither page nor position: the position comes from the buffer
                 // address set here and the page from the window, which is on page 1.
                 s.Window().SetBufferAddress(7, 30);
                 s.Window().DefineFieldAtBufferAddress(Unprotected());
               }},
     .expect =
         [](StoreSession& s) {
           EXPECT_EQ(FieldStarts(s.Memory(), 1), (std::vector<CellPosition>{{7, 30}}));
           EXPECT_EQ(s.Window().BufferAddress(), (CellPosition{7, 31}));
         }},
    {.name = "without attribute cells a field's attribute runs from its start",
     .options = [](BlockStoreOptions& o) { o.skipAttributeCell = false; },
     .steps = {[](StoreSession& s) {
                 s.Window().SetBlockMode(true);
                 s.Window().DefineField(1, 4, 10, Unprotected(kCellReverse));
                 s.Window().DefineField(1, 4, 30, Unprotected(kCellBlink));
               }},
     .expect =
         [](StoreSession& s) {
           // With no attribute cell the start cell belongs to the data, so it shows its own
           // field's attribute and carries the field start flag alone. The buffer address doesn't
           // move either.
           EXPECT_EQ(s.Memory().Attribute(4, 10).flags, kCellReverse);
           EXPECT_EQ(s.Memory().Attribute(4, 29).flags, kCellReverse);
           EXPECT_EQ(s.Memory().Attribute(4, 30).flags, kCellBlink);
           EXPECT_EQ(s.Memory().Flags(4, 10), kFlagFieldStart);
           EXPECT_EQ(s.Window().BufferAddress(), (CellPosition{0, 0}));
         }},
    {.name = "default fields 2 give one protected implicit tab-stop field at the page's origin",
     .steps = {[](StoreSession& s) { s.Window().DefineDefaultFields(1); }},
     .expect =
         [](StoreSession& s) {
           // An assertion that stops the test, because the next line dereferences the first field.
           ASSERT_EQ(FieldStarts(s.Memory(), 1), (std::vector<CellPosition>{{0, 0}}));
           const BlockField& field = *s.Memory().Fields().First(1);
           EXPECT_TRUE(field.isProtected && field.implicit && field.tabStop);
           EXPECT_EQ(field.length, 24 * 80);
           EXPECT_TRUE(s.Memory().IsProtected(23, 79));
         }},
    {.name = "default fields 1 give each memory row its implicit protected field",
     .options = [](BlockStoreOptions& o) {
       // The mode makes one field for each row of the memory, not of the window: with 30 memory
       // rows there are 30 fields, the last on row 29, below a 24 row window. Unlike the single
       // field of the mode before, they are not tab stops.
       o.defaultFields = 1;
       o.skipAttributeCell = false;
     },
     .steps = {[](StoreSession& s) { s.Window().DefineDefaultFields(1); }},
     .expect =
         [](StoreSession& s) {
           const std::vector<CellPosition> starts = FieldStarts(s.Memory(), 1);
           ASSERT_EQ(starts.size(), 30u);
           EXPECT_EQ(starts[29], (CellPosition{29, 0}));
           const BlockField& field = *s.Memory().Fields().First(1);
           EXPECT_TRUE(field.isProtected && field.implicit);
           EXPECT_FALSE(field.tabStop);
           EXPECT_EQ(field.End(), (CellPosition{0, 79}));
         },
     .memoryRows = 30},
    {.name = "relaying out the page's fields restores bits an edit cleared",
     .steps = {[](StoreSession& s) {
                 s.Window().SetBlockMode(true);
                 s.Window().DefineField(1, 1, 0, Protected());
                 s.Window().DefineField(1, 1, 40, Unprotected(kCellUnderline));
                 // This clears the bits in the cells and leaves the field list as it was, so the
                 // cells and the list disagree until the relayout writes the bits again from the
                 // list.
                 s.Memory().ClearFieldBits(0, 0, 23, 79);
                 EXPECT_FALSE(s.Memory().IsProtected(1, 20));
               },
               [](StoreSession& s) { s.Window().RelayoutFields(); }},
     .expect =
         [](StoreSession& s) {
           EXPECT_TRUE(s.Memory().IsProtected(1, 20));
           EXPECT_FALSE(s.Memory().IsProtected(1, 50));
           EXPECT_EQ(s.Memory().Flags(1, 40) & kFlagFieldStart, kFlagFieldStart);
         }},
    {.name = "a region's fields are laid out again from the field that contains its start",
     .steps = {[](StoreSession& s) {
                 s.Window().SetBlockMode(true);
                 s.Window().DefineField(1, 5, 0, Protected());
                 s.Window().DefineField(1, 5, 20, Protected());
                 s.Window().DefineField(1, 6, 0, Unprotected());
                 // The region starts in the middle of the field at 5,0 and takes in the start of
                 // the one at 5,20. Afterwards only the second has its protection in the region's
                 // cells: 5,10 reads as unprotected although its field in the list is protected.
                 s.Window().RelayoutFieldsIn(5, 10, 5, 79);
               }},
     .expect =
         [](StoreSession& s) {
           EXPECT_FALSE(s.Memory().IsProtected(5, 10)) << "the containing field starts before the region";
           EXPECT_TRUE(s.Memory().IsProtected(5, 30));
           EXPECT_EQ(s.Memory().Flags(5, 20) & kFlagFieldStart, kFlagFieldStart);
         }},
};
INSTANTIATE_TEST_SUITE_P(Fields, FieldCases, ::testing::ValuesIn(kFieldCases), CaseName);

// ---- fields whose layout leaves plain cells ----------------------------------------------------------

// The BULL7800's way with fields: no attribute cells, the whole-attribute
// walk, no field mask, the page image read back, a field a row, layouts to
// the memory's end.
void PlainCellFields(BlockStoreOptions& o) {
  o.readFormat = 2;
  o.skipAttributeCell = false;
  o.defaultFields = 1;
  o.fieldMask = {0, 0, 15};
  o.switches.wholeAttributeWalk = true;
  o.switches.layoutToMemoryEnd = true;
}

// The word defaults to protection alone, and a caller passes 0 for an unprotected field. The false
// makes the field unmodified. Everything goes on page 1, the page CellsFollowTheirFields looks at.
void DefineAt(StoreSession& s, int32_t row, int32_t column, uint32_t flags, uint16_t word = kFieldWordProtected) {
  s.Window().DefineFieldFromFlags(1, row, column, {flags, 0, 15}, false, word);
}

// Every cell of the window rows holds the attribute of its field, and is
// protected as its field is.
void CellsFollowTheirFields(StoreSession& s, int32_t firstRow, int32_t lastRow) {
  // The expected values come from the list, so this shows that cells and list agree, not that the
  // list itself is right; the cases check single fields for that. Each row asked for must be
  // covered by fields, as a cell without one fails. The assertions need a void function and leave
  // only this function, not the test.
  const BlockMemory& m = s.Memory();
  for (int32_t row = firstRow; row <= lastRow; ++row)
    for (int32_t column = 0; column < m.Columns(); ++column) {
      const BlockField* field = m.Fields().FindAt(1, row, column);
      ASSERT_NE(field, nullptr) << row << ", " << column;
      ASSERT_EQ(m.Attribute(row, column), field->attribute) << row << ", " << column;
      ASSERT_EQ(m.IsProtected(row, column), field->isProtected) << row << ", " << column;
    }
}

class PlainCellFieldCases : public ::testing::TestWithParam<StoreCase> {};
TEST_P(PlainCellFieldCases, Hold) { RunCase(GetParam()); }

const StoreCase kPlainCellFieldCases[] = {
    {.name = "fields defined along a row, back before one, over a start and round the page",
     .options = PlainCellFields,
     .steps = {[](StoreSession& s) { s.Window().DefineDefaultFields(1); },
               [](StoreSession& s) {
                 // The first of these replaces row 3's default field, and the others cut the row
                 // at columns 20, 40 and 60. Protected and unprotected fields alternate, so a cell
                 // given to the wrong neighbour shows in its protection as well as its attribute.
                 DefineAt(s, 3, 0, kCellReverse);
                 DefineAt(s, 3, 20, kCellUnderline, 0);
                 DefineAt(s, 3, 40, kCellBlink);
                 DefineAt(s, 3, 60, kCellDim, 0);
               },
               // Cells of the field at 20 made graphics (their own attribute,
               // shown): laid out again, the field before the new one takes
               // them back.
               [](StoreSession& s) {
                 PutText(s, 3, 25, u"gg", kCellHidden);
                 s.Memory().SetFlags(3, 25, kFlagGraphics, kFlagGraphics);
                 s.Memory().SetFlags(3, 26, kFlagGraphics, kFlagGraphics);
               },
               [](StoreSession& s) { DefineAt(s, 3, 30, kCellReverse | kCellBlink, 0); },
               [](StoreSession& s) { DefineAt(s, 3, 10, kCellHidden); },
               [](StoreSession& s) { DefineAt(s, 3, 40, kCellUnderline | kCellDim, 0); },
               [](StoreSession& s) { DefineAt(s, 0, 0, kCellBlink, 0); },
               [](StoreSession& s) { DefineAt(s, 23, 79, kCellReverse); }},
     .expect =
         [](StoreSession& s) {
           const BlockMemory& m = s.Memory();
           CellsFollowTheirFields(s, 0, 23);
           // The text at columns 25 and 26 was hidden and marked as graphics. Defining a field at
           // 30 laid out the field at 20 again, which gave the cells its underline and dropped the
           // mark.
           EXPECT_EQ(m.Attribute(3, 25).flags, kCellUnderline);
           EXPECT_EQ(m.Flags(3, 25) & kFlagGraphics, 0);
           const BlockField* field = m.Fields().FindAt(1, 3, 20);
           // The field at 20 ran to column 39 until the one at 30 was defined, so it now covers
           // columns 20 to 29.
           EXPECT_EQ(field->length, 10);
           EXPECT_EQ(field->End(), (CellPosition{3, 29}));
           EXPECT_EQ(m.Fields().FindAt(1, 3, 40)->attribute.flags, kCellUnderline | kCellDim);
           // The row field gives up only its last cell, 23,79, which becomes a field of one cell.
           EXPECT_EQ(m.Fields().FindAt(1, 23, 0)->End(), (CellPosition{23, 78}));
           EXPECT_EQ(m.Fields().FindAt(1, 23, 79)->length, 1);
         }},
    {.name = "a field to the memory's end shows its attribute down to the window's last cell",
     .options =
         [](BlockStoreOptions& o) {
           // The shared options go first and are then changed: with a default field on each row,
           // the field at 2,0 would end at column 79 and could never reach the memory's end.
           PlainCellFields(o);
           o.defaultFields = 0;
         },
     .steps = {[](StoreSession& s) { DefineAt(s, 2, 0, kCellDim, 0); },
               [](StoreSession& s) { DefineAt(s, 23, 40, kCellReverse); }},
     .expect =
         [](StoreSession& s) {
           const BlockMemory& m = s.Memory();
           // The check starts at row 2 because rows 0 and 1 have no fields here.
           CellsFollowTheirFields(s, 2, 23);
           // Forty cells remain on row 23 from column 40, and six more rows of 80 lie below the
           // window, 520 cells in all.
           EXPECT_EQ(m.Fields().FindAt(1, 23, 40)->length, 40 + 6 * 80);
           // Protection and attribute stop at different places: the protection reaches row 29,
           // while the attribute stops after row 23 and leaves row 24 at the default.
           EXPECT_TRUE(m.IsProtected(29, 79)) << "laid out to the memory's end";
           EXPECT_EQ(m.Attribute(24, 0), m.MappedDefault()) << "the walk ends with the window";
         },
     .memoryRows = 30},
};
INSTANTIATE_TEST_SUITE_P(Fields, PlainCellFieldCases, ::testing::ValuesIn(kPlainCellFieldCases), CaseName);

// ---- moving between fields ---------------------------------------------------------------------------

// A page of three fields on row 3: protected, unprotected at column 20,
// protected at 40; and on row 8 an unprotected one at column 0.
void FourFields(StoreSession& s) {
  // With attribute cells the data starts are 3,21 and 8,1, which are the targets in the tests
  // below. The protected field at 3,40 runs on to 7,79, and rows 0 to 2 are in no field at all.
  s.Window().SetBlockMode(true);
  s.Window().DefineField(1, 3, 0, Protected());
  s.Window().DefineField(1, 3, 20, Unprotected());
  s.Window().DefineField(1, 3, 40, Protected());
  s.Window().DefineField(1, 8, 0, Unprotected());
}

TEST(FieldMoves, NextAndPreviousFieldWithAndWithoutWrappingInThePage) {
  struct Case {
    const char* name;
    bool wrap;
    bool forward;
    CellPosition from;
    int32_t result;
    CellPosition to;
  };
  // Going back takes two steps from inside a field: from 8,5 first to that field's own data start
  // 8,1, and only from there to 3,21. A refused move leaves the cursor where it was, while a move
  // from outside any field also stays but reports success.
  const Case cases[] = {
      {"next from a protected field", true, true, {3, 5}, kStoreOk, {3, 21}},
      {"next from the first unprotected field", true, true, {3, 25}, kStoreOk, {8, 1}},
      {"next from the last, wrapping in the page", true, true, {8, 5}, kStoreOk, {3, 21}},
      {"next from the last without wrapping", false, true, {8, 5}, kStoreRefused, {8, 5}},
      {"previous within a field goes to its data start", true, false, {8, 5}, kStoreOk, {8, 1}},
      {"previous from a data start", true, false, {8, 1}, kStoreOk, {3, 21}},
      {"previous from the first data start, wrapping", true, false, {3, 21}, kStoreOk, {8, 1}},
      {"previous from the first data start without wrapping", false, false, {3, 21}, kStoreRefused, {3, 21}},
      {"next from no field stays", true, true, {0, 0}, kStoreOk, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StoreSession s([&](BlockStoreOptions& o) { o.tabWrapsInPage = c.wrap; });
    FourFields(s);
    s.Window().MoveCursor(c.from.row, c.from.column, true);
    EXPECT_EQ(c.forward ? s.Window().NextField() : s.Window().PreviousField(), c.result);
    EXPECT_EQ(s.Window().Cursor(), c.to);
    // The cursor is kept by the store's window and by the display, so both are checked: a move
    // that updated only one would pass the line before.
    EXPECT_EQ(s.Harness().Cursor(), (std::pair<int32_t, int32_t>{c.to.row, c.to.column}));
    EXPECT_EQ(Disagreement(s), "");
  }
}

TEST(FieldMoves, OneUnprotectedFieldIsItsOwnNextWhenTheTabWrapsInThePage) {
  StoreSession s;
  s.Window().SetBlockMode(true);
  s.Window().DefineField(1, 0, 0, Protected());
  // The data start is 10,11. From 10,30 the search for a next field comes round to the same field,
  // so the move succeeds and brings the cursor back to its start.
  s.Window().DefineField(1, 10, 10, Unprotected());
  s.Window().MoveCursor(10, 30, true);
  EXPECT_EQ(s.Window().NextField(), kStoreOk);
  EXPECT_EQ(s.Window().Cursor(), (CellPosition{10, 11}));
}

TEST(FieldMoves, MovingOffAProtectedCellByTheListOrByTheFlags) {
  struct Case {
    const char* name;
    bool fromList;
    bool blockMode;
    CellPosition from;
    int32_t direction;
    bool moved;
    CellPosition to;
  };
  // The start 3,45 is in the protected field at column 40. Direction -2 gives 3,39, the last cell
  // of the unprotected field before it, where -1 gives that field's data start. The search by
  // flags stops at 3,20, the attribute cell itself, where the search by the list goes on to the
  // data start.
  const Case cases[] = {
      {"forward by the list", true, true, {3, 45}, 1, true, {8, 1}},
      {"backward by the list", true, true, {3, 45}, -1, true, {3, 21}},
      {"to the field's end", true, true, {3, 45}, -2, true, {3, 39}},
      {"by the flags to the next unprotected cell", false, true, {3, 5}, 1, true, {3, 20}},
      {"an unprotected cell stays", true, true, {3, 25}, 1, false, {3, 25}},
      {"outside block mode", true, false, {3, 45}, 1, false, {3, 45}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StoreSession s([&](BlockStoreOptions& o) { o.fieldsFromList = c.fromList; });
    FourFields(s);
    // This must come after FourFields, which turns block mode on; the other way round the last
    // case would run in block mode.
    s.Window().SetBlockMode(c.blockMode);
    s.Window().MoveCursor(c.from.row, c.from.column, true);
    EXPECT_EQ(s.Window().TabToField(c.direction), c.moved);
    EXPECT_EQ(s.Window().Cursor(), c.to);
    EXPECT_EQ(Disagreement(s), "");
  }
}

TEST(FieldMoves, WithoutTheListNextFieldGoesToTheNextTabStopCell) {
  StoreSession s([&](BlockStoreOptions& o) { o.fieldsFromList = false; });
  // The stop is set directly in the cell and no field is defined, so the moves can only be finding
  // it by the cell's flag.
  s.Memory().SetFlags(6, 12, kFlagTabStop, kFlagTabStop);
  s.Window().MoveCursor(2, 0, true);
  EXPECT_EQ(s.Window().NextField(), kStoreOk);
  EXPECT_EQ(s.Window().Cursor(), (CellPosition{6, 12}));
  EXPECT_EQ(s.Window().PreviousField(), kStoreOk);
  EXPECT_EQ(s.Window().Cursor(), (CellPosition{0, 0})) << "no stop but the cursor's own: the origin";
  EXPECT_EQ(s.Window().PreviousField(), kStoreOk);
  EXPECT_EQ(s.Window().Cursor(), (CellPosition{6, 12})) << "back round the memory's start";
}

TEST(FieldMoves, TheSkipAfterAFullFieldSoundsTheBellOnlyWithoutAutoSkip) {
  struct Case {
    const char* name;
    bool autoSkip;
    int32_t bells;
    CellPosition to;
  };
  // Auto skip goes to the next field's start even though that field is protected, and not on to an
  // unprotected one. Without it the cursor doesn't move at all. The call returns false both times,
  // so its result doesn't tell the two apart.
  const Case cases[] = {
      {"auto skip to the next field's start", true, 0, {3, 40}},
      {"the bell", false, 1, {3, 25}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StoreSession s([&](BlockStoreOptions& o) {
      o.autoSkip = c.autoSkip;
      o.tabWrapsInPage = false;
    });
    s.Window().SetBlockMode(true);
    s.Window().DefineField(1, 3, 20, Unprotected());
    s.Window().DefineField(1, 3, 40, Protected());
    s.Window().MoveCursor(3, 25, true);
    EXPECT_FALSE(s.Window().SkipToNextField());
    EXPECT_EQ(s.Harness().Bells(), c.bells);
    EXPECT_EQ(s.Window().Cursor(), c.to);
    EXPECT_EQ(Disagreement(s), "");
  }
}

// ---- validation -------------------------------------------------------------------------------------------

TEST(FieldValidation, MustEnterMustFillAndRightJustify) {
  struct Case {
    const char* name;
    bool skip;
    uint16_t flagWord;
    std::u16string text;  // from the field's start cell
    int32_t code;
    std::string row;
    char16_t pad = u' ';
  };
  // The field covers columns 1 to 11 of row 2, so an expected row begins with the blank of column
  // 0. With an attribute cell ten cells are left for data: "ab" gets eight pads before it and ends
  // at column 11. Without one there are eleven cells and nine pads. Must fill counts all eleven
  // cells, so a blank attribute cell leaves the field short even with ten letters in it.
  const Case cases[] = {
      {"must enter, blank", true, kFieldWordMustEnter, u"", kFieldMustEnter, ""},
      {"must enter, with data", true, kFieldWordMustEnter, u" x", kStoreOk, "  x"},
      {"must fill starting with its attribute cell is never full", true, kFieldWordMustFill,
       u" abcdefghij", kFieldMustFill, "  abcdefghij"},
      {"must fill without attribute cells", false, kFieldWordMustFill, u"abcdefghijk", kStoreOk, " abcdefghijk"},
      {"must fill beats must enter", false, kFieldWordMustFill | kFieldWordMustEnter, u"ab", kFieldMustFill,
       " ab"},
      {"right justify pads the data on the left", true, kFieldWordRightJustify, u" ab", kStoreOk,
       "          ab"},
      {"right justify leaves the attribute cell where it is", true, kFieldWordRightJustify, u" ab", kStoreOk,
       "  00000000ab", u'0'},
      {"right justify without attribute cells pads from the start cell", false, kFieldWordRightJustify, u"ab",
       kStoreOk, " 000000000ab", u'0'},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StoreSession s([&](BlockStoreOptions& o) {
      o.skipAttributeCell = c.skip;
      o.padChar = c.pad;
    });
    s.Window().SetBlockMode(true);
    // The pointer is used after the next definition, which is fine because that one starts
    // elsewhere: it shortens this field and doesn't replace it.
    BlockField* field = s.Window().DefineFieldFromFlags(1, 2, 1, {kCellUnderline, 0, 15}, false, c.flagWord);
    s.Window().DefineField(1, 2, 12, Protected());
    // With attribute cells the text's first character stands for the attribute cell and isn't
    // written, so the rest goes in from column 2. An empty text must be left out, as substr(1) on
    // an empty string throws.
    if (!c.text.empty()) PutText(s, 2, c.skip ? 2 : 1, c.skip ? c.text.substr(1) : c.text, kCellUnderline);
    ASSERT_EQ(field->length, 11);
    EXPECT_EQ(s.Window().ValidateField(*field), c.code);
    EXPECT_EQ(MemoryRow(s.Memory(), 2), c.row);
    // Right justify moves characters, not marks: the start flag must still be on column 1, and
    // column 2 must not have picked up a copy of it.
    EXPECT_EQ(s.Memory().Flags(2, 1) & kFlagFieldStart, kFlagFieldStart);
    EXPECT_EQ(s.Memory().Flags(2, 2) & (kFlagFieldStart | kFlagAttributeCell), 0);
    EXPECT_EQ(Disagreement(s), "");
  }
}

TEST(FieldValidation, LeavingAFieldValidatesItWithAReadFormatOtherThan0) {
  for (int32_t format : {0, 2}) {
    SCOPED_TRACE(format);
    StoreSession s([&](BlockStoreOptions& o) { o.readFormat = format; });
    s.Window().SetBlockMode(true);
    // The field is left blank, so it fails its must enter check whenever that check is made. Only
    // the read format decides whether NextField makes it.
    s.Window().DefineFieldFromFlags(1, 2, 0, kBlankAttr, false, kFieldWordMustEnter);
    s.Window().DefineField(1, 4, 0, Unprotected());
    s.Window().MoveCursor(2, 1, true);
    // With format 2 the move reports the failed check and the cursor stays in the field. With
    // format 0 nothing is checked and it goes on to the next data start, 4,1.
    EXPECT_EQ(s.Window().NextField(), format ? kFieldMustEnter : kStoreOk);
    EXPECT_EQ(s.Window().Cursor(), (format ? CellPosition{2, 1} : CellPosition{4, 1}));
  }
}

TEST(FieldValidation, ModifiedFlagsResetOnUnprotectedFieldsOnly) {
  StoreSession s;
  // Three modified fields that differ in one thing each: this one is open and on the window's
  // page, the next is protected, and the last is open but on page 2.
  BlockField* open = s.Window().DefineField(1, 1, 0, {.modified = true});
  BlockField* closed = s.Window().DefineField(1, 2, 0, {.modified = true, .isProtected = true});
  BlockField* other = s.Window().DefineField(2, 3, 0, {.modified = true});
  s.Window().ResetModified();
  EXPECT_FALSE(open->modified);
  EXPECT_TRUE(closed->modified);
  EXPECT_TRUE(other->modified) << "another page";
  // The field at 1,0 runs up to the one at 2,0, so the cursor at column 30 is inside it and the
  // lookup returns the same object that DefineField gave.
  s.Window().MoveCursor(1, 30, true);
  EXPECT_EQ(s.Window().FieldAtCursor(), open);
}

}  // namespace
}  // namespace ql::block::test
