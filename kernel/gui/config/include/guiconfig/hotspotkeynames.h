// The key names of hotspots bound to a PC key: the name of the emulation
// key that the PC key sends through the emulation module's key map.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "api/records.h"

namespace ql::guiconfig {

// For each PC key code of the physical key table (ended by a negative
// code), in order: the first key-map pair of that code, then the key-list
// entry of its emulation key; a code with both is mapped to the entry's
// name. `keyList` holds `count` entries.
std::map<int32_t, std::u16string> HotspotKeyNames(const std::vector<int32_t>& keyCodes,
                                                  const std::vector<EmKeyMapEntry>& keyMap,
                                                  const EmKeyListEntry* keyList, int32_t count);

}  // namespace ql::guiconfig
