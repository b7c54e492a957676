// The settings and the character sets: what a save writes beside what the
// host changed, what a load applies, the sets each mode and data width
// put into G0 and G1, the designations, the soft sets.
#include <gtest/gtest.h>

#include <string>

#include "emulbase/charmap.h"
#include "emulbase/emulsession.h"
#include "framework/kernelerrors.h"
#include "framework/propertydef.h"
#include "termdg/dgtables.h"
#include "termdgharness.h"
#include "testing/temphome.h"

namespace ql::termdg::test {
namespace {

int32_t Read(DgHarness& dg, const char16_t* name) {
  int32_t value = -1;
  uint64_t size = sizeof value;
  // EXPECT rather than ASSERT, since ASSERT cannot be used in a function that returns a value. A
  // failed read is recorded and the test goes on.
  EXPECT_EQ(dg.Session().PropertySets().GetValue(name, kPropInteger, &value, &size), TE_OK);
  return value;
}

// ---- character sets -------------------------------------------------------------

TEST(DgCharSets, TheFourteenSetsInTheirOrder) {
  const auto sets = CharSets();
  // The order is part of the settings: G0Set and G1Set store a set by its number, so a set put in
  // between would change what saved files mean.
  ASSERT_EQ(sets.size(), 14u);
  EXPECT_EQ(std::u16string(sets[0].name), u"Keyboard character set");
  EXPECT_EQ(std::u16string(sets[4].name), u"Data General International");
  EXPECT_EQ(std::u16string(sets[13].name), u"Katakana G1 set");
  for (const CharSetSource& set : sets) {
    EXPECT_EQ(set.first, 32);
    EXPECT_EQ(set.images.size(), 96u);
  }
  const auto& international = sets[kInternationalSet].images;
  // An image is found at the character's code less 32, so code 40 is entry 8, the pound sign.
  EXPECT_EQ(international[40 - 32], 0x00A3);
  EXPECT_EQ(international[124 - 32], 0x00DF);
  EXPECT_EQ(international[65 - 32], 0x0020);
  EXPECT_EQ(sets[kLineDrawingSet].images[59 - 32], 0x2550);
  EXPECT_EQ(sets[kWordProcessingSet].images['c' - 32], u'c');
  EXPECT_EQ(SoftSetImages(0).size(), 62u);
  EXPECT_EQ(SoftSetImages(15).size(), 43u);
}

TEST(DgCharSets, EightBitDgModeShowsTheInternationalSetFromA0) {
  DgHarness dg;
  dg.Feed("\xa8" "A\xe0");
  // The upper half is looked up with 128 taken off: 0xA8 becomes 40 and gives the pound sign, and
  // 0xE0 becomes 96 and gives an accented a. The plain A between them still comes from G0.
  EXPECT_EQ(dg.Char(0, 0), char16_t{0x00A3});
  EXPECT_EQ(dg.Char(0, 1), u'A');
  EXPECT_EQ(dg.Char(0, 2), char16_t{0x00E1});
}

TEST(DgCharSets, SevenBitDataMakesTheWordProcessingSetG1) {
  DgHarness dg;
  dg.Set(u"DataBits", TDgProperties::kSevenBits);
  // Changing the data width designates both sets anew at once, without a reset.
  EXPECT_EQ(dg.Terminal().Designated(0), &dg.Terminal().CharSet(kKeyboardSet));
  EXPECT_EQ(dg.Terminal().Designated(1), &dg.Terminal().CharSet(kWordProcessingSet));
  dg.Terminal().ShiftOut();
  dg.Feed("abc");
  EXPECT_EQ(dg.Char(0, 0), char16_t{0x2666});
  EXPECT_EQ(dg.Char(0, 1), char16_t{0x25BA});
  // This set has symbols for a and b but leaves c as it is.
  EXPECT_EQ(dg.Char(0, 2), u'c');
  dg.Terminal().ShiftIn();
  dg.Feed("a");
  EXPECT_EQ(dg.Char(0, 3), u'a');
}

TEST(DgCharSets, AnAnsiModeDesignationOfSixBringsTheLineDrawingCharacters) {
  DgHarness dg;
  dg.Terminal().ApplyTerminalMode(TDgProperties::kAnsiTerminal);
  dg.Terminal().DesignateByName(0, u'6');
  dg.Feed("!+;x");
  EXPECT_EQ(dg.Char(0, 0), char16_t{0x250C});
  EXPECT_EQ(dg.Char(0, 1), char16_t{0x2500});
  EXPECT_EQ(dg.Char(0, 2), char16_t{0x2550});
  // A character without a drawing in the set shows as itself.
  EXPECT_EQ(dg.Char(0, 3), u'x');
  // Reading the settings shows the host's designation; a character that
  // names no set changes nothing.
  EXPECT_EQ(Read(dg, u"G0Set"), kLineDrawingSet);
  dg.Terminal().DesignateByName(0, u'B');
  EXPECT_EQ(dg.Terminal().Designated(0), &dg.Terminal().CharSet(kLineDrawingSet));
}

TEST(DgCharSets, ASoftSetIsMadeOnceAndANumberPastFifteenIsRefused) {
  DgHarness dg;
  EXPECT_EQ(dg.Terminal().SoftSet(0), nullptr);
  // The first character picks the tens and the second the units, counted from '2': "20" is soft
  // set 0, "35" is 15, and "39" would be 19, which is refused.
  dg.Terminal().SelectSet(u'2', u'0');
  const TEmCharMap* soft = dg.Terminal().SoftSet(0);
  ASSERT_NE(soft, nullptr);
  EXPECT_EQ(dg.Terminal().Designated(0), soft);
  dg.Feed("A~");
  // The set gives A a blank image, while "~" shows as itself.
  EXPECT_EQ(dg.Char(0, 0), u' ');
  EXPECT_EQ(dg.Char(0, 1), u'~');
  dg.Terminal().SelectSet(u'0', u'0');
  dg.Terminal().SelectSet(u'2', u'0');
  // Coming back to the set must yield the same object, because designations are held as pointers
  // to it.
  EXPECT_EQ(dg.Terminal().SoftSet(0), soft);
  EXPECT_EQ(dg.Terminal().Designated(0), soft);
  dg.Terminal().SelectSet(u'3', u'9');
  EXPECT_EQ(dg.Terminal().Designated(0), soft);
  dg.Terminal().SelectSet(u'3', u'5');
  EXPECT_NE(dg.Terminal().SoftSet(15), nullptr);
  EXPECT_EQ(dg.Terminal().SoftSet(15)->Size(), 43u);
}

TEST(DgCharSets, ASelectionWhileG1IsInvokedGoesIntoG1) {
  DgHarness dg;
  dg.Terminal().ShiftOut();
  dg.Terminal().SelectSet(u'1', u'1');
  // SelectSet names no target itself: it fills whichever of G0 and G1 is invoked, and the shift
  // out made that G1. G0 keeps its default.
  EXPECT_EQ(dg.Terminal().Designated(1), &dg.Terminal().CharSet(kLineDrawingSet));
  EXPECT_EQ(dg.Terminal().Designated(0), &dg.Terminal().CharSet(kUsSet));
  EXPECT_EQ(dg.Terminal().GlSelector(), 1);
}

// ---- settings ---------------------------------------------------------------------

class DgSettingsFile : public ql::testing::TempHomeTest {
 protected:
  std::u16string File() { return Home().WidePath("session.qlc"); }
  // Reads the file that File() names, here through the narrow path.
  std::string Saved() { return ql::testing::TempHome::ReadFile(Home().Path("session.qlc")); }
};

TEST_F(DgSettingsFile, ASaveWritesEveryDefinitionWithItsDefault) {
  DgHarness dg;
  // Nothing was set beforehand, so the lines looked for are the defaults. G1Set=4 is the
  // international set.
  dg.Session().Save(File().c_str());
  const std::string saved = Saved();
  for (const char* line : {"[TermDG]", "DGpers=470", "AutoScroll=3", "Show81=0", "DataBits=3", "NullHandlingX=0",
                           "G0Set=1", "G1Set=4", "TerminaMode=1", "WidthChangeClear=0", "LanguageName="})
    EXPECT_NE(saved.find(line), std::string::npos) << line << " in\n" << saved;
}

TEST_F(DgSettingsFile, TheHostsModeStaysLiveAndASaveWritesTheConfiguredOne) {
  DgHarness dg;
  dg.Terminal().ApplyTerminalMode(TDgProperties::kAnsiTerminal);
  // ApplyTerminalMode acts as the host's switch. A read of the property gives this live mode,
  // while the save below writes the configured one, still 1.
  EXPECT_EQ(Read(dg, u"TerminaMode"), TDgProperties::kAnsiTerminal);
  dg.Session().Save(File().c_str());
  EXPECT_NE(Saved().find("TerminaMode=1"), std::string::npos) << Saved();
  // Saving must not put the configured mode back into the running session, so the mode and its
  // sequence table are both checked after it.
  EXPECT_EQ(dg.Terminal().TerminalMode(), TDgProperties::kAnsiTerminal);
  EXPECT_EQ(dg.Session().CurrentSequenceTable(), DGEm::kAnsiTable);
  // Another setting written meanwhile leaves the host's mode.
  dg.Set(u"NullHandlingX", TDgProperties::kNullsSingle);
  EXPECT_EQ(dg.Terminal().TerminalMode(), TDgProperties::kAnsiTerminal);
  dg.Session().Save(File().c_str());
  EXPECT_NE(Saved().find("TerminaMode=1"), std::string::npos) << Saved();
  EXPECT_NE(Saved().find("NullHandlingX=1"), std::string::npos) << Saved();
}

TEST_F(DgSettingsFile, ALoadAppliesThePersonalityAndTheMode) {
  {
    // The first session ends with this block, so what the second one shows can come from the file
    // alone.
    DgHarness dg;
    dg.Set(u"DGpers", 216).Set(u"TerminaMode", TDgProperties::kAnsiTerminal).Set(u"G1Set", kUkSet);
    dg.Session().Save(File().c_str());
  }
  DgHarness dg;
  dg.Session().Load(File().c_str(), 0, 0);
  EXPECT_EQ(dg.Terminal().Personality(), 216);
  EXPECT_FALSE(dg.Terminal().Class400());
  EXPECT_EQ(dg.Terminal().TerminalMode(), TDgProperties::kAnsiTerminal);
  EXPECT_EQ(dg.Session().CurrentSequenceTable(), DGEm::kAnsiTable);
  // The key tables follow the mode: the ANSI keys are switched on and the DG keys off.
  EXPECT_TRUE(dg.Terminal().KeyTableEnabled(DGEm::kAnsiKeys));
  EXPECT_FALSE(dg.Terminal().KeyTableEnabled(DGEm::kDgKeys));
  EXPECT_EQ(dg.Terminal().Designated(1), &dg.Terminal().CharSet(kUkSet));
  // A mode that comes from a file counts as configured, unlike one the host switches to, so a
  // later save would write it again.
  EXPECT_EQ(dg.Terminal().ConfiguredTerminalMode(), TDgProperties::kAnsiTerminal);
}

// The d470-dg entry's smacs and rmacs, RS F S 1 1 and RS F S 0 0, on a
// session loaded and never reset.
TEST_F(DgSettingsFile, TheDefaultSetsDrawTheEntrysBoxesAfterALoad) {
  {
    DgHarness dg;
    dg.Session().Save(File().c_str());
  }
  DgHarness dg;
  dg.Session().Load(File().c_str(), 0, 0);
  dg.Terminal().SelectSet(u'1', u'1');
  // Eleven characters, one for each box piece expected, from the corners to the two straight
  // lines.
  dg.Feed("!\"#$%&'()*+");
  EXPECT_EQ(dg.Line(0), "┌┐└┘┬┤├┴┼│─");
  dg.Terminal().SelectSet(u'0', u'0');
  // "00" selects the keyboard set, which is not the US set that G0 holds by default.
  EXPECT_EQ(dg.Terminal().Designated(0), &dg.Terminal().CharSet(kKeyboardSet));
  dg.Feed("!+");
  // The boxes stay as drawn: a change of set affects the characters written after it, not the
  // cells already on the screen.
  EXPECT_EQ(dg.Line(0), "┌┐└┘┬┤├┴┼│─!+");
}

TEST_F(DgSettingsFile, StoredValuesTheTerminalDoesNotHaveGiveTheDefaults) {
  Home().WriteFile("session.qlc",
                   "[TermDG]\r\nDGpers=999\r\nAutoScroll=7\r\nDataBits=9\r\nG0Set=40\r\n"
                   "TerminaMode=5\r\nNullHandlingX=-2\r\n");
  DgHarness dg;
  dg.Session().Load(File().c_str(), 0, 0);
  // Each stored value is out of range by itself, such as G0Set=40 where there are 14 sets, and
  // each one falls back to its own default without stopping the load.
  EXPECT_EQ(dg.Terminal().Personality(), 470);
  EXPECT_EQ(dg.Terminal().AutoScroll, TDgProperties::kRollScroll);
  EXPECT_EQ(dg.Terminal().DataBits, TDgProperties::kEightBits);
  EXPECT_EQ(dg.Terminal().TerminalMode(), TDgProperties::kDgTerminal);
  EXPECT_EQ(dg.Terminal().Designated(0), &dg.Terminal().CharSet(kUsSet));
  dg.Feed("\xa8");
  // The pound sign shows that eight-bit data and the international set in G1 work after such a
  // load.
  EXPECT_EQ(dg.Char(0, 0), char16_t{0x00A3});
}

TEST(DgSettings, TheSettingsNeverCountAsChangedAndAResetKeepsThePersonality) {
  DgHarness dg;
  dg.Set(u"DGpers", 412);
  dg.Terminal().AutoScroll = TDgProperties::kRollLoop;
  // Neither a setting written by name nor a member changed directly marks the session as changed.
  EXPECT_FALSE(dg.Session().HasChanged());
  dg.Session().Reset(0, 0, 0);
  EXPECT_EQ(dg.Terminal().Personality(), 412);
  // The reset returns the roll mode to its default, while the personality just above is kept.
  EXPECT_EQ(dg.Terminal().AutoScroll, TDgProperties::kRollScroll);
}

}  // namespace
}  // namespace ql::termdg::test
