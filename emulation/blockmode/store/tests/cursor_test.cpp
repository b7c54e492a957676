// The window's cursor, buffer address, tabs, scrolling through its memory
// and paging, each step shown on the real display model.
#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>
#include <utility>
#include <vector>

#include "blockstore/results.h"
#include "emulbase/emulsession.h"
#include "storetesting.h"

namespace ql::block::test {
namespace {

std::pair<int32_t, int32_t> At(int32_t row, int32_t column) { return {row, column}; }

// A case gives its steps and, where it has one, a final check. It sets memoryRows where the memory
// must be taller than the 24-row window.
class CursorCases : public ::testing::TestWithParam<StoreCase> {};
TEST_P(CursorCases, Hold) { RunCase(GetParam()); }

const StoreCase kCursorCases[] = {
    {.name = "cursor right kind 1 from the last column waits one past it, then wraps",
     .steps = {[](StoreSession& s) { s.Window().MoveCursor(5, 79, true); },
               [](StoreSession& s) {
                 // Column 80 is one past the last, a waiting place from which the next move wraps
                 // to row 6. The display has no such column, so its cursor is expected at 79.
                 EXPECT_FALSE(s.Window().CursorRight(1, 1, 2));
                 EXPECT_EQ(s.Window().Cursor(), (CellPosition{5, 80}));
                 EXPECT_EQ(s.Harness().Cursor(), At(5, 79)) << "the display cursor stays on the last column";
               },
               [](StoreSession& s) { s.Window().CursorRight(1, 1, 2); }},
     .expect =
         [](StoreSession& s) {
           EXPECT_EQ(s.Window().Cursor(), (CellPosition{6, 0}));
           EXPECT_EQ(s.Harness().Cursor(), At(6, 0));
         }},
    {.name = "cursor down kind 0 below a memory with no more rows scrolls the memory after the history copy",
     .steps = {[](StoreSession& s) {
                 // Switched on before the scroll, so that the row pushed off the top can be looked
                 // for in the history afterwards.
                 s.Harness().Kernel().Display().EnableHistory(true);
                 PutText(s, 0, 0, u"TOP");
                 PutText(s, 23, 0, u"BOTTOM");
                 s.Window().MoveCursor(23, 5, true);
               },
               [](StoreSession& s) { EXPECT_FALSE(s.Window().CursorDown(1, 0)); }},
     .expect =
         [](StoreSession& s) {
           EXPECT_EQ(HistoryRows(s), (std::vector<std::string>{"TOP"}));
           EXPECT_EQ(MemoryRow(s.Memory(), 22), "BOTTOM");
           EXPECT_EQ(MemoryRow(s.Memory(), 23), "");
           EXPECT_EQ(s.Harness().Line(22), "BOTTOM");
           EXPECT_EQ(s.Window().Cursor(), (CellPosition{23, 5}));
           // The memory has no row below the window, so its contents moved up and the window kept
           // its place. On a taller memory the same call moves the top instead.
           EXPECT_EQ(s.Window().MemoryTop(), 0);
         }},
    {.name = "cursor down kind 4 at the bottom leaves the rows unscrolled and says so",
     .steps = {[](StoreSession& s) {
                 PutText(s, 23, 0, u"BOTTOM");
                 s.Window().MoveCursor(23, 5, true);
                 // The true answer tells the caller that no room was made; kind 0 answers false
                 // after its scroll.
                 EXPECT_TRUE(s.Window().CursorDown(1, 4));
               }},
     .expect =
         [](StoreSession& s) {
           EXPECT_EQ(MemoryRow(s.Memory(), 23), "BOTTOM");
           EXPECT_EQ(s.Window().Cursor(), (CellPosition{23, 5}));
         }},
    {.name = "cursor down kind 0 on a taller memory moves the window down through it",
     .steps = {[](StoreSession& s) {
                 // Row 24 lies just below the window's rows 0 to 23, so a single step down brings
                 // it into the last line.
                 PutText(s, 24, 0, u"row 24");
                 s.Window().MoveCursor(23, 0, true);
                 EXPECT_FALSE(s.Window().CursorDown(1, 0));
               }},
     .expect =
         [](StoreSession& s) {
           EXPECT_EQ(s.Window().MemoryTop(), 1);
           // The rows in use now take in the row just shown: rows 0 to 24 are 25.
           EXPECT_EQ(s.Memory().RowsInUse(), 25);
           EXPECT_EQ(s.Harness().Line(23), "row 24");
         },
     .memoryRows = 48},
    {.name = "cursor up by the height plus one with kind 3 moves up one row",
     .steps = {[](StoreSession& s) {
                 s.Window().MoveCursor(5, 7, true);
                 // Whole heights drop out of the count: 25 is 24 and 1, so row 5 becomes 4. The
                 // next step's 49 is twice 24 and 1, and again moves one row.
                 s.Window().CursorUp(25, 3);
                 EXPECT_EQ(s.Window().Cursor(), (CellPosition{4, 7}));
               },
               [](StoreSession& s) { s.Window().CursorUp(2 * 24 + 1, 3); }},
     .expect = [](StoreSession& s) { EXPECT_EQ(s.Window().Cursor(), (CellPosition{3, 7})); }},
    {.name = "cursor up past the top with kind 3 wraps to the bottom, with kind 0 scrolls back",
     .steps = {[](StoreSession& s) {
                 // Leaves ten memory rows above the window, which the kind 0 half of the case
                 // needs in order to scroll back.
                 s.Window().ScrollTo(10, 0);
                 s.Window().MoveCursor(1, 0, true);
                 // Three up from row 1 is -2, which wraps in 24 rows to 22.
                 s.Window().CursorUp(3, 3);
                 EXPECT_EQ(s.Window().Cursor(), (CellPosition{22, 0}));
               },
               [](StoreSession& s) {
                 s.Window().MoveCursor(1, 0, true);
                 // One of the three rows is used up reaching row 0, and the other two scroll the
                 // window's top from 10 back to 8.
                 s.Window().CursorUp(3, 0);
               }},
     .expect =
         [](StoreSession& s) {
           EXPECT_EQ(s.Window().Cursor(), (CellPosition{0, 0}));
           EXPECT_EQ(s.Window().MemoryTop(), 8);
         },
     .memoryRows = 48},
    {.name = "page back on the first page answers false and repaints nothing",
     .steps = {[](StoreSession& s) {
                 // The mark goes to the display alone and not to the memory, so a repaint would
                 // wipe it out. Its survival shows that PageBack drew nothing.
                 s.Store().Screen().WriteChar(3, 3, u'#', kBlankAttr);
                 EXPECT_FALSE(s.Window().PageBack());
                 EXPECT_EQ(s.Harness().Char(3, 3), u'#');
                 // Wipes the mark, so the display shows the memory's contents again.
                 s.Window().RepaintAll();
               }},
     .memoryRows = 48},
    {.name = "paging goes as far as the rows in use and back",
     .steps = {[](StoreSession& s) {
                 PutText(s, 30, 0, u"row 30");
                 // A whole page forward would show rows 24 to 47, past the last row in use, 39.
                 // The window is held to rows 16 to 39, and a second page has nowhere to go.
                 s.Memory().SetRowsInUse(40);
                 EXPECT_TRUE(s.Window().PageForward());
                 EXPECT_EQ(s.Window().MemoryTop(), 16) << "the band ends at the last row in use";
                 EXPECT_FALSE(s.Window().PageForward());
               },
               [](StoreSession& s) {
                 EXPECT_EQ(s.Harness().Line(14), "row 30");
                 // A full page back from 16 would be -8, so the top is held at 0.
                 EXPECT_TRUE(s.Window().PageBack());
               }},
     .expect = [](StoreSession& s) { EXPECT_EQ(s.Window().MemoryTop(), 0); },
     .memoryRows = 72},
    {.name = "scrolling up through the memory stops at its end and back at its start",
     .steps = {[](StoreSession& s) {
                 PutText(s, 30, 0, u"row 30");
                 // Kind 0 is limited by the rows in use, and the text put at row 30 does not raise
                 // them.
                 EXPECT_EQ(s.Window().ScrollUp(5, 0), 0) << "no rows in use";
                 // Kind 2 is limited by the memory's 48 rows instead. Of the 24 below the window
                 // this takes 10, which leaves 14 for the next step's 50.
                 EXPECT_EQ(s.Window().ScrollUp(10, 2), 10);
                 EXPECT_EQ(s.Harness().Line(20), "row 30");
               },
               [](StoreSession& s) { EXPECT_EQ(s.Window().ScrollUp(50, 2), 14); },
               [](StoreSession& s) { EXPECT_EQ(s.Window().ScrollDown(30), 24); },
               [](StoreSession& s) { EXPECT_EQ(s.Window().ScrollDown(1), 0); }},
     .expect = [](StoreSession& s) { EXPECT_EQ(s.Window().MemoryTop(), 0); },
     .memoryRows = 48},
    {.name = "home down shows the memory's last rows, home kind 6 its first",
     .steps = {[](StoreSession& s) {
                 // The last window's worth of 48 rows starts at row 24, and the cursor goes to the
                 // start of its bottom row.
                 s.Window().HomeDown();
                 EXPECT_EQ(s.Window().MemoryTop(), 24);
                 EXPECT_EQ(s.Window().Cursor(), (CellPosition{23, 0}));
               },
               [](StoreSession& s) {
                 // Kind 0 leaves the window where it stands over the memory; kind 6 below takes it
                 // back to the memory's first row as well.
                 s.Window().Home(0);
                 EXPECT_EQ(s.Window().MemoryTop(), 24);
                 s.Window().Home(6);
               }},
     .expect =
         [](StoreSession& s) {
           EXPECT_EQ(s.Window().MemoryTop(), 0);
           EXPECT_EQ(s.Harness().Cursor(), At(0, 0));
         },
     .memoryRows = 48},
};
INSTANTIATE_TEST_SUITE_P(Cursor, CursorCases, ::testing::ValuesIn(kCursorCases), CaseName);

// Column 80 can be taken only with right wrap kind 1, and only exactly: 81 fails there too. A move
// that fails leaves the cursor where it was, while clamping pulls the position to the nearest cell
// and succeeds.
TEST(CursorMoves, MovingToTheColumnPastTheLastNeedsRightWrapKind1) {
  struct Case {
    const char* name;
    int32_t rightWrapKind;
    int32_t row;
    int32_t column;
    bool clamp;
    int32_t result;
    CellPosition cursor;
  };
  const Case cases[] = {
      {"column width with kind 1", 1, 4, 80, false, kStoreOk, {4, 80}},
      {"column width with kind 2", 2, 4, 80, false, kStoreFailed, {1, 1}},
      {"past the width with kind 1", 1, 4, 81, false, kStoreFailed, {1, 1}},
      {"a row below the window", 2, 24, 0, false, kStoreFailed, {1, 1}},
      {"a negative column", 2, 0, -1, false, kStoreFailed, {1, 1}},
      {"clamped", 1, 99, 99, true, kStoreOk, {23, 79}},
  };
  for (const Case& c : cases) {
    StoreSession s([&](BlockStoreOptions& o) { o.rightWrapKind = c.rightWrapKind; });
    // No case aims for this position, so finding the cursor still here means the move was refused.
    s.Window().MoveCursor(1, 1, false);
    EXPECT_EQ(s.Window().MoveCursor(c.row, c.column, c.clamp), c.result) << c.name;
    EXPECT_EQ(s.Window().Cursor(), c.cursor) << c.name;
    // A window cursor at column 80 shows on the display at 79.
    EXPECT_EQ(s.Harness().Cursor(), At(c.cursor.row, std::min(c.cursor.column, 79))) << c.name;
  }
}

// Held, the display's cursor stays put through the host's data (the test
// emulation does not settle at its end) and goes to the window's cursor
// when the store settles, when Screen() is used, or when holding stops;
// outside host data it moves at once, held or not.
TEST(CursorMoves, AHeldCursorWaitsForTheStoreToSettle) {
  StoreSession s([](BlockStoreOptions&) {});
  s.Store().SetHoldCursor(true);
  s.Window().MoveCursor(2, 3, true);
  EXPECT_EQ(s.Harness().Cursor(), At(2, 3)) << "outside host data";
  // Four characters of host data take the window's cursor from column 3 to 7, while the display's
  // cursor stays at 3.
  s.Harness().Feed("ABCD");
  EXPECT_EQ(s.Window().Cursor(), (CellPosition{2, 7}));
  EXPECT_EQ(s.Harness().Cursor(), At(2, 3)) << "held through the host's data";
  s.Store().Settle();
  EXPECT_EQ(s.Harness().Cursor(), At(2, 7)) << "settled";
  s.Harness().Feed("EF");
  // Called for its effect alone; the returned screen is not used.
  s.Store().Screen();
  EXPECT_EQ(s.Harness().Cursor(), At(2, 9)) << "settled by a use of the screen";
  s.Harness().Feed("G");
  s.Store().SetHoldCursor(false);
  EXPECT_EQ(s.Harness().Cursor(), At(2, 10)) << "shown when holding stops";
  // No Settle follows here, since with holding off the cursor must be shown without one.
  s.Harness().Feed("H");
  EXPECT_EQ(s.Harness().Cursor(), At(2, 11)) << "not held";
}

// The held cursor is the window's own until the window changes it without
// showing it: a resize that pulls the cursor inside, or a move made while
// the window is hidden, leaves the display's cursor where it was shown. The
// column is held inside the memory's columns as they were when it was
// noted: a memory made narrower, or dropped and made again, shows the noted
// cursor first.
TEST(CursorMoves, AHeldCursorStaysWhereItWasShownThroughAResizeOrAHide) {
  // Each change moves the window's cursor or leaves too few columns for it. Five columns end at
  // column 4, yet column 7, noted before the change, is what must be shown.
  const struct {
    const char* name;
    void (*change)(StoreSession&);
  } cases[] = {
      {"a resize to five columns", [](StoreSession& s) { s.Window().SetSize(24, 5); }},
      {"a hide, then a move",
       [](StoreSession& s) {
         s.Window().Hide();
         s.Window().MoveCursor(10, 10, true);
       }},
      {"the memory reallocated five columns wide",
       [](StoreSession& s) { s.Store().ResizeMemory(s.Store().Memory()->Rows(), 5, true); }},
      {"the memory made again five columns wide",
       [](StoreSession& s) { s.Store().SetMemorySize(s.Store().Memory()->Rows(), 5); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    StoreSession s([](BlockStoreOptions&) {});
    s.Store().SetHoldCursor(true);
    s.Window().MoveCursor(2, 3, true);
    // Leaves a cursor at column 7 that is noted but not yet shown, which is the state each change
    // has to respect.
    s.Harness().Feed("ABCD");
    c.change(s);
    s.Store().Settle();
    EXPECT_EQ(s.Harness().Cursor(), At(2, 7));
  }
}

TEST(CursorMoves, CursorLeftAndRightWrapByKind) {
  struct Case {
    const char* name;
    bool right;
    CellPosition from;
    int32_t count;
    int32_t kind;
    CellPosition to;
  };
  // Left by 3 from column 1 passes 0 and 79 to reach 78 on the row above. Left by 82 counts as 2
  // in a width of 80, so 10 becomes 8. Right by 3 from column 78 passes 79 and 0 to reach 1 on the
  // next row.
  const Case cases[] = {
      {"left kind 0 stops at column 0", false, {5, 2}, 4, 0, {5, 0}},
      {"left kind 3 wraps to the row above", false, {5, 0}, 1, 3, {4, 79}},
      {"left kind 1 wraps to the row above", false, {5, 1}, 3, 1, {4, 78}},
      {"left by the width and more counts modulo the width", false, {5, 10}, 82, 0, {5, 8}},
      {"right kind 2 wraps to the next row", true, {5, 78}, 3, 2, {6, 1}},
      {"right kind 3 on the last row scrolls the memory", true, {23, 79}, 1, 3, {23, 0}},
      {"right kind 4 stays on the last column", true, {5, 78}, 5, 4, {5, 79}},
      {"right by a count of 0 moves one", true, {5, 3}, 0, 2, {5, 4}},
  };
  for (const Case& c : cases) {
    StoreSession s;
    s.Window().MoveCursor(c.from.row, c.from.column, true);
    if (c.right)
      s.Window().CursorRight(c.count, c.kind, 2);
    else
      s.Window().CursorLeft(c.count, c.kind, 2);
    EXPECT_EQ(s.Window().Cursor(), c.to) << c.name;
    EXPECT_EQ(s.Harness().Cursor(), At(c.to.row, c.to.column)) << c.name;
    EXPECT_EQ(Disagreement(s), "") << c.name;
  }
}

TEST(CursorMoves, TabsGoToTheSessionsStopsAndWrapByKind) {
  struct Case {
    const char* name;
    std::vector<int32_t> stops;
    bool forward;
    int32_t column;
    int32_t kind;
    bool used;
    CellPosition to;
  };
  // Forward, the answer is true only where the cursor lands on a stop, so kinds 4 and 5 answer
  // false past the last stop although they move it. Backward, the same kinds answer true. A stop
  // at the cursor's own column does not count as the next one.
  const Case cases[] = {
      {"to the next stop", {8, 40}, true, 10, 2, true, {5, 40}},
      {"twice", {8, 40}, true, 0, 2, true, {5, 40}},
      {"past the last stop to the first on the next row", {8, 40}, true, 45, 2, true, {6, 8}},
      {"kind 4 without stops to the last column", {}, true, 10, 4, false, {5, 79}},
      {"kind 4 past the last stop to the last column", {8, 40}, true, 45, 4, false, {5, 79}},
      {"kind 5 past the last stop to the next row's start", {8, 40}, true, 45, 5, false, {6, 0}},
      {"kind 7 does nothing", {8, 40}, true, 45, 7, false, {5, 45}},
      {"without stops the cursor stays", {}, true, 10, 2, false, {5, 10}},
      {"a lone stop at the cursor is no other stop", {10}, true, 10, 2, false, {5, 10}},
      {"back to the previous stop", {8, 40}, false, 45, 2, true, {5, 40}},
      {"back before the first stop to the last on the row above", {8, 40}, false, 5, 2, true, {4, 40}},
      {"back kind 4 to column 0", {8, 40}, false, 5, 4, true, {5, 0}},
      {"back kind 5 to the row above's last column", {8, 40}, false, 5, 5, true, {4, 79}},
      {"back without stops does nothing", {}, false, 5, 4, false, {5, 5}},
  };
  for (const Case& c : cases) {
    StoreSession s;
    TabStops& tabs = s.Harness().Session().Tabs();
    // Removes whatever stops the session starts with, so that the case's own are the only ones.
    tabs.ClearAll();
    for (int32_t stop : c.stops) tabs.Set(stop);
    s.Window().MoveCursor(5, c.column, true);
    // The count hangs on the case's name, so renaming "twice" would change what it tests. Its two
    // tabs from column 0 go to 8 and then to 40.
    const int32_t count = std::string_view(c.name) == "twice" ? 2 : 1;
    const bool used = c.forward ? s.Window().Tab(count, c.kind, 2) : s.Window().BackTab(count, c.kind, 2);
    EXPECT_EQ(used, c.used) << c.name;
    EXPECT_EQ(s.Window().Cursor(), c.to) << c.name;
    EXPECT_EQ(s.Harness().Cursor(), At(c.to.row, c.to.column)) << c.name;
    EXPECT_EQ(Disagreement(s), "") << c.name;
  }
}

TEST(CursorMoves, TheBufferAddressWrapsRowsAndTheWindow) {
  StoreSession s;
  BlockWindow& w = s.Window();
  w.SetBufferAddress(3, 78);
  w.AdvanceBufferColumn(1);
  EXPECT_EQ(w.BufferAddress(), (CellPosition{3, 79}));
  w.AdvanceBufferColumn(0);
  EXPECT_EQ(w.BufferAddress(), (CellPosition{4, 0})) << "a count of 0 advances by one";
  w.SetBufferAddress(23, 79);
  // The cell after the window's last is its first, so the address wraps in both directions at
  // once.
  w.AdvanceBufferColumn(1);
  EXPECT_EQ(w.BufferAddress(), (CellPosition{0, 0}));
  // Running past the bottom goes to row 0, not to the remainder: 30 modulo 24 would give row 6.
  w.AdvanceBufferRow(30);
  EXPECT_EQ(w.BufferAddress(), (CellPosition{0, 0}));
  // Values outside the window are held to its nearest edge, row -4 to 0 and column 200 to 79.
  w.SetBufferAddress(-4, 200);
  EXPECT_EQ(w.BufferAddress(), (CellPosition{0, 79}));
  w.MoveCursor(4, 9, true);
  w.CarriageReturn();
  EXPECT_EQ(w.Cursor(), (CellPosition{4, 0}));
}

TEST(WindowGeometry, BoundsSizeAndTheSessionsDefaultAttribute) {
  StoreSession s;
  // Set before SetBounds, which is the call expected to take the session's answer over as the
  // current attribute.
  s.Harness().Kernel().windowAttribute = CellAttr{kCellDim, 3, 4};
  BlockWindow& w = s.Window();
  w.MoveCursor(5, 5, true);
  // Also homes the cursor, although row 5, column 5 would still lie inside the new bounds.
  w.SetBounds(0, 0, 11, 79);
  EXPECT_EQ(w.Height(), 12);
  EXPECT_EQ(w.Cursor(), (CellPosition{0, 0}));
  EXPECT_EQ(w.CurrentAttribute(), (CellAttr{kCellDim, 3, 4}));
  s.Harness().Kernel().windowAttribute.reset();
  w.SetBounds(0, 0, 23, 79);
  EXPECT_EQ(w.CurrentAttribute(), kBlankAttr) << "the mapped default without an answer";
  w.MoveCursor(20, 70, true);
  // Unlike SetBounds this keeps the cursor and only pulls it inside: 20, 70 becomes 9, 39 in a
  // window of 10 by 40.
  w.SetSize(10, 40);
  EXPECT_EQ(w.MemoryBottom(), 9);
  EXPECT_EQ(w.Cursor(), (CellPosition{9, 39}));
  // The columns stay those of the memory, not the window's new 40.
  EXPECT_EQ(w.Columns(), 80);
  char16_t text[4] = {};
  PutText(s, 2, 3, u"abcd");
  // The text starts at column 3, so three characters from column 4 on are the last three of the
  // four.
  EXPECT_EQ(w.ReadChars(2, 4, 3, text), 3);
  EXPECT_EQ(std::u16string(text, 3), u"bcd");
  // While hidden, text goes into the memory without reaching the display, and Show has to paint it
  // later.
  w.Hide();
  PutText(s, 2, 3, u"hidden");
  EXPECT_NE(s.Harness().Line(2), "   hidden") << "a hidden window shows nothing";
  w.Show(true);
  EXPECT_EQ(s.Harness().Line(2), "   hidden");
}

}  // namespace
}  // namespace ql::block::test
