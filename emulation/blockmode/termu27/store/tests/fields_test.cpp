// The T27 fields and their list: the display flags, flag records applied,
// insertion and removal with the merge of neighbours, and the moves, each
// checked against the display model's field list.
#include <gtest/gtest.h>

#include "api/displaymessages.h"
#include "api/fieldattr.h"
#include "display/display.h"
#include "t27testing.h"

namespace ql::t27::test {
namespace {

// Checks the field objects on their own first, then the list that holds them, and last the
// transmit buffer's flush. The list cases place fields in a session's memory, change the list by
// one removal, insertion or shift, and compare the starts that remain. Many also look at the
// display model, which learns of changes through kernel messages and keeps a field list per page.
// Memory rows count through the pages, while the display model's rows count within one, so the two
// differ from page 2 on.
constexpr CellAttr kRed{0, 0, 4};

// Messages are matched by id alone. A test whose set-up may send the same id clears the record
// first.
int32_t MessagesOf(T27Session& s, uint32_t id) {
  int32_t count = 0;
  for (const auto& [message, argument] : s.Harness().KernelMessages()) count += message == id;
  return count;
}

// The display flags are worked out from the whole flag word, not bit by bit, so the table has
// combinations in which one flag hides another.
TEST(T27Field, DisplayFlagsFollowTheFlagWord) {
  struct Row {
    uint32_t flags;
    uint32_t display;
  };
  // Protected gives way to numeric when kFieldN is set as well, and reverse leaves both emphasis
  // and the no-colour flag out. No-colour and protected, by contrast, are both passed on.
  const Row rows[] = {
      {0, 0},
      {kFieldProtected, kFieldAttrProtected},
      {kFieldProtected | kFieldN, kFieldAttrNumeric},
      {kFieldRightJustified, kFieldAttrNumeric},
      {kFieldNoColour | kFieldProtected, kFieldAttrNoColour | kFieldAttrProtected},
      {kFieldCellColour, kFieldAttrCellColour},
      {kFieldEmphasised | kFieldProtected, kFieldAttrEmphasised | kFieldAttrProtected},
      {kFieldReverse | kFieldEmphasised | kFieldNoColour, kFieldAttrReverse},
  };
  for (const Row& row : rows) {
    const BlockField field(1, 0, 0, kBlankAttr, false, FieldFlagRecord{row.flags, 0});
    EXPECT_EQ(field.DisplayFlags(), row.display) << std::hex << row.flags;
  }
  // The constructor masks the flag word, so a record with every bit set yields just the known
  // flags. The introducer is taken over as it is.
  const BlockField high(1, 0, 0, kBlankAttr, false, FieldFlagRecord{0xFFFFFFFF, 30});
  EXPECT_EQ(high.flags, kFieldAllFlags) << "bits above 20 are dropped";
  EXPECT_EQ(high.introducer, 30);
}

// Each row starts from a field with known flags, applies one record under one selector and
// compares the whole flag word, so a flag changed by accident fails as well.
TEST(T27Field, ApplyFlagsStepByStep) {
  struct Row {
    const char* name;
    uint32_t before;
    int32_t selector;
    uint32_t record;
    uint32_t after;
    // Checked just for rows whose selector has kApplyAddColour; the other rows leave it at 0
    // without claiming that the colour is 0.
    uint32_t colourAfter = 0;
    // The field starts out modified, so true means that the record left the mark alone. The reset
    // and the transmit-modified flag clear it.
    bool modifiedAfter = true;
  };
  // Selector 0 still applies part of the record: some flags are set from it without being named by
  // the selector, while the protection and kFieldO follow the record in both directions only under
  // their own selector.
  const Row rows[] = {
      {"reset keeps the implicit bit and protects", kFieldImplicit | kFieldTabStop | kFieldD, kApplyReset, 0,
       kFieldImplicit | kFieldProtected, 0, false},
      {"protection on drops T and M", kFieldTransmitProtected | kFieldTransmitModified, kApplyProtection,
       kFieldProtected, kFieldProtected},
      {"protection off", kFieldProtected | kFieldTransmitProtected, kApplyProtection, 0, 0},
      {"T only with protection", 0, kApplyProtection, kFieldProtected | kFieldTransmitProtected,
       kFieldProtected | kFieldTransmitProtected},
      {"T without protection stays off", 0, 0, kFieldTransmitProtected, 0},
      {"M unprotects and clears modified", kFieldProtected | kFieldTransmitProtected, 0, kFieldTransmitModified,
       kFieldTransmitModified, 0, false},
      {"D clears N", kFieldN, 0, kFieldD, kFieldD},
      {"N clears D", kFieldD, 0, kFieldN, kFieldN},
      {"A, E, F and J are only set", kFieldA, 0, kFieldMustEnter | kFieldMustFill | kFieldRightJustified,
       kFieldA | kFieldMustEnter | kFieldMustFill | kFieldRightJustified},
      {"O follows the record with its selector", kFieldO, kApplyO, 0, 0},
      {"O kept without its selector", kFieldO, 0, 0, kFieldO},
      {"bits 10 to 13 are only set", kFieldReserved1, 0, kFieldTabStop | kFieldImplicit,
       kFieldReserved1 | kFieldTabStop | kFieldImplicit},
      {"colour flags added", 0, kApplyAddColour, 0, 0, kCellReverse | kCellBlink},
  };
  for (const Row& row : rows) {
    // The blink in the starting colour shows that adding reverse keeps the flags already there.
    BlockField field(1, 0, 0, CellAttr{kCellBlink, 0, 15}, true, FieldFlagRecord{row.before, 7});
    field.ApplyFlags(row.selector, FieldFlagRecord{row.record, 0}, kCellReverse);
    EXPECT_EQ(field.flags, row.after) << row.name;
    if (row.selector & kApplyAddColour) {
      EXPECT_EQ(field.colour.flags, row.colourAfter) << row.name;
    }
    EXPECT_EQ(field.modified, row.modifiedAfter) << row.name;
  }
  // Removal takes away the named flag alone: reverse goes and blink stays.
  BlockField removing(1, 0, 0, CellAttr{kCellBlink | kCellReverse, 0, 15}, false, {});
  removing.ApplyFlags(kApplyRemoveColour, {}, kCellReverse);
  EXPECT_EQ(removing.colour.flags, kCellBlink);
}

// These cases share the T27Case form: steps on a session, then expectations.
class FieldListCase : public ::testing::TestWithParam<T27Case> {};

TEST_P(FieldListCase, Holds) { RunCase(GetParam()); }

// Most removals here hinge on the never-merged flag. Without it, the fields on both sides of a
// removed one become a single field.
const T27Case kFieldListCases[] = {
    {.name = "removing the only field between two joins them",
     .steps = {[](T27Session& s) {
                 PlaceField(s, 1, 2, 0, 0);
                 PlaceField(s, 1, 3, 0, 0);
                 // The last field differs from the first in protection and colour and ends two
                 // rows down, so the case also shows that such differences do not prevent the
                 // join.
                 PlaceField(s, 1, 4, 0, kFieldProtected, kRed, {5, 79});
               },
               [](T27Session& s) { s.Memory().Fields().Remove(s.Memory().Fields().FindAt(1, 3, 0, true)); }},
     .expect =
         [](T27Session& s) {
           EXPECT_EQ(FieldStarts(s.Memory(), 1), (std::vector<CellPosition>{{2, 0}}));
           // The first field survives and takes over the end of the third.
           const BlockField* joined = s.Memory().Fields().First(1, false);
           EXPECT_EQ(joined->End(), (CellPosition{5, 79}));
           // Rows 2 to 5 make four rows of 80 cells, 320 in all.
           EXPECT_EQ(joined->length, 80 + 80 + 160) << "the joined extent, the removed field's cells included";
           // One message is for the field removed, the other for the field after it that was
           // absorbed.
           EXPECT_EQ(MessagesOf(s, kDispMsgDeleteField), 2);
         }},
    {.name = "a never-merged field before the one removed keeps its neighbours apart",
     .steps = {[](T27Session& s) {
                 PlaceField(s, 1, 2, 0, kFieldNeverMerged);
                 PlaceField(s, 1, 3, 0, 0);
                 PlaceField(s, 1, 4, 0, 0);
               },
               [](T27Session& s) { s.Memory().Fields().Remove(s.Memory().Fields().FindAt(1, 3, 5, true)); }},
     .expect =
         [](T27Session& s) {
           EXPECT_EQ(FieldStarts(s.Memory(), 1), (std::vector<CellPosition>{{2, 0}, {4, 0}}));
           // The first field keeps its old end, so the cells of row 3 now belong to no field.
           EXPECT_EQ(s.Memory().Fields().First(1, false)->End(), (CellPosition{2, 79}));
         }},
    {.name = "a never-merged field after the one removed keeps its neighbours apart",
     .steps = {[](T27Session& s) {
                 PlaceField(s, 1, 2, 0, 0);
                 PlaceField(s, 1, 3, 0, 0);
                 // The flag now sits on the later field, and one flagged neighbour is enough to
                 // prevent the join.
                 PlaceField(s, 1, 4, 0, kFieldNeverMerged);
               },
               [](T27Session& s) { s.Memory().Fields().Remove(s.Memory().Fields().FindAt(1, 3, 5, true)); }},
     .expect =
         [](T27Session& s) {
           EXPECT_EQ(FieldStarts(s.Memory(), 1), (std::vector<CellPosition>{{2, 0}, {4, 0}}));
         }},
    {.name = "a removal at the list's end joins nothing",
     .steps = {[](T27Session& s) {
                 PlaceField(s, 1, 2, 0, 0);
                 PlaceField(s, 1, 3, 0, 0);
               },
               [](T27Session& s) {
                 // Remove returns the field that follows the one removed, so a caller walking the
                 // list can go on from it. At the end of the list that is null.
                 BlockField* after = s.Memory().Fields().Remove(s.Memory().Fields().FindAt(1, 3, 0, true));
                 EXPECT_EQ(after, nullptr);
               }},
     .expect = [](T27Session& s) { EXPECT_EQ(FieldStarts(s.Memory(), 1), (std::vector<CellPosition>{{2, 0}})); }},
    {.name = "a field inserted at the start of a host's field replaces it",
     .steps = {[](T27Session& s) {
                 PlaceField(s, 1, 2, 0, 0);
                 PlaceField(s, 1, 6, 0, 0);
               },
               [](T27Session& s) { PlaceField(s, 1, 6, 0, kFieldProtected, kRed); }},
     .expect =
         [](T27Session& s) {
           EXPECT_EQ(FieldStarts(s.Memory(), 1), (std::vector<CellPosition>{{2, 0}, {6, 0}}));
           EXPECT_TRUE(s.Memory().Fields().FindAt(1, 6, 0, false)->IsProtected());
           // The replacement has the same start, so the display model needs no deletion.
           EXPECT_EQ(MessagesOf(s, kDispMsgDeleteField), 0) << "the display model's field takes the new words";
         }},
    {.name = "an implicit field inserted at a host field's start keeps both",
     .steps = {[](T27Session& s) { PlaceField(s, 1, 6, 0, 0); },
               [](T27Session& s) { PlaceField(s, 1, 6, 0, kFieldImplicit | kFieldProtected); }},
     .expect =
         [](T27Session& s) {
           // Two fields may share a start when one is implicit. The last argument of FindAt tells
           // them apart: true passes over implicit fields, and false finds the implicit one first.
           EXPECT_EQ(FieldStarts(s.Memory(), 1), (std::vector<CellPosition>{{6, 0}, {6, 0}}));
           EXPECT_FALSE(s.Memory().Fields().FindAt(1, 6, 0, true)->IsImplicit());
           EXPECT_TRUE(s.Memory().Fields().FindAt(1, 6, 0, false)->IsImplicit());
         }},
    {.name = "removing one of two fields of one start leaves the display model the other",
     .steps = {[](T27Session& s) { PlaceField(s, 1, 6, 0, kFieldNeverMerged); },
               [](T27Session& s) { PlaceField(s, 1, 6, 0, kFieldImplicit | kFieldProtected | kFieldNeverMerged); },
               [](T27Session& s) { s.Memory().Fields().Remove(s.Memory().Fields().FindAt(1, 6, 0, true)); }},
     .expect =
         [](T27Session& s) {
           EXPECT_EQ(FieldStarts(s.Memory(), 1), (std::vector<CellPosition>{{6, 0}}));
           // The size is asserted before front() is read, as front() on an empty list is
           // undefined.
           ASSERT_EQ(s.Harness().Kernel().Display().Fields().Fields().size(), 1u);
           // The display model holds one field for this start, and after the removal it must show
           // the remaining field's protection.
           EXPECT_EQ(s.Harness().Kernel().Display().Fields().Fields().front().fldAttr, kFieldAttrProtected);
         }},
    {.name = "a silent field is not told to the display model",
     .steps = {[](T27Session& s) {
       // The record is emptied so that a message from the session's set-up cannot be counted.
       s.Harness().Kernel().ClearMessages();
       s.Memory().Fields().Insert(
           std::make_unique<BlockField>(2, 0, 0, kBlankAttr, false, FieldFlagRecord{kFieldSilent, 0}));
     }},
     .expect = [](T27Session& s) { EXPECT_EQ(MessagesOf(s, kDispMsgInsertField), 0); }},
    {.name = "fields of a later page are reported with rows within their page",
     .steps = {[](T27Session& s) {
                 // Page 2 is shown first, because the display model's current list is that of the
                 // shown page.
                 s.Window().SelectPage(2, 0);
                 PlaceField(s, 2, 30, 4, 0);
               },
               [](T27Session& s) { PlaceField(s, 2, 31, 0, 0); }},
     .expect =
         [](T27Session& s) {
           const auto& fields = s.Harness().Kernel().Display().Fields().Fields();
           ASSERT_EQ(fields.size(), 2u);
           // Page 2 starts at memory row 24, so memory row 30 is reported as row 6.
           EXPECT_EQ(fields.front().row, 6);
           EXPECT_EQ(fields.front().col, 4);
         },
     .pages = 2},
    {.name = "a shift of the page's cells moves the display model's fields alike",
     .steps = {[](T27Session& s) {
                 // The shift takes 160 cells, two rows, off the top of the page. The field at (0,
                 // 10) ends within them and goes, (2, 0) becomes (0, 0), and (5, 40) is cell 440,
                 // which moves to 280 or (3, 40).
                 PlaceField(s, 1, 0, 10, 0);
                 PlaceField(s, 1, 2, 0, 0);
                 PlaceField(s, 1, 5, 40, kFieldNeverMerged);
               },
               [](T27Session& s) { s.Memory().Fields().ShiftCells(1, 160, 80); }},
     .expect =
         [](T27Session& s) {
           EXPECT_EQ(FieldStarts(s.Memory(), 1), (std::vector<CellPosition>{{0, 0}, {3, 40}}));
         }},
    {.name = "a shift right in a row pushes the last field out",
     .steps = {[](T27Session& s) {
                 // The shift moves row 4 by two from column 5 up to column 79. The field at column
                 // 0 starts before that and stays, column 10 becomes 12, and column 78 would
                 // become 80, past the limit, so that field goes. Row 5 is not touched.
                 PlaceField(s, 1, 4, 0, kFieldNeverMerged, kBlankAttr, {4, 9});
                 PlaceField(s, 1, 4, 10, kFieldNeverMerged, kBlankAttr, {4, 77});
                 PlaceField(s, 1, 4, 78, kFieldNeverMerged, kBlankAttr, {4, 79});
                 PlaceField(s, 1, 5, 0, kFieldNeverMerged);
               },
               [](T27Session& s) { s.Memory().Fields().ShiftInRow(1, 2, 4, 5, 79); }},
     .expect =
         [](T27Session& s) {
           EXPECT_EQ(FieldStarts(s.Memory(), 1), (std::vector<CellPosition>{{4, 0}, {4, 12}, {5, 0}}));
         }},
};

// The table becomes one test per entry, each listed under the name CaseName gives it.
INSTANTIATE_TEST_SUITE_P(T27FieldList, FieldListCase, ::testing::ValuesIn(kFieldListCases), CaseName);

TEST(T27FieldList, SearchesPassOverImplicitFieldsWhenAsked) {
  T27Session session;
  // This implicit field covers the whole page, so every position tested on page 1 lies in it and
  // the searches have to choose between it and the host's field.
  PlaceField(session, 1, 0, 0, kFieldImplicit | kFieldProtected, kBlankAttr, {23, 79});
  BlockFieldList& fields = session.Memory().Fields();
  // Inserted directly rather than through PlaceField, and given its end by hand below, so that it
  // lies inside the implicit field and both hold row 4.
  fields.Insert(std::make_unique<BlockField>(1, 4, 0, kBlankAttr, false, FieldFlagRecord{kFieldTabStop, 0}));
  BlockField* host = fields.FindAt(1, 4, 0, true);
  host->endRow = 4;
  host->endColumn = 79;
  EXPECT_EQ(fields.FindAt(1, 4, 5, false), fields.First(1, false)) << "the implicit field comes first";
  EXPECT_EQ(fields.FindAt(1, 4, 5, true), host);
  // At row 9 the implicit field is the sole holder, so a search that passes over implicit fields
  // finds nothing.
  EXPECT_EQ(fields.FindAt(1, 9, 5, true), nullptr);
  EXPECT_EQ(fields.First(1, true), host);
  EXPECT_EQ(fields.Last(1, true), host);
  EXPECT_EQ(fields.FindAtWithFlags(1, 4, 5, kFieldTabStop), host);
  // One field must have both flags. The host's field has the tab stop and the implicit one the
  // protection, so neither matches.
  EXPECT_EQ(fields.FindAtWithFlags(1, 4, 5, kFieldTabStop | kFieldProtected), nullptr);
  EXPECT_TRUE(fields.StartsAt(1, 0, 0));
  // StartsAt judges the first field that holds the position. At (4, 0) that is the implicit field,
  // whose start is (0, 0).
  EXPECT_FALSE(fields.StartsAt(1, 4, 0)) << "the implicit field holds the position first";
  // Flags are applied to the first holder too, implicit or not, and that field is returned.
  EXPECT_EQ(fields.ApplyFlagsAt(1, 4, 3, kApplyProtection, {kFieldProtected, 0}, 0), fields.First(1, false));
  EXPECT_EQ(session.Memory().FirstFieldOfPage(0, true), host);
  // Page 2 has no field, so there is nothing to change and null comes back.
  EXPECT_EQ(fields.ApplyFlagsAt(2, 0, 0, 0, {}, 0), nullptr);
}

TEST(T27FieldList, AFieldOfAPageNotShownGoesToThatPagesList) {
  T27Session session;
  session.Layout(BlockStoreOptions{}, 24, 80, 3);
  DisplayFields& shown = session.Harness().Kernel().Display().Fields();
  // Page 3 starts at memory row 48, so row 50 is row 2 of that page.
  PlaceField(session, 3, 50, 7, 0);
  EXPECT_EQ(shown.CurrentList(), 1) << "page 1 stays shown";
  // The shown page's list must not receive a field that belongs to page 3.
  EXPECT_TRUE(shown.Fields().empty());
  session.Window().SelectPage(3, 0);
  ASSERT_EQ(shown.Fields().size(), 1u);
  EXPECT_EQ(shown.Fields().front().row, 2);
  EXPECT_EQ(Disagreement(session), "");
  session.Window().SelectPage(1, 0);
  // The removal takes place while page 1 is shown and must still reach the list of page 3, which
  // is checked once that page is back.
  session.Memory().Fields().Remove(session.Memory().Fields().First(3, false));
  session.Window().SelectPage(3, 0);
  EXPECT_TRUE(shown.Fields().empty());
}

TEST(T27FieldList, AShiftOfAPagesCellsKeepsItsFieldsInThePage) {
  T27Session session;
  session.Layout(BlockStoreOptions{}, 24, 80, 2);
  session.Window().SelectPage(2, 0);
  PlaceField(session, 2, 24, 5, kFieldNeverMerged, kBlankAttr, {25, 79});
  PlaceField(session, 2, 30, 0, kFieldNeverMerged);
  // Three rows make 240 cells. The field at (30, 0) moves to (27, 0). The one at (24, 5) would
  // land in row 21, which belongs to page 1, and is dropped instead.
  session.Memory().Fields().ShiftCells(2, 3 * 80, 80);
  EXPECT_EQ(FieldStarts(session.Memory(), 2), (std::vector<CellPosition>{{27, 0}}))
      << "the field that would leave the page goes";
  EXPECT_EQ(Disagreement(session), "");
}

// Clear differs from Remove here: it empties the list without a message, so a caller that needs
// the display model to follow has to see to that itself.
TEST(T27FieldList, ClearTellsTheDisplayModelNothing) {
  T27Session session;
  PlaceField(session, 1, 1, 0, 0);
  // Placing the field sent messages of its own, which must not be taken for messages from Clear.
  session.Harness().Kernel().ClearMessages();
  session.Memory().Fields().Clear();
  EXPECT_TRUE(session.Memory().Fields().Empty());
  EXPECT_TRUE(session.Harness().KernelMessages().empty());
}

TEST(T27TransmitBuffer, FlushSendsTheEndOfRecordAfterTheData) {
  T27Session session;
  BlockTransmitBuffer& buffer = session.Store().Transmit();
  buffer.AppendText(u"DATA");
  // The text and the end of record take separate ways: the text arrives as sent data with nothing
  // appended, and the end of record as one communications message.
  buffer.Flush(true);
  EXPECT_EQ(session.Harness().Sent(), "DATA");
  // The size is asserted first so that the index below stays in range.
  ASSERT_EQ(session.Harness().Kernel().commsMessages.size(), 1u);
  EXPECT_EQ(session.Harness().Kernel().commsMessages[0], (std::pair<uint32_t, WPARAM>{4407, 0}));
}

}  // namespace
}  // namespace ql::t27::test
