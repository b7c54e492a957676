// The store operations the module drives its screen with, on the module's
// own store: window slots, the memory, printing the window, the transmit
// buffer and the operations passed to the current window.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "blockstore/memory.h"
#include "blockstore/results.h"
#include "emulbase/printerjob.h"
#include "tandem653harness.h"
#include "text/utf16.h"

namespace ql::tandem::test {
namespace {

using block::BlockScreenBuffer;
using block::BlockWindow;

// A new session already fills both slots, so CreateWindow answers -1, and neither that call nor
// the rejected SelectWindow may disturb which window is current. The pointer is taken first so
// that identity, not just the index, is compared.
TEST(TandemStore, BothWindowSlotsAreTakenAndTheCurrentWindowStays) {
  Tandem653Harness t;
  BlockScreenBuffer& store = t.Store();
  const BlockWindow* current = store.CurrentWindow();
  EXPECT_EQ(store.CreateWindow(0, 0, 9, 9), -1);
  EXPECT_EQ(store.CurrentWindow(), current);
  EXPECT_EQ(store.CurrentWindowIndex(), t.Terminal().displayWindow);
  EXPECT_FALSE(store.SelectWindow(2)) << "a slot past the two usable ones";
  EXPECT_EQ(store.CurrentWindow(), current);
  // The spare window starts hidden, yet it can be selected: being current does not depend on being
  // visible.
  EXPECT_TRUE(store.SelectWindow(t.Terminal().spareWindow));
  EXPECT_EQ(store.CurrentWindowIndex(), t.Terminal().spareWindow);
}

// What one operation on the slots does to the display and spare windows.
struct SlotCase {
  const char* name;
  // The slot numbers are passed in because they belong to the terminal, which is created only when
  // the case runs.
  std::function<void(BlockScreenBuffer&, int32_t display, int32_t spare)> operation;
  // Both predicates must hold after the operation, so a case on one slot also shows that the other
  // window kept its state.
  std::function<bool(const BlockWindow&)> displayHolds;
  std::function<bool(const BlockWindow&)> spareHolds;
};

// The cases lean on the state of a new session: page key 1 on both windows, the display window
// visible with 24 rows, the spare one hidden.
TEST(TandemStore, TheOperationsOnSlotsAndOnAllWindows) {
  // Bounds name the first and last row and column, both included: 0, 0, 9, 39 gives 9 - 0 + 1 = 10
  // rows and 40 columns.
  const SlotCase cases[] = {
      {"protect all", [](BlockScreenBuffer& s, int32_t, int32_t) { s.SetProtectAll(true); },
       [](const BlockWindow& w) { return w.BlockMode(); }, [](const BlockWindow& w) { return w.BlockMode(); }},
      {"row erase all", [](BlockScreenBuffer& s, int32_t, int32_t) { s.SetRowEraseAll(true); },
       [](const BlockWindow& w) { return w.RowErase(); }, [](const BlockWindow& w) { return w.RowErase(); }},
      {"bounds of all", [](BlockScreenBuffer& s, int32_t, int32_t) { s.SetBoundsAll(0, 0, 9, 39); },
       [](const BlockWindow& w) { return w.Height() == 10 && w.Width() == 40; },
       [](const BlockWindow& w) { return w.Height() == 10 && w.Width() == 40; }},
      {"size of one", [](BlockScreenBuffer& s, int32_t, int32_t spare) { s.SetWindowSize(spare, 5, 20); },
       [](const BlockWindow& w) { return w.Height() == 24; },
       [](const BlockWindow& w) { return w.Height() == 5 && w.Width() == 20; }},
      {"page key", [](BlockScreenBuffer& s, int32_t, int32_t spare) { s.SetPageKey(spare, 3); },
       [](const BlockWindow& w) { return w.PageKey() == 1; }, [](const BlockWindow& w) { return w.PageKey() == 3; }},
      {"write at cursor",
       [](BlockScreenBuffer& s, int32_t display, int32_t spare) {
         // Clearing one slot and setting the other leaves opposite values, which shows that the
         // flag is kept per window.
         s.ClearWriteAtCursor(display);
         s.SetWriteAtCursor(spare);
       },
       [](const BlockWindow& w) { return !w.WriteAtCursor(); }, [](const BlockWindow& w) { return w.WriteAtCursor(); }},
      {"show and hide",
       [](BlockScreenBuffer& s, int32_t display, int32_t spare) {
         // This reverses the starting visibility of both windows, so neither predicate could pass
         // without the calls.
         s.HideWindow(display);
         s.ShowWindow(spare, false);
       },
       [](const BlockWindow& w) { return !w.Visible(); }, [](const BlockWindow& w) { return w.Visible(); }},
      {"scrolled to a page", [](BlockScreenBuffer& s, int32_t, int32_t spare) { s.ScrollWindowTo(spare, 48, 0); },
       [](const BlockWindow& w) { return w.MemoryTop() == 0; },
       [](const BlockWindow& w) { return w.MemoryTop() == 48; }},
      {"empty slots do nothing",
       [](BlockScreenBuffer& s, int32_t, int32_t) {
         // No window lives in slots 5, -1 and 7. The calls must return quietly, and the predicates
         // look for the untouched starting state.
         s.SetPageKey(5, 9);
         s.HideWindow(-1);
         s.SetWindowSize(7, 1, 1);
       },
       [](const BlockWindow& w) { return w.PageKey() == 1 && w.Visible(); },
       [](const BlockWindow& w) { return w.PageKey() == 1 && !w.Visible(); }},
  };
  for (const SlotCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh session per case keeps one operation's changes out of the next one's starting state.
    Tandem653Harness t;
    BlockScreenBuffer& store = t.Store();
    const int32_t display = t.Terminal().displayWindow;
    const int32_t spare = t.Terminal().spareWindow;
    c.operation(store, display, spare);
    EXPECT_TRUE(c.displayHolds(*store.Window(display)));
    EXPECT_TRUE(c.spareHolds(*store.Window(spare)));
    EXPECT_EQ(t.Disagreement(), "");
  }
}

// The windows refer to the terminal's map object itself, so an entry changed through the terminal
// shows in the store's next mapping with no refresh call.
TEST(TandemStore, EveryWindowSharesTheTerminalsColourMap) {
  Tandem653Harness t;
  BlockScreenBuffer& store = t.Store();
  for (int32_t slot : {t.Terminal().displayWindow, t.Terminal().spareWindow})
    EXPECT_EQ(&store.Window(slot)->Colours(), t.Terminal().colourMap.get());
  // The entry's high digit is the background and its low digit the foreground: 0x42 maps to
  // background 4, foreground 2.
  t.Terminal().colourMap->SetEntry(0, 0x42, 0);
  EXPECT_EQ(store.MapAttribute(Attribute(0, 0, 15)), Attribute(0, 4, 2));
  EXPECT_EQ(store.MappedDefault(), Attribute(0, 4, 2));
  // With its windows gone the store still answers: the blank attribute whatever colours were asked
  // for, sizes of 0, and -1 as the current index.
  store.Destroy();
  EXPECT_EQ(store.MapAttribute(Attribute(kCellBlink, 3, 3)), kBlankAttr) << "no window";
  EXPECT_EQ(store.MemoryColumns(), 0);
  EXPECT_EQ(store.WindowHeight(), 0);
  EXPECT_EQ(store.CurrentWindowIndex(), -1);
}

// Kinds 0 and 2 both carry the cursor from the end of row 0 to (1, 0), while kind 4 holds it at
// column 79.
TEST(TandemStore, AWrapKindOf0IsTheOptionsRightWrapKind) {
  const struct {
    int32_t kind;
    std::pair<int32_t, int32_t> cursor;
  } cases[] = {{0, {1, 0}}, {2, {1, 0}}, {4, {0, 79}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    Tandem653Harness t;
    // Column 79 is the last of 80, so a single step right already has to apply the wrap kind.
    t.Store().MoveCursor(0, 79, true);
    t.Store().CursorRight(1, c.kind, c.kind);
    EXPECT_EQ(std::make_pair(t.Store().CursorRow(), t.Store().CursorColumn()), c.cursor);
  }
}

TEST(TandemStore, ThePrintOfA132ColumnWindowIsOneJobOfItsRows) {
  Tandem653Harness t;
  t.Terminal().SetScreenFormat(Tandem653Properties::kFormat28x132, 1);
  block::BlockMemory& memory = *t.Store().Memory();
  // Each row starts one letter later than the row above, so a shifted or repeated neighbouring row
  // would show. Row 1, column 131 holds 132 % 26 = 2, a C.
  for (int32_t row = 0; row < 27; ++row)
    for (int32_t column = 0; column < 132; ++column)
      memory.PutChar(row, column, static_cast<char16_t>(u'A' + (row + column) % 26));
  t.Store().PrintWindow();
  ASSERT_EQ(t.Kernel().printOpens, (std::vector<int32_t>{PrinterJob::kLines}));
  EXPECT_EQ(t.Kernel().printCloses, 1);
  const std::u16string& printed = t.Kernel().printed;
  // Each row prints as 132 characters and a carriage return, 133 in all. The size is asserted
  // because the substr calls below would throw on a text that is too short.
  ASSERT_EQ(printed.size(), 27u * 133u);
  for (int32_t row = 0; row < 27; ++row) {
    const std::u16string line = printed.substr(static_cast<size_t>(row) * 133, 133);
    EXPECT_EQ(line[0], static_cast<char16_t>(u'A' + row % 26)) << row;
    EXPECT_EQ(line[131], static_cast<char16_t>(u'A' + (row + 131) % 26)) << row;
    EXPECT_EQ(line[132], u'\r') << row;
  }
  EXPECT_FALSE(t.Store().IsPrinting());
}

// IsPrinting follows whether a job was really opened, not whether BeginPrint was called. That is
// why EndPrint after a refusal has nothing to close.
TEST(TandemStore, APrinterThatRefusesPrintsNothing) {
  Tandem653Harness t;
  t.Kernel().printerRefuses = true;
  t.Store().PrintWindow();
  EXPECT_TRUE(t.Kernel().printed.empty());
  EXPECT_EQ(t.Kernel().printCloses, 0);
  EXPECT_FALSE(t.Store().IsPrinting());
  t.Store().BeginPrint();
  EXPECT_FALSE(t.Store().IsPrinting());
  t.Store().EndPrint();
  EXPECT_EQ(t.Kernel().printCloses, 0) << "nothing opened, nothing closed";
  t.Kernel().printerRefuses = false;
  t.Store().BeginPrint();
  EXPECT_TRUE(t.Store().IsPrinting());
  t.Store().BeginPrint();
  // The count runs from the start of the test, so the refused attempts left no entry either.
  EXPECT_EQ(t.Kernel().printOpens.size(), 1u) << "open once";
  t.Terminal().SoftReset();
  EXPECT_FALSE(t.Store().IsPrinting()) << "a soft reset ends the print";
  EXPECT_EQ(t.Kernel().printCloses, 1);
}

// The last argument of ResizeMemory decides what happens to the contents: true keeps the text,
// false clears it and moves the rows to the history.
TEST(TandemStore, TheMemoryChangesSizeWithTheScreenOnTheHistory) {
  Tandem653Harness t;
  BlockScreenBuffer& store = t.Store();
  t.Kernel().Display().EnableHistory(true);
  t.Feed("on the screen");
  EXPECT_EQ(store.ResizeMemory(240, 80, true), block::kStoreOk);
  EXPECT_EQ(t.Line(0), "on the screen") << "kept";
  // History rows are numbered below zero, so the negated oldest row is their count. It is read
  // before the clearing resize to measure the growth.
  const int32_t historyRows = -t.Kernel().Display().Image().OldestRow();
  EXPECT_EQ(store.ResizeMemory(48, 80, false), block::kStoreOk);
  EXPECT_EQ(store.Memory()->Rows(), 48);
  EXPECT_EQ(t.Line(0), "") << "cleared";
  EXPECT_GT(-t.Kernel().Display().Image().OldestRow(), historyRows) << "the rows went to the history";
  EXPECT_EQ(store.SetMemorySize(48, 80), block::kStoreOk);
  // A size of 0 rows is refused and costs the store its memory, so later resizes fail as well.
  // After Destroy even a plain 24 by 80 does.
  EXPECT_EQ(store.SetMemorySize(0, 80), block::kStoreFailed);
  EXPECT_EQ(store.ResizeMemory(0, 80, false), block::kStoreFailed) << "no memory now";
  store.Destroy();
  EXPECT_EQ(store.ResizeMemory(24, 80, false), block::kStoreFailed);
}

// The window erases in its own current attribute.
TEST(TandemStore, TheScreenIsErasedInTheWindowsAttribute) {
  Tandem653Harness t;
  t.Feed("text");
  t.Store().SetCurrentAttribute(Attribute(0, 1, 14));
  t.Store().EraseScreen(25, 80);
  EXPECT_EQ(t.Line(0), "");
  EXPECT_EQ(t.Attr(0, 0), Attribute(0, 1, 14));
  // The mapped default comes from the colour map, so changing the window's own attribute leaves it
  // alone.
  EXPECT_EQ(t.Store().MappedDefault(), Attribute(0, 0, 7)) << "entry 0 of the reset map: 7 on 0";
  EXPECT_EQ(t.Disagreement(), "");
}

TEST(TandemStore, ATransmissionStartsFramedOrBare) {
  Tandem653Harness t;
  block::BlockTransmitBuffer& buffer = t.Store().Transmit();
  // Leftover text is put in first to show that Start discards it.
  buffer.AppendText(u"old");
  buffer.Start(block::BlockTransmitBuffer::kFramingStx);
  EXPECT_EQ(buffer.Text(), u"\x02 ");
  // The count limits the copy: only A and B of the four characters go in, giving 2 + 2 + 1 = 5
  // with the framing and the exclamation mark.
  buffer.AppendChars(u"ABCD", 2);
  buffer.AppendChar(u'!');
  EXPECT_EQ(buffer.Text(), u"\x02 AB!");
  EXPECT_TRUE(buffer.HasData());
  EXPECT_EQ(buffer.Length(), 5u);
  buffer.Flush(false);
  EXPECT_TRUE(buffer.Sent());
  buffer.Start(0);
  EXPECT_FALSE(buffer.HasData());
  EXPECT_FALSE(buffer.Sent()) << "a new transmission is not sent";
  // A framing value of 2 adds no prefix, just as 0 does.
  buffer.Start(2);
  EXPECT_EQ(buffer.Length(), 0u);
}

// The terminal is put in block mode and its pages laid out before fields are defined, which gives
// the page its protected implicit field. The two fields defined here are unprotected and split the
// page at (3, 0) and (6, 10).
TEST(TandemStore, TheOperationsOnTheCurrentWindowsFields) {
  Tandem653Harness t;
  Tandem653Em& terminal = t.Terminal();
  BlockScreenBuffer& store = t.Store();
  terminal.ResetTerminal(Tandem653Em::kResetToBlock);
  store.SetProtectAll(true);
  terminal.RelayoutPages();
  store.DefineField(terminal.displayWindow, 1, 3, 0, {.attribute = kBlankAttr, .tabStop = true});
  store.DefineField(terminal.displayWindow, 1, 6, 10, {.attribute = kBlankAttr, .tabStop = true});
  EXPECT_TRUE(store.IsCursorProtected()) << "the page's implicit field at (0, 0)";
  store.MoveToLastField();
  EXPECT_EQ(std::make_pair(store.CursorRow(), store.CursorColumn()), std::make_pair(6, 10));
  // Column 12 lies inside the field that starts at (6, 10), so the cursor is in unprotected cells
  // and the write goes through.
  store.MoveCursor(6, 12, true);
  EXPECT_FALSE(store.IsCursorProtected());
  store.WriteChar(u'x', 0, 0);
  EXPECT_TRUE(store.CharIs(6, 12, u'x'));
  EXPECT_FALSE(store.CharIs(6, 12, u'y'));
  // The flag is cleared after the write so that the delete below is the only thing that can set it
  // again.
  store.ResetModified();
  ASSERT_NE(store.FieldAtCursor(), nullptr);
  EXPECT_FALSE(store.FieldAtCursor()->modified);
  store.DeleteChar(6, 12, 0);
  EXPECT_TRUE(store.FieldAtCursor()->modified) << "a delete marks its field";
  EXPECT_FALSE(store.CursorPastEnd());
  // Clearing removes the implicit field too. With no field under it, the cursor no longer counts
  // as protected.
  store.ClearFields();
  EXPECT_TRUE(store.Memory()->Fields().Empty());
  EXPECT_FALSE(store.IsCursorProtected());
  store.DefineDefaultFields(1);
  EXPECT_FALSE(store.Memory()->Fields().Empty());
  EXPECT_EQ(t.Disagreement(), "");
}

// Forwarded calls fall back to neutral results: 0, null or false. WriteChar still reports
// kStoreOk, whereas ResizeMemory on a destroyed store reports a failure.
TEST(TandemStore, WithoutACurrentWindowTheForwardedOperationsDoNothing) {
  Tandem653Harness t;
  BlockScreenBuffer& store = t.Store();
  store.Destroy();
  EXPECT_EQ(store.WriteChar(u'a', 0, 0), block::kStoreOk);
  // These calls have no result to check here; they only have to return without a window to act on.
  store.CursorLeft(1, 0, 0);
  store.Home(6);
  store.EraseScreen(25, 80);
  store.PrintWindow();
  store.ReadBack(0, 0);
  EXPECT_EQ(store.CursorRow(), 0);
  EXPECT_EQ(store.FieldAtCursor(), nullptr);
  EXPECT_FALSE(store.CharIs(0, 0, u' '));
  EXPECT_FALSE(store.CursorPastEnd());
  EXPECT_EQ(store.ScrollUp(1), 0);
  EXPECT_EQ(store.DefineField(0, 1, 0, 0, {}), nullptr);
  EXPECT_TRUE(t.Kernel().printOpens.empty()) << "no window, no print job";
}

}  // namespace
}  // namespace ql::tandem::test
