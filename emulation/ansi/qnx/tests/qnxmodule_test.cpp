// The module around the sequences: start, resets and sizes, the settings
// and their file, key programming by the host, printing and the terminal
// type.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "api/displaymessages.h"
#include "api/emulationmessages.h"
#include "api/screenrecords.h"
#include "framework/inicache.h"
#include "framework/kernelerrors.h"
#include "framework/moduledefs.h"
#include "framework/propertydef.h"
#include "qnx/qnxtables.h"
#include "qnxharness.h"
#include "testing/temphome.h"
#include "text/utf16.h"

namespace ql::qnx::test {
namespace {

// Sets an integer property by name through the session, which for SizeMode also applies the size;
// assigning the member directly does not. A failed ASSERT_EQ returns from this helper only, so the
// calling test goes on.
void SetProperty(QnxHarness& qnx, const char16_t* name, int32_t value) {
  ASSERT_EQ(qnx.Session().PropertySets().SetValue(name, kPropInteger, &value), TE_OK) << Utf16ToUtf8(name);
}

// ---- start and resets -------------------------------------------------------------

TEST(QnxStart, HandsTheWindowItsPropertiesInTextModeOf24By80) {
  QnxHarness qnx;
  DisplayPropertiesRecord properties;
  // The kernel double keeps the record's address as a number, so the record is copied out through
  // a pointer made from it.
  std::memcpy(&properties, reinterpret_cast<const void*>(qnx.Kernel().screenProperties[0]), sizeof properties);
  EXPECT_EQ(properties.valueA, 2);
  EXPECT_EQ(properties.valueB, 23);
  EXPECT_EQ(properties.colourCount, 0);
  EXPECT_EQ(properties.featureCount, 0);
  EXPECT_TRUE(properties.defaultAttribute == kNormal);
  EXPECT_EQ(qnx.Rows(), 24);
  EXPECT_EQ(qnx.Columns(), 80);
  const QNXEx& terminal = qnx.Terminal();
  EXPECT_TRUE(terminal.Attribute() == kNormal);
  EXPECT_TRUE(terminal.SavedAttribute() == kNormal);
  EXPECT_TRUE(terminal.EraseAttribute() == kNormal);
  EXPECT_EQ(terminal.WrapMode(), QNX::kWrap);
  EXPECT_TRUE(terminal.KeyProgrammingEnabled());
  EXPECT_EQ(terminal.PendingWrapRow(), QNX::kNoPendingWrap);
  EXPECT_FALSE(terminal.AlternateSetShown());
}

TEST(QnxReset, SetDefaultsResetsTheTerminalAndKeepsTheProperties) {
  QnxHarness qnx;
  qnx.Terminal().LineFeed = true;
  qnx.Terminal().AutoScroll = false;
  SetProperty(qnx, u"SizeMode", TQnxProperties::kSize25x80);
  // Turns on bold and the alternate set, gives F1 the string "abc", disables key programming,
  // moves the cursor to row 5, column 5 (% is 37, less 32) and switches the wrap off. F1 has to be
  // programmed before ESC | SP b, which would make the terminal ignore it.
  qnx.Feed("text\x1b<\x1b\x0f\x1b|1xabc\x19\x1b| b\x1bY%%\x1bi");
  qnx.Session().SetDefaults(0, 0, 0);
  EXPECT_EQ(qnx.Line(0), "");
  EXPECT_EQ(qnx.Cursor(), std::make_pair(0, 0));
  const QNXEx& terminal = qnx.Terminal();
  EXPECT_TRUE(terminal.Attribute() == kNormal);
  EXPECT_FALSE(terminal.AlternateSetShown());
  EXPECT_TRUE(terminal.KeyProgrammingEnabled());
  EXPECT_EQ(terminal.WrapMode(), QNX::kNoWrap) << "only the host switches the wrap";
  EXPECT_TRUE(terminal.LineFeed);
  EXPECT_FALSE(terminal.AutoScroll);
  EXPECT_EQ(terminal.SizeMode, TQnxProperties::kSize25x80);
  EXPECT_EQ(qnx.Rows(), 25);
  EXPECT_EQ(qnx.KeyString(kKeyF1, true), u"abc") << "the session's key strings stay";
  EXPECT_FALSE(qnx.Session().HasChanged());
}

TEST(QnxReset, ClearScreenTakesTheNormalAttribute) {
  QnxHarness qnx;
  // Leaves other colours in force and the cursor at row 5, column 5, so that the clear has both to
  // undo. Cell (3, 3) then shows that the erased cells take the normal attribute and not the
  // colours just set.
  qnx.Feed("text\x1b@12\x1bY%%");
  qnx.Session().ClearScreen(0, 0, 0);
  EXPECT_EQ(qnx.Line(0), "");
  EXPECT_EQ(qnx.Cursor(), std::make_pair(0, 0));
  EXPECT_TRUE(qnx.Terminal().Attribute() == kNormal);
  EXPECT_TRUE(qnx.Attr(3, 3) == kNormal);
}

// The cursor's look as of the start comes back with a reset; after a save,
// the saved one does.
TEST(QnxReset, ResetGivesBackTheCursorOfTheLastSave) {
  QnxHarness qnx;
  // ESC y 0 hides the cursor. No save has been made yet, so the reset has to bring back the
  // visible cursor of the start.
  qnx.Feed("\x1by0");
  qnx.Session().Reset(0, 0, 0);
  CursorDetailsRecord details{};
  qnx.Kernel().GetCursorDetails(&details);
  EXPECT_EQ(int{details.visible}, 1);
  // The full block is in force when the session is saved and ESC y 1 changes it afterwards, so the
  // second reset must give the block and not the look of the start.
  qnx.Feed("\x1by2");
  ql::testing::TempHome home;
  qnx.Session().Save(home.WidePath("session.qlc").c_str());
  qnx.Feed("\x1by1");
  qnx.Session().Reset(0, 0, 0);
  qnx.Kernel().GetCursorDetails(&details);
  EXPECT_EQ(int32_t{details.shape}, kCursorFullBlock);
}

// ---- sizes --------------------------------------------------------------------------

TEST(QnxSize, SizeModesGiveTheirSizes) {
  const struct {
    int32_t mode, rows, columns;
  } kModes[] = {{TQnxProperties::kSize24x132, 24, 132},
                {TQnxProperties::kSize25x80, 25, 80},
                {TQnxProperties::kSize25x132, 25, 132},
                {TQnxProperties::kSize24x80, 24, 80}};
  // One session runs through all the modes. 24x80 comes last because the session starts with it:
  // here it follows 25x132 and is a real change.
  QnxHarness qnx;
  for (const auto& c : kModes) {
    SetProperty(qnx, u"SizeMode", c.mode);
    EXPECT_EQ(qnx.Rows(), c.rows) << c.mode;
    EXPECT_EQ(qnx.Columns(), c.columns) << c.mode;
    EXPECT_FALSE(qnx.Terminal().CustomMode);
    const auto& messages = qnx.KernelMessages();
    EXPECT_EQ(messages.back(), std::make_pair(kDispMsgTerminalSize, WPARAM{0})) << c.mode;
    // The message carries the columns in the upper 16 bits and the rows in the lower: 24x132 gives
    // 132 * 65536 + 24 = 8650776.
    EXPECT_EQ(qnx.Kernel().messageRecords.back(), static_cast<LPARAM>(c.columns << 16 | c.rows));
  }
}

TEST(QnxSize, GrowingBy1RowClearsOnlyTheNewRow) {
  QnxHarness qnx;
  // ESC Y 7 SP goes to row 55 - 32 = 23, column 0, the last row before the change. ESC Y ' ( goes
  // to row 7, column 8, and the four letters of "here" leave the cursor at column 12.
  qnx.Feed("first\x1bY7 last\x1bY'(here");
  SetProperty(qnx, u"SizeMode", TQnxProperties::kSize25x132);
  EXPECT_EQ(qnx.Rows(), 25);
  EXPECT_EQ(qnx.Columns(), 132);
  EXPECT_EQ(qnx.Line(0), "first");
  EXPECT_EQ(qnx.Line(23), "last");
  EXPECT_EQ(qnx.Line(24), "");
  // Cell (24, 100) lies in the new row and also beyond the old 80 columns.
  EXPECT_TRUE(qnx.Attr(24, 100) == kNormal);
  EXPECT_EQ(qnx.Cursor(), std::make_pair(7, 12)) << "the cursor stays";
}

TEST(QnxSize, ASmallerScreenKeepsTheCursorOnIt) {
  QnxHarness qnx;
  SetProperty(qnx, u"SizeMode", TQnxProperties::kSize25x132);
  // The character 8 is 56 and 0x7F is 127, so the cursor goes to row 24, column 95, which is
  // outside 24x80 in both directions.
  qnx.Feed("\x1bY8\x7f");
  ASSERT_EQ(qnx.Cursor(), std::make_pair(24, 95));
  SetProperty(qnx, u"SizeMode", TQnxProperties::kSize24x80);
  EXPECT_EQ(qnx.Cursor(), std::make_pair(23, 79));
  qnx.Feed("x");
  // The x lands on the last cell itself: the shrink leaves no pending wrap that would first scroll
  // the screen.
  EXPECT_EQ(qnx.Line(23), std::string(79, ' ') + "x");
}

TEST(QnxSize, CustomSizeWithinItsLimits) {
  const struct {
    // Heights are held to 6 to 80 and widths to 20 to 200, each on its own: 2 by 500 becomes 6 by
    // 200. The last case lies within both and passes unchanged.
    int32_t height, width, rows, columns;
  } kCases[] = {{2, 500, 6, 200}, {500, 5, 80, 20}, {-3, -3, 6, 20}, {40, 120, 40, 120}};
  for (const auto& c : kCases) {
    QnxHarness qnx;
    // The members are set first, because it is the change of SizeMode that applies them.
    qnx.Terminal().CustomHeight = c.height;
    qnx.Terminal().CustomWidth = c.width;
    SetProperty(qnx, u"SizeMode", TQnxProperties::kSizeCustom);
    EXPECT_TRUE(qnx.Terminal().CustomMode);
    EXPECT_EQ(qnx.Rows(), c.rows) << c.height;
    EXPECT_EQ(qnx.Columns(), c.columns) << c.width;
  }
}

TEST(QnxSize, AnUnknownSizeModeKeepsTheSize) {
  QnxHarness qnx;
  SetProperty(qnx, u"SizeMode", TQnxProperties::kSize25x132);
  // 9 is past the last mode, 4. The session was moved to 25x132 beforehand so that falling back to
  // the default 24x80 would show.
  SetProperty(qnx, u"SizeMode", 9);
  EXPECT_EQ(qnx.Rows(), 25);
  EXPECT_EQ(qnx.Columns(), 132);
}

// Applying a size shows the ASCII set again.
TEST(QnxSize, ApplyingASizeShowsAscii) {
  QnxHarness qnx;
  qnx.Feed("\x1b\x0f");
  ASSERT_TRUE(qnx.Terminal().AlternateSetShown());
  // The size is already 24x80, so even setting the mode in use counts as applying it and leaves
  // the alternate set.
  SetProperty(qnx, u"SizeMode", TQnxProperties::kSize24x80);
  EXPECT_FALSE(qnx.Terminal().AlternateSetShown());
}

// ---- settings in the configuration file ------------------------------------------

class QnxFileTest : public ql::testing::TempHomeTest {};

TEST_F(QnxFileTest, PropertiesRoundTripAndLoadDoesNotReset) {
  const std::u16string file = Home().WidePath("session.qlc");
  {
    // The first session ends with this block, so the second can only have its values from the
    // file. Each value differs from its default; otherwise a property that was not loaded would go
    // unnoticed.
    QnxHarness qnx;
    QNXEx& terminal = qnx.Terminal();
    terminal.CustomHeight = 30;
    terminal.CustomWidth = 100;
    terminal.AutoWrap = false;
    terminal.AutoScroll = false;
    terminal.LineFeed = true;
    terminal.DefaultMode = 132;
    terminal.LanguageName = u"Deutsch";
    SetProperty(qnx, u"SizeMode", TQnxProperties::kSizeCustom);
    qnx.Session().Save(file.c_str());
  }
  const std::string saved = ql::testing::TempHome::ReadFile(Home().Path("session.qlc"));
  // The section carries the name of the group the property set installs, and SizeMode is stored as
  // its number, not as its label.
  EXPECT_NE(saved.find("[Qnx]"), std::string::npos) << saved;
  EXPECT_NE(saved.find("SizeMode=4"), std::string::npos) << saved;

  QnxHarness qnx;
  // The text and the bold attribute are there before the load, to show below that both survive it.
  qnx.Feed("kept\x1b<");
  qnx.Session().Load(file.c_str(), 0, 0);
  const QNXEx& terminal = qnx.Terminal();
  EXPECT_EQ(terminal.SizeMode, TQnxProperties::kSizeCustom);
  EXPECT_TRUE(terminal.CustomMode);
  EXPECT_EQ(terminal.CustomHeight, 30);
  EXPECT_EQ(terminal.CustomWidth, 100);
  EXPECT_FALSE(terminal.AutoWrap);
  EXPECT_FALSE(terminal.AutoScroll);
  EXPECT_TRUE(terminal.LineFeed);
  EXPECT_EQ(terminal.DefaultMode, 132);
  EXPECT_EQ(terminal.LanguageName, u"Deutsch");
  // The loaded language also has to reach the session, which chooses the character sets by it.
  EXPECT_EQ(qnx.Session().CharMapSet(), u"Deutsch");
  EXPECT_EQ(qnx.Rows(), 30);
  EXPECT_EQ(qnx.Columns(), 100);
  EXPECT_EQ(qnx.Line(0), "kept") << "a load does not reset the terminal";
  EXPECT_TRUE(terminal.Attribute() == Attribute(kCellBold, 0, 7));
  EXPECT_FALSE(qnx.Session().HasChanged());
}

TEST_F(QnxFileTest, AStoredCustomSizeIsLimited) {
  // The file is written by hand with values outside the limits, which setting a property would not
  // produce. The size applied on load is limited all the same: 3 becomes 6 and 500 becomes 200.
  Home().WriteFile("session.qlc", "[Qnx]\r\nSizeMode=4\r\nCustomHeight=3\r\nCustomWidth=500\r\n");
  QnxHarness qnx;
  qnx.Session().Load(Home().WidePath("session.qlc").c_str(), 0, 0);
  EXPECT_EQ(qnx.Rows(), 6);
  EXPECT_EQ(qnx.Columns(), 200);
}

// The character sets stored for the module "QNX" and the configured
// language replace the built-in ones.
TEST_F(QnxFileTest, CharacterSetsFromTheCharacterMapFile) {
  // A section is named by module, language and set, and its lines map a code to a Unicode
  // character, both in hex. Only one code is given for each set, so that the others can be seen to
  // keep their built-in images.
  const std::string maps = Home().WriteFile("maps.cmp",
                                            "[Version]\nMajor=2\n"
                                            "[QNX Deutsch Alternate set]\n6C=2588\n"
                                            "[QNX Deutsch ASCII]\n80=263A\n");
  Home().WriteFile("session.qlc", "[Qnx]\r\nLanguageName=Deutsch\r\n");
  QnxHarness qnx;
  const std::u16string mapFile = Utf8ToUtf16(maps);
  std::copy(mapFile.begin(), mapFile.end() + 1, qnx.Kernel().defs.texts[kModuleDefsCharMapFile]);
  qnx.Session().Load(Home().WidePath("session.qlc").c_str(), 0, 0);
  // The ASCII set is in force after the load, so this reads the file's second section; ESC SI then
  // brings in the first.
  EXPECT_EQ(qnx.Terminal().Translate(0x80), 0x263A);
  qnx.Feed("\x1b\x0f");
  EXPECT_EQ(qnx.Terminal().Translate(0x6C), 0x2588);
  // 0x6B is not in the file and keeps its built-in box corner: the file's entries lie over the
  // built-in set and do not empty it.
  EXPECT_EQ(qnx.Terminal().Translate(0x6B), 0x2510);
}

// Character sets loaded again (the configuration dialogs' edit) show at
// once in the set in force.
TEST_F(QnxFileTest, ReloadedCharacterSetsShowAtOnce) {
  const std::string maps = Home().WriteFile("maps.cmp", "[Version]\nMajor=2\n[QNX Deutsch Alternate set]\n6C=2588\n");
  Home().WriteFile("session.qlc", "[Qnx]\r\nLanguageName=Deutsch\r\n");
  QnxHarness qnx;
  const std::u16string mapFile = Utf8ToUtf16(maps);
  std::copy(mapFile.begin(), mapFile.end() + 1, qnx.Kernel().defs.texts[kModuleDefsCharMapFile]);
  qnx.Session().Load(Home().WidePath("session.qlc").c_str(), 0, 0);
  qnx.Feed("\x1b\x0f");
  ASSERT_EQ(qnx.Terminal().Translate(0x6C), 0x2588);
  Home().WriteFile("maps.cmp", "[Version]\nMajor=2\n[QNX Deutsch Alternate set]\n6C=2593\n");
  // The dialogs write through the profile functions, which drop the copy.
  IniCacheReload(mapFile.c_str());
  // No ESC SI follows the reload. The alternate set is already in force, and its translation has
  // to be rebuilt in place for the l (0x6C) below to show the new image.
  EXPECT_EQ(qnx.Message(kEmMsgReloadCharMaps, 0, nullptr), TE_OK);
  EXPECT_EQ(qnx.Terminal().Translate(0x6C), 0x2593);
  qnx.Feed("l");
  EXPECT_EQ(qnx.Char(0, 0), 0x2593);
}

// ---- key programming ------------------------------------------------------------------

// ESC | k d text ^Y with each selector: the key's string.
TEST(QnxKeyProgramming, SelectorsReachF1ToF12PlainShiftAndCtrl) {
  // The position in each string is the key's number less one. Position 10 is F11: - programs it
  // plain, _ with Shift and m with Ctrl.
  const std::string kPlain = "1234567890-=";
  const std::string kShifted = "!@#$%^&*()_+";
  const std::string kCtrl = "cdefghijklmn";
  QnxHarness qnx;
  for (int f = 0; f < 12; ++f) {
    const std::string n = std::to_string(f);
    qnx.Feed("\x1b|" + kPlain.substr(f, 1) + "xp" + n + "\x19");
    qnx.Feed("\x1b|" + kShifted.substr(f, 1) + "xs" + n + "\x19");
    qnx.Feed("\x1b|" + kCtrl.substr(f, 1) + "xc" + n + "\x19");
  }
  // The strings are checked only after all 36 are programmed, so a selector that also overwrote
  // another key's string would be noticed.
  for (int f = 0; f < 12; ++f) {
    const std::u16string n = Utf8ToUtf16(std::to_string(f));
    EXPECT_EQ(qnx.KeyString(kKeyF1 + f, true), u"p" + n);
    EXPECT_EQ(qnx.KeyString(kKeyShiftF1 + f, true), u"s" + n);
    EXPECT_EQ(qnx.KeyString(kKeyCtrlF1 + f, true), u"c" + n);
  }
  // The stored strings are also what the keys send: F12 has index 11 and gives "p11", Ctrl+F1
  // gives "c0".
  qnx.PressKey(kKeyF12).PressKey(kKeyCtrlF1);
  EXPECT_EQ(qnx.Sent(), "p11c0");
  EXPECT_EQ(qnx.Line(0), "") << "the sequences show nothing";
}

TEST(QnxKeyProgramming, AltFunctionKeysKeepTheirDefaults) {
  QnxHarness qnx;
  // None of these selectors belongs to a key; o, for one, comes right after n, the selector of
  // Ctrl+F12. F1 is pressed too, to show that an unknown selector does not fall back to the first
  // key.
  for (const char selector : std::string("oAZ~:;,")) qnx.Feed(std::string("\x1b|") + selector + "xnew\x19");
  qnx.PressKey(kKeyAltF12).PressKey(kKeyAltF1).PressKey(kKeyF1);
  EXPECT_EQ(qnx.Sent(), "\xff\xcf\xff\xd1\xff\x81");
}

TEST(QnxKeyProgramming, ClearingGivesBackTheDefaults) {
  QnxHarness qnx;
  qnx.Feed("\x1b|1xmine\x19\x1b||");
  qnx.PressKey(kKeyF1);
  EXPECT_EQ(qnx.Sent(), "\xff\x81");
}

TEST(QnxKeyProgramming, DisabledUntilEnabledOrReset) {
  QnxHarness qnx;
  // The sequence is still read to its EM while programming is off, but the key gets no string,
  // which the harness shows as "(none)".
  qnx.Feed("\x1b| b\x1b|1xoff\x19");
  EXPECT_FALSE(qnx.Terminal().KeyProgrammingEnabled());
  EXPECT_EQ(qnx.KeyString(kKeyF1, false), u"(none)");
  qnx.Feed("\x1b| a\x1b|1xon\x19");
  EXPECT_EQ(qnx.KeyString(kKeyF1, false), u"on");
  qnx.Feed("\x1b| b");
  // A reset enables programming again without ESC | SP a; F2 is used because F1 already has a
  // string.
  qnx.Session().Reset(0, 0, 0);
  qnx.Feed("\x1b|2xreset\x19");
  EXPECT_EQ(qnx.KeyString(kKeyF1 + 1, false), u"reset");
}

// A text may hold controls and arrive split; it is cut to 39 characters.
TEST(QnxKeyProgramming, TextsSplitAcrossCallsAndCutTo39) {
  QnxHarness qnx;
  // The calls split the sequence after its selector and again after an ESC inside the text. That
  // ESC [ A and the CR belong to the key's string and do not act on the screen. The literal is
  // broken before "after" because \x19 would take the a and f as further hex digits.
  qnx.Feed("\x1b|3").Feed("x\r\x1b").Feed(
      "[A\x19"
      "after");
  EXPECT_EQ(qnx.KeyString(kKeyF1 + 2, false), u"\r\x1b[A");
  EXPECT_EQ(qnx.Line(0), "after");
  const std::string text(60, 'k');
  qnx.Feed("\x1b|4x" + text +
           "\x19"
           "shown");
  EXPECT_EQ(qnx.KeyString(kKeyF1 + 3, false), std::u16string(39, u'k'));
  // The 21 characters beyond the 39 are swallowed up to the EM; shown as text, they would stand
  // between the two words.
  EXPECT_EQ(qnx.Line(0), "aftershown");
  qnx.Feed("\x1b|5x\x19");
  // An empty text still programs the key: its string is empty, which differs from "(none)".
  EXPECT_EQ(qnx.KeyString(kKeyF1 + 4, false), u"");
}

// A text the host never ends is dropped with its sequence once it passes
// the base's limit for texts; the terminal reads on.
TEST(QnxKeyProgramming, AnEndlessTextProgramsNothing) {
  QnxHarness qnx;
  qnx.Feed("\x1b|1x").Feed(std::string(70000, 'k')).Feed("\x19\rafter");
  EXPECT_EQ(qnx.KeyString(kKeyF1, false), u"(none)");
  // How much of the text is dropped decides where the rest ends on the screen, so the test follows
  // the cursor to its row. The CR puts "after" at the start of that row, over whatever stands
  // there.
  EXPECT_EQ(qnx.Line(qnx.Cursor().first).substr(0, 5), "after") << qnx.Screen();
}

// ---- printing -----------------------------------------------------------------------

std::string PrintedRow(const std::string& text, int32_t columns = 80) {
  // Pads the text to the row's width and adds CR LF, as PrintRows does: "first" becomes 80
  // characters and two more. The text must not be longer than columns, since the subtraction is
  // unsigned.
  return text + std::string(static_cast<size_t>(columns) - text.size(), ' ') + "\r\n";
}

TEST(QnxPrinting, ScreenOf24RowsEachEndingInCrLf) {
  QnxHarness qnx;
  qnx.Feed("first\r\nsecond\x1b/");
  std::string screen = PrintedRow("first") + PrintedRow("second");
  // Blank rows are printed at full width too, so the job is 24 * 82 = 1968 characters.
  for (int row = 2; row < 24; ++row) screen += PrintedRow("");
  EXPECT_EQ(qnx.Printed(), screen);
  qnx.Kernel().printed.clear();
  qnx.Feed("\x1bV");
  EXPECT_EQ(qnx.Printed(), PrintedRow("second"));
  // Each print opens and closes a job of its own, of kind 0 for rows; the host's transparent
  // printing opens kind 1.
  EXPECT_EQ(qnx.Kernel().printOpens, (std::vector<int32_t>{0, 0}));
  EXPECT_EQ(qnx.Kernel().printCloses, 2);
  EXPECT_FALSE(qnx.Terminal().PrinterOpen());
}

TEST(QnxPrinting, PrintControllerSendsTextOnlyToThePrinter) {
  QnxHarness qnx;
  // The bold sequence and the CR LF are plain data here. The ESC at the end of this call is held
  // until the next one shows whether an X follows; Y follows, so both go to the printer.
  qnx.Feed("\x1b_ab\x1b<c\r\n\x1b");
  EXPECT_TRUE(qnx.Terminal().PrintControllerOn());
  // On the normal screen 0xA1 would move the cursor. Only ESC X acts here, and the text after it
  // is displayed again.
  qnx.Feed("Y  \xa1\x1bXshown");
  EXPECT_EQ(qnx.Kernel().printed, u"ab\x1b<c\r\n\x1bY  \xa1");
  EXPECT_EQ(qnx.Line(0), "shown");
  EXPECT_EQ(qnx.Bells(), 0);
  EXPECT_TRUE(qnx.Terminal().Attribute() == kNormal) << "printed sequences do not act";
  EXPECT_FALSE(qnx.Terminal().PrintControllerOn());
  EXPECT_EQ(qnx.Kernel().printOpens, std::vector<int32_t>{1});
  EXPECT_EQ(qnx.Kernel().printCloses, 1);
}

TEST(QnxPrinting, EchoPrintsAndDisplays) {
  QnxHarness qnx;
  qnx.Feed("\x1b^echoed\r\nline\x1bWshown");
  // CR and LF are handled as sequences and never pass through WriteText, which does the echoing.
  // They still move the cursor, so the screen has two lines where the printer gets one.
  EXPECT_EQ(qnx.Printed(), "echoedline") << "controls are not text";
  EXPECT_EQ(qnx.Line(0), "echoed");
  EXPECT_EQ(qnx.Line(1), "lineshown");
  EXPECT_FALSE(qnx.Terminal().PrinterEchoOn());
  EXPECT_EQ(qnx.Kernel().printCloses, 1);
}

// A print of the screen while echo holds the printer goes into the echo's
// job, which stays open for the echo.
TEST(QnxPrinting, PrintScreenDuringEchoKeepsTheEcho) {
  QnxHarness qnx;
  qnx.Feed("\x1b^a\x1bVb");
  // ESC V prints the cursor's row as it stands, padded to 80 columns, between the two echoed
  // letters. PrintRows leaves the closing to ReleasePrinter, which does nothing while echo is on.
  EXPECT_EQ(qnx.Printed(), "a" + PrintedRow("a") + "b");
  EXPECT_TRUE(qnx.Terminal().PrinterOpen());
  EXPECT_EQ(qnx.Kernel().printCloses, 0);
}

TEST(QnxPrinting, NotificationTwoLeavesPrintControllerMode) {
  QnxHarness qnx;
  qnx.Feed("\x1b_printed");
  // The notification has the effect of ESC X: the job is closed and the normal table is back, so
  // the next text is displayed.
  qnx.Session().Notify(2, 0, 0);
  qnx.Feed("shown");
  EXPECT_EQ(qnx.Line(0), "shown");
  EXPECT_EQ(qnx.Printed(), "printed");
  EXPECT_FALSE(qnx.Terminal().PrintControllerOn());
  EXPECT_EQ(qnx.Kernel().printCloses, 1);
}

TEST(QnxPrinting, AResetEndsEchoAndPrintController) {
  QnxHarness qnx;
  // Both modes are on and share one job. WriteText writes once however many of them are on, so the
  // text is printed a single time and the job closed once.
  qnx.Feed("\x1b^\x1b_printed");
  qnx.Session().Reset(0, 0, 0);
  qnx.Feed("shown");
  EXPECT_EQ(qnx.Line(0), "shown");
  EXPECT_EQ(qnx.Printed(), "printed");
  EXPECT_FALSE(qnx.Terminal().PrinterEchoOn());
  EXPECT_EQ(qnx.Kernel().printCloses, 1);
}

// Printing off or another job open: the host's text stays on the screen.
TEST(QnxPrinting, ARefusingPrinterKeepsTheTextOnTheScreen) {
  QnxHarness qnx;
  qnx.Kernel().printerRefuses = true;
  // StartPrintController returns before it selects its table, so ESC ^ and the sequences after it
  // are still recognised and only the letters show. ESC W, ESC / and ESC V then run without an
  // open job.
  qnx.Feed("\x1b_abcd\x1b^ef\x1bW\x1b/\x1bV");
  EXPECT_EQ(qnx.Line(0), "abcdef");
  EXPECT_FALSE(qnx.Terminal().PrintControllerOn());
  EXPECT_FALSE(qnx.Terminal().PrinterEchoOn());
  EXPECT_EQ(qnx.Printed(), "");
  EXPECT_EQ(qnx.Kernel().printCloses, 0) << "a job the module did not open was closed";
}

// ---- module messages ------------------------------------------------------------------

TEST(QnxMessages, TerminalTypeIsConsoleWithTheSizeInUse) {
  QnxHarness qnx;
  SetProperty(qnx, u"SizeMode", TQnxProperties::kSize25x132);
  TerminalInfoRecord record{};
  EXPECT_EQ(qnx.Message(kEmMsgTerminalType, 0, &record), TE_OK);
  // Nine units are compared, with the length given because the literal holds nulls: the seven
  // letters, their terminating null and one more null after it.
  EXPECT_EQ(std::u16string(record.names, 9), std::u16string(u"console\0\0", 9));
  EXPECT_EQ(record.rows, 25);
  EXPECT_EQ(record.columns, 132);
  EXPECT_EQ(record.kind, 1);
  EXPECT_EQ(record.size, 528);
  TerminalInfoRecord shortRecord{};
  // One less than the 528 reported above. The message still answers TE_OK, but the record is left
  // as it was.
  shortRecord.size = 527;
  EXPECT_EQ(qnx.Message(kEmMsgTerminalType, 0, &shortRecord), TE_OK);
  EXPECT_EQ(shortRecord.names[0], 0);
}

}  // namespace
}  // namespace ql::qnx::test
