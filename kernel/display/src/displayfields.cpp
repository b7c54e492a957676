// The field lists: the grid, inserting, removing, finding and walking
// fields, and what the terminal window paints with.
#include "display/displayfields.h"

#include "api/fieldattr.h"
#include "display/displaysession.h"
#include "display/screenimage.h"
#include "fieldtrace.h"

namespace ql {

namespace {

constexpr int32_t kOptionsSize = sizeof(FieldOptionsRecord);
// The cursor-field mark replaces bits 28 to 31 with bit 30, unless the
// options keep a field attribute that has bit 29 or 30.
constexpr uint32_t kMarkBits = 0xF0000000;
constexpr uint32_t kCursorFieldMark = kFieldAttrCursorField;
constexpr uint32_t kKeptMarkBits = 0x60000000;
// The answer of GetAttrAt outside every field, and its attribute-cell bit.
constexpr uint32_t kNoFieldAttr = 1;
constexpr uint32_t kAttrCellBit = 1;

}  // namespace

DisplayFields::DisplayFields(TDisplaySessionLink& session) : session_(session) { Reset(); }

void DisplayFields::Reset() {
  for (FieldList& list : lists_) {
    list.fields.clear();
    list.byPos.clear();
    list.current = list.fields.end();
    list.lengthsStale = false;
  }
  spareFields_.clear();
  spareEntries_.clear();
  currentList_ = 0;
  rows_ = 24;
  cols_ = 80;
  options_.size = kOptionsSize;
  options_.hasAttrCell = 0;
  options_.extendUnflagged = 0;
}

int32_t DisplayFields::PositionOf(int32_t row, int32_t col) const {
  if (row < 0 || row >= rows_ || col < 0 || col >= cols_) return -1;
  return row * cols_ + col;
}

void DisplayFields::SetSize(int32_t rows, int32_t cols) {
  // A grid no screen can have is refused: its positions would not fit.
  if (!ScreenImage::IsValidSize(rows, cols)) return;
  for (FieldList& list : lists_) {
    for (DisplayField& field : list.fields) {
      if (field.pos >= 0) {
        field.row = field.pos / cols_;
        field.col = field.pos % cols_;
      }
    }
  }
  rows_ = rows;
  cols_ = cols;
  for (FieldList& list : lists_) {
    for (DisplayField& field : list.fields) field.pos = field.col < cols ? field.row * cols + field.col : -1;
    // In reading order, fields without a position too: the order of the
    // positions on every grid to come.
    list.fields.sort([](const DisplayField& a, const DisplayField& b) {
      return a.row != b.row ? a.row < b.row : a.col < b.col;
    });
    RebuildIndex(list);
    list.lengthsStale = !list.fields.empty();
  }
}

void DisplayFields::RebuildIndex(FieldList& list) {
  list.byPos.clear();
  for (auto field = list.fields.begin(); field != list.fields.end(); ++field)
    if (field->pos >= 0) list.byPos.emplace(field->pos, field);
}

int32_t DisplayFields::SetCurrentList(int32_t index) {
  if (index < 0 || index >= kListCount) return -1;
  currentList_ = index;
  return 0;
}

void DisplayFields::UpdateLength(FieldIter field) {
  if (field->pos < 0) return;
  const PositionIndex& byPos = Current().byPos;
  const auto next = byPos.upper_bound(field->pos);
  field->length = (next == byPos.end() ? CellCount() : next->first) - field->pos;
}

void DisplayFields::UpdateLengths() {
  FieldList& list = Current();
  for (auto field = list.fields.begin(); field != list.fields.end(); ++field) UpdateLength(field);
  list.lengthsStale = false;
}

bool DisplayFields::RefreshStaleLengths() {
  if (!Current().lengthsStale) return false;
  UpdateLengths();
  return true;
}

DisplayFields::PositionIndex::iterator DisplayFields::FieldBefore(int32_t pos) {
  PositionIndex& byPos = Current().byPos;
  const auto after = byPos.lower_bound(pos);
  return after == byPos.begin() ? byPos.end() : std::prev(after);
}

DisplayFields::FieldIter DisplayFields::Link(FieldIter place, PositionIndex::iterator after, const DisplayField& field) {
  FieldList& list = Current();
  FieldIter linked;
  if (spareFields_.empty()) {
    linked = list.fields.insert(place, field);
  } else {
    list.fields.splice(place, spareFields_, spareFields_.begin());
    linked = std::prev(place);
    *linked = field;
  }
  if (spareEntries_.empty()) {
    list.byPos.emplace_hint(after, field.pos, linked);
  } else {
    PositionIndex::node_type entry = std::move(spareEntries_.back());
    spareEntries_.pop_back();
    entry.key() = field.pos;
    entry.mapped() = linked;
    list.byPos.insert(after, std::move(entry));
  }
  return linked;
}

DisplayFields::PositionIndex::iterator DisplayFields::Unlink(PositionIndex::iterator entry) {
  FieldList& list = Current();
  const FieldIter field = entry->second;
  if (list.current == field) list.current = std::next(field);
  spareFields_.splice(spareFields_.end(), list.fields, field);
  const auto next = std::next(entry);
  spareEntries_.push_back(list.byPos.extract(entry));
  return next;
}

DisplayField* DisplayFields::InsertField(int32_t row, int32_t col, uint32_t fldAttr, uint32_t visAttr) {
  ql::TraceFields(session_, u"InsertField(row=%d,col=%d, fld_attr=0x%x, vis_attr=0x%x)", row, col, fldAttr, visAttr);
  const int32_t pos = PositionOf(row, col);
  if (pos < 0) return nullptr;
  FieldList& list = Current();
  PositionIndex& byPos = list.byPos;
  // A screen is mostly built in reading order: a field after the last one
  // is found without a search.
  const auto after = byPos.empty() || pos > byPos.rbegin()->first ? byPos.end() : byPos.lower_bound(pos);
  if (after != byPos.end() && after->first == pos) {
    after->second->fldAttr = fldAttr;
    after->second->visAttr = visAttr;
    return &*after->second;
  }
  // After the last field that starts before it: the field that holds the
  // position while the lengths are current.
  const bool first = after == byPos.begin();
  const FieldIter before = first ? list.fields.end() : std::prev(after)->second;
  const FieldIter inserted =
      Link(first ? list.fields.begin() : std::next(before), after, {row, col, pos, 0, fldAttr, visAttr});
  if (!RefreshStaleLengths()) {
    inserted->length = (after == byPos.end() ? CellCount() : after->first) - pos;
    if (!first) before->length = pos - before->pos;
  }
  return &*inserted;
}

int32_t DisplayFields::DeleteField(int32_t row, int32_t col) {
  ql::TraceFields(session_, u"DeleteField(row=%d,col=%d)", row, col);
  const auto field = Locate(PositionOf(row, col), 0);
  if (field == Current().fields.end()) return -1;
  const int32_t pos = field->pos;
  Unlink(Current().byPos.find(pos));
  if (!RefreshStaleLengths()) {
    const auto before = FieldBefore(pos);
    if (before != Current().byPos.end()) UpdateLength(before->second);
  }
  return 0;
}

bool DisplayFields::Contains(const DisplayField& field, int32_t row, int32_t col, uint32_t flags) const {
  return ContainsPosition(field, PositionOf(row, col), flags);
}

bool DisplayFields::ContainsPosition(const DisplayField& field, int32_t pos, uint32_t flags) const {
  if (pos < 0 || field.pos < 0) return false;
  if (flags & kFieldFindStartOnly) return pos == field.pos;
  const int32_t extra = (flags & kFieldFindExtendUnflagged) && !(field.fldAttr & kFieldNoCursorMark) ? 1 : 0;
  return pos >= field.pos && pos < field.pos + field.length + extra;
}

DisplayFields::FieldIter DisplayFields::Locate(int32_t pos, uint32_t flags) {
  FieldList& list = Current();
  if (pos < 0) return list.fields.end();
  if (list.lengthsStale) {
    // Lengths of another grid may overlap: the first field that holds it.
    auto field = list.fields.begin();
    while (field != list.fields.end() && !ContainsPosition(*field, pos, flags)) ++field;
    return field;
  }
  // Lengths reach from each field to the next: the field that starts last
  // at or before the position holds it, unless the one before that reaches
  // a cell further onto its start.
  auto holder = list.byPos.upper_bound(pos);
  if (holder == list.byPos.begin()) return list.fields.end();
  --holder;
  if ((flags & kFieldFindExtendUnflagged) && holder->first == pos && holder != list.byPos.begin() &&
      ContainsPosition(*std::prev(holder)->second, pos, flags))
    return std::prev(holder)->second;
  return ContainsPosition(*holder->second, pos, flags) ? holder->second : list.fields.end();
}

DisplayField* DisplayFields::FindField(int32_t row, int32_t col, uint32_t flags) {
  const auto field = Locate(PositionOf(row, col), flags);
  if (field == Current().fields.end()) return nullptr;
  field->row = field->pos / cols_;
  field->col = field->pos % cols_;
  return &*field;
}

DisplayField* DisplayFields::GetField(int32_t mode) {
  FieldList& list = Current();
  auto found = list.fields.end();
  const bool hasCurrent = list.current != list.fields.end();
  switch (mode) {
    case kFieldFirst:
      found = list.fields.begin();
      break;
    case kFieldLast:
      if (!list.fields.empty()) found = std::prev(list.fields.end());
      break;
    case kFieldNext:
      if (hasCurrent) found = std::next(list.current);
      break;
    case kFieldPrevious:
      if (hasCurrent && list.current != list.fields.begin()) found = std::prev(list.current);
      break;
    default:
      break;
  }
  if (found == list.fields.end()) {
    ql::TraceFields(session_, u"GetField(mode=%d) = no field", mode);
    return nullptr;
  }
  list.current = found;
  ql::TraceFields(session_, u"GetField(mode=%d) = (row=%d,col=%d,fld_attr=0x%x,len=%d)", mode, found->row, found->col,
                  found->fldAttr, found->length);
  return &*found;
}

uint32_t DisplayFields::GetAttrAt(int32_t row, int32_t col, int32_t cursorRow, int32_t cursorCol) {
  const uint32_t flags = options_.extendUnflagged ? kFieldFindExtendUnflagged : 0;
  const DisplayField* field = FindField(row, col, flags);
  if (!field) return kNoFieldAttr;
  uint32_t answer = field->fldAttr;
  const bool cursorField = Contains(*field, cursorRow, cursorCol, flags) && !(field->fldAttr & kFieldNoCursorMark);
  if (cursorField && !(options_.keepMarkBits && (field->fldAttr & kKeptMarkBits)))
    answer = (field->fldAttr & ~kMarkBits) | kCursorFieldMark;
  if (options_.hasAttrCell && PositionOf(row, col) == field->pos) answer |= kAttrCellBit;
  return answer;
}

void DisplayFields::AdjustExtent(DisplayField& copy, uint32_t flags) const {
  if (!options_.hasAttrCell || (flags & kFieldKeepAttrCell)) return;
  if (copy.length > 0) --copy.length;
  if (copy.col < cols_ - 1) {
    ++copy.col;
  } else if (copy.row < rows_ - 1) {
    ++copy.row;
    copy.col = 0;
  }
  copy.pos = PositionOf(copy.row, copy.col);
}

void DisplayFields::FieldAttrsAlong(int32_t row, int32_t col, int64_t count, int32_t screenCols, uint32_t* out) {
  std::list<DisplayField>& fields = Current().fields;
  auto field = Locate(PositionOf(row, col), 0);
  const int64_t start = static_cast<int64_t>(row) * screenCols + col;
  for (int64_t index = 0; index < count; ++index) {
    const int64_t linear = start + index;
    const int32_t pos =
        PositionOf(static_cast<int32_t>(linear / screenCols), static_cast<int32_t>(linear % screenCols));
    while (field != fields.end() && pos >= 0 && (field->pos < 0 || pos >= field->pos + field->length)) ++field;
    out[index] = field == fields.end() ? 0 : field->fldAttr;
  }
}

}  // namespace ql
