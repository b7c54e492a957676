// Option negotiation and the options the client composes, against a
// transport the test drives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "api/commsmessages.h"
#include "commsbase/cmexports.h"
#include "framework/controlchars.h"
#include "framework/kernelerrors.h"
#include "telnetoptions.h"
#include "telnetstream.h"
#include "telnettesting.h"

namespace ql::telnet::test {
namespace {

class NegotiationTest : public TelnetTest {
 protected:
  // Connects with the settings made before; the start-up text is read.
  void Start() {
    Connect();
    ReadAll();
  }
  std::string Answer(const std::string& received) {
    Receive({received});
    return TakeSent();
  }
};

TEST_F(NegotiationTest, WindowSize) {
  Start();
  TheChannel().rows = 24;
  TheChannel().columns = 80;
  EXPECT_EQ(Answer(Bytes({IAC, DO, kOptNaws})), Bytes({IAC, WILL, kOptNaws, IAC, SB, kOptNaws, 0, 80, 0, 24, IAC, SE}));
  // A new size is sent while NAWS is on; 255 is doubled, 300 is 1 44.
  EXPECT_EQ(CmMessage(handle_, kCmMsgWindowSize, (255u << 16) | 300u, 0), TE_OK);
  EXPECT_EQ(TakeSent(), Bytes({IAC, SB, kOptNaws, 0, IAC, IAC, 1, 44, IAC, SE}));
  // The same size again sends nothing.
  EXPECT_EQ(CmMessage(handle_, kCmMsgWindowSize, (255u << 16) | 300u, 0), TE_OK);
  EXPECT_EQ(TakeSent(), "");
  // DONT NAWS is confirmed once; after it no size is sent.
  EXPECT_EQ(Answer(Bytes({IAC, DONT, kOptNaws})), Bytes({IAC, WONT, kOptNaws}));
  EXPECT_EQ(Answer(Bytes({IAC, DONT, kOptNaws})), "");
  EXPECT_EQ(CmMessage(handle_, kCmMsgWindowSize, (80u << 16) | 24u, 0), TE_OK);
  EXPECT_EQ(TakeSent(), "");
}

// A host that mirrors NAWS gets one WILL and one size: a DO that confirms
// the side as it is gets no answer, however often it comes, whether it
// comes in one block or answers each of ours; the size goes out again only
// when it changes.
TEST_F(NegotiationTest, AHostThatMirrorsWindowSizeGetsOneAnswer) {
  Start();
  TheChannel().rows = 24;
  TheChannel().columns = 80;
  const std::string doNaws = Bytes({IAC, DO, kOptNaws});
  const std::string size = Bytes({IAC, SB, kOptNaws, 0, 80, 0, 24, IAC, SE});
  std::string flood;
  for (int i = 0; i < 5000; ++i) flood += doNaws;
  EXPECT_EQ(Answer(flood), Bytes({IAC, WILL, kOptNaws}) + size);
  for (int round = 0; round < 100; ++round) ASSERT_EQ(Answer(doNaws), "") << "round " << round;
  EXPECT_EQ(CmMessage(handle_, kCmMsgWindowSize, (132u << 16) | 24u, 0), TE_OK);
  EXPECT_EQ(TakeSent(), Bytes({IAC, SB, kOptNaws, 0, 132, 0, 24, IAC, SE}));
  EXPECT_EQ(Answer(flood), "");
}

// The kernel's display sends the size in the record's place; a size that
// arrives before the host asks for NAWS is the one the answer carries.
TEST_F(NegotiationTest, WindowSizeFromTheDisplayBeforeNawsIsAgreed) {
  Start();
  TheChannel().rows = 24;
  TheChannel().columns = 80;
  EXPECT_EQ(CmMessage(handle_, kCmMsgWindowSize, 0, (132 << 16) | 48), TE_OK);
  EXPECT_EQ(TakeSent(), "");
  EXPECT_EQ(Answer(Bytes({IAC, DO, kOptNaws})), Bytes({IAC, WILL, kOptNaws, IAC, SB, kOptNaws, 0, 132, 0, 48, IAC, SE}));
  EXPECT_EQ(CmMessage(handle_, kCmMsgWindowSize, 0, (80 << 16) | 24), TE_OK);
  EXPECT_EQ(TakeSent(), Bytes({IAC, SB, kOptNaws, 0, 80, 0, 24, IAC, SE}));
}

TEST_F(NegotiationTest, WindowSizeOffIsRefused) {
  Properties().NAWSEnabled = false;
  Start();
  EXPECT_EQ(Answer(Bytes({IAC, DO, kOptNaws})), Bytes({IAC, WONT, kOptNaws}));
}

TEST_F(NegotiationTest, TerminalType) {
  kernel_.terminalTypes[0] = u"vt420";
  Start();
  // SEND before DO is not answered.
  EXPECT_EQ(Answer(Bytes({IAC, SB, kOptTerminalType, kTermTypeSend, IAC, SE})), "");
  EXPECT_EQ(Answer(Bytes({IAC, DO, kOptTerminalType})), Bytes({IAC, WILL, kOptTerminalType}));
  EXPECT_EQ(Answer(Bytes({IAC, SB, kOptTerminalType, kTermTypeSend, IAC, SE})),
            Bytes({IAC, SB, kOptTerminalType, kTermTypeIs}) + "vt420" + Bytes({IAC, SE}));
  EXPECT_EQ(Answer(Bytes({IAC, DONT, kOptTerminalType})), Bytes({IAC, WONT, kOptTerminalType}));
  EXPECT_EQ(Answer(Bytes({IAC, SB, kOptTerminalType, kTermTypeSend, IAC, SE})), "");
}

// A request that confirms the state an option is in is not answered, so
// that a host that mirrors every answer back does not loop with us; a
// terminal-type SEND is a question and is answered every time.
TEST_F(NegotiationTest, RequestsThatConfirmTheStateAreNotAnsweredAgain) {
  kernel_.terminalTypes[0] = u"vt420";
  Start();
  const auto repeated = [](const std::string& request) {
    std::string requests;
    for (int i = 0; i < 50; ++i) requests += request;
    return requests;
  };
  EXPECT_EQ(Answer(repeated(Bytes({IAC, DO, kOptTerminalType}))), Bytes({IAC, WILL, kOptTerminalType}));
  const std::string send = Bytes({IAC, SB, kOptTerminalType, kTermTypeSend, IAC, SE});
  const std::string is = Bytes({IAC, SB, kOptTerminalType, kTermTypeIs}) + "vt420" + Bytes({IAC, SE});
  EXPECT_EQ(Answer(repeated(send)), repeated(is));
  EXPECT_EQ(Answer(repeated(Bytes({IAC, DONT, kOptTerminalType}))), Bytes({IAC, WONT, kOptTerminalType}));
  EXPECT_EQ(Answer(Bytes({IAC, WILL, kOptEcho})), Bytes({IAC, DO, kOptEcho}));
  EXPECT_EQ(Answer(repeated(Bytes({IAC, WONT, kOptEcho}))), Bytes({IAC, DONT, kOptEcho}));
  EXPECT_TRUE(TheChannel().flags2 & kCh2LocalEcho);
}

TEST_F(NegotiationTest, TerminalTypeWithLuNameIn3270Mode) {
  Properties().OverrideEm = true;
  Properties().TermType = u"IBM-3278-2-E";
  Properties().LUname = u"LU01";
  Start();
  TheChannel().telnetMode = kMode3270;
  Answer(Bytes({IAC, DO, kOptTerminalType}));
  EXPECT_EQ(Answer(Bytes({IAC, SB, kOptTerminalType, kTermTypeSend, IAC, SE})),
            Bytes({IAC, SB, kOptTerminalType, kTermTypeIs}) + "IBM-3278-2-E@LU01" + Bytes({IAC, SE}));
}

TEST_F(NegotiationTest, EchoAndGoAhead) {
  Start();
  // The remote echo request is queued: a WILL ECHO is accepted.
  EXPECT_EQ(Answer(Bytes({IAC, WILL, kOptEcho})), Bytes({IAC, DO, kOptEcho}));
  EXPECT_FALSE(TheChannel().flags2 & kCh2LocalEcho);
  EXPECT_EQ(CmMessage(handle_, kCmMsgLocalEcho, 0, 0), 2);
  EXPECT_EQ(Answer(Bytes({IAC, WONT, kOptEcho})), Bytes({IAC, DONT, kOptEcho}));
  EXPECT_TRUE(TheChannel().flags2 & kCh2LocalEcho);
  EXPECT_EQ(CmMessage(handle_, kCmMsgLocalEcho, 0, 0), TE_OK);
  // Typed bytes are echoed into the input, CR as CR LF.
  Write("ls\r");
  EXPECT_EQ(ReadAll(), "ls\r\n");
  EXPECT_EQ(TakeSent(), "ls\r" + Bytes({kNul}));
  // Suppress-go-ahead is wanted on both sides.
  EXPECT_EQ(Answer(Bytes({IAC, WILL, kOptSuppressGoAhead})),
            Bytes({IAC, DO, kOptSuppressGoAhead, IAC, WILL, kOptSuppressGoAhead}));
  EXPECT_EQ(Answer(Bytes({IAC, DO, kOptSuppressGoAhead})), "");
}

TEST_F(NegotiationTest, EndOfRecordIsAcceptedWhenTheHostAsks) {
  Start();
  EXPECT_EQ(Answer(Bytes({IAC, DO, kOptEndOfRecord})), Bytes({IAC, WILL, kOptEndOfRecord}));
  EXPECT_TRUE(TheChannel().flags2 & kCh2EndOfRecord);
  EXPECT_EQ(Answer(Bytes({IAC, WILL, kOptEndOfRecord})), Bytes({IAC, DO, kOptEndOfRecord}));
}

TEST_F(NegotiationTest, InitiatedNegotiationSendsTheQueuedRequests) {
  Properties().InitiateNegotiation = true;
  Start();
  EXPECT_EQ(TakeSent(), Bytes({IAC, WILL, kOptTerminalType, IAC, WILL, kOptSuppressGoAhead, IAC, DO,
                               kOptSuppressGoAhead, IAC, DO, kOptEcho, IAC, WILL, kOptEndOfRecord, IAC, DO,
                               kOptEndOfRecord, IAC, WILL, kOptNaws}));
}

TEST_F(NegotiationTest, NothingIsSentBeforeTheHostSpeaks) {
  Start();
  EXPECT_EQ(TakeSent(), "");
}

TEST_F(NegotiationTest, TheFirstTimingMarkDropsTheQueuedRequests) {
  Start();
  EXPECT_EQ(Answer(Bytes({IAC, WILL, kOptTimingMark})), "");
  // The queued ECHO request has become a refusal.
  EXPECT_EQ(Answer(Bytes({IAC, WILL, kOptEcho})), Bytes({IAC, DONT, kOptEcho}));
}

TEST_F(NegotiationTest, LineMode) {
  Properties().LineMode = true;
  Start();
  // The line-mode setting offers WILL TERMINAL-TYPE at once.
  EXPECT_EQ(TakeSent(), Bytes({IAC, WILL, kOptTerminalType}));
  EXPECT_EQ(Answer(Bytes({IAC, WILL, kOptSuppressGoAhead})),
            Bytes({IAC, WILL, kOptLineMode, IAC, DO, kOptSuppressGoAhead, IAC, WILL, kOptSuppressGoAhead}));
  EXPECT_EQ(Answer(Bytes({IAC, DO, kOptLineMode})),
            Bytes({IAC, SB, kOptLineMode, kLineModeMode, kLineModeEdit, IAC, SE}));
  EXPECT_EQ(Answer(Bytes({IAC, SB, kOptLineMode, 1, IAC, SE})),
            Bytes({IAC, SB, kOptLineMode, 4, 8, 24, 25, 13, 0, IAC, SE}));
  EXPECT_EQ(Answer(Bytes({IAC, DONT, kOptLineMode})), Bytes({IAC, WONT, kOptLineMode}));
  EXPECT_FALSE(TheChannel().flags2 & kCh2LineMode);
}

TEST_F(NegotiationTest, ADoLineModeIsAcceptedWithoutTheSetting) {
  Start();
  EXPECT_EQ(Answer(Bytes({IAC, DO, kOptLineMode})),
            Bytes({IAC, SB, kOptLineMode, kLineModeMode, kLineModeEdit, IAC, SE}));
  EXPECT_TRUE(TheChannel().flags2 & kCh2LineMode);
}

struct LocationCase {
  const char* name;
  int32_t sendLoc;
  std::u16string location;
  std::string built;
};

TEST_F(NegotiationTest, LocationTable) {
  const LocationCase cases[] = {
      {"string with escapes", 1, u"PC#s-##-#p", "PC1-#-40023"},
      {"a # at the end", 1, u"a#", "a?"},
      {"an unknown escape", 1, u"#z", "?"},
      {"address in upper hex", 1, u"#X", "0A.01.02.03"},
      {"address in decimal", 1, u"#d", "10.1.2.3"},
      {"hex IP", 2, u"ignored", "0a.01.02.03"},
      {"decimal IP", 3, u"ignored", "10.1.2.3"},
      {"none", 0, u"ignored", ""},
  };
  for (const LocationCase& test : cases) {
    SCOPED_TRACE(test.name);
    Properties().SendLoc = test.sendLoc;
    Properties().Location = test.location;
    Connect();
    ReadAll();
    ASSERT_EQ(ChannelNumber(), 0);
    char built[200];
    EXPECT_EQ(build_location(ChannelNumber(), built), test.built.size() + 1);
    EXPECT_EQ(std::string(built), test.built);
    const std::string answer = Answer(Bytes({IAC, DO, kOptSendLocation}));
    if (test.sendLoc == 0)
      EXPECT_EQ(answer, Bytes({IAC, WONT, kOptSendLocation}));
    else
      EXPECT_EQ(answer,
                Bytes({IAC, WILL, kOptSendLocation, IAC, SB, kOptSendLocation}) + test.built + Bytes({IAC, SE}));
    ASSERT_EQ(CmDisconnect(handle_), TE_OK);
  }
}

// One host command and the session's answer (empty: none).
struct Exchange {
  std::string received;
  std::string answer;
};

struct BinaryCase {
  const char* name;
  bool binary;
  bool initiate;
  std::vector<Exchange> exchanges;
};

// Every DO or WILL BINARY that asks for a change gets an answer, the
// refusals included; an answer is never itself answered.
TEST_F(NegotiationTest, BinaryTable) {
  const std::string doBinary = Bytes({IAC, DO, kOptBinary}), dontBinary = Bytes({IAC, DONT, kOptBinary});
  const std::string willBinary = Bytes({IAC, WILL, kOptBinary}), wontBinary = Bytes({IAC, WONT, kOptBinary});
  const BinaryCase cases[] = {
      {"off: DO refused", false, false, {{doBinary, wontBinary}, {dontBinary, ""}}},
      {"off: WILL refused", false, false, {{willBinary, dontBinary}, {wontBinary, ""}}},
      {"off: both refused once each", false, false,
       {{doBinary, wontBinary}, {willBinary, dontBinary}, {dontBinary, ""}, {wontBinary, ""}}},
      {"off: a repeated DO gets the same refusal", false, false, {{doBinary, wontBinary}, {doBinary, wontBinary}}},
      {"off: refused with InitiateNegotiation", false, true, {{willBinary, dontBinary}, {doBinary, wontBinary}}},
      {"off: WONT and DONT are not answered", false, false, {{wontBinary, ""}, {dontBinary, ""}}},
      {"on: DO accepted", true, false, {{doBinary, willBinary}, {doBinary, ""}}},
      {"on: WILL accepted with our WILL", true, false, {{willBinary, doBinary + willBinary}, {doBinary, ""}}},
      {"on: DONT after DO turns it off", true, false, {{doBinary, willBinary}, {dontBinary, wontBinary}}},
  };
  for (const BinaryCase& test : cases) {
    SCOPED_TRACE(test.name);
    Properties().Binary = test.binary;
    Properties().InitiateNegotiation = test.initiate;
    Start();
    TakeSent();
    for (const Exchange& exchange : test.exchanges) EXPECT_EQ(Answer(exchange.received), exchange.answer);
    ASSERT_EQ(CmDisconnect(handle_), TE_OK);
  }
}

TEST_F(NegotiationTest, RefusedBinaryIsTraced) {
  Properties().ShowNegotiations = true;
  Start();
  EXPECT_EQ(Receive({Bytes({IAC, DO, kOptBinary})}), "recv: DO (0x00) \nbinarysend: WONT (0x00) binary\n");
}

TEST_F(NegotiationTest, NegotiationsShownOnTheTerminal) {
  Properties().ShowNegotiations = true;
  Start();
  // The trace follows the data of the block it came with.
  EXPECT_EQ(Receive({Bytes({'a', IAC, WILL, 0x99, 'b'})}), "abrecv: WILL (0x99) \nsend: DONT (0x99) \n");
}

struct BreakCase {
  const char16_t* breakType;
  std::string sent;
};

TEST_F(NegotiationTest, SpecialFunctions) {
  const BreakCase cases[] = {
      {u"Interrupt", Bytes({IAC, IP})},
      {u"Break", Bytes({IAC, BRK})},
      {u"abort output", Bytes({IAC, AO})},
      {u"Synch", Bytes({IAC, DM, IAC, DO, kOptTimingMark, IAC, DM})},
  };
  Start();
  for (const BreakCase& test : cases) {
    SCOPED_TRACE(std::string(test.breakType, test.breakType + 3));
    Properties().BreakType = test.breakType;
    Apply();
    EXPECT_EQ(CmSendBreak(handle_, 0, 0, 0), TE_OK);
    EXPECT_EQ(TakeSent(), test.sent);
  }
  // After a Synch, input is discarded until the host's answer.
  EXPECT_EQ(Receive({"discarded", Bytes({IAC, WONT, kOptTimingMark}) + "kept"}), "kept");
  // Abort output from the emulation; attention outside TN3270E.
  EXPECT_EQ(CmMessage(handle_, kCmMsgAbortOutput, 0, 0), TE_OK);
  EXPECT_EQ(TakeSent(), Bytes({IAC, AO}));
  EXPECT_EQ(CmMessage(handle_, kCmMsgAttention, 0, 0), TE_OK);
  EXPECT_EQ(TakeSent(), Bytes({0x6C, IAC, EOR, IAC, BRK}));
  TheChannel().flags2 |= kCh2Tn3270e;
  EXPECT_EQ(CmMessage(handle_, kCmMsgAttention, 0, 0), TE_OK);
  EXPECT_EQ(TakeSent(), Bytes({IAC, IP}));
}

// Record mode through the channel routines: TN3270E headers on the way out,
// with their sequence numbers, and the prefix that selects a data type.
TEST_F(NegotiationTest, OutboundRecordHeaders) {
  Start();
  const uint8_t channel = ChannelNumber();
  TelnetChannel& c = TheChannel();
  c.flags2 |= kCh2Tn3270e | kCh2EndOfRecord;
  c.outboundSequence = 32766;
  std::string expected;
  for (int record = 0; record < 3; ++record) {
    const std::string data = "rec";
    uint32_t count = static_cast<uint32_t>(data.size());
    ASSERT_EQ(WRITEBLOCK(channel, reinterpret_cast<const uint8_t*>(data.data()), count), kStreamOk);
    EXPECT_EQ(count, 3u);
    SendEndOfRecord(channel);
    const int sequence = record == 2 ? 0 : 32766 + record;
    // The header goes out escaped: 32767 ends in a doubled 255.
    expected += Bytes({0, 0, 0, sequence >> 8, sequence & 0xFF}) + (sequence == 32767 ? Bytes({IAC}) : "") + data +
                Bytes({IAC, EOR});
  }
  EXPECT_EQ(TakeSent(), expected);
  // A prefix selects the data type (outbound code 1, SCS-DATA).
  const std::string prefixed = Bytes({0xFF, 1, 0, 0}) + "abcdefgh";
  uint32_t count = static_cast<uint32_t>(prefixed.size());
  ASSERT_EQ(WRITEBLOCK(channel, reinterpret_cast<const uint8_t*>(prefixed.data()), count), kStreamOk);
  EXPECT_EQ(count, 7u);
  PUSHDATA(channel);
  EXPECT_EQ(TakeSent(), Bytes({1, 0, 0, 0, 1}) + "abc");
  // A block that starts a record with a prefix shorter than its header is
  // refused.
  SendEndOfRecord(channel);
  TakeSent();
  const std::string shortPrefix = Bytes({0xFF, 1, 0, 0, 'x'});
  count = static_cast<uint32_t>(shortPrefix.size());
  EXPECT_EQ(WRITEBLOCK(channel, reinterpret_cast<const uint8_t*>(shortPrefix.data()), count), kStreamOk);
  EXPECT_EQ(count, 0u);
  PUSHDATA(channel);
  EXPECT_EQ(TakeSent(), "");
}

}  // namespace
}  // namespace ql::telnet::test
