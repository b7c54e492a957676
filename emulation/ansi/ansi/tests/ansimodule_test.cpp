// The module around the sequences: start, resets and sizes, the settings
// and their file, the keyboard lock, MapSingle, printing and the module
// messages.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "ansi/ansitables.h"
#include "ansiharness.h"
#include "api/displaymessages.h"
#include "api/emulationmessages.h"
#include "api/screenrecords.h"
#include "framework/kernelerrors.h"
#include "framework/moduledefs.h"
#include "framework/propertydef.h"
#include "testing/temphome.h"
#include "text/utf16.h"

namespace ql::ansi::test {
namespace {

// Reads by name through the property sets, as a caller outside the module would, not from the
// member. The -1 remains visible if the read fails, and EXPECT lets the test go on to report it.
int32_t IntProperty(AnsiHarness& ansi, const char16_t* name) {
  int32_t value = -1;
  uint64_t size = sizeof value;
  EXPECT_EQ(ansi.Session().PropertySets().GetValue(name, kPropInteger, &value, &size), TE_OK) << Utf16ToUtf8(name);
  return value;
}

// Writing through the property sets lets the terminal react to the change, which a plain
// assignment to the member does not. A failed ASSERT leaves this helper, but the calling test goes
// on.
void SetProperty(AnsiHarness& ansi, const char16_t* name, int32_t value) {
  ASSERT_EQ(ansi.Session().PropertySets().SetValue(name, kPropInteger, &value), TE_OK);
}

void SetFlag(AnsiHarness& ansi, const char16_t* name, bool value) {
  ASSERT_EQ(ansi.Session().PropertySets().SetValue(name, kPropBoolean, &value), TE_OK);
}

// ---- start and resets -------------------------------------------------------------

TEST(AnsiStart, HandsTheWindowItsPropertiesAndTheSize) {
  AnsiHarness ansi;
  DisplayPropertiesRecord properties;
  // The kernel double keeps the address of the record in element 0 and its size in element 1, so
  // the record is copied out before its fields are compared.
  std::memcpy(&properties, reinterpret_cast<const void*>(ansi.Kernel().screenProperties[0]), sizeof properties);
  EXPECT_EQ(ansi.Kernel().screenProperties[1], sizeof properties);
  EXPECT_EQ(properties.valueA, 1);
  EXPECT_EQ(properties.valueB, 0x37);
  EXPECT_EQ(properties.colourCount, 0);
  EXPECT_EQ(properties.featureCount, 0);
  EXPECT_TRUE(properties.defaultAttribute == Attribute(0, 0, 7));
  const auto& messages = ansi.KernelMessages();
  // Looks for the size message anywhere in the list, since other messages may come before or after
  // it during the start.
  EXPECT_NE(std::find(messages.begin(), messages.end(), std::make_pair(kDispMsgTerminalSize, WPARAM{0})),
            messages.end());
  EXPECT_EQ(ansi.Rows(), 24);
  EXPECT_EQ(ansi.Columns(), 80);
  EXPECT_TRUE(ansi.Terminal().Attribute() == kNormal);
}

TEST(AnsiReset, SetDefaultsResetsTheTerminalAndKeepsTheSettings) {
  AnsiHarness ansi;
  ansi.Terminal().LfToCrLf = true;
  // Leaves text, bold, a moved cursor and a locked keyboard behind, so that each check below has
  // something to undo. LfToCrLf is a setting and must survive.
  ansi.Feed("text\x1b[1m\x1b[5;5H\x1b[2h");
  ansi.Session().SetDefaults(0, 0, 0);
  EXPECT_EQ(ansi.Line(0), "");
  EXPECT_EQ(ansi.Cursor(), std::make_pair(0, 0));
  EXPECT_TRUE(ansi.Terminal().Attribute() == kNormal);
  EXPECT_TRUE(ansi.Terminal().LfToCrLf);
  EXPECT_FALSE(ansi.Terminal().KeyboardLocked());
}

// ---- sizes --------------------------------------------------------------------------

TEST(AnsiSize, SizeModeFollowsTheSizeInUse) {
  AnsiHarness ansi;
  EXPECT_EQ(IntProperty(ansi, u"SizeMode"), TAnsiProperties::kSize24x80);
  // Mode 3 changes the width to 132 through SetMode. SizeMode is derived from the size in use and
  // follows, while DefaultMode holds the user's choice and stays at 80.
  ansi.Feed("\x1b[3h");
  EXPECT_EQ(IntProperty(ansi, u"SizeMode"), TAnsiProperties::kSize24x132);
  EXPECT_EQ(ansi.Terminal().DefaultMode, 80) << "the host's mode is no setting";
}

TEST(AnsiSize, InStandardModeTheCustomSizeHasNoEffect) {
  AnsiHarness ansi;
  ansi.Feed("kept");
  SetProperty(ansi, u"CustomHeight", 30);
  SetProperty(ansi, u"CustomWidth", 100);
  EXPECT_EQ(ansi.Rows(), 24);
  EXPECT_EQ(ansi.Columns(), 80);
  // A change of size through the settings clears the screen, so the surviving text shows that no
  // resize took place.
  EXPECT_EQ(ansi.Line(0), "kept");
  EXPECT_EQ(IntProperty(ansi, u"SizeMode"), TAnsiProperties::kSize24x80);
}

TEST(AnsiSize, WritingSizeModeSwitchesAtOnce) {
  AnsiHarness ansi;
  SetProperty(ansi, u"CustomHeight", 30);
  SetProperty(ansi, u"CustomWidth", 100);
  ansi.Feed("text");
  // One write has to set CustomMode, take over the stored 30x100 and clear the screen. The way
  // back to a standard size also sets DefaultMode, which then says whether 80 or 132 columns
  // apply.
  SetProperty(ansi, u"SizeMode", TAnsiProperties::kSizeCustom);
  EXPECT_TRUE(ansi.Terminal().CustomMode);
  EXPECT_EQ(ansi.Rows(), 30);
  EXPECT_EQ(ansi.Columns(), 100);
  EXPECT_EQ(ansi.Line(0), "");
  EXPECT_EQ(IntProperty(ansi, u"SizeMode"), TAnsiProperties::kSizeCustom);
  SetProperty(ansi, u"SizeMode", TAnsiProperties::kSize24x132);
  EXPECT_FALSE(ansi.Terminal().CustomMode);
  EXPECT_EQ(ansi.Terminal().DefaultMode, 132);
  EXPECT_EQ(ansi.Rows(), 24);
  EXPECT_EQ(ansi.Columns(), 132);
  SetProperty(ansi, u"SizeMode", TAnsiProperties::kSize24x80);
  EXPECT_EQ(ansi.Terminal().DefaultMode, 80);
  EXPECT_EQ(ansi.Columns(), 80);
}

// A stored width of 500 would write past a 200-column display.
TEST(AnsiSize, SizesAreLimitedBeforeTheyReachTheDisplay) {
  // Each limit is passed in both directions: heights are held to 6 to 80 and widths to 20 to 200.
  // The last case lies inside and must come through unchanged.
  const struct {
    int32_t height, width, rows, columns;
  } kCases[] = {{2, 500, 6, 200}, {500, 5, 80, 20}, {-3, -3, 6, 20}, {40, 120, 40, 120}};
  for (const auto& c : kCases) {
    AnsiHarness ansi;
    // The members are set directly, so the bad values are in place without a reaction. The write
    // of CustomMode then makes the terminal use them, and the limit has to hold at that point.
    ansi.Terminal().CustomHeight = c.height;
    ansi.Terminal().CustomWidth = c.width;
    SetFlag(ansi, u"CustomMode", true);
    EXPECT_EQ(ansi.Rows(), c.rows) << c.height;
    EXPECT_EQ(ansi.Columns(), c.columns) << c.width;
    // The limited width is also written back to the setting, so 500 reads as 200 afterwards.
    EXPECT_EQ(ansi.Terminal().CustomWidth, c.columns);
  }
  AnsiHarness ansi;
  // 500 is neither of the two standard widths, and the screen stays at 80 columns.
  SetProperty(ansi, u"DefaultMode", 500);
  EXPECT_EQ(ansi.Columns(), 80);
}

// The window offers the rows and columns that fit it (8454): the screen takes
// them as its custom size and keeps what it shows, and the kernel hears of
// the size (so that the host does); a size beyond the limits is limited.
TEST(AnsiSize, TheWindowsSizeBecomesTheScreensAndKeepsItsText) {
  AnsiHarness ansi;
  // The cursor goes to row 2, column 4 as the host counts, which is (1, 3) counted from zero.
  ansi.Feed("first\r\nsecond\x1b[2;4H");
  CustomSizeRecord size{40, 120};
  EXPECT_EQ(ansi.Session().Message(kEmMsgCustomSize, 0, &size), TE_OK);
  ASSERT_EQ(ansi.Rows(), 40);
  ASSERT_EQ(ansi.Columns(), 120);
  EXPECT_TRUE(ansi.Terminal().CustomMode);
  EXPECT_EQ(IntProperty(ansi, u"SizeMode"), TAnsiProperties::kSizeCustom);
  // Unlike a change through the settings, the window's size keeps the text, and the new rows below
  // it are blank.
  EXPECT_EQ(ansi.Line(0), "first");
  EXPECT_EQ(ansi.Line(1), "second");
  EXPECT_EQ(ansi.Line(39), "");
  EXPECT_EQ(ansi.Cursor(), std::make_pair(1, 3));
  const auto& messages = ansi.KernelMessages();
  const auto& records = ansi.Kernel().messageRecords;
  // Messages and records are parallel lists, and the loop needs them equally long to read both
  // with one index.
  ASSERT_EQ(messages.size(), records.size());
  bool told = false;
  for (size_t i = 0; i < messages.size(); ++i)
    told = told || (messages[i].first == kDispMsgTerminalSize && records[i] == ((120 << 16) | 40));
  EXPECT_TRUE(told) << "the kernel hears of 40 rows of 120";
  // Writes into the last cell of the new size, which shows that the display itself has grown and
  // not just the numbers.
  ansi.Feed("\x1b[40;120HZ");
  EXPECT_EQ(ansi.Line(39), std::string(119, ' ') + "Z");

  // Smaller than the cursor's place: the cursor stays on the screen.
  size = {10, 30};
  // The cursor stood at (39, 119), so a screen of 10 by 30 pulls it to the last cell, (9, 29).
  ansi.Session().Message(kEmMsgCustomSize, 0, &size);
  EXPECT_EQ(ansi.Cursor(), std::make_pair(9, 29));
  EXPECT_EQ(ansi.Line(0), "first");
  size = {500, 5};
  ansi.Session().Message(kEmMsgCustomSize, 0, &size);
  EXPECT_EQ(ansi.Rows(), TAnsiProperties::kMaxCustomHeight);
  EXPECT_EQ(ansi.Columns(), TAnsiProperties::kMinCustomWidth);
}

// ---- settings in the configuration file ------------------------------------------

class AnsiFileTest : public ql::testing::TempHomeTest {};

TEST_F(AnsiFileTest, PropertiesRoundTrip) {
  const std::u16string file = Home().WidePath("session.qlc");
  {
    AnsiHarness ansi;
    AnsiEx& terminal = ansi.Terminal();
    // Every value differs from its default. A setting that was not stored or not loaded would fall
    // back to the default and fail its check below.
    terminal.CustomHeight = 30;
    terminal.CustomWidth = 100;
    terminal.AutoWrap = false;
    terminal.LfToCrLf = true;
    terminal.InsertOverstrike = TAnsiProperties::kInsert;
    terminal.SpecialCharacterSet = TAnsiProperties::kDoubleLine;
    terminal.NoGapsInUnderlines = false;
    terminal.EraseWithCurrentAttr = false;
    terminal.DefaultMode = 132;
    terminal.MapSingle = true;
    terminal.SingleMapChar = 200;
    terminal.SetColorsInNormal = false;
    terminal.LanguageName = u"Deutsch";
    // Set last and through the property sets, so that the size takes effect with height and width
    // already in place.
    SetFlag(ansi, u"CustomMode", true);
    ansi.Session().Save(file.c_str());
  }
  const std::string saved = ql::testing::TempHome::ReadFile(Home().Path("session.qlc"));
  EXPECT_NE(saved.find("[Ansi]"), std::string::npos) << saved;
  // SizeMode is derived and must not appear in the file.
  EXPECT_EQ(saved.find("SizeMode"), std::string::npos) << saved;

  // A new session starts from the defaults, so what it shows after the load can come from the file
  // alone.
  AnsiHarness ansi;
  ansi.Session().Load(file.c_str(), 0, 0);
  const AnsiEx& terminal = ansi.Terminal();
  EXPECT_TRUE(terminal.CustomMode);
  EXPECT_EQ(terminal.CustomHeight, 30);
  EXPECT_EQ(terminal.CustomWidth, 100);
  EXPECT_FALSE(terminal.AutoWrap);
  EXPECT_TRUE(terminal.LfToCrLf);
  EXPECT_EQ(terminal.InsertOverstrike, TAnsiProperties::kInsert);
  EXPECT_EQ(terminal.SpecialCharacterSet, TAnsiProperties::kDoubleLine);
  EXPECT_FALSE(terminal.NoGapsInUnderlines);
  EXPECT_FALSE(terminal.EraseWithCurrentAttr);
  EXPECT_EQ(terminal.DefaultMode, 132);
  EXPECT_TRUE(terminal.MapSingle);
  EXPECT_EQ(terminal.SingleMapChar, 200);
  EXPECT_FALSE(terminal.SetColorsInNormal);
  EXPECT_EQ(terminal.LanguageName, u"Deutsch");
  EXPECT_EQ(ansi.Rows(), 30);
  EXPECT_EQ(ansi.Columns(), 100);
  // Loading must not count as a change by the user, or an untouched session would look modified.
  EXPECT_FALSE(ansi.Session().HasChanged());
}

TEST_F(AnsiFileTest, AStoredSizeIsLimited) {
  // The height lies below the least value and the width above the greatest, so 3 becomes 6 and 500
  // becomes 200.
  Home().WriteFile("session.qlc", "[Ansi]\r\nCustomMode=1\r\nCustomHeight=3\r\nCustomWidth=500\r\n");
  AnsiHarness ansi;
  ansi.Session().Load(Home().WidePath("session.qlc").c_str(), 0, 0);
  EXPECT_EQ(ansi.Rows(), 6);
  EXPECT_EQ(ansi.Columns(), 200);
  // The x fills column 200 and leaves a wrap pending, and the y then starts the next row. With the
  // stored width of 500 it would have stayed on row 0.
  ansi.Feed("\x1b[1;200Hxy");
  EXPECT_EQ(ansi.Line(1), "y");
}

// The character sets stored for the module "ANSI" and the configured
// language replace the built-in ones.
TEST_F(AnsiFileTest, CharacterSetsFromTheCharacterMapFile) {
  // A section is named by module, language and character set, and its lines give a host code and
  // its Unicode character, both in hex.
  const std::string maps = Home().WriteFile("maps.cmp",
                                            "[Version]\nMajor=2\n"
                                            "[ANSI Deutsch Graphics (single line box characters)]\n6C=2588\n"
                                            "[ANSI Deutsch Extended ASCII]\n80=263A\n");
  Home().WriteFile("session.qlc", "[Ansi]\r\nLanguageName=Deutsch\r\n");
  AnsiHarness ansi;
  const std::u16string mapFile = Utf8ToUtf16(maps);
  std::copy(mapFile.begin(), mapFile.end() + 1, ansi.Kernel().defs.texts[kModuleDefsCharMapFile]);
  ansi.Session().Load(Home().WidePath("session.qlc").c_str(), 0, 0);
  EXPECT_EQ(ansi.Session().CharMapSet(), u"Deutsch");
  EXPECT_EQ(ansi.Terminal().Translate(0x80), 0x263A);
  // ESC ( 0 designates the graphics set, which brings the other section of the file into force.
  ansi.Feed("\x1b(0");
  EXPECT_EQ(ansi.Terminal().Translate(0x6C), 0x2588);
  // 6B is not in the file and keeps its built-in character, so a section changes single codes and
  // does not replace the whole set.
  EXPECT_EQ(ansi.Terminal().Translate(0x6B), 0x2510);
}

// The host's modes 4, 7 and 20 are settings: a later save stores them.
TEST_F(AnsiFileTest, HostModesAreSaved) {
  AnsiHarness ansi;
  // Each of the three modes moves its setting away from the default: overtype to insert, autowrap
  // to off, LF to CR/LF to on. Insert is stored as 0.
  ansi.Feed("\x1b[4h\x1b[7l\x1b[20h");
  ansi.Session().Save(Home().WidePath("session.qlc").c_str());
  const std::string saved = ql::testing::TempHome::ReadFile(Home().Path("session.qlc"));
  EXPECT_NE(saved.find("Insert/Overstrike=0"), std::string::npos) << saved;
  EXPECT_NE(saved.find("AutoWrap=0"), std::string::npos) << saved;
  EXPECT_NE(saved.find("LF to CR/LF=1"), std::string::npos) << saved;
}

// ---- the keyboard lock --------------------------------------------------------------

TEST(AnsiKeyboard, ALockedKeyboardSendsNothing) {
  const std::string kLocks[] = {"\x1b[2h", "\x1b[\\", "\x1b[?\\", "\x9b\\"};
  for (const std::string& lock : kLocks) {
    AnsiHarness ansi;
    ansi.Feed(lock);
    EXPECT_TRUE(ansi.Terminal().KeyboardLocked()) << lock;
    // Covers the three ways a key comes in: typed text, an emulation key and a PC key with its
    // character. FilterKey must stop them all.
    ansi.Type(u"typed").PressKey(kKeyUpArrow).PressPcKey(0x41, u'a');
    EXPECT_EQ(ansi.Sent(), "") << lock;
  }
}

TEST(AnsiKeyboard, UnlockedByTheHostOrAReset) {
  // The literals are split because b and c are hex digits: written in one piece, "\x1bb" would be
  // read as a single, longer escape.
  const std::string kUnlocks[] = {"\x1b[2l",
                                  "\x1b"
                                  "b",
                                  "\x1b"
                                  "c"};
  for (const std::string& unlock : kUnlocks) {
    AnsiHarness ansi;
    ansi.Feed("\x1b[2h").Feed(unlock);
    // Text and an arrow key are both tried, so the check covers characters as well as keys that
    // send a sequence.
    ansi.Type(u"ab").PressKey(kKeyUpArrow);
    EXPECT_EQ(ansi.Sent(), "ab\x1b[A") << unlock;
  }
  AnsiHarness ansi;
  ansi.Feed("\x1b[2h");
  // A reset from the session must release the lock without any data from the host.
  ansi.Session().Reset(0, 0, 0);
  ansi.Type(u"ab");
  EXPECT_EQ(ansi.Sent(), "ab");
}

// ---- MapSingle --------------------------------------------------------------------

TEST(AnsiMapSingle, TheByteIsTextBetweenSequencesInItsPlace) {
  AnsiHarness ansi;
  ansi.Terminal().MapSingle = true;
  // 155 is 0x9B. FilterChar marks the byte so that the parser keeps it in the text run, and it
  // appears as the cent sign, U+00A2.
  SetProperty(ansi, u"SingleMapChar", 155);
  // The first 0x9B would otherwise start a cursor move, so 5;5H has to appear as plain text after
  // it. The second follows a real cursor move and must land where that move went, at the start of
  // row 1.
  ansi.Feed(
      "a\x9b"
      "5;5Hb\x1b[2;1H\x9b");
  EXPECT_EQ(ansi.Line(0),
            "a\xc2\xa2"
            "5;5Hb");
  EXPECT_EQ(ansi.Line(1), "\xc2\xa2");
}

TEST(AnsiMapSingle, InsideASequenceTheByteIsTheSequences) {
  AnsiHarness ansi;
  ansi.Terminal().MapSingle = true;
  SetProperty(ansi, u"SingleMapChar", 155);
  // After ESC ( the parser waits for the character that names a set. CollectingSequence is true
  // then, FilterChar passes the byte on unmarked, and the sequence consumes it, so x is the first
  // text shown.
  ansi.Feed("\x1b(\x9bx");
  EXPECT_EQ(ansi.Line(0), "x");
}

TEST(AnsiMapSingle, OffTheByteIsCsi) {
  AnsiHarness ansi;
  // With MapSingle at its default of off, 0x9B opens a cursor move to row 5, column 5, and b lands
  // at (4, 4) counted from zero.
  ansi.Feed(
      "\x9b"
      "5;5Hb");
  EXPECT_EQ(ansi.Line(4), "    b");
}

TEST(AnsiFilter, NulIsDroppedEverywhere) {
  AnsiHarness ansi;
  // The length 9 is given because the literal would otherwise end at its first NUL. The second NUL
  // stands inside ESC [ 2 C and must not break it: the cursor moves from column 2 to 4, which
  // leaves two blanks before c.
  ansi.Feed(
      std::string("a\0b\x1b[\0"
                  "2Cc",
                  9));
  EXPECT_EQ(ansi.Line(0), "ab  c");
}

// ---- printing -----------------------------------------------------------------------

std::string PrintedRow(const std::string& text, int32_t columns = 80) {
  // Mirrors what PrintRows sends: the row padded with blanks to the full width, then a line feed.
  // The text must not be longer than the width, or the unsigned subtraction wraps round.
  return text + std::string(static_cast<size_t>(columns) - text.size(), ' ') + "\n";
}

TEST(AnsiPrinting, ScreenAndCursorLine) {
  AnsiHarness ansi;
  // No line end follows "second", so the cursor stays on row 1 for the cursor line printed later.
  ansi.Feed("first\r\nsecond\x1b[0i");
  std::string screen = PrintedRow("first") + PrintedRow("second");
  for (int row = 2; row < 24; ++row) screen += PrintedRow("");
  EXPECT_EQ(ansi.Printed(), screen);
  ansi.Kernel().printed.clear();
  ansi.Feed("\x1b[1i");
  EXPECT_EQ(ansi.Printed(), PrintedRow("second"));
  // Both prints are line jobs of kind 0, and each one is closed again before the next sequence is
  // handled.
  EXPECT_EQ(ansi.Kernel().printOpens, (std::vector<int32_t>{0, 0}));
  EXPECT_EQ(ansi.Kernel().printCloses, 2);
  EXPECT_FALSE(ansi.Terminal().PrinterOpen());
}

TEST(AnsiPrinting, ControllerPassesHostDataToThePrinter) {
  AnsiHarness ansi;
  // Sequence 14 i matches the printer table's pattern but does not end the mode, and it is not
  // printed either. ESC [ ? 4 i does not match, because that pattern allows no question mark, and
  // so it goes to the printer as data.
  ansi.Feed("\x1b[5iab\x1b[1mc\r\n\x9b\x1b[14i\x1b[?4i");
  EXPECT_TRUE(ansi.Terminal().PrinterControllerOn()) << "only ESC [ 4 i ends the controller";
  // One parameter of 4 among several is enough to end the mode, and the text after it belongs to
  // the screen again.
  ansi.Feed("\x1b[0;4ishown");
  EXPECT_EQ(ansi.Kernel().printed, u"ab\x1b[1mc\r\n\x9b\x1b[?4i");
  EXPECT_EQ(ansi.Line(0), "shown");
  EXPECT_TRUE(ansi.Terminal().Attribute() == kNormal) << "printed sequences do not act";
  EXPECT_FALSE(ansi.Terminal().PrinterControllerOn());
  // Kind 1 marks the transparent job, unlike the 0 of the line jobs.
  EXPECT_EQ(ansi.Kernel().printOpens, std::vector<int32_t>{1});
  EXPECT_EQ(ansi.Kernel().printCloses, 1);
}

TEST(AnsiPrinting, AClosedPrinterOrAResetEndsTheController) {
  // The first round reports the printer as closed, the second resets the session. Either way the
  // host's data must return to the screen, and the job must be closed exactly once.
  for (bool notify : {true, false}) {
    AnsiHarness ansi;
    ansi.Feed("\x1b[5iprinted");
    if (notify) {
      ansi.Session().Notify(2, 0, 0);
    } else {
      ansi.Session().Reset(0, 0, 0);
    }
    ansi.Feed("shown");
    EXPECT_EQ(ansi.Line(0), "shown") << notify;
    EXPECT_EQ(ansi.Printed(), "printed") << notify;
    EXPECT_EQ(ansi.Kernel().printCloses, 1) << notify;
  }
}

// Printing off or another job open: the host's data stays on the screen.
TEST(AnsiPrinting, RefusedPrintingLeavesTheDataOnTheScreen) {
  AnsiHarness ansi;
  ansi.Kernel().printerRefuses = true;
  // The refused start leaves the normal table in force, so the ESC [ 4 i after it is consumed
  // there and does not appear between ab and cd.
  ansi.Feed("\x1b[5iab\x1b[4icd\x1b[0i\x1b[1i");
  EXPECT_EQ(ansi.Line(0), "abcd");
  EXPECT_FALSE(ansi.Terminal().PrinterControllerOn());
  EXPECT_EQ(ansi.Printed(), "");
  EXPECT_EQ(ansi.Kernel().printCloses, 0) << "a job the module did not open was closed";
}

// ---- module messages ------------------------------------------------------------------

TEST(AnsiMessages, TerminalTypeIsAnsiWithTheSizeInUse) {
  AnsiHarness ansi;
  ansi.Feed("\x1b[3h");
  TerminalInfoRecord record{};
  EXPECT_EQ(ansi.Message(kEmMsgTerminalType, 0, &record), TE_OK);
  // The length is given so that the two zero units after the name are compared as well.
  EXPECT_EQ(std::u16string(record.names, 6), std::u16string(u"ansi\0\0", 6));
  EXPECT_EQ(record.rows, 24);
  EXPECT_EQ(record.columns, 132);
  EXPECT_EQ(record.kind, 1);
  TerminalInfoRecord shortRecord{};
  // A record that states this smaller size is answered with TE_OK but left unfilled.
  shortRecord.size = 527;
  EXPECT_EQ(ansi.Message(kEmMsgTerminalType, 0, &shortRecord), TE_OK);
  EXPECT_EQ(shortRecord.names[0], 0);
}

TEST(AnsiMessages, NormalAttributeFromTheWindow) {
  AnsiHarness ansi;
  ansi.Kernel().windowAttribute = Attribute(0, 1, 6);
  // Bold and red are set first, to show that the new normal attribute replaces the current one as
  // well.
  ansi.Feed("\x1b[1;31m");
  EXPECT_EQ(ansi.Message(kEmMsgDefaultAttribute, 0, nullptr), TE_OK);
  EXPECT_TRUE(ansi.Terminal().NormalAttribute() == Attribute(0, 1, 6));
  EXPECT_TRUE(ansi.Terminal().Attribute() == Attribute(0, 1, 6));
  // The 0 after the underline resets to the attribute taken from the window, not to the built-in
  // white on black. The x is the second character, hence column 1.
  ansi.Feed("\x1b[4;0m x");
  EXPECT_TRUE(ansi.Attr(0, 1) == Attribute(0, 1, 6));
}

// A kernel without a window leaves the record's white on black.
TEST(AnsiMessages, NormalAttributeWithoutAWindow) {
  AnsiHarness ansi;
  EXPECT_EQ(ansi.Message(kEmMsgDefaultAttribute, 0, nullptr), TE_OK);
  // The session starts with colour 7, so 15 shows that the message replaced the attribute even
  // without a window.
  EXPECT_TRUE(ansi.Terminal().NormalAttribute() == Attribute(0, 0, 15));
  EXPECT_TRUE(ansi.Terminal().Attribute() == Attribute(0, 0, 15));
}

TEST(AnsiMessages, TheResetTakesTheWindowsAttribute) {
  AnsiHarness ansi;
  ansi.Kernel().windowAttribute = Attribute(0, 4, 3);
  // The literal is split because c is a hex digit. The sequence is ESC c, the full reset.
  ansi.Feed(
      "\x1b"
      "c");
  EXPECT_TRUE(ansi.Terminal().NormalAttribute() == Attribute(0, 4, 3));
  // No text was written to this cell, so its attribute shows that the reset clears the screen with
  // the window's colours and not with the earlier ones.
  EXPECT_TRUE(ansi.Attr(10, 10) == Attribute(0, 4, 3));
}

}  // namespace
}  // namespace ql::ansi::test
