// The status line below the screen: the indicator line that shows where the
// cursor is, and the line the host writes on.
#include <algorithm>

#include "api/cellattr.h"
#include "emulbase/emulsession.h"
#include "vtengine/vt.h"

namespace ql {

namespace {

// The zeros are placeholders that DrawIndicatorCursor overwrites, so its columns 2 and 5 must
// match this layout.
constexpr char16_t kIndicatorText[] =
    u" (00,000)                      Printer:                                 ";
constexpr int32_t kIndicatorUnits = static_cast<int32_t>(std::size(kIndicatorText) - 1);
static_assert(kIndicatorUnits == 72);
// The text covers columns 0 to 71, so the fill overlaps its last blank and continues to the right
// edge, as in 71 to 79 on an 80-column screen.
constexpr int32_t kIndicatorFillFrom = 71;

}  // namespace

// The status line is one extra row below the main ones. With rows_ at 24 the screen gets 25 rows,
// and row 24, counted from 0, is the status line.
void VT::SetStatusTextMode(bool clear) {
  const bool withStatusLine = profile_.features.statusLine && StatusType != kStatusNone;
  screen_.SetTextMode(rows_ + (withStatusLine ? 1 : 0), columns_);
  if (withStatusLine && clear) {
    screen_.ClearRows(rows_, rows_, ClearAttribute());
  }
}

void VT::ApplyStatusType() {
  if (!profile_.features.statusLine) return;
  if (StatusType == kStatusHostWritable) {
    onStatusLine_ = false;
    RefreshTextPath();
    statusColumn_ = 0;
    statusAttribute_ = defaultAttribute_;
    SetStatusTextMode(true);
  } else {
    // Leaving first restores the main character sets and the cursor before the text mode changes.
    if (onStatusLine_) LeaveStatusLine();
    SetStatusTextMode(StatusType == kStatusIndicator);
    if (StatusType == kStatusIndicator) DrawIndicatorLine();
  }
  cursorMoved_ = true;
}

void VT::DrawIndicatorLine() {
  const CellAttr attribute{kCellReverse, defaultAttribute_.colour1, defaultAttribute_.colour2};
  screen_.WriteRun(rows_, 0, kIndicatorText, std::min(kIndicatorUnits, columns_), attribute);
  if (columns_ > kIndicatorFillFrom) screen_.FillRect({rows_, kIndicatorFillFrom}, {rows_, columns_ - 1}, attribute);
  DrawIndicatorCursor();
}

// Row + 1 in two digits at column 2, column + 1 in three at column 5.
void VT::DrawIndicatorCursor() {
  const CellAttr attribute{kCellReverse, defaultAttribute_.colour1, defaultAttribute_.colour2};
  // With row_ 4 and column_ 11 the line reads (05,012).
  const std::u16string row = Session().FormatNumber(static_cast<uint32_t>(row_ + 1), 10, 2);
  const std::u16string column = Session().FormatNumber(static_cast<uint32_t>(column_ + 1), 10, 3);
  screen_.WriteRun(rows_, 2, row.c_str(), static_cast<int32_t>(row.size()), attribute);
  screen_.WriteRun(rows_, 5, column.c_str(), static_cast<int32_t>(column.size()), attribute);
}

// Does nothing unless the line is host-writable and not yet entered; a second entry would
// otherwise save the status line's sets as the main ones. On the first entry no status sets are
// stored, so the main sets stay in force.
void VT::EnterStatusLine() {
  if (!profile_.features.statusLine || StatusType != kStatusHostWritable || onStatusLine_) return;
  mainCharsets_ = charsets_;
  mainCharsets_.valid = true;
  if (statusCharsets_.valid) {
    charsets_ = statusCharsets_;
    InstallCharsets();
  }
  onStatusLine_ = true;
  RefreshTextPath();
  wrapPending_ = false;
  cursorMoved_ = true;
}

// Swaps the character sets back and keeps the status line's for the next entry. The main position
// needs no saving, since WriteStatusText moves only statusColumn_.
void VT::LeaveStatusLine() {
  if (!onStatusLine_) return;
  onStatusLine_ = false;
  RefreshTextPath();
  if (mainCharsets_.valid) {
    statusCharsets_ = charsets_;
    statusCharsets_.valid = true;
    charsets_ = mainCharsets_;
    InstallCharsets();
  }
  MoveCursor(row_, column_, CursorMode::kAbsolute);
}

void VT::WriteStatusText(const char16_t* text, int32_t count) {
  for (int32_t i = 0; i < count; ++i) {
    screen_.WriteChar(rows_, statusColumn_, text[i], attribute_);
    // The line never wraps. On 80 columns, "abcd" from column 78 puts a in 78 and then b, c and d
    // in 79, where d remains.
    statusColumn_ = std::min(statusColumn_ + 1, columns_ - 1);
  }
  cursorMoved_ = true;
}

}  // namespace ql
