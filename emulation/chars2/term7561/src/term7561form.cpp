// The form's fields: opening one at the cursor, the cells a field's start
// or end gives a new template, and the display's fields kept in step with
// the list.
#include <algorithm>
#include <iterator>

#include "api/displaymessages.h"
#include "emulbase/emulsession.h"
#include "framework/controlchars.h"
#include "term7561/term7561.h"

namespace ql::term7561 {
namespace {

// What each field control opens.
struct FieldKind {
  uint8_t kinds;
  uint32_t attribute;
  bool isProtected;
  // The delimiter cell's flags.
  uint8_t delimiterFlags;
  bool endDelimiter;
  // Ignored inside a protected area unless consecutive protected fields
  // are allowed.
  bool protectedArea;
};
constexpr FieldKind kFieldKinds[] = {
    // DC1, NAK
    {kKindProtected, kAttrProtected, true, kShadowProtected | kShadowProtectedDelimiter, true, true},
    // DC2
    {kKindArea, kAttrArea, true, kShadowProtected | kShadowAreaDelimiter, true, true},
    // DC3, ETB
    {kKindInput, kAttrInput, false, kShadowProtected | kShadowInputDelimiter, false, false},
    // DC4
    {kKindTyped, kAttrUnprotected, false, kShadowProtected | kShadowTypedDelimiter, false, false},
    // FS
    {kKindTyped, kAttrTyped, false, kShadowProtected | kShadowTypedDelimiter, false, false},
};
static_assert(std::size(kFieldKinds) == static_cast<size_t>(FieldControl::kTyped) + 1);

// The display's field attribute of each field type (0 for the others).
constexpr uint32_t kFieldAttributes[] = {
    0,          0,          0x20000080, 0x80,       0x20000000, 0,          0x30000080, 0x30000000,
    0x30000000, 0x30000000, 0x30000000, 0x30000000, 0x30000000, 0x10000400, 0x10000000, 0x30000100,
    0x10000500, 0x10000100, 0x30000200, 0x10000600, 0x10000200,
};
constexpr uint8_t kHiddenType = 1;
// Every delimiter's attribute, lying where the kernel reads it whole.
constexpr CellAttr kDelimiterAttribute = Attr(kAttrProtected);

FieldInfoRecord FieldAt(ScreenPosition at) {
  FieldInfoRecord record{};
  record.size = sizeof(FieldInfoRecord);
  record.row = at.row;
  record.col = at.column;
  return record;
}

FieldInfoRecord FieldAt(const FormField& field) { return FieldAt(ScreenPosition{field.row, field.column}); }

uint8_t FieldType(char16_t parameter) { return (parameter & 0x60) == 0x40 ? static_cast<uint8_t>(parameter & 0x1F) : 0; }

uint32_t FieldAttributeOf(uint8_t type, bool isProtected) {
  const uint32_t byType = type < std::size(kFieldAttributes) ? kFieldAttributes[type] : 0;
  return byType | (isProtected ? 1u : 0u);
}

uint32_t VisualAttributeOf(uint8_t type, uint32_t cellFlags) {
  return (type == kHiddenType ? 1u : 0u) | ((cellFlags & kCellBlink) != 0 ? 2u : 0u);
}

}  // namespace

uint32_t DisplayFieldAttribute(const FormField& field) {
  return FieldAttributeOf(field.type, (field.templ.flags & kShadowProtected) != 0);
}

uint32_t DisplayVisualAttribute(const FormField& field) {
  return VisualAttributeOf(field.type, field.templ.attribute.flags);
}

void Term7561::InsertDisplayField(const FormField& field) {
  InsertDisplayField(ScreenPosition{field.row, field.column}, DisplayFieldAttribute(field),
                     DisplayVisualAttribute(field));
}

void Term7561::SendWaitingDisplayFieldsNow() {
  FieldInfoRecord record = FieldAt(ScreenPosition{0, 0});
  for (const WaitingDisplayField& field : waitingDisplayFields_) {
    record.row = field.row;
    record.col = field.column;
    record.fldAttr = field.fieldAttribute;
    record.visAttr = field.visualAttribute;
    session_.KernelMessage(kDispMsgInsertField, 0, reinterpret_cast<LPARAM>(&record));
  }
  waitingDisplayFields_.clear();
}

void Term7561::DeleteDisplayField(const FormField& field) {
  SendWaitingDisplayFields();
  FieldInfoRecord record = FieldAt(field);
  session_.KernelMessage(kDispMsgDeleteField, 0, reinterpret_cast<LPARAM>(&record));
}

void Term7561::RemoveField(FormField* field, bool quietly) {
  // The display may hold the field's insert still to come.
  SendWaitingDisplayFields();
  if (field == tailField_) SettleUnwritten();
  SettleWrittenRunsOf(field);
  if (!quietly) DeleteDisplayField(*field);
  if (current_ == field) current_ = field->previous;
  fields_.Remove(field);
}

void Term7561::OpenField(FieldControl control, char16_t parameter) {
  const FieldKind& kind = kFieldKinds[static_cast<size_t>(control)];
  const int32_t at = Position(cursor_);
  // The delimiter written below replaces its cell whole on the display:
  // only the tail's cells before it settle there. The written runs before
  // it keep the covering field's template.
  SettleUnwritten(at - 1);
  // Mostly the tail's first cell, the one after the text of the field
  // before (a tail is never empty).
  const ShadowCell& cell = tailField_ && at == tailFrom_ ? tailField_->templ : CellAt(at);
  FormField* covering = cell.field;
  // The new field ends where the covering one ends now: taken before the
  // list changes, not read back through the links just stored.
  const int32_t last = End(*covering);
  if (kind.protectedArea && !CnsctvProtFields && (cell.flags & kShadowProtected) != 0 && Start(*covering) != at)
      [[unlikely]]
    return;
  // A waiting cell (in the tail or a written run) is never a delimiter.
  const bool onDelimiter = (cell.flags & kShadowDelimiters) != 0;
  // A field a scroll brought to the top-left cell has no delimiter there
  // to overwrite; the new field takes its place (and the display's).
  const bool replaces = Start(*covering) == at && !onDelimiter;
  const uint8_t type = control == FieldControl::kTyped ? FieldType(parameter) : 0;
  const uint32_t attribute = type == kHiddenType ? kAttrHiddenTyped : kind.attribute;
  ShadowCell templ{.flags = kind.isProtected ? kShadowProtected : uint8_t{0}, .attribute = Attr(attribute)};
  FormField* field = fields_.Make(cursor_.row, cursor_.column, kind.kinds, type, templ);
  if (!field) [[unlikely]] {
    ShowAllocationError();
    return;
  }
  // The rules of a written cell and the removal of the covering field read
  // the cell as it stands; otherwise the delimiter replaces it whole, and
  // a tail waiting there is the covering field's, which goes below.
  const bool lastCell = at == kCells - 1;
  if (onDelimiter || replaces || lastCell) SettleTailInShadow(at);
  // The display's field from the values the record was made of, not read
  // back from the record just stored.
  InsertDisplayField(cursor_, FieldAttributeOf(type, kind.isProtected), VisualAttributeOf(type, attribute));
  ShadowCell& shadow = shadow_[static_cast<size_t>(at)];
  if (replaces) {
    FormField* before = covering->previous;
    RemoveField(covering, true);
    covering = before;
  }
  fields_.LinkAfter(covering, field);
  // The covering field ends before the delimiter now, and its cells up to
  // there have settled: its tail is empty, and goes.
  if (covering == tailField_) tailField_ = nullptr;
  current_ = field;
  const char16_t mark = kind.endDelimiter ? endDelimiter_ : startDelimiter_;
  if (onDelimiter || lastCell) [[unlikely]] {
    // Over another field's delimiter, whose field goes, or in the screen's
    // last cell, where the cursor wraps: the rules of a written cell. A
    // field in the last cell has no cells after it. The delimiter's cell is
    // the field's template with the delimiter's flags and attribute.
    const ShadowCell delimiter{
        .flags = kind.delimiterFlags, .attribute = kDelimiterAttribute, .type = type, .field = field};
    if (WriteOne(mark, &delimiter, WriteMode::kHost)) return;
    if (at + 1 < kCells) Reattribute(at + 1, field);
    return;
  }
  // Nothing waits at the cell any more: the delimiter takes it whole, a
  // member at a time from the values themselves, none read back from the
  // field's record just stored (such a read waits for those stores). A
  // written run there loses it, and the cells after it, which take the new
  // field's template below.
  DropWrittenRuns(at, last);
  shadow.flags = kind.delimiterFlags;
  shadow.attribute = kDelimiterAttribute;
  shadow.type = type;
  shadow.field = field;
  shadow.kept = 0;
  // Mostly neither the SOM's marker nor a new-line column is in the way:
  // the delimiter goes as it is, and the cursor on (the cell is not the
  // screen's last).
  if (cursor_ == som_ || newLineColumnsSet_) [[unlikely]] {
    ShowAtCursor(mark, kDelimiterAttribute);
  } else {
    screen_.WriteChar(cursor_.row, cursor_.column, mark, kDelimiterAttribute);
    CursorRight();
  }
  Reattribute(at + 1, field, last);
}

void Term7561::ReattributeSettling(int32_t from, FormField* covering, int32_t last) {
  // A waiting tail that ends elsewhere settles whole; one that ends here
  // settles up to the new range, which replaces it, as it replaces the
  // written runs there.
  if (tailField_ && End(*tailField_) != last) SettleUnwritten();
  SettleUnwritten(from - 1);
  DropWrittenRuns(from, last);
  ClearNewLineColumns(from, last);
  const int32_t som = Position(som_);
  if (som >= from && som <= last) {
    tailField_ = nullptr;
    ApplyTemplate(from, last, covering->templ, true);
    return;
  }
  BeginTail(covering, from, false);
}

void Term7561::SettleTailTo(int32_t position) {
  const int32_t end = End(*tailField_);
  const int32_t last = std::min(position, end);
  if (last >= tailFrom_) {
    const int32_t first = tailFrom_;
    tailFrom_ = last + 1;
    ApplyTemplate(first, last, tailField_->templ, !tailShown_);
  }
  if (tailFrom_ > end) tailField_ = nullptr;
}

const FormField* Term7561::WrittenRunField(int32_t position) const {
  // Mostly a cell of the last run: the host's text goes along the screen.
  if (const WrittenRun& last = writtenRuns_.back(); position >= last.first) return last.field;
  const auto after = std::upper_bound(writtenRuns_.begin(), writtenRuns_.end(), position,
                                      [](int32_t at, const WrittenRun& run) { return at < run.first; });
  if (after == writtenRuns_.begin()) return nullptr;
  const WrittenRun& run = *std::prev(after);
  return position <= run.last ? run.field : nullptr;
}

void Term7561::InsertWrittenRun(FormField* field, int32_t first, int32_t last) {
  // The cells were in the tail, which no run overlaps: the run goes in
  // its place, within the room kept (the runs never hold a cell twice).
  const auto after = std::upper_bound(writtenRuns_.begin(), writtenRuns_.end(), first,
                                      [](int32_t at, const WrittenRun& run) { return at < run.first; });
  writtenRuns_.insert(after, {field, first, last});
}

void Term7561::SettleWrittenRuns(int32_t position) {
  auto run = writtenRuns_.begin();
  for (; run != writtenRuns_.end() && run->first <= position; ++run)
    FillWithTemplate(run->first, run->last, run->field->templ);
  writtenRuns_.erase(writtenRuns_.begin(), run);
}

void Term7561::SettleWrittenRunsOf(const FormField* field) {
  std::erase_if(writtenRuns_, [&](const WrittenRun& run) {
    if (run.field != field) return false;
    FillWithTemplate(run.first, run.last, field->templ);
    return true;
  });
}

void Term7561::DropOverlappingRuns(int32_t first, int32_t last) {
  // The cells reach to a field's end, and no run holds a delimiter: a run
  // that begins before them ends among them, and none goes on past them.
  // A field opened inside the last run (the host's text went on past the
  // row's end, and the next row begins there) ends that run before it.
  if (WrittenRun& back = writtenRuns_.back(); back.first < first) {
    back.last = first - 1;
    return;
  }
  // The runs from the first that ends at `first` or after to the last that
  // begins at `last` or before.
  auto begin = std::partition_point(writtenRuns_.begin(), writtenRuns_.end(),
                                    [&](const WrittenRun& run) { return run.last < first; });
  const auto end =
      std::partition_point(begin, writtenRuns_.end(), [&](const WrittenRun& run) { return run.first <= last; });
  if (begin == end) return;
  if (begin->first < first) {
    begin->last = first - 1;
    ++begin;
  }
  writtenRuns_.erase(begin, end);
}

void Term7561::SettleTailInShadow(int32_t position) {
  if (!tailField_ || position != tailFrom_) return;
  shadow_[static_cast<size_t>(position)] = tailField_->templ;
  tailFrom_ = position + 1;
  if (tailFrom_ > End(*tailField_)) tailField_ = nullptr;
}

void Term7561::ApplyTemplate(int32_t first, int32_t last, const ShadowCell& templ, bool onDisplay) {
  FillWithTemplate(first, last, templ);
  if (!onDisplay) return;
  screen_.KeepOnWrite(true, false, true);
  screen_.FillRegion(At(first), At(last), templ.attribute);
  screen_.KeepOnWrite(false, false, false);
  const int32_t som = Position(som_);
  if (som >= first && som <= last) RedrawSom();
}

void Term7561::FillWithTemplate(int32_t first, int32_t last, const ShadowCell& templ) {
  // A copy the compiler keeps in registers: the template may lie in the
  // shadow itself.
  const ShadowCell value = templ;
  std::fill(shadow_.begin() + first, shadow_.begin() + last + 1, value);
}

void Term7561::ClearNewLineColumns(int32_t first, int32_t last) {
  // Most screens have none.
  if (!newLineColumnsSet_) return;
  for (int32_t row = At(first).row; row <= At(last).row; ++row) {
    int32_t& column = newLineColumns_[static_cast<size_t>(row)];
    const int32_t at = column < 0 ? -1 : Index(row, column);
    if (at < first || at > last) continue;
    // The marker goes, the cell's attribute stays.
    screen_.KeepOnWrite(false, true, true);
    screen_.WriteChar(row, column, kFill, Attr(kAttrUnprotected));
    screen_.KeepOnWrite(false, false, false);
    column = -1;
  }
}

}  // namespace ql::term7561
