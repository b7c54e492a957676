// A module's character sets made from its tables: the maps with their
// defaults, loaded after a load from the configuration's character-map
// file under the module's word and the language, and the allowed values of
// the two properties the dialogs offer.
#include "emulbase/modulecharsets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <ostream>
#include <string>

#include "framework/moduledefs.h"
#include "testing/emulationharness.h"
#include "testing/temphome.h"
#include "text/utf16.h"
#include "textloademulation.h"

namespace ql::emulbase::test {
namespace {

constexpr std::array<uint16_t, 2> kLetters{0x61, 0x62};
constexpr std::array<uint16_t, 3> kLines{0x2500, 0x2502, 0x250C};
constexpr CharSetSource kSources[] = {{u"Letters", 0x41, kLetters}, {u"Lines", 0x6A, kLines}};

TEST(ModuleCharSets, AMapOfEachSourceWithItsDefaults) {
  const ModuleCharSets sets(kSources);
  ASSERT_EQ(sets.Count(), 2u);
  ASSERT_EQ(sets.CharMaps().size(), 2u);
  EXPECT_EQ(sets.CharMaps()[1], &sets[1]);
  EXPECT_EQ(sets[0].Name(), u"Letters");
  EXPECT_EQ(sets[0].First(), 0x41);
  EXPECT_EQ(sets[0].Map(0x42), 0x62);
  EXPECT_EQ(sets[1].First(), 0x6A);
  EXPECT_EQ(sets[1].Map(0x6C), 0x250C);
  EXPECT_EQ(sets[1].Map(0x6D), 0x6D);
}

struct LoadCase {
  const char* name;
  // The character-map file's sections (none: the session has no file).
  const char* file;
  const char16_t* language;
  // The session's language afterwards, and what 0x41 and 0x6A show.
  const char16_t* set;
  uint16_t letterA;
  uint16_t lineJ;
};

void PrintTo(const LoadCase& c, std::ostream* os) { *os << c.name; }

const LoadCase kLoads[] = {
    {"TheLanguagesSections", "[TEXTLOAD Deutsch Letters]\n41=263A\n[TEXTLOAD Deutsch Lines]\n6A=2588\n", u"Deutsch",
     u"Deutsch", 0x263A, 0x2588},
    {"NoLanguageKeepsTheSessionsSet", "[TEXTLOAD English, Latin 1 Letters]\n41=41\n", u"", u"English, Latin 1", 0x41,
     0x2500},
    {"AnotherLanguagesSectionsAreNotRead", "[TEXTLOAD Francais Letters]\n41=263A\n", u"Deutsch", u"Deutsch", 0x61,
     0x2500},
    {"NoFileKeepsTheDefaults", nullptr, u"Deutsch", u"Deutsch", 0x61, 0x2500},
};

class ModuleCharSetsLoadTest : public ::testing::TestWithParam<LoadCase> {};

TEST_P(ModuleCharSetsLoadTest, LoadsTheSetsOfTheLanguage) {
  const LoadCase& c = GetParam();
  ql::testing::TempHome home;
  ql::testing::EmulationHarness harness(TextLoadDescriptor());
  if (c.file) {
    const std::u16string path = Utf8ToUtf16(home.WriteFile("maps.cmp", std::string("[Version]\nMajor=2\n") + c.file));
    std::copy(path.begin(), path.end() + 1, harness.Kernel().defs.texts[kModuleDefsCharMapFile]);
  }
  // A load reads the kernel's default files again.
  home.WriteFile("session.qlc", "[Session]\r\n");
  harness.Session().Load(home.WidePath("session.qlc").c_str(), 0, 0);
  const ModuleCharSets sets(kSources);
  sets.Load(harness.Session(), c.language);
  EXPECT_EQ(harness.Session().CharMapSet(), c.set);
  EXPECT_EQ(sets[0].Map(0x41), c.letterA);
  EXPECT_EQ(sets[1].Map(0x6A), c.lineJ);
}

INSTANTIATE_TEST_SUITE_P(Cases, ModuleCharSetsLoadTest, ::testing::ValuesIn(kLoads),
                         [](const auto& info) { return std::string(info.param.name); });

// The definitions point at copies the sets keep, one for the list of sets
// and one for the languages, so that each value list outlives the call.
TEST(ModuleCharSets, ValueListsOfTheTwoProperties) {
  ModuleCharSets sets(kSources);
  TPropertyDef charmaps{.name = u"Charmaps", .kind = kPropCharSetList};
  TPropertyDef language{.name = u"LanguageName", .kind = kPropWideText};
  std::u16string values = u"Letters,Lines";
  sets.SetValueList(&charmaps, values);
  values = u"Deutsch,English";
  sets.SetValueList(&language, values);
  values.clear();
  EXPECT_EQ(std::u16string(charmaps.strings), u"Letters,Lines");
  EXPECT_EQ(std::u16string(language.strings), u"Deutsch,English");
  sets.SetValueList(nullptr, u"ignored");
  EXPECT_EQ(std::u16string(charmaps.strings), u"Letters,Lines");
}

}  // namespace
}  // namespace ql::emulbase::test
