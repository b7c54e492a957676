// The printer's five built-in character maps, in the order the module lists
// them: the standard character set, ASCII to EBCDIC, and the three EBCDIC to
// ASCII maps (for the trace, for SCS characters and for the 3270 buffer).
// A value 0x100 + n stands for the control character n; 0x7E marks a code
// without a printable equivalent.
#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace ql::ibm3270 {

enum class PrinterCharMap : uint8_t {
  kStandard,
  kAsciiToEbcdic,
  kEbcdicToAscii,
  kScsEbcdicToAscii,
  k3270EbcdicToAscii,
};

inline constexpr size_t kPrinterCharMapCount = 5;

using CharMapTable = std::array<uint16_t, 256>;

// The map's name ("ASCII  to EBCDIC" has two blanks).
const char16_t* PrinterCharMapName(PrinterCharMap map);
// The built-in contents of a map.
const CharMapTable& PrinterCharMapDefaults(PrinterCharMap map);

}  // namespace ql::ibm3270
