/*
 * Checks how errno values and getaddrinfo results turn into Win32 and WinSock error codes, how
 * socket codes turn back into errno values and text, and how the last error is kept per thread.
 * The mappings are tested by tables of input and expected code, with a value that has no
 * counterpart to pin the fallback. The tests that depend on errno or the last error set it
 * themselves first, so they do not rely on the order they run in.
 */
#include "platform/errors.h"

#include <gtest/gtest.h>
#include <netdb.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <thread>

namespace ql::platform::test {

namespace {

// The input is an errno value or an EAI code, depending on the test. The expected code is a long
// so that one type holds both Win32 and WinSock constants.
struct ErrnoCase {
  int err;
  long expected;
};

// The mapping is not reversible: EACCES, EPERM and EISDIR all become ERROR_ACCESS_DENIED.
TEST(ErrorsTest, Win32ErrorsFromErrno) {
  const ErrnoCase cases[] = {
      {0, ERROR_SUCCESS},
      {ENOENT, ERROR_FILE_NOT_FOUND},
      {ENOTDIR, ERROR_PATH_NOT_FOUND},
      {EMFILE, ERROR_TOO_MANY_OPEN_FILES},
      {EACCES, ERROR_ACCESS_DENIED},
      {EPERM, ERROR_ACCESS_DENIED},
      {EISDIR, ERROR_ACCESS_DENIED},
      {EROFS, ERROR_WRITE_PROTECT},
      {EBADF, ERROR_INVALID_HANDLE},
      {ENOMEM, ERROR_NOT_ENOUGH_MEMORY},
      {EXDEV, ERROR_NOT_SAME_DEVICE},
      {EBUSY, ERROR_SHARING_VIOLATION},
      {ETXTBSY, ERROR_SHARING_VIOLATION},
      {EEXIST, ERROR_FILE_EXISTS},
      {EINVAL, ERROR_INVALID_PARAMETER},
      {EPIPE, ERROR_BROKEN_PIPE},
      {ENOSPC, ERROR_DISK_FULL},
      {ENOTEMPTY, ERROR_DIR_NOT_EMPTY},
      {ENAMETOOLONG, ERROR_FILENAME_EXCED_RANGE},
      {ETIMEDOUT, ERROR_TIMEOUT},
      {EDOM, ERROR_INVALID_FUNCTION},  // no Windows counterpart
  };
  for (const ErrnoCase& c : cases)
    EXPECT_EQ(ql::Win32ErrorFromErrno(c.err), static_cast<DWORD>(c.expected)) << "errno " << c.err;
}

// The same errno can differ between the two mappings: EPIPE is a reset connection here but
// ERROR_BROKEN_PIPE for files.
TEST(ErrorsTest, WinSockErrorsFromErrno) {
  const ErrnoCase cases[] = {
      {0, 0},
      {EAGAIN, WSAEWOULDBLOCK},
      {EWOULDBLOCK, WSAEWOULDBLOCK},
      {EINPROGRESS, WSAEINPROGRESS},
      {ECONNRESET, WSAECONNRESET},
      {EPIPE, WSAECONNRESET},
      {ETIMEDOUT, WSAETIMEDOUT},
      {ECONNREFUSED, WSAECONNREFUSED},
      {EHOSTUNREACH, WSAEHOSTUNREACH},
      {ENETUNREACH, WSAENETUNREACH},
      {EADDRINUSE, WSAEADDRINUSE},
      {EADDRNOTAVAIL, WSAEADDRNOTAVAIL},
      {ECONNABORTED, WSAECONNABORTED},
      {ENOTCONN, WSAENOTCONN},
      {ENOTSOCK, WSAENOTSOCK},
      {EMSGSIZE, WSAEMSGSIZE},
      {EDOM, WSAEINVAL},  // no WinSock counterpart
  };
  for (const ErrnoCase& c : cases)
    EXPECT_EQ(ql::WinSockErrorFromErrno(c.err), c.expected) << "errno " << c.err;
}

TEST(ErrorsTest, WinSockErrorsFromResolver) {
  const ErrnoCase cases[] = {
      {0, 0},
      {EAI_NONAME, WSAHOST_NOT_FOUND},
      {EAI_AGAIN, WSATRY_AGAIN},
      {EAI_FAIL, WSANO_RECOVERY},
      {EAI_NODATA, WSANO_DATA},
      {EAI_FAMILY, WSAEAFNOSUPPORT},
      {EAI_OVERFLOW, WSANO_RECOVERY},  // no WinSock counterpart
  };
  for (const ErrnoCase& c : cases)
    EXPECT_EQ(ql::WinSockErrorFromGai(c.err), c.expected) << "EAI code " << c.err;

  // EAI_SYSTEM means that the real reason is in errno, so errno must be set right before the call.
  errno = ECONNREFUSED;
  EXPECT_EQ(ql::WinSockErrorFromGai(EAI_SYSTEM), WSAECONNREFUSED);
}

// Socket errors named as the system names them, never by WinSock's number:
// each code back to its errno value and that value's text.
TEST(ErrorsTest, SocketErrorsByTheSystemsOwnNumberAndText) {
  const auto named = [](int err) { return "[" + std::to_string(err) + "] " + std::string(std::strerror(err)); };
  // Resolver codes have no errno value, so their text comes from gai_strerror without a bracketed
  // number. Zero and unknown codes give empty text.
  const struct {
    int code;
    std::string text;
  } cases[] = {
      {WSAECONNREFUSED, named(ECONNREFUSED)},
      {WSAECONNRESET, named(ECONNRESET)},
      {WSAETIMEDOUT, named(ETIMEDOUT)},
      {WSAEWOULDBLOCK, named(EAGAIN)},
      {WSAENOBUFS, named(ENOBUFS)},
      {WSAHOST_NOT_FOUND, gai_strerror(EAI_NONAME)},
      {WSATRY_AGAIN, gai_strerror(EAI_AGAIN)},
      {0, ""},
      {12345, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ql::SocketErrorText(c.code), c.text) << c.code;
  }
  // A literal text checks the format independently of the helper above, which builds its
  // expectations with strerror.
  EXPECT_EQ(ql::SocketErrorText(WSAECONNREFUSED), "[" + std::to_string(ECONNREFUSED) + "] Connection refused");
  EXPECT_EQ(ql::ErrnoFromWinSockError(WSAECONNRESET), ECONNRESET);
  EXPECT_EQ(ql::ErrnoFromWinSockError(WSAHOST_NOT_FOUND), 0);
}

TEST(ErrorsTest, LastErrorBelongsToEachThread) {
  SetLastError(ERROR_ACCESS_DENIED);
  // Starts at 1 so that the expected ERROR_SUCCESS, which is 0, must really have been read by the
  // thread.
  DWORD seenByOther = 1;
  std::thread other([&] {
    seenByOther = GetLastError();
    SetLastError(ERROR_FILE_NOT_FOUND);
  });
  // The join makes the thread's write to seenByOther visible and ensures its own SetLastError has
  // run before this thread's value is checked.
  other.join();
  EXPECT_EQ(seenByOther, ERROR_SUCCESS);
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
}

TEST(ErrorsTest, SetLastErrorFromErrnoSetsAndReturnsTheMappedValue) {
  SetLastError(ERROR_SUCCESS);
  EXPECT_EQ(ql::SetLastErrorFromErrno(EEXIST), ERROR_FILE_EXISTS);
  EXPECT_EQ(GetLastError(), ERROR_FILE_EXISTS);
}

}  // namespace

}  // namespace ql::platform::test
