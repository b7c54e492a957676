// Rewriting a character map of format version 1 as version 2: the text in
// memory, and the file in place with a backup beside it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace ql::charmapconv {

// The version-2 text of a version-1 file's bytes. Entries that do not parse
// are converted as far as they parse; nothing makes the conversion fail.
std::string ConvertText(std::string_view version1);

// The default clipboard and printer sections every converted file ends with
// (before its version section), with "\n" line ends.
std::string_view DefaultBlock();

// Converts the file in place: its bytes are first copied to path + ".bak",
// the new text then replaces the file atomically. 0 on success; 710 with the
// reason in `message` on a failure, the file then unchanged.
int32_t ConvertFile(const std::u16string& path, std::u16string& message);

}  // namespace ql::charmapconv
