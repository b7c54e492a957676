// The session modes: NVT text before 3270 runs, SSCP-LU data, the mode
// packets and the operator messages of the comms module.
#include <gtest/gtest.h>

#include "term3270session.h"

namespace ql::ibm3270::test {
namespace {

using SessionModes = Term3270Test;

// The line feed alone does the work of both characters: AB leaves the cursor at column 2, the
// carriage return changes nothing, and the line feed moves to column 0 of the next row, so C lands
// at (1,0) and the cursor at (1,1).
TEST_F(SessionModes, NvtTextTakesLineFeedsAndIgnoresCarriageReturns) {
  ASSERT_EQ(Em().StreamMode(), Em3270::kStreamNvt);
  Packet("AB\r\nC", 2);
  EXPECT_EQ(Row(0), "AB");
  EXPECT_EQ(Row(1), "C");
  // The rest of the first row holds nulls.
  EXPECT_EQ(Em().CurrentPartition()->Character(2), 0);
  EXPECT_EQ(Em().CurrentPartition()->Character(79), 0);
  EXPECT_EQ(harness.Cursor(), std::make_pair(1, 1));
}

TEST_F(SessionModes, ALineFeedInTheFirstColumnBlanksTheWholeRow) {
  Packet("X\n\nY", 1);
  EXPECT_EQ(Row(0), "X");
  EXPECT_EQ(Row(1), "");
  EXPECT_EQ(Row(2), "Y");
}

TEST_F(SessionModes, NvtTextPastTheLastCellWrapsToTheFirst) {
  // 1919 dots fill positions 0 to 1918, so A takes position 1919, the last cell, and B overwrites
  // the dot at 0; nothing scrolls.
  Packet(std::string(24 * 80 - 1, '.') + "AB", 2);
  EXPECT_EQ(harness.Char(23, 79), u'A');
  EXPECT_EQ(harness.Char(0, 0), u'B');
}

TEST_F(SessionModes, ModePacketsSwitchTheStreamAndClearTheScreen) {
  Packet("text", 2);
  // A lone 40 has no mode byte after it and changes neither text nor mode.
  Packet(HexBytes("40"), 3);
  EXPECT_EQ(Row(0), "text");
  EXPECT_EQ(Em().StreamMode(), Em3270::kStreamNvt);
  Packet(HexBytes("40 04"), 3);
  EXPECT_EQ(Em().StreamMode(), Em3270::kStream3270);
  EXPECT_EQ(Row(0), "");
  Record("F5 C3 C1");
  // Repeating 40 04 clears the screen although the stream is 3270 already.
  Packet(HexBytes("40 04"), 3);
  EXPECT_EQ(Row(0), "");
  Packet(HexBytes("40 09"), 3);
  EXPECT_EQ(Em().StreamMode(), Em3270::kStream3270);
  Packet(HexBytes("40 03"), 3);
  EXPECT_EQ(Em().StreamMode(), Em3270::kStreamNvt);
}

TEST_F(SessionModes, SscpLuDataShowsFieldMarksNullsAndNewLines) {
  Enter3270();
  Packet(HexBytes("40 02"), 3);
  ASSERT_FALSE(Em().InLuLuSession());
  // C1, C2 and C3 are the letters; 1E shows as *, 00 as a blank, and 15 starts row 1.
  Record("C1 1E 00 C2 15 C3");
  EXPECT_EQ(Row(0), "A* B");
  EXPECT_EQ(Row(1), "C");
  EXPECT_EQ(Em().ParserState(), Engine::kStateOrderData);
  // Back to LU-LU: the screen is cleared and the keyboard free.
  Packet(HexBytes("40 01"), 3);
  EXPECT_TRUE(Em().InLuLuSession());
  EXPECT_EQ(Row(0), "");
  EXPECT_EQ(Em().StatusCode(), kStatusReady);
}

TEST_F(SessionModes, LuLuWhileInLuLuChangesNothing) {
  Enter3270();
  // The first C1 is the write control character, without the keyboard restore bit 02; the second
  // is the letter A.
  Record("F5 C1 C1");
  const int32_t status = Em().StatusCode();
  Packet(HexBytes("40 01"), 3);
  EXPECT_EQ(Row(0), "A");
  EXPECT_EQ(Em().StatusCode(), status);
}

TEST_F(SessionModes, AnOperatorMessageShowsItsFirstSeventeenUnits) {
  Enter3270();
  // Twenty letters go in; columns 12 to 28 take A to Q, and column 29 must not show R.
  Packet(Ebcdic("ABCDEFGHIJKLMNOPQRST"), 3);
  EXPECT_EQ(Cells(24, 12, 17), u"ABCDEFGHIJKLMNOPQ");
  EXPECT_EQ(harness.Char(24, 29), u' ');
}

}  // namespace
}  // namespace ql::ibm3270::test
