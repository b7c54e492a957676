// The property set: the defaults of a file without the section, Trace and
// its two boxes, the custom sizes and their limits, the language of the
// character maps, and what a save writes after the host reset the terminal.
#include <gtest/gtest.h>

#include <string>

#include "framework/moduledefs.h"
#include "emulbase/emulsession.h"
#include "framework/kernelerrors.h"
#include "term3164harness.h"
#include "testing/temphome.h"
#include "text/utf16.h"

namespace ql::term3164::test {
namespace {

// Session files written into a temporary home drive a terminal harness, and the checks read back
// the live settings, the screen size and the text of a later save. Load and LoadSection put a text
// into a fresh file and have the session read it; SaveAndRead goes the other way and returns what
// the session wrote, which Holds searches for a complete entry. Comparing the live values with the
// saved ones is how the tests tell a lasting configuration change from one made by host data.
// Tests that need no file use the harness alone.
class Term3164FileTest : public ql::testing::TempHomeTest {
 protected:
  // Each load reads a file of its own: the profile functions keep what they
  // read of a file.
  void Load(Term3164Harness& t, const std::string& text) {
    // The counter is raised before use, so one test loads session1.qlc, then session2.qlc. Without
    // a new name, a second load in the same test could be answered from the first file's text.
    const std::string name = "session" + std::to_string(++loads_) + ".qlc";
    Home().WriteFile(name, text);
    t.Session().Load(Home().WidePath(name).c_str(), 0, 0);
  }
  // The header is already ended, so the body starts with its first entry and has to end its own
  // lines in CR LF.
  void LoadSection(Term3164Harness& t, const std::string& body) { Load(t, "[Term3164]\r\n" + body); }
  // Saves have their own prefix and counter, so a save overwrites neither a loaded file nor an
  // earlier save, and the returned text is what this save alone wrote.
  std::string SaveAndRead(Term3164Harness& t) {
    const std::string name = "saved" + std::to_string(++saves_) + ".qlc";
    t.Session().Save(Home().WidePath(name).c_str());
    return ql::testing::TempHome::ReadFile(Home().Path(name));
  }
  // The line end is part of the search, so "SizeMode=1" is not found in a line "SizeMode=10".
  static bool Holds(const std::string& saved, const std::string& entry) {
    return saved.find(entry + "\r\n") != std::string::npos;
  }

 private:
  // The framework builds a new fixture for each test, so both counters start at zero every time.
  int32_t loads_ = 0;
  int32_t saves_ = 0;
};

TEST_F(Term3164FileTest, AFileWithoutTheSectionGivesTheDefaults) {
  Term3164Harness t;
  // Starting from settings that are not the defaults shows that the second load puts the defaults
  // back instead of leaving old values. The 133 columns, 132 and one more, prove that this first
  // load took effect.
  LoadSection(t, "SizeMode=1\r\nOperatingMode=1\r\n");
  ASSERT_EQ(t.Columns(), 133);
  Load(t, "[Other]\r\nSizeMode=2\r\n");
  const Term3164Ex& terminal = t.Terminal();
  // 24 page rows and 3 more, 80 page columns and 1 more; the SizeMode under [Other] has no
  // influence.
  EXPECT_EQ(t.Rows(), 27);
  EXPECT_EQ(t.Columns(), 81);
  EXPECT_EQ(terminal.OperatingMode, TTerm3164Properties::kEchoMode);
  EXPECT_EQ(terminal.Scroll, TTerm3164Properties::kScrollLoop);
  EXPECT_EQ(terminal.TurnaroundCh, 0) << "CR";
  EXPECT_EQ(terminal.Trace, TTerm3164Properties::kTraceBoth);
  EXPECT_TRUE(terminal.TraceSend);
  EXPECT_TRUE(terminal.TraceReceive);
  EXPECT_EQ(terminal.PrintKey, 1);
  EXPECT_EQ(terminal.LineEnd, 1);
  EXPECT_TRUE(terminal.EnablePrgColor);
  EXPECT_EQ(t.StatusLine().substr(0, 4), "ECHO");
}

TEST_F(Term3164FileTest, TraceIsShownAsItsTwoBoxesAndStoredFromThem) {
  Term3164Harness t;
  LoadSection(t, "Trace=3\r\n");
  // Both start as the opposite of what is expected, so a call that wrote nothing would fail the
  // test.
  bool send = true;
  bool receive = false;
  uint64_t size = sizeof(bool);
  ASSERT_EQ(t.Session().PropertySets().GetValue(u"Trace send", kPropBoolean, &send, &size), TE_OK);
  ASSERT_EQ(t.Session().PropertySets().GetValue(u"Trace receive", kPropBoolean, &receive, &size), TE_OK);
  EXPECT_FALSE(send);
  EXPECT_TRUE(receive);
  // Sending was off already, so clearing the other box leaves neither and Trace goes from 3 to 0.
  // Setting the send box later gives the sent-only value in the same way.
  ASSERT_EQ(t.SetFlag(u"Trace receive", false), TE_OK);
  EXPECT_EQ(t.Terminal().Trace, TTerm3164Properties::kTraceNone);
  const std::string saved = SaveAndRead(t);
  EXPECT_TRUE(Holds(saved, "Trace=0")) << saved;
  EXPECT_EQ(saved.find("Trace send"), std::string::npos) << "the boxes are neither loaded nor saved";
  EXPECT_EQ(saved.find("Trace receive"), std::string::npos);
  ASSERT_EQ(t.SetFlag(u"Trace send", true), TE_OK);
  EXPECT_EQ(t.Terminal().Trace, TTerm3164Properties::kTraceSent);
}

TEST_F(Term3164FileTest, TheBoxesInAFileAreNotRead) {
  Term3164Harness t;
  // The boxes in the file contradict Trace=1; the result must follow Trace, sending on and
  // receiving off.
  LoadSection(t, "Trace=1\r\nTrace send=0\r\nTrace receive=1\r\n");
  EXPECT_EQ(t.Terminal().Trace, TTerm3164Properties::kTraceSent);
  EXPECT_TRUE(t.Terminal().TraceSend);
  EXPECT_FALSE(t.Terminal().TraceReceive);
}

// Rows and columns here are those of the page; the test adds the 3 rows and 1 column that the
// screen has beyond it.
struct SizeCase {
  const char* body;
  int32_t rows;
  int32_t columns;
};

TEST_F(Term3164FileTest, CustomSizesWithinTheirLimits) {
  // Columns are held to 20-200 and lines to 6-80: 500 by 2 becomes 200 by 6, and 3 by 99 becomes
  // 20 by 80. A SizeMode of 7 selects no size, so the result is 24 by 80 and custom_cols is
  // ignored.
  constexpr SizeCase kCases[] = {
      {"SizeMode=2\r\ncustom_cols=200\r\ncustom_lines=80\r\n", 80, 200},
      {"SizeMode=2\r\ncustom_cols=500\r\ncustom_lines=2\r\n", 6, 200},
      {"SizeMode=2\r\ncustom_cols=3\r\ncustom_lines=99\r\n", 80, 20},
      {"SizeMode=2\r\ncustom_cols=100\r\ncustom_lines=30\r\n", 30, 100},
      {"SizeMode=7\r\ncustom_cols=100\r\n", 24, 80},
      {"SizeMode=1\r\n", 24, 132},
  };
  for (const SizeCase& c : kCases) {
    Term3164Harness t;
    LoadSection(t, c.body);
    EXPECT_EQ(t.Rows(), c.rows + 3) << c.body;
    EXPECT_EQ(t.Columns(), c.columns + 1) << c.body;
    EXPECT_EQ(t.Terminal().PartitionAt(0).pageRows, c.rows) << c.body;
    EXPECT_EQ(t.Terminal().PartitionAt(0).pageColumns, c.columns) << c.body;
    // The status line on the last row, with the cursor's position where
    // the row is wide enough.
    EXPECT_EQ(t.StatusLine().substr(0, 4), c.columns >= 20 ? "ECHO" : "") << c.body;
    // The position text starts at column 67 and its 14 characters end an 81-column row. On the
    // 20-column page the row is far shorter, and substr throws when its start lies past the end.
    if (c.columns >= 80) {
      EXPECT_EQ(t.StatusLine().substr(67), "p1/1 (001,001)") << c.body;
    }
  }
  Term3164Harness t;
  // The limit applies to the stored setting as well as to the screen, so the save writes 200 and
  // not the 500 that was read.
  LoadSection(t, "SizeMode=2\r\ncustom_cols=500\r\n");
  EXPECT_TRUE(Holds(SaveAndRead(t), "custom_cols=200"));
}

TEST(Term3164Sizes, TheDialogsCustomSizeOf200By80) {
  Term3164Harness t;
  // The two numbers go in before the mode, so the switch to the custom size finds both in place.
  ASSERT_EQ(t.SetInteger(u"custom_cols", 200), TE_OK);
  ASSERT_EQ(t.SetInteger(u"custom_lines", 80), TE_OK);
  ASSERT_EQ(t.SetInteger(u"SizeMode", TTerm3164Properties::kSizeCustom), TE_OK);
  EXPECT_EQ(t.Rows(), 83);
  EXPECT_EQ(t.Columns(), 201);
  // Text reaches the last column and the status row is where it belongs.
  t.Feed(std::string(200, 'x'));
  // The 200 characters fill row 0 exactly and the cursor wraps to row 1; the screen's column 201
  // is not part of the page. Row 82 is the last of the 83, counted from zero.
  EXPECT_EQ(t.Line(0), std::string(200, 'x'));
  EXPECT_EQ(t.Cursor(), std::make_pair(1, 0));
  EXPECT_EQ(t.Line(82).substr(0, 4), "ECHO");
}

// The language names the character maps; the dialog's change is read at
// the next load.
TEST_F(Term3164FileTest, TheLanguageTakesEffectAtTheNextLoad) {
  // The section name carries the language, and its one entry maps 0x41, the letter A, to U+263A. B
  // has no entry and must come through unchanged.
  const std::string maps = Home().WriteFile("maps.cmp",
                                            "[Version]\nMajor=2\n"
                                            "[TERM3164 Deutsch ASCII]\n41=263A\n");
  Term3164Harness t;
  const std::u16string mapFile = Utf8ToUtf16(maps);
  std::copy(mapFile.begin(), mapFile.end() + 1, t.Kernel().defs.texts[kModuleDefsCharMapFile]);
  const std::u16string language = u"Deutsch";
  ASSERT_EQ(t.Session().PropertySets().SetValue(u"LanguageName", kPropWideText, &language), TE_OK);
  t.Feed("AB");
  EXPECT_EQ(t.Line(0), "AB");
  // The load makes the session take up the language. It also has to bring the cursor home, since
  // the next AB is looked for in the first two cells again.
  LoadSection(t, "LanguageName=Deutsch\r\n");
  EXPECT_EQ(t.Session().CharMapSet(), u"Deutsch");
  t.Feed("AB");
  EXPECT_EQ(t.Char(0, 0), 0x263A);
  EXPECT_EQ(t.Char(0, 1), u'B');
}

// What the host's reset changes stays live: a save writes the settings of
// the load; a configuration change is saved.
TEST_F(Term3164FileTest, ASaveAfterTheHostsResetWritesTheLoadedValues) {
  Term3164Harness t;
  // The size, turnaround and operating mode all differ from what the reset leaves, so a save taken
  // from the live state would be noticed.
  LoadSection(t, "SizeMode=1\r\nTurnaroundCh=2\r\nOperatingMode=1\r\nTerminalID=3164A\r\n");
  ASSERT_EQ(t.Columns(), 133);
  t.Feed("\x1b S");
  EXPECT_EQ(t.Columns(), 81);
  EXPECT_EQ(t.Terminal().TurnaroundCh, 0);
  EXPECT_EQ(t.StatusLine().substr(0, 4), "ECHO");
  std::string saved = SaveAndRead(t);
  for (const char* entry : {"SizeMode=1", "TurnaroundCh=2", "OperatingMode=1", "TerminalID=3164A"})
    EXPECT_TRUE(Holds(saved, entry)) << entry << "\n" << saved;
  // Changing one setting must not bring the loaded 132-column size back to the screen, while the
  // next save has to combine the new PrintKey with the loaded SizeMode.
  ASSERT_EQ(t.SetInteger(u"PrintKey", 2), TE_OK);
  EXPECT_EQ(t.Columns(), 81) << "the host's reset stays live";
  saved = SaveAndRead(t);
  EXPECT_TRUE(Holds(saved, "PrintKey=2")) << saved;
  EXPECT_TRUE(Holds(saved, "SizeMode=1")) << saved;
  // EmSetDefaults is a configuration change.
  t.Session().SetDefaults(0, 0, 0);
  saved = SaveAndRead(t);
  EXPECT_TRUE(Holds(saved, "SizeMode=0")) << saved;
  EXPECT_TRUE(Holds(saved, "PrintKey=1")) << saved;
}

TEST(Term3164Properties, TheSetsIdentityAndItsHiddenTrace) {
  Term3164Harness t;
  const Term3164Ex& terminal = t.Terminal();
  EXPECT_EQ(terminal.Name(), u"Term3164Properties");
  EXPECT_EQ(terminal.HelpFile(), u"term3164");
  // Ids 100 to 132 make 33 definitions when none is skipped, so adding a property means changing
  // the count and the last id together.
  EXPECT_EQ(terminal.Definitions().size(), 33u);
  EXPECT_EQ(terminal.Definitions().front().id, 100);
  EXPECT_EQ(terminal.Definitions().back().id, 132);
  ASSERT_EQ(terminal.DialogGroups().size(), 6u);
  EXPECT_EQ(std::u16string(terminal.DialogGroups()[4].name), u"Advanced.Controls");
  const TPropertyDef* trace = terminal.FindProperty(u"Trace");
  ASSERT_NE(trace, nullptr);
  EXPECT_NE(trace->metadataFlags & kPropMetaHidden, 0u);
  const TPropertyDef* send = terminal.FindProperty(u"Trace send");
  ASSERT_NE(send, nullptr);
  // Comparing with the full mask demands both flags; a test for non-zero would pass with just one
  // of them.
  EXPECT_EQ(send->storeFlags & (kPropStoreNotLoaded | kPropStoreNotSaved), kPropStoreNotLoaded | kPropStoreNotSaved);
}

}  // namespace
}  // namespace ql::term3164::test
