/*
 * Clears both line flags and the pending halves together.
 */
#include "ibm3270/outlinecarry.h"

namespace ql::ibm3270 {

void OutlineCarry::Reset() {
  rightLine_ = false;
  pendingLeftLine_ = false;
  pendingHalves_ = 0;
}

}  // namespace ql::ibm3270
