/*
 * Adds, inserts, removes and finds list items in one vector, whose positions are the indexes
 * callers use. Insert and Find check the index they get, but Remove does not: callers ask Has
 * first.
 */
#include "listitems.h"

#include <algorithm>

#include "text/utf16.h"

namespace ql::gui {

size_t ListItems::Add(std::u16string text) {
  size_t at = items_.size();
  if (sorted_) {
    // The upper bound puts a text after its equals: adding "b" to "A", "B", "C" gives place 2.
    const auto place = std::upper_bound(items_.begin(), items_.end(), text, [](const std::u16string& a, const Item& b) {
      return CompareNoCase(a, b.text) < 0;
    });
    at = static_cast<size_t>(place - items_.begin());
  }
  items_.insert(items_.begin() + static_cast<ptrdiff_t>(at), Item{std::move(text), 0});
  return at;
}

std::optional<size_t> ListItems::Insert(LRESULT index, std::u16string text) {
  if (index < -1 || index > static_cast<LRESULT>(items_.size())) return std::nullopt;
  const size_t at = index == -1 ? items_.size() : static_cast<size_t>(index);
  items_.insert(items_.begin() + static_cast<ptrdiff_t>(at), Item{std::move(text), 0});
  return at;
}

void ListItems::Remove(size_t index) { items_.erase(items_.begin() + static_cast<ptrdiff_t>(index)); }

std::optional<size_t> ListItems::Find(LRESULT start, const std::u16string& text, bool exact) const {
  const size_t count = items_.size();
  if (count == 0) return std::nullopt;
  // With four items and a start of 3, first is 4, which the modulo wraps to 0, and item 3 is tried
  // last.
  const size_t first = Has(start) ? static_cast<size_t>(start) + 1 : 0;
  for (size_t tried = 0; tried < count; ++tried) {
    const size_t at = (first + tried) % count;
    const std::u16string& candidate = items_[at].text;
    if (exact ? EqualsNoCase(candidate, text) : StartsWithNoCase(candidate, text)) return at;
  }
  return std::nullopt;
}

}  // namespace ql::gui
