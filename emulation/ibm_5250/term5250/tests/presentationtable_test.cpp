// The table operations of the presentation space, and the whole-screen
// draw and the field cells of the kernel's query.
#include <gtest/gtest.h>

#include "api/cellattr.h"
#include "term5250/presentationtable.h"
#include "term5250session.h"

namespace ql::ibm5250::test {
namespace {

class Table : public ::testing::Test {
 protected:
  void SetUp() override { table.ClearTable(); }
  // A field start at p with its FFW; the address moves behind it.
  void Field(int32_t p, uint16_t ffw, uint16_t fcw = 0) {
    table.SetAddress(p);
    table.WriteFieldStart(ffw, 0x20, fcw);
  }
  void Text(int32_t p, std::initializer_list<uint16_t> characters) {
    for (const uint16_t c : characters) table.StoreCharacterAt(c, p++);
  }
  std::vector<uint16_t> Characters(int32_t from, int32_t to) const {
    std::vector<uint16_t> out(static_cast<size_t>(to - from + 1));
    table.CopyCharacters(out.data(), from, to);
    return out;
  }

  PresentationTable table;
};

TEST_F(Table, AClearedTableIsFormattedWithNoInputField) {
  EXPECT_TRUE(table.IsFormatted());
  EXPECT_EQ(table.At(0), (PresentationEntry{0x80, 0x6000, 0, 0x20}));
  table.SetAddress(0);
  EXPECT_EQ(table.NextInputField(), 0);
  EXPECT_EQ(table.GetAddress(), 0);
  // An input field starting at the last position is no candidate either.
  Field(1919, 0x4000);
  table.SetAddress(0);
  EXPECT_EQ(table.NextInputField(), 0);
  // From beyond the screen (the extra SBA row) the search ends too.
  table.SetAddress(1925);
  EXPECT_EQ(table.NextInputField(), 1925);
}

TEST_F(Table, NextInputFieldTakesTheInsertCursorFieldsAndChoiceCells) {
  Field(100, 0x6000);
  Field(200, 0x4000);
  Field(300, 0x4000);
  Field(301, 0x4000);
  table.SetAddress(0);
  EXPECT_EQ(table.NextInputField(), 201);
  EXPECT_EQ(table.NextInputField(), 302);
  // Wraps past the end.
  EXPECT_EQ(table.NextInputField(), 201);
  table.SetInsertCursorAddress(150);
  table.SetAddress(0);
  EXPECT_EQ(table.NextInputField(), 150);
}

TEST_F(Table, MarkFieldEndOnAnInputFieldChangesOnlyItsAttribute) {
  table.SetAddress(10);
  table.WriteFieldStart(0x4800, 0x24, 0x8100);
  table.SetAddress(10);
  table.MarkFieldEnd();
  EXPECT_EQ(table.At(10), (PresentationEntry{0x80, 0x4800, 0x8100, 0x20}));
  EXPECT_EQ(table.GetAddress(), 11);
  // A character or a bypass field start becomes a bypass field start.
  Text(20, {0xC1});
  table.SetAddress(20);
  table.MarkFieldEnd();
  EXPECT_EQ(table.At(20), (PresentationEntry{0x80, 0x6000, 0, 0x20}));
}

TEST_F(Table, FieldOperations) {
  Field(10, 0x4000);
  Text(11, {0xC1, 0xC2, 0xC3});
  Field(20, 0x6000);
  table.SetAddress(12);
  EXPECT_FALSE(table.FieldMdtAtCursor());
  EXPECT_EQ(table.FieldLengthAt(11), 9);
  EXPECT_EQ(table.FieldLengthAt(10), 0);
  EXPECT_EQ(table.FieldStartAt(), 11);
  EXPECT_EQ(table.CountNonNullInField(), 3);
  EXPECT_EQ(table.AttributeInEffect(), 0x20);
  EXPECT_EQ(table.EraseToEndOfField(), 8);
  EXPECT_TRUE(table.FieldMdtAtCursor());
  EXPECT_EQ(Characters(11, 13), (std::vector<uint16_t>{0xC1, 0, 0}));
  EXPECT_EQ(table.FindField(0, 0x20, true, true, true), 21);
  EXPECT_EQ(table.FindField(30, 0x20, true, false, false), 11);
  EXPECT_EQ(table.FfwAt(-1), 0xFFFF);
  table.SetAddress(10);
  EXPECT_FALSE(table.TypeCharacter(0xC4));
  table.NullInputFields();
  EXPECT_EQ(table.At(11).value, 0);
}

TEST_F(Table, InsertAndDeleteInASingleByteField) {
  Field(10, 0x4000);
  Text(11, {0xC1, 0xC2, 0xC3});
  Field(16, 0x4000);
  table.SetAddress(11);
  EXPECT_TRUE(table.InsertCharacter(0xC9, false));
  EXPECT_EQ(Characters(11, 15), (std::vector<uint16_t>{0xC9, 0xC1, 0xC2, 0xC3, 0}));
  EXPECT_TRUE(table.IsFieldStart(16));
  EXPECT_TRUE(table.FieldMdtAtCursor());
  // The last ones drop off; no room at the field's last position.
  EXPECT_TRUE(table.InsertCharacter(0xC8, false));
  EXPECT_EQ(Characters(11, 15), (std::vector<uint16_t>{0xC8, 0xC9, 0xC1, 0xC2, 0xC3}));
  // A pair has no room in the field's last position.
  table.SetAddress(15);
  EXPECT_FALSE(table.InsertCharacter(0x4562, false));
  table.SetAddress(11);
  EXPECT_TRUE(table.DeleteCharacter());
  EXPECT_TRUE(table.DeleteCharacter());
  EXPECT_EQ(Characters(11, 15), (std::vector<uint16_t>{0xC1, 0xC2, 0xC3, 0, 0}));
  EXPECT_TRUE(table.IsFieldStart(16));
}

TEST_F(Table, InsertAndDeleteInADoubleByteField) {
  table.SetDoubleByte(true);
  Field(10, 0x4000, 0x8240);
  Field(30, 0x4000);
  // A double-byte character into single-byte text: shift-out, the pair,
  // shift-in.
  table.SetAddress(11);
  EXPECT_TRUE(table.InsertCharacter(0x4562, true));
  EXPECT_EQ(Characters(11, 15), (std::vector<uint16_t>{0x0E, 0x45, 0x62, 0x0F, 0}));
  EXPECT_EQ(table.ColumnType(12), PresentationTable::kFirstHalf);
  EXPECT_EQ(table.ColumnType(13), PresentationTable::kSecondHalf);
  // On shift-out a double-byte character goes behind it.
  table.SetAddress(11);
  EXPECT_TRUE(table.InsertCharacter(0x4142, true));
  EXPECT_EQ(Characters(11, 17), (std::vector<uint16_t>{0x0E, 0x41, 0x42, 0x45, 0x62, 0x0F, 0}));
  // A single-byte character inside double-byte text: four cells.
  table.SetAddress(14);
  EXPECT_TRUE(table.InsertCharacter(0xC1, true));
  EXPECT_EQ(Characters(11, 20), (std::vector<uint16_t>{0x0E, 0x41, 0x42, 0x0F, 0xC1, 0x40, 0x0E, 0x45, 0x62, 0x0F}));
  // Delete: the second byte refuses, the first takes the pair, a lone
  // shift refuses, a shift pair goes together.
  table.SetAddress(13);
  EXPECT_FALSE(table.DeleteCharacter());
  table.SetAddress(12);
  EXPECT_TRUE(table.DeleteCharacter());
  EXPECT_EQ(Characters(11, 18), (std::vector<uint16_t>{0x0E, 0x0F, 0xC1, 0x40, 0x0E, 0x45, 0x62, 0x0F}));
  table.SetAddress(11);
  EXPECT_TRUE(table.DeleteCharacter());
  EXPECT_EQ(Characters(11, 16), (std::vector<uint16_t>{0xC1, 0x40, 0x0E, 0x45, 0x62, 0x0F}));
  table.SetAddress(13);
  EXPECT_FALSE(table.DeleteCharacter());
  EXPECT_EQ(table.At(29).value, 0);
  EXPECT_TRUE(table.IsFieldStart(30));
}

TEST_F(Table, RowsMoveSaveAndRestore) {
  Text(80, {0xC1});
  Text(160, {0xC2});
  table.SaveRow(2);
  table.MoveRowsDown(1, 3, 1);
  EXPECT_EQ(table.At(160).value, 0xC1);
  EXPECT_EQ(table.At(240).value, 0xC2);
  table.ClearRows(1, 1);
  EXPECT_EQ(table.At(80).value, 0);
  table.RestoreRow(2);
  EXPECT_EQ(table.At(80).value, 0xC1);
  // Row 0 is the last row.
  table.SaveRow(0);
  table.RestoreRow(1);
  EXPECT_EQ(table.At(0).value, 0);
  EXPECT_FALSE(table.IsFieldStart(0));
}

TEST_F(Table, EveryWriteStaysInsideTheTable) {
  table.SetTableSize(27, 132);
  table.ClearTable();
  table.SetAddress(PresentationTable::kEntries - 1);
  table.WriteFieldStart(0x4000, 0x20, 0);
  table.MarkFieldEnd();
  table.WriteDisplayAttribute(0x22);
  table.StoreCharacter(0xC1);
  EXPECT_EQ(table.GetAddress(), PresentationTable::kEntries + 2);
  EXPECT_FALSE(table.TypeCharacter(0xC1));
  EXPECT_FALSE(table.InsertCharacter(0xC1, false));
  EXPECT_FALSE(table.DeleteCharacter());
  table.BuildCellImage();
  EXPECT_EQ(table.CellImage().size(), static_cast<size_t>(PresentationTable::kImageUnits));
}

TEST(FfwConversion, EveryBitAndShift) {
  struct Case {
    uint16_t ffw;
    uint32_t word;
  };
  const Case cases[] = {
      {0x1000, 0x200200}, {0x2000, 0x1200}, {0x0008, 0x20200}, {0x0020, 0x10200}, {0x0040, 0x8200},
      {0x0080, 0x4200},   {0x0100, 0x0100}, {0x0200, 0x0400},  {0x0300, 0x0300},  {0x0400, 0},
      {0x0500, 0x0500},   {0x0600, 0},      {0x0700, 0x0600},  {0x0405, 0x80000}, {0x0406, 0x100000},
      {0x0407, 0x40000},  {0x4000, 0x0200}, {0x6000, 0x1200},
  };
  for (const Case& c : cases) EXPECT_EQ(Term5250Em::ConvertFfw(c.ffw), c.word) << std::hex << c.ffw;
}

class PresentationSpace : public Term5250Test {};

TEST_F(PresentationSpace, TheDrawShowsAttributesAsBlanksAndTheFieldAttributeOnItsText) {
  RecordBytes(HexBytes("04 40 04 11 00 08 11 02 01 1D 22 00 04") + Ebcdic("Name") +
              HexBytes("11 02 0A 1D 40 00 24 00 05 11 03 01 21") + Ebcdic("Hi"));
  EXPECT_EQ(Row(1), " Name");
  EXPECT_EQ(Row(2), " Hi");
  const CellAttr labelAttribute = Em().AttributeLookup(2);
  EXPECT_EQ(harness.Attr(1, 1).flags, labelAttribute.flags & ~0x2000u);
  EXPECT_EQ(harness.Attr(1, 0), (CellAttr{0, 0, 7}));
  char16_t characters[6];
  uint32_t words[6];
  Em().ReadFieldCells(80, 6, characters, words);
  EXPECT_EQ(std::u16string(characters, 6), u" Name ");
  EXPECT_EQ(words[0] & 0x3FFF00, 0x2000u | 0x1000u | 0x200u);
  EXPECT_EQ(words[1], Term5250Em::ConvertFfw(0x6000));
}

TEST_F(PresentationSpace, DotsShowInAnEmptyFieldWhoseAttributeAsksForThem) {
  Em().ColourMap().entries[4].mono |= 0x2000;
  Apply([](Term5250Settings& s) { s.SuppressDotAttr = 1; });
  Record("04 40 04 11 00 08 11 02 01 1D 40 00 24 00 05");
  EXPECT_EQ(Row(1), " _____");
}

// The draw works out what each host code shows once a draw: a code page or
// dot rule changed since the last draw shows in the next one.
TEST_F(PresentationSpace, EachDrawShowsTheCodePageAndDotRuleThenInForce) {
  Em().ColourMap().entries[4].mono |= 0x2000;
  Apply([](Term5250Settings& s) { s.SuppressDotAttr = 1; });
  Record("04 40 04 11 00 08 11 02 01 4A 4A 1D 40 00 24 00 03");
  EXPECT_EQ(harness.Char(1, 0), u'\u00A2') << "code page 37";
  EXPECT_EQ(harness.Char(1, 1), u'\u00A2');
  EXPECT_EQ(harness.Char(1, 3), u'_');
  Apply([](Term5250Settings& s) {
    s.DBCSPrimaryCodePage = 273;
    s.SuppressDotAttr = 0;
  });
  EXPECT_EQ(harness.Char(1, 0), u'\u00C4') << "code page 273";
  EXPECT_EQ(harness.Char(1, 1), u'\u00C4');
  EXPECT_EQ(harness.Char(1, 3), u'.');
  EXPECT_EQ(harness.Char(1, 5), u'.');
}

TEST_F(PresentationSpace, DoubleByteTextTakesTwoCells) {
  Apply([](Term5250Settings& s) {
    s.Model = 64;
    s.DBCSPrimaryCodePage = 930;
  });
  Record("04 40 04 11 00 08 11 02 01 0E 45 62 0F 1C");
  EXPECT_EQ(harness.Char(1, 0), 0x0E);
  EXPECT_EQ(harness.Attr(1, 0).flags & kCellHidden, kCellHidden);
  EXPECT_EQ(harness.Char(1, 1), harness.Char(1, 2));
  EXPECT_EQ(harness.Attr(1, 1).flags & kCellRightHalf, kCellDoubleWidth);
  EXPECT_EQ(harness.Attr(1, 2).flags & kCellRightHalf, kCellRightHalf);
  EXPECT_EQ(harness.Char(1, 4), u'\uE360');
  // A shift-out at the end of the screen leaves the pair open.
  Record("04 11 00 08 11 18 50 0E");
  EXPECT_EQ(harness.Char(23, 79), 0x0E);
}

}  // namespace
}  // namespace ql::ibm5250::test
