// The printer's module messages: terminal type, capabilities, family
// text, and clicks on the status screen's key boxes.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "api/emulationmessages.h"
#include "prt3287session.h"

namespace ql::ibm3270::test {
namespace {

TEST(ModuleMessages, TerminalTypeFillsAWholeRecordAndLeavesAShortOneAlone) {
  PrinterSession s;
  TerminalInfoRecord info;
  EXPECT_EQ(s.harness.Message(kEmMsgTerminalType, 0, &info), 0);
  EXPECT_EQ(std::u16string(info.names), u"IBM-3287-1");
  EXPECT_EQ(info.rows, 100);
  EXPECT_EQ(info.columns, 132);
  EXPECT_EQ(info.kind, 2);
  EXPECT_EQ(info.size, sizeof(TerminalInfoRecord));

  TerminalInfoRecord shortRecord;
  shortRecord.size = 300;
  TerminalInfoRecord before = shortRecord;
  s.harness.Message(kEmMsgTerminalType, 0, &shortRecord);
  EXPECT_EQ(std::memcmp(&shortRecord, &before, sizeof before), 0);
}

TEST(ModuleMessages, CapabilitiesSetBothFlagsFromTwelveBytes) {
  struct Case {
    uint16_t size;
    int32_t flags;
    uint16_t sizeAfter;
  };
  for (const Case c : {Case{11, 0, 11}, Case{12, 1, 12}, Case{40, 1, 24}}) {
    SCOPED_TRACE(c.size);
    PrinterSession s;
    Printer3270Record record{};
    record.size = c.size;
    s.harness.Message(kEmMsg3270Printer, 0, &record);
    EXPECT_EQ(record.printer, c.flags);
    EXPECT_EQ(record.request, c.flags);
    EXPECT_EQ(record.size, c.sizeAfter);
  }
}

TEST(ModuleMessages, FamilyTextIsCutToTheCapacity) {
  PrinterSession s;
  char16_t buffer[128] = {};
  s.harness.Message(kEmMsg3270Description, 128, buffer);
  EXPECT_EQ(std::u16string(buffer), u"TERM3270 Emulations");
  s.harness.Message(kEmMsg3270Description, 9, buffer);
  EXPECT_EQ(std::u16string(buffer), u"TERM3270");
  EXPECT_EQ(s.harness.Message(kEmMsg3270Nothing, 0, nullptr), 0);
}

TEST(ModuleMessages, ClicksOnTheKeyBoxesPressAKeyAndTheGapsDoNot) {
  struct Case {
    int32_t row;
    int32_t column;
    WPARAM kind;
    bool pressed;
  };
  const Case cases[] = {
      {10, 8, 9, false}, {10, 9, 9, true}, {9, 0, 9, true},   {9, 52, 9, true},
      {9, 53, 9, false}, {8, 9, 9, false}, {11, 9, 9, false}, {10, 9, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.row) + "," + std::to_string(c.column));
    PrinterSession s;
    const auto position = static_cast<uintptr_t>(c.column) << 16 | static_cast<uintptr_t>(c.row);
    s.harness.Message(kEmMsg3287StatusClick, c.kind, reinterpret_cast<void*>(position));
    EXPECT_EQ(s.harness.Session().LastKeyFlags() == 2, c.pressed);
  }
}

}  // namespace
}  // namespace ql::ibm3270::test
