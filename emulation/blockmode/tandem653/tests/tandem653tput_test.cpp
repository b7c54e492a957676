// Screens drawn in conversational mode as programs on a host draw them,
// from the system's terminfo entry "tandem653" (ncurses-term). The entry
// has no key capabilities: the keys are checked against the module's own
// tables (tandem653keys_test.cpp, keys.script).
#include <gtest/gtest.h>

#include <string>

#include "tandem653harness.h"
#include "testing/screendrawings.h"
#include "testing/tput.h"

namespace ql::tandem::test {
namespace {

using ql::testing::CellIs;
using ql::testing::CursorAt;
using ql::testing::Lines;
using ql::testing::Tput;

template <typename... Arguments>
std::string Entry(const char* capability, Arguments... arguments) {
  return Tput("tandem653", capability, arguments...);
}

// Rows labelled "row 0" to "row n - 1" at their starts, the cursor after
// the last.
std::string LabelledRows(int rows) {
  std::string text;
  for (int row = 0; row < rows; ++row) text += (row ? "\r\n" : "") + std::string("row ") + std::to_string(row);
  return text;
}

constexpr CellAttr kPlain{0, 0, 7};
constexpr CellAttr kStandout{kCellReverse, 0, 7};

using Drawing = ql::testing::ScreenDrawing<Tandem653Harness>;

const Drawing kDrawings[] = {
    {"Clear", [] { return LabelledRows(8) + Entry("cup", 5, 5) + Entry("clear"); },
     [](Tandem653Harness& t) {
       for (int32_t row = 0; row < 24; ++row) EXPECT_EQ(t.Shown(row), "") << row;
       EXPECT_EQ(t.Cursor(), std::make_pair(0, 0));
     }},
    {"CursorAddress", [] { return Entry("cup", 10, 20) + "X"; },
     [](Tandem653Harness& t) {
       EXPECT_EQ(t.Shown(10), std::string(20, ' ') + "X");
       EXPECT_EQ(t.Cursor(), std::make_pair(10, 21));
     }},
    {"CursorMoves", [] { return Entry("cup", 5, 5) + Entry("cuf1") + Entry("cuu1") + "X" + Entry("cud1") + "Y"; },
     Lines({{4, "      X"}, {5, "       Y"}})},
    {"CursorLeft", [] { return Entry("cup", 2, 5) + Entry("cub1") + "X"; }, Lines({{2, "    X"}})},
    {"Home", [] { return Entry("cup", 7, 30) + Entry("home"); }, CursorAt(0, 0)},
    {"ClearToEndOfLine", [] { return "abcdef" + Entry("cup", 0, 2) + Entry("el"); }, Lines({{0, "ab"}})},
    {"ClearToEndOfScreen", [] { return LabelledRows(8) + Entry("cup", 3, 2) + Entry("ed"); },
     Lines({{2, "row 2"}, {3, "ro"}, {4, ""}, {7, ""}})},
    // 30 rows: the window moved 6 rows down into the memory; ri and ind
    // move it up and down through the rows.
    {"ScrollThroughThePages", [] { return LabelledRows(30); }, Lines({{0, "row 6"}, {23, "row 29"}})},
    {"ScrollBackward", [] { return LabelledRows(30) + Entry("ri") + Entry("ri"); },
     Lines({{0, "row 4"}, {23, "row 27"}})},
    {"ScrollForwardAgain", [] { return LabelledRows(30) + Entry("ri") + Entry("ri") + Entry("ind"); },
     Lines({{0, "row 5"}, {23, "row 28"}})},
    // The attribute takes a cell of its own (xmc#1): a blank in standout,
    // then the text in standout.
    {"StandoutCell", [] { return "A" + Entry("smso") + "B"; }, CellIs(0, 1, u' ', kStandout)},
    {"Standout", [] { return "A" + Entry("smso") + "B"; }, CellIs(0, 2, u'B', kStandout)},
    {"StandoutEnd", [] { return Entry("smso") + "B" + Entry("rmso") + "C"; }, CellIs(0, 3, u'C', kPlain)},
    // Underlined in the colour map's entry 16.
    {"Underline", [] { return Entry("smul") + "U"; }, CellIs(0, 1, u'U', Attribute(kCellUnderline, 0, 6))},
    {"AttributesOff", [] { return Entry("smul") + "U" + Entry("sgr0") + "P"; }, CellIs(0, 3, u'P', kPlain)},
    // The status line (hs, wsl#64): tsl starts the message field's text,
    // fsl ends it; the status word stays at column 64.
    {"StatusLine", [] { return Entry("tsl") + "HELLO" + Entry("fsl"); },
     [](Tandem653Harness& t) { EXPECT_EQ(t.Shown(24), " HELLO" + std::string(58, ' ') + "CONV"); }},
    {"StatusLineCell", [] { return Entry("tsl") + "HELLO" + Entry("fsl"); },
     CellIs(24, 1, u'H', Attribute(kCellReverse, 0, 7))},
    {"StatusLineCleared", [] { return Entry("tsl") + "HELLO" + Entry("fsl") + Entry("dsl"); },
     [](Tandem653Harness& t) { EXPECT_EQ(t.Shown(24), std::string(64, ' ') + "CONV"); }},
    {"StatusLineLeavesThePage", [] { return "A" + Entry("tsl") + "HELLO" + Entry("fsl") + "B"; },
     Lines({{0, "AB"}})},
};

class TandemTputTest : public ::testing::TestWithParam<Drawing> {};

TEST_P(TandemTputTest, DrawsTheScreen) {
  const Drawing& drawing = GetParam();
  const std::string stream = drawing.stream();
  ASSERT_FALSE(stream.empty());
  Tandem653Harness t({.window = true});
  t.Feed(stream);
  drawing.check(t);
  EXPECT_EQ(t.Disagreement(), "");
}

INSTANTIATE_TEST_SUITE_P(Entry, TandemTputTest, ::testing::ValuesIn(kDrawings),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ql::tandem::test
