#include "polygonfill.h"

#include <algorithm>
#include <cmath>

namespace ql::gui {

std::vector<wxRect> PolygonInside(const POINT* points, int count) {
  std::vector<wxRect> runs;
  if (count < 3) return runs;
  int top = points[0].y;
  int bottom = points[0].y;
  for (int i = 1; i < count; ++i) {
    top = std::min<int>(top, points[i].y);
    bottom = std::max<int>(bottom, points[i].y);
  }
  std::vector<double> crossings;
  for (int y = top; y < bottom; ++y) {
    // The row's centre line never passes through a corner: corners lie on
    // whole numbers.
    const double centre = y + 0.5;
    crossings.clear();
    for (int i = 0; i < count; ++i) {
      const POINT& from = points[i];
      const POINT& to = points[(i + 1) % count];
      if (from.y == to.y || centre < std::min(from.y, to.y) || centre > std::max(from.y, to.y)) continue;
      crossings.push_back(from.x + (centre - from.y) * (to.x - from.x) / (to.y - from.y));
    }
    std::sort(crossings.begin(), crossings.end());
    for (size_t i = 0; i + 1 < crossings.size(); i += 2) {
      // The pixels whose centres lie from the one crossing up to the next.
      const int first = static_cast<int>(std::ceil(crossings[i] - 0.5));
      const int last = static_cast<int>(std::ceil(crossings[i + 1] - 0.5)) - 1;
      if (last >= first) runs.emplace_back(first, y, last - first + 1, 1);
    }
  }
  return runs;
}

}  // namespace ql::gui
