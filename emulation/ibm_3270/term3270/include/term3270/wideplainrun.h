// Runs of plain cells written 32 at a time with 512-bit vectors, on the
// machines that have them. A plain cell shows its single-byte code in its
// field's attribute (no field attribute, no graphic escape): its display
// character is the code's entry in the redraw's table of 256 characters,
// and its attribute is the run's.
#pragma once

#include <cstdint>

#include "api/cellattr.h"
#include "ibm3270/datastream.h"

namespace ql::ibm3270 {

// Cells that show their character in their field's attribute, as most do,
// have neither of these in their first word.
inline constexpr uint16_t kCellOwnDisplay = kCellFieldAttribute | kCellGraphicEscape;
// A cell read as one word (first word low, code high): the bits that make
// it other than plain, or its code other than single-byte.
inline constexpr uint32_t kNotPlainCell = kCellOwnDisplay | uint32_t{0xFF00} << 16;
// Cells a block of the wide writer reads and writes.
inline constexpr int32_t kWidePlainCells = 32;

// Whether this machine runs the wide writer (512-bit vectors with byte
// and word operations).
bool WidePlainRunsAvailable();

// The characters and attributes of whole blocks of cells from column on,
// while column is short of runEnd and a block ends at or before blockEnd.
// cells holds two words a cell; shown is the table of display characters;
// attribute is the run's attribute as a word, flags low and colours above.
// A block is written whole, past the run's end and past a cell that is
// not plain too, so the buffers need a block's room past blockEnd's cells.
// Answers the column after the last plain cell written; stopped tells
// whether the run met a cell that is not plain there.
int32_t WritePlainRunWide(const uint16_t* cells, const char16_t* shown, uint64_t attribute, char16_t* characters,
                          CellAttr* attributes, int32_t column, int32_t runEnd, int32_t blockEnd, bool& stopped);

}  // namespace ql::ibm3270
