// The initial contents of the display's four character maps, 256 entries
// each from code 0: "Standard character set", "Graphics character set",
// "ASCII to EBCDIC" and "EBCDIC to ASCII".
#pragma once

#include <array>
#include <cstdint>

namespace ql::ibm3270 {

using CharMapTable = std::array<uint16_t, 256>;

const CharMapTable& StandardCharacterSet();
const CharMapTable& GraphicsCharacterSet();
const CharMapTable& AsciiToEbcdic();
const CharMapTable& EbcdicToAscii();

}  // namespace ql::ibm3270
