// The inside of a polygon as rows of pixels, by the alternate rule: a pixel
// is inside when its centre is, that is when a ray from it crosses the
// closed outline an odd number of times.
#pragma once

#include <wx/gdicmn.h>

#include <vector>

#include "platform/win32types.h"

namespace ql::gui {

// Runs of inside pixels, each one row high, row by row from the top and
// left to right within a row; none for fewer than three points.
std::vector<wxRect> PolygonInside(const POINT* points, int count);

}  // namespace ql::gui
