// The screen operations: cursor moves with the ADM 11's wrap rules and
// protected-cell skips, writing, attribute markers, the two pages,
// scrolling, line and character editing, erasing and fields. The current
// page's copy moves exactly as the display does.
#include <algorithm>

#include "emulbase/cellshadow.h"
#include "emulbase/emulsession.h"
#include "termadm/adm.h"

namespace ql::termadm {
namespace {

constexpr CellAttr kPlain{0, 0, 15};
constexpr CellAttr kMask{0, 0, 15};
// Rows blanked by a scroll or a line insertion or deletion.
constexpr CellCopy kBlankedCell{0, 0, 0};

}  // namespace

// ---- cursor -----------------------------------------------------------------------

void TermAdm::MoveCursor(int32_t row, int32_t column) {
  // Clamping comes before anything indexes the page, so a host address beyond the edge lands on
  // the last row or column.
  row_ = std::clamp(row, 0, kRows - 1);
  column_ = std::clamp(column, 0, columns_ - 1);
  FollowCursor();
  // An explicit move cancels the wrap left over from the page's last cell; otherwise the next
  // character would scroll first.
  pendingWrap_ = false;
  if (protectMode_) SkipProtected(true);
}

void TermAdm::CursorUp(bool wrap) {
  const int32_t target = row_ > 0 ? row_ - 1 : wrap ? kRows - 1 : 0;
  // A protected target refuses the move and the cursor stays put; it does not skip on to a free
  // cell as CursorDown does.
  if (IsProtected(Index(target, column_))) return;
  row_ = target;
  FollowCursor();
}

void TermAdm::CursorDown(AtBottom how) {
  // The row is put back on the last line before the scroll, so the cursor stays there while the
  // text moves up under it. In protect mode ScrollScreen does nothing, and the page stays as it
  // is.
  if (++row_ >= kRows) {
    row_ = kRows - 1;
    if (how == AtBottom::kScroll) ScrollScreen();
  }
  FollowCursor();
  if (protectMode_) SkipProtected(true);
}

void TermAdm::CursorRight(AtBottom how) {
  // A wrap still owed is carried out first, so this step counts from column 0 of the freshly
  // scrolled row.
  FlushPendingWrap();
  if (++column_ >= columns_) {
    column_ = 0;
    // After the page's last cell a paged personality puts the cursor at column 0 of the same row
    // and only notes the wrap. The page can thus be filled to its last cell without losing its top
    // row.
    if (row_ == kRows - 1 && PagedPersonality()) {
      pendingWrap_ = true;
    } else {
      CursorDown(how);
    }
  }
  FollowCursor();
  if (protectMode_) SkipProtected(true);
}

void TermAdm::FlushPendingWrap() {
  if (!pendingWrap_) return;
  // The put-off wrap scrolls, whatever AtBottom value the step that left it pending was given.
  pendingWrap_ = false;
  CursorDown(AtBottom::kScroll);
}

void TermAdm::CursorLeft() {
  if (--column_ < 0) {
    // From column 0 the cursor goes to the end of the row above, and from row 0 to the end of the
    // bottom row. If that cell is protected it goes to the end of its own row instead.
    const int32_t above = row_ > 0 ? row_ - 1 : kRows - 1;
    column_ = columns_ - 1;
    if (!IsProtected(Index(above, column_))) row_ = above;
  }
  FollowCursor();
  // Searches backward, since a forward search could throw the cursor back to where it came from.
  if (protectMode_) SkipProtected(false);
}

void TermAdm::CarriageReturn() {
  // Unlike MoveCursor this leaves pendingWrap_ alone, so a scroll put off at the page's end still
  // comes before the next character.
  column_ = 0;
  FollowCursor();
}

// The first cell from `from` (exclusive) in the direction, round the page,
// whose protection is the one asked for; -1 when none.
int32_t TermAdm::Find(int32_t from, bool forward, bool wantProtected) const {
  return FindCell(from, forward ? 1 : -1, PageCellCount(), true,
                  [&](int32_t at) { return IsProtected(at) == wantProtected; });
}

void TermAdm::SkipProtected(bool forward) {
  const int32_t at = Index(row_, column_);
  if (!IsProtected(at)) return;
  const int32_t free = Find(at, forward, false);
  // The cell number is split back into row and column: at 80 columns, cell 165 is row 2, column 5.
  if (free >= 0) {
    row_ = free / columns_;
    column_ = free % columns_;
    FollowCursor();
  } else {
    // No cell is free, so the first one is released and the cursor goes home. The release must
    // come first: MoveCursor calls SkipProtected again in protect mode, and with nothing free the
    // two would call each other without end.
    pageCells_[0].flags &= ~(kAdmProtected | kAdmHalf);
    MoveCursor(0, 0);
  }
  // Reached only when a skip took place. With EnableCR on, the host gets a CR when its own text
  // ran into a protected cell, but not when a plain cursor move did.
  if (hostWriting_ && EnableCR) Session().SendChar(u'\r', EmulSession::kSourceAnswer);
}

// ---- writing ---------------------------------------------------------------------------

void TermAdm::PutChar(char16_t code) {
  // A NUL neither writes nor moves, and it leaves a pending wrap pending.
  if (code == 0) return;
  // Must precede WriteChar, or the character would land on the old last row and then scroll up
  // with it.
  FlushPendingWrap();
  WriteChar(code);
  // Set only around the cursor step, so that SkipProtected can tell written text from cursor
  // movement.
  hostWriting_ = true;
  CursorRight(AtBottom::kScroll);
  hostWriting_ = false;
}

void TermAdm::WriteChar(char16_t code) {
  const int32_t at = Index(row_, column_);
  pageText_[at] = code;
  CellCopy& cell = pageCells_[at];
  // Read before the marker bit is cleared below. Overwriting a marker ends its effect, so the
  // cells it governed have to change as well.
  const bool wasMarker = (cell.flags & kAdmMarker) != 0;
  cell.flags &= ~(kAdmMarker | kAdmHalf);
  if (halfIntensity_) cell.flags |= kAdmHalf;
  if (wasMarker) {
    // The cell takes the code of its left neighbour, or 0 in column 0, because codes do not run
    // over from the row above. Overwriting a reverse marker after a plain cell turns the stretch
    // up to the next marker plain.
    const uint32_t inherited = column_ > 0 ? pageCells_[at - 1].flags & kAdmCodeMask : 0;
    cell.flags = (cell.flags & ~kAdmCodeMask) | inherited;
    SpreadAttribute(row_, column_);
    RenderRow(row_, column_, false);
  } else {
    screen_.WriteChar(row_, column_, DisplayChar(code, cell.flags), DrawnAttribute(cell.flags), kMask);
  }
}

// As PutChar for each character, in one display write: the characters that
// fit on the cursor's row before an attribute marker, while neither protect
// mode nor a pending wrap asks for the checks of each character. Answers
// how many it wrote; 0 leaves the next character to PutChar.
int32_t TermAdm::WriteRun(const char16_t* text, int32_t count, bool printableAscii) {
  if (protectMode_ || pendingWrap_) return 0;
  const int32_t first = Index(row_, column_);
  // A run stays on one row: 20 characters at column 75 of 80 give room for 5, and the return value
  // tells the caller to go on from there.
  const int32_t room = std::min(count, columns_ - column_);
  const uint32_t half = halfIntensity_ ? kAdmHalf : 0;
  CellCopy* const cells = pageCells_ + first;
  int32_t n = 0;
  // The flag bits some and all of the cells have.
  uint32_t some = 0;
  // Starts with all bits set so that the first AND leaves just the first cell's flags.
  uint32_t all = ~uint32_t{0};
  for (; n < room; ++n) {
    if ((!printableAscii && text[n] == 0) || (cells[n].flags & kAdmMarker)) break;
    const uint32_t flags = (cells[n].flags & ~kAdmHalf) | half;
    cells[n].flags = flags;
    some |= flags;
    all &= flags;
  }
  if (n == 0) return 0;
  std::copy_n(text, n, pageText_ + first);
  // One drawn attribute and no graphics cell under a map that shows ASCII
  // as itself: the run is drawn as it came.
  constexpr uint32_t kDrawnBits = kAdmReverse | kAdmBlink | kAdmHalf | kAdmGraphics;
  // A bit that all cells share, or none has, cancels in the XOR; what remains differs within the
  // run. If one cell has blink and the next has not, some holds the bit and all does not, so the
  // run is not uniform.
  const bool uniform = ((some ^ all) & kDrawnBits) == 0;
  if (uniform && !(some & kAdmGraphics) && printableAscii && Session().DisplayMapKeepsAscii()) {
    screen_.WriteRun(row_, column_, text, n, DrawnAttribute(cells[0].flags), kMask);
  } else {
    DrawRun(text, n);
  }
  // The cursor after the run's last character, which may wrap.
  column_ += n - 1;
  // The final step goes through CursorRight so that wrapping, scrolling and the put-off wrap work
  // as they do for PutChar. After 5 characters from column 75 it starts at column 79.
  hostWriting_ = true;
  CursorRight(AtBottom::kScroll);
  hostWriting_ = false;
  return n;
}

// The run's cells as the cell copy now holds them, with their characters
// through the display map, in one display write.
void TermAdm::DrawRun(const char16_t* text, int32_t n) {
  // WriteRun has already stored the new flags, so the half intensity of this run is included in
  // what is read here.
  const CellCopy* const cells = pageCells_ + Index(row_, column_);
  bool uniform = true;
  uint32_t firstFlags = 0;
  for (int32_t i = 0; i < n; ++i) {
    rowText_[static_cast<size_t>(i)] = DisplayChar(text[i], cells[i].flags);
    const CellAttr drawn = DrawnAttribute(cells[i].flags);
    rowAttributes_[static_cast<size_t>(i)] = drawn;
    if (i == 0) firstFlags = drawn.flags;
    // Compares what is drawn, not what is stored: cells that differ only in the graphics bit still
    // go out with a single attribute.
    uniform = uniform && drawn.flags == firstFlags;
  }
  if (uniform) {
    screen_.WriteRun(row_, column_, rowText_.data(), n, rowAttributes_[0], kMask);
  } else {
    screen_.WriteCells({row_, column_}, {row_, column_ + n - 1}, rowText_.data(), rowAttributes_.data(), kMask);
  }
}

char16_t TermAdm::DisplayChar(char16_t code, uint32_t flags) const {
  // Graphics cells use the upper half of the map: code 65 is looked up as 193. The page text keeps
  // the plain code.
  const uint32_t shown = (flags & kAdmGraphics) ? code + 128u : code;
  const char16_t image = Session().TranslateChar(static_cast<char16_t>(shown & 0xFF));
  // A code the map gives no image for is shown as a blank.
  return image == 0 ? u' ' : image;
}

// Attribute code 1 reverse, 2 blink, 3 both; dim for a cell written at half
// intensity.
CellAttr TermAdm::DrawnAttribute(uint32_t flags) {
  uint32_t drawn = 0;
  if (flags & kAdmReverse) drawn |= kCellReverse;
  if (flags & kAdmBlink) drawn |= kCellBlink;
  if (flags & kAdmHalf) drawn |= kCellDim;
  return CellAttr{drawn, 0, 15};
}

void TermAdm::SetAttributeMarker(uint32_t code) {
  CellCopy& cell = pageCells_[Index(row_, column_)];
  // Of the old flags only the protected bit survives. The new code has to be stored before
  // SpreadAttribute, which reads it from this cell.
  cell.flags = (cell.flags & kAdmProtected) | (code & kAdmCodeMask) | kAdmMarker | (halfIntensity_ ? kAdmHalf : 0);
  SpreadAttribute(row_, column_);
  RenderRow(row_, column_, false);
  CursorRight(AtBottom::kScroll);
}

// Copies the cell's attribute code to the right until the next marker or the row's end. With
// markers in columns 10 and 20, a spread from 10 changes columns 11 to 19.
void TermAdm::SpreadAttribute(int32_t row, int32_t column) {
  const uint32_t code = pageCells_[Index(row, column)].flags & kAdmCodeMask;
  for (int32_t c = column + 1; c < columns_; ++c) {
    CellCopy& cell = pageCells_[Index(row, c)];
    if (cell.flags & kAdmMarker) break;
    cell.flags = (cell.flags & ~kAdmCodeMask) | code;
  }
}

// Draws from `column` to the row's end if `whole` is set, else up to the next marker. The search
// starts one cell further on, so a marker at `column` itself does not end the stretch.
void TermAdm::RenderRow(int32_t row, int32_t column, bool whole) {
  int32_t end = columns_;
  if (!whole)
    for (int32_t c = column + 1; c < columns_; ++c)
      if (pageCells_[Index(row, c)].flags & kAdmMarker) {
        end = c;
        break;
      }
  if (end <= column) return;
  for (int32_t c = column; c < end; ++c) {
    const int32_t at = Index(row, c);
    const CellCopy& cell = pageCells_[at];
    const size_t i = static_cast<size_t>(c - column);
    // A marker takes up a cell but shows as a plain blank, whatever character the page text still
    // holds there.
    if (cell.flags & kAdmMarker) {
      rowText_[i] = DisplayChar(u' ', 0);
      rowAttributes_[i] = kPlain;
    } else {
      rowText_[i] = DisplayChar(pageText_[at], cell.flags);
      rowAttributes_[i] = DrawnAttribute(cell.flags);
    }
  }
  screen_.WriteCells({row, column}, {row, end - 1}, rowText_.data(), rowAttributes_.data(), kMask);
}

void TermAdm::RedrawPage() {
  for (int32_t row = 0; row < kRows; ++row) RenderRow(row, 0, true);
}

// ---- pages ----------------------------------------------------------------------------------

void TermAdm::SavePage(int32_t page) {
  TermAdmPage& saved = pages_[page];
  // The list is rebuilt on each save. The loop runs to kWide whatever the present width, so stops
  // beyond a narrow screen are kept too.
  saved.savedTabStops.clear();
  for (int32_t column = 0; column < kWide; ++column)
    if (Session().Tabs().IsSet(column)) saved.savedTabStops.push_back(column);
  saved.savedRow = row_;
  saved.savedColumn = column_;
}

void TermAdm::RestorePage(int32_t page) {
  // Repointing pageCells_ and pageText_ is what makes this page current: the writing and editing
  // functions work through them. The session has one set of tab stops, so the page's own are
  // loaded into it. Nothing is drawn here; RedrawPage does that.
  TermAdmPage& restored = pages_[page];
  pageCells_ = restored.cells.data();
  pageText_ = restored.text.data();
  Session().Tabs().ClearAll();
  for (int32_t column : restored.savedTabStops) Session().Tabs().Set(column);
  row_ = restored.savedRow;
  column_ = restored.savedColumn;
  FollowCursor();
  // ProtectOn passes over pages without this mark.
  restored.shown = true;
}

void TermAdm::SwitchPage(int32_t page) {
  if (page == currentPage_) return;
  // The old page is saved first, because RestorePage overwrites the cursor and the tab stops.
  SavePage(currentPage_);
  RestorePage(page);
  currentPage_ = page;
}

// ---- scrolling and editing ------------------------------------------------------------------

void TermAdm::ScrollScreen() {
  if (protectMode_) return;
  screen_.ScrollUp(0, kRows - 1, 1, kPlain);
  const int32_t width = columns_;
  // The ranges overlap, and moving toward the start needs a front-to-back copy. At 80 columns cell
  // 80 goes to cell 0.
  std::copy(pageText_ + width, pageText_ + PageCellCount(), pageText_);
  std::copy(pageCells_ + width, pageCells_ + PageCellCount(), pageCells_);
  std::fill_n(pageText_ + (kRows - 1) * width, width, u' ');
  std::fill_n(pageCells_ + (kRows - 1) * width, width, kBlankedCell);
}

void TermAdm::InsertLine() {
  screen_.ShiftRegion({row_, 0}, {kRows - 1, columns_ - 1}, ShiftDirection::kTowardEnd, columns_, kPlain);
  const int32_t width = columns_;
  const int32_t from = row_ * width;
  const int32_t end = PageCellCount();
  // Moving toward the end needs a back-to-front copy, or the first row would be repeated down the
  // page. On the last row the source is empty and only the fill takes effect.
  std::copy_backward(pageText_ + from, pageText_ + end - width, pageText_ + end);
  std::copy_backward(pageCells_ + from, pageCells_ + end - width, pageCells_ + end);
  std::fill_n(pageText_ + from, width, u' ');
  std::fill_n(pageCells_ + from, width, kBlankedCell);
}

void TermAdm::DeleteLine() {
  screen_.ShiftRegion({row_, 0}, {kRows - 1, columns_ - 1}, ShiftDirection::kTowardStart, columns_, kPlain);
  const int32_t width = columns_;
  const int32_t from = row_ * width;
  const int32_t end = PageCellCount();
  // On the last row there is nothing below to move up, so the row is just blanked.
  std::copy(pageText_ + from + width, pageText_ + end, pageText_ + from);
  std::copy(pageCells_ + from + width, pageCells_ + end, pageCells_ + from);
  std::fill_n(pageText_ + end - width, width, u' ');
  std::fill_n(pageCells_ + end - width, width, kBlankedCell);
}

// Character editing works on the run from the cursor to the end of its
// row, or with protect mode on to the cell before the first protected one;
// the run is empty on a protected cell.
void TermAdm::InsertChar() {
  int32_t last = column_ - 1;
  // With the cursor at 10 and a protected cell at 15, last becomes 14: cells 10 to 13 move one to
  // the right and the old cell 14 is lost.
  for (int32_t c = column_; c < columns_ && !(protectMode_ && IsProtected(Index(row_, c))); ++c) last = c;
  if (last < column_) return;
  screen_.ShiftRegion({row_, column_}, {row_, last}, ShiftDirection::kTowardEnd, 1, kPlain);
  const int32_t from = Index(row_, column_);
  const int32_t to = Index(row_, last);
  std::copy_backward(pageText_ + from, pageText_ + to, pageText_ + to + 1);
  std::copy_backward(pageCells_ + from, pageCells_ + to, pageCells_ + to + 1);
  pageText_[from] = u' ';
  pageCells_[from] = CellCopy{};
}

void TermAdm::DeleteChar() {
  int32_t last = column_ - 1;
  for (int32_t c = column_; c < columns_ && !(protectMode_ && IsProtected(Index(row_, c))); ++c) last = c;
  if (last < column_) return;
  screen_.ShiftRegion({row_, column_}, {row_, last}, ShiftDirection::kTowardStart, 1, kPlain);
  const int32_t from = Index(row_, column_);
  const int32_t to = Index(row_, last);
  // The run closes up from the right and its last cell is blanked; protected cells beyond it do
  // not move.
  std::copy(pageText_ + from + 1, pageText_ + to + 1, pageText_ + from);
  std::copy(pageCells_ + from + 1, pageCells_ + to + 1, pageCells_ + from);
  pageText_[to] = u' ';
  pageCells_[to] = CellCopy{};
}

void TermAdm::FillStream(int32_t first, int32_t last) {
  const int32_t width = columns_;
  // Splits an inclusive cell range into one rectangle per row. At 80 columns, 70 to 170 becomes
  // columns 70 to 79, a full row, then columns 0 to 10. An empty range fills nothing.
  while (first <= last) {
    const int32_t row = first / width;
    const int32_t rowLast = std::min(last, row * width + width - 1);
    screen_.FillRegion({row, first % width}, {row, rowLast % width}, kPlain, kMask);
    first = rowLast + 1;
  }
}

void TermAdm::EraseRegion(int32_t row1, int32_t column1, int32_t row2, int32_t column2) {
  const int32_t first = Index(row1, column1);
  const int32_t last = Index(row2, column2);
  if (!protectMode_) {
    FillStream(first, last);
    std::fill(pageText_ + first, pageText_ + last + 1, u' ');
    // Without protect mode the flags go entirely, so markers and protected bits are erased with
    // the text.
    for (int32_t at = first; at <= last; ++at) pageCells_[at].flags = 0;
    return;
  }
  // Protected here: the protected bit or the half-intensity bit.
  auto kept = [&](int32_t at) { return (pageCells_[at].flags & (kAdmProtected | kAdmHalf)) != 0; };
  // Each stretch between kept cells is blanked on the display and in the copy together, so kept
  // cells are never touched.
  for (int32_t at = first; at <= last;) {
    if (kept(at)) {
      ++at;
      continue;
    }
    int32_t end = at;
    while (end + 1 <= last && !kept(end + 1)) ++end;
    FillStream(at, end);
    for (int32_t i = at; i <= end; ++i) {
      pageText_[i] = u' ';
      pageCells_[i].flags = 0;
    }
    at = end + 1;
  }
}

void TermAdm::ClearField() {
  const int32_t at = Index(row_, column_);
  // The field is the unbroken stretch around the cursor whose half-intensity bit matches the
  // cursor's cell. It runs on over row ends but stops at the page's ends.
  const uint32_t half = pageCells_[at].flags & kAdmHalf;
  int32_t first = at;
  while (first > 0 && (pageCells_[first - 1].flags & kAdmHalf) == half) --first;
  int32_t last = at;
  while (last + 1 < PageCellCount() && (pageCells_[last + 1].flags & kAdmHalf) == half) ++last;
  FillStream(first, last);
  for (int32_t i = first; i <= last; ++i) {
    pageText_[i] = u' ';
    // Only half intensity is dropped; markers and protected bits stay.
    pageCells_[i].flags &= ~kAdmHalf;
  }
  MoveCursor(first / columns_, first % columns_);
}

void TermAdm::ClearDelimitedField() {
  const int32_t at = Index(row_, column_);
  // Codes 2 and 3 in the page text delimit the field. With no 2 before the cursor it starts at the
  // page's first cell, and with no 3 after the start it runs to the last.
  int32_t first = 0;
  for (int32_t i = at - 1; i >= 0; --i)
    if (pageText_[i] == 2) {
      first = i + 1;
      break;
    }
  int32_t last = PageCellCount() - 1;
  for (int32_t i = first + 1; i < PageCellCount(); ++i)
    if (pageText_[i] == 3) {
      last = i - 1;
      break;
    }
  if (last >= first) EraseRegion(first / columns_, first % columns_, last / columns_, last % columns_);
  MoveCursor(first / columns_, first % columns_);
}

// ---- protection -------------------------------------------------------------------------------

void TermAdm::ProtectOn() {
  protectMode_ = true;
  // Text typed into free fields must not be half bright, because EraseRegion treats half-bright
  // cells as protected.
  halfIntensity_ = false;
  for (TermAdmPage& page : pages_) {
    if (!page.shown) continue;
    for (int32_t i = 0; i < PageCellCount(); ++i) {
      // Protection is worked out afresh from the contents: the delimiters and half-bright cells
      // gain the bit, and other cells lose it.
      const bool protect = page.text[i] == 2 || page.text[i] == 3 || (page.cells[i].flags & kAdmHalf);
      page.cells[i].flags = protect ? page.cells[i].flags | kAdmProtected : page.cells[i].flags & ~kAdmProtected;
    }
  }
  // The cursor may now stand on a cell that has just become protected.
  SkipProtected(true);
}

void TermAdm::NextField() {
  int32_t at = Index(row_, column_);
  // From a free cell the search first finds the next protected one, then the free cell after it.
  // With cells 20 to 24 protected, a cursor at 15 goes to 25. With no protected cell it stays.
  if (!IsProtected(at)) at = Find(at, true, true);
  if (at < 0) return;
  at = Find(at, true, false);
  // Find goes round the page, so a result on an earlier row means it wrapped, and the cursor
  // stays.
  if (at < 0 || at / columns_ < row_) return;
  MoveCursor(at / columns_, at % columns_);
}

void TermAdm::PreviousField() {
  int32_t at = Index(row_, column_);
  // Steps back to a free cell if need be, back again to the protected cell before that field, then
  // forward to the field's first cell. With cells 0 to 9 protected, a cursor at 15 finds 9 and
  // lands on 10.
  if (IsProtected(at)) at = Find(at, false, false);
  if (at < 0) return;
  at = Find(at, false, true);
  if (at < 0) return;
  at = Find(at, true, false);
  if (at < 0 || at / columns_ > row_) return;
  MoveCursor(at / columns_, at % columns_);
}

}  // namespace ql::termadm
