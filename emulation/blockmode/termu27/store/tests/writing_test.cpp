// Writing into the T27 store: characters by the protection rules of their
// input source, attribute cells, and field definitions with the LINC
// header check, the display checked against the store.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "blockstore/cellflags.h"
#include "display/displayfields.h"
#include "emulbase/emulsession.h"
#include "t27testing.h"

namespace ql::t27::test {
namespace {

// The reverse flag with colours 0 and 15, used wherever a test needs an attribute that differs
// from kBlankAttr.
constexpr CellAttr kReverse{kCellReverse, 0, 15};

// Block mode on a page of forms, writing at the buffer address, with a
// protected field over row 4's first ten cells.
void ProtectedForm(T27Session& s) {
  s.Emulation().formsPages = {1};
  s.Window().SetBlockMode(true);
  s.Window().SetWriteAtCursor(false);
  // The text fills columns 0 to 9, the cells of the protected field, so a test can tell what was
  // overwritten: column 0 holds the @ of the start cell, and column 3, where the buffer address is
  // left, holds the C.
  PutText(s, 4, 0, u"@LOCKED   ");
  PlaceField(s, 1, 4, 0, kFieldProtected, kBlankAttr, {4, 9});
  PlaceField(s, 1, 4, 10, 0);
  s.Window().SetBufferAddress(4, 3);
}

TEST(T27Writing, AKeyboardCharacterIntoAProtectedCellIsRefused) {
  T27Session s;
  ProtectedForm(s);
  s.Harness().Session().QueueInputChar(u'k');
  // Queued input is handled when the session is fed. The empty feed adds no host text, so the one
  // recorded write is the keyboard's.
  s.Harness().Feed("");
  ASSERT_EQ(s.Emulation().writes.size(), 1u);
  // The pair is the answer and the input source. 20 refuses the character: the C stays and the
  // buffer address does not move on.
  EXPECT_EQ(s.Emulation().writes[0], (std::pair<int32_t, int32_t>{20, EmulSession::kInputFromQueue}));
  EXPECT_EQ(s.Memory().GetChar(4, 3), u'C');
  EXPECT_EQ(s.Window().BufferAddress(), (CellPosition{4, 3}));
  EXPECT_EQ(Disagreement(s), "");
}

TEST(T27Writing, AHostCharacterIntoAProtectedCellIsStoredAndMovesOn) {
  T27Session s;
  ProtectedForm(s);
  s.Harness().Feed("h");
  ASSERT_EQ(s.Emulation().writes.size(), 1u);
  // Same cell and same form as the test above, but the source is the host: protection does not
  // hold it back, the answer is 0 and the address goes on to column 4.
  EXPECT_EQ(s.Emulation().writes[0], (std::pair<int32_t, int32_t>{0, EmulSession::kInputFromHost}));
  EXPECT_EQ(s.Memory().GetChar(4, 3), u'h');
  EXPECT_EQ(s.Harness().Char(4, 3), u'h');
  EXPECT_EQ(s.Window().BufferAddress(), (CellPosition{4, 4}));
  EXPECT_EQ(Disagreement(s), "");
}

TEST(T27Writing, AHostCharacterAtAFieldStartStepsOverTheAttributeCell) {
  T27Session s;
  ProtectedForm(s);
  // On a field's start in block mode the character must not replace the attribute cell. It goes to
  // column 1, the @ at column 0 stays, and the address ends one past the character.
  s.Window().SetBufferAddress(4, 0);
  s.Harness().Feed("Z");
  EXPECT_EQ(s.Memory().GetChar(4, 1), u'Z');
  EXPECT_EQ(s.Memory().GetChar(4, 0), u'@');
  EXPECT_EQ(s.Window().BufferAddress(), (CellPosition{4, 2}));
}

TEST(T27Writing, AFullFieldSkipsToTheNextUnprotectedField) {
  T27Session s;
  ProtectedForm(s);
  // The unprotected field from column 10 is cut to end at 13, so there is room for two characters
  // from 12. After the second, the address passes the protected cells 14 to 19 and the attribute
  // cell at 20, and rests on 21.
  PlaceField(s, 1, 4, 14, kFieldProtected, kBlankAttr, {4, 19});
  PlaceField(s, 1, 4, 20, kFieldNeverMerged);
  s.Window().SetBufferAddress(4, 12);
  s.Harness().Feed("ab");
  EXPECT_EQ(s.Memory().GetChar(4, 12), u'a');
  EXPECT_EQ(s.Memory().GetChar(4, 13), u'b');
  EXPECT_EQ(s.Window().BufferAddress(), (CellPosition{4, 21})) << "past the protected field at 14";
  EXPECT_EQ(Disagreement(s), "");
}

TEST(T27Writing, ACharacterOnAnAttributeCellMakesItPlainAndRecoloursTheRow) {
  T27Session s;
  s.Window().SetWriteAtCursor(true);
  PutText(s, 3, 0, std::u16string(80, u'r'));
  // The walk colours from column 10 to the row's end and marks column 10 as the attribute cell.
  // Row 4 keeps its blank attribute.
  s.Window().PutAttributeAt(kReverse, 3, 10);
  EXPECT_EQ(s.Memory().AttributeAt(3, 40), kReverse);
  EXPECT_EQ(s.Memory().AttributeAt(4, 0), kBlankAttr) << "the walk recolours its first row only";
  EXPECT_TRUE(s.Memory().GetFlags(3, 10) & block::kFlagAttributeCell);
  ASSERT_EQ(Disagreement(s), "");
  s.Window().MoveCursor(3, 10, false);
  s.Harness().Feed("x");
  EXPECT_EQ(s.Memory().GetChar(3, 10), u'x');
  EXPECT_FALSE(s.Memory().GetFlags(3, 10) & block::kFlagAttributeCell);
  // With the attribute cell gone, its colour must go from all the cells it had reached, so columns
  // 10 to 79 are checked one by one. Outside block mode the character replaces the cell instead of
  // stepping over it.
  for (int32_t column = 10; column < 80; ++column) EXPECT_EQ(s.Memory().AttributeAt(3, column), kBlankAttr) << column;
  EXPECT_EQ(s.Window().Cursor(), (CellPosition{3, 11}));
  EXPECT_EQ(Disagreement(s), "");
}

TEST(T27Writing, APendingColumnThatCannotWrapLeavesTheCharacterUnwritten) {
  T27Session s;
  BlockStoreOptions options;
  options.rightWrapKind = kWrapPending;
  s.Layout(options, 24, 80, 1);
  s.Window().SetWriteAtCursor(true);
  s.Window().MoveCursor(23, 79, false);
  // The last cell takes the a and the cursor waits on column 80. The b would first have to wrap to
  // a row below 23, which the page does not have, so it is answered with 2 and the a is not
  // overwritten.
  s.Harness().Feed("a");
  EXPECT_EQ(s.Window().Cursor(), (CellPosition{23, 80}));
  s.Harness().Feed("b");
  EXPECT_EQ(s.Emulation().writes.back().first, 2);
  EXPECT_EQ(s.Memory().GetChar(23, 79), u'a');
}

TEST(T27Writing, TheBufferAddressesPendingColumnWrapsBeforeTheCharacter) {
  T27Session s;
  s.Window().SetWriteAtCursor(false);
  s.Window().SetBufferAddress(2, 79);
  s.Window().BufferRight(1, kWrapPending, kWrapScroll);
  EXPECT_EQ(s.Window().BufferAddress(), (CellPosition{2, 80}));
  // The wait on column 80 is resolved before the character is stored: p goes to {3, 0}, and the
  // last cell of row 2 stays a space.
  s.Harness().Feed("p");
  EXPECT_EQ(s.Memory().GetChar(3, 0), u'p');
  EXPECT_EQ(s.Memory().GetChar(2, 79), u' ');
  EXPECT_EQ(Disagreement(s), "");
}

// The LINC header: a protected 20-cell first field at the page's origin,
// a field without colour at column 20, and a protected tab-stop field
// defined at column 21.
struct LincCase {
  // The outcome a case expects is kept beside its option: hidden says whether both fields must
  // carry the header flag and the hidden colour flag, and whether their attribute cells turn to
  // spaces.
  const char* name;
  bool suppress;
  bool hidden;
};

TEST(T27Writing, TheLincHeaderCheck) {
  const LincCase cases[] = {{"suppressLincHeader on hides both", true, true},
                            {"suppressLincHeader off hides nothing", false, false}};
  for (const LincCase& c : cases) {
    T27Session s;
    BlockStoreOptions options;
    options.suppressLincHeader = c.suppress;
    s.Layout(options, 24, 80, 1);
    s.Window().SetWriteAtCursor(false);
    PutText(s, 0, 0, u"HEADER LINE OF LINC   DATA");
    // The order of the three definitions matters: the second one at column 20 gives the first its
    // length of 20, and the third completes the pattern that is checked for. The address is set
    // before each, because a definition moves it on by one.
    s.Window().SetBufferAddress(0, 0);
    s.Window().DefineFieldAtBufferAddress(false, {kFieldProtected, 0}, u'#');
    s.Window().SetBufferAddress(0, 20);
    s.Window().DefineFieldAtBufferAddress(false, {kFieldNoColour, 0}, u'#');
    s.Window().SetBufferAddress(0, 21);
    BlockField* field = s.Window().DefineFieldAtBufferAddress(false, {kFieldProtected | kFieldTabStop, 0}, u'*');
    ASSERT_TRUE(field) << c.name;
    // Looked up after the third definition, since that is when the earlier field is marked as
    // well: with the option on, both it and the new field are hidden.
    const BlockField* header = s.Memory().Fields().Head();
    EXPECT_EQ(header->length, 20) << c.name;
    EXPECT_EQ(field->Is(kFieldLincHeader), c.hidden) << c.name;
    EXPECT_EQ(header->Is(kFieldLincHeader), c.hidden) << c.name;
    EXPECT_EQ((field->colour.flags & kCellHidden) != 0, c.hidden) << c.name;
    EXPECT_EQ((header->colour.flags & kCellHidden) != 0, c.hidden) << c.name;
    // The header's attribute cells written again as spaces.
    EXPECT_EQ(s.Memory().GetChar(0, 0), c.hidden ? u' ' : u'#') << c.name;
    EXPECT_EQ(s.Memory().GetChar(0, 20), c.hidden ? u' ' : u'#') << c.name;
    EXPECT_EQ(s.Memory().GetChar(0, 21), c.hidden ? u' ' : u'*') << c.name;
    EXPECT_EQ(s.Window().BufferAddress(), (CellPosition{0, 22})) << c.name;
    EXPECT_EQ(Disagreement(s), "") << c.name;
  }
}

TEST(T27Writing, AFieldDefinedInsideAnUnprotectedOneIsSilent) {
  T27Session s;
  s.Window().SetWriteAtCursor(false);
  s.Window().SetBufferAddress(2, 0);
  s.Window().DefineFieldAtBufferAddress(false, {0, 0}, u' ');
  // The outer field's own messages are removed first, so that the loop at the end sees what the
  // inner definition sent.
  s.Harness().Kernel().ClearMessages();
  s.Window().SetBufferAddress(2, 30);
  // The new field begins inside the unprotected one from {2, 0}. Both it and the field it splits
  // take the silent bit, and the display is sent no insert message.
  BlockField* inner = s.Window().DefineFieldAtBufferAddress(false, {kFieldProtected, 0}, u' ');
  EXPECT_TRUE(inner->Is(kFieldSilent));
  EXPECT_TRUE(s.Memory().Fields().First(1, false)->Is(kFieldSilent)) << "the field before takes the silent bit";
  for (const auto& [id, argument] : s.Harness().KernelMessages()) EXPECT_NE(id, kDispMsgInsertField);
}

TEST(T27Writing, DefinedFieldsAreLaidOutToThePageAndShown) {
  T27Session s;
  s.Window().SetBlockMode(true);
  BlockField* first = s.Window().DefineFieldFromFlags(1, 0, kReverse, false, {kFieldProtected, 0});
  BlockField* second = s.Window().DefineField(1, 40, kBlankAttr, 2, false, false, false, true, false, false);
  // Read after the second definition, which bounds the first field: it ends one cell before column
  // 40, at 40 cells. The second has no successor and runs to the page's last cell.
  EXPECT_EQ(first->End(), (CellPosition{1, 39}));
  EXPECT_EQ(first->length, 40);
  EXPECT_EQ(second->End(), (CellPosition{23, 79}));
  EXPECT_EQ(s.Memory().GetFlags(1, 41) & block::kFlagFieldType, 2);
  EXPECT_TRUE(s.Memory().IsProtected(1, 20));
  EXPECT_EQ(s.Memory().AttributeAt(1, 20), kReverse);
  EXPECT_EQ(s.Memory().AttributeAt(1, 41), kBlankAttr);
  EXPECT_EQ(Disagreement(s), "");
  // Column 45 is inside the second field, not at its start. The field that covers the cell is
  // removed, together with the start mark at column 40.
  s.Window().RemoveFieldAt(1, 45);
  EXPECT_EQ(FieldStarts(s.Memory(), 1), (std::vector<CellPosition>{{1, 0}}));
  EXPECT_FALSE(s.Memory().IsFieldStart(1, 40));
  EXPECT_EQ(Disagreement(s), "");
}

TEST(T27Writing, ChangeFieldReportsTheRecordsDisplayFlags) {
  T27Session s;
  s.Window().SetWriteAtCursor(false);
  s.Window().SetBufferAddress(5, 0);
  s.Window().DefineFieldAtBufferAddress(false, {0, 0}, u' ');
  // The definition moved the address on to column 1, so it is set back to the field's start before
  // the change.
  s.Window().SetBufferAddress(5, 0);
  s.Harness().Kernel().ClearMessages();
  EXPECT_EQ(s.Window().ChangeField(kApplyProtection, {kFieldProtected, 0}, kBlankAttr, u' '), 0);
  EXPECT_TRUE(s.Memory().Fields().FindAt(1, 5, 0, true)->IsProtected());
  ASSERT_FALSE(s.Harness().Kernel().Display().Fields().Fields().empty());
  // The display's own field record must follow the change: its flags read 1 once the field is
  // protected.
  EXPECT_EQ(s.Harness().Kernel().Display().Fields().Fields().front().fldAttr, 1u);
  EXPECT_EQ(s.Window().BufferAddress(), (CellPosition{5, 1}));
}

// ---- runs written at once ---------------------------------------------------------------

// Everything a write leaves: the memory's cells, the window's positions,
// the display's cells, attributes and fields, what each character
// answered and the kernel's messages, a line each.
std::vector<std::string> Everything(T27Session& s) {
  // Makes text of the state so that two sessions can be compared without knowing which part a
  // write should touch. Memory and display are listed apart, so a cell stored rightly but shown
  // wrongly still appears. The number of lines depends on the fields, writes and messages, so a
  // caller compares the sizes first.
  std::vector<std::string> all;
  // One buffer for the short pieces; snprintf cuts a piece at 47 characters rather than running
  // past the end.
  char cell[48];
  const BlockMemory& memory = s.Memory();
  for (int32_t row = 0; row < memory.Rows(); ++row) {
    std::string line = "memory " + std::to_string(row) + ":";
    for (int32_t column = 0; column < memory.Columns(); ++column) {
      const CellAttr a = memory.AttributeAt(row, column);
      std::snprintf(cell, sizeof cell, " %x:%x:%x/%x/%x", memory.GetChar(row, column), memory.GetFlags(row, column),
                    a.flags, a.colour1, a.colour2);
      line += cell;
    }
    all.push_back(line);
  }
  testing::EmulationHarness& h = s.Harness();
  for (int32_t row = 0; row < h.Rows(); ++row) {
    std::string line = "display " + std::to_string(row) + ":";
    for (int32_t column = 0; column < h.Columns(); ++column) {
      const CellAttr a = h.Attr(row, column);
      std::snprintf(cell, sizeof cell, " %x:%x/%x/%x", h.Char(row, column), a.flags, a.colour1, a.colour2);
      line += cell;
    }
    all.push_back(line);
  }
  const BlockWindow& window = s.Window();
  std::snprintf(cell, sizeof cell, "cursor %d %d buffer %d %d", window.Cursor().row, window.Cursor().column,
                window.BufferAddress().row, window.BufferAddress().column);
  all.emplace_back(cell);
  for (const DisplayField& field : h.Kernel().Display().Fields().Fields()) {
    std::snprintf(cell, sizeof cell, "field %d %d %d %x %x", field.row, field.col, field.length, field.fldAttr,
                  field.visAttr);
    all.emplace_back(cell);
  }
  // The answers and messages are part of the result too: a run that leaves the right cells but
  // reports fewer writes, or sends its messages in another order, counts as different.
  for (const auto& [answer, source] : s.Emulation().writes)
    all.push_back("write " + std::to_string(answer) + " from " + std::to_string(source));
  for (const auto& [id, argument] : h.KernelMessages())
    all.push_back("message " + std::to_string(id) + " " + std::to_string(argument));
  return all;
}

// A start position and a text to write from it. The options may be left empty, in which case the
// defaults hold; the setup runs after the layout.
struct RunCase {
  const char* name;
  std::function<void(BlockStoreOptions&)> options;
  Step setup;
  std::string text;
  // The text comes from the local queue (the keyboard's echo), not the host.
  bool queued = false;
};

// 62 different characters, enough to leave a row from any of the starts near its end, and distinct
// so that a shifted cell shows. It must stay above kRunCases, whose entries copy it when they are
// initialised.
const std::string kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

const RunCase kRunCases[] = {
    {"across a row's end and on", {}, [](T27Session& s) {
       // Ten characters fill columns 70 to 79 of row 2 and the other 52 go on in row 3, so a run
       // has to be divided at the row's end.
       s.Window().SetWriteAtCursor(false);
       s.Window().SetBufferAddress(2, 70);
     }, kLetters},
    {"over attribute cells", {}, [](T27Session& s) {
       s.Window().SetWriteAtCursor(false);
       PutText(s, 3, 0, std::u16string(80, u'r'));
       s.Window().PutAttributeAt(kReverse, 3, 10);
       s.Window().PutAttributeAt(kBlankAttr, 3, 30);
       // The text from column 5 crosses the attribute cells at 10 and 30. These become plain and
       // recolour the row, so they cannot be written as simple cells of a run.
       s.Window().SetBufferAddress(3, 5);
     }, kLetters},
    {"over a field's start outside block mode", {}, [](T27Session& s) {
       s.Window().SetWriteAtCursor(false);
       PlaceField(s, 1, 5, 20, 0);
       // Outside block mode a field's start at column 20 lies in the way of the text from column
       // 10.
       s.Window().SetBufferAddress(5, 10);
     }, kLetters},
    {"block mode: from a protected field into the next", {}, [](T27Session& s) { ProtectedForm(s); }, kLetters},
    {"block mode: a full field skips past a protected one", {}, [](T27Session& s) {
       ProtectedForm(s);
       PlaceField(s, 1, 4, 14, kFieldProtected, kBlankAttr, {4, 19});
       PlaceField(s, 1, 4, 20, kFieldNeverMerged);
       // Two cells are free before the protected field, so the skip falls on the third character
       // of the text, inside what could be taken as one run.
       s.Window().SetBufferAddress(4, 12);
     }, kLetters},
    {"block mode without the skip", [](BlockStoreOptions& o) { o.autoSkip = false; }, [](T27Session& s) {
       ProtectedForm(s);
       PlaceField(s, 1, 4, 14, kFieldProtected, kBlankAttr, {4, 19});
       PlaceField(s, 1, 4, 20, kFieldNeverMerged);
       s.Window().SetBufferAddress(4, 11);
     }, kLetters},
    {"block mode: the keyboard's characters", {}, [](T27Session& s) {
       ProtectedForm(s);
       // The characters come from the queue and are subject to the protection rules. There are 13
       // of them, and they start in the unprotected field behind the protected one.
       s.Window().SetBufferAddress(4, 12);
     }, "keyboard text", true},
    {"at the cursor", {}, [](T27Session& s) {
       s.Window().SetWriteAtCursor(true);
       s.Window().MoveCursor(6, 75, false);
     }, kLetters},
    {"the buffer address's pending column", {}, [](T27Session& s) {
       s.Window().SetWriteAtCursor(false);
       s.Window().SetBufferAddress(2, 79);
       // Leaves the address on column 80, so the first character must wrap to row 3 before a run
       // can begin.
       s.Window().BufferRight(1, kWrapPending, kWrapScroll);
     }, kLetters},
    {"the cursor's pending column while the host writes at the buffer address",
     [](BlockStoreOptions& o) { o.rightWrapKind = kWrapPending; }, [](T27Session& s) {
       // The a is written at the cursor and leaves the cursor pending on column 80. The host then
       // writes at the buffer address, and the run must be the same as single characters with that
       // pending column still standing.
       s.Window().SetWriteAtCursor(true);
       s.Window().MoveCursor(10, 79, false);
       s.Harness().Feed("a");
       s.Window().SetWriteAtCursor(false);
       s.Window().SetBufferAddress(12, 0);
     }, kLetters},
    {"the page's last row, the rows not wrapping", [](BlockStoreOptions& o) { o.downWrapKind = kWrapStop; },
     [](T27Session& s) {
       s.Window().SetWriteAtCursor(false);
       // The text is 124 characters and row 23 has 40 cells left from column 40, so most of it
       // arrives when the page is full and the row cannot wrap.
       s.Window().SetBufferAddress(23, 40);
     }, kLetters + kLetters},
    {"a frozen display", [](BlockStoreOptions& o) { o.displayFrozen = true; }, [](T27Session& s) {
       s.Window().SetWriteAtCursor(false);
       s.Window().SetBufferAddress(7, 3);
     }, kLetters},
    {"a row's last column wrapping to pending", [](BlockStoreOptions& o) { o.rightWrapKind = kWrapPending; },
     [](T27Session& s) {
       s.Window().SetWriteAtCursor(false);
       s.Window().SetBufferAddress(2, 70);
     }, kLetters},
    {"an attribute cell in a row's last column", {}, [](T27Session& s) {
       s.Window().SetWriteAtCursor(false);
       s.Window().PutAttributeAt(kReverse, 6, 79);
       // The tenth character falls on the attribute cell at column 79, so the row's end and the
       // change to a plain cell come together.
       s.Window().SetBufferAddress(6, 70);
     }, kLetters},
    {"block mode: a row's last column before a protected field", {}, [](T27Session& s) {
       ProtectedForm(s);
       // After ten characters the row is full, and the next cell is {4, 0}, the start of the
       // protected field: the wrap and the field's edge are met in the same move.
       s.Window().SetBufferAddress(3, 70);
     }, kLetters},
    {"block mode: the same without the skip", [](BlockStoreOptions& o) { o.autoSkip = false; }, [](T27Session& s) {
       ProtectedForm(s);
       s.Window().SetBufferAddress(3, 70);
     }, kLetters},
    {"block mode: a protected field's last cell in a row's last column", {}, [](T27Session& s) {
       ProtectedForm(s);
       // The protected field fills columns 60 to 79 and an unprotected one starts at the next
       // row's first cell, so leaving the protected field also means leaving the row.
       PlaceField(s, 1, 5, 60, kFieldProtected, kBlankAttr, {5, 79});
       PlaceField(s, 1, 6, 0, 0);
       s.Window().SetBufferAddress(5, 50);
     }, kLetters},
};

// The module writes the host's text a run at a time where its cells ask
// nothing of it: each case ends as its characters written one by one.
TEST(T27Writing, RunsWrittenAtOnceEndAsTheirCharactersOneByOne) {
  for (const RunCase& c : kRunCases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> results[2];
    for (int pass = 0; pass < 2; ++pass) {
      // A new session for each pass, so nothing of the first can reach the second.
      T27Session s;
      BlockStoreOptions options;
      if (c.options) c.options(options);
      s.Layout(options, 24, 80, 1);
      c.setup(s);
      // Set after the setup, so any text the setup feeds is written the same way in both passes.
      // Pass 0 writes the characters singly and is the reference, pass 1 may write runs.
      s.Emulation().writesRuns = pass == 1;
      if (c.queued) {
        for (char character : c.text) s.Harness().Session().QueueInputChar(static_cast<char16_t>(character));
        s.Harness().Feed("");
      } else {
        s.Harness().Feed(c.text);
      }
      EXPECT_EQ(Disagreement(s), "");
      results[pass] = Everything(s);
    }
    // The sizes come first because the loop indexes both lists by the first one's length. A failed
    // ASSERT ends the whole test, so the cases after a failing one are not run.
    ASSERT_EQ(results[0].size(), results[1].size());
    for (size_t line = 0; line < results[0].size(); ++line) ASSERT_EQ(results[1][line], results[0][line]);
  }
}

// ---- attribute cells along a row ---------------------------------------------------------

constexpr CellAttr kWholeCell{0, 0, 15};
// The flags of this cell and the next are ORed into what the row already holds, 16 and then 2
// giving 18, while kWholeCell replaces the flags with 0.
constexpr CellAttr kShiftOut{16, 0, 15};
constexpr CellAttr kShiftIn{2, 0, 15};

// Host text at the buffer address.
Step TextAt(int32_t row, int32_t column, std::string text) {
  return [row, column, text](T27Session& s) {
    s.Window().SetWriteAtCursor(false);
    s.Window().SetBufferAddress(row, column);
    s.Harness().Feed(text);
  };
}
Step CellAt(const CellAttr& attribute, int32_t row, int32_t column) {
  // The attribute comes as a reference but is captured as a copy, so the step may outlive the
  // argument it was made from.
  return [attribute, row, column](T27Session& s) { s.Window().PutAttributeAt(attribute, row, column); };
}

struct AttributeRowCase {
  const char* name;
  std::vector<Step> steps;
  bool frozen = false;
};

// Twenty letters: with an attribute cell before it, a piece takes 21 columns, hence the cells at
// 0, 21, 42 and 63. It has to be defined before the table that copies it.
const std::string kPiece = "ABCDEFGHIJKLMNOPQRST";

const AttributeRowCase kAttributeRowCases[] = {
    {"a repaint's row: four cells left to right, text after each",
     {CellAt(kWholeCell, 3, 0), TextAt(3, 1, kPiece), CellAt(kShiftOut, 3, 21), TextAt(3, 22, kPiece),
      CellAt(kShiftIn, 3, 42), TextAt(3, 43, kPiece), CellAt(kWholeCell, 3, 63), TextAt(3, 64, kPiece)}},
    {"the same on a frozen display",
     {CellAt(kWholeCell, 3, 0), TextAt(3, 1, kPiece), CellAt(kShiftOut, 3, 21), TextAt(3, 22, kPiece),
      CellAt(kShiftIn, 3, 42), TextAt(3, 43, kPiece), CellAt(kWholeCell, 3, 63), TextAt(3, 64, kPiece)},
     true},
    {"right to left: each walk paints over the cells placed before it",
     {CellAt(kWholeCell, 5, 63), CellAt(kShiftIn, 5, 42), CellAt(kShiftOut, 5, 21), CellAt(kShiftIn, 5, 0)}, true},
    {"ORed flags over ORed flags, then a whole attribute between them",
     {CellAt(kShiftOut, 6, 10), CellAt(kShiftIn, 6, 30), CellAt(kShiftOut, 6, 50), CellAt(kWholeCell, 6, 40),
      CellAt(kShiftIn, 6, 70)},
     true},
    {"text written over an attribute cell inside a run left to paint",
     {CellAt(kShiftOut, 7, 5), CellAt(kShiftIn, 7, 20), TextAt(7, 18, "xyzw"), CellAt(kWholeCell, 7, 60)}, true},
    {"a graphics cell in the row ends the plain run",
     {[](T27Session& s) { s.Memory().SetFlags(8, 50, block::kFlagGraphics, block::kFlagGraphics); },
      CellAt(kShiftOut, 8, 10), CellAt(kShiftIn, 8, 30), CellAt(kWholeCell, 8, 55)},
     true},
    {"a graphics cell and a field start set inside runs left to paint",
     {CellAt(kShiftOut, 13, 10),
      [](T27Session& s) { s.Memory().SetFlags(13, 50, block::kFlagGraphics, block::kFlagGraphics); },
      CellAt(kShiftIn, 13, 30), CellAt(kShiftOut, 14, 5), [](T27Session& s) { s.Memory().MarkField(14, 40, 14, 79, 0); },
      [](T27Session& s) {
        CellAttr attribute = kShiftIn;
        s.Memory().ApplyAttributes(attribute, 14, 20, 14, 79, kBeginAfterStart);
      },
      CellAt(kShiftOut, 15, 5),
      [](T27Session& s) { s.Memory().SetFlags(15, 60, block::kFlagHighlight, 0x0200); }, CellAt(kWholeCell, 15, 20)},
     true},
    {"cells of two rows in turn, and the row's last column",
     {CellAt(kShiftOut, 9, 10), CellAt(kShiftIn, 10, 10), CellAt(kWholeCell, 9, 40), CellAt(kShiftOut, 10, 79),
      CellAt(kShiftIn, 9, 79), TextAt(9, 70, kPiece)},
     true},
    {"a walk begun inside a run left to paint, without an attribute cell",
     {CellAt(kShiftOut, 12, 10),
      [](T27Session& s) {
        // The attributes are applied straight to the memory from column 30, without an attribute
        // cell there, while the colour from column 10 may still be waiting.
        CellAttr attribute = kShiftIn;
        s.Memory().ApplyAttributes(attribute, 12, 30, 12, 79, kBeginAfterStart);
      },
      CellAt(kWholeCell, 12, 60)},
     true},
    {"a clear and a scroll of the rows after cells left to paint",
     {CellAt(kShiftOut, 11, 10), CellAt(kShiftIn, 11, 30),
      [](T27Session& s) { s.Window().EraseDisplay(2, u' ', kBlankAttr, 0); }, CellAt(kShiftOut, 0, 10),
      CellAt(kShiftIn, 0, 30), [](T27Session& s) { s.Window().ScrollMemoryUp(1, u' ', kBlankAttr); }},
     true},
};

// An attribute cell's walk leaves the colour of its plain cells to be
// painted when the cells are next looked at, and the next cell's walk of
// the same row paints over it from there: each case, its cells read back
// after every step (each walk painted at once) and only at its end, ends
// alike, memory and display.
TEST(T27Writing, AttributeCellsLeftToPaintEndAsPaintedAtOnce) {
  for (const AttributeRowCase& c : kAttributeRowCases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> results[2];
    for (int pass = 0; pass < 2; ++pass) {
      T27Session s;
      BlockStoreOptions options;
      options.displayFrozen = c.frozen;
      s.Layout(options, 24, 80, 1);
      // On in both passes, so that the one difference between them is when the attributes are
      // read.
      s.Emulation().writesRuns = true;
      for (const Step& step : c.steps) {
        step(s);
        // The value is not needed: asking for the attributes is what makes waiting colour be
        // painted. Pass 0 does this after each step, pass 1 leaves it to Everything at the end.
        if (pass == 0) (void)s.Memory().Attributes();
      }
      // A frozen display takes no attribute runs, so there it may rightly differ from the store.
      // The comparison of the two passes still covers both.
      if (!c.frozen) {
        EXPECT_EQ(Disagreement(s), "");
      }
      results[pass] = Everything(s);
    }
    ASSERT_EQ(results[0].size(), results[1].size());
    for (size_t line = 0; line < results[0].size(); ++line) ASSERT_EQ(results[1][line], results[0][line]);
  }
}

// An attribute cell's walk found the rest of its row plain, and the next
// cell's walk of the row does not look again: a graphics cell or a
// highlight that reaches the row in between, by any of the memory's
// writes, must still end its plain run. The first cell at column 10, then
// the flag brought to column 50, then a cell at 30: the graphics cell
// keeps the colour it had, the highlighted one is painted and lit (cells
// moved in from the next row bring their colour, 0).
TEST(T27Writing, AFlagBroughtIntoARowFoundPlainEndsTheNextWalk) {
  // A constant expression, so the lambdas of the table can use it without capturing it.
  constexpr int32_t kRow = 4;
  struct Case {
    const char* name;
    Step bring;
    // The flags expected at columns 50 and 51 after both walks. For a graphics cell that is 16,
    // untouched by the second walk, and 16 | 2 = 18 beside it; the highlighted cell has 18 | 1 =
    // 19.
    uint32_t at50;
    uint32_t at51;
  };
  const Case cases[] = {
      {"a graphics cell set", [](T27Session& s) { s.Memory().SetFlags(kRow, 50, block::kFlagGraphics, block::kFlagGraphics); },
       16, 18},
      {"a highlight set", [](T27Session& s) { s.Memory().SetFlags(kRow, 50, block::kFlagHighlight, 0x0200); }, 19,
       18},
      {"a graphics cell written with the kernel's cells",
       [](T27Session& s) {
         const int32_t flags = block::kFlagGraphics;
         // Characters and attributes are passed as null, so the call brings in the flags of one
         // cell and nothing else.
         s.Memory().WriteCells(kRow, 50, 1, nullptr, nullptr, &flags);
       },
       16, 18},
      {"a graphics cell of the next row moved back into it",
       [](T27Session& s) {
         // Thirty cells out at column 50: the next row's first comes there.
         s.Memory().SetFlags(kRow + 1, 0, block::kFlagGraphics, block::kFlagGraphics);
         // Columns 50 to 79 are 30 cells. After as many deletions, the first cell of row 5 stands
         // at column 50 with its flags and its colour 0, and column 51 gets 0 | 2 = 2.
         for (int i = 0; i < 30; ++i) s.Memory().DeleteChar(kRow, 50, kRow + 1, 79, u' ');
       },
       0, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    T27Session s;
    BlockStoreOptions options;
    options.displayFrozen = true;
    s.Layout(options, 24, 80, 1);
    s.Window().PutAttributeAt(kShiftOut, kRow, 10);
    c.bring(s);
    s.Window().PutAttributeAt(kShiftIn, kRow, 30);
    const BlockMemory& memory = s.Memory();
    // Makes sure the flag did arrive, as otherwise the colours below would be tested on a plain
    // row.
    ASSERT_NE(memory.GetFlags(kRow, 50) & (block::kFlagGraphics | block::kFlagHighlight), 0);
    EXPECT_EQ(memory.AttributeAt(kRow, 49).flags, 18u);
    EXPECT_EQ(memory.AttributeAt(kRow, 50).flags, c.at50);
    EXPECT_EQ(memory.AttributeAt(kRow, 51).flags, c.at51);
  }
}

// A clear leaves its cells plain, and the walks of the attribute cells
// after it do not look at them again; a row the clears did not cover, or
// covered only in part, is still looked at. The graphics cell at column
// 50 of row 4 is set first, then the clears, then a cell at column 10:
// the colour ends before the graphics cell, which keeps its own.
TEST(T27Writing, AClearLeavesOnlyItsOwnCellsKnownPlain) {
  constexpr int32_t kRow = 4;
  struct Case {
    const char* name;
    Step clear;
  };
  // The end row and column are included, so an end column of 49 stops just before the graphics
  // cell at 50.
  const auto fill = [](T27Session& s, int32_t row, int32_t column, int32_t endRow, int32_t endColumn) {
    s.Memory().FillRows(row, column, endRow, endColumn, u' ', kBlankAttr, false);
  };
  const Case cases[] = {
      {"no clear", [](T27Session&) {}},
      {"a clear of other rows", [fill](T27Session& s) { fill(s, 10, 0, 12, 79); }},
      {"clears of the rows either side", [fill](T27Session& s) {
         fill(s, 0, 0, kRow - 1, 79);
         fill(s, kRow + 1, 0, kRow + 4, 79);
       }},
      {"a clear of the row up to the graphics cell", [fill](T27Session& s) { fill(s, kRow, 0, kRow, 49); }},
      {"a clear of the row after the graphics cell and the rows below",
       [fill](T27Session& s) { fill(s, kRow, 51, kRow + 3, 79); }},
      {"a clear of the row's start beside one of the rows above",
       [fill](T27Session& s) {
         fill(s, 0, 0, kRow - 1, 79);
         fill(s, kRow, 0, kRow, 40);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    T27Session s;
    BlockStoreOptions options;
    options.displayFrozen = true;
    s.Layout(options, 24, 80, 1);
    // Starts from a page without fields, so the graphics cell is what stops the walk.
    s.Memory().ClearFields();
    s.Memory().SetFlags(kRow, 50, block::kFlagGraphics, block::kFlagGraphics);
    c.clear(s);
    s.Window().PutAttributeAt(kShiftOut, kRow, 10);
    const BlockMemory& memory = s.Memory();
    ASSERT_NE(memory.GetFlags(kRow, 50) & block::kFlagGraphics, 0);
    EXPECT_EQ(memory.AttributeAt(kRow, 11).flags, 16u);
    EXPECT_EQ(memory.AttributeAt(kRow, 49).flags, 16u);
    // The walk from column 10 gives 16 up to column 49, and the graphics cell keeps its 0. Had the
    // row been taken as plain, this cell would have 16 too.
    EXPECT_EQ(memory.AttributeAt(kRow, 50).flags, 0u);
  }
  // A cleared page is walked in its cells' colour once the graphics cell
  // is cleared with it.
  T27Session s;
  BlockStoreOptions options;
  options.displayFrozen = true;
  s.Layout(options, 24, 80, 1);
  s.Memory().SetFlags(kRow, 50, block::kFlagGraphics, block::kFlagGraphics);
  // This clear covers the graphics cell as well and removes its flag. The walk then has nothing to
  // stop for, and columns 50 and 79 both become 16.
  fill(s, 0, 0, 23, 79);
  s.Window().PutAttributeAt(kShiftOut, kRow, 10);
  EXPECT_EQ(s.Memory().AttributeAt(kRow, 50).flags, 16u);
  EXPECT_EQ(s.Memory().AttributeAt(kRow, 79).flags, 16u);
}

// The repaint's row as the T27 rules paint it: each piece in its cell's
// attribute, the ORed flags of the cells before it kept.
TEST(T27Writing, AttributeCellsAlongARowPaintEachPieceInTurn) {
  for (bool frozen : {false, true}) {
    SCOPED_TRACE(frozen ? "frozen" : "shown");
    T27Session s;
    BlockStoreOptions options;
    options.displayFrozen = frozen;
    s.Layout(options, 24, 80, 1);
    // Uses the table's first entry by its index, so that entry must stay first and keep its
    // columns for the flags below to hold.
    for (const Step& step : kAttributeRowCases[0].steps) step(s);
    const BlockMemory& memory = s.Memory();
    for (int32_t column = 0; column < 80; ++column) {
      // Worked out from the cells: 0 up to column 20, 16 from 21 to 41, then 2 on the cell at 42
      // itself, 16 | 2 = 18 for the text after it up to 62, and 0 again from the whole attribute
      // at 63.
      const uint32_t flags = column >= 63 || column < 21 ? 0 : column < 42 ? 16 : column == 42 ? 2 : 18;
      ASSERT_EQ(memory.AttributeAt(3, column), (CellAttr{flags, 0, 15})) << column;
    }
    // Four letters of the last piece are written to row 4, but the colour of row 3 does not follow
    // them.
    EXPECT_EQ(memory.AttributeAt(4, 0), kBlankAttr);
  }
}

}  // namespace
}  // namespace ql::t27::test
