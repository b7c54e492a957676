/*
 * Checks that a CellRect, given as row, column, row, column, includes both corners: {2, 5, 2, 9}
 * and {2, 9, 4, 12} share cell (2, 9).
 */
#include "display/cellrect.h"

#include <gtest/gtest.h>

namespace ql::display::test {
namespace {

TEST(CellRectTest, IntersectionContainmentAndUnion) {
  const CellRect a{2, 5, 2, 9};
  EXPECT_TRUE(a.Intersects(CellRect{2, 9, 4, 12}));
  EXPECT_FALSE(a.Intersects(CellRect{3, 0, 3, 80}));
  EXPECT_TRUE(a.Contains(2, 5));
  EXPECT_TRUE(a.Contains(2, 9));
  EXPECT_FALSE(a.Contains(2, 10));
  CellRect b{5, 5, 6, 6};
  EXPECT_EQ(b.Union(CellRect{1, 8, 2, 9}), (CellRect{1, 5, 6, 9}));
}

}  // namespace
}  // namespace ql::display::test
