// Bits of a field's attribute word (DisplayField::fldAttr) as programs that
// read fields in host terms see them.
#pragma once

#include <cstdint>

namespace ql {

inline constexpr uint32_t kFieldAttrProtected = 0x1;
inline constexpr uint32_t kFieldAttrModified = 0x2;
// The display bits: intensified together, or either alone.
inline constexpr uint32_t kFieldAttrDisplayLow = 0x4;
inline constexpr uint32_t kFieldAttrDisplayHigh = 0x8;
inline constexpr uint32_t kFieldAttrNonDisplay = 0x10;
inline constexpr uint32_t kFieldAttrNumeric = 0x10000000;
// What a block-mode store says of the look of the fields it reports: a
// field that keeps no colour of its own, one coloured from its cell, one in
// the emphasised colour, and the whole word of a field shown in reverse.
inline constexpr uint32_t kFieldAttrNoColour = 0x40;
inline constexpr uint32_t kFieldAttrCellColour = 0x800;
inline constexpr uint32_t kFieldAttrEmphasised = 0x1000;
inline constexpr uint32_t kFieldAttrReverse = 0x60000000;
// The display's mark of the field that holds the cursor, in place of the
// word's top four bits.
inline constexpr uint32_t kFieldAttrCursorField = 0x40000000;

}  // namespace ql
