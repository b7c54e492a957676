// Screens drawn as programs on a host draw them with the system's terminfo
// entries: d470-dg in DG mode on the D470, d210-dg on the D210, and d470 in
// ANSI mode after the host's RS F @. Where an entry and the terminal
// differ, the test says so.
//
// The DG-mode entries write a zero coordinate of cup as 0x80 (a terminfo
// string cannot hold NUL); the sessions that replay them take 0x80 as NUL
// (null handling Single), as a session against such a host is set up.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "emulbase/emulsession.h"
#include "termdgharness.h"
#include "testing/screendrawings.h"
#include "testing/tput.h"
#include "testing/tputdrawings.h"

namespace ql::termdg::test {
namespace {

using ql::testing::CellIs;
using ql::testing::Lines;
using ql::testing::Tput;
using ql::testing::TputTerminal;

constexpr CellAttr kNormal{0, 0, 15};

// The D470 in DG mode, taking the entry's 0x80 as NUL.
class Dg470Harness : public DgHarness {
 public:
  Dg470Harness() { Set(u"NullHandlingX", TDgProperties::kNullsSingle); }
};

// The D210 the same way.
class Dg210Harness : public DgHarness {
 public:
  Dg210Harness() { Set(u"NullHandlingX", TDgProperties::kNullsSingle).Set(u"DGpers", 210); }
};

// The D470 in ANSI mode.
class DgAnsiHarness : public DgHarness {
 public:
  DgAnsiHarness() { Feed("\x1e" "F@"); }
};

const TputTerminal kD470Dg{"d470-dg", 24, kNormal, ql::testing::LabelledLines("\x1e" "FG")};
const TputTerminal kD210Dg{"d210-dg", 24, kNormal, [] {
                             return ql::testing::LabelledLines(Tput("d210-dg", "cup", 0, 0))();
                           }};
const TputTerminal kD470{"d470", 24, kNormal, ql::testing::LabelledLines("\x1b[H")};

template <typename... Arguments>
std::string Dg(const char* capability, Arguments... arguments) {
  return kD470Dg(capability, arguments...);
}
template <typename... Arguments>
std::string Ansi(const char* capability, Arguments... arguments) {
  return kD470(capability, arguments...);
}

std::string Rows() { return kD470Dg.labelledRows(); }

// The box pieces of the entry's acsc, "lqkxjmwvtun", and what they show.
const std::string kAcsPieces = "lqkxjmwvtun";
const std::string kBoxPieces = "┌─┐│┘└┬┴├┤┼";

// The entry's acsc characters for kAcsPieces.
std::string AcsCharacters(const std::string& entry) {
  const std::string acsc = Tput(entry, "acsc");
  std::string characters;
  for (const char piece : kAcsPieces)
    for (size_t i = 0; i + 1 < acsc.size(); i += 2)
      if (acsc[i] == piece) characters += acsc[i + 1];
  return characters;
}

// ---- DG mode, the D470 -----------------------------------------------------------

using Dg470Drawing = ql::testing::ScreenDrawing<Dg470Harness>;

const Dg470Drawing kDg470Drawings[] = {
    {"Home", [] { return Dg("cup", 7, 9) + Dg("home") + "X"; }, Lines({{0, "X"}})},
    {"InsertLine", [] { return Rows() + Dg("cup", 2, 3) + Dg("il1"); },
     Lines({{1, "row 1"}, {2, ""}, {3, "row 2"}, {8, "row 7"}})},
    {"InsertCharacter", [] { return "abcdef" + Dg("cup", 0, 1) + Dg("ich1") + "X"; }, Lines({{0, "aXbcdef"}})},
    {"DeleteCharacter", [] { return "abcdef" + Dg("cup", 0, 1) + Dg("dch1"); }, Lines({{0, "acdef"}})},
    {"Dim", [] { return Dg("dim") + "X"; }, CellIs(0, 0, u'X', CellAttr{kCellDim, 0, 15})},
    // bold is reverse and underline on this terminal, standout reverse and
    // dim.
    {"BoldIsReverseUnderline", [] { return Dg("bold") + "X"; },
     CellIs(0, 0, u'X', CellAttr{kCellReverse | kCellUnderline, 0, 15})},
    {"Standout", [] { return Dg("smso") + "X"; }, CellIs(0, 0, u'X', CellAttr{kCellReverse | kCellDim, 0, 15})},
    {"AttributesOff",
     [] { return Dg("rev") + Dg("smul") + Dg("blink") + Dg("dim") + Dg("sgr0") + "X"; }, CellIs(0, 0, u'X', kNormal)},
    {"AlternateCharacters",
     [] { return Dg("smacs") + AcsCharacters("d470-dg") + Dg("rmacs") + AcsCharacters("d470-dg"); },
     Lines({{0, kBoxPieces + AcsCharacters("d470-dg")}})},
    {"CursorInvisibleAndNormal", [] { return Dg("civis"); },
     [](Dg470Harness& dg) {
       EXPECT_EQ(int{dg.Terminal().CursorDetails().visible}, 0);
       dg.Feed(Dg("cnorm"));
       EXPECT_EQ(int{dg.Terminal().CursorDetails().visible}, 1);
       EXPECT_EQ(int{dg.Terminal().CursorDetails().blink}, 0);
     }},
    // The colours clear the colour byte they name (RS A the foreground, RS
    // B the background) in the blank attribute; op gives it back.
    {"Colours", [] { return Dg("setaf", 1) + Dg("setab", 4) + Dg("clear") + "X"; },
     [](Dg470Harness& dg) {
       EXPECT_TRUE(dg.Terminal().ColourMode());
       EXPECT_TRUE(dg.Attr(5, 5) == (CellAttr{0, 0, 0}));
       EXPECT_TRUE(dg.Attr(0, 0) == (CellAttr{0, 0, 0}));
       dg.Feed(Dg("op") + Dg("clear"));
       EXPECT_TRUE(dg.Attr(5, 5) == kNormal);
     }},
    {"Initialisation", [] { return Dg("is2"); },
     [](Dg470Harness& dg) {
       EXPECT_EQ(dg.Terminal().LeftMargin(), 0);
       EXPECT_EQ(dg.Terminal().RightMargin(), 79);
       EXPECT_FALSE(dg.Terminal().HorizontalScrolling());
       EXPECT_FALSE(dg.Terminal().ProtectEnabled());
       EXPECT_EQ(dg.Terminal().Designated(0), &dg.Terminal().CharSet(kKeyboardSet));
     }},
    {"Reset", [] { return Rows() + Dg("rs1"); }, Lines({{0, ""}, {7, ""}})},
    {"Printing", [] { return "on screen" + Dg("mc5") + "printed" + Dg("mc4") + "!"; },
     [](Dg470Harness& dg) {
       EXPECT_EQ(dg.Printed(), "printed");
       EXPECT_EQ(dg.Sent(), "\x06");
       EXPECT_EQ(dg.Line(0), "on screen!");
     }},
};

class DgTput470Test : public ::testing::TestWithParam<Dg470Drawing> {};

TEST_P(DgTput470Test, DrawsTheScreen) {
  ql::testing::DrawAndCheck(GetParam());
}

std::vector<Dg470Drawing> Dg470Drawings() {
  return ql::testing::TputDrawings<Dg470Harness>(
      kD470Dg,
      {"Clear", "CursorAddress", "ClearToEndOfLine", "ClearToEndOfScreen", "DeleteLine",
       {"ScrollBackwardOnce", "ReverseLineFeed"}, "Blink", "Reverse", "Underline"},
      kDg470Drawings);
}

INSTANTIATE_TEST_SUITE_P(D470Dg, DgTput470Test, ::testing::ValuesIn(Dg470Drawings()), ql::testing::DrawingName());

// Without null handling the entry's 0x80 is a coordinate of 128, which
// the margins clamp.
TEST(DgTputDifferences, WithoutNullHandlingAZeroCoordinateOfTheEntryLandsAtTheMargin) {
  DgHarness dg;
  dg.Feed(Dg("cup", 5, 0) + "X");
  EXPECT_EQ(dg.Line(5), std::string(79, ' ') + "X");
}

// ---- DG mode, the D210 -------------------------------------------------------------

using Dg210Drawing = ql::testing::ScreenDrawing<Dg210Harness>;

template <typename... Arguments>
std::string D210(const char* capability, Arguments... arguments) {
  return kD210Dg(capability, arguments...);
}

const Dg210Drawing kDg210Drawings[] = {
    {"Dim", [] { return D210("dim") + "X"; }, CellIs(0, 0, u'X', CellAttr{kCellDim, 0, 15})},
    {"AttributesOff", [] { return D210("rev") + D210("smul") + D210("blink") + D210("sgr0") + "X"; },
     CellIs(0, 0, u'X', kNormal)},
    {"ClearWithTheAttributeKeepsTheCursorHome", [] { return "abc" + D210("cup", 4, 4) + D210("clear") + "X"; },
     Lines({{0, "X"}, {4, ""}})},
};

class DgTput210Test : public ::testing::TestWithParam<Dg210Drawing> {};

TEST_P(DgTput210Test, DrawsTheScreen) { ql::testing::DrawAndCheck(GetParam()); }

std::vector<Dg210Drawing> Dg210Drawings() {
  return ql::testing::TputDrawings<Dg210Harness>(
      kD210Dg, {"Clear", "CursorAddress", "ClearToEndOfLine", "ClearToEndOfScreen", "Blink", "Reverse", "Underline"},
      kDg210Drawings);
}

INSTANTIATE_TEST_SUITE_P(D210Dg, DgTput210Test, ::testing::ValuesIn(Dg210Drawings()), ql::testing::DrawingName());

// The D211's entry adds a reset string: G1 shifted in and out around a
// selection of set 14 (no set: nothing changes), then the Keyboard set in
// G0. Text after it shows plain.
TEST(DgTputD211, TheResetStringLeavesTheKeyboardSetInG0) {
  DgHarness dg;
  dg.Set(u"NullHandlingX", TDgProperties::kNullsSingle).Set(u"DGpers", 211);
  dg.Feed("x" + Tput("d211-dg", "rs2") + "abc!+");
  EXPECT_EQ(dg.Line(0), "xabc!+");
  EXPECT_EQ(dg.Terminal().Designated(0), &dg.Terminal().CharSet(kKeyboardSet));
  EXPECT_EQ(dg.Terminal().GlSelector(), 0);
  EXPECT_EQ(dg.Attr(0, 3), kNormal);
}

// ---- ANSI mode, the D470 --------------------------------------------------------------

using AnsiDrawing = ql::testing::ScreenDrawing<DgAnsiHarness>;

const AnsiDrawing kAnsiDrawings[] = {
    {"Home", [] { return Ansi("cup", 7, 9) + Ansi("home") + "X"; }, Lines({{0, "X"}})},
    {"MovesWithCounts",
     [] { return Ansi("cup", 10, 10) + Ansi("cub", 3) + "a" + Ansi("cuf", 5) + "b" + Ansi("cuu", 4) + "c" +
                 Ansi("cud", 8) + "d"; },
     Lines({{10, "       a     b"}, {6, std::string(14, ' ') + "c"}, {14, std::string(15, ' ') + "d"}})},
    {"Renditions", [] { return Ansi("sgr", 0, 1, 0, 1, 1) + "X" + Ansi("sgr0") + "Y"; },
     [](DgAnsiHarness& dg) {
       EXPECT_TRUE(dg.Attr(0, 0) == (CellAttr{kCellUnderline | kCellBlink | kCellDim, 0, 15}));
       EXPECT_TRUE(dg.Attr(0, 1) == kNormal);
     }},
    {"ReverseRendition", [] { return Ansi("sgr", 0, 0, 1) + "X"; },
     CellIs(0, 0, u'X', CellAttr{kCellReverse, 0, 15})},
    {"CursorInvisibleAndNormal", [] { return Ansi("civis"); },
     [](DgAnsiHarness& dg) {
       EXPECT_EQ(int{dg.Terminal().CursorDetails().visible}, 0);
       dg.Feed(Ansi("cnorm"));
       EXPECT_EQ(int{dg.Terminal().CursorDetails().visible}, 1);
     }},
    {"InitialisationAndReset", [] { return Ansi("is1") + Ansi("is2") + "text" + Ansi("rs1"); },
     [](DgAnsiHarness& dg) {
       EXPECT_EQ(dg.Line(0), "");
       EXPECT_EQ(dg.Terminal().TerminalMode(), TDgProperties::kAnsiTerminal);
       EXPECT_FALSE(dg.Terminal().HorizontalScrolling());
       EXPECT_EQ(dg.Terminal().RightMargin(), 79);
       EXPECT_EQ(dg.Terminal().DataBits, TDgProperties::kEightBits);
     }},
    {"AlternateCharacters", [] { return Ansi("smacs") + AcsCharacters("d470") + Ansi("rmacs") + "q"; },
     Lines({{0, kBoxPieces + "q"}})},
};

class DgTputAnsiTest : public ::testing::TestWithParam<AnsiDrawing> {};

TEST_P(DgTputAnsiTest, DrawsTheScreen) { ql::testing::DrawAndCheck(GetParam()); }

std::vector<AnsiDrawing> AnsiDrawings() {
  return ql::testing::TputDrawings<DgAnsiHarness>(
      kD470,
      {"Clear", "CursorAddress", "ClearToEndOfLine", "ClearToStartOfLine", "ClearToEndOfScreen", "InsertLines",
       "DeleteLines", "InsertCharacters", "DeleteCharacters", {"ScrollBackwardOnce", "ReverseIndex"}, "Blink",
       "Reverse", "Underline"},
      kAnsiDrawings);
}

INSTANTIATE_TEST_SUITE_P(D470, DgTputAnsiTest, ::testing::ValuesIn(AnsiDrawings()), ql::testing::DrawingName());

}  // namespace
}  // namespace ql::termdg::test
