/*
 * Gathers changes into one bounding rectangle and tells the caller, through Add's result, when an
 * update is due. That is at once while an immediate period runs, and otherwise when a change
 * arrives after the delay that the first change began. Reset empties the rectangle for the next
 * round.
 */
#include "display/updateregion.h"

#include <algorithm>

#include "framework/textutil.h"
#include "platform/ticks.h"

namespace ql {

namespace {

// An unset bound (-1) takes the given value.
int32_t Lower(int32_t bound, int32_t value) { return bound < 0 ? value : std::min(bound, value); }
int32_t Higher(int32_t bound, int32_t value) { return bound < 0 ? value : std::max(bound, value); }

}  // namespace

void UpdateRegion::Reset() {
  topRow_ = bottomRow_ = leftCol_ = rightCol_ = -1;
  empty_ = true;
}

bool UpdateRegion::Add(int32_t topRow, int32_t bottomRow, int32_t leftCol, int32_t rightCol) {
  topRow_ = Lower(topRow_, topRow);
  leftCol_ = Lower(leftCol_, leftCol);
  bottomRow_ = Higher(bottomRow_, bottomRow);
  rightCol_ = Higher(rightCol_, rightCol);
  const bool wasEmpty = empty_;
  empty_ = false;
  if (ImmediateRunning()) return true;
  if (wasEmpty) {
    // Later changes do not restart the delay: with 50 ms begun at 1000, a change at 1020 gives
    // false and one at 1060 gives true.
    pendingStart_ = Now();
    pendingDue_ = pendingStart_ + static_cast<DWORD>(delayMs_);
    return false;
  }
  return delayMs_ != 0 && TickCountPassed(pendingStart_, pendingDue_, Now());
}

DWORD UpdateRegion::Now() const { return clockHeld_ ? heldNow_ : GetTickCount(); }

bool UpdateRegion::GetRect(RECT& rect, int32_t cols) const {
  if (empty_) return false;
  rect.left = std::max(leftCol_, 0);
  rect.top = topRow_;
  // A right bound that is still unset means the last column.
  rect.right = rightCol_ < 0 ? cols - 1 : rightCol_;
  rect.bottom = bottomRow_;
  return true;
}

// A period of 0 ends one that runs, without the clock.
void UpdateRegion::StartImmediate(DWORD milliseconds) {
  immediateStart_ = milliseconds == 0 ? 0 : Now();
  immediateDue_ = immediateStart_ + milliseconds;
}

bool UpdateRegion::ImmediateRunning() {
  // Equal start and due times mean that no period runs.
  if (immediateStart_ == immediateDue_) return false;
  if (!TickCountPassed(immediateStart_, immediateDue_, Now())) return true;
  immediateStart_ = immediateDue_ = 0;
  return false;
}

}  // namespace ql
