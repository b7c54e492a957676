// The window's editing: attributes and attribute cells, character entry
// with its protection and skips, character and line insertion and
// deletion, fills, erasures and clearing, each step shown on the real
// display model.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "api/cellattr.h"
#include "blockstore/cellflags.h"
#include "blockstore/results.h"
#include "emulbase/emulsession.h"
#include "storetesting.h"
#include "testing/temphome.h"
#include "text/utf16.h"

namespace ql::block::test {
namespace {

FieldDefinition Unprotected(uint32_t flags = 0) { return {.attribute = {flags, 0, 15}}; }
FieldDefinition Protected() { return {.isProtected = true}; }

// Sends the text one character at a time through the store's own entry, so that protection, skips
// and the cursor's advance apply to each character.
void Write(StoreSession& s, std::u16string_view text) {
  for (char16_t c : text) s.Store().WriteChar(c, 0, 0);
}

// A case may change the store's options first, then runs its steps and its final check.
class EditingCases : public ::testing::TestWithParam<StoreCase> {};
TEST_P(EditingCases, Hold) { RunCase(GetParam()); }

const StoreCase kEditingCases[] = {
    {.name = "entry mode 2 over an attribute cell keeps the bit and carries the attribute before it",
     .steps = {[](StoreSession& s) {
                 // Columns 0 to 2 are dim, and the attribute cell put at column 3 makes the cells
                 // after it blink. Column 4 is checked here so that the later change back to dim
                 // means something.
                 PutText(s, 3, 0, u"abc", kCellDim);
                 s.Window().PutAttributeAt({kCellBlink, 0, 15}, 3, 3);
                 EXPECT_EQ(s.Memory().Attribute(3, 4).flags, kCellBlink);
               },
               [](StoreSession& s) {
                 s.Window().MoveCursor(3, 3, true);
                 EXPECT_EQ(s.Store().WriteChar(u'X', 0, 0), kStoreOk);
               }},
     .expect =
         [](StoreSession& s) {
           EXPECT_EQ(MemoryRow(s.Memory(), 3), "abcX");
           // The cell stays marked as an attribute cell although it now shows X and has taken the
           // dim attribute from the cell before it.
           EXPECT_EQ(s.Memory().Flags(3, 3) & kFlagAttributeCell, kFlagAttributeCell);
           EXPECT_EQ(s.Memory().Attribute(3, 3).flags, kCellDim);
           EXPECT_EQ(s.Memory().Attribute(3, 4).flags, kCellDim) << "the next cell takes the attribute before";
           EXPECT_EQ(s.Window().Cursor(), (CellPosition{3, 4}));
         }},
    {.name = "entry mode 4 over a graphics cell restores the field's attribute",
     .options = [](BlockStoreOptions& o) { o.entryMode = 4; },
     .steps = {[](StoreSession& s) {
                 // The field is reverse and the graphics cell inside it dim, so the final check
                 // can tell which of the two attributes the new character took.
                 s.Window().DefineField(1, 5, 10, Unprotected(kCellReverse));
                 s.Memory().PutCharAttribute(5, 15, u'\u0124', kCellDim, 0);
                 s.Memory().SetFlags(5, 15, kFlagGraphics, kFlagGraphics);
                 // The cell was changed directly in the memory, so the window is painted again to
                 // bring the display in line.
                 s.Window().RepaintAll();
               },
               [](StoreSession& s) {
                 s.Window().MoveCursor(5, 15, true);
                 s.Store().WriteChar(u'g', 0, 0);
               }},
     .expect =
         [](StoreSession& s) {
           // Writing an ordinary character takes the graphics mark off along with the cell's own
           // dim attribute.
           EXPECT_EQ(s.Memory().Flags(5, 15) & kFlagGraphics, 0);
           EXPECT_EQ(s.Memory().Attribute(5, 15).flags, kCellReverse);
           EXPECT_EQ(s.Memory().Character(5, 15), u'g');
         }},
    {.name = "entry mode 8 over a delimiter carries the current attribute on",
     .options = [](BlockStoreOptions& o) { o.entryMode = 8; },
     .steps = {[](StoreSession& s) {
                 // The delimiter is made by setting the cell's flags directly, with no field
                 // defined for it.
                 s.Memory().SetFlags(5, 20, kFlagAreaEnd | kFlagProtected, kFlagAreaEnd | kFlagProtected);
                 // Underlines the cell before the delimiter. After the write at column 20, column
                 // 21 must be underlined as well.
                 PutText(s, 5, 19, u"a", kCellUnderline);
                 s.Window().MoveCursor(5, 20, true);
                 s.Store().WriteChar(u'd', 0, 0);
               }},
     .expect = [](StoreSession& s) { EXPECT_EQ(s.Memory().Attribute(5, 21).flags, kCellUnderline); }},
    {.name = "an insert in a full field drops its last character and leaves the cells after it",
     .steps = {[](StoreSession& s) {
                 s.Window().SetBlockMode(true);
                 s.Window().DefineField(1, 2, 0, Unprotected());
                 s.Window().DefineField(1, 2, 10, Protected());
                 // Nine letters fill columns 1 to 9, all the room between the two field starts.
                 // The insert at column 3 therefore has to push out the I, while xyz behind the
                 // protected start must not move.
                 PutText(s, 2, 1, u"ABCDEFGHI");
                 PutText(s, 2, 11, u"xyz");
               },
               [](StoreSession& s) { s.Window().InsertChar(2, 3, u'Z', 0, true); }},
     .expect =
         [](StoreSession& s) {
           EXPECT_EQ(MemoryRow(s.Memory(), 2), " ABZCDEFGH xyz");
           // The insert names row 2, column 3, but the cursor advances by one from where it stood,
           // the window's first cell.
           EXPECT_EQ(s.Window().Cursor(), (CellPosition{0, 1})) << "the advance from the cursor";
         }},
    {.name = "a delete in a field pulls its cells in and blanks its end",
     .steps = {[](StoreSession& s) {
                 s.Window().SetBlockMode(true);
                 s.Window().DefineField(1, 2, 0, Unprotected());
                 s.Window().DefineField(1, 2, 10, Protected());
                 PutText(s, 2, 1, u"ABCDEFGHI");
                 PutText(s, 2, 11, u"xyz");
                 // Places the cursor inside the first field but away from the deleted cell, since
                 // the modified mark goes by the cursor.
                 s.Window().MoveCursor(2, 5, true);
                 s.Store().DeleteChar(2, 2, 0);
               }},
     .expect =
         [](StoreSession& s) {
           // The B at column 2 is gone, the letters after it moved one to the left, and column 9
           // at the field's end is blank. The protected field's text has not moved.
           EXPECT_EQ(MemoryRow(s.Memory(), 2), " ACDEFGHI  xyz");
           EXPECT_TRUE(s.Memory().Fields().First(1)->modified) << "the screen marks the field at the cursor";
         }},
    {.name = "in block mode without the list an insert shifts the unprotected run",
     .options = [](BlockStoreOptions& o) { o.fieldsFromList = false; },
     .steps = {[](StoreSession& s) {
                 s.Window().SetBlockMode(true);
                 s.Window().DefineField(1, 4, 6, Protected());
                 PutText(s, 4, 0, u"012345");
                 PutText(s, 4, 7, u"789");
                 // The run is columns 0 to 5, so the 5 drops out at its end and the protected
                 // field from column 6 on keeps its place.
                 s.Window().InsertChar(4, 2, u'+', 0, false);
                 EXPECT_EQ(MemoryRow(s.Memory(), 4), "01+234 789") << "the run ends before the protected field";
               },
               [](StoreSession& s) {
                 s.Window().DeleteChar(4, 0, 0);
                 // Column 8 lies in the protected field, so this insert must do nothing: the final
                 // row holds no exclamation mark.
                 s.Window().InsertChar(4, 8, u'!', 0, false);
               }},
     .expect = [](StoreSession& s) { EXPECT_EQ(MemoryRow(s.Memory(), 4), "1+234  789"); }},
    {.name = "outside block mode an insert shifts the row and its fields",
     .steps = {[](StoreSession& s) {
                 // Two starts are set so that a shift by one shows both outcomes: 20 moves to 21,
                 // while 79 has no column left to move to.
                 s.Window().DefineField(1, 6, 20, Unprotected());
                 s.Window().DefineField(1, 6, 79, Unprotected());
                 PutText(s, 6, 0, u"abcdef");
                 // With a 1 as the fourth argument the call must change nothing. The check finds a
                 // single dash and a field moved by one column, both the work of the next step's
                 // call with 0.
                 s.Window().InsertChar(6, 2, u'-', 1, false);
               },
               [](StoreSession& s) { s.Window().InsertChar(6, 2, u'-', 0, false); }},
     .expect =
         [](StoreSession& s) {
           EXPECT_EQ(MemoryRow(s.Memory(), 6), "ab-cdef");
           EXPECT_EQ(FieldStarts(s.Memory(), 1), (std::vector<CellPosition>{{6, 21}}))
               << "a start pushed past the last column goes";
           // The mark in the cell's flags has to move together with the start in the field list.
           EXPECT_EQ(s.Memory().Flags(6, 21) & kFlagFieldStart, kFlagFieldStart);
         }},
    {.name = "a deleted line with default fields 1 leaves the blanked bottom row its implicit field",
     .options = [](BlockStoreOptions& o) {
       o.defaultFields = 1;
       o.skipAttributeCell = false;
     },
     .steps = {[](StoreSession& s) {
                 PutText(s, 5, 0, u"five");
                 PutText(s, 6, 0, u"six");
                 PutText(s, 23, 0, u"last");
               },
               [](StoreSession& s) { s.Window().DeleteLine(5); }},
     .expect =
         [](StoreSession& s) {
           // The rows below the deleted one, 6 to 23, each move up by one and leave row 23 blank.
           EXPECT_EQ(MemoryRow(s.Memory(), 5), "six");
           EXPECT_EQ(MemoryRow(s.Memory(), 22), "last");
           EXPECT_EQ(MemoryRow(s.Memory(), 23), "");
           // The rows that moved up had no fields, so the new bottom row's is the only one in the
           // list.
           ASSERT_EQ(FieldStarts(s.Memory(), 1), (std::vector<CellPosition>{{23, 0}}));
           const BlockField& field = *s.Memory().Fields().First(1);
           EXPECT_TRUE(field.implicit && field.isProtected);
           // The implicit field covers the row and not just its first cell.
           EXPECT_TRUE(s.Memory().IsProtected(23, 40));
         }},
    {.name = "lines in block mode drop the fields of the row they push out or delete",
     .steps = {[](StoreSession& s) {
                 s.Window().SetBlockMode(true);
                 s.Window().DefineField(1, 3, 0, Unprotected());
                 s.Window().DefineField(1, 4, 0, Protected());
                 s.Window().DefineField(1, 23, 0, Unprotected());
                 PutText(s, 4, 1, u"four");
                 // The rows from 2 on move down by one: the fields at rows 3 and 4 go to 4 and 5,
                 // and the one at row 23 is pushed out.
                 s.Window().InsertLine(2);
               },
               [](StoreSession& s) {
                 EXPECT_EQ(FieldStarts(s.Memory(), 1), (std::vector<CellPosition>{{4, 0}, {5, 0}}));
                 EXPECT_EQ(MemoryRow(s.Memory(), 5), " four");
                 // Drops the unprotected field at row 4 and brings the protected one from row 5 up
                 // into its place.
                 s.Window().DeleteLine(4);
               }},
     .expect =
         [](StoreSession& s) {
           EXPECT_EQ(FieldStarts(s.Memory(), 1), (std::vector<CellPosition>{{4, 0}}));
           EXPECT_EQ(MemoryRow(s.Memory(), 4), " four");
           // Both fields stood at the start of their rows, so the position alone does not tell
           // them apart. The protection shows that the right one is left.
           EXPECT_TRUE(s.Memory().IsProtected(4, 10));
         }},
    {.name = "an overwrite keeps the cursor and stops at a protected cell in block mode",
     .steps = {[](StoreSession& s) {
                 s.Window().MoveCursor(8, 4, true);
                 s.Window().OverwriteChar(u'O');
                 EXPECT_EQ(s.Window().Cursor(), (CellPosition{8, 4}));
                 s.Window().SetBlockMode(true);
                 // Protects the single cell through its flags, with no field defined. The O
                 // already there must survive the P.
                 s.Memory().SetFlags(8, 4, kFlagProtectedField | kFlagProtected, kFlagProtectedField | kFlagProtected);
                 s.Window().OverwriteChar(u'P');
               }},
     .expect = [](StoreSession& s) { EXPECT_EQ(MemoryRow(s.Memory(), 8), "    O"); }},
    {.name = "the current attribute and an attribute cell at the cursor run to the next field start",
     .steps = {[](StoreSession& s) {
                 // Marks a field start in the middle of row 2, the place where both attribute runs
                 // below have to stop.
                 s.Memory().MarkField(2, 40, 23, 79, 0);
                 s.Window().SetCurrentAttribute({kCellReverse, 0, 15});
               },
               [](StoreSession& s) {
                 s.Window().MoveCursor(1, 10, true);
                 // The attribute runs from row 1, column 10 up to the field start. Cells before
                 // it, such as row 0, column 5, keep the reverse attribute set first.
                 s.Window().PutAttributeAtCursor({kCellUnderline | kCellBlink, 0, 15});
               }},
     .expect =
         [](StoreSession& s) {
           const BlockMemory& m = s.Memory();
           EXPECT_EQ(m.Attribute(0, 5).flags, kCellReverse);
           // The attribute cell drops the underline and keeps the blink, while the cells it
           // governs take both.
           EXPECT_EQ(m.Attribute(1, 10).flags, kCellBlink) << "the attribute cell without the field-mask bits";
           EXPECT_EQ(m.Flags(1, 10) & kFlagAttributeCell, kFlagAttributeCell);
           // Column 39 is the last cell before the field start and column 40 the first one that
           // must stay untouched.
           EXPECT_EQ(m.Attribute(2, 39).flags, kCellUnderline | kCellBlink);
           EXPECT_EQ(m.Attribute(2, 40).flags, 0u);
           // Putting an attribute cell does not change the window's current attribute.
           EXPECT_EQ(s.Window().CurrentAttribute().flags, kCellReverse);
         }},
    {.name = "a propagation from a column left of the window starts at its first column",
     .steps = {[](StoreSession& s) { s.Window().ApplyAttributes({kCellBlink, 0, 15}, 3, -1, 0, true); }},
     .expect =
         [](StoreSession& s) {
           // Counted on through the memory, one cell before row 3 would be this one, the last of
           // row 2. The propagation must not reach back to it.
           EXPECT_EQ(s.Memory().Attribute(2, 79).flags, 0u);
           EXPECT_EQ(s.Memory().Attribute(3, 0).flags, kCellBlink);
         }},
    {.name = "an attribute with field-mask bits keeps the current attribute's high flags in its cell",
     .steps = {[](StoreSession& s) {
                 // The current attribute has one high flag and the dim flag, so the check can show
                 // that only the high one gets into the cell.
                 s.Window().SetCurrentAttribute({0x00010000u | kCellDim, 0, 15});
                 // The cell is expected to lose the underline, keep the reverse and gain the
                 // current attribute's high flag.
                 s.Window().PutAttributeAt({kCellUnderline | kCellReverse, 0, 15}, 7, 7);
               }},
     .expect = [](StoreSession& s) { EXPECT_EQ(s.Memory().Attribute(7, 7).flags, 0x00010000u | kCellReverse); }},
    {.name = "clearing the memory with default fields 2 leaves one implicit tab-stop field over the page",
     .steps = {[](StoreSession& s) {
                 s.Window().DefineField(1, 3, 0, Unprotected());
                 // A field under a second page key, to show that the clear empties the other
                 // pages' fields as well.
                 s.Window().DefineField(2, 30, 0, Unprotected());
                 PutText(s, 9, 9, u"gone");
                 // Raised above 0 so that the return to 0 after the clear is visible.
                 s.Memory().SetRowsInUse(30);
               },
               [](StoreSession& s) { s.Window().ClearMemory(u' '); }},
     .expect =
         [](StoreSession& s) {
           EXPECT_TRUE(FieldStarts(s.Memory(), 2).empty());
           ASSERT_EQ(FieldStarts(s.Memory(), 1), (std::vector<CellPosition>{{0, 0}}));
           const BlockField& field = *s.Memory().Fields().First(1);
           EXPECT_TRUE(field.implicit && field.isProtected && field.tabStop);
           // The field ends with the memory's last cell, row 47, and not with the window's at row
           // 23.
           EXPECT_EQ(field.End(), (CellPosition{47, 79}));
           EXPECT_EQ(MemoryRow(s.Memory(), 9), "");
           EXPECT_EQ(s.Memory().RowsInUse(), 0);
         },
     .memoryRows = 48},
    {.name = "a memory scroll with default fields 1 gives the new rows their fields",
     .options = [](BlockStoreOptions& o) {
       o.defaultFields = 1;
       o.skipAttributeCell = false;
     },
     .steps = {[](StoreSession& s) {
                 PutText(s, 2, 0, u"two");
                 s.Window().DefineField(1, 2, 0, Unprotected());
                 // Row 2 goes to row 0 with its text and its field. The two rows filled in at the
                 // bottom, 22 and 23, get a field each.
                 s.Window().ScrollMemoryUp(2, u' ', kBlankAttr);
               }},
     .expect =
         [](StoreSession& s) {
           EXPECT_EQ(MemoryRow(s.Memory(), 0), "two");
           EXPECT_EQ(FieldStarts(s.Memory(), 1), (std::vector<CellPosition>{{0, 0}, {22, 0}, {23, 0}}));
         }},
};
INSTANTIATE_TEST_SUITE_P(Editing, EditingCases, ::testing::ValuesIn(kEditingCases), CaseName);

}  // namespace
}  // namespace ql::block::test

namespace ql::block::test {
namespace {

// The first field has four data cells, columns 1 to 4, so ABCD fills it exactly. With auto skip
// the cursor goes straight to column 21, the next unprotected field's first data cell. Without it
// the cursor waits at column 5 on the protected start, and the skip is made just before the next
// character is written.
TEST(CharacterEntry, FillingAFieldSkipsToTheNextUnprotectedFieldAtOnceOrWithTheNextCharacter) {
  struct Case {
    const char* name;
    bool autoSkip;
    CellPosition afterField;
    CellPosition afterNext;
  };
  const Case cases[] = {
      {"auto skip", true, {4, 21}, {4, 22}},
      {"the next character skips", false, {4, 5}, {4, 22}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StoreSession s([&](BlockStoreOptions& o) {
      o.autoSkip = c.autoSkip;
      o.hostUsesBufferAddress = false;
    });
    s.Window().SetBlockMode(true);
    s.Window().DefineField(1, 4, 0, Unprotected());
    s.Window().DefineField(1, 4, 5, Protected());
    s.Window().DefineField(1, 4, 20, Unprotected());
    s.Window().MoveCursor(4, 1, true);
    Write(s, u"ABCD");
    EXPECT_EQ(s.Window().Cursor(), c.afterField);
    // A pending skip is what tells the window, at the next character, that column 5 was reached by
    // filling the field.
    EXPECT_EQ(s.Window().PendingSkip(), !c.autoSkip);
    Write(s, u"E");
    EXPECT_EQ(s.Window().Cursor(), c.afterNext);
    // Both ways put the E in column 21, so they differ in when the cursor moves and not in where
    // the text goes.
    EXPECT_EQ(MemoryRow(s.Memory(), 4), " ABCD                E");
    EXPECT_EQ(Disagreement(s), "");
  }
}

// A character typed into a protected cell is refused where the host writes
// at the buffer address; the host's own character goes in.
TEST(CharacterEntry, AKeyboardCharacterIntoAProtectedCellIsRefusedAHostCharacterWritten) {
  StoreSession s;
  s.Window().SetBlockMode(true);
  s.Window().DefineField(1, 6, 0, Protected());
  s.Window().MoveCursor(6, 5, true);
  // Each entry pairs a write's result with the source of its character. Held by reference, since
  // more entries are added by the second Feed.
  auto& writes = s.Emulation().writes;
  s.Harness().Session().QueueInputChar(u'k');
  // Feeds no host data; it gives the emulation its turn to take the queued character.
  s.Harness().Feed("");
  ASSERT_EQ(writes.size(), 1u);
  EXPECT_EQ(writes[0], (std::pair<int32_t, int32_t>{kStoreRefused, EmulSession::kInputFromQueue}));
  EXPECT_EQ(s.Memory().Character(6, 5), u' ');
  s.Harness().Feed("h");
  ASSERT_EQ(writes.size(), 2u);
  EXPECT_EQ(writes[1], (std::pair<int32_t, int32_t>{kStoreOk, EmulSession::kInputFromHost}));
  // The refused character did not move the cursor, so the host's goes into the same cell.
  EXPECT_EQ(s.Memory().Character(6, 5), u'h');
  EXPECT_EQ(s.Harness().Char(6, 5), u'h');
  EXPECT_EQ(Disagreement(s), "");
}

TEST(CharacterEntry, TheBufferAddressTakesTheCharactersWhenTheWindowDoesNotWriteAtTheCursor) {
  StoreSession s;
  s.Window().SetWriteAtCursor(false);
  // Two cells before the end of the row, so the third character has to wrap to the start of row 3,
  // and the address ends one past it.
  s.Window().SetBufferAddress(2, 78);
  s.Harness().Feed("xyz");
  EXPECT_EQ(s.Memory().Character(2, 78), u'x');
  EXPECT_EQ(s.Memory().Character(2, 79), u'y');
  EXPECT_EQ(s.Memory().Character(3, 0), u'z');
  // The cursor takes no part in these writes and stays where it began.
  EXPECT_EQ(s.Window().Cursor(), (CellPosition{0, 0}));
  EXPECT_EQ(s.Window().BufferAddress(), (CellPosition{3, 1}));
  EXPECT_EQ(Disagreement(s), "");
}

TEST(CharacterEntry, TheLastCellWaitsOnThePendingPositionAndARefusedScrollLeavesTheCharacterUnwritten) {
  struct Case {
    const char* name;
    int32_t downWrapKind;
    int32_t second;
    std::string lastRow;
    std::string rowAbove;
  };
  const Case cases[] = {
      {"down kind 4 refuses the scroll", 4, kStoreUnwritten, std::string(79, ' ') + "a", ""},
      {"down kind 2 scrolls the memory", 2, kStoreOk, "b", std::string(79, ' ') + "a"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StoreSession s([&](BlockStoreOptions& o) {
      // Right wrap kind 1 lets the cursor wait at column 80 instead of wrapping as soon as the
      // last cell is filled.
      o.rightWrapKind = 1;
      o.downWrapKind = c.downWrapKind;
    });
    s.Window().MoveCursor(23, 79, true);
    EXPECT_EQ(s.Store().WriteChar(u'a', 0, 0), kStoreOk);
    // The last cell is written but nothing has scrolled yet; the scroll falls due with the next
    // character.
    EXPECT_EQ(s.Window().Cursor(), (CellPosition{23, 80}));
    // The waiting cursor needs a new row before the b can be written. Kind 4 refuses the scroll
    // and the b is dropped with the a still in place. Kind 2 moves the row with the a up to 22 and
    // writes the b at the start of row 23.
    EXPECT_EQ(s.Store().WriteChar(u'b', 0, 0), c.second);
    EXPECT_EQ(MemoryRow(s.Memory(), 23), c.lastRow);
    EXPECT_EQ(MemoryRow(s.Memory(), 22), c.rowAbove);
    EXPECT_EQ(Disagreement(s), "");
  }
}

// ---- fills and erasures ----------------------------------------------------------------

TEST(Erasing, FillsErasesAndClearsCoverWhatTheirModesSay) {
  struct Case {
    const char* name;
    std::function<void(BlockWindow&)> erase;
    std::vector<std::string> rows;  // rows 0 to 3 afterwards
  };
  // A region is a run of cells and not a rectangle: from row 1, column 2 to row 2, column 3 it
  // takes the rest of row 1 and the first four cells of row 2. With the scroll asked for, Erase
  // first moves rows 2 and 3 up to 0 and 1, then fills its region.
  const Case cases[] = {
      {"fill a region", [](BlockWindow& w) { w.Fill(1, 2, 2, 3, u'.', kBlankAttr, 0); },
       {"abcdefgh", "ab" + std::string(78, '.'), "....efgh", "abcdefgh"}},
      {"a fill past the last column stays on its rows",
       [](BlockWindow& w) { w.Fill(1, 5, 1, 85, u'.', kBlankAttr, 0); },
       {"abcdefgh", "abcde" + std::string(75, '.'), "abcdefgh", "abcdefgh"}},
      {"erase a region", [](BlockWindow& w) { w.Erase(1, 6, 1, 7, u' ', kBlankAttr, false); },
       {"abcdefgh", "abcdef", "abcdefgh", "abcdefgh"}},
      {"erase whole rows", [](BlockWindow& w) {
         // Makes the erase take the whole row although it names only columns 6 and 7.
         w.SetRowErase(true);
         w.Erase(1, 6, 1, 7, u' ', kBlankAttr, false);
       },
       {"abcdefgh", "", "abcdefgh", "abcdefgh"}},
      {"erase after scrolling up by the start row", [](BlockWindow& w) { w.Erase(2, 0, 2, 3, u'-', kBlankAttr, true); },
       {"abcdefgh", "abcdefgh", "----", ""}},
      {"erase the line's rest", [](BlockWindow& w) {
         w.MoveCursor(1, 5, true);
         w.EraseLine(2, u' ', kBlankAttr, 0);
       },
       {"abcdefgh", "abcde", "abcdefgh", "abcdefgh"}},
      {"erase the line's start", [](BlockWindow& w) {
         // Mode 1 takes in the cursor's own cell: columns 0 to 5 go, which leaves six blanks
         // before the g.
         w.MoveCursor(1, 5, true);
         w.EraseLine(1, u' ', kBlankAttr, 0);
       },
       {"abcdefgh", "      gh", "abcdefgh", "abcdefgh"}},
      {"erase the whole line", [](BlockWindow& w) {
         w.MoveCursor(1, 5, true);
         w.EraseLine(0, u' ', kBlankAttr, 0);
       },
       {"abcdefgh", "", "abcdefgh", "abcdefgh"}},
      {"erase line mode 3 does nothing", [](BlockWindow& w) { w.EraseLine(3, u' ', kBlankAttr, 0); },
       {"abcdefgh", "abcdefgh", "abcdefgh", "abcdefgh"}},
      {"erase the display up to the cursor", [](BlockWindow& w) {
         // Row 0 goes whole and row 1 up to and including column 2.
         w.MoveCursor(1, 2, true);
         w.EraseDisplay(1, u' ', kBlankAttr, 0);
       },
       {"", "   defgh", "abcdefgh", "abcdefgh"}},
      {"erase the display from the cursor", [](BlockWindow& w) {
         // Mode 2 starts with the cursor's cell, so only columns 0 and 1 of row 2 stay, and the
         // rows below are emptied.
         w.MoveCursor(2, 2, true);
         w.EraseDisplay(2, u' ', kBlankAttr, 0);
       },
       {"abcdefgh", "abcdefgh", "ab", ""}},
      {"erase the display's first cell", [](BlockWindow& w) { w.EraseDisplay(3, u' ', kBlankAttr, 0); },
       {" bcdefgh", "abcdefgh", "abcdefgh", "abcdefgh"}},
      {"clear the screen up to the cursor", [](BlockWindow& w) {
         w.MoveCursor(1, 1, true);
         w.ClearScreen(1, u' ', kBlankAttr);
       },
       {"", "  cdefgh", "abcdefgh", "abcdefgh"}},
      {"clear the screen from the cursor", [](BlockWindow& w) {
         w.MoveCursor(3, 4, true);
         w.ClearScreen(2, u' ', kBlankAttr);
       },
       {"abcdefgh", "abcdefgh", "abcdefgh", "abcd"}},
      {"clear the whole screen", [](BlockWindow& w) { w.ClearScreen(0, u' ', kBlankAttr); }, {"", "", "", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StoreSession s;
    // Equal rows on all four lines, so text erased too far shows as clearly as text left behind.
    for (int32_t row = 0; row < 4; ++row) PutText(s, row, 0, u"abcdefgh");
    c.erase(s.Window());
    std::vector<std::string> rows;
    for (int32_t row = 0; row < 4; ++row) rows.push_back(MemoryRow(s.Memory(), row));
    EXPECT_EQ(rows, c.rows);
    EXPECT_EQ(Disagreement(s), "");
  }
}

TEST(Erasing, InBlockModeFillsAndFieldErasesKeepToTheirField) {
  StoreSession s;
  BlockWindow& w = s.Window();
  w.SetBlockMode(true);
  w.DefineField(1, 2, 0, Unprotected(kCellUnderline));
  w.DefineField(1, 2, 10, Protected());
  w.DefineField(1, 2, 20, Unprotected());
  PutText(s, 2, 1, u"AAAAAAAAA");
  PutText(s, 2, 11, u"PPPPPPPPP");
  PutText(s, 2, 21, u"BBBBB");
  // The range runs across all three fields. The start cells of the two unprotected fields, columns
  // 0 and 20, are filled too, while the protected field keeps its start cell at column 10 and its
  // text.
  w.Fill(2, 0, 2, 30, u'.', kBlankAttr, kFillUnprotected);
  EXPECT_EQ(MemoryRow(s.Memory(), 2), ".......... PPPPPPPPP...........") << "only unprotected cells";
  w.MoveCursor(2, 4, true);
  // In block mode the rest of the line ends with the field: columns 4 to 9 are erased and not the
  // cells up to column 79.
  w.EraseLine(2, u'_', kBlankAttr, 0);
  EXPECT_EQ(MemoryRow(s.Memory(), 2), "....______ PPPPPPPPP...........") << "to the field's end";
  w.MoveCursor(2, 0, true);
  // Erases the field at the cursor, columns 0 to 9, and leaves the dots in the other unprotected
  // field.
  w.EraseField(0, u' ', kBlankAttr, 0);
  EXPECT_EQ(MemoryRow(s.Memory(), 2), "           PPPPPPPPP...........");
  EXPECT_EQ(Disagreement(s), "");
}

TEST(Erasing, EraseDisplayCopiesWholeWindowRowsToTheHistoryWithClearToHistory) {
  // Holds the configuration files the cases write, and so has to outlive every session made in the
  // loop.
  ql::testing::TempHome home;
  struct Case {
    const char* name;
    const char* configuration;
    int32_t mode;
    CellPosition cursor;
    size_t copied;
    int32_t memoryRows = 24;
  };
  // An empty configuration copies, so ClearToHistory is on unless it is set to 0. From row 20,
  // column 0 the four rows 20 to 23 are copied; from column 5 none are, not even the whole rows
  // below. Erasing to the memory's end copies only where the memory has no more rows than the
  // window.
  const Case cases[] = {
      {"mode 0 with ClearToHistory", "", 0, {0, 0}, 24},
      {"mode 0 with ClearToHistory=0", "[Display]\nClearToHistory=0\n", 0, {0, 0}, 0},
      {"mode 2 from a row's start", "", 2, {20, 0}, 4},
      {"mode 2 from mid-row", "", 2, {20, 5}, 0},
      {"mode 0 to the end of a memory of the window's rows", "", kEraseToMemoryEnd, {0, 0}, 24},
      {"mode 0 to the end of a taller memory", "", kEraseToMemoryEnd, {0, 0}, 0, 48},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StoreSession s;
    s.Layout(BlockStoreOptions{}, 24, 80, c.memoryRows);
    s.Harness().Kernel().Display().EnableHistory(true);
    s.Store().SetConfigurationFile(ql::Utf8ToUtf16(home.WriteFile("session.qlc", c.configuration)));
    // Each row carries its number, so the history's first and last entries tell which rows were
    // copied.
    for (int32_t row = 0; row < 24; ++row) PutText(s, row, 0, u"row " + ql::Utf8ToUtf16(std::to_string(row)));
    s.Window().MoveCursor(c.cursor.row, c.cursor.column, true);
    s.Window().EraseDisplay(c.mode, u' ', kBlankAttr, 0);
    const std::vector<std::string> history = HistoryRows(s);
    ASSERT_EQ(history.size(), c.copied);
    // Several cases copy nothing, and back() must not be called on an empty vector.
    if (c.copied) {
      EXPECT_EQ(history.back(), "row 23");
    }
    // With four rows copied the first would be row 20, so row 0 is expected only for a full
    // window.
    if (c.copied == 24) {
      EXPECT_EQ(history.front(), "row 0");
    }
    // The erase itself happens in every case, whether or not rows were copied.
    EXPECT_EQ(MemoryRow(s.Memory(), 23), "");
    EXPECT_EQ(Disagreement(s), "");
  }
}

// The window shown once, at the origin, leaves the same memory, display,
// cursor and history as the clear and then the Home that scrolls back.
TEST(Erasing, AClearToTheOriginEndsAsAClearThenAHomeToTheOrigin) {
  struct Case {
    const char* name;
    int32_t windowTop;
  };
  const Case cases[] = {{"a window at the origin", 0}, {"a window scrolled down the memory", 13}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Two sessions are set up alike. One makes the single call, the other the two calls whose
    // outcome it has to match.
    StoreSession once;
    StoreSession twice;
    for (StoreSession* s : {&once, &twice}) {
      s->Layout(BlockStoreOptions{}, 24, 80, 48);
      s->Harness().Kernel().Display().EnableHistory(true);
      // Fills the rows beyond the window as well, so that any left uncleared would show up in the
      // comparison.
      for (int32_t row = 0; row < 48; ++row) PutText(*s, row, 0, u"row " + ql::Utf8ToUtf16(std::to_string(row)));
      // With the top at 13 the Home below really has to move the window; at 0 it has nothing to
      // scroll.
      s->Window().ScrollTo(c.windowTop, 0);
      // Differs from the blank attribute, so that a cell given the wrong one of the two can be
      // told apart.
      s->Window().SetCurrentAttribute({kCellUnderline, 3, 4});
      s->Window().MoveCursor(7, 9, true);
    }
    once.Window().ClearMemoryToOrigin(u'.');
    twice.Window().ClearScreen(0, u'.', kBlankAttr);
    twice.Window().Home(6);
    EXPECT_EQ(once.Window().MemoryTop(), 0);
    EXPECT_EQ(SessionDifferences(once, twice), "");
    // The history takes the window's 24 rows, not the memory's 48.
    EXPECT_EQ(HistoryRows(once).size(), 24u);
    EXPECT_EQ(HistoryRows(once), HistoryRows(twice));
    EXPECT_EQ(FieldStarts(once.Memory(), 1), FieldStarts(twice.Memory(), 1));
    // The page's implicit field starts at the memory's origin.
    ASSERT_FALSE(FieldStarts(once.Memory(), 1).empty());
    EXPECT_EQ(FieldStarts(once.Memory(), 1).front(), (CellPosition{0, 0}));
    EXPECT_EQ(Disagreement(once), "");
  }
}

// ---- the move off an attribute cell -------------------------------------------------------

TEST(FieldStarts, LeavingAnAttributeCellGoesToItsFieldsDataOrAnEarlierUnprotectedFields) {
  struct Case {
    const char* name;
    CellPosition from;
    CellPosition to;
  };
  // From the protected start at column 30 the cursor goes back to the unprotected field's first
  // data cell, column 11, and not on to a later field. The last two cases have nowhere to go and
  // leave the cursor alone.
  const Case cases[] = {
      {"an unprotected field's attribute cell", {2, 10}, {2, 11}},
      {"a protected field's attribute cell", {2, 30}, {2, 11}},
      {"a cell that starts no field", {2, 12}, {0, 0}},
      {"the first field protected, nothing earlier", {2, 0}, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StoreSession s;
    s.Window().SetBlockMode(true);
    s.Window().DefineField(1, 2, 0, Protected());
    s.Window().DefineField(1, 2, 10, Unprotected());
    s.Window().DefineField(1, 2, 30, Protected());
    // Makes 0, 0 in the table mean that the cursor was not moved.
    s.Window().MoveCursor(0, 0, true);
    s.Window().LeaveFieldStart(c.from.row, c.from.column);
    EXPECT_EQ(s.Window().Cursor(), c.to);
  }
}

// ---- an attribute cell over an erased cell ----------------------------------------------------

// PutErasedAttributeAt against the cell filled in the erased attribute
// (Fill's one-cell step) and PutAttributeAt after it: on a plain cell, the
// start of a one-cell host field (which goes, lying within the cell), a
// cell a text run and a spread just covered, the window's last cell (the
// memory's, a fill to it held), and one past the last column, where the
// erased cell is the next row's first and the attribute cell is held to
// the last column.
TEST(ErasedAttributeCells, LeaveWhatAFillOfTheCellAndAnAttributeCellLeave) {
  const CellPosition positions[] = {{5, 10}, {3, 20}, {7, 4}, {23, 79}, {9, 80}};
  const CellAttr attribute{kCellReverse, 3, 1};
  const CellAttr erased{kCellUnderline, 5, 6};
  // Both ways must end alike whether attribute spreads are carried out at once or held until the
  // store settles.
  for (const bool holding : {false, true}) {
    for (const CellPosition at : positions) {
      StoreSession twoSteps;
      StoreSession oneStep;
      for (StoreSession* s : {&twoSteps, &oneStep}) {
        s->Store().SetHoldSpreads(holding);
        s->Window().ClearMemory(u' ');
        // The second field starts at the very next column, which leaves this one a single cell
        // long, the second position's.
        s->Window().DefineField(1, 3, 20, Unprotected(kCellBlink));
        s->Window().DefineField(1, 3, 21, Unprotected());
        s->Window().MoveCursor(7, 0, true);
        // The spread from this attribute cell and the eight characters written next both cover
        // column 4 of row 7, the third position.
        s->Window().PutAttributeAtCursor({kCellUnderline, 2, 4});
        s->Window().WriteText(u"run over", 8, 0, 0);
      }
      BlockMemory& memory = twoSteps.Memory();
      // FillRows works on the memory's rows and columns, so the window's offset is added. The
      // calls that put attribute cells take window positions.
      const int32_t row = at.row + twoSteps.Window().MemoryTop();
      const int32_t column = at.column + twoSteps.Window().MemoryLeft();
      memory.FillRows(row, column, row, column, u' ', erased, false);
      twoSteps.Window().PutAttributeAt(attribute, at.row, at.column);
      oneStep.Window().PutErasedAttributeAt(attribute, erased, at.row, at.column);
      // Spreads still held would make the two sessions differ in form and not in outcome, so both
      // are settled before the comparison.
      twoSteps.Store().Settle();
      oneStep.Store().Settle();
      const std::string where = std::to_string(at.row) + ", " + std::to_string(at.column) + (holding ? " held" : "");
      EXPECT_EQ(SessionDifferences(oneStep, twoSteps), "") << where;
      EXPECT_EQ(FieldStarts(oneStep.Memory(), 1), FieldStarts(twoSteps.Memory(), 1)) << where;
      EXPECT_EQ(Disagreement(oneStep), "") << where;
    }
  }
}

// ---- the memory resized ----------------------------------------------------------------------

TEST(Resizing, AResizeClearsTheMemoryAndHomesTheCursorUnlessKept) {
  StoreSession s;
  s.Harness().Kernel().Display().EnableHistory(true);
  PutText(s, 0, 0, u"before");
  s.Window().MoveCursor(5, 5, true);
  // With the last argument true the contents stay while the memory grows to 48 rows.
  EXPECT_EQ(s.Store().ResizeMemory(48, 80, true), kStoreOk);
  EXPECT_EQ(MemoryRow(s.Memory(), 0), "before") << "kept";
  // With false the memory is cleared and the cursor homed, and the old text is found in the
  // history.
  EXPECT_EQ(s.Store().ResizeMemory(72, 80, false), kStoreOk);
  EXPECT_EQ(MemoryRow(s.Memory(), 0), "");
  EXPECT_EQ(s.Window().Cursor(), (CellPosition{0, 0}));
  EXPECT_EQ(HistoryRows(s).front(), "before");
  // Allows 6400 cells. The 100 rows of 80 asked for next are 8000, so the resize fails and the 72
  // rows stay.
  s.Memory().LimitCells(80 * 80);
  EXPECT_EQ(s.Store().ResizeMemory(100, 80, false), kStoreFailed);
  EXPECT_EQ(s.Memory().Rows(), 72);
  EXPECT_EQ(Disagreement(s), "");
  // A window over the rows a smaller memory no longer has comes back inside.
  s.Window().HomeDown();
  // The last 24 of 72 rows start at 48.
  EXPECT_EQ(s.Window().MemoryTop(), 48);
  // Rows 48 to 71 no longer exist in a memory of 30 rows, so the window is moved back to its last
  // 24, rows 6 to 29.
  EXPECT_EQ(s.Store().ResizeMemory(30, 80, true), kStoreOk);
  EXPECT_EQ(s.Window().MemoryTop(), 6);
  EXPECT_EQ(s.Window().MemoryBottom(), 29);
  EXPECT_EQ(Disagreement(s), "");
}

}  // namespace
}  // namespace ql::block::test
