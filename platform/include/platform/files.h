// Files and directories with the Win32 call semantics the framework relies on.
// Names are UTF-16 and may use "\" or "/" as separator.
#pragma once

#include <string>

#include "platform/win32types.h"

enum : DWORD {
  GENERIC_READ = 0x80000000u,
  GENERIC_WRITE = 0x40000000u,
  FILE_SHARE_READ = 0x1,
  FILE_SHARE_WRITE = 0x2,
  FILE_SHARE_DELETE = 0x4,
  CREATE_NEW = 1,
  CREATE_ALWAYS = 2,
  OPEN_EXISTING = 3,
  OPEN_ALWAYS = 4,
  TRUNCATE_EXISTING = 5,
  FILE_ATTRIBUTE_READONLY = 0x1,
  FILE_ATTRIBUTE_DIRECTORY = 0x10,
  FILE_ATTRIBUTE_NORMAL = 0x80,
  FILE_FLAG_BACKUP_SEMANTICS = 0x02000000u,
  INVALID_FILE_ATTRIBUTES = 0xFFFFFFFFu,
  FILE_BEGIN = 0,
  FILE_CURRENT = 1,
  FILE_END = 2,
  INVALID_SET_FILE_POINTER = 0xFFFFFFFFu,
};

extern "C" {
// Opens or creates a file. Creation dispositions as on Windows: OPEN_ALWAYS
// and CREATE_ALWAYS set the last error to ERROR_ALREADY_EXISTS when the file
// existed (and still succeed). A desired access of 0 opens for attribute
// queries only. A directory opens only with FILE_FLAG_BACKUP_SEMANTICS
// (else ERROR_ACCESS_DENIED). New files get mode 0600. Linux has no share
// modes; the share argument is accepted and ignored, and sharing violations
// occur only when a test injects them. `security` and `templateFile` must be
// null. A file opened for writing, or with a disposition that may create or
// truncate it, is opened under the name ql::WritableFileName gives: a link
// another user could have planted fails with ERROR_ACCESS_DENIED.
QL_PLATFORM_API HANDLE CreateFileW(LPCWSTR fileName, DWORD desiredAccess, DWORD shareMode, void* security,
                                   DWORD creationDisposition, DWORD flagsAndAttributes, HANDLE templateFile);
QL_PLATFORM_API HANDLE CreateFileA(LPCSTR fileName, DWORD desiredAccess, DWORD shareMode, void* security,
                                   DWORD creationDisposition, DWORD flagsAndAttributes, HANDLE templateFile);
QL_PLATFORM_API BOOL ReadFile(HANDLE file, void* buffer, DWORD toRead, LPDWORD read, void* overlapped);
QL_PLATFORM_API BOOL WriteFile(HANDLE file, const void* buffer, DWORD toWrite, LPDWORD written, void* overlapped);
// Moves the file pointer; returns the new position's low 32 bits (high bits
// in *distanceHigh when given) or INVALID_SET_FILE_POINTER with the error set.
QL_PLATFORM_API DWORD SetFilePointer(HANDLE file, LONG distance, PLONG distanceHigh, DWORD moveMethod);
QL_PLATFORM_API DWORD GetFileSize(HANDLE file, LPDWORD sizeHigh);
// Cuts or extends the file to the position of its file pointer.
QL_PLATFORM_API BOOL SetEndOfFile(HANDLE file);
QL_PLATFORM_API BOOL FlushFileBuffers(HANDLE file);
// Releases any platform handle (file, and later mutexes and events).
QL_PLATFORM_API BOOL CloseHandle(HANDLE handle);
QL_PLATFORM_API DWORD GetFileAttributesW(LPCWSTR fileName);
QL_PLATFORM_API DWORD GetFileAttributesA(LPCSTR fileName);
// Copies a file (contents and mode bits); with failIfExists set, an existing
// target fails with ERROR_FILE_EXISTS.
QL_PLATFORM_API BOOL CopyFileW(LPCWSTR existingName, LPCWSTR newName, BOOL failIfExists);
QL_PLATFORM_API BOOL DeleteFileW(LPCWSTR fileName);
// Creates one directory (mode 0700); ERROR_ALREADY_EXISTS when it is there.
QL_PLATFORM_API BOOL CreateDirectoryW(LPCWSTR path, void* security);
QL_PLATFORM_API BOOL RemoveDirectoryW(LPCWSTR path);
// Creates a directory with all missing parents (mode 0700 for the new ones).
// Returns ERROR_SUCCESS, ERROR_ALREADY_EXISTS when the directory was there,
// or the error of the step that failed (ERROR_FILE_EXISTS when a file is in
// the way, ERROR_BAD_PATHNAME for an empty path, ERROR_FILENAME_EXCED_RANGE).
QL_PLATFORM_API int SHCreateDirectoryExW(HWND window, LPCWSTR path, void* security);
}

namespace ql {
// UTF-8 file-system form of a UTF-16 name, with "\" turned into "/".
QL_PLATFORM_API std::string FileSystemPath(const char16_t* name);
QL_PLATFORM_API std::string FileSystemPath(const char* latin1Name);
// The underlying descriptor of a file handle, -1 for anything else.
QL_PLATFORM_API int FileDescriptorOf(HANDLE file);
// Takes an exclusive advisory lock on the whole file for as long as the
// handle stays open, which is how a file opened "not shared" keeps a second
// writer out: FALSE with ERROR_SHARING_VIOLATION while another handle (of
// this or another process) holds the lock.
QL_PLATFORM_API BOOL LockFileExclusive(HANDLE file);
// Test seam: the next `count` CreateFileW calls on `name` (compared in its
// file-system form) fail with ERROR_SHARING_VIOLATION, as when another
// process holds the file open without sharing. A null name applies to every
// file; count 0 clears the injection.
QL_PLATFORM_API void InjectSharingViolations(const char16_t* name, int count);
// The name under which a file that the program creates or rewrites is
// opened or replaced, so that a symbolic link another user planted can never
// send the write elsewhere: the path itself when it is no link (or does not
// exist); for a link that is the user's own, the file it leads to, provided
// every link on the way is the user's own too and the file lies in a
// directory of the user's own that no one else may write. Any other link,
// a link that leads to no file, and another user's file in a sticky
// directory others may write (whoever put it there would read what is
// written) are refused: false with errno EACCES.
QL_PLATFORM_API bool WritableFileName(const std::string& path, std::string& name);
// open(2) of a file that the program creates or writes: the name that
// WritableFileName gives, opened with O_NOFOLLOW added to `flags`. -1 with
// errno set (EACCES for a refused link).
QL_PLATFORM_API int OpenWritableFile(const std::string& path, int flags, unsigned mode);
}  // namespace ql
