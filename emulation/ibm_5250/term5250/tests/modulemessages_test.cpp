// The module messages: the terminal type and 5250 environment records the
// comms module asks for, the field queries, the cursor and keyboard state
// messages, the start-up response texts; and the error line's edges.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "api/emulationmessages.h"
#include "term5250/startupresponse.h"
#include "term5250session.h"

namespace ql::ibm5250::test {
namespace {

// Clear Unit, then Write To Display with control bytes that leave the keyboard unlocked. The
// trailing space lets a test append its orders as more hex text, so each screen starts empty.
constexpr const char* kClearAndWrite = "04 40 04 11 00 08 ";

class ModuleMessages : public Term5250Test {};

// The message works both ways: a zeroed record is filled with the current name and size, while one
// that arrives with a name keeps it.
TEST_F(ModuleMessages, ASetTerminalTypeIsKeptAndAShortRecordLeftAlone) {
  TerminalInfoRecord info{};
  info.size = sizeof info;
  harness.Message(kEmMsgTerminalType, 0, &info);
  EXPECT_EQ(std::u16string(info.names), u"IBM-5251-11");
  EXPECT_EQ(info.rows, 24);
  EXPECT_EQ(info.columns, 80);
  TerminalInfoRecord set{};
  set.size = sizeof set;
  std::u16string_view mine = u"IBM-3477-FC";
  std::copy(mine.begin(), mine.end(), set.names);
  harness.Message(kEmMsgTerminalType, 0, &set);
  EXPECT_EQ(std::u16string(set.names), u"IBM-3477-FC");
  TerminalInfoRecord shortRecord{};
  // A stated size of 500 is too small for the record, so the handler must write nothing, not even
  // the rows.
  shortRecord.size = 500;
  harness.Message(kEmMsgTerminalType, 0, &shortRecord);
  EXPECT_EQ(shortRecord.size, 500);
  EXPECT_EQ(shortRecord.names[0], 0);
  EXPECT_EQ(shortRecord.rows, 0);
}

// Code pages 939 and 930 are reported as 1027 and 290, while 100930 and 37 pass through as their
// own digits. Page 37 also leaves the keyboard text empty.
TEST_F(ModuleMessages, TheEnvironmentRecordByCodePage) {
  struct Case {
    int32_t codePage;
    const char* keyboard;
    const char* page;
    const char* characterSet;
  };
  const Case cases[] = {
      {939, "JKB", "1027", "1172"},
      {930, "JKB", "290", "1172"},
      {100930, "JKB", "100930", "1172"},
      {37, "", "37", "697"},
  };
  for (const Case& c : cases) {
    Apply([&](Term5250Settings& s) { s.DBCSPrimaryCodePage = c.codePage; });
    Info5250Record info{};
    info.size = sizeof info;
    // Preset to a nonzero value so that the 0 expected below proves the handler writes this
    // member.
    info.printer = 7;
    harness.Message(kEmMsg5250Info, 0, &info);
    EXPECT_EQ(info.size, 112);
    EXPECT_EQ(info.printer, 0);
    EXPECT_STREQ(info.texts[0], c.keyboard) << c.codePage;
    EXPECT_STREQ(info.texts[1], c.page) << c.codePage;
    EXPECT_STREQ(info.texts[2], c.characterSet) << c.codePage;
    EXPECT_STREQ(info.texts[3], "YES");
  }
}

TEST_F(ModuleMessages, FindFieldForwardFindsABypassField) {
  // An input field at row 2, a bypass field with attribute 0x24 at row 4.
  Record(std::string(kClearAndWrite) + "11 02 01 1D 40 00 24 00 05 11 04 01 1D 60 00 24 00 03");
  // Positions in these messages count from 1. The search starts inside the first field, which has
  // attribute 0x24 too, so finding row 4 shows that the current field is passed over. The
  // attribute byte is in column 1, so the reported column is 2, the first data position.
  int32_t row = 2, column = 3, foundRow = 0, foundColumn = 0;
  uint8_t attribute = 0x24;
  FindFieldRecord find{&row, &column, &foundRow, &foundColumn, &attribute, 0};
  harness.Message(kEmMsg3270FindField, 1, &find);
  EXPECT_EQ(foundRow, 4);
  EXPECT_EQ(foundColumn, 2);
  // No field with attribute 0x3F: the results stay -1.
  attribute = 0x3F;
  // The results still hold 4 and 2 from the first search, so -1 can only come from this call.
  harness.Message(kEmMsg3270FindField, 1, &find);
  EXPECT_EQ(foundRow, -1);
  EXPECT_EQ(foundColumn, -1);
}

TEST_F(ModuleMessages, FieldTextAndCursorAndKeyboardState) {
  Record(std::string(kClearAndWrite) + "11 02 01 1D 40 00 20 00 05 C1 C2 C3 11 04 01 1D 60 00 20 00 03");
  // Column 4 is the field's third character, yet the text returned starts at the field's
  // beginning. The null after ABC comes back as a blank, and all four places are filled without a
  // terminator.
  int32_t row = 2, column = 4;
  char16_t text[4] = {u'x', u'x', u'x', u'x'};
  FieldTextRecord query{};
  query.row = &row;
  query.column = &column;
  query.text = text;
  query.count = 4;
  harness.Message(kEmMsg3270FieldText, 0, &query);
  EXPECT_EQ(std::u16string(text, 4), u"ABC ");
  PositionPointersRecord point{&row, &column};
  // Row 2, column 4 counted from 1 is row 1, column 3 for the harness, which counts from 0.
  harness.Message(kEmMsg5250SetCursor, 0, &point);
  EXPECT_EQ(harness.Cursor(), std::make_pair(1, 3));
  // The record holds pointers, so changing the variable changes the next request. Row 30 is beyond
  // the 24 rows and the cursor stays put.
  row = 30;
  harness.Message(kEmMsg5250SetCursor, 0, &point);
  EXPECT_EQ(harness.Cursor(), std::make_pair(1, 3));
  int32_t state = -1;
  harness.Message(kEmMsg5250KeyboardState, 0, &state);
  EXPECT_EQ(state, 0);
  harness.Message(kEmMsg3270SetAwaitingReply, 1, nullptr);
  harness.Message(kEmMsg5250KeyboardState, 0, &state);
  EXPECT_EQ(state, 1);
  harness.Message(kEmMsg3270AwaitingReply, 0, &state);
  EXPECT_EQ(state, 1);
  // The awaiting flag is cleared first, so the state 2 read below comes from the connection state
  // message alone.
  harness.Message(kEmMsg3270SetAwaitingReply, 0, nullptr);
  harness.Message(kEmMsgConnectionState, 2, nullptr);
  harness.Message(kEmMsg5250KeyboardState, 0, &state);
  EXPECT_EQ(state, 2);
}

TEST(StartupResponse, TextsByCode) {
  EXPECT_EQ(StartupResponseText(u"8902"), u"Device not available");
  EXPECT_EQ(StartupResponseText(u"I904"), u"Source system at incompatible release");
  EXPECT_EQ(StartupResponseText(u"8999"), u"Unknown error code");
}

class ErrorLine : public Term5250Test {};

TEST_F(ErrorLine, TheRowAndTheEndOfTheText) {
  // No header yet (error row 0), then a header naming row 25: both write
  // the last row; an FF entry ends the text.
  for (const char* header : {"", "01 07 00 00 00 19 00 00 00"}) {
    RecordBytes(HexBytes(std::string(kClearAndWrite) + header));
    RecordBytes(HexBytes("04 21") + Ebcdic("HELLO") + HexBytes("FF") + Ebcdic("GONE") + HexBytes("04"));
    EXPECT_EQ(Row(23), "HELLO") << header;
    EXPECT_EQ(Em().InhibitStatus(), 11);
    // Host data waits while the error line shows; Reset asks for it again.
    EXPECT_FALSE(harness.Session().HostInputEnabled());
    // Reset also frees the session for the next pass, whose records would otherwise wait behind
    // this error line.
    harness.PressKey(43);
    EXPECT_TRUE(harness.Session().HostInputEnabled());
  }
}

TEST_F(ErrorLine, AnInsertCursorOffTheScreenIsIgnored) {
  Record(std::string(kClearAndWrite) + "11 02 01 1D 40 00 20 00 05");
  // The order 13 takes a row and a column counted from 1. Hex 28 is row 40, off the screen, so no
  // address is stored; 03 05 gives 2 * 80 + 4 = 164.
  RecordBytes(HexBytes("04 21 13 28 05") + Ebcdic("BAD") + HexBytes("04"));
  EXPECT_EQ(Em().Table().InsertCursorAddress(), PresentationTable::kNoAddress);
  RecordBytes(HexBytes("04 21 13 03 05") + Ebcdic("OK") + HexBytes("04"));
  EXPECT_EQ(Em().Table().InsertCursorAddress(), 2 * 80 + 4);
}

}  // namespace
}  // namespace ql::ibm5250::test
