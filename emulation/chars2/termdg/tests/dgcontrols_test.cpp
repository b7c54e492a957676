// The DG-mode host controls where the personality, the kernel's boxes or
// the printer take part: the replies of each personality, the groups
// that ignore a control, the graphics warning, printing, the colours and
// the hooks that take the characters after a command.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "api/records.h"
#include "emulbase/emulsession.h"
#include "termdgharness.h"

namespace ql::termdg::test {
namespace {

constexpr char kRs = '\x1e';

// The code and the rest are joined at run time, so a rest that begins with a hex digit is not
// drawn into the escape. In one literal, "\x1eFE" would be read as a single, too large escape.
std::string Rs(std::string_view rest) { return std::string(1, kRs) + std::string(rest); }

// ---- replies by personality ---------------------------------------------------

struct ModelCase {
  int32_t personality;
  int32_t dataBits;
  // The reply after its fixed start RS o #. For 470 only the middle character follows the data
  // width: "]" (0x5D) with DataBits 3, "M" (0x4D) with 2, a difference of bit 0x10. Pairs such as
  // 410 and 460 share the first character and differ in the case of the last.
  std::string answer;
};

class DgModelId : public ::testing::TestWithParam<ModelCase> {};

TEST_P(DgModelId, ReadModelIdAnswersThePersonalityAndTheDataWidth) {
  DgHarness dg;
  dg.Set(u"DGpers", GetParam().personality).Set(u"DataBits", GetParam().dataBits);
  dg.Feed(Rs("C"));
  EXPECT_EQ(dg.Sent(), Rs("o#") + GetParam().answer);
}

INSTANTIATE_TEST_SUITE_P(
    Personalities, DgModelId,
    ::testing::Values(ModelCase{470, 3, ",]y"}, ModelCase{470, 2, ",My"}, ModelCase{210, 3, "(EY"},
                      ModelCase{211, 3, "(]y"}, ModelCase{216, 3, "e]Y"}, ModelCase{217, 2, "eMY"},
                      ModelCase{410, 3, "*]Y"}, ModelCase{460, 3, "*]y"}, ModelCase{411, 3, "0]Y"},
                      ModelCase{461, 3, "0]y"}, ModelCase{412, 3, "f]Y"}, ModelCase{462, 3, "f]y"}),
    [](const ::testing::TestParamInfo<ModelCase>& info) {
      // Test names must be unique, and 470 appears with both widths, so the width is part of the
      // name: Dg470Bits3 and Dg470Bits2.
      return "Dg" + std::to_string(info.param.personality) + "Bits" + std::to_string(info.param.dataBits);
    });

// Controls a personality group does not take, and what they do in one
// that does: the row and cursor after "ab", the control, then "c".
struct GroupCase {
  const char* name;
  std::string control;
  int32_t ignoringPersonality;
  int32_t actingPersonality;
};

class DgGroups : public ::testing::TestWithParam<GroupCase> {};

TEST_P(DgGroups, OutsideItsGroupAControlChangesNothing) {
  const GroupCase& c = GetParam();
  DgHarness ignoring;
  ignoring.Set(u"DGpers", c.ignoringPersonality);
  ignoring.Feed("\r\nab" + c.control + "c");
  // "abc" also shows that the ignored control was consumed whole: had only its RS been dropped,
  // the letters after it would stand between "b" and "c".
  EXPECT_EQ(ignoring.Line(1), "abc") << c.name;
  EXPECT_EQ(ignoring.Sent(), "") << c.name;
  DgHarness acting;
  acting.Set(u"DGpers", c.actingPersonality);
  acting.Feed("\r\nab" + c.control + "c");
  // One visible effect is enough, because the controls act differently: some send a reply, others
  // move the cursor or change the row. Plain "abc" on row 1 would leave the cursor at row 1,
  // column 3.
  EXPECT_TRUE(acting.Line(1) != "abc" || acting.Sent() != "" || acting.Cursor() != std::make_pair(1, 3)) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Controls, DgGroups,
    ::testing::Values(GroupCase{"ShiftOutIn210", Rs("N"), 210, 470}, GroupCase{"HomeBs", "\b", 216, 410},
                      GroupCase{"InsertLine", Rs("FH"), 211, 411}, GroupCase{"ReadCursor", "\x05", 210, 412},
                      GroupCase{"SaveDetails", Rs("Fd"), 410, 461}, GroupCase{"ClearAndHome", Rs("FE"), 217, 460},
                      GroupCase{"DisplayCursorHome", Rs("GA"), 462, 470}),
    [](const ::testing::TestParamInfo<GroupCase>& info) { return std::string(info.param.name); });

TEST(DgReplies, EnqAnswersTheScreenColumnAndRowRaw) {
  DgHarness dg;
  // DLE takes the column first, then the row: column 10, row 3. Neither is zero, since a NUL would
  // cut short the expected string, which is built from a plain literal.
  dg.Feed("\x10\x0a\x03" "\x05");
  EXPECT_EQ(dg.Sent(), std::string("\x1f\x0a\x03"));
}

TEST(DgReplies, TheCursorAndWindowReportsAreText) {
  DgHarness dg;
  dg.Feed("\x10\x25\x07" + Rs("Fb") + Rs("FO") + Rs("FQ2") + Rs("G@") + Rs("FQ1") + Rs("G@") + Rs("FQ0") + Rs("G@"));
  // The cursor report writes each number as two characters, 0x40 plus four bits: "BE" is 2 and 5,
  // so 0x25 or column 37, and "@G" is row 7. Each pair of FQ and G@ adds one reply, whose digits
  // follow the one given to FQ.
  EXPECT_EQ(dg.Sent(), Rs("o8BE@G") + Rs("o:@@") + Rs("o,1000\r") + Rs("o,1110\r") + Rs("o,0110\r"));
}

// ---- the graphics warning and the pattern -------------------------------------------

TEST(DgGraphics, TheWarningShowsOncePerReset) {
  DgHarness dg;
  dg.Feed(Rs("G0x") + Rs("G0y") + Rs("L1"));
  ASSERT_EQ(dg.Kernel().queries.size(), 1u);
  EXPECT_EQ(dg.Kernel().queries[0].second, u"Data General Emulation Warning");
  EXPECT_EQ(dg.Kernel().queries[0].first,
            u"Graphics commands have been received. However, this version of the Emulation performs only Text "
            u"commands.\nThis message appears only once.");
  // RS F A is the reset that arms the warning again, so the next graphics command brings the count
  // to two.
  dg.Feed(Rs("FA") + Rs("G:z"));
  EXPECT_EQ(dg.Kernel().queries.size(), 2u);
  // Graphics never change the text screen.
  dg.Feed("text" + Rs("G1q") + Rs("G8q") + "more");
  EXPECT_EQ(dg.Line(0), "textmore");
}

TEST(DgGraphics, OnlyThe460sAndThe470ShowTheWarning) {
  // 461 and 462 stay silent too; of the personalities numbered from 460 to 462, only 460 shows the
  // warning.
  for (const int32_t personality : {410, 411, 461, 462}) {
    DgHarness dg;
    dg.Set(u"DGpers", personality);
    dg.Feed(Rs("G0x") + Rs("L1") + Rs("G:z"));
    EXPECT_TRUE(dg.Kernel().queries.empty()) << personality;
  }
  DgHarness dg460;
  dg460.Set(u"DGpers", 460);
  dg460.Feed(Rs("L1"));
  EXPECT_EQ(dg460.Kernel().queries.size(), 1u);
}

TEST(DgGraphics, APatternSwallowsEverythingUpToTheNul) {
  DgHarness dg;
  // The RS F E and the line break inside the pattern must not act, so "b" lands right after "a".
  // The NUL is built with a count because a "\0" literal would convert to an empty string.
  dg.Feed("a" + Rs("Gp1") + "X\x1e" "FE\r\nhidden" + std::string(1, '\0') + "b");
  EXPECT_EQ(dg.Line(0), "ab");
  EXPECT_EQ(dg.Line(1), "");
  EXPECT_TRUE(dg.Kernel().queries.empty());
  // In pieces too.
  dg.Feed(Rs("Gp1") + "12");
  dg.Feed("34");
  dg.Feed(std::string(1, '\0') + "c");
  EXPECT_EQ(dg.Line(0), "abc");
}

// ---- printing -------------------------------------------------------------------------

TEST(DgPrintingControls, EveryOtherSequenceGoesToThePrinterAndTheEndSendsAck) {
  DgHarness dg;
  // Between the start, RS F `, and the end, RS F ? 2, even the erase RS F E is printed and not
  // performed. RS F ? 6 shares the first characters of the end but is data. Neither the start nor
  // the end is printed.
  dg.Feed("shown" + Rs("F`") + "line\r\n" + Rs("FE") + Rs("F?6") + Rs("N") + "x" + Rs("F?2"));
  EXPECT_EQ(dg.Printed(), "line\r\n" + Rs("FE") + Rs("F?6") + Rs("N") + "x");
  EXPECT_EQ(dg.Line(0), "shown");
  EXPECT_EQ(dg.Sent(), "\x06");
  dg.Feed(Rs("F?3") + "again" + Rs("Fa") + " after");
  // The harness keeps the output of both jobs in one string, hence "x" directly followed by
  // "again".
  EXPECT_EQ(dg.Printed(), "line\r\n" + Rs("FE") + Rs("F?6") + Rs("N") + "xagain");
  EXPECT_EQ(dg.Line(0), "shown after");
  EXPECT_EQ(dg.Sent(), "\x06\x06");
  EXPECT_EQ(dg.Kernel().printOpens, (std::vector<int32_t>{1, 1}));
  EXPECT_EQ(dg.Kernel().printCloses, 2);
}

TEST(DgPrintingControls, WhenThePrinterRefusesTheTextStaysAndTheEndStillSendsAck) {
  DgHarness dg;
  dg.Kernel().printerRefuses = true;
  dg.Feed(Rs("F`") + "on screen" + Rs("Fa"));
  EXPECT_EQ(dg.Line(0), "on screen");
  EXPECT_EQ(dg.Printed(), "");
  // The ACK answers the end control itself and does not depend on a job having been opened.
  EXPECT_EQ(dg.Sent(), "\x06");
}

// ---- data bits and the colours ------------------------------------------------------------

TEST(DgDataBits, SevenBitsFromTheHostStripTheFollowingBytes) {
  DgHarness dg;
  // 0xC1 without its top bit is 0x41, "A". Both parts come in one piece, so the new width must
  // hold from the very next byte.
  dg.Feed(Rs("FU0") + "\xc1");
  EXPECT_EQ(dg.Line(0), "A");
  EXPECT_EQ(dg.Terminal().DataBits, TDgProperties::kSevenBits);
  dg.Feed(Rs("FU1") + "\xa8");
  // With the top bit stripped, 0xA8 would be 0x28, "(".
  EXPECT_EQ(dg.Char(0, 1), char16_t{0x00A3});
}

TEST(DgColours, The470sColourCodesClearAColourByteUntilD) {
  DgHarness dg;
  dg.Feed(Rs("A4"));
  EXPECT_TRUE(dg.Terminal().ColourMode());
  EXPECT_EQ(dg.Terminal().CurrentColours(), (DgColours{0, 0}));
  EXPECT_EQ(dg.Terminal().AttributeEntry(0), (CellAttr{0, 0, 0}));
  dg.Feed("\x0c");
  // The erase fills the cells with the current colours, so the cleared entry reaches a cell where
  // no text was written.
  EXPECT_EQ(dg.Attr(5, 5), (CellAttr{0, 0, 0}));
  dg.Feed(Rs("Ad") + Rs("Bd"));
  EXPECT_EQ(dg.Terminal().AttributeEntry(0), (CellAttr{0, 0, 15}));
  // Other characters, and the other personalities, change nothing.
  DgHarness other;
  other.Set(u"DGpers", 460);
  other.Feed(Rs("A4") + Rs("B2"));
  EXPECT_FALSE(other.Terminal().ColourMode());
  // "0" is not among the codes taken, unlike the "4" above, so the entry stays at 15.
  dg.Feed(Rs("A0") + Rs("Bx"));
  EXPECT_EQ(dg.Terminal().AttributeEntry(0), (CellAttr{0, 0, 15}));
}

TEST(DgColours, TheAttributeTableCodesOfThe470) {
  DgHarness dg;
  dg.Feed(Rs("Fc0000"));
  EXPECT_EQ(uint32_t{dg.Terminal().AttributeEntry(1).flags}, 0x80u);
  EXPECT_EQ(uint32_t{dg.Terminal().AttributeEntry(3).flags}, 0xFFu);
  EXPECT_EQ(uint32_t{dg.Terminal().AttributeEntry(9).flags}, kCellBlink | kCellDim);
  dg.Feed(Rs("Fc5000"));
  EXPECT_EQ(uint32_t{dg.Terminal().AttributeEntry(9).flags}, 0u);
  EXPECT_EQ(uint32_t{dg.Terminal().AttributeEntry(4).flags}, 0u);
  // A first character past 6 or a second past 2 does nothing.
  dg.Feed(Rs("Fc3300"));
  // The second "3" is out of range here. Entry 1 still holds its value from the first code, so RS
  // F c 5 left it alone as well.
  EXPECT_EQ(uint32_t{dg.Terminal().AttributeEntry(1).flags}, 0x80u);
}

// ---- window definitions ----------------------------------------------------------------------

TEST(DgWindowDefinitions, TheDefinitionsEndAtTwentyFourRowsAndTheCursorGoesHome) {
  DgHarness dg;
  // Each definition is two characters of four bits for the rows and one more character: "10" is 16
  // rows and "08" is 8, together 24, so "abc" is text again. The cursor starts at row 5, column 5,
  // which makes the move home visible.
  dg.Feed("\x10\x05\x05" + Rs("FB") + "1" "0" "x" "0" "8" "y" "abc");
  EXPECT_EQ(dg.Line(0), "abc");
  // An empty window ends them at once.
  dg.Feed("\x10\x05\x05" + Rs("FB") + "00" "x" "def");
  // The third character of the empty definition is still taken, or the row would begin with "x".
  EXPECT_EQ(dg.Line(0), "def");
  // In pieces the hook keeps its step.
  dg.Feed("\x10\x05\x05" + Rs("FB") + "1");
  // The pieces break between the two size characters, then before the third character, and the
  // last one carries text after the end.
  dg.Feed("0");
  dg.Feed("x08");
  dg.Feed("yghi");
  EXPECT_EQ(dg.Line(0), "ghi");
}

}  // namespace
}  // namespace ql::termdg::test
