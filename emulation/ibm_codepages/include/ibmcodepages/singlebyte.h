// The single-byte EBCDIC code pages of IBM hosts, as generated tables
// (generate/generate_codepages.py): the Unicode character of every host
// byte, and the byte of the same character in the PC code page that a
// printer of that script uses.
#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace ql::ibmcodepages {

struct SingleByteTable {
  // The EBCDIC code page (37, 273 …); for the mixed Japanese code pages 930
  // and 939 their single-byte part.
  int32_t codePage;
  // The PC code page of the printer bytes (1252, 1251, 932 …).
  int32_t pcCodePage;
  // 0 for a host byte without a character (0x00 is the null itself).
  const std::array<char16_t, 256>* toUnicode;
  // '?' for a host byte the PC code page cannot show, and for 0xFF.
  const std::array<uint8_t, 256>* toPc;
};

// Every table, in ascending code page order.
std::span<const SingleByteTable> SingleByteTables();

// The table of the code page; null when there is none.
const SingleByteTable* FindSingleByteTable(int32_t codePage);

}  // namespace ql::ibmcodepages
