/*
 * Keeps a ready table of display characters for the low host codes. For rebuilds it when the code
 * tables, their generation or the character map differ from the last build, and otherwise hands
 * back the kept one. The map is compared entry by entry with a stored copy, so edits made in place
 * are noticed.
 */
#include "term3270/displaycharactertable.h"

#include <algorithm>

namespace ql::ibm3270 {

bool DisplayCharacterTable::MapUnchanged(const TWideCharMap& map) const {
  const std::span<const uint16_t> entries = map.Table();
  return map.First() == mapFirst_ && std::equal(entries.begin(), entries.end(), mapEntries_.begin(), mapEntries_.end());
}

const DisplayCharacterTable::Table& DisplayCharacterTable::For(const CodeTables* tables, uint32_t generation,
                                                               const TWideCharMap& map) {
  if (made_ && tables == tables_ && generation == generation_ && MapUnchanged(map)) return shown_;
  shown_.fill(0);
  if (tables) std::copy_n(tables->hostToUnicode.begin(), shown_.size(), shown_.begin());
  map.Translate(shown_.data(), shown_.size());
  made_ = true;
  tables_ = tables;
  generation_ = generation;
  mapFirst_ = map.First();
  mapEntries_.assign(map.Table().begin(), map.Table().end());
  return shown_;
}

}  // namespace ql::ibm3270
