// Mutexes: locks owned by one thread at a time, recursively, that any thread
// may wait for with a time-out. A named mutex is shared by every process of
// the user that opens the same name (names match exactly, case included).
//
// A named mutex exists while any process holds a handle to it open;
// CreateMutexW reports ERROR_ALREADY_EXISTS exactly then. Its state lives in
// a file of the runtime directory (ql::RuntimeDirectory),
// "quillon-mutex-" followed by the name with every byte of its UTF-8 form
// other than a letter, a digit, "-", "_" and "." written as "%XX"; the file
// stays behind, empty of meaning, when the last handle closes. Every holder
// keeps a shared lock on one byte of the file (so that "already exists" is
// a failing attempt to lock that byte alone, which the kernel answers
// atomically and drops with the process, even one killed by SIGKILL); the
// owner keeps an exclusive lock on another byte and a mark in the file.
//
// A mutex is abandoned when its owner ends without releasing it: a thread
// that ends, a process that exits or is killed, or the last handle closing
// while a thread owns it. The next wait that takes it answers WAIT_ABANDONED
// (instead of WAIT_OBJECT_0), and the new owner owns it as usual. A forked
// child must not use the mutex handles it inherited: the locks behind them
// belong to the parent as well.
#pragma once

#include "platform/errors.h"
#include "platform/files.h"  // CloseHandle
#include "platform/win32types.h"

enum : DWORD {
  WAIT_OBJECT_0 = 0,
  WAIT_ABANDONED = 0x80,
  WAIT_FAILED = 0xFFFFFFFFu,
  INFINITE = 0xFFFFFFFFu,
};

enum : DWORD {
  SYNCHRONIZE = 0x00100000,
  MUTEX_MODIFY_STATE = 0x0001,
  MUTEX_ALL_ACCESS = 0x001F0001,
};

extern "C" {
// A new handle to the mutex of that name, created when no process holds it
// open; a null or empty name makes a mutex of this process alone. The last
// error is ERROR_ALREADY_EXISTS when the mutex existed (`initialOwner` is
// then ignored), else ERROR_SUCCESS. Null on failure: ERROR_INVALID_PARAMETER
// when `security` is not null, ERROR_FILENAME_EXCED_RANGE for a name too long
// for a file name, or the error of the runtime directory or of its file.
QL_PLATFORM_API HANDLE CreateMutexW(void* security, BOOL initialOwner, LPCWSTR name);
// A new handle to an existing named mutex; null with ERROR_FILE_NOT_FOUND
// when no process holds it open. The access mask is not checked.
QL_PLATFORM_API HANDLE OpenMutexW(DWORD desiredAccess, BOOL inheritHandle, LPCWSTR name);
// Gives up one level of ownership; FALSE with ERROR_NOT_OWNER when the
// calling thread does not own the mutex.
QL_PLATFORM_API BOOL ReleaseMutex(HANDLE mutex);
// Waits at most timeoutMs (INFINITE: without limit) for the mutex and takes
// it: WAIT_OBJECT_0, WAIT_ABANDONED (see above), WAIT_TIMEOUT, or
// WAIT_FAILED with the last error set (ERROR_INVALID_HANDLE for anything
// but a mutex handle). The owner takes it again at once, one level more.
QL_PLATFORM_API DWORD WaitForSingleObject(HANDLE handle, DWORD timeoutMs);
}
