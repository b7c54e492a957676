/*
 * Holds back the units of a data chain as records until they are taken, and notes which kinds of
 * command the chain has carried. AllowsCommand sets eraseSeen_ and sfSeen_; each Refuses method
 * clears its flag when it refuses, so one command leads to at most one refusal.
 */
#include "ibm3270/datachainbuffer.h"

#include "ibm3270/datastream.h"

namespace ql::ibm3270 {

bool DataChainBuffer::AllowsCommand(uint8_t command) {
  switch (command) {
    case kCmdEraseWrite:
    case kCmdEraseWriteShort:
    case kCmdEraseWriteAlternate:
    case kCmdEraseWriteAlternateShort: eraseSeen_ = true; return true;
    case kCmdWriteStructuredField:
    case kCmdWriteStructuredFieldShort: sfSeen_ = true; return true;
    default: return false;
  }
}

bool DataChainBuffer::RefusesWcc(uint8_t wcc) {
  if (!active_ || !eraseSeen_ || !(wcc & kWccReset)) return false;
  eraseSeen_ = false;
  return true;
}

bool DataChainBuffer::RefusesStructuredField(uint16_t id) {
  if (!active_ || !sfSeen_ || id == kSfDataChain) return false;
  sfSeen_ = false;
  return true;
}

bool DataChainBuffer::Gather(int32_t startState, std::span<const uint16_t> units) {
  // Checked before anything changes, so a refused call leaves the records and the count as they
  // were.
  if (units_ + units.size() > kMaxUnits) return false;
  records_.push_back({startState, {units.begin(), units.end()}});
  units_ += units.size();
  return true;
}

std::vector<ChainedRecord> DataChainBuffer::TakeRecords() {
  std::vector<ChainedRecord> records = std::move(records_);
  records_.clear();
  units_ = 0;
  return records;
}

void DataChainBuffer::Abandon() {
  records_.clear();
  records_.shrink_to_fit();
  units_ = 0;
  // Counts abandoned active chains; a repeated call leaves the generation alone.
  if (active_) ++generation_;
  active_ = false;
  eraseSeen_ = false;
  sfSeen_ = false;
}

}  // namespace ql::ibm3270
