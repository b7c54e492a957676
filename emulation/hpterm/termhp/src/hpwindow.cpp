// Display memory and the window the screen shows of it: repainting, the
// cursor, the top line and its one-line scrolls, lines growing past the
// memory's end, line feed and form feed, rolling and paging, inserting,
// deleting and clearing lines, memory lock, the display switched off, and
// LOG TOP and LOG BOTTOM.
#include <algorithm>

#include "emulbase/emulsession.h"
#include "framework/controlchars.h"
#include "termhp/hpem.h"

namespace ql::termhp {
namespace {

constexpr int32_t kLastRow = HPEm::kTextRows - 1;
constexpr int32_t kLastLine = DisplayMemory::kLines - 1;
// How the block terminator shows.
constexpr char16_t kBlockTermImage = 228;
constexpr std::u16string_view kMemoryFull = u"MEMORY FULL";

}  // namespace

// The order matters: an empty cell is blank and the block terminator has its own image even where
// the line drawing flag is set.
char16_t HPEm::ShownChar(char16_t character, uint32_t flags) const {
  if (character == u'\0') return u' ';
  if (character == static_cast<char16_t>(BlockTerm)) return kBlockTermImage;
  if (flags & kFlagLineDrawing) return static_cast<char16_t>(charSets_[kLineDrawingSet].Map(character));
  return character;
}

char16_t HPEm::DisplayChar(int32_t line, int32_t column) const {
  return ShownChar(memory_.Char(line, column), memory_.Flags(line, column));
}

// Brings window rows up to date from memory; row r shows line topLine_ + r. The range is clamped
// to the window, and with the display off or no memory nothing is drawn.
void HPEm::Repaint(int32_t first, int32_t last) {
  if (!displayEnabled_ || !memory_.Allocated()) return;
  const int32_t columns = memory_.Columns();
  for (int32_t row = std::max(first, 0); row <= std::min(last, kLastRow); ++row) {
    const int32_t line = topLine_ + row;
    // A line past the last one in use, or past the memory's end, counts as empty, so the fill
    // below blanks its whole row.
    const int32_t text = line <= lastLine_ && line <= kLastLine ? memory_.TextEnd(line) : 0;
    if (text > 0) {
      for (int32_t column = 0; column < text; ++column) rowChars_[column] = DisplayChar(line, column);
      screen_.WriteCells({row, 0}, {row, text - 1}, rowChars_.data(), memory_.LineAttrs(line));
    }
    if (text < columns) screen_.FillRect({row, text}, {row, columns - 1}, NormalAttribute());
  }
}

// Near the end of memory the window may reach past the last line, so the row is also limited to
// rows that have a line. The position is kept even with the display off, for SetDisplayEnabled to
// show later.
void HPEm::PlaceCursor(int32_t row, int32_t column) {
  cursorRow_ = std::clamp(row, 0, std::min(kLastRow, kLastLine - topLine_));
  cursorColumn_ = std::clamp(column, 0, std::max(memory_.Columns(), 1) - 1);
  cursorPending_ = false;
  if (displayEnabled_) screen_.MoveCursor(cursorRow_, cursorColumn_);
}

// Moves the window and redraws what changed, but not the screen's cursor; callers follow up with
// PlaceCursor.
void HPEm::SetTopLine(int32_t line) {
  line = std::clamp(line, 0, kLastLine);
  const int32_t old = topLine_;
  if (line == old || !memory_.Allocated()) return;
  if (memoryLocked_ && lockedRows_ > 0) {
    // The locked rows' lines go with the window; the lines they pass move
    // the other way.
    line = std::min(line, DisplayMemory::kLines - lockedRows_);
    if (line > old) {
      memory_.RotateLines(old, line + lockedRows_, lockedRows_);
      // The locked lines in use stay in use further down.
      const int32_t lastLocked = std::min(old + lockedRows_ - 1, lastLine_);
      if (lastLocked >= old) lastLine_ = std::max(lastLine_, lastLocked + line - old);
    } else if (line < old) {
      memory_.RotateLines(line, old + lockedRows_, old - line);
      // So do the lines the locked ones passed, below them now.
      if (line <= lastLine_) lastLine_ = std::max(lastLine_, std::min(old - 1, lastLine_) + lockedRows_);
    }
  }
  topLine_ = line;
  cursorRow_ = std::min(cursorRow_, kLastLine - topLine_);
  if (!displayEnabled_) return;
  // For a step of one line the screen scrolls below the locked rows, which still show the right
  // text after the rotation, and just the row that came into view is drawn.
  if (line == old + 1) {
    screen_.ScrollUp(lockedRows_, kLastRow, 1, NormalAttribute());
    Repaint(kLastRow, kLastRow);
  } else if (line == old - 1) {
    screen_.ScrollDown(lockedRows_, kLastRow, 1, NormalAttribute());
    Repaint(lockedRows_, lockedRows_);
  } else {
    Repaint(0, kLastRow);
  }
}

// Returns where the line now lies, or -1 when memory full mode forbids losing lines. Three lines
// past the end drop the top three, move the window up by three and return kLastLine, so callers
// must not go on with the index they passed.
int32_t HPEm::EnsureLine(int32_t line) {
  if (line <= kLastLine) {
    lastLine_ = std::max(lastLine_, line);
    return line;
  }
  if (memoryFullMode_) {
    ShowMessageLine(kMemoryFull);
    return -1;
  }
  // The memory moves up by as many lines as the line lies past its end.
  const int32_t lost = std::min(line - kLastLine, DisplayMemory::kLines);
  // Logged before the drop, while the lines going away can still be read.
  if (LogTop != 0)
    for (int32_t gone = 0; gone < lost; ++gone) PrintLine(gone);
  memory_.DropTopLines(lost);
  topLine_ = std::max(topLine_ - lost, 0);
  lastLine_ = kLastLine;
  // The new lines at the end are protected text of a form.
  if (Format != 0)
    for (int32_t line = DisplayMemory::kLines - lost; line < DisplayMemory::kLines; ++line) RecomputeLineProtection(line);
  return kLastLine;
}

// The line being left is logged first, because EnsureLine may shift or drop lines. When it
// refuses, the cursor stays put; otherwise the window scrolls only if the cursor was in the last
// row.
void HPEm::LineFeed() {
  if (!memory_.Allocated()) return;
  if (LogBottom != 0) PrintLine(CursorLine());
  if (EnsureLine(CursorLine() + 1) < 0) return;
  if (cursorRow_ < kLastRow)
    ++cursorRow_;
  else if (topLine_ < lastLine_)
    SetTopLine(topLine_ + 1);
  PlaceCursor(cursorRow_, cursorColumn_);
  spowLatch_ = false;
}

// On the screen a form feed is a line feed and a return to the left margin, the latter even when
// memory full mode stopped the line feed.
void HPEm::FormFeed() {
  LineFeed();
  PlaceCursor(cursorRow_, leftMargin_);
  if (formFeedToPrinter_ && printer_.IsOpen()) {
    const char16_t formFeed = kFf;
    printer_.Write(&formFeed, 1);
  }
}

// Stops once the last line in use is the top line, so the window keeps at least one used line.
void HPEm::RollUp() {
  if (topLine_ < lastLine_) SetTopLine(topLine_ + 1);
  PlaceCursor(cursorRow_, cursorColumn_);
}

void HPEm::RollDown() {
  if (topLine_ > 0) SetTopLine(topLine_ - 1);
  PlaceCursor(cursorRow_, cursorColumn_);
}

void HPEm::NextPage() {
  // A page is the rows below the locked ones: 24 rows with 4 locked move the window 20 lines. The
  // limit leaves the last line in use just under the locked rows.
  SetTopLine(std::max(std::min(lastLine_ - lockedRows_, topLine_ - lockedRows_ + kTextRows), 0));
  PlaceCursor(lockedRows_, 0);
  if (Format != 0) CursorToUnprotected();
}

void HPEm::PreviousPage() {
  SetTopLine(std::max(0, lockedRows_ + topLine_ - kTextRows));
  PlaceCursor(lockedRows_, 0);
  if (Format != 0) CursorToUnprotected();
}

// False means nothing was inserted: the row lies past the lines in use, or memory is full and may
// not lose a line. Otherwise the row is left blank in memory and on the screen.
bool HPEm::InsertLine(int32_t row) {
  const int32_t line = topLine_ + row;
  if (!memory_.Allocated() || line > lastLine_) return false;
  if (lastLine_ < kLastLine) {
    memory_.MoveLines(line, line + 1, lastLine_ - line + 1);
    memory_.ClearLines(line, 1);
    ++lastLine_;
  } else if (memoryFullMode_) {
    ShowMessageLine(kMemoryFull);
    return false;
  } else if (topLine_ > 0) {
    // The top line of memory is lost: the lines above the row move up
    // under the window, which moves up with them.
    memory_.MoveLines(1, 0, line - 1);
    memory_.ClearLines(line - 1, 1);
    --topLine_;
  } else {
    // The window is at the top of memory, so the last line is given up instead.
    memory_.MoveLines(line, line + 1, kLastLine - line);
    memory_.ClearLines(line, 1);
  }
  if (displayEnabled_ && row <= kLastRow) screen_.ScrollDown(row, kLastRow, 1, NormalAttribute());
  return true;
}

void HPEm::DeleteLine() {
  const int32_t line = CursorLine();
  if (!memory_.Allocated()) return;
  if (line <= lastLine_) {
    memory_.MoveLines(line + 1, line, lastLine_ - line);
    memory_.ClearLines(lastLine_, 1);
    lastLine_ = std::max(lastLine_ - 1, 0);
    if (displayEnabled_) {
      screen_.ScrollUp(cursorRow_, kLastRow, 1, NormalAttribute());
      // The row that opened at the bottom may now show a line that lay below the window.
      Repaint(kLastRow, kLastRow);
    }
  }
  PlaceCursor(cursorRow_, 0);
}

void HPEm::ClearDisplay() {
  if (!memory_.Allocated()) return;
  if (Format != 0) {
    ClearUnprotected(true);
    return;
  }
  const int32_t line = CursorLine();
  const int32_t column = cursorColumn_;
  memory_.ClearCells(line, column, memory_.Columns() - column);
  if (column == 0) memory_.SetStartColumn(line, 0);
  if (line < kLastLine) memory_.ClearLines(line + 1, kLastLine - line);
  if (line <= lastLine_) lastLine_ = column == 0 && line != 0 ? line - 1 : line;
  if (!displayEnabled_) return;
  if (cursorRow_ == 0 && column == 0)
    screen_.ClearRows(0, kLastRow, NormalAttribute());
  else
    screen_.FillRegion({cursorRow_, column}, {kLastRow, memory_.Columns() - 1}, NormalAttribute());
}

void HPEm::ClearLine() {
  if (!memory_.Allocated()) return;
  if (Format != 0) {
    ClearUnprotected(false);
    return;
  }
  const int32_t line = CursorLine();
  const int32_t column = cursorColumn_;
  // The enhancement before the cursor goes on over the cleared cells.
  const uint32_t enhancement = column > 0 ? memory_.Enhancement(line, column - 1) : 0;
  for (int32_t at = column; at < memory_.Columns(); ++at) {
    memory_.ClearCells(line, at, 1);
    if (enhancement != 0) memory_.SetFlags(line, at, enhancement);
  }
  if (displayEnabled_) screen_.FillRegion({cursorRow_, column}, {cursorRow_, memory_.Columns() - 1}, NormalAttribute());
}

// Blanks unprotected cells from the cursor on and leaves protected characters alone. Enhancement
// bits are rewritten along the way: inForce starts with the cell before the cursor, changes at
// each enhancement start and carries over from line to line.
void HPEm::ClearUnprotected(bool toEndOfMemory) {
  const int32_t columns = memory_.Columns();
  const int32_t firstLine = CursorLine();
  uint32_t inForce = cursorColumn_ > 0 ? memory_.Enhancement(firstLine, cursorColumn_ - 1) : 0;
  const int32_t lastLine = toEndOfMemory ? kLastLine : firstLine;
  for (int32_t line = firstLine; line <= lastLine; ++line) {
    for (int32_t column = line == firstLine ? cursorColumn_ : 0; column < columns; ++column) {
      const uint32_t flags = memory_.Flags(line, column);
      // Clearing a single field stops before the next protected or field end cell; the cell at the
      // cursor is exempt from the test.
      if (!toEndOfMemory && column > cursorColumn_ && (flags & (kFlagProtected | kFlagFieldEnd))) break;
      if (flags & kFlagEnhancementStart) inForce = flags & kEnhancementBits;
      if (!(flags & kFlagProtected)) memory_.SetChar(line, column, u' ');
      memory_.SetFlags(line, column, (flags & ~kEnhancementBits) | inForce);
    }
  }
  Repaint(0, kLastRow);
}

// The cursor's row decides: in row 4 it locks rows 0 to 3, while in row 0 there is nothing to lock
// and memory full mode starts, in which EnsureLine and InsertLine refuse to drop lines.
void HPEm::SetMemoryLock(bool on) {
  memoryLocked_ = on;
  memoryFullMode_ = on && cursorRow_ == 0;
  lockedRows_ = on ? cursorRow_ : 0;
}

void HPEm::SetDisplayEnabled(bool on) {
  CursorDetailsRecord details{};
  screen_.ReadCursorDetails(details);
  details.visible = on ? 1 : 0;
  // The flag must be set before Repaint and PlaceCursor, which leave the screen alone without it.
  // Switching off clears the screen but not memory, so the text comes back.
  if (on) {
    displayEnabled_ = true;
    Repaint(0, kLastRow);
    screen_.SetCursorDetails(details);
    PlaceCursor(cursorRow_, cursorColumn_);
  } else {
    screen_.ClearRows(0, kLastRow, NormalAttribute());
    screen_.SetCursorDetails(details);
    displayEnabled_ = false;
  }
}

// ---- logging ---------------------------------------------------------------------------

void HPEm::ApplyLogging() {
  // Both kinds of logging cannot run together; the top one wins. If the printer does not open,
  // both are turned off.
  if (LogTop != 0 && LogBottom != 0) LogBottom = 0;
  if (LogTop != 0 || LogBottom != 0) {
    if (!printer_.Open(PrinterJob::kLines)) LogTop = LogBottom = 0;
  } else {
    ReleasePrinter();
  }
}

// Does nothing without an open printer or for a line outside memory, so callers need no check of
// their own.
void HPEm::PrintLine(int32_t line) {
  if (!printer_.IsOpen() || line < 0 || line > kLastLine) return;
  std::u16string text;
  AppendLineText(line, 0, LineUse::kPrint, text);
  text += {kCr, kLf};
  printer_.Write(text.data(), text.size());
}

}  // namespace ql::termhp
