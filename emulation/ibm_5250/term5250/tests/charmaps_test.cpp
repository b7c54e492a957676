// The module's tables: the default character maps, the models by their
// value and the property table.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "framework/propertydef.h"
#include "term5250/term5250charmaps.h"
#include "term5250/term5250models.h"
#include "term5250/term5250properties.h"

namespace ql::ibm5250::test {
namespace {

// Cuts a comma-separated list into its items and keeps the empty ones, so that items can be
// counted and paired by position: an empty list gives one empty item, and a trailing comma adds
// one more.
std::vector<std::u16string> Split(std::u16string_view list) {
  std::vector<std::u16string> items;
  size_t start = 0;
  while (start <= list.size()) {
    size_t end = list.find(u',', start);
    if (end == list.npos) end = list.size();
    items.emplace_back(list.substr(start, end - start));
    // Steps past the comma. After the last item this is one beyond the size, which ends the loop:
    // "a,b" has size 3, and start goes 0, 2, 4.
    start = end + 1;
  }
  return items;
}

TEST(CharMaps, HostMapFollowsCodePage37WithTheModulesControls) {
  const CharMapTable& host = EbcdicToAscii();
  // Some pairs differ from code page 37 itself, which has the solid bar 0x7C at 0x4F, the broken
  // bar 0xA6 at 0x6A and the no-break space 0xA0 at 0x41.
  const std::pair<int, uint16_t> cases[] = {
      {0x00, 0x0020}, {0x01, 0x0101}, {0x04, 0x0000}, {0x07, 0x007F}, {0x1C, 0x002A}, {0x3F, 0x011A},
      {0x40, 0x0020}, {0x41, 0x0091}, {0x4F, 0x00A6}, {0x6A, 0x007C}, {0xC1, 'A'},    {0xF0, '0'},
      {0xE1, 0x00A0}, {0xFF, 0x0000}, {0x81, 'a'},    {0x4A, 0x00A2},
  };
  for (const auto& [code, value] : cases) EXPECT_EQ(host[code], value) << std::hex << code;
  // An insert reports false for a value already held, so no two host codes from 0x40 up may share
  // one. The 0x0000 of code 0xFF is therefore the only zero in that range.
  std::set<uint16_t> seen;
  for (int code = 0x40; code < 0x100; ++code) EXPECT_TRUE(seen.insert(host[code]).second) << std::hex << code;
}

TEST(CharMaps, ToHostMapIsTheInverseOfTheHostMap) {
  const CharMapTable& toHost = AsciiToEbcdic();
  const std::pair<int, uint16_t> cases[] = {
      {0x00, 0x00}, {0x01, 0x01}, {0x90, 0x41}, {0x20, 0x40}, {0x7C, 0x6A}, {0xA6, 0x4F},
      {0x91, 0x41}, {0x02, 0x00}, {0x1F, 0x00}, {0x7F, 0x00}, {'A', 0xC1},  {'0', 0xF0},
  };
  for (const auto& [code, value] : cases) EXPECT_EQ(toHost[code], value) << std::hex << code;
  const CharMapTable& host = EbcdicToAscii();
  // Starts at 0x40 because the lower codes need not come back: 0x00 and 0x40 both give 0x20, and
  // 0x20 returns to 0x40 only.
  for (int code = 0x40; code < 0x100; ++code) {
    // 0x90 is left out because it goes to host code 0x41, whose own value is 0x91.
    if (host[code] != 0 && host[code] < 0x100 && host[code] != 0x90) {
      EXPECT_EQ(toHost[host[code]], code) << std::hex << code;
    }
  }
}

TEST(CharMaps, StandardSetShowsControlsAsGlyphs) {
  const CharMapTable& shown = StandardCharacterSet();
  // This table only has to look right and cannot be inverted: 0x99 and 0xA6 share the line glyph
  // U+2502, and 0x00, 0x90 and 0xA0 all show a blank.
  const std::pair<int, uint16_t> cases[] = {
      {0x00, 0x0020}, {0x01, 0x263A}, {0x1F, 0x25BC}, {0x16, 0xE35D}, {0x41, 'A'},    {0x80, 0xE288},
      {0x8F, 0x2550}, {0x90, 0x0020}, {0x99, 0x2502}, {0xA0, 0x0020}, {0xA6, 0x2502}, {0xFF, 0x00FF},
  };
  for (const auto& [code, value] : cases) EXPECT_EQ(shown[code], value) << std::hex << code;
}

TEST(Models, EachValueSelectsItsModelAndEveryOtherThe525111) {
  struct Case {
    int32_t value;
    const char16_t* text;
    bool monochrome;
    bool display;
    bool doubleByte;
  };
  // Values 0 and 66 name no model of their own and must give the same answer as 4.
  const Case cases[] = {
      {4, u"5251-11", true, true, false},   {0, u"5251-11", true, true, false},  {66, u"5251-11", true, true, false},
      {52, u"3180-2", true, true, false},   {54, u"3179-2", false, true, false}, {58, u"5291", true, true, false},
      {62, u"3477-FC", false, true, false}, {63, u"3812-1", true, false, false}, {64, u"5555-C01", false, true, true},
      {65, u"5555-B01", true, true, true},
  };
  for (const Case& c : cases) {
    const Term5250Model& model = ModelOfValue(c.value);
    EXPECT_EQ(model.text, std::u16string_view(c.text)) << c.value;
    EXPECT_EQ(model.monochrome, c.monochrome) << c.value;
    EXPECT_EQ(model.displayMode, c.display) << c.value;
    EXPECT_EQ(model.doubleByte, c.doubleByte) << c.value;
  }
}

TEST(PropertyTable, IdsHiddenFlagsAndSetLists) {
  const auto table = TTerm5250Properties::PropertyTable();
  // Stops the test here on a wrong size, since the indexes below are not checked again.
  ASSERT_EQ(table.size(), 23u);
  EXPECT_EQ(table.back().name, nullptr);
  const std::set<std::u16string> hidden{u"DBCSCodePage", u"DBCSAltCodePage", u"DoDebug", u"Dump Codepage Tables"};
  int32_t shown = 0;
  // Ends before the last entry, whose null name closes the table and could not be turned into a
  // string for the lookup.
  for (int32_t i = 0; i < 22; ++i) {
    EXPECT_EQ(table[i].id, 100 + i) << i;
    const bool isHidden = (table[i].metadataFlags & kPropMetaHidden) != 0;
    EXPECT_EQ(isHidden, hidden.contains(table[i].name)) << i;
    if (!isHidden) ++shown;
  }
  // 22 properties less the four hidden names. A hidden name missing from the table would leave
  // this count too high.
  EXPECT_EQ(shown, 18);
  EXPECT_EQ(std::u16string_view(table[0].name), u"IBM 5250 Mode");
  EXPECT_EQ(table[17].kind, kProp5250ColourMap);
  EXPECT_EQ(table[21].kind, kPropCharSetList);
  EXPECT_EQ(std::u16string_view(table[11].values), u"Log files (*.log)|*.log");

  const TPropertyDef& codePage = table[2];
  // Label and value belong together by position alone, so an item added to one list needs its
  // partner at the same place in the other.
  const auto labels = Split(codePage.strings);
  const auto values = Split(codePage.values);
  ASSERT_EQ(labels.size(), 35u);
  ASSERT_EQ(values.size(), 35u);
  for (size_t i = 0; i < labels.size(); ++i) {
    if (labels[i] == u"930(Japanese)") {
      EXPECT_EQ(values[i], u"932");
    }
  }
  EXPECT_EQ(Split(table[0].strings).size(), Split(table[0].values).size());
  EXPECT_EQ(Split(table[18].strings).size(), 16u);
}

}  // namespace
}  // namespace ql::ibm5250::test
