// The 2110's character sets: designations by operating mode, the sets it
// does not know and the default sets by FavourDiacritics.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "emulbase/charmap.h"
#include "vtengine/vtcharsets.h"
#include "vtharness.h"
#include "vtwang2110/wang2110profile.h"

namespace ql::vt::wang2110::test {
namespace {

using ql::vt::test::VtHarness;

// Operating mode, host data, then the map of Gn (none: as after the reset)
// and the national language.
struct DesignationCase {
  // Names the case in the test list and in failure messages.
  const char* name;
  int32_t operatingMode;
  std::string stream;
  int32_t g;
  const char16_t* map;
  const char16_t* language = u"English";
};

// GoogleTest finds this by its name and argument types and prints the case's name instead of the
// bytes of the struct.
void PrintTo(const DesignationCase& c, std::ostream* out) { *out << c.name; }

class Wang2110Designation : public ::testing::TestWithParam<DesignationCase> {};

TEST_P(Wang2110Designation, ChoosesTheSet) {
  const DesignationCase& c = GetParam();
  VtHarness vt(Descriptor());
  vt.Engine().OperatingMode = c.operatingMode;
  vt.Engine().ApplyProperties(false);
  // Taken after the operating mode is applied and before the host data, so a case without a map is
  // compared with the sets of its own mode.
  const CharsetState before = vt.Engine().Charsets();
  vt.Feed(c.stream);
  const TEmCharMap* expected = c.map ? vt.Engine().FindMap(c.map) : before.g[c.g];
  // A map name the engine does not know gives null here; stopping keeps that apart from a wrong
  // designation.
  ASSERT_NE(expected, nullptr);
  EXPECT_EQ(vt.Engine().Charsets().g[c.g], expected);
  EXPECT_EQ(vt.Engine().NationalLanguage(), c.language);
}

// "(" designates G0, ")" and "-" designate G1, which is why the g column is 0 or 1.
// AsciiOneOnlyInVt100 loads G1 with graphics first, so that the change to ASCII can be seen.
const DesignationCase kDesignations[] = {
    {"BritishInVt100", 51, "\x1b(A", 0, kHostsNational, u"English (UK)"},
    {"BritishInWang2110ChangesNothing", kWang2110Mode, "\x1b(A", 0, nullptr},
    {"BritishInWang2110AChangesNothing", kWang2110AMode, "\x1b(A", 0, nullptr},
    {"SupplementalInWang2110", kWang2110Mode, "\x1b)<", 1, kDecSupplemental},
    {"SupplementalInWang2110A", kWang2110AMode, "\x1b)<", 1, kDecSupplemental},
    {"SupplementalInVt100ChangesNothing", 51, "\x1b)<", 1, nullptr},
    {"NinetySixBritishChangesNothing", kWang2110AMode, "\x1b-A", 1, nullptr},
    {"PercentChangesNothing", kWang2110AMode, "\x1b(%5", 0, nullptr},
    {"FinnishWhileMultinationalChangesNothing", kWang2110AMode, "\x1b(5", 0, nullptr},
    {"GermanWhileMultinationalChangesNothing", kWang2110AMode, "\x1b(K", 0, nullptr},
    {"GraphicsInG0", kWang2110AMode, "\x1b(0", 0, kDecSpecialGraphics},
    {"AsciiOneOnlyInVt100", 51, "\x1b)0\x1b)1", 1, kAscii},
    {"AsciiOneElsewhereChangesNothing", kWang2110AMode, "\x1b)1", 1, nullptr},
    {"GraphicsTwoOnlyInVt100", 51, "\x1b(2", 0, kDecSpecialGraphics},
};

INSTANTIATE_TEST_SUITE_P(Charsets, Wang2110Designation, ::testing::ValuesIn(kDesignations),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Wang2110, DefaultSetsByFavourDiacritics) {
  for (const bool favour : {true, false}) {
    VtHarness vt(Descriptor());
    vt.Engine().FavourDiacritics = favour;
    // The default sets are chosen during the reset, so the property must be set before ESC "a" is
    // fed.
    vt.Feed("\x1b" "a");
    const CharsetState& sets = vt.Engine().Charsets();
    const TEmCharMap* upper = vt.Engine().FindMap(favour ? kDecSupplemental : kDecSpecialGraphics);
    EXPECT_EQ(sets.g[0], vt.Engine().FindMap(kAscii)) << favour;
    EXPECT_EQ(sets.g[1], vt.Engine().FindMap(kAscii)) << favour;
    EXPECT_EQ(sets.g[2], upper) << favour;
    EXPECT_EQ(sets.g[3], upper) << favour;
    EXPECT_EQ(sets.glIndex, 0);
    EXPECT_EQ(sets.grIndex, 2);
    // High bytes go through G2, as grIndex is 2. In DEC Supplemental 0xEA is U+00EA; in the
    // graphics set it counts as 0x6A, "j", the lower right corner U+2518.
    EXPECT_EQ(vt.Engine().Translate(0xEA), favour ? u'\u00EA' : u'\u2518') << favour;
  }
}

// A hard reset turns FavourDiacritics on again.
TEST(Wang2110, HardResetFavoursDiacritics) {
  VtHarness vt(Descriptor());
  vt.Engine().FavourDiacritics = false;
  // Unlike ESC "a", which keeps the property as it was set, ESC "c" restores it before choosing
  // the sets, so G2 is DEC Supplemental again.
  vt.Feed("\x1b" "c");
  EXPECT_EQ(vt.Engine().Charsets().g[2], vt.Engine().FindMap(kDecSupplemental));
}

}  // namespace
}  // namespace ql::vt::wang2110::test
