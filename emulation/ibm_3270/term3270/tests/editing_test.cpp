// Editing on the display model beyond the single-byte keys: word wrap in
// multi-row fields, double-byte text with its shift codes under insert,
// overtype and the end of a field, the mode keys of the filter, the undo
// copy, and the module messages that query cells or write text.
#include <gtest/gtest.h>

#include <cstdio>

#include "api/emulationmessages.h"
#include "api/kernelmessages.h"
#include "term3270/term3270keys.h"
#include "term3270session.h"

namespace ql::ibm3270::test {
namespace {

// Fixture for tests that look at two levels: the cells of the partition, through CellChar() and
// Text(), and the drawn screen, through the harness rows. The cursor and the cell positions are
// buffer addresses, row * 80 + column.
class Editing : public Term3270Test {
 protected:
  void SetUp() override { Enter3270(); }
  int32_t Cursor() { return Em().CursorAddress(); }
  uint16_t CellChar(int32_t position) { return Em().CurrentPartition()->Character(position); }
  bool Mdt(int32_t attribute) { return Em().CurrentPartition()->Word0(attribute) & kFaMdt; }
  // The characters from a position up to the first null, as bytes.
  std::string Text(int32_t from, int32_t to) {
    std::string text;
    // The end position is included. Since a null stops the loop, a result shorter than the range
    // also shows that the cell after it is null.
    for (int32_t position = from; position <= to && CellChar(position) != 0; ++position) {
      text += static_cast<char>(CellChar(position));
    }
    return text;
  }
  void InsertMode(bool on) {
    // The key toggles, so it is pressed just when the mode differs from the one wanted.
    if (Em().InsertMode() != on) harness.PressKey(kKeyInsertModeToggle);
  }
};

// ---- word wrap -----------------------------------------------------------------------

TEST_F(Editing, WordWrapMovesTheLastWordToTheFieldsNextRow) {
  // The first setting permits word wrap and the second turns it on; both are needed here.
  Apply([](Term3270Settings& s) {
    s.WordWrapEnabled = true;
    s.WordWrap = true;
  });
  ASSERT_TRUE(Em().WordWrapActive());
  // A field from 80 to 239 (rows 1 and 2); row 1 ends in " ABCD" and the
  // cursor is in its last column.
  Record("F5 C3 11 C1 4F 1D 40 11 C2 5A 40 C1 C2 C3 C4 11 C3 F0 1D F0 11 C2 5F 13");
  // The E lands in 159 and completes "ABCDE" in 155 to 159. The whole word moves to 160, its old
  // cells become null, and the cursor follows to 165, after the word.
  harness.Type(u"E");
  EXPECT_EQ(Text(160, 170), Ebcdic("ABCDE"));
  EXPECT_EQ(CellChar(155), 0);
  EXPECT_EQ(CellChar(159), 0);
  EXPECT_EQ(Cursor(), 165);
  EXPECT_EQ(Row(2), "ABCDE");

  // Insert mode: the text pushed past the row's end takes its word along;
  // the cursor stays with the typed character.
  Record(std::string("F5 C3 11 C2 4B 1D 40 ") + "C1 C1 C1 C1 C1 C1 C1 C1 C1 C1 C1 C1 C1 C1 40 E6 D6 D9 D3 C4" +
         " 11 C3 F0 1D F0 11 C2 4E 13");
  InsertMode(true);
  // The field starts at 140 and the cursor is at 142. The insert would push "WORLD" from 155 to
  // 156, with its D over the row's end at 160, so the word moves to 160 as a whole. The space
  // before it is now at 155 and the cursor at 143.
  harness.Type(u"X");
  EXPECT_EQ(Text(160, 170), Ebcdic("WORLD"));
  EXPECT_EQ(Text(140, 159), Ebcdic("AAXAAAAAAAAAAAA "));
  EXPECT_EQ(Cursor(), 143);
}

TEST_F(Editing, WordWrapStaysOffWithoutItsSettingOrWithDoubleByteCharacters) {
  struct Case {
    const char* name;
    bool enabled;
    bool doubleByte;
    bool afterKey;
  };
  const Case cases[] = {
      {"enabled", true, false, true},
      {"not enabled", false, false, false},
      {"double-byte characters", true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Apply([&](Term3270Settings& s) {
      s.WordWrapEnabled = c.enabled;
      s.WordWrap = false;
      s.DBCSEnabled = c.doubleByte;
    });
    EXPECT_FALSE(Em().WordWrapActive());
    PcKeyEvent event{};
    // The filter takes the key in all three cases, even where the mode then stays off, so its
    // result does not tell whether word wrap is on.
    EXPECT_TRUE(Em().FilterKey(event, kKeyWordWrapMode));
    EXPECT_EQ(Em().WordWrapActive(), c.afterKey);
  }
}

TEST_F(Editing, MakeRoomRefusesWhenTheFieldEndsOnTheRow) {
  // A one-row field from 85 to 99, full of words.
  Record("F5 C3 11 C1 D4 1D 40 C1 C2 40 C3 C4 40 C5 C6 40 C7 C8 40 C9 D1 D2 11 C1 E4 1D F0 11 C1 D5 13");
  // All 15 cells are taken and the field has no second row to receive a word. The request for two
  // cells fails and must leave the text untouched.
  EXPECT_FALSE(Em().MakeRoom(Em().BuildRowSegment(85), 2));
  EXPECT_EQ(Text(85, 99), HexBytes("C1 C2 40 C3 C4 40 C5 C6 40 C7 C8 40 C9 D1 D2"));
  // A position in the middle of the field gives the bounds of the data on that row, both included
  // and without the attribute at 84.
  const FieldRowSegment segment = Em().BuildRowSegment(90);
  EXPECT_TRUE(segment.inField);
  EXPECT_EQ(segment.segStart, 85);
  EXPECT_EQ(segment.segEnd, 99);
}

// ---- redraw and navigation -------------------------------------------------------------------

TEST_F(Editing, RedrawRangeRedrawsTheRowsOfARunAcrossTheBufferEnd) {
  Record("F5 C3");
  // Cells changed behind the display's back on rows 0, 1 and 23.
  auto& partition = *Em().CurrentPartition();
  // Written straight into the model, so the screen shows none of these until its row is redrawn.
  for (const int32_t position : {0, 80, 23 * 80 + 75}) partition.Character(position) = 0xC1;
  // From row 23, column 70 over 20 cells: rows 23 and 0.
  Em().RedrawRange(23 * 80 + 70, 20);
  // The run covers 1910 to 1929 and the buffer ends at 1919, so it goes on at 0 to 9. Row 1 is
  // outside it and stays blank until the next call.
  EXPECT_EQ(Row(0), "A");
  EXPECT_EQ(Row(1), "");
  EXPECT_EQ(Row(23), std::string(75, ' ') + "A");
  Em().RedrawRange(80, 1);
  EXPECT_EQ(Row(1), "A");
}

TEST_F(Editing, NextProtectedFieldSkipsAttributePairsAndWraps) {
  // Protected at 10 followed by an attribute at 11, unprotected at 20,
  // protected at 30; the cursor at 40.
  Record("F5 C3 11 40 4A 1D 60 1D 40 11 40 D4 1D 40 11 40 5E 1D 60 11 40 E8 13");
  // The search wraps from 40 to the start. It passes 10, whose next cell is another attribute, and
  // 20, which is unprotected, and stops at 30. The result is the first data cell, 31.
  EXPECT_EQ(Em().NextProtectedField(), 31);
  EXPECT_EQ(Cursor(), 31);
  Record("F5 C3 11 40 4A 1D 40 11 40 E8 13");
  // With no protected field the result is 0 and the cursor stays where it was.
  EXPECT_EQ(Em().NextProtectedField(), 0);
  EXPECT_EQ(Cursor(), 40);
}

// ---- double-byte text --------------------------------------------------------------------

class DoubleByte : public Editing {
 protected:
  // The base set-up must come first, since it puts the display in 3270 mode. The host code of the
  // test character is looked up through the code page instead of being written into the tests.
  void SetUp() override {
    Editing::SetUp();
    Apply([](Term3270Settings& s) {
      s.DBCSEnabled = true;
      s.DBCSPrimaryCodePage = 939;
    });
    uint8_t first = 0;
    ASSERT_TRUE(Em().DoubleByteHostCode(kKanji, first, kanji));
  }
  // An unprotected field at 84 (data 85 to 99), optionally with managed
  // shift codes, holding the cells given, the cursor at 85 + offset.
  void Field(const std::string& cells, int32_t offset, bool managed = false) {
    // The managed form is a Start Field Extended with two pairs: the basic attribute 40, and FE
    // with 01, which lets the display create shift codes itself. The plain form is a Start Field
    // with the same attribute.
    const std::string start = managed ? "29 02 C0 40 FE 01" : "1D 40";
    const auto cursor = Em().EncodeBufferAddress(85 + offset);
    const std::string ic = HexBytes("11") + static_cast<char>(cursor[0]) + static_cast<char>(cursor[1]);
    // The cursor is set last, after the protected field at 100 that closes the data area, because
    // the orders before it move the buffer address.
    Packet(HexBytes("F5 C3 11 C1 D4 " + start) + HexBytes(cells) + HexBytes("11 C1 E4 1D F0") + ic + HexBytes("13"), 2);
  }
  // Hex bytes with K for the double-byte character's two.
  std::string Bytes(const std::string& hex) const {
    std::string bytes;
    // A K adds two bytes. Any other token is a pair of hex digits, and the extra step at the end
    // of the loop passes its second digit.
    for (size_t i = 0; i < hex.size(); ++i) {
      if (hex[i] == ' ') continue;
      if (hex[i] == 'K') {
        bytes += K();
        continue;
      }
      bytes += HexBytes(hex.substr(i, 2));
      ++i;
    }
    return bytes;
  }
  std::string K() const { return {static_cast<char>(kanji >> 8), static_cast<char>(kanji & 0xFF)}; }

  static constexpr char16_t kKanji = 0x4E00;
  uint16_t kanji = 0;
};

TEST_F(DoubleByte, InsertKeepsTheShiftCodesBalanced) {
  struct Case {
    const char* name;
    const char* cells;
    int32_t offset;
    char16_t typed;
    // The field after typing, K standing for the double-byte character.
    const char* after;
    int32_t cursorOffset;
  };
  // Inserting X between two characters of a run closes the run before it and opens a new one after
  // it, so six cells become nine. On a shift-in the X goes behind it. A double-byte character on a
  // shift-out joins the run instead of starting another, and the cursor passes the shift-out and
  // both halves, to offset 3.
  const Case cases[] = {
      {"double-byte on single-byte text", "C1 C2", 0, kKanji, "0E K 0F C1 C2", 3},
      {"single-byte inside a run", "0E 45 41 45 42 0F", 3, u'X', "0E 45 41 0F E7 0E 45 42 0F", 5},
      {"single-byte on a shift-out", "0E 45 41 0F", 0, u'X', "E7 0E 45 41 0F", 1},
      {"single-byte on a shift-in", "0E 45 41 0F", 3, u'X', "0E 45 41 0F E7", 5},
      {"double-byte on a shift-out", "0E 45 41 0F", 0, kKanji, "0E K 45 41 0F", 3},
      {"double-byte inside a run", "0E 45 41 0F", 1, kKanji, "0E K 45 41 0F", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Field(c.cells, c.offset);
    InsertMode(true);
    harness.Type(std::u16string(1, c.typed));
    EXPECT_EQ(Text(85, 99), Bytes(c.after));
    EXPECT_EQ(Cursor(), 85 + c.cursorOffset);
    EXPECT_TRUE(Mdt(84));
  }
}

TEST_F(DoubleByte, OvertypingAShiftCodeOrARun) {
  struct Case {
    const char* name;
    const char* cells;
    int32_t offset;
    const char* after;
    int32_t status;
  };
  // Overtyping keeps the field's length. On the shift-out of a run of two characters, X replaces
  // the shift-out, and the first character's two cells become a space and a new shift-out. On a
  // run's last character the shift-in moves forward and a space fills the cell left over. On a
  // right half the key is refused and nothing changes.
  const Case cases[] = {
      {"on a shift-in", "0E 45 41 0F C1", 3, "0E 45 41 0F E7", kStatusReady},
      {"on an empty run", "0E 0F C1", 0, "E7 40 C1", kStatusReady},
      {"on a run's first character", "0E 45 41 45 42 0F", 0, "E7 40 0E 45 42 0F", kStatusReady},
      {"on the last character of a run", "0E 45 41 0F C1", 1, "0E 0F E7 40 C1", kStatusReady},
      {"on a right half", "0E 45 41 0F", 2, "0E 45 41 0F", Em3270::kInhibitProtected},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Field(c.cells, c.offset);
    InsertMode(false);
    // Places the cursor in the model directly, so that it is on exactly the cell under test, be it
    // a shift code or a right half.
    Em().CurrentPartition()->cursor = 85 + c.offset;
    harness.Type(u"X");
    EXPECT_EQ(Text(85, 99), HexBytes(c.after));
    EXPECT_EQ(Em().StatusCode(), c.status);
    // Clears the inhibited state a refused key leaves behind, so it cannot carry over into another
    // case.
    harness.PressKey(kKeyReset);
  }
}

TEST_F(DoubleByte, EnteringADoubleByteCharacterInAManagedField) {
  Field("", 0, true);
  InsertMode(false);
  harness.Type(std::u16string(1, kKanji));
  EXPECT_EQ(Text(85, 99), Bytes("0E K 0F"));
  // The shift-out is at 85, the character at 86 and 87, and the cursor rests on the shift-in at
  // 88. The next character goes in before that shift-in, which moves to 90, even though insert
  // mode is off.
  EXPECT_EQ(Cursor(), 88);
  harness.Type(std::u16string(1, kKanji));
  EXPECT_EQ(Text(85, 99), Bytes("0E K K 0F"));
  EXPECT_EQ(Cursor(), 90);
  EXPECT_TRUE(Mdt(84));
  // A field that leaves the shift codes to the host takes none.
  Field("", 0, false);
  // The result -1 reports the refusal; the cell checked next must still be null.
  EXPECT_EQ(Em().EnterDoubleByte(static_cast<uint8_t>(kanji >> 8), static_cast<uint8_t>(kanji)), -1);
  EXPECT_EQ(CellChar(85), 0);
}

TEST_F(DoubleByte, ADoubleByteFieldTakesOnlyDoubleByteCharacters) {
  // Character set 0xF8 at 84.
  Packet(HexBytes("F5 C3 11 C1 D4 29 02 C0 40 43 F8 11 C1 E4 1D F0 11 C1 D5 13"), 2);
  const int32_t bells = harness.Bells();
  harness.Type(u"A");
  EXPECT_EQ(Em().StatusCode(), Em3270::kInhibitProtected);
  EXPECT_EQ(harness.Bells(), bells + 1);
  harness.Type(std::u16string(1, kKanji));
  // The whole field is double-byte, so the character is stored without shift codes and takes just
  // 85 and 86.
  EXPECT_EQ(Text(85, 99), K());
  EXPECT_EQ(Cursor(), 87);
}

TEST_F(DoubleByte, FixFieldEndTrimsARunCutByTheFieldEnd) {
  struct Case {
    const char* name;
    int32_t first;
    const char* cells;
    int32_t changed;
    const char* after;
  };
  // A field with managed shift codes, letters up to `first`, then the cells
  // given up to its last cell, 99; the cursor in the field.
  const Case cases[] = {
      {"a whole character without its shift-in", 97, "0E 45 41", 3, "00 00 00"},
      {"a character after a run", 95, "0E 45 41 45 42", 2, "0E 45 41 0F 00"},
      {"a left half", 96, "0E 45 41 45", 1, "0E 45 41 0F"},
      {"a closed run", 96, "0E 45 41 0F", 0, "0E 45 41 0F"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string cells;
    // Fills the cells before the run with letters, so that the cells given end exactly at 99. For
    // a first position of 97 that is 12 letters, at 85 to 96.
    for (int32_t position = 85; position < c.first; ++position) cells += "C1 ";
    Field(cells + c.cells, 5, true);
    EXPECT_EQ(Em().FixFieldEnd(), c.changed);
    std::string after;
    // Reads cell by cell, because Text() would stop at the nulls that some cases expect.
    for (int32_t position = c.first; position <= 99; ++position) after += static_cast<char>(CellChar(position));
    EXPECT_EQ(after, HexBytes(c.after));
  }
}

TEST_F(DoubleByte, ShiftCodesShownOnlyWhenToggled) {
  Field("C1 0E 45 41 0F", 0);
  EXPECT_FALSE(Em().ShowShiftCodes());
  // The shift-out is at 86, row 1 and column 6. Its symbol is in the cell from the start; the
  // toggle changes just the flag bit 0x80, which is set while the codes are hidden.
  EXPECT_EQ(harness.Char(1, 6), char16_t{0xE2F4});
  EXPECT_TRUE(harness.Attr(1, 6).flags & 0x80);
  harness.PressKey(kKeyToggleSosiDisplay);
  EXPECT_TRUE(Em().ShowShiftCodes());
  EXPECT_FALSE(harness.Attr(1, 6).flags & 0x80);
  EXPECT_EQ(harness.Char(1, 9), char16_t{0xE2F5});
}

TEST_F(Editing, CharacterTestShowsTheCodeTableOnlyWithTheDebugLog) {
  Record("F5 C3 C1");
  // With the debug log off the key must leave the screen alone.
  harness.PressKey(kKeyCharacterTest);
  EXPECT_EQ(Row(0), "A");
  const std::string log = ::testing::TempDir() + "term3270_charactertest.log";
  Apply([&](Term3270Settings& s) {
    s.DoDebug = true;
    // Widens the path byte by byte, which is right for ASCII paths.
    s.fLogFileName = std::u16string(log.begin(), log.end());
  });
  harness.PressKey(kKeyCharacterTest);
  EXPECT_EQ(Row(0).substr(0, 9), "20   40, ");
  // The code table replaces the screen's contents, so no field may remain in the list.
  EXPECT_TRUE(Em().CurrentPartition()->fields.empty());
  std::remove(log.c_str());
}

// ---- undo copy ------------------------------------------------------------------------------

TEST_F(Editing, UndoCopyGivesBackTheCellsUntilAKeyOrHostDataComes) {
  Record("F5 C3 11 C1 D4 1D 40 C1 C2 11 C1 E4 1D F0 11 C1 D5 13");
  const std::vector<uint16_t> before = Em().CurrentPartition()->cells;
  const int32_t notices = MessagesOf(kKernelMsgUndoAvailable);
  Em().SaveUndoCopy();
  harness.Type(u"XY");
  Em().MoveCursorTo(85);
  // The order matters: typing and moving the cursor are harmless between the save and this call,
  // but after it a cursor move drops the copy, as the loop below shows.
  Em().SetUndoAvailable();
  EXPECT_EQ(Text(85, 99), Ebcdic("XY"));
  Em().RestoreUndoCopy();
  EXPECT_EQ(Em().CurrentPartition()->cells, before);
  EXPECT_EQ(Row(1), "     AB");
  EXPECT_FALSE(Em().UndoAvailable());
  // One round of offering and restoring the copy raises the count by two.
  EXPECT_EQ(MessagesOf(kKernelMsgUndoAvailable), notices + 2);

  // A key, a cursor move and host data each drop the copy; a restore then
  // changes nothing.
  for (const int32_t step : {0, 1, 2}) {
    SCOPED_TRACE(step);
    Em().SaveUndoCopy();
    Em().SetUndoAvailable();
    if (step == 0) harness.PressKey(kKeyRight);
    if (step == 1) Em().MoveCursorTo(90);
    if (step == 2) Record("F1 C3 11 C1 D5 C4");
    EXPECT_FALSE(Em().UndoAvailable());
    // Taken after the step, since host data changes a cell; the restore must keep that new state.
    const std::vector<uint16_t> now = Em().CurrentPartition()->cells;
    Em().RestoreUndoCopy();
    EXPECT_EQ(Em().CurrentPartition()->cells, now);
  }
}

// ---- module messages ---------------------------------------------------------------------------

TEST_F(Editing, PrinterAssociationMessage) {
  struct Case {
    const char* name;
    uint16_t size;
    bool use;
    bool named;
    int32_t request;
    uint16_t sizeAfter;
  };
  // The record's size decides what is filled in. From 12 bytes the request is answered, with 24
  // the name too, and a longer size is cut to 24. At 11 nothing is touched. When the printer is
  // not used the request is still answered, without a name.
  const Case cases[] = {
      {"whole record, printer used", 24, true, true, 1, 24},
      {"whole record, printer not used", 24, false, false, 1, 24},
      {"longer record", 40, true, true, 1, 24},
      {"no room for the name", 12, true, false, 1, 12},
      {"too short", 11, true, false, 0, 11},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Em().Settings3270().UseAssociatedPrinter = c.use;
    Em().Settings3270().PrinterSession = u"PRT01.qlc";
    Printer3270Record record{};
    record.size = c.size;
    // A marker value: it becomes 0 when the message is answered and stays 7 when the record is too
    // short.
    record.printer = 7;
    EXPECT_EQ(harness.Message(kEmMsg3270Printer, 0, &record), 0);
    EXPECT_EQ(record.request, c.request);
    EXPECT_EQ(record.printer, c.request ? 0 : 7);
    EXPECT_EQ(record.name ? std::u16string(record.name) : std::u16string(), c.named ? u"PRT01.qlc" : u"");
    EXPECT_EQ(record.size, c.sizeAfter);
  }
}

TEST_F(Editing, CellAttributeMessage) {
  // Unprotected at 84, a protected intensified field at 100.
  Record("F5 C3 11 C1 D4 1D 40 C1 11 C1 E4 1D E8 C2");
  const auto query = [&](int32_t row, int32_t column) {
    // The outputs start with marker values, so a result of 0xEE means the message wrote nothing.
    uint8_t colour2 = 0xEE;
    uint8_t colour1 = 0xEE;
    uint32_t flags = 0xEEEE;
    CellAttributeRecord record{&row, &column, {}, &colour2, &colour1, &flags};
    EXPECT_EQ(harness.Message(kEmMsgCellAttribute, 0, &record), 0);
    return colour2;
  };
  // The message counts rows and columns from 1 and the harness from 0, so (2, 6) and (1, 5) are
  // the same cell, address 85.
  EXPECT_EQ(query(2, 6), harness.Attr(1, 5).colour2);
  EXPECT_EQ(query(2, 22), harness.Attr(1, 21).colour2);
  EXPECT_NE(query(2, 6), query(2, 22));
  // Row 0, row 25 and column 81 are outside the 24 by 80 screen. The message still returns 0 and
  // leaves the outputs alone.
  EXPECT_EQ(query(0, 5), 0xEE);
  EXPECT_EQ(query(25, 5), 0xEE);
  EXPECT_EQ(query(3, 81), 0xEE);
}

TEST_F(Editing, WriteTextMessageTypesIntoTheFieldUpToItsEnd) {
  Record("F5 C3 11 C1 D4 1D 40 11 C1 E4 1D F0 11 40 40 13");
  const auto write = [&](int32_t row, int32_t column, const std::u16string& text) {
    EmulationDataRecord record{};
    record.size = sizeof record;
    record.row = row;
    record.col = column;
    // The record has a pointer to non-const text, hence the cast.
    record.text = const_cast<char16_t*>(text.data());
    record.length = text.size();
    return harness.Message(kEmMsgWriteText, 0, &record);
  };
  // Row 1, column 13 is address 93: the field ends at 99.
  EXPECT_EQ(write(1, 13, u"abcdefghij"), 0);
  // Ten characters are given but just seven cells remain, 93 to 99; the rest is dropped and does
  // not spill into the next field.
  EXPECT_EQ(Text(93, 99), Ebcdic("abcdefg"));
  EXPECT_TRUE(Mdt(84));
  EXPECT_EQ(Row(1), "             abcdefg");
  // The text goes to the address in the record, and the cursor does not move.
  EXPECT_EQ(Cursor(), 0);
  // On the attribute nothing is written; outside the screen neither.
  EXPECT_EQ(write(1, 4, u"Z"), 0);
  EXPECT_TRUE(Em().CurrentPartition()->IsFieldAttribute(84));
  // Rows count from 0 in this message, so 24 is the first one below the screen.
  EXPECT_EQ(write(24, 0, u"Z"), 0);
  EXPECT_EQ(harness.Message(kEmMsgWriteText, 0, nullptr), 0);
}

}  // namespace
}  // namespace ql::ibm3270::test
