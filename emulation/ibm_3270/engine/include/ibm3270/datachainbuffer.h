// The records an open data chain gathers for their replay when the chain
// closes, each with the receive state its replay starts in, and what the
// chain has seen: an Erase/Write, after which a WCC with reset is refused
// once, and a Write Structured Field, after which a structured field other
// than a Data Chain field is refused once.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace ql::ibm3270 {

struct ChainedRecord {
  int32_t startState;
  std::vector<uint16_t> units;
};

class DataChainBuffer {
 public:
  // The units a chain gathers at most; a record beyond them is lost.
  static constexpr size_t kMaxUnits = size_t{1} << 20;

  bool Active() const { return active_; }
  void Open() { active_ = true; }
  // Whether an open chain takes the command; marks the Erase/Write and
  // Write Structured Field commands it takes.
  bool AllowsCommand(uint8_t command);
  // A WCC with reset after an Erase/Write in an open chain: refused, once.
  bool RefusesWcc(uint8_t wcc);
  // A structured field other than a Data Chain field after a Write
  // Structured Field in an open chain: refused, once.
  bool RefusesStructuredField(uint16_t id);
  // False when the record would take the chain beyond kMaxUnits.
  bool Gather(int32_t startState, std::span<const uint16_t> units);
  // The gathered records for a replay; the chain stays open.
  std::vector<ChainedRecord> TakeRecords();
  // Discards the records and closes the chain.
  void Abandon();
  // Counts the chains closed or abandoned, so that a replay notices its
  // own chain going.
  uint32_t Generation() const { return generation_; }

 private:
  bool active_ = false;
  bool eraseSeen_ = false;
  bool sfSeen_ = false;
  std::vector<ChainedRecord> records_;
  size_t units_ = 0;
  uint32_t generation_ = 0;
};

}  // namespace ql::ibm3270
