// Cached reading and written-through writing of INI files. Every module
// library has its own cache and lock; these functions are the only way the
// system reads and writes its INI files.
#pragma once

#include "platform/win32types.h"

namespace ql {

// Like GetPrivateProfileStringW, answered from the cache: a null section
// lists the section names, a null key the section's key names (double-NUL
// lists); otherwise the value (or the default, null = empty) cut to size - 1
// characters. Returns the number of characters stored (without the final
// NUL of a value; see the list rules for lists).
DWORD IniReadString(LPCWSTR section, LPCWSTR key, LPCWSTR defaultValue, LPWSTR buffer, DWORD size, LPCWSTR fileName);
// Narrow default and buffer (Latin-1), wide names.
DWORD IniReadStringM(LPCWSTR section, LPCWSTR key, LPCSTR defaultValue, LPSTR buffer, DWORD size, LPCWSTR fileName);
// The key's value read as a decimal number, or the default when the section
// or key is missing.
int IniReadInt(LPCWSTR section, LPCWSTR key, int defaultValue, LPCWSTR fileName);
// Drops the file from the cache, then writes through to the file.
bool IniWriteString(LPCWSTR section, LPCWSTR key, LPCWSTR value, LPCWSTR fileName);
// The same for a value that must stay private (a password): the file keeps
// no access for the group and others (ql::WritePrivateProfileSecretW).
bool IniWriteSecret(LPCWSTR section, LPCWSTR key, LPCWSTR value, LPCWSTR fileName);
// Replaces a whole section with a double-NUL list of key=value entries.
bool IniWriteSection(LPCWSTR section, LPCWSTR sectionText, LPCWSTR fileName);
// Writes back what this process changed in the cached copy of a file, when
// cached: nothing, as every write above reaches the file at once; a copy
// that may be older than the file is never written over it, and is read
// again instead.
void IniCacheFlush(LPCWSTR fileName);
// Reads a cached file again, when cached.
void IniCacheReload(LPCWSTR fileName);

}  // namespace ql
