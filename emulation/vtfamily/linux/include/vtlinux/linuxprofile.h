// The linux build of the VT engine: the Linux console.
#pragma once

#include <span>

#include "emulbase/moduledescriptor.h"
#include "vtengine/vtprofile.h"

namespace ql::vt::linux_console {

extern const VtProfile kProfile;
const EmModuleDescriptor& Descriptor();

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
