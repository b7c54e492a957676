// The wang2110 build of the VT engine: the Wang 2110 and 2110A terminals,
// with their operating modes and identity, five character sets, the control
// functions they add, the Wang key set with its own function-key tables and
// the scancode keyboard.
#pragma once

#include <span>

#include "emulbase/moduledescriptor.h"
#include "vtengine/vtprofile.h"

namespace ql::vt::wang2110 {

extern const VtProfile kProfile;
const EmModuleDescriptor& Descriptor();

// The operating modes of the two terminals, and the terminal id of the
// 2110A.
inline constexpr int32_t kWang2110Mode = 54;
inline constexpr int32_t kWang2110AMode = 55;
inline constexpr int32_t kWang2110ATermId = 9;

// The places of the key-string tables the build adds: the Wang function
// keys for 7-bit and 8-bit controls, before the engine's tables (from 3).
inline constexpr int32_t kWangKeyStrings7 = 1;
inline constexpr int32_t kWangKeyStrings8 = 2;
inline constexpr int32_t kOwnKeyTables = 2;

// Emulation keys the profile and the key-string tables name.
inline constexpr int16_t kKeyUpArrow = 20;
inline constexpr int16_t kKeyDownArrow = 21;
inline constexpr int16_t kKeyLeftArrow = 22;
inline constexpr int16_t kKeyRightArrow = 23;
inline constexpr int16_t kKeyBackspace = 28;
inline constexpr int16_t kKeyReturn = 31;
inline constexpr int16_t kKeyShiftF6 = 54;
inline constexpr int16_t kKeyShiftF16 = 64;
inline constexpr int16_t kKeyNumPad0 = 65;
inline constexpr int16_t kKeyNumPadPeriod = 75;
inline constexpr int16_t kKeyNumPadMinus = 76;
inline constexpr int16_t kKeyNumPadComma = 77;
inline constexpr int16_t kKeyNumPadEnter = 78;
inline constexpr int16_t kKeyTilde = 79;
inline constexpr int16_t kKeyLeftQuote = 80;

std::span<const VtCharMapSource> CharMaps();
std::span<const DesignationRule> Designations();

const EmKeyListEntry* KeyNames();
const KeyPair* KeyMap();
std::span<const VtKeyDescription> KeyDescriptions();
std::span<const DefaultKeyStringTable> KeyStrings();
std::span<const UdkSelector> UdkSelectors();
const VtScancodes& Scancodes();

std::span<const TPropertyDef> PropertyDefinitions();
std::span<const TPropertyGroupDef> PropertyGroups();

std::span<const SequenceTableSource> SequenceTables();
std::span<const DispatchEntry> Dispatch();

}  // namespace ql::vt::wang2110
