// The host record the display assembles from the packets of the comms
// module until its end arrives. A record that outgrows the bound is
// dropped whole: what it had goes, and the rest of it is not kept.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace ql::ibm3270 {

class RecordAssembler {
 public:
  // A record grows to this many units.
  static constexpr size_t kMaxUnits = size_t{1} << 20;

  void Append(std::span<const uint16_t> units);
  // Whether the record outgrew the bound; the next record starts afresh.
  bool TakeOverflow();
  std::span<const uint16_t> Units() const { return units_; }
  bool Empty() const { return units_.empty(); }
  // Drops the record, the overflow with it.
  void Clear();

 private:
  std::vector<uint16_t> units_;
  bool overflow_ = false;
};

}  // namespace ql::ibm3270
