// The cursor and the characters written at it: by the operator, from the
// host (a run along a row at once where nothing on the way needs the cell
// by cell rules) and from the kernel's data messages.
#include <algorithm>

#include "emulbase/emulsession.h"
#include "term7561/term7561.h"

namespace ql::term7561 {
namespace {

// The host codes up to the first control or the first code that shows
// nothing, as `images` shows them, into `out`. Answers how many; a code
// past the table shows as itself. While the table shows every code from
// 0x20 to 0x9F (`showsAll`), a text the session found all printable ASCII
// (`printableAscii`) shows whole, each code looked up with no test, and
// any other goes four codes a step with one test for the four. Inside the
// run's writer, which keeps its values in registers across the loop.
[[gnu::always_inline]] inline int32_t TranslateRun(const std::array<char16_t, 256>& images, bool showsAll,
                                                   bool printableAscii, const char16_t* text, int32_t count,
                                                   char16_t* out) {
  int32_t i = 0;
  if (showsAll && printableAscii) {
    for (; i + 4 <= count; i += 4) {
      const char16_t s0 = images[text[i]];
      const char16_t s1 = images[text[i + 1]];
      const char16_t s2 = images[text[i + 2]];
      const char16_t s3 = images[text[i + 3]];
      out[i] = s0;
      out[i + 1] = s1;
      out[i + 2] = s2;
      out[i + 3] = s3;
    }
    for (; i < count; ++i) out[i] = images[text[i]];
    return count;
  }
  if (showsAll) {
    // The images by each code's distance above 0x20, which the test below
    // takes.
    const char16_t* const above = images.data() + 0x20;
    for (; i + 4 <= count; i += 4) {
      const uint32_t d0 = text[i] - 0x20u;
      const uint32_t d1 = text[i + 1] - 0x20u;
      const uint32_t d2 = text[i + 2] - 0x20u;
      const uint32_t d3 = text[i + 3] - 0x20u;
      // A code from 0x20 to 0x9F lies within 0x7F above 0x20, and a control
      // wraps far beyond: the four lie there when their distances ORed do.
      if ((d0 | d1 | d2 | d3) > 0x7F) break;
      // All four read before any is stored: the stores go as one.
      const char16_t s0 = above[d0];
      const char16_t s1 = above[d1];
      const char16_t s2 = above[d2];
      const char16_t s3 = above[d3];
      out[i] = s0;
      out[i + 1] = s1;
      out[i + 2] = s2;
      out[i + 3] = s3;
    }
  }
  for (; i < count; ++i) {
    const char16_t c = text[i];
    const char16_t shown = c > 0xFF ? c : images[c];
    if (shown == 0) return i;
    out[i] = shown;
  }
  return count;
}

}  // namespace

bool Term7561::MoveCursor(int32_t row, int32_t column) {
  if (row < 0 || row >= kRows || column < 0 || column >= kColumns) return false;
  cursor_ = {row, column};
  cursorMoved_ = true;
  return true;
}

void Term7561::SetCursor(int32_t position) {
  cursor_ = At(position);
  cursorMoved_ = true;
}

void Term7561::SyncCursor() {
  SendWaitingDisplayFields();
  if (!cursorMoved_) return;
  cursorMoved_ = false;
  screen_.MoveCursor(cursor_.row, cursor_.column);
}

void Term7561::CursorRight() {
  // Every character written steps so: along the row, to the next row's
  // first cell, from the screen's last cell to its first.
  if (cursor_.column + 1 < kColumns)
    ++cursor_.column;
  else
    cursor_ = {cursor_.row + 1 < kRows ? cursor_.row + 1 : 0, 0};
  cursorMoved_ = true;
}
void Term7561::CursorLeft() { SetCursor((Position(cursor_) + kCells - 1) % kCells); }
void Term7561::CursorUp() { MoveCursor((cursor_.row + kRows - 1) % kRows, cursor_.column); }
void Term7561::CursorDown() { MoveCursor((cursor_.row + 1) % kRows, cursor_.column); }

bool Term7561::RefusesTyping(int32_t position) const {
  const ScreenPosition at = At(position);
  const int32_t newLine = newLineColumns_[static_cast<size_t>(at.row)];
  return (ShadowAt(position).flags & kShadowProtected) != 0 || (newLine >= 0 && at.column > newLine);
}

void Term7561::Backspace() {
  SettleTail();
  const int32_t from = Position(cursor_);
  const int32_t to = (from + kCells - 1) % kCells;
  if (RefusesTyping(to)) {
    session_.Beep();
    return;
  }
  const ScreenPosition cell = At(to);
  CellAttr attribute = ShadowAt(from).attribute;
  if (to == Position(som_)) attribute.flags |= somMarker_.flags;
  screen_.WriteChar(cell.row, cell.column, kFill, attribute);
  SetCursor(to);
  int32_t& newLine = newLineColumns_[static_cast<size_t>(cell.row)];
  if (newLine == cell.column) newLine = -1;
}

bool Term7561::WriteOne(char16_t character, const ShadowCell* cell, WriteMode mode) {
  const int32_t at = Position(cursor_);
  SettleTail(at);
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
      shadow.Assign(*cell);
  } else if (removed) {
    shadow = current_->templ;
    attribute = shadow.attribute;
  }
  ShowAtCursor(character, attribute);
  if (Position(cursor_) == 0) {
    current_ = Covering(0);
    return false;
  }
  if (!removed) return false;
  Reattribute(at + 1, Covering(at));
  return true;
}

void Term7561::ShowAtCursor(char16_t character, const CellAttr& attribute) {
  // The attribute passes as it lies (the kernel reads it whole): a copy
  // made in pieces only where the SOM's marker joins it.
  if (cursor_ == som_) {
    CellAttr marked = attribute;
    marked.flags |= somMarker_.flags;
    screen_.WriteChar(cursor_.row, cursor_.column, character, marked);
  } else {
    screen_.WriteChar(cursor_.row, cursor_.column, character, attribute);
  }
  int32_t& newLine = newLineColumns_[static_cast<size_t>(cursor_.row)];
  if (newLine == cursor_.column && character != kNewLineMarker) newLine = -1;
  CursorRight();
}

void Term7561::WriteHostText(const char16_t* text, int32_t count) {
  // The session's own run, when it saw only printable ASCII in it: the
  // runs below need not test their codes.
  const bool printableAscii = session_.IsPrintableAsciiRun(text, count);
  for (int32_t i = 0; i < count;) {
    const char16_t c = text[i];
    if (c >= 0x20) {
      if (const int32_t taken = WriteHostRun(text + i, count - i, printableAscii); taken > 0) {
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
    SettleTail(at);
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

int32_t Term7561::WriteHostRun(const char16_t* text, int32_t count, bool printableAscii) {
  // The screen's last cell goes cell by cell: the cursor wraps there to the
  // top-left field. A run ends at its row's end, the cursor at the next row.
  const int32_t row = cursor_.row;
  const int32_t first = cursor_.column;
  const int32_t firstCell = Index(row, first);
  // A form's text mostly goes just after its field's delimiter, over the
  // first waiting cell, on a screen without new-line columns: only the
  // characters, the row's end and the tail's end end the run there.
  if (tailField_ && firstCell == tailFrom_ && !newLineColumnsSet_) [[likely]]
    return WriteTailRun(text, count, printableAscii);
  SettleUnwritten(firstCell - 1);
  // Cells of the tail are written whole by the run: they show the
  // template's attribute now, and wait on in the shadow as a written run.
  const ShadowCell* waiting = tailField_ && firstCell >= tailFrom_ ? &tailField_->templ : nullptr;
  const int32_t waitingEnd = waiting ? End(*tailField_) : -1;
  const auto cellAt = [&](int32_t at) -> const ShadowCell& { return at <= waitingEnd ? *waiting : CellAt(at); };
  const int32_t somAt = Position(som_);
  const int32_t newLine = newLineColumns_[static_cast<size_t>(row)];
  // The template's or the cell's own, passed to the kernel as it lies.
  const CellAttr& attribute = cellAt(firstCell).attribute;
  // The run ends at the row's end or before its new-line column.
  int32_t end = std::min(first + count, row == kRows - 1 ? kColumns - 1 : kColumns);
  if (newLine >= first) end = std::min(end, newLine);
  int32_t column = first;
  // Cells of the tail are alike and never the SOM: only the characters end
  // the run there.
  if (const int32_t tailCells = std::min(end, waitingEnd - row * kColumns + 1) - first; tailCells > 0) {
    const std::array<char16_t, 256>& images = RunImages();
    const int32_t shown = TranslateRun(images, runImagesShowAll_, printableAscii, text, tailCells, run_.data());
    if (shown > 0) AddWrittenRun(tailField_, firstCell, firstCell + shown - 1);
    column += shown;
    if (shown < tailCells) end = column;
    tailFrom_ = firstCell + shown;
    if (tailFrom_ > waitingEnd) tailField_ = nullptr;
  }
  for (; column < end; ++column) {
    const char16_t c = text[column - first];
    const int32_t at = Index(row, column);
    const ShadowCell& cell = cellAt(at);
    if (c < 0x20 || (cell.flags & kShadowDelimiters) != 0 || at == somAt || !(cell.attribute == attribute))
      break;
    const char16_t shown = session_.TranslateChar(c);
    if (shown == 0) break;
    run_[static_cast<size_t>(column - first)] = shown;
  }
  const int32_t taken = column - first;
  if (taken == 0) return 0;
  screen_.WriteRun(row, first, run_.data(), taken, attribute);
  // A run ends within its row or at its end; the last row's ends before.
  cursor_ = column < kColumns ? ScreenPosition{row, column} : ScreenPosition{row + 1, 0};
  cursorMoved_ = true;
  return taken;
}

int32_t Term7561::WriteTailRun(const char16_t* text, int32_t count, bool printableAscii) {
  const int32_t row = cursor_.row;
  const int32_t first = cursor_.column;
  const int32_t firstCell = tailFrom_;
  FormField* const field = tailField_;
  const int32_t waitingEnd = End(*field);
  const int32_t rowEnd = row == kRows - 1 ? kColumns - 1 : kColumns;
  const int32_t cells = std::min({count, rowEnd - first, waitingEnd - firstCell + 1});
  const std::array<char16_t, 256>& images = RunImages();
  const int32_t shown = TranslateRun(images, runImagesShowAll_, printableAscii, text, cells, run_.data());
  if (shown == 0) return 0;
  AddWrittenRun(field, firstCell, firstCell + shown - 1);
  tailFrom_ = firstCell + shown;
  if (tailFrom_ > waitingEnd) tailField_ = nullptr;
  screen_.WriteRun(row, first, run_.data(), shown, field->templ.attribute);
  const int32_t column = first + shown;
  cursor_ = column < kColumns ? ScreenPosition{row, column} : ScreenPosition{row + 1, 0};
  cursorMoved_ = true;
  return shown;
}

const std::array<char16_t, 256>& Term7561::RunImages() {
  if (runImagesMade_ && runImagesVersion_ == session_.DisplayMapVersion()) return runImages_;
  runImagesShowAll_ = true;
  for (size_t c = 0; c < runImages_.size(); ++c) {
    runImages_[c] = c < 0x20 ? char16_t{0} : session_.TranslateChar(static_cast<char16_t>(c));
    if (c >= 0x20 && c <= 0x9F && runImages_[c] == 0) runImagesShowAll_ = false;
  }
  runImagesVersion_ = session_.DisplayMapVersion();
  runImagesMade_ = true;
  return runImages_;
}

void Term7561::WriteKernelData(const char16_t* text, const CellAttr* attributes, int32_t count,
                               bool stopAtDelimiter) {
  SettleTail();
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
