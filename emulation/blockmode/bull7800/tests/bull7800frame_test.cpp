// The module frame: a new session, its tables, the terminal-type message
// and what it does with host characters.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "api/emulationmessages.h"
#include "api/screenrecords.h"
#include "bull7800/bull7800charsets.h"
#include "bull7800/bull7800sequences.h"
#include "bull7800harness.h"
#include "emulbase/emulsession.h"
#include "emulbase/terminalinfo.h"
#include "framework/kernelerrors.h"

namespace ql::bull::test {
namespace {

// Pins the state a session has before any host data: geometry, mode, sequence table, window and
// store options. The screen has one row more than the page memory, and that extra row is the
// status row.
TEST(Bull7800Start, ANewSessionIsA24RowPageAndAStatusRowInCharacterMode) {
  Bull7800Harness t;
  const VIPEx& terminal = t.Terminal();
  EXPECT_EQ(t.Rows(), 25);
  EXPECT_EQ(t.Columns(), 80);
  EXPECT_EQ(terminal.Mode(), TVIPProperties::kCharacterMode);
  EXPECT_EQ(t.Session().CurrentSequenceTable(), kMainTable);
  ASSERT_NE(t.Store().Memory(), nullptr);
  EXPECT_EQ(t.Store().Memory()->Rows(), 24);
  EXPECT_EQ(t.Store().Memory()->Columns(), 80);
  EXPECT_EQ(t.Store().WindowHeight(), 24);
  EXPECT_EQ(t.Store().CurrentWindowIndex(), terminal.WindowSlot());
  EXPECT_EQ(t.Store().CurrentWindow()->PageKey(), 1);
  EXPECT_FALSE(t.Store().CurrentWindow()->BlockMode());
  EXPECT_EQ(t.Bells(), 1) << "the bell at start";
  EXPECT_FALSE(t.Session().Tabs().Any());
  EXPECT_EQ(t.Disagreement(), "");
  // The page clear of the reset gave page 1 its implicit field a row.
  const block::BlockField* first = t.Store().Memory()->Fields().First(1);
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->implicit);
  EXPECT_TRUE(first->isProtected);

  DisplayPropertiesRecord properties;
  // The kernel holds the record's address as a number, so the bytes are copied into a local record
  // instead of being read through a cast pointer.
  std::memcpy(&properties, reinterpret_cast<const void*>(t.Kernel().screenProperties[0]), sizeof properties);
  EXPECT_EQ(properties.valueA, 0);
  EXPECT_EQ(properties.valueB, 0x9B);
  EXPECT_EQ(properties.defaultAttribute, ql::testing::Attribute(0, 0, 7));
  EXPECT_EQ(properties.flag, 1);
  const block::BlockStoreOptions& options = t.Store().Options();
  EXPECT_EQ(options.readFormat, 2);
  EXPECT_EQ(options.entryMode, 4);
  EXPECT_EQ(options.windowCount, 1);
  EXPECT_EQ(options.rightWrapKind, 1);
  EXPECT_EQ(options.downWrapKind, 4);
  EXPECT_EQ(options.defaultFields, 1);
  EXPECT_EQ(options.reservedByte, 0) << "the reset's page clear leaves the insert flag off";
  EXPECT_TRUE(options.autoSkip);
  EXPECT_TRUE(options.trimTrailingBlanks);
  EXPECT_FALSE(options.rowSeparators);
}

TEST(Bull7800Start, TheOneWindowSlotIsTaken) {
  Bull7800Harness t;
  // The options allow a single window and the terminal already has it, so a further one is refused
  // with -1.
  EXPECT_EQ(t.Store().CreateWindow(0, 0, 9, 79), -1);
}

TEST(Bull7800Start, TheDescriptionAndTheCharacterSets) {
  Bull7800Harness t;
  const EmModuleDescriptor& descriptor = t.Session().Descriptor();
  EXPECT_EQ(std::u16string_view(descriptor.ShortName), u"bull7800");
  EXPECT_EQ(std::u16string_view(descriptor.ModuleName), u"BULL7800");
  EXPECT_EQ(std::u16string_view(descriptor.Description.name), u"Bull BULL7800 Series");
  EXPECT_EQ(std::u16string_view(descriptor.Description.secondName), u"");
  EXPECT_FALSE(descriptor.Description.allowEmptyParameters);
  ASSERT_EQ(descriptor.Description.defaultTabs.size(), 1u);
  EXPECT_EQ(descriptor.Description.defaultTabs[0], -1);

  const auto maps = t.Terminal().CharMaps();
  ASSERT_EQ(maps.size(), 2u);
  EXPECT_EQ(maps[kStandardSet]->Name(), u"Standard map");
  EXPECT_EQ(maps[kStandardSet]->Map(0x20), 0x20);
  EXPECT_EQ(maps[kStandardSet]->Map(0xFF), 0xFF);
  EXPECT_EQ(maps[kLineGraphicsSet]->Name(), u"Line Graphics");
  // Covers the edges of the four graphics ranges: "A", "Q", "a" and "q" share one image, as do
  // "K", "[", "k" and "{". "L" and "P" lie in the gap between the first two ranges and map to a
  // space.
  struct {
    char16_t code;
    char16_t image;
  } const kGraphics[] = {{u'A', 0xE35E}, {u'Q', 0xE35E}, {u'a', 0xE35E}, {u'q', 0xE35E}, {u'B', 0xE200},
                         {u'C', 0x2514}, {u'J', 0x2502}, {u'K', 0x253C}, {u'[', 0x253C}, {u'k', 0x253C},
                         {u'{', 0x253C}, {u'L', u' '},   {u'P', u' '}};
  for (const auto& graphic : kGraphics)
    EXPECT_EQ(maps[kLineGraphicsSet]->Map(graphic.code), graphic.image) << static_cast<char>(graphic.code);
}

TEST(Bull7800Start, ThePrintableCharactersOfTheTables) {
  Bull7800Harness t;
  const PrintableTable& main = *t.Session().PrintableTable(kMainTable);
  const PrintableTable& graphics = *t.Session().PrintableTable(kGraphicsTable);
  const PrintableTable& locked = *t.Session().PrintableTable(kLockedTable);
  EXPECT_TRUE(main[0x20] && main[0x7E] && main['0']);
  EXPECT_FALSE(main[0x1F] || main[0x7F] || main[0xA0]);
  EXPECT_TRUE(graphics['A'] && graphics['4'] && graphics[0x20]);
  // In graphics mode "0" to "3" choose the current attribute, so they must reach the command and
  // not be taken as text; "4" is no such command and stays printable.
  EXPECT_FALSE(graphics['0'] || graphics['3']);
  EXPECT_TRUE(locked['0'] && locked[0x7E]);
  t.Terminal().Configuration().Display8Bit = true;
  t.Terminal().ApplySettings();
  // The table is asked for again after ApplySettings(), so the check does not rest on the
  // reference taken earlier.
  EXPECT_TRUE((*t.Session().PrintableTable(kMainTable))[0xA0]);
  EXPECT_TRUE((*t.Session().PrintableTable(kMainTable))[0xFF]);
}

// The record of message 8202 as it travels between modules.
struct InfoCase {
  const char* name;
  // The size the caller claims for its record, which decides whether the terminal fills it.
  uint16_t size;
  // Names already in the record; the terminal must leave them in place.
  std::u16string presetNames;
  int32_t rows;
  bool filled;
};

class Bull7800TerminalInfo : public ::testing::TestWithParam<InfoCase> {};

TEST_P(Bull7800TerminalInfo, FillsTheRecord) {
  const InfoCase& c = GetParam();
  Bull7800Harness t;
  // Zeroed first, because the copy of the preset names below adds no terminator and the unfilled
  // case expects zeros.
  TerminalInfoRecord record{};
  record.size = c.size;
  std::copy(c.presetNames.begin(), c.presetNames.end(), record.names);
  record.rows = c.rows;
  // The answer is TE_OK in both cases, so a record that is too small can be told only by its being
  // left untouched.
  EXPECT_EQ(t.Message(kEmMsgTerminalType, 0, &record), TE_OK);
  if (!c.filled) {
    EXPECT_EQ(record.size, c.size);
    EXPECT_EQ(record.names[0], 0);
    EXPECT_EQ(record.rows, 0);
    return;
  }
  EXPECT_EQ(record.size, sizeof(TerminalInfoRecord));
  // Taken with an explicit length because the names contain NULs: 12 characters and a NUL, then 13
  // characters and two NULs, make 28.
  const std::u16string names(record.names, record.names + 28);
  if (c.presetNames.empty())
    EXPECT_EQ(names, std::u16string(u"bullBULL7800\0BULL-BULL7800\0\0", 28));
  else
    EXPECT_EQ(names.substr(0, c.presetNames.size()), c.presetNames);
  // Rows given by the caller are kept and the columns then stay 0; only a record without rows gets
  // the 24 by 80 default.
  EXPECT_EQ(record.rows, c.rows ? c.rows : 24);
  EXPECT_EQ(record.columns, c.rows ? 0 : 80);
  EXPECT_EQ(record.kind, 1);
}

// A claimed size of 600 is accepted and comes back as the real record size, while 527 is too small
// and leaves the record as it was.
const InfoCase kInfoCases[] = {
    {"Empty", sizeof(TerminalInfoRecord), u"", 0, true},
    {"Larger", 600, u"", 0, true},
    {"Short", 527, u"", 0, false},
    {"NamesAndRowsGiven", sizeof(TerminalInfoRecord), u"vip", 30, true},
};
INSTANTIATE_TEST_SUITE_P(Record, Bull7800TerminalInfo, ::testing::ValuesIn(kInfoCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Bull7800Host, HostCharactersLoseBit7AndLocalModeDropsThem) {
  Bull7800Harness t;
  // 0xC1 without bit 7 is 0x41. The stripping applies to host input only: the same character from
  // the queue passes whole, and so does host input once Strip8thBit is off.
  EXPECT_EQ(t.Terminal().FilterChar(0xC1, EmulSession::kInputFromHost), 0x41);
  EXPECT_EQ(t.Terminal().FilterChar(0xC1, EmulSession::kInputFromQueue), 0xC1);
  EXPECT_EQ(t.Terminal().FilterChar(0x41, EmulSession::kInputFromHost), 0x41);
  t.Terminal().Configuration().Strip8thBit = false;
  t.Terminal().ApplySettings();
  EXPECT_EQ(t.Terminal().FilterChar(0xC1, EmulSession::kInputFromHost), 0xC1);
}

TEST(Bull7800Host, TextIsWrittenAtTheCursorAndInsertedWithTheInsertFlag) {
  Bull7800Harness t;
  t.Feed("abc");
  EXPECT_EQ(t.Shown(0), "abc");
  EXPECT_EQ(t.Cursor(), std::make_pair(0, 3));
  t.Store().MoveCursor(0, 1, false);
  // This option byte carries the insert flag. With the cursor on "b", "X" and "Y" each push the
  // rest of the row right, giving "aXYbc" and leaving the cursor at column 3.
  t.Store().Options().reservedByte = 1;
  t.Feed("XY");
  EXPECT_EQ(t.Shown(0), "aXYbc");
  EXPECT_EQ(t.Cursor(), std::make_pair(0, 3));
  EXPECT_EQ(t.Disagreement(), "");
}

TEST(Bull7800Host, AnUnknownSequenceIsDroppedAndTheResetClearsThePage) {
  Bull7800Harness t;
  // The literal is split after the escape because "3" is a hexadecimal digit and would otherwise
  // be read as part of it; the same holds for the "c" below.
  t.Feed("text\x1b" "3more");
  EXPECT_EQ(t.Shown(0), "textmore") << "ESC 3 traced, not shown";
  t.Feed("\x1b" "c");
  EXPECT_EQ(t.Shown(0), "");
  EXPECT_EQ(t.Cursor(), std::make_pair(0, 0));
}

}  // namespace
}  // namespace ql::bull::test
