// The TeleVideo 955 against the system's tvi955 terminfo entry
// (ncurses-term): the screens its capabilities draw in the terminal's own
// identity.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "api/cellattr.h"
#include "api/screenrecords.h"
#include "stratusharness.h"
#include "tele955/tele955profile.h"
#include "testing/screendrawings.h"
#include "testing/tput.h"
#include "testing/tputdrawings.h"

namespace ql::stratus::test {
namespace {

using ql::testing::Lines;

// A TeleVideo 955 session read as the host addresses its screen.
class Tele955Screen : public StratusHostScreen {
 public:
  Tele955Screen() : StratusHostScreen(tele955::Descriptor()) {}
};

using Drawing = ql::testing::ScreenDrawing<Tele955Screen>;

constexpr CellAttr kNormal{0, 0, 15};
const ql::testing::TputTerminal kTvi955{"tvi955", 24, kNormal, ql::testing::LabelledLines("\x1e")};

auto CursorShown(uint8_t visible) {
  return [=](Tele955Screen& f) {
    CursorDetailsRecord details{};
    f.Kernel().GetCursorDetails(&details);
    const uint8_t shown = details.visible;
    EXPECT_EQ(shown, visible);
  };
}

// A marker takes a cell: the text after it starts one column on.
auto MarkedCells(uint32_t flags) {
  return [=](Tele955Screen& f) {
    EXPECT_EQ(f.Line(0), " X Y");
    EXPECT_EQ(f.Attr(0, 1), (CellAttr{flags, 0, 15}));
    EXPECT_EQ(f.Attr(0, 3), kNormal);
  };
}

// The entry's alternate characters: the host sends the terminal's own code
// for each line character.
std::string Acs(std::string_view characters) {
  const std::string map = kTvi955("acsc");
  std::string codes;
  for (const char c : characters)
    for (size_t i = 0; i + 1 < map.size(); i += 2)
      if (map[i] == c) codes += map[i + 1];
  return codes;
}

const Drawing kTvi955Drawings[] = {
    {"ReverseMarker", [] { return kTvi955("rev") + "X" + kTvi955("sgr0") + "Y"; }, MarkedCells(kCellReverse)},
    {"BlinkMarker", [] { return kTvi955("blink") + "X" + kTvi955("sgr0") + "Y"; }, MarkedCells(kCellBlink)},
    {"InvisibleMarker", [] { return kTvi955("invis") + "X" + kTvi955("sgr0") + "Y"; }, MarkedCells(kCellHidden)},
    {"CursorInvisible", [] { return kTvi955("civis"); }, CursorShown(0)},
    {"CursorNormal", [] { return kTvi955("civis") + kTvi955("cnorm"); }, CursorShown(1)},
    {"Box",
     [] {
       return kTvi955("smacs") + Acs("lqk") + kTvi955("cup", 1, 0) + Acs("x") + " " + Acs("x") + kTvi955("cup", 2, 0) + Acs("mqj") +
              kTvi955("rmacs") + "A";
     },
     Lines({{0, "┌─┐"}, {1, "│ │"}, {2, "└─┘A"}})},
};

std::vector<Drawing> Drawings() {
  return ql::testing::TputDrawings<Tele955Screen>(
      kTvi955, {"Clear", "CursorAddress", "ClearToEndOfLine", "ClearToEndOfScreen"}, kTvi955Drawings);
}

class Tele955Tput : public ::testing::TestWithParam<Drawing> {};

TEST_P(Tele955Tput, Screen) { ql::testing::DrawAndCheck(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Entry, Tele955Tput, ::testing::ValuesIn(Drawings()), ql::testing::DrawingName());

}  // namespace
}  // namespace ql::stratus::test
