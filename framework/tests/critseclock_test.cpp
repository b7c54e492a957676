/*
 * Exercises a scoped lock over a critical section: the lines it traces, how it counts its entries,
 * and its warnings during a long wait. A recording log stands in for the real one and is reached
 * through a pointer to a pointer, so it can be set after the section is made. Because critical
 * sections are recursive, whether one is free is asked from another thread. The timing tests let a
 * helper thread hold the section while the test thread waits for it.
 */
#include "framework/critseclock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/ticks.h"

namespace ql::framework::test {

namespace {

// A trace log that records what it is given and emits up to a verbosity.
class RecordingTrace : public TTraceOutput {
 public:
  // The defaulted comparison lets a test compare the whole recorded list at once, order and number
  // of lines included.
  struct Line {
    int level;
    int group;
    std::u16string text;
    bool operator==(const Line&) const = default;
  };

  // The default of 9 lets the routine locking lines through, which have level 9; a verbosity of 2
  // keeps only the long wait warning.
  explicit RecordingTrace(int verbosity = 9) : verbosity_(verbosity) {}

  bool IsEnabled(int level, int /*group*/) override { return level <= verbosity_; }

  void PrintText(int level, int group, std::u16string_view text) override {
    std::lock_guard<std::mutex> guard(mutex_);
    // The view is copied into a string of its own, since a view does not keep its characters alive
    // after the call.
    lines_.push_back({level, group, std::u16string(text)});
  }

  // Returns a copy made under the mutex, so the caller reads it without holding the lock.
  std::vector<Line> Lines() {
    std::lock_guard<std::mutex> guard(mutex_);
    return lines_;
  }

 private:
  int verbosity_;
  std::mutex mutex_;
  std::vector<Line> lines_;
};

const RecordingTrace::Line kLocking{9, 17, u"Waiter: Locking critical section."};
const RecordingTrace::Line kLongWait{2, 17, u"Waiter: long wait for lock - potential deadlock."};
const RecordingTrace::Line kLocked{9, 17, u"Waiter: Critical section locked."};

// True when another thread can take the section right now (and leaves it).
bool FreeForOtherThreads(TracedCriticalSection& section) {
  // The attempt needs a thread of its own: on the thread that already holds the section it would
  // succeed and prove nothing. get() waits for the result, so the section has been left again
  // before this returns.
  return std::async(std::launch::async, [&section] {
           if (!TryEnterCriticalSection(&section.section)) return false;
           LeaveCriticalSection(&section.section);
           return true;
         }).get();
}

// Holds the section on another thread for `holdMs`, then lets it go; the
// returned future is ready once the section is held.
class Holder {
 public:
  Holder(TracedCriticalSection& section, DWORD holdMs) {
    std::promise<void> held;
    heldFuture_ = held.get_future();
    // The promise can only be moved, so the lambda takes it over and is mutable in order to call
    // set_value() on it.
    thread_ = std::thread([&section, holdMs, held = std::move(held)]() mutable {
      // With a null name the holder traces nothing, which leaves the recorded lines to the waiter
      // alone.
      TCritSecLock lock(&section, nullptr, true);
      held.set_value();
      Sleep(holdMs);
    });
    // Without this wait the test thread could take the section first and never have to wait for
    // it.
    heldFuture_.wait();
  }
  // The thread uses the section by reference, so it must end before the section is destroyed.
  // Tests therefore declare the section before the holder.
  ~Holder() { thread_.join(); }

 private:
  std::future<void> heldFuture_;
  std::thread thread_;
};

TEST(CritSecLock, TracesLockingAndLockedLines) {
  RecordingTrace trace;
  TTraceOutput* log = &trace;
  TracedCriticalSection section(&log);
  {
    TCritSecLock lock(&section, u"Waiter", true);
    EXPECT_TRUE(lock.CanTrace());
  }
  // Read after the lock's scope has ended, so it also shows that leaving the section adds no line.
  EXPECT_EQ(trace.Lines(), (std::vector<RecordingTrace::Line>{kLocking, kLocked}));
}

TEST(CritSecLock, TracesNothingTheLogWouldDrop) {
  RecordingTrace trace(2);
  TTraceOutput* log = &trace;
  TracedCriticalSection section(&log);
  TCritSecLock lock(&section, u"Waiter", true);
  EXPECT_TRUE(trace.Lines().empty());
}

TEST(CritSecLock, CanTraceNeedsAPlaceALogAndAName) {
  RecordingTrace trace;
  TTraceOutput* log = &trace;
  TTraceOutput* noLog = nullptr;
  TracedCriticalSection traced(&log);
  TracedCriticalSection ownerWithoutLog(&noLog);
  TracedCriticalSection untraced;

  // Each temporary lock is destroyed at the end of its statement, so its section is free again
  // before the next check.
  EXPECT_FALSE(TCritSecLock(&traced, nullptr, true).CanTrace());
  EXPECT_FALSE(TCritSecLock(&ownerWithoutLog, u"Waiter", true).CanTrace());
  EXPECT_FALSE(TCritSecLock(&untraced, u"Waiter", true).CanTrace());
  EXPECT_FALSE(TCritSecLock(u"Waiter", true).CanTrace());
  EXPECT_TRUE(trace.Lines().empty());

  // The owner's log may arrive after the section was made.
  noLog = &trace;
  EXPECT_TRUE(TCritSecLock(&ownerWithoutLog, u"Waiter", false).CanTrace());
}

TEST(CritSecLock, CountsItsOwnEntriesAndLeavesAsOften) {
  TracedCriticalSection section;
  {
    TCritSecLock outer(&section, nullptr, true);
    TCritSecLock inner(&section, nullptr, false);
    inner.Lock();
    inner.Lock();
    EXPECT_FALSE(FreeForOtherThreads(section));
    // Unlock returns the entries this lock held before the call, so two Lock calls give 2, then 1,
    // then 0. The section is still held afterwards through the entry of the outer lock, which the
    // inner one must not give up.
    EXPECT_EQ(inner.Unlock(), 2u);
    EXPECT_EQ(inner.Unlock(), 1u);
    EXPECT_EQ(inner.Unlock(), 0u);  // nothing more to leave
    EXPECT_FALSE(FreeForOtherThreads(section));
    EXPECT_EQ(outer.Unlock(), 1u);
    EXPECT_TRUE(FreeForOtherThreads(section));
    // Takes the section again so that the outer destructor has one entry to leave, while the inner
    // one has none.
    outer.Lock();
  }
  EXPECT_TRUE(FreeForOtherThreads(section));
}

TEST(CritSecLock, DestructorLeavesEveryEntry) {
  TracedCriticalSection section;
  {
    TCritSecLock lock(&section, nullptr, true);
    lock.Lock();
    lock.Lock();
  }
  // One entry from the constructor and two from Lock make three; if the destructor left fewer, the
  // section would stay closed to other threads.
  EXPECT_TRUE(FreeForOtherThreads(section));
}

TEST(CritSecLock, LockWithoutLockNowHoldsNothing) {
  TracedCriticalSection section;
  TCritSecLock lock(&section, nullptr, false);
  EXPECT_TRUE(FreeForOtherThreads(section));
  EXPECT_EQ(lock.Unlock(), 0u);
}

TEST(CritSecLock, OwnedSectionIsUsableAndRecursive) {
  // Without a section argument the lock works on one of its own. The constructor's entry and the
  // Lock call make the count of 2 below.
  TCritSecLock lock(nullptr, true);
  lock.Lock();
  EXPECT_EQ(lock.Unlock(), 2u);
  EXPECT_EQ(lock.Unlock(), 1u);
  lock.Lock();
}

TEST(CritSecLock, WaiterWarnsEvery500MsUntilItGetsTheSection) {
  RecordingTrace trace;
  TTraceOutput* log = &trace;
  TracedCriticalSection section(&log);
  Holder holder(section, 1200);

  TCritSecLock waiter(&section, u"Waiter", true);
  // With a hold of 1200 ms the warnings fall at about 500 and 1000 ms; the next would be due at
  // 1500, after the section was let go.
  EXPECT_EQ(trace.Lines(), (std::vector<RecordingTrace::Line>{kLocking, kLongWait, kLongWait, kLocked}));
}

// The tick offset outlives a test, so it is set back to 0 even when the test fails; later tests
// would otherwise run on shifted time.
class CritSecLockAtWrap : public ::testing::Test {
 protected:
  void TearDown() override { ql::SetTickOffset(0); }
};

TEST_F(CritSecLockAtWrap, LongWaitIsMeasuredAcrossTheWrapOfTheTickCount) {
  // The tick count wraps 300 ms into a wait of 700 ms: one warning, not one
  // per retry.
  ql::SetTickOffset(0);
  // The offset is cleared first because the current count is part of the sum. The shifted count
  // then starts at 0xFFFFFED4, 300 ms before the 32-bit wrap. After 500 ms the low 32 bits read
  // 200, and 200 - 0xFFFFFED4 in unsigned 32-bit arithmetic is still 500.
  ql::SetTickOffset(int64_t{0x100000000} - 300 - static_cast<int64_t>(GetTickCount64()));
  RecordingTrace trace;
  TTraceOutput* log = &trace;
  TracedCriticalSection section(&log);
  Holder holder(section, 700);

  TCritSecLock waiter(&section, u"Waiter", true);
  EXPECT_EQ(trace.Lines(), (std::vector<RecordingTrace::Line>{kLocking, kLongWait, kLocked}));
}

}  // namespace

}  // namespace ql::framework::test
