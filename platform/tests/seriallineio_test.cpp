// The termios line on a pseudo-terminal: writes within time-outs, the
// line's counts, readiness, and what is no terminal.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/errors.h"
#include "platform/serial.h"
#include "serialtestsettings.h"
#include "testing/ptypair.h"

namespace ql::serial::test {

namespace {

// Drives the serial line through a pseudo-terminal whose far end the test holds, and once through
// a hand-made line whose descriptor never reports room. This helper opens a path and configures
// the line at 9600, giving null if either step fails, so callers assert on the pointer before they
// dereference it. Write results are judged by the return value, the byte count and GetLastError
// together.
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
  // The last two numbers are the write limit, milliseconds per byte and a constant: for these 14
  // bytes 2 * 14 + 500 = 528 ms.
  ASSERT_TRUE(WriteFile(*line, bytes.data(), static_cast<DWORD>(bytes.size()), &written, {0, 0, 0, 2, 500}));
  EXPECT_EQ(written, bytes.size());
  std::string received;
  EXPECT_TRUE(pty.ReceiveUntil(received, bytes));
  // Starts at a value no clean line reports, so the zero below proves that ClearCommError filled
  // it in.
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
  // Clears the thread's error first, so the time-out code checked below can't be left over from an
  // earlier call.
  SetLastError(0);
  // With a per-byte share of 0 the limit stays 200 ms however long the block is.
  EXPECT_FALSE(WriteFile(*line, bytes.data(), static_cast<DWORD>(bytes.size()), &written, {0, 0, 0, 0, 200}));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_TIMEOUT));
  // The buffers take a first part before the line fills, so a timed-out write still has to report
  // a partial count, above 0 and below 4194304.
  EXPECT_GT(written, 0u);
  EXPECT_LT(written, bytes.size());
}

// A line that makes room without its descriptor ever waking a poll for
// output, as a pseudo-terminal can when its far end reads: full twice,
// then it takes everything.
class UnwakingLine : public SerialLine {
 public:
  UnwakingLine() {
    // A failed pipe leaves -1 in both places: the destructor then closes nothing and the test
    // stops at its descriptor check.
    if (pipe(ends_) != 0) ends_[0] = ends_[1] = -1;
  }
  ~UnwakingLine() override {
    for (const int end : ends_)
      if (end >= 0) close(end);
  }
  Configured Configure(const DCB&, bool, std::vector<std::string>&) override { return Configured::kOk; }
  int64_t Read(uint8_t*, uint32_t) override { return 0; }
  // Answers 0 for "no room now", not an error. A 300-byte write sees 0, 0 and then 300, so it
  // needs three calls to finish.
  int64_t Write(const uint8_t*, uint32_t size) override {
    if (fullTimes_ > 0) {
      --fullTimes_;
      return 0;
    }
    return size;
  }
  bool Status(LineStatus&) override { return true; }
  ModemStatusResult ModemStatus(uint32_t&) override { return ModemStatusResult::kNoModemLines; }
  bool SetBreak(bool) override { return true; }
  bool SetModemLine(ModemLine, bool) override { return true; }
  bool TransmitChar(uint8_t) override { return true; }
  bool ResumeOutput() override { return true; }
  void KeepModemLinesOnClose() override {}
  bool Flush() override { return true; }
  bool Close() override { return true; }
  // The pipe's read end: never ready for output.
  int Descriptor() const override { return ends_[0]; }

 private:
  // Both ends stay open for the object's life; closing the write end would raise a hang-up on the
  // read end and wake a poll.
  int ends_[2];
  std::atomic<int> fullTimes_{2};
};

TEST(SerialLineIo, AWriteWithoutTimeOutsGoesOnWhenTheLineMakesRoomUnannounced) {
  auto line = std::make_shared<UnwakingLine>();
  ASSERT_GE(line->Descriptor(), 0);
  // The promise and the line are shared with the thread, because a detached writer outlives this
  // test's own variables.
  auto done = std::make_shared<std::promise<DWORD>>();
  std::future<DWORD> written = done->get_future();
  std::thread writer([line, done] {
    const std::string bytes(300, 'p');
    DWORD count = 0;
    // All zeros mean no time-out, so only taking the whole block ends the call, and the writer has
    // to retry without being woken.
    WriteFile(*line, bytes.data(), static_cast<DWORD>(bytes.size()), &count, {0, 0, 0, 0, 0});
    done->set_value(count);
  });
  if (written.wait_for(std::chrono::seconds(60)) != std::future_status::ready) {
    // The writer sleeps for good; it keeps what it uses.
    writer.detach();
    FAIL() << "the write never looked at the line again";
  }
  writer.join();
  EXPECT_EQ(written.get(), 300u);
}

TEST(SerialLineIo, OnlyTerminalsOpenAndEachForOneHolder) {
  // This path exists and opens but is no terminal, which the flag tells apart from the missing
  // path below.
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
  // The first result still owns its line here, so the second open meets a port in use.
  LineOpenResult second = OpenTermiosLine(pty.SlavePath());
  EXPECT_FALSE(second.line);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
}

}  // namespace

}  // namespace ql::serial::test
