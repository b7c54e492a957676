// The session's display map: sets selected over the identity or laid over
// what is there from a base code, codes a set drops, and codes no set can
// reach.
#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "emulbase/charmap.h"
#include "emulbase/emulsession.h"
#include "testing/emulationharness.h"
#include "textloademulation.h"

namespace ql::emulbase::test {
namespace {

// "A" shows 0x41 and 0x42 in lower case; "L" shows 0x20 as a line and 0x21
// as nothing; "W" covers 0x70 to 0x8F, which from base 128 runs past 255.
constexpr std::array<uint16_t, 2> kLower{0x61, 0x62};
constexpr std::array<uint16_t, 2> kLine{0x2500, 0};
constexpr std::array<uint16_t, 32> kWide = [] {
  std::array<uint16_t, 32> images{};
  for (size_t i = 0; i < images.size(); ++i) images[i] = static_cast<uint16_t>(0x3000 + i);
  return images;
}();

enum SetName { kA, kL, kW };

struct Select {
  SetName set;
  uint16_t base;
  bool replace;
};

struct DisplayMapCase {
  const char* name;
  std::vector<Select> selects;
  // Host codes and what they show.
  std::vector<std::pair<char16_t, char16_t>> shown;
  // Whether 0x20 to 0x7E all show as themselves, which lets a module
  // write a run of them as it came.
  bool keepsAscii;
};

void PrintTo(const DisplayMapCase& c, std::ostream* os) { *os << c.name; }

const DisplayMapCase kCases[] = {
    {"ANewSessionShowsEveryCodeAsItself", {}, {{0x00, 0x00}, {0x41, 0x41}, {0xFF, 0xFF}}, true},
    {"ReplaceLaysTheSetFromItsFirstCode",
     {{kA, 0, true}},
     {{0x40, 0x40}, {0x41, 0x61}, {0x42, 0x62}, {0x43, 0x43}, {0xC1, 0xC1}},
     false},
    {"OverlayAtBase128KeepsTheLowerHalf",
     {{kA, 0, true}, {kL, 128, false}},
     {{0x41, 0x61}, {0x20, 0x20}, {0xA0, 0x2500}, {0xA1, 0}, {0xA2, 0xA2}},
     false},
    {"AReplaceUndoesAnEarlierOverlay",
     {{kA, 0, true}, {kL, 128, false}, {kL, 0, true}},
     {{0x41, 0x41}, {0x20, 0x2500}, {0x21, 0}, {0xA0, 0xA0}, {0xA1, 0xA1}},
     false},
    {"AnOverlayAtBase0ReplacesOnlyItsCodes",
     {{kL, 0, true}, {kA, 0, false}},
     {{0x20, 0x2500}, {0x21, 0}, {0x41, 0x61}},
     false},
    {"CodesPast255AreLeftOut",
     {{kW, 128, true}},
     {{0x70, 0x70}, {0xF0, 0x3000}, {0xFF, 0x300F}, {0x100, 0x100}, {0x170, 0x170}},
     true},
    {"AReplaceAbove127GivesBackTheAsciiIdentity", {{kA, 0, true}, {kW, 128, true}}, {{0x41, 0x41}, {0xF0, 0x3000}}, true},
};

class DisplayMapTest : public ::testing::TestWithParam<DisplayMapCase> {};

TEST_P(DisplayMapTest, ShowsTheCodesAsTheSelectsLeftThem) {
  const TEmCharMap sets[] = {{u"A", kLower, 0x41}, {u"L", kLine, 0x20}, {u"W", kWide, 0x70}};
  ql::testing::EmulationHarness harness(TextLoadDescriptor());
  EmulSession& session = harness.Session();
  for (const Select& select : GetParam().selects) session.SelectCharMap(sets[select.set], select.base, select.replace);
  for (const auto& [code, image] : GetParam().shown)
    EXPECT_EQ(static_cast<uint32_t>(session.TranslateChar(code)), static_cast<uint32_t>(image))
        << std::hex << static_cast<uint32_t>(code);
  EXPECT_EQ(session.DisplayMapKeepsAscii(), GetParam().keepsAscii);
}

INSTANTIATE_TEST_SUITE_P(Cases, DisplayMapTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// One code shown as itself for a moment (a module writing a mark the set
// hides) and back; the map's version changes at each step, for a module's
// table made from it.
TEST(DisplayMap, OneCodeChangesUntilTheNextSelect) {
  const TEmCharMap line{u"L", kLine, 0x20};
  ql::testing::EmulationHarness harness(TextLoadDescriptor());
  EmulSession& session = harness.Session();
  session.SelectCharMap(line, 0, true);
  const uint32_t selected = session.DisplayMapVersion();
  session.SetDisplayChar(0x21, u'!');
  EXPECT_NE(session.DisplayMapVersion(), selected);
  const uint32_t changed = session.DisplayMapVersion();
  EXPECT_EQ(session.TranslateChar(0x21), u'!');
  EXPECT_EQ(session.TranslateChar(0x20), u'\u2500');
  EXPECT_EQ(session.DisplayMapVersion(), changed) << "reading changes nothing";
  session.SelectCharMap(line, 0, true);
  EXPECT_NE(session.DisplayMapVersion(), changed);
  EXPECT_EQ(session.TranslateChar(0x21), 0);
}

// A single code changed inside 0x20 to 0x7E takes the map off the ASCII
// identity, and putting the last one back gives it again.
TEST(DisplayMap, SingleCodesTellWhetherAsciiShowsAsItself) {
  const TEmCharMap lower{u"A", kLower, 0x41};
  ql::testing::EmulationHarness harness(TextLoadDescriptor());
  EmulSession& session = harness.Session();
  session.SelectCharMap(lower, 0, true);
  session.SetDisplayChar(0x41, u'A');
  EXPECT_FALSE(session.DisplayMapKeepsAscii());
  session.SetDisplayChar(0x42, u'B');
  EXPECT_TRUE(session.DisplayMapKeepsAscii());
  session.SetDisplayChar(0xC1, u'x');
  EXPECT_TRUE(session.DisplayMapKeepsAscii());
  session.SetDisplayChar(0x7E, 0);
  EXPECT_FALSE(session.DisplayMapKeepsAscii());
}

}  // namespace
}  // namespace ql::emulbase::test
