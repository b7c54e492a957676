// The protection map alone: marks that follow writes, erases, shifts and
// resizes of the cells.
#include "vtengine/vtprotection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ql::vt::test {
namespace {

// The marks of rows 0 to rows (the status line included) as text, a row a
// line: "#" protected, "." not.
std::string Picture(const ProtectionMap& map, int32_t rows, int32_t columns) {
  std::string picture;
  for (int32_t row = 0; row <= rows; ++row) {
    for (int32_t column = 0; column < columns; ++column) picture += map.IsProtected(row, column) ? '#' : '.';
    picture += '\n';
  }
  return picture;
}

TEST(ProtectionMap, NothingIsProtectedUntilMarked) {
  ProtectionMap map;
  map.Resize(2, 4);
  map.Mark(0, 0, 4, false);
  EXPECT_FALSE(map.Any());
  EXPECT_EQ(Picture(map, 2, 4), "....\n....\n....\n");
  map.Mark(1, 1, 2, true);
  EXPECT_TRUE(map.Any());
  EXPECT_EQ(Picture(map, 2, 4), "....\n.##.\n....\n");
  map.Mark(1, 2, 1, false);
  EXPECT_EQ(Picture(map, 2, 4), "....\n.#..\n....\n");
  // Outside the map nothing is protected.
  EXPECT_FALSE(map.IsProtected(-1, 0));
  EXPECT_FALSE(map.IsProtected(1, -1));
  EXPECT_FALSE(map.IsProtected(1, 4));
  EXPECT_FALSE(map.IsProtected(3, 0));
}

TEST(ProtectionMap, ClearAndShiftMoveMarksAlongTheStream) {
  ProtectionMap map;
  map.Resize(2, 4);
  map.Mark(0, 0, 2, true);
  map.Mark(1, 3, 1, true);
  map.Shift(0, 8, false, 3);  // toward the last: the first three cells come in blank
  EXPECT_EQ(Picture(map, 2, 4), "...#\n#...\n....\n");
  map.Shift(0, 8, true, 2);
  EXPECT_EQ(Picture(map, 2, 4), ".##.\n....\n....\n");
  map.Shift(0, 4, false, 9);  // further than the cells: all blank
  EXPECT_EQ(Picture(map, 2, 4), "....\n....\n....\n");
  map.Mark(2, 0, 4, true);
  map.Clear(9, 2);
  EXPECT_EQ(Picture(map, 2, 4), "....\n....\n#..#\n");
}

TEST(ProtectionMap, UnprotectedRunsSkipTheMarks) {
  ProtectionMap map;
  map.Resize(2, 5);
  std::vector<std::pair<int64_t, int64_t>> runs;
  const auto record = [&runs](int64_t first, int64_t last) { runs.emplace_back(first, last); };
  map.ForEachUnprotectedRun(2, 8, record);
  EXPECT_EQ(runs, (std::vector<std::pair<int64_t, int64_t>>{{2, 8}}));
  map.Mark(0, 4, 2, true);  // cells 4 and 5
  map.Mark(1, 3, 1, true);  // cell 8
  runs.clear();
  map.ForEachUnprotectedRun(0, 9, record);
  EXPECT_EQ(runs, (std::vector<std::pair<int64_t, int64_t>>{{0, 3}, {6, 7}, {9, 9}}));
  runs.clear();
  map.ForEachUnprotectedRun(4, 5, record);
  EXPECT_TRUE(runs.empty());
}

// Every cell both sizes share keeps its mark; the rest, the status line
// among them, is unprotected.
TEST(ProtectionMap, ResizesKeepTheMarksOfTheCellsBothSizesShare) {
  struct Size {
    int32_t rows;
    int32_t columns;
  };
  const Size kFrom{5, 7};
  for (const Size to : {Size{5, 7}, Size{3, 7}, Size{5, 4}, Size{8, 7}, Size{5, 12}, Size{2, 3}, Size{9, 15}}) {
    ProtectionMap map;
    map.Resize(kFrom.rows, kFrom.columns);
    for (int32_t row = 0; row <= kFrom.rows; ++row)
      for (int32_t column = (row % 2); column < kFrom.columns; column += 2) map.Mark(row, column, 1, true);
    map.Resize(to.rows, to.columns);
    for (int32_t row = 0; row <= to.rows; ++row)
      for (int32_t column = 0; column < to.columns; ++column) {
        const bool kept = row < std::min(kFrom.rows, to.rows) && column < kFrom.columns && (row + column) % 2 == 0;
        EXPECT_EQ(map.IsProtected(row, column), kept)
            << to.rows << "x" << to.columns << ", cell " << row << "," << column;
      }
  }
}

// A released map starts again unprotected at its next size.
TEST(ProtectionMap, AfterReleaseTheNextSizeStartsAfresh) {
  ProtectionMap map;
  map.Reserve(100);
  map.Resize(4, 10);
  map.Mark(1, 1, 3, true);
  map.Release();
  EXPECT_FALSE(map.Any());
  EXPECT_FALSE(map.IsProtected(1, 1));
  map.Resize(6, 12);
  EXPECT_EQ(Picture(map, 1, 12), "............\n............\n");
}

}  // namespace
}  // namespace ql::vt::test
