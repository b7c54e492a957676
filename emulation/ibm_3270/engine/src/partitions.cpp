#include <algorithm>
#include <new>

#include "ibm3270/engine.h"

namespace ql::ibm3270 {

namespace {

// Binary buffer addresses are 16 bits wide.
constexpr int64_t kMaxPositions = 0x10000;

}  // namespace

Partition::Partition(uint8_t id, int32_t rows, int32_t columns, int32_t capacity)
    : id(id),
      rows(rows),
      columns(columns),
      cells(2 * static_cast<size_t>(capacity)),
      markers(static_cast<size_t>(capacity)) {}

Partition* Engine::AllocatePartition(uint8_t id, int32_t rows, int32_t columns, int32_t capacity) {
  if (rows < 0 || columns < 0 || capacity < 0) return nullptr;
  const int64_t positions = std::max<int64_t>(static_cast<int64_t>(rows) * columns, capacity);
  if (positions > kMaxPositions) return nullptr;
  std::unique_ptr<Partition> partition;
  try {
    partition = std::make_unique<Partition>(id, rows, columns, static_cast<int32_t>(positions));
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
  auto where = partitions_.begin();
  if (current_) {
    where = std::find_if(partitions_.begin(), partitions_.end(), [&](const auto& p) { return p.get() == current_; });
    if (where != partitions_.end()) ++where;
  }
  return partitions_.insert(where, std::move(partition))->get();
}

void Engine::FreePartitions() {
  partitions_.clear();
  current_ = nullptr;
  address_ = 0;
  count_ = 0;
  binary_ = false;
}

Partition* Engine::FindPartition(int32_t id) const {
  for (const auto& partition : partitions_) {
    if (partition->id == (id & 0xFF)) return partition.get();
  }
  return nullptr;
}

std::vector<Partition*> Engine::Partitions() const {
  std::vector<Partition*> list;
  for (const auto& partition : partitions_) list.push_back(partition.get());
  return list;
}

void Engine::SelectGeometry(Partition& partition, int32_t rows, int32_t columns) {
  current_ = &partition;
  const int64_t positions = static_cast<int64_t>(std::max(rows, 0)) * std::max(columns, 0);
  count_ = static_cast<int32_t>(std::min<int64_t>(positions, partition.Capacity()));
  binary_ = (partition.addressingMode & 0x0F) == 1;
  address_ = count_ > 0 ? Wrapped(partition.cursor) : 0;
}

}  // namespace ql::ibm3270
