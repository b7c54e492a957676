// The module messages of the display as the kernel sends them (EmMessage):
// the cursor, the connection and session mode, the keyboard state, typed
// pastes with their undo, the screen copy's rows, the operator information
// area, host data injected for the file-transfer module, the field search
// and the handler table's answers.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "api/commsmessages.h"
#include "api/emulationmessages.h"
#include "api/kernelmessages.h"
#include "framework/kernelerrors.h"
#include "term3270session.h"

namespace ql::ibm3270::test {
namespace {

constexpr int32_t kKeyEnter = 2;

class ModuleMessages : public Term3270Test {
 protected:
  void SetUp() override { Enter3270(); }
  // The SBA order to a position, as hex.
  std::string Sba(int32_t position) {
    const auto bytes = Em().EncodeBufferAddress(position);
    char text[16];
    std::snprintf(text, sizeof text, " 11 %02X %02X ", bytes[0], bytes[1]);
    return text;
  }
  uint16_t CellChar(int32_t position) { return Em().CurrentPartition()->Character(position); }
  std::u16string Text(int32_t position, int32_t count) {
    std::u16string text;
    for (int32_t i = 0; i < count; ++i) text += Em().DisplayCharacterOf(CellChar(position + i));
    return text;
  }
  int32_t Paste(std::u16string_view text) {
    return harness.Message(kEmMsg3270Paste, text.size(), const_cast<char16_t*>(text.data()));
  }
  int32_t IntMessage(uint32_t id, WPARAM argument = 0) {
    int32_t value = -1;
    EXPECT_EQ(harness.Message(id, argument, &value), TE_OK);
    return value;
  }
  // Kernel message 132 with its record argument, in order.
  std::vector<LPARAM> UndoNotices() {
    std::vector<LPARAM> notices;
    const auto& messages = harness.Kernel().messages;
    for (size_t i = 0; i < messages.size(); ++i) {
      if (messages[i].first == kKernelMsgUndoAvailable) notices.push_back(harness.Kernel().messageRecords[i]);
    }
    return notices;
  }
};

TEST_F(ModuleMessages, CursorPositionRecordIsChecked) {
  Record("F5 C3" + Sba(85) + "13");
  CoordinateRecord record{20, 0, 0, 0, 0, 0};
  EXPECT_EQ(harness.Message(kEmMsgGetCursor, 0, &record), 20);
  EXPECT_EQ(record.row1, 0);
  record.size = sizeof record;
  EXPECT_EQ(harness.Message(kEmMsgGetCursor, 0, &record), TE_OK);
  EXPECT_EQ(record.row1, 2);
  EXPECT_EQ(record.col1, 6);
  // The kernel's cursor request, from 1; outside the screen nothing moves.
  const int32_t row = 3, column = 10, far = 99;
  EmSetCursorRequest request{&row, &column};
  EXPECT_EQ(harness.Message(kEmMsgSetCursor, 0, &request), TE_OK);
  EXPECT_EQ(Em().CursorAddress(), 169);
  request.row = &far;
  EXPECT_EQ(harness.Message(kEmMsgSetCursor, 0, &request), TE_OK);
  EXPECT_EQ(Em().CursorAddress(), 169);
}

TEST_F(ModuleMessages, SessionModeFollowsConnectionModeAndBind) {
  EXPECT_EQ(IntMessage(kEmMsg3270SessionMode), 0);
  EXPECT_EQ(harness.Message(kEmMsgConnectionState, 1, nullptr), TE_OK);
  Packet(HexBytes("40 03"), 3);
  EXPECT_EQ(IntMessage(kEmMsg3270SessionMode), 3) << "NVT";
  Enter3270();
  EXPECT_EQ(IntMessage(kEmMsg3270SessionMode), 2);
  Record("FF 05 00 00");
  EXPECT_EQ(IntMessage(kEmMsg3270SessionMode), 1) << "bound";
  EXPECT_EQ(harness.Message(kEmMsgConnectionState, 0, nullptr), TE_OK);
  EXPECT_EQ(IntMessage(kEmMsg3270SessionMode), 0);
  EXPECT_EQ(Em().StreamMode(), Em3270::kStreamNvt);
}

TEST_F(ModuleMessages, KeyboardStateWhileAReplyIsAwaited) {
  Record("F5 C3" + Sba(84) + "1D 40 13");
  EXPECT_EQ(IntMessage(kEmMsgKeyboardState), 0);
  EXPECT_EQ(IntMessage(kEmMsg3270AwaitingReply), 0);
  harness.PressKey(kKeyEnter);
  EXPECT_EQ(IntMessage(kEmMsgKeyboardState), 1);
  EXPECT_EQ(IntMessage(kEmMsg3270AwaitingReply), 1);
  Record("F1 02");
  EXPECT_EQ(IntMessage(kEmMsgKeyboardState), 0);
  EXPECT_EQ(IntMessage(kEmMsg3270AwaitingReply), 0);
}

TEST_F(ModuleMessages, APasteFollowsItsLinesAndLeavesTheCursor) {
  Record("F5 C3" + Sba(169) + "13");
  EXPECT_EQ(Paste(u"ab\ncd"), TE_OK);
  EXPECT_EQ(Text(169, 2), u"ab");
  EXPECT_EQ(Text(249, 2), u"cd");
  EXPECT_EQ(Em().CursorAddress(), 169);
  EXPECT_TRUE(Em().UndoAvailable());
  EXPECT_EQ(UndoNotices(), std::vector<LPARAM>{1});
  // Paste-undo: the cells as before.
  EXPECT_EQ(harness.Message(kEmMsgPasteUndo, 0, nullptr), TE_OK);
  EXPECT_EQ(CellChar(169), 0);
  EXPECT_EQ(CellChar(249), 0);
  EXPECT_FALSE(Em().UndoAvailable());
}

// The private clipboard format is another program's block: its text ends
// at 0xFFFF, or at the block's end when the terminator is missing, and
// nothing beyond the block is read.
TEST_F(ModuleMessages, APrivatePasteEndsAtItsTerminatorOrAtTheEndOfItsBlock) {
  Record("F5 C3" + Sba(169) + "13");
  struct Case {
    std::vector<uint16_t> block;
    std::u16string typed;
  };
  const Case cases[] = {
      {{u'a', u'b', 0xFFFF, u'z'}, u"ab"},
      {{u'c', u'd', u'e'}, u"cde"},
  };
  for (const Case& c : cases) {
    // A block of its own on the heap, so that a read past it is caught.
    const auto block = std::make_unique<uint16_t[]>(c.block.size());
    std::copy(c.block.begin(), c.block.end(), block.get());
    PastePrivateRecord record;
    record.size = c.block.size() * sizeof(uint16_t);
    record.data = block.get();
    EXPECT_EQ(harness.Message(kEmMsg3270PastePrivate, 0, &record), TE_OK);
    EXPECT_EQ(Text(169, static_cast<int32_t>(c.typed.size())), c.typed);
  }
}

TEST_F(ModuleMessages, APasteStopsAtAProtectedField) {
  // An unprotected field from 85, a protected one from 165: the second line
  // of the paste starts in it.
  Record("F5 C3" + Sba(84) + "1D 40" + Sba(164) + "1D 60" + Sba(85) + "13");
  EXPECT_EQ(Paste(u"ab\ncd\nef"), TE_OK);
  EXPECT_EQ(Text(85, 2), u"ab");
  EXPECT_EQ(CellChar(165), 0);
  EXPECT_EQ(CellChar(245), 0);
  EXPECT_EQ(Em().StatusCode(), Em3270::kInhibitProtected);
  EXPECT_EQ(Em().CursorAddress(), 85);
}

TEST_F(ModuleMessages, AHostPacketDiscardsTheUndoCopy) {
  Record("F5 C3" + Sba(169) + "13");
  Paste(u"xy");
  Record("F1 C2");
  EXPECT_FALSE(Em().UndoAvailable());
  EXPECT_EQ(UndoNotices(), (std::vector<LPARAM>{1, 0}));
  EXPECT_EQ(harness.Message(kEmMsgPasteUndo, 0, nullptr), TE_OK);
  EXPECT_EQ(Text(169, 2), u"xy");
  // So does a key.
  Paste(u"z");
  harness.PressKey(9);
  EXPECT_FALSE(Em().UndoAvailable());
}

TEST_F(ModuleMessages, ScreenCopyLeavesOutTheStatusRow) {
  ScreenCopyRecord record{sizeof(ScreenCopyRecord), 0, -1, -1, {}};
  EXPECT_EQ(harness.Message(kEmMsgScreenCopy, 0, &record), TE_OK);
  EXPECT_EQ(record.topRows, 0);
  EXPECT_EQ(record.bottomRows, 1);
  record.size = 12;
  EXPECT_EQ(harness.Message(kEmMsgScreenCopy, 0, &record), 20);
}

TEST_F(ModuleMessages, UnlistedIdsOfTheRangeGoOnToTheBase) {
  EXPECT_EQ(Em().Message(0x20F5, 0, nullptr), TE_UNKNOWN_MSG);
  EXPECT_NE(harness.Message(0x20F5, 0, nullptr), TE_UNKNOWN_MSG) << "the base answers it";
  char16_t description[40] = {};
  EXPECT_EQ(harness.Message(kEmMsg3270Description, 9, description), TE_OK);
  EXPECT_EQ(std::u16string(description), u"TERM3270");
  uint16_t type = 0;
  EXPECT_EQ(harness.Message(kEmMsg3270SessionType, 0, &type), TE_OK);
  EXPECT_EQ(type, 0x44);
}

TEST_F(ModuleMessages, TheOperatorAreaImage) {
  std::array<uint8_t, 110> image{};
  image.fill(0x55);
  StatusMessageRecord record{sizeof(StatusMessageRecord), 2, 1, reinterpret_cast<uint64_t>(image.data()), 0, 103};
  Record("F5 C3" + Sba(84) + "1D 40 13");
  ASSERT_EQ(harness.Message(kEmMsgGetStatusMessage, 0, &record), TE_OK);
  EXPECT_EQ(image[0], 0x31);
  EXPECT_EQ(image[1], 0xB2);
  EXPECT_EQ(image[2], 0xCD);
  EXPECT_EQ(image[3], 0xCF);
  EXPECT_EQ(image[9], 0xF6);
  EXPECT_EQ(image[80], 0xF6);
  EXPECT_EQ(image[81], 0);
  EXPECT_EQ(image[102], 0);
  EXPECT_EQ(image[103], 0x55) << "nothing beyond the image";
  harness.PressKey(kKeyEnter);
  ASSERT_EQ(harness.Message(kEmMsgGetStatusMessage, 0, &record), TE_OK);
  EXPECT_EQ(image[9], 0xC6);
  record.value3 = 102;
  EXPECT_EQ(harness.Message(kEmMsgGetStatusMessage, 0, &record), 10);
  record.value3 = 103;
  record.zero = 0;
  EXPECT_EQ(harness.Message(kEmMsgGetStatusMessage, 0, &record), 10);
}

TEST_F(ModuleMessages, InjectedHostDataRepliesToTheFileTransferModule) {
  Record("F5 C3 C1 C2");
  harness.Kernel().sent.clear();
  const std::u16string readBuffer = {0xF2};
  EXPECT_EQ(harness.Message(kEmMsg3270InjectHostData, readBuffer.size(), const_cast<char16_t*>(readBuffer.data())),
            TE_OK);
  EXPECT_EQ(harness.Sent(), "");
  ASSERT_EQ(harness.Kernel().transferMessages.size(), 1u);
  EXPECT_EQ(harness.Kernel().transferMessages[0].first, 0x3001u);
  EXPECT_GT(harness.Kernel().transferMessages[0].second, 3u);
  EXPECT_FALSE(Em().LocalReply());
  // The host's own read is answered to the host.
  Record("F2");
  EXPECT_NE(harness.Sent(), "");
}

TEST_F(ModuleMessages, FindFieldSearchesByAttribute) {
  // Unprotected at 84, protected at 100, unprotected numeric at 120.
  Record("F5 C3" + Sba(84) + "1D 40" + Sba(100) + "1D 60" + Sba(120) + "1D 50");
  struct Case {
    int32_t row, column;
    uint8_t attribute;
    int32_t exact;
    WPARAM direction;
    int32_t foundRow, foundColumn;
  };
  const Case cases[] = {
      {1, 1, 0x50, 1, 1, 2, 42},   // the numeric field, forward
      {2, 42, 0x40, 1, 0, 2, 6},   // backward from the numeric field to the first
      {1, 1, 0x60, 1, 1, 2, 22},   // the protected field
      {1, 1, 0x01, 1, 1, -1, -1},  // no such attribute
      {30, 1, 0x40, 0, 1, -1, -1}, // outside the screen
  };
  for (const Case& c : cases) {
    int32_t foundRow = 0, foundColumn = 0;
    FindFieldRecord record{&c.row, &c.column, &foundRow, &foundColumn, &c.attribute, c.exact};
    EXPECT_EQ(harness.Message(kEmMsg3270FindField, c.direction, &record), TE_OK);
    EXPECT_EQ(foundRow, c.foundRow) << c.row << "," << c.column << " " << int(c.attribute);
    EXPECT_EQ(foundColumn, c.foundColumn) << c.row << "," << c.column << " " << int(c.attribute);
  }
}

TEST_F(ModuleMessages, TheKeyAfterNoticeNextKeyTellsTheCommsModule) {
  Record("F5 C3" + Sba(169) + "13");
  harness.Type(u"a");
  EXPECT_TRUE(harness.Kernel().commsMessages.empty());
  EXPECT_EQ(harness.Message(kEmMsg3270NoticeNextKey, 0, nullptr), TE_OK);
  EXPECT_TRUE(harness.Kernel().commsMessages.empty()) << "sent with the key, not before";
  harness.Type(u"bc");
  using Sent = std::vector<std::pair<uint32_t, WPARAM>>;
  EXPECT_EQ(harness.Kernel().commsMessages, (Sent{{kCmMsgKeyPressed, 0}})) << "once, for the first key";
  EXPECT_EQ(Text(169, 3), u"abc");
}

// An unprotected field at 84 holding "HELLO", a protected one at 100
// holding "PROT" up to the end of the screen.
class FieldReads : public ModuleMessages {
 protected:
  void SetUp() override {
    ModuleMessages::SetUp();
    Packet(HexBytes("F5 C3" + Sba(84) + "1D 40") + Ebcdic("HELLO") + HexBytes(Sba(100) + "1D 60") + Ebcdic("PROT") +
               HexBytes(Sba(3) + "13"),
           2);
  }
};

TEST_F(FieldReads, FieldFlagsAreTheFieldAttributesWord) {
  const Partition& partition = *Em().CurrentPartition();
  struct Case {
    int32_t row, column;
    int32_t attributeAddress;  // -1: nothing stored
  };
  const Case cases[] = {
      {2, 7, 84},    // in the unprotected field
      {2, 5, 84},    // on its attribute
      {2, 22, 100},  // in the protected field
      {1, 1, 100},   // before the first attribute: the last field, wrapping
      {30, 1, -1},   // outside the screen
      {1, 0, -1},
  };
  for (const Case& c : cases) {
    uint16_t flags = 0xFFFF;
    FieldFlagsRecord record{&c.row, &c.column, {}, &flags};
    EXPECT_EQ(harness.Message(kEmMsg3270FieldFlags, 0, &record), TE_OK);
    const uint16_t expected = c.attributeAddress < 0 ? 0xFFFF : partition.Word0(c.attributeAddress);
    EXPECT_EQ(flags, expected) << c.row << "," << c.column;
  }
  const int32_t row = 2, protectedColumn = 22;
  uint16_t flags = 0;
  FieldFlagsRecord record{&row, &protectedColumn, {}, &flags};
  harness.Message(kEmMsg3270FieldFlags, 0, &record);
  EXPECT_EQ(flags & 0xA0, 0xA0) << "a protected field attribute";
  // An unformatted screen has no fields: nothing is stored.
  Record("F5 C3");
  flags = 0xFFFF;
  harness.Message(kEmMsg3270FieldFlags, 0, &record);
  EXPECT_EQ(flags, 0xFFFF);
}

TEST_F(FieldReads, FieldTextInTheDisplayCharacterSet) {
  struct Case {
    int32_t row, column, count;
    std::u16string text;  // the buffer afterwards, up to its 0
  };
  const Case cases[] = {
      {2, 8, 40, u"HELLO          "},   // from the field's first cell up to the next attribute, nulls as blanks
      {2, 5, 40, u"HELLO          "},   // on the attribute: the field after it
      {2, 8, 3, u"HEL#"},               // cut at the count, no end mark written
      {2, 30, 1999, u"PROT" + std::u16string(1920 - 105, u' ')},  // up to the last cell
      {1, 2, 90, std::u16string(84, u' ')},  // no attribute before it: from the first cell
      {25, 1, 40, u"#"},                // outside the screen: nothing written
  };
  for (const Case& c : cases) {
    std::u16string buffer(2000, u'#');
    buffer.back() = 0;
    const int32_t cursor = Em().CursorAddress();
    const int32_t address = Em().BufferAddress();
    FieldTextRecord record{&c.row, &c.column, {}, buffer.data(), c.count};
    EXPECT_EQ(harness.Message(kEmMsg3270FieldText, 0, &record), TE_OK);
    buffer.resize(std::min(buffer.find(u'\0'), buffer.find(u'#') + 1));
    EXPECT_EQ(buffer, c.text) << c.row << "," << c.column;
    EXPECT_EQ(Em().CursorAddress(), cursor);
    EXPECT_EQ(Em().BufferAddress(), address);
  }
}

TEST_F(FieldReads, ReadersOfTheCursorsField) {
  Em().MoveCursorTo(87);
  std::array<uint16_t, 8> codes{};
  FieldText text = Em().ReadFieldText(codes);
  EXPECT_EQ(text.start, 85);
  EXPECT_EQ(text.count, 8u);
  EXPECT_EQ(codes[0], 0xC8) << "H";
  EXPECT_EQ(codes[5], 0x40) << "a null read as a blank";
  std::array<char16_t, 3> shown{};
  text = Em().ReadFieldDisplayText(shown);
  EXPECT_EQ(std::u16string(shown.data(), text.count), u"HEL");
  std::array<CellAttr, 8> attributes{};
  const CellAttr base{0, 1, 2};
  text = Em().ReadFieldTextWithAttributes(codes, std::span(attributes).first(2), base);
  EXPECT_EQ(text.count, 2u);
  EXPECT_EQ(attributes[0], base) << "no character attributes set";
  // The cursor on the attribute reads the field after it.
  Em().MoveCursorTo(100);
  text = Em().ReadFieldText(codes);
  EXPECT_EQ(text.start, 101);
  EXPECT_EQ(codes[3], 0xE3) << "T";
  // Before the first attribute the walk starts at address 0.
  Em().MoveCursorTo(10);
  EXPECT_EQ(Em().ReadFieldText(codes).start, 0);

  // Characters other than null from an address on.
  std::array<uint16_t, 300> collected{};
  EXPECT_EQ(Em().CollectCharacters(84, std::span(collected).first(7)), 7u);
  EXPECT_EQ(collected[5], 0xD7) << "the nulls and the attribute's null character skipped: P";
  EXPECT_EQ(Em().CollectCharacters(1900, collected), 0u);

  // Single cells round the cursor.
  Em().SetCharAt(86, 0xC1);
  EXPECT_EQ(Em().CharAt(86), 0xC1);
  EXPECT_EQ(Em().CharAt(-1), 0);
  Em().MoveCursorTo(99);
  EXPECT_EQ(Em().NextCellAttribute(), Em().CurrentPartition()->Word0(100));
  Em().MoveCursorTo(98);
  EXPECT_EQ(Em().NextCellAttribute(), 0);
  EXPECT_FALSE(Em().CursorAtLastCell());
  EXPECT_EQ(Em().CursorRowColumn().row, 2);
  EXPECT_EQ(Em().CursorRowColumn().column, 19);
  Em().MoveCursorTo(1919);
  EXPECT_TRUE(Em().CursorAtLastCell());
  EXPECT_EQ(Em().CursorRowColumn().row, 24);
  EXPECT_EQ(Em().CursorRowColumn().column, 80);
}

TEST_F(ModuleMessages, InputMethodCharactersAreTypedInDoubleByteSessions) {
  Record("F5 C3" + Sba(169) + "13");
  InputMethodCharacterRecord record{0, u'A', 0, 2};
  const int32_t bells = harness.Bells();
  EXPECT_EQ(harness.Message(kEmMsgTypedCharacter, 0, &record), TE_OK);
  EXPECT_EQ(harness.Bells(), bells + 1) << "no input method without double-byte support";
  EXPECT_EQ(CellChar(169), 0);
  Apply([](Term3270Settings& s) {
    s.DBCSEnabled = true;
    s.DBCSPrimaryCodePage = 939;
  });
  record.kind = 1;
  EXPECT_EQ(harness.Message(kEmMsgTypedCharacter, 0, &record), TE_OK);
  EXPECT_EQ(CellChar(169), 0) << "only kind 2 is a result character";
  record.kind = 2;
  EXPECT_EQ(harness.Message(kEmMsgTypedCharacter, 0, &record), TE_OK);
  EXPECT_EQ(CellChar(169), 0xC1);
  EXPECT_EQ(Em().CursorAddress(), 170);
}

TEST_F(ModuleMessages, TheInputMethodStateSoundsTheAlarmOnlyWhenAnInputMethodIsUsedWithoutDoubleBytes) {
  const int32_t bells = harness.Bells();
  InputMethodRecord noInputMethod{1, 0, u' ', {}};
  EXPECT_EQ(harness.Message(kEmMsgInputMethod, 0, &noInputMethod), TE_OK);
  EXPECT_EQ(harness.Bells(), bells) << "an input language without an input method";
  InputMethodRecord japanese{1, 2, u' ', {}};
  EXPECT_EQ(harness.Message(kEmMsgInputMethod, 0, &japanese), TE_OK);
  EXPECT_EQ(harness.Bells(), bells + 1);
  InputMethodRecord hiragana{2, 2, u'H', {}};
  EXPECT_EQ(harness.Message(kEmMsgInputMethod, 0, &hiragana), TE_OK);
  EXPECT_EQ(harness.Bells(), bells + 2);
}

TEST_F(ModuleMessages, JapaneseCodePagesAskForTheFontMapping) {
  Apply([](Term3270Settings& s) { s.DBCSPrimaryCodePage = 939; });
  EXPECT_EQ(harness.Kernel().properties[u"JapaneseFontMapping"], u"true");
  Apply([](Term3270Settings& s) { s.MapBackslashToYen = false; });
  EXPECT_EQ(harness.Kernel().properties[u"JapaneseFontMapping"], u"false");
  Apply([](Term3270Settings& s) {
    s.MapBackslashToYen = true;
    s.DBCSPrimaryCodePage = 273;
  });
  EXPECT_EQ(harness.Kernel().properties[u"JapaneseFontMapping"], u"false");
}

}  // namespace
}  // namespace ql::ibm3270::test
