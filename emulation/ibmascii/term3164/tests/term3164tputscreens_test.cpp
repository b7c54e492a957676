// Screens a program draws with the ibm3164 terminfo entry, read back from
// the display: the cursor motions, the erase and edit capabilities, the
// character attributes and colours, and the entry's line-drawing box
// before and after its smcup.
#include <gtest/gtest.h>

#include <string>

#include "api/cellattr.h"
#include "framework/kernelerrors.h"
#include "term3164harness.h"
#include "testing/tput.h"

namespace ql::term3164::test {
namespace {

using ql::testing::Tput;

std::string Cap(std::string_view capability) { return Tput("ibm3164", capability); }
std::string Cup(int32_t row, int32_t column) { return Tput("ibm3164", "cup", row, column); }

const HarnessCase kScreenCases[] = {
    {"cup at several positions, then clear",
     [](Term3164Harness& t) {
       // The entry has automatic margins: the last cell would scroll.
       t.Feed(Cup(0, 0) + "a" + Cup(5, 10) + "b" + Cup(23, 78) + "c" + Cup(12, 40) + "d");
       EXPECT_EQ(t.Line(0), "a");
       EXPECT_EQ(t.Line(5), std::string(10, ' ') + "b");
       EXPECT_EQ(t.Line(23), std::string(78, ' ') + "c");
       EXPECT_EQ(t.Line(12), std::string(40, ' ') + "d");
       EXPECT_EQ(t.Cursor(), std::make_pair(12, 41));
       t.Feed(Cap("clear"));
       EXPECT_EQ(t.Screen(), std::string(24, '\n'));
       EXPECT_EQ(t.Cursor(), std::make_pair(0, 0));
     }},
    {"cuf1, cub1, cuu1, cud1 and home",
     [](Term3164Harness& t) {
       t.Feed(Cup(5, 5) + Cap("cuf1") + Cap("cuf1"));
       EXPECT_EQ(t.Cursor(), std::make_pair(5, 7));
       t.Feed(Cap("cub1"));
       EXPECT_EQ(t.Cursor(), std::make_pair(5, 6));
       t.Feed(Cap("cuu1") + Cap("cuu1"));
       EXPECT_EQ(t.Cursor(), std::make_pair(3, 6));
       t.Feed(Cap("cud1"));
       EXPECT_EQ(t.Cursor(), std::make_pair(4, 6));
       t.Feed(Cap("home"));
       EXPECT_EQ(t.Cursor(), std::make_pair(0, 0));
     }},
    {"el and ed",
     [](Term3164Harness& t) {
       t.Feed(Cup(1, 0) + "first line" + Cup(2, 0) + "second line" + Cup(3, 0) + "third");
       t.Feed(Cup(1, 5) + Cap("el"));
       EXPECT_EQ(t.Line(1), "first");
       EXPECT_EQ(t.Line(2), "second line");
       t.Feed(Cup(2, 6) + Cap("ed"));
       EXPECT_EQ(t.Line(2), "second");
       EXPECT_EQ(t.Line(3), "");
     }},
    {"il1 and dl1",
     [](Term3164Harness& t) {
       t.Feed(Cup(1, 0) + "one" + Cup(2, 0) + "two" + Cup(2, 0) + Cap("il1") + "new");
       EXPECT_EQ(t.Line(1), "one");
       EXPECT_EQ(t.Line(2), "new");
       EXPECT_EQ(t.Line(3), "two");
       t.Feed(Cup(1, 0) + Cap("dl1"));
       EXPECT_EQ(t.Line(1), "new");
       EXPECT_EQ(t.Line(2), "two");
     }},
    {"dch1 and ich1 (a space inserted, then back)",
     [](Term3164Harness& t) {
       t.Feed(Cup(0, 0) + "abcdef" + Cup(0, 2) + Cap("dch1"));
       EXPECT_EQ(t.Line(0), "abdef");
       t.Feed(Cap("ich1") + "X");
       EXPECT_EQ(t.Line(0), "abXdef");
       EXPECT_EQ(t.Cursor(), std::make_pair(0, 3));
     }},
    {"rev, smul, blink, bold and invis, then sgr0",
     [](Term3164Harness& t) {
       t.Feed(Cap("rev") + "r" + Cap("smul") + "u" + Cap("blink") + "b" + Cap("bold") + "B" + Cap("invis") + "i" +
              Cap("sgr0") + "n");
       EXPECT_EQ(t.Attr(0, 0), Attribute(kCellReverse, 0, 2));
       EXPECT_EQ(t.Attr(0, 1), Attribute(kCellUnderline, 0, 2));
       EXPECT_EQ(t.Attr(0, 2), Attribute(kCellBlink, 0, 2));
       // Intensified without colour bytes: the intensified colour, no flag.
       EXPECT_EQ(t.Attr(0, 3), Attribute(0, 0, 4));
       EXPECT_EQ(t.Attr(0, 4), Attribute(kCellHidden, 0, 2));
       EXPECT_EQ(t.Attr(0, 5), Attribute(0, 0, 2));
       EXPECT_EQ(t.Line(0), "rubBin");
     }},
    {"setaf and setab 1-7 give colour bytes; op the normal colours",
     [](Term3164Harness& t) {
       for (int32_t colour = 1; colour <= 7; ++colour) {
         const uint8_t index = colour == 7 ? 15 : static_cast<uint8_t>(colour);
         t.Feed(Cup(colour, 0) + Tput("ibm3164", "setaf", colour) + "f" + Tput("ibm3164", "setab", colour) + "b" +
                Cap("op") + "o");
         // The entry's setab sends foreground 0 with the background.
         EXPECT_EQ(t.Attr(colour, 0), Attribute(0, 0, index)) << colour;
         EXPECT_EQ(t.Attr(colour, 1), Attribute(0, index, 0)) << colour;
         EXPECT_EQ(t.Attr(colour, 2), Attribute(0, 0, 2)) << colour;
       }
     }},
    {"setaf and setab with EnablePrgColor off give the uncoloured form",
     [](Term3164Harness& t) {
       ASSERT_EQ(t.SetFlag(u"EnablePrgColor", false), TE_OK);
       for (int32_t colour = 1; colour <= 7; ++colour) {
         t.Feed(Cup(colour, 0) + Tput("ibm3164", "setaf", colour) + "f" + Tput("ibm3164", "setab", colour) + "b");
         EXPECT_EQ(t.Attr(colour, 0), Attribute(0, 0, 2)) << colour;
         EXPECT_EQ(t.Attr(colour, 1), Attribute(0, 0, 2)) << colour;
       }
     }},
};

class Term3164TputScreens : public ::testing::TestWithParam<HarnessCase> {};

TEST_P(Term3164TputScreens, Show) {
  Term3164Harness t;
  GetParam().check(t);
}

INSTANTIATE_TEST_SUITE_P(Ibm3164Entry, Term3164TputScreens, ::testing::ValuesIn(kScreenCases),
                         [](const auto& info) { return CaseName(info.param.name); });

// A box of the entry's acsc characters: its pairs map l q k x m j to codes
// with bit 7, which the host's G1 shows.
std::string Box() {
  return Cup(2, 2) + "\xec\xf1\xf1\xeb" + Cup(3, 2) + "\xf8  \xf8" + Cup(4, 2) + "\xed\xf1\xf1\xea";
}

void ExpectBox(Term3164Harness& t) {
  EXPECT_EQ(t.Line(2), "  ┌──┐");
  EXPECT_EQ(t.Line(3), "  │  │");
  EXPECT_EQ(t.Line(4), "  └──┘");
}

TEST(Term3164TputBox, AfterALoadTheEntrysBoxShows) {
  Term3164Harness t;
  ASSERT_NE(Cap("acsc").find("l\xec"), std::string::npos);
  t.Feed(Box());
  ExpectBox(t);
  // The box's codes are graphic characters in page memory.
  EXPECT_NE(t.Terminal().Memory().Code(t.Terminal().CellOf(2, 2)) & kCodeGraphic, 0u);
}

TEST(Term3164TputBox, AfterSmcupTheEntrysBoxStillShows) {
  // The entry's smcup ends with ESC > B, the alternate characters for G1,
  // which hold no line-drawing characters: G1 keeps the special graphics
  // that draw the entry's box.
  Term3164Harness t;
  ASSERT_NE(Cap("smcup").find("\x1b>B"), std::string::npos);
  t.Feed(Cap("smcup") + Box());
  ExpectBox(t);
  t.Feed(Cap("rmcup") + Cup(6, 0) + "\xec");
  EXPECT_EQ(t.Line(6), "┌");
}

TEST(Term3164TputBox, TheAlternateCharactersStillReachG1FromASCII) {
  Term3164Harness t;
  t.Feed("\x1b>@\x1b>B\xc2\xec");
  // 0x42 and 0x6C through the alternate characters: Å and a blank.
  EXPECT_EQ(t.Line(0), "Å");
  EXPECT_EQ(t.Char(0, 1), u' ');
}

}  // namespace
}  // namespace ql::term3164::test
