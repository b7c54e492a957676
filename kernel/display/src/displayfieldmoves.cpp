// Moving and removing the fields of a region or a rectangle, as the
// emulation module scrolls, shifts and clears parts of its screen.
#include <algorithm>
#include <vector>

#include "display/displayfields.h"
#include "fieldtrace.h"

namespace ql {

bool DisplayFields::IsRegion(int32_t row1, int32_t col1, int32_t row2, int32_t col2) const {
  const int32_t first = PositionOf(row1, col1);
  const int32_t last = PositionOf(row2, col2);
  return first >= 0 && last >= first;
}

bool DisplayFields::IsRect(int32_t row1, int32_t col1, int32_t row2, int32_t col2) const {
  return PositionOf(row1, col1) >= 0 && PositionOf(row2, col2) >= 0 && row1 <= row2 && col1 <= col2;
}

void DisplayFields::DeleteRange(int32_t first, int32_t last) {
  PositionIndex& byPos = Current().byPos;
  const auto before = FieldBefore(first);
  auto entry = byPos.lower_bound(first);
  while (entry != byPos.end() && entry->first <= last) entry = Unlink(entry);
  if (!RefreshStaleLengths() && before != byPos.end()) UpdateLength(before->second);
}

void DisplayFields::MoveRange(int32_t first, int32_t last, int32_t dist) {
  const int64_t span = static_cast<int64_t>(last) - first + 1;
  const auto pushedOut = static_cast<int32_t>(std::min<int64_t>(span, dist < 0 ? -static_cast<int64_t>(dist) : dist));
  if (dist < 0) DeleteRange(first, first + pushedOut - 1);
  if (dist > 0) DeleteRange(last - pushedOut + 1, last);
  // The fields left in the block keep their order, and so their place in
  // the list; only their index entries change.
  PositionIndex& byPos = Current().byPos;
  const auto from = byPos.lower_bound(first);
  const auto to = byPos.upper_bound(last);
  std::vector<FieldIter> moved;
  for (auto entry = from; entry != to; ++entry) moved.push_back(entry->second);
  byPos.erase(from, to);
  for (const FieldIter field : moved) {
    field->pos += dist;
    field->row = field->pos / cols_;
    field->col = field->pos % cols_;
    byPos.emplace(field->pos, field);
  }
  if (RefreshStaleLengths() || moved.empty()) return;
  const auto before = FieldBefore(moved.front()->pos);
  if (before != byPos.end()) UpdateLength(before->second);
  for (const FieldIter field : moved) UpdateLength(field);
}

void DisplayFields::ShiftRowSegment(int32_t row, int32_t col1, int32_t col2, int32_t rows) {
  const int32_t first = PositionOf(row, col1);
  const int32_t last = PositionOf(row, col2);
  for (DisplayField& field : Current().fields) {
    if (field.pos < first || field.pos > last) continue;
    field.row += rows;
    field.pos += rows * cols_;
  }
}

void DisplayFields::RemoveClearedRect(int32_t row1, int32_t col1, int32_t row2, int32_t col2) {
  if (col1 == 0 && col2 == cols_ - 1) {
    DeleteRange(PositionOf(row1, 0), PositionOf(row2, col2));
    return;
  }
  for (int32_t row = row1; row <= row2; ++row) DeleteRange(PositionOf(row, col1), PositionOf(row, col2));
}

bool DisplayFields::MoveRegion(int32_t row1, int32_t col1, int32_t row2, int32_t col2, int32_t dist) {
  ql::TraceFields(session_, u"DisplayFields::MoveRegion(row1=%d,col1=%d,row2=%d,col2=%d,dist=%d", row1, col1, row2,
                  col2, dist);
  if (!IsRegion(row1, col1, row2, col2)) return false;
  if (dist != 0) MoveRange(PositionOf(row1, col1), PositionOf(row2, col2), dist);
  return true;
}

bool DisplayFields::MoveRect(int32_t row1, int32_t col1, int32_t row2, int32_t col2, int32_t dist, int32_t dir) {
  ql::TraceFields(session_, u"DisplayFields::MoveRect(row1=%d,col1=%d,row2=%d,col2=%d,dist=%d,dir=%d", row1, col1, row2,
                  col2, dist, dir);
  if (!IsRect(row1, col1, row2, col2)) return false;
  if (dist == 0) return true;
  if (dir == 0) {
    for (int32_t row = row1; row <= row2; ++row) MoveRange(PositionOf(row, col1), PositionOf(row, col2), dist);
    return true;
  }
  // Rows: a distance beyond the rectangle's height only clears it.
  const int32_t height = row2 - row1 + 1;
  const int32_t rows = std::clamp(dist, -height, height);
  if (col1 == 0 && col2 == cols_ - 1) {
    MoveRange(PositionOf(row1, 0), PositionOf(row2, col2), rows * cols_);
    return true;
  }
  if (rows < 0) {
    RemoveClearedRect(row1, col1, row1 - rows - 1, col2);
    for (int32_t row = row1 - rows; row <= row2; ++row) ShiftRowSegment(row, col1, col2, rows);
  } else {
    RemoveClearedRect(row2 - rows + 1, col1, row2, col2);
    for (int32_t row = row2 - rows; row >= row1; --row) ShiftRowSegment(row, col1, col2, rows);
  }
  // Segments of other columns stayed where they were: the list is put back
  // in order of position, which every lookup relies on.
  FieldList& list = Current();
  list.fields.sort([](const DisplayField& a, const DisplayField& b) { return a.pos < b.pos; });
  RebuildIndex(list);
  UpdateLengths();
  return true;
}

bool DisplayFields::ClearRect(int32_t row1, int32_t col1, int32_t row2, int32_t col2) {
  ql::TraceFields(session_, u"DisplayFields::ClearRect(row1=%d,col1=%d,row2=%d,col2=%d", row1, col1, row2, col2);
  if (!IsRect(row1, col1, row2, col2)) return false;
  RemoveClearedRect(row1, col1, row2, col2);
  return true;
}

bool DisplayFields::ClearRegion(int32_t row1, int32_t col1, int32_t row2, int32_t col2) {
  ql::TraceFields(session_, u"DisplayFields::ClearRegion(row1=%d,col1=%d,row2=%d,col2=%d", row1, col1, row2, col2);
  if (!IsRegion(row1, col1, row2, col2)) return false;
  DeleteRange(PositionOf(row1, col1), PositionOf(row2, col2));
  return true;
}

}  // namespace ql
