/*
 * Checks what PlaceCursor does with a buffer position: it stores it in the partition, scrolls the
 * viewport when the position lies outside it, and moves the kernel's cursor to the matching screen
 * cell. The engine's shown list and operatorLineChanges counter tell the tests whether the
 * viewport was drawn again and whether the operator line was updated. The last tests cover
 * double-byte characters, where the cursor must not rest on a second half.
 */
#include <gtest/gtest.h>

#include "testengine.h"

namespace ql::ibm3270::test {
namespace {

TEST(PlaceCursor, MovesTheKernelCursorThroughTheViewport) {
  EngineSession session;
  Partition& partition = session.Select(10, 20);
  partition.originRow = 2;
  partition.originColumn = 3;
  partition.viewportRows = 4;
  partition.viewportColumns = 8;
  partition.viewportTop = 1;
  partition.viewportLeft = 5;
  // Position 47 is row 2, column 7 of the partition. The viewport covers rows 1 to 4 and columns 5
  // to 12, so it need not move. The screen cell is the origin plus the offset within the viewport:
  // row 2 + (2 - 1) = 3, column 3 + (7 - 5) = 5.
  session.Engine().PlaceCursor(2 * 20 + 7);
  EXPECT_EQ(session.kernel.cursorRow, 2 - 1 + 2);
  EXPECT_EQ(session.kernel.cursorColumn, 3 - 5 + 7);
  EXPECT_EQ(partition.cursor, 47);
  EXPECT_TRUE(session.Engine().shown.empty());
  EXPECT_EQ(session.Engine().operatorLineChanges, 1);
}

TEST(PlaceCursor, IgnoresPositionsOutsideThePartition) {
  EngineSession session;
  session.Engine().PlaceCursor(30);
  // 1920 is the first position beyond the 24 × 80 partition. It and -1 change neither the cursor
  // nor the operator line.
  session.Engine().PlaceCursor(1920);
  session.Engine().PlaceCursor(-1);
  EXPECT_EQ(session.Current().cursor, 30);
  EXPECT_EQ(session.Engine().operatorLineChanges, 1);
}

struct RecentreCase {
  int32_t extent;    // partition rows
  int32_t viewport;  // viewport rows
  int32_t top;       // first row shown before
  int32_t row;       // cursor row
  int32_t newTop;
};

// Rows and columns follow the same rule; the table runs it on both.
TEST(PlaceCursor, RecentresTheViewportOnAPositionOutsideIt) {
  // A cursor outside the viewport is brought near its middle, then the top is limited to the
  // partition. With 5 rows shown and the cursor on row 7 the top becomes 4. With 4 rows shown and
  // the cursor on row 9 it stops at 10 - 4 = 6. A viewport larger than the partition stays at 0.
  const RecentreCase cases[] = {
      {10, 4, 0, 9, 6},  {10, 5, 0, 9, 5}, {10, 5, 0, 7, 4}, {10, 1, 0, 9, 9}, {10, 3, 5, 0, 0},
      {10, 6, 0, 9, 4},  {10, 7, 0, 8, 3}, {10, 4, 0, 3, 0}, {10, 4, 6, 2, 0}, {3, 5, 0, 2, 0},
      {10, 4, 2, 4, 2},  // inside: stays
  };
  for (const auto& c : cases) {
    for (const bool columns : {false, true}) {
      EngineSession session;
      Partition& partition = columns ? session.Select(1, c.extent) : session.Select(c.extent, 1);
      (columns ? partition.viewportColumns : partition.viewportRows) = c.viewport;
      (columns ? partition.viewportLeft : partition.viewportTop) = c.top;
      // The partition is one cell wide across the tested direction, so the viewport is given the
      // same width there and cannot scroll that way.
      partition.viewportRows = columns ? 1 : partition.viewportRows;
      partition.viewportColumns = columns ? partition.viewportColumns : 1;
      session.Engine().PlaceCursor(c.row);
      const int32_t top = columns ? partition.viewportLeft : partition.viewportTop;
      EXPECT_EQ(top, c.newTop) << c.extent << " " << c.viewport << " " << c.row << (columns ? " columns" : " rows");
      // A viewport that moves is shown once, one that stays is not shown at all.
      EXPECT_EQ(session.Engine().shown.size(), c.top == c.newTop && c.row >= c.top ? 0u : 1u);
    }
  }
}

// Whatever the sizes, the viewport stays inside the partition and shows the
// cursor when it fits.
TEST(PlaceCursor, KeepsTheViewportInsideEveryPartition) {
  EngineSession session;
  for (int32_t extent = 1; extent <= 9; ++extent) {
    for (int32_t viewport = 1; viewport <= 11; ++viewport) {
      Partition& partition = session.Select(extent, 1);
      partition.viewportRows = viewport;
      partition.viewportColumns = 1;
      // Going upwards makes the first call jump to the far end and the later ones leave the
      // viewport at its top edge, so both directions of scrolling are covered.
      for (int32_t row = extent - 1; row >= 0; --row) {
        session.Engine().PlaceCursor(row);
        ASSERT_GE(partition.viewportTop, 0);
        ASSERT_LE(partition.viewportTop, std::max(extent - viewport, 0)) << extent << " " << viewport << " " << row;
        ASSERT_GE(row, partition.viewportTop);
        // For a viewport larger than the partition the top is already held at 0 above, so the
        // cursor is inside without a further check.
        if (viewport <= extent) {
          ASSERT_LT(row, partition.viewportTop + viewport);
        }
      }
    }
  }
}

// A display with one double-byte character on positions 10 and 11. The tests aim at 11 and differ
// in where the cursor comes from.
class DoubleByteCursor : public ::testing::Test {
 protected:
  void SetUp() override {
    session.Engine().Settings().doubleByteEnabled = true;
    session.Current().markers[10] = kFirstHalf;
    session.Current().markers[11] = kSecondHalf;
  }
  EngineSession session;
};

TEST_F(DoubleByteCursor, FromTheRightLandsOnTheFirstHalf) {
  // The old cursor gives the direction. From 12 to 11 is a move left, so it goes on to the start
  // of the character at 10; from 5 the same target leads past the character to 12.
  session.Current().cursor = 12;
  session.Engine().PlaceCursor(11);
  EXPECT_EQ(session.Current().cursor, 10);
  EXPECT_EQ(session.kernel.cursorColumn, 10);
}

TEST_F(DoubleByteCursor, FromTheLeftLandsOnTheNextCharacter) {
  session.Current().cursor = 5;
  session.Engine().PlaceCursor(11);
  EXPECT_EQ(session.Current().cursor, 12);
  EXPECT_EQ(session.kernel.cursorColumn, 12);
}

TEST_F(DoubleByteCursor, StaysOnASecondHalfWithoutDoubleByteCharacters) {
  session.Engine().Settings().doubleByteEnabled = false;
  session.Engine().PlaceCursor(11);
  EXPECT_EQ(session.Current().cursor, 11);
  // The printer has the setting on, yet treats the second half as an ordinary position.
  EngineSession printer(PrinterDescriptor());
  printer.Engine().Settings().doubleByteEnabled = true;
  printer.Current().markers[11] = kSecondHalf;
  printer.Engine().PlaceCursor(11);
  EXPECT_EQ(printer.Current().cursor, 11);
}

}  // namespace
}  // namespace ql::ibm3270::test
