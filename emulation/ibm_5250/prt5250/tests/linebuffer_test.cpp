// The line buffer and the page records: truncation with its marker and
// the truncation-pending line, long lines continued in pieces, the marks
// of new line and carriage return, leading spaces, All Caps, and the
// pages that reach the page sink.
#include <gtest/gtest.h>

#include <string>

#include "api/cellattr.h"
#include "enginefixture.h"
#include "printing/linelink.h"
#include "text/utf16.h"

namespace ql::ibm5250::test {
namespace {

std::string Repeat(const char* hexByte, int count) {
  std::string hex;
  for (int i = 0; i < count; ++i) hex += std::string(hexByte) + " ";
  return hex;
}

TEST(LineBuffer, ALineLongerThanTheWidthIsCutWithTheMarkerOnlyWhenItLosesText) {
  struct Case {
    std::string tail;
    bool marker;
  };
  for (const Case& c : {Case{"40 40 40 40 40", false}, Case{"40 40 C2 40 40", true}}) {
    EngineSession s;
    s.Printer().Values().PlatenWidth = 80;
    s.Feed(Repeat("C1", 80) + c.tail + " 15");
    const auto& records = s.Printer().PageRecords();
    ASSERT_EQ(records.size(), 1u) << c.tail;
    const printing::LineLink& line = records.front();
    if (c.marker) {
      ASSERT_EQ(line.text.size(), 81u);
      EXPECT_EQ(line.text.substr(0, 80), std::u16string(80, u'A'));
      EXPECT_EQ(line.text.back(), u'+');
      EXPECT_EQ(line.attrs.back(), kTruncationMarkerAttr);
    } else {
      EXPECT_EQ(line.text, std::u16string(80, u'A'));
      EXPECT_NE(line.attrs.back(), kTruncationMarkerAttr);
    }
  }
}

TEST(LineBuffer, ATruncatedLineEndedByCarriageReturnLeavesTheNextLineEmpty) {
  EngineSession s;
  s.Printer().Values().PlatenWidth = 80;
  s.Feed(Repeat("C1", 82) + "0D C2 C3 15 C4 15");
  const auto records = s.Records();
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[0], std::string(80, 'A') + "+");
  // The overprinted rest of the cut line is not printed.
  EXPECT_EQ(records[1], "");
  EXPECT_EQ(records[2], "D");
}

TEST(LineBuffer, ContinueLinesCutsALongLineIntoPiecesOfTheWidth) {
  EngineSession s;
  s.Printer().Values().ContinueLines = true;
  // MPP 255 from the host, so that 200 characters stay on one line.
  s.Feed("2B C1 02 FF " + Repeat("C1", 200) + "15");
  const auto& records = s.Printer().PageRecords();
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records.front().text.size(), 132u);
  EXPECT_EQ(records.back().text.size(), 68u);
  EXPECT_TRUE(records.front().nl);
  EXPECT_EQ(records.front().segmentCount, 2);
  EXPECT_EQ(records.back().segmentIndex, 1);
  EXPECT_NE(records.front().attrs.back(), kTruncationMarkerAttr);
}

TEST(LineBuffer, ACarriageReturnAfterTwoNewLinesMarksOnlyTheSecondLine) {
  EngineSession s;
  s.Feed("C1 15 C2 15 0D");
  const auto& records = s.Printer().PageRecords();
  ASSERT_EQ(records.size(), 2u);
  EXPECT_FALSE(records.front().cr);
  EXPECT_TRUE(records.back().cr);
  EXPECT_TRUE(records.front().nl && records.back().nl);
}

TEST(LineBuffer, ALineStartingAtColumnTenAfterALineFeedHasTenLeadingSpaces) {
  EngineSession s;
  s.Feed("F0 F1 F2 F3 F4 F5 F6 F7 F8 F9 25 C1 C2 C3 15");
  const auto records = s.Records();
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0], "0123456789");
  EXPECT_EQ(records[1], "          ABC");
  EXPECT_TRUE(s.Printer().PageRecords().front().lf);
}

TEST(LineBuffer, AllCapsAndCharactersAboveTheByteRange) {
  EngineSession s;
  s.Printer().Values().AllCaps = true;
  // a, b, then the code whose translation is U+0141.
  s.Feed("81 82 4A 15");
  EXPECT_EQ(s.Records(), std::vector<std::string>{"ABA"});

  EngineSession t;
  t.Feed("81 4A 15");
  EXPECT_EQ(t.Records(), std::vector<std::string>{"aA"});
}

TEST(LineBuffer, AFormFeedHandsThePageToTheSinkAndTheEndOfTheJobClosesIt) {
  EngineSession s;
  s.Feed("C6 C9 D9 E2 E3 15 E2 C5 C3 D6 D5 C4 0C E3 C8 C9 D9 C4");
  ASSERT_EQ(s.pages.pages.size(), 1u);
  EXPECT_EQ(s.pages.Texts(0), (std::vector<std::string>{"FIRST", "SECOND"}));
  EXPECT_EQ(s.pages.jobsStarted, 1);
  EXPECT_EQ(s.pages.jobsEnded, 0);
  // The end of the record with the end of the job: the last page printed.
  s.Feed("", kPrintEndOfJob | kPrintRecordComplete);
  EXPECT_EQ(s.pages.jobsEnded, 1);
  ASSERT_EQ(s.pages.pages.size(), 2u);
  EXPECT_EQ(s.pages.Texts(1), std::vector<std::string>{"THIRD"});
  EXPECT_EQ(s.Printer().Jobs(), 1);
  EXPECT_FALSE(s.Printer().Printing());
}

TEST(LineBuffer, AnIndentChangeBeforeTheFirstRecordGoesWithTheNextRecord) {
  EngineSession s;
  // SHF leaves one tab stop, at column 5; SIL asks for the second, so
  // the last there is.
  s.Feed("2B C1 05 50 01 50 06");
  s.Feed("2B D2 03 07 02");
  EXPECT_EQ(s.Printer().Indent(), 5);
  EXPECT_EQ(s.Printer().Lm(), 5);
  s.Feed("C1 15");
  ASSERT_EQ(s.Printer().PageRecords().size(), 1u);
  ASSERT_TRUE(s.Printer().AttachedFormat(0).has_value());
  EXPECT_GT(s.Printer().AttachedFormat(0)->leftMargin, 0);
}

TEST(LineBuffer, CharactersBeyondTheLastCellOfTheLastLineAreDropped) {
  EngineSession s;
  // SVF: the page is one line long, so its last line makes no new line.
  s.Feed("2B C2 02 01");
  s.Feed(Repeat("C1", 300) + "15");
  ASSERT_FALSE(s.Records().empty());
  EXPECT_LE(s.Records().front().size(), 256u);
  EXPECT_EQ(s.Records().front().substr(0, 131), std::string(131, 'A'));
}

}  // namespace
}  // namespace ql::ibm5250::test
