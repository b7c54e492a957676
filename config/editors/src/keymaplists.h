// The edits both keyboard editors make to the runner's key lists: each
// looks at the first entry of a mapping code (the lists keep their order,
// new entries go to the end), and a removal keeps the others' order.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "cfgrunner/keydata.h"

namespace ql::cfg {

// The first entry of the list with the pkey, or null.
template <typename Entry>
Entry* FirstOfKey(std::vector<Entry>& list, int32_t code) {
  const auto found = std::find_if(list.begin(), list.end(), [code](const Entry& entry) { return entry.pkey == code; });
  return found == list.end() ? nullptr : &*found;
}
// Removes the first entry with the pkey; false when there is none.
template <typename Entry>
bool RemoveFirstOfKey(std::vector<Entry>& list, int32_t code) {
  const auto found = std::find_if(list.begin(), list.end(), [code](const Entry& entry) { return entry.pkey == code; });
  if (found == list.end()) return false;
  list.erase(found);
  return true;
}
// The string of the code's first entry replaced, or the entry appended.
void SetKeyString(std::vector<KeyStringEntry>& list, int32_t code, const std::u16string& text);
// The first key definition of the id, or null.
const KeyDef* KeyOfId(const std::vector<KeyDef>& keys, int32_t id);

}  // namespace ql::cfg
