// Screens drawn as programs on a host draw them, from the system's terminfo
// entry "viewpoint" (also "addsviewpoint", the type the module announces),
// and the module's keys against the entry's key capabilities.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "addsharness.h"
#include "api/cellattr.h"
#include "termvpa/addstables.h"
#include "testing/screendrawings.h"
#include "testing/tput.h"
#include "testing/tputdrawings.h"
#include "text/utf16.h"

namespace ql::termvpa::test {
namespace {

const ql::testing::TputTerminal kViewpoint{"viewpoint", 24, kPlain, ql::testing::LabelledLines("\x01")};

template <typename... Arguments>
std::string Entry(const char* capability, Arguments... arguments) {
  return kViewpoint(capability, arguments...);
}

using Drawing = ql::testing::ScreenDrawing<AddsHarness>;
using ql::testing::Lines;

const Drawing kDrawings[] = {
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

TEST_P(AddsTput, Screen) { ql::testing::DrawAndCheck(GetParam()); }

// The shared drawings the entry draws as the other terminals do, then its
// own.
std::vector<Drawing> Drawings() {
  return ql::testing::TputDrawings<AddsHarness>(
      kViewpoint, {"Clear", "CursorAddress", "ClearToEndOfLine", "ClearToEndOfScreen", "DeleteLine"}, kDrawings);
}

INSTANTIATE_TEST_SUITE_P(Entry, AddsTput, ::testing::ValuesIn(Drawings()), ql::testing::DrawingName());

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
