#include "guihotspots/hotspotmatch.h"

#include <utility>

namespace ql {
namespace {

int32_t Width(const CellRect& area) { return area.right - area.left + 1; }

bool KeepsItsPlace(const HotspotMatch& existing, const CellRect& area) {
  return existing.definition.permanent || existing.cells.left < area.left ||
         (existing.cells.left == area.left && Width(existing.cells) >= Width(area));
}

}  // namespace

bool MatchRows::MakeRoom(const CellRect& area) {
  static const std::vector<size_t> kNone;
  const std::vector<size_t>& onRow =
      area.top >= 0 && static_cast<size_t>(area.top) < rows_.size() ? rows_[static_cast<size_t>(area.top)] : kNone;
  std::vector<size_t> displaced;
  bool stays = true;
  // The two lists merged in list order.
  auto row = onRow.begin();
  auto spanning = spanning_.begin();
  while (row != onRow.end() || spanning != spanning_.end()) {
    const bool fromRow = spanning == spanning_.end() || (row != onRow.end() && *row < *spanning);
    const size_t index = fromRow ? *row++ : *spanning++;
    const HotspotMatch& existing = matches_[index];
    if (!existing.cells.Intersects(area)) continue;
    if (KeepsItsPlace(existing, area)) {
      stays = false;
      break;
    }
    displaced.push_back(index);
  }
  if (!displaced.empty()) {
    for (auto it = displaced.rbegin(); it != displaced.rend(); ++it)
      matches_.erase(matches_.begin() + static_cast<std::ptrdiff_t>(*it));
    Rebuild();
  }
  return stays;
}

void MatchRows::Append(HotspotMatch match) {
  matches_.push_back(std::move(match));
  Index(matches_.size() - 1);
}

void MatchRows::Rebuild() {
  for (std::vector<size_t>& row : rows_) row.clear();
  spanning_.clear();
  for (size_t index = 0; index < matches_.size(); ++index) Index(index);
}

void MatchRows::Index(size_t index) {
  const CellRect& cells = matches_[index].cells;
  if (cells.top != cells.bottom || cells.top < 0) {
    spanning_.push_back(index);
    return;
  }
  const auto row = static_cast<size_t>(cells.top);
  if (row >= rows_.size()) rows_.resize(row + 1);
  rows_[row].push_back(index);
}

size_t ScanRow(HotSpot& definition, int32_t row, int32_t column, const char16_t* chars, const CellAttr* attrs,
               size_t n, std::vector<HotspotMatch>& matches) {
  MatchRows rows(matches);
  return ScanRow(definition, row, column, chars, attrs, n, rows);
}

size_t ScanRow(HotSpot& definition, int32_t row, int32_t column, const char16_t* chars, const CellAttr* attrs,
               size_t n, MatchRows& matches) {
  PatternMatcher& matcher = definition.matcher;
  if (!matcher.IsCompiled()) {
    matcher.Compile(definition);
  }
  size_t appended = 0;
  size_t i = 0;
  while ((i = matcher.NextStart(chars, attrs, i, n)) < n) {
    if (!matcher.MatchAt(chars + i, attrs + i, n - i)) {
      ++i;
      continue;
    }
    const int32_t c = column + static_cast<int32_t>(i);
    const int32_t count = matcher.MatchedCount();
    const CellRect area{row, c + matcher.StartOffset(), row, c + matcher.EndOffset()};
    const bool inArea = definition.HasNoArea() || (c >= definition.left && c + count - 1 <= definition.right);
    if (inArea && area.left <= area.right && matches.MakeRoom(area)) {
      matches.Append({definition, 0, 0, 0, 0, area, matcher.MatchedText(), c});
      ++appended;
    }
    i += static_cast<size_t>(count);
  }
  return appended;
}

}  // namespace ql
