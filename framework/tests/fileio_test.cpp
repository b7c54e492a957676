/*
 * Checks the file helpers on files in a temporary home: opening with a retry time, block reads and
 * writes, seeking, existence queries, directory creation and copying. Sharing violations are
 * injected and the tick clock is shifted through platform hooks, so the retry loop runs without a
 * second process holding the file. The helpers report their outcome in different ways: Win32 error
 * codes, TE_ codes or plain booleans.
 */
#include "framework/fileio.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "framework/kernelerrors.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/ticks.h"
#include "testing/temphome.h"
#include "text/utf16.h"

namespace ql::framework::test {

namespace {

using ql::testing::TempHome;

class FileIoTest : public ql::testing::TempHomeTest {
 protected:
  // Unused injected violations or a shifted clock would reach the next test in the same process,
  // so both are reset here.
  void TearDown() override {
    ql::InjectSharingViolations(nullptr, 0);
    ql::SetTickOffset(0);
    TempHomeTest::TearDown();
  }

  // Asks for reading and writing and shares only reading. The caller owns the handle and must
  // close it.
  HANDLE Open(const std::u16string& name, DWORD disposition, DWORD* error, DWORD retryMs) {
    return OpenFileRetryW(name.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, disposition,
                          FILE_ATTRIBUTE_NORMAL, error, retryMs);
  }
};

TEST_F(FileIoTest, FailedOpenWithoutRetryReportsTheErrorOfThatAttempt) {
  // A marker value: if the call left the error untouched, the comparison would fail.
  DWORD error = 12345;
  EXPECT_EQ(Open(Home().WidePath("missing.txt"), OPEN_EXISTING, &error, 0), INVALID_HANDLE_VALUE);
  EXPECT_EQ(error, DWORD{ERROR_FILE_NOT_FOUND});

  EXPECT_EQ(Open(Home().WidePath("nodir/missing.txt"), OPEN_EXISTING, &error, 0), INVALID_HANDLE_VALUE);
  EXPECT_EQ(error, DWORD{ERROR_PATH_NOT_FOUND});

  // A sharing violation is not retried without a retry time.
  Home().WriteFile("busy.txt", "x");
  ql::InjectSharingViolations(Home().WidePath("busy.txt").c_str(), 1);
  EXPECT_EQ(Open(Home().WidePath("busy.txt"), OPEN_EXISTING, &error, 0), INVALID_HANDLE_VALUE);
  EXPECT_EQ(error, DWORD{ERROR_SHARING_VIOLATION});
  // The one injected violation was used up by the failed attempt, so this open succeeds. A null
  // error pointer is accepted.
  HANDLE file = Open(Home().WidePath("busy.txt"), OPEN_EXISTING, nullptr, 0);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  EXPECT_EQ(CloseFile(file), 0u);
}

TEST_F(FileIoTest, SuccessfulFirstAttemptReportsNoError) {
  Home().WriteFile("there.txt", "x");
  DWORD error = 12345;
  // OPEN_ALWAYS matters here: on an existing file it succeeds and yet sets ERROR_ALREADY_EXISTS,
  // which a successful first attempt must not pass on.
  HANDLE file = Open(Home().WidePath("there.txt"), OPEN_ALWAYS, &error, 1000);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  EXPECT_EQ(error, 0u);  // although the platform set "already exists"
  EXPECT_EQ(CloseFile(file), 0u);
}

TEST_F(FileIoTest, RetryOutlastsPassingSharingViolations) {
  Home().WriteFile("busy.txt", "x");
  const std::u16string name = Home().WidePath("busy.txt");
  // Three attempts fail and the fourth opens the file, well within the 60000 ms.
  ql::InjectSharingViolations(name.c_str(), 3);
  DWORD error = 12345;
  HANDLE file = Open(name, OPEN_ALWAYS, &error, 60000);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  // After a successful retry the error is what the platform left.
  EXPECT_EQ(error, DWORD{ERROR_ALREADY_EXISTS});
  EXPECT_EQ(CloseFile(file), 0u);
}

TEST_F(FileIoTest, RetryGivesUpOnceTheRetryTimeHasPassed) {
  Home().WriteFile("busy.txt", "x");
  const std::u16string name = Home().WidePath("busy.txt");
  // Once as the clock stands, once 150 ms before its wrap, so that the
  // deadline lies beyond the wrap.
  for (const bool nearWrap : {false, true}) {
    SCOPED_TRACE(nearWrap);
    // The offset is still 0 here, so this moves the clock to 2^32 - 150. With a retry time of 300
    // the deadline wraps to 150, and a plain comparison of tick values would misjudge it.
    if (nearWrap) ql::SetTickOffset(int64_t{0x100000000} - 150 - GetTickCount());
    // Enough violations that the time, not their number, ends the retry.
    ql::InjectSharingViolations(name.c_str(), 1000000);
    DWORD error = 0;
    const DWORD start = GetTickCount();
    EXPECT_EQ(Open(name, OPEN_EXISTING, &error, 300), INVALID_HANDLE_VALUE);
    // Unsigned subtraction stays right across the wrap: from 4294967146 to 150 is 300.
    EXPECT_GE(GetTickCount() - start, 300u);
    EXPECT_EQ(error, DWORD{ERROR_SHARING_VIOLATION});
  }
}

TEST_F(FileIoTest, RetryStopsAtOnceOnAnotherError) {
  // Two sharing violations, then the real open fails: the directory is missing.
  const std::u16string name = Home().WidePath("nodir/busy.txt");
  ql::InjectSharingViolations(name.c_str(), 2);
  DWORD error = 0;
  const DWORD start = GetTickCount();
  EXPECT_EQ(Open(name, OPEN_EXISTING, &error, 60000), INVALID_HANDLE_VALUE);
  EXPECT_EQ(error, DWORD{ERROR_PATH_NOT_FOUND});
  // Half the retry time leaves ample room for the delays after the two violations.
  EXPECT_LT(GetTickCount() - start, 30000u);  // did not wait for the retry time
}

TEST_F(FileIoTest, NarrowTwinsTakeLatin1Names) {
  // The byte E9 is U+00E9 in Latin-1, while UTF-8 needs C3 A9 for it. The narrow functions must
  // convert the name, so that all three spellings below reach one file.
  const std::string latin1Name = Home().Path("caf\xE9.txt");
  DWORD error = 12345;
  HANDLE file = OpenFileRetryA(latin1Name.c_str(), GENERIC_WRITE, 0, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, &error, 0);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  EXPECT_EQ(error, 0u);
  EXPECT_EQ(CloseFile(file), 0u);

  EXPECT_TRUE(FileExistsA(latin1Name.c_str()));
  EXPECT_TRUE(FileExistsW(ql::Latin1ToUtf16(latin1Name).c_str()));
  EXPECT_TRUE(FileExistsW(Home().WidePath("caf\xC3\xA9.txt").c_str()));  // the same name in UTF-8
  EXPECT_FALSE(FileExistsA(Home().Path("cafe.txt").c_str()));
}

TEST_F(FileIoTest, CloseFileReportsTheSystemError) {
  HANDLE file = Open(Home().WidePath("new.txt"), CREATE_NEW, nullptr, 0);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  EXPECT_EQ(CloseFile(file), 0u);
  EXPECT_EQ(CloseFile(INVALID_HANDLE_VALUE), DWORD{ERROR_INVALID_HANDLE});
}

TEST_F(FileIoTest, ExistenceAndDirectoryQueries) {
  Home().WriteFile("dir/file.txt", "x");
  struct Case {
    const char* relative;
    bool fileExists;
    bool isDirectory;
  };
  // FileExists is false for a directory, so it alone cannot tell a directory from a missing name.
  // The last row shows that a backslash separates parts too.
  for (const Case& c : {Case{"dir/file.txt", true, false}, Case{"dir", false, true}, Case{"dir/", false, true},
                        Case{"missing", false, false}, Case{"dir\\file.txt", true, false}}) {
    SCOPED_TRACE(c.relative);
    const std::u16string name = Home().WidePath(c.relative);
    EXPECT_EQ(FileExistsW(name.c_str()), c.fileExists);
    EXPECT_EQ(FileExistsA(Home().Path(c.relative).c_str()), c.fileExists);
    EXPECT_EQ(IsDirectory(name.c_str()), c.isDirectory);
  }
}

TEST_F(FileIoTest, CreateDirectoryPathMapsTheOutcome) {
  // None of the three levels exists yet, so one call has to create them all, across both kinds of
  // separator.
  const std::u16string nested = Home().WidePath("a/b\\c");
  EXPECT_EQ(CreateDirectoryPath(nested.c_str()), 0);
  EXPECT_TRUE(IsDirectory(Home().WidePath("a/b/c").c_str()));
  EXPECT_EQ(CreateDirectoryPath(nested.c_str()), 0);  // already there

  Home().WriteFile("file", "x");
  // A plain file in the way gives TE_NO_PERMISSION both as the last part and as a parent. An empty
  // name or a part of 300 characters gives TE_INVALID_PATH instead.
  EXPECT_EQ(CreateDirectoryPath(Home().WidePath("file").c_str()), TE_NO_PERMISSION);
  EXPECT_EQ(CreateDirectoryPath(Home().WidePath("file/sub").c_str()), TE_NO_PERMISSION);
  EXPECT_EQ(CreateDirectoryPath(u""), TE_INVALID_PATH);
  EXPECT_EQ(CreateDirectoryPath(Home().WidePath(std::string(300, 'n')).c_str()), TE_INVALID_PATH);
}

TEST_F(FileIoTest, CopyFileNoOverwriteKeepsAnExistingTarget) {
  const std::string source = Home().WriteFile("source.txt", "new content");
  EXPECT_EQ(CopyFileNoOverwrite(Home().WidePath("source.txt").c_str(), Home().WidePath("copy.txt").c_str()), 0);
  EXPECT_EQ(TempHome::ReadFile(Home().Path("copy.txt")), "new content");

  const std::string target = Home().WriteFile("target.txt", "old");
  // An existing target and a missing source give the same code, so callers cannot tell the two
  // apart by it.
  EXPECT_EQ(CopyFileNoOverwrite(Home().WidePath("source.txt").c_str(), Home().WidePath("target.txt").c_str()),
            TE_FILE_CREATE_FAILED);
  EXPECT_EQ(TempHome::ReadFile(target), "old");
  EXPECT_EQ(CopyFileNoOverwrite(Home().WidePath("missing").c_str(), Home().WidePath("other").c_str()),
            TE_FILE_CREATE_FAILED);
}

TEST_F(FileIoTest, BlocksAndSeeking) {
  HANDLE file = Open(Home().WidePath("data.bin"), CREATE_ALWAYS, nullptr, 0);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  DWORD count = 12345;
  EXPECT_EQ(WriteFileBlock(file, "0123456789", 10, &count), 0u);
  EXPECT_EQ(count, 10u);

  struct Case {
    LONG distance;
    DWORD method;
    DWORD position;
  };
  // The order of the rows counts, since FILE_CURRENT starts from the row before: the end is 10,
  // and -4 from there is 6. A position before the start fails and gives 0xFFFFFFFF.
  for (const Case& c : {Case{0, FILE_END, 10}, Case{-4, FILE_CURRENT, 6}, Case{2, FILE_BEGIN, 2},
                        Case{-1, FILE_BEGIN, 0xFFFFFFFFu}}) {
    SCOPED_TRACE(c.distance);
    DWORD position = 12345;
    SeekFile(file, c.distance, c.method, &position);
    EXPECT_EQ(position, c.position);
  }
  // From 7 only three bytes are left, so the 16-byte read succeeds with a count of 3. The read
  // after it is at the end, which is a success with count 0 and not an error.
  SeekFile(file, 7, FILE_BEGIN, nullptr);
  char buffer[16] = {};
  EXPECT_EQ(ReadFileBlock(file, buffer, sizeof buffer, &count), 0u);
  EXPECT_EQ(std::string(buffer, count), "789");
  EXPECT_EQ(ReadFileBlock(file, buffer, sizeof buffer, &count), 0u);
  EXPECT_EQ(count, 0u);
  EXPECT_EQ(CloseFile(file), 0u);

  // A failed call must set the count to 0, so that no stale count is taken for transferred bytes.
  count = 12345;
  EXPECT_EQ(ReadFileBlock(INVALID_HANDLE_VALUE, buffer, sizeof buffer, &count), DWORD{ERROR_INVALID_HANDLE});
  EXPECT_EQ(count, 0u);
  count = 12345;
  EXPECT_EQ(WriteFileBlock(INVALID_HANDLE_VALUE, buffer, sizeof buffer, &count), DWORD{ERROR_INVALID_HANDLE});
  EXPECT_EQ(count, 0u);
}

TEST(RandomBackoffTest, DelaysSpanTenTo137Milliseconds) {
  // Both start values lie on the far side of the range, so the first delay replaces them.
  DWORD lowest = 1000;
  DWORD highest = 0;
  for (int i = 0; i < 5000; ++i) {
    const DWORD delay = ql::NextBackoffDelay();
    lowest = std::min(lowest, delay);
    highest = std::max(highest, delay);
  }
  // The range has 128 values. If they are equally likely, 5000 draws miss a given end with a
  // chance of (127/128)^5000, which is practically nil.
  EXPECT_EQ(lowest, 10u);
  EXPECT_EQ(highest, 137u);
}

}  // namespace

}  // namespace ql::framework::test
