/*
 * Draws session numbers and compares them with the counter in the registry and with the life of a
 * named mutex. A number normally comes with a mutex handle that the test closes itself: while any
 * handle is open the next allocation counts on, and once all are closed numbering restarts at 1.
 * The stored value is the next number to hand out, so after 1 and 2 it reads 3.
 */
#include "session/sessionnumber.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/errors.h"
#include "platform/registry.h"
#include "platform/sync.h"
#include "testing/temphome.h"

namespace ql::session::test {

namespace {

constexpr const char16_t* kMutexName = u"QuillonV4-sid-2984779kfieuyr";

// Reads the registry directly, so the counter is checked without the code under test. The DWORD is
// widened to 64 bits, which keeps -1 for a missing key or value apart from every stored number.
int64_t StoredCounter() {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, u"Software\\Corvane\\Quillon4\\Volatile", 0, KEY_READ, &key) != ERROR_SUCCESS)
    return -1;
  DWORD value = 0;
  DWORD size = sizeof value;
  const LONG result = RegQueryValueExW(key, u"SessionId", nullptr, nullptr, reinterpret_cast<BYTE*>(&value), &size);
  RegCloseKey(key);
  return result == ERROR_SUCCESS ? static_cast<int64_t>(value) : -1;
}

using SessionNumberTest = ql::testing::TempHomeTest;

TEST_F(SessionNumberTest, NumbersCountWhileAnySessionHoldsTheMutex) {
  const ql::SessionNumber first = ql::AllocateSessionNumber();
  const ql::SessionNumber second = ql::AllocateSessionNumber();
  EXPECT_EQ(first.number, 1);
  EXPECT_EQ(second.number, 2);
  EXPECT_EQ(StoredCounter(), 3);
  ASSERT_NE(first.mutex, nullptr);

  CloseHandle(first.mutex);
  const ql::SessionNumber third = ql::AllocateSessionNumber();
  EXPECT_EQ(third.number, 3) << "the second still holds the mutex";
  CloseHandle(second.mutex);
  CloseHandle(third.mutex);

  const ql::SessionNumber again = ql::AllocateSessionNumber();
  EXPECT_EQ(again.number, 1) << "nobody held it: numbering starts again";
  EXPECT_EQ(StoredCounter(), 2);
  CloseHandle(again.mutex);
}

TEST_F(SessionNumberTest, MutexHeldTooLongGivesOneAndLeavesTheCounter) {
  const ql::SessionNumber first = ql::AllocateSessionNumber();
  ASSERT_EQ(first.number, 1);
  HANDLE held = nullptr;
  // The handle outlives the thread, so the mutex object stays in existence after its owner ends
  // without releasing it.
  std::thread owner([&] {
    held = CreateMutexW(nullptr, FALSE, kMutexName);
    WaitForSingleObject(held, INFINITE);
  });
  owner.join();  // the thread ended owning it: abandoned

  // An abandoned mutex is taken all the same.
  const ql::SessionNumber second = ql::AllocateSessionNumber();
  EXPECT_EQ(second.number, 2);

  std::thread blocker;
  std::atomic<bool> taken{false};
  HANDLE blockerHandle = CreateMutexW(nullptr, FALSE, kMutexName);
  std::atomic<bool> release{false};
  // A second thread has to own the mutex: Windows lets the owning thread take its own mutex again,
  // so a wait on this thread would not time out.
  blocker = std::thread([&] {
    taken = WaitForSingleObject(blockerHandle, INFINITE) == WAIT_OBJECT_0;
    while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ReleaseMutex(blockerHandle);
  });
  while (!taken) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  const ql::SessionNumber timedOut = ql::AllocateSessionNumber(50);
  EXPECT_EQ(timedOut.number, 1);
  EXPECT_EQ(StoredCounter(), 3) << "untouched";
  // The checks before this are EXPECT, not ASSERT, so the thread is released and joined even when
  // they fail; destroying a joinable std::thread ends the process.
  release = true;
  blocker.join();

  for (HANDLE handle : {first.mutex, second.mutex, timedOut.mutex, held, blockerHandle}) CloseHandle(handle);
}

TEST_F(SessionNumberTest, CounterWithoutRegistryIsZero) {
  // A runtime directory others may enter holds no volatile keys.
  Home().WriteFile("open/.keep", "");
  chmod(Home().Path("open").c_str(), 0755);
  Home().SetVariable("XDG_RUNTIME_DIR", Home().Path("open"));
  EXPECT_EQ(ql::BumpSessionCounter(true), 0);
  const ql::SessionNumber number = ql::AllocateSessionNumber();
  EXPECT_EQ(number.number, 1) << "no mutex either";
  EXPECT_EQ(number.mutex, nullptr);
}

TEST_F(SessionNumberTest, CounterReadsOnFromTheStoredValue) {
  // True starts over: it returns 1 and stores 2, and the next call with false returns that 2 and
  // stores 3.
  EXPECT_EQ(ql::BumpSessionCounter(true), 1);
  EXPECT_EQ(ql::BumpSessionCounter(false), 2);
  EXPECT_EQ(ql::BumpSessionCounter(false), 3);
  EXPECT_EQ(ql::BumpSessionCounter(true), 1) << "a reset ignores the stored value";
  EXPECT_EQ(StoredCounter(), 2);
}

}  // namespace

}  // namespace ql::session::test
