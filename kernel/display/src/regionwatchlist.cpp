/*
 * Keeps a list of named screen regions and calls back when the text of one changes. A notification
 * gives the changed area; each watch it touches has its text read again and compared with its last
 * snapshot, so a redraw of the same text stays silent.
 */
#include "display/regionwatchlist.h"

#include <algorithm>

#include "display/screenimage.h"

namespace ql {

void RegionWatchList::Add(std::u16string name, int32_t row1, int32_t col1, int32_t row2, int32_t col2, int32_t kind,
                          RegionWatchCallback callback) {
  watches_.push_back({row1, col1, row2, col2, kind, std::move(name), callback, {}, false});
}

bool RegionWatchList::Remove(const std::u16string& name) {
  return std::erase_if(watches_, [&](const Watch& watch) { return watch.name == name; }) > 0;
}

bool RegionWatchList::Touches(const Watch& watch, int32_t row1, int32_t col1, int32_t row2, int32_t col2) const {
  if (watch.kind != kRegionWatchStream) {
    return row1 <= watch.row2 && watch.row1 <= row2 && col1 <= watch.col2 && watch.col1 <= col2;
  }
  const auto before = [](int32_t rowA, int32_t colA, int32_t rowB, int32_t colB) {
    return rowA < rowB || (rowA == rowB && colA < colB);
  };
  // A stream region runs on from its first cell to its last in reading order. One from row 2,
  // column 70 to row 4, column 5 is not touched by a change starting at row 4, column 10.
  return watch.row2 >= row1 && !before(row2, col2, watch.row1, watch.col1) &&
         !before(watch.row2, watch.col2, row1, col1);
}

void RegionWatchList::ReadText(const Watch& watch, std::u16string& text) const {
  int32_t row1 = watch.row1, col1 = watch.col1, row2 = watch.row2, col2 = watch.col2;
  image_.Clamp(row1, col1);
  image_.Clamp(row2, col2);
  text.clear();
  if (image_.CellTotal() == 0) return;
  if (watch.kind == kRegionWatchStream) {
    image_.ForEachRowPiece(image_.Linear(row1, col1), image_.CellCount(row1, col1, row2, col2),
                           [&](int32_t row, int32_t col, int32_t cells) {
                             const char16_t* chars = image_.CharAt(row, col);
                             text.append(chars, chars + cells);
                           });
    return;
  }
  if (row2 < row1 || col2 < col1) return;
  // Both end columns are inclusive, hence the + 1. Rows are appended without a separator.
  for (int32_t row = row1; row <= row2; ++row) text.append(image_.CharAt(row, col1), image_.CharAt(row, col2) + 1);
}

void RegionWatchList::Notify(int32_t row1, int32_t col1, int32_t row2, int32_t col2) {
  std::u16string text;
  // By index, on a copy of the watch: a callback may add or remove watches.
  for (size_t i = 0; i < watches_.size(); ++i) {
    Watch& watch = watches_[i];
    if (!Touches(watch, row1, col1, row2, col2)) continue;
    ReadText(watch, text);
    // The first touch has no snapshot to compare with, so it reports whatever the text is.
    if (watch.hasSnapshot && text == watch.snapshot) continue;
    // Stored before the call, so a notification raised from within the callback compares with the
    // new text.
    watch.snapshot = text;
    watch.hasSnapshot = true;
    if (!watch.callback) continue;
    const Watch called = watch;
    called.callback(called.name.c_str(), called.row1, called.col1, called.row2, called.col2, called.kind);
  }
}

}  // namespace ql
