// The keyboard's items of the configuration document: the emulation
// module's key map (EmKeyMapMngr requests 9 and 10), its key list, the
// physical keys and the two key-string lists, written out and taken back.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <pugixml.hpp>

#include "api/records.h"
#include "guikeyboard/keyboard.h"
#include "guikeyboard/keynames.h"

namespace ql {
class EmulLink;
}

namespace ql::guiconfig {

// The module's key map up to the first pair whose PC key is 0; none when
// the module has no EmKeyMapMngr or the request fails.
std::optional<std::vector<EmKeyMapEntry>> ReadEmulationKeyMap(EmulLink& link);
// Hands the table (ended by kEmKeyMapEnd) to the module; false when it has
// no EmKeyMapMngr.
bool InstallEmulationKeyMap(EmulLink& link, const std::vector<EmKeyMapEntry>& table);

// Item "KeyMap": one "Map" (pkey, emkey) a pair; no children without a map.
void WriteKeyMapItem(pugi::xml_node parent, const std::optional<std::vector<EmKeyMapEntry>>& keyMap);
// Item "PhysicalKeys": one "Key" (Id, Name, Shift) per physical key, in
// the table's order.
void WritePhysicalKeysItem(pugi::xml_node parent, const TKeyNames& keyNames);
// Item "EmulationKeys": one "Key" (Id, Name) per entry of the key list.
void WriteEmulationKeysItem(pugi::xml_node parent, const EmKeyListEntry* entries, int32_t count);
// An item of the name with one "Map" (pkey, string) per key string, in
// list order.
void WriteKeyStringsItem(pugi::xml_node parent, const char16_t* name, const DataList& list);

// The key map an item "KeyMap" describes: one entry per element child (a
// child not named "Map" gives {0, 0}), then kEmKeyMapEnd.
std::vector<EmKeyMapEntry> KeyMapTableOf(pugi::xml_node item);
// The list emptied, then one key string per element child, whatever its
// name, from its pkey and string.
void ApplyKeyStrings(pugi::xml_node item, Keyboard& keyboard, Keyboard::List list);

}  // namespace ql::guiconfig
