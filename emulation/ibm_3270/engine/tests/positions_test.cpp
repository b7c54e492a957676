/*
 * Runs the buffer operations that write, repeat, copy, clear and shift positions, then compares
 * cells, character attributes, markers and the field list with the expected layout. Outside the
 * line tests, a test builds its own session, changes the buffer through the session helpers or the
 * engine, and reads the result back by position. Removing a field also sends the kernel a message,
 * so tests that count messages first empty the recorded list, which setup has already added to.
 * The line tests share a small 4 × 10 layout, rebuilt before each test and compared as one string.
 */
#include <gtest/gtest.h>

#include "api/displaymessages.h"
#include "testengine.h"

namespace ql::ibm3270::test {
namespace {

// 1919 is the last position of 24 × 80, so the write there moves the address to 0 rather than 1920
// and leaves a wrap for TakeWrap to report. The second write therefore lands at 0, where its true
// argument shows up as the graphic escape bit in the cell's word.
TEST(WriteCharacter, StoresTheCharacterAndAdvancesWrapping) {
  EngineSession session;
  Engine& engine = session.Engine();
  engine.SetBufferAddress(1919);
  engine.WriteCharacter(0xC1, false);
  EXPECT_EQ(session.Char(1919), 0xC1);
  EXPECT_EQ(session.Word0(1919), 0);
  EXPECT_EQ(engine.BufferAddress(), 0);
  EXPECT_TRUE(engine.TakeWrap());
  engine.WriteCharacter(0xAD, true);
  EXPECT_EQ(session.Word0(0), kCellGraphicEscape);
  EXPECT_EQ(session.Char(0), 0xAD);
}

TEST(WriteCharacter, OverAFieldAttributeRemovesTheField) {
  EngineSession session;
  session.StartField(10, 0x60);
  session.StartField(20, 0x40);
  // Starting the two fields may already have recorded messages. Emptying the list makes the single
  // delete message below attributable to the write at 10.
  session.kernel.fieldMessages.clear();
  session.Write(10, {0xC1});
  EXPECT_EQ(session.Word0(10), 0);
  EXPECT_EQ(session.Char(10), 0xC1);
  EXPECT_EQ(session.FieldAddresses(), std::vector<int32_t>{20});
  ASSERT_EQ(session.kernel.fieldMessages.size(), 1u);
  EXPECT_EQ(session.kernel.fieldMessages[0].first, kDispMsgDeleteField);
  EXPECT_EQ(session.kernel.fieldMessages[0].second.col, 10);
}

// A stop equal to the current address means a full turn, not an empty fill. All 1920 positions are
// written, the address comes back to 500, and the field at 100 goes because its attribute position
// is overwritten too.
TEST(RepeatToAddress, StopAtTheBufferAddressFillsEveryPosition) {
  EngineSession session;
  Engine& engine = session.Engine();
  session.StartField(100, 0x60);
  engine.SetBufferAddress(500);
  engine.RepeatToAddress(500, 0x5C);
  EXPECT_EQ(engine.BufferAddress(), 500);
  for (int32_t p = 0; p < 1920; ++p) ASSERT_EQ(session.Char(p), 0x5C) << p;
  EXPECT_TRUE(session.FieldAddresses().empty());
  EXPECT_EQ(session.Word0(100), 0);
}

// The stop position itself is not written. From 1915 to 3 the fill covers 1915 to 1919 and then 0
// to 2, which is 5 + 3 = 8 positions. A stop outside 0 to 1919 writes nothing and leaves the
// address where it was.
struct RepeatCase {
  const char* name;
  int32_t from;
  int32_t stop;
  int32_t filled;  // positions written
  int32_t address;  // buffer address afterwards
};

TEST(RepeatToAddress, FillsUpToTheStopWrappingOrDoesNothing) {
  const RepeatCase cases[] = {
      {"forward", 10, 15, 5, 15},
      {"wrapping", 1915, 3, 8, 3},
      {"to the last address", 1918, 1919, 1, 1919},
      {"stop at the screen size is beyond the last address", 10, 1920, 0, 10},
      {"negative stop", 10, -1, 0, 10},
  };
  for (const auto& c : cases) {
    EngineSession session;
    Engine& engine = session.Engine();
    engine.SetBufferAddress(c.from);
    engine.RepeatToAddress(c.stop, 0xC1);
    int32_t filled = 0;
    // The comparison adds 1 for a match and 0 otherwise. A new session starts without 0xC1 in its
    // cells, so the sum counts just the positions this repeat wrote.
    for (int32_t p = 0; p < 1920; ++p) filled += session.Char(p) == 0xC1;
    EXPECT_EQ(filled, c.filled) << c.name;
    EXPECT_EQ(engine.BufferAddress(), c.address) << c.name;
  }
}

TEST(RepeatToAddress, TakesTheCurrentCharacterAttributeAndAlternatesPairs) {
  EngineSession session;
  Engine& engine = session.Engine();
  engine.SetAttribute(kAttrForeground, 0xF2);
  engine.SetBufferAddress(4);
  // Positions 4 to 8 are five cells, an odd number, so the last pair is cut after its first
  // character: 45 41 45 41 45. Position 9 is the stop and keeps both its null and its default
  // foreground.
  engine.RepeatPairToAddress(9, 0x45, 0x41);
  EXPECT_EQ((std::vector<uint16_t>{session.Char(4), session.Char(5), session.Char(6), session.Char(7),
                                   session.Char(8), session.Char(9)}),
            (std::vector<uint16_t>{0x45, 0x41, 0x45, 0x41, 0x45, 0}));
  EXPECT_EQ(session.Current().charAttrs[8].foreground, 0xF2);
  EXPECT_EQ(session.Current().charAttrs[9].foreground, 0);
}

TEST(ClearAndCopyPositions, StayInsideTheBufferAndRemoveFields) {
  EngineSession session;
  Engine& engine = session.Engine();
  session.Write(0, {1, 2, 3, 4, 5, 6});
  // Source 0 to 3 and target 2 to 5 overlap. The result 1 2 1 2 3 4 needs the old source values; a
  // plain ascending copy would read cells it had just overwritten and give 1 2 1 2 1 2.
  engine.CopyPositions(0, 2, 4);
  EXPECT_EQ((std::vector<uint16_t>{session.Char(0), session.Char(1), session.Char(2), session.Char(3),
                                   session.Char(4), session.Char(5)}),
            (std::vector<uint16_t>{1, 2, 1, 2, 3, 4}));
  // The same overlap in the other direction: positions 0 to 3 become 1 2 3 4, while 4 and 5 keep 3
  // and 4.
  engine.CopyPositions(2, 0, 4);
  EXPECT_EQ(session.Char(0), 1);
  EXPECT_EQ(session.Char(3), 4);
  session.Write(1916, {7, 8, 9, 10});
  // Only four positions exist from 1916 on, so the count of 100 is cut to 4. Positions 0 to 3
  // become 7 8 9 10 and position 4 still holds 3.
  engine.CopyPositions(1916, 0, 100);
  EXPECT_EQ(session.Char(3), 10);
  EXPECT_EQ(session.Char(4), 3);
  session.StartField(1918, 0x60);
  engine.ClearPositions(1917, 50);
  EXPECT_TRUE(session.FieldAddresses().empty());
  EXPECT_EQ(session.Char(1917), 0);
  // A start or target outside the buffer makes the whole call do nothing. Clipping -5 with count
  // 10 to positions 0 to 4 instead would zero the 7 expected at position 0.
  engine.ClearPositions(-5, 10);
  engine.CopyPositions(0, 1920, 1);
  EXPECT_EQ(session.Char(0), 7);
}

TEST(ClearPresentationSpace, ZeroesCellsMarkersAndFieldsAndClearsKernelFields) {
  EngineSession session;
  session.StartField(5, 0x60);
  session.Write(10, {0xC1});
  session.Current().markers[11] = kFirstHalf;
  // After this, the one message expected below is a single region clear over rows 0 to 23 and
  // columns 0 to 79, not a delete for the field at 5.
  session.kernel.fieldMessages.clear();
  session.Engine().ClearPresentationSpace();
  EXPECT_EQ(session.Char(10), 0);
  EXPECT_EQ(session.Word0(5), 0);
  EXPECT_EQ(session.Current().markers[11], 0);
  EXPECT_TRUE(session.FieldAddresses().empty());
  ASSERT_EQ(session.kernel.fieldMessages.size(), 1u);
  const auto& [id, region] = session.kernel.fieldMessages[0];
  EXPECT_EQ(id, kDispMsgClearFieldRegion);
  EXPECT_EQ(region.size, 72);
  EXPECT_EQ(std::make_pair(region.row, region.col), std::make_pair(0, 0));
  EXPECT_EQ(std::make_pair(region.row2, region.col2), std::make_pair(23, 79));
}

// A 4 × 10 partition with rows "A", "B", "C", "D" (each a field whose
// attribute starts the row, then its letter).
class LineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    session.Select(4, 10);
    for (int32_t row = 0; row < 4; ++row) {
      session.StartField(row * 10, 0x40);
      session.Write(row * 10 + 1, {static_cast<uint16_t>(0xC1 + row)});
    }
    // The foreground is set after the letters are written, so position 2 alone carries it.
    // Together with the marker it lets the tests see that attributes and markers travel with their
    // row.
    session.Engine().SetAttribute(kAttrForeground, 0xF2);
    session.Write(2, {0x99});
    session.Current().markers[2] = kFirstHalf;
  }
  // Draws the 40 cells as text: @ for a field attribute, a dot for null, r for 0x99, otherwise a
  // letter counted from 0xC1, with a bar between rows. The attribute test comes first because such
  // a cell is shown by its flag, whatever its character.
  std::string Rows() const {
    std::string text;
    for (int32_t p = 0; p < 40; ++p) {
      const uint16_t c = session.Char(p);
      text += session.Word0(p) & kCellFieldAttribute ? '@' : c == 0 ? '.' : c == 0x99 ? 'r' : char('A' + c - 0xC1);
      if (p % 10 == 9 && p != 39) text += '|';
    }
    return text;
  }
  EngineSession session;
};

// Address 5 lies in row 0, and its column plays no part: the whole row opens up. Row D falls off
// the bottom, and what was at position 2 is now at 12, with its old place reset.
TEST_F(LineTest, InsertLineMovesRowsAndFieldsDown) {
  session.Engine().SetBufferAddress(5);
  session.Engine().InsertLine();
  EXPECT_EQ(Rows(), "..........|@Ar.......|@B........|@C........");
  EXPECT_EQ(session.FieldAddresses(), (std::vector<int32_t>{10, 20, 30}));
  EXPECT_EQ(session.Current().charAttrs[12].foreground, 0xF2);
  EXPECT_EQ(session.Current().charAttrs[2].foreground, 0);
  EXPECT_EQ(session.Current().markers[12], kFirstHalf);
  EXPECT_EQ(session.Current().markers[2], 0);
}

TEST_F(LineTest, InsertLineOnTheLastRowOnlyClearsIt) {
  session.Engine().SetBufferAddress(35);
  session.Engine().InsertLine();
  EXPECT_EQ(Rows(), "@Ar.......|@B........|@C........|..........");
  EXPECT_EQ(session.FieldAddresses(), (std::vector<int32_t>{0, 10, 20}));
}

// Deleting row 1 drops B, moves C and D up and clears the last row. The second call deletes row 0,
// so position 2 now belongs to the C row and has lost the coloured cell's foreground.
TEST_F(LineTest, DeleteLineMovesRowsAndFieldsUp) {
  session.Engine().SetBufferAddress(15);
  session.Engine().DeleteLine();
  EXPECT_EQ(Rows(), "@Ar.......|@C........|@D........|..........");
  EXPECT_EQ(session.FieldAddresses(), (std::vector<int32_t>{0, 10, 20}));
  session.Engine().SetBufferAddress(0);
  session.Engine().DeleteLine();
  EXPECT_EQ(Rows(), "@C........|@D........|..........|..........");
  EXPECT_EQ(session.Current().charAttrs[2].foreground, 0);
}

TEST_F(LineTest, LineMovesBelowThePartitionRowsDoNothing) {
  // The geometry holds more positions than the partition's rows.
  Partition& partition = session.Current();
  // With two rows, address 25 lies in row 2, outside the partition, although the buffer still has
  // 40 positions. Neither call may touch cells there.
  partition.rows = 2;
  const std::string before = Rows();
  session.Engine().SetBufferAddress(25);
  session.Engine().InsertLine();
  session.Engine().DeleteLine();
  EXPECT_EQ(Rows(), before);
}

}  // namespace
}  // namespace ql::ibm3270::test
