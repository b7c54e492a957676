// The partitions of a 3270 engine in list order, owned by the list.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "ibm3270/partition.h"

namespace ql::ibm3270 {

class PartitionList {
 public:
  // Links the partition right after `after`: first when after is null, last
  // when after is not in the list.
  Partition* Insert(std::unique_ptr<Partition> partition, const Partition* after);
  // Frees the partition; the one that followed it, null when it was last
  // (or not in the list).
  Partition* Erase(const Partition* partition);
  void Clear() { partitions_.clear(); }
  // The first partition whose id equals the low 8 bits of id; null for none.
  Partition* Find(int32_t id) const;
  // Null when the list is empty.
  Partition* First() const { return partitions_.empty() ? nullptr : partitions_.front().get(); }
  std::vector<Partition*> All() const;
  // Whether a partition other than the implicit one (id 0) is there.
  bool HasExplicit() const;

 private:
  std::vector<std::unique_ptr<Partition>>::const_iterator Position(const Partition* partition) const;

  std::vector<std::unique_ptr<Partition>> partitions_;
};

}  // namespace ql::ibm3270
