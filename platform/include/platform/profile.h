// Private-profile (INI) files: reading and writing sections and keys.
//
// Files are single-byte text, each byte the character of the same code, or
// UTF-8 or UTF-16 (either byte order) after their byte-order mark; a rewrite
// keeps the form the file had, its mark included. A file that cannot be read
// in the form it claims reads as empty and is never rewritten. A
// section starts at a line whose first character is "[" and that holds a
// "]"; its name is the text between them, as written. Inside a section, a
// line with "=" whose text before it is not empty is a key: key and value
// are read without surrounding white space. Lines starting with ";",
// blank lines, lines without "=" and everything before the first section
// are not keys, and stay as they are when the file is rewritten. Section and
// key names match without regard to case; only the first section of a name
// and the first key of a name within it are ever found.
//
// A missing file reads as empty. No copy is kept between calls: every read
// reads the file, every write rewrites it at once, atomically (a temporary
// file in the same directory renamed over it, without waiting for the disk).
// Written lines end in CR LF; a new file gets mode 0600, a rewritten one
// keeps its mode.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/win32types.h"

extern "C" {
// The value of the key, without one pair of matching quotes ("" or '')
// around it, or the default (null counts as empty; trailing white space is
// removed from it) when the file, section or key is missing. Copies at most
// size - 1 characters and a NUL, and returns the number copied.
// A null section lists the section names, a null key the section's key
// names, each name once: NUL-terminated names and a final NUL. The return
// value is the number of characters before the final NUL; when the list
// does not fit, it is cut to size - 2 characters, ended with two NULs, and
// size - 2 is returned.
QL_PLATFORM_API DWORD GetPrivateProfileStringW(LPCWSTR section, LPCWSTR key, LPCWSTR defaultValue, LPWSTR buffer,
                                               DWORD size, LPCWSTR fileName);
// The value as GetPrivateProfileStringW reads it, as a decimal number
// (leading white space and a sign allowed, reading stops at the first other
// character, no digits give 0); the default when the key is missing or its
// value is empty.
QL_PLATFORM_API UINT GetPrivateProfileIntW(LPCWSTR section, LPCWSTR key, INT defaultValue, LPCWSTR fileName);
// The section's keys as "key=value" entries (values as written, quotes
// kept), in the list form and with the list rules described above.
QL_PLATFORM_API DWORD GetPrivateProfileSectionW(LPCWSTR section, LPWSTR buffer, DWORD size, LPCWSTR fileName);
// The section names, in the list form and with the list rules above.
QL_PLATFORM_API DWORD GetPrivateProfileSectionNamesW(LPWSTR buffer, DWORD size, LPCWSTR fileName);

// Sets the key's value; the key keeps its place and spelling, a new key goes
// at the end of its section (before the section's trailing blank lines) and
// a new section at the end of the file. A null value deletes the key, a null
// key deletes the section with every line up to the next section. With
// section, key and value all null there is nothing to write back (no copy is
// kept) and the call succeeds.
// Refused with ERROR_INVALID_PARAMETER, leaving the file as it was: text
// with a character above 255 or a line break; a section name with "]"; a
// key that is empty (after trimming white space), starts with "[" or ";" or
// holds "=". Such a write could not be read back as written.
QL_PLATFORM_API BOOL WritePrivateProfileStringW(LPCWSTR section, LPCWSTR key, LPCWSTR value, LPCWSTR fileName);
// Replaces the keys of the section (its comments stay) with the lines of a
// double-NUL list ("key=value" entries), which go at the end of the section
// before its trailing blank lines; a missing section is added at the end of
// the file. Refused with ERROR_INVALID_PARAMETER as above, and for a null
// list or a line that starts with "[".
QL_PLATFORM_API BOOL WritePrivateProfileSectionW(LPCWSTR section, LPCWSTR lines, LPCWSTR fileName);

// The user's system settings, which on Linux come from the locale in the
// environment. Known: ("intl", "iMeasure"), the measurement system of the
// territory of LC_MEASUREMENT, else LC_ALL, else LANG: 1 where it measures
// in inches (US, LR, MM), else 0. The default for any other key, and when
// none of those names a territory.
QL_PLATFORM_API UINT GetProfileIntW(LPCWSTR section, LPCWSTR key, INT defaultValue);
}

namespace ql {
// The forms an INI file's text may take.
enum class ProfileEncoding : uint8_t { SingleByte, Utf8, Utf16LittleEndian, Utf16BigEndian };
// The text of an INI file's bytes and their form. False, with the reason in
// `problem`, for bytes that cannot be settings: a byte-order mark whose
// form the bytes do not keep (malformed UTF-8 after a UTF-8 mark, an odd
// number of bytes after a UTF-16 mark), or UTF-16 without its mark (a NUL
// as the first or the second byte).
QL_PLATFORM_API bool DecodeProfileText(std::string_view bytes, ProfileEncoding& encoding, std::u16string& text,
                                       std::string* problem = nullptr);
// The bytes of the text in the form given, its byte-order mark first.
QL_PLATFORM_API std::string EncodeProfileText(std::u16string_view text, ProfileEncoding encoding);
// Whether the file can be read as settings: TRUE for a missing file; FALSE
// with ERROR_INVALID_DATA, and the reason in `problem`, for one that
// DecodeProfileText refuses, or with the error of a file that does not
// read.
QL_PLATFORM_API BOOL CheckProfileFile(LPCWSTR fileName, std::string* problem);
// Replaces the whole contents of a file atomically: the bytes go to a new
// file in the same directory, which is then renamed over the old one. A
// symbolic link is followed only as ql::WritableFileName allows (the user's
// own, into the user's own directory); any other link is refused with
// ERROR_ACCESS_DENIED and left as it is. A new file gets mode 0600; a rewritten one keeps
// its mode (and owner, where the process may set it), without the access of
// the group and others when `ownerOnly` is set; a file that may not be
// written is left alone (ERROR_ACCESS_DENIED). No fsync: the rename makes the
// change all-or-nothing, not durable at once.
QL_PLATFORM_API BOOL WriteFileAtomically(const char16_t* fileName, std::string_view bytes, bool ownerOnly = false);
// WritePrivateProfileStringW for a value that must stay private (a
// password): a file that holds such a value keeps no access for the group
// and others, also when the value was there already. An empty or null value
// is written as WritePrivateProfileStringW writes it.
QL_PLATFORM_API BOOL WritePrivateProfileSecretW(LPCWSTR section, LPCWSTR key, LPCWSTR value, LPCWSTR fileName);
}  // namespace ql
