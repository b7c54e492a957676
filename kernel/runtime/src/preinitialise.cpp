#include "runtime/preinitialise.h"

#include <atomic>
#include <cstdint>
#include <cstring>

namespace ql {

namespace {

std::atomic<uint64_t> preInitialise{0};

}  // namespace

void SetPreInitialiseRecord(const PreInitialiseRecord& record) {
  uint64_t bits = 0;
  static_assert(sizeof bits == sizeof record);
  std::memcpy(&bits, &record, sizeof record);
  preInitialise = bits;
}

PreInitialiseRecord GetPreInitialiseRecord() {
  const uint64_t bits = preInitialise.load();
  PreInitialiseRecord record;
  std::memcpy(&record, &bits, sizeof record);
  return record;
}

}  // namespace ql
