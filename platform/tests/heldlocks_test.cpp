// Locks another process holds too long: the INI edit lock and the
// registry's lock file are waited for a few seconds, then the call fails
// with ERROR_SHARING_VIOLATION and what the files held stays.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <future>
#include <string>

#include "platform/errors.h"
#include "platform/profile.h"
#include "platform/registry.h"
#include "testing/temphome.h"

namespace ql::platform::test {

namespace {

// A flock on its own open file, as another process would hold it.
class HeldLock {
 public:
  explicit HeldLock(const std::string& path) : fd_(open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600)) {
    EXPECT_GE(fd_, 0) << path;
    EXPECT_EQ(flock(fd_, LOCK_EX), 0);
  }
  ~HeldLock() { Release(); }
  HeldLock(const HeldLock&) = delete;
  HeldLock& operator=(const HeldLock&) = delete;

  void Release() {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
  }

 private:
  int fd_;
};

// The call's result, once it has ended; fails the test when it does not end
// in good time (and lets it end by releasing the lock).
template <typename Result>
Result EndsInTime(const std::function<Result()>& call, HeldLock& lock, DWORD& lastError) {
  std::future<Result> result = std::async(std::launch::async, [&] {
    Result value = call();
    lastError = GetLastError();
    return value;
  });
  const bool ended = result.wait_for(std::chrono::seconds(30)) == std::future_status::ready;
  EXPECT_TRUE(ended) << "the call still waits for the lock";
  if (!ended) lock.Release();
  return result.get();
}

using HeldLockTest = ql::testing::TempHomeTest;

TEST_F(HeldLockTest, AnIniEditGivesUpOnAHeldLock) {
  const std::string path = Home().WriteFile("held.ini", "[S]\nk=old\n");
  const std::u16string file = Home().WidePath("held.ini");
  HeldLock lock(Home().Path(".held.ini.lock"));
  DWORD error = 0;
  const BOOL written =
      EndsInTime<BOOL>([&] { return WritePrivateProfileStringW(u"S", u"k", u"new", file.c_str()); }, lock, error);
  EXPECT_FALSE(written);
  EXPECT_EQ(error, ERROR_SHARING_VIOLATION);
  EXPECT_EQ(ql::testing::TempHome::ReadFile(path), "[S]\nk=old\n");
  lock.Release();
  EXPECT_TRUE(WritePrivateProfileStringW(u"S", u"k", u"new", file.c_str()));
}

TEST_F(HeldLockTest, TheRegistryGivesUpOnAHeldLock) {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, u"Software\\QuillonTest", 0, nullptr, REG_OPTION_NON_VOLATILE,
                            KEY_READ | KEY_WRITE, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  const DWORD stored = 1;
  ASSERT_EQ(RegSetValueExW(key, u"Kept", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&stored), sizeof stored),
            ERROR_SUCCESS);
  HeldLock lock(Home().Path(".config/quillon/registry/user.lock"));
  const DWORD changed = 2;
  DWORD error = 0;
  const LONG set = EndsInTime<LONG>(
      [&] {
        return RegSetValueExW(key, u"Kept", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&changed), sizeof changed);
      },
      lock, error);
  EXPECT_EQ(set, ERROR_SHARING_VIOLATION);
  DWORD value = 0;
  DWORD size = sizeof value;
  const LONG read = EndsInTime<LONG>(
      [&] { return RegQueryValueExW(key, u"Kept", nullptr, nullptr, reinterpret_cast<BYTE*>(&value), &size); }, lock,
      error);
  EXPECT_EQ(read, ERROR_SHARING_VIOLATION);
  lock.Release();
  ASSERT_EQ(RegQueryValueExW(key, u"Kept", nullptr, nullptr, reinterpret_cast<BYTE*>(&value), &size), ERROR_SUCCESS);
  EXPECT_EQ(value, stored);
  RegCloseKey(key);
}

}  // namespace

}  // namespace ql::platform::test
