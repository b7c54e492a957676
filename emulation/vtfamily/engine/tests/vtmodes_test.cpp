// Graphic rendition, protection, ANSI and DEC modes, controls, keypad
// modes, character sets with their designation and shifts, the saved cursor,
// the resets and VT52 mode.
#include <gtest/gtest.h>

#include <string>

#include "emulbase/charmap.h"
#include "vtengine/vtcharsets.h"
#include "vtengine/vtkeystrings.h"
#include "vtengine/vtsequences.h"
#include "testing/tput.h"
#include "vtharness.h"

namespace ql::vt::test {
namespace {

// ---- graphic rendition ---------------------------------------------------------

struct SgrCase {
  const char* name;
  std::string input;
  // Attribute takes the flags, the background and the foreground. Colours count blue as 1, green
  // as 2 and red as 4, so SGR 31 gives 4 and SGR 44 gives 1; the default is Attribute(0, 0, 7).
  CellAttr expected;
};

// GoogleTest prints the parameter through this when a case fails; without it the message would
// show raw bytes.
std::ostream& operator<<(std::ostream& out, const SgrCase& c) { return out << c.name; }

class VtSgrCase : public ::testing::TestWithParam<SgrCase> {};

TEST_P(VtSgrCase, GivesTheAttribute) {
  VtHarness vt;
  // The attribute is read from a cell, so a character has to be written after the sequence.
  vt.Feed(GetParam().input + "A");
  EXPECT_EQ(vt.Attr(0, 0), GetParam().expected);
}

// An empty parameter counts as 0, so ESC [;1m first drops the underline and then sets bold. The
// flags add up: 1, 4, 5 and 7 give 0x04, 0x02, 0x01 and 0x10, and 2 and 8 bring the other 0x88 of
// 0x9F. The five clearing codes leave 0x08 standing.
INSTANTIATE_TEST_SUITE_P(
    EdgeCases, VtSgrCase,
    ::testing::Values(SgrCase{"NoParametersGivesTheDefault", "\x1b[1;31m\x1b[m", Attribute(0, 0, 7)},
                      SgrCase{"ZeroGivesTheDefault", "\x1b[1;31m\x1b[0m", Attribute(0, 0, 7)},
                      SgrCase{"ZeroThenRed", "\x1b[1;44m\x1b[0;31m", Attribute(0, 0, 4)},
                      SgrCase{"EmptyCodesGiveTheDefault", "\x1b[1;31m\x1b[;m", Attribute(0, 0, 7)},
                      SgrCase{"EmptyFirstParameterStartsFromTheDefault", "\x1b[4m\x1b[;1m", Attribute(0x04, 0, 7)},
                      SgrCase{"BoldRedOnThePreviousBackground", "\x1b[44m\x1b[1;31m", Attribute(0x04, 1, 4)},
                      SgrCase{"ThirtyNineAndFortyNineChangeNothing", "\x1b[1;31;44m\x1b[39;49m", Attribute(0x04, 1, 4)},
                      SgrCase{"EveryFlag", "\x1b[1;2;4;5;7;8m", Attribute(0x9F, 0, 7)},
                      SgrCase{"FlagsCleared", "\x1b[1;2;4;5;7;8m\x1b[22;24;25;27;28m", Attribute(0x08, 0, 7)},
                      SgrCase{"ColourOrder", "\x1b[33;46m", Attribute(0, 3, 6)},
                      SgrCase{"EqualsFormActsAlike", "\x1b[=5m", Attribute(0x01, 0, 7)},
                      SgrCase{"IntermediateFormActsAlike", "\x1b[7 m", Attribute(0x10, 0, 7)},
                      SgrCase{"EightBitIntroducer",
                              "\x9b"
                              "4m",
                              Attribute(0x02, 0, 7)}));

// Hosts send the extended colours whatever the terminal (TERM names one with
// 256 colours, or a program assumes them): the selections change nothing
// and the rest of the sequence applies.
TEST(VtGraphicRendition, ExtendedColoursChangeNothing) {
  struct Case {
    const char* name;
    std::string input;
    CellAttr expected;
  };
  // A selection must be consumed with all its parameters. In 38;5;46;31 a stray 5 would set blink
  // (0x01) and a stray 46 the background, but just the red of 31 may remain. In 38;2;255;0;0;4 the
  // final 4 is the underline. A colon form is a single parameter, and one cut short, 38;5, must
  // not leave its 5 behind as blink.
  const Case cases[] = {
      {"IndexedForeground", ql::testing::Tput("xterm-256color", "setaf", 46), Attribute(0, 0, 7)},
      {"IndexedBackground", "\x1b[1m" + ql::testing::Tput("xterm-256color", "setab", 196), Attribute(0x04, 0, 7)},
      {"DirectForegroundThenUnderline", "\x1b[38;2;255;0;0;4m", Attribute(0x02, 0, 7)},
      {"IndexedThenRed", "\x1b[38;5;46;31m", Attribute(0, 0, 4)},
      {"FlagIndexedAndRedOnBold", "\x1b[1m\x1b[4;38;5;46;31m", Attribute(0x06, 0, 4)},
      {"ColonIndexedThenUnderline", "\x1b[38:5:46;4m", Attribute(0x02, 0, 7)},
      {"ColonDirectBackgroundBetweenFlags", "\x1b[1;48:2::0:0:255;7m", Attribute(0x14, 0, 7)},
      {"SelectionCutShort", "\x1b[1;38;5m", Attribute(0x04, 0, 7)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VtHarness vt;
    vt.Feed(c.input + "A");
    EXPECT_EQ(vt.Line(0), "A");
    EXPECT_EQ(vt.Attr(0, 0), c.expected);
  }
}

TEST(VtGraphicRendition, TenAndElevenSwitchThePrintableControls) {
  VtHarness vt;
  // After SGR 11 the control byte 0x01 takes a cell of its own; after SGR 10 it leaves no trace.
  // The literals are split because b and c are hex digits and would join the escape.
  vt.Feed(
      "\x1b[11ma\x01"
      "b\x1b[10m\x01"
      "c");
  EXPECT_EQ(vt.Line(0),
            "a\x01"
            "bc");
}

// Within one sequence the last of them decides, also when an extended
// colour selection lies between them or after them.
TEST(VtGraphicRendition, TheLastOfTenAndElevenInASequenceDecides) {
  const struct {
    const char* sequence;
    bool printable;
  } cases[] = {
      {"\x1b[10;11m", true},          {"\x1b[11;10m", false},          {"\x1b[11;38;5;1;10m", false},
      {"\x1b[10;48;2;1;2;3;11m", true}, {"\x1b[11;38:5:1m", true},      {"\x1b[11;1;10;4m", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sequence);
    VtHarness vt;
    // The 0x01 shows which setting won: it stands between a and b when 11 came last, and is
    // missing when 10 did.
    vt.Feed(std::string(c.sequence) + "a\x01" "b");
    EXPECT_EQ(vt.Line(0), c.printable ? "a\x01" "b" : "ab");
  }
}

// ---- modes ------------------------------------------------------------------------

TEST(VtModes, AnsiModes) {
  VtHarness vt;
  VTEx& engine = vt.Engine();
  // One sequence sets both modes: 2 locks the keyboard and 4 turns on insert.
  vt.Feed("\x1b[2;4h");
  EXPECT_TRUE(engine.KeyboardLocked);
  EXPECT_TRUE(engine.Insert);
  vt.Feed("\x1b[2;4l\x1b[12h");
  EXPECT_FALSE(engine.KeyboardLocked);
  EXPECT_FALSE(engine.Insert);
  EXPECT_FALSE(engine.LocalEcho);
  vt.Feed("\x1b[12l");
  EXPECT_TRUE(engine.LocalEcho);
  vt.Feed("\x1b[53h");  // only a build with the switch knows mode 53
  EXPECT_EQ(vt.Columns(), 80);
}

TEST(VtModes, NewLineModeReturnsTheCarriageAndSwitchesTheReturnKey) {
  VtHarness vt;
  // Line feed and VT both return the carriage in this mode, so cd and ef start at column 0. ESC D
  // moves straight down from behind "ef", which puts gh at column 2.
  vt.Feed(
      "\x1b>\x1b[20hab\ncd\x0b"
      "ef\x1b"
      "Dgh");
  EXPECT_EQ(vt.Line(1), "cd");
  EXPECT_EQ(vt.Line(2), "ef");
  EXPECT_EQ(vt.Line(3), "  gh");  // IND never returns the carriage
  EXPECT_EQ(vt.KeyString(kKeyReturn, true), u"\r\n");
  EXPECT_EQ(vt.KeyString(kKeyNumPadEnter, true), u"\r\n");
  vt.Feed("\x1b[20l");
  EXPECT_EQ(vt.KeyString(kKeyReturn, true), u"\r");
  EXPECT_EQ(vt.KeyString(kKeyNumPadEnter, true), u"\r");
}

TEST(VtModes, DecModes) {
  VtHarness vt;
  VTEx& engine = vt.Engine();
  vt.Feed("\x1b[?7;18;19h");
  EXPECT_TRUE(engine.Autowrapping());
  EXPECT_TRUE(engine.PrintFF);
  EXPECT_EQ(engine.PrintExtent, TVTProperties::kPrintScreen);
  // The ?4 and the unknown ?999 that follow must not disturb the three modes just reset.
  vt.Feed("\x1b[?7;18;19l\x1b[?4h\x1b[?999h");
  EXPECT_FALSE(engine.Autowrapping());
  EXPECT_FALSE(engine.PrintFF);
  EXPECT_EQ(engine.PrintExtent, TVTProperties::kPrintRegion);
  CursorDetailsRecord details{};
  vt.Feed("\x1b[?25l");
  vt.Kernel().GetCursorDetails(&details);
  EXPECT_EQ(details.visible, 0);
  vt.Feed("\x1b[?25h");
  vt.Kernel().GetCursorDetails(&details);
  EXPECT_EQ(details.visible, 1);
}

TEST(VtModes, OriginModeHomesAndResetsTheRegion) {
  VtHarness vt;
  // The region covers rows 4 to 9 from zero, and setting origin mode homes the cursor to its top,
  // so X lands on row 4.
  vt.Feed("\x1b[5;10r\x1b[?6hX");
  EXPECT_EQ(vt.Char(4, 0), u'X');
  // Resetting the mode homes to the screen's first row and also widens the region to the whole
  // screen again, rows 0 to 23.
  vt.Feed("\x1b[?6lY");
  EXPECT_EQ(vt.Char(0, 0), u'Y');
  EXPECT_EQ(vt.Engine().RegionTop(), 0);
  EXPECT_EQ(vt.Engine().RegionBottom(), 23);
}

TEST(VtModes, CursorKeysFollowTheModeAndControls) {
  VtHarness vt;
  EXPECT_EQ(vt.KeyString(kKeyUpArrow, true), u"\x1b[A");
  vt.Feed("\x1b[?1h");
  // The mode does exchange the cursor tables, even though the Up key's string stays the same.
  EXPECT_TRUE(vt.Engine().KeyTableEnabled(kCursorAppStrings7));
  EXPECT_FALSE(vt.Engine().KeyTableEnabled(kCursorStrings7));
  EXPECT_EQ(vt.KeyString(kKeyUpArrow, true), u"\x1b[A");  // the edit table comes first
  // ESC space G selects the eight-bit tables for the arrows and the function keys alike, and ESC
  // space F goes back to the seven-bit ones.
  vt.Feed("\x1b[?1l\x1b G");
  EXPECT_EQ(vt.Engine().ControlBits, 8);
  EXPECT_EQ(vt.KeyString(kKeyUpArrow, true),
            u"\x9b"
            "A");
  EXPECT_EQ(vt.KeyString(11, true),
            u"\x9b"
            "17~");  // F6
  vt.Feed("\x1b F");
  EXPECT_EQ(vt.Engine().ControlBits, 7);
  EXPECT_EQ(vt.KeyString(11, true), u"\x1b[17~");
}

TEST(VtModes, KeypadModes) {
  VtHarness vt;
  constexpr int32_t kKeypad5 = 39;
  EXPECT_EQ(vt.KeyString(kKeypad5, true), u"5");
  vt.Feed("\x1b=");
  // The flag is 1 from the start, so the proof that ESC = worked is the string changing from "5"
  // to ESC O u.
  EXPECT_EQ(vt.Engine().KeypadApp, 1);
  EXPECT_EQ(vt.KeyString(kKeypad5, true), u"\x1bOu");
  EXPECT_EQ(vt.KeyString(kKeyNumPadEnter, true), u"\x1bOM");
  // With eight-bit controls, application mode sends 0x8F in place of ESC O.
  vt.Feed("\x1b G\x1b=");
  EXPECT_EQ(vt.KeyString(kKeypad5, true), u"\x8fu");
  vt.Feed("\x1b>");
  EXPECT_EQ(vt.Engine().KeypadApp, 0);
  EXPECT_EQ(vt.KeyString(kKeypad5, true), u"5");
}

TEST(VtModes, SevenAndEightBitControlsCanBeDisabled) {
  VtHarness vt;
  vt.Engine().DisableModeNBitsSequences = true;
  // Both ways to eight-bit controls are tried, ESC space G and the conformance level 63, which
  // would otherwise give 8.
  vt.Feed("\x1b G\x1b[63\"p");
  EXPECT_EQ(vt.Engine().ControlBits, 7);
}

TEST(VtModes, ConformanceLevels) {
  struct Case {
    const char* input;
    int32_t operatingMode;
    int32_t controlBits;
  };
  // Level 61 gives operating mode 51 with seven-bit controls; 62, 63 and 64 give 52. The second
  // parameter 1 asks for seven bits, while 0, 2 or none gives eight. An unknown level (65) or
  // second parameter (5) voids the sequence, so the last row stays at the 51 and 7 that its 61
  // set.
  const Case cases[] = {
      {"\x1b[63\"p", 52, 8},   {"\x1b[61\"p", 51, 7}, {"\x1b[62;1\"p", 52, 7},           {"\x1b[62;0\"p", 52, 8},
      {"\x1b[64;2\"p", 52, 8}, {"\x1b[65\"p", 52, 7}, {"\x1b[61\"p\x1b[62;5\"p", 51, 7},
  };
  for (const Case& c : cases) {
    VtHarness vt;
    vt.Feed(c.input);
    // The + 1 skips the ESC, which would garble the failure message.
    EXPECT_EQ(vt.Engine().OperatingMode, c.operatingMode) << c.input + 1;
    EXPECT_EQ(vt.Engine().ControlBits, c.controlBits) << c.input + 1;
  }
}

// ---- character sets -------------------------------------------------------------

// The settings a designation is made under.
enum class Under { kVt300, kVt300Iso, kVt100, kNational };

struct DesignationCase {
  const char* name;
  Under under;
  std::string input;
  // Index of the set that is looked at afterwards: ESC ( designates into 0, ESC ) and ESC - into
  // 1, ESC * into 2.
  int32_t g;
  const char16_t* map;
  // Compared only when given. All national sets share the name kHostsNational, so the language is
  // what tells German from Spanish.
  const char16_t* language = nullptr;
};

std::ostream& operator<<(std::ostream& out, const DesignationCase& c) { return out << c.name; }

class VtDesignationCase : public ::testing::TestWithParam<DesignationCase> {};

TEST_P(VtDesignationCase, DesignatesTheSet) {
  const DesignationCase& c = GetParam();
  VtHarness vt;
  switch (c.under) {
    case Under::kVt300:
      break;
    case Under::kVt300Iso:
      vt.Engine().SuppCharSet = 6;
      // Writing the property is not enough; this call makes the engine take it up.
      vt.Engine().ApplyProperties(false);
      break;
    case Under::kVt100:
      vt.Feed("\x1b[61\"p");
      break;
    case Under::kNational:
      vt.Feed("\x1b[?42h");
      // The national rows would test nothing if the mode had not been entered, so the test stops
      // here.
      ASSERT_FALSE(vt.Engine().Multinational());
      break;
  }
  vt.Feed(c.input);
  const TEmCharMap* map = vt.Engine().Charsets().g[c.g];
  // The set's name is read next, so a null pointer has to end the test.
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(map->Name(), c.map);
  if (c.language) {
    EXPECT_EQ(vt.Engine().NationalLanguage(), c.language);
  }
}

// For an ignored designation the expected map is the one that was there before. ESC )0 therefore
// comes first in the rows with 1: line drawing remains in mode 52, while in VT100 mode 1 replaces
// it with ASCII. The final A depends on the introducer and the mode: ESC ( A selects the British
// set in VT100 mode, ESC ) A needs the ISO supplemental setting, and ESC - A always gives Latin-1
// in these modes.
INSTANTIATE_TEST_SUITE_P(
    PerOperatingMode, VtDesignationCase,
    ::testing::Values(
        DesignationCase{"LineDrawing", Under::kVt300, "\x1b(0", 0, kDecSpecialGraphics},
        DesignationCase{"LineDrawingThree", Under::kVt300, "\x1b*3", 2, kDecSpecialGraphics},
        DesignationCase{"AsciiBack", Under::kVt300, "\x1b(0\x1b(B", 0, kAscii},
        DesignationCase{"TwoOnlyInVt100", Under::kVt300, "\x1b(2", 0, kAscii},
        DesignationCase{"TwoInVt100", Under::kVt100, "\x1b(2", 0, kDecSpecialGraphics},
        DesignationCase{"OneOnlyInVt100", Under::kVt300, "\x1b)0\x1b)1", 1, kDecSpecialGraphics},
        DesignationCase{"OneInVt100", Under::kVt100, "\x1b)0\x1b)1", 1, kAscii},
        DesignationCase{"UserPreferredDec", Under::kVt300, "\x1b)<", 1, kDecSupplemental},
        DesignationCase{"UserPreferredIso", Under::kVt300Iso, "\x1b)<", 1, kIsoLatinSupplemental},
        DesignationCase{"SupplementalForG1", Under::kVt300, "\x1b)%5", 1, kDecSupplemental},
        DesignationCase{"SupplementalNeverG0", Under::kVt300, "\x1b(%5", 0, kAscii},
        DesignationCase{"PercentNationalIsPortuguese", Under::kNational, "\x1b(%6", 0, kHostsNational, u"Portuguese"},
        DesignationCase{"BritishLeavesG0InVt300", Under::kVt300, "\x1b(A", 0, kAscii},
        DesignationCase{"BritishG1NeedsIso", Under::kVt300, "\x1b)A", 1, kAscii},
        DesignationCase{"BritishG1WithIso", Under::kVt300Iso, "\x1b)A", 1, kIsoLatinSupplemental},
        DesignationCase{"Latin96Always", Under::kVt300, "\x1b-A", 1, kIsoLatinSupplemental},
        DesignationCase{"BritishInVt100", Under::kVt100, "\x1b(A", 0, kHostsNational, u"English (UK)"},
        DesignationCase{"GermanIgnoredWhenMultinational", Under::kVt300, "\x1b(K", 0, kAscii},
        DesignationCase{"GermanInNationalMode", Under::kNational, "\x1b(K", 0, kHostsNational, u"German"},
        DesignationCase{"SpanishIntoG2", Under::kNational, "\x1b*Z", 2, kHostsNational, u"Spanish"},
        DesignationCase{"UnknownFinalLeavesTheSet", Under::kVt300, "\x1b(0\x1b(x", 0, kDecSpecialGraphics}));

TEST(VtCharsets, DesignatedSetTranslatesAtOnce) {
  VtHarness vt;
  // A designation acts on the characters after it; the two line-drawing cells stay as they are
  // when G0 goes back to ASCII.
  vt.Feed("\x1b(0qx\x1b(Bq");
  EXPECT_EQ(vt.Char(0, 0), u'\u2500');
  EXPECT_EQ(vt.Char(0, 1), u'\u2502');
  EXPECT_EQ(vt.Char(0, 2), u'q');
}

TEST(VtCharsets, LockingShifts) {
  VtHarness vt;
  // A shifted set is read by the low seven bits: A is 0x41 and shows what the supplemental set has
  // at 0xC1, and 0xE1 read through G1 is 0x61, a shaded block in line drawing. SI returns the left
  // half to G0 before the right-hand shifts, which act on bytes from 0x80 up.
  vt.Feed("\x1b)0\x0eq\x0fq\x1bnA\x1b(B\x0f\x1b~\xe1\x1b}\xc1\x1b|\xc1\x1boA");
  EXPECT_EQ(vt.Char(0, 0), u'\u2500');  // SO: G1, line drawing
  EXPECT_EQ(vt.Char(0, 1), u'q');       // SI: G0
  EXPECT_EQ(vt.Char(0, 2), u'\u00C1');  // LS2: G2, DEC Supplemental
  EXPECT_EQ(vt.Char(0, 3), u'\u2592');  // LS1R: GR = G1, line drawing
  EXPECT_EQ(vt.Char(0, 4), u'\u00C1');  // LS2R
  EXPECT_EQ(vt.Char(0, 5), u'\u00C1');  // LS3R
  EXPECT_EQ(vt.Char(0, 6), u'\u00C1');  // LS3
}

TEST(VtCharsets, Vt100ModeIgnoresTheLockingShiftsButNotTheSingleShifts) {
  VtHarness vt;
  // Line drawing goes into G2. ESC n, the locking shift, is ignored and the first q stays plain;
  // ESC N turns just the next q into a line, and the last one is plain again.
  vt.Feed("\x1b[61\"p\x1b*0\x1bnq\x1bNqq");
  EXPECT_EQ(vt.Char(0, 0), u'q');
  EXPECT_EQ(vt.Char(0, 1), u'\u2500');
  EXPECT_EQ(vt.Char(0, 2), u'q');
}

TEST(VtCharsets, DefaultsFollowTheSupplementalSettings) {
  VtHarness vt;
  VTEx& engine = vt.Engine();
  EXPECT_EQ(engine.Charsets().g[2]->Name(), kDecSupplemental);  // FavourDiacritics is on after a reset
  engine.SuppCharSet = 6;
  engine.ApplyProperties(false);
  EXPECT_EQ(engine.Charsets().g[2]->Name(), kIsoLatinSupplemental);
  // Latin-1 has the currency sign at 0xA4, DEC Supplemental has it at 0xA8, so this tells the two
  // sets apart.
  EXPECT_EQ(engine.Translate(0xA4), u'\u00A4');
  engine.SuppCharSet = 5;
  engine.FavourDiacritics = false;
  engine.ApplyProperties(false);
  // G2 is designated anew by the soft reset, and with FavourDiacritics off its default is line
  // drawing.
  vt.Feed("\x1b[!p");
  EXPECT_EQ(engine.Charsets().g[2]->Name(), kDecSpecialGraphics);
}

TEST(VtCharsets, SubstituteShowsThroughTheMap) {
  VtHarness vt;
  vt.Feed("\x1a");
  // SUB (0x1A) takes a cell and shows as an inverted question mark; it is not dropped.
  EXPECT_EQ(vt.Char(0, 0), u'\u00BF');
}

// ---- saved cursor and resets -----------------------------------------------------

TEST(VtSavedCursor, RestoresPositionAttributeModesAndCharacterSets) {
  VtHarness vt;
  // With the region's top at row 4, origin mode puts 3;4 on row 6, column 3. ESC 7 then saves this
  // position with bold green, protection, line drawing in G0, the user-preferred set in G1 and the
  // shift to G1.
  vt.Feed(
      "\x1b[5;10r\x1b[?6h\x1b[?7h\x1b[3;4H\x1b[1;32m\x1b[1\"q\x1b(0\x1b)<\x0e\x1b"
      "7");
  // Everything saved is changed, the region included, since ?6l widens it to the full screen. The
  // saved row must therefore be absolute: counted from the new top it would no longer be the same
  // row.
  vt.Feed("\x1b[?6l\x1b[?7l\x1b[0m\x1b[0\"q\x1b(B\x1b)B\x0f\x1b[20;20H");
  vt.Feed(
      "\x1b"
      "8q");
  const VTEx& engine = vt.Engine();
  EXPECT_TRUE(engine.OriginMode());
  EXPECT_TRUE(engine.Autowrapping());
  EXPECT_TRUE(engine.Protecting());
  EXPECT_EQ(engine.Charsets().g[0]->Name(), kDecSpecialGraphics);
  EXPECT_EQ(engine.Charsets().g[1]->Name(), kDecSupplemental);
  EXPECT_EQ(engine.Charsets().glIndex, 1);
  // The q is 0x71 and is read through G1 as 0xF1.
  EXPECT_EQ(vt.Char(6, 3), u'\u00F1');  // DEC Supplemental 'q', the row absolute
  EXPECT_EQ(vt.Attr(6, 3), Attribute(0x04, 0, 2));
}

TEST(VtSavedCursor, WithoutASaveRestoresHomeAndTheDefaultAttribute) {
  VtHarness vt;
  // ESC 8 without an earlier ESC 7 goes home and also drops the bold set just before.
  vt.Feed(
      "\x1b[5;5H\x1b[1m\x1b"
      "8X");
  EXPECT_EQ(vt.Char(0, 0), u'X');
  EXPECT_EQ(vt.Attr(0, 0), Attribute(0, 0, 7));
}

TEST(VtResets, SoftResetKeepsTheScreenAndCursor) {
  VtHarness vt;
  // Set after the start, so the soft reset has to ask the window for its default attribute and not
  // reuse one remembered from before.
  vt.Kernel().windowAttribute = Attribute(0, 4, 14);
  vt.Feed("text\x1b[5;10r\x1b[?6h\x1b[4h\x1b[1m\x1b(0\x1b[6;7H\x1b[!p");
  const VTEx& engine = vt.Engine();
  EXPECT_EQ(vt.Line(0), "text");
  EXPECT_FALSE(engine.Insert);
  EXPECT_FALSE(engine.OriginMode());
  EXPECT_EQ(engine.RegionTop(), 0);
  EXPECT_EQ(engine.Charsets().g[0]->Name(), kAscii);
  EXPECT_EQ(engine.Attribute(), Attribute(0, 4, 14));  // the window's default attribute
  // With origin mode on, 6;7 was row 4 + 5 = 9, column 6. The cursor stays there although the
  // reset removes both the region and the mode.
  EXPECT_EQ(vt.Cursor(), std::make_pair(9, 6));
}

TEST(VtResets, HardResetClearsEverything) {
  VtHarness vt;
  // CSI 3 g clears all tab stops, so the tab after ESC c reaches column 8 only if the reset put
  // the default stops back. The width must also return from the 132 columns of ?3 to 80.
  vt.Feed(
      "text\x1b[5;10r\x1b[?3h\x1b[4h\x1b[1m\x1b G\x1b[3g\x1b"
      "c\tX");
  const VTEx& engine = vt.Engine();
  EXPECT_EQ(vt.Columns(), 80);
  EXPECT_EQ(vt.Line(0), "        X");
  EXPECT_EQ(engine.ControlBits, 7);
  EXPECT_EQ(engine.OperatingMode, 52);
  EXPECT_EQ(engine.Attribute(), Attribute(0, 0, 7));
  EXPECT_FALSE(engine.Insert);
  EXPECT_EQ(engine.RegionBottom(), 23);
}

TEST(VtResets, ClearAndResetSlots) {
  VtHarness vt;
  vt.Feed("text\x1b[3;3H");
  // Three session calls follow, each after new text has been written, so that an empty line is the
  // work of that call. Insert mode shows that Reset does more than clear the screen.
  vt.Session().ClearScreen(0, 0, 0);
  EXPECT_EQ(vt.Line(0), "");
  EXPECT_EQ(vt.Cursor(), std::make_pair(0, 0));
  vt.Feed("more\x1b[4h");
  vt.Session().Reset(0, 0, 0);  // ResetClear is on after a hard reset
  EXPECT_EQ(vt.Line(0), "");
  EXPECT_FALSE(vt.Engine().Insert);
  vt.Feed("\x1b[1mX");
  vt.Session().SetDefaults(0, 0, 0);
  EXPECT_EQ(vt.Engine().Attribute(), Attribute(0, 0, 7));
  EXPECT_EQ(vt.Line(0), "");
  EXPECT_FALSE(vt.Session().HasChanged());
}

// ---- VT52 mode ----------------------------------------------------------------------

TEST(VtVt52, EnteredByResettingAnsiModeAndLeftToVt100) {
  VtHarness vt;
  vt.Feed("\x1b[?2l");
  EXPECT_EQ(vt.Engine().OperatingMode, TVTProperties::kVt52);
  EXPECT_EQ(vt.Session().CurrentSequenceTable(), kVt52Table);
  EXPECT_EQ(vt.KeyString(kKeyUpArrow, true),
            u"\x1b"
            "A");
  // ESC Y takes row and column as characters offset by 0x20: ! is row 1 and 0 is column 16. After
  // X, ESC A and ESC D go up and left, so Y lands on row 0 in the same column. From home, ESC F
  // draws q as a line, Z fills the next cell, and ESC G makes the second q plain. ESC Z asks for
  // the identification.
  vt.Feed(
      "\x1bY!0X\x1b"
      "A\x1b"
      "DY\x1b"
      "H\x1b"
      "FqZ\x1b"
      "Gq\x1b"
      "Z");
  EXPECT_EQ(vt.Char(1, 16), u'X');
  EXPECT_EQ(vt.Char(0, 16), u'Y');
  EXPECT_EQ(vt.Char(0, 0), u'\u2500');
  EXPECT_EQ(vt.Char(0, 2), u'q');
  EXPECT_EQ(vt.Sent(), "\x1b/Z");
  vt.Feed("\x1b<");
  // ESC < leads to the VT100 mode, not back to the mode 52 that the engine started in.
  EXPECT_EQ(vt.Engine().OperatingMode, TVTProperties::kVt100);
  EXPECT_EQ(vt.Engine().ControlBits, 7);
  EXPECT_EQ(vt.Session().CurrentSequenceTable(), kAnsiTable);
  EXPECT_EQ(vt.KeyString(kKeyUpArrow, true), u"\x1b[A");
}

TEST(VtVt52, EditingAndKeypad) {
  VtHarness vt;
  vt.Feed(
      "one\r\ntwo\r\nthree\x1b[?2l\x1bY! \x1b"
      "K\x1bY  \x1bI\x1bIX");
  EXPECT_EQ(vt.Line(0), "X");
  EXPECT_EQ(vt.Line(1), "");
  EXPECT_EQ(vt.Line(2), "one");
  EXPECT_EQ(vt.Line(3), "");
  EXPECT_EQ(vt.Line(4), "three");
  // The quote character is 0x22, row 2, and ESC J erases from there to the end of the screen.
  vt.Feed("\x1bY\" \x1bJ");
  EXPECT_EQ(vt.Line(2), "");
  EXPECT_EQ(vt.Line(4), "");
  vt.Feed("\x1b=");
  // Key 34 is keypad 0; VT52 mode puts ESC ? before the letter where ANSI mode has ESC O.
  EXPECT_EQ(vt.KeyString(34, true), u"\x1b?p");
  vt.Feed("\x1b>");
  EXPECT_EQ(vt.KeyString(34, true), u"0");
}

TEST(VtVt52, DirectAddressingInOriginModeCountsFromTheRegionTop) {
  VtHarness vt;
  // The region starts at row 4 and ! means row 1, so X lands on row 5; the column, 0x30 - 0x20 =
  // 16, is not affected.
  vt.Feed("\x1b[5;10r\x1b[?6h\x1b[?2l\x1bY!0X");
  EXPECT_EQ(vt.Char(5, 16), u'X');
}

}  // namespace
}  // namespace ql::vt::test
