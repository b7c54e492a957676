#include "ibm3270/outlinecarry.h"

#include "ibm3270/datastream.h"

namespace ql::ibm3270 {

void OutlineCarry::Reset() {
  rightLine_ = false;
  pendingLeftLine_ = false;
  pendingHalves_ = 0;
}

uint32_t OutlineCarry::AttributeCellFlags(uint32_t& carried) {
  uint32_t flags = 0;
  if (pendingLeftLine_ || rightLine_) flags |= kShowLeftLine;
  rightLine_ = false;
  pendingLeftLine_ = carried & kShowLeftLine;
  carried &= ~kShowLeftLine;
  if (pendingHalves_ & kShowUnderlineRight) flags |= kShowUnderlineLeft;
  if (pendingHalves_ & kShowOverlineRight) flags |= kShowOverlineLeft;
  pendingHalves_ = carried & (kShowUnderlineRight | kShowOverlineRight);
  flags |= pendingHalves_;
  return flags;
}

}  // namespace ql::ibm3270
