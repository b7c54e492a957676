// The session's auxiliary port on a pseudo-terminal standing for it: print
// data reach the far end, the line settings reach the driver, input is
// collected and the far end's going is the device's end, and names that
// are no terminal are refused.
#include "emulbase/apmservice.h"

#include <termios.h>

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "testing/emulationharness.h"
#include "testing/ptypair.h"
#include "testing/temphome.h"
#include "text/utf16.h"
#include "textloademulation.h"

namespace ql::emulbase::test {
namespace {

using Clock = std::chrono::steady_clock;

// Members are built in this order and destroyed in reverse, so the port goes before the
// pseudo-terminal and the session it was built from.
class ApmServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(pty.Opened());
    port.SetPortName(Utf8ToUtf16(pty.SlavePath()));
  }
  // Reads until the count is known or the time has passed.
  int32_t ReadUntil(char16_t* buffer, size_t room, bool wantEnd) {
    // The deadline turns a stalled line into a failed assertion: after 60 seconds the last result
    // is returned as it stands, even 0.
    const auto deadline = Clock::now() + std::chrono::seconds(60);
    for (;;) {
      const int32_t got = port.Read(buffer, room);
      // With wantEnd, zeros and arriving data are passed over until a negative result. Without it
      // the first non-zero result returns, an error included.
      if ((wantEnd ? got < 0 : got != 0) || Clock::now() > deadline) return got;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }

  testing::EmulationHarness host{TextLoadDescriptor()};
  testing::PtyPair pty;
  ApmService port{host.Session()};
};

TEST_F(ApmServiceTest, PrintDataReachTheFarEndAsBytes) {
  const std::u16string text = u"print\r\n\u00e9";
  // Write answers 1 for success, not the eight characters taken.
  ASSERT_EQ(port.Write(text.data(), text.size()), 1);
  std::string received;
  // U+00E9 leaves as the single byte 0xE9, not as its two UTF-8 bytes.
  ASSERT_TRUE(pty.ReceiveUntil(received, "\xe9"));
  EXPECT_EQ(received, "print\r\n\xe9");
  EXPECT_TRUE(port.PortOpen());
}

TEST_F(ApmServiceTest, TheLineSettingsReachTheDriver) {
  // 4000 is 800 away from 4800 but 1600 away from 2400, so 4800 is expected.
  port.SetLine(4000, 7, 2, u'E', 0, 0);
  const std::u16string text = u"x";
  ASSERT_EQ(port.Write(text.data(), text.size()), 1);
  testing::PtyPair::LineSettings line = pty.SlaveSettings();
  EXPECT_EQ(line.outputSpeed, 4800u) << "the nearest supported rate";
  EXPECT_NE(line.cflag & CSTOPB, 0u);
  EXPECT_EQ(line.iflag & IXON, 0u);
  // Data bits and parity are read from the port's own record, as a Linux pseudo-terminal forces
  // eight bits without parity.
  EXPECT_EQ(port.Line().ByteSize, 7);
  EXPECT_EQ(port.Line().Parity, serial::kParityEven);
  // An open port takes a change at once; unchanged values stay.
  port.SetLine(ApmService::kUnchanged, ApmService::kUnchanged, 1, u'Q', ApmService::kUnchanged, 1);
  // The settings are a snapshot, so they are fetched again after the change.
  line = pty.SlaveSettings();
  EXPECT_EQ(line.outputSpeed, 4800u);
  EXPECT_EQ(line.cflag & CSTOPB, 0u);
  EXPECT_NE(line.iflag & IXON, 0u);
  EXPECT_EQ(port.Line().Parity, serial::kParityOdd) << "any other letter is odd";
}

TEST_F(ApmServiceTest, InputIsCollectedAndTheFarEndsGoingIsTheEnd) {
  char16_t buffer[64] = {};
  EXPECT_EQ(port.Read(buffer, 64), 0) << "nothing before reading starts";
  port.StartReading();
  EXPECT_EQ(port.Read(buffer, 64), 0);
  // The literal is split because \x02 would otherwise take the letters a, b and c as further hex
  // digits.
  ASSERT_TRUE(pty.Send(std::string("\x02" "abc\xff", 5)));
  ASSERT_EQ(ReadUntil(buffer, 3, false), 3) << "at most the room";
  EXPECT_EQ(std::u16string(buffer, 3), u"\x02" "ab");
  // The two bytes that did not fit the room of 3 wait for the next read.
  ASSERT_EQ(ReadUntil(buffer, 64, false), 2);
  EXPECT_EQ(std::u16string(buffer, 2), u"c\u00ff") << "each byte widened";
  pty.CloseMaster();
  EXPECT_EQ(ReadUntil(buffer, 64, true), -1);
}

TEST(ApmServicePorts, NamesThatAreNoTerminalAreRefused) {
  testing::TempHome home;
  const std::string file = home.WriteFile("plain.txt", "untouched");
  testing::EmulationHarness host{TextLoadDescriptor()};
  const std::u16string text = u"data";
  // In turn a plain file, a port number of 0, an empty name and a path where nothing exists.
  for (const std::u16string& name : {Utf8ToUtf16(file), std::u16string(u"COM0"), std::u16string(),
                                     Utf8ToUtf16(home.Path("missing"))}) {
    SCOPED_TRACE(Utf16ToUtf8(name));
    ApmService port{host.Session()};
    port.SetPortName(name);
    EXPECT_EQ(port.Write(text.data(), text.size()), -1);
    EXPECT_FALSE(port.PortOpen());
    port.StartReading();
    char16_t buffer[8];
    // A refused port reads as -1 even after StartReading, unlike the 0 of a port that is merely
    // idle.
    EXPECT_EQ(port.Read(buffer, 8), -1);
  }
  // The refused write must not have reached the plain file.
  EXPECT_EQ(testing::TempHome::ReadFile(file), "untouched");
}

}  // namespace
}  // namespace ql::emulbase::test
