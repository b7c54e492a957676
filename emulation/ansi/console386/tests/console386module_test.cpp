// The module around the sequences: start, resets and sizes, the settings
// and their file, the character sets from a character-map file, the
// keyboard lock and the terminal-type answer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "api/displaymessages.h"
#include "api/emulationmessages.h"
#include "api/screenrecords.h"
#include "console386/console386tables.h"
#include "console386harness.h"
#include "framework/kernelerrors.h"
#include "framework/moduledefs.h"
#include "framework/propertydef.h"
#include "testing/temphome.h"
#include "text/utf16.h"

namespace ql::console386::test {
namespace {

// Reads a property as hosts of the module do, through the property sets, so derived ones such as
// SizeMode get computed. The value starts at -7, which no test expects, and a failed read
// therefore also shows up in the caller's comparison. The check is an EXPECT because an ASSERT
// cannot be used in a function that returns a value.
int32_t IntProperty(Console386Harness& console, const char16_t* name) {
  int32_t value = -7;
  uint64_t size = sizeof value;
  EXPECT_EQ(console.Session().PropertySets().GetValue(name, kPropInteger, &value, &size), TE_OK)
      << Utf16ToUtf8(name);
  return value;
}

// Writes through the property sets rather than to the member, so a write takes effect the way a
// settings dialog's would: SizeMode switches the screen at once. The ASSERT leaves this helper on
// failure but not the calling test, which goes on with the old value.
void SetProperty(Console386Harness& console, const char16_t* name, int32_t value) {
  ASSERT_EQ(console.Session().PropertySets().SetValue(name, kPropInteger, &value), TE_OK);
}

// Boolean counterpart of SetProperty. The pointer handed over is to a one-byte bool, so the type
// constant has to be kPropBoolean; an integer read from that address would reach past the
// variable.
void SetFlag(Console386Harness& console, const char16_t* name, bool value) {
  ASSERT_EQ(console.Session().PropertySets().SetValue(name, kPropBoolean, &value), TE_OK);
}

// ---- start and resets -------------------------------------------------------------

TEST(Console386Start, HandsTheWindowItsPropertiesAndTheSize) {
  // Constructing the harness already starts the session, which is why the records can be examined
  // without any further call.
  Console386Harness console;
  DisplayPropertiesRecord properties;
  // The kernel double keeps the record's address as a number. Copying the bytes into a local gives
  // the checks below an ordinary object to read.
  std::memcpy(&properties, reinterpret_cast<const void*>(console.Kernel().screenProperties[0]), sizeof properties);
  EXPECT_EQ(properties.valueA, 1);
  EXPECT_EQ(properties.valueB, 0);
  EXPECT_EQ(properties.colourCount, 0);
  EXPECT_EQ(properties.featureCount, 0);
  EXPECT_TRUE(properties.defaultAttribute == Attribute(0, 0, 7));
  EXPECT_EQ(properties.flag, 1);
  const auto& messages = console.KernelMessages();
  // The list of messages and the list of their records run in parallel, so the position found here
  // is the index into messageRecords. The ASSERT that follows must stay in front of that lookup,
  // since end() would index past the list.
  const auto size = std::find(messages.begin(), messages.end(), std::make_pair(kDispMsgTerminalSize, WPARAM{0}));
  ASSERT_NE(size, messages.end());
  // Columns are in the high word and rows in the low one: 80 columns and 25 rows give 80 * 65536 +
  // 25 = 5242905.
  EXPECT_EQ(console.Kernel().messageRecords[static_cast<size_t>(size - messages.begin())], LPARAM{(80 << 16) | 25});
  EXPECT_EQ(console.Rows(), 25);
  EXPECT_EQ(console.Columns(), 80);
  EXPECT_EQ(console.Terminal().Attribute(), Console386::kNormalAttribute);
  EXPECT_EQ(console.Sent(), "") << "nothing is sent on connecting";
  EXPECT_FALSE(console.Session().HasChanged());
}

TEST(Console386Reset, SetDefaultsResetsTheTerminalAndKeepsTheSettings) {
  Console386Harness console;
  SetProperty(console, u"ANSIMode", 2);
  SetFlag(console, u"ClearScreenOnCursorHome", true);
  SetProperty(console, u"CustomHeight", 30);
  SetFlag(console, u"AutoWrap", false);
  // Disturbs one piece of state per sequence: bright, cursor position, keyboard lock, 132 columns,
  // glyph mode with its printer, the selected normal foreground and the wrap mode. The checks
  // after SetDefaults look for them one by one, so a state added here needs its own check there.
  console.Feed("text\x1b[1m\x1b[5;5H\x1b[2h\x1b[3h\x1b[11m\x1b[=3F\x1b[7h");
  console.Session().SetDefaults(0, 0, 0);
  EXPECT_EQ(console.Rows(), 25);
  EXPECT_EQ(console.Columns(), 80);
  EXPECT_EQ(console.Line(0), "");
  EXPECT_EQ(console.Cursor(), std::make_pair(0, 0));
  EXPECT_EQ(console.Terminal().Attribute(), Console386::kNormalAttribute);
  EXPECT_FALSE(console.Terminal().KeyboardLocked());
  EXPECT_FALSE(console.Terminal().GlyphMode());
  EXPECT_FALSE(console.Terminal().PrinterOpen());
  EXPECT_FALSE(console.Terminal().WrapsToNextLine()) << "wrap mode from AutoWrap again";
  // Colours selected with ESC [ = 3 F show up at the next rendition, not at once. The attribute
  // check above would pass even if the selection had survived the reset; this second look after
  // ESC [ 0 m would then give 3 instead of 7 as the foreground.
  console.Feed("\x1b[0m");
  EXPECT_EQ(console.Terminal().Attribute(), Console386::kNormalAttribute) << "the colours are the defaults again";
  // From here on the settings written at the top are checked: the reset puts back what the host
  // changed and leaves the configured values alone.
  EXPECT_EQ(console.Terminal().ANSIMode, 2);
  EXPECT_TRUE(console.Terminal().ClearScreenOnCursorHome);
  EXPECT_EQ(console.Terminal().CustomHeight, 30);
  EXPECT_FALSE(console.Terminal().AutoWrap);
  EXPECT_FALSE(console.Session().HasChanged());
}

TEST(Console386Reset, ClearScreenClearsInTheNormalAttribute) {
  Console386Harness console;
  // Leaves text, an underline and a cursor away from home, so that the three effects of the
  // session's ClearScreen can be told from a screen that was blank to begin with.
  console.Feed("abc\x1b[4m\x1b[3;3H");
  console.Session().ClearScreen(0, 0, 0);
  EXPECT_EQ(console.Line(0), "");
  EXPECT_EQ(console.Cursor(), std::make_pair(0, 0));
  EXPECT_EQ(console.Terminal().Attribute(), Console386::kNormalAttribute);
  EXPECT_EQ(console.Terminal().Renditions(), 0u);
}

TEST(Console386Reset, TheHostsClearScreenIsNoReset) {
  Console386Harness console;
  // The literal is split before "cx" because c is a hex digit and would be taken into the escape.
  // ESC c clears and homes, which puts the x in the first cell, while the lock and the underline
  // set before it remain. That is the difference from ClearScreen above, which drops the underline
  // too.
  console.Feed("\x1b[4m\x1b[2h\x1b" "cx");
  EXPECT_EQ(console.Line(0), "x");
  EXPECT_TRUE(console.Terminal().KeyboardLocked());
  EXPECT_EQ(console.Terminal().Renditions(), kCellUnderline);
}

// ---- sizes ------------------------------------------------------------------------

TEST(Console386Size, SizeModeIsDerived) {
  {
    // The blocks give each case its own console, because this one needs a SizeMode that has not
    // been written before it is read.
    Console386Harness console;
    console.Feed("\x1b[3h");
    EXPECT_EQ(IntProperty(console, u"SizeMode"), TEmuConsole386Properties::kSize132x24)
        << "never written, at 132 columns";
    EXPECT_EQ(console.Terminal().DefaultMode, 80);
  }
  {
    Console386Harness console;
    EXPECT_EQ(IntProperty(console, u"SizeMode"), TEmuConsole386Properties::kSize80x24);
    // SizeMode is not written here at all. It follows CustomMode in both directions, and falls
    // back to 80 columns because DefaultMode was left alone.
    SetFlag(console, u"CustomMode", true);
    EXPECT_EQ(IntProperty(console, u"SizeMode"), TEmuConsole386Properties::kSizeCustom);
    SetFlag(console, u"CustomMode", false);
    EXPECT_EQ(IntProperty(console, u"SizeMode"), TEmuConsole386Properties::kSize80x24);
  }
}

TEST(Console386Size, WritingSizeModeSwitchesAtOnce) {
  Console386Harness console;
  // The setting is one less than the row count: a CustomHeight of 29 makes the 30 rows expected
  // further down.
  SetProperty(console, u"CustomHeight", 29);
  SetProperty(console, u"CustomWidth", 90);
  EXPECT_EQ(console.Terminal().Rows(), 25) << "without CustomMode the custom size has no effect";
  // Puts something on the screen, so that the empty first line after the switch shows that
  // changing the size clears it.
  console.Feed("text");
  SetProperty(console, u"SizeMode", TEmuConsole386Properties::kSizeCustom);
  EXPECT_TRUE(console.Terminal().CustomMode);
  EXPECT_EQ(console.Terminal().Rows(), 30);
  EXPECT_EQ(console.Columns(), 90);
  EXPECT_EQ(console.Line(0), "");
  SetProperty(console, u"SizeMode", TEmuConsole386Properties::kSize132x24);
  EXPECT_FALSE(console.Terminal().CustomMode);
  EXPECT_EQ(console.Terminal().DefaultMode, 132);
  EXPECT_EQ(console.Terminal().Rows(), 25);
  EXPECT_EQ(console.Columns(), 132);
  // One full turn of three above kSize80x24, written while the screen has 132 columns, so that an
  // ignored write would be noticed by the column check.
  SetProperty(console, u"SizeMode", 3 + TEmuConsole386Properties::kSize80x24);
  EXPECT_EQ(console.Terminal().DefaultMode, 80) << "taken modulo 3";
  EXPECT_EQ(console.Columns(), 80);
}

TEST(Console386Size, ACustomThirtyRowScreenBackTo80x24HasTwentyFiveRows) {
  Console386Harness console;
  SetProperty(console, u"CustomHeight", 29);
  // The width stays at 80 on purpose. The switch back then changes nothing but the rows, from 30
  // to 25, and must still clear the screen and resize the display.
  SetProperty(console, u"CustomWidth", 80);
  SetProperty(console, u"SizeMode", TEmuConsole386Properties::kSizeCustom);
  EXPECT_EQ(console.Terminal().Rows(), 30);
  console.Feed("text");
  SetProperty(console, u"SizeMode", TEmuConsole386Properties::kSize80x24);
  EXPECT_EQ(console.Terminal().Rows(), 25);
  EXPECT_EQ(console.Rows(), 25);
  EXPECT_EQ(console.Columns(), 80);
  EXPECT_EQ(console.Line(0), "");
}

// A write of another setting leaves the size settings as they were.
TEST(Console386Size, OtherWritesKeepTheSizeSettings) {
  Console386Harness console;
  console.Feed("\x1b[3h");
  // The read matters: it yields 132x24 from the host's mode while DefaultMode is still 80. If the
  // write of AutoScroll below applied that value along with its own, DefaultMode would become 132.
  EXPECT_EQ(IntProperty(console, u"SizeMode"), TEmuConsole386Properties::kSize132x24);
  SetFlag(console, u"AutoScroll", false);
  EXPECT_EQ(console.Terminal().DefaultMode, 80);
  EXPECT_FALSE(console.Terminal().CustomMode);
}

// ---- terminal type --------------------------------------------------------------------

TEST(Console386Messages, TerminalTypeRecord) {
  Console386Harness console;
  TerminalInfoRecord record{};
  EXPECT_EQ(console.Message(kEmMsgTerminalType, 0, &record), TE_OK);
  // The length is given because the names hold NULs: 10 characters, a NUL, 4 characters and two
  // closing NULs make 17. Without it both strings would end at the first NUL.
  EXPECT_EQ(std::u16string(record.names, 17), std::u16string(u"console386\0ANSI\0\0", 17));
  EXPECT_EQ(record.rows, 25);
  EXPECT_EQ(record.columns, 80);
  EXPECT_EQ(record.kind, 1);
  EXPECT_EQ(record.size, 528);

  // A record that arrives filled in keeps its contents; the answer goes into an empty one. The
  // names are compared over 7 units, "vt100" with both closing NULs.
  TerminalInfoRecord given{};
  std::u16string names(u"vt100\0\0", 7);
  std::copy(names.begin(), names.end(), given.names);
  given.rows = 40;
  given.columns = 100;
  given.kind = 3;
  EXPECT_EQ(console.Message(kEmMsgTerminalType, 0, &given), TE_OK);
  EXPECT_EQ(std::u16string(given.names, 7), names);
  EXPECT_EQ(given.rows, 40);
  EXPECT_EQ(given.columns, 100);
  EXPECT_EQ(given.kind, 3);

  TerminalInfoRecord shortRecord{};
  // One byte less than the 528 of a full record. The message still returns TE_OK, but names and
  // rows stay zero, so a caller cannot tell from the result alone that it got no answer.
  shortRecord.size = 527;
  EXPECT_EQ(console.Message(kEmMsgTerminalType, 0, &shortRecord), TE_OK);
  EXPECT_EQ(shortRecord.names[0], 0);
  EXPECT_EQ(shortRecord.rows, 0);
  EXPECT_EQ(shortRecord.size, 527);
}

TEST(Console386Messages, TerminalTypeWithACustomSize) {
  Console386Harness console;
  console.Feed("\x1b[!30;100!");
  TerminalInfoRecord record{};
  EXPECT_EQ(console.Message(kEmMsgTerminalType, 0, &record), TE_OK);
  // The record carries the number of rows, 30 + 1, and not the CustomHeight setting.
  EXPECT_EQ(record.rows, 31);
  EXPECT_EQ(record.columns, 100);
}

// ---- the keyboard lock --------------------------------------------------------------

TEST(Console386Keyboard, ALockedKeyboardSendsNothingAndRingsOnceACharacter) {
  Console386Harness console;
  console.Feed("\x1b[2h");
  console.Type(u"typed");
  EXPECT_EQ(console.Sent(), "");
  EXPECT_EQ(console.Bells(), 5);
  // Two more refused keys, one a function key and one a character key, take the count from 5 to 7.
  // Both ways into the keyboard code must therefore respect the lock.
  console.PressKey(kKeyUpArrow).PressPcKey(0x41, u'a');
  EXPECT_EQ(console.Sent(), "");
  EXPECT_EQ(console.Bells(), 7);
  console.Feed("\x1b[2l");
  console.Type(u"ab").PressKey(kKeyUpArrow);
  // The exact comparison also shows that input refused under the lock is discarded and not sent
  // after the unlock.
  EXPECT_EQ(console.Sent(), "ab\x1b[A");
  EXPECT_EQ(console.Bells(), 7);
}

TEST(Console386Keyboard, AResetUnlocks) {
  Console386Harness console;
  console.Feed("\x1b[2h");
  // Unlike the host's ESC c, the session's Reset releases the lock.
  console.Session().Reset(0, 0, 0);
  console.Type(u"ab");
  EXPECT_EQ(console.Sent(), "ab");
}

// ---- settings in the configuration file ------------------------------------------

class Console386FileTest : public ql::testing::TempHomeTest {};

TEST_F(Console386FileTest, PropertiesRoundTrip) {
  const std::u16string file = Home().WidePath("session.qlc");
  {
    Console386Harness console;
    Console386Ex& terminal = console.Terminal();
    // These are assigned to the members directly, past the property sets, so nothing is applied to
    // the running console. The save has to pick the values up from the members.
    terminal.ANSIMode = 1;
    terminal.AutoWrap = false;
    terminal.AutoScroll = false;
    terminal.EnableNulls = false;
    terminal.ClearScreenOnCursorHome = true;
    terminal.DefaultMode = 132;
    terminal.LanguageName = u"Deutsch";
    terminal.CustomHeight = 40;
    terminal.CustomWidth = 120;
    console.Session().Save(file.c_str());
  }
  const std::string saved = ql::testing::TempHome::ReadFile(Home().Path("session.qlc"));
  EXPECT_NE(saved.find("[Console386]"), std::string::npos) << saved;
  // SizeMode is worked out from the stored settings. A copy in the file could contradict
  // CustomMode and DefaultMode on loading.
  EXPECT_EQ(saved.find("SizeMode"), std::string::npos) << saved;
  EXPECT_EQ(saved.find("EnableNullsNot"), std::string::npos) << saved;

  Console386Harness console;
  console.Session().Load(file.c_str(), 0, 0);
  const Console386Ex& terminal = console.Terminal();
  EXPECT_EQ(terminal.ANSIMode, 1);
  EXPECT_FALSE(terminal.AutoWrap);
  // The setting and the mode in force are separate; the load must bring both to the same state,
  // here and for scrolling.
  EXPECT_FALSE(terminal.WrapsToNextLine());
  EXPECT_FALSE(terminal.AutoScroll);
  EXPECT_FALSE(terminal.ScrollsAtMargin());
  EXPECT_FALSE(terminal.EnableNulls);
  EXPECT_TRUE(terminal.ClearScreenOnCursorHome);
  EXPECT_EQ(terminal.DefaultMode, 132);
  EXPECT_EQ(terminal.LanguageName, u"Deutsch");
  // The language also has to reach the session, where it selects the character-map set.
  EXPECT_EQ(console.Session().CharMapSet(), u"Deutsch");
  EXPECT_EQ(terminal.CustomHeight, 40);
  EXPECT_EQ(terminal.CustomWidth, 120);
  // CustomMode was not set, so the width comes from DefaultMode and the stored 120 columns lie
  // unused.
  EXPECT_EQ(console.Columns(), 132);
  EXPECT_FALSE(console.Session().HasChanged());
}

TEST_F(Console386FileTest, NulsBeforeAndAfterLoadingEnableNullsFalse) {
  Home().WriteFile("session.qlc", "[Console386]\r\nEnableNulls=0\r\n");
  Console386Harness console;
  // The lengths here and below keep the NUL in the string: a, NUL, b, CR and LF are 5 bytes.
  // Without the load's reset the next text would start on the second row.
  console.Feed(std::string("a\0b\r\n", 5));
  console.Session().Load(Home().WidePath("session.qlc").c_str(), 0, 0);
  console.Feed(std::string("a\0b", 3));
  EXPECT_EQ(console.Line(0), "ab") << "the load reset the terminal";
  // A reset after the load must not bring the NULs back, since EnableNulls is a setting and not a
  // mode of the host.
  console.Session().Reset(0, 0, 0);
  console.Feed(std::string("c\0d", 3));
  EXPECT_EQ(console.Line(0), "cd");
}

TEST_F(Console386FileTest, NulsPassBeforeTheLoad) {
  Console386Harness console;
  console.Feed(std::string("a\0b", 3));
  // With the default setting a NUL takes up a column and looks blank.
  EXPECT_EQ(console.Line(0), "a b");
}

TEST_F(Console386FileTest, TheHostsCustomSizeIsSaved) {
  const std::u16string file = Home().WidePath("session.qlc");
  {
    Console386Harness console;
    console.Feed("\x1b[!30;100!");
    EXPECT_EQ(console.Terminal().Rows(), 31);
    EXPECT_EQ(console.Columns(), 100);
    console.Session().Save(file.c_str());
  }
  const std::string saved = ql::testing::TempHome::ReadFile(Home().Path("session.qlc"));
  EXPECT_NE(saved.find("CustomMode=1"), std::string::npos) << saved;
  // The file holds the setting, 30, for a screen of 31 rows. Saving the row count instead would
  // make the screen one row taller with every save and load.
  EXPECT_NE(saved.find("CustomHeight=30"), std::string::npos) << saved;
  EXPECT_NE(saved.find("CustomWidth=100"), std::string::npos) << saved;
  Console386Harness console;
  console.Session().Load(file.c_str(), 0, 0);
  EXPECT_EQ(console.Terminal().Rows(), 31);
  EXPECT_EQ(console.Columns(), 100);
}

// 132 columns, the wrap mode and the keyboard lock of the host stay out of
// the settings.
TEST_F(Console386FileTest, HostModesAreNotSaved) {
  Console386Harness console;
  console.Feed("\x1b[3h\x1b[7l\x1b[2h");
  // Reading the derived value just before the save makes sure that the read does not turn the
  // host's 132 columns into a stored setting.
  EXPECT_EQ(IntProperty(console, u"SizeMode"), TEmuConsole386Properties::kSize132x24);
  console.Session().Save(Home().WidePath("session.qlc").c_str());
  const std::string saved = ql::testing::TempHome::ReadFile(Home().Path("session.qlc"));
  EXPECT_NE(saved.find("DefaultMode=80"), std::string::npos) << saved;
  EXPECT_NE(saved.find("AutoWrap=1"), std::string::npos) << saved;
  EXPECT_NE(saved.find("CustomMode=0"), std::string::npos) << saved;
}

// A load after SizeMode was read keeps the custom size the file stores.
TEST_F(Console386FileTest, ALoadKeepsTheStoredSize) {
  Home().WriteFile("session.qlc", "[Console386]\r\nCustomMode=1\r\nCustomHeight=29\r\nCustomWidth=90\r\n");
  Console386Harness console;
  // This read comes before the load on purpose: a remembered 80x24 must not be applied over the
  // size the file brings.
  EXPECT_EQ(IntProperty(console, u"SizeMode"), TEmuConsole386Properties::kSize80x24);
  console.Session().Load(Home().WidePath("session.qlc").c_str(), 0, 0);
  EXPECT_TRUE(console.Terminal().CustomMode);
  EXPECT_EQ(console.Terminal().Rows(), 30);
  EXPECT_EQ(console.Columns(), 90);
}

TEST_F(Console386FileTest, AStoredSizeIsLimited) {
  Home().WriteFile("session.qlc", "[Console386]\r\nCustomMode=1\r\nCustomHeight=3\r\nCustomWidth=500\r\n");
  Console386Harness console;
  console.Session().Load(Home().WidePath("session.qlc").c_str(), 0, 0);
  // A CustomHeight of 3 would be 4 rows and is raised to 6; a width of 500 is lowered to 200.
  EXPECT_EQ(console.Terminal().Rows(), 6);
  EXPECT_EQ(console.Columns(), 200);
  // The x lands in column 200, the last one, and the y wraps to the second row, so text output
  // uses the limited width too.
  console.Feed("\x1b[1;200Hxy");
  EXPECT_EQ(console.Line(1), "y");
}

// The cursor's look at the last save comes back with a reset.
TEST_F(Console386FileTest, TheResetGivesBackTheCursorDetails) {
  Console386Harness console;
  CursorDetailsRecord saved{1, 0, 2, 3, 4};
  console.Kernel().SetCursorDetails(&saved);
  console.Session().Save(Home().WidePath("session.qlc").c_str());
  // Differs from the saved record in all five values, so a reset that restores nothing cannot pass
  // by coincidence.
  CursorDetailsRecord changed{0, 1, 1, 0, 0};
  console.Kernel().SetCursorDetails(&changed);
  console.Session().Reset(0, 0, 0);
  CursorDetailsRecord now{};
  console.Kernel().GetCursorDetails(&now);
  // The record is packed: its fields are compared as copies.
  EXPECT_EQ(int32_t{now.visible}, int32_t{saved.visible});
  EXPECT_EQ(int32_t{now.blink}, int32_t{saved.blink});
  const int32_t shape = now.shape;
  const int32_t savedShape = saved.shape;
  EXPECT_EQ(shape, savedShape);
}

// The character sets stored for the module "CONSOLE386" and the configured
// language replace the built-in ones.
TEST_F(Console386FileTest, CharacterSetsFromTheCharacterMapFile) {
  // Section names are made of the module, the language and the set; entries are a hex code and the
  // hex character to show for it. One code per set is enough to see that both sections were read.
  const std::string maps = Home().WriteFile("maps.cmp",
                                            "[Version]\nMajor=2\n"
                                            "[CONSOLE386 Deutsch Graphics set]\n30=2588\n"
                                            "[CONSOLE386 Deutsch High character set]\nB3=263A\n");
  Home().WriteFile("session.qlc", "[Console386]\r\nLanguageName=Deutsch\r\n");
  Console386Harness console;
  const std::u16string mapFile = Utf8ToUtf16(maps);
  // The path must be in place before the load, because the load brings the language and with it
  // the choice of sets.
  std::copy(mapFile.begin(), mapFile.end() + 1, console.Kernel().defs.texts[kModuleDefsCharMapFile]);
  console.Session().Load(Home().WidePath("session.qlc").c_str(), 0, 0);
  EXPECT_EQ(console.Terminal().Translate(0xB3), 0x263A);
  console.Feed("\x1b[12m0");
  EXPECT_EQ(console.Char(0, 0), 0x2588);
  // Code 31 is not in the file and still gives a graphics character, so the file replaces single
  // codes and leaves the rest of the set as it was.
  EXPECT_EQ(console.Terminal().Translate(0x31), 0x2592);
}

}  // namespace
}  // namespace ql::console386::test
