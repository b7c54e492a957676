// The repaint rectangle a terminal window collects before it paints: changes
// widen it, and the window paints once the delay since the first change has
// passed, or at once while an immediate window of time runs. Times are
// tick counts, compared across the counter's wrap.
#pragma once

#include <cstdint>

#include "platform/win32types.h"

namespace ql {

class UpdateRegion {
 public:
  UpdateRegion() { Reset(); }

  // No bounds (all -1) and empty.
  void Reset();
  // Widens the bounds; true when the window should repaint now.
  bool Add(int32_t topRow, int32_t bottomRow, int32_t leftCol, int32_t rightCol);
  // False when empty; else the rectangle in cells, an unset left column
  // giving 0 and an unset right column the last of `cols`.
  bool GetRect(RECT& rect, int32_t cols) const;
  // Every Add answers true for the next `milliseconds`.
  void StartImmediate(DWORD milliseconds);
  bool ImmediateRunning();

  // While held, the region's clock answers `now` instead of reading the
  // tick count: one read serves a whole block of host data.
  void HoldClock(DWORD now) {
    clockHeld_ = true;
    heldNow_ = now;
  }
  void ReleaseClock() { clockHeld_ = false; }
  // The held tick count, else the tick count.
  DWORD Now() const;

  void SetDelay(int32_t milliseconds) { delayMs_ = milliseconds; }
  bool Empty() const { return empty_; }
  int32_t TopRow() const { return topRow_; }
  int32_t BottomRow() const { return bottomRow_; }
  int32_t LeftCol() const { return leftCol_; }
  int32_t RightCol() const { return rightCol_; }

 private:
  int32_t topRow_ = -1;
  int32_t bottomRow_ = -1;
  int32_t leftCol_ = -1;
  int32_t rightCol_ = -1;
  bool empty_ = true;
  int32_t delayMs_ = 0;
  DWORD pendingStart_ = 0;
  DWORD pendingDue_ = 0;
  DWORD immediateStart_ = 0;
  DWORD immediateDue_ = 0;
  bool clockHeld_ = false;
  DWORD heldNow_ = 0;
};

}  // namespace ql
