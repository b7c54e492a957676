// The grid's pixel tables: cells shrunk to fill an area exactly.
#include "gui/celltables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace ql::gui::test {
namespace {

TEST(CellTablesTest, ShrinkCellsSpreadsTheSurplus) {
  struct Case {
    const char* name;
    std::vector<int32_t> table;
    int32_t surplus;
    std::vector<int32_t> expected;
  };
  const Case cases[] = {
      {"every fifth, then every second", std::vector<int32_t>(10, 9), 3, {9, 8, 9, 9, 8, 9, 9, 9, 9, 8}},
      {"no surplus", std::vector<int32_t>(4, 9), 0, {9, 9, 9, 9}},
      {"a negative surplus", std::vector<int32_t>(4, 9), -2, {9, 9, 9, 9}},
      {"every cell once, then again", std::vector<int32_t>(4, 3), 5, {2, 1, 2, 2}},
      {"never below one pixel", std::vector<int32_t>(2, 2), 9, {1, 1}},
      {"one cell", std::vector<int32_t>(1, 5), 2, {3}},
  };
  for (const Case& c : cases) {
    std::vector<int32_t> table = c.table;
    ShrinkCells(table.data(), static_cast<int32_t>(table.size()), c.surplus);
    EXPECT_EQ(table, c.expected) << c.name;
  }
}

TEST(CellTablesTest, SmoothTablesFillTheAreaExactly) {
  // 80 columns of 11 in 803 pixels: 77 columns lose a pixel.
  CellTables tables;
  tables.Build(21, 11, true, 24, 80, 500, 803);
  EXPECT_EQ(std::count(tables.colWidths.begin(), tables.colWidths.begin() + 80, 10), 77);
  EXPECT_EQ(tables.Width(80), 803);
  EXPECT_EQ(tables.Height(24), 500);
  EXPECT_EQ(tables.colLefts[1], tables.colWidths[0]);
  EXPECT_EQ(tables.pairWidths[3], tables.colWidths[6] + tables.colWidths[7]);
  EXPECT_EQ(tables.quadWidths[2], tables.colLefts[12] - tables.colLefts[8]);
  // Without filling every cell keeps its size.
  tables.Build(21, 11, false, 24, 80, 500, 803);
  EXPECT_EQ(tables.Width(80), 880);
  EXPECT_EQ(tables.rowTops[24], 24 * 21);
}

TEST(CellTablesTest, AScreenBeyondTheTablesFillsOnlyThem) {
  CellTables tables;
  tables.Build(4, 4, true, 300, 300, 1000, 1000);
  EXPECT_EQ(tables.Width(300), 1000);
  EXPECT_EQ(tables.Height(kCellTableSize), 1000);
}

}  // namespace
}  // namespace ql::gui::test
