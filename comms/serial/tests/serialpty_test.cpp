// The serial module on real lines: a pseudo-terminal's slave is the port,
// its master the host. Bytes in both directions, the line settings as the
// driver holds them, XON/XOFF from the host, the port kept to one session,
// and devices that are no terminal refused.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <termios.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "commsbase/cmexports.h"
#include "commsbase/commscodes.h"
#include "framework/kernelerrors.h"
#include "serialtesting.h"
#include "testing/ptypair.h"
#include "text/utf16.h"

namespace ql::serial::test {

namespace {

using ql::testing::PtyPair;
using WallClock = std::chrono::steady_clock;

class SerialPtyTest : public SerialTest {
 protected:
  void SetUp() override {
    SerialTest::SetUp();
    ASSERT_TRUE(pty_.Opened());
    Properties().ComPort = ql::Utf8ToUtf16(pty_.SlavePath());
  }
  void Connect() {
    Apply();
    ASSERT_EQ(CmConnect(handle_, 0, 0, 0), TE_OK) << ShownErrors();
    ASSERT_EQ(ConnectState(handle_), 1);
  }
  // Reads until the received bytes hold the text; false after a minute.
  bool ReadUntil(std::string& received, const std::string& text) {
    const auto giveUp = WallClock::now() + std::chrono::seconds(60);
    while (received.find(text) == std::string::npos) {
      if (Read(received) != TE_OK || WallClock::now() > giveUp) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
  }

  PtyPair pty_;
};

TEST_F(SerialPtyTest, BytesTravelBothWays) {
  Connect();
  ASSERT_TRUE(pty_.Send("login: \x01\x7F\r\n"));
  std::string received;
  EXPECT_TRUE(ReadUntil(received, "login: \x01\x7F\r\n")) << received;
  EXPECT_EQ(Write("guest\r"), 6u);
  std::string host;
  EXPECT_TRUE(pty_.ReceiveUntil(host, "guest\r")) << host;
  EXPECT_EQ(host, "guest\r") << "raw: no echo, no translation";
}

TEST_F(SerialPtyTest, NothingQueuedAnswersNoDataWithCountZero) {
  Connect();
  uint32_t count = CommsSession::kMaxBlock;
  EXPECT_EQ(Session().read_block_IO(Session().IoBuffer(), count), COMM_NO_DATA);
  EXPECT_EQ(count, 0u);
  std::string received;
  EXPECT_EQ(Read(received), TE_OK);
  EXPECT_EQ(received, "");
  EXPECT_EQ(ConnectState(handle_), 1);
}

// The settings as the driver holds them after the connect, read through
// the test's own descriptor of the slave. A pseudo-terminal always runs 8
// bits without parity (it clears PARENB and sets CS8 whatever it is asked),
// so the size and the parity switch are shown by the termios mapping's own
// test; the parity kind (PARODD, CMSPAR) and all else it keeps.
TEST_F(SerialPtyTest, LineSettingsReachTheDriver) {
  struct Row {
    const char* name;
    int32_t baudIndex;
    int32_t parity;
    int32_t byteSize;
    int32_t stopBits;
    bool fromHost;
    bool toHost;
    bool ctsFlow;
    bool ignoreDcd;
    uint32_t speed;
    tcflag_t parityKind;
  };
  const Row rows[] = {
      {"defaults", 5, kParityNone, 8, kOneStopBit, true, false, false, false, 9600, 0},
      {"7E2 both ways", 9, kParityEven, 7, kTwoStopBits, true, true, false, false, 115200, 0},
      {"odd, to host only", 0, kParityOdd, 8, kOneStopBit, false, true, true, false, 300, PARODD},
      {"mark, 1.5 stop", 10, kParityMark, 6, kOne5StopBits, false, false, false, true, 128000, PARODD | CMSPAR},
      {"space", 11, kParitySpace, 5, kOneStopBit, true, false, true, true, 256000, CMSPAR},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TSerialPropertiesEx& p = Properties();
    p.Baudrate = row.baudIndex;
    p.Parity = row.parity;
    p.ByteSize = row.byteSize;
    p.StopBits = row.stopBits;
    p.XonXoffFromHost = row.fromHost;
    p.XonXoffToHost = row.toHost;
    p.OutCTSFlow = row.ctsFlow;
    p.IgnoreDCD = row.ignoreDcd;
    p.XONChar = 0x11;
    p.XOFFChar = 0x13;
    Connect();
    const PtyPair::LineSettings line = pty_.SlaveSettings();
    EXPECT_EQ(line.outputSpeed, row.speed);
    EXPECT_EQ(line.cflag & (PARODD | CMSPAR), row.parityKind);
    EXPECT_EQ((line.cflag & CSTOPB) != 0, row.stopBits != kOneStopBit);
    EXPECT_EQ((line.iflag & IXOFF) != 0, row.fromHost);
    EXPECT_EQ((line.iflag & IXON) != 0, row.toHost);
    EXPECT_EQ((line.cflag & CRTSCTS) != 0, row.ctsFlow);
    EXPECT_EQ((line.cflag & CLOCAL) != 0, row.ignoreDcd);
    EXPECT_EQ(line.cflag & CREAD, tcflag_t{CREAD});
    EXPECT_EQ(line.lflag & (ICANON | ECHO | ISIG | IEXTEN), 0u) << "raw";
    EXPECT_EQ(line.oflag & OPOST, 0u) << "raw";
    EXPECT_EQ(line.iflag & (ICRNL | INLCR | IGNCR | ISTRIP | INPCK), 0u) << "raw";
    EXPECT_EQ(line.min, 0);
    EXPECT_EQ(line.time, 0);
    EXPECT_EQ(line.start, 0x11);
    EXPECT_EQ(line.stop, 0x13);
    ASSERT_EQ(CmDisconnect(handle_), TE_OK);
  }
}

TEST_F(SerialPtyTest, StartAndStopCharactersComeFromTheSettings) {
  Properties().XONChar = 0x05;
  Properties().XOFFChar = 0x06;
  Connect();
  EXPECT_EQ(pty_.SlaveSettings().start, 0x05);
  EXPECT_EQ(pty_.SlaveSettings().stop, 0x06);
}

TEST_F(SerialPtyTest, FourBitBytesAreRefused) {
  Properties().ByteSize = 4;
  Apply();
  EXPECT_EQ(CmConnect(handle_, 0, 0, 0), TE_FAIL);
  EXPECT_EQ(ShownErrors(), "Cannot connect\n");
  EXPECT_EQ(ConnectState(handle_), 0);
  Properties().ByteSize = 8;
  Connect();
}

// The host's XOFF holds the output without ending the session, and its XON
// lets it flow again.
TEST_F(SerialPtyTest, XoffFromTheHostHoldsTheOutputAndXonReleasesIt) {
  Properties().XonXoffToHost = true;
  Connect();
  ASSERT_TRUE(pty_.Send("\x13"));
  std::string host;
  const std::string chunk(100, 'o');
  const auto giveUp = WallClock::now() + std::chrono::seconds(60);
  // The driver takes the XOFF in a moment; until then bytes still go, and
  // the host takes them, so only the XOFF can hold the output.
  while (Write(chunk) > 0) {
    pty_.ReceiveNow(host);
    ASSERT_LT(WallClock::now(), giveUp) << "the output was never held";
  }
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Write(chunk), 0u);
  EXPECT_EQ(ConnectState(handle_), 1) << "a held line does not end the session";
  EXPECT_EQ(kernel_.States(), std::vector<WPARAM>{1});
  EXPECT_EQ(ShownErrors(), "");
  ASSERT_TRUE(pty_.Send("\x11"));
  const auto again = WallClock::now() + std::chrono::seconds(60);
  uint64_t written = 0;
  while ((written = Write("FLOWING")) == 0) {
    ASSERT_LT(WallClock::now(), again) << "the output never flowed again";
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  EXPECT_EQ(written, 7u);
  EXPECT_TRUE(pty_.ReceiveUntil(host, "FLOWING"));
  EXPECT_EQ(host.find('\x13'), std::string::npos);
}

TEST_F(SerialPtyTest, SecondConnectToTheSamePortIsRefused) {
  Connect();
  void* other = OpenSession();
  SessionOf(other).Properties().ComPort = Properties().ComPort;
  SessionOf(other).GroupAfterSet();
  EXPECT_EQ(CmConnect(other, 0, 0, 0), TE_FAIL);
  EXPECT_EQ(ShownErrors(), "Cannot connect\n");
  ASSERT_EQ(CmDisconnect(handle_), TE_OK);
  EXPECT_EQ(CmConnect(other, 0, 0, 0), TE_OK) << "the port is free again";
}

// The twenty ports a process may hold, on twenty lines.
TEST_F(SerialPtyTest, TwentyFirstConnectAnswers255AndCannotConnect) {
  std::vector<std::unique_ptr<PtyPair>> lines;
  for (size_t i = 0; i < kPortCount; ++i) {
    lines.push_back(std::make_unique<PtyPair>());
    ASSERT_TRUE(lines.back()->Opened());
    void* session = OpenSession();
    SessionOf(session).Properties().ComPort = ql::Utf8ToUtf16(lines.back()->SlavePath());
    SessionOf(session).GroupAfterSet();
    ASSERT_EQ(CmConnect(session, 0, 0, 0), TE_OK) << i << ShownErrors();
  }
  Apply();
  EXPECT_EQ(Session().connect_IO(), 255);
  EXPECT_EQ(CmConnect(handle_, 0, 0, 0), TE_FAIL);
  EXPECT_EQ(ShownErrors(), "Cannot connect\n");
  ASSERT_TRUE(lines[3]->Send("still here"));
  std::string received;
  const auto giveUp = WallClock::now() + std::chrono::seconds(60);
  while (received.find("still here") == std::string::npos && WallClock::now() < giveUp) Read(received, others_[3]);
  EXPECT_EQ(received, "still here") << "the open ports work on";
}

// A configuration cannot make the module write into a file that is no
// terminal, nor create one.
TEST_F(SerialPtyTest, DevicesThatAreNoTerminalAreRefused) {
  const std::string file = Home().WriteFile("notes.txt", "keep me\n");
  const std::string missing = Home().Path("nothing-here");
  struct Row {
    std::string port;
    std::string shown;
  };
  const Row rows[] = {
      {file, "Invalid device\n"},
      {Home().Root(), "Cannot connect\n"},
      {missing, "Cannot connect\n"},
      {"COM0", "Invalid device\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.port);
    kernel_.shownMessages.clear();
    Properties().ComPort = ql::Utf8ToUtf16(row.port);
    Apply();
    EXPECT_EQ(CmConnect(handle_, 0, 0, 0), TE_FAIL);
    EXPECT_EQ(ShownErrors(), row.shown);
    EXPECT_EQ(ConnectState(handle_), 0);
  }
  EXPECT_EQ(ql::testing::TempHome::ReadFile(file), "keep me\n");
  struct stat status {};
  EXPECT_NE(stat(missing.c_str(), &status), 0) << "nothing is created";
}

// When the host's end goes, the line hangs up and the connection ends.
TEST_F(SerialPtyTest, TheHostHangingUpEndsTheConnection) {
  Connect();
  pty_.CloseMaster();
  std::string received;
  const auto giveUp = WallClock::now() + std::chrono::seconds(60);
  int32_t result = TE_OK;
  while ((result = Read(received)) == TE_OK && WallClock::now() < giveUp) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  EXPECT_EQ(result, TE_COMMS_NOTCONNECTED);
  EXPECT_EQ(ConnectState(handle_), 0);
  EXPECT_EQ(kernel_.States().back(), 0u);
}

}  // namespace

}  // namespace ql::serial::test
