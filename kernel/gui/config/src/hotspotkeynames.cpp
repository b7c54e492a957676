/*
 * Maps PC key codes to the names of the emulation keys they send, by way of the key map and then
 * the emulation's key list.
 */
#include "guiconfig/hotspotkeynames.h"

#include <algorithm>

#include "text/utf16.h"

namespace ql::guiconfig {

std::map<int32_t, std::u16string> HotspotKeyNames(const std::vector<int32_t>& keyCodes,
                                                  const std::vector<EmKeyMapEntry>& keyMap,
                                                  const EmKeyListEntry* keyList, int32_t count) {
  std::map<int32_t, std::u16string> names;
  for (const int32_t code : keyCodes) {
    // A negative code ends the list, even with more codes after it.
    if (code < 0) break;
    // The first pair for a code decides; later pairs for the same key are not tried, even if this
    // one leads to no name.
    const auto pair = std::find_if(keyMap.begin(), keyMap.end(),
                                   [&](const EmKeyMapEntry& entry) { return entry.pcKey == code; });
    if (pair == keyMap.end()) continue;
    for (int32_t index = 0; keyList && index < count && keyList[index].id >= 0; ++index) {
      if (keyList[index].id != pair->emulationKey) continue;
      if (keyList[index].name) names.emplace(code, std::u16string(View(keyList[index].name)));
      break;
    }
  }
  return names;
}

}  // namespace ql::guiconfig
