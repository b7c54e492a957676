// The layout of partitions on the display, the rebuild that draws their
// borders and clears their pages, the switch between the host's and the
// operator's page, and the redraw of a page's window from page memory.
#include <algorithm>

#include "emulbase/emulsession.h"
#include "term3164/term3164.h"

namespace ql::term3164 {
namespace {

constexpr char16_t kHorizontal = 0x2500;
constexpr char16_t kVertical = 0x2502;
// U+251C branches to the right, U+2524 to the left, U+252C downwards and U+2534 upwards;
// DrawBorders sets them where two lines meet.
constexpr char16_t kLeftJunction = 0x251C;
constexpr char16_t kRightJunction = 0x2524;
constexpr char16_t kTopJunction = 0x252C;
constexpr char16_t kBottomJunction = 0x2534;

}  // namespace

// ---- layouts -----------------------------------------------------------------------

int32_t Term3164::PartitionsOf(int32_t type) { return type == 1 ? 1 : type == 2 || type == 4 ? 2 : 3; }

// The sizes are pairs of rows and columns: a and b for partition 1, c and d for 2, e and f for 3.
// The 1 in the column sums is for the vertical border, so 40 and 39 columns fit in 80 but 40 and
// 40 do not. Row sums need no such extra, because DrawBorders puts the closing line at R + 1 and
// leaves row R to make up for an inner border.
bool Term3164::LayoutFits(int32_t type, const std::array<int32_t, 6>& s) const {
  const int32_t R = screenRows_;
  const int32_t C = screenColumns_;
  const auto [a, b, c, d, e, f] = s;
  // Sizes beyond the type's own partitions are not looked at and may be 0.
  for (int32_t i = 0; i < 2 * PartitionsOf(type); ++i)
    if (s[static_cast<size_t>(i)] < 1) return false;
  // Types 2 and 3 stack the partitions, and 4 sets two side by side. Type 5 has 1 above 3 on the
  // left of 2, type 6 has 2 above 3 on the right of 1, type 7 has 1 and 2 above 3, and type 8 has
  // 1 above 2 and 3. DrawBorders must agree with this.
  switch (type) {
    case 1: return a <= R && b <= C;
    case 2: return a + c <= R && b <= C && d <= C;
    case 3: return a + c + e <= R && b <= C && d <= C && f <= C;
    case 4: return b + d + 1 <= C && a <= R && c <= R;
    case 5: return a + e <= R && c <= R && b + d + 1 <= C && d + f + 1 <= C;
    case 6: return c + e <= R && a <= R && b + d + 1 <= C && b + f + 1 <= C;
    case 7: return a + e <= R && c + e <= R && b + d + 1 <= C && f <= C;
    case 8: return a + c <= R && a + e <= R && b <= C && d + f + 1 <= C;
    default: return false;
  }
}

void Term3164::DefineLayout(int32_t type, const std::array<int32_t, 6>& sizes) {
  // An unknown type or a size that does not fit leaves the present layout untouched.
  if (!LayoutFits(type, sizes)) return;
  const int32_t count = PartitionsOf(type);
  for (int32_t i = 0; i < count; ++i) {
    Partition& partition = partitions_[static_cast<size_t>(i)];
    // A new layout starts with one page per partition, as large as its window; OnDefinePages can
    // change the page sizes and counts afterwards.
    partition.windowRows = partition.pageRows = sizes[static_cast<size_t>(2 * i)];
    partition.windowColumns = partition.pageColumns = sizes[static_cast<size_t>(2 * i + 1)];
    partition.pageCount = 1;
  }
  layoutType_ = type;
  partitionCount_ = count;
  // Comes last, because Rebuild and DrawBorders read the type, the count and the sizes set above.
  Rebuild();
}

// ---- the rebuild ----------------------------------------------------------------------

void Term3164::Rebuild() {
  FlushRun();
  const int32_t R = screenRows_;
  screen_.ClearRows(0, R + 2, defaultAttribute_);
  screen_.SetLineAttribute(0, R + 2, 0);
  memory_.Fill(0, kPageMemoryCells, u'\0', defaultAttribute_, 0);
  // Sets the partitions' origins as well as drawing lines, so it is needed before Home places a
  // cursor.
  DrawBorders();
  int32_t first = 0;
  for (int32_t p = 0; p < partitionCount_; ++p) {
    Partition& partition = partitions_[static_cast<size_t>(p)];
    for (int32_t g = 0; g < partition.pageCount; ++g) {
      PageRecord& page = partition.pages[static_cast<size_t>(g)];
      // The record is reset before its first cell is set, or the reset would wipe it. Pages lie
      // back to back in memory: two pages of 960 cells in partition 1 put partition 2's first page
      // at 1920.
      page = PageRecord{};
      page.firstCell = first;
      memory_.Fill(first, partition.PageCells(), u'\0', CellAttr{0, 0, 0}, 0);
      first += partition.PageCells();
    }
    partition.activePage = partition.displayedPage = 0;
  }
  // The old context and the old partition choices may name a partition or page that the new layout
  // lacks, so they are reset together and not through SwitchContext.
  context_ = PageContext{};
  hostPartition_ = viewPartition_ = 0;
  if (indicatorsShown_) ShowIndicators();
  Home();
}

// Draws the lines between the partitions and the closing line below them, and sets each used
// partition's origin, from which DisplayOf computes. Junctions are written after the lines they
// join, since they replace a cell of the line.
void Term3164::DrawBorders() {
  const int32_t R = screenRows_;
  const int32_t C = screenColumns_;
  const CellAttr& border = defaultAttribute_;
  const auto horizontal = [&](int32_t row, int32_t from, int32_t to) {
    if (to >= from) screen_.FillRegion({row, from}, {row, to}, border, kWholeAttributeMask, kHorizontal);
  };
  const auto vertical = [&](int32_t column, int32_t from, int32_t to) {
    if (to >= from) screen_.FillRect({from, column}, {to, column}, border, kWholeAttributeMask, kVertical);
  };
  const auto at = [&](int32_t row, int32_t column, char16_t c) { screen_.WriteChar(row, column, c, border); };
  Partition& p1 = partitions_[0];
  Partition& p2 = partitions_[1];
  Partition& p3 = partitions_[2];
  p1.origin = {0, 0};
  // On a screen of 24 rows this is display row 25.
  horizontal(R + 1, 0, C);
  if (partitionCount_ < 2) return;
  const int32_t r1 = p1.windowRows;
  const int32_t c1 = p1.windowColumns;
  const int32_t r2 = p2.windowRows;
  const int32_t c2 = p2.windowColumns;
  const int32_t c3 = p3.windowColumns;
  switch (layoutType_) {
    case 2:
    case 3:
    case 8:
      horizontal(r1, 0, C);
      p2.origin = {r1 + 1, 0};
      break;
    default:
      // In type 5 partitions 1 and 3 share the left side, so the wider one decides: 30 and 40
      // columns put the border at 41.
      borderColumn_ = (layoutType_ == 5 ? std::max(c1, c3) : c1) + 1;
      // Type 7 has its vertical line drawn further down, since it ends at the border above
      // partition 3 and not at the bottom.
      if (layoutType_ != 7) {
        vertical(borderColumn_, 0, R);
        at(R + 1, borderColumn_, kBottomJunction);
      }
      p2.origin = {0, borderColumn_ + 1};
      break;
  }
  if (partitionCount_ < 3) return;
  // Types 3 and 8 do not set borderColumn_, so B has no meaning for them and their cases must not
  // use it.
  const int32_t B = borderColumn_;
  switch (layoutType_) {
    case 3:
      // The second border row is partition 2's last row, which partition 2
      // covers once it is drawn.
      horizontal(r1 + r2, 0, C);
      p3.origin = {r1 + r2 + 1, 0};
      break;
    case 5:
      // Just the left side is divided; partition 2 keeps its full height to the right of B.
      horizontal(r1, 0, B - 1);
      at(r1, B, kRightJunction);
      p3.origin = {r1 + 1, 0};
      break;
    case 6:
      // The mirror image of type 5: the line starts at the vertical border and divides the right
      // side.
      at(r2, B, kLeftJunction);
      horizontal(r2, B + 1, C);
      p3.origin = {r2 + 1, B + 1};
      break;
    case 7: {
      // The taller of the two upper partitions sets the border: 10 and 12 rows put it at row 12
      // and partition 3 at row 13.
      const int32_t m = std::max(r1, r2);
      horizontal(m, 0, C);
      vertical(B, 0, m - 1);
      at(m, B, kBottomJunction);
      p3.origin = {m + 1, 0};
      break;
    }
    case 8:
      // The horizontal line at r1 was drawn in the first switch; the junction replaces one of its
      // cells, and the vertical line runs from there down to the closing line.
      at(r1, c2 + 1, kTopJunction);
      vertical(c2 + 1, r1 + 1, R);
      at(R + 1, c2 + 1, kBottomJunction);
      p3.origin = {r1 + 1, c2 + 2};
      break;
    default:
      break;
  }
}

// ---- contexts ----------------------------------------------------------------------------

void Term3164::SelectContext(bool operatorContext) {
  // The flag is set before SwitchContext, whose call of PlaceDisplayCursor depends on it. The
  // filter passes are refreshed just when it changes.
  if (operatorContext_ != operatorContext) {
    operatorContext_ = operatorContext;
    RefreshFilterPasses();
  }
  const int32_t partition = operatorContext ? viewPartition_ : hostPartition_;
  const Partition& record = partitions_[static_cast<size_t>(partition)];
  // The operator works on the page a partition displays, the host on its active page, which may be
  // hidden.
  SwitchContext(partition, operatorContext ? record.displayedPage : record.activePage);
}

void Term3164::SwitchContext(int32_t partition, int32_t page) {
  // Selecting the page already in hand costs nothing, but it draws nothing either; ShowViewContext
  // allows for that.
  if (partition == context_.partition && page == context_.page) return;
  // Called while context_ still names the page being left.
  FlushRun();
  context_.partition = partition;
  context_.page = page;
  context_.half = false;
  Sync();
  ValidateCursor();
  RedrawWholeWindow();
  PlaceDisplayCursor();
}

bool Term3164::PageVisible() const {
  // In the operator's context the page in hand is the displayed one, as SelectContext chose it.
  // The host's page shows whenever its partition displays it, even if the operator views another
  // partition.
  return operatorContext_ || WorkPartition().displayedPage == context_.page;
}

bool Term3164::HostPageViewed() const {
  const Partition& host = partitions_[static_cast<size_t>(hostPartition_)];
  // Stricter than PageVisible: the partition must be the viewed one too, because the one display
  // cursor goes there.
  return hostPartition_ == viewPartition_ && host.activePage == host.displayedPage;
}

void Term3164::RedrawAll() {
  FlushRun();
  // The context is borrowed for each partition in turn and put back at the end. It is set
  // directly, since SwitchContext would also validate and place the cursor.
  const PageContext saved = context_;
  const bool wasOperator = operatorContext_;
  // Each partition's displayed page is visible, whichever context it is.
  operatorContext_ = true;
  for (int32_t p = 0; p < partitionCount_; ++p) {
    context_.partition = p;
    context_.page = partitions_[static_cast<size_t>(p)].displayedPage;
    RedrawWholeWindow();
  }
  context_ = saved;
  operatorContext_ = wasOperator;
}

// ---- the display ------------------------------------------------------------------------------

ScreenPosition Term3164::DisplayOf(int32_t row, int32_t column) const {
  const Partition& partition = WorkPartition();
  const PagePosition& viewport = CurrentRecord().viewport;
  // In a double-width row page column 10 is shown in cell 5 when the viewport starts at column 0.
  int32_t shown = column - viewport.column;
  // A double-width row shows each character once, in the cell of its left
  // half.
  if (DoubleWidth(row) && FullWidthWindow()) shown /= 2;
  // With the partition's origin at row 13 and the viewport at row 4, page row 6 is shown in
  // display row 15.
  return {partition.origin.row + row - viewport.row, partition.origin.column + shown};
}

uint8_t Term3164::LineAttributeOf(int32_t row) const {
  const uint8_t size = CurrentRecord().rowSizes[static_cast<size_t>(row)];
  uint8_t attribute = (size & kRowDoubleWidth) ? kLineDoubleWidth : 0;
  // Double height brings double width with it, whether or not the width flag is set; the half
  // decides between top and bottom.
  if (size & kRowDoubleHeight)
    attribute = kLineDoubleWidth | (LowerHalf(row) ? kLineDoubleHeightBottom : kLineDoubleHeightTop);
  return attribute;
}

// Draws n rows and m columns from page position r0, c0, cut down to what lies in both the viewport
// and the page.
void Term3164::RedrawWindow(int32_t r0, int32_t c0, int32_t n, int32_t m) {
  FlushRun();
  if (!PageShown() || scratchChars_.empty()) return;
  const Partition& partition = WorkPartition();
  const PageRecord& page = CurrentRecord();
  const int32_t top = std::max(r0, page.viewport.row);
  // The bounds are inclusive: rows 0 to 19 asked for with the viewport at row 10 leave rows 10 to
  // 19.
  const int32_t bottom = std::min({r0 + n - 1, page.viewport.row + partition.windowRows - 1, partition.pageRows - 1});
  const int32_t left = std::max(c0, page.viewport.column);
  const int32_t right =
      std::min({c0 + m - 1, page.viewport.column + partition.windowColumns - 1, partition.pageColumns - 1});
  // The area lies wholly outside the viewport, so there is nothing to draw.
  if (top > bottom || left > right) return;
  const bool fullWidth = FullWidthWindow();
  for (int32_t row = top; row <= bottom; ++row) {
    const uint8_t size = page.rowSizes[static_cast<size_t>(row)];
    // A row of double size is drawn whole: its cells move on the display.
    const bool whole = size != 0 && fullWidth;
    const int32_t from = whole ? page.viewport.column : left;
    const int32_t to = whole ? page.viewport.column + partition.windowColumns - 1 : right;
    // The lower half of a double-height pair shows the characters of the
    // upper half, whose lower parts the display draws there.
    const int32_t source = whole && LowerHalf(row) ? row - 1 : row;
    // A whole row takes its end from the window, which may be wider than the page; the minimum
    // keeps BuildRow inside the row's own cells.
    const int32_t built = BuildRow(source, from, std::min(to, partition.pageColumns - 1), scratchChars_.data(),
                                   scratchAttrs_.data());
    // The size belongs to the whole display line, so it is set just where the window fills the
    // screen's width; a narrower window would change its neighbour too. Normal rows pass 0 here,
    // which undoes an earlier double size.
    if (fullWidth) screen_.SetLineAttribute(DisplayOf(row, 0).row, DisplayOf(row, 0).row, LineAttributeOf(row));
    if (built <= 0) continue;
    ScreenPosition at = DisplayOf(row, from);
    if (whole) at.column = partition.origin.column;
    screen_.WriteCells(at, {at.row, at.column + built - 1}, scratchChars_.data(), scratchAttrs_.data());
  }
}

// Fills both arrays for columns c0 to c1 inclusive and returns the number of cells, which is half
// the columns for a double-width row: 80 columns give 40 cells.
int32_t Term3164::BuildRow(int32_t row, int32_t c0, int32_t c1, char16_t* characters, CellAttr* attributes) const {
  const PageRecord& page = CurrentRecord();
  const FieldTable& fields = page.fields;
  // A double-width row in a window of the screen's width shows the left
  // halves.
  const int32_t step = DoubleWidth(row) && FullWidthWindow() ? 2 : 1;
  int32_t field = FieldAt(fields, PageCell(row, c0));
  // After the last field the next start is INT32_MAX, so the loop below cannot run past the table.
  int32_t nextStart = field + 1 < fields.count ? FieldStartCell(fields, field + 1) : INT32_MAX;
  CellAttr fieldAttr = FieldCellAttr(fields, field);
  int32_t built = 0;
  for (int32_t column = c0; column <= c1; column += step) {
    const int32_t cell = PageCell(row, column);
    // A loop and not a single test, since a step of two columns can pass more than one field
    // start.
    while (cell >= nextStart) {
      ++field;
      nextStart = field + 1 < fields.count ? FieldStartCell(fields, field + 1) : INT32_MAX;
      fieldAttr = FieldCellAttr(fields, field);
    }
    // Field starts are compared within the page, while page memory is addressed from the page's
    // first cell.
    const int32_t stored = page.firstCell + cell;
    characters[built] = DisplayChar(stored);
    attributes[built] = DisplayAttr(stored, fieldAttr, fields.entries[static_cast<size_t>(field)].attribute);
    ++built;
  }
  return built;
}

char16_t Term3164::DisplayChar(int32_t cell) const {
  // A field marker takes up a cell but shows no character, whatever is stored there.
  if (memory_.Code(cell) & kCodeFieldMarker) return u'\0';
  return ShownChar(memory_.Char(cell));
}

char16_t Term3164::ShownChar(char16_t c) const {
  if (c >= 0x20 && c <= 0x7E) return c;
  const bool control = c < 0x20 || (c >= 0x7F && c < 0xA0);
  if (transparentMode_) {
    // Control characters made visible: what the two control sets show.
    if (c == 0) return charSets_[kControlCharacterSet].Map(kTransparentNul);
    // NUL was taken out above, because it has its own entry in the set.
    if (c < 0x20) return charSets_[kControlCharacterSet].Map(c);
    if (c == 0x7F) return charSets_[kDeleteCharacterSet].Map(c);
    // Codes from 0x80 upwards pass unchanged in transparent mode, including 0x80 to 0x9F, which
    // the normal mode blanks.
    return c;
  }
  // Outside transparent mode 0x85 becomes a space, while 0xE9 is shown as it is.
  return control ? u' ' : c;
}

CellAttr Term3164::DisplayAttr(int32_t cell, const CellAttr& fieldAttr, uint8_t fieldAttribute) const {
  return ShownAttr(memory_.Code(cell), memory_.Attr(cell), fieldAttr, fieldAttribute);
}

void Term3164::PlaceDisplayCursor() {
  // During a batch just the need for a cursor is noted, not its position, which may still change.
  if (batching_) {
    cursorPending_ = true;
    return;
  }
  if (!operatorContext_ && !HostPageViewed()) return;
  // Within host data the kernel's cursor moves once, at its end: a repaint
  // moves the cursor for every address and every run of text.
  displayCursor_ = {true, DisplayOf(context_.at.row, context_.at.column)};
  // Within host data the position stays pending, and a later call overwrites it, so the last one
  // counts.
  if (!session_.InHostData()) PutDisplayCursor();
}

void Term3164::PutDisplayCursor() {
  // The flag is cleared with the move, so a second call without a new position does nothing.
  if (!displayCursor_.pending) return;
  displayCursor_.pending = false;
  screen_.MoveCursor(displayCursor_.at.row, displayCursor_.at.column);
}

}  // namespace ql::term3164
