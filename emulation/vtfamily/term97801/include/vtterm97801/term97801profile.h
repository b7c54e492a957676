// The term97801 build of the VT engine: the Siemens 97801 terminal, with its
// operating mode and identity, its seventeen character sets, the control
// functions it adds and its keyboard.
#pragma once

#include <span>

#include "emulbase/moduledescriptor.h"
#include "vtengine/vtprofile.h"

namespace ql::vt::term97801 {

extern const VtProfile kProfile;
const EmModuleDescriptor& Descriptor();

// Names of the build's own character maps.
inline constexpr char16_t kInternationalA[] = u"International A";
inline constexpr char16_t kInternational[] = u"International";
inline constexpr char16_t kGerman[] = u"German";
inline constexpr char16_t kEuro[] = u"Euro";
inline constexpr char16_t kBrackets[] = u"Brackets";
inline constexpr char16_t kFacet[] = u"Facet";
inline constexpr char16_t kIbm[] = u"IBM";
inline constexpr char16_t kMathematics[] = u"Mathematics";
inline constexpr char16_t kBlanks[] = u"Blanks";
inline constexpr char16_t kIsoRight[] = u"ISO Right";

// The operating mode of the 97801 itself, and its terminal id.
inline constexpr int32_t kOwnMode = 53;
inline constexpr int32_t kOwnTermId = 10;

// Emulation keys the profile and the key-string tables name.
inline constexpr int16_t kKeyShiftF6 = 36;
inline constexpr int16_t kKeyShiftF20 = 50;
inline constexpr int16_t kKeyReturn = 62;
inline constexpr int16_t kKeyNumPadEnter = 64;
inline constexpr int16_t kKeyHoldScreen = 67;
inline constexpr int16_t kKeyCompose = 81;
inline constexpr int16_t kKeyLeftArrow = 96;
inline constexpr int16_t kKeyRightArrow = 98;
inline constexpr int16_t kKeyUpArrow = 100;
inline constexpr int16_t kKeyDownArrow = 101;
inline constexpr int16_t kKeyNumPad0 = 110;
inline constexpr int16_t kKeyNumPadPeriod = 120;
inline constexpr int16_t kKeyNumPadMinus = 121;
inline constexpr int16_t kKeyNumPadComma = 122;
inline constexpr int16_t kKeyAnswerback = 131;
inline constexpr int16_t kKeyBreak = 132;
inline constexpr int16_t kKeyPrintScreen = 133;
inline constexpr int16_t kKeyCtrlPrintScreen = 134;

std::span<const VtCharMapSource> CharMaps();
std::span<const DesignationRule> Designations();
const VtDefaultCharsets& DefaultCharsets();
const Vt96Designations& Designations96();
const VtNationalToggle& NationalToggle();

const EmKeyListEntry* KeyNames();
const KeyPair* KeyMap();
std::span<const VtKeyDescription> KeyDescriptions();
std::span<const DefaultKeyStringTable> KeyStrings();
std::span<const UdkSelector> UdkSelectors();
FunctionKeyIds FunctionKeys();

std::span<const TPropertyDef> PropertyDefinitions();

std::span<const SequenceTableSource> SequenceTables();
std::span<const DispatchEntry> Dispatch();

}  // namespace ql::vt::term97801
