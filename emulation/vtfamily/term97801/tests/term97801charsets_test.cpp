// The 97801's character sets: the defaults after a reset, designations,
// the 96-character designations, the national toggle and its report, and
// the prepared "Blanks" and "ISO Right" before and after a character-map
// load.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "emulbase/charmap.h"
#include "testing/temphome.h"
#include "text/utf16.h"
#include "vtharness.h"
#include "vtterm97801/term97801profile.h"

namespace ql::vt::term97801::test {
namespace {

using ql::vt::testing::VtHarness;

// Shows how bytes from the host turn into characters under the terminal's sets. The parameterised
// cases feed one stream to a fresh session and compare row 0 as UTF-8, while the tests after them
// read the set state, the national language or the report sent back. The last fixture writes a
// configuration and a character-map file, loads both into a session and only then feeds bytes, so
// its results include the file's changes.
std::string Utf8(std::u16string_view text) { return Utf16ToUtf8(text); }

// Turns on 8-bit controls and then does a soft reset. The order matters: the reset chooses the
// default sets, and with 8-bit controls on it puts Brackets into G1 in place of International A.
constexpr char kEightBitReset[] = "\x1b G\x1b[!p";

struct ScreenCase {
  const char* name;
  std::string stream;
  std::string line0;
};

// GoogleTest finds this by the type of its argument and prints the case name in place of the raw
// bytes of the struct.
void PrintTo(const ScreenCase& c, std::ostream* out) { *out << c.name; }

class Term97801Charsets : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(Term97801Charsets, Show) {
  VtHarness vt(Descriptor());
  vt.Feed(GetParam().stream);
  EXPECT_EQ(vt.Line(0), GetParam().line0);
}

// Bytes with the top bit set go to G3, so 0xE4 shows as U+00E4; in VT100 mode the top bit is
// dropped and 0x64, "d", remains. ESC O takes one character from the same set, so "d" gives U+00E4
// as well. ESC N takes one from Blanks, and the character after it is normal again. A designation
// the terminal does not accept leaves G0 as it was, which is why German still applies after final
// "R".
const ScreenCase kScreens[] = {
    {"AbcAfterAReset", "\x1b" "cABC", "ABC"},
    {"ShiftOutWithSevenBitControls", "\x0e" "ABC", "ABC"},
    {"ShiftOutWithEightBitControlsShowsBrackets", std::string(kEightBitReset) + "\x0e" "ABC",
     Utf8(u"\uE2EA\uE2EB\uE2EC")},
    {"RightHalfIsIsoRight", "\xe4\xa1\xff", Utf8(u"\u00E4\u00A1\u00FF")},
    {"RightHalfInVt100Mode", "\x1b[61\"p\xe4", "d"},
    {"SingleShiftIntoBlanks", "x\x1bNay", "x y"},
    {"SingleShiftThreeIsIsoRight", "\x1bOd", Utf8(u"\u00E4")},
    {"German", "\x1b(K[\\]{|}~@", Utf8(u"\u00C4\u00D6\u00DC\u00E4\u00F6\u00FC\u00DF\u00A7")},
    {"GermanAndBack", "\x1b(K[\x1b(B[", Utf8(u"\u00C4[")},
    {"FinalRLeavesG0", "\x1b(K\x1b(R[", Utf8(u"\u00C4")},
    {"International", "\x1b(@$", Utf8(u"\u00A4")},
    {"Euro", "\x1b(u!4", Utf8(u"\u00E0\u011B")},
    {"Brackets", "\x1b(w!0|", Utf8(u"\uE35F\uE2D9\u0393")},
    {"Facet", "\x1b(c\"_", Utf8(u"\uE290\u2588")},
    {"Ibm", "\x1b(v!`~", Utf8(u"\u263A\u00BA\u03A6")},
    {"IbmBlankMiddle", "\x1b(vA_`", Utf8(u"  \u00BA")},
    {"Mathematics", "\x1b(t0@O", Utf8(u"\u00A1\u215B\uE348")},
    {"LineDrawing", "\x1b(0q", Utf8(u"\u2500")},
    {"TwoOnlyInVt100Mode", "\x1b(2q", "q"},
    {"NationalToggle", "\x1b[5v[", Utf8(u"\u00C4")},
    {"NationalToggleTwice", "\x1b[5v\x1b[5v[", "["},
    {"NationalToggleNotWithEightBitControls", "\x1b G\x1b[5v[", "["},
    {"NationalToggleNotInVt100Mode", "\x1b[61\"p\x1b[5v[", "["},
    {"NationalToggleKeptAcrossASingleShift", "\x1b[5v\x1bNa[", Utf8(u" \u00C4")},
    {"ResetEndsTheToggle", "\x1b[5v\x1b" "c[", "["},
};

// The case name becomes part of the test name, so it must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Sets, Term97801Charsets, ::testing::ValuesIn(kScreens),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Term97801, DefaultSetsAfterAReset) {
  VtHarness vt(Descriptor());
  const CharsetState& sets = vt.Engine().Charsets();
  EXPECT_EQ(sets.g[0]->Name(), kInternationalA);
  EXPECT_EQ(sets.g[1]->Name(), kInternationalA);
  EXPECT_EQ(sets.g[2]->Name(), kBlanks);
  EXPECT_EQ(sets.g[3]->Name(), kIsoRight);
  EXPECT_EQ(sets.glIndex, 0);
  // G0 serves the left half and G3 the right, which is why high bytes reach ISO Right without any
  // shift.
  EXPECT_EQ(sets.grIndex, 3);
  vt.Feed(kEightBitReset);
  // Only G1 is looked at again, as the set that the 8-bit reset changes.
  EXPECT_EQ(vt.Engine().Charsets().g[1]->Name(), kBrackets);
}

struct Designation96Case {
  const char* stream;
  int32_t g;
  const char16_t* map;
  const char16_t* language;
};

TEST(Term97801, NinetySixCharacterDesignations) {
  // The character after ESC picks the set: "-" is G1, "." is G2 and "/" is G3. The final character
  // picks the language, while the map stays ISO Right for four of the cases.
  const Designation96Case cases[] = {
      {"\x1b-@", 1, kIsoRight, u"ISO_8859_7"}, {"\x1b-L", 1, kIsoRight, u"ISO_8859_1"},
      {"\x1b/B", 3, kIsoRight, u"ISO_8859_2"}, {"\x1b-F", 1, kIsoRight, u"ISO_8859_5"},
      {"\x1b.X", 2, kInternationalA, u"English"},
  };
  for (const Designation96Case& c : cases) {
    VtHarness vt(Descriptor());
    // Puts line drawing into G1, G2 and G3 first. G3 holds ISO Right after a reset, so without
    // this the "/B" case would pass even if the designation did nothing.
    vt.Feed("\x1b)0\x1b*0\x1b+0");
    vt.Feed(c.stream);
    EXPECT_EQ(vt.Engine().Charsets().g[c.g]->Name(), c.map) << c.stream;
    EXPECT_EQ(vt.Engine().NationalLanguage(), c.language) << c.stream;
  }
}

TEST(Term97801, CharacterSetReport) {
  struct Case {
    const char* before;
    char digit;
  };
  // The order of shift out and toggle counts: toggle then shift gives 3, shift then toggle gives
  // 2.
  const Case cases[] = {
      {"", '0'},
      {"\x1b[5v\x0e", '3'},
      {"\x0e\x1b[5v", '2'},
      {"\x1b[5v", '1'},
      {"\x1b G", '0'},
  };
  for (const Case& c : cases) {
    VtHarness vt(Descriptor());
    vt.Feed(c.before);
    vt.Feed("\x1b[13v");
    // The report keeps its 7-bit frame, ESC P to ESC backslash, even after ESC SP G.
    EXPECT_EQ(vt.Sent(), std::string("\x1bP13v") + c.digit + "\x1b\\") << c.before;
  }
}

class Term97801CharMapLoad : public ::ql::testing::TempHomeTest {
 protected:
  // A session loaded with a character-map file of the given sections.
  void LoadWith(VtHarness& vt, const std::string& sections) {
    // The counter goes up here and is reused for the map file below, so the first load writes
    // session1 and maps1 and a second one would not overwrite them.
    const std::string config = Home().WriteFile("session" + std::to_string(++files_) + ".qlc", "[TERM97801]\r\n");
    const std::string maps = Home().WriteFile("maps" + std::to_string(files_) + ".cmp",
                                              "[Version]\r\nMajor=2\r\n[TERM97801]\r\n1=English\r\n" + sections);
    const std::u16string mapsPath = Utf8ToUtf16(maps);
    // Must come before the load, which takes the name of the map file from the kernel's defaults.
    std::copy(mapsPath.begin(), mapsPath.end(), vt.Kernel().defs.texts[kModuleDefsCharMapFile]);
    // A failure leaves only this helper; the calling test goes on.
    ASSERT_EQ(vt.Session().Load(Utf8ToUtf16(config).c_str(), 0, 0), 0);
  }

 private:
  int files_ = 0;
};

// The prepared tables are the maps' own defaults, so a load keeps them
// unless the file changes them.
TEST_F(Term97801CharMapLoad, KeepsThePreparedMaps) {
  VtHarness vt(Descriptor());
  // The entry changes code 0x5B in German to 0x41, so "[" shows "A" there. ISO Right and Blanks
  // are not in the file and must still give U+00E4 and a blank.
  LoadWith(vt, "[TERM97801 English German]\r\n5b=41\r\n");
  vt.Feed("\xe4\x1bNa\x1b(K[");
  EXPECT_EQ(vt.Line(0), Utf8(u"\u00E4 A"));
}

TEST_F(Term97801CharMapLoad, TheFilesOwnEntriesApply) {
  VtHarness vt(Descriptor());
  // Entries use 7-bit codes even for the right half: 0xE4 is looked up as 64 and becomes 0x42,
  // "B". The shifted "a", 61, becomes 0x43, "C".
  LoadWith(vt, "[TERM97801 English ISO Right]\r\n64=42\r\n[TERM97801 English Blanks]\r\n61=43\r\n");
  vt.Feed("\xe4\x1bNa");
  EXPECT_EQ(vt.Line(0), "BC");
}

}  // namespace
}  // namespace ql::vt::term97801::test
