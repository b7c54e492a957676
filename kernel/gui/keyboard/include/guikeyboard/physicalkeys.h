// The physical keys of a PC keyboard that the keyboard editors and reports
// name: 111 keys, each with the modifiers it may take and the kernel text
// that names it, in the order they are listed.
#pragma once

#include <cstdint>
#include <span>

namespace ql {

struct PhysicalKey {
  int32_t code;       // the PC key code, modifiers not included
  int32_t shiftMask;  // 0x700 (Shift, Ctrl and Alt allowed), 0 for the modifier keys
  int32_t textId;     // the kernel text of its name
};

// Shift, Ctrl and Alt allowed.
inline constexpr int32_t kAllModifiers = 0x700;
inline constexpr int32_t kPhysicalKeyCount = 111;

// The rows, in table order, without an end row.
std::span<const PhysicalKey> PhysicalKeyTable();
// The English text of a kernel text id (700 to 810); null for another id.
const char16_t* PhysicalKeyText(int32_t textId);

}  // namespace ql
