// The cursor and the characters written at it: by the operator, from the
// host (a run along a row at once where nothing on the way needs the cell
// by cell rules) and from the kernel's data messages.
#include "emulbase/emulsession.h"
#include "term7561/term7561.h"

namespace ql::term7561 {

bool Term7561::MoveCursor(int32_t row, int32_t column) {
  if (row < 0 || row >= kRows || column < 0 || column >= kColumns) return false;
  cursor_ = {row, column};
  PlaceCursor();
  return true;
}

void Term7561::SetCursor(int32_t position) {
  cursor_ = At(position);
  PlaceCursor();
}

void Term7561::CursorRight() { SetCursor((Position(cursor_) + 1) % kCells); }
void Term7561::CursorLeft() { SetCursor((Position(cursor_) + kCells - 1) % kCells); }
void Term7561::CursorUp() { MoveCursor((cursor_.row + kRows - 1) % kRows, cursor_.column); }
void Term7561::CursorDown() { MoveCursor((cursor_.row + 1) % kRows, cursor_.column); }

bool Term7561::WriteOne(char16_t character, const ShadowCell* cell, WriteMode mode) {
  const int32_t at = Position(cursor_);
  ShadowCell& shadow = shadow_[static_cast<size_t>(at)];
  bool removed = false;
  if ((shadow.flags & kShadowDelimiters) != 0 && mode == WriteMode::kHost) {
    // The delimiter is overwritten: its field goes, and the cells run on
    // in the field before.
    FormField* field = shadow.field;
    if (field != fields_.Base() && Start(*field) == at) {
      // A field opened here has already taken the display's field.
      const bool replaced = cell && cell->field != field && Start(*cell->field) == at;
      FormField* before = field->previous;
      RemoveField(field, replaced);
      if (!cell) current_ = before;
      removed = true;
    }
  }
  CellAttr attribute = shadow.attribute;
  if (cell) {
    attribute = cell->attribute;
    if (mode == WriteMode::kKernel)
      shadow.attribute = cell->attribute;
    else
      shadow = *cell;
  } else if (removed) {
    shadow = current_->templ;
    attribute = shadow.attribute;
  }
  if (at == Position(som_)) attribute.flags |= somMarker_.flags;
  screen_.WriteChar(cursor_.row, cursor_.column, character, attribute);
  int32_t& newLine = newLineColumns_[static_cast<size_t>(cursor_.row)];
  if (newLine == cursor_.column && character != kNewLineMarker) newLine = -1;
  CursorRight();
  if (Position(cursor_) == 0) {
    current_ = Covering(0);
    return false;
  }
  if (!removed) return false;
  Reattribute(at + 1, Covering(at));
  return true;
}

void Term7561::WriteHostText(const char16_t* text, int32_t count) {
  for (int32_t i = 0; i < count;) {
    const char16_t c = text[i];
    if (c >= 0x20) {
      if (const int32_t taken = WriteHostRun(text + i, count - i); taken > 0) {
        i += taken;
        continue;
      }
      ++i;
      if (const char16_t shown = session_.TranslateChar(c); shown != 0) WriteOne(shown, nullptr, WriteMode::kHost);
      continue;
    }
    // A control character the host sent as text: its marker, the character
    // kept for a transmission, in the field the cell stays in.
    ++i;
    const int32_t at = Position(cursor_);
    FormField* field = Covering(at);
    if ((ShadowAt(at).flags & kShadowDelimiters) != 0 && field != fields_.Base() && Start(*field) == at)
      field = field->previous;
    current_ = field;
    ShadowCell marked = field->templ;
    marked.flags |= kShadowControl;
    marked.kept = c;
    WriteOne(kControlMarker, &marked, WriteMode::kHost);
  }
}

int32_t Term7561::WriteHostRun(const char16_t* text, int32_t count) {
  // The row's last cell goes cell by cell: the cursor may wrap there.
  const int32_t row = cursor_.row;
  const int32_t first = cursor_.column;
  const int32_t somAt = Position(som_);
  const int32_t newLine = newLineColumns_[static_cast<size_t>(row)];
  const CellAttr attribute = Shadow(row, first).attribute;
  int32_t column = first;
  for (int32_t n = 0; n < count && column < kColumns - 1; ++n, ++column) {
    const char16_t c = text[n];
    const int32_t at = Index(row, column);
    const ShadowCell& cell = ShadowAt(at);
    if (c < 0x20 || (cell.flags & kShadowDelimiters) != 0 || at == somAt || column == newLine ||
        !(cell.attribute == attribute))
      break;
    const char16_t shown = session_.TranslateChar(c);
    if (shown == 0) break;
    run_[static_cast<size_t>(n)] = shown;
  }
  const int32_t taken = column - first;
  if (taken == 0) return 0;
  screen_.WriteRun(row, first, run_.data(), taken, attribute);
  MoveCursor(row, column);
  return taken;
}

void Term7561::WriteKernelData(const char16_t* text, const CellAttr* attributes, int32_t count,
                               bool stopAtDelimiter) {
  for (int32_t i = 0; i < count; ++i) {
    int32_t skipped = 0;
    while ((ShadowAt(Position(cursor_)).flags & kShadowDelimiters) != 0) {
      if (stopAtDelimiter || ++skipped == kCells) return;
      CursorRight();
    }
    const char16_t shown = session_.TranslateChar(text[i]);
    if (shown == 0) continue;
    if (!attributes) {
      WriteOne(shown, nullptr, WriteMode::kKernel);
      continue;
    }
    ShadowCell cell = ShadowAt(Position(cursor_));
    cell.attribute = attributes[i];
    WriteOne(shown, &cell, WriteMode::kKernel);
  }
}

}  // namespace ql::term7561
