// What the screen overlays ask of the terminal window that shows them.
#pragma once

#include <cstdint>

namespace ql {

// The overlays' tables hold this many columns and rows, as the window's.
inline constexpr int32_t kOverlayCells = 256;

class OverlayHost {
 public:
  // The whole window is painted anew.
  virtual void OnRepaintAll() = 0;
  // The cell of the display's text cursor.
  virtual int32_t OverlayCursorRow() const = 0;
  virtual int32_t OverlayCursorCol() const = 0;

 protected:
  ~OverlayHost() = default;
};

}  // namespace ql
