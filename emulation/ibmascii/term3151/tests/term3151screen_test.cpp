// The screen model and the cursor: writing along a row, scrolling and
// looping at the bottom, the stretch before the first field sharing the
// last field's attribute, writing over attribute cells, protected fields,
// a full field table, addressing in both encodings and by partition, tabs
// and the cursor partition.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "api/cellattr.h"
#include "api/displaymessages.h"
#include "emulbase/emulsession.h"
#include "framework/kernelerrors.h"
#include "term3151harness.h"

namespace ql::term3151::test {
namespace {

using T = TTerm3151Properties;

// Tests the one bit, since a cell's flags can carry underline and others beside it.
bool Reverse(const Term3151Harness& t, int32_t row, int32_t column) {
  return (t.Attr(row, column).flags & kCellReverse) != 0;
}

// Each entry is a sentence and a check that gets a new terminal. Rows and columns count from 0,
// and the host text area is rows 0-23 with columns 0-79 until a partition definition changes it.
const HarnessCase kModelCases[] = {
    {"81 characters on row 0 without line wrap end over column 79",
     [](Term3151Harness& t) {
       // The 80 letters fill columns 0-79. Without wrap the cursor waits on column 79, so Z
       // replaces the last a.
       t.Feed(std::string(80, 'a') + "Z");
       EXPECT_EQ(t.Cursor(), std::make_pair(0, 79));
       EXPECT_EQ(t.Char(0, 79), u'Z');
       EXPECT_EQ(t.Line(1), "");
     }},
    {"LF on the last row scrolls the unformatted screen",
     [](Term3151Harness& t) {
       // LF keeps the column: "bottom" ends at column 6 and the cursor is still there after the
       // scroll, while the text has moved from row 23 to 22.
       t.Feed("top" + At(23, 0) + "bottom\n");
       EXPECT_EQ(t.Line(0), "");
       EXPECT_EQ(t.Line(22), "bottom");
       EXPECT_EQ(t.Cursor(), std::make_pair(23, 6));
     }},
    {"LF on the last row with one field goes to the top row",
     [](Term3151Harness& t) {
       // One field makes the screen formatted, and then LF goes round instead of scrolling. The
       // attribute takes cell (3,3), so "top" starts at column 4, behind four blanks.
       t.Feed(At(3, 3) + "\x1b" "3@" "top" + At(23, 0) + "bottom\n");
       EXPECT_EQ(t.Line(0), "") << "nothing scrolled";
       EXPECT_EQ(t.Line(3), "    top");
       EXPECT_EQ(t.Cursor(), std::make_pair(0, 6));
     }},
    {"the only field shares its attribute with the stretch from the origin",
     [](Term3151Harness& t) {
       // Fields run round the partition: the last one continues past the end to the origin. Entry
       // 0 of the table describes that stretch, so it takes on the reverse attribute although
       // "abc" was written before the field existed.
       t.Feed("abc" + At(5, 10) + "\x1b" "3A" "def");
       EXPECT_TRUE(Reverse(t, 0, 0));
       EXPECT_TRUE(Reverse(t, 5, 11));
       EXPECT_FALSE(Reverse(t, 5, 10)) << "the attribute cell shows a plain space";
       EXPECT_EQ(t.Terminal().Field(0).Attribute, 0x01);
     }},
    {"with NoWrap the stretch keeps attribute 0",
     [](Term3151Harness& t) {
       // ESC ' : is sent before the field is defined, and cuts the link between the last field and
       // the stretch at the origin.
       t.Feed("\x1b':abc" + At(5, 10) + "\x1b" "3A" "def");
       EXPECT_FALSE(Reverse(t, 0, 0));
       EXPECT_TRUE(Reverse(t, 5, 11));
       EXPECT_EQ(t.Terminal().Field(0).Attribute, 0);
     }},
    {"writing onto an attribute cell repaints the merged field first",
     [](Term3151Harness& t) {
       // Two fields, reverse from (2,0) and underline from (4,0). Overwriting the second attribute
       // cell removes that field, and its text falls to the field before it.
       t.Feed(At(2, 0) + "\x1b" "3A" + At(4, 0) + "\x1b" "3B" "under");
       ASSERT_TRUE((t.Attr(4, 1).flags & kCellUnderline) != 0);
       t.Feed(At(4, 0) + "x");
       // Entry 0 for the stretch at the origin counts too, so 2 means that entry and the reverse
       // field.
       EXPECT_EQ(t.Terminal().FieldCount(), 2);
       EXPECT_TRUE(Reverse(t, 4, 2)) << "the rest of the underline field joins the reverse one";
       EXPECT_EQ(t.Attr(4, 2).flags & kCellUnderline, 0u);
       EXPECT_EQ(t.Line(4), "xunder");
     }},
    {"writing onto the only attribute cell leaves the partition unformatted",
     [](Term3151Harness& t) {
       t.Feed("abc" + At(5, 10) + "\x1b" "3A" "def");
       // With its attribute cell gone the field disappears, and entry 0 has to lose the attribute
       // it shared; otherwise "abc" would stay reverse.
       t.Feed(At(5, 10) + "x");
       EXPECT_EQ(t.Terminal().FieldCount(), 1);
       EXPECT_EQ(t.Terminal().Field(0).Attribute, 0);
       EXPECT_FALSE(Reverse(t, 0, 0));
       EXPECT_FALSE(Reverse(t, 5, 11));
       EXPECT_EQ(t.Line(5), "          xdef");
     }},
    {"host data into a protected field is kept by default and dropped after ESC & ;",
     [](Term3151Harness& t) {
       // ESC 3 $ B: blink and protected.
       t.Feed(At(5, 0) + "\x1b" "3$B" "kept");
       EXPECT_EQ(t.Line(5), " kept");
       // The attribute cell is column 0, so the write aims at column 1, the first cell inside the
       // field. Aimed at column 0 it would remove the field instead of testing its protection.
       t.Feed("\x1b&;" + At(5, 1) + "lost");
       EXPECT_EQ(t.Line(5), " kept");
       EXPECT_EQ(t.Bells(), 0);
       EXPECT_EQ(t.StatusLine().substr(14, 11), std::string(11, ' ')) << "no message for host data";
       t.Feed("\x1b&:" + At(5, 1) + "back");
       EXPECT_EQ(t.Line(5), " back");
     }},
    {"1024 fields fill the table; one more writes only its cell",
     [](Term3151Harness& t) {
       // Wrap lets the run of definitions continue from row to row; without it they would pile up
       // on column 79.
       ASSERT_EQ(t.SetFlag(u"LineWrap", true), TE_OK);
       // Starting at cell 1 keeps the arithmetic simple: definition n lands on cell n, and 1024 =
       // 12 x 80 + 64.
       std::string fields = At(0, 1);
       for (int32_t i = 0; i < 1024; ++i) fields += "\x1b" "3@";
       t.Feed(fields);
       // Entry 0 takes one place, so 1023 of the definitions have an entry. The last one leaves an
       // attribute cell without one.
       EXPECT_EQ(t.Terminal().FieldCount(), 1024);
       // The 1024th definition landed on cell 1024: row 12, column 64.
       EXPECT_EQ(t.Terminal().CellFlag(12, 64) & kFlagKindMask, kFlagFieldAttribute);
       // Overwriting that cell must not take out some other field's entry by mistake.
       t.Feed(At(12, 64) + "x");
       EXPECT_EQ(t.Terminal().FieldCount(), 1024) << "no other entry is taken out";
       EXPECT_EQ(t.Char(12, 64), u'x');
       // Cell (0,1) does have an entry, so the count drops, in contrast to the write above.
       t.Feed(At(0, 1) + "y");
       EXPECT_EQ(t.Terminal().FieldCount(), 1023);
     }},
    {"the numeric field shows NUMERIC; a protected one does not",
     [](Term3151Harness& t) {
       // ESC 3 SP H: numeric.
       t.Feed(At(3, 0) + "\x1b" "3 H");
       EXPECT_EQ(t.StatusLine().substr(33, 7), "NUMERIC");
       // One bell for two characters: the digit is accepted silently.
       t.Feed("a1");
       EXPECT_EQ(t.Bells(), 1) << "a letter rings and is written";
       EXPECT_EQ(t.Line(3), " a1");
       // J (0x4A) combines the bits of H, numeric, and B, protected. Protection wins, and the
       // indicator goes out.
       t.Feed(At(6, 0) + "\x1b" "3 J");
       EXPECT_EQ(t.StatusLine().substr(33, 7), "       ");
     }},
};

const HarnessCase kCursorCases[] = {
    {"ESC Y beyond the partition leaves the cursor",
     [](Term3151Harness& t) {
       // Row 24 and column 80 are each one past the end. Such an address is ignored as a whole,
       // not clipped to the edge.
       t.Feed(At(3, 4) + At(24, 4) + At(3, 80));
       EXPECT_EQ(t.Cursor(), std::make_pair(3, 4));
     }},
    {"in partition 1 ESC Y SP SP goes to its origin; ESC X SP SP is outside",
     [](Term3151Harness& t) {
       // Row counts are offset by 0x20: the comma (0x2C) means 12 rows, so partition 1 starts on
       // row 12.
       t.Feed("\x1b r\"! ,\"0\" ,\"P");
       ASSERT_EQ(t.Terminal().PartitionCount(), 2);
       ASSERT_EQ(t.Terminal().Partition(1).Top, 12);
       // ESC SP q B addresses partition 1, and ESC Y then counts from that partition's origin: 0,0
       // is screen row 12.
       t.Feed("\x1b qB" + At(0, 0));
       EXPECT_EQ(t.Terminal().Position(), (ScreenPoint{12, 0}));
       // ESC X counts from the screen's origin, unlike ESC Y. Row 0 lies outside partition 1, so
       // the buffer address falls back and the cursor stays at 12 + 2 = 14, column 3.
       t.Feed(At(2, 3) + "\x1bX  ");
       EXPECT_EQ(t.Terminal().Cursor(), (ScreenPoint{14, 3}));
       EXPECT_EQ(t.Terminal().Position(), (ScreenPoint{12, 0})) << "back to the partition's buffer address";
       EXPECT_TRUE(t.Terminal().BufferAddressMode());
     }},
    {"ESC y SP ! SP A goes to row 1 column 1",
     [](Term3151Harness& t) {
       // The column is first x 32 + second - 34 x 32. SP A gives 32 x 32 + 65 - 1088 = 1, and the
       // quotation mark with ! gives 34 x 32 + 33 - 1088 = 33.
       t.Feed("\x1by ! A");
       EXPECT_EQ(t.Cursor(), std::make_pair(1, 1));
       t.Feed("\x1by !\"!");
       EXPECT_EQ(t.Cursor(), std::make_pair(1, 33)) << "column characters count from 34 x 32";
     }},
    {"ESC X and ESC x set the buffer address; ESC Z moves the cursor there",
     [](Term3151Harness& t) {
       // % is 0x25 and * is 0x2A, so the buffer address is row 5, column 10. Writing w moves it on
       // to column 11, where ESC Z later finds it.
       t.Feed(At(1, 1) + "\x1bX%*w");
       EXPECT_EQ(t.Line(5), "          w");
       EXPECT_EQ(t.Cursor(), std::make_pair(1, 1)) << "the kernel cursor stays in buffer-address mode";
       t.Feed("\x1bZ");
       EXPECT_EQ(t.Cursor(), std::make_pair(5, 11));
       EXPECT_FALSE(t.Terminal().BufferAddressMode());
       t.Feed("\x1bx ! Bv");
       EXPECT_EQ(t.Char(1, 2), u'v');
       // The v was written through a buffer address on row 1. Back in cursor mode, q lands at
       // (5,11), where ESC Z had put the cursor.
       t.Feed("\x1b Z" "q");
       EXPECT_EQ(t.Char(5, 11), u'q') << "ESC SP Z: host writes follow the cursor again";
     }},
    {"HT by column stops wraps to the next row only with line wrap",
     [](Term3151Harness& t) {
       // The stops have to be set in this mode: with TabKey Field, ESC 0 sets none.
       ASSERT_EQ(t.SetInteger(u"TabKey", T::kTabByColumn), TE_OK);
       // Stops at 10 and 20, then HT from 25. No stop is left on the row, so the cursor runs to
       // its last column.
       t.Feed(At(2, 10) + "\x1b" "0" + At(2, 20) + "\x1b" "0" + At(2, 25) + "\t");
       EXPECT_EQ(t.Cursor(), std::make_pair(2, 79));
       ASSERT_EQ(t.SetFlag(u"LineWrap", true), TE_OK);
       t.Feed(At(2, 25) + "\t");
       EXPECT_EQ(t.Cursor(), std::make_pair(3, 10));
       t.Feed("\t");
       EXPECT_EQ(t.Cursor(), std::make_pair(3, 20));
       // ESC 2 tabs backward, from stop 20 to stop 10.
       t.Feed("\x1b" "2");
       EXPECT_EQ(t.Cursor(), std::make_pair(3, 10));
       t.Feed("\x1b 1\t");
       EXPECT_EQ(t.Cursor(), std::make_pair(23, 79)) << "without stops to the last cell";
     }},
    {"ESC 0 with TabKey Field sets no stop",
     [](Term3151Harness& t) {
       t.Feed(At(2, 10) + "\x1b" "0");
       EXPECT_FALSE(t.Session().Tabs().Any());
       t.Feed(At(2, 5) + "\t");
       EXPECT_EQ(t.Cursor(), std::make_pair(2, 5)) << "HT by fields on an unformatted screen";
     }},
    {"HT by fields goes to the next unprotected field",
     [](Term3151Harness& t) {
       // The field at (2,10) is protected and gets skipped. The target is column 11, the first
       // cell behind the attribute at (4,10).
       t.Feed(At(2, 10) + "\x1b" "3$B" + At(4, 10) + "\x1b" "3@" + At(0, 0) + "\t");
       EXPECT_EQ(t.Cursor(), std::make_pair(4, 11));
       t.Feed("\t");
       EXPECT_EQ(t.Cursor(), std::make_pair(4, 11)) << "round the partition to the same field";
       // From row 9 the new line leads to row 10 with no field below it, so the search goes on
       // from the top of the partition.
       t.Feed(At(9, 0) + "\x1bM");
       EXPECT_EQ(t.Cursor(), std::make_pair(4, 11)) << "ESC M: new line, then the next field";
     }},
    {"LF on the last row with Loop goes to the top row",
     [](Term3151Harness& t) {
       ASSERT_EQ(t.SetInteger(u"Scroll", T::kScrollLoop), TE_OK);
       t.Feed("top" + At(23, 2) + "\n");
       EXPECT_EQ(t.Cursor(), std::make_pair(0, 2));
       EXPECT_EQ(t.Line(0), "top");
       t.Feed("\x1b!M");
       EXPECT_EQ(t.Cursor(), std::make_pair(23, 2)) << "and the reverse index round the other way";
     }},
    {"ESC ! q and ESC QM A move the kernel cursor to the other partition's cursor",
     [](Term3151Harness& t) {
       t.Feed("\x1b r\"! ,\"0\" ,\"P");
       // Each partition keeps its own cursor. Row 3 of partition 1 is screen row 12 + 3 = 15,
       // which shows once that partition gets the cursor.
       t.Feed("\x1b qB" + At(3, 7) + "\x1b qA" + At(1, 2));
       EXPECT_EQ(t.Cursor(), std::make_pair(1, 2));
       t.Feed("\x1b!qB");
       EXPECT_EQ(t.Cursor(), std::make_pair(15, 7));
       // The indicator counts from 1 and within the partition: row 3, column 7 reads (004,008),
       // not the screen row 15.
       EXPECT_EQ(t.StatusLine().substr(71), "(004,008)");
       EXPECT_EQ(t.Terminal().AddressedPartition(), 0) << "the addressed partition stays";
       t.Feed("\x1b\"A");
       EXPECT_EQ(t.Cursor(), std::make_pair(1, 2));
       EXPECT_EQ(t.Terminal().CursorPartition(), 0);
     }},
    {"the IBM 3101 personality in Block mode wraps lines",
     [](Term3151Harness& t) {
       ASSERT_EQ(t.SetInteger(u"personality", T::kPersonality3101), TE_OK);
       ASSERT_EQ(t.SetInteger(u"OperatingMode", T::kBlockMode), TE_OK);
       // LineWrap is not set here; personality and mode together bring the wrap, while the first
       // model case stops at column 79.
       t.Feed(std::string(80, 'a') + "Z");
       EXPECT_EQ(t.Char(1, 0), u'Z');
       EXPECT_EQ(t.Cursor(), std::make_pair(1, 1));
     }},
    {"8202 answers the addressed partition's size",
     [](Term3151Harness& t) {
       // The row characters 0 and ( are 0x30 and 0x28, or 16 and 8 rows. Addressing partition 1
       // makes 8 the answer, so a reply about the whole screen or partition 0 would fail.
       t.Feed("\x1b r\"! 0\"0\" (\"P\x1b qB");
       // size comes first and holds the record's own byte count: 2 + 257 x 2 + 3 x 4 = 528. Field
       // order and types must stay as they are for the reply to land in rows and columns.
       struct {
         uint16_t size = 528;
         char16_t names[257] = {};
         int32_t rows = 0;
         int32_t columns = 0;
         int32_t count = 0;
       } record;
       EXPECT_EQ(t.Message(kEmMsgTerminalType, 0, &record), TE_OK);
       EXPECT_EQ(record.rows, 8);
       EXPECT_EQ(record.columns, 80) << "the last two characters say 80";
     }},
};

// Separate suites for the two tables, so that a group can be run by name and a failure names its
// case.
class Term3151Model : public ::testing::TestWithParam<HarnessCase> {};
TEST_P(Term3151Model, Case) {
  Term3151Harness t;
  GetParam().check(t);
}
// gtest accepts only letters, digits and underscores in these names, and the case names are
// sentences, hence CaseName.
INSTANTIATE_TEST_SUITE_P(Cases, Term3151Model, ::testing::ValuesIn(kModelCases),
                         [](const auto& info) { return CaseName(info.param.name); });

class Term3151Cursor : public ::testing::TestWithParam<HarnessCase> {};
TEST_P(Term3151Cursor, Case) {
  Term3151Harness t;
  GetParam().check(t);
}
INSTANTIATE_TEST_SUITE_P(Cases, Term3151Cursor, ::testing::ValuesIn(kCursorCases),
                         [](const auto& info) { return CaseName(info.param.name); });

// Three partitions of 8 rows, as ( is 0x28. The columns come from the last two characters: $ D
// gives 36 x 32 + 68 - 34 x 32 = 132.
TEST(Term3151Partitions, ThreePartitionsOf132ColumnsResizeTheScreen) {
  Term3151Harness t;
  // Drops messages from construction, so a size message found below comes from this definition.
  t.Kernel().ClearMessages();
  t.Feed("\x1b r#! ($$\" ($$# ($D");
  EXPECT_EQ(t.Rows(), 25);
  EXPECT_EQ(t.Columns(), 132);
  ASSERT_EQ(t.Terminal().PartitionCount(), 3);
  EXPECT_EQ(t.Terminal().Partition(2).Top, 16);
  // The size message packs columns in the high word and rows in the low one, and says 24 where
  // Rows() says 25. Messages and their records share an index, so the two lists must be walked
  // together.
  bool reported = false;
  for (size_t i = 0; i < t.KernelMessages().size(); ++i)
    if (t.KernelMessages()[i].first == kDispMsgTerminalSize && t.Kernel().messageRecords[i] == LPARAM{132 << 16 | 24})
      reported = true;
  EXPECT_TRUE(reported);
  // The position takes the last nine columns, which now start at 132 - 9 = 123 instead of 71.
  EXPECT_EQ(t.StatusLine().substr(123), "(001,001)");
  // Each partition's LF scrolls only its own rows.
  t.Feed("\x1b qB" + At(7, 0) + "last\n");
  EXPECT_EQ(t.Line(14), "last");
  EXPECT_EQ(t.Terminal().Position(), (ScreenPoint{15, 4}));
  EXPECT_EQ(t.Cursor(), std::make_pair(0, 0)) << "the kernel cursor stays in the cursor partition";
}

// Both definitions are complete and well formed apart from their row counts, so the whole sequence
// is consumed and then refused. In the second, ~ asks for 0x7E - 0x20 = 94 rows per partition.
TEST(Term3151Partitions, AnImpossibleDefinitionChangesNothing) {
  Term3151Harness t;
  // Rows of 0 and of more than the screen can take.
  t.Feed("\x1b r\"! \x1f\"0\" ,\"P" "\x1b r#! ~$$\" ~$$# ~$D");
  EXPECT_EQ(t.Rows(), 25);
  EXPECT_EQ(t.Terminal().PartitionCount(), 1);
}

}  // namespace
}  // namespace ql::term3151::test
