// Text from the host in HP mode: each character into display memory at the
// cursor and onto the screen, the cursor advanced past it. A run of
// characters that goes on without wrapping, insertion or skipped spaces is
// written at once, as each of its characters would leave it; on the screen
// the runs of a line wait for the text's next step, so that runs between
// enhancements go as one.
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

int32_t HPEm::PutPlainRun(const char16_t* text, int32_t count, bool asItCame) {
  if (!memory_.Allocated() || Format != 0 || Insert != 0 || insertWrap_) return 0;
  const int32_t line = CursorLine();
  const int32_t first = cursorColumn_;
  // The column whose character wraps: the run stops before it.
  const int32_t wrapColumn = first <= rightMargin_ ? rightMargin_ : memory_.Columns() - 1;
  const int32_t room = std::min(count, wrapColumn - first);
  if (room <= 0) return 0;
  // A run that does not go on from the one held back sends that first: the
  // new one's characters take its place.
  if (runLength_ > 0 && (line != runLine_ || first != runFirst_ + runLength_)) FlushText();
  const char16_t blockTerm = static_cast<char16_t>(BlockTerm);
  const bool spacesMove = Spow && spowLatch_;
  char16_t* const stored = &runChars_[static_cast<size_t>(first)];
  int32_t taken = room;
  // Whether a character may be the block terminator, which shows otherwise.
  bool mayHoldBlockTerm = true;
  if (asItCame && !spacesMove) {
    // Printable ASCII that shows as itself is stored as it stands.
    std::copy_n(text, room, stored);
    mayHoldBlockTerm = blockTerm >= u' ' && blockTerm <= u'~';
  } else {
    // The character stored for one of the host's, 0 when the run stops
    // before it.
    const auto storedChar = [&](char16_t character) -> char16_t {
      if (character != blockTerm) character = Session().TranslateChar(character);
      return character == u' ' && spacesMove ? u'\0' : character;
    };
    for (taken = 0; taken < room; ++taken) {
      const char16_t character = storedChar(text[taken]);
      if (character == u'\0') break;
      stored[taken] = character;
    }
    if (taken == 0) return 0;
  }
  // Cells never written before the run become blanks (a run that goes on
  // from text has none).
  if (first > 0 && memory_.Char(line, first) == u'\0' && memory_.Char(line, first - 1) == u'\0')
    FillNullsBefore(line, first);
  memory_.SetChars(line, first, stored, taken);
  lastLine_ = std::max(lastLine_, line);
  if (displayEnabled_) {
    // As the screen shows them: the block terminator and line drawing
    // otherwise.
    const uint32_t* codes = memory_.LineCodes(line) + first;
    uint32_t flags = 0;
    for (int32_t k = 0; k < taken; ++k) flags |= codes[k];
    if (mayHoldBlockTerm || (flags & kFlagLineDrawing) != 0) {
      for (int32_t k = 0; k < taken; ++k) {
        char16_t& shown = stored[k];
        if (shown == blockTerm || (codes[k] & kFlagLineDrawing)) shown = ShownChar(shown, codes[k]);
      }
    }
    if (runLength_ == 0) {
      runLine_ = line;
      runFirst_ = first;
    }
    runLength_ += taken;
  }
  cursorColumn_ = first + taken;
  return taken;
}

void HPEm::FlushText() {
  if (runLength_ == 0) return;
  const int32_t count = runLength_;
  runLength_ = 0;
  const int32_t row = runLine_ - topLine_;
  if (!displayEnabled_ || row < 0 || row >= kTextRows) return;
  screen_.WriteCells({row, runFirst_}, {row, runFirst_ + count - 1}, &runChars_[static_cast<size_t>(runFirst_)],
                     memory_.LineAttrs(runLine_) + runFirst_);
}

void HPEm::SettleText() {
  FlushText();
  if (!cursorPending_) return;
  cursorPending_ = false;
  PlaceCursor(cursorRow_, cursorColumn_);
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
