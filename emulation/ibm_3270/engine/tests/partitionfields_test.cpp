/*
 * Feeds data streams written as hex text to an engine session and checks what they do to its
 * partitions and to the screen. CreateField builds the field that adds a partition; later fields
 * name a partition by its identifier, and data for one that is not current is dropped until that
 * partition is activated. The remaining tests move viewports, pass text and printer data to their
 * receivers and switch between the default and the alternate screen size.
 */
#include <gtest/gtest.h>

#include "api/displaymessages.h"
#include "testengine.h"

namespace ql::ibm3270::test {
namespace {

// Create Partition: id, addressing mode, flags, 24 × 80 with a 24 × 80
// viewport at the origin.
std::string CreateField(const char* id, const char* mode = "00") {
  // The length 0x16 counts 22 bytes, from its own two up to the end but without the leading F3.
  // The identifier and the mode must therefore stay one byte each.
  return std::string("F3 00 16 0C ") + id + " " + mode + " 00 00 18 00 50 00 00 00 00 00 18 00 50 00 00 00 00";
}

TEST(Partitions, TheImplicitIdentifierMakesA62By160Buffer) {
  EngineSession session;
  session.Feed(CreateField("FF"));
  Partition* partition = session.Engine().FindPartition(0);
  ASSERT_NE(partition, nullptr);
  // Identifier FF ends up as partition 0 in place of the existing one. Its buffer holds 9920
  // positions although only 24 rows are in use.
  EXPECT_EQ(partition->Capacity(), 62 * 160);
  EXPECT_EQ(partition->rows, 24);
  EXPECT_EQ(session.Engine().Partitions().size(), 1u);
}

TEST(Partitions, CreateLeavesTheCurrentPartitionCurrent) {
  EngineSession session;
  Partition* first = session.Engine().CurrentPartition();
  session.Feed(CreateField("01"));
  EXPECT_EQ(session.Engine().Partitions().size(), 2u);
  // The pointer is compared, so adding a partition may not move the first one in memory.
  EXPECT_EQ(session.Engine().CurrentPartition(), first);
  // A partition without rows or columns is refused.
  session.Feed("F3 00 0A 0C 02 00 00 00 00 00 50");
  // The field gave 0 rows and 0x50 columns.
  EXPECT_EQ(session.Engine().FindPartition(2), nullptr);
}

TEST(Partitions, AFieldForAnotherPartitionIsRefused) {
  for (const auto& descriptor : {&DisplayDescriptor(), &PrinterDescriptor()}) {
    EngineSession session(*descriptor);
    session.Feed(CreateField("01"));
    // After the partition 01 come the write command F1, its control byte C3 and the character C1.
    // The next write differs only in naming partition 00, which is current.
    session.Feed("F3 00 07 40 01 F1 C3 C1");
    EXPECT_EQ(session.Char(0), 0);
    session.Feed("F3 00 07 40 00 F1 C3 C1");
    EXPECT_EQ(session.Char(0), 0xC1);
    session.Feed("F3 00 04 00 01");
    EXPECT_EQ(session.Char(0), 0xC1) << "Reset Partition of another partition";
    session.Feed("F3 00 04 00 00");
    EXPECT_EQ(session.Char(0), 0);
  }
}

TEST(Partitions, ActivateMakesAnotherPartitionCurrent) {
  EngineSession session;
  session.Feed(CreateField("01"));
  session.Feed("F3 00 04 0E 01");
  ASSERT_NE(session.Engine().CurrentPartition(), nullptr);
  EXPECT_EQ(session.Engine().CurrentPartition()->id, 1);
  // The same field is refused while partition 0 is current, so the character shows that the switch
  // took effect.
  session.Feed("F3 00 07 40 01 F1 C3 C1");
  EXPECT_EQ(session.Char(0), 0xC1);
}

TEST(Partitions, DestroyingTheOnlyPartitionRecreatesTheImplicitOne) {
  EngineSession session;
  // The character lets the test tell a new, empty partition from the old one kept under the same
  // identifier.
  session.Write(3, {0xC1});
  session.Feed("F3 00 04 0D 00");
  const auto partitions = session.Engine().Partitions();
  ASSERT_EQ(partitions.size(), 1u);
  EXPECT_EQ(session.Engine().CurrentPartition(), partitions[0]);
  EXPECT_EQ(partitions[0]->id, 0);
  EXPECT_EQ(partitions[0]->rows, 24);
  EXPECT_EQ(partitions[0]->columns, 80);
  EXPECT_EQ(session.Char(3), 0);
}

TEST(Partitions, DestroyingTheCurrentOneSelectsTheNext) {
  EngineSession session;
  session.Feed(CreateField("01"));
  session.Feed("F3 00 04 0D 00");
  ASSERT_NE(session.Engine().CurrentPartition(), nullptr);
  EXPECT_EQ(session.Engine().CurrentPartition()->id, 1);
  // No partition 7 exists, and the remaining one must not be destroyed in its place.
  session.Feed("F3 00 04 0D 07");
  EXPECT_EQ(session.Engine().Partitions().size(), 1u) << "an unknown partition";
}

TEST(Partitions, SetWindowOrigin) {
  EngineSession session;
  Partition& partition = session.Current();
  // The viewport is made smaller than the 24 by 80 partition so that there is room to move it.
  // With 12 rows, a top row of 13 would end at 25 and is refused.
  partition.viewportRows = 12;
  partition.viewportColumns = 40;
  // The same row, the same column, and beyond the partition are refused.
  for (const char* hex : {"F3 00 08 0B 00 00 00 00 05", "F3 00 08 0B 00 00 06 00 00", "F3 00 08 0B 00 00 0D 00 05"}) {
    session.Feed(hex);
    EXPECT_EQ(partition.viewportTop, 0) << hex;
    EXPECT_EQ(partition.viewportLeft, 0) << hex;
  }
  // The cursor inside the new window keeps it where it is put.
  session.Engine().SetBufferAddress(8 * 80 + 12);
  // Row 8, column 12 is inside the window that follows, which covers rows 6 to 17 and columns 10
  // to 49.
  session.Engine().PlaceCursor(8 * 80 + 12);
  session.Feed("F3 00 08 0B 00 00 06 00 0A");
  EXPECT_EQ(partition.viewportTop, 6);
  EXPECT_EQ(partition.viewportLeft, 10);
}

TEST(Partitions, ModifyPartitionMovesTheViewport) {
  EngineSession session;
  // The last four words are the origin 2,3 and the size 10 by 20, and 0x40 is the flags byte.
  session.Feed("F3 00 13 0F 0A 00 00 40 00 00 00 00 00 02 00 03 00 0A 00 14");
  const Partition& partition = session.Current();
  EXPECT_EQ(partition.originRow, 2);
  EXPECT_EQ(partition.originColumn, 3);
  EXPECT_EQ(partition.viewportRows, 10);
  EXPECT_EQ(partition.viewportColumns, 20);
  EXPECT_EQ(partition.flags, 0x40);
  // Flags other than 0x40 refuse the field.
  session.Feed("F3 00 13 0F 0A 00 00 01 00 00 00 00 00 05 00 05 00 0A 00 14");
  // The refused field carried origin 5,5, so an unchanged row shows that none of it was applied.
  EXPECT_EQ(partition.originRow, 2);
}

TEST(Partitions, ScsDataGoesToThePrintersScsReceiver) {
  EngineSession printer(PrinterDescriptor());
  // The field ends before its partition byte, so there is nothing to deliver.
  printer.Feed("F3 00 03 41");
  EXPECT_TRUE(printer.Engine().scs.empty());
  printer.Feed("F3 00 06 41 00 C1 C2");
  EXPECT_EQ(printer.Engine().scs, (std::vector<uint16_t>{0xC1, 0xC2}));
  printer.Feed("F3 00 05 41 03 C3");
  EXPECT_EQ(printer.Engine().scs.size(), 2u) << "another partition";
}

TEST(Partitions, OutboundWritesApplyTheirWccByProfile) {
  EngineSession display;
  display.Feed("F3 00 07 40 00 F1 06 C1");
  EXPECT_EQ(display.Char(0), 0xC1);
  EXPECT_EQ(display.kernel.bells, 0) << "the display waits for the next command";
  // The next command lets the control byte held back on the display take effect, which brings the
  // count from 0 to 1. The printer below applies it within the field itself.
  display.Feed("F1 00");
  EXPECT_EQ(display.kernel.bells, 1);

  EngineSession printer(PrinterDescriptor());
  printer.Feed("F3 00 07 40 00 F1 06 C1");
  EXPECT_EQ(printer.kernel.bells, 1);
}

TEST(Partitions, OutboundTextWritesATextPartition) {
  EngineSession session;
  session.Feed(CreateField("00", "02"));
  // Row 2 and column 5 put the cursor at 165.
  session.Feed("F3 00 11 0F 71 00 F1 00 00 00 00 00 02 00 05 00 02");
  EXPECT_EQ(session.Current().cursor, 2 * 80 + 5);
  // The 13 between the two characters places the cursor where the next one goes, so it ends at 1
  // under C2.
  session.Feed("F3 00 08 0F C1 00 C1 13 C2");
  EXPECT_EQ(session.Char(0), 0xC1);
  EXPECT_EQ(session.Char(1), 0xC2);
  EXPECT_EQ(session.Current().cursor, 1);
  // A column beyond the partition and a Read Buffer are refused.
  session.Feed("F3 00 11 0F 71 00 F1 00 00 00 00 00 02 00 50 00 02");
  // Column 0x50 is 80, one past the last column 79, so the cursor stays where it was.
  EXPECT_EQ(session.Current().cursor, 1);
  session.Feed("F3 00 05 01 00 F2");
  EXPECT_TRUE(session.kernel.sends.empty());
}

TEST(ScreenSize, EraseWriteAlternateSwitchesTheModelsSize) {
  EngineSession session;
  TestEngine& engine = session.Engine();
  engine.Settings().screenSizeSwitching = true;
  engine.Settings().modelNumber = 2;
  session.Feed("7E C3 C1");
  EXPECT_EQ(engine.ScreenRows(), 43);
  EXPECT_EQ(session.MessagesOf(kDispMsgTerminalSize), (std::vector<WPARAM>{0, 2}));
  EXPECT_EQ(session.Current().rows, 43);
  // The buffer has its full size from the start, so the change to 43 rows alters only the rows in
  // use.
  EXPECT_EQ(session.Current().Capacity(), 62 * 160);
  EXPECT_EQ(session.Char(0), 0xC1);
  session.Feed("F5 C3");
  EXPECT_EQ(engine.ScreenRows(), 24);

  engine.Settings().modelNumber = 0;
  session.Feed("7E C3");
  EXPECT_EQ(engine.ScreenRows(), 24) << "a 24 x 80 model";
}

TEST(ScreenSize, AnEraseClearsWhatTheAlternateSizeHeld) {
  EngineSession session;
  TestEngine& engine = session.Engine();
  engine.Settings().screenSizeSwitching = true;
  engine.Settings().modelNumber = 2;
  // A character at 3000, past the 1920 positions of the default size.
  session.Feed("7E C3 11 0B B8 C1");
  EXPECT_EQ(session.Char(3000), 0xC1);
  session.Feed("F5 C3");
  // The erase has to reach past the 1920 positions of the smaller screen, or the character would
  // show again once the alternate size returns.
  EXPECT_EQ(session.Char(3000), 0);
  session.Feed("7E C3");
  EXPECT_EQ(engine.ScreenRows(), 43);
  EXPECT_EQ(session.Char(3000), 0);
}

}  // namespace
}  // namespace ql::ibm3270::test
