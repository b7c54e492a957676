// The process's list of engines by session key.
#include "prt5250/instancelist.h"

#include "prt5250/scsprinter.h"

namespace ql::ibm5250 {

InstanceList& InstanceList::Get() {
  static InstanceList list;
  return list;
}

// Deleting an engine has to take its entry out of the map, as the loop begins again at begin() and
// ends only on an empty map.
InstanceList::~InstanceList() {
  while (!printers_.empty()) delete printers_.begin()->second;
}

SCSPrinter* InstanceList::Find(const void* key) const {
  const auto it = printers_.find(key);
  return it == printers_.end() ? nullptr : it->second;
}

// An engine already under the key is replaced in the list, not deleted.
void InstanceList::Add(const void* key, SCSPrinter* printer) { printers_[key] = printer; }

void InstanceList::Remove(const void* key, const SCSPrinter* printer) {
  const auto it = printers_.find(key);
  if (it != printers_.end() && it->second == printer) printers_.erase(it);
}

}  // namespace ql::ibm5250
