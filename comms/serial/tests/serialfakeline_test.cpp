// What a pseudo-terminal cannot show, on a fake line with the module's clock
// moved by hand: the carrier check, line errors, a full output queue, the
// break, resuming the flow, the modem lines at close, and the open's
// debug-log dump.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commsbase/cmexports.h"
#include "commsbase/commscodes.h"
#include "commsbase/moduleglobals.h"
#include "framework/kernelerrors.h"
#include "serialtesting.h"
#include "testing/contains.h"

namespace ql::serial::test {

namespace {

using ql::testing::Contains;

class SerialFakeLineTest : public SerialTest {
 protected:
  void SetUp() override {
    SerialTest::SetUp();
    UseFakeLine();
  }
  void Connect() {
    ASSERT_EQ(CmConnect(handle_, 0, 0, 0), TE_OK);
    ASSERT_EQ(ConnectState(handle_), 1);
  }
  // read_block_IO's code for a read of up to 2048 bytes.
  int32_t ReadCode(uint32_t& count) {
    count = CommsSession::kMaxBlock;
    return Session().read_block_IO(Session().IoBuffer(), count);
  }
};

// The carrier: a line that never had one works without it; one that had it
// may be gone 500 ms, and the first read after that ends the connection,
// unless IgnoreDCD says the carrier does not matter.
TEST_F(SerialFakeLineTest, CarrierRows) {
  struct Row {
    const char* name;
    bool modemLines;
    bool carrierAtFirstRead;
    bool ignoreDcd;
    bool ends;
  };
  const Row rows[] = {
      {"carrier lost", true, true, false, true},
      {"carrier lost, IgnoreDCD", true, true, true, false},
      {"carrier never seen", true, false, false, false},
      {"no modem lines", false, false, false, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ResetFakeLine();
    kernel_.stateChanges.clear();
    FakeLine().modemLines = row.modemLines;
    FakeLine().modemStatus = row.carrierAtFirstRead ? kCarrierDetect : 0;
    Properties().IgnoreDCD = row.ignoreDcd;
    Apply();
    Connect();
    EXPECT_EQ(FakeLine().ignoreCarrier, row.ignoreDcd) << "CLOCAL follows IgnoreDCD";
    std::string received;
    EXPECT_EQ(Read(received), TE_OK);
    FakeLine().modemStatus = 0;
    EXPECT_EQ(Read(received), TE_OK) << "the carrier just went";
    clock_.now += CommsSession::kCarrierGraceMs;
    FakeLine().incoming = "abc";
    EXPECT_EQ(Read(received), TE_OK) << "within the grace";
    EXPECT_EQ(received, "abc");
    clock_.now += 1;
    const int32_t last = Read(received);
    if (row.ends) {
      EXPECT_EQ(last, TE_COMMS_NOTCONNECTED);
      EXPECT_EQ(ConnectState(handle_), 0);
      EXPECT_EQ(kernel_.States().back(), 0u) << "the kernel hears the connection ended";
      EXPECT_EQ(FakeLine().closed, 1);
    } else {
      EXPECT_EQ(last, TE_OK);
      EXPECT_EQ(ConnectState(handle_), 1);
      ASSERT_EQ(CmDisconnect(handle_), TE_OK);
    }
  }
}

TEST_F(SerialFakeLineTest, ACarrierBackInTimeKeepsTheConnection) {
  FakeLine().modemStatus = kCarrierDetect;
  Connect();
  std::string received;
  EXPECT_EQ(Read(received), TE_OK);
  FakeLine().modemStatus = 0;
  EXPECT_EQ(Read(received), TE_OK);
  clock_.now += 400;
  FakeLine().modemStatus = kCarrierDetect;
  EXPECT_EQ(Read(received), TE_OK);
  clock_.now += 5000;
  EXPECT_EQ(Read(received), TE_OK);
  EXPECT_EQ(ConnectState(handle_), 1);
}

// Line errors are traced (at level 6 and above) and the bytes that came
// are still delivered.
TEST_F(SerialFakeLineTest, ParityErrorIsTracedAndTheBytesDelivered) {
  TraceAt(6);
  Connect();
  FakeLine().incoming = "x\xFFz";
  FakeLine().errors = kLineParity;
  uint32_t count = 0;
  EXPECT_EQ(ReadCode(count), COMM_TAKE_MORE);
  ASSERT_EQ(count, 3u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(Session().IoBuffer()), count), "x\xFFz");
  const std::string log = DebugLog();
  EXPECT_TRUE(Contains(log, "READBLOCK:CommStatus 0004, 3 bytes waiting:  PARITY ERROR :\n")) << log;

  FakeLine().incoming = "q";
  FakeLine().errors = kLineBreak | kLineFrame | kLineOverrun | kLineOverflow;
  EXPECT_EQ(ReadCode(count), COMM_TAKE_MORE);
  // The line keeps to its 100 characters, the line feed among them.
  EXPECT_TRUE(Contains(DebugLog(), "READBLOCK:CommStatus 001b, 1 bytes waiting:  BREAK DETECTED : FRAME ERROR : "
                                   "H/W OVERRUN - DATA LOS\n"))
      << DebugLog();
}

TEST_F(SerialFakeLineTest, LineErrorsBelowLevel6AreNotTraced) {
  TraceAt(5);
  Connect();
  FakeLine().incoming = "abc";
  FakeLine().errors = kLineParity;
  uint32_t count = 0;
  EXPECT_EQ(ReadCode(count), COMM_TAKE_MORE);
  EXPECT_EQ(count, 3u);
  EXPECT_FALSE(Contains(DebugLog(), "PARITY")) << DebugLog();
}

TEST_F(SerialFakeLineTest, NothingQueuedAnswersNoDataWithCountZero) {
  Connect();
  uint32_t count = 0;
  EXPECT_EQ(ReadCode(count), COMM_NO_DATA);
  EXPECT_EQ(count, 0u);
}

// The write takes what the send buffer has room for; a full queue (an XOFF
// from the host holds it) answers busy and the connection stays.
TEST_F(SerialFakeLineTest, WritesTakeTheRoomTheSendBufferHas) {
  struct Row {
    uint32_t queued;
    uint32_t asked;
    int32_t code;
    uint32_t written;
  };
  const Row rows[] = {{1900, 300, COMM_OK, 148}, {0, 300, COMM_OK, 300}, {2048, 300, COMM_BUSY, 0},
                      {3000, 10, COMM_BUSY, 0}};
  Connect();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.queued);
    FakeLine().written.clear();
    FakeLine().outQueue = row.queued;
    std::fill_n(Session().IoBuffer(), row.asked, uint8_t{'w'});
    uint32_t count = row.asked;
    EXPECT_EQ(Session().write_block_IO(count), row.code);
    EXPECT_EQ(count, row.written);
    EXPECT_EQ(FakeLine().written.size(), row.written);
  }
  FakeLine().outQueue = 2048;
  EXPECT_EQ(Write("held"), 0u);
  EXPECT_EQ(ConnectState(handle_), 1) << "a held line does not end the connection";
  FakeLine().outQueue = 0;
  EXPECT_EQ(Write("flows"), 5u);
}

// The break holds the line for BreakDuration, at most a second.
TEST_F(SerialFakeLineTest, BreakIsHeldForItsDuration) {
  struct Row {
    int32_t duration;
    DWORD held;
  };
  Connect();
  for (const Row row : {Row{100, 100}, Row{300, 300}, Row{1000, 1000}, Row{5000, 1000}, Row{65536 + 10, 10}}) {
    SCOPED_TRACE(row.duration);
    FakeLine().actions.clear();
    Properties().BreakDuration = row.duration;
    const DWORD start = clock_.now;
    EXPECT_EQ(CmSendBreak(handle_, 0, 0, 0), TE_OK);
    const std::vector<std::string> expected = {"break on @" + std::to_string(start),
                                               "break off @" + std::to_string(DWORD(start + row.held))};
    EXPECT_EQ(FakeLine().actions, expected);
  }
}

TEST_F(SerialFakeLineTest, UnlockRaisesRtsAndSendsXon) {
  struct Row {
    const char* name;
    bool fromHost;
    bool toHost;
    bool rtsFlow;
    std::vector<std::string> actions;
  };
  const Row rows[] = {
      {"defaults", true, false, true, {"RTS on", "send 17"}},
      {"both ways", true, true, false, {"send 17", "resume output"}},
      {"none", false, false, false, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Properties().XonXoffFromHost = row.fromHost;
    Properties().XonXoffToHost = row.toHost;
    Properties().InRTSFlow = row.rtsFlow;
    Properties().XONChar = 0x05;
    Apply();
    Connect();
    FakeLine().actions.clear();
    EXPECT_EQ(CmUnlockFlow(handle_, 0, 0, 0), TE_OK);
    EXPECT_EQ(FakeLine().actions, row.actions);
    ASSERT_EQ(CmDisconnect(handle_), TE_OK);
  }
}

// Closing drops DTR unless the host's flow control or DisableDTR needs it
// kept; then both queues are flushed and the line closed.
TEST_F(SerialFakeLineTest, CloseDropsDtrUnlessTheSettingsKeepIt) {
  struct Row {
    const char* name;
    bool inDtrFlow;
    bool outDsrFlow;
    bool disableDtr;
    std::vector<std::string> actions;
  };
  const Row rows[] = {
      {"defaults", false, false, false, {"DTR off", "flush", "close"}},
      {"InDTRFlow", true, false, false, {"keep modem lines", "flush", "close"}},
      {"OutDSRFlow", false, true, false, {"keep modem lines", "flush", "close"}},
      {"DisableDTR", false, false, true, {"keep modem lines", "flush", "close"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Properties().InDTRFlow = row.inDtrFlow;
    Properties().OutDSRFlow = row.outDsrFlow;
    Properties().DisableDTR = row.disableDtr;
    Apply();
    Connect();
    FakeLine().actions.clear();
    EXPECT_EQ(CmDisconnect(handle_), TE_OK);
    EXPECT_EQ(FakeLine().actions, row.actions);
    EXPECT_EQ(ConnectState(handle_), 0);
  }
}

// The open's dump: the flow marks from the receive buffer and the rate,
// and every field of the line settings.
TEST_F(SerialFakeLineTest, OpenDumpShowsTheFlowMarks) {
  TraceAt(5);
  Connect();
  const std::string log = DebugLog();
  EXPECT_TRUE(Contains(log, "CommsSession::connect_IO ():\n- About to try to connect\n")) << log;
  EXPECT_TRUE(Contains(log, "with 2048 byte receive buffer, 2048 byte send buffer, LoFlowMark 682, HiFlowMark 1543\n"))
      << log;
  EXPECT_TRUE(Contains(log, "WinDCB settings:\n       DCBlength          = 28\n       BaudRate           = 9600\n"))
      << log;
  EXPECT_TRUE(Contains(log, "       XonLim             = 682\n       XoffLim            = 505\n")) << log;
  EXPECT_TRUE(Contains(log, "       wReserved1         = 0\n")) << log;
  EXPECT_EQ(FakeLine().configured.XonLim, 682);
  EXPECT_EQ(FakeLine().configured.XoffLim, 505);
  ASSERT_EQ(CmDisconnect(handle_), TE_OK);
  EXPECT_TRUE(Contains(DebugLog(), "DISCONNECT returns OK\n")) << DebugLog();
}

TEST_F(SerialFakeLineTest, FlowMarksSetByHandAreTaken) {
  Properties().LoFlowMark = 100;
  Properties().HiFlowMark = 300;
  Properties().Baudrate = 9;
  Apply();
  Connect();
  EXPECT_EQ(FakeLine().configured.XonLim, 100);
  EXPECT_EQ(FakeLine().configured.XoffLim, 300);
  EXPECT_EQ(FakeLine().configured.BaudRate, 115200u);
}

// A line the driver will not set up as asked is closed again, and the user
// learns why where the module knows it.
TEST_F(SerialFakeLineTest, RefusedLineSettingsRefuseTheConnect) {
  struct Row {
    Configured result;
    const char* shown;
  };
  for (const Row row : {Row{Configured::kUnsupportedSpeed, "Unsupport baud rate\n"},
                        Row{Configured::kRefused, "Cannot connect\n"}}) {
    SCOPED_TRACE(row.shown);
    ResetFakeLine();
    kernel_.shownMessages.clear();
    FakeLine().configureResult = row.result;
    EXPECT_EQ(CmConnect(handle_, 0, 0, 0), TE_FAIL);
    EXPECT_EQ(ShownErrors(), row.shown);
    EXPECT_EQ(FakeLine().closed, 1);
    EXPECT_EQ(ConnectState(handle_), 0);
  }
  ResetFakeLine();
  Connect();
}

// A break the line refuses fails the call and ends the connection.
TEST_F(SerialFakeLineTest, FailedBreakEndsTheConnection) {
  Connect();
  FakeLine().breakFails = true;
  EXPECT_EQ(CmSendBreak(handle_, 0, 0, 0), TE_FAIL);
  EXPECT_EQ(ql::LastConnectErrorText(), u"Undefined error");
  EXPECT_EQ(ConnectState(handle_), 0);
  EXPECT_EQ(FakeLine().closed, 1);
}

TEST_F(SerialFakeLineTest, UnusableBufferSizesRefuseTheConnect) {
  Properties().SendBufSize = 0;
  Apply();
  EXPECT_EQ(CmConnect(handle_, 0, 0, 0), TE_FAIL);
  EXPECT_EQ(ShownErrors(), "Cannot connect\n");
  EXPECT_EQ(FakeLine().closed, 1) << "the line opened is closed again";
}

// At most 20 ports are open in a process; a port comes free at disconnect.
TEST_F(SerialFakeLineTest, TwentyFirstConnectIsRefused) {
  std::vector<void*> sessions;
  for (size_t i = 0; i < kPortCount; ++i) {
    void* session = OpenSession();
    ASSERT_EQ(CmConnect(session, 0, 0, 0), TE_OK) << i;
    sessions.push_back(session);
  }
  EXPECT_EQ(Session().connect_IO(), Communication::kNoChannel);
  EXPECT_EQ(FakeLine().opened, static_cast<int>(kPortCount)) << "without a free entry no line is opened";
  EXPECT_EQ(CmConnect(handle_, 0, 0, 0), TE_FAIL);
  EXPECT_EQ(ShownErrors(), "Cannot connect\n");
  EXPECT_EQ(ConnectState(handle_), 0);
  ASSERT_EQ(CmDisconnect(sessions[7]), TE_OK);
  EXPECT_EQ(CmConnect(handle_, 0, 0, 0), TE_OK);
  EXPECT_EQ(Session().Channel(), 7) << "the lowest free entry";
}

TEST_F(SerialFakeLineTest, TransfersOfAnIdleSessionFindNoPort) {
  uint32_t count = 10;
  EXPECT_EQ(Session().read_block_IO(Session().IoBuffer(), count), COMM_DEVICE_ERROR);
  EXPECT_EQ(Session().send_break_IO(), COMM_DEVICE_ERROR);
  EXPECT_EQ(Session().unlock_IO(), COMM_DEVICE_ERROR);
  EXPECT_EQ(Session().disconnect_IO(true), COMM_DEVICE_ERROR);
  EXPECT_EQ(ql::LastConnectErrorText(), u"Invalid Handle on Disconnect");
}

}  // namespace

}  // namespace ql::serial::test
