// The key records an emulation module exchanges with the kernel and keeps in
// its tables: key events, key-map pairs and key strings. Its key-name table
// is a list of the kernel's EmKeyListEntry (api/records.h).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "api/records.h"

// A key event as the kernel hands it to EmKeybPress.
#pragma pack(push, 1)
struct PcKeyEvent {
  // The virtual-key code, + 0x4000 extended, + 0x100 Shift, 0x200 Ctrl,
  // 0x400 Alt.
  uint16_t pcKey;
  uint16_t character;    // 0xFFFF when the key has none
  int16_t emulationKey;  // chosen by the kernel's keyboard map, 0 when none
  int32_t type;
  // Bit 0 Shift, 1 Ctrl, 2 Alt, 3 Caps Lock, 4 Num Lock, 5 Scroll Lock.
  uint32_t shiftState;
};
#pragma pack(pop)
static_assert(sizeof(PcKeyEvent) == 14);

namespace ql {
// Event types: the kernel's, and the base's own for emulation keys and typed
// characters.
inline constexpr int32_t kKeyVirtual = 0;
inline constexpr int32_t kKeyPressed = 1;
inline constexpr int32_t kKeyReleased = 2;
inline constexpr int32_t kKeyRepeated = 3;
inline constexpr int32_t kKeyTypedChar = 4;
inline constexpr uint16_t kNoCharacter = 0xFFFF;
}  // namespace ql

// A PC key and the emulation key it maps to; emulation keys are positive.
struct KeyPair {
  uint16_t pcKey;
  int16_t emulationKey;
};
static_assert(sizeof(KeyPair) == 4);

// A key string of a module's defaults.
struct KeyStringEntry {
  uint16_t key;
  std::u16string_view text;
};

// A table of default key strings; only enabled tables are searched.
struct DefaultKeyStringTable {
  uint16_t enabled;
  std::span<const KeyStringEntry> strings;
};

namespace ql {

// A character terminal's second key table from its key names (ended by id
// -1): a row with two empty texts for each key, in the same order, then the
// end row.
template <size_t N>
constexpr std::array<EmKeyDescriptionEntry, N> EmptyKeyDescriptions(const EmKeyListEntry (&names)[N]) {
  std::array<EmKeyDescriptionEntry, N> rows{};
  for (size_t i = 0; i < N; ++i) rows[i] = {names[i].id, u"", u"", 0, 0};
  return rows;
}
template <size_t N>
constexpr std::array<EmKeyDescriptionEntry, N> EmptyKeyDescriptions(const std::array<EmKeyListEntry, N>& names) {
  std::array<EmKeyDescriptionEntry, N> rows{};
  for (size_t i = 0; i < N; ++i) rows[i] = {names[i].id, u"", u"", 0, 0};
  return rows;
}

}  // namespace ql
