// The module around the sequences: start, load and resets, the settings in
// the configuration file with what the host changed in them, and the module
// messages.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "api/displaymessages.h"
#include "api/emulationmessages.h"
#include "api/screenrecords.h"
#include "framework/kernelerrors.h"
#include "framework/moduledefs.h"
#include "framework/propertydef.h"
#include "scoconsoleharness.h"
#include "testing/temphome.h"
#include "text/utf16.h"

namespace ql::scoconsole::test {
namespace {

using Start = ScoConsoleHarness::Start;

CursorDetailsRecord CursorDetails(ScoConsoleHarness& sco) {
  CursorDetailsRecord details{};
  sco.Kernel().GetCursorDetails(&details);
  return details;
}

// ---- start, load and resets ---------------------------------------------------------

TEST(ScoStart, HandsTheWindowItsPropertiesAndTheSize) {
  // No load has happened here, so the expectations show what the start alone hands to the kernel.
  ScoConsoleHarness sco(Start::kUnloaded);
  DisplayPropertiesRecord properties;
  // The kernel double keeps the record's address as an integer, so the record is copied out before
  // its fields are read.
  std::memcpy(&properties, reinterpret_cast<const void*>(sco.Kernel().screenProperties[0]), sizeof properties);
  EXPECT_EQ(properties.valueA, 1);
  EXPECT_EQ(properties.valueB, 151);
  EXPECT_EQ(properties.colourCount, 0);
  EXPECT_EQ(properties.featureCount, 0);
  EXPECT_TRUE(properties.defaultAttribute == Attribute(0, 0, 7));
  const auto& messages = sco.KernelMessages();
  // messageRecords runs parallel to the message list, so the position found here also picks the
  // record that came with the message.
  const auto size = std::find(messages.begin(), messages.end(), std::make_pair(kDispMsgTerminalSize, WPARAM{0}));
  ASSERT_NE(size, messages.end());
  // The columns are in the high word and the rows in the low word.
  EXPECT_EQ(sco.Kernel().messageRecords[static_cast<size_t>(size - messages.begin())], LPARAM{(80 << 16) | 24});
  EXPECT_EQ(sco.Rows(), 24);
  EXPECT_EQ(sco.Columns(), 80);
  EXPECT_TRUE(sco.Terminal().Attribute() == kNormal);
}

TEST(ScoStart, BeforeTheFirstLoadTheWrapIsOff) {
  ScoConsoleHarness sco(Start::kUnloaded);
  EXPECT_FALSE(sco.Terminal().WrapOn());
  // Column 79 is index 78, which leaves room for two characters. With wrap off, a stays at index
  // 78, the last column ends up with c, and nothing reaches row 1. With wrap on, c would land
  // there.
  sco.Feed("\x1b[1;79Habc");
  EXPECT_EQ(sco.Line(1), "");
}

TEST(ScoLoad, TheDefaultsAfterALoad) {
  ScoConsoleHarness sco(Start::kUnloaded);
  // Dirties what the load has to put back: the cursor's look, the screen text, the tab stops (ESC
  // [3g clears them), the G0 character set and the active set (SO).
  sco.Feed("\x1b[=14;12Cold text\x1b[3g\x1b(0\x0e");
  sco.LoadConfiguration("");
  EXPECT_EQ(sco.Rows(), 24);
  EXPECT_EQ(sco.Columns(), 80);
  EXPECT_TRUE(sco.Terminal().WrapOn());
  EXPECT_EQ(sco.Terminal().ActiveSet(), ScoConsoleEm::kG0);
  EXPECT_EQ(sco.Terminal().Translate('q'), u'q');
  EXPECT_EQ(CursorDetails(sco).visible, 1);
  EXPECT_EQ(sco.Line(0), "");
  EXPECT_EQ(sco.Cursor(), std::make_pair(0, 0));
  // The load restores a stop every eight columns: the tabs land on 8, 16 and so on up to 72.
  for (int32_t stop = 8; stop < 80; stop += 8) {
    sco.Feed("\t");
    EXPECT_EQ(sco.Cursor(), std::make_pair(0, stop));
  }
}

TEST(ScoReset, ResetClearsTheTerminalAndKeepsTheModesOfTheLine) {
  ScoConsoleHarness sco;
  // Sets a normal foreground of 2, bold, a cursor position, mode ?44, another G0 set and another
  // font. The reset drops these except for the colour pair and ?44.
  sco.Feed("\x1b[=2F\x1b[1mtext\x1b[5;5H\x1b[?44h\x1b(A\x1b[12m");
  sco.Session().Reset(0, 0, 0);
  EXPECT_EQ(sco.Line(0), "");
  EXPECT_EQ(sco.Cursor(), std::make_pair(0, 0));
  EXPECT_TRUE(sco.Terminal().Attribute() == Attribute(0, 0, 2)) << "the host's normal pair stays";
  EXPECT_FALSE(sco.Terminal().HostColours());
  EXPECT_EQ(sco.Terminal().Font(), ScoConsoleEm::kPrimaryFont);
  EXPECT_EQ(sco.Terminal().Translate('#'), u'#');
  // The address is row index 1. With ?44 still on, CR also moves down a row, hence row 2; without
  // it the cursor would stay on row 1.
  sco.Feed("\x1b[2;5H\r");
  EXPECT_EQ(sco.Cursor(), std::make_pair(2, 0)) << "?44 is kept";
}

TEST(ScoReset, TheWindowsAttributeBecomesTheColourPairs) {
  ScoConsoleHarness sco;
  // Gives the kernel double a window with colours of its own. The reset reads them into the three
  // pairs and clears the screen with them, so an untouched cell such as 10, 10 shows them as well.
  sco.Kernel().windowAttribute = Attribute(0, 4, 3);
  sco.Session().Reset(0, 0, 0);
  EXPECT_TRUE(sco.Terminal().NormalPair() == Attribute(0, 4, 3));
  EXPECT_TRUE(sco.Terminal().ReversePair() == Attribute(0, 4, 3));
  EXPECT_TRUE(sco.Terminal().GraphicPair() == Attribute(0, 4, 3));
  EXPECT_TRUE(sco.Attr(10, 10) == Attribute(0, 4, 3));
}

// The cursor's look as it was at the load comes back with a reset.
TEST(ScoReset, TheCursorOfTheLastLoadComesBack) {
  // The cursor's look is set once before the load and twice after it. The reset must return to the
  // first, which the load remembered, and not to a built-in look or the host's latest one.
  ScoConsoleHarness sco(Start::kUnloaded);
  sco.Feed("\x1b[=6;7C");
  sco.LoadConfiguration("");
  sco.Feed("\x1b[=0;1C\x1b[=14;12C");
  sco.Session().Reset(0, 0, 0);
  const CursorDetailsRecord details = CursorDetails(sco);
  EXPECT_EQ(details.visible, 1);
  const int32_t shape = details.shape;
  EXPECT_EQ(shape, 2);
}

TEST(ScoReset, SetDefaultsResetsAndKeepsTheSettings) {
  ScoConsoleHarness sco;
  sco.LoadConfiguration("[ScoConsole]\r\nScreen Height=30\r\nPrintLineTerm=3\r\nAnswerback=abc\r\n");
  sco.Feed("text");
  // Works as a reset of the terminal: the text goes, but the stored height, line end and
  // answerback stay, and the session does not count as changed.
  sco.Session().SetDefaults(0, 0, 0);
  EXPECT_EQ(sco.Line(0), "");
  EXPECT_EQ(sco.Rows(), 30);
  EXPECT_EQ(sco.Terminal().ScreenHeight, 30);
  EXPECT_EQ(sco.Terminal().PrintLineTerm, 3);
  EXPECT_EQ(sco.Terminal().Answerback, u"abc");
  EXPECT_FALSE(sco.Session().HasChanged());
}

// ---- settings in the configuration file ------------------------------------------

class ScoFileTest : public ql::testing::TempHomeTest {
 protected:
  // Saves the session in the test's temporary home and returns the file's text. Each call writes
  // the same session.qlc, so a second call shows only the newer state.
  std::string SaveAfter(ScoConsoleHarness& sco) {
    sco.Session().Save(Home().WidePath("session.qlc").c_str());
    return ql::testing::TempHome::ReadFile(Home().Path("session.qlc"));
  }
};

// Each value written differs from its default in SetDefaults, so a property that is not saved or
// not loaded shows up as a mismatch.
TEST_F(ScoFileTest, PropertiesRoundTrip) {
  {
    // The inner block destroys this session before the second one loads, so the values can only
    // come from the file.
    ScoConsoleHarness sco;
    ScoConsoleEmEx& terminal = sco.Terminal();
    terminal.ScreenWidth = 100;
    terminal.ScreenHeight = 30;
    terminal.AutoWrap = false;
    terminal.WidthChangeClear = true;
    terminal.SendAnswerback = true;
    terminal.Answerback = u"who";
    terminal.DisableNonPrintChars = false;
    terminal.SpecialPrinting = false;
    terminal.PrintLineTerm = TScoConsoleProperties::kTermLfCr;
    terminal.PrinterAckChar = 6;
    terminal.TransPrintOn = false;
    terminal.LanguageName = u"Deutsch";
    const bool wrap = false;
    // AutoWrap is also set by its name, which checks that the table's key reaches the property.
    ASSERT_EQ(sco.Session().PropertySets().SetValue(u"AutoWrap", kPropBoolean, &wrap), TE_OK);
    const std::string saved = SaveAfter(sco);
    EXPECT_NE(saved.find("[ScoConsole]"), std::string::npos) << saved;
    EXPECT_NE(saved.find("Screen Width=100"), std::string::npos) << saved;
  }
  ScoConsoleHarness sco;
  sco.Session().Load(Home().WidePath("session.qlc").c_str(), 0, 0);
  const ScoConsoleEmEx& terminal = sco.Terminal();
  EXPECT_EQ(terminal.ScreenWidth, 100);
  EXPECT_EQ(terminal.ScreenHeight, 30);
  EXPECT_FALSE(terminal.AutoWrap);
  // WrapOn() is the wrap mode in force, AutoWrap the setting; the load must carry the one over
  // into the other.
  EXPECT_FALSE(terminal.WrapOn());
  EXPECT_TRUE(terminal.WidthChangeClear);
  EXPECT_TRUE(terminal.SendAnswerback);
  EXPECT_EQ(terminal.Answerback, u"who");
  EXPECT_FALSE(terminal.DisableNonPrintChars);
  EXPECT_FALSE(terminal.SpecialPrinting);
  EXPECT_EQ(terminal.PrintLineTerm, TScoConsoleProperties::kTermLfCr);
  EXPECT_EQ(terminal.PrinterAckChar, 6);
  EXPECT_FALSE(terminal.TransPrintOn);
  EXPECT_EQ(terminal.LanguageName, u"Deutsch");
  // The language also becomes the name under which the session looks for its character sets.
  EXPECT_EQ(sco.Session().CharMapSet(), u"Deutsch");
  EXPECT_EQ(sco.Rows(), 30);
  EXPECT_EQ(sco.Columns(), 100);
}

// The host's ?7 changes the AutoWrap setting itself and not just the mode in force, so a save
// keeps the host's last choice.
TEST_F(ScoFileTest, AHostsAutowrapOffIsSaved) {
  ScoConsoleHarness sco;
  sco.Feed("\x1b[?7l");
  EXPECT_NE(SaveAfter(sco).find("AutoWrap=0"), std::string::npos);
  sco.Feed("\x1b[?7h");
  EXPECT_NE(SaveAfter(sco).find("AutoWrap=1"), std::string::npos);
}

TEST_F(ScoFileTest, AHostsWideScreenIsSaved) {
  ScoConsoleHarness sco;
  // ?3h switches to 132 columns and writes them into the ScreenWidth setting, which the save then
  // stores.
  sco.Feed("\x1b[?3h");
  EXPECT_EQ(sco.Terminal().ScreenWidth, 132);
  EXPECT_NE(SaveAfter(sco).find("Screen Width=132"), std::string::npos);
}

// The answerback holds at most 100 units.
TEST_F(ScoFileTest, TheAnswerbackIsLimited) {
  ScoConsoleHarness sco;
  sco.LoadConfiguration("[ScoConsole]\r\nSend Answerback=1\r\nAnswerback=" + std::string(150, 'a') + "\r\n");
  // ENQ asks for the answerback. Of the 150 stored characters 100 are sent.
  sco.Feed("\x05");
  EXPECT_EQ(sco.Sent(), std::string(100, 'a'));
  // The CR after the hundredth a matters: without it, a saved text of 150 would match as well.
  EXPECT_NE(SaveAfter(sco).find("Answerback=" + std::string(100, 'a') + "\r"), std::string::npos);
}

// The limits are those of the property table: 6 to 80 rows and 20 to 200 columns. A value outside
// goes to the nearer limit, negative ones included, and both the screen and the setting take the
// limited value.
TEST(ScoSettings, StoredSizesAreLimited) {
  const struct {
    const char* text;
    int32_t rows, columns;
  } kCases[] = {
      {"Screen Height=2\r\nScreen Width=500", 6, 200},
      {"Screen Height=500\r\nScreen Width=5", 80, 20},
      {"Screen Height=-3\r\nScreen Width=-3", 6, 20},
      {"Screen Height=40\r\nScreen Width=120", 40, 120},
  };
  for (const auto& c : kCases) {
    ScoConsoleHarness sco;
    sco.LoadConfiguration(std::string("[ScoConsole]\r\n") + c.text + "\r\n");
    EXPECT_EQ(sco.Rows(), c.rows) << c.text;
    EXPECT_EQ(sco.Columns(), c.columns) << c.text;
    EXPECT_EQ(sco.Terminal().ScreenHeight, c.rows) << c.text;
    EXPECT_EQ(sco.Terminal().ScreenWidth, c.columns) << c.text;
    // The address lies beyond any allowed screen, so the cursor stops in the last cell. With wrap
    // on, writing x there fills the width, scrolls and leaves the cursor at column 0 of the last
    // row: 39, 0 for 40 rows of 120 columns.
    sco.Feed("\x1b[99;300Hx");
    EXPECT_EQ(sco.Cursor(), std::make_pair(c.rows - 1, 0)) << c.text;
  }
}

// The character sets stored for the module "SCOCONSOLE" and the configured
// language replace the built-in ones.
TEST_F(ScoFileTest, CharacterSetsFromTheCharacterMapFile) {
  const std::string maps = Home().WriteFile("maps.cmp",
                                            "[Version]\nMajor=2\n"
                                            "[SCOCONSOLE Deutsch Graphics set]\n6C=2588\n"
                                            "[SCOCONSOLE Deutsch US ASCII set]\n80=263A\n");
  Home().WriteFile("session.qlc", "[ScoConsole]\r\nLanguageName=Deutsch\r\n");
  ScoConsoleHarness sco;
  const std::u16string mapFile = Utf8ToUtf16(maps);
  std::copy(mapFile.begin(), mapFile.end() + 1, sco.Kernel().defs.texts[kModuleDefsCharMapFile]);
  // The name of the map file has to be in the kernel's definitions before this load, which picks
  // the sets by the language in session.qlc.
  sco.Session().Load(Home().WidePath("session.qlc").c_str(), 0, 0);
  EXPECT_EQ(sco.Terminal().Translate(0x80), 0x263A);
  sco.Feed("\x1b(0");
  EXPECT_EQ(sco.Terminal().Translate(0x6C), 0x2588);
  // The file's graphics set names only 6C, so 6B keeps its built-in box corner: a stored set
  // overlays the built-in one code by code.
  EXPECT_EQ(sco.Terminal().Translate(0x6B), 0x2510);
}

// ---- module messages ------------------------------------------------------------------

TEST(ScoMessages, TerminalInformation) {
  // Covers three records: an empty one is filled in, one that already has values keeps them, and
  // one that is too short stays untouched.
  ScoConsoleHarness sco;
  TerminalInfoRecord record{};
  record.size = 528;
  EXPECT_EQ(sco.Message(kEmMsgTerminalType, 0, &record), TE_OK);
  // Six units are compared, so the two nulls after ansi are part of the expectation.
  EXPECT_EQ(std::u16string(record.names, 6), std::u16string(u"ansi\0\0", 6));
  EXPECT_EQ(record.rows, 24);
  EXPECT_EQ(record.columns, 80);
  EXPECT_EQ(record.kind, 1);

  TerminalInfoRecord given{};
  given.size = 600;
  given.rows = 30;
  given.columns = 90;
  given.kind = 2;
  std::copy_n(u"vt100", 5, given.names);
  EXPECT_EQ(sco.Message(kEmMsgTerminalType, 0, &given), TE_OK);
  // Only the size is rewritten, from 600 to 528; the names, rows, columns and kind given by the
  // caller stay.
  EXPECT_EQ(given.size, 528);
  EXPECT_EQ(std::u16string(given.names), u"vt100");
  EXPECT_EQ(given.rows, 30);
  EXPECT_EQ(given.columns, 90);
  EXPECT_EQ(given.kind, 2);

  TerminalInfoRecord shortRecord{};
  // One byte below the needed 528: the message still answers TE_OK, so a caller can't tell from
  // the result that nothing was filled in.
  shortRecord.size = 527;
  EXPECT_EQ(sco.Message(kEmMsgTerminalType, 0, &shortRecord), TE_OK);
  EXPECT_EQ(shortRecord.names[0], 0);
  EXPECT_EQ(shortRecord.rows, 0);
}

TEST(ScoMessages, ChangedWindowColoursBecomeThePairs) {
  ScoConsoleHarness sco;
  // The host sets foreground 2 and background 3, and from then on the terminal counts the colours
  // as the host's own.
  sco.Feed("\x1b[=2F\x1b[=3G");
  EXPECT_TRUE(sco.Terminal().HostColours());
  sco.Kernel().windowAttribute = Attribute(0, 1, 6);
  EXPECT_EQ(sco.Message(kEmMsgDefaultAttribute, 0, nullptr), TE_OK);
  EXPECT_FALSE(sco.Terminal().HostColours());
  EXPECT_TRUE(sco.Terminal().NormalPair() == Attribute(0, 1, 6));
  EXPECT_TRUE(sco.Terminal().ReversePair() == Attribute(0, 1, 6));
  // The message replaces the pairs but not the attribute in use, which keeps background 3 and
  // foreground 2. SGR 0 then takes the new normal pair, as the x shows.
  EXPECT_TRUE(sco.Terminal().Attribute() == Attribute(0, 3, 2)) << "until the next SGR";
  sco.Feed("\x1b[0mx");
  EXPECT_TRUE(sco.Attr(0, 0) == Attribute(0, 1, 6));
}

TEST(ScoMessages, WithoutAWindowThePairsStay) {
  ScoConsoleHarness sco;
  sco.Feed("\x1b[=2F");
  // The kernel double has no window attribute here. The message is still answered with TE_OK, but
  // the host's pair and its mark stay; a number the module does not know gets TE_UNKNOWN_MSG
  // instead.
  EXPECT_EQ(sco.Message(kEmMsgDefaultAttribute, 0, nullptr), TE_OK);
  EXPECT_TRUE(sco.Terminal().HostColours());
  EXPECT_TRUE(sco.Terminal().NormalPair() == Attribute(0, 0, 2));
  EXPECT_EQ(sco.Message(0x2FFF, 0, nullptr), TE_UNKNOWN_MSG);
}

}  // namespace
}  // namespace ql::scoconsole::test
