#include "guihotspots/hotspotmatch.h"

namespace ql {
namespace {

int32_t Width(const CellRect& area) { return area.right - area.left + 1; }

// Removes the matches the new area displaces; false when one of them keeps
// its place and the new match is dropped. A permanent hotspot always stays;
// otherwise the match starting further left stays, with equal starts the
// wider, and with equal start and width the one found first.
bool MakeRoom(std::vector<HotspotMatch>& matches, const CellRect& area) {
  for (auto it = matches.begin(); it != matches.end();) {
    if (!it->cells.Intersects(area)) {
      ++it;
      continue;
    }
    if (it->definition.permanent || it->cells.left < area.left ||
        (it->cells.left == area.left && Width(it->cells) >= Width(area))) {
      return false;
    }
    it = matches.erase(it);
  }
  return true;
}

}  // namespace

size_t ScanRow(HotSpot& definition, int32_t row, int32_t column, const char16_t* chars, const CellAttr* attrs,
               size_t n, std::vector<HotspotMatch>& matches) {
  PatternMatcher& matcher = definition.matcher;
  if (!matcher.IsCompiled()) {
    matcher.Compile(definition);
  }
  size_t appended = 0;
  size_t i = 0;
  while (i < n) {
    if (!matcher.MatchAt(chars + i, attrs + i, n - i)) {
      ++i;
      continue;
    }
    const int32_t c = column + static_cast<int32_t>(i);
    const int32_t count = matcher.MatchedCount();
    const CellRect area{row, c + matcher.StartOffset(), row, c + matcher.EndOffset()};
    const bool inArea = definition.HasNoArea() || (c >= definition.left && c + count - 1 <= definition.right);
    if (inArea && area.left <= area.right && MakeRoom(matches, area)) {
      matches.push_back({definition, 0, 0, 0, 0, area, matcher.MatchedText(), c});
      ++appended;
    }
    i += static_cast<size_t>(count);
  }
  return appended;
}

}  // namespace ql
