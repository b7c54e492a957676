// File functions of the framework. Each wraps a platform file call and returns
// either 0 or the system error code (or, where said, a kernel error code); none
// raises an exception or traces.
#pragma once

#include <cstdint>

#include "platform/win32types.h"

namespace ql {

// Opens or creates a file with the platform's create-file call. When the open
// fails with a sharing violation and retryMs is not 0, it is tried again, after
// a random back-off each time, until it succeeds, fails otherwise or retryMs
// milliseconds have passed. *error (when given) receives 0 when the first
// attempt succeeded, else the system error read after the last attempt; judge
// success by the handle alone. Returns the handle of the last attempt, or the
// invalid handle value.
HANDLE OpenFileRetryW(const WCHAR* fileName, DWORD desiredAccess, DWORD shareMode, DWORD creationDisposition,
                      DWORD flagsAndAttributes, DWORD* error, DWORD retryMs);
HANDLE OpenFileRetryA(const char* fileName, DWORD desiredAccess, DWORD shareMode, DWORD creationDisposition,
                      DWORD flagsAndAttributes, DWORD* error, DWORD retryMs);

// 0, or the system error of the failed close.
DWORD CloseFile(HANDLE file);

// True when the file opens with no access rights as an existing file (so a
// directory does not count).
bool FileExistsW(const WCHAR* fileName);
bool FileExistsA(const char* fileName);

// True when the path names a directory; false also when it cannot be examined.
bool IsDirectory(const WCHAR* path);

// Creates the directory with every missing parent. 0 when created or already
// there; TE_INVALID_PATH for a bad or too long path name; TE_NO_PERMISSION for
// any other failure.
int32_t CreateDirectoryPath(const WCHAR* path);

// Copies a file, failing when the target exists: 0 or TE_FILE_CREATE_FAILED.
int32_t CopyFileNoOverwrite(const WCHAR* existingName, const WCHAR* newName);

// 0 or the system error; *transferred (when given) receives the byte count in
// both cases.
DWORD ReadFileBlock(HANDLE file, void* buffer, DWORD count, DWORD* transferred);
DWORD WriteFileBlock(HANDLE file, const void* buffer, DWORD count, DWORD* transferred);

// Moves the file pointer (moveMethod FILE_BEGIN, FILE_CURRENT or FILE_END).
// *position (when given) receives the new position's low 32 bits, all ones
// when the move failed.
void SeekFile(HANDLE file, LONG distance, DWORD moveMethod, DWORD* position);

// Sleeps between 10 and 137 milliseconds, chosen at random.
void RandomBackoff();

// The next delay RandomBackoff sleeps: 10 to 137 ms. The generator is seeded
// once per process from the tick count and is safe to use from any thread.
DWORD NextBackoffDelay();

}  // namespace ql
