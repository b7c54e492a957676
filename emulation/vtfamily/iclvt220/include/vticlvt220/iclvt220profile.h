// The iclvt220 build of the VT engine: the ICL VT220 Plus, a VT220 with its
// own graphics set, colour order, user-defined keys and PC keyboard.
#pragma once

#include <span>

#include "emulbase/moduledescriptor.h"
#include "vtengine/vtprofile.h"

namespace ql::vt::iclvt220 {

extern const VtProfile kProfile;
const EmModuleDescriptor& Descriptor();

inline constexpr char16_t kIclSpecialGraphics[] = u"ICL special graphics";

// Emulation keys the profile and the key-string tables name.
inline constexpr int16_t kKeyBreak = 61;
inline constexpr int16_t kKeyAnswerback = 62;
inline constexpr int16_t kKeyUpArrow = 80;
inline constexpr int16_t kKeyDownArrow = 81;
inline constexpr int16_t kKeyLeftArrow = 82;
inline constexpr int16_t kKeyRightArrow = 83;
inline constexpr int16_t kKeyBackspace = 91;
inline constexpr int16_t kKeyReturn = 92;
inline constexpr int16_t kKeyNumPad0 = 94;
inline constexpr int16_t kKeyNumPadPeriod = 104;
inline constexpr int16_t kKeyNumPadMinus = 105;
inline constexpr int16_t kKeyNumPadPlus = 106;
inline constexpr int16_t kKeyNumPadEnter = 107;
inline constexpr int16_t kKeyHoldScreen = 111;
inline constexpr int16_t kKeyPrintScreen = 112;
inline constexpr int16_t kKeyCtrlPrintScreen = 113;
inline constexpr int16_t kKeyTilde = 114;
inline constexpr int16_t kKeyLeftQuote = 115;

std::span<const VtCharMapSource> CharMaps();
std::span<const DesignationRule> Designations();

const EmKeyListEntry* KeyNames();
const KeyPair* KeyMap();
std::span<const VtKeyDescription> KeyDescriptions();
std::span<const DefaultKeyStringTable> KeyStrings();
std::span<const UdkSelector> UdkSelectors();

std::span<const TPropertyDef> PropertyDefinitions();

}  // namespace ql::vt::iclvt220
