// The reversible scrambling of property texts that settings files should not
// show in plain form (passwords). It is obfuscation only: anyone with this
// code reads the values back.
//
// Stored form of a non-empty value: two check characters, the marker "q!",
// then two characters per byte of the value's narrow form. An empty value is
// stored as the empty text.
#pragma once

#include <string>
#include <string_view>

namespace ql {

// The two check characters of a text: s, the sum of its units in 16 bits,
// gives (s & 63) + 33 and ((s >> 6) & 63) + 33.
std::u16string ScrambleCheck(std::u16string_view text);

// Two characters per byte of the text's narrow form: byte b at position i,
// e = b + key[i mod 60] (mod 256), gives (e & 15) + "8" and (e >> 4) + "c".
// A text without a narrow form (a unit above 255) gives the empty text.
std::u16string ScrambleBytes(std::u16string_view text);
// The reverse of ScrambleBytes, pair by pair; a last unpaired unit is
// ignored.
std::u16string UnscrambleBytes(std::u16string_view scrambled);

// The stored form of a value.
std::u16string ScrambleText(std::u16string_view value);
// The value of a stored form. A text that is not a stored form (too short,
// check characters or marker wrong) is a plain value and comes back as it
// is.
std::u16string UnscrambleText(std::u16string_view stored);

}  // namespace ql
