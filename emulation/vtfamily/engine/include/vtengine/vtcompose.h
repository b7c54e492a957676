// Compose sequences of the VT keyboard.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace ql::vt {

struct ComposeEntry {
  std::u16string_view sequence;
  // Another order of the same two characters; empty when none.
  std::u16string_view alternative;
  uint8_t result;
};

// The main table, and the tables of the ISO Latin and DEC Supplemental
// user-preferred sets.
std::span<const ComposeEntry> MainComposeTable();
std::span<const ComposeEntry> IsoLatinComposeTable();
std::span<const ComposeEntry> DecSupplementalComposeTable();

// The character the pair composes with the user-preferred set (6 ISO Latin,
// else DEC Supplemental); -1 when the pair composes nothing.
int32_t ComposeCharacter(char16_t first, char16_t second, int32_t suppCharSet);

}  // namespace ql::vt
