/*
 * Checks the list of host code pages and the translation tables the engine builds from it, between
 * host codes, Unicode, PC bytes and Shift-JIS. LoadCodePage is tested for the single-byte maps,
 * BuildCodePageTables for the alternate code page and the Japanese double-byte characters.
 * Settings such as the primary code page are put in place before either call, because the results
 * depend on them. In the Unicode and host tables a zero entry means that there is no mapping.
 */
#include <gtest/gtest.h>

#include "ibm3270/codepagerecords.h"
#include "testengine.h"

namespace ql::ibm3270::test {
namespace {

TEST(CodePageRecords, ListEveryHostCodePageWithItsIdentifiers) {
  struct Expected {
    int32_t hostCodePage, windowsCodePage, gcsgid;
  };
  // The rows are compared by index, so their order must be that of CodePageRecords; a new record
  // needs a row at the same place.
  const Expected expected[] = {
      {37, 37, 697},         {273, 20273, 697},   {277, 20277, 697},   {278, 20278, 697},   {280, 20280, 697},
      {284, 20284, 697},     {285, 20285, 697},   {297, 20297, 697},   {420, 20420, 1461},  {423, 20423, 218},
      {424, 20424, 1356},    {500, 500, 697},     {833, 20833, 1173},  {870, 870, 959},     {871, 871, 697},
      {875, 875, 1514},      {880, 20880, 960},   {924, 20924, 1353},  {930, 930, 1172},    {100930, 930, 1172},
      {932, 932, 322},       {939, 939, 1172},    {100939, 939, 1172}, {1025, 21025, 1150}, {1026, 1026, 1152},
      {1047, 1047, 697},     {1140, 1140, 695},   {1141, 1141, 695},   {1142, 1142, 695},   {1143, 1143, 695},
      {1144, 1144, 695},     {1145, 1145, 695},   {1146, 1146, 695},   {1147, 1147, 695},   {1148, 1148, 695},
      {1149, 1149, 695},     {1155, 1155, 1378},
  };
  const auto records = CodePageRecords();
  // The sizes must agree before the loop, which indexes the expected rows by the number of
  // records.
  ASSERT_EQ(records.size(), std::size(expected));
  for (size_t i = 0; i < records.size(); ++i) {
    EXPECT_EQ(records[i].hostCodePage, expected[i].hostCodePage);
    EXPECT_EQ(records[i].windowsCodePage, expected[i].windowsCodePage) << expected[i].hostCodePage;
    EXPECT_EQ(records[i].gcsgid, expected[i].gcsgid) << expected[i].hostCodePage;
    ASSERT_NE(records[i].table, nullptr) << expected[i].hostCodePage;
    // Compares addresses: the lookup has to return the entry of the list itself, not an equal
    // copy.
    EXPECT_EQ(FindCodePageRecord(expected[i].hostCodePage), &records[i]);
  }
  // Several records may share one table: 932 uses that of 930, and 100939 that of 939.
  EXPECT_EQ(FindCodePageRecord(932)->table, FindCodePageRecord(930)->table);
  EXPECT_EQ(FindCodePageRecord(100939)->table, FindCodePageRecord(939)->table);
  EXPECT_EQ(FindCodePageRecord(12345), nullptr);
}

// After loading a code page, host → Unicode → host is the identity on
// every byte that has a character.
TEST(LoadCodePage, EveryRecordRoundTripsEachMappedByte) {
  EngineSession session;
  Engine& engine = session.Engine();
  for (const auto& record : CodePageRecords()) {
    // Set before loading, because the engine reports a GCSGID only when the loaded code page is
    // the primary one.
    engine.Settings().primaryCodePage = record.hostCodePage;
    engine.LoadCodePage(record.hostCodePage);
    EXPECT_EQ(engine.Gcsgid(), record.gcsgid);
    const CodeTables& tables = *engine.Tables();
    int mapped = 0;
    for (int host = 0; host < 256; ++host) {
      const uint16_t character = tables.hostToUnicode[host];
      if (!character) continue;
      ++mapped;
      // This also proves that no two bytes of a code page stand for the same character, since the
      // reverse table can hold only one of them.
      ASSERT_EQ(tables.unicodeToHost[character], host) << record.hostCodePage << " byte " << host;
      ASSERT_EQ(character, (*record.table->toUnicode)[host]);
    }
    // Unmapped bytes are skipped above, so an empty table would pass without this floor.
    EXPECT_GT(mapped, 180) << record.hostCodePage;
    for (int host = 0; host < 256; ++host) {
      const uint8_t pc = engine.HostToPc()[host];
      // A '?' stands in for characters that have no PC byte, and those cannot be traced back. Only
      // the host byte that really is a question mark is checked then: in 37 that is 0x6F, while
      // 0xFF also shows '?' and is skipped.
      if (pc != '?' || tables.hostToUnicode[host] == u'?') {
        ASSERT_EQ(engine.PcToHost()[pc], host) << record.hostCodePage << " byte " << host;
      }
    }
  }
}

TEST(LoadCodePage, SpotValuesOf37) {
  EngineSession session;
  Engine& engine = session.Engine();
  engine.LoadCodePage(37);
  const CodeTables& tables = *engine.Tables();
  EXPECT_EQ(tables.hostToUnicode[0x04], 0x009C);
  EXPECT_EQ(tables.hostToUnicode[0x41], 0x00A0);
  EXPECT_EQ(tables.hostToUnicode[0xC1], u'A');
  EXPECT_EQ(tables.hostToUnicode[0xF0], u'0');
  EXPECT_EQ(tables.unicodeToHost[u'A'], 0xC1);
  EXPECT_EQ(engine.HostToPc()[0xC1], 'A');
  EXPECT_EQ(engine.HostToPc()[0xFF], '?');
  EXPECT_EQ(engine.PcToHost()['?'], 0x6F);
}

// Switching code pages leaves no character of the old one behind.
TEST(LoadCodePage, ReplacesTheSingleByteCharactersOfTheLastCodePage) {
  EngineSession session;
  Engine& engine = session.Engine();
  engine.LoadCodePage(37);
  engine.LoadCodePage(1025);
  const CodeTables& tables = *engine.Tables();
  // Page 1025 has no ä, so an entry here could only be left over from 37. The letter A is in both
  // pages and must survive the switch.
  EXPECT_EQ(tables.unicodeToHost[0x00E4], 0);  // ä of 37
  EXPECT_EQ(tables.hostToUnicode[0xC1], u'A');
  EXPECT_EQ(tables.unicodeToHost[u'A'], 0xC1);
  const uint16_t cyrillicA = tables.unicodeToHost[0x0410];
  // Zero would mean that the letter is not mapped, and the next check would then look up the wrong
  // entry.
  ASSERT_NE(cyrillicA, 0);
  EXPECT_EQ(tables.hostToUnicode[cyrillicA], 0x0410);
}

TEST(LoadCodePage, AnUnknownCodePageLeavesTheDefaultMaps) {
  EngineSession session;
  Engine& engine = session.Engine();
  engine.LoadCodePage(1140);
  const auto unicode = engine.Tables()->hostToUnicode;
  EXPECT_EQ(engine.HostToPc()[0x9F], 0x80);
  // For a page that is not in the list the two kinds of table part ways: the Unicode table stays
  // that of 1140, while the PC byte maps go back to their defaults. Host 0x9F shows it, changing
  // from 0x80 to 0xA4.
  engine.LoadCodePage(4711);
  EXPECT_EQ(engine.Tables()->hostToUnicode, unicode);
  EXPECT_EQ(engine.HostToPc()[0x9F], 0xA4);  // code page 37 against ISO 8859-1
  EXPECT_EQ(engine.HostToPc()[0xFF], 0x9F);
  EXPECT_EQ(engine.PcToHost()[0x9F], 0xFF);
}

TEST(LoadCodePage, TheGcsgidIsTheOneOfThePrimaryCodePage) {
  EngineSession session;
  Engine& engine = session.Engine();
  engine.Settings().primaryCodePage = 870;
  engine.LoadCodePage(37);
  // Page 37 is loaded while 870 is primary, so no GCSGID is reported.
  EXPECT_EQ(engine.Gcsgid(), 0);
  engine.LoadCodePage(870);
  EXPECT_EQ(engine.Gcsgid(), 959);
}

// A primary code page and the alternate that must be chosen for it, with 0 for none.
struct AlternateCase {
  int32_t primary;
  int32_t alternate;
};

TEST(BuildCodePageTables, NamesTheAlternateCodePage) {
  // 930 and 932 share the alternate 100930. An alternate such as 100939 has none of its own.
  const AlternateCase cases[] = {{930, 100930}, {932, 100930}, {939, 100939}, {37, 0}, {100939, 0}};
  for (const auto& c : cases) {
    EngineSession session;
    session.Engine().Settings().primaryCodePage = c.primary;
    session.Engine().BuildCodePageTables();
    EXPECT_EQ(session.Engine().AlternateCodePage(), c.alternate) << c.primary;
  }
}

TEST(BuildCodePageTables, BuildsTheJapaneseDoubleByteCharactersWhenActive) {
  EngineSession session;
  Engine& engine = session.Engine();
  engine.Settings().doubleByteEnabled = true;
  engine.Settings().primaryCodePage = 930;
  // The double-byte tables follow the current code page, which must be set before the build, as
  // well as the enabling setting.
  engine.SetCurrentCodePage(930);
  engine.BuildCodePageTables();
  const CodeTables& tables = *engine.Tables();
  EXPECT_EQ(tables.hostToUnicode[0x4040], 0x3000);
  EXPECT_EQ(tables.hostToUnicode[0x4344], 0x3001);
  EXPECT_EQ(tables.unicodeToHost[0x3001], 0x4344);
  EXPECT_EQ(tables.hostToShiftJis[0x4344], 0x8141);
  EXPECT_EQ(tables.shiftJisToHost[0x8141], 0x4344);
  // Host codes without a Shift-JIS character must not claim entry 0 of the reverse table.
  EXPECT_EQ(tables.shiftJisToHost[0], 0);
  EXPECT_EQ(tables.hostToUnicode[0x81], 0xFF71);  // the single-byte katakana of 930
  EXPECT_EQ(engine.Gcsgid(), 1172);
  // Not for a code page without double-byte characters, nor in the printer.
  engine.SetCurrentCodePage(37);
  engine.BuildCodePageTables();
  EXPECT_EQ(engine.Tables()->hostToUnicode[0x4040], 0);
  // The printer gets the setting and a Japanese page but still builds single bytes only. Host 0x81
  // is the letter a in 939, where 930 has a katakana.
  EngineSession printer(PrinterDescriptor());
  printer.Engine().Settings().doubleByteEnabled = true;
  printer.Engine().SetCurrentCodePage(939);
  printer.Engine().BuildCodePageTables();
  EXPECT_EQ(printer.Engine().Tables()->hostToUnicode[0x4040], 0);
  EXPECT_EQ(printer.Engine().Tables()->hostToUnicode[0x81], u'a');
}

}  // namespace
}  // namespace ql::ibm3270::test
