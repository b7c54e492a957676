/*
 * Adds to a character map a fixed range and a table of defaults, to which it can be reset and
 * against which a single code can be compared.
 */
#include "emulbase/charmap.h"

#include <utility>

namespace ql {

TEmCharMap::TEmCharMap(std::u16string name, std::span<const uint16_t> defaults, uint16_t defaultFirst)
    : name_(std::move(name)), defaults_(defaults), defaultFirst_(defaultFirst) {
  SetFixedRange(true);
  SetClearOnLoad(false);
  ResetToDefault();
}

// Takes over the other map's current values, not its defaults, and unlike a newly built map has
// clear-on-load set.
TEmCharMap::TEmCharMap(const TEmCharMap& other)
    : TWideCharMap(other), name_(other.name_), defaults_(other.defaults_), defaultFirst_(other.defaultFirst_) {
  SetFixedRange(true);
  SetClearOnLoad(true);
}

void TEmCharMap::ResetToDefault() { SetValues(defaults_, defaultFirst_); }

// Codes outside the map's range, or beyond the end of the defaults, count as default.
bool TEmCharMap::IsDefault(uint16_t code) const {
  if (code < First() || static_cast<size_t>(code - First()) >= Size()) return true;
  const size_t index = code - First();
  return index >= defaults_.size() || Table()[index] == defaults_[index];
}

}  // namespace ql
