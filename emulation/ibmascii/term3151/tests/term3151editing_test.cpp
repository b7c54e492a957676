// Erasing, insertion and deletion of lines and characters, the insert
// marker, and the field and character attributes of ESC 3 and ESC 4 with
// the modes that decide how fields show.
#include <gtest/gtest.h>

#include <string>

#include "api/cellattr.h"
#include "api/displaymessages.h"
#include "framework/kernelerrors.h"
#include "term3151harness.h"

namespace ql::term3151::test {
namespace {

using T = TTerm3151Properties;

// Fills whole rows with one letter each, row 0 with A, row 10 with K and row 23 with X, so a moved
// row can be told by its letter. Each row is addressed separately, so the text doesn't rely on
// wrapping at column 79.
std::string Rows(int32_t first, int32_t last) {
  std::string text;
  for (int32_t row = first; row <= last; ++row)
    text += At(row, 0) + std::string(80, static_cast<char>('A' + row % 26));
  return text;
}

uint32_t Flags(const Term3151Harness& t, int32_t row, int32_t column) { return t.Attr(row, column).flags; }

// Each entry runs on its own new harness, so settings changed in one case don't reach the next and
// the entries can stand in any order. A failed ASSERT leaves only the lambda it stands in.
const HarnessCase kEditCases[] = {
    {"ESC N with ForceInsLine off and no empty row changes nothing",
     [](Term3151Harness& t) {
       ASSERT_EQ(t.SetFlag(u"ForceInsLine", false), TE_OK);
       t.Feed(Rows(0, 23) + At(10, 5) + "\x1bN");
       EXPECT_EQ(t.Line(10), std::string(80, 'K'));
       EXPECT_EQ(t.Line(11), std::string(80, 'L'));
     }},
    {"ESC N with ForceInsLine off moves rows 10-19 into the empty row 20",
     [](Term3151Harness& t) {
       ASSERT_EQ(t.SetFlag(u"ForceInsLine", false), TE_OK);
       // Row 20 is skipped and so stays empty. K to T move down one row and T lands in the gap,
       // while V on row 21 shows that the shift stops there.
       t.Feed(Rows(0, 19) + Rows(21, 23) + At(10, 5) + "\x1bN");
       EXPECT_EQ(t.Line(10), "");
       EXPECT_EQ(t.Line(11), std::string(80, 'K'));
       EXPECT_EQ(t.Line(20), std::string(80, 'T'));
       EXPECT_EQ(t.Line(21), std::string(80, 'V'));
       EXPECT_EQ(t.Cursor(), std::make_pair(10, 0));
     }},
    {"ESC N and ESC O with ForceInsLine on move the rows to the bottom",
     [](Term3151Harness& t) {
       t.Feed(Rows(0, 23) + At(10, 5) + "\x1bN");
       EXPECT_EQ(t.Line(10), "");
       // W comes down from row 22, and the X that filled row 23 has dropped off the screen.
       EXPECT_EQ(t.Line(23), std::string(80, 'W'));
       // The first ESC O removes the blank row and brings K back to row 10; the second removes K,
       // so L follows. The lost X doesn't return, which leaves row 23 empty.
       t.Feed("\x1bO\x1bO");
       EXPECT_EQ(t.Line(10), std::string(80, 'L'));
       EXPECT_EQ(t.Line(23), "");
     }},
    {"ESC Q at column 0 of ABC",
     [](Term3151Harness& t) {
       t.Feed("ABC" + At(0, 0) + "\x1bQ");
       EXPECT_EQ(t.Line(0), "BC");
       // The cell freed at the end must be flagged empty and not just hold a space, because an
       // insertion shifts only as far as the first empty cell.
       EXPECT_EQ(t.Terminal().CellFlag(0, 2), kFlagEmpty);
     }},
    {"ESC P X on an empty cell writes X without a shift",
     [](Term3151Harness& t) {
       // Column 1 was never written, so it is itself the first empty cell and B keeps its place.
       t.Feed("A" + At(0, 2) + "B" + At(0, 1) + "\x1bPX");
       EXPECT_EQ(t.Line(0), "AXB");
     }},
    {"ESC P X in a row shifts up to its first empty cell",
     [](Term3151Harness& t) {
       t.Feed("ABC" + At(0, 0) + "\x1bPX");
       EXPECT_EQ(t.Line(0), "XABC");
       EXPECT_EQ(t.Cursor(), std::make_pair(0, 1));
     }},
    {"ESC P X in a full row loses its last character with ForceInsChar on",
     [](Term3151Harness& t) {
       t.Feed(std::string(79, 'a') + "z" + At(0, 0) + "\x1bPX");
       EXPECT_EQ(t.Line(0), "X" + std::string(79, 'a'));
     }},
    {"ESC P X in a full row changes nothing with ForceInsChar off",
     [](Term3151Harness& t) {
       ASSERT_EQ(t.SetFlag(u"ForceInsChar", false), TE_OK);
       t.Feed(std::string(79, 'a') + "z" + At(0, 0) + "\x1bPX");
       EXPECT_EQ(t.Line(0), std::string(79, 'a') + "z");
     }},
    {"ESC P ESC inserts the ESC and starts a sequence with it",
     [](Term3151Harness& t) {
       // The literal is split before C because C is a hex digit and would otherwise become part of
       // the \x1b escape; the other split literals here follow the same rule. The inserted ESC
       // moves the cursor to column 1 and the ESC C it starts moves it to column 2.
       t.Feed("AB" + At(0, 0) + "\x1bP\x1b" "C");
       EXPECT_EQ(t.Char(0, 0), u'\x1b');
       EXPECT_EQ(t.Line(0).substr(1), "AB");
       EXPECT_EQ(t.Cursor(), std::make_pair(0, 2)) << "ESC C moved the cursor right";
     }},
    {"ESC I erases to the row's end; in a protected field from the host it does nothing",
     [](Term3151Harness& t) {
       t.Feed(Rows(0, 1) + At(0, 40) + "\x1bI");
       EXPECT_EQ(t.Line(0), std::string(40, 'A'));
       EXPECT_EQ(t.Line(1), std::string(80, 'B'));
       t.Feed(At(1, 10) + "\x1b" "3$B" + At(1, 20) + "\x1bI");
       // The attribute cell replaces the B at column 10 and shows as a space, so the row is 10 + 1
       // + 69 = 80 cells with nothing erased after the cursor.
       EXPECT_EQ(t.Line(1), std::string(10, 'B') + " " + std::string(69, 'B'));
       // The refusal is silent for the host: ShowErrorMessage beeps and writes its text only
       // during local execution.
       EXPECT_EQ(t.Bells(), 0);
       EXPECT_EQ(t.StatusLine().substr(14, 11), std::string(11, ' '));
     }},
    {"ESC J erases the unprotected fields to the end; ESC K homes the cursor",
     [](Term3151Harness& t) {
       // Three fields start on rows 2, 3 and 4, and only the middle one is protected. The cursor
       // then goes back to (2, 50), so the erasure has to pass over row 3 and go on after it.
       t.Feed(Rows(0, 5) + At(2, 0) + "\x1b" "3@" + At(3, 0) + "\x1b" "3$B" + At(4, 0) + "\x1b" "3@" + At(2, 50) +
              "\x1bJ");
       // The attribute cell and the 49 characters in columns 1 to 49 lie before the cursor and
       // stay.
       EXPECT_EQ(t.Line(2), " " + std::string(49, 'C'));
       EXPECT_EQ(t.Line(3), " " + std::string(79, 'D')) << "the protected field stays";
       EXPECT_EQ(t.Line(4), "");
       EXPECT_EQ(t.Line(5), "");
       EXPECT_EQ(t.Line(0), std::string(80, 'A'));
       EXPECT_EQ(t.Cursor(), std::make_pair(2, 50));
       t.Feed("\x1bK");
       EXPECT_EQ(t.Line(0), "");
       EXPECT_EQ(t.Line(3), " " + std::string(79, 'D'));
       EXPECT_EQ(t.Cursor(), std::make_pair(0, 0));
     }},
    {"ESC L clears the partition and its fields",
     [](Term3151Harness& t) {
       t.Feed(Rows(0, 3) + At(2, 0) + "\x1b" "3A" "\x1b" "4A" + At(1, 1) + "\x1bL");
       EXPECT_EQ(t.Line(0), "");
       EXPECT_EQ(t.Line(2), "");
       // The field list never becomes empty: the default entry at the origin remains after the
       // clear.
       EXPECT_EQ(t.Terminal().FieldCount(), 1);
       EXPECT_EQ(t.Terminal().CharAttribute(), 0);
       EXPECT_EQ(t.Cursor(), std::make_pair(0, 0));
     }},
    {"ESC ! L clears every partition and the tab stops",
     [](Term3151Harness& t) {
       ASSERT_EQ(t.SetInteger(u"TabKey", T::kTabByColumn), TE_OK);
       t.Feed("\x1b r\"! ,\"0\" ,\"P" "top\x1b" "0\x1b qBbottom\x1b!L");
       EXPECT_EQ(t.Line(0), "");
       EXPECT_EQ(t.Line(12), "");
       EXPECT_FALSE(t.Session().Tabs().Any());
       // The clear reaches every partition but leaves partition 1 addressed, without going back to
       // partition 0.
       EXPECT_EQ(t.Terminal().AddressedPartition(), 1);
     }},
    {"a second ESC E empties the first marker",
     [](Term3151Harness& t) {
       t.Feed(At(1, 1) + "\x1b" "E" + At(2, 2) + "\x1b" "E");
       EXPECT_EQ(t.Char(1, 1), u' ');
       // There is one marker at a time, and the cell it leaves counts as empty again, not as a
       // written space.
       EXPECT_EQ(t.Terminal().CellFlag(1, 1), kFlagEmpty);
       EXPECT_EQ(t.Char(2, 2), u'\x12') << "DC2 written untranslated";
       EXPECT_EQ(t.Terminal().CellFlag(2, 2), kFlagInsertMarker);
     }},
    {"SUB writes itself",
     [](Term3151Harness& t) {
       t.Feed("a\x1a" "b");
       EXPECT_EQ(t.Char(0, 1), u'\x1a');
       EXPECT_EQ(t.Line(0).substr(2), "b");
     }},
    {"FF with Loop erases the unprotected data and homes",
     [](Term3151Harness& t) {
       ASSERT_EQ(t.SetInteger(u"Scroll", T::kScrollLoop), TE_OK);
       t.Feed(Rows(0, 2) + "\f");
       EXPECT_EQ(t.Line(1), "");
       EXPECT_EQ(t.Cursor(), std::make_pair(0, 0));
     }},
    {"ESC P in the full wrap-around last field carries the last character to the top",
     [](Term3151Harness& t) {
       // The field's attribute cell, 79 a, 239 b and the Z make 320 cells, exactly the four rows
       // 20 to 23, which puts Z at (23, 79). The insertion at (21, 5) pushes it out of the last
       // row, and it enters at (0, 0), where "top" moves right into the empty cell after it.
       ASSERT_EQ(t.SetFlag(u"LineWrap", true), TE_OK);
       // One field from (20, 0); its rows 20-23 full, row 0 holding "top".
       t.Feed(At(0, 0) + "top" + At(20, 0) + "\x1b" "3@" + std::string(79, 'a') + std::string(239, 'b') + "Z" +
              At(21, 5) + "\x1bPX");
       EXPECT_EQ(t.Line(21), std::string(5, 'b') + "X" + std::string(74, 'b'));
       EXPECT_EQ(t.Char(23, 79), u'b');
       EXPECT_EQ(t.Line(0), "Ztop") << "the fallen Z goes on at the top";
       EXPECT_EQ(t.Cursor(), std::make_pair(21, 6));
     }},
    {"ESC O on the last field's own row when that is the last row moves nothing",
     [](Term3151Harness& t) {
       t.Feed(Rows(0, 22) + At(23, 40) + "\x1b" "3@" "tail" + At(23, 43) + "\x1bO");
       // The mask keeps only the kind of cell, since the same flag value also carries bits such as
       // shown, protected and numeric.
       EXPECT_EQ(t.Terminal().CellFlag(23, 40) & kFlagKindMask, kFlagFieldAttribute);
       EXPECT_EQ(t.Line(0), std::string(80, 'A')) << "no continuation at the top";
       EXPECT_EQ(t.Line(23), std::string(41, ' ') + "tail");
     }},
    {"ESC I on a field's attribute cell keeps the cell and its entry",
     [](Term3151Harness& t) {
       t.Feed(At(3, 10) + "\x1b" "3A" "text" + At(3, 10) + "\x1bI");
       EXPECT_EQ(t.Terminal().CellFlag(3, 10) & kFlagKindMask, kFlagFieldAttribute);
       // The default entry and this field make two. Erasing the attribute cell along with the text
       // would leave the field's entry without its cell.
       EXPECT_EQ(t.Terminal().FieldCount(), 2);
       EXPECT_EQ(t.Line(3), "");
     }},
    {"ESC N and ESC O on the row of a field's attribute cell on row 0 move nothing",
     [](Term3151Harness& t) {
       // The cursor at column 50 is inside the field, but its row also holds the cell at column 40
       // that starts the field. Moving the row would carry that cell away, so neither sequence
       // acts and "below" stays on row 1.
       t.Feed(At(0, 40) + "\x1b" "3@" "field" + At(1, 0) + "below" + At(0, 50) + "\x1bN\x1bO");
       EXPECT_EQ(t.Line(0), std::string(41, ' ') + "field");
       EXPECT_EQ(t.Line(1), "below");
       EXPECT_EQ(t.Terminal().CellFlag(0, 40) & kFlagKindMask, kFlagFieldAttribute);
     }},
    {"insert and delete line in the wrap-around last field",
     [](Term3151Harness& t) {
       // One field from (20, 0): it wraps round to rows 0 to 19.
       t.Feed(Rows(0, 23) + At(20, 0) + "\x1b" "3@" + At(22, 4) + "\x1bN");
       EXPECT_EQ(t.Line(22), "");
       EXPECT_EQ(t.Line(23), std::string(80, 'W'));
       EXPECT_EQ(t.Line(0), std::string(80, 'X')) << "the last row continues at the top";
       EXPECT_EQ(t.Line(1), std::string(80, 'A'));
       // Deleting the blank row runs the same path backwards, so X crosses from row 0 to row 23
       // and A returns to row 0.
       t.Feed(At(22, 4) + "\x1bO");
       EXPECT_EQ(t.Line(22), std::string(80, 'W'));
       EXPECT_EQ(t.Line(23), std::string(80, 'X')) << "the top row comes back to the bottom";
       EXPECT_EQ(t.Line(0), std::string(80, 'A'));
     }},
};

const HarnessCase kAttributeCases[] = {
    {"ESC 3 0x40 defines a plain field and moves on",
     [](Term3151Harness& t) {
       t.Feed("ab" + At(0, 0) + "\x1b" "3@");
       EXPECT_EQ(t.Terminal().FieldCount(), 1) << "the field at the origin is the default entry";
       EXPECT_EQ(t.Terminal().Field(0).Attribute, 0);
       EXPECT_EQ(t.Terminal().CellFlag(0, 0), kFlagFieldAttribute | kFieldCellShown);
       EXPECT_EQ(t.Char(0, 0), u' ');
       EXPECT_EQ(t.Cursor(), std::make_pair(0, 1));
     }},
    {"ESC 3 $ J: blink, numeric and protected",
     [](Term3151Harness& t) {
       t.Feed(At(4, 4) + "\x1b" "3$J");
       ASSERT_EQ(t.Terminal().FieldCount(), 2);
       // 0xC4 is 0x80 for numeric, 0x40 for protected and 0x04 for blink.
       EXPECT_EQ(t.Terminal().Field(1).Attribute, 0xC4);
       EXPECT_EQ(t.Terminal().CellFlag(4, 4) & 0x07, kFieldCellProtected | kFieldCellNumeric);
       EXPECT_NE(Flags(t, 4, 5) & kCellBlink, 0u);
     }},
    {"ESC 3 ! a ORs reverse into an existing field",
     [](Term3151Harness& t) {
       t.Feed(At(4, 4) + "\x1b" "3$J" + At(4, 4) + "\x1b" "3!a");
       // A second ESC 3 on the same cell changes the existing entry and adds none: 0xC4 OR 0x01
       // gives 0xC5, so blink and protection survive.
       ASSERT_EQ(t.Terminal().FieldCount(), 2);
       EXPECT_EQ(t.Terminal().Field(1).Attribute, 0xC5);
       EXPECT_NE(Flags(t, 4, 5) & kCellReverse, 0u);
       EXPECT_NE(Flags(t, 4, 5) & kCellBlink, 0u);
     }},
    {"ESC 3 with more announced bytes takes them all and shows none",
     [](Term3151Harness& t) {
       t.Feed(At(1, 1) + "\x1b" "3!!!!!Z" "x");
       // The attribute cell takes column 1 and the x follows it in column 2, so none of the six
       // bytes after ESC 3 reached the screen.
       EXPECT_EQ(t.Line(1), "  x");
       // All the announced bytes are consumed, but only three are kept.
       EXPECT_EQ(t.Terminal().FieldBytes().size(), 3u);
     }},
    {"ESC 4 A sets reverse; ESC 4 ! b ANDs 0x01; ESC 4 ! A changes nothing",
     [](Term3151Harness& t) {
       t.Feed("\x1b" "4A");
       EXPECT_EQ(t.Terminal().CharAttribute(), 0x01);
       t.Feed("\x1b" "4K" "\x1b" "4!b");
       EXPECT_EQ(t.Terminal().CharAttribute(), 0x01) << "0x0B AND 0x01";
       t.Feed("\x1b" "4!A");
       EXPECT_EQ(t.Terminal().CharAttribute(), 0x01);
       t.Feed("x");
       EXPECT_EQ(t.Line(0), "x") << "the byte after the pending value is taken, not shown";
       EXPECT_NE(Flags(t, 0, 0) & kCellReverse, 0u);
       EXPECT_EQ(t.Terminal().CellFlag(0, 0), kFlagWithAttribute + 1);
     }},
    {"with FieldDisplay off an underline field over text waits for ESC , :",
     [](Term3151Harness& t) {
       // The attribute cell is the last of row 2, so the field's text begins at (3, 0). As the
       // last field it also wraps round to the cells from (0, 0) up to its own cell.
       t.Feed("\x1b,;" + At(3, 0) + "text" + At(2, 79) + "\x1b" "3B");
       EXPECT_EQ(Flags(t, 3, 1) & kCellUnderline, 0u);
       // The field is already defined here; the clear shown bit records that its look hasn't been
       // applied yet.
       EXPECT_EQ(t.Terminal().CellFlag(2, 79) & kFieldCellShown, 0);
       t.Feed("\x1b,:");
       EXPECT_NE(Flags(t, 3, 1) & kCellUnderline, 0u);
       EXPECT_NE(Flags(t, 0, 0) & kCellUnderline, 0u) << "the wrap-around stretch too";
       EXPECT_NE(t.Terminal().CellFlag(2, 79) & kFieldCellShown, 0);
     }},
    {"the IBM 3101's first byte: bold, blink, invisible and protection",
     [](Term3151Harness& t) {
       ASSERT_EQ(t.SetInteger(u"personality", T::kPersonality3101), TE_OK);
       // The personality must be set before the bytes arrive, since it decides how they are read:
       // 0x42 means protection here, but underline for the 3151. The 0x04 and 0x08 bits form one
       // choice and not two flags, because 0x4C gives invisible (0x10) and not blink and bold
       // together (0x0C).
       t.Feed(At(1, 0) + "\x1b" "3\x44" + At(2, 0) + "\x1b" "3\x48" + At(3, 0) + "\x1b" "3\x4c" + At(4, 0) +
              "\x1b" "3\x42");
       ASSERT_EQ(t.Terminal().FieldCount(), 5);
       EXPECT_EQ(t.Terminal().Field(1).Attribute, 0x08);
       EXPECT_EQ(t.Terminal().Field(2).Attribute, 0x04);
       EXPECT_EQ(t.Terminal().Field(3).Attribute, 0x10);
       EXPECT_EQ(t.Terminal().Field(4).Attribute, 0x40);
     }},
    {"ESC ' : gives the stretch attribute 0 and ESC ' ; the last field's again",
     [](Term3151Harness& t) {
       t.Feed("abc" + At(5, 10) + "\x1b" "3A");
       // The cells before the first attribute cell belong to the last field through the wrap, so a
       // field at (5, 10) reverses (0, 0).
       ASSERT_NE(Flags(t, 0, 0) & kCellReverse, 0u);
       t.Feed("\x1b':");
       EXPECT_EQ(Flags(t, 0, 0) & kCellReverse, 0u);
       // ESC ' : ends the wrap itself, not only its look, and ESC ' ; brings the last field's
       // attribute back to the same cells.
       EXPECT_TRUE(t.Terminal().NoWrap());
       t.Feed("\x1b';");
       EXPECT_NE(Flags(t, 0, 0) & kCellReverse, 0u);
     }},
};

// The fixture only carries the parameter; the harness is built in the test body, so each case gets
// a new one.
class Term3151Editing : public ::testing::TestWithParam<HarnessCase> {};
TEST_P(Term3151Editing, Case) {
  Term3151Harness t;
  GetParam().check(t);
}
// gtest accepts only letters, digits and underscores in a parameter's name, so the sentences in
// the table go through CaseName first.
INSTANTIATE_TEST_SUITE_P(Cases, Term3151Editing, ::testing::ValuesIn(kEditCases),
                         [](const auto& info) { return CaseName(info.param.name); });

class Term3151Attributes : public ::testing::TestWithParam<HarnessCase> {};
TEST_P(Term3151Attributes, Case) {
  Term3151Harness t;
  GetParam().check(t);
}
INSTANTIATE_TEST_SUITE_P(Cases, Term3151Attributes, ::testing::ValuesIn(kAttributeCases),
                         [](const auto& info) { return CaseName(info.param.name); });

// The instantiated cases run under the suite name "Cases/Term3151Editing", so this plain test
// doesn't clash with the fixture of the same name.
TEST(Term3151Editing, OnePartitionOf25By132ResizesTheKernelScreen) {
  Term3151Harness t;
  // Drops what was recorded while the harness started, so that only messages caused by the resize
  // are searched.
  t.Kernel().ClearMessages();
  t.Feed("\x1b r!! 9$D");
  // 25 data rows and the status row below them.
  EXPECT_EQ(t.Rows(), 26);
  EXPECT_EQ(t.Columns(), 132);
  // The two lists are read by the same index below, so their lengths must agree before the loop
  // starts.
  ASSERT_EQ(t.KernelMessages().size(), t.Kernel().messageRecords.size());
  // The size message packs the columns in the high word and the rows in the low word, 132 << 16 |
  // 25. It gives the 25 data rows without the status row, and it may stand anywhere among the
  // messages.
  bool reported = false;
  for (size_t i = 0; i < t.KernelMessages().size(); ++i)
    if (t.KernelMessages()[i].first == kDispMsgTerminalSize && t.Kernel().messageRecords[i] == LPARAM{132 << 16 | 25})
      reported = true;
  EXPECT_TRUE(reported);
}

}  // namespace
}  // namespace ql::term3151::test
