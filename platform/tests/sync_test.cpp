/*
 * Checks mutexes with the Windows calls, first between threads of this process, then between
 * processes with SyncPeer as the other side. Named mutexes are backed by files in the temporary
 * home's runtime directory, and the peers find the same ones because they inherit the environment.
 * Peers report their progress in lines, and a test reads the expected line before it relies on the
 * peer's state. Handles made through Create() are closed in TearDown, while tests about closing
 * call CreateMutexW directly.
 */
#include "platform/sync.h"

#include <gtest/gtest.h>
#include <poll.h>

#include <filesystem>
#include <string>
#include <thread>

#include "platform/errors.h"
#include "platform/registry.h"
#include "syncpeerprocess.h"
#include "testing/temphome.h"

namespace ql::platform::test {

namespace {

using ql::testing::TempHomeTest;

constexpr char16_t kName[] = u"QuillonTest-mutex";
constexpr char kNarrowName[] = "QuillonTest-mutex";

class MutexTest : public TempHomeTest {
 protected:
  void TearDown() override {
    // The handles are closed before the base class tears down its part.
    for (HANDLE handle : handles_) CloseHandle(handle);
    TempHomeTest::TearDown();
  }

  // A handle closed with the test; the last error as CreateMutexW left it.
  HANDLE Create(BOOL initialOwner, const char16_t* name, DWORD* lastError = nullptr) {
    HANDLE handle = CreateMutexW(nullptr, initialOwner, name);
    // The last error is read before anything else can change it. After a successful call it still
    // tells a new mutex (ERROR_SUCCESS) from an existing one (ERROR_ALREADY_EXISTS).
    const DWORD error = GetLastError();
    EXPECT_NE(handle, nullptr) << "error " << error;
    if (handle) handles_.push_back(handle);
    if (lastError) *lastError = error;
    return handle;
  }

  // What another thread's wait answers.
  static DWORD WaitElsewhere(HANDLE handle, DWORD timeoutMs) {
    DWORD result = 0;
    std::thread([&] { result = WaitForSingleObject(handle, timeoutMs); }).join();
    return result;
  }

 private:
  std::vector<HANDLE> handles_;
};

TEST_F(MutexTest, OneThreadOwnsAMutexAtATimeAndMayTakeItAgain) {
  DWORD error = 0xBAD;
  HANDLE mutex = Create(TRUE, nullptr, &error);
  EXPECT_EQ(error, ERROR_SUCCESS);
  // Ownership is counted. Creation took the mutex once and this wait takes it a second time, so
  // the first release leaves it owned and another thread still times out. The second release frees
  // it, and a third is refused.
  EXPECT_EQ(WaitForSingleObject(mutex, 0), WAIT_OBJECT_0);
  EXPECT_EQ(WaitElsewhere(mutex, 20), WAIT_TIMEOUT);
  EXPECT_TRUE(ReleaseMutex(mutex));
  EXPECT_EQ(WaitElsewhere(mutex, 0), WAIT_TIMEOUT);
  EXPECT_TRUE(ReleaseMutex(mutex));
  EXPECT_FALSE(ReleaseMutex(mutex));
  EXPECT_EQ(GetLastError(), ERROR_NOT_OWNER);

  // A thread that waits gets the mutex once the owner lets it go.
  ASSERT_EQ(WaitForSingleObject(mutex, INFINITE), WAIT_OBJECT_0);
  DWORD waited = 0;
  std::thread waiter([&] {
    waited = WaitForSingleObject(mutex, INFINITE);
    ReleaseMutex(mutex);
  });
  // The pause gives the waiter time to block before the release. The outcome is the same if it
  // starts late.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_TRUE(ReleaseMutex(mutex));
  waiter.join();
  EXPECT_EQ(waited, WAIT_OBJECT_0);
}

TEST_F(MutexTest, OnlyTheOwnerReleases) {
  HANDLE mutex = Create(FALSE, kName);
  EXPECT_FALSE(ReleaseMutex(mutex));
  EXPECT_EQ(GetLastError(), ERROR_NOT_OWNER);
  ASSERT_EQ(WaitForSingleObject(mutex, 0), WAIT_OBJECT_0);
  BOOL releasedElsewhere = TRUE;
  DWORD errorElsewhere = 0;
  std::thread([&] {
    releasedElsewhere = ReleaseMutex(mutex);
    // The last error belongs to the thread that made the call, so it has to be fetched here and
    // not after the join.
    errorElsewhere = GetLastError();
  }).join();
  EXPECT_FALSE(releasedElsewhere);
  EXPECT_EQ(errorElsewhere, ERROR_NOT_OWNER);
  EXPECT_TRUE(ReleaseMutex(mutex));
}

TEST_F(MutexTest, AThreadThatEndsOwningAMutexAbandonsIt) {
  // The cast gives both list elements one type; a bare nullptr beside kName would not compile.
  for (const char16_t* name : {static_cast<const char16_t*>(nullptr), kName}) {
    SCOPED_TRACE(name ? "named" : "unnamed");
    HANDLE mutex = Create(FALSE, name);
    std::thread([&] { EXPECT_EQ(WaitForSingleObject(mutex, 0), WAIT_OBJECT_0); }).join();
    // WAIT_ABANDONED still hands over ownership, so a release follows. It is reported once: the
    // next wait answers WAIT_OBJECT_0.
    EXPECT_EQ(WaitForSingleObject(mutex, 1000), WAIT_ABANDONED);
    EXPECT_TRUE(ReleaseMutex(mutex));
    EXPECT_EQ(WaitForSingleObject(mutex, 0), WAIT_OBJECT_0);
    EXPECT_TRUE(ReleaseMutex(mutex));
  }
}

TEST_F(MutexTest, HandlesOfOneNameShareTheMutex) {
  HANDLE first = CreateMutexW(nullptr, FALSE, kName);
  EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
  HANDLE second = CreateMutexW(nullptr, TRUE, kName);
  EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
  HANDLE opened = OpenMutexW(SYNCHRONIZE, FALSE, kName);
  ASSERT_TRUE(first && second && opened);

  // Asking for ownership of an existing mutex does not give it.
  EXPECT_FALSE(ReleaseMutex(second));
  // Ownership belongs to the thread and not to the handle. The waits through first and opened add
  // up to two, and the releases through second and first undo them.
  ASSERT_EQ(WaitForSingleObject(first, 0), WAIT_OBJECT_0);
  EXPECT_EQ(WaitElsewhere(second, 20), WAIT_TIMEOUT);
  EXPECT_EQ(WaitElsewhere(opened, 0), WAIT_TIMEOUT);
  EXPECT_EQ(WaitForSingleObject(opened, 0), WAIT_OBJECT_0);
  EXPECT_TRUE(ReleaseMutex(second));
  EXPECT_TRUE(ReleaseMutex(first));
  EXPECT_EQ(WaitElsewhere(opened, 0), WAIT_OBJECT_0);

  // With every handle closed the mutex is gone; the name makes a new one.
  for (HANDLE handle : {first, second, opened}) EXPECT_TRUE(CloseHandle(handle));
  EXPECT_FALSE(CloseHandle(opened));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  EXPECT_EQ(OpenMutexW(SYNCHRONIZE, FALSE, kName), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
  DWORD error = 0;
  Create(FALSE, kName, &error);
  EXPECT_EQ(error, ERROR_SUCCESS);
}

TEST_F(MutexTest, ANamedMutexExistsWhileAnotherProcessHoldsIt) {
  for (bool killed : {false, true}) {
    SCOPED_TRACE(killed ? "peer killed" : "peer ended");
    SyncPeer peer({"hold", kNarrowName});
    ASSERT_EQ(peer.ReadLine(), "created");
    DWORD error = 0;
    HANDLE held = CreateMutexW(nullptr, FALSE, kName);
    error = GetLastError();
    EXPECT_EQ(error, ERROR_ALREADY_EXISTS);
    HANDLE opened = OpenMutexW(SYNCHRONIZE, FALSE, kName);
    EXPECT_NE(opened, nullptr);
    // Both handles are closed while the peer still runs. This leaves the peer as the last holder,
    // so the name must disappear with it, whether it ends by itself or is killed.
    CloseHandle(opened);
    CloseHandle(held);
    if (killed) {
      peer.Kill();
    } else {
      peer.EndInput();
      EXPECT_EQ(peer.Wait(), 0);
    }
    EXPECT_EQ(OpenMutexW(SYNCHRONIZE, FALSE, kName), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
    HANDLE fresh = CreateMutexW(nullptr, FALSE, kName);
    EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
    CloseHandle(fresh);
  }
}

TEST_F(MutexTest, AWaitTimesOutWhileAnotherProcessOwnsTheMutex) {
  SyncPeer peer({"own", kNarrowName});
  ASSERT_EQ(peer.ReadLine(), "owned");
  HANDLE mutex = Create(FALSE, kName);
  EXPECT_EQ(WaitForSingleObject(mutex, 0), WAIT_TIMEOUT);
  EXPECT_EQ(WaitForSingleObject(mutex, 50), WAIT_TIMEOUT);

  // The owner is killed: the next owner learns that the mutex was abandoned.
  peer.Kill();
  // The long timeout is only an upper limit for a slow machine.
  EXPECT_EQ(WaitForSingleObject(mutex, 60000), WAIT_ABANDONED);
  EXPECT_TRUE(ReleaseMutex(mutex));
  EXPECT_EQ(WaitForSingleObject(mutex, 0), WAIT_OBJECT_0);
  EXPECT_TRUE(ReleaseMutex(mutex));
}

TEST_F(MutexTest, AMutexCreatedOwnedIsOwnedBeforeAnyOtherProcessCanWait) {
  HANDLE mutex = Create(TRUE, kName);
  SyncPeer peer({"own", kNarrowName});
  // The peer stays waiting while this process owns the mutex.
  EXPECT_EQ(peer.ReadLine(200), "");
  EXPECT_TRUE(ReleaseMutex(mutex));
  EXPECT_EQ(peer.ReadLine(), "owned");
  // The peer printed "owned" and keeps the mutex, so a wait without a timeout fails at once.
  EXPECT_EQ(WaitForSingleObject(mutex, 0), WAIT_TIMEOUT);
}

TEST_F(MutexTest, TwoProcessesCountingUnderTheMutexLoseNoStep) {
  constexpr int kEach = 200;
  SyncPeer first({"count", kNarrowName, std::to_string(kEach)});
  SyncPeer second({"count", kNarrowName, std::to_string(kEach)});
  EXPECT_EQ(first.Wait(), 0);
  EXPECT_EQ(second.Wait(), 0);
  HKEY key = nullptr;
  ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, u"Software\\QuillonTest\\Volatile", 0, KEY_READ, &key), ERROR_SUCCESS);
  DWORD counter = 0;
  DWORD size = sizeof counter;
  EXPECT_EQ(RegQueryValueExW(key, u"Counter", nullptr, nullptr, reinterpret_cast<BYTE*>(&counter), &size),
            ERROR_SUCCESS);
  // Both peers count in one registry value. Two unprotected updates that read the same old number
  // would lose a step and end below 400.
  EXPECT_EQ(counter, 2u * kEach);
  RegCloseKey(key);
}

TEST_F(MutexTest, NamesBecomeFileNamesOfTheRuntimeDirectory) {
  HANDLE mutex = Create(FALSE, u"Global\\Some/Name \u00fc");
  // Characters that do not suit a file name are written as % and the hexadecimal value of their
  // UTF-8 bytes: the backslash becomes %5C, and ü, two bytes in UTF-8, becomes %C3%BC.
  EXPECT_TRUE(std::filesystem::exists(Home().Path("run/quillon-mutex-Global%5CSome%2FName%20%C3%BC")));
  ASSERT_EQ(WaitForSingleObject(mutex, 0), WAIT_OBJECT_0);
  EXPECT_TRUE(ReleaseMutex(mutex));

  // With the 14 characters of "quillon-mutex-" the file name would have 264 characters, more than
  // the 255 bytes Linux file systems usually allow.
  const std::u16string tooLong(250, u'n');
  EXPECT_EQ(CreateMutexW(nullptr, FALSE, tooLong.c_str()), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_FILENAME_EXCED_RANGE);
}

TEST_F(MutexTest, RefusesOtherHandlesAndArguments) {
  EXPECT_EQ(WaitForSingleObject(nullptr, 0), WAIT_FAILED);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  EXPECT_FALSE(ReleaseMutex(nullptr));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  char security[16] = {};
  EXPECT_EQ(CreateMutexW(security, FALSE, kName), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(OpenMutexW(SYNCHRONIZE, FALSE, u""), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  HANDLE file = CreateFileW(Home().WidePath("file").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  // The handle is valid, but a file is nothing this wait accepts.
  EXPECT_EQ(WaitForSingleObject(file, 0), WAIT_FAILED);
  EXPECT_TRUE(CloseHandle(file));
}

}  // namespace

}  // namespace ql::platform::test
