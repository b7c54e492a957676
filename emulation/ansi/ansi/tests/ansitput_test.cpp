// Screens drawn as programs on a host draw them, from the system's terminfo
// entry "ansi" (the type the module announces), and the module's keys
// against the entry's key capabilities.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "ansi/ansitables.h"
#include "ansiharness.h"
#include "testing/screendrawings.h"
#include "testing/tput.h"

namespace ql::ansi::test {
namespace {

using ql::testing::Tput;

// The entry's sequence for the capability.
template <typename... Arguments>
std::string Entry(const char* capability, Arguments... arguments) {
  return Tput("ansi", capability, arguments...);
}

// Eight rows labelled "row 0" to "row 7" at their starts, the cursor home.
const std::string kLabelledRows = "row 0\r\nrow 1\r\nrow 2\r\nrow 3\r\nrow 4\r\nrow 5\r\nrow 6\r\nrow 7\x1b[H";

using Drawing = ql::testing::ScreenDrawing<AnsiHarness>;
using ql::testing::CellIs;
using ql::testing::Lines;

const Drawing kDrawings[] = {
    {"Clear", [] { return kLabelledRows + Entry("cup", 5, 5) + Entry("clear"); },
     [](AnsiHarness& ansi) {
       EXPECT_EQ(ansi.Screen(), std::string(24, '\n'));
       EXPECT_EQ(ansi.Cursor(), std::make_pair(0, 0));
     }},
    {"CursorAddress", [] { return Entry("cup", 10, 20) + "X"; },
     [](AnsiHarness& ansi) {
       EXPECT_EQ(ansi.Line(10), std::string(20, ' ') + "X");
       EXPECT_EQ(ansi.Cursor(), std::make_pair(10, 21));
     }},
    {"ClearToEndOfLine", [] { return "abcdef" + Entry("cup", 0, 2) + Entry("el"); }, Lines({{0, "ab"}})},
    {"ClearToStartOfLine", [] { return "abcdef" + Entry("cup", 0, 2) + Entry("el1"); }, Lines({{0, "   def"}})},
    {"ClearToEndOfScreen", [] { return kLabelledRows + Entry("cup", 3, 2) + Entry("ed"); },
     Lines({{2, "row 2"}, {3, "ro"}, {4, ""}, {7, ""}})},
    {"InsertLines", [] { return kLabelledRows + Entry("cup", 2, 3) + Entry("il", 2); },
     Lines({{1, "row 1"}, {2, ""}, {3, ""}, {4, "row 2"}, {9, "row 7"}})},
    {"DeleteLines", [] { return kLabelledRows + Entry("cup", 2, 0) + Entry("dl", 2); },
     Lines({{1, "row 1"}, {2, "row 4"}, {5, "row 7"}, {6, ""}})},
    {"InsertCharacters", [] { return "abcdef" + Entry("cup", 0, 1) + Entry("ich", 3) + "XY"; },
     Lines({{0, "aXY bcdef"}})},
    {"DeleteCharacters", [] { return "abcdef" + Entry("cup", 0, 1) + Entry("dch", 2); }, Lines({{0, "adef"}})},
    {"EraseCharacters", [] { return "abcdef" + Entry("cup", 0, 1) + Entry("ech", 3); }, Lines({{0, "a   ef"}})},
    {"ColumnAddress", [] { return Entry("cup", 5, 5) + Entry("hpa", 30) + "X"; },
     Lines({{5, std::string(30, ' ') + "X"}})},
    {"RowAddress", [] { return Entry("cup", 5, 5) + Entry("vpa", 12) + "X"; }, Lines({{12, "     X"}, {5, ""}})},
    {"ScrollForward", [] { return kLabelledRows + Entry("indn", 3); }, Lines({{0, "row 3"}, {4, "row 7"}, {5, ""}})},
    {"ScrollBackward", [] { return kLabelledRows + Entry("rin", 2); }, Lines({{0, ""}, {1, ""}, {2, "row 0"}})},
    {"Tabs", [] { return Entry("ht") + "X" + Entry("ht") + "Y"; },
     Lines({{0, std::string(8, ' ') + "X" + std::string(7, ' ') + "Y"}})},
    {"BackTab", [] { return Entry("cup", 0, 20) + Entry("cbt") + "X"; }, Lines({{0, std::string(16, ' ') + "X"}})},
    {"Standout", [] { return Entry("smso") + "X"; }, CellIs(0, 0, u'X', Attribute(kCellReverse, 0, 7))},
    {"Underline", [] { return Entry("smul") + "X"; }, CellIs(0, 0, u'X', Attribute(kCellUnderline, 0, 7))},
    {"Bold", [] { return Entry("bold") + "X"; }, CellIs(0, 0, u'X', Attribute(kCellBold, 0, 7))},
    {"Reverse", [] { return Entry("rev") + "X"; }, CellIs(0, 0, u'X', Attribute(kCellReverse, 0, 7))},
    // ANSI red (1) is palette index 4, ANSI blue (4) index 1.
    {"Foreground", [] { return Entry("setaf", 1) + "X"; }, CellIs(0, 0, u'X', Attribute(0, 0, 4))},
    {"Background", [] { return Entry("setab", 4) + "X"; }, CellIs(0, 0, u'X', Attribute(0, 1, 7))},
    {"OriginalColours", [] { return Entry("bold") + Entry("setaf", 3) + Entry("setab", 2) + Entry("op") + "X"; },
     CellIs(0, 0, u'X', Attribute(kCellBold, 0, 7))},
    {"AttributesOff", [] { return Entry("bold") + Entry("smul") + Entry("setaf", 2) + Entry("sgr0") + "X"; },
     CellIs(0, 0, u'X', kNormal)},
    {"Repeat", [] { return "ab" + Entry("rep", int{'-'}, 5) + "c"; }, Lines({{0, "ab-----c"}})},
    // Extended colours, which hosts send whatever the terminal, change
    // nothing; the rest of the sequence applies.
    {"IndexedForegroundOf256", [] { return Tput("xterm-256color", "setaf", 46) + "X"; },
     CellIs(0, 0, u'X', kNormal)},
    {"IndexedBackgroundOf256", [] { return Entry("bold") + Tput("xterm-256color", "setab", 196) + "X"; },
     CellIs(0, 0, u'X', Attribute(kCellBold, 0, 7))},
    {"DirectColourThenUnderline", [] { return std::string("\x1b[38;2;255;0;0;4mX"); },
     CellIs(0, 0, u'X', Attribute(kCellUnderline, 0, 7))},
    {"IndexedColourThenRed", [] { return std::string("\x1b[38;5;46;31mX"); }, CellIs(0, 0, u'X', Attribute(0, 0, 4))},
    {"ColonFormsBetweenFlags", [] { return std::string("\x1b[1;48:2::0:0:255;38:5:9;7mX"); },
     CellIs(0, 0, u'X', Attribute(kCellBold | kCellReverse, 0, 7))},
    // The entry writes the character and asks for one repetition fewer than
    // the count; a count of 1 asks for 0, which REP takes as 1 (its
    // default), so this one count draws one character more than asked.
    // ncurses uses rep only for longer runs.
    {"RepeatOfOneDrawsTwo", [] { return Entry("rep", int{'-'}, 1) + "c"; }, Lines({{0, "--c"}})},
};

class AnsiTputTest : public ::testing::TestWithParam<Drawing> {};

TEST_P(AnsiTputTest, DrawsTheScreen) {
  const Drawing& drawing = GetParam();
  const std::string stream = drawing.stream();
  ASSERT_FALSE(stream.empty());
  AnsiHarness ansi;
  ansi.Feed(stream);
  drawing.check(ansi);
}

INSTANTIATE_TEST_SUITE_P(Entry, AnsiTputTest, ::testing::ValuesIn(kDrawings),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AnsiTputKeys, KeysSendTheEntrysKeyCapabilities) {
  const struct {
    const char* capability;
    int16_t key;
  } kKeys[] = {
      {"kcuu1", kKeyUpArrow}, {"kcud1", kKeyDownArrow}, {"kcuf1", kKeyRightArrow}, {"kcub1", kKeyLeftArrow},
      {"khome", kKeyHome},    {"kcbt", kKeyShiftTab},   {"kbs", kKeyBackspace},
  };
  for (const auto& key : kKeys) {
    AnsiHarness ansi;
    ansi.PressKey(key.key);
    EXPECT_EQ(ansi.Sent(), Entry(key.capability)) << key.capability;
  }
}

}  // namespace
}  // namespace ql::ansi::test
