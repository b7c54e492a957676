// The packet entry of the display: packets as the comms module delivers
// them (statuses 1 to 3, mode-switch headers, records) into the real
// display model.
#include <gtest/gtest.h>

#include "api/kernelmessages.h"
#include "api/records.h"
#include "term3270/displaycell.h"
#include "term3270session.h"

namespace ql::ibm3270::test {
namespace {

class RecordPath : public Term3270Test {
 protected:
  void SetUp() override { Enter3270(); }
  uint16_t CellChar(int32_t position) { return Em().CurrentPartition()->Character(position); }
  uint16_t CellWord(int32_t position) { return Em().CurrentPartition()->Word0(position); }
  int32_t HistoryLines() {
    DispImageInfoRecord info{};
    info.Size = sizeof info;
    harness.Kernel().Display().GetImageInfo(info);
    return info.historyLines;
  }
};

TEST_F(RecordPath, PacketsMakeOneRecordAndTheWatchStringsAreCheckedOnce) {
  Packet(HexBytes("F5 C3 11 40"), 1);
  Packet(HexBytes("40 1D F0"), 1);
  EXPECT_EQ(MessagesOf(kKernelMsgCheckWatchScreen), 0);
  EXPECT_EQ(Row(0), "");
  Packet(Ebcdic("ABC"), 2);
  EXPECT_EQ(MessagesOf(kKernelMsgCheckWatchScreen), 1);
  EXPECT_EQ(Row(0), " ABC");
}

TEST_F(RecordPath, AnEmptyRecordEndDoesNothing) {
  Record("F5 C1 C1");
  const int32_t status = Em().StatusCode();
  Packet("", 2);
  EXPECT_EQ(MessagesOf(kKernelMsgCheckWatchScreen), 1);
  EXPECT_EQ(Em().StatusCode(), status);
  EXPECT_EQ(Row(0), "A");
}

// Erase, keyboard restore and MDT reset; a protected field attribute in
// cell 0 and the characters after it.
TEST_F(RecordPath, AnEraseWriteWithAFieldReachesTheScreen) {
  Record("F5 C3 11 40 40 1D F0 C1 C2 C3");
  EXPECT_EQ(CellWord(0) & (kCellFieldAttribute | kFaProtected), kCellFieldAttribute | kFaProtected);
  EXPECT_EQ(CellChar(1), 0xC1);
  EXPECT_EQ(CellChar(3), 0xC3);
  EXPECT_EQ(Row(0), " ABC");
  // A protected field is no line through or over its text.
  EXPECT_EQ(harness.Attr(0, 1).flags & (kCellStrikeOut | kCellOverline), 0u);
  EXPECT_EQ(Em().StatusCode(), kStatusReady);
  EXPECT_EQ(harness.Cursor(), std::make_pair(0, 0));
}

TEST_F(RecordPath, ModeSwitchHeaders) {
  Record("F5 C3 C1");
  ASSERT_EQ(Row(0), "A");
  // SSCP-LU, then LU-LU with a write after the header.
  Record("FF 03 00 00");
  EXPECT_FALSE(Em().InLuLuSession());
  Record("FF 01 00 00 F1 C3 11 40 40 C2 11 40 C5 13");
  EXPECT_TRUE(Em().InLuLuSession());
  EXPECT_EQ(Row(0), "B");
  // A bind: the write is ignored, the cursor and keyboard still settled.
  Record("FF 05 00 00 F5 C3 C4");
  EXPECT_TRUE(Em().Bound());
  EXPECT_EQ(Row(0), "B");
  EXPECT_EQ(Em().StatusCode(), kStatusReady);
  EXPECT_EQ(harness.Cursor(), std::make_pair(0, 5));
  // Unbind clears the bound flag and nothing else; an unknown code is
  // dropped whole.
  Record("FF 06 00 00 F5 C3 C4");
  EXPECT_FALSE(Em().Bound());
  Record("FF 01 01 00 F5 C3 C5");
  EXPECT_EQ(Row(0), "B");
  EXPECT_TRUE(Em().InLuLuSession());
}

TEST_F(RecordPath, EraseWriteAlternateSwitchesTheScreenSizeOfTheModel) {
  Apply([](Term3270Settings& s) {
    s.Personality = 2;
    s.ScreenSizeSwitching = true;
  });
  EXPECT_EQ(harness.Rows(), 44);
  Record("F5 C3");
  EXPECT_EQ(harness.Rows(), 25);
  Record("7E C3");
  EXPECT_EQ(harness.Rows(), 44);
  EXPECT_EQ(harness.Columns(), 80);
  // The reset returns a model to its alternate size.
  Record("F5 C3");
  Em().Reset(0, 0, 0);
  EXPECT_EQ(harness.Rows(), 44);

  Apply([](Term3270Settings& s) { s.Personality = 0; });
  Record("7E C3");
  EXPECT_EQ(harness.Rows(), 25);
  Record("F5 C3");
  EXPECT_EQ(harness.Rows(), 25);
}

TEST_F(RecordPath, ARepeatInsideShiftOutRepeatsAPair) {
  Apply([](Term3270Settings& s) {
    s.DBCSEnabled = true;
    s.DBCSPrimaryCodePage = 930;
  });
  Record("F5 C3 0E 3C 40 C7 45 41");
  for (int32_t position = 1; position < 7; ++position) {
    EXPECT_EQ(CellChar(position), position % 2 ? 0x45 : 0x41) << position;
  }
  EXPECT_EQ(CellChar(7), 0);
  // The pairs show as double-width characters.
  EXPECT_EQ(harness.Attr(0, 1).flags & 0x10000, 0x10000u);
  EXPECT_EQ(harness.Char(0, 1), harness.Char(0, 2));
}

TEST_F(RecordPath, AnUnknownCommandShowsNotImplementedThenAProgramCheck) {
  Record("33");
  EXPECT_EQ(Cells(24, Em3270::kMessageColumn, Em3270::kMessageCells), u"! NOT IMPLEMENTED");
  EXPECT_EQ(Em().StatusCode(), kStatusProgramCheck);
  EXPECT_EQ(Em().ProgramCheck(), "01");
}

TEST_F(RecordPath, AfterAReadTheKeyboardStaysLockedUntilAWriteRestoresIt) {
  Record("F5 C3 C1");
  harness.Kernel().sent.clear();
  Record("F2");
  EXPECT_FALSE(harness.Sent().empty());
  EXPECT_EQ(Em().StatusCode(), kStatusSystemWait);
  Record("F1 00 C2");
  EXPECT_EQ(Em().StatusCode(), kStatusSystemWait);
  Record("F1 02");
  EXPECT_EQ(Em().StatusCode(), kStatusReady);
}

TEST_F(RecordPath, ARecordPastTheBoundIsDroppedAndTheSessionGoesOn) {
  const std::string piece(64 * 1024, static_cast<char>(0xC1));
  Packet(HexBytes("F5 C3"), 1);
  for (int i = 0; i < 17; ++i) Packet(piece, 1);
  Packet(piece, 2);
  EXPECT_EQ(MessagesOf(kKernelMsgCheckWatchScreen), 0);
  EXPECT_EQ(Row(0), "");
  Record("F5 C3 C2");
  EXPECT_EQ(Row(0), "B");
}

// A record cut off by a change of mode is not continued afterwards.
TEST_F(RecordPath, APartRecordGoesWithAModeChange) {
  Packet(HexBytes("F5 C3 C1"), 1);
  Packet(HexBytes("40 03"), 3);
  Packet(HexBytes("40 04"), 3);
  Record("F5 C3 C2");
  EXPECT_EQ(Row(0), "B");
}

TEST_F(RecordPath, AWriteAfterABufferAddressZeroCopiesTheScreenToTheHistoryOnce) {
  harness.Kernel().Display().EnableHistory(true);
  Record("F5 C3 C1");
  const int32_t before = HistoryLines();
  Record("F1 C3 11 40 40 C2");
  Record("F1 C3 C3");
  EXPECT_EQ(HistoryLines(), before + 24);
}

// Every data cell shows its own field's attribute: fields at a row's first
// cell, fields side by side, and the last field wrapping over the end of
// the screen into row 0.
TEST_F(RecordPath, EveryCellShowsItsFieldsAttribute) {
  struct Field {
    int32_t address;
    uint8_t attribute;
    const char* text;
  };
  const Field fields[] = {
      {80, 0xC8, "HEAD"},  {85, 0x40, "INPUT"}, {86, 0x60, ""},  {400, 0x60, "LABEL"},
      {559, 0xC8, "ROW"},  {560, 0x40, "NEXT"}, {1915, 0x60, "WRAPPED PAST THE END"},
  };
  std::string record = HexBytes("F5 C3");
  for (const Field& field : fields) {
    const auto address = Em().EncodeBufferAddress(field.address);
    record += static_cast<char>(0x11);
    record += static_cast<char>(address[0]);
    record += static_cast<char>(address[1]);
    record += static_cast<char>(0x1D);
    record += static_cast<char>(field.attribute);
    record += Ebcdic(field.text);
  }
  Packet(record, 2);
  EXPECT_EQ(Row(0), "PED PAST THE END");
  const int32_t columns = Em().ScreenColumns();
  for (int32_t position = 0; position < Em().PositionCount(); ++position) {
    if (Em().CurrentPartition()->IsFieldAttribute(position)) continue;
    const CellAttr expected =
        DisplayCell(Em().FieldDisplayAttribute(&Em().CurrentPartition()->fields[Em().FieldContaining(position)]));
    const CellAttr shown = harness.Attr(position / columns, position % columns);
    EXPECT_EQ(shown.flags, expected.flags) << position;
    EXPECT_EQ(shown.colour2, expected.colour2) << position;
  }
}

// The partition the screen holds made again smaller, with its origin on
// the screen's last row: the blanking places the cursor at the origin,
// which as a position lies past the new size, and must not take it there.
TEST_F(RecordPath, APartitionMadeAgainSmallerKeepsTheCursorInsideIt) {
  Record("F5 C3 11 5D 7F C1");
  // Create Partition 0: 22 x 80, its one-cell viewport at screen row 23,
  // showing partition row 21.
  Record("F3 00 16 0C 00 00 00 00 16 00 50 00 17 00 00 00 01 00 01 00 15 00 00");
  const Partition* partition = Em().CurrentPartition();
  ASSERT_NE(partition, nullptr);
  ASSERT_EQ(Em().PositionCount(), 22 * 80);
  EXPECT_GE(partition->cursor, 0);
  EXPECT_LT(partition->cursor, Em().PositionCount());
  EXPECT_LT(Em().CursorAddress(), Em().PositionCount());
}

}  // namespace
}  // namespace ql::ibm3270::test
