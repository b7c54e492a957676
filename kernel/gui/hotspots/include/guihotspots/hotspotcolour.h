// The text form of a hotspot colour: red, green and blue in decimal with a
// separator between them ("," in the file's colour keys, "|" inside a
// definition text). A colour is 0x00BBGGRR, or -1 for none.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace ql {

inline constexpr int32_t kNoHotspotColour = -1;

// The three values without blanks; an empty text for -1.
std::u16string ColourToText(int32_t colour, char16_t separator);
// Up to three numbers, each ending at the separator or the text's end and
// cut to 31 characters: "0x"/"0X" starts a hexadecimal one, any other is
// decimal (leading blanks skipped, digits up to the first other character).
// Only each number's low byte counts. A missing or empty number reads as 0,
// and so does every number after an empty one. An empty text gives -1.
int32_t TextToColour(std::u16string_view text, char16_t separator);

}  // namespace ql
