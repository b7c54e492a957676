/*
 * Owns the partitions in list order and hands out plain pointers to them. Each partition has its
 * own allocation, so a pointer survives insertions and removals of others and ends with its own
 * Erase or with the list.
 */
#include "ibm3270/partitionlist.h"

#include <algorithm>

namespace ql::ibm3270 {

std::vector<std::unique_ptr<Partition>>::const_iterator PartitionList::Position(const Partition* partition) const {
  return std::find_if(partitions_.begin(), partitions_.end(), [&](const auto& p) { return p.get() == partition; });
}

// Without a predecessor the partition goes to the front; with one that is not in the list it goes
// to the end.
Partition* PartitionList::Insert(std::unique_ptr<Partition> partition, const Partition* after) {
  auto where = partitions_.cbegin();
  if (after) {
    where = Position(after);
    if (where != partitions_.end()) ++where;
  }
  return partitions_.insert(where, std::move(partition))->get();
}

Partition* PartitionList::Erase(const Partition* partition) {
  const auto position = Position(partition);
  if (position == partitions_.end()) return nullptr;
  const auto following = partitions_.erase(position);
  // Null means either that the last partition was erased or that the given one was not found.
  return following == partitions_.end() ? nullptr : following->get();
}

Partition* PartitionList::Find(int32_t id) const {
  for (const auto& partition : partitions_) {
    // Only the low byte of the wanted id counts: 0x105 finds partition 5.
    if (partition->id == (id & 0xFF)) return partition.get();
  }
  return nullptr;
}

std::vector<Partition*> PartitionList::All() const {
  std::vector<Partition*> list;
  for (const auto& partition : partitions_) list.push_back(partition.get());
  return list;
}

bool PartitionList::HasExplicit() const {
  return std::any_of(partitions_.begin(), partitions_.end(), [](const auto& p) { return p->id != 0; });
}

}  // namespace ql::ibm3270
