// The T27 memory: resizing that keeps each row's text, attribute
// propagation by the T27 rules, fills, copies and cell reads, each case on
// the test emulation with the display checked after every step.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <span>
#include <string>
#include <utility>

#include "blockstore/cellflags.h"
#include "t27testing.h"

namespace ql::t27::test {
namespace {

// The members are flags, colour1 and colour2. These three colours carry no flags, so a walk gives
// them to a cell whole, while kReverseCell has a flag, which a walk ORs into the cell and leaves
// the cell's own colours standing. A case's choice between them decides which of the two rules it
// exercises.
constexpr CellAttr kRed{0, 0, 4};
constexpr CellAttr kBlue{0, 0, 1};
constexpr CellAttr kGreen{0, 0, 2};
constexpr CellAttr kReverseCell{kCellReverse, 0, 15};

// Each T27Case of the table below is one parameter, so a failing case is reported by itself and
// the others still run.
class MemoryCase : public ::testing::TestWithParam<T27Case> {};

TEST_P(MemoryCase, Holds) { RunCase(GetParam()); }

// The steps of a case are kept apart where the state between them matters, since the display is
// checked after each. Steps that change cell contents or attributes through Memory() directly
// often end with RepaintAll, because that route does not go through the window that draws them.
const T27Case kMemoryCases[] = {
    {.name = "widening to 132 columns keeps each row's text and pads it with spaces",
     .steps = {[](T27Session& s) { PutText(s, 5, 0, u"ROW FIVE", kRed); },
               [](T27Session& s) {
                 // The eight characters fill columns 72 to 79, so the old row ends in a blue cell.
                 // The 52 new cells are expected to continue that attribute, not the red of the
                 // row's start nor the blank one.
                 PutText(s, 5, 72, u"ENDOFROW", kBlue);
                 ASSERT_EQ(s.Memory().Allocate(24, 132), 0);
               }},
     .expect =
         [](T27Session& s) {
           const BlockMemory& memory = s.Memory();
           // 8 + 64 + 8 characters make up the old 80 columns. MemoryRow gives the text without
           // the trailing blanks, so the padding of columns 80 to 131 cannot be seen here and is
           // read cell by cell below.
           EXPECT_EQ(MemoryRow(memory, 5), "ROW FIVE" + std::string(64, ' ') + "ENDOFROW");
           for (int32_t column = 80; column < 132; ++column) {
             EXPECT_EQ(memory.GetChar(5, column), u' ') << column;
             EXPECT_EQ(memory.AttributeAt(5, column), kBlue) << column;
           }
           EXPECT_EQ(memory.GetChar(5, 0), u'R');
           EXPECT_EQ(memory.AttributeAt(5, 0), kRed);
           EXPECT_EQ(memory.Columns(), 132);
         }},
    {.name = "narrowing back to 80 columns keeps the first 80 cells of every row",
     .steps = {[](T27Session& s) {
                 // The memory is made wide first so that there are cells past column 79 to lose.
                 // Each row then gets its own second letter, 'a' for row 0 up to 'x' for row 23,
                 // which shows a row copied from the wrong offset when the row length changes.
                 ASSERT_EQ(s.Memory().Allocate(24, 132), 0);
                 for (int32_t row = 0; row < 24; ++row) {
                   PutText(s, row, 0, u"A" + std::u16string(1, static_cast<char16_t>(u'a' + row)));
                   PutText(s, row, 79, u"Z");
                   // Starts at the first column that the narrower size drops, right after the Z in
                   // the last one it keeps.
                   PutText(s, row, 80, u"beyond");
                 }
               },
               [](T27Session& s) { ASSERT_EQ(s.Memory().Allocate(24, 80), 0); }},
     .expect =
         [](T27Session& s) {
           for (int32_t row = 0; row < 24; ++row) {
             // 2 letters, 77 spaces and the Z are exactly 80 cells, so a lost or shifted cell at
             // either edge changes the string.
             const std::string expected =
                 "A" + std::string(1, static_cast<char>('a' + row)) + std::string(77, ' ') + "Z";
             EXPECT_EQ(MemoryRow(s.Memory(), row), expected) << row;
           }
         }},
    {.name = "more rows at the same width keep the cells and add blank ones",
     .steps = {[](T27Session& s) {
       // Row 23 is the last row of the old size, the one next to the added rows.
       PutText(s, 23, 0, u"LAST");
       ASSERT_EQ(s.Memory().Allocate(48, 80), 0);
     }},
     .expect =
         [](T27Session& s) {
           EXPECT_EQ(MemoryRow(s.Memory(), 23), "LAST");
           // An added row holds the character 0, unlike the cells added by widening, which hold
           // spaces. Code that reads characters from a grown memory has to accept both.
           EXPECT_EQ(s.Memory().GetChar(30, 0), u'\0');
           EXPECT_EQ(s.Memory().AttributeAt(30, 0), kBlankAttr);
           EXPECT_EQ(s.Memory().GetFlags(30, 0), 0);
         }},
    {.name = "a size past the limit is refused and the memory kept",
     .steps = {[](T27Session& s) {
       PutText(s, 0, 0, u"KEPT");
       // The product of these sizes is 2 to the 32nd, which is 0 when cut to 32 bits, so a limit
       // checked after a 32-bit multiplication would let it pass. Zero rows are refused with the
       // same result, 10, and both refusals must come before anything of the old memory is given
       // up.
       EXPECT_EQ(s.Memory().Allocate(1 << 16, 1 << 16), 10);
       EXPECT_EQ(s.Memory().Allocate(0, 80), 10);
     }},
     .expect =
         [](T27Session& s) {
           EXPECT_EQ(s.Memory().Rows(), 24);
           EXPECT_EQ(s.Memory().Columns(), 80);
           EXPECT_EQ(MemoryRow(s.Memory(), 0), "KEPT");
         }},
    {.name = "mode 8 from the middle of a row recolours to the row's end and protects beyond it",
     .steps = {[](T27Session& s) {
                 // Both rows are green beforehand, so that row 2 turning blue and row 3 staying
                 // green can be told apart from cells that were never coloured.
                 PutText(s, 2, 0, std::u16string(80, u'x'), kGreen);
                 PutText(s, 3, 0, std::u16string(80, u'y'), kGreen);
                 PlaceField(s, 1, 2, 30, kFieldProtected, kRed);
               },
               [](T27Session& s) {
                 // The walk starts at column 40 and takes its colour from the cell before, so blue
                 // is put at column 39. The blank attribute passed in is there to be passed over:
                 // if it were used, row 2 would come out blank.
                 s.Memory().SetAttribute(2, 39, kBlue);
                 CellAttr attribute = kBlankAttr;
                 // The count covers all cells walked, not just those recoloured: 40 in the rest of
                 // row 2 and 80 in row 3 give 120.
                 const int32_t passed = s.Memory().ApplyAttributes(attribute, 2, 40, 3, 79, kAttributeFromBefore);
                 EXPECT_EQ(passed, 120);
                 s.Window().RepaintAll();
               }},
     .expect =
         [](T27Session& s) {
           const BlockMemory& memory = s.Memory();
           for (int32_t column = 40; column < 80; ++column) EXPECT_EQ(memory.AttributeAt(2, column), kBlue) << column;
           for (int32_t column = 0; column < 80; ++column) {
             // The colour stops at the end of row 2, but the protection of the field at column 30
             // is carried on. Row 3 therefore keeps its green and still gains both protection
             // bits.
             EXPECT_EQ(memory.AttributeAt(3, column), kGreen) << column;
             EXPECT_TRUE(memory.GetFlags(3, column) & block::kFlagProtected) << column;
             EXPECT_TRUE(memory.GetFlags(3, column) & block::kFlagProtectedField) << column;
           }
         }},
    // An attribute cell's walk leaves the rows after its own settled; a
    // change there must not be passed over by the next walk from above.
    {.name = "a walk from above meets a field placed below after the last walk",
     .steps = {[](T27Session& s) { s.Window().PutAttributeAt(kReverseCell, 2, 10); },
               [](T27Session& s) { PlaceField(s, 1, 12, 0, kFieldProtected, kRed, {12, 20}); },
               [](T27Session& s) {
                 // Placing the field may itself send messages. They are dropped here so that the
                 // count below belongs to the last walk alone.
                 s.Harness().Kernel().ClearMessages();
                 s.Window().PutAttributeAt(kReverseCell, 2, 30);
               }},
     .expect =
         [](T27Session& s) {
           // Cell 11,79 is the one just before the field's start at 12,0. The field was given
           // 12,20 as its end, yet its bits run on to the end of the memory because no later field
           // start replaces them.
           EXPECT_FALSE(s.Memory().IsProtected(11, 79));
           EXPECT_TRUE(s.Memory().IsProtected(13, 0)) << "the field's bits go on past its end";
           EXPECT_TRUE(s.Memory().IsProtected(23, 79));
           const auto& messages = s.Harness().KernelMessages();
           EXPECT_EQ(std::count_if(messages.begin(), messages.end(),
                                   [](const auto& message) { return message.first == kDispMsgModifyField; }),
                     1)
               << "the field met is reported";
         }},
    {.name = "a walk from above resets flag bits set below after the last walk",
     .steps = {[](T27Session& s) { s.Window().PutAttributeAt(kReverseCell, 2, 10); },
               [](T27Session& s) {
                 // The third argument is the mask of bits to change and the fourth their new
                 // value. The bit at 10,5 has no field behind it, so a walk that arrives carrying
                 // no field's bits has to take it away.
                 s.Memory().SetFlags(10, 5, block::kFlagProtectedField, block::kFlagProtectedField);
                 s.Memory().SetFlags(10, 6, block::kFlagAreaEnd, block::kFlagAreaEnd);
               },
               [](T27Session& s) { s.Window().PutAttributeAt(kReverseCell, 2, 30); }},
     .expect =
         [](T27Session& s) {
           EXPECT_EQ(s.Memory().GetFlags(10, 5), 0) << "the carried bits are the walk's";
           // The area-end bit is not one of the carried bits and stays. The walk adds protection
           // to that cell although no field protects it, so the two bits are expected together and
           // the comparison is exact.
           EXPECT_EQ(s.Memory().GetFlags(10, 6), block::kFlagAreaEnd | block::kFlagProtected);
         }},
    {.name = "rows cleared below a walk that carried a field's bits take them again from the next walk",
     .steps = {[](T27Session& s) { PlaceField(s, 1, 12, 0, kFieldProtected, kRed); },
               [](T27Session& s) { s.Window().PutAttributeAt(kReverseCell, 13, 5); },
               [](T27Session& s) {
                 // Only rows 16 and 17 lose the bits, while rows 14 and 15 above and 18 to 23
                 // below keep them. A walk that ended at the first row already holding the right
                 // bits would stop before it reached the cleared ones.
                 s.Memory().FillRows(16, 0, 17, 79, u' ', kBlankAttr, false);
                 EXPECT_FALSE(s.Memory().IsProtected(16, 0));
                 s.Window().RepaintAll();
               },
               [](T27Session& s) { s.Window().PutAttributeAt(kReverseCell, 13, 20); }},
     .expect =
         [](T27Session& s) {
           EXPECT_TRUE(s.Memory().IsProtected(16, 0));
           EXPECT_TRUE(s.Memory().IsProtected(17, 79));
           EXPECT_TRUE(s.Memory().IsProtected(23, 79));
         }},
    // A run of cells a clear left settled keeps its flags when a walk
    // brings the same carried bits, and only then.
    {.name = "a walk carrying a field's bits into cleared cells of its row gives them the bits",
     .steps = {[](T27Session& s) { PlaceField(s, 1, 14, 10, kFieldProtected, kRed, {14, 79}); },
               [](T27Session& s) {
                 // The clear starts two columns after the field's start at 14,10, so the field
                 // itself survives and cells 12 to 79 lose its bits. The next walk begins at
                 // column 5, meets the field and brings the bits into cells that the clear had
                 // left settled without them.
                 s.Memory().FillRows(14, 12, 15, 79, u' ', kBlankAttr, false);
                 s.Window().RepaintAll();
               },
               [](T27Session& s) { s.Window().PutAttributeAt(kReverseCell, 14, 5); }},
     .expect =
         [](T27Session& s) {
           EXPECT_TRUE(s.Memory().IsProtected(14, 12)) << "the first cleared cell";
           EXPECT_TRUE(s.Memory().IsProtected(14, 79));
           EXPECT_TRUE(s.Memory().IsProtected(15, 0)) << "the field's bits go on past its row";
         }},
    {.name = "a walk from before cleared cells of its row resets the bits it meets first",
     .steps = {[](T27Session& s) {
                 // This stray bit lies between the walk's start at column 5 and the cleared run
                 // from column 12. It must be reset where it lies and must not be picked up and
                 // carried into the run, which is why column 40 is read as well.
                 s.Memory().SetFlags(14, 8, block::kFlagProtectedField, block::kFlagProtectedField);
                 s.Memory().FillRows(14, 12, 15, 79, u' ', kBlankAttr, false);
                 s.Window().RepaintAll();
               },
               [](T27Session& s) { s.Window().PutAttributeAt(kReverseCell, 14, 5); }},
     .expect =
         [](T27Session& s) {
           EXPECT_EQ(s.Memory().GetFlags(14, 8), 0) << "the carried bits are the walk's";
           EXPECT_EQ(s.Memory().GetFlags(14, 40), 0);
         }},
    {.name = "a walk through field starts takes each field's colour and tells the display model",
     .steps = {[](T27Session& s) {
                 // The three fields are a colour without flags, an attribute with a flag, and a
                 // field whose colour is not to be used, so one walk passes through each way of
                 // changing the running attribute.
                 PlaceField(s, 1, 0, 5, 0, kRed);
                 PlaceField(s, 1, 0, 10, 0, CellAttr{kCellReverse, 0, 3});
                 PlaceField(s, 1, 0, 20, kFieldNoColour, kGreen);
               },
               [](T27Session& s) {
                 s.Harness().Kernel().ClearMessages();
                 CellAttr attribute = kBlankAttr;
                 // The walk starts before the first field with a blank running attribute, and so
                 // columns 0 to 4 stay blank. Field starts count as cells passed, hence the full
                 // 80.
                 EXPECT_EQ(s.Memory().ApplyAttributes(attribute, 0, 0, 0, 79, 0), 80);
                 s.Window().RepaintAll();
               }},
     .expect =
         [](T27Session& s) {
           const BlockMemory& memory = s.Memory();
           EXPECT_EQ(memory.AttributeAt(0, 2), kBlankAttr);
           EXPECT_EQ(memory.AttributeAt(0, 7), kRed);
           // The field at column 10 has the attribute reverse with colour 3. Its flag is ORed in
           // and its colour is not taken, so the cell shows reverse with its own colour 15.
           EXPECT_EQ(memory.AttributeAt(0, 15), (CellAttr{kCellReverse, 0, 15})) << "running flags are ORed in";
           EXPECT_EQ(memory.AttributeAt(0, 25), kBlankAttr) << "a field without colour ends the running colour";
           // The field whose attribute has a flag is emphasised, and the plain red one is not.
           EXPECT_TRUE(memory.Fields().FindAt(1, 0, 10, true)->Is(kFieldEmphasised));
           EXPECT_FALSE(memory.Fields().FindAt(1, 0, 5, true)->Is(kFieldEmphasised));
           int32_t modified = 0;
           // The comparison adds 1 for each modify message. Three field starts are passed but two
           // messages are expected, so a walk that reported every start would fail here.
           for (const auto& [id, argument] : s.Harness().KernelMessages()) modified += id == kDispMsgModifyField;
           EXPECT_EQ(modified, 2);
         }},
    {.name = "with colourAttributeCells a field without colour ends the colour one cell later",
     .options = [](BlockStoreOptions& o) { o.colourAttributeCells = true; },
     .steps = {[](T27Session& s) {
       PlaceField(s, 1, 0, 5, 0, kRed);
       PlaceField(s, 1, 0, 10, kFieldNoColour, kGreen);
       CellAttr attribute = kBlankAttr;
       // The walk goes over columns 0 to 20, past both field starts and some cells after the
       // second, so the place where red ends lies well inside it.
       s.Memory().ApplyAttributes(attribute, 0, 0, 0, 20, 0);
       s.Window().RepaintAll();
     }},
     .expect =
         [](T27Session& s) {
           EXPECT_EQ(s.Memory().AttributeAt(0, 10), kRed) << "the attribute cell in the colour it ends";
           EXPECT_EQ(s.Memory().AttributeAt(0, 11), kBlankAttr);
         }},
    {.name = "a cell after a field start with a field-mask bit makes the walk step over it",
     .steps = {[](T27Session& s) {
       PlaceField(s, 1, 0, 0, 0, kRed);
       // Bit 0x80 in the attribute of the cell after a field start makes the walk pass over that
       // cell. Its colour 6 must not become the running colour: the attribute handed back is still
       // red, column 2 is red, and the cell stepped over still counts among the 10.
       s.Memory().SetAttribute(0, 1, CellAttr{0x80, 0, 6});
       CellAttr attribute = kBlankAttr;
       EXPECT_EQ(s.Memory().ApplyAttributes(attribute, 0, 0, 0, 9, 0), 10);
       EXPECT_EQ(attribute, kRed);
       s.Window().RepaintAll();
     }},
     .expect = [](T27Session& s) { EXPECT_EQ(s.Memory().AttributeAt(0, 2), kRed); }},
    {.name = "FillUnprotected keeping attributes leaves the characters of field starts",
     .steps = {[](T27Session& s) {
                 // The text is written before the fields are placed, so a q left in the row
                 // afterwards marks a cell that the fill did not touch.
                 PutText(s, 0, 0, std::u16string(40, u'q'), kRed);
                 PlaceField(s, 1, 0, 0, 0, kRed);
                 PlaceField(s, 1, 0, 10, kFieldProtected, kRed);
                 PlaceField(s, 1, 0, 20, 0, kRed);
               },
               [](T27Session& s) {
                 s.Memory().FillUnprotected(0, 0, 0, 39, u'_', kBlue, true);
                 s.Window().RepaintAll();
               }},
     .expect =
         [](T27Session& s) {
           // Column 0 is an unprotected field's start and keeps its q, columns 1 to 9 are filled,
           // 10 to 19 belong to the protected field, 20 is again a start, and 21 to 39 are filled.
           // That makes the middle run eleven q's long, not ten.
           EXPECT_EQ(MemoryRow(s.Memory(), 0), "q_________qqqqqqqqqqq___________________");
           EXPECT_EQ(s.Memory().AttributeAt(0, 5), kRed);
         }},
    {.name = "FillUnprotected with attributes gives them to the unprotected cells",
     .steps = {[](T27Session& s) {
                 PlaceField(s, 1, 0, 0, kFieldProtected);
                 PlaceField(s, 1, 0, 10, 0);
               },
               [](T27Session& s) {
                 // With the last argument false the start of the unprotected field at column 10 is
                 // filled too. The result is ten underscores in columns 10 to 19, where the
                 // keeping form would give nine.
                 s.Memory().FillUnprotected(0, 0, 0, 19, u'_', kBlue, false);
                 s.Window().RepaintAll();
               }},
     .expect =
         [](T27Session& s) {
           EXPECT_EQ(MemoryRow(s.Memory(), 0), "          __________");
           EXPECT_EQ(s.Memory().AttributeAt(0, 5), kBlankAttr);
           EXPECT_EQ(s.Memory().AttributeAt(0, 15), kBlue);
         }},
    {.name = "FillRows removes the fields of the region from the page of its first row",
     .steps = {[](T27Session& s) {
                 PlaceField(s, 1, 2, 0, 0);
                 PlaceField(s, 1, 4, 0, kFieldNeverMerged);
                 PlaceField(s, 1, 4, 10, 0);
                 PlaceField(s, 1, 4, 20, kFieldNeverMerged);
               },
               [](T27Session& s) {
                 // The region covers columns 5 to 19 of row 4. The field at column 10 is inside it
                 // and goes, while those at 0 and 20 lie just outside either edge and must stay,
                 // as must the one in row 2.
                 s.Memory().FillRows(4, 5, 4, 19, u'.', kBlankAttr, false);
                 s.Window().RepaintAll();
               }},
     .expect =
         [](T27Session& s) {
           EXPECT_EQ(FieldStarts(s.Memory(), 1), (std::vector<CellPosition>{{2, 0}, {4, 0}, {4, 20}}));
         }},
};

INSTANTIATE_TEST_SUITE_P(T27Memory, MemoryCase, ::testing::ValuesIn(kMemoryCases), CaseName);

// A walk along a row of plain cells with a graphics and a highlighted
// cell among them: what each kind of cell takes in each mode (a
// highlighted cell blinks).
TEST(T27Memory, AWalkColoursEachKindOfCellByItsMode) {
  constexpr CellAttr kBoldGreen{kCellBold, 0, 2};
  constexpr CellAttr kReverseRed{kCellReverse, 0, 4};
  constexpr CellAttr kBoldReverseGreen{kCellBold | kCellReverse, 0, 2};
  constexpr CellAttr kUnderlinedBlue{kCellUnderline, 0, 1};
  // The last three members are the attributes expected after the walk for a plain cell, the
  // graphics cell and the highlighted cell, all of them bold green beforehand.
  struct Row {
    const char* name;
    CellAttr attribute;
    int32_t mode;
    CellAttr plain, graphics, highlighted;
  };
  // For example, reverse red over bold green in mode 0 gives bold reverse green to a plain cell
  // and leaves the graphics cell alone, which kOrAttribute does not. An attribute without flags
  // replaces everything, so bold is lost too. The attribute taken from before the start is also
  // given whole, although it has the underline flag.
  const Row rows[] = {
      {"flags ORed in", kReverseRed, 0, kBoldReverseGreen, kBoldGreen, {kBoldReverseGreen.flags | kCellBlink, 0, 2}},
      {"flags ORed into graphics too", kReverseRed, kOrAttribute, kBoldReverseGreen, kBoldReverseGreen,
       {kBoldReverseGreen.flags | kCellBlink, 0, 2}},
      {"an attribute without flags whole", CellAttr{0, 0, 4}, 0, CellAttr{0, 0, 4}, kBoldGreen,
       CellAttr{kCellBlink, 0, 4}},
      {"the attribute before the start", kReverseRed, kAttributeFromBefore, kUnderlinedBlue, kBoldGreen,
       {kCellUnderline | kCellBlink, 0, 1}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    T27Session s;
    BlockMemory& memory = s.Memory();
    for (int32_t column = 0; column < 80; ++column) memory.SetAttribute(4, column, kBoldGreen);
    // Column 4 is just before the walk. The row with kAttributeFromBefore takes its colour from
    // here, and the others must not let it in.
    memory.SetAttribute(4, 4, kUnderlinedBlue);
    memory.SetFlags(4, 10, block::kFlagGraphics, block::kFlagGraphics);
    // The highlight is a field within the flag word, so the mask kFlagHighlight clears the old
    // value while 0x0100 is put in.
    memory.SetFlags(4, 12, block::kFlagHighlight, 0x0100);
    CellAttr attribute = row.attribute;
    // Columns 5 to 20 inclusive are 16 cells. The graphics and the highlighted cell count as well,
    // whatever they take.
    EXPECT_EQ(memory.ApplyAttributes(attribute, 4, 5, 4, 20, row.mode), 16);
    for (int32_t column = 5; column <= 20; ++column) {
      const CellAttr& expected = column == 10 ? row.graphics : column == 12 ? row.highlighted : row.plain;
      EXPECT_EQ(memory.AttributeAt(4, column), expected) << column;
    }
    EXPECT_EQ(memory.AttributeAt(4, 21), kBoldGreen) << "the walk ends at its end";
  }
}

// An attribute cell written in one call leaves the memory as the three
// calls it stands for do: the character and attribute put, the flag set,
// the walk from it. Each set-up of the row is met at several cells and
// walk ends (the row's last cell, the memory's last, one past it), on two
// memories compared cell by cell; the walk's count and running attribute
// too.
TEST(T27Memory, AnAttributeCellInOneCallIsTheThreeItStandsFor) {
  // The attribute stored in the cell and the one spread after it differ by one flag bit, so using
  // either in place of the other shows in the comparison.
  constexpr CellAttr kStored{16, 0, 15};
  constexpr CellAttr kSpread{18, 0, 15};
  constexpr CellAttr kBoldGreen{kCellBold, 0, 2};
  struct SetUp {
    const char* name;
    std::function<void(T27Session&)> make;
  };
  const SetUp setUps[] = {
      {"plain cells", [](T27Session&) {}},
      {"coloured cells", [kBoldGreen](T27Session& s) {
         for (int32_t column = 0; column < 80; ++column) s.Memory().SetAttribute(4, column, kBoldGreen);
       }},
      {"a field start later in the row", [](T27Session& s) { PlaceField(s, 1, 4, 50, kFieldProtected); }},
      {"a graphics cell later in the row",
       [](T27Session& s) { s.Memory().SetFlags(4, 50, block::kFlagGraphics, block::kFlagGraphics); }},
      {"an attribute cell just before, its row left to paint",
       [](T27Session& s) {
         // This call leaves a paint of row 4 outstanding from column 9. The cell then written at
         // column 10 has to take that paint into account in the same way by either route.
         CellAttr running{2, 0, 15};
         s.Memory().PutAttributeCell(4, 9, u' ', running, running, 23, 79);
       }},
      {"a cleared page", [](T27Session& s) { s.Memory().FillRows(0, 0, 23, 79, u' ', kBlankAttr, false); }},
  };
  struct Cell {
    int32_t row, column, endRow, endColumn;
  };
  // Besides ordinary walks to the memory's end or within the row, these are the row's last cell,
  // the memory's last cell, an end that lies before the start, a row one past the 24 of the
  // memory, and column 60, which is after the field or graphics cell that some set-ups place at
  // column 50.
  const Cell cells[] = {{4, 10, 23, 79}, {4, 10, 4, 40}, {4, 79, 23, 79}, {23, 79, 23, 79},
                        {4, 10, 3, 0},   {24, 0, 24, 79}, {4, 60, 23, 79}};
  for (const SetUp& setUp : setUps) {
    for (const Cell& cell : cells) {
      SCOPED_TRACE(std::string(setUp.name) + " at " + std::to_string(cell.row) + "," + std::to_string(cell.column) +
                   " to " + std::to_string(cell.endRow) + "," + std::to_string(cell.endColumn));
      // Two sessions are prepared alike, because the first route would otherwise change the cells
      // the second has to start from.
      T27Session three;
      T27Session one;
      setUp.make(three);
      setUp.make(one);
      // Each route gets its own copy of the running attribute: it is passed by reference and may
      // come back changed by what the walk meets.
      CellAttr threeRunning = kSpread;
      CellAttr oneRunning = kSpread;
      BlockMemory& a = three.Memory();
      BlockMemory& b = one.Memory();
      a.PutCharAttribute(cell.row, cell.column, u'@', kStored, 0);
      // The flag is set before the walk, in the order the single call has to reproduce. The walk
      // begins after the cell, which leaves the cell with the attribute just stored in it.
      a.SetFlags(cell.row, cell.column, block::kFlagAttributeCell, block::kFlagAttributeCell);
      const int32_t threePassed =
          a.ApplyAttributes(threeRunning, cell.row, cell.column, cell.endRow, cell.endColumn, kBeginAfterStart);
      const int32_t onePassed =
          b.PutAttributeCell(cell.row, cell.column, u'@', kStored, oneRunning, cell.endRow, cell.endColumn);
      EXPECT_EQ(onePassed, threePassed);
      EXPECT_EQ(oneRunning, threeRunning);
      ASSERT_EQ(a.Rows(), b.Rows());
      for (int32_t row = 0; row < a.Rows(); ++row)
        for (int32_t column = 0; column < a.Columns(); ++column) {
          ASSERT_EQ(b.GetChar(row, column), a.GetChar(row, column)) << row << "," << column;
          ASSERT_EQ(b.GetFlags(row, column), a.GetFlags(row, column)) << row << "," << column;
          ASSERT_EQ(b.AttributeAt(row, column), a.AttributeAt(row, column)) << row << "," << column;
        }
    }
  }
}

// The cells a run of text may take are those CellsWithout finds without a
// field start or the attribute-cell flag; after a clear the memory knows a
// run of them without looking. After each step of a sequence that clears,
// puts attribute cells, sets and clears flags, marks fields, writes cells
// whole, shifts cells and rows, clears fields and resizes, CellsWithout
// answers what a look at every flag word answers.
TEST(T27Memory, CellsWithoutFlagsAreThoseAScanFinds) {
  T27Session s;
  BlockMemory& memory = s.Memory();
  // The running attribute is shared by every step that puts an attribute cell, and so is the
  // memory. The steps build on each other and cannot be reordered without changing what they test.
  CellAttr running{2, 0, 15};
  // Of the two cells written whole, the first carries the attribute-cell flag and the second does
  // not, so a remembered run has to be cut at exactly one of them.
  const int32_t cellFlags[] = {block::kFlagAttributeCell, 0};
  const char16_t cellText[] = {u'A', u'B'};
  const CellAttr cellAttributes[] = {kBlankAttr, kBlankAttr};
  const std::pair<const char*, std::function<void()>> steps[] = {
      {"the page cleared", [&] { memory.FillRows(0, 0, 23, 79, u' ', kBlankAttr, false); }},
      {"an attribute cell", [&] { memory.PutAttributeCell(4, 10, u' ', kBlankAttr, running, 23, 79); }},
      {"the row's next attribute cell", [&] { memory.PutAttributeCell(4, 31, u' ', kBlankAttr, running, 23, 79); }},
      {"an attribute cell before them", [&] { memory.PutAttributeCell(4, 2, u' ', kBlankAttr, running, 23, 79); }},
      {"the flag set", [&] { memory.SetFlags(4, 40, block::kFlagAttributeCell, block::kFlagAttributeCell); }},
      {"the flag cleared", [&] { memory.SetFlags(4, 40, block::kFlagAttributeCell, 0); }},
      {"a row cleared", [&] { memory.FillRows(6, 0, 6, 79, u' ', kBlankAttr, false); }},
      {"a field marked", [&] { PlaceField(s, 1, 6, 20, kFieldProtected); }},
      {"rows cleared again", [&] { memory.FillRows(5, 0, 8, 79, u' ', kBlankAttr, false); }},
      {"cells written whole", [&] { memory.WriteCells(7, 5, 2, cellText, cellAttributes, cellFlags); }},
      {"rows cleared once more", [&] { memory.FillRows(0, 0, 23, 79, u' ', kBlankAttr, false); }},
      {"an attribute cell shifted right",
       [&] {
         // A cell inserted at column 0 moves the attribute cell from column 10 to 11. What is
         // known of the row must move with the flag words.
         memory.PutAttributeCell(9, 10, u' ', kBlankAttr, running, 23, 79);
         memory.InsertChar(9, 0, 9, 79, u'x', true);
       }},
      {"cells deleted", [&] { memory.DeleteChar(9, 0, 9, 79, u' '); }},
      {"the memory scrolled", [&] { memory.ScrollRowsUp(1, u' ', kBlankAttr); }},
      {"a row inserted", [&] { memory.InsertRow(3, 23, u' ', kBlankAttr); }},
      {"a row deleted", [&] { memory.DeleteRow(2, 23, u' ', kBlankAttr); }},
      {"a row filled keeping attributes", [&] { memory.FillRows(3, 0, 3, 79, u' ', kBlankAttr, true); }},
      {"the fields cleared", [&] { memory.ClearFields(); }},
      {"a field after the clear", [&] { PlaceField(s, 1, 2, 40, kFieldProtected); }},
      {"the memory widened", [&] { ASSERT_EQ(memory.Allocate(24, 132), 0); }},
      {"an attribute cell on the wide page",
       [&] {
         // The clear has to reach column 131 now, so that the attribute cell at column 100 lies in
         // a known run longer than the old row.
         memory.FillRows(0, 0, 23, 131, u' ', kBlankAttr, false);
         memory.PutAttributeCell(1, 100, u' ', kBlankAttr, running, 23, 131);
       }},
  };
  // Asking for each flag alone and for both covers the questions the memory can answer from a
  // known run. The last question includes protection, which a run known to be free of field starts
  // and attribute cells says nothing about.
  const uint16_t asked[] = {block::kFlagFieldStart | block::kFlagAttributeCell, block::kFlagAttributeCell,
                            block::kFlagFieldStart, block::kFlagProtected | block::kFlagFieldStart};
  for (const auto& [name, step] : steps) {
    SCOPED_TRACE(name);
    step();
    // The words are fetched anew after each step, because a resize changes their number and the
    // row length used to index them.
    const std::span<const uint16_t> words = memory.FlagWords();
    // The steps put their attribute cells and field starts in rows 1 to 9, and rows shift by one
    // at a time, so twelve rows take in all of them.
    for (int32_t row = 0; row < 12; ++row) {
      for (int32_t column = 0; column < memory.Columns(); ++column) {
        // The last count is the rest of the row, and the line below cuts the others to it, since
        // the question is about cells of one row.
        for (int32_t count : {1, 5, 21, memory.Columns() - column}) {
          count = std::min(count, memory.Columns() - column);
          for (uint16_t flags : asked) {
            const size_t first = static_cast<size_t>(row) * static_cast<size_t>(memory.Columns()) + column;
            int32_t scanned = 0;
            while (scanned < count && !(words[first + static_cast<size_t>(scanned)] & flags)) ++scanned;
            // With attribute cells at columns 10 and 31 of row 4, a question from column 11 for 21
            // cells finds the flag in the last of them and answers 20. From column 10 it answers
            // 0.
            ASSERT_EQ(memory.CellsWithout(row, column, count, flags), scanned)
                << row << "," << column << " count " << count << " flags " << flags;
          }
        }
      }
    }
  }
}

// Two attribute cells of a row, the second after runs of 1 to 13 cells
// from several columns: the first one's colour, deferred, is painted a
// few cells at a time, whole or its flags ORed into coloured cells, up to
// the second, and the second's over it to the row's end. Each cell is
// compared with the T27 rule worked out a cell at a time: an attribute
// without flags is taken whole, one with flags has them ORed in.
TEST(T27Memory, DeferredPaintsOfEveryLengthEndAsTheRuleGives) {
  constexpr CellAttr kBoldGreen{kCellBold, 0, 2};
  // One attribute has no flags and is taken whole, and two have flags. The last also has colours 3
  // and 5, which must not appear in any cell but the one it is stored in.
  const CellAttr firsts[] = {{0, 0, 15}, {16, 0, 15}, {2, 3, 5}};
  const CellAttr seconds[] = {{2, 0, 15}, {0, 1, 4}};
  // For instance, {2, 3, 5} over bold green gives bold together with flag 2 in colours 0 and 2,
  // while {0, 1, 4} gives just itself and drops the bold.
  const auto paint = [](const CellAttr& cell, const CellAttr& attribute) {
    return attribute.flags == 0 ? attribute : CellAttr{cell.flags | attribute.flags, cell.colour1, cell.colour2};
  };
  for (bool coloured : {false, true}) {
    const CellAttr under = coloured ? kBoldGreen : kBlankAttr;
    for (const CellAttr& first : firsts) {
      for (const CellAttr& second : seconds) {
        for (int32_t column = 0; column < 5; ++column) {
          // The longest case puts the second cell at column 4 + 13 = 17, so there is always a
          // stretch after it to the row's end for its own paint.
          for (int32_t length = 1; length <= 13; ++length) {
            SCOPED_TRACE(std::string(coloured ? "coloured" : "plain") + " row, cells at " + std::to_string(column) +
                         " and " + std::to_string(column + length) + ", flags " + std::to_string(first.flags) +
                         " then " + std::to_string(second.flags));
            T27Session s;
            BlockMemory& memory = s.Memory();
            memory.FillRows(0, 0, 23, 79, u' ', kBlankAttr, false);
            // The attributes are set after the clear, which would otherwise reset them to blank.
            for (int32_t c = 0; c < 80; ++c) memory.SetAttribute(4, c, under);
            // The left cell is written first, so its paint is still outstanding when the second
            // cell is put into the stretch it covers. The running attribute is copied for each
            // call, as the call takes it by reference.
            for (const auto& [at, attribute] : {std::pair{column, first}, std::pair{column + length, second}}) {
              CellAttr running = attribute;
              memory.PutAttributeCell(4, at, u' ', attribute, running, 4, 79);
            }
            // Read whole, the deferred paint is made in one piece.
            const std::span<const CellAttr> cells = memory.Attributes();
            // The later tests override the earlier ones, in the order the paints happen. Over bold
            // green, {16, 0, 15} and then {2, 0, 15} leave bold with 16 and 2 in the cell's own
            // colours after the second cell, and the two attribute cells hold exactly what was
            // stored in them.
            for (int32_t c = 0; c < 80; ++c) {
              CellAttr expected = under;
              if (c == column) expected = first;
              if (c > column) expected = paint(under, first);
              if (c == column + length) expected = second;
              if (c > column + length) expected = paint(paint(under, first), second);
              ASSERT_EQ(cells[static_cast<size_t>(4 * 80 + c)], expected) << "column " << c;
            }
          }
        }
      }
    }
  }
}

// A walk over a long row with one graphics or highlighted cell at each
// distance from its start: the cells before and after it are painted, it
// keeps its own rule, and nothing past the walk's end changes. It catches
// a run's end found a few cells late or early.
TEST(T27Memory, AWalkFindsTheOneCellThatIsNotPlainWhereverItLies) {
  constexpr CellAttr kBoldGreen{kCellBold, 0, 2};
  constexpr CellAttr kBoldReverseGreen{kCellBold | kCellReverse, 0, 2};
  constexpr CellAttr kReverseRed{kCellReverse, 0, 4};
  constexpr CellAttr kWhole{0, 0, 4};
  // Mask and value go to SetFlags for the one odd cell. The attributes plain and marked are what
  // the other walked cells and that cell should end with.
  struct Kind {
    const char* name;
    uint16_t mask, value;
    CellAttr attribute, plain, marked;
  };
  const Kind kinds[] = {
      {"graphics, flags ORed in", block::kFlagGraphics, block::kFlagGraphics, kReverseRed, kBoldReverseGreen,
       kBoldGreen},
      {"highlight, flags ORed in", block::kFlagHighlight, 0x0100, kReverseRed, kBoldReverseGreen,
       {kBoldReverseGreen.flags | kCellBlink, 0, 2}},
      {"graphics, an attribute whole", block::kFlagGraphics, block::kFlagGraphics, kWhole, kWhole, kBoldGreen},
  };
  constexpr int32_t kFirst = 3, kLast = 60;
  for (const Kind& kind : kinds) {
    // The marked column runs from one before the walk to one after it. In those two positions the
    // odd cell is outside, so it must stay bold green and all 58 walked cells must take the plain
    // result.
    for (int32_t marked = kFirst - 1; marked <= kLast + 1; ++marked) {
      SCOPED_TRACE(std::string(kind.name) + " at column " + std::to_string(marked));
      T27Session s;
      BlockMemory& memory = s.Memory();
      for (int32_t column = 0; column < 80; ++column) memory.SetAttribute(4, column, kBoldGreen);
      memory.SetFlags(4, marked, kind.mask, kind.value);
      CellAttr attribute = kind.attribute;
      EXPECT_EQ(memory.ApplyAttributes(attribute, 4, kFirst, 4, kLast, 0), kLast - kFirst + 1);
      for (int32_t column = 0; column < 80; ++column) {
        const bool walked = column >= kFirst && column <= kLast;
        // Being outside the walk is tested first, so a marked cell at column 2 or 61 is expected
        // unchanged and not with its kind's result.
        const CellAttr expected = !walked ? kBoldGreen : column == marked ? kind.marked : kind.plain;
        ASSERT_EQ(memory.AttributeAt(4, column), expected) << column;
      }
    }
  }
}

TEST(T27Memory, CopyCharsUnprotectedFillsTheDestinationFromItsStart) {
  T27Session session;
  PutText(session, 3, 0, u"OPENshutOPEN");
  // The protected field covers columns 4 to 7, the word in small letters, and the field at column
  // 8 ends the protection.
  PlaceField(session, 1, 3, 4, kFieldProtected, kBlankAttr, {3, 7});
  PlaceField(session, 1, 3, 8, 0);
  // Four places more than the 12 asked for are filled with a mark, to show that nothing is written
  // past the count.
  std::array<char16_t, 16> copied;
  copied.fill(u'#');
  EXPECT_EQ(session.Memory().CopyCharsUnprotected(3, 0, 12, copied.data()), 12);
  // Protected cells are copied as spaces and not left out, so the later text keeps its position.
  // The O at column 8 stands on an unprotected field's start and is copied like the rest.
  EXPECT_EQ(std::u16string_view(copied.data(), 16), u"OPEN    OPEN####");
  EXPECT_EQ(Disagreement(session), "");
}

TEST(T27Memory, ReadCellsReadsEveryCellsWholeAttribute) {
  T27Session session;
  PutText(session, 6, 0, u"aa", kRed);
  PutText(session, 6, 2, u"bb", CellAttr{kCellUnderline, 3, 5});
  PutText(session, 6, 4, u"cc", CellAttr{kCellBlink | kCellReverse, 7, 0});
  // The value has the top bit of the 16-bit flag word set. Widened as a signed number it would
  // read as 0xFFFF8040 in the 32-bit array.
  session.Memory().SetFlags(6, 3, 0xFFFF, 0x8040);
  std::array<char16_t, 6> characters{};
  std::array<CellAttr, 6> attributes{};
  std::array<int32_t, 6> flags{};
  ASSERT_EQ(session.Memory().ReadCells(6, 0, 6, characters.data(), attributes.data(), flags.data()), 6);
  EXPECT_EQ(std::u16string_view(characters.data(), 6), u"aabbcc");
  // Two neighbouring cells share each attribute and every pair differs in flags or in a colour, so
  // a mix-up of members or a slip of one cell is seen.
  const std::array<CellAttr, 6> expected{kRed, kRed, CellAttr{kCellUnderline, 3, 5}, CellAttr{kCellUnderline, 3, 5},
                                         CellAttr{kCellBlink | kCellReverse, 7, 0},
                                         CellAttr{kCellBlink | kCellReverse, 7, 0}};
  EXPECT_EQ(attributes, expected);
  EXPECT_EQ(flags[3], 0x8040) << "flag words widened without sign";

  // Back into another row, then cut at the memory's last cell.
  EXPECT_EQ(session.Memory().WriteCells(9, 10, 6, characters.data(), attributes.data(), flags.data()), 6);
  // Written from column 10, the fifth cell read lands at 14 and the fourth, with the flags 0x8040,
  // at 13.
  EXPECT_EQ(session.Memory().AttributeAt(9, 14), (CellAttr{kCellBlink | kCellReverse, 7, 0}));
  EXPECT_EQ(session.Memory().GetFlags(9, 13), 0x8040);
  // Only columns 78 and 79 are left in the last row, so two of the six cells are read and the rest
  // are not counted. The attribute and flag arrays may be null when they are not wanted. A row
  // outside the memory gives 0.
  EXPECT_EQ(session.Memory().ReadCells(23, 78, 6, characters.data(), nullptr, nullptr), 2);
  EXPECT_EQ(session.Memory().ReadCells(24, 0, 6, characters.data(), nullptr, nullptr), 0);
}

TEST(T27Memory, SinglePositionsClampTheColumnAndTakeTheRow) {
  T27Session session;
  BlockMemory& memory = session.Memory();
  // Writing clamps column 200 to the last one, 79. Reading does not clamp: column 80 gives kNoChar
  // below, as does a row on either side of the memory.
  memory.PutChar(2, 200, u'E');
  EXPECT_EQ(memory.GetChar(2, 79), u'E');
  EXPECT_EQ(memory.GetChar(24, 0), kNoChar);
  EXPECT_EQ(memory.GetChar(-1, 0), kNoChar);
  EXPECT_EQ(memory.GetChar(0, 80), kNoChar);
  // PutCharDirect takes the character first, then row and column. Both writes name rows outside
  // the memory, and unlike a column such a row is not moved to the nearest valid one.
  memory.PutCharDirect(u'X', 24, 0);
  memory.PutChar(-3, 0, u'X');
  EXPECT_EQ(memory.GetFlags(99, 0), 0);
  EXPECT_EQ(memory.AttributeAt(99, 0), kBlankAttr);
  // One of the two rows does not exist, so the swap must leave the other as it was, with the E
  // still at its end.
  memory.SwapRows(2, 24);
  EXPECT_EQ(memory.GetChar(2, 79), u'E');
}

TEST(T27Memory, SwapRowsExchangesTextAndAttributesButNotFlags) {
  T27Session session;
  PutText(session, 1, 0, u"one", kRed);
  PutText(session, 7, 0, u"seven", kBlue);
  // The tab stop belongs to the position and not to the text, so it is still in row 1 after that
  // row's text and colours have moved to row 7.
  session.Memory().SetFlags(1, 0, 0xFFFF, block::kFlagTabStop);
  session.Memory().SwapRows(1, 7);
  EXPECT_EQ(MemoryRow(session.Memory(), 1), "seven");
  EXPECT_EQ(MemoryRow(session.Memory(), 7), "one");
  EXPECT_EQ(session.Memory().AttributeAt(7, 0), kRed);
  EXPECT_EQ(session.Memory().GetFlags(1, 0), block::kFlagTabStop);
}

TEST(T27Memory, ProtectPageLeadCoversTheCellsBeforeTheFirstFieldsData) {
  T27Session session;
  // With two pages of 24 rows, page 2 begins at memory row 24. The rows given to PlaceField and
  // IsProtected count through the whole memory, not from the page's top.
  session.Layout(BlockStoreOptions{}, 24, 80, 2);
  session.Window().SelectPage(2, 0);
  PlaceField(session, 2, 25, 10, 0);
  // The lead runs from 24,0 up to and including the field's start at 25,10. The field is
  // unprotected, so its data cells after the start stay open.
  session.Memory().ProtectPageLead(true, 2);
  EXPECT_TRUE(session.Memory().IsProtected(24, 0));
  EXPECT_TRUE(session.Memory().IsProtected(25, 10));
  EXPECT_FALSE(session.Memory().IsProtected(25, 12));
  EXPECT_FALSE(session.Memory().IsProtected(23, 79)) << "page 1 is left alone";
  session.Memory().ProtectPageLead(false, 2);
  EXPECT_FALSE(session.Memory().IsProtected(24, 5));
  // Page 1 has no field to end the lead, so nothing is protected, not even its first cell.
  session.Memory().ProtectPageLead(true, 1);
  EXPECT_FALSE(session.Memory().IsProtected(0, 0)) << "a page without fields";
}

TEST(T27Memory, FindUnprotectedFieldFallsBackToTheCells) {
  T27Session session;
  BlockMemory& memory = session.Memory();
  // There are no fields yet, so the search goes by the protection bits of single cells. With 0,0
  // and 0,1 protected, the first open cell is 0,2.
  memory.SetFlags(0, 0, 0xFFFF, block::kFlagProtected);
  memory.SetFlags(0, 1, 0xFFFF, block::kFlagProtected);
  // Row and column are both the place to search from and the result, which is why they are set
  // again before each call.
  int32_t row = 0, column = 0;
  ASSERT_TRUE(memory.FindUnprotectedField(1, 1, row, column));
  EXPECT_EQ((CellPosition{row, column}), (CellPosition{0, 2}));

  PlaceField(session, 1, 5, 0, kFieldProtected);
  PlaceField(session, 1, 5, 20, 0);
  row = 5, column = 3;
  ASSERT_TRUE(memory.FindUnprotectedField(1, 1, row, column));
  // Once there are fields the result is the first data cell, one after the start at 5,20, and not
  // the start itself.
  EXPECT_EQ((CellPosition{row, column}), (CellPosition{5, 21}));
  row = 5, column = 3;
  // The unprotected field at 5,20 has no field after it and runs to the last cell of the memory,
  // which is the answer for -2 even though the search starts from the same 5,3.
  ASSERT_TRUE(memory.FindUnprotectedField(1, -2, row, column));
  EXPECT_EQ((CellPosition{row, column}), (CellPosition{23, 79}));
}

}  // namespace
}  // namespace ql::t27::test
