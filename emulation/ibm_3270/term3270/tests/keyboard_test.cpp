// The operator's keys on the display model: typed characters entering
// fields, the attention keys and the exact records they send, type-ahead,
// and the editing primitives under them.
#include <gtest/gtest.h>

#include "api/emulationmessages.h"
#include "term3270/term3270keys.h"
#include "term3270session.h"

namespace ql::ibm3270::test {
namespace {

// A form on 24 × 80: a protected label at 0, an unprotected modified field
// at 84 (data from 85) holding "HELLO", a protected label at 100, the
// cursor at 90.
constexpr const char* kForm = "F5 C3 11 40 40 1D F0 D5 C1 D4 C5 11 C1 D4 1D C1 C8 C5 D3 D3 D6 11 C1 E4 1D F0 11 C1 5A 13";

class Keyboard : public Term3270Test {
 protected:
  void SetUp() override { Enter3270(); }
  std::string TakeSent() {
    std::string sent = harness.Sent();
    harness.Kernel().sent.clear();
    return sent;
  }
  int32_t Cursor() { return Em().CursorAddress(); }
  uint16_t CellChar(int32_t position) { return Em().CurrentPartition()->Character(position); }
  bool Mdt(int32_t attribute) { return Em().CurrentPartition()->Word0(attribute) & kFaMdt; }
  // The characters of the field at 84 up to its first null.
  std::string FieldText() {
    std::string text;
    for (int32_t position = 85; position < 100 && CellChar(position) != 0; ++position) {
      text += static_cast<char>(CellChar(position));
    }
    return text;
  }
};

TEST_F(Keyboard, AttentionKeysSendTheirRecords) {
  struct Case {
    const char* name;
    int32_t key;
    std::string expected;
  };
  const std::string field = Ebcdic("HELLO");
  const Case cases[] = {
      {"Enter", kKeyEnter, HexBytes("7D C1 5A 11 C1 D5") + field},
      {"Test Request", kKeyTestRequest, HexBytes("01 6C 61 02 11 C1 D5") + field},
      {"Page Down", kKeyPageDown, HexBytes("F8 C1 5A 11 C1 D5") + field},
      {"Page Up", kKeyPageUp, HexBytes("F7 C1 5A 11 C1 D5") + field},
      {"F12", kKeyF1 + 11, HexBytes("7C C1 5A 11 C1 D5") + field},
      {"F24", kKeyF24, HexBytes("4C C1 5A 11 C1 D5") + field},
      {"PA1", kKeyPa1, HexBytes("6C")},
      {"PA2", kKeyPa2, HexBytes("6E")},
      {"System Request", kKeySystemRequest, HexBytes("F0")},
      {"Device Cancel", kKeyDeviceCancel, HexBytes("6E")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Record(kForm);
    TakeSent();
    harness.PressKey(c.key);
    EXPECT_EQ(TakeSent(), c.expected);
    EXPECT_EQ(Em().StatusCode(), kStatusSystemWait);
    EXPECT_TRUE(Em().AwaitingReply());
    Record("F1 02");
  }
}

TEST_F(Keyboard, Pa2ShowsItsAttentionMessage) {
  Record(kForm);
  harness.PressKey(kKeyPa2);
  EXPECT_EQ(Em().AttentionMessage(), "attn 2 pressed");
  EXPECT_EQ(Em().Aid(), 0x6E);
}

TEST_F(Keyboard, EnterOnAnUnformattedScreenSendsEveryCharacterAndHomesTheCursor) {
  Record("F5 C3 11 C1 5A C1 00 C2 11 40 C5 13");
  TakeSent();
  harness.PressKey(kKeyEnter);
  EXPECT_EQ(TakeSent(), HexBytes("7D 40 C5 C1 C2"));
  EXPECT_EQ(Cursor(), 0);
}

TEST_F(Keyboard, ClearErasesTheScreenAndPadsOnlyWhenAsked) {
  for (const bool padding : {true, false}) {
    SCOPED_TRACE(padding);
    Apply([&](Term3270Settings& s) {
      s.ClearPadding = padding;
      s.ClearPad = 0x40;
    });
    Record(kForm);
    TakeSent();
    harness.PressKey(kKeyClear);
    EXPECT_EQ(TakeSent(), HexBytes(padding ? "6D 40 40 40" : "6D"));
    EXPECT_EQ(Row(0), "");
    EXPECT_EQ(Row(1), "");
    EXPECT_TRUE(Em().CurrentPartition()->fields.empty());
    Record("F1 02");
  }
}

TEST_F(Keyboard, TypedTextEntersTheFieldAndSetsItsMdt) {
  Record("F5 C3 11 40 40 1D F0 C1 11 C1 D4 1D 40 13");
  harness.Type(u"ab");
  EXPECT_EQ(CellChar(85), Ebcdic("a")[0] & 0xFF);
  EXPECT_EQ(CellChar(86), Ebcdic("b")[0] & 0xFF);
  EXPECT_EQ(Cursor(), 87);
  EXPECT_TRUE(Mdt(84));
  EXPECT_EQ(Row(1), "     ab");
}

TEST_F(Keyboard, FieldRulesRefuseCharacters) {
  struct Case {
    const char* name;
    const char* form;
    bool useNumeric;
    char16_t character;
    int32_t status;
    int32_t bells;
  };
  // Numeric field (0x50) at 84, protected field (0x60) at 160.
  const Case cases[] = {
      {"letter in a numeric field", "F5 C3 11 C1 D4 1D 50 13", true, u'A', Em3270::kInhibitNumeric, 1},
      {"minus in a numeric field", "F5 C3 11 C1 D4 1D 50 13", true, u'-', kStatusReady, 0},
      {"digit in a numeric field", "F5 C3 11 C1 D4 1D 50 13", true, u'7', kStatusReady, 0},
      {"letter without UseNumeric", "F5 C3 11 C1 D4 1D 50 13", false, u'A', kStatusReady, 0},
      {"protected field", "F5 C3 11 C1 D4 1D 60 13", false, u'A', Em3270::kInhibitProtected, 1},
      {"on the attribute", "F5 C3 11 C1 D4 1D 40 11 C1 D4 13", false, u'A', Em3270::kInhibitProtected, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Apply([&](Term3270Settings& s) { s.UseNumeric = c.useNumeric; });
    Record(c.form);
    const int32_t bells = harness.Bells();
    harness.Type(std::u16string(1, c.character));
    EXPECT_EQ(Em().StatusCode(), c.status);
    EXPECT_EQ(harness.Bells() - bells, c.bells);
    // Any key clears an operator error.
    harness.PressKey(kKeyRight);
    EXPECT_EQ(Em().StatusCode(), kStatusReady);
  }
}

TEST_F(Keyboard, TypeAheadHoldsKeysUntilTheHostRestoresTheKeyboard) {
  Apply([](Term3270Settings& s) { s.TypeAhead = true; });
  Record("F5 C3 11 C1 D4 1D 40 13");
  harness.PressKey(kKeyEnter);
  harness.Type(u"A");
  EXPECT_EQ(CellChar(85), 0);
  EXPECT_FALSE(Em().TypeAheadEmpty());
  Record("F1 02");
  EXPECT_EQ(CellChar(85), 0xC1);
  EXPECT_TRUE(Em().TypeAheadEmpty());
  EXPECT_EQ(Cursor(), 86);
}

TEST_F(Keyboard, WithoutTypeAheadALockedKeyboardRingsTheBell) {
  Apply([](Term3270Settings& s) { s.TypeAhead = false; });
  Record("F5 C3 11 C1 D4 1D 40 13");
  harness.PressKey(kKeyEnter);
  const int32_t bells = harness.Bells();
  harness.Type(u"A");
  EXPECT_EQ(harness.Bells(), bells + 1);
  Record("F1 02");
  EXPECT_EQ(CellChar(85), 0);
}

TEST_F(Keyboard, CursorSelectTogglesOrSendsByDesignator) {
  // A detectable field (0x44) at 84 whose designator is at 85.
  Record("F5 C3 11 C1 D4 1D 44 6E 11 C1 D5 13");
  TakeSent();
  // ">" (selected) becomes "?" and the MDT goes; "?" becomes ">" with the
  // MDT set; nothing is sent.
  harness.PressKey(kKeyCursorSelect);
  EXPECT_EQ(CellChar(85), 0x6F);
  EXPECT_FALSE(Mdt(84));
  harness.PressKey(kKeyCursorSelect);
  EXPECT_EQ(CellChar(85), 0x6E);
  EXPECT_TRUE(Mdt(84));
  EXPECT_EQ(TakeSent(), "");

  Record("F5 C3 11 C1 D4 1D 44 50 11 C1 D5 13");
  TakeSent();
  harness.PressKey(kKeyCursorSelect);
  EXPECT_EQ(TakeSent().substr(0, 1), HexBytes("7D"));
}

TEST_F(Keyboard, NavigationKeysMoveTheCursor) {
  struct Case {
    const char* name;
    int32_t key;
    int32_t cursor;
  };
  // Protected label at 0 ("NAME"), unprotected field at 84 holding "HELLO",
  // protected label at 100; the cursor at 90.
  const Case cases[] = {
      {"End of Field", kKeyEndOfField, 90},  {"Right", kKeyRight, 91},  {"Left", kKeyLeft, 89},
      {"Up", kKeyUp, 10},                     {"Down", kKeyDown, 170},  {"Home", kKeyHome, 85},
      {"Tab", kKeyTab, 85},                   {"Return", kKeyReturn, 85},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Record(kForm);
    harness.PressKey(c.key);
    EXPECT_EQ(Cursor(), c.cursor);
  }
}

TEST_F(Keyboard, WordKeysMoveBetweenWordsOfUnprotectedFields) {
  // "AB CD" at 85, a protected label at 100, "EF" in a field at 164.
  Record("F5 C3 11 C1 D4 1D 40 C1 C2 40 C3 C4 11 C1 E4 1D F0 C7 C8 11 C2 E4 1D 40 C5 C6 11 C1 D5 13");
  harness.PressKey(kKeyNextWord);
  EXPECT_EQ(Cursor(), 88);
  harness.PressKey(kKeyNextWord);
  EXPECT_EQ(Cursor(), 165);
  harness.PressKey(kKeyPreviousWord);
  EXPECT_EQ(Cursor(), 88);
  harness.PressKey(kKeyPreviousWord);
  EXPECT_EQ(Cursor(), 85);
}

TEST_F(Keyboard, ModeKeys) {
  // Alternate Codepage without an alternate code page changes nothing but is
  // taken.
  Em().Settings3270().DBCSAltCodePage = 0;
  PcKeyEvent event{};
  EXPECT_TRUE(Em().FilterKey(event, kKeyAlternateCodepage));
  EXPECT_EQ(Em().Settings3270().DBCSCodePage, 37);
  // Insert Mode Toggle tells the kernel.
  harness.PressKey(kKeyInsertModeToggle);
  EXPECT_TRUE(Em().InsertMode());
  harness.PressKey(kKeyInsertModeToggle);
  EXPECT_FALSE(Em().InsertMode());
}

TEST_F(Keyboard, SscpLuFunctionKeysDoNothing) {
  Record("F5 C3 11 C1 D4 1D 40 13");
  Em().EnterSscpLuMode();
  TakeSent();
  for (const int32_t key : {kKeyF1, kKeyPa1, kKeyPageDown, kKeyTestRequest, kKeyTab}) harness.PressKey(key);
  EXPECT_EQ(TakeSent(), "");
  // Enter with nothing typed sends nothing.
  harness.PressKey(kKeyEnter);
  EXPECT_EQ(TakeSent(), "");
}

using NvtKeys = Term3270Test;

TEST_F(NvtKeys, ReturnSendsCrLfAndOtherKeysAreIgnored) {
  harness.PressKey(kKeyReturn);
  harness.PressKey(kKeyF1);
  harness.PressKey(kKeyTab);
  EXPECT_EQ(harness.Sent(), "\r\n");
}

TEST_F(Keyboard, KeyVocabulary) {
  size_t names = 0;
  while (kTerm3270KeyNames[names].id >= 0) ++names;
  EXPECT_EQ(names, kTerm3270KeyNameCount);
  size_t pairs = 0;
  while (kTerm3270KeyMap[pairs].pcKey != 0) ++pairs;
  EXPECT_EQ(pairs, kTerm3270KeyMapCount);
  // Escape is Reset, Alt+F9 Clear, Ctrl+F2 PA2, the keypad Enter Enter.
  const auto keyOf = [](uint16_t pcKey) {
    for (size_t i = 0; i < kTerm3270KeyMapCount; ++i)
      if (kTerm3270KeyMap[i].pcKey == pcKey) return static_cast<int32_t>(kTerm3270KeyMap[i].emulationKey);
    return -1;
  };
  EXPECT_EQ(keyOf(0x001B), kKeyReset);
  EXPECT_EQ(keyOf(0x0478), kKeyClear);
  EXPECT_EQ(keyOf(0x0271), kKeyPa2);
  EXPECT_EQ(keyOf(0x400D), kKeyEnter);
  EXPECT_EQ(keyOf(0x000D), kKeyReturn);
}

using FieldEditing = Keyboard;

TEST_F(FieldEditing, ToFieldAttributes) {
  EXPECT_EQ(Em3270::ToFieldAttributes(0xE1), 0x3u);
  EXPECT_EQ(Em3270::ToFieldAttributes(0xFC), 0x10000011u);
  EXPECT_EQ(Em3270::ToFieldAttributes(0xC8), 0x8u);
}

TEST_F(FieldEditing, ModifiedFieldAddressesAndTheSelectorPenAid) {
  // Modified unprotected fields with attributes at 79 and 159.
  Record("F5 C3 11 C1 4F 1D C1 11 C2 5F 1D C1 11 40 40 13");
  OutboundBuffer buffer;
  buffer.Start(0);
  EXPECT_EQ(Em().ModifiedFieldAddresses(buffer), 6);
  EXPECT_EQ(std::string(buffer.Units().begin() + 1, buffer.Units().end()), HexBytes("11 C1 50 11 C2 60"));
  EXPECT_EQ(Em().EncodeBufferAddress(1919), (std::array<uint8_t, 2>{0x5D, 0x7F}));
}

TEST_F(FieldEditing, MdtSearchFromAddressZeroWrapsToTheLastAttribute) {
  Record("F5 C3 11 5D 7E 1D 40 11 40 40 13");
  Em().SetCursorFieldModified(true);
  EXPECT_TRUE(Mdt(1918));
}

TEST_F(FieldEditing, FieldIsFullLooksAtTheFieldsLastCell) {
  // Field at 84 with data 85..99, attribute at 100.
  Record("F5 C3 11 C1 D4 1D 40 11 C1 E3 C1 11 C1 E4 1D F0 11 C1 D5 13");
  EXPECT_TRUE(Em().FieldIsFull());
  Record("F5 C3 11 C1 D4 1D 40 11 C1 E3 40 11 C1 E4 1D F0 11 C1 D5 13");
  EXPECT_FALSE(Em().FieldIsFull());
}

TEST_F(FieldEditing, ShiftCellsRefusesRangesOutsideTheBuffer) {
  Record("F5 C3 C1 C2 C3");
  const int32_t last = 2 * Em().LastAddress();
  EXPECT_EQ(Em().ShiftCells(0, last, 1, Em3270::kShiftInsert), Em3270::kShiftRefused);
  EXPECT_EQ(Em().ShiftCells(4, 2, 1, Em3270::kShiftInsert), Em3270::kShiftRefused);
  EXPECT_EQ(Em().ShiftCells(0, 4, 1, Em3270::kShiftInsert), 0);
  EXPECT_EQ(CellChar(0), 0);
  EXPECT_EQ(CellChar(1), 0xC1);
  EXPECT_EQ(CellChar(3), 0xC3);
  EXPECT_EQ(Em().ShiftCells(0, 6, 1, Em3270::kShiftDelete), 0);
  EXPECT_EQ(CellChar(0), 0xC1);
  EXPECT_EQ(CellChar(2), 0xC3);
  EXPECT_EQ(CellChar(3), 0);
}

TEST_F(FieldEditing, EraseInputLeavesProtectedTextAndAttributes) {
  Record(kForm);
  harness.PressKey(kKeyEraseInput);
  EXPECT_EQ(Row(0), " NAME");
  EXPECT_EQ(CellChar(85), 0);
  EXPECT_FALSE(Mdt(84));
  EXPECT_TRUE(Em().CurrentPartition()->IsFieldAttribute(84));
  EXPECT_EQ(Cursor(), 85);
}

// An unprotected field at 84 (data 85 to 99) with a protected field at 100.
std::string FieldHolding(const std::string& text) {
  return HexBytes("F5 C3 11 C1 D4 1D 40") + Ebcdic(text) + HexBytes("11 C1 E4 1D F0 11 C1 D5 13");
}

using Shifting = Keyboard;

TEST_F(Shifting, InsertModeMovesTheRestOfTheField) {
  struct Case {
    const char* name;
    std::string text;
    int32_t code;
    std::string after;
  };
  const Case cases[] = {
      {"room after the text", "AB", 0, "XAB"},
      {"a trailing blank gives the room", "ABCDEFGHIJKLMN ", 0, "XABCDEFGHIJKLMN"},
      {"a full field", "ABCDEFGHIJKLMNO", Em3270::kInhibitProtected, "ABCDEFGHIJKLMNO"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Packet(FieldHolding(c.text), 2);
    EXPECT_EQ(Em().InsertCharacter(u'X'), c.code);
    EXPECT_EQ(FieldText(), Ebcdic(c.after));
  }
}

TEST_F(Shifting, TypingInInsertModeAdvancesOrRefusesAFullField) {
  Packet(FieldHolding("AB"), 2);
  harness.PressKey(kKeyInsertModeToggle);
  harness.Type(u"X");
  EXPECT_EQ(Row(1), "     XAB");
  EXPECT_EQ(Cursor(), 86);
  EXPECT_TRUE(Mdt(84));
  Packet(FieldHolding("ABCDEFGHIJKLMNO"), 2);
  if (!Em().InsertMode()) harness.PressKey(kKeyInsertModeToggle);
  const int32_t bells = harness.Bells();
  harness.Type(u"X");
  EXPECT_EQ(Em().StatusCode(), Em3270::kInhibitFieldFull);
  EXPECT_EQ(harness.Bells(), bells + 1);
}

TEST_F(Shifting, DeleteClosesTheGapAndTakesShiftPairsWhole) {
  struct Case {
    const char* name;
    const char* cells;
    int32_t code;
    const char* after;
  };
  // Cells from 85, the cursor on the second; shift codes are data with
  // double-byte characters on.
  Apply([](Term3270Settings& s) { s.DBCSEnabled = true; });
  const Case cases[] = {
      {"a character", "C1 C2 C3", 0, "C1 C3"},
      {"an empty double-byte run", "C1 0E 0F C2", 0, "C1 C2"},
      {"SO followed by text", "C1 0E C2 C3", Em3270::kShiftRefused, "C1 0E C2 C3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Packet(HexBytes("F5 C3 11 C1 D4 1D 40") + HexBytes(c.cells) + HexBytes("11 C1 E4 1D F0 11 C1 D6 13"), 2);
    EXPECT_EQ(Em().DeleteCharacter(99), c.code);
    EXPECT_EQ(FieldText(), HexBytes(c.after));
  }
}

TEST_F(Shifting, DeleteOnARightHalfRemovesTheWholeCharacter) {
  Apply([](Term3270Settings& s) { s.DBCSEnabled = true; });
  // SO, two double-byte characters, SI at 85..90; the cursor on the right
  // half of the first one (87).
  Record("F5 C3 11 C1 D4 1D 40 0E 42 C1 42 C2 0F C3 11 C1 E4 1D F0 11 C1 D7 13");
  Em().CurrentPartition()->cursor = 87;
  EXPECT_EQ(Em().DeleteCharacter(99), 0);
  EXPECT_EQ(CellChar(86), 0x42);
  EXPECT_EQ(CellChar(87), 0xC2);
  EXPECT_EQ(CellChar(88), 0x0F);
  EXPECT_EQ(CellChar(89), 0xC3);
}

TEST_F(Shifting, EraseEofAndDeleteKeys) {
  Packet(FieldHolding("ABCDE"), 2);
  harness.PressKey(kKeyRight).PressKey(kKeyRight);
  harness.PressKey(kKeyDeleteChar);
  EXPECT_EQ(Row(1), "     ABDE");
  harness.PressKey(kKeyEraseEof);
  EXPECT_EQ(Row(1), "     AB");
  EXPECT_TRUE(Mdt(84));
  // On a protected field both refuse.
  Packet(FieldHolding("ABCDE"), 2);
  harness.PressKey(kKeyHome).PressKey(kKeyUp);
  const int32_t bells = harness.Bells();
  harness.PressKey(kKeyEraseEof);
  EXPECT_EQ(Em().StatusCode(), Em3270::kInhibitProtected);
  harness.PressKey(kKeyDeleteChar);
  EXPECT_EQ(harness.Bells(), bells + 2);
}

TEST_F(Shifting, FieldMarkAndDuplicate) {
  Record(kForm);
  harness.PressKey(kKeyFieldMark);
  EXPECT_EQ(CellChar(90), 0x1E);
  EXPECT_EQ(Cursor(), 91);
  harness.PressKey(kKeyDuplicate);
  EXPECT_EQ(CellChar(91), 0x1C);
  EXPECT_EQ(Cursor(), 85);
  harness.PressKey(kKeyUp);
  harness.PressKey(kKeyFieldMark);
  EXPECT_EQ(Em().StatusCode(), Em3270::kInhibitProtected);
}

TEST_F(Shifting, AdjustToInputPosition) {
  Record(kForm);
  // Cursor on the protected label's data: the next unprotected field.
  Em().CurrentPartition()->cursor = 2;
  EXPECT_EQ(Em().AdjustToInputPosition(2), 85);
  Em().CurrentPartition()->cursor = 90;
  EXPECT_EQ(Em().AdjustToInputPosition(90), 90);
  Record("F5 C3 C1 C2");
  Em().CurrentPartition()->cursor = 5;
  EXPECT_EQ(Em().AdjustToInputPosition(5), 5);
}

TEST_F(Shifting, ShiftCharAttributesMovesRecordsWithTheirCells) {
  Apply([](Term3270Settings& s) { s.ExtendedAttributes = true; });
  Record("F5 C3 28 42 F2 C1 28 42 F4 C2 C3");
  auto& records = Em().CurrentPartition()->charAttrs;
  ASSERT_FALSE(records.empty());
  const CharAttr red = records[0];
  const CharAttr green = records[1];
  Em().ShiftCharAttributes(0, 2, 1);
  EXPECT_EQ(records[0], CharAttr{});
  EXPECT_EQ(records[1], red);
  EXPECT_EQ(records[2], green);
  Em().ShiftCharAttributes(0, 3, -1);
  EXPECT_EQ(records[0], red);
  EXPECT_EQ(records[1], green);
  EXPECT_EQ(records[3], CharAttr{});
}

using FieldQueries = Keyboard;

TEST_F(FieldQueries, FieldAtPosition) {
  struct Values {
    int32_t row, column, dataRow, dataColumn, length;
    uint8_t colour2, colour1;
    uint32_t flags, protectedBit, numericBit;
  };
  const auto query = [&](int32_t row, int32_t column) {
    Values v{row, column, -1, -1, -1, 0, 0, 0, 9, 9};
    FieldAtPositionRecord record{&v.row,     &v.column,  &v.dataRow, &v.dataColumn,   &v.length,
                                 &v.colour2, &v.colour1, &v.flags,   &v.protectedBit, &v.numericBit};
    EXPECT_EQ(harness.Message(kEmMsgFieldAtPosition, 0, &record), 0);
    return v;
  };
  Record("F5 C3 C1 C2");
  Values v = query(5, 5);
  EXPECT_EQ(std::make_pair(v.row, v.column), std::make_pair(0, 0));
  EXPECT_EQ(std::make_pair(v.dataRow, v.dataColumn), std::make_pair(1, 1));
  EXPECT_EQ(v.length, 24 * 80);
  EXPECT_EQ(v.protectedBit, 0u);
  // The numeric, protected field at 100 (row 2, column 21 from 1); fields
  // are numeric with UseNumeric.
  Apply([](Term3270Settings& s) { s.UseNumeric = true; });
  Record("F5 C3 11 C1 D4 1D 40 11 C1 E4 1D F0");
  v = query(2, 30);
  EXPECT_EQ(std::make_pair(v.row, v.column), std::make_pair(2, 21));
  EXPECT_EQ(std::make_pair(v.dataRow, v.dataColumn), std::make_pair(2, 22));
  EXPECT_EQ(v.length, 1920 - 101 + 84);
  EXPECT_EQ(v.protectedBit, 1u);
  EXPECT_EQ(v.numericBit, 1u);
  // Outside the partition nothing changes.
  v = query(25, 1);
  EXPECT_EQ(v.dataRow, -1);
}

TEST_F(FieldQueries, HostCharacter) {
  uint16_t code = 0;
  EXPECT_EQ(harness.Message(kEmMsgHostCharacter, u'A', &code), 0);
  EXPECT_EQ(code, 0xC1);
}

}  // namespace
}  // namespace ql::ibm3270::test
