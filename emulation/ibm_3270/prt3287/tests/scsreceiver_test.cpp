// SCS records through the packet entry: the page format controls, their
// parameter errors answered with sense pairs, transparent data, the graphic
// escape and the alarm.
#include <gtest/gtest.h>

#include "printing/pagerecorder.h"
#include "prt3287session.h"

namespace ql::ibm3270::test {
namespace {

// The recorder is a member and is destroyed before the PrinterSession base, so the destructor
// takes it away from the printer first. Otherwise the printer would hold a dangling pointer while
// its session closes.
struct ScsSession : PrinterSession {
  ScsSession() { Printer().SetPageOutput(&pages); }
  ~ScsSession() { Printer().SetPageOutput(nullptr); }
  printing::test::PageRecorder pages;
};

TEST(ScsReceiver, HorizontalFormatSetsMarginsAndTabStops) {
  ScsSession s;
  // The count includes its own byte, so 04 is followed by three parameters. Positions are sent
  // counted from 1 and kept from 0: 85 is 133 and becomes 132, 0A is 10 and becomes 9.
  s.Scs("2B C1 04 85 0A 80");
  EXPECT_EQ(s.Printer().Format().maxPrintPosition, 132);
  EXPECT_EQ(s.Printer().Format().leftMargin, 9);
  EXPECT_EQ(s.Printer().ScsParserState(), 0);
  EXPECT_TRUE(s.Queued().empty());
  EXPECT_TRUE(s.Printer().Format().horizontalTabs.All()) << "a count below 5 sets every stop";

  // A count of 1 covers only itself. With no parameters the format returns to its defaults, and C1
  // is already printable data.
  s.Scs("2B C1 01 C1");
  EXPECT_EQ(s.Printer().Format().leftMargin, 0);
  EXPECT_EQ(s.Printer().Format().maxPrintPosition, s.Printer().PrinterSettings().platenWidth - 1);
  EXPECT_EQ(s.Printer().ScsParserState(), 0);
  EXPECT_TRUE(s.Printer().JobOpen()) << "the character after the count is data";
}

// Tab stops are print positions counted from 1: a stop at 11 is the
// twelfth character's place, column 10 counted from 0.
TEST(ScsReceiver, TabStopsOfHorizontalFormatMoveTheColumn) {
  ScsSession s;
  // Count 6: stops cleared, then maximum 132, margin 1, right 132, stops
  // at 11 and 21.
  s.Scs("2B C1 06 84 01 84 0B 15 05 C1 05 C2 15");
  // Stop 5 is unset because this count is above 4; a shorter control would have set every stop.
  EXPECT_FALSE(s.Printer().Format().horizontalTabs.IsStop(5));
  EXPECT_TRUE(s.Printer().Format().horizontalTabs.IsStop(11));
  EXPECT_TRUE(s.Printer().Format().horizontalTabs.IsStop(21));
  s.Printer().FormFeed();
  ASSERT_EQ(s.pages.AllTexts().size(), 1u);
  // The first tab moves from column 0 to 10, A leaves the column at 11, and the second tab moves
  // to 20: ten blanks, A, nine blanks, B.
  EXPECT_EQ(s.pages.AllTexts()[0], std::string(10, ' ') + "A" + std::string(9, ' ') + "B");
}

TEST(ScsReceiver, AChannelStopOfVerticalFormatIsTheLineCountedFromOne) {
  ScsSession s;
  // Count 5: stops cleared, then maximum 66, top 1, bottom 66, a stop at
  // line 10; A, VT, B.
  s.Scs("2B C2 05 42 01 42 0A C1 0B C2 15 0C");
  EXPECT_TRUE(s.Printer().Format().verticalTabs.IsStop(10));
  EXPECT_FALSE(s.Printer().Format().verticalTabs.IsStop(11));
  std::vector<std::string> lines{"A"};
  // Pads with eight empty lines after A, so that B becomes the tenth entry.
  lines.resize(9);
  lines.push_back(" B");
  // The 0C at the end of the record ejects the page, so no FormFeed call is needed here.
  ASSERT_EQ(s.pages.pages.size(), 1u);
  EXPECT_EQ(s.pages.Texts(0), lines) << "B on the tenth line, in A's next column";
}

TEST(ScsReceiver, LineDensityTakesItsSpacingOrAnswersASenseOneByteATick) {
  ScsSession s;
  s.Scs("2B C6 02 09");
  EXPECT_EQ(s.Printer().Format().linesPerInch, 8);
  EXPECT_TRUE(s.Queued().empty());
  // The parameter 0A is refused: a two-byte sense is queued, and the C1 behind it is not printed.
  s.Scs("2B C6 02 0A C1");
  EXPECT_EQ(s.Queued(), (std::vector<uint8_t>{0x10, 0x05}));
  EXPECT_FALSE(s.Printer().JobOpen()) << "the rest of the record is ignored";
  // Each periodic call sends one byte from the front of the queue. Sent() accumulates, so the
  // second check sees both bytes.
  s.Printer().PeriodicNotify(4, 0, 0);
  EXPECT_EQ(s.harness.Sent(), "\x10");
  s.Printer().PeriodicNotify(4, 0, 0);
  EXPECT_EQ(s.harness.Sent(), "\x10\x05");
}

TEST(ScsReceiver, VerticalFormatWithTheBottomAboveTheTopIsRefused) {
  ScsSession s;
  s.Scs("2B C2 04 40 0A 05 C1");
  EXPECT_EQ(s.Queued(), (std::vector<uint8_t>{0x10, 0x05}));
  // Parameters read before the bad one stay in force: 40 is 64 and gives 63, 0A is 10 and gives 9.
  // Only the bottom margin 05, which lies above the top, is refused.
  EXPECT_EQ(s.Printer().Format().topMargin, 9);
  EXPECT_EQ(s.Printer().Format().maxPrintLine, 63);
  EXPECT_FALSE(s.Printer().JobOpen());
  // The next record is parsed afresh. Its bottom margin 30 is 48 and becomes the last print line,
  // 47, below the maximum of 64 lines that the same control sets.
  s.Scs("2B C2 04 40 02 30");
  EXPECT_EQ(s.Printer().Format().maxPrintLine, 47);
  EXPECT_EQ(s.Printer().Format().topMargin, 1);
}

TEST(ScsReceiver, TransparentDataPrintsControlsAsCharacters) {
  ScsSession s;
  // This count does not include itself, unlike that of the 2B controls: 03 covers 0C, 0D and 15,
  // which take three columns instead of acting.
  s.Scs("35 03 0C 0D 15");
  EXPECT_TRUE(s.pages.pages.empty()) << "no form feed";
  EXPECT_TRUE(s.Printer().Links().empty()) << "no carriage return or new line";
  EXPECT_EQ(s.Printer().CurrentColumn(), 3);
  // Outside the transparent run 15 is a new line again, and it completes the line with its three
  // characters.
  s.Scs("15");
  ASSERT_EQ(s.Printer().Links().size(), 1u);
  EXPECT_EQ(s.Printer().Links().front().text.size(), 3u);
}

TEST(ScsReceiver, GraphicEscapePrintsOneCharacter) {
  ScsSession s;
  // Without the escape C1 would print as A; after 08 it is looked up as a graphic character and
  // gives a dash.
  s.Scs("08 C1 15");
  ASSERT_EQ(s.Printer().Links().size(), 1u);
  EXPECT_EQ(s.Printer().Links().front().text, u"-");
}

TEST(ScsReceiver, BellSoundsFromTheTickASecondLater) {
  ScsSession s;
  s.Scs("2F");
  // The periodic call alone does not ring. The bell needs a timer tick first, and then rings once:
  // the later tick and call leave the count at 1.
  s.Printer().PeriodicNotify(4, 0, 0);
  EXPECT_EQ(s.harness.Bells(), 0);
  s.Printer().OnTimerTick();
  s.Printer().PeriodicNotify(4, 0, 0);
  EXPECT_EQ(s.harness.Bells(), 1);
  s.Printer().OnTimerTick();
  s.Printer().PeriodicNotify(4, 0, 0);
  EXPECT_EQ(s.harness.Bells(), 1);
}

TEST(ScsReceiver, SetAttributeValuesAndTheirSenses) {
  struct Case {
    const char* bytes;
    std::vector<uint8_t> sense;
  };
  // The byte after 28 is the attribute type and the next its value. Which sense answers a refusal
  // depends on both: for type 43 the value 20 gives 08 63, but FF gives 10 03.
  const Case cases[] = {
      {"28 41 F4", {}},         {"28 41 F3", {0x10, 0x03}}, {"28 00 01", {0x10, 0x03}},
      {"28 42 F7", {}},         {"28 42 F8", {0x08, 0x63}}, {"28 43 20", {0x08, 0x63}},
      {"28 43 FF", {0x10, 0x03}}, {"06 01 00 0B 61", {0x10, 0x08}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    // A new session for each case keeps one case's sense out of the next one's queue.
    ScsSession s;
    s.Scs(c.bytes);
    EXPECT_EQ(s.Queued(), c.sense);
    EXPECT_EQ(s.Printer().ScsParserState(), 0);
  }
  ScsSession s;
  // F4 turns underlining on for A and 00 turns it off before B. The attribute controls take no
  // cell, so A and B are cells 0 and 1.
  s.Scs("28 41 F4 C1 28 41 00 C2 15");
  ASSERT_EQ(s.Printer().Links().size(), 1u);
  EXPECT_TRUE(s.Printer().Links().front().attrs[0].flags & kCellUnderline);
  EXPECT_FALSE(s.Printer().Links().front().attrs[1].flags & kCellUnderline);
}

TEST(ScsReceiver, StructuredFieldsAfterTheHeader) {
  {
    // SCS data field: its data prints.
    ScsSession s;
    // The field's length counts its own two bytes: 00 07 covers 00 07 41 00 C1 C2 15, so the new
    // line that completes the text is part of the field.
    s.Scs("06 01 00 0B 60 00 00 07 41 00 C1 C2 15");
    ASSERT_EQ(s.Printer().Links().size(), 1u);
    EXPECT_EQ(s.Printer().Links().front().text, u"AB");
  }
  {
    // Read Partition Query is not answered.
    ScsSession s;
    s.Scs("06 01 00 0B 60 00 00 05 01 FF 02");
    EXPECT_TRUE(s.Queued().empty());
    EXPECT_EQ(s.harness.Line(Em3287::kMessageRow).substr(Em3287::kMessageColumn, 10), "Not Imp: 5");
  }
  {
    ScsSession s;
    // The length 4 matches the field's bytes; the field is refused for its identifier 33.
    s.Scs("06 01 00 0B 60 00 00 04 33 00");
    EXPECT_EQ(s.Queued(), (std::vector<uint8_t>{0x10, 0x03}));
  }
}

}  // namespace
}  // namespace ql::ibm3270::test

namespace ql::ibm3270::test {
namespace {

TEST(ScsRecords, RecordsAfterAnScsMarkerAreReadWholeAlsoAfterAJobEnd) {
  ScsSession s;
  s.Packet("FF 02 00 00 C1 15", 2);
  s.Packet("C2 15", 2);
  EXPECT_EQ(s.Printer().Links().size(), 2u);
  // Ending the job prints A and B and leaves SCS mode, but the effect of the marker lasts: the
  // next record has none and still enters SCS mode with its first byte, C3, kept as data.
  s.Printer().EndJob();
  EXPECT_FALSE(s.Printer().ScsMode());
  s.Packet("C3 15", 2);
  EXPECT_TRUE(s.Printer().ScsMode());
  EXPECT_EQ(s.pages.AllTexts(), (std::vector<std::string>{"A", "B"}));
  ASSERT_EQ(s.Printer().Links().size(), 1u);
  EXPECT_EQ(s.Printer().Links().front().text, u"C");
}

TEST(ScsRecords, ScsEnteredWithoutAMarkerLosesTheFirstElementOfEachRecord) {
  ScsSession s;
  // Here no marker came first. The leading 00 brings the printer into SCS mode, and the 01 of the
  // next record is skipped, so only B is added.
  s.Packet("00 C1 15", 2);
  EXPECT_TRUE(s.Printer().ScsMode());
  s.Packet("01 C2 15", 2);
  EXPECT_EQ(s.Printer().Links().size(), 2u);
  EXPECT_EQ(s.Printer().Links().back().text, u"B");
}

}  // namespace
}  // namespace ql::ibm3270::test
