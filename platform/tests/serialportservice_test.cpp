// The serial port service on a pseudo-terminal: a block lodged while the
// far end holds the line, dropped by a clearing stop and followed at once
// by a larger one.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "platform/serial.h"
#include "platform/serialportservice.h"
#include "serialtestsettings.h"
#include "testing/ptypair.h"

namespace ql::serial::test {
namespace {

using Clock = std::chrono::steady_clock;

// The far end's XON and XOFF are obeyed, so it can hold the line.
DCB HeldLineSettings() {
  DCB dcb = Settings9600();
  dcb.fOutX = 1;
  dcb.XonChar = 17;
  dcb.XoffChar = 19;
  return dcb;
}

const uint8_t* Bytes(const std::string& text) { return reinterpret_cast<const uint8_t*>(text.data()); }

// Lodges the text as soon as the port takes a block (Write answers 0 until
// then): the port's answer, 0 if it never took it.
int LodgeOnceFree(PortService& port, const std::string& text) {
  const auto deadline = Clock::now() + std::chrono::seconds(60);
  int lodged = 0;
  while ((lodged = port.Write(Bytes(text), text.size())) == 0 && Clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  return lodged;
}

TEST(SerialPortService, ABlockLodgedAfterAClearingStopGoesOutWhole) {
  ql::testing::PtyPair pty;
  ASSERT_TRUE(pty.Opened());
  PortService port;
  ASSERT_TRUE(port.Open(pty.SlavePath(), HeldLineSettings()).opened);
  ASSERT_TRUE(pty.HoldLine());
  const std::string dropped(100, 'a');
  ASSERT_EQ(port.Write(Bytes(dropped), dropped.size()), 1);
  // The thread takes the block into a write the held line keeps waiting.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  port.Stop(true);
  // Larger than the dropped block, so its buffer has to grow.
  const std::string next(4096, 'b');
  ASSERT_EQ(LodgeOnceFree(port, next), 1);
  ASSERT_TRUE(pty.ReleaseLine());
  std::string received;
  ASSERT_TRUE(pty.ReceiveUntil(received, next));
  EXPECT_EQ(received, next) << "the dropped block went nowhere and the next went out whole";
}

TEST(SerialPortService, AnEmptyBlockIsLodgedAndWritesNothing) {
  ql::testing::PtyPair pty;
  ASSERT_TRUE(pty.Opened());
  PortService port;
  ASSERT_TRUE(port.Open(pty.SlavePath(), Settings9600()).opened);
  ASSERT_EQ(port.Write(nullptr, 0), 1);
  const std::string text = "after";
  ASSERT_EQ(LodgeOnceFree(port, text), 1);
  std::string received;
  ASSERT_TRUE(pty.ReceiveUntil(received, text));
  EXPECT_EQ(received, text);
}

}  // namespace
}  // namespace ql::serial::test
