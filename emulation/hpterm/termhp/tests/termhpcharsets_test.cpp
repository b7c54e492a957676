// The five character sets: their names, ranges and images, and the standard
// map the session shows HP-mode host codes through.
#include <gtest/gtest.h>

#include "emulbase/charmap.h"
#include "emulbase/emulsession.h"
#include "termhp/hpcharsets.h"
#include "termhpharness.h"

namespace ql::termhp::test {
namespace {

// The count is asserted before the loop because each map is compared with the expected row at its
// own index. First code and size together fix the last code: 32 and 224 reach 255, 32 and 95 reach
// 126, 0 and 32 reach 31, and 32 and 96 reach 127.
TEST(TermHpCharSets, FiveSetsWithTheirRanges) {
  TermHpHarness hp;
  const auto maps = hp.Terminal().CharMaps();
  ASSERT_EQ(maps.size(), 5u);
  const struct {
    const char16_t* name;
    uint16_t first;
    size_t count;
  } expected[] = {{u"Standard map", 32, 224},
                  {u"Line drawing characters", 32, 95},
                  {u"Display functions map", 0, 32},
                  {u"ASCII", 32, 96},
                  {u"Special graphics", 32, 96}};
  for (size_t set = 0; set < maps.size(); ++set) {
    EXPECT_EQ(maps[set]->Name(), expected[set].name);
    EXPECT_EQ(maps[set]->DefaultFirst(), expected[set].first) << set;
    EXPECT_EQ(maps[set]->Defaults().size(), expected[set].count) << set;
  }
}

// One lookup: the position of the set in CharMaps(), the host's code, and the character it must
// show.
struct ImageCase {
  int32_t set;
  uint16_t code;
  uint16_t image;
};

// The cases take the edges of each range and codes whose image differs between sets: 'q' stays 'q'
// in ASCII but is the horizontal line U+2500 in special graphics. Several codes, such as 0x90 and
// 0xFF in the standard map, show as a blank. Images from 0xE000 up, such as 0xE288, lie in
// Unicode's private use area, so they need a font that has them.
TEST(TermHpCharSets, Images) {
  TermHpHarness hp;
  const auto maps = hp.Terminal().CharMaps();
  for (const ImageCase& c : {
           ImageCase{kStandardMap, 'A', 'A'},       ImageCase{kStandardMap, 0x7F, 0x7F},
           ImageCase{kStandardMap, 0x90, 0x20},     ImageCase{kStandardMap, 0xA0, 0x20},
           ImageCase{kStandardMap, 0xA1, 0x00C0},   ImageCase{kStandardMap, 0xD0, 0x00C5},
           ImageCase{kStandardMap, 0xF9, 0xE288},   ImageCase{kStandardMap, 0xFE, 0x00B1},
           ImageCase{kStandardMap, 0xFF, 0x20},     ImageCase{kLineDrawingSet, 0x20, 0x20},
           ImageCase{kLineDrawingSet, 0x21, 0x251C}, ImageCase{kLineDrawingSet, 0x3F, 0x256C},
           ImageCase{kLineDrawingSet, 0x5F, 0x2565}, ImageCase{kLineDrawingSet, 0x60, 0x255E},
           ImageCase{kLineDrawingSet, 0x7E, 0xE205}, ImageCase{kDisplayFunctionsMap, 0x00, 0x00C7},
           ImageCase{kDisplayFunctionsMap, 0x1B, 0x00A2}, ImageCase{kDisplayFunctionsMap, 0x1F, 0x20},
           ImageCase{kAsciiSet, 'q', 'q'},          ImageCase{kSpecialGraphicsSet, 'q', 0x2500},
           ImageCase{kSpecialGraphicsSet, '`', 0x2666}, ImageCase{kSpecialGraphicsSet, '_', 0x20},
           ImageCase{kSpecialGraphicsSet, 0x7E, '.'},   ImageCase{kSpecialGraphicsSet, 'A', 'A'},
       })
    EXPECT_EQ(maps[static_cast<size_t>(c.set)]->Map(c.code), c.image) << c.set << " " << c.code;
}

// Goes through the session and not the map, so it also shows which set is in use at the start:
// 0xA1 gives the same image as in the standard map's own case. 0x07 lies below that map's first
// code, 32, and comes back unchanged.
TEST(TermHpCharSets, HpModeShowsHostCodesThroughTheStandardMap) {
  TermHpHarness hp;
  EXPECT_EQ(hp.Session().TranslateChar(0xA1), u'\u00c0');
  EXPECT_EQ(hp.Session().TranslateChar(0x90), u' ');
  EXPECT_EQ(hp.Session().TranslateChar(u'a'), u'a');
  EXPECT_EQ(hp.Session().TranslateChar(0x07), 0x07) << "controls are not the standard map's";
}

}  // namespace
}  // namespace ql::termhp::test
