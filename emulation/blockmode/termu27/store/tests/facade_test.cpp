// The T27 screen object: resizing its memory, dropping its fields, its
// windows' flags, the printer job and the current window's operations.
#include <gtest/gtest.h>

#include "api/displaymessages.h"
#include "t27testing.h"

namespace ql::t27::test {
namespace {

// Drives the T27 screen object through its public operations and checks the outcome in the memory,
// in its windows and in the test kernel that records messages and printer calls. Each test builds
// its own session, so no state passes from one to the next. Tests that count messages or printer
// calls read the kernel's record afterwards, matching messages by their id and ignoring the
// argument. The order of calls matters most for the printer job and for the page table, which is
// changed after it has been linked.
int32_t MessagesOf(T27Session& s, uint32_t id) {
  int32_t count = 0;
  for (const auto& [message, argument] : s.Harness().KernelMessages()) count += message == id;
  return count;
}

TEST(T27Facade, ResizeMemoryWithTheRefuseFlagKeepsAMemoryWithFields) {
  T27Session s;
  PutText(s, 2, 0, u"KEEP");
  PlaceField(s, 1, 10, 0, 0);
  // A result other than 0 reports the refusal, and the memory keeps its columns, text and field.
  EXPECT_EQ(s.Store().ResizeMemory(24, 132, true), 10);
  EXPECT_EQ(s.Memory().Columns(), 80);
  EXPECT_EQ(MemoryRow(s.Memory(), 2), "KEEP");
  EXPECT_EQ(FieldStarts(s.Memory(), 1), (std::vector<CellPosition>{{10, 0}}));
}

TEST(T27Facade, ResizeMemoryWithoutTheRefuseFlagClearsTheMemory) {
  T27Session s;
  PutText(s, 2, 0, u"GONE");
  EXPECT_EQ(s.Store().ResizeMemory(24, 132, false), 0);
  EXPECT_EQ(s.Memory().Columns(), 132);
  EXPECT_EQ(MemoryRow(s.Memory(), 2), "");
  EXPECT_EQ(s.Store().MemoryColumns(), 132);
  // The flag refuses on account of fields, not of text: this memory has none, so the resize goes
  // through.
  EXPECT_EQ(s.Store().ResizeMemory(24, 80, true), 0) << "no field refuses it";
}

TEST(T27Facade, ClearFieldsTellsTheDisplayModelOfEachField) {
  T27Session s;
  PlaceField(s, 1, 1, 0, kFieldNeverMerged);
  PlaceField(s, 1, 5, 0, kFieldNeverMerged);
  PlaceField(s, 1, 9, 0, kFieldNeverMerged);
  // The three fields must have reached the display model first, or the three deletions below would
  // prove nothing.
  ASSERT_EQ(s.Harness().Kernel().Display().Fields().Fields().size(), 3u);
  s.Harness().Kernel().ClearMessages();
  s.Store().ClearFields();
  EXPECT_TRUE(s.Memory().Fields().Empty());
  EXPECT_EQ(MessagesOf(s, kDispMsgDeleteField), 3);
  EXPECT_TRUE(s.Harness().Kernel().Display().Fields().Fields().empty());
  // The start cell loses its flags along with the field.
  EXPECT_EQ(s.Memory().GetFlags(5, 0), 0);
}

TEST(T27Facade, TheWindowFlagsOfTheSlots) {
  T27Session s;
  BlockScreenBuffer& store = s.Store();
  // The session already has window 0, so the first window created takes slot 1 and the next finds
  // no slot.
  EXPECT_EQ(store.CreateWindow(0, 0, 23, 79, 0), 1);
  EXPECT_EQ(store.CreateWindow(0, 0, 23, 79, 0), -1) << "two usable slots";
  store.SetBlockMode(true);
  EXPECT_TRUE(store.Window(0)->BlockMode());
  EXPECT_TRUE(store.Window(1)->BlockMode());
  EXPECT_TRUE(store.BlockMode());
  store.SetHostOnDisplay(true);
  EXPECT_TRUE(store.Window(1)->HostOnDisplay());
  store.ClearKeyboardWindow(0);
  EXPECT_FALSE(store.Window(0)->WriteAtCursor());
  store.SetKeyboardWindow(0);
  EXPECT_TRUE(store.Window(0)->WriteAtCursor());
  store.ClearWindowFlag(1);
  EXPECT_FALSE(store.Window(1)->Visible());
  store.ShowWindow(1, false);
  EXPECT_TRUE(store.Window(1)->Visible());
  store.ReshapeWindow(1, 12, 80, 1);
  EXPECT_EQ(store.GetWindowSize(1).rows, 12);
  // A failed selection leaves the current window as it was.
  EXPECT_FALSE(store.SelectWindow(5));
  EXPECT_EQ(store.CurrentWindowIndex(), 0);
  EXPECT_TRUE(store.SelectWindow(1));
  EXPECT_EQ(store.CurrentWindowIndex(), 1);
  EXPECT_EQ(store.GetWindowSize(7).rows, 0);
}

TEST(T27Facade, ThePrinterJobOpensOnceAndClosesOnlyItsOwn) {
  T27Session s;
  BlockScreenBuffer& store = s.Store();
  EXPECT_TRUE(store.PrinterOpen());
  // A second open succeeds by joining the running job; the kernel still sees one open.
  EXPECT_TRUE(store.PrinterOpen());
  EXPECT_EQ(s.Harness().Kernel().printOpens.size(), 1u);
  // The release clears the printing state, so the close after it has no job to end and tells the
  // kernel nothing.
  store.PrinterReleased();
  EXPECT_EQ(store.Options().printing, 0);
  store.PrinterClose();
  EXPECT_EQ(s.Harness().Kernel().printCloses, 0) << "the kernel ended the job itself";
  EXPECT_TRUE(store.PrinterOpen());
  store.PrinterClose();
  EXPECT_EQ(s.Harness().Kernel().printCloses, 1);
}

TEST(T27Facade, OperationsWithoutAWindowDoNothing) {
  T27Session s;
  BlockScreenBuffer& store = s.Store();
  // With the windows gone, each operation must return its neutral value instead of reaching for a
  // current window.
  store.Destroy();
  EXPECT_EQ(store.WriteChar(u'x', 0, 0), 0);
  EXPECT_EQ(store.GetChar({0, 0}), kNoChar);
  EXPECT_EQ(store.FindChar(u'x', 0), kNoPosition);
  EXPECT_FALSE(store.IsProtected());
  EXPECT_FALSE(store.CursorPastLastColumn());
  store.Print(kPrintToMemoryEnd);
  store.ClearFields();
  EXPECT_TRUE(s.Harness().Kernel().printed.empty());
}

TEST(T27Facade, EraseFieldAtCursorErasesTheFieldAndGoesToItsStart) {
  T27Session s;
  PutText(s, 4, 0, u"@field text");
  PlaceField(s, 1, 4, 0, 0, kBlankAttr, {4, 19});
  PlaceField(s, 1, 4, 20, kFieldProtected | kFieldNeverMerged);
  s.Window().MoveCursor(4, 6, false);
  s.Store().EraseFieldAtCursor();
  EXPECT_EQ(MemoryRow(s.Memory(), 4), "@");
  // The cursor goes to the first data cell, column 1, because the start cell at column 0 keeps its
  // @.
  EXPECT_EQ(s.Window().Cursor(), (CellPosition{4, 1}));
  EXPECT_EQ(Disagreement(s), "");
}

// The forms flags come from the module's table as it stands at each
// question: a page outside it, entry 0 included, holds no form.
TEST(T27Facade, TheFormsFlagsOfTheLinkedPageTable) {
  T27Session s;
  PageTable pages(3);
  s.Store().SetLinks(pages);
  EXPECT_FALSE(s.Store().FormsFlag(1));
  // The entries are set after SetLinks, so the answer below holds only if the table is read at the
  // time of the question.
  pages[1].forms = true;
  pages[0].forms = true;
  EXPECT_TRUE(s.Store().FormsFlag(1));
  EXPECT_FALSE(s.Store().FormsFlag(2));
  EXPECT_FALSE(s.Store().FormsFlag(0));
  EXPECT_FALSE(s.Store().FormsFlag(-1));
  // The table has entries 0 to 2, so 3 is the first index past its end.
  EXPECT_FALSE(s.Store().FormsFlag(3));
}

}  // namespace
}  // namespace ql::t27::test
