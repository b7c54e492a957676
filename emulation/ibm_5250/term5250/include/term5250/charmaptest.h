// The Character Map Test screen: a grid of 24 rows of nine cells, each
// cell a code, the character it shows and its translation.
#pragma once

#include <cstdint>
#include <string>

namespace ql::ibm5250 {

inline constexpr int32_t kCharMapTestRows = 24;
inline constexpr int32_t kCharMapTestCellWidth = 9;
inline constexpr int32_t kCharMapTestColumns = 9;

// The text of one cell: "%02x   %02x, " of the code and its translation,
// its fourth character the shown character.
std::u16string CharMapTestCell(uint16_t code, uint16_t translation, char16_t shown);

}  // namespace ql::ibm5250
