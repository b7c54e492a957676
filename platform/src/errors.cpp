/*
 * Translates failure numbers between errno, getaddrinfo, Win32 and WinSock by scanning constant
 * tables, and keeps the last error that GetLastError returns. Callers pass errno on right after
 * the failed call, since a later call may overwrite it. The WinSock table is read in both
 * directions, so the order of its rows matters as well as their content.
 */
#include "platform/errors.h"

#include <netdb.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace {

// One value for each thread, so a failure on one thread never shows up in another's GetLastError.
thread_local DWORD lastError = ERROR_SUCCESS;

// The WinSock table has a row for EAGAIN alone; this equality is what lets EWOULDBLOCK find it.
static_assert(EWOULDBLOCK == EAGAIN);

// Code is DWORD for Win32 numbers and int for WinSock ones.
template <class Code>
struct ErrnoMapping {
  int err;
  Code code;
};

// What a Windows file or system call reports for the same failure.
constexpr ErrnoMapping<DWORD> kWin32Errors[] = {
    {0, ERROR_SUCCESS},
    {ENOENT, ERROR_FILE_NOT_FOUND},
    {ENOTDIR, ERROR_PATH_NOT_FOUND},
    {EMFILE, ERROR_TOO_MANY_OPEN_FILES},
    {ENFILE, ERROR_TOO_MANY_OPEN_FILES},
    {EACCES, ERROR_ACCESS_DENIED},
    {EPERM, ERROR_ACCESS_DENIED},
    {EISDIR, ERROR_ACCESS_DENIED},
    {EROFS, ERROR_WRITE_PROTECT},
    {EBADF, ERROR_INVALID_HANDLE},
    {ENOMEM, ERROR_NOT_ENOUGH_MEMORY},
    {ENOBUFS, ERROR_NOT_ENOUGH_MEMORY},
    {EXDEV, ERROR_NOT_SAME_DEVICE},
    {EBUSY, ERROR_SHARING_VIOLATION},
    {ETXTBSY, ERROR_SHARING_VIOLATION},
    {ENOSYS, ERROR_NOT_SUPPORTED},
    {EOPNOTSUPP, ERROR_NOT_SUPPORTED},
    {EEXIST, ERROR_FILE_EXISTS},
    {EINVAL, ERROR_INVALID_PARAMETER},
    {EPIPE, ERROR_BROKEN_PIPE},
    {ENOSPC, ERROR_DISK_FULL},
    {EDQUOT, ERROR_DISK_FULL},
    {ENOTEMPTY, ERROR_DIR_NOT_EMPTY},
    {ENOEXEC, ERROR_BAD_EXE_FORMAT},
    {ENAMETOOLONG, ERROR_FILENAME_EXCED_RANGE},
    {ETIMEDOUT, ERROR_TIMEOUT},
};

// What a WinSock call reports for the same socket failure.
constexpr ErrnoMapping<int> kWinSockErrors[] = {
    {0, 0},
    {EINTR, WSAEINTR},
    {EBADF, WSAEBADF},
    {EACCES, WSAEACCES},
    {EPERM, WSAEACCES},
    {EFAULT, WSAEFAULT},
    {EINVAL, WSAEINVAL},
    {EMFILE, WSAEMFILE},
    {ENFILE, WSAEMFILE},
    {EAGAIN, WSAEWOULDBLOCK},  // also EWOULDBLOCK, the same number
    {EINPROGRESS, WSAEINPROGRESS},
    {EALREADY, WSAEALREADY},
    {ENOTSOCK, WSAENOTSOCK},
    {EDESTADDRREQ, WSAEDESTADDRREQ},
    {EMSGSIZE, WSAEMSGSIZE},
    {EPROTOTYPE, WSAEPROTOTYPE},
    {ENOPROTOOPT, WSAENOPROTOOPT},
    {EPROTONOSUPPORT, WSAEPROTONOSUPPORT},
    {EOPNOTSUPP, WSAEOPNOTSUPP},
    {EAFNOSUPPORT, WSAEAFNOSUPPORT},
    {EADDRINUSE, WSAEADDRINUSE},
    {EADDRNOTAVAIL, WSAEADDRNOTAVAIL},
    {ENETDOWN, WSAENETDOWN},
    {ENETUNREACH, WSAENETUNREACH},
    {ENETRESET, WSAENETRESET},
    {ECONNABORTED, WSAECONNABORTED},
    {ECONNRESET, WSAECONNRESET},
    // Sending after the peer reset the connection: Linux reports EPIPE from
    // the second send on, Windows keeps reporting the reset.
    {EPIPE, WSAECONNRESET},
    {ENOBUFS, WSAENOBUFS},
    {ENOMEM, WSAENOBUFS},
    {EISCONN, WSAEISCONN},
    {ENOTCONN, WSAENOTCONN},
    {ESHUTDOWN, WSAESHUTDOWN},
    {ETIMEDOUT, WSAETIMEDOUT},
    {ECONNREFUSED, WSAECONNREFUSED},
    {ELOOP, WSAELOOP},
    {ENAMETOOLONG, WSAENAMETOOLONG},
    {EHOSTDOWN, WSAEHOSTDOWN},
    {EHOSTUNREACH, WSAEHOSTUNREACH},
};

// getaddrinfo's codes; EAI_SYSTEM defers to errno.
constexpr ErrnoMapping<int> kResolverErrors[] = {
    {0, 0},
    {EAI_NONAME, WSAHOST_NOT_FOUND},
    {EAI_AGAIN, WSATRY_AGAIN},
    {EAI_FAIL, WSANO_RECOVERY},
    {EAI_NODATA, WSANO_DATA},
    {EAI_ADDRFAMILY, WSANO_DATA},
    {EAI_FAMILY, WSAEAFNOSUPPORT},
    {EAI_BADFLAGS, WSAEINVAL},
    {EAI_MEMORY, WSAENOBUFS},
};

// The first matching row wins. Code is deduced from both the table and `unknown`, so callers cast
// the fallback to the table's type; otherwise the deduction conflicts and the call does not
// compile.
template <class Code, size_t N>
Code Lookup(const ErrnoMapping<Code> (&table)[N], int err, Code unknown) {
  for (const ErrnoMapping<Code>& entry : table)
    if (entry.err == err) return entry.code;
  return unknown;
}

}  // namespace

DWORD GetLastError() { return lastError; }

void SetLastError(DWORD error) { lastError = error; }

namespace ql {

// A number without a row, such as EIO or ELOOP, becomes ERROR_INVALID_FUNCTION.
DWORD Win32ErrorFromErrno(int err) { return Lookup(kWin32Errors, err, static_cast<DWORD>(ERROR_INVALID_FUNCTION)); }

int WinSockErrorFromErrno(int err) { return Lookup(kWinSockErrors, err, static_cast<int>(WSAEINVAL)); }

int WinSockErrorFromGai(int eaiCode) {
  // EAI_SYSTEM says that the cause is in errno, so nothing may touch errno between getaddrinfo and
  // this call.
  if (eaiCode == EAI_SYSTEM) return WinSockErrorFromErrno(errno);
  return Lookup(kResolverErrors, eaiCode, static_cast<int>(WSANO_RECOVERY));
}

// Several errno values share one WinSock code, and the first row decides: WSAEACCES gives EACCES,
// not EPERM, and WSAECONNRESET gives ECONNRESET, not EPIPE. Reordering the rows changes these
// answers. 0 stands for success and for an unknown code alike.
int ErrnoFromWinSockError(int code) {
  for (const ErrnoMapping<int>& entry : kWinSockErrors)
    if (entry.code == code) return entry.err;
  return 0;
}

std::string SocketErrorText(int code) {
  if (const int err = ErrnoFromWinSockError(code); err != 0) {
    char buffer[256];
    // This strerror_r returns the text's address, which need not be `buffer`, so the result is
    // used and not the array. For ECONNREFUSED, 111 on common Linux systems, the text starts with
    // "[111] ".
    return "[" + std::to_string(err) + "] " + strerror_r(err, buffer, sizeof buffer);
  }
  // Reached by codes the socket table lacks, such as WSAHOST_NOT_FOUND. The test for a nonzero
  // `err` skips the success row, so code 0 ends with an empty string.
  for (const ErrnoMapping<int>& entry : kResolverErrors)
    if (entry.code == code && entry.err != 0) return gai_strerror(entry.err);
  return {};
}

// Returns the number it stored, so a caller can report it without asking GetLastError.
DWORD SetLastErrorFromErrno(int err) {
  const DWORD error = Win32ErrorFromErrno(err);
  SetLastError(error);
  return error;
}

}  // namespace ql
