// Path helpers with which configuration, script and module file names are
// completed, split and rebased. Both "\" and "/" are accepted as separators;
// "/" is the separator produced. An absolute path begins with a separator.
// The functions ending in A are the same operations on single-byte text.
#pragma once

#include <string>
#include <string_view>

namespace ql {

// True when the path begins with a separator.
bool IsAbsolutePath(std::u16string_view path);
bool IsAbsolutePathA(std::string_view path);

// The path with every separator turned into "/", the platform's separator.
// The name stays that of the Windows form, which produced backslashes.
std::u16string ToBackslashes(std::u16string_view path);
std::string ToBackslashesA(std::string_view path);

// The path with "/" appended unless it is empty or already ends in a
// separator.
std::u16string AddTrailingSlash(std::u16string_view path);
std::string AddTrailingSlashA(std::string_view path);

// Appends the extension (which carries its own dot: ".qlc") when the name has
// no extension: no "." at all, or a separator after its last ".". An empty
// name gives the empty text; an empty extension leaves the name unchanged.
std::u16string AddDefaultExtension(std::u16string_view name, std::u16string_view extension);
std::string AddDefaultExtensionA(std::string_view name, std::string_view extension);

// The name unchanged when it is absolute, else the directory (with a trailing
// separator) followed by the name.
std::u16string MakeFullPath(std::u16string_view directory, std::u16string_view name);
std::string MakeFullPathA(std::string_view directory, std::string_view name);

// Of the path with "/" separators: everything up to and including the last
// separator, or the empty text when there is none.
std::u16string ExtractFileDir(std::u16string_view path);
std::string ExtractFileDirA(std::string_view path);

// Of the path with "/" separators: everything after the last separator, or the
// whole path when there is none.
std::u16string ExtractFileName(std::u16string_view path);

// A file name alone, which names a file in whatever directory it is
// completed against: not empty, no separator, and not "." or "..".
bool IsBareFileName(std::u16string_view name);

// The path with "/" separators, without the directory's part when it begins
// with the directory (and a trailing separator). The comparison ignores case,
// so it only decides whether to strip the prefix; the path's own spelling is
// kept.
std::u16string MakeRelativePath(std::u16string_view directory, std::u16string_view path);

// Removes the name's extension (the text from its last "." when no separator
// follows it) and appends "." and the extension unless the extension (given
// without a dot: "bak") is empty. An empty name gives the empty text.
std::u16string ChangeFileExt(std::u16string_view name, std::u16string_view extension);

}  // namespace ql
