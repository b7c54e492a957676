/*
 * Gives a configuration its value: the first entry with exactly that name has its value replaced
 * in place, and an unknown name is appended.
 */
#include "desktop/associations.h"

#include <algorithm>

namespace ql::desktop {

void TAssociationList::Associate(const std::u16string& configuration, const std::u16string& value) {
  const auto found = std::find_if(entries_.begin(), entries_.end(),
                                  [&](const TAssociation& entry) { return entry.configuration == configuration; });
  if (found != entries_.end()) {
    found->value = value;
    return;
  }
  entries_.push_back({configuration, value, false});
}

}  // namespace ql::desktop
