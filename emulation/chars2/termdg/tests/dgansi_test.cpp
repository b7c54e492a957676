// The ANSI-mode host controls where the personality or the terminal's
// modes take part: the reports of each personality, the controls the D210
// leaves out, the way back to DG mode, and the modes of CSI h and l.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

#include "termdgharness.h"

namespace ql::termdg::test {
namespace {

// A session of the personality in ANSI mode, as the host's RS F @ leaves
// it.
void Ansi(DgHarness& dg, int32_t personality = 470) {
  dg.Set(u"DGpers", personality);
  dg.Feed("\x1e" "F@");
  ASSERT_EQ(dg.Terminal().TerminalMode(), TDgProperties::kAnsiTerminal);
}

TEST(DgAnsi, CursorHomeInBothFormsThenThePositionReport) {
  DgHarness dg;
  Ansi(dg, 410);
  dg.Feed("\x1b[5;7H\x1b[H\x1b[6n");
  EXPECT_EQ(dg.Sent(), "\x1b[01;01R");
  dg.Feed("\x1b[5;7H\x1b[1;1H\x1b[6n");
  EXPECT_EQ(dg.Sent(), "\x1b[01;01R\x1b[01;01R");
  dg.Feed("\x1b[12;120H\x1b[6n\x1b[5n");
  EXPECT_EQ(dg.Sent().substr(16), "\x1b[12;80R\x1b[0n");
}

TEST(DgAnsi, TheReportsComeOnlyFromThe410The460AndThe470) {
  for (const int32_t personality : {210, 411, 412, 461, 462}) {
    DgHarness dg;
    Ansi(dg, personality);
    dg.Feed("\x1b[5n\x1b[6n");
    EXPECT_EQ(dg.Sent(), "") << personality;
  }
  DgHarness dg460;
  Ansi(dg460, 460);
  dg460.Feed("\x1b[5n");
  EXPECT_EQ(dg460.Sent(), "\x1b[0n");
}

TEST(DgAnsi, EscBracketIsTheControlSequenceIntroducer) {
  DgHarness seven;
  DgHarness eight;
  for (DgHarness* dg : {&seven, &eight}) {
    Ansi(*dg);
    dg->Feed("row 0\r\nrow 1\x1b[1;3H");
  }
  seven.Feed("\x1b[2J");
  eight.Feed("\x9b" "2J");
  EXPECT_EQ(seven.Screen(), eight.Screen());
  EXPECT_EQ(seven.Screen(), std::string(24, '\n'));
  EXPECT_EQ(seven.Cursor(), eight.Cursor());
}

TEST(DgAnsi, TheD210LeavesTheShiftsAndDesignationsOut) {
  DgHarness d210;
  Ansi(d210, 210);
  d210.Feed("\x0e" "a\x0f" "a\x1bNa\x1bOa\x1b(6!\x1b)6\x0e!");
  EXPECT_EQ(d210.Line(0), "aaaa!!");
  DgHarness d211;
  Ansi(d211, 211);
  d211.Feed("\x1b(6!");
  EXPECT_EQ(d211.Char(0, 0), char16_t{0x250C});
}

TEST(DgAnsi, CsiLessThanThreeLReturnsToDgMode) {
  DgHarness dg;
  Ansi(dg);
  dg.Feed("\x1b[<3l");
  EXPECT_EQ(dg.Terminal().TerminalMode(), TDgProperties::kDgTerminal);
  EXPECT_EQ(dg.Session().CurrentSequenceTable(), DGEm::kDgTable);
  // ESC now begins nothing; DG controls act.
  dg.Feed("\x1b[2Jab\x1e" "FE");
  EXPECT_EQ(dg.Line(0), "");
  dg.Feed("[2Jx");
  EXPECT_EQ(dg.Line(0), "[2Jx");
  // The 200 class returns as well.
  DgHarness d216;
  Ansi(d216, 216);
  d216.Feed("\x1b[<3l");
  EXPECT_EQ(d216.Terminal().TerminalMode(), TDgProperties::kDgTerminal);
}

// One mode set or reset, and what it changes.
struct ModeCase {
  const char* name;
  std::string sequence;
  std::function<bool(const DGEm&)> holds;
};

class DgAnsiModes : public ::testing::TestWithParam<ModeCase> {};

TEST_P(DgAnsiModes, EachPrivateAndAnsiMode) {
  DgHarness dg;
  Ansi(dg);
  dg.Feed(GetParam().sequence);
  EXPECT_TRUE(GetParam().holds(dg.Terminal())) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    Modes, DgAnsiModes,
    ::testing::Values(
        ModeCase{"ProtectDisabled", "\x1b[6l\x1b[6h", [](const DGEm& t) { return !t.ProtectEnabled(); }},
        ModeCase{"ProtectEnabled", "\x1b[6l", [](const DGEm& t) { return t.ProtectEnabled(); }},
        ModeCase{"RollLoop", "\x1b[<0h", [](const DGEm& t) { return t.AutoScroll == TDgProperties::kRollLoop; }},
        ModeCase{"RollScroll", "\x1b[<0h\x1b[<0l",
                 [](const DGEm& t) { return t.AutoScroll == TDgProperties::kRollScroll; }},
        ModeCase{"BlinkSuppressed", "\x1b[<1h", [](const DGEm& t) { return t.BlinkSuppressed(); }},
        ModeCase{"BlinkShown", "\x1b[<1h\x1b[<1l", [](const DGEm& t) { return !t.BlinkSuppressed(); }},
        ModeCase{"HorizontalScrollingOff", "\x1b[<2h", [](const DGEm& t) { return !t.HorizontalScrolling(); }},
        ModeCase{"HorizontalScrollingOn", "\x1b[<2h\x1b[<2l", [](const DGEm& t) { return t.HorizontalScrolling(); }},
        ModeCase{"MarginFreeOff", "\x1b[<5h", [](const DGEm& t) { return !t.MarginFree(); }},
        ModeCase{"MarginFreeOn", "\x1b[<5h\x1b[<5l", [](const DGEm& t) { return t.MarginFree(); }},
        ModeCase{"ThreeSetChangesNothing", "\x1b[<3h",
                 [](const DGEm& t) { return t.TerminalMode() == TDgProperties::kAnsiTerminal; }},
        ModeCase{"ZeroAndFourChangeNothing", "\x1b[0;<4h\x1b[0;<4l",
                 [](const DGEm& t) { return !t.ProtectEnabled() && t.HorizontalScrolling() && t.MarginFree(); }},
        // A mode without its marker is another mode.
        ModeCase{"UnmarkedTwoIsNoMode", "\x1b[2h", [](const DGEm& t) { return t.HorizontalScrolling(); }},
        // Several in one sequence, markers before any of them.
        ModeCase{"SeveralInOne", "\x1b[<0;<1;<<2h",
                 [](const DGEm& t) {
                   return t.AutoScroll == TDgProperties::kRollLoop && t.BlinkSuppressed() && !t.HorizontalScrolling();
                 }},
        // The d470 entry's is1.
        ModeCase{"EntryInitialisation", "\x1b[<0;<1;<2;<4l\x1b[1;1;80w\x1b[1;6;<2h",
                 [](const DGEm& t) {
                   return t.AutoScroll == TDgProperties::kRollScroll && !t.BlinkSuppressed() &&
                          !t.HorizontalScrolling() && !t.ProtectEnabled() && t.LeftMargin() == 0 &&
                          t.RightMargin() == 79;
                 }}),
    [](const ::testing::TestParamInfo<ModeCase>& info) { return std::string(info.param.name); });

TEST(DgAnsi, TheResetsOfModesActOnlyInThe400Class) {
  DgHarness dg;
  Ansi(dg, 211);
  dg.Feed("\x1b[<0h\x1b[<0l\x1b[6l");
  EXPECT_EQ(dg.Terminal().AutoScroll, TDgProperties::kRollLoop);
  EXPECT_FALSE(dg.Terminal().ProtectEnabled());
}

TEST(DgAnsi, TheCursorAndDataPairsOfV) {
  DgHarness dg;
  Ansi(dg);
  dg.Feed("\x1b[3;0v");
  EXPECT_EQ(int{dg.Terminal().CursorDetails().visible}, 0);
  dg.Feed("\x1b[3;2;2;0v");
  EXPECT_EQ(int{dg.Terminal().CursorDetails().visible}, 1);
  EXPECT_EQ(int{dg.Terminal().CursorDetails().blink}, 0);
  EXPECT_EQ(dg.Terminal().DataBits, TDgProperties::kSevenBits);
  dg.Feed("\x1b[2;1v\x1b[x");
  EXPECT_EQ(dg.Terminal().DataBits, TDgProperties::kEightBits);
  EXPECT_EQ(dg.Sent(), "\x1b[52;02;4;25x");
  dg.Feed("\x1b[ u");
  EXPECT_EQ(int{dg.Terminal().CursorDetails().visible}, 0);
  dg.Feed("\x1b[ v");
  EXPECT_EQ(int{dg.Terminal().CursorDetails().visible}, 1);
}

TEST(DgAnsi, ChangeAttributesTakesCharactersThatAreNoDigits) {
  DgHarness dg;
  Ansi(dg);
  dg.Feed("abcdef\x1b[1;3H");
  // Digits begin numbers: CSI 2;4;0q is no sequence at all.
  dg.Feed("\x1b[2;4;0q");
  EXPECT_EQ(uint32_t{dg.Attr(0, 2).flags}, 0u);
  // "$" less 48 has the low bits 0100 (reverse), "/" less 48 all four: the
  // reverse bit toggles on, the others are cleared, over two cells.
  dg.Feed("\x1b[2;$;/q");
  EXPECT_EQ(uint32_t{dg.Attr(0, 2).flags}, kCellReverse);
  EXPECT_EQ(uint32_t{dg.Attr(0, 3).flags}, kCellReverse);
  EXPECT_EQ(uint32_t{dg.Attr(0, 4).flags}, 0u);
  EXPECT_EQ(dg.WindowMismatch(), "");
}

}  // namespace
}  // namespace ql::termdg::test
