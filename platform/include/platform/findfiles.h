// Listing the entries of a directory that match a wildcard, with the Win32
// call semantics the kernel relies on.
#pragma once

#include "platform/win32types.h"

// What the listing reports of one entry: only the fields used here.
struct WIN32_FIND_DATAW {
  DWORD dwFileAttributes;  // FILE_ATTRIBUTE_DIRECTORY or FILE_ATTRIBUTE_NORMAL
  WCHAR cFileName[MAX_PATH];
};

extern "C" {
// Starts a listing of the directory part of the pattern (up to its last "\"
// or "/"; the current directory without one) for the names that match its
// last part: "*" stands for any run of characters, "?" for one, and every
// other character matches itself without regard to case. "." and ".." are
// never listed; the order is that of the names, compared by code unit. A
// name that does not fit cFileName is left out. Returns a handle with the
// first entry in *data, or INVALID_HANDLE_VALUE with ERROR_FILE_NOT_FOUND
// when nothing matches and ERROR_PATH_NOT_FOUND when the directory cannot
// be read.
QL_PLATFORM_API HANDLE FindFirstFileW(LPCWSTR pattern, WIN32_FIND_DATAW* data);
// The next entry of the listing; FALSE with ERROR_NO_MORE_FILES after the
// last, ERROR_INVALID_HANDLE for a handle that is not a listing.
QL_PLATFORM_API BOOL FindNextFileW(HANDLE search, WIN32_FIND_DATAW* data);
// Ends the listing (CloseHandle does the same).
QL_PLATFORM_API BOOL FindClose(HANDLE search);
}
