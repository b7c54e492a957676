// The SCS interpreter: control sequences and their parameters, the sense
// codes of rejected values, transparent data and sequences split across
// blocks.
#include <gtest/gtest.h>

#include <string>

#include "api/cellattr.h"
#include "enginefixture.h"

namespace ql::ibm5250::test {
namespace {

TEST(ScsInterpreter, SetLineDensityTakesTheSpacingAndRejectsAnOtherValueUntilAGoodOneComes) {
  EngineSession s;
  s.Feed("2B C6 02 09");
  EXPECT_EQ(s.Printer().LinesPerInch(), 8);
  EXPECT_TRUE(s.senses.empty());

  EngineSession t;
  t.Feed("2B C6 02 0A");
  ASSERT_EQ(t.senses.size(), 1u);
  EXPECT_EQ(t.senses[0], Sense(0x10, 0x05));
  // The next word is the spacing again.
  t.Feed("12 C1 15");
  EXPECT_EQ(t.Printer().LinesPerInch(), 4);
  EXPECT_EQ(t.Records(), std::vector<std::string>{"A"});
}

TEST(ScsInterpreter, SetVerticalFormatWithoutParametersSetsEveryStopAndTheLongestPage) {
  EngineSession s;
  // The stops cleared first by an SVF with many parameters.
  s.Feed("2B C2 06 3C 01 3C 05 0A");
  EXPECT_FALSE(s.Printer().VerticalStop(20));
  s.Feed("2B C2 01");
  EXPECT_EQ(s.Printer().Mpl(), 149);
  for (int32_t line = 0; line < SCSPrinter::kVerticalStops; ++line) EXPECT_TRUE(s.Printer().VerticalStop(line));
  EXPECT_EQ(s.Printer().State(), 0);
}

TEST(ScsInterpreter, AnUnknownClassOneFunctionIsNotedAndSkipped) {
  EngineSession s;
  s.Feed("2B D1 02 7F");
  EXPECT_EQ(s.Printer().PrinterMessage(), u"not Imp: 3");
  EXPECT_EQ(s.Printer().State(), 0);
  s.Feed("C1 15");
  EXPECT_EQ(s.Records(), std::vector<std::string>{"A"});
}

TEST(ScsInterpreter, AnUnsupportedHighlightIsRejectedAndTheNextWordIsTheHighlight) {
  EngineSession s;
  s.Feed("28 41 F8");
  ASSERT_EQ(s.senses.size(), 1u);
  EXPECT_EQ(s.senses[0], Sense(0x10, 0x03));
  s.Feed("F4 C1 15");
  EXPECT_TRUE(s.Printer().CurrentAttribute().flags & kCellUnderline);
  ASSERT_EQ(s.Printer().PageRecords().size(), 1u);
  EXPECT_TRUE(s.Printer().PageRecords().front().attrs[0].flags & kCellUnderline);
}

TEST(ScsInterpreter, RelativeMovesByNoColumnsPrintNothing) {
  for (const char* data : {"34 C8 01", "34 C8 00"}) {
    EngineSession s;
    s.Feed(data);
    EXPECT_FALSE(s.Printer().Printing()) << data;
    EXPECT_EQ(s.Printer().Column(), 0) << data;
    EXPECT_TRUE(s.senses.empty()) << data;
    EXPECT_EQ(s.pages.jobsStarted, 0) << data;
  }
  // A move by two columns puts two spaces before the next character.
  EngineSession s;
  s.Feed("34 C8 03 C1 15");
  EXPECT_EQ(s.Records(), std::vector<std::string>{"  A"});
}

TEST(ScsInterpreter, AGraphicZeroIsPrintedThroughTheTranslation) {
  EngineSession s;
  s.Feed("00 15");
  ASSERT_FALSE(s.translated.empty());
  EXPECT_EQ(s.translated.front(), 0);
  EXPECT_EQ(s.Records(), std::vector<std::string>{"#"});
  EXPECT_TRUE(s.Printer().Printing());
}

TEST(ScsInterpreter, TransparentDataIsTranslatedAndAsciiTransparentDataIsNot) {
  EngineSession s;
  s.Feed("35 03 C1 C2 C3 15");
  EXPECT_EQ(s.Records(), std::vector<std::string>{"ABC"});

  EngineSession t;
  t.Feed("03 03 41 42 43 15");
  EXPECT_EQ(t.Records(), std::vector<std::string>{"ABC"});
  // Only the NL's end of line asked nothing: no character was translated.
  EXPECT_TRUE(t.translated.empty());
  EXPECT_EQ(t.Printer().State(), 0);
}

TEST(ScsInterpreter, ASequenceSplitAcrossBlocksActsAsInOneBlock) {
  struct Case {
    const char* first;
    const char* second;
  };
  for (const Case& c : {Case{"2B C6", "02 09"}, Case{"2B", "C6 02 09"}, Case{"2B C1 03", "50 05"},
                        Case{"2B D4 03 0A", "01 00 C1 15"}}) {
    EngineSession split;
    split.Feed(c.first);
    split.Feed(c.second);
    EngineSession whole;
    whole.Feed(std::string(c.first) + " " + c.second);
    EXPECT_EQ(split.Printer().LinesPerInch(), whole.Printer().LinesPerInch()) << c.first;
    EXPECT_EQ(split.Printer().Mpp(), whole.Printer().Mpp()) << c.first;
    EXPECT_EQ(split.Printer().Lm(), whole.Printer().Lm()) << c.first;
    EXPECT_EQ(split.Printer().CurrentAttribute().flags, whole.Printer().CurrentAttribute().flags) << c.first;
    EXPECT_EQ(split.Records(), whole.Records()) << c.first;
    EXPECT_EQ(split.senses, whole.senses) << c.first;
  }
}

TEST(ScsInterpreter, BoldAndUnderlineRequestsSetTheAttributeAndRepeatsAreRejected) {
  EngineSession s;
  // Underline on: the count, the function, then 01 and the final 00.
  s.Feed("2B D4 03 0A 01 00 C1 15");
  ASSERT_EQ(s.Printer().PageRecords().size(), 1u);
  EXPECT_EQ(s.Printer().PageRecords().front().attrs[0].flags & kCellUnderline, kCellUnderline);
  EXPECT_TRUE(s.senses.empty());
  // Asked again while on: 10 01.
  s.Feed("2B D4 03 0A 01 00");
  ASSERT_EQ(s.senses.size(), 1u);
  EXPECT_EQ(s.senses[0], Sense(0x10, 0x01));
  // Bold on then off.
  s.Feed("2B D1 03 8A 00 00");
  EXPECT_TRUE(s.Printer().CurrentAttribute().flags & kCellBold);
  s.Feed("2B D1 03 8E 00 00");
  EXPECT_FALSE(s.Printer().CurrentAttribute().flags & kCellBold);
  EXPECT_EQ(s.senses.size(), 1u);
  // A final underline parameter other than 00 or 80: 10 04.
  s.Feed("2B D4 03 0E 01 07");
  ASSERT_EQ(s.senses.size(), 2u);
  EXPECT_EQ(s.senses[1], Sense(0x10, 0x04));
  EXPECT_FALSE(s.Printer().CurrentAttribute().flags & kCellUnderline);
}

TEST(ScsInterpreter, HorizontalFormatSetsMarginsAndTabStopsAndRejectsOutOfRangeValues) {
  EngineSession s;
  // Count 6: MPP 100, LM 5, RM 90, stops at 20 and 40.
  s.Feed("2B C1 06 64 05 5A 14 28");
  EXPECT_EQ(s.Printer().Mpp(), 99);
  EXPECT_EQ(s.Printer().Lm(), 4);
  EXPECT_TRUE(s.Printer().HorizontalStop(19));
  EXPECT_TRUE(s.Printer().HorizontalStop(39));
  EXPECT_FALSE(s.Printer().HorizontalStop(30));
  EXPECT_TRUE(s.senses.empty());
  EXPECT_EQ(s.Printer().State(), 0);
  // An MPP above 256 is refused and asked again.
  EngineSession t;
  t.Feed("2B C1 02 FF");
  EXPECT_TRUE(t.senses.empty());
  EngineSession u;
  u.Feed("2B C1 03");
  const std::vector<uint16_t> words{300, 50, 3};
  u.Printer().ProcessPrint(0, words.data(), 3);
  ASSERT_EQ(u.senses.size(), 1u);
  EXPECT_EQ(u.senses[0], Sense(0x10, 0x05));
  EXPECT_EQ(u.Printer().Mpp(), 49);
  EXPECT_EQ(u.Printer().Lm(), 2);
}

// Positions count from 1: a host's 0 is taken as the first position, so
// that no margin or print position lies before the line or the page.
TEST(ScsInterpreter, ZeroMarginsAndMaximaAreTakenAsTheFirstPosition) {
  EngineSession s;
  s.Feed("2B C1 04 00 00 50");
  EXPECT_EQ(s.Printer().Mpp(), 0);
  EXPECT_EQ(s.Printer().Lm(), 0);
  EngineSession t;
  t.Feed("2B C2 03 00 00");
  EXPECT_EQ(t.Printer().Mpl(), 0);
  EXPECT_EQ(t.Printer().Tm(), 0);
  EXPECT_TRUE(s.senses.empty() && t.senses.empty());
}

TEST(ScsInterpreter, ALeftMarginOfZeroAfterAnIndentWithoutStopsKeepsTabsOnTheLine) {
  EngineSession s;
  // Stops only beyond MPP, so that SIL finds none and indents by -1; then
  // a left margin of 0, a new line and a tab.
  s.Feed("2B C1 05 50 01 50 60 2B D2 03 07 01 2B C1 03 50 00 15");
  EXPECT_GE(s.Printer().Column(), -1);
  s.Feed("05 C1 15");
  EXPECT_EQ(s.Printer().State(), 0);
  ASSERT_FALSE(s.Records().empty());
  EXPECT_EQ(s.Records().back().back(), 'A');
}

// An indent lasts to the end of its record: the next record indents from
// the left margin again, not from where the last one's indent left it; an
// indent that found no stop (-1) does not walk the margin off the line.
TEST(ScsInterpreter, AnIndentEndsWithItsRecordAndTheNextRecordIndentsFromTheMargin) {
  struct Case {
    const char* format;  // SHF: MPP 80, LM 1, RM 80 and one stop
    int32_t indented;    // the left margin while SIL 1 holds
  };
  const Case cases[] = {
      {"2B C1 05 50 01 50 0A", 9},    // a stop at 10
      {"2B C1 05 50 01 50 60", -1},   // only a stop past MPP: no stop
  };
  for (const Case& c : cases) {
    EngineSession s;
    s.Feed(std::string(c.format) + " 2B D2 03 07 01");
    EXPECT_EQ(s.Printer().Lm(), c.indented) << c.format;
    s.Feed("", kPrintRecordComplete);
    EXPECT_EQ(s.Printer().Lm(), 0) << c.format << ": the record's end takes its indent off";
    s.Feed("2B D2 03 07 01");
    EXPECT_EQ(s.Printer().Lm(), c.indented) << c.format << ": the next record's indent";
    // A new line and a tab from there stay on the line.
    s.Feed("15 05 C1 15");
    EXPECT_EQ(s.Printer().State(), 0) << c.format;
    EXPECT_GE(s.Printer().Lm(), -1) << c.format;
  }
}

TEST(ScsInterpreter, TheBellAlertsTheUser) {
  EngineSession s;
  s.Feed("2F 2F");
  EXPECT_EQ(s.notifies, 2);
}

}  // namespace
}  // namespace ql::ibm5250::test

namespace ql::ibm5250::test {
namespace {

TEST(ScsInterpreter, AVerticalTabStopBeforeTheFirstLineIsRejected) {
  // SVF: MPL 5, TM 0 (a line before the first), BM 5, then a stop at 0.
  EngineSession s;
  s.Feed("2B C2 05 05 00 05 00");
  ASSERT_EQ(s.senses.size(), 1u);
  EXPECT_EQ(s.senses[0], Sense(0x10, 0x05));
  // Still the stop parameter: a good one is taken.
  s.Feed("03");
  EXPECT_EQ(s.Printer().State(), 0);
  EXPECT_TRUE(s.Printer().VerticalStop(2));
  EXPECT_EQ(s.senses.size(), 1u);
}

}  // namespace
}  // namespace ql::ibm5250::test
