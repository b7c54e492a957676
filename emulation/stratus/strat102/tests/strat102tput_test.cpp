// The STRAT102 against the system's terminfo entries for the TeleVideo
// 950 and 955 (ncurses-term), whose identities the terminal shares: the
// screens their capabilities draw, and the keys against their key
// capabilities.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "api/cellattr.h"
#include "api/screenrecords.h"
#include "strat102/strat102profile.h"
#include "stratus/stratuskeys.h"
#include "stratusharness.h"
#include "testing/screendrawings.h"
#include "testing/tput.h"
#include "testing/tputdrawings.h"

namespace ql::stratus::test {
namespace {

using ql::testing::CursorAt;
using ql::testing::Lines;
using ql::testing::Tput;

// A STRAT102 session read as the host addresses its screen.
class Strat102Screen : public StratusHostScreen {
 public:
  Strat102Screen() : StratusHostScreen(strat102::Descriptor()) {}
};

using Drawing = ql::testing::ScreenDrawing<Strat102Screen>;

constexpr CellAttr kNormal{0, 0, 15};
const ql::testing::TputTerminal kTvi950{"tvi950", 24, kNormal, ql::testing::LabelledLines("\x1e")};
const ql::testing::TputTerminal kTvi955{"tvi955", 24, kNormal, ql::testing::LabelledLines("\x1e")};

// The cursor's details the display shows.
auto CursorShown(uint8_t visible, int32_t shape, uint8_t blink) {
  return [=](Strat102Screen& f) {
    CursorDetailsRecord details{};
    f.Kernel().GetCursorDetails(&details);
    // The record is packed: its fields are read by value.
    const uint8_t shownVisible = details.visible;
    const int32_t shownShape = details.shape;
    const uint8_t shownBlink = details.blink;
    EXPECT_EQ(shownVisible, visible);
    if (visible == 0) return;
    EXPECT_EQ(shownShape, shape);
    EXPECT_EQ(shownBlink, blink);
  };
}

const Drawing kTvi950Drawings[] = {
    {"Home", [] { return kTvi950.labelledRows() + kTvi950("cup", 5, 5) + kTvi950("home") + "X"; },
     [](Strat102Screen& f) {
       EXPECT_EQ(f.Line(0), "Xow 0");
       EXPECT_EQ(f.Cursor(), std::make_pair(0, 1));
     }},
    {"CursorRight", [] { return "ab" + kTvi950("cuf1") + "X"; }, Lines({{0, "ab X"}})},
    {"CursorUp", [] { return kTvi950("cup", 5, 5) + kTvi950("cuu1") + "X"; }, Lines({{4, "     X"}, {5, ""}})},
    {"CursorLeft", [] { return kTvi950("cup", 5, 5) + kTvi950("cub1") + "X"; }, Lines({{5, "    X"}})},
    {"CursorDown", [] { return kTvi950("cup", 5, 5) + kTvi950("cud1") + "X"; }, Lines({{5, ""}, {6, "     X"}})},
    {"CursorAddressLastCell", [] { return kTvi950("cup", 23, 79) + "X"; },
     [](Strat102Screen& f) {
       EXPECT_EQ(f.Line(22), std::string(79, ' ') + "X") << "the wrap scrolls";
       EXPECT_EQ(f.Line(23), "");
       EXPECT_EQ(f.Cursor(), std::make_pair(23, 0));
     }},
    {"SetAndClearTabStops",
     [] {
       return kTvi950("tbc") + kTvi950("cup", 0, 5) + kTvi950("hts") + kTvi950("cup", 0, 30) + kTvi950("hts") +
              kTvi950("cup", 1, 0) + kTvi950("ht") + "a" + kTvi950("ht") + "b" + kTvi950("cbt") + kTvi950("cbt");
     },
     [](Strat102Screen& f) {
       EXPECT_EQ(f.Line(1), "     a" + std::string(24, ' ') + "b");
       EXPECT_EQ(f.Cursor(), std::make_pair(1, 5));
     }},
    {"NoTabStops", [] { return kTvi950("tbc") + "ab" + kTvi950("ht") + "X" + kTvi950("cbt") + "Y"; },
     Lines({{0, "YbX"}})},
};

// The entry's alternate characters: the host sends the terminal's own code
// for each line character.
std::string Acs(std::string_view characters) {
  const std::string map = kTvi950("acsc");
  std::string codes;
  for (const char c : characters)
    for (size_t i = 0; i + 1 < map.size(); i += 2)
      if (map[i] == c) codes += map[i + 1];
  return codes;
}

// The entry's rmacs is written "\E%%", which tput passes on as ESC % %:
// its ESC % alone.
std::string ExitAcs() { return kTvi950("rmacs").substr(0, 2); }

// A marker takes a cell (xmc#1): the text after it starts one column on.
auto MarkedCells(uint32_t flags) {
  return [=](Strat102Screen& f) {
    EXPECT_EQ(f.Line(0), " X Y");
    EXPECT_EQ(f.Attr(0, 0), kNormal);
    EXPECT_EQ(f.Attr(0, 1), (CellAttr{flags, 0, 15}));
    EXPECT_EQ(f.Attr(0, 3), kNormal);
  };
}

const Drawing kTvi950EditingDrawings[] = {
    {"InsertCharacter", [] { return "abcdef" + kTvi950("cup", 0, 1) + kTvi950("ich1") + "X"; },
     Lines({{0, "aXbcdef"}})},
    {"DeleteCharacter", [] { return "abcdef" + kTvi950("cup", 0, 1) + kTvi950("dch1"); }, Lines({{0, "acdef"}})},
    {"InsertLine", [] { return kTvi950.labelledRows() + kTvi950("cup", 2, 3) + kTvi950("il1"); },
     [](Strat102Screen& f) {
       Lines({{1, "row 1"}, {2, ""}, {3, "row 2"}, {8, "row 7"}})(f);
       EXPECT_EQ(f.Cursor(), std::make_pair(2, 0));
     }},
    {"InsertMode",
     [] { return "abc" + kTvi950("cup", 0, 1) + kTvi950("smir") + "XY" + kTvi950("rmir") + "Z"; },
     Lines({{0, "aXYZc"}})},
    {"ReverseMarker", [] { return kTvi950("rev") + "X" + kTvi950("sgr0") + "Y"; }, MarkedCells(kCellReverse)},
    {"UnderlineMarker", [] { return kTvi950("smul") + "X" + kTvi950("sgr0") + "Y"; }, MarkedCells(kCellUnderline)},
    {"StandoutMarker", [] { return kTvi950("smso") + "X" + kTvi950("rmso") + "Y"; }, MarkedCells(kCellReverse)},
    {"LineCharacters",
     [] {
       return kTvi950("smacs") + Acs("lqwqk") + kTvi950("cup", 1, 0) + Acs("tqnqu") + kTvi950("cup", 2, 0) +
              Acs("mqvqj") + kTvi950("cup", 3, 0) + Acs("x") + ExitAcs() + "A";
     },
     Lines({{0, "┌─┬─┐"}, {1, "├─┼─┤"}, {2, "└─┴─┘"}, {3, "│A"}})},
};

const Drawing kTvi955Drawings[] = {
    {"BlinkMarker", [] { return kTvi955("blink") + "X" + kTvi955("sgr0") + "Y"; }, MarkedCells(kCellBlink)},
    {"InvisibleMarker", [] { return kTvi955("invis") + "X" + kTvi955("sgr0") + "Y"; }, MarkedCells(kCellHidden)},
    // The entry's dim is the terminal's dim swap: normal text dim from then
    // on, until sgr0 turns it off.
    {"Dim", [] { return "ab" + kTvi955("dim") + "cd" + kTvi955("sgr0") + "e"; },
     [](Strat102Screen& f) {
       EXPECT_EQ(f.Attr(0, 0), kNormal);
       EXPECT_EQ(f.Attr(0, 2), (CellAttr{kCellDim, 0, 15}));
       EXPECT_EQ(f.Attr(0, 3), (CellAttr{kCellDim, 0, 15}));
       EXPECT_EQ(f.Line(0), "abcd e");
       EXPECT_EQ(f.Attr(0, 5), kNormal);
     }},
    {"CursorAddress955", [] { return kTvi955("cup", 10, 20) + "X"; },
     [](Strat102Screen& f) {
       EXPECT_EQ(f.Line(10), std::string(20, ' ') + "X");
       CursorAt(10, 21)(f);
     }},
    {"CursorInvisible", [] { return kTvi955("civis"); }, CursorShown(0, 0, 0)},
    {"CursorNormal", [] { return kTvi955("civis") + kTvi955("cnorm"); }, CursorShown(1, 1, 0)},
    {"CursorVeryVisible", [] { return kTvi955("cvvis"); }, CursorShown(1, 1, 1)},
};

std::vector<Drawing> Drawings() {
  std::vector<Drawing> drawings = ql::testing::TputDrawings<Strat102Screen>(
      kTvi950,
      {"CursorAddress", "Tabs", "BackTab", "Clear", "ClearToEndOfLine", "ClearToEndOfScreen", "DeleteLine"},
      kTvi950Drawings);
  drawings.insert(drawings.end(), std::begin(kTvi950EditingDrawings), std::end(kTvi950EditingDrawings));
  drawings.insert(drawings.end(), std::begin(kTvi955Drawings), std::end(kTvi955Drawings));
  return drawings;
}

class Strat102Tput : public ::testing::TestWithParam<Drawing> {};

TEST_P(Strat102Tput, Screen) { ql::testing::DrawAndCheck(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Entry, Strat102Tput, ::testing::ValuesIn(Drawings()), ql::testing::DrawingName());

struct KeyCapability {
  const char* capability;
  int16_t key;
};

// The editing keys of both entries and those only the 955's has.
constexpr KeyCapability kSharedKeys[] = {
    {"kcuu1", 14}, {"kcud1", 12}, {"kcuf1", 18}, {"kcub1", 16}, {"khome", 10}, {"kbs", 2},    {"kcbt", 22},
    {"kclr", 25},  {"kdch1", 32}, {"kdl1", 36},  {"kel", 39},   {"ked", 41},   {"kich1", 30}, {"kil1", 34},
};
constexpr KeyCapability kTvi955Keys[] = {
    {"khts", 21}, {"ktbc", 57}, {"kctab", 23}, {"knp", 50}, {"kpp", 51},
};

void ExpectKeysSendTheEntrys(const char* entry, std::span<const KeyCapability> keys) {
  for (const KeyCapability& key : keys) {
    StratusHarness f(strat102::Descriptor());
    f.PressKey(key.key);
    EXPECT_EQ(f.Sent(), Tput(entry, key.capability)) << entry << " " << key.capability;
  }
}

TEST(Strat102TputKeys, F1ToF11SendTheEntrysFunctionKeys) {
  for (const char* entry : {"tvi950", "tvi955"}) {
    for (int n = 1; n <= 11; ++n) {
      StratusHarness f(strat102::Descriptor());
      f.PressPcKey(static_cast<uint16_t>(0x70 + n - 1));
      EXPECT_EQ(f.Sent(), Tput(entry, "kf" + std::to_string(n))) << entry << " F" << n;
    }
  }
}

TEST(Strat102TputKeys, EditingKeysSendTheEntrysKeys) {
  ExpectKeysSendTheEntrys("tvi950", kSharedKeys);
  ExpectKeysSendTheEntrys("tvi955", kSharedKeys);
  ExpectKeysSendTheEntrys("tvi955", kTvi955Keys);
}

}  // namespace
}  // namespace ql::stratus::test

namespace ql::stratus::test {
namespace {

// The entry's status-line capabilities: tsl shows and loads the bottom user
// line, fsl ends the text, dsl leaves it empty. The line is display row 25,
// below the host screen (rows 1 to 24 under the information line).
TEST(Strat102TputStatusLine, TheEntrysStatusLineIsTheBottomUserLine) {
  StratusHarness f(strat102::Descriptor());
  f.Feed(Tput("tvi950", "tsl") + "Build 7 done" + Tput("tvi950", "fsl"));
  EXPECT_EQ(f.Line(25), " Build 7 done");
  EXPECT_EQ(f.Line(1), "") << "none of it reaches the host screen";
  f.Feed(Tput("tvi950", "dsl"));
  EXPECT_EQ(f.Line(25), "");
  f.Feed("X");
  EXPECT_EQ(f.Line(1), "X") << "host text goes to the screen again";
}

}  // namespace
}  // namespace ql::stratus::test
