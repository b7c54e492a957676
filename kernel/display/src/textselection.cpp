/*
 * Holds a selection as an anchor and a current position, and derives from them the ordered corners
 * that GetRange and IsSelected read. A change stores the two positions, lets Normalise order and
 * clamp the corners, and then compares them with the earlier ones, so that the session hears only
 * of real changes. Rows below 0 lie in the history. SelectAll is the exception that fills the
 * corners directly.
 */
#include "display/textselection.h"

#include <algorithm>
#include <vector>

#include "display/displaysession.h"
#include "display/screenimage.h"

namespace ql {

namespace {

// The recorder's shapes.
constexpr int32_t kRecordRect = 0;
constexpr int32_t kRecordStream = 1;
constexpr int32_t kRecordEverything = 2;
// Bits for SelectAll's flags, which may be combined.
constexpr int32_t kSelectToScreenEnd = 1;
constexpr int32_t kSelectFromHistory = 2;

// A kind that is neither none nor rectangle counts as a stream.
int32_t KnownKind(int32_t kind) {
  if (kind == kSelectionNone) return kSelectionNone;
  return kind == kSelectionRect ? kSelectionRect : kSelectionStream;
}

}  // namespace

TextSelection::TextSelection(TDisplaySessionLink& session, ScreenImage& image) : session_(session), image_(image) {
  Clear();
}

// Does not tell the session; the first move that changes the corners does, through ExtendTo.
void TextSelection::Start(int32_t row, int32_t col, int32_t kind) {
  kind_ = KnownKind(kind);
  active_ = kind_ != kSelectionNone;
  anchorRow_ = currentRow_ = row;
  anchorCol_ = currentCol_ = col;
  Normalise();
}

void TextSelection::Clear() {
  const bool wasActive = active_;
  kind_ = kSelectionNone;
  row1_ = row2_ = col1_ = col2_ = 0;
  anchorRow_ = anchorCol_ = currentRow_ = currentCol_ = 0;
  active_ = false;
  // Told last, so that a session that asks back finds no selection.
  if (wasActive) session_.OnSelectionChanged(false);
}

// For anchor (5, 3) and current (2, 10), a rectangle sorts rows and columns apart and gives (2, 3)
// to (5, 10). A stream orders whole positions and gives (2, 10) to (5, 3). Only the corners are
// clamped; the anchor and the current position stay as given.
void TextSelection::Normalise() {
  if (kind_ == kSelectionRect) {
    row1_ = std::min(anchorRow_, currentRow_);
    row2_ = std::max(anchorRow_, currentRow_);
    col1_ = std::min(anchorCol_, currentCol_);
    col2_ = std::max(anchorCol_, currentCol_);
  } else {
    const bool anchorFirst = image_.Linear(anchorRow_, anchorCol_) <= image_.Linear(currentRow_, currentCol_);
    row1_ = anchorFirst ? anchorRow_ : currentRow_;
    col1_ = anchorFirst ? anchorCol_ : currentCol_;
    row2_ = anchorFirst ? currentRow_ : anchorRow_;
    col2_ = anchorFirst ? currentCol_ : anchorCol_;
  }
  image_.ClampWithHistory(row1_, col1_);
  image_.ClampWithHistory(row2_, col2_);
}

// A new kind counts as a change by itself. With the same kind, the selection must have been active
// and its corners must have moved.
bool TextSelection::ReportChange(const Corners& before, bool wasActive) {
  if (before.kind == kind_ && (!wasActive || before == Current())) return false;
  session_.OnSelectionChanged(active_);
  return true;
}

void TextSelection::Set(int32_t anchorRow, int32_t anchorCol, int32_t currentRow, int32_t currentCol, int32_t kind) {
  if (KnownKind(kind) == kSelectionNone) {
    Clear();
    return;
  }
  const Corners before = Current();
  const bool wasActive = active_;
  kind_ = KnownKind(kind);
  active_ = true;
  anchorRow_ = anchorRow;
  anchorCol_ = anchorCol;
  currentRow_ = currentRow;
  currentCol_ = currentCol;
  Normalise();
  // The recorder gets the positions as passed in, not the clamped corners, and takes both rows
  // before both columns.
  if (ReportChange(before, wasActive))
    session_.RecordSelection(kind_ == kSelectionStream ? kRecordStream : kRecordRect, anchorRow, currentRow, anchorCol,
                             currentCol);
}

bool TextSelection::ExtendTo(int32_t row, int32_t col, SelectionDirtyRect& dirty) {
  if (!active_ || (row == currentRow_ && col == currentCol_)) return false;
  // Covers the old extent as well as the new one, so that cells a shrinking selection leaves are
  // redrawn: anchor 2, current 5 and new row 3 give rows 2 to 5.
  dirty.top = std::min({anchorRow_, currentRow_, row});
  dirty.bottom = std::max({anchorRow_, currentRow_, row});
  dirty.left = std::min({anchorCol_, currentCol_, col});
  dirty.right = std::max({anchorCol_, currentCol_, col});
  // A stream over several rows takes in the rows between to their full width, so the columns of
  // its ends do not bound it.
  if (kind_ == kSelectionStream && dirty.bottom > dirty.top) {
    dirty.left = 0;
    dirty.right = image_.Cols();
  }
  const Corners before = Current();
  currentRow_ = row;
  currentCol_ = col;
  Normalise();
  ReportChange(before, true);
  // True for each move of the position, even when clamping leaves the corners unchanged and the
  // session hears nothing.
  return true;
}

bool TextSelection::ExtendUp(SelectionDirtyRect& dirty) {
  return currentRow_ > image_.OldestRow() && ExtendTo(currentRow_ - 1, currentCol_, dirty);
}

bool TextSelection::ExtendDown(SelectionDirtyRect& dirty) {
  return currentRow_ < image_.Rows() - 1 && ExtendTo(currentRow_ + 1, currentCol_, dirty);
}

bool TextSelection::ExtendLeft(SelectionDirtyRect& dirty) {
  return currentCol_ > 0 && ExtendTo(currentRow_, currentCol_ - 1, dirty);
}

bool TextSelection::ExtendRight(SelectionDirtyRect& dirty) {
  return currentCol_ < image_.Cols() - 1 && ExtendTo(currentRow_, currentCol_ + 1, dirty);
}

void TextSelection::SelectAll(int32_t flags) {
  const bool fromHistory = (flags & kSelectFromHistory) && image_.HistoryEnabled();
  const int32_t first = fromHistory ? image_.OldestRow() : 0;
  // With 25 rows, flag 1 alone selects rows 0 to 24 and flag 2 alone the history up to row -1.
  // Without a history, flag 2 gives first 0 and last -1, which selects nothing.
  const int32_t last = (flags & kSelectToScreenEnd) ? image_.Rows() - 1 : -1;
  const Corners before = Current();
  const bool wasActive = active_;
  active_ = last >= first;
  kind_ = active_ ? kSelectionStream : kSelectionNone;
  anchorRow_ = row1_ = first;
  anchorCol_ = col1_ = 0;
  currentRow_ = row2_ = last;
  currentCol_ = col2_ = image_.Cols() - 1;
  if (before == Current() && wasActive == active_) return;
  session_.OnSelectionChanged(active_);
  // Goes by the flags alone, also when the history is off.
  const bool everything =
      (flags & (kSelectToScreenEnd | kSelectFromHistory)) == (kSelectToScreenEnd | kSelectFromHistory);
  session_.RecordSelection(everything ? kRecordEverything : kRecordStream, first, last, 0, image_.Cols() - 1);
}

bool TextSelection::GetRange(int32_t& kind, int32_t& row1, int32_t& col1, int32_t& row2, int32_t& col2) const {
  if (!active_) return false;
  kind = kind_;
  row1 = row1_;
  col1 = col1_;
  row2 = row2_;
  col2 = col2_;
  return true;
}

uint32_t TextSelection::CellFlags(int32_t row, int32_t col) {
  if (col < 0 || col >= image_.Cols()) return 0;
  if (row >= 0) return row < image_.Rows() ? image_.AttrAt(row, col)->flags : 0;
  // A history row is read whole for one cell; the attributes start blank for cells the read does
  // not fill.
  std::vector<char16_t> chars(image_.Cols());
  std::vector<CellAttr> attrs(image_.Cols(), ql::kBlankAttr);
  image_.History().ReadLine(row, chars.data(), attrs.data(), image_.Cols());
  return attrs[col].flags;
}

bool TextSelection::IsSelected(int32_t row, int32_t col) {
  if (!active_ || row < row1_ || row > row2_) return false;
  int32_t col1 = col1_;
  int32_t col2 = col2_;
  int32_t cols = image_.Cols();
  if (image_.GetLineAttr(row) & ql::kLineDoubleWidth) {
    // A double-width row has half as many columns, so corners 10 and 21 become 5 and 10, and 80
    // columns become 40.
    col1 /= 2;
    col2 /= 2;
    cols /= 2;
  }
  // A wide character fills two cells, and an edge that cuts it takes in the other half. If the
  // selection starts at column 6 and column 5 holds a left half, column 5 counts as selected.
  // Under the kCellRightHalf mask, a left half shows only the double-width bit.
  const auto leftHalfBefore = [&](int32_t first) {
    return first > 0 && first == col + 1 && (CellFlags(row, col) & ql::kCellRightHalf) == ql::kCellDoubleWidth;
  };
  const auto rightHalfAfter = [&](int32_t last) {
    return col == last + 1 && last < cols && (CellFlags(row, col) & ql::kCellRightHalf) == ql::kCellRightHalf;
  };
  if (kind_ == kSelectionRect) return (col >= col1 && col <= col2) || leftHalfBefore(col1) || rightHalfAfter(col2);
  if (row > row1_ && row < row2_) return true;
  const bool afterStart = row != row1_ || col >= col1;
  const bool beforeEnd = row != row2_ || col <= col2;
  if (afterStart && beforeEnd) return true;
  return (row == row1_ && leftHalfBefore(col1)) || (row == row2_ && rightHalfAfter(col2));
}

}  // namespace ql
