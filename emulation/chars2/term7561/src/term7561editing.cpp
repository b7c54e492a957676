// Local editing on the operator's screen: the field's extent on the
// cursor's row, deleting and inserting a character, the erasing keys, the
// moves along the extent and Typed New Line.
#include <algorithm>

#include "emulbase/emulsession.h"
#include "term7561/term7561.h"

namespace ql::term7561 {
namespace {

bool Blank(char16_t c) { return c == u' ' || c == 0; }

}  // namespace

Term7561::Extent Term7561::FieldExtentOnRow() const {
  const FormField* field = Covering(Position(cursor_));
  const int32_t first = field == fields_.Base() ? 0 : FirstCell(*field);
  const int32_t last = End(*field);
  const int32_t rowStart = Index(cursor_.row, 0);
  const int32_t rowEnd = Index(cursor_.row, kColumns - 1);
  return {first < rowStart ? 0 : At(first).column, last > rowEnd ? kColumns - 1 : At(last).column};
}

char16_t Term7561::EditFill() const { return modes_.underscoreFill ? kPlaceholder : kFill; }

void Term7561::MarkPlaceholders(int32_t first, int32_t last) {
  if (!modes_.underscoreFill) return;
  for (int32_t at = first; at <= last; ++at) shadow_[static_cast<size_t>(at)].flags |= kShadowPlaceholder;
}

void Term7561::ShiftCharacter(bool insert) {
  SettleTail();
  const int32_t at = Position(cursor_);
  if (RefusesTyping(at)) {
    session_.Beep();
    return;
  }
  const Extent extent = FieldExtentOnRow();
  const int32_t last = Index(cursor_.row, std::max(extent.last, cursor_.column));
  ClearNewLineColumns(at, last);
  screen_.ShiftRegion(cursor_, At(last), insert ? ShiftDirection::kTowardEnd : ShiftDirection::kTowardStart, 1,
                      ShadowAt(at).attribute, EditFill());
  if (modes_.underscoreFill) {
    // The shadow moves with the text; the cell left behind shows the
    // placeholder.
    const auto first = shadow_.begin() + at;
    const auto end = shadow_.begin() + last + 1;
    if (insert)
      std::rotate(first, end - 1, end);
    else
      std::rotate(first, first + 1, end);
    MarkPlaceholders(insert ? at : last, insert ? at : last);
  }
  RedrawSom();
}

void Term7561::ShiftShadow(int32_t first, int32_t last, int32_t cells, bool towardEnd) {
  if (!modes_.underscoreFill || cells <= 0 || first > last) return;
  cells = std::min(cells, last - first + 1);
  const auto begin = shadow_.begin() + first;
  const auto end = shadow_.begin() + last + 1;
  if (towardEnd) {
    std::rotate(begin, end - cells, end);
    MarkPlaceholders(first, first + cells - 1);
  } else {
    std::rotate(begin, begin + cells, end);
    MarkPlaceholders(last - cells + 1, last);
  }
}

CellAttr Term7561::EditAttribute(int32_t at) const {
  CellAttr attribute = ShadowAt(at).attribute;
  if (modes_.underscoreFill) attribute.flags |= kCellUnderline;
  return attribute;
}

void Term7561::ShiftLines(LineOperation operation) {
  SettleTail();
  const int32_t at = Position(cursor_);
  if ((ShadowAt(at).flags & kShadowProtected) != 0) {
    session_.Beep();
    return;
  }
  const bool fromFieldStart = operation == LineOperation::kDeleteLine || operation == LineOperation::kInsertLine;
  const bool insert = operation == LineOperation::kInsertLine || operation == LineOperation::kInsert80;
  const int32_t first = fromFieldStart ? Index(cursor_.row, FieldExtentOnRow().first) : at;
  const int32_t last = End(*Covering(at));
  if (first > last) return;
  ClearNewLineColumns(first, last);
  const CellAttr attribute = EditAttribute(at);
  if (last - first <= kColumns) {
    screen_.FillRegion(At(first), At(last), attribute);
    MarkPlaceholders(first, last);
  } else {
    screen_.ShiftRegion(At(first), At(last), insert ? ShiftDirection::kTowardEnd : ShiftDirection::kTowardStart,
                        kColumns, attribute);
    ShiftShadow(first, last, kColumns, insert);
  }
  RedrawSom();
}

void Term7561::DeleteRun() {
  SettleTail();
  const int32_t at = Position(cursor_);
  if (RefusesTyping(at)) {
    session_.Beep();
    return;
  }
  const int32_t row = cursor_.row;
  const int32_t last = Index(row, std::max(FieldExtentOnRow().last, cursor_.column));
  const auto blank = [&](int32_t position) { return Blank(session_.ReadChar(row, At(position).column)); };
  const bool onBlank = blank(at);
  int32_t run = 0;
  while (at + run <= last && blank(at + run) == onBlank) ++run;
  ClearNewLineColumns(at, last);
  screen_.ShiftRegion(cursor_, At(last), ShiftDirection::kTowardStart, run, EditAttribute(at));
  ShiftShadow(at, last, run, false);
  RedrawSom();
}

void Term7561::SelectiveClear() {
  SettleTail();
  const int32_t at = Position(cursor_);
  if ((ShadowAt(at).flags & kShadowProtected) != 0) return;
  FormField* field = Covering(at);
  const auto erase = [this](int32_t first, const FormField& owner) {
    const int32_t last = End(owner);
    if (first > last) return;
    screen_.FillRegion(At(first), At(last), owner.templ.attribute);
    ClearNewLineColumns(owner.row < 0 ? 0 : Start(owner), last);
    RedrawSom();
  };
  erase(at, *field);
  for (field = field->next; field != fields_.Base(); field = field->next) {
    if (Start(*field) == kCells - 1) break;
    if (field->IsInput()) erase(FirstCell(*field), *field);
  }
}

void Term7561::EraseStretch(EraseKind kind) {
  SettleTail();
  const int32_t at = Position(cursor_);
  if ((ShadowAt(at).flags & kShadowProtected) != 0) {
    session_.Beep();
    return;
  }
  const FormField* field = Covering(at);
  const Extent extent = FieldExtentOnRow();
  int32_t first = at;
  int32_t last = End(*field);
  if (kind == EraseKind::kLine) first = Index(cursor_.row, extent.first);
  if (kind == EraseKind::kLine || kind == EraseKind::kLineFromCursor) last = Index(cursor_.row, extent.last);
  if (kind == EraseKind::kField) first = field == fields_.Base() ? 0 : FirstCell(*field);
  if (first > last) return;
  screen_.FillRegion(At(first), At(last), ShadowAt(at).attribute, kWholeAttributeMask, EditFill());
  RedrawSom();
  ClearNewLineColumns(first, last);
  MarkPlaceholders(first, last);
}

void Term7561::MoveInExtent(ExtentMove move) {
  const Extent extent = FieldExtentOnRow();
  const int32_t row = cursor_.row;
  const auto blank = [&](int32_t column) { return Blank(session_.ReadChar(row, column)); };
  int32_t column = cursor_.column;
  if (move == ExtentMove::kFirstNonSpace) {
    column = extent.first;
    while (column < extent.last && blank(column)) ++column;
  } else if (move == ExtentMove::kAfterLastNonSpace) {
    column = extent.last;
    while (column > extent.first && blank(column)) --column;
    if (blank(column)) column = extent.first;
    else if (column < extent.last) ++column;
  } else if (move == ExtentMove::kForwardWord) {
    while (column < extent.last && !blank(column)) ++column;
    while (column < extent.last && blank(column)) ++column;
  } else {
    if (column > extent.first) --column;
    while (column > extent.first && blank(column)) --column;
    while (column > extent.first && !blank(column - 1)) --column;
  }
  MoveCursor(row, column);
}

void Term7561::TypedNewLine() {
  SettleTail();
  const int32_t at = Position(cursor_);
  if (RefusesTyping(at)) {
    session_.Beep();
    return;
  }
  const int32_t row = cursor_.row;
  newLineColumns_[static_cast<size_t>(row)] = cursor_.column;
  newLineColumnsSet_ = true;
  WriteOne(kNewLineMarker, nullptr, WriteMode::kHost);
  SettleTail();
  // The rest of the row's unprotected text goes; the cursor goes to the
  // next row's start.
  if (cursor_.row == row) {
    screen_.KeepOnWrite(false, true, true);
    for (int32_t column = cursor_.column; column < kColumns; ++column)
      if ((Shadow(row, column).flags & kShadowProtected) == 0)
        screen_.WriteChar(row, column, kFill, Attr(kAttrUnprotected));
    screen_.KeepOnWrite(false, false, false);
  }
  MoveCursor((row + 1) % kRows, 0);
}

}  // namespace ql::term7561
