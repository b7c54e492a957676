// Screens drawn as programs on a host draw them, from the system's terminfo
// entries "vip" and "vip7800-H" (ncurses-term). Where the entry and the
// terminal disagree the terminal's behaviour is what shows: the entry's
// line-drawing letters are lower case, which the terminal draws blinking.
#include <gtest/gtest.h>

#include <string>

#include "bull7800harness.h"
#include "testing/screendrawings.h"
#include "testing/temphome.h"
#include "testing/tput.h"

namespace ql::bull::test {
namespace {

using ql::testing::Attribute;
using ql::testing::CellIs;
using ql::testing::CursorAt;
using ql::testing::Lines;
using ql::testing::Tput;

template <typename... Arguments>
std::string Entry(const char* capability, Arguments... arguments) {
  return Tput("vip", capability, arguments...);
}

// Rows labelled "row 0" to "row n - 1" at their starts.
std::string LabelledRows(int rows) {
  std::string text;
  for (int row = 0; row < rows; ++row) text += (row ? "\r\n" : "") + std::string("row ") + std::to_string(row);
  return text;
}

// The line-drawing characters as a program draws them: through the
// entry's acsc pairs (the VT100 letter, then the terminal's).
std::string Acs(std::string_view letters) {
  const std::string pairs = Entry("acsc");
  std::string drawn;
  for (char letter : letters)
    for (size_t i = 0; i + 1 < pairs.size(); i += 2)
      if (pairs[i] == letter) drawn += pairs[i + 1];
  return drawn;
}

// The box of the entry's corners, lines, tees and cross between smacs and
// rmacs, three rows high at the top left.
std::string Box() {
  return Entry("smacs") + Acs("lqwqk") + "\r\n" + Acs("tqnqu") + "\r\n" + Acs("mqvqj") + Entry("rmacs");
}

constexpr CellAttr kPlain{0, 0, 15};
constexpr CellAttr kLineBlink{kCellBlink, 0, 15};

using Drawing = ql::testing::ScreenDrawing<Bull7800Harness>;

const Drawing kDrawings[] = {
    {"Clear", [] { return LabelledRows(8) + Entry("cup", 5, 5) + Entry("clear"); },
     [](Bull7800Harness& t) {
       for (int32_t row = 0; row < 24; ++row) EXPECT_EQ(t.Shown(row), "") << row;
       EXPECT_EQ(t.Cursor(), std::make_pair(0, 0));
     }},
    {"CursorAddress", [] { return Entry("cup", 10, 20) + "X"; },
     [](Bull7800Harness& t) {
       EXPECT_EQ(t.Shown(10), std::string(20, ' ') + "X");
       EXPECT_EQ(t.Cursor(), std::make_pair(10, 21));
     }},
    {"CursorAddressLastCell", [] { return Entry("cup", 23, 79) + "Z"; }, CellIs(23, 79, u'Z', kPlain)},
    {"CursorMoves", [] { return Entry("cup", 5, 5) + Entry("cuf1") + Entry("cuu1") + "X" + Entry("cud1") + "Y"; },
     Lines({{4, "      X"}, {5, "       Y"}})},
    {"CursorLeft", [] { return Entry("cup", 2, 5) + Entry("cub1") + "X"; }, Lines({{2, "    X"}})},
    {"Home", [] { return Entry("cup", 7, 30) + Entry("home"); }, CursorAt(0, 0)},
    {"ClearToEndOfLine", [] { return "abcdef" + Entry("cup", 0, 2) + Entry("el"); }, Lines({{0, "ab"}})},
    {"ClearToEndOfScreen", [] { return LabelledRows(8) + Entry("cup", 3, 2) + Entry("ed"); },
     Lines({{2, "row 2"}, {3, "ro"}, {4, ""}, {7, ""}})},
    {"InsertCharacter", [] { return "abc" + Entry("cup", 0, 1) + Entry("ich1") + "X" + Entry("rmir") + "Y"; },
     Lines({{0, "aXYc"}})},
    {"DeleteCharacter", [] { return "abcdef" + Entry("cup", 0, 2) + Entry("dch1"); }, Lines({{0, "abdef"}})},
    {"DeleteLine", [] { return LabelledRows(4) + Entry("cup", 1, 0) + Entry("dl1"); },
     Lines({{0, "row 0"}, {1, "row 2"}, {2, "row 3"}, {3, ""}})},
    // An attribute takes no cell (the entry has no xmc): the field starts at
    // the cursor, on the character written next.
    {"Standout", [] { return "A" + Entry("smso") + "B" + Entry("rmso") + "C"; },
     [](Bull7800Harness& t) {
       EXPECT_EQ(t.Shown(0), "ABC");
       EXPECT_EQ(t.Attr(0, 0), kPlain);
       EXPECT_EQ(t.Attr(0, 1), Attribute(kCellReverse, 0, 15));
       EXPECT_EQ(t.Attr(0, 2), kPlain);
     }},
    {"StandoutRunsToTheNextField", [] { return Entry("smso") + "ABC"; },
     CellIs(0, 2, u'C', Attribute(kCellReverse, 0, 15))},
    {"Underline", [] { return Entry("smul") + "U"; }, CellIs(0, 0, u'U', Attribute(kCellUnderline, 0, 15))},
    {"Blink", [] { return Entry("blink") + "B"; }, CellIs(0, 0, u'B', Attribute(kCellBlink, 0, 15))},
    {"Dim", [] { return Entry("dim") + "D"; }, CellIs(0, 0, u'D', Attribute(kCellDim, 0, 15))},
    {"Invisible", [] { return Entry("invis") + "H"; }, CellIs(0, 0, u'H', Attribute(kCellHidden, 0, 15))},
    {"Protected", [] { return Entry("prot") + "P"; }, CellIs(0, 0, u'P', kPlain)},
    {"AttributesOff", [] { return Entry("smul") + "U" + Entry("sgr0") + "P"; },
     [](Bull7800Harness& t) {
       EXPECT_EQ(t.Attr(0, 0), Attribute(kCellUnderline, 0, 15));
       EXPECT_EQ(t.Attr(0, 1), kPlain);
       EXPECT_EQ(t.Shown(0), "UP");
     }},
    // The status line (hs, wsl#80): tsl takes it over, fsl leaves the text
    // on view, dsl gives the row back to the status.
    {"StatusLine", [] { return "A" + Entry("tsl") + "HELLO" + Entry("fsl") + "B"; },
     [](Bull7800Harness& t) {
       EXPECT_EQ(t.Shown(24), "HELLO");
       EXPECT_EQ(t.Shown(0), "AB");
     }},
    {"StatusLineHeld", [] { return Entry("tsl") + "HELLO" + Entry("fsl") + Entry("cup", 5, 5); },
     Lines({{24, "HELLO"}})},
    {"StatusLineGivenBack", [] { return Entry("tsl") + "HELLO" + Entry("fsl") + Entry("dsl"); },
     [](Bull7800Harness& t) { EXPECT_EQ(t.Shown(24).substr(0, 5), "READY"); }},
    {"BoxCorners", Box,
     [](Bull7800Harness& t) {
       EXPECT_EQ(t.Attr(0, 0), kLineBlink);
       EXPECT_EQ(t.Char(0, 0), u'\uE35E');
       EXPECT_EQ(t.Char(0, 4), u'\uE200');
       EXPECT_EQ(t.Char(2, 0), u'\u2514');
       EXPECT_EQ(t.Char(2, 4), u'\u2518');
     }},
    {"BoxLinesAndTees", Box,
     [](Bull7800Harness& t) {
       EXPECT_EQ(t.Char(0, 1), u'\u2500');
       EXPECT_EQ(t.Char(0, 2), u'\u252C');
       EXPECT_EQ(t.Char(1, 0), u'\u251C');
       EXPECT_EQ(t.Char(1, 2), u'\u253C');
       EXPECT_EQ(t.Char(1, 4), u'\u2524');
       EXPECT_EQ(t.Char(2, 2), u'\u2534');
       EXPECT_EQ(t.Attr(2, 2), kLineBlink);
     }},
    {"BoxEnds", [] { return Box() + "x"; }, CellIs(2, 5, u'x', kPlain)},
};

class Bull7800TputTest : public ::testing::TestWithParam<Drawing> {};

TEST_P(Bull7800TputTest, DrawsTheScreen) {
  const Drawing& drawing = GetParam();
  const std::string stream = drawing.stream();
  ASSERT_FALSE(stream.empty());
  Bull7800Harness t;
  t.Feed(stream);
  drawing.check(t);
  EXPECT_EQ(t.Disagreement(), "");
}

INSTANTIATE_TEST_SUITE_P(Entry, Bull7800TputTest, ::testing::ValuesIn(kDrawings),
                         [](const auto& info) { return std::string(info.param.name); });

// The 72-line entry on the 72-row memory: the page follows the cursor
// through the segments, and the segment keys move it.
class Bull7800SeventyTwoLines : public ql::testing::TempHomeTest {};

TEST_F(Bull7800SeventyTwoLines, ThePageFollowsTheEntrysCursorThroughTheSegments) {
  Bull7800Harness t;
  Home().WriteFile("tall.qlc", "[BULL7800]\r\n72LineScroll=1\r\n");
  t.Session().Load(Home().WidePath("tall.qlc").c_str(), 0, 0);
  t.Feed(Tput("vip7800-H", "clear") + Tput("vip7800-H", "cup", 60, 3) + "sixty" + Tput("vip7800-H", "cup", 30, 3) +
         "thirty");
  EXPECT_EQ(t.Store().CurrentWindow()->MemoryTop(), 24);
  EXPECT_EQ(t.Shown(6), "   thirty");
  t.Feed("\x1b[2s");
  EXPECT_EQ(t.Shown(12), "   sixty");
  t.Feed(Tput("vip7800-H", "home"));
  EXPECT_EQ(t.Store().CurrentWindow()->MemoryTop(), 48) << "home stays in the segment";
  t.Feed("\x1b[3s\x1b[3s");
  EXPECT_EQ(t.Store().CurrentWindow()->MemoryTop(), 0);
  EXPECT_EQ(t.Disagreement(), "");
}

}  // namespace
}  // namespace ql::bull::test
