// The Tandem 6530 module's static tables: the emulation keys its default
// key strings name, the strings, its one character map and its default tab
// stops (none).
#pragma once

#include <cstdint>
#include <span>

#include "emulbase/keys.h"

namespace ql::tandem {

// Emulation keys.
enum : int16_t {
  kKeyReturn = 1,
  kKeyShiftReturn = 2,
  kKeyBackspace = 7,
  kKeyLeft = 8,
};

// The one default key-string set: Return and Shift Return send CR,
// Backspace and Left BS.
std::span<const KeyStringEntry> KeyStrings();

// "Standard map": host codes 32 to 255 shown as themselves.
inline constexpr const char16_t* kStandardMapName = u"Standard map";
inline constexpr uint16_t kStandardMapFirst = 32;
std::span<const uint16_t> StandardMap();

// Only the list's end: the terminal starts without tab stops.
std::span<const int32_t> DefaultTabs();

}  // namespace ql::tandem
