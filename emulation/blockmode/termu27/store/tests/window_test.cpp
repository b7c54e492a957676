// The T27 window: its page, cursor and buffer-address moves with their
// wrap kinds, character searches and reading, and field navigation, each
// case on the test emulation with the display checked after every step.
#include <gtest/gtest.h>

#include "api/displaymessages.h"
#include "api/screenrecords.h"
#include "t27testing.h"

namespace ql::t27::test {
namespace {

// The table-driven half of the window tests: the class holds no state, and an entry of
// kWindowCases becomes one test through the suite instantiated below the table. An entry names its
// store options and page count where it needs them, then its steps, then what must hold at the
// end. Moves worth checking apart are separate steps, so that the display is compared between
// them. Sequences that need their own layout, a second session or a bare harness are plain tests
// after the table.
class WindowCase : public ::testing::TestWithParam<T27Case> {};

TEST_P(WindowCase, Holds) { RunCase(GetParam()); }

// Checks the window's cursor and the display's together. The window may hold a pending column one
// past the row, which the display has no cell for, so the column is limited to the last one: with
// 80 columns, {4, 80} in the window must show as {4, 79}.
void ExpectCursor(T27Session& s, CellPosition expected) {
  EXPECT_EQ(s.Window().Cursor(), expected);
  const int32_t column = std::min(expected.column, s.Memory().Columns() - 1);
  EXPECT_EQ(s.Harness().Cursor(), (std::pair<int32_t, int32_t>{expected.row, column})) << "the display cursor";
}

// Three unprotected fields on rows 2, 5 and 9 of a page, protected fields
// between them, and a protected lead.
void FormOfThree(T27Session& s, int32_t page) {
  // PlaceField takes the page and also a memory row, so the rows are offset by the page's first
  // row: 0 for page 1, and 24 for page 2 when a page has 24 rows.
  const int32_t top = (page - 1) * s.Memory().RowsPerPage();
  PlaceField(s, page, top, 0, kFieldProtected);
  // The field's start cell at column 10 holds its attribute, so navigation lands on column 11, and
  // the protected field at 31 follows directly on the end at 30. The cases below rely on these
  // columns.
  PlaceField(s, page, top + 2, 10, 0, kBlankAttr, {top + 2, 30});
  PlaceField(s, page, top + 2, 31, kFieldProtected);
  PlaceField(s, page, top + 5, 10, 0, kBlankAttr, {top + 5, 30});
  PlaceField(s, page, top + 5, 31, kFieldProtected);
  PlaceField(s, page, top + 9, 10, 0, kBlankAttr, {top + 9, 30});
  PlaceField(s, page, top + 9, 31, kFieldProtected | kFieldNeverMerged);
}

const T27Case kWindowCases[] = {
    {.name = "CursorDown kind 3 on the last row wraps to the page's top row",
     .steps = {[](T27Session& s) { s.Window().MoveCursor(23, 7, false); },
               [](T27Session& s) { EXPECT_FALSE(s.Window().CursorDown(1, kWrapRound)); }},
     .expect = [](T27Session& s) { ExpectCursor(s, {0, 7}); }},
    {.name = "CursorDown kind 2 on the last row stays and fails",
     .steps = {[](T27Session& s) { s.Window().MoveCursor(23, 7, false); },
               [](T27Session& s) { EXPECT_TRUE(s.Window().CursorDown(1, kWrapScrollAlso)); }},
     .expect = [](T27Session& s) { ExpectCursor(s, {23, 7}); }},
    {.name = "CursorDown in block mode stops at the page's last row",
     .steps = {[](T27Session& s) {
       // Five rows down from row 22 would be row 27. Block mode limits the move to row 23 even
       // with the scrolling kind, so the page's contents stay where they are.
       s.Window().SetBlockMode(true);
       s.Window().MoveCursor(22, 3, false);
       s.Window().CursorDown(5, kWrapScroll);
     }},
     .expect = [](T27Session& s) { ExpectCursor(s, {23, 3}); }},
    {.name = "CursorUp in block mode stops at the page's first row",
     .steps = {[](T27Session& s) {
       // The wrapping kind is passed on purpose: from row 1, five rows up would come round to the
       // page's end, but in block mode the move stops at row 0.
       s.Window().SetBlockMode(true);
       s.Window().MoveCursor(1, 3, false);
       s.Window().CursorUp(5, kWrapRound);
     }},
     .expect = [](T27Session& s) { ExpectCursor(s, {0, 3}); }},
    {.name = "CursorUp kind 0 at the page's first row keeps the row",
     .steps = {[](T27Session& s) {
       s.Window().MoveCursor(0, 9, false);
       s.Window().CursorUp(1, kWrapScroll);
     }},
     .expect = [](T27Session& s) { ExpectCursor(s, {0, 9}); }},
    {.name = "CursorDown scrolls the band inside a page taller than the window",
     .steps = {[](T27Session& s) {
                 // The text goes to memory row 12, just below a window of 12 rows, before the
                 // window is made smaller. Moving down from window row 11 must shift the view by
                 // one, so that row 11 then shows memory row 11 + 1 = 12.
                 PutText(s, 12, 0, u"ROW 12");
                 s.Window().Reshape(12, 80, 1);
                 s.Window().MoveCursor(11, 0, false);
               },
               [](T27Session& s) { EXPECT_FALSE(s.Window().CursorDown(1, kWrapScroll)); }},
     .expect =
         [](T27Session& s) {
           ExpectCursor(s, {11, 0});
           EXPECT_EQ(s.Window().ScrollOffset(), 1);
           EXPECT_EQ(s.Harness().Line(11), "ROW 12");
         }},
    {.name = "HomeDown on a page taller than the window shows its last rows",
     .steps = {[](T27Session& s) {
                 // A page of 24 rows in a window of 12 has its last view at offset 24 - 12 = 12.
                 // The cursor's window row 11 is then memory row 11 + 12 = 23, where the text was
                 // put.
                 PutText(s, 23, 0, u"LAST ROW");
                 s.Window().Reshape(12, 80, 1);
               },
               [](T27Session& s) { s.Window().HomeDown(); }},
     .expect =
         [](T27Session& s) {
           ExpectCursor(s, {11, 0});
           EXPECT_EQ(s.Window().ScrollOffset(), 12);
           EXPECT_EQ(s.Harness().Line(11), "LAST ROW");
           EXPECT_EQ(s.Window().CursorMemoryRow(), 23);
         }},
    {.name = "CursorRight kind 3 from the last column goes to the next row",
     .steps = {[](T27Session& s) {
       s.Window().MoveCursor(4, 79, false);
       // The first kind governs the column's edge and the second the row's. Here both wrap, and
       // row 4 has a row below it, so the second does not come into play.
       EXPECT_FALSE(s.Window().CursorRight(1, kWrapRound, kWrapRound));
     }},
     .expect = [](T27Session& s) { ExpectCursor(s, {5, 0}); }},
    {.name = "CursorRight kind 1 keeps the pending column, then wraps",
     .options = [](BlockStoreOptions& o) { o.rightWrapKind = kWrapPending; },
     .steps = {[](T27Session& s) {
                 // The first move leaves the cursor on column 80, past the row's end, without
                 // changing rows. The second one resolves the pending column and ends at the start
                 // of row 5.
                 s.Window().MoveCursor(4, 79, false);
                 s.Window().CursorRight(1, kWrapPending, kWrapScroll);
                 ExpectCursor(s, {4, 80});
               },
               [](T27Session& s) { s.Window().CursorRight(1, kWrapPending, kWrapScroll); }},
     .expect = [](T27Session& s) { ExpectCursor(s, {5, 0}); }},
    {.name = "CursorLeft kind 3 from column 0 goes to the row above",
     .steps = {[](T27Session& s) {
       s.Window().MoveCursor(4, 0, false);
       s.Window().CursorLeft(1, kWrapRound, kWrapRound);
     }},
     .expect = [](T27Session& s) { ExpectCursor(s, {3, 79}); }},
    {.name = "Home keeps the row",
     .steps = {[](T27Session& s) {
       s.Window().MoveCursor(5, 40, false);
       s.Window().Home();
     }},
     .expect = [](T27Session& s) { ExpectCursor(s, {5, 0}); }},
    {.name = "Home on a form leaves the protected field at the row's start",
     .steps = {[](T27Session& s) {
                 // The page is listed among the forms pages before block mode is set and the
                 // fields are placed. Home then aims for column 0, finds it in the protected field
                 // over columns 0 to 9, and goes on to column 11, the first cell after the next
                 // field's attribute cell.
                 s.Emulation().formsPages = {1};
                 s.Window().SetBlockMode(true);
                 PlaceField(s, 1, 5, 0, kFieldProtected, kBlankAttr, {5, 9});
                 PlaceField(s, 1, 5, 10, 0);
                 s.Window().MoveCursor(5, 40, false);
               },
               [](T27Session& s) { s.Window().Home(); }},
     .expect = [](T27Session& s) { ExpectCursor(s, {5, 11}); }},
    {.name = "SelectPage 2 shows memory rows 24 to 47 and the page's fields",
     .steps = {[](T27Session& s) {
                 PutText(s, 24, 0, u"PAGE TWO TOP");
                 PutText(s, 47, 0, u"PAGE TWO BOTTOM");
                 // Cleared here so that the expectation below counts the messages of SelectPage
                 // alone and can ask for exactly one.
                 s.Harness().Kernel().ClearMessages();
               },
               [](T27Session& s) { s.Window().SelectPage(2, 0); }},
     .expect =
         [](T27Session& s) {
           EXPECT_EQ(s.Harness().Line(0), "PAGE TWO TOP");
           EXPECT_EQ(s.Harness().Line(23), "PAGE TWO BOTTOM");
           // PageTop and PageBottom are memory rows: page 2 of 24 rows runs from 24 to 47. The
           // display's rows stay 0 to 23.
           EXPECT_EQ(s.Window().PageTop(), 24);
           EXPECT_EQ(s.Window().PageBottom(), 47);
           EXPECT_EQ(s.Window().Page(), 2);
           const auto& messages = s.Harness().KernelMessages();
           ASSERT_EQ(messages.size(), 1u);
           EXPECT_EQ(messages[0], (std::pair<uint32_t, WPARAM>{kDispMsgFieldMode, 1}));
           EXPECT_EQ(s.Harness().Kernel().Display().Fields().CurrentList(), 2) << "the page the message named";
         },
     .pages = 3},
    {.name = "a page outside the memory is not selected",
     .steps = {[](T27Session& s) { s.Window().SelectPage(4, 0); }},
     .expect = [](T27Session& s) { EXPECT_EQ(s.Window().Page(), 1); },
     .pages = 3},
    {.name = "NextField from the last unprotected field wraps to the page's first",
     .steps = {[](T27Session& s) {
                 FormOfThree(s, 1);
                 s.Window().SetBlockMode(true);
                 // The cursor stands in the third and last unprotected field. No unprotected field
                 // follows it on the page, so the search comes round to the one on row 2 and still
                 // answers 0.
                 s.Window().MoveCursor(9, 15, false);
               },
               [](T27Session& s) { EXPECT_EQ(s.Window().NextField(), 0); }},
     .expect = [](T27Session& s) { ExpectCursor(s, {2, 11}); }},
    {.name = "NextField and PreviousField walk the unprotected fields",
     .steps = {[](T27Session& s) {
                 FormOfThree(s, 1);
                 s.Window().MoveCursor(2, 11, false);
               },
               [](T27Session& s) { EXPECT_EQ(s.Window().NextField(), 0); },
               [](T27Session& s) {
                 // Checked in the middle of the walk: if NextField and PreviousField both did
                 // nothing, the final expectation at {2, 11} would hold as well.
                 ExpectCursor(s, {5, 11});
                 EXPECT_EQ(s.Window().PreviousField(), 0);
               }},
     .expect = [](T27Session& s) { ExpectCursor(s, {2, 11}); }},
    {.name = "NextField answers 20 when every field is protected",
     .steps = {[](T27Session& s) {
                 PlaceField(s, 1, 0, 0, kFieldProtected);
                 PlaceField(s, 1, 4, 0, kFieldProtected);
                 s.Window().MoveCursor(6, 2, false);
               },
               [](T27Session& s) { EXPECT_EQ(s.Window().NextField(), 20); }},
     .expect = [](T27Session& s) { ExpectCursor(s, {6, 2}); }},
    {.name = "NextField with the buffer address moves the buffer address",
     .steps = {[](T27Session& s) {
                 FormOfThree(s, 1);
                 // This switch decides which position the field moves act on. With it off,
                 // NextField starts from the buffer address and moves that, while the cursor stays
                 // at the origin.
                 s.Window().SetWriteAtCursor(false);
                 s.Window().SetBufferAddress(2, 20);
               },
               [](T27Session& s) { EXPECT_EQ(s.Window().NextField(), 0); }},
     .expect =
         [](T27Session& s) {
           EXPECT_EQ(s.Window().BufferAddress(), (CellPosition{5, 11}));
           ExpectCursor(s, {0, 0});
         }},
    {.name = "NextField leaves a must-fill field only when it is full",
     .steps = {[](T27Session& s) {
                 FormOfThree(s, 1);
                 // FindAt gives a pointer to the live field, so the flag is set in the memory's
                 // own list. It is followed without a check because FormOfThree has just placed a
                 // field at row 2, column 10.
                 s.Memory().Fields().FindAt(1, 2, 10, true)->flags |= kFieldMustFill;
                 s.Window().MoveCursor(2, 11, false);
               },
               [](T27Session& s) { EXPECT_EQ(s.Window().NextField(), 11); },
               [](T27Session& s) {
                 // The 21 letters cover columns 10 to 30, the start cell included. Until then the
                 // move is refused with 11; once the field is full the same call answers 0.
                 PutText(s, 2, 10, std::u16string(21, u'F'));
                 EXPECT_EQ(s.Window().NextField(), 0);
               }},
     .expect = [](T27Session& s) { ExpectCursor(s, {5, 11}); }},
    {.name = "HomeField goes to the first unprotected field of a form",
     .steps = {[](T27Session& s) {
                 s.Emulation().formsPages = {1};
                 s.Window().SetBlockMode(true);
                 FormOfThree(s, 1);
                 s.Window().MoveCursor(20, 40, false);
               },
               [](T27Session& s) { s.Window().HomeField(); }},
     .expect = [](T27Session& s) { ExpectCursor(s, {2, 11}); }},
    {.name = "SkipToNextField without auto skip rings the bell",
     .options = [](BlockStoreOptions& o) { o.autoSkip = false; },
     .steps = {[](T27Session& s) {
       // With auto skip off the call answers false, leaves the cursor in its field and rings once.
       // The bell is the sign to the user that nothing moved.
       FormOfThree(s, 1);
       s.Window().MoveCursor(2, 11, false);
       EXPECT_FALSE(s.Window().SkipToNextField());
     }},
     .expect =
         [](T27Session& s) {
           EXPECT_EQ(s.Harness().Bells(), 1);
           ExpectCursor(s, {2, 11});
         }},
    {.name = "SkipProtectedAtCursor moves off a protected cell in block mode",
     .steps = {[](T27Session& s) {
                 FormOfThree(s, 1);
                 s.Window().SetBlockMode(true);
                 // Cell {3, 0} belongs to the protected field that starts at {2, 31} and runs up
                 // to the field on row 5, so the way forward leads to {5, 11}.
                 s.Window().MoveCursor(3, 0, false);
               },
               [](T27Session& s) { EXPECT_TRUE(s.Window().SkipProtectedAtCursor(1)); }},
     .expect = [](T27Session& s) { ExpectCursor(s, {5, 11}); }},
    {.name = "CursorToFieldStart and CursorToFieldEnd",
     .steps = {[](T27Session& s) {
                 FormOfThree(s, 1);
                 s.Window().CursorToFieldStart({5, 20});
                 ExpectCursor(s, {5, 11});
               },
               [](T27Session& s) {
                 // kNoPosition stands for the cursor's own place, {5, 11} after the step before,
                 // so this step depends on that one having run.
                 s.Window().CursorToFieldEnd(kNoPosition);
                 ExpectCursor(s, {5, 30});
               },
               [](T27Session& s) { s.Window().CursorToFieldStart({7, 40}); }},
     .expect = [](T27Session& s) { ExpectCursor(s, {5, 11}); }},
};

INSTANTIATE_TEST_SUITE_P(T27Window, WindowCase, ::testing::ValuesIn(kWindowCases), CaseName);

// The position is passed by reference: the character under it is read first and the position then
// steps back. At {0, 0} it goes round to the end of the whole memory, with two pages of 24 rows
// {47, 79}, and not to the end of the page.
TEST(T27Window, ReadCharBackwardAtTheOriginGoesToTheMemorysLastRow) {
  T27Session session;
  session.Layout(BlockStoreOptions{}, 24, 80, 2);
  PutText(session, 0, 0, u"Q");
  CellPosition at{0, 0};
  EXPECT_EQ(session.Window().ReadCharBackward(at), u'Q');
  EXPECT_EQ(at, (CellPosition{47, 79}));
  at = {3, 0};
  PutText(session, 3, 0, u"R");
  EXPECT_EQ(session.Window().ReadCharBackward(at), u'R');
  EXPECT_EQ(at, (CellPosition{2, 79}));
}

// Rows 0 to 23 and columns 0 to 79 are accepted with 0, anything outside is refused with 10. The
// steps below run in order on one address, so most of them start where the one before ended.
TEST(T27Window, TheBufferAddressKeepsToThePage) {
  T27Session session;
  BlockWindow& window = session.Window();
  EXPECT_EQ(window.SetBufferAddress(24, 0), 10);
  EXPECT_EQ(window.SetBufferAddress(0, 80), 10);
  EXPECT_EQ(window.SetBufferAddress(-1, 0), 10);
  EXPECT_EQ(window.SetBufferAddress(23, 79), 0);
  window.AdvanceBufferColumn(1, kWrapRound);
  EXPECT_EQ(window.BufferAddress(), (CellPosition{0, 0}));
  window.SetBufferAddress(23, 79);
  // The stopping kind holds the row at 23, yet the column has already gone round to 0. Compare the
  // wrapping kind above, which ends at {0, 0}.
  window.AdvanceBufferColumn(1, kWrapStop);
  EXPECT_EQ(window.BufferAddress(), (CellPosition{23, 0}));
  EXPECT_TRUE(window.AdvanceBufferRow(3, kWrapStop));
  window.SetBufferAddress(0, 0);
  window.BufferLeft(1, kWrapRound, kWrapRound);
  EXPECT_EQ(window.BufferAddress(), (CellPosition{23, 79}));
  window.BufferLeft(1, kWrapStop, kWrapStop);
  EXPECT_EQ(window.BufferAddress(), (CellPosition{23, 78}));
  window.SetBufferAddress(5, 79);
  // Two cells right from column 79: the first crosses to {6, 0}, the second reaches {6, 1}.
  EXPECT_FALSE(window.BufferRight(2, kWrapScroll, kWrapScroll));
  EXPECT_EQ(window.BufferAddress(), (CellPosition{6, 1}));
  // Unlike SetBufferAddress, this one never refuses these values but brings them to the nearest
  // edge: row 99 becomes 23 and column -4 becomes 0.
  window.SetBufferAddressClamped(99, -4);
  EXPECT_EQ(window.BufferAddress(), (CellPosition{23, 0}));
  window.BufferUp(1, kWrapScroll);
  EXPECT_EQ(window.BufferAddress(), (CellPosition{22, 0}));
  window.SetBufferAddress(0, 4);
  window.BufferUp(1, kWrapRound);
  EXPECT_EQ(window.BufferAddress(), (CellPosition{23, 4}));
}

// Answers are relative to the page: with page 2 selected, memory row 26 is found as row 26 - 24 =
// 2 and row 30 as row 6.
TEST(T27Window, FindCharSearchesThePageByScope) {
  T27Session session;
  session.Layout(BlockStoreOptions{}, 24, 80, 2);
  session.Window().SelectPage(2, 0);
  PutText(session, 26, 5, u"x");
  PutText(session, 30, 70, u"x");
  PutText(session, 50 - 2, 0, u"");
  BlockWindow& window = session.Window();
  EXPECT_EQ(window.FindChar(u'x', kFindFromPageStart), (CellPosition{2, 5}));
  EXPECT_EQ(window.FindChar(u'x', kFindFromSaved), (CellPosition{6, 70}));
  // The failed search leaves the saved position invalid, which makes the next search begin at the
  // page's start again.
  EXPECT_EQ(window.FindChar(u'x', kFindFromSaved), kNoPosition);
  EXPECT_EQ(window.FindChar(u'x', kFindFromSaved), (CellPosition{2, 5})) << "an invalid saved position starts over";
  window.MoveCursor(2, 5, false);
  // The cursor stands on an x itself, and the answer is the next one: the search begins after the
  // cursor's cell.
  EXPECT_EQ(window.FindChar(u'x', kFindFromCursor), (CellPosition{6, 70}));
  const FoundChar found = window.FindAnyChar(u"yzx", kFindFromPageStart);
  EXPECT_EQ(found.at, (CellPosition{2, 5}));
  EXPECT_EQ(found.character, u'x');
  EXPECT_EQ(window.FindAnyChar(u"#", kFindFromPageStart).character, -1);
  PutText(session, 0, 0, u"#");
  EXPECT_EQ(window.FindAnyChar(u"#", kFindFromPageStart).character, -1) << "page 1 lies before the page";
}

TEST(T27Window, SetBoundsTakesTheDisplaysAttributeFlags) {
  // The kernel's attribute has to be set in this callback, as the harness is built with it. Of
  // {underline, 3, 4} the store takes the flags and uses its own colours 0 and 15.
  testing::EmulationHarness harness(Descriptor(), [](testing::DisplayKernel& kernel) {
    kernel.windowAttribute = CellAttr{kCellUnderline, 3, 4};
  });
  BlockScreenBuffer& store = static_cast<TestT27Emulation&>(harness.Emulation()).Store();
  EXPECT_EQ(store.CurrentWindow()->CurrentAttribute(), (CellAttr{kCellUnderline, 0, 15}));
  EXPECT_TRUE(store.CurrentWindow()->WriteAtCursor()) << "the host writes at the buffer address";
}

TEST(T27Window, ShowCursorSetsTheDisplayCursorsVisibility) {
  T27Session session;
  CursorDetailsRecord details{};
  session.Window().ShowCursor(false);
  session.Store().Display().ReadCursorDetails(details);
  EXPECT_EQ(details.visible, 0);
  session.Window().ShowCursor(true);
  session.Store().Display().ReadCursorDetails(details);
  EXPECT_EQ(details.visible, 1);
}

TEST(T27Window, AFrozenDisplayTakesNoAttributeRuns) {
  T27Session session;
  BlockStoreOptions options;
  options.displayFrozen = true;
  session.Layout(options, 24, 80, 1);
  // The cell is changed in the memory and then both ways of showing it are called. The display's
  // cell must still be blank, so a frozen display may differ from the store.
  session.Memory().SetAttribute(3, 3, CellAttr{kCellReverse, 0, 15});
  session.Memory().ShowAttributes(3, 0, 3, 0, 10);
  session.Memory().ShowCellAttribute(3, 3, 3, 3);
  EXPECT_EQ(session.Harness().Attr(3, 3), kBlankAttr);
}

TEST(T27Window, FieldPositionsArePageRelative) {
  T27Session session;
  session.Layout(BlockStoreOptions{}, 24, 80, 2);
  session.Window().SelectPage(2, 0);
  // The start cell is the last of memory row 30, so the first cell of data is {31, 0}, which is
  // {7, 0} on page 2. IsFieldStart is asked about the start cell itself, {6, 79}.
  const BlockField* field = PlaceField(session, 2, 30, 79, 0, kBlankAttr, {31, 9});
  BlockWindow& window = session.Window();
  EXPECT_EQ(window.FieldStartPosition(field), (CellPosition{7, 0}));
  EXPECT_EQ(window.FieldEndPosition(field), (CellPosition{7, 9}));
  EXPECT_EQ(window.FieldStartPosition(nullptr), kNoPosition);
  EXPECT_TRUE(window.FieldsInView());
  EXPECT_TRUE(window.IsFieldStart({6, 79}));
  EXPECT_TRUE(window.IsInField({7, 3}));
  EXPECT_FALSE(window.IsInField({7, 10}));
  window.MoveCursor(7, 2, false);
  EXPECT_EQ(window.FieldAtCursor(), field);
  // Despite its name the answer is counted from the page's top: on page 2 the cursor's row 7 gives
  // 7, not 31.
  EXPECT_EQ(window.CursorMemoryRow(), 7);
}

}  // namespace
}  // namespace ql::t27::test
