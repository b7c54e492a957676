/*
 * Exercises the critical section calls from several threads: recursive entry, entry with a
 * timeout, a leave by a thread that is not the owner, and mutual exclusion under load. The tests
 * share a fixture that sets up a fresh section for each one and probes it from a second thread. A
 * test must have left the section completely by its end, since the fixture then deletes it.
 */
#include "platform/critsec.h"

#include <gtest/gtest.h>

#include <chrono>
#include <latch>
#include <thread>
#include <vector>

namespace ql::platform::test {

namespace {

class CritSecTest : public ::testing::Test {
 protected:
  void SetUp() override { InitializeCriticalSection(&cs_); }
  void TearDown() override { DeleteCriticalSection(&cs_); }

  // Whether another thread can enter the section right now (it leaves again
  // when it could).
  bool OtherThreadCanEnter() {
    bool entered = false;
    // The probe needs its own thread because the owner can enter again at will. It does not block,
    // so the join returns even while the section is held.
    std::thread other([&] {
      entered = TryEnterCriticalSection(&cs_) != FALSE;
      if (entered) LeaveCriticalSection(&cs_);
    });
    other.join();
    return entered;
  }

  CRITICAL_SECTION cs_{};
};

TEST_F(CritSecTest, OwnerEntersRecursivelyAndReleasesAfterTheLastLeave) {
  EnterCriticalSection(&cs_);
  EnterCriticalSection(&cs_);
  EXPECT_TRUE(TryEnterCriticalSection(&cs_));
  EXPECT_FALSE(OtherThreadCanEnter());
  // Two enters and one successful try make a depth of three; after these two leaves one entry
  // remains and others stay locked out.
  LeaveCriticalSection(&cs_);
  LeaveCriticalSection(&cs_);
  EXPECT_FALSE(OtherThreadCanEnter());
  LeaveCriticalSection(&cs_);
  EXPECT_TRUE(OtherThreadCanEnter());
}

TEST_F(CritSecTest, TimedTryEnterGivesUpAfterTheTimeout) {
  EnterCriticalSection(&cs_);
  bool entered = true;
  std::chrono::steady_clock::duration waited{};
  std::thread other([&] {
    const auto start = std::chrono::steady_clock::now();
    entered = ql::TryEnterCriticalSectionFor(&cs_, 50) != FALSE;
    waited = std::chrono::steady_clock::now() - start;
  });
  other.join();
  LeaveCriticalSection(&cs_);
  EXPECT_FALSE(entered);
  EXPECT_GE(waited, std::chrono::milliseconds(50));
}

TEST_F(CritSecTest, TimedTryEnterSucceedsWhenTheOwnerLeavesDuringTheWait) {
  std::latch held(1);
  std::latch waiting(1);
  std::thread owner([&] {
    EnterCriticalSection(&cs_);
    held.count_down();
    waiting.wait();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    LeaveCriticalSection(&cs_);
  });
  held.wait();
  // Released just before the timed entry, so the owner's 20 ms pause is likely to fall inside the
  // wait.
  waiting.count_down();
  EXPECT_TRUE(ql::TryEnterCriticalSectionFor(&cs_, 60000));
  owner.join();
  LeaveCriticalSection(&cs_);
}

TEST_F(CritSecTest, LeaveByAThreadThatDoesNotOwnTheSectionIsRefused) {
  EnterCriticalSection(&cs_);
  std::thread intruder([&] { LeaveCriticalSection(&cs_); });
  intruder.join();
  EXPECT_FALSE(OtherThreadCanEnter());
  LeaveCriticalSection(&cs_);
  EXPECT_TRUE(OtherThreadCanEnter());
}

TEST_F(CritSecTest, ExcludesOtherThreads) {
  constexpr int kThreads = 4;
  constexpr int kRounds = 20000;
  long counter = 0;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&] {
      for (int i = 0; i < kRounds; ++i) {
        EnterCriticalSection(&cs_);
        // A plain read and write on a non-atomic counter: if two threads were inside at once,
        // updates could be lost and the total would miss 4 * 20000 = 80000.
        counter = counter + 1;
        LeaveCriticalSection(&cs_);
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(counter, long{kThreads} * kRounds);
}

}  // namespace

}  // namespace ql::platform::test
