// Screens drawn as programs on a host draw them, from the system's terminfo
// entry "at386" (the one hosts use for this console), and the module's keys
// against the entry's key capabilities.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "console386/console386tables.h"
#include "console386harness.h"
#include "testing/screendrawings.h"
#include "testing/tput.h"
#include "testing/tputdrawings.h"

namespace ql::console386::test {
namespace {

const ql::testing::TputTerminal kAt386{"at386", 25, kNormal, ql::testing::LabelledLines("\x1b[H")};

template <typename... Arguments>
std::string Entry(const char* capability, Arguments... arguments) {
  return kAt386(capability, arguments...);
}

using Drawing = ql::testing::ScreenDrawing<Console386Harness>;
using ql::testing::CellIs;
using ql::testing::CursorAt;
using ql::testing::Lines;
using ql::testing::TputPick;

const Drawing kDrawings[] = {
    {"Home", [] { return Entry("cup", 10, 20) + Entry("home") + "X"; }, CursorAt(0, 1)},
    {"CursorLeft", [] { return Entry("cup", 4, 10) + Entry("cub", 3) + "X"; }, Lines({{4, "       X"}})},
    {"CursorRight", [] { return Entry("cup", 4, 10) + Entry("cuf", 3) + "X"; }, Lines({{4, std::string(13, ' ') + "X"}})},
    {"CursorUp", [] { return Entry("cup", 4, 10) + Entry("cuu", 3) + "X"; }, Lines({{1, std::string(10, ' ') + "X"}})},
    {"CursorDown", [] { return Entry("cup", 4, 10) + Entry("cud", 3) + "X"; }, Lines({{7, std::string(10, ' ') + "X"}})},
    {"ColumnAddressZero", [] { return Entry("cup", 5, 5) + Entry("hpa", 0) + "X"; }, Lines({{5, "X"}})},
    {"RowAddressZero", [] { return Entry("cup", 5, 5) + Entry("vpa", 0) + "X"; }, Lines({{0, "     X"}})},
    {"ScrollForward", [] { return kAt386.labelledRows() + Entry("ind"); },
     Lines({{0, "row 1"}, {6, "row 7"}, {7, ""}})},
    {"SetTab", [] { return Entry("cup", 0, 3) + Entry("hts") + "\r" + Entry("ht") + "X"; }, Lines({{0, "   X"}})},
    {"ClearTabs", [] { return Entry("tbc") + Entry("ht") + "X"; }, Lines({{0, ""}, {1, "X"}})},
    {"OriginalColours", [] { return Entry("setaf", 3) + Entry("setab", 2) + Entry("op") + "X"; },
     CellIs(0, 0, u'X', kNormal)},
    {"AttributesOff", [] { return Entry("bold") + Entry("setaf", 2) + Entry("sgr0") + "X"; },
     CellIs(0, 0, u'X', kNormal)},
    // Reverse video and standout show the colours swapped (black on white),
    // ended by their own capabilities.
    {"Reverse", [] { return Entry("rev") + "X" + Entry("sgr0") + "Y"; },
     [](Console386Harness& console) {
       EXPECT_TRUE(console.Attr(0, 0) == Attribute(kCellReverse, 0, 15));
       EXPECT_TRUE(console.Attr(0, 1) == kNormal);
     }},
    {"StandOut", [] { return Entry("smso") + "X" + Entry("rmso") + "Y"; },
     [](Console386Harness& console) {
       EXPECT_TRUE(console.Attr(0, 0) == Attribute(kCellReverse, 0, 15));
       EXPECT_TRUE(console.Attr(0, 1) == kNormal);
     }},
    // Underlined text keeps its colours; the colour scheme draws the line.
    {"Underline", [] { return Entry("setaf", 2) + Entry("smul") + "X" + Entry("rmul") + "Y"; },
     [](Console386Harness& console) {
       EXPECT_TRUE(console.Attr(0, 0) == Attribute(kCellUnderline, 0, 2));
       EXPECT_TRUE(console.Attr(0, 1) == kNormal);
     }},
    {"UnderlinedStandOut", [] { return Entry("sgr", 1, 1, 0, 0, 0, 0, 0, 0, 0) + "X"; },
     CellIs(0, 0, u'X', Attribute(kCellUnderline | kCellReverse, 0, 15))},
    // A program's colours after the entry's reverse: shown swapped.
    {"ReverseInColours",
     [] { return Entry("sgr", 0, 0, 1, 0, 0, 0, 0, 0, 0) + Entry("setaf", 7) + Entry("setab", 4) + "X"; },
     CellIs(0, 0, u'X', Attribute(kCellReverse, 1, 15))},
    {"BoldThroughTheEntrysSgr", [] { return Entry("sgr", 0, 0, 0, 0, 0, 1, 0, 0, 0) + "X"; },
     CellIs(0, 0, u'X', Attribute(kCellBold, 0, 15))},
    // Programs draw with the entry's acsc: l q k x m j are sent as Z D ? 3
    // @ Y between smacs and rmacs (where a space is a symbol too).
    {"LineDrawing", [] { return Entry("smacs") + "ZD?\r\n3" + Entry("cuf1") + "3\r\n@DY" + Entry("rmacs") + "Z"; },
     [](Console386Harness& console) {
       EXPECT_EQ(console.Line(0), "\xe2\x94\x8c\xe2\x94\x80\xe2\x94\x90");
       EXPECT_EQ(console.Line(1), "\xe2\x94\x82 \xe2\x94\x82");
       EXPECT_EQ(console.Line(2), "\xe2\x94\x94\xe2\x94\x80\xe2\x94\x98Z");
     }},
    // Not known to the console: ESC 7 and ESC 8 show their characters, the
    // cursor-visibility sequences their text.
    {"SaveAndRestoreShowTheirCharacters", [] { return Entry("sc") + Entry("rc"); }, Lines({{0, "78"}})},
    {"CursorInvisibleIsText", [] { return Entry("civis"); },
     [](Console386Harness& console) {
       EXPECT_EQ(console.Char(0, 0), 0x1B);
       EXPECT_EQ(console.Line(0).substr(1), "[=C");
     }},
    {"CursorNormalIsText", [] { return Entry("cnorm"); },
     [](Console386Harness& console) { EXPECT_EQ(console.Line(0).substr(1), "[=1C"); }},
};

class Console386TputTest : public ::testing::TestWithParam<Drawing> {};

TEST_P(Console386TputTest, DrawsTheScreen) { ql::testing::DrawAndCheck(GetParam()); }

// The shared drawings the entry draws as the other terminals do, then its
// own.
std::vector<Drawing> Drawings() {
  return ql::testing::TputDrawings<Console386Harness>(
      kAt386,
      {"Clear", "CursorAddress", "ClearToEndOfLine", "ClearToEndOfScreen", "InsertLines", "DeleteLines",
       "InsertCharacters", "DeleteCharacters", "EraseCharacters", "ColumnAddress", "RowAddress",
       TputPick("ScrollForward", "ScrollForwardN"), TputPick("ScrollBackwardOnce", "ScrollBackward"),
       TputPick("ScrollBackward", "ScrollBackwardN"), "Tabs", "BackTab", "Foreground", "Background", "Bold", "Blink"},
      kDrawings);
}

INSTANTIATE_TEST_SUITE_P(Entry, Console386TputTest, ::testing::ValuesIn(Drawings()), ql::testing::DrawingName());

TEST(Console386TputKeys, KeysSendTheEntrysKeyCapabilities) {
  const struct {
    const char* capability;
    int16_t key;
  } kKeys[] = {
      {"kf1", kKeyF1},          {"kf2", kKeyF1 + 1},       {"kf3", kKeyF1 + 2},      {"kf4", kKeyF1 + 3},
      {"kf5", kKeyF1 + 4},      {"kf6", kKeyF1 + 5},       {"kf7", kKeyF1 + 6},      {"kf8", kKeyF1 + 7},
      {"kf9", kKeyF1 + 8},      {"kf10", kKeyF1 + 9},      {"kf11", kKeyF1 + 10},    {"kf12", kKeyF12},
      {"khome", kKeyHome},      {"kend", kKeyEnd},         {"kich1", kKeyInsert},    {"knp", kKeyPageDown},
      {"kpp", kKeyPageUp},      {"kcuu1", kKeyUpArrow},    {"kcud1", kKeyDownArrow}, {"kcuf1", kKeyRightArrow},
      {"kcub1", kKeyLeftArrow}, {"kbs", kKeyBackspace},
  };
  for (const auto& key : kKeys) {
    Console386Harness console;
    console.PressKey(key.key);
    EXPECT_EQ(console.Sent(), Entry(key.capability)) << key.capability;
  }
}

// The entry's back tab (^]) and delete (ESC [ P) are not what the console's
// keys send.
TEST(Console386TputKeys, BackTabAndDeleteDifferFromTheEntry) {
  Console386Harness console;
  console.PressKey(kKeyShiftTab);
  EXPECT_EQ(console.Sent(), "\x1b[Z");
  EXPECT_NE(console.Sent(), Entry("kcbt"));
  Console386Harness other;
  other.PressKey(kKeyDelete);
  EXPECT_EQ(other.Sent(), "\x7f");
  EXPECT_NE(other.Sent(), Entry("kdch1"));
}

}  // namespace
}  // namespace ql::console386::test
