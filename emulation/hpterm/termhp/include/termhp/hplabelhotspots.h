// The label keys as hotspots of the terminal window: a raised button over
// each of the eight label fields on the two label rows, which presses f1-f8
// when clicked. The session's window draws and runs them; a session
// without a window ignores them.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "api/kernelmessages.h"
#include "termhp/hpproperties.h"

namespace ql {
class EmulSession;
}

namespace ql::termhp {

class LabelHotspots {
 public:
  // The buttons for a display width (80, else 132). A width already shown
  // keeps its buttons unless `force`; otherwise the module's hotspots are
  // removed and the eight of the width added.
  void Apply(EmulSession& session, int32_t columns, bool force);
  // The buttons taken off the window; the next Apply adds them again.
  void Remove(EmulSession& session);
  // The width whose buttons are shown; 0 for none.
  int32_t Columns() const { return columns_; }
  // The definition of label key n (0-7) last added.
  const HotSpotRecord& Definition(int32_t key) const { return (*definitions_)[static_cast<size_t>(key)]; }

 private:
  // Kept while they are shown: the kernel may read them again.
  std::unique_ptr<std::array<HotSpotRecord, kUserKeyCount>> definitions_;
  int32_t columns_ = 0;
};

}  // namespace ql::termhp
