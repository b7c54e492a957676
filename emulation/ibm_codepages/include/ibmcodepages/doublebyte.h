// The Japanese double-byte characters of IBM hosts (the double-byte part
// of the mixed code pages 930 and 939), as a generated table
// (generate/generate_codepages.py): each host code with its Unicode
// character and its Shift-JIS code. Host codes without a character are not
// listed.
#pragma once

#include <cstdint>
#include <span>

namespace ql::ibmcodepages {

struct DoubleByteEntry {
  // 0 when Shift-JIS lacks the character.
  uint16_t shiftJis;
  uint16_t host;
  char16_t unicode;
};

// In ascending host code order.
std::span<const DoubleByteEntry> JapaneseDoubleByteTable();

}  // namespace ql::ibmcodepages
