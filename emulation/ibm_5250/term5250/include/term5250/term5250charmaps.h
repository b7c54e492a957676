// The initial contents of the display's three character maps, 256 entries
// each from code 0: "Standard character set" (the display side of every
// drawn character), "EBCDIC to ASCII" and "ASCII to EBCDIC" (the host
// translation of a code page outside the module's list).
#pragma once

#include <array>
#include <cstdint>

namespace ql::ibm5250 {

using CharMapTable = std::array<uint16_t, 256>;

const CharMapTable& StandardCharacterSet();
const CharMapTable& EbcdicToAscii();
const CharMapTable& AsciiToEbcdic();

}  // namespace ql::ibm5250
