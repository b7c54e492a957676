// The termios line on a pseudo-terminal: writes within time-outs, the
// line's counts, readiness, and what is no terminal.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/errors.h"
#include "platform/serial.h"
#include "testing/ptypair.h"

namespace ql::serial::test {

namespace {

DCB Settings9600() {
  DCB dcb{};
  dcb.DCBlength = sizeof dcb;
  dcb.BaudRate = 9600;
  dcb.ByteSize = 8;
  dcb.fBinary = 1;
  return dcb;
}

std::unique_ptr<SerialLine> OpenConfigured(const std::string& path) {
  LineOpenResult opened = OpenTermiosLine(path);
  if (!opened.line) return nullptr;
  std::vector<std::string> notes;
  if (opened.line->Configure(Settings9600(), true, notes) != Configured::kOk) return nullptr;
  return std::move(opened.line);
}

TEST(SerialLineIo, WrittenBytesArriveAtTheFarEndAndThePtyCountsAsReady) {
  ql::testing::PtyPair pty;
  ASSERT_TRUE(pty.Opened());
  std::unique_ptr<SerialLine> line = OpenConfigured(pty.SlavePath());
  ASSERT_TRUE(line);
  EXPECT_TRUE(DeviceReady(*line));
  const std::string bytes = "report line\r\n\x0c";
  DWORD written = 0;
  ASSERT_TRUE(WriteFile(*line, bytes.data(), static_cast<DWORD>(bytes.size()), &written, {0, 0, 0, 2, 500}));
  EXPECT_EQ(written, bytes.size());
  std::string received;
  EXPECT_TRUE(pty.ReceiveUntil(received, bytes));
  DWORD errors = 99;
  COMSTAT status{};
  EXPECT_TRUE(ClearCommError(*line, &errors, &status));
  EXPECT_EQ(errors, 0u);
  EXPECT_EQ(status.cbInQue, 0u);
}

TEST(SerialLineIo, AWriteTheFarEndNeverReadsEndsWithinItsTimeOut) {
  ql::testing::PtyPair pty;
  ASSERT_TRUE(pty.Opened());
  std::unique_ptr<SerialLine> line = OpenConfigured(pty.SlavePath());
  ASSERT_TRUE(line);
  // Far more than the pseudo-terminal buffers, and nobody reads it.
  const std::string bytes(4 << 20, 'x');
  DWORD written = 0;
  SetLastError(0);
  EXPECT_FALSE(WriteFile(*line, bytes.data(), static_cast<DWORD>(bytes.size()), &written, {0, 0, 0, 0, 200}));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_TIMEOUT));
  EXPECT_GT(written, 0u);
  EXPECT_LT(written, bytes.size());
}

TEST(SerialLineIo, OnlyTerminalsOpenAndEachForOneHolder) {
  LineOpenResult notTerminal = OpenTermiosLine("/dev/null");
  EXPECT_FALSE(notTerminal.line);
  EXPECT_TRUE(notTerminal.notTerminal);
  LineOpenResult missing = OpenTermiosLine("/dev/no-such-port");
  EXPECT_FALSE(missing.line);
  EXPECT_FALSE(missing.notTerminal);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));

  ql::testing::PtyPair pty;
  ASSERT_TRUE(pty.Opened());
  LineOpenResult first = OpenTermiosLine(pty.SlavePath());
  ASSERT_TRUE(first.line);
  LineOpenResult second = OpenTermiosLine(pty.SlavePath());
  EXPECT_FALSE(second.line);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
}

}  // namespace

}  // namespace ql::serial::test
