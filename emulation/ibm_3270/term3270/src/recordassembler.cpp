/*
 * Gathers the units of a record up to kMaxUnits. An append that would pass the bound empties the
 * buffer, and later ones are ignored until TakeOverflow or Clear resets the flag.
 */
#include "term3270/recordassembler.h"

#include <utility>

namespace ql::ibm3270 {

void RecordAssembler::Append(std::span<const uint16_t> units) {
  if (overflow_) return;
  if (units_.size() + units.size() <= kMaxUnits) {
    units_.insert(units_.end(), units.begin(), units.end());
  } else {
    overflow_ = true;
    units_.clear();
  }
}

bool RecordAssembler::TakeOverflow() { return std::exchange(overflow_, false); }

void RecordAssembler::Clear() {
  units_.clear();
  overflow_ = false;
}

}  // namespace ql::ibm3270
