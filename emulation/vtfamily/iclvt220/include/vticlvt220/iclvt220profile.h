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

std::span<const VtCharMapSource> CharMaps();
std::span<const DesignationRule> Designations();

const EmKeyListEntry* KeyNames();
const KeyPair* KeyMap();
std::span<const VtKeyDescription> KeyDescriptions();
std::span<const DefaultKeyStringTable> KeyStrings();
std::span<const UdkSelector> UdkSelectors();

std::span<const TPropertyDef> PropertyDefinitions();

}  // namespace ql::vt::iclvt220
