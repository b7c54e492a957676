// What a diagnostic capture keeps of secrets: the copy of a session file
// without the values of the settings that are passwords, and what is typed
// where the host does not show it (a password at its prompt) blanked, as
// the traces keep only its length.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ql::capture {

// The INI file's bytes with the value of every "name=value" line whose name
// (without regard to case, blanks and controls around it, read as the
// session reads the file) is one of the names removed; the name, the "="
// and the line's end stay, and so does every other character, in the
// file's own encoding. A file the session could not read as settings (it
// claims an encoding it breaks) is left out whole: empty.
std::string BlankSettings(std::string_view bytes, const std::vector<std::string>& names);

// The character a blanked one is recorded as.
inline constexpr char16_t kBlankedCharacter = u'*';
// Typed bytes or a typed character as the capture keeps them while the host
// does not show what is typed: every one blanked but the line ends (CR and
// LF), so that the record keeps its length and the entry's end.
std::vector<uint8_t> BlankTyping(const uint8_t* bytes, size_t length);
char16_t BlankTyping(char16_t character);

// Whether the text before the cursor on its row asks for a secret that the
// host will not echo: it names a password, passphrase or pass code (in any
// case) and ends, blanks aside, with ":" or ">" ("Password: ", "[sudo]
// password for ann: ", "Enter passphrase for key 'id': ", "PASSWORD ===>").
bool IsPasswordPrompt(std::u16string_view textBeforeCursor);

}  // namespace ql::capture
