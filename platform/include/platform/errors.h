// Win32 and WinSock error numbers that callers test, the thread's last error,
// and the one mapping from errno to those numbers.
#pragma once

#include <string>

#include "platform/win32types.h"

enum : DWORD {
  ERROR_SUCCESS = 0,
  ERROR_INVALID_FUNCTION = 1,
  ERROR_FILE_NOT_FOUND = 2,
  ERROR_PATH_NOT_FOUND = 3,
  ERROR_TOO_MANY_OPEN_FILES = 4,
  ERROR_ACCESS_DENIED = 5,
  ERROR_INVALID_HANDLE = 6,
  ERROR_NOT_ENOUGH_MEMORY = 8,
  ERROR_INVALID_DATA = 13,
  ERROR_OUTOFMEMORY = 14,
  ERROR_NOT_SAME_DEVICE = 17,
  ERROR_NO_MORE_FILES = 18,
  ERROR_WRITE_PROTECT = 19,
  ERROR_WRITE_FAULT = 29,
  ERROR_SHARING_VIOLATION = 32,
  ERROR_LOCK_VIOLATION = 33,
  ERROR_HANDLE_EOF = 38,
  ERROR_NOT_SUPPORTED = 50,
  ERROR_PRINT_CANCELLED = 63,
  ERROR_FILE_EXISTS = 80,
  ERROR_INVALID_PARAMETER = 87,
  ERROR_BROKEN_PIPE = 109,
  ERROR_DISK_FULL = 112,
  ERROR_INSUFFICIENT_BUFFER = 122,
  ERROR_INVALID_NAME = 123,
  ERROR_MOD_NOT_FOUND = 126,
  ERROR_PROC_NOT_FOUND = 127,
  ERROR_DIR_NOT_EMPTY = 145,
  ERROR_NOT_LOCKED = 158,
  ERROR_BAD_PATHNAME = 161,
  ERROR_ALREADY_EXISTS = 183,
  ERROR_BAD_EXE_FORMAT = 193,
  ERROR_FILENAME_EXCED_RANGE = 206,
  ERROR_MORE_DATA = 234,
  WAIT_TIMEOUT = 258,
  ERROR_NO_MORE_ITEMS = 259,
  ERROR_DIRECTORY = 267,
  ERROR_NOT_OWNER = 288,
  ERROR_IO_PENDING = 997,
  ERROR_REGISTRY_CORRUPT = 1015,
  ERROR_KEY_DELETED = 1018,
  ERROR_CHILD_MUST_BE_VOLATILE = 1021,
  ERROR_NOT_FOUND = 1168,
  ERROR_CLIPBOARD_NOT_OPEN = 1418,
  ERROR_TIMEOUT = 1460,
  ERROR_INVALID_PRINTER_NAME = 1801,
  ERROR_RESOURCE_NAME_NOT_FOUND = 1814,
};

enum : int {
  WSAEINTR = 10004,
  WSAEBADF = 10009,
  WSAEACCES = 10013,
  WSAEFAULT = 10014,
  WSAEINVAL = 10022,
  WSAEMFILE = 10024,
  WSAEWOULDBLOCK = 10035,
  WSAEINPROGRESS = 10036,
  WSAEALREADY = 10037,
  WSAENOTSOCK = 10038,
  WSAEDESTADDRREQ = 10039,
  WSAEMSGSIZE = 10040,
  WSAEPROTOTYPE = 10041,
  WSAENOPROTOOPT = 10042,
  WSAEPROTONOSUPPORT = 10043,
  WSAEOPNOTSUPP = 10045,
  WSAEAFNOSUPPORT = 10047,
  WSAEADDRINUSE = 10048,
  WSAEADDRNOTAVAIL = 10049,
  WSAENETDOWN = 10050,
  WSAENETUNREACH = 10051,
  WSAENETRESET = 10052,
  WSAECONNABORTED = 10053,
  WSAECONNRESET = 10054,
  WSAENOBUFS = 10055,
  WSAEISCONN = 10056,
  WSAENOTCONN = 10057,
  WSAESHUTDOWN = 10058,
  WSAETIMEDOUT = 10060,
  WSAECONNREFUSED = 10061,
  WSAELOOP = 10062,
  WSAENAMETOOLONG = 10063,
  WSAEHOSTDOWN = 10064,
  WSAEHOSTUNREACH = 10065,
  WSAHOST_NOT_FOUND = 11001,
  WSATRY_AGAIN = 11002,
  WSANO_RECOVERY = 11003,
  WSANO_DATA = 11004,
};

extern "C" {
// The calling thread's last error, as set by the platform calls.
QL_PLATFORM_API DWORD GetLastError();
QL_PLATFORM_API void SetLastError(DWORD error);
}

namespace ql {
// errno value to the Win32 error a Windows file or system call reports for
// the same failure; unknown values map to ERROR_INVALID_FUNCTION.
QL_PLATFORM_API DWORD Win32ErrorFromErrno(int err);
// errno value (of a socket call) to its WinSock code; unknown values map to
// WSAEINVAL. getaddrinfo's EAI_* codes have their own mapping.
QL_PLATFORM_API int WinSockErrorFromErrno(int err);
QL_PLATFORM_API int WinSockErrorFromGai(int eaiCode);
// A WinSock code back to the errno value it stands for (the first one that
// maps to it); 0 for a code no errno value maps to.
QL_PLATFORM_API int ErrnoFromWinSockError(int code);
// A socket error as the system names it: errno's number and text, as
// "[111] Connection refused"; a resolver's failure by the resolver's text;
// empty for a code that is neither.
QL_PLATFORM_API std::string SocketErrorText(int code);
// Sets the thread's last error from errno and returns the Win32 value.
QL_PLATFORM_API DWORD SetLastErrorFromErrno(int err);
// The English text of a Win32 or WinSock error number this platform
// reports, one line without a line break; empty for any other number.
QL_PLATFORM_API std::u16string SystemErrorText(DWORD error);
}  // namespace ql
