// The termvt build of the VT engine: the DEC VT series, VT52 to VT420, and
// the kernel's default emulation.
#pragma once

#include <span>

#include "emulbase/moduledescriptor.h"
#include "vtengine/vtprofile.h"

namespace ql::vt::termvt {

extern const VtProfile kProfile;
const EmModuleDescriptor& Descriptor();

const EmKeyListEntry* KeyNames();
const KeyPair* KeyMap();
std::span<const VtKeyDescription> KeyDescriptions();
std::span<const DefaultKeyStringTable> KeyStrings();
std::span<const UdkSelector> UdkSelectors();
std::span<const TPropertyDef> PropertyDefinitions();

}  // namespace ql::vt::termvt
