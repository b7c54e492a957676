// The module around the control functions: a new session, the settings
// and their file, the character sets and the terminal type.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "api/emulationmessages.h"
#include "api/screenrecords.h"
#include "emulbase/emulsession.h"
#include "emulbase/tabstops.h"
#include "framework/kernelerrors.h"
#include "framework/propertydef.h"
#include "freedomharness.h"
#include "testing/temphome.h"

namespace ql::freedom::test {
namespace {

// Settings reach the terminal in three ways: by name through the property sets, by host sequences,
// and from a session file. The tests change them in one way and check the live state, such as the
// line mode, the width or the cells of the cleared screen. Load and Save work with the stored
// settings, Reset with the defaults, and a host control may change the live state without touching
// what is stored.
void SetProperty(FreedomHarness& f, const char16_t* name, int32_t value) {
  ASSERT_EQ(f.Session().PropertySets().SetValue(name, kPropInteger, &value), TE_OK);
}

// The value is passed by address, so its C++ type has to fit the property kind, here bool with
// kPropBoolean. A failed ASSERT_EQ returns from this helper only; the calling test goes on.
void SetFlag(FreedomHarness& f, const char16_t* name, bool value) {
  ASSERT_EQ(f.Session().PropertySets().SetValue(name, kPropBoolean, &value), TE_OK);
}

TEST(FreedomStart, ANewSession) {
  FreedomHarness f;
  DisplayPropertiesRecord properties;
  // The kernel keeps the record's address as an integer, so it is turned back into a pointer and
  // the record is copied out.
  std::memcpy(&properties, reinterpret_cast<const void*>(f.Kernel().screenProperties[0]), sizeof properties);
  EXPECT_EQ(properties.valueA, 0);
  EXPECT_EQ(properties.valueB, 147);
  EXPECT_EQ(properties.defaultAttribute.colour2, 7);
  EXPECT_EQ(properties.flag, 1);
  EXPECT_EQ(f.Rows(), 25);
  EXPECT_EQ(f.Columns(), 80);
  const FreeEx& terminal = f.Terminal();
  EXPECT_EQ(terminal.Modes().LineMode(), ModeFlags::kFullDuplex);
  EXPECT_EQ(terminal.Modes().SavedLineMode(), ModeFlags::kFullDuplex);
  EXPECT_EQ(terminal.Modes().TransferKind(), 1u);
  EXPECT_TRUE(terminal.Modes().Has(ModeFlags::kStatusShown));
  EXPECT_EQ(terminal.AutoScroll, TFreedomProperties::kScroll);
  EXPECT_EQ(f.Kernel().eventFlags[7], 1) << "the poll notification is on";
  TabStops& tabs = f.Session().Tabs();
  // Stops at every eighth column from 8 to 128 make 128 / 8 = 16, so the count rules out others.
  // They reach beyond column 80, as the page can be 132 wide.
  EXPECT_EQ(tabs.Count(), 16);
  for (int32_t column = 8; column <= 128; column += 8) EXPECT_TRUE(tabs.IsSet(column)) << column;
  EXPECT_FALSE(tabs.IsSet(0));
  EXPECT_EQ(terminal.SendDelimiter(0), (std::array<uint8_t, 2>{0x1C, 0}));
  EXPECT_EQ(terminal.SendDelimiter(3), (std::array<uint8_t, 2>{0x1B, '('}));
  EXPECT_EQ(terminal.ProtectedAttribute(), 0x10);
  EXPECT_EQ(std::string(f.Session().ModuleWord(), f.Session().ModuleWord() + 7), "FREEDOM");
}

TEST(FreedomSettings, DuplexHalfFromTheConfigurationAndFromTheHost) {
  FreedomHarness f;
  // The new value acts at once, without a reset or a reload.
  SetProperty(f, u"Duplex", TFreedomProperties::kHalf);
  EXPECT_EQ(f.Terminal().Modes().LineMode(), ModeFlags::kHalfDuplex);
  FreedomHarness g;
  g.Feed("\x1b" "aoc");
  EXPECT_EQ(g.Terminal().Modes().LineMode(), ModeFlags::kHalfDuplex);
  EXPECT_EQ(g.Terminal().Duplex, TFreedomProperties::kHalf);
  FreedomHarness h;
  // The x breaks the sequence that ESC a began. ESC, a and x vanish together, and normal text
  // starts again with y.
  h.Feed("\x1b" "ax" "y");
  EXPECT_EQ(h.Text(0), "y") << "ESC a alone is not a control in normal operation: the broken sequence is dropped";
  EXPECT_EQ(h.Terminal().Modes().LineMode(), ModeFlags::kFullDuplex);
}

TEST(FreedomSettings, BackgroundFillsTheApplyStepButNotEscStar) {
  FreedomHarness f;
  SetFlag(f, u"Background", true);
  // Cells are read with Char because Text shows NUL and blank alike, and that difference is what
  // counts here.
  EXPECT_EQ(f.Char(0, 0), u' ') << "applying the settings clears to spaces";
  EXPECT_EQ(f.Char(23, 79), u' ');
  f.Feed("ab\x1b*");
  EXPECT_EQ(f.Char(0, 0), u'\0') << "ESC * clears to NUL";
  // ESC a o c applies the settings again, so with Background still on the NUL cells become blanks.
  f.Feed("\x1b" "aoc");
  EXPECT_EQ(f.Char(5, 5), u' ');
  f.Session().Reset(0, 0, 0);
  EXPECT_FALSE(f.Terminal().Background) << "a reset returns Background to off";
  EXPECT_EQ(f.Char(5, 5), u'\0');
}

// Table 1 has no patterns; nothing selects it, and were it current every
// control would be dropped and text shown.
TEST(FreedomTables, TheUnusedTableRecognisesNothing) {
  FreedomHarness f;
  f.Session().SelectSequenceTable(1);
  ASSERT_EQ(f.Session().CurrentSequenceTable(), 1);
  // The ESC is dropped and "G4" stays as text, so the attribute does not change. The BEL is
  // dropped without a ring, and 0xE3 still goes through the character set.
  f.Feed("\x1bG4ab\x07\xe3");
  EXPECT_EQ(f.Text(0), "G4ab\u03A0");
  EXPECT_EQ(f.Bells(), 0);
  EXPECT_EQ(f.Terminal().NormalAttribute(), 0);
}

TEST(FreedomCharSets, AsciiAndGraphics) {
  FreedomHarness f;
  // 0x7F takes no cell, so the three bytes move the cursor only to column 2.
  f.Feed("\x9c\x7f\xe3");
  EXPECT_EQ(f.Char(0, 0), u'\u00AC');
  EXPECT_EQ(f.Char(0, 1), u'\u03A0') << "DEL is nothing";
  EXPECT_EQ(f.Terminal().CursorColumn(), 2);
  // In the graphics set 0x4A is a vertical line and 0x6B a blank, which still takes up a cell: the
  // cursor goes from 2 to 4.
  f.Feed("\x1b$\x4a\x6b");
  EXPECT_EQ(f.Char(0, 2), u'\u2502');
  EXPECT_EQ(f.Char(0, 3), u' ');
  EXPECT_EQ(f.Terminal().CursorColumn(), 4);
  f.Poll();
  EXPECT_NE(f.StatusRow().find("GRPH"), std::string::npos);
  // ESC % returns to the ASCII set, where the same 0x4A is "J".
  f.Feed("\x1b%\x4a");
  EXPECT_EQ(f.Char(0, 4), u'J');
}

TEST(FreedomTerminalType, EmptyPrefilledAndShortRecords) {
  FreedomHarness f;
  TerminalInfoRecord record{};
  EXPECT_EQ(f.Message(kEmMsgTerminalType, 0, &record), TE_OK);
  // The field holds two names, each ended by a NUL. The length of 24 is given because a string
  // built from the pointer alone would stop at the first NUL.
  EXPECT_EQ(std::u16string(record.names, 24), std::u16string(u"freedom100\0FREEDOM-100\0\0", 24));
  EXPECT_EQ(record.rows, 25);
  EXPECT_EQ(record.columns, 80);
  EXPECT_EQ(record.kind, 1);
  EXPECT_EQ(record.size, 528);
  TerminalInfoRecord prefilled{};
  // 12 bytes are the six UTF-16 units of "vt100" and its NUL.
  std::memcpy(prefilled.names, u"vt100\0", 12);
  prefilled.rows = 24;
  // Only what is empty gets filled in: the zero columns become 80, while the name, the 24 rows and
  // the kind are kept.
  prefilled.columns = 0;
  prefilled.kind = 3;
  EXPECT_EQ(f.Message(kEmMsgTerminalType, 0, &prefilled), TE_OK);
  EXPECT_EQ(std::u16string(prefilled.names), u"vt100");
  EXPECT_EQ(prefilled.rows, 24);
  EXPECT_EQ(prefilled.columns, 80);
  EXPECT_EQ(prefilled.kind, 3);
  TerminalInfoRecord shortRecord{};
  // One byte less than the full 528 is enough for the record to be left as it was, though the
  // answer is still TE_OK.
  shortRecord.size = 527;
  EXPECT_EQ(f.Message(kEmMsgTerminalType, 0, &shortRecord), TE_OK);
  EXPECT_EQ(shortRecord.names[0], 0);
  EXPECT_EQ(shortRecord.rows, 0);
}

class FreedomFileTest : public ql::testing::TempHomeTest {};

TEST_F(FreedomFileTest, ASaveAfterAResetWritesTheLoadedSettings) {
  Home().WriteFile("session.qlc", "[Freedom]\r\nWidth=132\r\nAutoScroll=1\r\nLocalEdit=1\r\nDuplex=1\r\n");
  FreedomHarness f;
  f.Session().Load(Home().WidePath("session.qlc").c_str(), 0, 0);
  EXPECT_EQ(f.Columns(), 132);
  EXPECT_EQ(f.Terminal().Modes().LineMode(), ModeFlags::kHalfDuplex);
  EXPECT_TRUE(f.Terminal().LocalEdit);
  f.Session().Reset(0, 0, 0);
  // These controls change the live state after the reset: auto scroll, insert mode on and local
  // edit off. None of it may reach the file.
  f.Feed("\x1bH\x1bq\x1bl");
  EXPECT_EQ(f.Terminal().Width, 80) << "the reset put the defaults into force";
  EXPECT_TRUE(f.Terminal().InsertMode);
  // Save writes the values that Load brought in, so Width=132 is stored although the terminal is
  // at 80 columns.
  f.Session().Save(Home().WidePath("session.qlc").c_str());
  const std::string saved = ql::testing::TempHome::ReadFile(Home().Path("session.qlc"));
  EXPECT_NE(saved.find("Width=132"), std::string::npos) << saved;
  EXPECT_NE(saved.find("AutoScroll=1"), std::string::npos) << saved;
  EXPECT_NE(saved.find("LocalEdit=1"), std::string::npos) << saved;
  EXPECT_NE(saved.find("Duplex=1"), std::string::npos) << saved;
  EXPECT_EQ(saved.find("InsertMode=1"), std::string::npos) << saved;
  // Writing the loaded values must not put them back into force.
  EXPECT_EQ(f.Terminal().Width, 80) << "the live state stays";
  EXPECT_TRUE(f.Terminal().InsertMode);
  EXPECT_FALSE(f.Session().HasChanged());
}

TEST_F(FreedomFileTest, AStoredWidthOtherThan80Or132Gives80) {
  Home().WriteFile("session.qlc", "[Freedom]\r\nWidth=100\r\n");
  FreedomHarness f;
  // Only 80 and 132 are taken as widths; the stored 100 becomes 80 both on the screen and in the
  // setting.
  f.Session().Load(Home().WidePath("session.qlc").c_str(), 0, 0);
  EXPECT_EQ(f.Columns(), 80);
  EXPECT_EQ(f.Terminal().Width, 80);
}

}  // namespace
}  // namespace ql::freedom::test
