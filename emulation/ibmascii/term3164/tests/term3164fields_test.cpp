// Fields and attributes: ESC 3 and ESC 4 with their bytes, the display
// attributes with and without the host's colours, DefaultFA, the field
// table's limit, and the check the operator's cursor passes leaving a
// field (message 8403 in Block mode).
#include <gtest/gtest.h>

#include <string>

#include "api/cellattr.h"
#include "framework/kernelerrors.h"
#include "term3164harness.h"

namespace ql::term3164::test {
namespace {

using Properties = TTerm3164Properties;

// Asks the cell's code, not its character, since a marker has no character of its own to look for.
bool MarkerAt(const Term3164Harness& t, int32_t row, int32_t column) {
  return (t.Terminal().Memory().Code(t.Terminal().CellOf(row, column)) & kCodeFieldMarker) != 0;
}

// Page cells as characters, a cell never written as '.'.
std::string Stored(const Term3164Harness& t, int32_t row, int32_t column, int32_t count) {
  // The '.' tells a cell never written from one holding a space, which the field exit rules depend
  // on. The cast to char is good for ASCII text only.
  std::string text;
  for (int32_t i = 0; i < count; ++i) {
    const char16_t c = t.Terminal().Memory().Char(t.Terminal().CellOf(row, column + i));
    text += c == 0 ? '.' : static_cast<char>(c);
  }
  return text;
}

const HarnessCase kFieldCases[] = {
    {"ESC 3 @ at (0, 0) overwrites the default field and leaves the cursor at (0, 1)",
     [](Term3164Harness& t) {
       t.Feed(Field("@"));
       // The default field starts at (0, 0) as well, so the new one replaces it and the count
       // stays at 1.
       EXPECT_EQ(t.Terminal().Page().fields.count, 1);
       EXPECT_TRUE(MarkerAt(t, 0, 0));
       EXPECT_EQ(t.Terminal().Cursor(), (PagePosition{0, 1}));
       EXPECT_EQ(t.Char(0, 0), u'\0');
     }},
    {"ESC 3 A, ESC 4 B, then text shows reverse alone",
     [](Term3164Harness& t) {
       // B alone means underline, as the last check of this case shows, but inside a reverse field
       // only the reverse is displayed.
       t.Feed(At(2, 0) + Field("A") + CharacterAttribute("B") + "xy");
       EXPECT_EQ(t.Attr(2, 1).flags, kCellReverse);
       EXPECT_EQ(t.Attr(2, 2).flags, kCellReverse);
       // ESC $ 4 ends the character attribute: the field's own again.
       t.Feed("\x1b$4z");
       EXPECT_EQ(t.Attr(2, 3), Attribute(kCellReverse, 0, 2));
       // Underline alone outside a reverse field (the text before the
       // first field takes the plain last field's attribute).
       t.Feed(At(4, 0) + Field("@") + At(0, 0) + CharacterAttribute("B") + "u");
       EXPECT_EQ(t.Attr(0, 0), Attribute(kCellUnderline, 0, 2));
     }},
    {"protected intensified shows colour 15, unprotected normal 2",
     [](Term3164Harness& t) {
       // The four pairings of protection and intensity each have a colour: unprotected normal 2,
       // protected normal 1, unprotected intensified 4, protected intensified 15.
       t.Feed(At(1, 0) + Field("(B") + "p" + At(2, 0) + Field("@") + "u");
       EXPECT_EQ(t.Attr(1, 1), Attribute(0, 0, 15));
       EXPECT_EQ(t.Attr(2, 1), Attribute(0, 0, 2));
       t.Feed(At(3, 0) + Field(" B") + "n" + At(4, 0) + Field("H") + "i");
       EXPECT_EQ(t.Attr(3, 1), Attribute(0, 0, 1));
       EXPECT_EQ(t.Attr(4, 1), Attribute(0, 0, 4));
     }},
    {"DefaultFA makes the text before the first field protected",
     [](Term3164Harness& t) {
       // "abc" is written before any field exists, so defining the first field also changes text
       // that is already on the page.
       t.Feed("abc" + At(1, 0) + Field(" B"));
       EXPECT_EQ(t.Attr(0, 0), Attribute(0, 0, 1));
       EXPECT_EQ(t.Terminal().Page().fields.entries[0].flags & kFieldProtected, kFieldProtected);
     }},
    {"without DefaultFA the text before the first field keeps the default",
     [](Term3164Harness& t) {
       ASSERT_EQ(t.SetFlag(u"DefaultFA", false), TE_OK);
       t.Feed("abc" + At(1, 0) + Field(" B"));
       EXPECT_EQ(t.Attr(0, 0), Attribute(0, 0, 2));
     }},
    {"colour bytes give the coloured form, with EnablePrgColor off the uncoloured",
     [](Term3164Harness& t) {
       // One colour byte, "C", gives colour 3 alone. With two, "#" gives the 3 and "D" the 4 of
       // the pair.
       t.Feed(At(1, 0) + Field("  C") + "3" + At(2, 0) + Field("  #D") + "4");
       EXPECT_EQ(t.Attr(1, 1), Attribute(0, 0, 3));
       EXPECT_EQ(t.Attr(2, 1), Attribute(0, 4, 3));
       ASSERT_EQ(t.SetFlag(u"EnablePrgColor", false), TE_OK);
       // The same fields are sent again to the same places and replace the first ones, so the
       // setting is all that differs.
       t.Feed(At(1, 0) + Field("  C") + "3" + At(2, 0) + Field("  #D") + "4");
       EXPECT_EQ(t.Attr(1, 1), Attribute(0, 0, 2));
       EXPECT_EQ(t.Attr(2, 1), Attribute(0, 0, 2));
     }},
    {"ESC 4 with colour bytes, and without them once EnablePrgColor is off",
     [](Term3164Harness& t) {
       t.Feed(CharacterAttribute(" %B") + "c");
       EXPECT_EQ(t.Attr(0, 0), Attribute(0, 2, 5));
       // The write code records that colours were given, apart from the fact that the text has an
       // attribute of its own.
       EXPECT_EQ(t.Terminal().Page().writeCode, kCodeOwnAttribute | kCodeColoursGiven);
       ASSERT_EQ(t.SetFlag(u"EnablePrgColor", false), TE_OK);
       t.Feed(CharacterAttribute(" %B") + "c");
       EXPECT_EQ(t.Attr(0, 0), Attribute(0, 0, 2));
     }},
    {"the 301st field is not created",
     [](Term3164Harness& t) {
       // Starting at (0, 1) spares the default field, which counts towards the 300. So 299 of the
       // 300 fields fit, one cell each: the last marker is at cell 299 = 3 * 80 + 59, and the
       // cursor waits on cell 300, (3, 60).
       std::string fields = At(0, 1);
       for (int32_t i = 0; i < 300; ++i) fields += Field("@");
       t.Feed(fields);
       EXPECT_EQ(t.Terminal().Page().fields.count, 300);
       EXPECT_TRUE(MarkerAt(t, 3, 59));
       EXPECT_FALSE(MarkerAt(t, 3, 60));
       EXPECT_EQ(t.Terminal().Cursor(), (PagePosition{3, 60}));
     }},
    {"fields stay in page order when one is defined before another",
     [](Term3164Harness& t) {
       t.Feed(At(5, 0) + Field("@") + At(2, 0) + Field("A") + At(8, 0) + Field("B"));
       const FieldTable& fields = t.Terminal().Page().fields;
       ASSERT_EQ(fields.count, 4);
       // Entry 0 is the default field. The others are sorted by position and not by the order of
       // definition, which was 5, 2, 8.
       EXPECT_EQ(fields.entries[1].row, 2);
       EXPECT_EQ(fields.entries[2].row, 5);
       EXPECT_EQ(fields.entries[3].row, 8);
     }},
    {"a field on a row made double width moves to half its column, or goes",
     [](Term3164Harness& t) {
       // A character on a wide row takes two cells, so the marker at column 10 moves to cell 20.
       // The one at 50 would need cell 100 of 80 and is dropped, leaving the default field and one
       // more.
       t.Feed(At(3, 10) + Field("A") + At(3, 50) + Field("B") + At(3, 0) + "\x1b!4");
       const FieldTable& fields = t.Terminal().Page().fields;
       ASSERT_EQ(fields.count, 2);
       EXPECT_EQ(fields.entries[1].column, 20);
     }},
};

class Term3164Fields : public ::testing::TestWithParam<HarnessCase> {};

TEST_P(Term3164Fields, Hold) {
  Term3164Harness t;
  GetParam().check(t);
}

INSTANTIATE_TEST_SUITE_P(Fields, Term3164Fields, ::testing::ValuesIn(kFieldCases),
                         [](const auto& info) { return CaseName(info.param.name); });

// The field exit check, from the operator's cursor placements: a field of
// five character cells from (1, 0) with the flag bytes given, the host's
// text in it, then the operator moving in and out again.
struct ExitCase {
  const char* name;
  // The whole ESC 3 sequence, ready to be sent, not just the flag bytes.
  std::string field;
  std::string text;
  // Whether the cursor leaves, and the field's cells after it tried.
  bool leaves;
  // Written as Stored gives them, '.' standing for a cell never written.
  std::string cells;
};

std::ostream& operator<<(std::ostream& out, const ExitCase& c) { return out << c.name; }

// Justifying moves the text to the right end and fills the front: "abc" in five cells gets two
// spaces or two zeros. A field that holds the cursor back keeps its cells as they were.
const ExitCase kExitCases[] = {
    {"no rule passes", Field("@"), "abc", true, "abc.."},
    {"must enter with nothing entered stays", Field(" D"), "", false, "....."},
    {"must enter with a character passes", Field(" D"), "a", true, "a...."},
    {"must fill with 3 of 5 stays", Field("  X"), "abc", false, "abc.."},
    {"must fill with 5 of 5 passes", Field("  X"), "abcde", true, "abcde"},
    {"rule 1 right-justifies with spaces", Field("  H"), "abc", true, "  abc"},
    {"rule 2 right-justifies with zeros", Field("  P"), "abc", true, "00abc"},
    {"rule 2 keeps a full field", Field("  P"), "abcde", true, "abcde"},
};

class Term3164FieldExit : public ::testing::TestWithParam<ExitCase> {};

TEST_P(Term3164FieldExit, ChecksTheFieldTheOperatorLeaves) {
  const ExitCase& c = GetParam();
  Term3164Harness t;
  ASSERT_EQ(t.SetInteger(u"OperatingMode", Properties::kBlockMode), TE_OK);
  // The markers at (1, 0) and (1, 6) enclose columns 1 to 5. The closing At(0, 0) takes the cursor
  // out of the field, so that the operator is the one who enters it.
  t.Feed(At(1, 0) + c.field + c.text + At(1, 6) + Field("@") + At(0, 0));
  ASSERT_EQ(t.Terminal().Page().fields.count, 3) << c;
  ASSERT_EQ(t.PlaceCursor(2, 3), TE_OK);
  ASSERT_EQ(t.Terminal().Cursor(), (PagePosition{1, 2})) << c;
  // The message returns TE_OK even when the rule holds the cursor back, so only the cursor's
  // position tells the outcome. Positions sent are 1-based: (10, 1) is page position (9, 0).
  ASSERT_EQ(t.PlaceCursor(10, 1), TE_OK);
  EXPECT_EQ(t.Terminal().Cursor(), c.leaves ? (PagePosition{9, 0}) : (PagePosition{1, 2})) << c;
  EXPECT_EQ(Stored(t, 1, 1, 5), c.cells) << c;
  EXPECT_EQ(t.Bells(), 0) << c;
  // What the display shows follows page memory.
  std::string shown;
  for (char cell : c.cells) shown += cell == '.' ? ' ' : cell;
  EXPECT_EQ(t.Cells(1, 1, 5), shown) << c;
}

INSTANTIATE_TEST_SUITE_P(Rules, Term3164FieldExit, ::testing::ValuesIn(kExitCases),
                         [](const auto& info) { return CaseName(info.param.name); });

// The field must have something entered and is empty, yet the host's ESC Y leaves it, because the
// rules bind the operator's moves only.
TEST(Term3164FieldExit, PassesAtOnceForTheHost) {
  Term3164Harness t;
  t.Feed(At(1, 0) + Field(" D") + At(1, 6) + Field("@") + At(1, 2) + At(10, 0));
  EXPECT_EQ(t.Terminal().Cursor(), (PagePosition{10, 0}));
}

TEST(Term3164OperatorFields, TheOperatorsWritesAreRefusedOnAProtectedField) {
  Term3164Harness t;
  ASSERT_EQ(t.SetInteger(u"OperatingMode", Properties::kBlockMode), TE_OK);
  t.Feed(At(1, 0) + Field(" B") + "locked" + At(2, 0) + Field("@"));
  ASSERT_EQ(t.PlaceCursor(2, 3), TE_OK);
  // From here on, what is fed counts as the operator's. The refusal then rings the bell once,
  // where the host gets the message in silence.
  t.Terminal().SelectOperatorContext();
  t.Feed("\x1bQ");
  EXPECT_EQ(t.StatusLine().substr(13, 11), "WRONG PLACE");
  EXPECT_EQ(t.Bells(), 1);
  EXPECT_EQ(Stored(t, 1, 1, 6), "locked");
}

TEST(Term3164OperatorFields, ANumericFieldRingsForEachCharacterNotADigit) {
  Term3164Harness t;
  ASSERT_EQ(t.SetInteger(u"OperatingMode", Properties::kBlockMode), TE_OK);
  // A numeric field: flag bit 6, from bit 3 of the second byte.
  t.Feed(At(1, 0) + Field(" H") + At(2, 0) + Field("@"));
  ASSERT_EQ(t.PlaceCursor(2, 2), TE_OK);
  EXPECT_EQ(t.StatusLine().substr(35, 7), "NUMERIC");
  t.Terminal().SelectOperatorContext();
  t.Feed("1a2-");
  // The "a" and the "-" ring. The bell is only a warning: all four characters are stored, as the
  // next check shows.
  EXPECT_EQ(t.Bells(), 2);
  EXPECT_EQ(Stored(t, 1, 1, 4), "1a2-");
  // The host writes into it without a bell.
  t.Terminal().SelectHostContext();
  t.Feed(At(1, 1) + "xy");
  EXPECT_EQ(t.Bells(), 2);
}

}  // namespace
}  // namespace ql::term3164::test
