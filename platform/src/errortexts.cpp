/*
 * Turns a Win32 or WinSock error number into an English sentence by scanning one constant table.
 * Both families of numbers share the table, so a caller need not know which kind of call failed.
 * The lookup neither reads nor changes the thread's last error, and it keeps no state between
 * calls. A number without a row gives an empty string, so a new error number needs a row here
 * before it has a text.
 */
#include "platform/errors.h"

namespace {

// One row of the table. The rows are brace-initialized constants, so a number that does not fit in
// a DWORD, a negative one for instance, is refused when compiling instead of being wrapped to
// another value.
struct ErrorText {
  // The key of the row. Nothing checks that keys differ: if two rows had the same number, the scan
  // would stop at the upper one and the lower text would never be returned.
  DWORD error;
  // Points at a string literal, which lives as long as the program, so no row owns or frees
  // anything. It must not be null, because SystemErrorText builds a string from it by reading up
  // to the terminating zero. The u prefix makes the literal UTF-16, as the returned string needs.
  const char16_t* text;
};

// One entry for every error number in errors.h.
constexpr ErrorText kErrorTexts[] = {
    {ERROR_SUCCESS, u"The operation completed successfully."},
    {ERROR_INVALID_FUNCTION, u"Incorrect function."},
    {ERROR_FILE_NOT_FOUND, u"The system cannot find the file specified."},
    {ERROR_PATH_NOT_FOUND, u"The system cannot find the path specified."},
    {ERROR_TOO_MANY_OPEN_FILES, u"The system cannot open the file: too many files are open."},
    {ERROR_ACCESS_DENIED, u"Access is denied."},
    {ERROR_INVALID_HANDLE, u"The handle is invalid."},
    {ERROR_NOT_ENOUGH_MEMORY, u"Not enough memory is available to process this command."},
    {ERROR_INVALID_DATA, u"The data is invalid."},
    {ERROR_OUTOFMEMORY, u"Not enough memory is available to complete this operation."},
    {ERROR_NOT_SAME_DEVICE, u"The system cannot move the file to a different disk drive."},
    {ERROR_NO_MORE_FILES, u"There are no more files."},
    {ERROR_WRITE_PROTECT, u"The media is write protected."},
    {ERROR_WRITE_FAULT, u"The system cannot write to the specified device."},
    {ERROR_SHARING_VIOLATION, u"The process cannot access the file because it is being used by another process."},
    {ERROR_LOCK_VIOLATION, u"The process cannot access the file because another process has locked a part of it."},
    {ERROR_HANDLE_EOF, u"Reached the end of the file."},
    {ERROR_NOT_SUPPORTED, u"The request is not supported."},
    {ERROR_PRINT_CANCELLED, u"Your file waiting to be printed was deleted."},
    {ERROR_FILE_EXISTS, u"The file exists."},
    {ERROR_INVALID_PARAMETER, u"The parameter is incorrect."},
    {ERROR_BROKEN_PIPE, u"The pipe has been ended."},
    {ERROR_DISK_FULL, u"There is not enough space on the disk."},
    {ERROR_INSUFFICIENT_BUFFER, u"The data area passed to a system call is too small."},
    {ERROR_INVALID_NAME, u"The file name, directory name or volume label syntax is incorrect."},
    {ERROR_MOD_NOT_FOUND, u"The specified module could not be found."},
    {ERROR_PROC_NOT_FOUND, u"The specified procedure could not be found."},
    {ERROR_DIR_NOT_EMPTY, u"The directory is not empty."},
    {ERROR_NOT_LOCKED, u"The segment is already unlocked."},
    {ERROR_BAD_PATHNAME, u"The specified path is invalid."},
    {ERROR_ALREADY_EXISTS, u"Cannot create a file when that file already exists."},
    {ERROR_BAD_EXE_FORMAT, u"The file is not a valid program or library for this system."},
    {ERROR_FILENAME_EXCED_RANGE, u"The file name or extension is too long."},
    {ERROR_MORE_DATA, u"More data is available."},
    {WAIT_TIMEOUT, u"The wait operation timed out."},
    {ERROR_NO_MORE_ITEMS, u"No more data is available."},
    {ERROR_DIRECTORY, u"The directory name is invalid."},
    {ERROR_NOT_OWNER, u"Attempt to release a mutex not owned by the caller."},
    {ERROR_IO_PENDING, u"Overlapped I/O operation is in progress."},
    {ERROR_REGISTRY_CORRUPT, u"The registry is corrupted."},
    {ERROR_KEY_DELETED, u"Illegal operation attempted on a registry key that has been deleted."},
    {ERROR_CHILD_MUST_BE_VOLATILE, u"Cannot create a stable subkey under a volatile parent key."},
    {ERROR_NOT_FOUND, u"Element not found."},
    {ERROR_CLIPBOARD_NOT_OPEN, u"Thread does not have a clipboard open."},
    {ERROR_TIMEOUT, u"This operation returned because the timeout period expired."},
    {ERROR_INVALID_PRINTER_NAME, u"The printer name is invalid."},
    {WSAEINTR, u"A blocking operation was interrupted."},
    {WSAEBADF, u"The file handle supplied is not valid."},
    {WSAEACCES, u"An attempt was made to access a socket in a way forbidden by its access permissions."},
    {WSAEFAULT, u"The system detected an invalid pointer address in a call's argument."},
    {WSAEINVAL, u"An invalid argument was supplied."},
    {WSAEMFILE, u"Too many open sockets."},
    {WSAEWOULDBLOCK, u"A non-blocking socket operation could not be completed immediately."},
    {WSAEINPROGRESS, u"A blocking operation is currently executing."},
    {WSAEALREADY, u"An operation was attempted on a non-blocking socket that already had an operation in progress."},
    {WSAENOTSOCK, u"An operation was attempted on something that is not a socket."},
    {WSAEDESTADDRREQ, u"A required address was omitted from an operation on a socket."},
    {WSAEMSGSIZE, u"A message sent on a datagram socket was larger than the message buffer or another limit."},
    {WSAEPROTOTYPE, u"A protocol was specified that does not support the semantics of the socket type requested."},
    {WSAENOPROTOOPT, u"An unknown, invalid or unsupported option or level was specified."},
    {WSAEPROTONOSUPPORT, u"The requested protocol has not been configured into the system."},
    {WSAEOPNOTSUPP, u"The attempted operation is not supported for the type of object referenced."},
    {WSAEAFNOSUPPORT, u"An address incompatible with the requested protocol was used."},
    {WSAEADDRINUSE, u"Only one usage of each socket address (protocol/network address/port) is normally permitted."},
    {WSAEADDRNOTAVAIL, u"The requested address is not valid in its context."},
    {WSAENETDOWN, u"A socket operation encountered a dead network."},
    {WSAENETUNREACH, u"A socket operation was attempted to an unreachable network."},
    {WSAENETRESET, u"The connection has been broken due to keep-alive activity detecting a failure."},
    {WSAECONNABORTED, u"An established connection was aborted by the software in your host machine."},
    {WSAECONNRESET, u"An existing connection was forcibly closed by the remote host."},
    {WSAENOBUFS, u"No buffer space is available for the socket operation."},
    {WSAEISCONN, u"A connect request was made on an already connected socket."},
    {WSAENOTCONN, u"The socket is not connected."},
    {WSAESHUTDOWN, u"Sending or receiving data is not allowed because the socket has been shut down."},
    {WSAETIMEDOUT, u"A connection attempt failed because the connected party did not respond in time."},
    {WSAECONNREFUSED, u"No connection could be made because the target machine actively refused it."},
    {WSAELOOP, u"Cannot translate the name."},
    {WSAENAMETOOLONG, u"The name component or name was too long."},
    {WSAEHOSTDOWN, u"A socket operation failed because the destination host was down."},
    {WSAEHOSTUNREACH, u"A socket operation was attempted to an unreachable host."},
    {WSAHOST_NOT_FOUND, u"No such host is known."},
    {WSATRY_AGAIN, u"This is a temporary error during host name resolution; try again later."},
    {WSANO_RECOVERY, u"A non-recoverable error occurred during a database lookup."},
    {WSANO_DATA, u"The requested name is valid, but no data of the requested type was found."},
};

}  // namespace

namespace ql {

// Returns a copy that the caller owns and may change. The texts end with their full stop and carry
// no line break, unlike the system messages FormatMessage gives on Windows, so a caller that wants
// a line end adds it. ERROR_SUCCESS has a sentence of its own: a caller that wants silence on
// success has to test for 0 first.
std::u16string SystemErrorText(DWORD error) {
  // A plain scan, so rows may stand in any order as long as their numbers differ. For
  // ERROR_TIMEOUT it passes the row of WAIT_TIMEOUT, a different number with a different text, and
  // goes on until the numbers are equal.
  for (const ErrorText& entry : kErrorTexts)
    if (entry.error == error) return entry.text;
  // No row has an empty text, so an empty result always means that the number is not in the table.
  // The caller can then fall back to showing the number itself.
  return {};
}

}  // namespace ql
