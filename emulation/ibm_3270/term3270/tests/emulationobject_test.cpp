// The emulation object: the terminal description for the comms module, the
// code tables for the kernel, the local print, the character maps, the
// terminal-type and field-flag texts, the type-ahead queue and the keys
// that reset.
#include <gtest/gtest.h>

#include <cstring>

#include "api/commsmessages.h"
#include "api/emulationmessages.h"
#include "framework/kernelerrors.h"
#include "term3270/term3270charmaps.h"
#include "term3270/term3270module.h"
#include "term3270session.h"
#include "text/utf16.h"

namespace ql::ibm3270 {

// Shown for the failed expectations of the description records.
void PrintTo(const TerminalInfoRecord& record, std::ostream* out) {
  *out << Utf16ToUtf8(std::u16string(record.names)) << " " << record.rows << "x" << record.columns << " mode "
       << record.kind << " size " << record.size;
}

namespace test {
namespace {

using EmulationObject = Term3270Test;

TEST_F(EmulationObject, TerminalDescriptionFillsWhatTheRecordLeavesEmpty) {
  struct Case {
    int32_t model;
    bool extended;
    const char16_t* name;
    int32_t rows;
    int32_t columns;
  };
  const Case cases[] = {
      {0, true, u"IBM-3278-2-E", 24, 80},
      {0, false, u"IBM-3278-2", 24, 80},
      {8, true, u"IBM-DYNAMIC", 62, 160},
      {2, true, u"IBM-3278-4-E", 43, 80},
      {9, true, u"FUJITSU-6680-00", 24, 80},
  };
  for (const Case& c : cases) {
    Apply([&](Term3270Settings& s) {
      s.Personality = c.model;
      s.ExtendedAttributes = c.extended;
    });
    TerminalInfoRecord record{};
    EXPECT_EQ(harness.Message(kEmMsgTerminalType, 0, &record), TE_OK);
    EXPECT_EQ(std::u16string(record.names), c.name) << c.model;
    EXPECT_EQ(record.names[std::char_traits<char16_t>::length(c.name) + 1], 0);
    EXPECT_EQ(record.rows, c.rows);
    EXPECT_EQ(record.columns, c.columns);
    EXPECT_EQ(record.kind, 2);
    EXPECT_EQ(record.size, 528);
  }
}

TEST_F(EmulationObject, TerminalDescriptionKeepsWhatTheRecordGives) {
  TerminalInfoRecord shortRecord{};
  shortRecord.size = 527;
  EXPECT_EQ(harness.Message(kEmMsgTerminalType, 0, &shortRecord), TE_OK);
  EXPECT_EQ(shortRecord.names[0], 0);
  EXPECT_EQ(shortRecord.rows, 0);
  EXPECT_EQ(shortRecord.size, 527);

  TerminalInfoRecord rowsOnly{};
  rowsOnly.rows = 30;
  harness.Message(kEmMsgTerminalType, 0, &rowsOnly);
  EXPECT_EQ(rowsOnly.rows, 30);
  EXPECT_EQ(rowsOnly.columns, 0);

  TerminalInfoRecord given{};
  std::memcpy(given.names, u"OTHER", sizeof u"OTHER");
  given.rows = 10;
  given.columns = 20;
  given.kind = 3;
  given.size = 600;
  harness.Message(kEmMsgTerminalType, 0, &given);
  EXPECT_EQ(std::u16string(given.names), u"OTHER");
  EXPECT_EQ(given.rows, 10);
  EXPECT_EQ(given.columns, 20);
  EXPECT_EQ(given.kind, 3);
  EXPECT_EQ(given.size, 528);
}

TEST_F(EmulationObject, KernelCodeTables) {
  EXPECT_EQ(harness.Message(kEmMsgKernelCodeTables, 0, nullptr), 190);
  KernelCodeTablesRecord record{};
  record.size = 57;
  EXPECT_EQ(harness.Message(kEmMsgKernelCodeTables, 0, &record), 410);
  EXPECT_TRUE(record.hostToAnsi == nullptr);

  record.size = sizeof record;
  ASSERT_EQ(harness.Message(kEmMsgKernelCodeTables, 0, &record), TE_OK);
  EXPECT_EQ(record.primaryCodePage, 37u);
  EXPECT_EQ(record.doubleByteEnabled, 0);
  EXPECT_EQ(record.japaneseCodePage, 0);
  EXPECT_TRUE(record.unicodeToHost == nullptr && record.hostToUnicode == nullptr && record.hostToPc == nullptr &&
              record.pcToHost == nullptr);
  const uint8_t* hostToAnsi = record.hostToAnsi;
  const uint8_t* ansiToHost = record.ansiToHost;
  ASSERT_TRUE(hostToAnsi && ansiToHost);
  EXPECT_EQ(hostToAnsi[0xC1], 'A');
  EXPECT_EQ(ansiToHost['A'], 0xC1);

  Apply([](Term3270Settings& s) {
    s.DBCSEnabled = true;
    s.DBCSPrimaryCodePage = 930;
  });
  ASSERT_EQ(harness.Message(kEmMsgKernelCodeTables, 0, &record), TE_OK);
  EXPECT_EQ(record.japaneseCodePage, 1);
  const uint16_t* hostToUnicode = record.hostToUnicode;
  const uint16_t* unicodeToHost = record.unicodeToHost;
  ASSERT_TRUE(hostToUnicode && unicodeToHost);
  EXPECT_EQ(hostToUnicode[0x4040], 0x3000);
  EXPECT_EQ(unicodeToHost[0x3000], 0x4040);
}

TEST_F(EmulationObject, PrintingTheScreenWritesEveryRowWithInvisibleCellsBlank) {
  Enter3270();
  // A non-display field holding "X", then visible "Y".
  Record("F5 C3 1D 4C E7 1D 60 E8");
  ASSERT_TRUE(Em().PrintVisibleScreen());
  const std::u16string printed = Utf8ToUtf16(harness.Printed());
  ASSERT_EQ(printed.size(), 24u * 82);
  for (size_t row = 0; row < 24; ++row) EXPECT_EQ(printed.substr(row * 82 + 80, 2), u"\r\n") << row;
  EXPECT_EQ(printed.substr(0, 4), u"   Y");
  EXPECT_EQ(harness.Kernel().printCloses, 1);
}

TEST_F(EmulationObject, AnUndefinedDoubleByteCodeShowsAMiddleDot) {
  Apply([](Term3270Settings& s) {
    s.DBCSEnabled = true;
    s.DBCSPrimaryCodePage = 930;
  });
  Enter3270();
  // 0x4040 is the ideographic space; 0x41 0xFE has no character.
  Record("F5 C3 0E 40 40 41 FE 0F");
  EXPECT_EQ(harness.Char(0, 1), 0x3000);
  EXPECT_EQ(harness.Char(0, 3), 0x30FB);
  EXPECT_EQ(harness.Char(0, 4), 0x30FB);
  EXPECT_EQ(harness.Attr(0, 4).flags & 0x80010000u, 0x80010000u);
}

TEST_F(EmulationObject, TheCharacterMaps) {
  const auto maps = Em().CharMaps();
  ASSERT_EQ(maps.size(), 4u);
  EXPECT_EQ(maps[0]->Name(), u"Standard character set");
  EXPECT_EQ(maps[1]->Name(), u"Graphics character set");
  EXPECT_EQ(maps[2]->Name(), u"ASCII to EBCDIC");
  EXPECT_EQ(maps[3]->Name(), u"EBCDIC to ASCII");
  const auto& toAscii = EbcdicToAscii();
  EXPECT_EQ(toAscii[0xC1], 0x41);
  EXPECT_EQ(toAscii[0x1C], 0x2A);
  EXPECT_EQ(toAscii[0x1E], 0x3B);
  EXPECT_EQ(toAscii[0x00], 0x20);
  EXPECT_EQ(toAscii[0x05], 0x109);
  EXPECT_EQ(toAscii[0x04], 0);
  const auto& toEbcdic = AsciiToEbcdic();
  EXPECT_EQ(toEbcdic[0x7C], 0x6A);
  EXPECT_EQ(toEbcdic[0xA6], 0x4F);
  EXPECT_EQ(toEbcdic['A'], 0xC1);
  EXPECT_EQ(toEbcdic[0x05], 0);
  EXPECT_EQ(toEbcdic[0xD7], 0);
  const auto& standard = StandardCharacterSet();
  EXPECT_EQ(standard[0x00], 0x20);
  EXPECT_EQ(standard[0x90], 0x20);
  EXPECT_EQ(standard['A'], 'A');
  EXPECT_EQ(standard[0xE9], 0xE9);
  const auto& graphics = GraphicsCharacterSet();
  EXPECT_EQ(graphics[0x00], 0);
  EXPECT_EQ(graphics[0x8F], 0x2192);
  EXPECT_EQ(graphics[0x43], 0x2500);
}

TEST_F(EmulationObject, TerminalTypeNameAndFieldFlagsText) {
  Apply([](Term3270Settings& s) { s.ExtendedAttributes = true; });
  EXPECT_EQ(std::u16string(Em().TerminalTypeName(0)), u"IBM-3278-2-E");
  Apply([](Term3270Settings& s) { s.Personality = kModelDynamic; });
  EXPECT_EQ(std::u16string(Em().TerminalTypeName(0)), u"IBM-3278-2");
  char text[120];
  EXPECT_EQ(Em3270::FieldFlagsText(0x2011, text, sizeof text), 3);
  EXPECT_STREQ(text, "Flag 0x00002011: X_PROTECTED, X_MDT, XAT_FIELD");
  EXPECT_EQ(Em3270::FieldFlagsText(0, text, sizeof text), 0);
  EXPECT_STREQ(text, "Flag 0x00000000: ");
  // Names that do not fit are left out.
  EXPECT_EQ(Em3270::FieldFlagsText(0x2011, text, 35), 1);
}

TEST_F(EmulationObject, TypeAheadReportsFullOnTheLastPush) {
  Apply([](Term3270Settings& s) {
    s.TypeAhead = true;
    s.TypeAheadSize = 3;
  });
  EXPECT_FALSE(Em().PushTypeAhead(u'a', 0));
  EXPECT_FALSE(Em().PushTypeAhead(u'b', 0));
  EXPECT_TRUE(Em().PushTypeAhead(u'c', 0));
  EXPECT_FALSE(Em().TypeAheadEmpty());
  Em().ResetKeyboardState();
  EXPECT_TRUE(Em().TypeAheadEmpty());
}

TEST_F(EmulationObject, ModuleNameAndNotify) {
  EXPECT_EQ(std::u16string(Em().ModuleName()), u"TERM3270");
  Enter3270();
  Record("F5 C3");
  harness.Kernel().sent.clear();
  Em().Notify(1);
  Em().Notify(3);
  EXPECT_FALSE(Em().OutputQueued());
}

TEST_F(EmulationObject, AttentionResetsAndAsksTheCommsModule) {
  Enter3270();
  Record("F2");
  ASSERT_EQ(Em().StatusCode(), kStatusSystemWait);
  EXPECT_TRUE(Em().AttentionKey());
  EXPECT_EQ(Em().StatusCode(), kStatusReady);
  EXPECT_TRUE(Em().AttentionKey());
}

TEST_F(EmulationObject, ResetClearsTheScreenOnlyWhenAskedTo) {
  Enter3270();
  Record("F5 C3 C1");
  Em().Reset(0, 0, 0);
  EXPECT_EQ(Row(0), "A");
  Apply([](Term3270Settings& s) { s.ResetClears = true; });
  Record("F5 C3 C1");
  Em().Reset(0, 0, 0);
  EXPECT_EQ(Row(0), "");
}

// A session stopped and started again has its screen back.
TEST_F(EmulationObject, StopAndStartAgain) {
  Em().Stop();
  EXPECT_EQ(Em().CurrentPartition(), nullptr);
  Em().Start();
  ASSERT_NE(Em().CurrentPartition(), nullptr);
  Enter3270();
  Record("F5 C3 C1");
  EXPECT_EQ(Row(0), "A");
}

TEST_F(EmulationObject, StartGivesTheKernelTheDisplayVocabulary) {
  const auto* record = reinterpret_cast<const DisplayPropertiesRecord*>(harness.Kernel().screenProperties[0]);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->valueA, 1);
  EXPECT_EQ(record->valueB, 0xF7);
  EXPECT_EQ(record->colourCount, 14);
  EXPECT_EQ(record->featureCount, 8);
  const auto* colours = static_cast<const DisplayEntryNameRecord*>(record->colourTable);
  EXPECT_EQ(colours[13].index, 15);
  EXPECT_EQ(std::u16string(colours[13].name), u"White");
  EXPECT_EQ(harness.Rows(), 25);
}

}  // namespace
}  // namespace test
}  // namespace ql::ibm3270
