// The bytes both ways through a connection, against a transport the test
// drives: what the host sends in which pieces, what the emulation reads,
// and what reaches the host.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <utility>

#include "commsbase/cmexports.h"
#include "framework/controlchars.h"
#include "framework/kernelerrors.h"
#include "telnetoptions.h"
#include "telnetstream.h"
#include "telnettesting.h"
#include "text/utf16.h"

namespace ql::telnet::test {
namespace {

constexpr char kTrying[] = "Trying ...\r\n";

class StreamTest : public TelnetTest {
 protected:
  void SetUp() override {
    TelnetTest::SetUp();
    Connect();
    ASSERT_EQ(ReadAll(), kTrying);
  }
};

struct InputCase {
  const char* name;
  std::vector<std::string> chunks;
  std::string delivered;
  std::string answered;
};

// A receive's worth of text with a doubled IAC, a CR NUL and a command in
// every line: what the host meant, and what it sent.
std::pair<std::string, std::string> DenseLines() {
  std::string meant;
  std::string sent;
  for (int line = 0; sent.size() + 40 <= kReceiveChunk; ++line) {
    const std::string text = "line " + std::to_string(line);
    meant += text + Bytes({IAC}) + "\r" + text + "\r\n";
    sent += text + Bytes({IAC, IAC}) + "\r" + Bytes({kNul}) + text + Bytes({IAC, NOP}) + "\r\n";
  }
  return {meant, sent};
}

TEST_F(StreamTest, InputFilterTable) {
  const auto [denseMeant, denseSent] = DenseLines();
  const InputCase cases[] = {
      {"reductions all through a full receive", {denseSent}, denseMeant, ""},
      {"reductions all through receives split anywhere",
       {denseSent.substr(0, 777), denseSent.substr(777, 1), denseSent.substr(778)},
       denseMeant,
       ""},
      {"CR NUL is reduced to CR", {"A\r" + Bytes({kNul}) + "B"}, "A\rB", ""},
      {"CR NUL across two reads", {"A\r", Bytes({kNul}) + "B"}, "A\rB", ""},
      {"CR LF stays", {"A\r\nB"}, "A\r\nB", ""},
      {"IAC IAC is one 255", {Bytes({'a', IAC, IAC, 'b'})}, Bytes({'a', IAC, 'b'}), ""},
      {"IAC IAC across two reads", {Bytes({'a', IAC}), Bytes({IAC, 'b'})}, Bytes({'a', IAC, 'b'}), ""},
      {"IAC split from its command", {Bytes({'X', IAC}), Bytes({WILL, 0x99, 'Y'})}, "XY", Bytes({IAC, DONT, 0x99})},
      {"command split from its option", {Bytes({'X', IAC, DO}), Bytes({0x99, 'Y'})}, "XY", Bytes({IAC, WONT, 0x99})},
      {"unknown WILL is refused", {Bytes({IAC, WILL, 0x99})}, "", Bytes({IAC, DONT, 0x99})},
      {"unknown DO is refused", {Bytes({IAC, DO, 0x99})}, "", Bytes({IAC, WONT, 0x99})},
      {"unknown WONT and DONT are not answered", {Bytes({IAC, WONT, 0x99, IAC, DONT, 0x99})}, "", ""},
      {"DO ECHO is refused", {Bytes({IAC, DO, kOptEcho})}, "", Bytes({IAC, WONT, kOptEcho})},
      {"TN3270E is refused for now", {Bytes({IAC, DO, kOptTn3270e})}, "", Bytes({IAC, WONT, kOptTn3270e})},
      {"NEW-ENVIRON is refused for now", {Bytes({IAC, DO, kOptNewEnviron})}, "", Bytes({IAC, WONT, kOptNewEnviron})},
      {"IAC before a data byte is dropped", {Bytes({'a', IAC, 'b'})}, "ab", ""},
      {"single-byte commands are dropped", {Bytes({'a', IAC, NOP, IAC, GA, IAC, AYT, IAC, AO, 'b'})}, "ab", ""},
      {"a subnegotiation of an option without entry",
       {Bytes({'a', IAC, SB, 0x55, 1, 2, IAC, SE, 'b'})},
       "ab",
       ""},
      {"a subnegotiation with 255 240 as data goes on",
       {Bytes({'a', IAC, SB, 0x55, IAC, IAC, SE, 'x', IAC, SE, 'b'})},
       "ab",
       ""},
  };
  for (const InputCase& test : cases) {
    SCOPED_TRACE(test.name);
    EXPECT_EQ(Receive(test.chunks), test.delivered);
    EXPECT_EQ(TakeSent(), test.answered);
  }
}

// A reader that asks for fewer bytes than wait gets those, and the rest in
// order in the reads after.
TEST_F(StreamTest, ASmallReadTakesWhatFitsAndTheRestFollows) {
  const auto [meant, sent] = DenseLines();
  Transport().chunks.push_back(sent);
  std::string read;
  for (int idle = 0; idle < 3;) {
    char buffer[7];
    uint64_t count = 0;
    ASSERT_EQ(CmReadBlock(handle_, buffer, sizeof buffer, &count), TE_OK);
    ASSERT_LE(count, sizeof buffer);
    read.append(buffer, count);
    idle = count == 0 ? idle + 1 : 0;
  }
  EXPECT_EQ(read, meant);
}

TEST_F(StreamTest, ASubnegotiationSplitOverThreeReadsIsDispatchedOnce) {
  Properties().effectiveTermTypes[0] = u"xterm";
  EXPECT_EQ(Receive({Bytes({IAC, DO, kOptTerminalType})}), "");
  EXPECT_EQ(TakeSent(), Bytes({IAC, WILL, kOptTerminalType}));
  EXPECT_EQ(Receive({Bytes({'a', IAC, SB, kOptTerminalType}), Bytes({kTermTypeSend, IAC}), Bytes({SE, 'b'})}), "ab");
  EXPECT_EQ(TakeSent(), Bytes({IAC, SB, kOptTerminalType, kTermTypeIs}) + "xterm" + Bytes({IAC, SE}));
  // A second SEND gets the same answer.
  EXPECT_EQ(Receive({Bytes({IAC, SB, kOptTerminalType, kTermTypeSend, IAC, SE})}), "");
  EXPECT_EQ(TakeSent(), Bytes({IAC, SB, kOptTerminalType, kTermTypeIs}) + "xterm" + Bytes({IAC, SE}));
}

TEST_F(StreamTest, AnOverlongSubnegotiationIsDiscardedToItsEnd) {
  std::string longSubnegotiation = Bytes({IAC, SB, kOptTerminalType, kTermTypeSend});
  longSubnegotiation += std::string(300, 'x') + Bytes({IAC, IAC, 7}) + std::string(100, 'y');
  // Its end comes in the next read.
  EXPECT_EQ(Receive({"a" + longSubnegotiation, Bytes({IAC, SE}) + "after"}), "aafter");
  EXPECT_EQ(TakeSent(), "");
  EXPECT_EQ(TheChannel().commandLength, 0);
  // Commands after it work.
  EXPECT_EQ(Receive({Bytes({IAC, DO, 0x99})}), "");
  EXPECT_EQ(TakeSent(), Bytes({IAC, WONT, 0x99}));
}

TEST_F(StreamTest, BinaryModeKeepsCrNul) {
  Properties().Binary = true;
  ASSERT_EQ(request_option(ChannelNumber(), kOptBinary, true, kLocalSide | kRemoteSide), 0);
  EXPECT_EQ(Receive({Bytes({IAC, DO, kOptBinary})}), "");
  EXPECT_EQ(TakeSent(), Bytes({IAC, WILL, kOptBinary}));
  EXPECT_EQ(Receive({"A\r" + Bytes({kNul}) + "B"}), "A\r" + Bytes({kNul}) + "B");
  EXPECT_EQ(Receive({Bytes({IAC, DONT, kOptBinary})}), "");
  EXPECT_EQ(TakeSent(), Bytes({IAC, WONT, kOptBinary}));
  EXPECT_EQ(Receive({"A\r" + Bytes({kNul}) + "B"}), "A\rB");
}

struct OutputCase {
  const char* name;
  int32_t crHandling;
  std::string written;
  std::string sent;
};

TEST_F(StreamTest, OutputTable) {
  const OutputCase cases[] = {
      {"IAC is doubled", TTelnetProperties::kCrNull, Bytes({'X', IAC, 'Y'}), Bytes({'X', IAC, IAC, 'Y'})},
      {"CR goes as CR NUL", TTelnetProperties::kCrNull, "a\rb", "a\r" + Bytes({kNul}) + "b"},
      {"CR goes as CR LF", TTelnetProperties::kCrLf, "a\rb", "a\r\nb"},
      {"CR goes alone", TTelnetProperties::kCrOnly, "a\rb", "a\rb"},
  };
  for (const OutputCase& test : cases) {
    SCOPED_TRACE(test.name);
    TelnetChannel& c = TheChannel();
    c.flags2 &= ~(kCh2CrAlone | kCh2CrLf);
    if (test.crHandling == TTelnetProperties::kCrOnly) c.flags2 |= kCh2CrAlone;
    if (test.crHandling == TTelnetProperties::kCrLf) c.flags2 |= kCh2CrLf;
    EXPECT_EQ(Write(test.written), test.written.size());
    ReadAll();
    EXPECT_EQ(TakeSent(), test.sent);
  }
}

TEST_F(StreamTest, SmallWritesAreGatheredUntilTheNextRead) {
  for (int i = 0; i < 10; ++i) EXPECT_EQ(Write(std::string(10, static_cast<char>('0' + i))), 10u);
  EXPECT_TRUE(Transport().sends.empty());
  ReadAll();
  ASSERT_EQ(Transport().sends.size(), 1u);
  EXPECT_EQ(Transport().sends[0].size(), 100u);
  // A large write to an empty buffer goes out at once, whole.
  EXPECT_EQ(Write(std::string(300, 'z')), 300u);
  ASSERT_EQ(Transport().sends.size(), 2u);
  EXPECT_EQ(Transport().sends[1], std::string(300, 'z'));
}

TEST_F(StreamTest, WhatTheTransportRefusesWaitsInTheOverflow) {
  Transport().sendLimits = {50, 0};
  const std::string data(300, 'q');
  // 50 sent, 100 held, the rest not taken.
  EXPECT_EQ(Write(data), 150u);
  EXPECT_TRUE(TheChannel().flags & kChOutputHeld);
  // While held, writes are refused.
  EXPECT_EQ(Write("more"), 0u);
  ReadAll();
  EXPECT_FALSE(TheChannel().flags & kChOutputHeld);
  EXPECT_EQ(Transport().Sent(), std::string(150, 'q'));
  EXPECT_EQ(Write(data.substr(150)), 150u);
  ReadAll();
  EXPECT_EQ(Transport().Sent(), data);
}

TEST_F(StreamTest, TheHostClosingTheConnection) {
  Transport().status = 0;
  Transport().chunks.push_back("last words");
  EXPECT_EQ(ReadAll(), "last words\nConnection closed by foreign host\n");
  EXPECT_EQ(Session().State(), Communication::kStateIdle);
  ASSERT_FALSE(kernel_.stateChanges.empty());
  EXPECT_EQ(kernel_.stateChanges.back(), (ql::testing::FakeCommsKernel::StateChange{0, false}));
  // The channel is free again.
  EXPECT_EQ(Channel(0).flags, 0);
}

class ClosingStreamTest : public StreamTest, public ::testing::WithParamInterface<bool> {};

// A host that ends the connection with the last of its data: the data is
// read, then the kernel hears that the connection is gone, and only then is
// the closing notice read, in a block of its own, so that the emulation
// reads it from its ground state.
// Both ways a close shows: the receive finds the end, or the transport
// reports it while data waits.
TEST_P(ClosingStreamTest, TheClosingNoticeComesAfterTheStateInABlockOfItsOwn) {
  if (GetParam()) {
    Transport().chunks = {"\x1b]0;never ended", ""};
  } else {
    Transport().status = 0;
    Transport().chunks = {"\x1b]0;never ended"};
  }
  std::vector<std::string> blocks;
  size_t statesBeforeNotice = 0;
  for (int idle = 0; idle < 3;) {
    char buffer[4096];
    uint64_t count = 0;
    if (CmReadBlock(handle_, buffer, sizeof buffer, &count) != TE_OK) break;
    if (count == 0) {
      ++idle;
      continue;
    }
    idle = 0;
    blocks.emplace_back(buffer, count);
    if (blocks.back().find("Connection closed") != std::string::npos) statesBeforeNotice = kernel_.stateChanges.size();
  }
  EXPECT_EQ(blocks, (std::vector<std::string>{"\x1b]0;never ended", "\nConnection closed by foreign host\n"}));
  ASSERT_GT(statesBeforeNotice, 0u);
  EXPECT_EQ(kernel_.stateChanges[statesBeforeNotice - 1], (ql::testing::FakeCommsKernel::StateChange{0, false}));
  EXPECT_EQ(Session().State(), Communication::kStateIdle);
}
INSTANTIATE_TEST_SUITE_P(EndFoundByTheReceiveOrTheTransport, ClosingStreamTest, ::testing::Bool());

// Input that yields no data, in receive-sized blocks: a read goes on
// through them to the data after them, up to a bound, so that a host that
// sends nothing else cannot keep one read going.
TEST_F(StreamTest, BlocksThatYieldNoDataDoNotHoldBackWhatFollows) {
  const std::string subnegotiation =
      Bytes({IAC, SB, kOptTerminalType}) + std::string(200000, 'x') + Bytes({IAC, SE}) + "LAST LINE\r\n";
  for (size_t at = 0; at < subnegotiation.size(); at += kReceiveChunk)
    Transport().chunks.push_back(subnegotiation.substr(at, kReceiveChunk));
  // The host has closed already: everything it sent is still delivered.
  Transport().status = 0;
  char buffer[4096];
  uint64_t count = 0;
  ASSERT_EQ(CmReadBlock(handle_, buffer, sizeof buffer, &count), TE_OK);
  EXPECT_EQ(std::string(buffer, count), "LAST LINE\r\n");
  EXPECT_EQ(ReadAll(), "\nConnection closed by foreign host\n");
}

TEST_F(StreamTest, AReadStopsAfterABoundedStretchOfInputWithoutData) {
  std::string commands;
  for (int i = 0; i < 1000; ++i) commands += Bytes({IAC, NOP});
  const size_t blocks = 300;
  for (size_t i = 0; i < blocks; ++i) Transport().chunks.push_back(commands);
  char buffer[4096];
  uint64_t count = 0;
  ASSERT_EQ(CmReadBlock(handle_, buffer, sizeof buffer, &count), TE_OK);
  EXPECT_EQ(count, 0u);
  EXPECT_GT(Transport().chunks.size(), blocks / 2) << "one read stops after a bounded stretch of such input";
}

// Connections made by each test itself.
class TelnetConnectionTest : public TelnetTest {};

struct SendErrorCase {
  const char* name;
  bool silentErrors;
  int32_t error;
  bool closes;
  std::u16string shown;
};

TEST_F(TelnetConnectionTest, SendErrors) {
  const SendErrorCase cases[] = {
      {"a reset is shown and closes the channel, by the system's own number", false, 10054, true,
       ql::Latin1ToUtf16("TCP/IP error " + std::to_string(ECONNRESET) + " channel 0 socket 0 in send:\n[" +
                         std::to_string(ECONNRESET) + "] " + std::strerror(ECONNRESET))},
      {"with SilentErrors nothing is shown, the channel still closes", true, 10054, true, u""},
      {"a send that would block is neither shown nor closing", false, 10035, false, u""},
  };
  for (const SendErrorCase& test : cases) {
    SCOPED_TRACE(test.name);
    Properties().SilentErrors = test.silentErrors;
    Connect();
    ASSERT_EQ(ChannelNumber(), 0);
    ReadAll();
    kernel_.shownMessages.clear();
    Transport().lastError = test.error;
    Transport().sendLimits = {-1};
    Write(std::string(300, 'z'));
    EXPECT_EQ((TheChannel().flags & kChClosed) != 0, test.closes);
    if (test.shown.empty()) {
      EXPECT_TRUE(kernel_.shownMessages.empty());
    } else {
      ASSERT_EQ(kernel_.shownMessages.size(), 1u);
      EXPECT_EQ(kernel_.shownMessages[0].text, test.shown);
    }
    if (!test.closes) {
      EXPECT_EQ(CmDisconnect(handle_), TE_OK);
    }
    ReadAll();
    EXPECT_EQ(Session().State(), Communication::kStateIdle);
  }
}

// A 3270 emulation: the connect notice comes first, as a block of its own;
// no status texts are put among the host's data, at the start or at the
// close.
TEST_F(TelnetConnectionTest, A3270SessionGetsItsNoticeAndNoStatusTexts) {
  kernel_.terminalTypes[0] = u"IBM-3278-2-E";
  kernel_.emulationKind = 2;
  Connect();
  char block[16];
  uint64_t count = 0;
  ASSERT_EQ(CmReadBlock(handle_, block, sizeof block, &count), TE_OK);
  EXPECT_EQ(std::string(block, count), Bytes({0x40, 0x03}));
  Transport().chunks.push_back("data");
  Transport().status = 0;
  EXPECT_EQ(ReadAll(), "data");
  EXPECT_EQ(Session().State(), Communication::kStateIdle);
}

TEST_F(StreamTest, KeepAliveAfterSilence) {
  Properties().KeepAlive = 60;
  ReadAll();
  EXPECT_EQ(TakeSent(), "");
  TheChannel().lastSend -= 61000;
  ReadAll();
  EXPECT_EQ(TakeSent(), Bytes({IAC, DO, kOptTimingMark}));
}

}  // namespace
}  // namespace ql::telnet::test
