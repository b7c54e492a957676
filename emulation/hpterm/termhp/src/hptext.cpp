// Text from the host in HP mode: each character into display memory at the
// cursor and onto the screen, the cursor advanced past it. A run of
// characters that goes on without wrapping, insertion or skipped spaces is
// written at once, as each of its characters would leave it.
#include <algorithm>

#include "emulbase/emulsession.h"
#include "termhp/hpem.h"

namespace ql::termhp {

void HPEm::PutChar(char16_t character) {
  if (!memory_.Allocated()) return;
  if (character != static_cast<char16_t>(BlockTerm)) {
    character = Session().TranslateChar(character);
    if (character == u'\0') return;
  }
  if (Format != 0 && memory_.Protected(CursorLine(), cursorColumn_)) {
    CursorToUnprotected();
    if (memory_.Protected(CursorLine(), cursorColumn_)) return;
  } else if (EnsureLine(CursorLine()) < 0) {
    return;
  }
  if (Insert != 0)
    InsertCharacter();
  else if (insertWrap_)
    InsertWithWrap();
  if (!(character == u' ' && Spow && spowLatch_)) WriteAtCursor(character);
  Advance();
}

int32_t HPEm::PutPlainRun(const char16_t* text, int32_t count) {
  if (!memory_.Allocated() || Format != 0 || Insert != 0 || insertWrap_) return 0;
  const int32_t line = CursorLine();
  const int32_t first = cursorColumn_;
  // The column whose character wraps: the run stops before it.
  const int32_t wrapColumn = first <= rightMargin_ ? rightMargin_ : memory_.Columns() - 1;
  const int32_t room = std::min(count, wrapColumn - first);
  const char16_t blockTerm = static_cast<char16_t>(BlockTerm);
  const bool spacesMove = Spow && spowLatch_;
  // The character stored for one of the host's, 0 when the run stops
  // before it.
  const auto stored = [&](char16_t character) -> char16_t {
    if (character != blockTerm) character = Session().TranslateChar(character);
    return character == u' ' && spacesMove ? u'\0' : character;
  };
  if (room <= 0 || stored(text[0]) == u'\0') return 0;
  if (memory_.Char(line, first) == u'\0') FillNullsBefore(line, first);
  // The run translated, then into memory at once, then as it shows.
  int32_t taken = 0;
  for (; taken < room; ++taken) {
    const char16_t character = stored(text[taken]);
    if (character == u'\0') break;
    rowChars_[static_cast<size_t>(taken)] = character;
  }
  memory_.SetChars(line, first, rowChars_.data(), taken);
  lastLine_ = std::max(lastLine_, line);
  if (displayEnabled_) {
    const uint32_t* codes = memory_.LineCodes(line) + first;
    for (int32_t k = 0; k < taken; ++k) {
      char16_t& shown = rowChars_[static_cast<size_t>(k)];
      if (shown == blockTerm || (codes[k] & kFlagLineDrawing)) shown = ShownChar(shown, codes[k]);
    }
    screen_.WriteCells({cursorRow_, first}, {cursorRow_, first + taken - 1}, rowChars_.data(),
                       memory_.LineAttrs(line) + first);
  }
  cursorColumn_ = first + taken;
  return taken;
}

void HPEm::WriteAtCursor(char16_t character) {
  const int32_t line = CursorLine();
  if (line > DisplayMemory::kLines - 1) return;
  if (memory_.Char(line, cursorColumn_) == u'\0') FillNullsBefore(line, cursorColumn_);
  memory_.SetChar(line, cursorColumn_, character);
  lastLine_ = std::max(lastLine_, line);
  // The cell shows as memory holds it, its enhancement with it.
  if (displayEnabled_)
    screen_.WriteChar(cursorRow_, cursorColumn_, DisplayChar(line, cursorColumn_), memory_.Attr(line, cursorColumn_));
}

void HPEm::Advance() {
  const int32_t lastColumn = memory_.Columns() - 1;
  if (cursorColumn_ != rightMargin_ && cursorColumn_ != lastColumn) {
    ++cursorColumn_;
  } else if (!InhEOLWrap) {
    cursorColumn_ = leftMargin_;
    LineFeed();
  }
  if (Format != 0 && memory_.Protected(CursorLine(), cursorColumn_)) {
    if (MarginBell && Session().InputKind() == EmulSession::kInputFromQueue) Session().Beep();
    CursorToUnprotected();
  }
  lastLine_ = std::max(lastLine_, CursorLine());
}

void HPEm::FillNullsBefore(int32_t line, int32_t column) {
  int32_t first = column;
  while (first > 0 && memory_.Char(line, first - 1) == u'\0') memory_.SetChar(line, --first, u' ');
  if (first == column || !displayEnabled_) return;
  const int32_t row = line - topLine_;
  if (row < 0 || row >= kTextRows) return;
  for (int32_t k = first; k < column; ++k) rowChars_[k - first] = DisplayChar(line, k);
  screen_.WriteCells({row, first}, {row, column - 1}, rowChars_.data(), memory_.LineAttrs(line) + first);
}

}  // namespace ql::termhp
