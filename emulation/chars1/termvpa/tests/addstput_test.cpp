// Screens drawn as programs on a host draw them, from the system's terminfo
// entry "viewpoint" (also "addsviewpoint", the type the module announces),
// and the module's keys against the entry's key capabilities.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "addsharness.h"
#include "api/cellattr.h"
#include "termvpa/addstables.h"
#include "testing/screendrawings.h"
#include "testing/tput.h"
#include "text/utf16.h"

namespace ql::termvpa::test {
namespace {

using ql::testing::Tput;

template <typename... Arguments>
std::string Entry(const char* capability, Arguments... arguments) {
  return Tput("viewpoint", capability, arguments...);
}

// Eight rows labelled "row 0" to "row 7" at their starts, the cursor home.
const std::string kLabelledRows = "row 0\r\nrow 1\r\nrow 2\r\nrow 3\r\nrow 4\r\nrow 5\r\nrow 6\r\nrow 7\x01";

using Drawing = ql::testing::ScreenDrawing<AddsHarness>;
using ql::testing::Lines;

const Drawing kDrawings[] = {
    {"Clear", [] { return kLabelledRows + Entry("cup", 5, 5) + Entry("clear"); },
     [](AddsHarness& adds) {
       EXPECT_EQ(adds.Screen(), std::string(24, '\n'));
       EXPECT_EQ(adds.Cursor(), std::make_pair(0, 0));
     }},
    {"CursorAddress", [] { return Entry("cup", 10, 20) + "X"; },
     [](AddsHarness& adds) {
       EXPECT_EQ(adds.Line(10), std::string(20, ' ') + "X");
       EXPECT_EQ(adds.Cursor(), std::make_pair(10, 21));
     }},
    // The entry's automatic margins: the last cell's character scrolls.
    {"CursorAddressLastCell", [] { return Entry("cup", 23, 79) + "X"; },
     [](AddsHarness& adds) {
       EXPECT_EQ(adds.Line(22), std::string(79, ' ') + "X");
       EXPECT_EQ(adds.Cursor(), std::make_pair(23, 0));
     }},
    {"CursorRight", [] { return "ab" + Entry("cuf1") + "X"; }, Lines({{0, "ab X"}})},
    {"CursorUp", [] { return Entry("cup", 5, 5) + Entry("cuu1") + "X"; }, Lines({{4, "     X"}, {5, ""}})},
    {"CursorDownAndLeft", [] { return Entry("cup", 5, 5) + Entry("cud1") + Entry("cub1") + "X"; },
     Lines({{6, "    X"}})},
    {"ClearToEndOfLine", [] { return "abcdef" + Entry("cup", 0, 2) + Entry("el"); }, Lines({{0, "ab"}})},
    {"ClearToEndOfScreen", [] { return kLabelledRows + Entry("cup", 3, 2) + Entry("ed"); },
     Lines({{2, "row 2"}, {3, "ro"}, {4, ""}, {7, ""}})},
    {"DeleteLine", [] { return kLabelledRows + Entry("cup", 2, 0) + Entry("dl1"); },
     Lines({{1, "row 1"}, {2, "row 3"}, {6, "row 7"}, {7, ""}})},
    {"StandoutIsWriteProtect", [] { return Entry("smso") + "PR" + Entry("rmso") + "x"; },
     [](AddsHarness& adds) {
       EXPECT_EQ(adds.Line(0), "PRx");
       EXPECT_EQ(adds.Attr(0, 0).flags, kCellDim);
       EXPECT_EQ(adds.Attr(0, 1).flags, kCellDim);
       EXPECT_EQ(adds.Attr(0, 2).flags, 0u);
       EXPECT_EQ(adds.Terminal().CellFlag(0, 1), kFlagProtected);
       EXPECT_FALSE(adds.Terminal().WriteProtect());
     }},
    {"InitialisationString", [] { return Entry("is2") + "x"; },
     [](AddsHarness& adds) {
       EXPECT_EQ(adds.Line(0), "x");
       EXPECT_FALSE(adds.Terminal().WriteProtect());
     }},
    {"ScrollAtTheBottom", [] { return "first" + Entry("cup", 23, 0) + Entry("ind") + "X"; },
     Lines({{0, ""}, {23, "X"}})},
};

class AddsTput : public ::testing::TestWithParam<Drawing> {};

TEST_P(AddsTput, Screen) {
  AddsHarness adds;
  adds.Feed(GetParam().stream());
  GetParam().check(adds);
}

INSTANTIATE_TEST_SUITE_P(Entry, AddsTput, ::testing::ValuesIn(kDrawings),
                         [](const ::testing::TestParamInfo<Drawing>& info) { return std::string(info.param.name); });

std::string KeySent(int32_t key) {
  AddsHarness adds;
  adds.PressKey(key);
  return adds.Sent();
}

TEST(AddsTputKeys, TheCursorKeysAreTheEntrys) {
  EXPECT_EQ(KeySent(kKeyUpArrow), Entry("kcuu1"));
  EXPECT_EQ(KeySent(kKeyDownArrow), Entry("kcud1"));
  EXPECT_EQ(KeySent(kKeyRightArrow), Entry("kcuf1"));
  EXPECT_EQ(KeySent(kKeyLeftArrow), Entry("kcub1"));
  EXPECT_EQ(KeySent(kKeyHome), Entry("khome"));
}

// The entry's kf0 to kf5 are STX and a character (kf3 "!" is the
// terminal's Shift F1); the terminal's function keys send STX, a character
// and CR.
TEST(AddsTputKeys, TheFunctionKeysAreTheTerminalsOwn) {
  EXPECT_EQ(Entry("kf0"), "\x02" "1");
  EXPECT_EQ(KeySent(kKeyF1), "\x02" "1\r");
  EXPECT_EQ(Entry("kf2"), "\x02" "2");
  EXPECT_EQ(KeySent(kKeyF2), "\x02" "2\r");
  EXPECT_EQ(Entry("kf3"), "\x02!");
  EXPECT_EQ(KeySent(kKeyShiftF1), "\x02!\r");
}

}  // namespace
}  // namespace ql::termvpa::test
