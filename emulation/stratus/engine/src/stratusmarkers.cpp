/*
 * Keeps the attribute markers in one vector, sorted by position and with no two at the same
 * position, because the lookups are binary searches that need that order. Insert and the removals
 * keep the order themselves; Move and Restride rewrite positions in place without sorting.
 * Pointers handed out point into the vector, so a later insertion or removal can invalidate them.
 */
#include "stratus/stratusmarkers.h"

#include <algorithm>
#include <new>

namespace ql::stratus {
namespace {

bool Before(const AttributeMarker& marker, int32_t position) { return marker.position < position; }

}  // namespace

bool MarkerList::Reserve() {
  try {
    entries_.reserve(std::max(entries_.capacity(), kGrowth));
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

int32_t MarkerList::Find(int32_t position) const {
  const size_t index = FirstFrom(position);
  return index < entries_.size() && entries_[index].position == position ? static_cast<int32_t>(index) : -1;
}

size_t MarkerList::Search(int32_t position) const {
  return static_cast<size_t>(std::lower_bound(entries_.begin(), entries_.end(), position, Before) - entries_.begin());
}

const AttributeMarker* MarkerList::LastAtOrBefore(int32_t position) const {
  const size_t after = FirstAfter(position);
  return after == 0 ? nullptr : &entries_[after - 1];
}

AttributeMarker* MarkerList::Insert(int32_t position) {
  const size_t index = FirstFrom(position);
  if (index < entries_.size() && entries_[index].position == position) return &entries_[index];
  // Room is made before the insertion, so running out of memory returns null with the list
  // unchanged.
  if (entries_.size() == entries_.capacity()) {
    try {
      entries_.reserve(entries_.capacity() + kGrowth);
    } catch (const std::bad_alloc&) {
      return nullptr;
    }
  }
  return &*entries_.insert(entries_.begin() + static_cast<std::ptrdiff_t>(index), AttributeMarker{position, 0});
}

void MarkerList::RemoveAt(size_t index) {
  if (index < entries_.size()) entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(index));
}

void MarkerList::RemoveRange(int32_t first, int32_t last) {
  if (first > last) return;
  const auto from = entries_.begin() + static_cast<std::ptrdiff_t>(FirstFrom(first));
  const auto to = entries_.begin() + static_cast<std::ptrdiff_t>(FirstAfter(last));
  entries_.erase(from, to);
}

// Nothing is sorted or merged here: the shifted markers must not pass or land on one outside first
// to last, or the searches fail.
void MarkerList::Move(int32_t first, int32_t last, int32_t delta) {
  for (size_t i = FirstFrom(first); i < entries_.size() && entries_[i].position <= last; ++i)
    entries_[i].position += delta;
}

void MarkerList::DropFrom(int32_t limit) {
  entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(FirstFrom(limit)), entries_.end());
}

void MarkerList::Restride(int32_t oldColumns, int32_t newColumns) {
  if (oldColumns <= 0 || newColumns <= 0) return;
  // Markers in columns the new width lacks go first; their column would otherwise spill into the
  // next row. From 80 to 132 columns, position 165 (row 2, column 5) becomes 2 * 132 + 5 = 269.
  std::erase_if(entries_, [&](const AttributeMarker& marker) { return marker.position % oldColumns >= newColumns; });
  for (AttributeMarker& marker : entries_)
    marker.position = marker.position / oldColumns * newColumns + marker.position % oldColumns;
}

}  // namespace ql::stratus
