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

}  // namespace ql
