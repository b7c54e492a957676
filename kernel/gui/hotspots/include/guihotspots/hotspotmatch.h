// One hotspot on the screen: where a definition's pattern was found on a
// row, or where a permanent definition stands, and the scan that finds the
// matches of one definition along a row of cells.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "api/cellattr.h"
#include "display/cellrect.h"
#include "guihotspots/hotspot.h"

namespace ql {

struct HotspotMatch {
  // The definition as it was when the match was found, its pattern-matching
  // state included.
  HotSpot definition;
  // The client-area rectangle the terminal window draws the match in; all 0
  // until it has been drawn.
  int32_t pixelLeft = 0;
  int32_t pixelTop = 0;
  int32_t pixelRight = 0;
  int32_t pixelBottom = 0;
  // The hotspot area: {row, first column, row, last column} for a found
  // match, the definition's area for a permanent one.
  CellRect cells;
  // Every character the match consumed, pre and post characters included;
  // empty for a permanent definition.
  std::u16string screenText;
  // The column of the first consumed cell; 0 for a permanent definition.
  int32_t startColumn = 0;
};

// The matches of a list by the rows they lie on, so that a new match is
// compared only with those it can overlap, in list order. Appends and
// removals go through it while it is in use.
class MatchRows {
 public:
  explicit MatchRows(std::vector<HotspotMatch>& matches) : matches_(matches) { Rebuild(); }

  // Removes the matches the new area displaces; false when one of them
  // keeps its place and the new match is dropped. A permanent hotspot
  // always stays; otherwise the match starting further left stays, with
  // equal starts the wider, and with equal start and width the one found
  // first.
  bool MakeRoom(const CellRect& area);
  void Append(HotspotMatch match);

 private:
  void Rebuild();
  void Index(size_t index);

  std::vector<HotspotMatch>& matches_;
  // The list positions of the matches on each row, and of those over more
  // than one row (permanent areas), each in list order.
  std::vector<std::vector<size_t>> rows_;
  std::vector<size_t> spanning_;
};

// Looks for the definition's pattern along n cells of a row, the first of
// them at the given column, compiling the pattern first when it is not yet.
// Each match found is checked against the definition's area and against
// the matches already in the list, which it may replace, and is appended
// when it stays; the scan goes on after the cells the match consumed,
// whether it stayed or not. A match whose area holds no cell (its last
// column before its first) is dropped. Gives how many matches were
// appended: they are the last ones of the list.
size_t ScanRow(HotSpot& definition, int32_t row, int32_t column, const char16_t* chars, const CellAttr* attrs,
               size_t n, std::vector<HotspotMatch>& matches);
// The same on a list indexed by its rows.
size_t ScanRow(HotSpot& definition, int32_t row, int32_t column, const char16_t* chars, const CellAttr* attrs,
               size_t n, MatchRows& matches);

}  // namespace ql
