// The module messages of the display as the kernel sends them (EmMessage):
// the cursor, the connection and session mode, the keyboard state, typed
// pastes with their undo, the screen copy's rows, the operator information
// area, host data injected for the file-transfer module, the field search
// and the handler table's answers.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>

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
      if (messages[i].first == kKernelMsgAppMessage54) notices.push_back(harness.Kernel().messageRecords[i]);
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
