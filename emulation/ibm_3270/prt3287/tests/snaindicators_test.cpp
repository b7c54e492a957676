// The SNA indicators of a record's header and the comms module's messages
// of flag 3.
#include <gtest/gtest.h>

#include <string>

#include "api/emulationmessages.h"
#include "prt3287session.h"

namespace ql::ibm3270::test {
namespace {

TEST(SnaIndicators, HeaderTable) {
  struct Case {
    const char* header;
    const char* commsLine;
    bool scsAfter;
    // The record's 3270 data reached the presentation space.
    bool processed;
  };
  // The two bytes after FF form one number, low byte first, and an unknown one is shown in hex: 02
  // 03 is 302. The whole number counts, so this header does not select SCS although its low byte
  // is 02.
  const Case cases[] = {
      {"FF 01 00 00", "", false, true},
      {"FF 02 00 00", "", true, false},
      {"FF 03 00 00", "SNA SSCP", false, true},
      {"FF 04 00 00", "SNA NVT", false, true},
      {"FF 05 00 00", "SNA Bind", false, false},
      {"FF 06 00 00", "SNA Unbind", false, false},
      {"FF 07 00 00", "SNA Response", false, true},
      {"FF 08 00 00", "SNA Endjob", false, true},
      {"FF 09 00 00", "9 Unknown SNA Indicator", false, false},
      {"FF 00 01 00", "100 Unknown SNA Indicator", false, false},
      {"FF 02 03 00", "302 Unknown SNA Indicator", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.header);
    PrinterSession s;
    // Puts a message on the comms line first, so the cases that expect an empty line show that the
    // record cleared it.
    s.Packet("C1 C2 C3", 3);
    // F5 is an erase and write, C3 its control character and C1 the data. Cell 0 therefore holds
    // C1 only if the rest of the record was handled as 3270 data.
    s.Packet(std::string(c.header) + " F5 C3 C1", 2);
    EXPECT_EQ(s.CommsLine(), c.commsLine);
    EXPECT_EQ(s.Printer().ScsMode(), c.scsAfter);
    EXPECT_EQ(s.Cell(0) == 0xC1, c.processed);
  }
}

TEST(SnaIndicators, SscpKeepsScsMode) {
  PrinterSession s;
  s.Packet("FF 02 00 00 C1", 2);
  ASSERT_TRUE(s.Printer().ScsMode());
  // In a new session this header leads to 3270 parsing, as the table above shows. After an SCS
  // marker the mode stays, so the same bytes go to the SCS parser and cell 0 remains null.
  s.Packet("FF 03 00 00 F5 C3 C1", 2);
  EXPECT_TRUE(s.Printer().ScsMode());
  EXPECT_EQ(s.Cell(0), 0) << "parsed as SCS, not as 3270";
}

TEST(SnaIndicators, UnbindAndEndOfJobCloseTheJob) {
  for (const char* header : {"FF 06 00 00", "FF 08 00 00"}) {
    SCOPED_TRACE(header);
    PrinterSession s;
    // Opens the job without any print data, so that the header alone has to close it.
    s.Printer().MarkJobOpen();
    s.Packet(header, 2);
    EXPECT_FALSE(s.Printer().JobOpen());
  }
}

TEST(SnaIndicators, ConnectTextMarksTheSessionBoundOnlyWithItsCapital) {
  struct Case {
    std::string text;
    bool bound;
  };
  for (const Case& c : {Case{"Connected to 127.0.0.1", true}, Case{"connected to 127.0.0.1", false}}) {
    SCOPED_TRACE(c.text);
    PrinterSession s;
    // Sent raw because the text is plain characters, not hex. It appears on the comms line in both
    // cases; only the bound state depends on the capital.
    s.RawPacket(c.text, 3);
    EXPECT_EQ(s.Printer().BoundToHost(), c.bound);
    EXPECT_EQ(s.CommsLine(), c.text);
  }
}

TEST(SnaIndicators, IndicatorMessages) {
  struct Case {
    const char* message;
    int32_t timeOut;
    const char* commsLine;
    int32_t countdown;
    bool jobOpen;
  };
  // The byte after 40 selects the indicator. 01 and 05 start the countdown at the time-out, even
  // at 0, and keep the job open. 02 and 06 close the job and leave the countdown stopped. 03
  // changes nothing, and an unknown one only shows its bytes.
  const Case cases[] = {
      {"40 01", 30, "Bind", 30, true},
      {"40 05", 30, "Bind", 30, true},
      {"40 01", 0, "Bind", 0, true},
      {"40 02", 30, "UnBind", Em3287::kStopped, false},
      {"40 06", 30, "UnBind", Em3287::kStopped, false},
      {"40 03", 30, "before", Em3287::kStopped, true},
      {"40 09 7F", 30, "40 9 7F Unknown Indicator", Em3287::kStopped, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    PrinterSession s;
    s.Printer().PrinterSettings().timeOut = c.timeOut;
    s.Printer().MarkJobOpen();
    // Gives the comms line a known text, so that indicator 03 can be seen to leave it alone.
    s.RawPacket("before", 3);
    s.Packet(c.message, 3);
    EXPECT_EQ(s.CommsLine(), c.commsLine);
    EXPECT_EQ(s.Printer().FlushCountdown(), c.countdown);
    EXPECT_EQ(s.Printer().JobOpen(), c.jobOpen);
  }
}

TEST(SessionState, QueryBeforeAndAfterConnectAndState2ChangesNothing) {
  PrinterSession s;
  // Starts at a value that is no expected answer, so a query that stores nothing cannot pass as
  // state 0.
  int32_t state = -1;
  s.harness.Message(kEmMsg3270SessionMode, 0, &state);
  EXPECT_EQ(state, 0);
  s.harness.Message(kEmMsgConnectionState, 1, nullptr);
  s.harness.Message(kEmMsg3270SessionMode, 0, &state);
  EXPECT_EQ(state, 2);
  s.Printer().MarkJobOpen();
  s.harness.Message(kEmMsgConnectionState, 2, nullptr);
  s.harness.Message(kEmMsg3270SessionMode, 0, &state);
  EXPECT_EQ(state, 2);
  EXPECT_TRUE(s.Printer().JobOpen());
  // Connection state 0 is the one that ends the session: the mode returns to 0 and the open job is
  // closed.
  s.harness.Message(kEmMsgConnectionState, 0, nullptr);
  s.harness.Message(kEmMsg3270SessionMode, 0, &state);
  EXPECT_EQ(state, 0);
  EXPECT_FALSE(s.Printer().JobOpen());
}

TEST(SessionState, StatusScreenCursorIsHiddenFromStartAndStaysHiddenAfterAReset) {
  PrinterSession s;
  EXPECT_EQ(s.Printer().CursorDetails().visible, 0);
  s.harness.Session().Reset(0, 0, 0);
  EXPECT_EQ(s.Printer().CursorDetails().visible, 0);
  // Stop shows it again.
  s.Printer().Stop();
  EXPECT_EQ(s.Printer().CursorDetails().visible, 1);
  // Started again so that the harness is torn down with a running session, as in the other tests.
  s.Printer().Start();
}

}  // namespace
}  // namespace ql::ibm3270::test
