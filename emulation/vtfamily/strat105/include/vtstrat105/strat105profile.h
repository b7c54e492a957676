// The strat105 build of the VT engine: the engine's own tables with the
// identity and keyboard of the Stratus V105.
#pragma once

#include <span>

#include "emulbase/moduledescriptor.h"
#include "vtengine/vtprofile.h"

namespace ql::vt::strat105 {

extern const VtProfile kProfile;
const EmModuleDescriptor& Descriptor();

const EmKeyListEntry* KeyNames();
const KeyPair* KeyMap();
std::span<const VtKeyDescription> KeyDescriptions();

}  // namespace ql::vt::strat105
