#include "barsteps.h"

#include <algorithm>
#include <cstdint>

namespace ql::gui {
namespace {

// A bar not laid out yet still gets steps this fine.
constexpr int64_t kFewestSteps = 64;

int64_t RangeOf(const SCROLLINFO& values) { return std::max<int64_t>(int64_t{values.nMax} - values.nMin + 1, 1); }

// The last position a whole page still fits at.
int64_t LastOf(int64_t range, int64_t page) { return std::max<int64_t>(range - std::max<int64_t>(page, 1), 0); }

int64_t Scaled(int64_t value, int64_t to, int64_t from) { return (value * to + from / 2) / from; }

}  // namespace

BarSteps StepsOf(const SCROLLINFO& values, int pixels) {
  const int64_t range = RangeOf(values);
  const int64_t page = values.nPage;
  const int64_t position = int64_t{values.nPos} - values.nMin;
  const int64_t steps = std::max<int64_t>(pixels, kFewestSteps);
  if (range <= steps)
    return {static_cast<int>(position), static_cast<int>(page), static_cast<int>(range), true};
  // A page of two steps at least: the toolkit tells a page from a line by
  // how far the thumb moved.
  const int64_t shownPage = std::clamp<int64_t>(Scaled(page, steps, range), std::min<int64_t>(page, 2), steps);
  const int64_t shownLast = LastOf(steps, shownPage);
  const int64_t shownPosition =
      position >= LastOf(range, page) ? shownLast : std::min(Scaled(position, steps, range), shownLast);
  return {static_cast<int>(shownPosition), static_cast<int>(shownPage), static_cast<int>(steps), true};
}

int PositionOfStep(const SCROLLINFO& values, const BarSteps& shown, int step) {
  const int64_t range = RangeOf(values);
  if (shown.range <= 0 || shown.range >= range) return values.nMin + step;
  const int64_t last = LastOf(range, values.nPage);
  const int64_t position =
      step >= LastOf(shown.range, shown.page) ? last : std::clamp<int64_t>(Scaled(step, range, shown.range), 0, last);
  return static_cast<int>(values.nMin + position);
}

}  // namespace ql::gui
