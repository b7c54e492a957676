// The Freedom module's static tables: its two character sets, its
// default tab stops and its keyboard.
#pragma once

#include <cstdint>
#include <span>

#include "emulbase/charmap.h"
#include "emulbase/keys.h"

namespace ql::freedom {

// The character sets, in slot order: host codes from `first` on and the
// characters they show.
enum : int32_t { kAsciiCharSet = 0, kGraphicsCharSet = 1, kCharSetCount = 2 };
std::span<const CharSetSource> CharSets();

// Columns 8, 16, … 128, ended by -1.
std::span<const int32_t> DefaultTabs();

// The emulation keys 1 to 206; the first 88 are the ones the host programs
// and executes locally.
inline constexpr int32_t kEmulationKeyCount = 206;
inline constexpr int32_t kProgrammableKeyCount = 88;
inline constexpr int32_t kSendKey = 64;
inline constexpr int32_t kLocalEscKey = 90;
inline constexpr int32_t kBreakKey = 91;
// One class character for each programmable key: "3" always executed
// locally as well, "4" with local edit or half duplex, "5" with half
// duplex, anything else never.
inline constexpr char kInitialKeyClasses[] =
    "1111111111111111444454544444445555555555555511111111111111114444545444444455555555555555";
static_assert(sizeof kInitialKeyClasses == kProgrammableKeyCount + 1);

// Ended by id -1.
const EmKeyListEntry* KeyNames();
// A row of empty texts for each key name, in the same order, and the end
// row.
std::span<const EmKeyDescriptionEntry> KeyDescriptions();
std::span<const KeyStringEntry> DefaultKeyStringEntries();
// Ended by PC key 0.
const KeyPair* KeyMap();
// The byte that names each programmable key in ESC |.
std::span<const uint8_t, kProgrammableKeyCount> KeyCodeLetters();

}  // namespace ql::freedom
