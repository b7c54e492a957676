// The five character sets with their defaults, the parser's printable
// tables, and host codes through the sets a page's slots hold.
#include <gtest/gtest.h>

#include <string>

#include "emulbase/charmap.h"
#include "emulbase/emulsession.h"
#include "term3164/term3164sequences.h"
#include "term3164harness.h"

namespace ql::term3164::test {
namespace {

TEST(Term3164CharSets, FiveSetsWithTheirNamesAndRanges) {
  Term3164Harness t;
  const auto maps = t.Terminal().CharMaps();
  ASSERT_EQ(maps.size(), 5u);
  const struct {
    const char16_t* name;
    uint16_t first;
    size_t size;
  } kSets[] = {{u"ASCII control characters", 0, 32},
               {u"Delete character", 127, 1},
               {u"ASCII", 32, 95},
               {u"Special graphics", 32, 95},
               {u"Alternate characters", 0, 128}};
  for (size_t i = 0; i < maps.size(); ++i) {
    EXPECT_EQ(maps[i]->Name(), kSets[i].name);
    EXPECT_EQ(maps[i]->First(), kSets[i].first);
    EXPECT_EQ(maps[i]->Size(), kSets[i].size);
  }
  EXPECT_EQ(maps[kControlCharacterSet]->Map(0x01), 0x263A);
  EXPECT_EQ(maps[kControlCharacterSet]->Map(0x1B), 0x2190);
  EXPECT_EQ(maps[kControlCharacterSet]->Map(0x16), 0xE35D) << "private-use images are kept";
  EXPECT_EQ(maps[kDeleteCharacterSet]->Map(0x7F), 0x2588);
  EXPECT_EQ(maps[kAsciiSet]->Map(0x6C), u'l');
  EXPECT_EQ(maps[kGraphicsSet]->Map(0x6C), 0x250C);
  EXPECT_EQ(maps[kGraphicsSet]->Map(0x41), u' ');
  EXPECT_EQ(maps[kGraphicsSet]->Map(0x79), 0xE287);
  EXPECT_EQ(maps[kAlternateSet]->Map(0x42), 0x00C5);
  EXPECT_EQ(maps[kAlternateSet]->Map(0x41), u' ');
}

TEST(Term3164CharSets, DelAndCodesFrom0x80AreNeverPrintable) {
  Term3164Harness t;
  for (int32_t table = 0; table < kTableCount; ++table) {
    const PrintableTable* printable = t.Session().PrintableTable(table);
    ASSERT_NE(printable, nullptr);
    for (int32_t c = 0; c < 256; ++c) EXPECT_EQ((*printable)[c] != 0, c >= 0x20 && c <= 0x7E) << table << " " << c;
  }
}

// After a rebuild the host's G0 is ASCII and its G1 special graphics:
// codes from 0x80 show through G1.
TEST(Term3164CharSets, TheHostsG0AndG1) {
  Term3164Harness t;
  t.Feed("l\xEC\xF1\xC1");
  EXPECT_EQ(t.Char(0, 0), u'l');
  EXPECT_EQ(t.Char(0, 1), 0x250C);
  EXPECT_EQ(t.Char(0, 2), 0x2500);
  EXPECT_EQ(t.Char(0, 3), u' ') << "special graphics has no image there";
  EXPECT_EQ(t.Cursor(), std::make_pair(0, 4));
  EXPECT_EQ(t.Terminal().Memory().Code(t.Terminal().CellOf(0, 1)) & kCodeGraphic, kCodeGraphic);
  EXPECT_EQ(t.Terminal().Memory().Code(t.Terminal().CellOf(0, 0)) & kCodeGraphic, 0u);
}

// DEL reaches the display only through the writer: a space, and in
// transparent mode the image of "Delete character".
TEST(Term3164CharSets, DelShowsThroughTheDeleteSetInTransparentMode) {
  Term3164Harness t;
  t.Feed("a\x7f" "b\x01");
  EXPECT_EQ(t.Line(0), "a b");
  EXPECT_EQ(t.Cursor(), std::make_pair(0, 4));
  t.Feed("\x10\x02");
  EXPECT_EQ(t.Char(0, 1), 0x2588);
  EXPECT_EQ(t.Char(0, 3), 0x263A);
  t.Feed("\x10\x03");
  EXPECT_FALSE(t.Terminal().TransparentMode());
  EXPECT_EQ(t.Line(0), "a b");
}

}  // namespace
}  // namespace ql::term3164::test
