// Write To Display: control characters, orders and their rejections, ROLL,
// WRITE ERROR CODE and the Query structured field.
#include <gtest/gtest.h>

#include "term5250session.h"

namespace ql::ibm5250::test {
namespace {

constexpr const char* kClearAndWrite = "04 40 04 11 00 08 ";

class WriteToDisplay : public Term5250Test {
 protected:
  // The negative response of a data-stream error with its reason.
  static std::string Negative(uint8_t reason) {
    return HexBytes("00 0E 12 A0 00 00 04 80 00 03 10 05 01") + static_cast<char>(reason);
  }
  int32_t Address(int32_t row, int32_t column) const { return (row - 1) * 80 + column - 1; }
};

TEST_F(WriteToDisplay, ControlCharacterOneNullsModifiedInputFieldsAndResetsTheirMdt) {
  // An input field with MDT on, a bypass field with MDT on, an input field
  // with MDT off.
  RecordBytes(HexBytes(std::string(kClearAndWrite) + "11 02 01 1D 48 00 20 00 05") + Ebcdic("ABCDE") +
              HexBytes("11 03 01 1D 68 00 20 00 05") + Ebcdic("FGHIJ") + HexBytes("11 04 01 1D 40 00 20 00 05") +
              Ebcdic("KLMNO"));
  ASSERT_EQ(Row(1), " ABCDE");
  EXPECT_TRUE(Em().AnyMdt());
  Record("04 11 C0 08");
  EXPECT_EQ(Row(1), "");
  EXPECT_EQ(Row(2), " FGHIJ");
  EXPECT_EQ(Row(3), " KLMNO");
  EXPECT_EQ(Entry(Address(2, 1)).value & 0x0800, 0);
  EXPECT_EQ(Entry(Address(3, 1)).value & 0x0800, 0x0800);
  EXPECT_FALSE(Em().AnyMdt());
  EXPECT_EQ(Em().InhibitStatus(), 0);
}

TEST_F(WriteToDisplay, TheCursorMovesOnlyWhenTheControlCharacterAsksAndTheKeyboardWasLocked) {
  RecordBytes(HexBytes(std::string(kClearAndWrite) +
                       "11 02 05 1D 40 00 20 00 0A 11 04 05 1D 40 00 20 00 0A 13 04 0A"));
  EXPECT_EQ(harness.Cursor(), std::make_pair(3, 9));
  // The keyboard was free: the cursor stays; CC1 locks it.
  Record("04 11 20 00");
  EXPECT_EQ(Em().InhibitStatus(), 1);
  EXPECT_EQ(harness.Cursor(), std::make_pair(3, 9));
  // Locked, but CC2 0x40 leaves the cursor alone.
  Record("04 11 00 40");
  EXPECT_EQ(harness.Cursor(), std::make_pair(3, 9));
  // Locked and no Insert Cursor: the first input field.
  Record("04 11 00 00");
  EXPECT_EQ(harness.Cursor(), std::make_pair(1, 5));
}

TEST_F(WriteToDisplay, InsertCursorAtRowAndColumnZeroIsTheFirstPosition) {
  ClearSent();
  Record(std::string(kClearAndWrite) + "13 00 00");
  EXPECT_EQ(Em().Table().InsertCursorAddress(), 0);
  EXPECT_TRUE(harness.Sent().empty());
  Record(std::string(kClearAndWrite) + "13 19 01");
  EXPECT_EQ(harness.Sent(), Negative(0x22));
}

TEST_F(WriteToDisplay, SetBufferAddressTakesTheRowBelowTheScreen) {
  ClearSent();
  // Text there is refused a byte at a time, and the record goes on.
  RecordBytes(HexBytes(std::string(kClearAndWrite) + "11 19 01") + Ebcdic("X") + HexBytes("11 01 01") +
              Ebcdic("SHOWN"));
  EXPECT_EQ(harness.Sent(), Negative(0x2A));
  EXPECT_EQ(Row(0), "SHOWN");
  ClearSent();
  Record(std::string(kClearAndWrite) + "11 1A 01");
  EXPECT_EQ(harness.Sent(), Negative(0x22));
  ClearSent();
  Record(std::string(kClearAndWrite) + "11 01 51");
  EXPECT_EQ(harness.Sent(), Negative(0x22));
}

TEST_F(WriteToDisplay, StartOfFieldMarksTheEndOfTheField) {
  // Length 0: the position right after the field start.
  Record(std::string(kClearAndWrite) + "11 05 01 1D 40 00 24 00 00");
  const int32_t start = Address(5, 1);
  EXPECT_EQ(Entry(start), (PresentationEntry{0x80, 0x4000, 0, 0x24}));
  EXPECT_EQ(Entry(start + 1), (PresentationEntry{0x80, 0x6000, 0, 0x20}));
  // An FCW before the attribute; the end mark on an input field's start
  // changes only its attribute.
  Record(std::string(kClearAndWrite) + "11 06 0B 1D 40 00 2C 00 20 00 11 06 01 1D 40 00 81 00 24 00 09");
  EXPECT_EQ(Entry(Address(6, 1)), (PresentationEntry{0x80, 0x4000, 0x8100, 0x24}));
  EXPECT_EQ(Entry(Address(6, 11)), (PresentationEntry{0x80, 0x4000, 0, 0x20}));
  EXPECT_EQ(Em().Table().GetAddress(), Address(6, 2));
  // A field running past the screen is refused.
  ClearSent();
  Record(std::string(kClearAndWrite) + "11 18 4F 1D 40 00 20 00 03");
  EXPECT_EQ(harness.Sent(), Negative(0x25));
}

// Output-only fields carry their attribute right after the order, with no
// FFW: they are kept as bypass fields and the text after them stays.
TEST_F(WriteToDisplay, OutputOnlyFieldsKeepTheirText) {
  RecordBytes(HexBytes(std::string(kClearAndWrite) + "11 03 02 1D 22 00 08") + Ebcdic("User") +
              HexBytes("11 03 0B 1D 40 00 24 00 0A"));
  EXPECT_EQ(Entry(Address(3, 2)), (PresentationEntry{0x80, 0x6000, 0, 0x22}));
  EXPECT_EQ(Row(2), "  User");
  EXPECT_EQ(Entry(Address(3, 11)).value, 0x4000);
  EXPECT_EQ(harness.Cursor(), std::make_pair(2, 11));
}

TEST_F(WriteToDisplay, RollMovesLinesWithTheirFields) {
  std::string data = HexBytes(kClearAndWrite);
  for (int row = 1; row <= 12; ++row) {
    data += HexBytes("11") + static_cast<char>(row) + HexBytes("01") + Ebcdic(std::string(1, static_cast<char>('A' + row - 1)));
  }
  RecordBytes(data);
  Record("04 23 82 05 0A");
  EXPECT_EQ(Row(3), "D");
  EXPECT_EQ(Row(4), "");
  EXPECT_EQ(Row(5), "");
  EXPECT_EQ(Row(6), "E");
  EXPECT_EQ(Row(9), "H");
  EXPECT_EQ(Row(10), "K");
  // Up by 1 of lines 1-3.
  Record("04 23 01 01 03");
  EXPECT_EQ(Row(0), "B");
  EXPECT_EQ(Row(1), "C");
  EXPECT_EQ(Row(2), "");
  ClearSent();
  for (const char* bad : {"04 23 02 05 06", "04 23 01 00 05", "04 23 01 05 05", "04 23 01 18 19", "04 23 01 05 19"}) {
    Record(bad);
  }
  EXPECT_EQ(SplitRecords(harness.Sent()), std::vector<std::string>(5, Negative(0x2C)));
}

TEST_F(WriteToDisplay, EraseToAddressErasesForTypeZeroOnly) {
  RecordBytes(HexBytes(std::string(kClearAndWrite) + "11 03 01") + Ebcdic("ABCDEFGH"));
  Record("04 11 00 08 11 03 02 03 03 05 02 01");
  EXPECT_EQ(Row(2), "ABCDEFGH");
  Record("04 11 00 08 11 03 02 03 03 05 02 00");
  EXPECT_EQ(Row(2), "A    FGH");
  // The address does not move; a target behind it is refused.
  ClearSent();
  Record("04 11 00 08 11 03 05 03 03 02 02 00");
  EXPECT_EQ(harness.Sent(), Negative(0x23));
}

TEST_F(WriteToDisplay, RepeatToAddressFillsUpToTheTarget) {
  Record(std::string(kClearAndWrite) + "11 02 03 02 02 07 5C");
  EXPECT_EQ(Row(1), "  *****");
  ClearSent();
  Record("04 11 00 08 11 02 05 02 02 01 5C");
  EXPECT_EQ(harness.Sent(), Negative(0x23));
}

TEST_F(WriteToDisplay, AWriteErrorCodeShowsOnlyWhenItEnds) {
  RecordBytes(HexBytes(kClearAndWrite) + HexBytes("04 21") + Ebcdic("NOT SHOWN"));
  EXPECT_EQ(Row(23), "");
  EXPECT_FALSE(Em().ErrorLineMode());
  EXPECT_EQ(Em().InhibitStatus(), 0);
  RecordBytes(HexBytes("04 21") + Ebcdic("ERROR LINE") + HexBytes("04"));
  EXPECT_EQ(Row(23), "ERROR LINE");
  EXPECT_TRUE(Em().ErrorLineMode());
  EXPECT_EQ(Em().InhibitStatus(), 11);
  EXPECT_EQ(Cells(24, 9, 4), u"\uE34D II");
}

TEST_F(WriteToDisplay, StartOfHeaderMakesTheFieldsBypassAndSetsTheErrorRow) {
  Record(std::string(kClearAndWrite) + "11 02 01 1D 40 00 20 00 05 01 07 00 00 00 05 00 00 00");
  EXPECT_TRUE(Em().FunctionKeyMasksActive());
  EXPECT_EQ(Em().ErrorRow(), 5);
  EXPECT_EQ(Entry(Address(2, 1)).value & 0x2000, 0x2000);
  Record("04 11 00 08 01 04 00 00 00 63");
  EXPECT_FALSE(Em().FunctionKeyMasksActive());
  EXPECT_EQ(Em().ErrorRow(), 24);
  ClearSent();
  Record("04 11 00 08 01 00");
  EXPECT_EQ(harness.Sent(), Negative(0x2B));
}

TEST_F(WriteToDisplay, TheQueryIsAnsweredWithTheBodyOfTheModel) {
  struct Case {
    int32_t model;
    bool extensions;
    size_t length;
    const char* start;
  };
  const Case cases[] = {
      {4, false, 65, "04 00 00 03 00 00 88 00 3A D9 70 80 06 00 01 00"},
      {54, true, 68, "04 00 80 03 00 00 88 00 3D D9 70 80 06 00 03 02"},
      {4, true, 68, "04 00 80 03 00 00 88 00 3D D9 70 80 06 00 03 02"},
      {64, true, 71, "04 00 00 03 00 00 88 00 3D D9 70 80 05 00 03 02"},
      {65, false, 71, "04 00 00 03 00 00 88 00 3D D9 70 80 05 00 03 02"},
  };
  for (const Case& c : cases) {
    Apply([&](Term5250Settings& s) {
      s.Model = c.model;
      s.EnableExtensions = c.extensions;
    });
    ClearSent();
    Record("04 F3 00 05 D9 70 00");
    const auto records = SentRecords();
    ASSERT_EQ(records.size(), 1u) << c.model;
    const std::string& record = records[0];
    EXPECT_EQ(record.size(), c.length + 6) << c.model;
    EXPECT_EQ(record.substr(0, 6).substr(2), HexBytes("12 A0 00 00"));
    EXPECT_EQ(record.substr(6, 16), HexBytes(c.start)) << c.model;
  }
  // The whole plain body.
  Apply([](Term5250Settings& s) {
    s.Model = 4;
    s.EnableExtensions = false;
  });
  ClearSent();
  Record("04 F3 00 05 D9 70 00");
  const std::string expected =
      HexBytes("04 00 00 03 00 00 88 00 3A D9 70 80 06 00 01") + std::string(18, '\0') +
      HexBytes("01 F5 F2 F5 F1 F0 F1 F1 02") + std::string(6, '\0') + HexBytes("01") + std::string(5, '\0') +
      HexBytes("11") + std::string(10, '\0');
  EXPECT_EQ(SentRecords().at(0).substr(6), expected);
}

TEST_F(WriteToDisplay, StructuredFieldsThatAreNoQueryAreRefused) {
  struct Case {
    std::string data;
    uint8_t reason;
  };
  const Case cases[] = {
      {HexBytes("04 F3 00 05 D9 70 01"), 0x12},
      {HexBytes("04 F3 00 05 D9 71 00"), 0x11},
      {HexBytes("04 F3 00 02"), 0x11},
      // Longer than the field buffer.
      {HexBytes("04 F3 01 03") + std::string(257, '\0'), 0x11},
      // A WDSF shorter than its class and type.
      {HexBytes("04 11 00 08 15 00 02 D9 51"), 0x11},
  };
  for (const Case& c : cases) {
    ClearSent();
    RecordBytes(c.data);
    EXPECT_EQ(harness.Sent(), Negative(c.reason));
  }
  // A whole WDSF is taken and the data after it goes on.
  RecordBytes(HexBytes(std::string(kClearAndWrite) + "15 00 07 D9 55 00 00 00 11 01 01") + Ebcdic("AFTER"));
  EXPECT_EQ(Row(0), "AFTER");
}

TEST_F(WriteToDisplay, ClearUnitCommandsSwitchTheScreenSize) {
  Record("04 20 00 04 11 00 08 11 1B 84");
  EXPECT_EQ(harness.Rows(), 28);
  EXPECT_EQ(harness.Columns(), 132);
  EXPECT_EQ(harness.Cursor(), std::make_pair(0, 0));
  EXPECT_EQ(Em().PendingRead(), 0x52);
  // Row 27, column 132 is inside the larger screen.
  EXPECT_TRUE(harness.Sent().empty());
  Record("04 40");
  EXPECT_EQ(harness.Rows(), 25);
  EXPECT_EQ(harness.Columns(), 80);
  EXPECT_EQ(harness.Cursor(), std::make_pair(0, 1));
  EXPECT_EQ(Em().InhibitStatus(), 1);
  EXPECT_EQ(Cells(24, 12, 4), u"BUSY");
}

TEST_F(WriteToDisplay, ClearFormatTableKeepsTheScreenAndIsRefusedOnAnErrorLine) {
  RecordBytes(HexBytes(std::string(kClearAndWrite) + "11 02 01 1D 40 00 20 00 05") + Ebcdic("KEPT") +
              HexBytes("13 02 02"));
  Record("04 50");
  EXPECT_EQ(Em().InhibitStatus(), 1);
  EXPECT_EQ(Em().Table().InsertCursorAddress(), PresentationTable::kNoAddress);
  EXPECT_TRUE(Em().Table().IsFieldStart(Address(2, 1)));
  EXPECT_EQ(Row(1), " KEPT");
  // While the error line shows, the command ends the record.
  RecordBytes(HexBytes("04 21") + Ebcdic("OOPS") + HexBytes("04 50 04 11 00 08 11 05 01") + Ebcdic("DROPPED"));
  EXPECT_TRUE(Em().ErrorLineMode());
  EXPECT_EQ(Entry(Address(5, 1)).value, 0);
  EXPECT_EQ(Em().ReceiveStateNumber(), 0);
}

TEST_F(WriteToDisplay, ReadImmediateSendsTheInputFields) {
  RecordBytes(HexBytes(std::string(kClearAndWrite) + "11 02 01 1D 48 00 20 00 03") + Ebcdic("AB") +
              HexBytes("11 03 01 1D 47 00 20 00 02") + Ebcdic("1") + HexBytes("60 11 04 01 1D 60 00 20 00 02") +
              Ebcdic("XY"));
  ClearSent();
  Record("04 72");
  const auto records = SentRecords();
  ASSERT_EQ(records.size(), 1u);
  // The header with the cursor and AID 00, then each input field: its
  // address and characters (nulls as blanks; a signed field's minus sign
  // becomes the zone of the digit before it).
  EXPECT_EQ(records[0].substr(6), HexBytes("04 00 00 03 02 02 00 11 02 02 C1 C2 40 11 03 02 D1"));
  EXPECT_EQ(Em().InhibitStatus(), 1);
}

}  // namespace
}  // namespace ql::ibm5250::test
