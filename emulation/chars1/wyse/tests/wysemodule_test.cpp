// The emulation object around the sequences: geometry by height and status
// position, page counts, resets before and after a load, group writes of
// the size, the settings in the configuration file, and the module
// messages.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "api/displaymessages.h"
#include "api/emulationmessages.h"
#include "api/records.h"
#include "framework/kernelerrors.h"
#include "framework/propertydef.h"
#include "testing/temphome.h"
#include "text/utf16.h"
#include "wyseharness.h"

namespace ql::wyse::test {
namespace {

// Writes through the session's property sets, so that the terminal acts on the change, such as
// laying out a new size. A failed assertion returns from this helper alone; the calling test runs
// on.
void SetProperty(WyseHarness& wyse, const char16_t* name, int32_t value) {
  ASSERT_EQ(wyse.Session().PropertySets().SetValue(name, kPropInteger, &value), TE_OK) << Utf16ToUtf8(name);
}

// ---- geometry ------------------------------------------------------------------

struct GeometryCase {
  int32_t height;
  int32_t position;
  int32_t kernelRows;
  int32_t statusRow;
  // Has a value even when labelLine is false, and then may not be a row of its own: height 25
  // gives 25 with the status line at the bottom, which is the status row, and 26 with it at the
  // top, one past the last of 26 rows.
  int32_t labelRow;
  // The kernel row that shows data row 0.
  int32_t offset;
  bool labelLine;
};

class WyseGeometry : public ::testing::TestWithParam<GeometryCase> {};

TEST_P(WyseGeometry, KernelRowsStatusAndLabelRowsAndTheDataOffset) {
  const GeometryCase& c = GetParam();
  WyseHarness wyse;
  SetProperty(wyse, u"StatusPosition", c.position);
  SetProperty(wyse, u"ScreenHeight", c.height);
  const WyseEx& terminal = wyse.Terminal();
  EXPECT_EQ(terminal.ScreenRows(), c.height);
  EXPECT_EQ(terminal.KernelRows(), c.kernelRows);
  EXPECT_EQ(wyse.Rows(), c.kernelRows);
  EXPECT_EQ(terminal.StatusRow(), c.statusRow);
  EXPECT_EQ(terminal.LabelRow(), c.labelRow);
  EXPECT_EQ(terminal.DataRowOffset(), c.offset);
  EXPECT_EQ(terminal.LabelLineShown(), c.labelLine);
  EXPECT_EQ(terminal.DataBottom(), c.height - 1);
  // Data row 0 is drawn on the kernel row of the offset.
  wyse.Feed("x");
  EXPECT_EQ(wyse.Line(c.offset), "x");
  EXPECT_EQ(wyse.Cursor(), std::make_pair(c.offset, 1));
}

std::vector<GeometryCase> GeometryCases() {
  std::vector<GeometryCase> cases;
  for (int32_t height : {24, 25, 42, 43, 50, 51}) {
    // Heights 25 and 43 get one row beyond their data and the others two, so 24 and 25 both come
    // to 26 rows. Height 51 gets two as well, 53 in all, though its label line is not shown.
    const bool oneExtra = height == 25 || height == 43;
    const int32_t kernelRows = height + (oneExtra ? 1 : 2);
    const bool label = height == 24 || height == 42 || height == 50;
    for (int32_t position = 0; position < 4; ++position) {
      // Positions 1 and 3 put the status line last, 0 and 2 put it first and move the data down a
      // row. Height 24 at position 1 has data on rows 0 to 23, the label on 24 and the status on
      // 25; at position 0 the status is on 0, data on 1 to 24 and the label on 25.
      const bool bottom = position == 1 || position == 3;
      cases.push_back({height, position, kernelRows, bottom ? kernelRows - 1 : 0, bottom ? height : height + 1,
                       bottom ? 0 : 1, label});
    }
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(HeightsAndPositions, WyseGeometry, ::testing::ValuesIn(GeometryCases()));

TEST(WyseStart, StartsAt24By80WithFourPages) {
  WyseHarness wyse;
  const WyseEx& terminal = wyse.Terminal();
  EXPECT_EQ(wyse.Rows(), 26);
  EXPECT_EQ(wyse.Columns(), 80);
  EXPECT_EQ(terminal.PageCount(), 4);
  EXPECT_EQ(terminal.PageLines(0), 24);
  EXPECT_EQ(terminal.IdString(), u"60\r");
  EXPECT_FALSE(terminal.InputSuspended());
  EXPECT_EQ(wyse.Bells(), 0);
}

// A size the terminal does not have, from a file or a caller, gives the
// default.
TEST(WyseSize, SizesOutsideTheTerminalsGiveTheDefault) {
  WyseHarness wyse;
  // Valid sizes other than the defaults go in first, so that a fall back to 24 or 80 can be told
  // from a refused write that keeps the old size.
  SetProperty(wyse, u"ScreenHeight", 43);
  SetProperty(wyse, u"ScreenWidth", 132);
  SetProperty(wyse, u"ScreenHeight", 60);
  EXPECT_EQ(wyse.Terminal().ScreenRows(), 24);
  EXPECT_EQ(wyse.Terminal().ScreenHeight, 24);
  SetProperty(wyse, u"ScreenWidth", 100);
  EXPECT_EQ(wyse.Terminal().ScreenCols(), 80);
  EXPECT_EQ(wyse.Columns(), 80);
}

TEST(WyseSize, AWidthOnlyWriteKeepsTheHeightAndTheText) {
  WyseHarness wyse;
  SetProperty(wyse, u"ScreenHeight", 43);
  wyse.Feed("kept");
  SetProperty(wyse, u"ScreenWidth", 132);
  EXPECT_EQ(wyse.Terminal().ScreenRows(), 43);
  EXPECT_EQ(wyse.Rows(), 44);
  EXPECT_EQ(wyse.Columns(), 132);
  EXPECT_EQ(wyse.Terminal().ScreenWidth, 132);
  EXPECT_EQ(wyse.DataLine(0), "kept") << "a width change keeps the screen";
  SetProperty(wyse, u"ScreenWidth", 80);
  EXPECT_EQ(wyse.DataLine(0), "kept");
  EXPECT_EQ(wyse.Terminal().ScreenRows(), 43);
}

TEST(WyseSize, AHeightOnlyWriteKeepsTheWidth) {
  WyseHarness wyse;
  SetProperty(wyse, u"ScreenWidth", 132);
  SetProperty(wyse, u"ScreenHeight", 50);
  EXPECT_EQ(wyse.Columns(), 132);
  EXPECT_EQ(wyse.Rows(), 52);
  EXPECT_EQ(wyse.Terminal().PageLines(0), 50);
  EXPECT_EQ(wyse.Bells(), 0) << "no redraw reaches past the screen";
}

// The comms module learns every size change.
TEST(WyseSize, EverySizeChangeIsReported) {
  WyseHarness wyse;
  const auto sizeReports = [&wyse] {
    int32_t count = 0;
    // Counts over the whole message log again at each call, so the checks compare with an earlier
    // count. They ask for growth and not for a fixed number of reports per change.
    for (const auto& [id, argument] : wyse.KernelMessages()) count += id == kDispMsgTerminalSize ? 1 : 0;
    return count;
  };
  const int32_t atStart = sizeReports();
  SetProperty(wyse, u"ScreenHeight", 25);
  const int32_t afterHeight = sizeReports();
  EXPECT_GT(afterHeight, atStart);
  SetProperty(wyse, u"ScreenWidth", 132);
  EXPECT_GT(sizeReports(), afterHeight);
}

// ---- the configuration file ---------------------------------------------------

class WyseFileTest : public ql::testing::TempHomeTest {
 protected:
  // Each load reads a file of its own: the profile functions keep what they
  // read of a file.
  void Load(WyseHarness& wyse, const std::string& body) {
    const std::string name = "session" + std::to_string(++loads_) + ".qlc";
    // The section line is added here; the body brings its own CR LF line ends.
    Home().WriteFile(name, "[Wyse]\r\n" + body);
    wyse.Session().Load(Home().WidePath(name).c_str(), 0, 0);
  }
  // Returns the text of the whole saved file. Tests look for key, value and CR LF together, so
  // that nPages=1 would not be found in nPages=10.
  std::string SaveAndRead(WyseHarness& wyse) {
    const std::string name = "saved" + std::to_string(++saves_) + ".qlc";
    wyse.Session().Save(Home().WidePath(name).c_str());
    return ql::testing::TempHome::ReadFile(Home().Path(name));
  }

 private:
  int32_t loads_ = 0;
  int32_t saves_ = 0;
};

TEST_F(WyseFileTest, PageCountsAreLimitedAndThePropertyReadsTheNumberUsed) {
  // Counts are held to 1 through 4: 0 and -3 become 1, and 7 becomes 4. The field and the saved
  // file then carry the number used, not the one the file gave.
  for (const auto& [stored, used] : {std::pair{0, 1}, std::pair{-3, 1}, std::pair{4, 4}, std::pair{7, 4}}) {
    WyseHarness wyse;
    Load(wyse, "nPages=" + std::to_string(stored) + "\r\n");
    EXPECT_EQ(wyse.Terminal().PageCount(), used) << stored;
    EXPECT_EQ(wyse.Terminal().nPages, used) << stored;
    const std::string saved = SaveAndRead(wyse);
    EXPECT_NE(saved.find("nPages=" + std::to_string(used) + "\r\n"), std::string::npos) << saved;
  }
}

TEST_F(WyseFileTest, AResetAfterALoadKeepsTheLoadedPagesExtentAndStatus) {
  WyseHarness wyse;
  Load(wyse, "nPages=2\r\nAttrExtent=1\r\nstatus=2\r\n");
  WyseEx& terminal = wyse.Terminal();
  // The loaded 2, 1 and 2 differ both from these values and from the defaults 4, 0 and 0, so the
  // checks would catch a reset that does nothing as well as one that gives the defaults.
  terminal.nPages = 3;
  terminal.AttrExtent = 0;
  terminal.status = 0;
  wyse.Session().Reset(0, 0, 0);
  EXPECT_EQ(terminal.nPages, 2);
  EXPECT_EQ(terminal.PageCount(), 2);
  EXPECT_EQ(terminal.AttrExtent, 1);
  EXPECT_EQ(terminal.status, 2);
}

TEST(WyseReset, AResetBeforeAnyLoadGivesFourPagesCharAndTheStatusCopy) {
  WyseHarness wyse;
  WyseEx& terminal = wyse.Terminal();
  terminal.nPages = 2;
  terminal.AttrExtent = 2;
  terminal.status = 1;
  wyse.Feed("text");
  wyse.Session().Reset(0, 0, 0);
  EXPECT_EQ(terminal.nPages, 4);
  EXPECT_EQ(terminal.PageCount(), 4);
  EXPECT_EQ(terminal.AttrExtent, 0);
  EXPECT_EQ(terminal.status, 0);
  EXPECT_EQ(wyse.DataLine(0), "");
  // This is in kernel rows: data row 0 lies under the status row.
  EXPECT_EQ(wyse.Cursor(), std::make_pair(1, 0));
}

TEST(WyseReset, AResetReturnsAHostsSizeTo24By80) {
  WyseHarness wyse;
  SetProperty(wyse, u"ScreenHeight", 43);
  SetProperty(wyse, u"ScreenWidth", 132);
  wyse.Session().Reset(0, 0, 0);
  EXPECT_EQ(wyse.Rows(), 26);
  EXPECT_EQ(wyse.Columns(), 80);
  EXPECT_EQ(wyse.Terminal().ScreenHeight, 24);
  EXPECT_EQ(wyse.Terminal().ScreenWidth, 80);
}

TEST_F(WyseFileTest, DefaultsSaveEveryValueOfTheTable) {
  WyseHarness wyse;
  const std::string saved = SaveAndRead(wyse);
  // Each entry is looked for with its line end, so Answerback= and LanguageName= match only with
  // nothing after the equals sign: empty strings are written, not left out.
  for (const char* entry :
       {"personality=1", "ScreenHeight=24", "ScreenWidth=80", "nPages=4", "Autowrap=2", "ScrollMode=3", "CRXlate=0",
        "Ack=0", "DisplayNulls=1", "AttrExtent=0", "WidthChangeClear=0", "BackSpaceWrap=1", "InputMode=0",
        "CodePage=950", "ConvertCR=0", "ConvertLF=0", "Enhanced=0", "Strip8thBit=0", "LocalEchoControl=0", "status=0",
        "StatusPosition=0", "StatusSeparatorLine=1", "AnswerbackOn=0", "Answerback=", "ColourPaletteNotify=0",
        "ColourAssocNotify=0", "LockWPAttr=0", "PrimarySet=0", "SecondarySet=1", "G0CharMap=0", "G1CharMap=2",
        "G2CharMap=2", "G3CharMap=3", "LanguageName="})
    EXPECT_NE(saved.find(std::string(entry) + "\r\n"), std::string::npos) << entry << "\n" << saved;
}

// A file that names bank 1's set keeps it; one that does not gets
// Multinational, as a reset gives.
TEST_F(WyseFileTest, Bank1IsMultinationalUnlessTheFileSetsIt) {
  // Each pair is a file body and the set expected from it. The save must name the set in all three
  // cases, so the default 2 is written out too.
  for (const auto& [body, bank] :
       {std::pair{"", 2}, std::pair{"G1CharMap=1\r\n", 1}, std::pair{"G1CharMap=5\r\n", 5}}) {
    WyseHarness wyse;
    Load(wyse, body);
    EXPECT_EQ(wyse.Terminal().G1CharMap, bank) << body;
    EXPECT_NE(SaveAndRead(wyse).find("G1CharMap=" + std::to_string(bank) + "\r\n"), std::string::npos) << body;
  }
}

// Autowrap and ScrollMode store their values, not the labels' places.
TEST_F(WyseFileTest, AutowrapAndScrollModeFromTheirStoredValues) {
  {
    WyseHarness wyse;
    Load(wyse, "Autowrap=0\r\n");
    wyse.Feed(std::string(81, 'a'));
    EXPECT_EQ(wyse.Terminal().CursorLine(), 0);
    EXPECT_EQ(wyse.Terminal().CursorCol(), 79);
  }
  {
    WyseHarness wyse;
    Load(wyse, "Autowrap=2\r\n");
    wyse.Feed(std::string(81, 'a'));
    EXPECT_EQ(wyse.DataLine(1), "a");
  }
  // A full page and one more character: looped to the top, or scrolled.
  const std::string page = std::string(24 * 80 - 1, 'p') + "qr";
  {
    WyseHarness wyse;
    Load(wyse, "ScrollMode=1\r\n");
    wyse.Feed(page);
    // The 1919 p's end at row 23, column 78, the q takes the last cell and the r goes past it.
    // Looping puts the r over the first p; scrolling, below, moves the q up to row 22 and gives
    // the r a new row 23.
    EXPECT_EQ(wyse.DataChar(0, 0), u'r');
    EXPECT_EQ(wyse.DataChar(23, 79), u'q');
  }
  {
    WyseHarness wyse;
    Load(wyse, "ScrollMode=3\r\n");
    wyse.Feed(page);
    EXPECT_EQ(wyse.DataChar(22, 79), u'q');
    EXPECT_EQ(wyse.DataLine(23), "r");
  }
}

// What a host or a reset changes is live state: a save writes the settings
// as the load left them.
TEST_F(WyseFileTest, ASaveAfterHostChangesAndAResetWritesTheLoadedValues) {
  WyseHarness wyse;
  Load(wyse, "ScreenHeight=43\r\nScreenWidth=132\r\nAutowrap=0\r\nScrollMode=3\r\nAnswerback=hello\r\n");
  ASSERT_EQ(wyse.Terminal().ScreenRows(), 43);
  wyse.Feed("\x1bN");
  EXPECT_EQ(wyse.Terminal().ScrollMode, 1);
  std::string saved = SaveAndRead(wyse);
  EXPECT_NE(saved.find("ScrollMode=3\r\n"), std::string::npos) << saved;
  // A reset gives 24 rows although the file said 43, unlike the page count, which it takes from
  // the load. The save after it must still write 43.
  wyse.Session().Reset(0, 0, 0);
  EXPECT_EQ(wyse.Terminal().ScreenRows(), 24);
  saved = SaveAndRead(wyse);
  for (const char* entry : {"ScreenHeight=43", "ScreenWidth=132", "Autowrap=0", "ScrollMode=3", "Answerback=hello"})
    EXPECT_NE(saved.find(std::string(entry) + "\r\n"), std::string::npos) << entry << "\n" << saved;
  // A configuration change is what a save writes next; what the host
  // changed meanwhile stays live.
  wyse.Feed("\x1bN");
  // The host's ScrollMode of 1 is live when this property is configured. The save must take up the
  // new Autowrap and still write ScrollMode=3, so a configuration change must not carry the other
  // live values into the file.
  SetProperty(wyse, u"Autowrap", 2);
  EXPECT_EQ(wyse.Terminal().ScrollMode, 1);
  saved = SaveAndRead(wyse);
  EXPECT_NE(saved.find("Autowrap=2\r\n"), std::string::npos) << saved;
  EXPECT_NE(saved.find("ScrollMode=3\r\n"), std::string::npos) << saved;
}

// The host's height, width, autowrap and width-clear controls change the
// terminal, not what a save writes.
TEST_F(WyseFileTest, HostSizeControlsAreLiveState) {
  WyseHarness wyse;
  Load(wyse, "ScreenHeight=24\r\nScreenWidth=80\r\nAutowrap=2\r\nWidthChangeClear=0\r\n");
  // In order: 43 rows, 132 columns, autowrap stop, and clearing on a width change. The literals
  // are split after ESC where the next letter is a hex digit; the backquote is not one.
  wyse.Feed("\x1b" "e+" "\x1b`;" "\x1b" "d." "\x1b" "e/");
  // Had the controls done nothing, the save would match the loaded values anyway, so their effect
  // is checked first.
  ASSERT_EQ(wyse.Terminal().ScreenRows(), 43);
  ASSERT_EQ(wyse.Terminal().ScreenCols(), 132);
  const std::string saved = SaveAndRead(wyse);
  for (const char* entry : {"ScreenHeight=24", "ScreenWidth=80", "Autowrap=2", "WidthChangeClear=0"})
    EXPECT_NE(saved.find(std::string(entry) + "\r\n"), std::string::npos) << entry << "\n" << saved;
  EXPECT_EQ(wyse.Terminal().ScreenRows(), 43) << "the save leaves the live size";
}

// ---- module messages ------------------------------------------------------------

struct TerminalTypeCase {
  int32_t personality;
  const char16_t* name;
};

TEST(WyseTerminalType, NamesByPersonalityAndTheSize) {
  // Personality 9 has no name, yet the call succeeds and still fills in the size.
  for (const TerminalTypeCase& c : {TerminalTypeCase{0, u"wyse50"}, TerminalTypeCase{1, u"wyse60"},
                                    TerminalTypeCase{2, u"wyse350"}, TerminalTypeCase{9, u""}}) {
    WyseHarness wyse;
    SetProperty(wyse, u"ScreenHeight", 43);
    wyse.Terminal().personality = c.personality;
    TerminalInfoRecord record{};
    // The size must be set before the call, because a record that states too small a size is not
    // filled in. The zeroed names, rows and columns leave those for the terminal to supply.
    record.size = sizeof record;
    EXPECT_EQ(wyse.Message(kEmMsgTerminalType, 0, &record), TE_OK);
    EXPECT_EQ(std::u16string(record.names), c.name) << c.personality;
    // These are the data rows, not the 44 rows of the kernel's display.
    EXPECT_EQ(record.rows, 43);
    EXPECT_EQ(record.columns, 80);
    EXPECT_EQ(record.kind, 1);
    EXPECT_EQ(record.size, 528);
  }
  // Names a comms module gave stay; a short record is left alone.
  WyseHarness wyse;
  TerminalInfoRecord given{};
  given.size = sizeof given;
  // Ten bytes are four UTF-16 units and the terminating zero.
  std::memcpy(given.names, u"mine", 10);
  given.rows = 30;
  given.columns = 100;
  given.kind = 5;
  EXPECT_EQ(wyse.Message(kEmMsgTerminalType, 0, &given), TE_OK);
  EXPECT_EQ(std::u16string(given.names), u"mine");
  EXPECT_EQ(given.rows, 30);
  EXPECT_EQ(given.columns, 100);
  EXPECT_EQ(given.kind, 5);
  TerminalInfoRecord shortRecord{};
  // This is less than the full 528 bytes: the call still returns TE_OK but must write nothing.
  shortRecord.size = 100;
  EXPECT_EQ(wyse.Message(kEmMsgTerminalType, 0, &shortRecord), TE_OK);
  EXPECT_EQ(shortRecord.size, 100);
  EXPECT_EQ(shortRecord.names[0], 0);
  EXPECT_EQ(shortRecord.rows, 0);
}

TEST(WyseTypedCharacter, RingsInNormalAndSendsInDbcs) {
  // One record serves both blocks. Kind 2 is the input method's result text; the last step changes
  // the kind alone.
  InputMethodCharacterRecord record{};
  record.character = 0x4E2D;
  record.kind = 2;
  {
    WyseHarness wyse;
    EXPECT_EQ(wyse.Message(kEmMsgTypedCharacter, 0, &record), TE_OK);
    EXPECT_EQ(wyse.Bells(), 1);
    EXPECT_EQ(wyse.Sent(), "");
  }
  {
    WyseHarness wyse;
    SetProperty(wyse, u"InputMode", 1);
    // The code page decides the bytes sent: U+4E2D is D6 D0 in 936 but would be A4 A4 in the
    // default 950.
    SetProperty(wyse, u"CodePage", 936);
    EXPECT_EQ(wyse.Message(kEmMsgTypedCharacter, 0, &record), TE_OK);
    EXPECT_EQ(wyse.Bells(), 0);
    EXPECT_EQ(wyse.Sent(), "\xd6\xd0") << "U+4E2D in code page 936";
    record.kind = 1;
    EXPECT_EQ(wyse.Message(kEmMsgTypedCharacter, 0, &record), TE_OK);
    // Sent() keeps what went out before, so the unchanged two bytes show that kind 1 added nothing
    // although the call returned TE_OK.
    EXPECT_EQ(wyse.Sent(), "\xd6\xd0") << "only the input method's result text";
  }
}

// ---- host characters -----------------------------------------------------------------

TEST(WyseFilterChar, Strip8thBitClearsBitSeven) {
  WyseHarness wyse;
  // SetValue takes the value by address with its kind beside it, so a Boolean property needs a
  // bool here and the int32_t helper does not serve.
  const bool on = true;
  ASSERT_EQ(wyse.Session().PropertySets().SetValue(u"Strip8thBit", kPropBoolean, &on), TE_OK);
  wyse.Feed("\xc1");
  // C1 hex with bit 7 cleared is 41 hex, the letter A.
  EXPECT_EQ(wyse.DataLine(0), "A");
  const bool off = false;
  ASSERT_EQ(wyse.Session().PropertySets().SetValue(u"Strip8thBit", kPropBoolean, &off), TE_OK);
  wyse.Feed("\xc1");
  EXPECT_NE(wyse.DataChar(0, 1), u'A') << "the eighth bit kept again";
}

}  // namespace
}  // namespace ql::wyse::test
