// Searching the screen and the history for a text, row by row: a match
// never spans two rows.
#include <string_view>
#include <vector>

#include "display/display.h"
#include "display/imageptr.h"
#include "framework/kernelerrors.h"
#include "text/utf16.h"

namespace ql {

namespace {

enum : int32_t {
  kFindInHistory = 0x01,
  kFindFromPosition = 0x04,
  kFindBackward = 0x08,
  kFindExactCase = 0x10,
  kFindWholeWords = 0x20,
  kFindNoSelect = 0x80,
};
constexpr int32_t kScrollToPosition = 1;

// A character whose low byte is an ASCII letter, digit or underscore.
bool IsWordChar(char16_t c) {
  const auto low = static_cast<char>(c & 0xFF);
  return (low >= 'a' && low <= 'z') || (low >= 'A' && low <= 'Z') || (low >= '0' && low <= '9') || low == '_';
}

// Finds the pattern in one row's searched part [first, last].
class RowMatcher {
 public:
  RowMatcher(std::u16string_view pattern, int32_t flags)
      : exact_(flags & kFindExactCase), wholeWords_(flags & kFindWholeWords) {
    pattern_ = exact_ ? std::u16string(pattern) : ql::ToLowerCopy(pattern);
  }

  // The column of the earliest (forward) or latest (backward) match that
  // lies within [first, last]; -1 when there is none.
  int32_t Find(const char16_t* chars, int32_t cols, int32_t first, int32_t last, bool backward) {
    row_.assign(chars, chars + cols);
    if (!exact_)
      for (char16_t& c : row_) c = ql::ToLower(c);
    const std::u16string_view row(row_);
    const auto length = static_cast<int32_t>(pattern_.size());
    if (last - first + 1 < length) return -1;
    if (backward) {
      for (size_t at = row.rfind(pattern_, last - length + 1); at != std::u16string_view::npos && at >= size_t(first);
           at = at == 0 ? std::u16string_view::npos : row.rfind(pattern_, at - 1)) {
        if (Bounded(static_cast<int32_t>(at), first, last)) return static_cast<int32_t>(at);
      }
      return -1;
    }
    for (size_t at = row.find(pattern_, first); at != std::u16string_view::npos && at + length - 1 <= size_t(last);
         at = row.find(pattern_, at + 1)) {
      if (Bounded(static_cast<int32_t>(at), first, last)) return static_cast<int32_t>(at);
    }
    return -1;
  }

 private:
  bool Bounded(int32_t at, int32_t first, int32_t last) const {
    if (!wholeWords_) return true;
    const int32_t end = at + static_cast<int32_t>(pattern_.size()) - 1;
    if (at > first && IsWordChar(row_[at - 1])) return false;
    return end == last || !IsWordChar(row_[end + 1]);
  }

  bool exact_;
  bool wholeWords_;
  std::u16string pattern_;
  std::u16string row_;
};

}  // namespace

int32_t TDisplay::Find(DispFindRecord& record) {
  if (record.Size != sizeof(DispFindRecord)) return TE_WRONGSIZE;
  record.found = 0;
  const int32_t flags = record.flags;
  const bool backward = flags & kFindBackward;
  const int32_t rows = image_.Rows();
  const int32_t cols = image_.Cols();
  const int32_t lowest = (flags & kFindInHistory) ? image_.OldestRow() : 0;
  int64_t length = record.length;
  if (length == -1) length = record.text ? static_cast<int64_t>(ql::Length(record.text)) : 0;
  if (!record.text || length < 0) length = 0;

  // A search from a position takes in the start cell itself, backward as
  // forward: a backward one from the last cell of a row finds a match that
  // ends there.
  int32_t row = backward ? rows - 1 : lowest;
  int32_t col = backward ? cols - 1 : 0;
  if (flags & kFindFromPosition) {
    row = record.startRow;
    col = record.startColumn;
    if (!backward) {
      if (col < 0) col = 0;
      if (col >= cols) {
        ++row;
        col = 0;
      }
    } else if (col < 0) {
      --row;
      col = cols - 1;
    } else if (col >= cols) {
      col = cols - 1;
    }
  }
  // Nothing to search (an empty text, a start above the oldest row or below
  // the screen, a text longer than a row) is a miss, not a failure: the
  // search answers 0 and the found flag tells.
  if (row < lowest || row > rows - 1 || length == 0 || length > cols) return TE_OK;

  RowMatcher matcher(std::u16string_view(record.text, static_cast<size_t>(length)), flags);
  ExtImagePtr cursor(image_, row, 0);
  int32_t foundCol = -1;
  for (;;) {
    cursor.MoveTo(row, 0);
    foundCol = backward ? matcher.Find(cursor.Char(), cols, 0, col, true)
                        : matcher.Find(cursor.Char(), cols, col, cols - 1, false);
    if (foundCol >= 0) break;
    if (backward ? row <= lowest : row >= rows - 1) return TE_OK;
    row += backward ? -1 : 1;
    col = backward ? cols - 1 : 0;
  }

  const auto endCol = static_cast<int32_t>(foundCol + length - 1);
  record.found = 1;
  record.foundRow = row;
  record.foundColumn = foundCol;
  record.endRow = row;
  record.endColumn = endCol;
  // Where a search from the found position goes on: forward just past the
  // match; backward at the cell before it, so that every cell before the
  // match is searched again (a match right before it, one character long
  // among them, is not skipped).
  record.startRow = row;
  record.startColumn = backward ? foundCol - 1 : endCol + 1;
  if (!(flags & kFindNoSelect)) {
    SelectRegion({sizeof(DispSelectionRecord), row, foundCol, row, endCol, kSelectionStream});
    view_->OnScroll(kScrollToPosition, row, foundCol, 1);
  }
  return TE_OK;
}

}  // namespace ql
