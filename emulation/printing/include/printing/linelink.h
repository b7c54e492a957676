// One printed segment of a line, as the line buffer records it for the
// page output, and the list the segments collect in until a page is output.
#pragma once

#include <cstdint>
#include <list>
#include <string>
#include <vector>

#include "api/cellattr.h"

namespace ql::printing {

struct LineLink {
  // The line ends with a carriage return: the next line prints over it.
  bool cr = false;
  // The line ends with a new line, or this segment is not its line's last.
  bool nl = false;
  bool lf = false;
  int32_t segmentCount = 1;
  int32_t segmentIndex = 0;
  // Set by the page output for a segment that goes to the next page.
  bool overflow = false;
  std::u16string text;
  std::vector<CellAttr> attrs;
};

// Oldest first; the line buffer appends, the page output takes them off.
using LineLinks = std::list<LineLink>;

// The attribute of print characters that carry none of their own.
inline constexpr CellAttr kDefaultPrintAttribute{0, 15, 0};

}  // namespace ql::printing
