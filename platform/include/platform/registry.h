// The registry: a tree of keys holding typed values, shared by every process
// of the user.
//
// HKEY_CURRENT_USER is kept in files. Persistent keys live in
// $XDG_CONFIG_HOME/quillon/registry/user.reg (default ~/.config); volatile
// keys (REG_OPTION_VOLATILE) live in quillon-registry-volatile.reg in the
// runtime directory (ql::RuntimeDirectory) and vanish with it. Every change
// is a read-modify-write under a lock on registry/user.lock: the files are
// read again when another process changed them, and rewritten atomically
// (mode 0600). Every call therefore sees the other processes' changes at
// once; nothing needs flushing.
//
// HKEY_LOCAL_MACHINE is an empty root that cannot be written: opening a
// subkey fails with ERROR_FILE_NOT_FOUND, creating one with
// ERROR_ACCESS_DENIED. The installation has no machine-wide settings.
//
// Key and value names match without regard to case (ASCII and Latin-1) and
// keep the spelling they were created with. Subkeys and values enumerate in
// the order they were added (a rewritten value keeps its place); persistent
// subkeys come before the volatile subkeys of the same key. A key name is 1
// to 255 units without "\"; a path names one key per component, separated by
// "\" (no empty component). A value name has at most 16383 units; the empty
// (or null) name is the key's default value. Data is kept byte for byte
// with its type, whatever the type.
//
// An access mask is honoured only as read-only or writable: a handle may set
// and delete values and create subkeys when the mask has KEY_SET_VALUE,
// KEY_CREATE_SUB_KEY or GENERIC_WRITE (ERROR_ACCESS_DENIED otherwise). A
// handle names its key by its path: while no key is there (deleted by any
// process, or gone with the runtime directory for a volatile key) the
// handle answers ERROR_KEY_DELETED; a key created at the path again is the
// handle's key again. Deleting a key does not need a writable handle.
//
// Every call returns a Win32 error number. Beyond those of the single calls:
// ERROR_REGISTRY_CORRUPT when a file of the registry could not be read as
// one; it has been renamed to "<file>.corrupt" (replacing an older copy), a
// note naming it went to stderr, and from the next call on the registry goes
// on without the keys it held. A damaged file that cannot be renamed is
// never written over: every call fails with ERROR_REGISTRY_CORRUPT until it
// is moved away. ERROR_NOT_SUPPORTED while a file was written in another
// version of the format (it is left alone). The error of the runtime
// directory when there is none, and that of the file system when the files
// cannot be read or written.
#pragma once

#include "platform/win32types.h"

typedef DWORD REGSAM;
typedef HKEY* PHKEY;

#define HKEY_CURRENT_USER (reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(0x80000001u)))
#define HKEY_LOCAL_MACHINE (reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(0x80000002u)))

enum : DWORD {
  REG_NONE = 0,
  REG_SZ = 1,
  REG_EXPAND_SZ = 2,
  REG_BINARY = 3,
  REG_DWORD = 4,
  REG_MULTI_SZ = 7,
};

enum : DWORD {
  REG_OPTION_NON_VOLATILE = 0,
  REG_OPTION_VOLATILE = 1,
};

enum : DWORD {
  REG_CREATED_NEW_KEY = 1,
  REG_OPENED_EXISTING_KEY = 2,
};

enum : REGSAM {
  KEY_QUERY_VALUE = 0x1,
  KEY_SET_VALUE = 0x2,
  KEY_CREATE_SUB_KEY = 0x4,
  KEY_ENUMERATE_SUB_KEYS = 0x8,
  KEY_NOTIFY = 0x10,
  KEY_READ = 0x20019,
  KEY_WRITE = 0x20006,
  KEY_ALL_ACCESS = 0xF003F,
};

extern "C" {
// Opens the key at the path below `key`, creating every missing key on the
// way (with the options given, and only through a writable handle).
// `options` is REG_OPTION_NON_VOLATILE or REG_OPTION_VOLATILE; a persistent
// key cannot be created below a volatile one (ERROR_CHILD_MUST_BE_VOLATILE).
// The options of a key that exists already do not change. An empty path
// opens `key` again. `disposition` (may be null) receives
// REG_CREATED_NEW_KEY or REG_OPENED_EXISTING_KEY. `reserved` must be 0,
// `keyClass` null or empty (keys have no class) and `security` null.
QL_PLATFORM_API LONG RegCreateKeyExW(HKEY key, LPCWSTR subKey, DWORD reserved, LPWSTR keyClass, DWORD options,
                                     REGSAM access, const void* security, PHKEY result, LPDWORD disposition);
// Opens the key at the path below `key`; a null or empty path opens `key`
// again. ERROR_FILE_NOT_FOUND when it is missing. *result is null after a
// failure.
QL_PLATFORM_API LONG RegOpenKeyExW(HKEY key, LPCWSTR subKey, DWORD options, REGSAM access, PHKEY result);
QL_PLATFORM_API LONG RegCloseKey(HKEY key);
// Succeeds for every open key: changes are written when they are made.
QL_PLATFORM_API LONG RegFlushKey(HKEY key);

// Reads a value: its type into *type, its bytes into data. With data null,
// only the size goes to *dataSize. A buffer smaller than the value gets
// nothing: ERROR_MORE_DATA, with the size in *dataSize and the type in
// *type. ERROR_FILE_NOT_FOUND for a missing value. Text values are returned
// as stored (with the terminating NUL when the writer stored one).
QL_PLATFORM_API LONG RegQueryValueExW(HKEY key, LPCWSTR valueName, LPDWORD reserved, LPDWORD type, BYTE* data,
                                      LPDWORD dataSize);
// Sets a value (adding it at the end of the key's values, or replacing one
// of the same name in its place and with its spelling). The bytes are kept
// as given, whatever the type.
QL_PLATFORM_API LONG RegSetValueExW(HKEY key, LPCWSTR valueName, DWORD reserved, DWORD type, const BYTE* data,
                                    DWORD dataSize);
QL_PLATFORM_API LONG RegDeleteValueW(HKEY key, LPCWSTR valueName);
// Deletes the key at the path below `key` with its values. A key that has
// subkeys is not deleted (ERROR_ACCESS_DENIED).
QL_PLATFORM_API LONG RegDeleteKeyW(HKEY key, LPCWSTR subKey);

// The name of the index-th subkey. *nameLength holds the buffer's size in
// units (with room for the NUL) and receives the name's length without the
// NUL. A name that does not fit: ERROR_MORE_DATA, with the size it needs
// (with the NUL) in *nameLength. ERROR_NO_MORE_ITEMS past the last subkey.
// Keys have no class: a class buffer receives the empty text. Key times
// are not kept: `lastWriteTime` must be null.
QL_PLATFORM_API LONG RegEnumKeyExW(HKEY key, DWORD index, LPWSTR name, LPDWORD nameLength, LPDWORD reserved,
                                   LPWSTR keyClass, LPDWORD classLength, void* lastWriteTime);
// The index-th value: its name as for RegEnumKeyExW, its type and its data
// as for RegQueryValueExW (each of type, data and dataSize may be null).
QL_PLATFORM_API LONG RegEnumValueW(HKEY key, DWORD index, LPWSTR name, LPDWORD nameLength, LPDWORD reserved,
                                   LPDWORD type, BYTE* data, LPDWORD dataSize);
}
