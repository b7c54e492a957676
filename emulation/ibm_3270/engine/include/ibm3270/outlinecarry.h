// The outlining a field-attribute position passes to the next one in a
// display pass: a right line is drawn as the left line of the next
// attribute position, and a field's right halves of the under- and
// overline end on the next attribute cell as its left halves.
#pragma once

#include <cstdint>

#include "ibm3270/datastream.h"

namespace ql::ibm3270 {

class OutlineCarry {
 public:
  // A new display pass starts without carried lines.
  void Reset();
  // A field with a right line was composed.
  void CarryRightLine() { rightLine_ = true; }
  // The display flags of the next field-attribute position; carried holds
  // the flags its field brings and loses the left line taken here.
  // Nothing is carried, and a field bringing none of the lines carried
  // would leave it so: its attribute cell takes no flags from here.
  bool Idle() const { return !rightLine_ && !pendingLeftLine_ && pendingHalves_ == 0; }
  static constexpr uint32_t kCarriedFlags = kShowLeftLine | kShowUnderlineRight | kShowOverlineRight;
  uint32_t AttributeCellFlags(uint32_t& carried) {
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

 private:
  bool rightLine_ = false;
  bool pendingLeftLine_ = false;
  uint32_t pendingHalves_ = 0;
};

}  // namespace ql::ibm3270
