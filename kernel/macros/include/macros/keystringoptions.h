// The option word a key string is read with. Each bit switches on one part of
// the key-string language; with no bit set the whole text is typed as it
// stands and no character is special.
#pragma once

#include <cstdint>

namespace ql {

// Backslash escapes: "\n", "\x41", "\{", two backslashes for one ...
inline constexpr uint32_t KEYSTRING_ESCAPES = 1;
// "{" name "}" names an emulation key.
inline constexpr uint32_t KEYSTRING_KEY_NAMES = 2;
// Functions, directives, labels and the escape functions ("\p", "\e" ...);
// makes the braces special as well.
inline constexpr uint32_t KEYSTRING_MACRO = 4;

// The words the kernel reads its texts with: typed text, key macros (also
// configured macros, key and mouse maps, hotspots), pasted text with key
// names.
inline constexpr uint32_t KEYSTRING_PLAIN_TEXT = 0;
inline constexpr uint32_t KEYSTRING_FULL_MACRO = KEYSTRING_ESCAPES | KEYSTRING_KEY_NAMES | KEYSTRING_MACRO;
inline constexpr uint32_t KEYSTRING_PASTED_KEYS = KEYSTRING_KEY_NAMES;

}  // namespace ql
