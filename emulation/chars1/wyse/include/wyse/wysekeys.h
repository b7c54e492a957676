// The Wyse keyboard's emulation keys, their names and default map, and the
// module's default key strings.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "api/records.h"
#include "emulbase/keys.h"

namespace ql::wyse {

inline constexpr size_t kKeyCount = 132;

// Emulation keys the module handles itself or sends by itself.
inline constexpr int32_t kKeyF1 = 19;
inline constexpr int32_t kKeyShiftF16 = 50;
inline constexpr int32_t kKeyAuxiliaryPrint = 95;
inline constexpr int32_t kKeyHoldScreen = 96;
inline constexpr int32_t kKeyPrint = 97;
inline constexpr int32_t kKeyControlPageUp = 151;
inline constexpr int32_t kKeyControlPageDown = 152;

// The four default tables, searched in this order while enabled.
enum : size_t { kCommonKeySet = 0, kCharacterCodeSet = 1, kEightBitSet = 2, kSpareKeySet = 3, kKeySetCount = 4 };

std::span<const EmKeyListEntry> KeyNames();
std::span<const KeyPair> KeyMap();
std::span<const EmKeyDescriptionEntry> KeyDescriptions();
std::span<const KeyStringEntry> CommonKeyStrings();
std::span<const KeyStringEntry> CharacterCodeKeyStrings();
std::span<const KeyStringEntry> EightBitKeyStrings();

}  // namespace ql::wyse
