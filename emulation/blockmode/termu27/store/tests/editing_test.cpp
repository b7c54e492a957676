// Editing the T27 store: fills and erasures, line and character insertion
// and deletion, scrolling inside the page, printing and the cells of the
// kernel's field requests; the display checked against the store.
#include <gtest/gtest.h>

#include "blockstore/cellflags.h"
#include "text/utf16.h"
#include "t27testing.h"

namespace ql::t27::test {
namespace {

// The text of each memory row from `first` to `last`.
std::vector<std::string> Rows(const BlockMemory& memory, int32_t first, int32_t last) {
  // Both ends count, so Rows(memory, 3, 4) gives two strings.
  std::vector<std::string> rows;
  for (int32_t row = first; row <= last; ++row) rows.push_back(MemoryRow(memory, row));
  return rows;
}

// Rows 3 and 4 of text, writing at the buffer address (3, 2).
void TwoRows(T27Session& s) {
  // The Z in the last column shows what a shift does at the row's end: it is lost, stays, or
  // crosses into the next row.
  PutText(s, 3, 0, u"abcdefghij");
  PutText(s, 4, 0, u"klmnopqrst");
  PutText(s, 3, 79, u"Z");
  // With writing at the cursor off, InsertCharAtCursor works at the buffer address, so the cases
  // below shift from column 2 wherever the cursor stands.
  s.Window().SetWriteAtCursor(false);
  s.Window().SetBufferAddress(3, 2);
}

// The parameter carries the whole case, so a new case is a new entry in kEditingCases and needs no
// new test body.
class EditingCase : public ::testing::TestWithParam<T27Case> {};

TEST_P(EditingCase, Holds) { RunCase(GetParam()); }

// An entry holds its name, the steps that build and change the store, and the expectations. The
// case that needs more than one page sets .pages itself.
const T27Case kEditingCases[] = {
    {.name = "ESC ! outside block mode shifts the rest of the row",
     .steps = {TwoRows, [](T27Session& s) { s.Window().InsertCharAtCursor(u' ', 1, false); }},
     .expect =
         [](T27Session& s) {
           // The blank takes column 2 and c moves to column 3. Z falls off column 79 and does not
           // reach row 4, which keeps its k in column 0.
           EXPECT_EQ(Rows(s.Memory(), 3, 4), (std::vector<std::string>{"ab cdefghij", "klmnopqrst"}));
           EXPECT_EQ(s.Memory().GetChar(4, 0), u'k') << "the row's last cell is lost";
         }},
    {.name = "ESC @ outside block mode shifts the rest of the page",
     .steps = {TwoRows, [](T27Session& s) { s.Window().InsertCharAtCursor(u' ', 2, false); }},
     .expect =
         [](T27Session& s) {
           // The same insertion with kind 2 carries Z from (3, 79) to (4, 0), and row 4 moves on
           // by one cell.
           EXPECT_EQ(Rows(s.Memory(), 3, 4), (std::vector<std::string>{"ab cdefghij", "Zklmnopqrst"}));
         }},
    {.name = "ESC @ in block mode shifts only to the end of the field",
     .steps = {TwoRows,
               [](T27Session& s) {
                 // The open field holds columns 0 to 5 and the guard field starts at column 6. The
                 // blank at column 2 pushes c, d and e on by one, f is lost at the field's end,
                 // and g to j stay where they were.
                 s.Window().SetBlockMode(true);
                 PlaceField(s, 1, 3, 0, 0, kBlankAttr, {3, 5});
                 PlaceField(s, 1, 3, 6, kFieldProtected | kFieldNeverMerged);
               },
               [](T27Session& s) { s.Window().InsertCharAtCursor(u' ', 2, false); }},
     .expect = [](T27Session& s) { EXPECT_EQ(MemoryRow(s.Memory(), 3).substr(0, 10), "ab cdeghij"); }},
    {.name = "ESC ! in block mode shifts only to the end of the unprotected run",
     .steps = {TwoRows,
               [](T27Session& s) {
                 // No field is placed here: the limit comes from the cell flags of columns 6 to 79
                 // alone. The text ends up the same as in the case before, with f lost.
                 s.Window().SetBlockMode(true);
                 for (int32_t column = 6; column < 80; ++column)
                   s.Memory().SetFlags(3, column, 0xFFFF, block::kFlagProtected | block::kFlagAreaEnd);
               },
               [](T27Session& s) { s.Window().InsertCharAtCursor(u' ', 1, false); }},
     .expect = [](T27Session& s) { EXPECT_EQ(MemoryRow(s.Memory(), 3).substr(0, 10), "ab cdeghij"); }},
    {.name = "ESC | P outside block mode deletes and pulls the page up",
     .steps = {TwoRows, [](T27Session& s) {
                 // DeleteChar takes a memory position, so the buffer address is converted first.
                 // Kind 2 pulls the rest of the page along, as it does for the insertion.
                 const CellPosition at = s.Window().WriteMemoryPosition();
                 s.Window().DeleteChar(at.row, at.column, 2);
               }},
     .expect =
         [](T27Session& s) {
           // The c at column 2 goes and the rest moves left. The tenth character is the blank that
           // followed j.
           EXPECT_EQ(MemoryRow(s.Memory(), 3).substr(0, 10), "abdefghij ");
           // Z moves from column 79 to 78, and the k of (4, 0) crosses the row boundary to fill
           // column 79.
           EXPECT_EQ(s.Memory().GetChar(3, 78), u'Z');
           EXPECT_EQ(s.Memory().GetChar(3, 79), u'k');
         }},
    {.name = "EraseDisplay kind 1 on page 2 clears up to the position only",
     .steps = {[](T27Session& s) {
                 // Three pages of 24 rows make 72 rows, and each is filled so that an erasure
                 // running into a neighbouring page would show.
                 for (int32_t row = 0; row < 72; ++row) PutText(s, row, 0, u"xxxxxxxxxxxxxxxxxxxx");
                 s.Window().SelectPage(2, 0);
                 s.Window().SetWriteAtCursor(false);
                 // The address is relative to the page: row 5 of page 2 is memory row 24 + 5 = 29.
                 s.Window().SetBufferAddress(5, 9);
               },
               [](T27Session& s) { s.Window().EraseDisplay(1, u' ', kBlankAttr, 0); }},
     .expect =
         [](T27Session& s) {
           EXPECT_EQ(MemoryRow(s.Memory(), 24), "");
           EXPECT_EQ(MemoryRow(s.Memory(), 28), "");
           // The position itself is erased too: columns 0 to 9 become ten blanks, and the ten x
           // after them stay.
           EXPECT_EQ(MemoryRow(s.Memory(), 29), "          xxxxxxxxxx");
           EXPECT_EQ(MemoryRow(s.Memory(), 30), "xxxxxxxxxxxxxxxxxxxx");
           // Rows 23 and 48 are the nearest rows of the neighbouring pages, just outside the 24 to
           // 47 of page 2.
           EXPECT_EQ(MemoryRow(s.Memory(), 23), "xxxxxxxxxxxxxxxxxxxx") << "page 1";
           EXPECT_EQ(MemoryRow(s.Memory(), 48), "xxxxxxxxxxxxxxxxxxxx") << "page 3";
         },
     .pages = 3},
    {.name = "EraseDisplay kind 2 in block mode stops at a protected never-merged field",
     .steps = {[](T27Session& s) {
                 for (int32_t row = 0; row < 24; ++row) PutText(s, row, 0, u"yyyyyyyyyy");
                 s.Window().SetBlockMode(true);
                 // The erasure starts at row 3, inside the open field, and has to end before the
                 // guard field at row 6. Rows 3 and 5 are checked as blank and row 7 as untouched.
                 PlaceField(s, 1, 2, 0, 0);
                 PlaceField(s, 1, 6, 0, kFieldProtected | kFieldNeverMerged);
                 s.Window().SetWriteAtCursor(false);
                 s.Window().SetBufferAddress(3, 0);
               },
               [](T27Session& s) { s.Window().EraseDisplay(2, u' ', kBlankAttr, kEraseToGuardField); }},
     .expect =
         [](T27Session& s) {
           EXPECT_EQ(MemoryRow(s.Memory(), 3), "");
           EXPECT_EQ(MemoryRow(s.Memory(), 5), "");
           EXPECT_EQ(MemoryRow(s.Memory(), 7), "yyyyyyyyyy");
         }},
    {.name = "EraseLine kind 2 erases the rest of the row",
     .steps = {TwoRows, [](T27Session& s) { s.Window().EraseLine(2, u' ', kBlankAttr, 0); }},
     .expect = [](T27Session& s) { EXPECT_EQ(Rows(s.Memory(), 3, 4), (std::vector<std::string>{"ab", "klmnopqrst"})); }},
    {.name = "InsertLine pushes the page's rows down and drops its last row's fields",
     .steps = {[](T27Session& s) {
                 PutText(s, 5, 0, u"FIVE");
                 PutText(s, 23, 0, u"LAST");
                 // The field ends with its own row, so it can move down as a whole with FIVE.
                 PlaceField(s, 1, 5, 0, kFieldNeverMerged, kBlankAttr, {5, 79});
                 PlaceField(s, 1, 23, 0, kFieldNeverMerged);
               },
               [](T27Session& s) { s.Window().InsertLine(5); }},
     .expect =
         [](T27Session& s) {
           EXPECT_EQ(Rows(s.Memory(), 5, 6), (std::vector<std::string>{"", "FIVE"}));
           EXPECT_EQ(MemoryRow(s.Memory(), 23), "");
           // The field of row 5 now starts at row 6. The field of row 23 has no row left to move
           // to and goes, as the text LAST does.
           EXPECT_EQ(FieldStarts(s.Memory(), 1), (std::vector<CellPosition>{{6, 0}}));
         }},
    {.name = "DeleteLine pulls the rows up and keeps the last row's fields",
     .steps = {[](T27Session& s) {
                 PutText(s, 5, 0, u"FIVE");
                 PutText(s, 6, 0, u"SIX");
                 // This field lies wholly in the row to be deleted and goes with it, while the one
                 // at (23, 10) moves up to (22, 10).
                 PlaceField(s, 1, 5, 0, kFieldNeverMerged, kBlankAttr, {5, 79});
                 PlaceField(s, 1, 23, 10, kFieldNeverMerged);
               },
               [](T27Session& s) { s.Window().DeleteLine(5); }},
     .expect =
         [](T27Session& s) {
           EXPECT_EQ(MemoryRow(s.Memory(), 5), "SIX");
           EXPECT_EQ(FieldStarts(s.Memory(), 1), (std::vector<CellPosition>{{22, 10}}));
         }},
    {.name = "SwapRowUp from the page's first row swaps with its last",
     .steps = {[](T27Session& s) {
                 PutText(s, 0, 0, u"FIRST");
                 PutText(s, 23, 0, u"LAST");
                 // Row 0 has no row above it in the page, so the swap wraps round to row 23.
                 s.Window().SwapRowUp(0);
               }},
     .expect =
         [](T27Session& s) {
           EXPECT_EQ(MemoryRow(s.Memory(), 0), "LAST");
           EXPECT_EQ(MemoryRow(s.Memory(), 23), "FIRST");
           // The buffer address follows the row that was swapped, to its new place at the bottom.
           EXPECT_EQ(s.Window().BufferRow(), 23);
         }},
    {.name = "ScrollUp and ScrollDown move the band inside a tall page",
     .steps = {[](T27Session& s) {
                 // Each row carries its own number, so a display line tells which memory row it
                 // shows.
                 for (int32_t row = 0; row < 24; ++row)
                   PutText(s, row, 0, u"row " + Utf8ToUtf16(std::to_string(row)));
                 s.Window().Reshape(10, 80, 1);
                 // The ten-row band is painted first because the scrolls move what is already on
                 // the display and paint just the rows that come in.
                 s.Window().RepaintAll();
               },
               [](T27Session& s) { EXPECT_EQ(s.Window().ScrollUp(30, false), 14); },
               [](T27Session& s) { EXPECT_EQ(s.Window().ScrollDown(4), 4); }},
     .expect =
         [](T27Session& s) {
           // 14 rows up and 4 down leave the band at row 10, so the ten lines show rows 10 to 19.
           EXPECT_EQ(s.Window().ScrollOffset(), 10);
           EXPECT_EQ(s.Harness().Line(0), "row 10");
           EXPECT_EQ(s.Harness().Line(9), "row 19");
         }},
    {.name = "ScrollMemoryUp takes the page's fields with the rows",
     .steps = {[](T27Session& s) {
                 PutText(s, 1, 0, u"ONE");
                 PutText(s, 3, 0, u"THREE");
                 // The field of row 1 leaves the memory with its text when two rows go. The field
                 // of row 3 arrives at row 1 together with THREE.
                 PlaceField(s, 1, 1, 0, kFieldNeverMerged, kBlankAttr, {1, 79});
                 PlaceField(s, 1, 3, 0, kFieldNeverMerged);
               },
               [](T27Session& s) { s.Window().ScrollMemoryUp(2, u' ', kBlankAttr); }},
     .expect =
         [](T27Session& s) {
           EXPECT_EQ(MemoryRow(s.Memory(), 1), "THREE");
           EXPECT_EQ(FieldStarts(s.Memory(), 1), (std::vector<CellPosition>{{1, 0}}));
         }},
};

// ValuesIn makes one test per table entry, and CaseName supplies the name each is listed under.
INSTANTIATE_TEST_SUITE_P(T27Editing, EditingCase, ::testing::ValuesIn(kEditingCases), CaseName);

TEST(T27Printing, TheRowsUpToTheCursorRowEachWithCrLf) {
  struct PrintCase {
    const char* name;
    int32_t flags;
    std::u16string expected;
  };
  // Both texts are four letters long, so 76 blanks fill the row to its 80 columns: rows are
  // printed at full width, without trimming.
  const std::u16string blanks(76, u' ');
  const PrintCase cases[] = {
      {"flag 0x10", kPrintToCursorRow,
       u"PROT" + blanks + u"\r\n" + u"open" + blanks + u"\r\n" + std::u16string(80, u' ') + u"\r\n" +
           std::u16string(80, u' ') + u"\r\n"},
      {"flag 0x12 prints protected cells as spaces", kPrintToCursorRow | kPrintUnprotectedOnly,
       std::u16string(80, u' ') + u"\r\n" + u"open" + blanks + u"\r\n" + std::u16string(80, u' ') + u"\r\n" +
           std::u16string(80, u' ') + u"\r\n"},
      {"form feeds before and after", kPrintToCursorRow | kPrintFormFeedBefore | kPrintFormFeedAfter,
       u"\f" u"PROT" + blanks + u"\r\n" + u"open" + blanks + u"\r\n" + std::u16string(80, u' ') + u"\r\n" +
           std::u16string(80, u' ') + u"\r\n\f"},
  };
  for (const PrintCase& c : cases) {
    // Each case has its own session, so the printed text and the open and close counts start from
    // nothing.
    T27Session s;
    PutText(s, 0, 0, u"PROT");
    PutText(s, 1, 0, u"open");
    // Just row 0 is protected, so the case that leaves protected cells out prints it as 80 spaces.
    // The row keeps its place and width on paper.
    for (int32_t column = 0; column < 80; ++column) s.Memory().SetFlags(0, column, 0xFFFF, block::kFlagProtected);
    // The cursor's row is printed too, and in full: row 3 makes four printed rows, and column 7
    // cuts nothing off.
    s.Window().MoveCursor(3, 7, false);
    s.Window().Print(c.flags);
    EXPECT_EQ(s.Harness().Kernel().printed, c.expected) << c.name;
    EXPECT_EQ(s.Harness().Kernel().printOpens.size(), 1u) << c.name;
    EXPECT_EQ(s.Harness().Kernel().printCloses, 1) << c.name;
    EXPECT_EQ(s.Store().Options().printing, 0) << c.name;
  }
}

TEST(T27Printing, ARefusingPrinterPrintsNothing) {
  T27Session s;
  s.Harness().Kernel().printerRefuses = true;
  s.Window().Print(kPrintToMemoryEnd);
  EXPECT_TRUE(s.Harness().Kernel().printed.empty());
  EXPECT_EQ(s.Store().Options().printing, 0);
  // A job that never opened must not be closed either.
  EXPECT_EQ(s.Harness().Kernel().printCloses, 0);
}

TEST(T27FieldRequests, ReadAndWriteWithinTheFieldsData) {
  T27Session s;
  PutText(s, 2, 0, u"@data of the field");
  // The field runs from column 0 to 8. The @ sits in its start cell, which is not data, so the
  // data are the eight cells of columns 1 to 8.
  PlaceField(s, 1, 2, 0, 0, kBlankAttr, {2, 8});
  PlaceField(s, 1, 2, 9, kFieldProtected | kFieldNeverMerged);
  std::u16string text(20, u'#');
  // The text is filled with # so that a cell written past the returned count would show.
  EXPECT_EQ(s.Window().ReadFieldCells({.row = 2, .column = 4, .count = 20, .characters = text.data()}), 8);
  EXPECT_EQ(text.substr(0, 9), u"data of #");
  std::u16string written = u"WRITTEN IN";
  // The ten characters are cut to the field's eight cells. Writing starts at column 1 although the
  // request names column 0, so the @ stays, and so does the text from column 9 on.
  EXPECT_EQ(s.Window().WriteFieldCells({.row = 2, .column = 0, .count = 10, .characters = written.data()}), 8);
  EXPECT_EQ(MemoryRow(s.Memory(), 2).substr(0, 12), "@WRITTEN the");
  EXPECT_EQ(s.Harness().Line(2).substr(0, 12), "@WRITTEN the");
  EXPECT_EQ(s.Window().ReadFieldCells({.row = 1, .column = 0, .count = 3, .characters = text.data()}), 0)
      << "no field holds the position";
}

}  // namespace
}  // namespace ql::t27::test
