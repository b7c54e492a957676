// The emulation event flags: what an emulation module tells its session it
// wants, set with ExpEventEnable (flag, value) and read by the session on
// every poll, key and reset. Flags 0 to 6 start on, 7 and 8 off.
#pragma once

#include <cstdint>

namespace ql {

// Key strings and typed or pasted text go to EmKeybString.
inline constexpr uint32_t kEventFlagKeyStrings = 0;
// Key presses go to the keyboard handling and EmKeybPress.
inline constexpr uint32_t kEventFlagKeyPresses = 1;
// The poll reads host input and hands it to the module.
inline constexpr uint32_t kEventFlagHostInput = 2;
// Stored and answered, with no effect.
inline constexpr uint32_t kEventFlagReserved3 = 3;
inline constexpr uint32_t kEventFlagReserved4 = 4;
// A session reset calls EmulReset.
inline constexpr uint32_t kEventFlagResetAllowed = 5;
// The kernel may clear the module's screen with EmClearScreen.
inline constexpr uint32_t kEventFlagClearAllowed = 6;
// Every poll calls EmNotify (handle, 4).
inline constexpr uint32_t kEventFlagPeriodicNotify = 7;
// A poll that delivered no host input calls EmDisplayStr with no data.
inline constexpr uint32_t kEventFlagEmptyDelivery = 8;
// Flags above the last change nothing and answer 0.
inline constexpr uint32_t kEventFlagCount = 9;

}  // namespace ql
