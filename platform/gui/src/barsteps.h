// A scroll bar's values as the toolkit is given them. Each change the
// toolkit is given makes it lay the whole window out anew, and a host that
// fills the history changes the range by a few lines each frame, where the
// thumb of a long range moves no pixel. So once the range holds more lines
// than the bar has pixels, the toolkit gets the values in steps of about a
// pixel, and a change that keeps every step is not handed on at all.
#pragma once

#include "platform/guiwindows.h"

namespace ql::gui {

struct BarSteps {
  int position = 0;
  int page = 0;
  // The range in steps; 0 for a bar never set.
  int range = 0;
  bool enabled = true;
  bool operator==(const BarSteps&) const = default;
};

// The steps of a bar `pixels` long showing `values` (clamped as Windows
// clamps them): the values themselves while the range is no longer than
// the bar, else a range of one step a pixel, with the thumb at the end
// whenever the values' position is at the end.
BarSteps StepsOf(const SCROLLINFO& values, int pixels);
// The position, in the values' terms, of a thumb the toolkit put at `step`
// of the steps `shown`.
int PositionOfStep(const SCROLLINFO& values, const BarSteps& shown, int step);

}  // namespace ql::gui
