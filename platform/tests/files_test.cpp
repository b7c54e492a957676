/*
 * Exercises the Win32 file calls on real files in a temporary home directory, and compares
 * results, last errors, contents and permission bits with what Windows callers expect. The fixture
 * fixes the umask, builds narrow and wide paths below that home, and opens files through a helper
 * that first plants a stale last error. Many tests prepare or inspect a file through POSIX or the
 * standard library instead of the calls under test, so that an error in one call is not hidden by
 * another. Injected sharing violations and the umask belong to the whole process, so teardown
 * resets both.
 */
#include "platform/files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/errors.h"
#include "testing/temphome.h"
#include "text/utf16.h"

namespace {

constexpr DWORD kReadWrite = GENERIC_READ | GENERIC_WRITE;
// Planted before a call, this value would still be there if the call forgot to set the last error,
// even to ERROR_SUCCESS.
constexpr DWORD kStaleError = 12345;

// Keeps the permission bits together with set-id and sticky bits and drops the file type. If stat
// fails, the test is marked failed and 0 comes back, because the structure starts zeroed.
mode_t ModeOf(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(stat(path.c_str(), &st), 0) << path;
  return st.st_mode & 07777;
}

// Uses lstat, so a symbolic link counts as present even when its target is gone.
bool Exists(const std::string& path) {
  struct stat st {};
  return lstat(path.c_str(), &st) == 0;
}

class FilesTest : public ql::testing::TempHomeTest {
 protected:
  // The mode checks need a known umask: 022 clears write permission for group and others and
  // leaves the expected 0600, 0640 and 0700 unchanged. The old value is kept for TearDown.
  void SetUp() override {
    TempHomeTest::SetUp();
    savedUmask_ = umask(022);
  }
  // Undoes SetUp in reverse order. Clearing the injected violations here matters when a failed
  // assertion ends a test before the injected opens are used up, which would otherwise fail opens
  // in the next test.
  void TearDown() override {
    ql::InjectSharingViolations(nullptr, 0);
    umask(savedUmask_);
    TempHomeTest::TearDown();
  }

  std::string PathOf(const std::string& relative) const { return Home().Path(relative); }
  std::u16string WideOf(const std::string& relative) const { return Home().WidePath(relative); }

  // The caller owns the returned handle and closes it; a failed open gives INVALID_HANDLE_VALUE. A
  // test that checks the last error has to do so before any other call that may change it.
  HANDLE Open(const std::string& relative, DWORD access, DWORD disposition, DWORD flags = 0) const {
    SetLastError(kStaleError);
    return CreateFileW(WideOf(relative).c_str(), access, FILE_SHARE_READ, nullptr, disposition, flags, nullptr);
  }

  // Makes a single read of at most 256 bytes from the current file pointer and moves the pointer
  // on. Longer content would be cut off, so the tests keep theirs short; at the end of the file
  // the result is an empty string.
  static std::string ReadAll(HANDLE file) {
    std::string content(256, '\0');
    DWORD got = 0;
    EXPECT_TRUE(ReadFile(file, content.data(), static_cast<DWORD>(content.size()), &got, nullptr));
    content.resize(got);
    return content;
  }

  // Writes at the current file pointer and expects the whole content to be taken in one call.
  static void WriteAll(HANDLE file, const std::string& content) {
    DWORD put = 0;
    EXPECT_TRUE(WriteFile(file, content.data(), static_cast<DWORD>(content.size()), &put, nullptr));
    EXPECT_EQ(put, content.size());
  }

 private:
  mode_t savedUmask_ = 0;
};

// One row of the disposition table. The last error is checked after successful opens too, since
// CREATE_ALWAYS and OPEN_ALWAYS succeed yet report ERROR_ALREADY_EXISTS when the file was there.
struct DispositionCase {
  const char* name;
  DWORD disposition;
  bool existed;
  bool opens;
  DWORD lastError;
  const char* contentAfter;  // null: no file afterwards
};

TEST_F(FilesTest, CreationDispositions) {
  const DispositionCase cases[] = {
      {"create-new-missing", CREATE_NEW, false, true, ERROR_SUCCESS, ""},
      {"create-new-existing", CREATE_NEW, true, false, ERROR_FILE_EXISTS, "old"},
      {"create-always-missing", CREATE_ALWAYS, false, true, ERROR_SUCCESS, ""},
      {"create-always-existing", CREATE_ALWAYS, true, true, ERROR_ALREADY_EXISTS, ""},
      {"open-existing-missing", OPEN_EXISTING, false, false, ERROR_FILE_NOT_FOUND, nullptr},
      {"open-existing-existing", OPEN_EXISTING, true, true, ERROR_SUCCESS, "old"},
      {"open-always-missing", OPEN_ALWAYS, false, true, ERROR_SUCCESS, ""},
      {"open-always-existing", OPEN_ALWAYS, true, true, ERROR_ALREADY_EXISTS, "old"},
      {"truncate-missing", TRUNCATE_EXISTING, false, false, ERROR_FILE_NOT_FOUND, nullptr},
      {"truncate-existing", TRUNCATE_EXISTING, true, true, ERROR_SUCCESS, ""},
  };
  for (const DispositionCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each row uses its own name as the file name, so files left by earlier rows cannot affect it.
    if (c.existed) Home().WriteFile(c.name, "old");
    HANDLE file = Open(c.name, kReadWrite, c.disposition);
    // Read straight after the open, before the checks and calls below can replace it.
    EXPECT_EQ(GetLastError(), c.lastError);
    EXPECT_EQ(file != INVALID_HANDLE_VALUE, c.opens);
    if (file != INVALID_HANDLE_VALUE) {
      EXPECT_EQ(ReadAll(file), c.contentAfter);
      EXPECT_TRUE(CloseHandle(file));
    }
    // Looks at the file on disk after the handle is closed. This also covers rows whose open
    // fails: CREATE_NEW on an existing file must leave "old" untouched, and a failed open of a
    // missing file must not create one.
    if (c.contentAfter)
      EXPECT_EQ(ql::testing::TempHome::ReadFile(PathOf(c.name)), c.contentAfter);
    else
      EXPECT_FALSE(Exists(PathOf(c.name)));
  }
}

// POSIX open reports ENOENT both for a missing file and for a missing directory above it, so the
// two Windows codes cannot be told apart by errno alone.
TEST_F(FilesTest, MissingDirectoryIsReportedAsPathNotFound) {
  for (DWORD disposition : {CREATE_NEW, OPEN_EXISTING, OPEN_ALWAYS}) {
    EXPECT_EQ(Open("no-such-dir/file", kReadWrite, disposition), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
  }
}

TEST_F(FilesTest, InvalidArgumentsAreRefused) {
  Home().WriteFile("file", "old");
  const std::u16string name = WideOf("file");
  // The rows cover a null name, dispositions just below and above the valid range of 1 to 5, a
  // security argument that is not null, and truncation without write access. The address of the
  // table serves merely as a pointer that is not null. An empty name is a path error, not an
  // invalid parameter.
  struct Case {
    const char16_t* name;
    DWORD access;
    DWORD disposition;
    void* security;
    DWORD lastError;
  } cases[] = {
      {nullptr, GENERIC_READ, OPEN_EXISTING, nullptr, ERROR_INVALID_PARAMETER},
      {name.c_str(), GENERIC_READ, 0, nullptr, ERROR_INVALID_PARAMETER},
      {name.c_str(), GENERIC_READ, TRUNCATE_EXISTING + 1, nullptr, ERROR_INVALID_PARAMETER},
      {name.c_str(), GENERIC_READ, OPEN_EXISTING, &cases, ERROR_INVALID_PARAMETER},
      {name.c_str(), GENERIC_READ, TRUNCATE_EXISTING, nullptr, ERROR_INVALID_PARAMETER},
      {u"", GENERIC_READ, OPEN_EXISTING, nullptr, ERROR_PATH_NOT_FOUND},
  };
  for (const Case& c : cases) {
    SetLastError(kStaleError);
    EXPECT_EQ(CreateFileW(c.name, c.access, 0, c.security, c.disposition, 0, nullptr), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), c.lastError);
  }
  // The refused TRUNCATE_EXISTING row must not have emptied the file before failing.
  EXPECT_EQ(ql::testing::TempHome::ReadFile(PathOf("file")), "old");
}

TEST_F(FilesTest, NewFilesAreReadableByTheOwnerOnlyAndNotInherited) {
  for (DWORD disposition : {CREATE_NEW, CREATE_ALWAYS, OPEN_ALWAYS}) {
    // The number keeps the names apart: "new1", "new2" and "new4".
    const std::string name = "new" + std::to_string(disposition);
    HANDLE file = Open(name, GENERIC_WRITE, disposition);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    EXPECT_EQ(ModeOf(PathOf(name)), 0600u);
    const int fd = ql::FileDescriptorOf(file);
    ASSERT_GE(fd, 0);
    // With FD_CLOEXEC the descriptor is closed when the process executes another program, matching
    // a Windows handle that is not inheritable.
    EXPECT_TRUE(fcntl(fd, F_GETFD) & FD_CLOEXEC);
    CloseHandle(file);
  }
}

TEST_F(FilesTest, AttributeOnlyOpenNeitherReadsNorWrites) {
  Home().WriteFile("locked", "secret");
  // Mode 0 makes an ordinary user's open for reading or writing fail, so access 0 must be served
  // without asking for either right.
  chmod(PathOf("locked").c_str(), 0);
  HANDLE file = Open("locked", 0, OPEN_EXISTING);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  // The high part and the byte count below start at values other than zero to show that the calls
  // overwrite them, the count even when the read fails.
  DWORD high = 7;
  EXPECT_EQ(GetFileSize(file, &high), 6u);
  EXPECT_EQ(high, 0u);
  char byte = 0;
  DWORD count = 9;
  EXPECT_FALSE(ReadFile(file, &byte, 1, &count, nullptr));
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  EXPECT_EQ(count, 0u);
  EXPECT_FALSE(WriteFile(file, "x", 1, &count, nullptr));
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  EXPECT_TRUE(CloseHandle(file));

  // Asking for no access still creates the file, because creation depends on the disposition
  // alone.
  HANDLE created = Open("created", 0, CREATE_NEW);
  ASSERT_NE(created, INVALID_HANDLE_VALUE);
  EXPECT_TRUE(Exists(PathOf("created")));
  CloseHandle(created);
}

TEST_F(FilesTest, HandlesKeepTheirAccessRights) {
  Home().WriteFile("file", "content");
  HANDLE reader = Open("file", GENERIC_READ, OPEN_EXISTING);
  ASSERT_NE(reader, INVALID_HANDLE_VALUE);
  // The null count pointer is accepted here; the refusal comes from the missing write right, and
  // flushing needs that right too.
  EXPECT_FALSE(WriteFile(reader, "x", 1, nullptr, nullptr));
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  EXPECT_FALSE(FlushFileBuffers(reader));
  CloseHandle(reader);

  HANDLE writer = Open("file", GENERIC_WRITE, OPEN_EXISTING);
  ASSERT_NE(writer, INVALID_HANDLE_VALUE);
  char byte = 0;
  EXPECT_FALSE(ReadFile(writer, &byte, 1, nullptr, nullptr));
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  EXPECT_TRUE(FlushFileBuffers(writer));
  CloseHandle(writer);
}

TEST_F(FilesTest, DirectoryOpensOnlyWithBackupSemantics) {
  std::filesystem::create_directory(PathOf("dir"));
  EXPECT_EQ(Open("dir", GENERIC_READ, OPEN_EXISTING), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  EXPECT_EQ(Open("dir", 0, OPEN_EXISTING), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  EXPECT_EQ(Open("dir", kReadWrite, OPEN_ALWAYS), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);

  // With the backup flag a directory opens both for attributes alone and for reading; the same
  // requests without it are denied above.
  for (DWORD access : {DWORD{0}, DWORD{GENERIC_READ}}) {
    HANDLE dir = Open("dir", access, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS);
    EXPECT_NE(dir, INVALID_HANDLE_VALUE);
    EXPECT_TRUE(CloseHandle(dir));
  }
}

TEST_F(FilesTest, InjectedSharingViolations) {
  Home().WriteFile("dir/shared", "x");
  Home().WriteFile("other", "y");
  // The name is injected with backslashes while the opens use forward slashes, so the match must
  // work on the converted path.
  std::u16string backslashed = WideOf("dir/shared");
  for (char16_t& c : backslashed)
    if (c == u'/') c = u'\\';

  ql::InjectSharingViolations(backslashed.c_str(), 2);
  // Opening the other file between the failures shows that just opens of the named path use up the
  // count of 2; the third open of it then succeeds.
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(Open("dir/shared", GENERIC_READ, OPEN_EXISTING), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_SHARING_VIOLATION);
    HANDLE other = Open("other", GENERIC_READ, OPEN_EXISTING);
    EXPECT_NE(other, INVALID_HANDLE_VALUE);
    CloseHandle(other);
  }
  HANDLE shared = Open("dir/shared", GENERIC_READ, OPEN_EXISTING);
  EXPECT_NE(shared, INVALID_HANDLE_VALUE);
  CloseHandle(shared);

  // A null name makes the violation apply to whichever file is opened next.
  ql::InjectSharingViolations(nullptr, 1);
  EXPECT_EQ(Open("other", GENERIC_READ, OPEN_EXISTING), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_SHARING_VIOLATION);
  HANDLE other = Open("other", GENERIC_READ, OPEN_EXISTING);
  EXPECT_NE(other, INVALID_HANDLE_VALUE);
  CloseHandle(other);

  ql::InjectSharingViolations(nullptr, 5);
  // A count of 0 cancels what is pending, so none of the 5 violations set just before takes
  // effect.
  ql::InjectSharingViolations(nullptr, 0);
  shared = Open("dir/shared", GENERIC_READ, OPEN_EXISTING);
  EXPECT_NE(shared, INVALID_HANDLE_VALUE);
  CloseHandle(shared);
}

TEST_F(FilesTest, ReadWriteSeekAndSize) {
  HANDLE file = Open("data", kReadWrite, CREATE_NEW);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  WriteAll(file, "hello world");
  DWORD high = 9;
  EXPECT_EQ(GetFileSize(file, &high), 11u);
  EXPECT_EQ(high, 0u);

  // The write left the pointer at 11, the end of the data, so it has to go back before reading.
  EXPECT_EQ(SetFilePointer(file, 0, nullptr, FILE_BEGIN), 0u);
  std::string head(5, '\0');
  DWORD got = 0;
  EXPECT_TRUE(ReadFile(file, head.data(), 5, &got, nullptr));
  EXPECT_EQ(head, "hello");
  // Reading "hello" moved the pointer to 5; one more byte skips the space and gives 6, where
  // "world" begins.
  EXPECT_EQ(SetFilePointer(file, 1, nullptr, FILE_CURRENT), 6u);
  EXPECT_EQ(ReadAll(file), "world");
  EXPECT_EQ(ReadAll(file), "");  // end of file: success, nothing read
  // From the end, 11 - 5 = 6.
  EXPECT_EQ(SetFilePointer(file, -5, nullptr, FILE_END), 6u);
  // INVALID_SET_FILE_POINTER can also be the low half of a valid position, so callers depend on
  // the last error being cleared on success.
  EXPECT_EQ(GetLastError(), ERROR_SUCCESS);

  // A move before the start is refused and leaves the pointer alone.
  EXPECT_EQ(SetFilePointer(file, -100, nullptr, FILE_CURRENT), INVALID_SET_FILE_POINTER);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(SetFilePointer(file, 0, nullptr, FILE_CURRENT), 6u);
  // FILE_END is 2, so 3 is the first move method out of range.
  EXPECT_EQ(SetFilePointer(file, 0, nullptr, 3), INVALID_SET_FILE_POINTER);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  EXPECT_TRUE(CloseHandle(file));
}

TEST_F(FilesTest, EndOfFileFollowsThePointer) {
  HANDLE file = Open("cut", kReadWrite, CREATE_NEW);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  WriteAll(file, "hello world");
  // SetEndOfFile takes the size from the pointer: at 5 it cuts the 11 bytes down to "hello", and
  // at 8 it grows the file again.
  EXPECT_EQ(SetFilePointer(file, 5, nullptr, FILE_BEGIN), 5u);
  EXPECT_TRUE(SetEndOfFile(file));
  EXPECT_EQ(GetFileSize(file, nullptr), 5u);
  EXPECT_EQ(SetFilePointer(file, 8, nullptr, FILE_BEGIN), 8u);
  EXPECT_TRUE(SetEndOfFile(file)) << "extends with zero bytes";
  EXPECT_EQ(GetFileSize(file, nullptr), 8u);
  EXPECT_TRUE(CloseHandle(file));

  // Changing the size needs write access, even though moving the pointer does not.
  HANDLE readOnly = Open("cut", GENERIC_READ, OPEN_EXISTING);
  ASSERT_NE(readOnly, INVALID_HANDLE_VALUE);
  EXPECT_FALSE(SetEndOfFile(readOnly));
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  EXPECT_TRUE(CloseHandle(readOnly));
  EXPECT_FALSE(SetEndOfFile(INVALID_HANDLE_VALUE));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
}

// The lock keeps a second handle out, in this process as in another, until
// the holder's handle is closed.
TEST_F(FilesTest, ExclusiveLockKeepsOtherHandlesOut) {
  HANDLE first = Open("locked", kReadWrite, CREATE_NEW);
  // This is a separate open of the same file, not a duplicate of the first handle. flock ties a
  // lock to the open file, so two opens in one process compete just as two processes do.
  HANDLE second = Open("locked", kReadWrite, OPEN_EXISTING);
  ASSERT_NE(first, INVALID_HANDLE_VALUE);
  ASSERT_NE(second, INVALID_HANDLE_VALUE);
  EXPECT_TRUE(ql::LockFileExclusive(first));
  EXPECT_TRUE(ql::LockFileExclusive(first)) << "the holder may ask again";
  EXPECT_FALSE(ql::LockFileExclusive(second));
  EXPECT_EQ(GetLastError(), ERROR_SHARING_VIOLATION);

  // A plain descriptor with flock shows that the lock is visible outside the handle layer. LOCK_NB
  // makes the attempt fail at once instead of waiting for the holder.
  const int other = open(PathOf("locked").c_str(), O_RDWR | O_CLOEXEC);
  ASSERT_GE(other, 0);
  EXPECT_NE(flock(other, LOCK_EX | LOCK_NB), 0) << "another process's lock attempt fails alike";
  close(other);

  // Closing the holder's handle releases the lock, and the second handle can take it without being
  // opened again.
  EXPECT_TRUE(CloseHandle(first));
  EXPECT_TRUE(ql::LockFileExclusive(second));
  EXPECT_TRUE(CloseHandle(second));
}

TEST_F(FilesTest, PositionsBeyondFourGigabytes) {
  HANDLE file = Open("sparse", kReadWrite, CREATE_NEW);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  // The high part counts units of 4 GiB, so 1 with a low part of 0x10 is position 0x100000010.
  // Writing one byte there makes the size 0x100000011, mostly a hole that need not take up disk
  // space.
  LONG high = 1;
  EXPECT_EQ(SetFilePointer(file, 0x10, &high, FILE_BEGIN), 0x10u);
  EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
  EXPECT_EQ(high, 1);
  WriteAll(file, "z");
  DWORD sizeHigh = 0;
  EXPECT_EQ(GetFileSize(file, &sizeHigh), 0x11u);
  EXPECT_EQ(sizeHigh, 1u);

  // A caller without a high part cannot be given a position above 4 GiB.
  EXPECT_EQ(SetFilePointer(file, 0, nullptr, FILE_END), INVALID_SET_FILE_POINTER);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  high = -1;  // 64-bit distance of -1
  // Both halves set to -1 form a 64-bit -1, one byte before the end: 0x100000011 - 1 =
  // 0x100000010. Had the high half stayed at 1, the distance would have been 0x1FFFFFFFF. On
  // return it holds the high half of the new position.
  EXPECT_EQ(SetFilePointer(file, -1, &high, FILE_END), 0x10u);
  EXPECT_EQ(high, 1);
  EXPECT_EQ(ReadAll(file), "z");
  EXPECT_TRUE(CloseHandle(file));
}

TEST_F(FilesTest, ClosedAndForeignHandlesAreRefused) {
  HANDLE file = Open("file", GENERIC_WRITE, CREATE_NEW);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  EXPECT_GE(ql::FileDescriptorOf(file), 0);
  EXPECT_TRUE(CloseHandle(file));

  int local = 0;
  // The list holds a handle already closed, the two usual empty values, and the address of a local
  // variable that was never a handle. Each must be recognised as invalid before it is used as a
  // file object.
  for (HANDLE bad : {file, INVALID_HANDLE_VALUE, HANDLE{nullptr}, static_cast<HANDLE>(&local)}) {
    SetLastError(kStaleError);
    EXPECT_FALSE(CloseHandle(bad));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    EXPECT_FALSE(WriteFile(bad, "x", 1, nullptr, nullptr));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    EXPECT_EQ(ql::FileDescriptorOf(bad), -1);
  }
}

TEST_F(FilesTest, NamesAreConvertedForTheFileSystem) {
  // Wide names become UTF-8 and backslashes become slashes, while a drive prefix is kept.
  EXPECT_EQ(ql::FileSystemPath(u"C:\\dir\\caf\u00e9.txt"), "C:/dir/caf\xc3\xa9.txt");
  EXPECT_EQ(ql::FileSystemPath(static_cast<const char16_t*>(nullptr)), "");
  // The narrow form reads its bytes as single-byte characters: 0xE9 becomes the two UTF-8 bytes C3
  // A9.
  EXPECT_EQ(ql::FileSystemPath("a\\caf\xe9"), "a/caf\xc3\xa9");

  const std::string latin1 = PathOf("caf\xe9.txt");
  HANDLE file = CreateFileA(latin1.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  CloseHandle(file);
  // The name on disk is the UTF-8 one, so a file created through the narrow call can be found
  // through the wide one.
  EXPECT_TRUE(Exists(PathOf("caf\xc3\xa9.txt")));
}

TEST_F(FilesTest, CopyKeepsContentAndMode) {
  const std::string source = Home().WriteFile("source", "payload");
  chmod(source.c_str(), 0640);
  // The last argument TRUE forbids overwriting; FALSE below allows it.
  EXPECT_TRUE(CopyFileW(WideOf("source").c_str(), WideOf("copy").c_str(), TRUE));
  EXPECT_EQ(ql::testing::TempHome::ReadFile(PathOf("copy")), "payload");
  EXPECT_EQ(ModeOf(PathOf("copy")), 0640u);

  // The old content is longer than the payload, so a copy that failed to truncate would leave a
  // visible tail. The differing mode 0600 likewise shows that the source's 0640 replaces it.
  Home().WriteFile("target", "previous content, longer than the payload");
  chmod(PathOf("target").c_str(), 0600);
  SetLastError(kStaleError);
  EXPECT_FALSE(CopyFileW(WideOf("source").c_str(), WideOf("target").c_str(), TRUE));
  EXPECT_EQ(GetLastError(), ERROR_FILE_EXISTS);
  EXPECT_EQ(ql::testing::TempHome::ReadFile(PathOf("target")), "previous content, longer than the payload");

  EXPECT_TRUE(CopyFileW(WideOf("source").c_str(), WideOf("target").c_str(), FALSE));
  EXPECT_EQ(ql::testing::TempHome::ReadFile(PathOf("target")), "payload");
  EXPECT_EQ(ModeOf(PathOf("target")), 0640u);
}

TEST_F(FilesTest, CopyFailures) {
  const std::string source = Home().WriteFile("source", "payload");
  std::filesystem::create_directory(PathOf("dir"));
  struct Case {
    const char* from;
    const char* to;
    DWORD lastError;
  } cases[] = {
      {"missing", "copy", ERROR_FILE_NOT_FOUND},
      {"dir", "copy", ERROR_ACCESS_DENIED},
      {"source", "no-such-dir/copy", ERROR_PATH_NOT_FOUND},
      {"source", "dir", ERROR_ACCESS_DENIED},
      // Onto itself, directly or through another spelling: refused, and the
      // only copy survives.
      {"source", "source", ERROR_SHARING_VIOLATION},
      {"source", "dir/../source", ERROR_SHARING_VIOLATION},
  };
  // Overwriting is allowed in each row, so an existing target cannot be the reason for the
  // failure. The spelling through "dir/.." names the same file as the source, which a comparison
  // of the two names as text would miss; truncating the target would then destroy the source.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.from) + " -> " + c.to);
    SetLastError(kStaleError);
    EXPECT_FALSE(CopyFileW(WideOf(c.from).c_str(), WideOf(c.to).c_str(), FALSE));
    EXPECT_EQ(GetLastError(), c.lastError);
  }
  // Neither the missing source nor the directory source may leave an empty target behind.
  EXPECT_FALSE(Exists(PathOf("copy")));
  EXPECT_EQ(ql::testing::TempHome::ReadFile(source), "payload");
}

TEST_F(FilesTest, AttributesAndDeletion) {
  Home().WriteFile("file", "x");
  Home().WriteFile("readonly", "x");
  // Without write permission for the owner the file counts as read-only. FILE_ATTRIBUTE_NORMAL is
  // reported just when no other attribute applies.
  chmod(PathOf("readonly").c_str(), 0400);
  std::filesystem::create_directory(PathOf("dir"));
  EXPECT_EQ(GetFileAttributesW(WideOf("file").c_str()), FILE_ATTRIBUTE_NORMAL);
  EXPECT_EQ(GetFileAttributesW(WideOf("readonly").c_str()), FILE_ATTRIBUTE_READONLY);
  EXPECT_EQ(GetFileAttributesW(WideOf("dir").c_str()), FILE_ATTRIBUTE_DIRECTORY);
  EXPECT_EQ(GetFileAttributesA(PathOf("dir").c_str()), FILE_ATTRIBUTE_DIRECTORY);
  EXPECT_EQ(GetFileAttributesW(WideOf("missing").c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
  // As with opening, a missing directory on the way gives a different error from a missing last
  // name.
  EXPECT_EQ(GetFileAttributesW(WideOf("missing/file").c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);

  EXPECT_TRUE(DeleteFileW(WideOf("file").c_str()));
  EXPECT_FALSE(Exists(PathOf("file")));
  EXPECT_FALSE(DeleteFileW(WideOf("file").c_str()));
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
  EXPECT_FALSE(DeleteFileW(WideOf("dir").c_str()));
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
}

TEST_F(FilesTest, CreateAndRemoveDirectories) {
  EXPECT_TRUE(CreateDirectoryW(WideOf("dir").c_str(), nullptr));
  EXPECT_EQ(ModeOf(PathOf("dir")), 0700u);
  EXPECT_FALSE(CreateDirectoryW(WideOf("dir").c_str(), nullptr));
  EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
  EXPECT_FALSE(CreateDirectoryW(WideOf("missing/dir").c_str(), nullptr));
  EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);

  Home().WriteFile("dir/file", "x");
  EXPECT_FALSE(RemoveDirectoryW(WideOf("dir").c_str()));
  EXPECT_EQ(GetLastError(), ERROR_DIR_NOT_EMPTY);
  // Removing a file as a directory gives ERROR_DIRECTORY, and the file must survive because it is
  // deleted by the proper call next.
  EXPECT_FALSE(RemoveDirectoryW(WideOf("dir/file").c_str()));
  EXPECT_EQ(GetLastError(), ERROR_DIRECTORY);
  // The directory has to be emptied before its removal can succeed.
  EXPECT_TRUE(DeleteFileW(WideOf("dir/file").c_str()));
  EXPECT_TRUE(RemoveDirectoryW(WideOf("dir").c_str()));
  EXPECT_FALSE(Exists(PathOf("dir")));
}

TEST_F(FilesTest, CreateDirectoryTree) {
  std::u16string nested = WideOf("a/b/c");
  for (char16_t& c : nested)
    if (c == u'/') c = u'\\';
  // This call returns the error code itself, not a BOOL, so ERROR_SUCCESS is the good result.
  EXPECT_EQ(SHCreateDirectoryExW(nullptr, nested.c_str(), nullptr), ERROR_SUCCESS);
  // The directories created on the way get the same owner-only mode as the last one.
  for (const char* dir : {"a", "a/b", "a/b/c"}) EXPECT_EQ(ModeOf(PathOf(dir)), 0700u) << dir;
  EXPECT_EQ(SHCreateDirectoryExW(nullptr, nested.c_str(), nullptr), ERROR_ALREADY_EXISTS);
  // A trailing slash must not count as a further, empty component.
  EXPECT_EQ(SHCreateDirectoryExW(nullptr, WideOf("a/b/d/").c_str(), nullptr), ERROR_SUCCESS);
  EXPECT_EQ(ModeOf(PathOf("a/b/d")), 0700u);

  Home().WriteFile("a/file", "x");
  // A file in the way is told apart from an existing directory, both as the last name and in the
  // middle of the path.
  EXPECT_EQ(SHCreateDirectoryExW(nullptr, WideOf("a/file").c_str(), nullptr), ERROR_FILE_EXISTS);
  EXPECT_EQ(SHCreateDirectoryExW(nullptr, WideOf("a/file/sub").c_str(), nullptr), ERROR_FILE_EXISTS);
  EXPECT_EQ(SHCreateDirectoryExW(nullptr, u"", nullptr), ERROR_BAD_PATHNAME);
  EXPECT_EQ(SHCreateDirectoryExW(nullptr, nullptr, nullptr), ERROR_BAD_PATHNAME);
  // The 5000 characters exceed the usual Linux path limit of 4096 bytes; the 300 below fit within
  // it but exceed the limit of 255 for a single name. Both give the same code.
  const std::u16string tooLong = WideOf("a/" + std::string(5000, 'x'));
  EXPECT_EQ(SHCreateDirectoryExW(nullptr, tooLong.c_str(), nullptr), ERROR_FILENAME_EXCED_RANGE);
  const std::u16string longComponent = WideOf("a/" + std::string(300, 'x'));
  EXPECT_EQ(SHCreateDirectoryExW(nullptr, longComponent.c_str(), nullptr), ERROR_FILENAME_EXCED_RANGE);
  // Besides returning the code, the call leaves it as the last error.
  EXPECT_EQ(GetLastError(), ERROR_FILENAME_EXCED_RANGE);
}

}  // namespace
