// The linux build of the VT engine: the Linux console.
#pragma once

#include <span>

#include "emulbase/moduledescriptor.h"
#include "vtengine/vtprofile.h"

namespace ql::vt::linux_console {

extern const VtProfile kProfile;
const EmModuleDescriptor& Descriptor();

// Emulation keys the profile and the key-string tables name.
inline constexpr int16_t kKeyUpArrow = 60;
inline constexpr int16_t kKeyDownArrow = 61;
inline constexpr int16_t kKeyLeftArrow = 62;
inline constexpr int16_t kKeyRightArrow = 63;
inline constexpr int16_t kKeyBackspace = 65;
inline constexpr int16_t kKeyReturn = 66;
inline constexpr int16_t kKeyNumPad0 = 68;
inline constexpr int16_t kKeyNumPadPeriod = 78;
inline constexpr int16_t kKeyNumPadMinus = 79;
inline constexpr int16_t kKeyNumPadComma = 80;
inline constexpr int16_t kKeyNumPadEnter = 81;
inline constexpr int16_t kKeyHoldScreen = 82;
inline constexpr int16_t kKeyAnswerback = 83;
inline constexpr int16_t kKeyPrintScreen = 84;
inline constexpr int16_t kKeyCtrlPrintScreen = 85;
inline constexpr int16_t kKeyBreak = 86;
inline constexpr int16_t kKeyTilde = 87;
inline constexpr int16_t kKeyLeftQuote = 88;

const EmKeyListEntry* KeyNames();
const KeyPair* KeyMap();
std::span<const VtKeyDescription> KeyDescriptions();
std::span<const DefaultKeyStringTable> KeyStrings();
std::span<const TPropertyDef> PropertyDefinitions();
std::span<const TPropertyDialogGroup> DialogGroups();
std::span<const SequenceTableSource> SequenceTables();
std::span<const DispatchEntry> Dispatch();
std::span<const DesignationRule> Designations();

}  // namespace ql::vt::linux_console
