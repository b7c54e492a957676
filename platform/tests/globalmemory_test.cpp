// Global memory blocks and the ANSI code page: what the clipboard's callers
// rely on.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/codepages.h"
#include "platform/errors.h"
#include "platform/globalmemory.h"

namespace ql::platform::test {
namespace {

// Only the unlock that drops the last lock, or finds none, returns FALSE, and the error code
// separates the two. Here two locks give TRUE, then FALSE with ERROR_SUCCESS, then FALSE with
// ERROR_NOT_LOCKED.
TEST(GlobalMemoryTest, ABlockIsZeroedLocksCountAndAFreedHandleIsRefused) {
  HGLOBAL block = GlobalAlloc(GHND, 5);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(GlobalSize(block), 5u);
  auto* bytes = static_cast<char*>(GlobalLock(block));
  ASSERT_NE(bytes, nullptr);
  EXPECT_EQ(std::string(bytes, 5), std::string(5, '\0'));
  // Five bytes take the terminating NUL along, which the string comparison after relocking relies
  // on.
  std::memcpy(bytes, "abcd", 5);
  EXPECT_EQ(GlobalLock(block), bytes) << "a second lock reaches the same bytes";
  EXPECT_TRUE(GlobalUnlock(block)) << "one lock remains";
  EXPECT_FALSE(GlobalUnlock(block));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS)) << "unlocked now";
  EXPECT_FALSE(GlobalUnlock(block));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_LOCKED));
  EXPECT_STREQ(static_cast<const char*>(GlobalLock(block)), "abcd");
  GlobalUnlock(block);

  EXPECT_EQ(GlobalFree(block), nullptr);
  // A freed handle and an address that never was a handle are refused alike. GlobalFree reports
  // failure by returning the handle it was given, and success by returning null.
  for (HGLOBAL stale : {block, static_cast<HGLOBAL>(&block)}) {
    EXPECT_EQ(GlobalLock(stale), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    EXPECT_EQ(GlobalSize(stale), 0u);
    EXPECT_EQ(GlobalFree(stale), stale);
  }
}

TEST(GlobalMemoryTest, AnEmptyBlockStillLocks) {
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 0);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(GlobalSize(block), 0u);
  // Even with no bytes to reach, the pointer is not null, so callers can keep reading null as a
  // failed lock.
  EXPECT_NE(GlobalLock(block), nullptr);
  GlobalUnlock(block);
  EXPECT_EQ(GlobalFree(block), nullptr);
}

TEST(CodePageTest, TheAnsiCodePageIsLatin1WithAQuestionMarkForTheRest) {
  // Seven characters and the NUL make the 8 bytes expected below. The euro sign is the one
  // character outside Latin-1.
  const char16_t text[] = u"K\u00e4se \u20ac5";
  EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, text, -1, nullptr, 0, nullptr, nullptr), 8) << "the NUL counts";
  char bytes[8] = {};
  BOOL defaulted = FALSE;
  ASSERT_EQ(WideCharToMultiByte(CP_ACP, 0, text, -1, bytes, 8, nullptr, &defaulted), 8);
  EXPECT_EQ(std::string(bytes, 8), std::string("K\xe4se ?5", 8));
  EXPECT_TRUE(defaulted);
  // An explicit length of 4 converts just the first word and adds no NUL. Nothing needs the
  // substitute, so the flag must go from TRUE back to FALSE.
  ASSERT_EQ(WideCharToMultiByte(CP_ACP, 0, text, 4, bytes, 4, "_", &defaulted), 4);
  EXPECT_FALSE(defaulted);

  // Three bytes cannot hold the eight needed, and the call returns 0 rather than a partial count.
  EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, text, -1, bytes, 3, nullptr, nullptr), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
  EXPECT_EQ(WideCharToMultiByte(65001, 0, text, -1, bytes, 8, nullptr, nullptr), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, nullptr, -1, bytes, 8, nullptr, nullptr), 0);

  char16_t wide[4] = {};
  // Each byte becomes the code unit of the same value; with the NUL that makes 3.
  ASSERT_EQ(MultiByteToWideChar(CP_ACP, 0, "\xe4\xff", -1, wide, 4), 3);
  EXPECT_EQ(std::u16string(wide, 3), std::u16string(u"\u00e4\u00ff\0", 3));
}

}  // namespace
}  // namespace ql::platform::test
