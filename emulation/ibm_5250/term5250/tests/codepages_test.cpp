// The host code pages: the list, the tables of each page both ways, the
// Japanese layouts, the fall-back to the character maps for a page outside
// the list, the alternate code page and the typed-character rules.
#include <gtest/gtest.h>

#include <string>

#include "emulbase/emulsession.h"
#include "framework/kernelerrors.h"
#include "framework/propertydef.h"
#include "ibmcodepages/singlebyte.h"
#include "term5250/hostcodepages.h"
#include "term5250/term5250em.h"
#include "term5250/term5250module.h"
#include "testing/emulationharness.h"

namespace ql::ibm5250::test {
namespace {

TEST(HostCodePages, TheListHasItsPagesAndCharacterSets) {
  const auto list = HostCodePageList();
  // The alternates 100930 and 100939 are entries of the list like the other pages, which makes 35
  // + 2.
  ASSERT_EQ(list.size(), 37u) << "35 pages and the two alternates";
  const std::pair<int32_t, int32_t> cases[] = {{37, 697},     {420, 1461}, {875, 1514},   {930, 1172}, {932, 322},
                                               {100930, 1172}, {939, 1172}, {100939, 1172}, {1140, 695}, {1155, 1378}};
  for (const auto& [codePage, characterSet] : cases) {
    const HostCodePage* page = FindHostCodePage(codePage);
    ASSERT_NE(page, nullptr) << codePage;
    EXPECT_EQ(page->characterSet, characterSet) << codePage;
  }
  EXPECT_EQ(FindHostCodePage(950), nullptr);
  EXPECT_EQ(AlternateCodePageOf(930), 100930);
  // 930 and 932 share one alternate, so the way back to the primary page cannot be worked out from
  // the alternate's number alone.
  EXPECT_EQ(AlternateCodePageOf(932), 100930);
  EXPECT_EQ(AlternateCodePageOf(939), 100939);
  // 0 means that the page has no alternate.
  EXPECT_EQ(AlternateCodePageOf(37), 0);
}

TEST(HostCodePages, EveryPageMapsEachMappedByteToUnicodeAndBack) {
  for (const HostCodePage& page : HostCodePageList()) {
    HostCodePageTables tables;
    // The last argument asks for double-byte characters. With false, only the 256 single bytes
    // matter here.
    tables.Build(page.codePage, page.codePage, false);
    ASSERT_TRUE(tables.Active()) << page.codePage;
    EXPECT_EQ(tables.CharacterSet(), page.characterSet);
    int32_t mapped = 0;
    for (uint16_t code = 0; code < 256; ++code) {
      const uint16_t character = tables.ToUnicode(code);
      // 0 marks a byte without a character, which has no way back to test.
      if (character == 0) continue;
      ++mapped;
      // A page passes only if no two of its bytes give the same character, because the way back
      // can name just one of them.
      EXPECT_EQ(tables.ToHost(character), code) << page.codePage << " " << std::hex << code;
    }
    // Without this floor a nearly empty table would pass, as the loop skips each unmapped byte.
    EXPECT_GT(mapped, 180) << page.codePage;
  }
}

TEST(HostCodePages, NamedBytesOfPublishedAndJapanesePages) {
  struct Case {
    int32_t codePage;
    uint16_t code;
    uint16_t character;
  };
  // The alternates trade layouts at these bytes. 100930 answers like 939, with nothing at 0x41,
  // 0xFF61 at 0x42 and the cent sign at 0x4A; 100939 answers like 930, with 0xFF61 at 0x41 and the
  // pound sign at 0x4A.
  const Case cases[] = {
      {37, 0x04, 0x009C},  {37, 0x40, 0x0020},  {37, 0x41, 0x00A0},  {37, 0xC1, 'A'},     {37, 0xF0, '0'},
      {930, 0x41, 0xFF61}, {930, 0x49, 0xFF69}, {930, 0x4A, 0x00A3}, {932, 0x41, 0xFF61}, {932, 0x45, 0xFF65},
      {932, 0x49, 0xFF69}, {932, 0x4A, 0x00A3}, {939, 0x41, 0x0000}, {939, 0x42, 0xFF61}, {939, 0x4A, 0x00A2},
      {100930, 0x41, 0x0000}, {100930, 0x42, 0xFF61}, {100930, 0x4A, 0x00A2},
      {100939, 0x41, 0xFF61}, {100939, 0x4A, 0x00A3},
  };
  for (const Case& c : cases) {
    HostCodePageTables tables;
    tables.Build(c.codePage, c.codePage, false);
    EXPECT_EQ(tables.ToUnicode(c.code), c.character) << c.codePage << " " << std::hex << c.code;
  }
}

TEST(HostCodePages, DoubleByteCharactersOnlyInADoubleByteModel) {
  HostCodePageTables tables;
  tables.Build(930, 930, true);
  EXPECT_EQ(tables.ToUnicode(0x4040), 0x3000);
  EXPECT_EQ(tables.ToUnicode(0x4344), 0x3001);
  EXPECT_EQ(tables.ToUnicode(0x4341), 0x3002);
  EXPECT_EQ(tables.ToHost(0x3002), 0x4341);
  EXPECT_EQ(tables.ToUnicode(0xC1), 'A') << "the single bytes beside them";
  // Builds again on the same object, so the double-byte entries of the first build must be gone
  // and not just hidden behind new single bytes.
  tables.Build(930, 930, false);
  EXPECT_EQ(tables.ToUnicode(0x4040), 0);
  tables.Build(37, 37, true);
  EXPECT_EQ(tables.ToUnicode(0x4040), 0) << "no double bytes with a page of one byte";
}

// Reaches the tables through the session's properties, as a user's change would, and reads them
// back through the emulation's translate calls. Each test gets a new harness, so no page or model
// carries over from another test.
class CodePages : public ::testing::Test {
 protected:
  // The cast is unchecked and holds because the harness is built from Term5250Descriptor.
  Term5250EmEx& Em() { return static_cast<Term5250EmEx&>(harness.Emulation()); }
  // The value travels as a bare pointer, so the kind given must match the type behind it:
  // kPropInteger with an int32_t, kPropBoolean with a bool.
  int32_t SetInt(std::u16string_view name, int32_t value) {
    return harness.Session().PropertySets().SetValue(name, kPropInteger, &value);
  }
  int32_t SetBool(std::u16string_view name, bool value) {
    return harness.Session().PropertySets().SetValue(name, kPropBoolean, &value);
  }
  // Host-to-display of every host code, single and double bytes.
  std::vector<uint16_t> HostTable() {
    // The host code is the index, so two snapshots can be compared whole and an entry left over
    // from another page shows up.
    std::vector<uint16_t> table(HostCodePageTables::kCodes);
    for (size_t code = 0; code < table.size(); ++code) table[code] = Em().TranslateHostChar(static_cast<uint16_t>(code));
    return table;
  }
  std::vector<uint16_t> DisplayTable() {
    std::vector<uint16_t> table(HostCodePageTables::kCodes);
    for (size_t code = 0; code < table.size(); ++code) {
      table[code] = Em().TranslateDisplayChar(static_cast<uint16_t>(code));
    }
    return table;
  }

  ql::testing::EmulationHarness harness{Term5250Descriptor()};
};

TEST_F(CodePages, APageOutsideTheListLeavesBothWaysToTheCharacterMaps) {
  // A listed page goes first, so that there is a character set to remain when 950 turns the tables
  // off.
  ASSERT_EQ(SetInt(u"DBCSPrimaryCodePage", 273), TE_OK);
  EXPECT_EQ(Em().CodePageTables().CharacterSet(), 697);
  // Setting an unlisted page still succeeds; the change shows only in the inactive tables.
  ASSERT_EQ(SetInt(u"DBCSPrimaryCodePage", 950), TE_OK);
  EXPECT_FALSE(Em().CodePageTables().Active());
  EXPECT_EQ(Em().CodePageTables().CharacterSet(), 697) << "the last character set stays";
  for (uint16_t code = 0; code < 256; ++code) {
    EXPECT_EQ(Em().TranslateHostChar(code), Em().EbcdicToAsciiMap().Map(code)) << code;
    EXPECT_EQ(Em().TranslateDisplayChar(code), Em().AsciiToEbcdicMap().Map(code)) << code;
  }
  // Code page 37 gives 0x00A0 for this byte, so the result tells which of the two sources
  // answered.
  EXPECT_EQ(Em().TranslateHostChar(0x41), 0x0091) << "the map's own, not code page 37's";
}

TEST_F(CodePages, TheAlternateCodePageAndBackRestoreThePrimaryTables) {
  ASSERT_EQ(SetInt(u"IBM 5250 Mode", 64), TE_OK);
  ASSERT_EQ(SetInt(u"DBCSPrimaryCodePage", 930), TE_OK);
  // Nobody set the alternate: it follows from choosing 930 as the primary page.
  EXPECT_EQ(Em().Settings5250().DBCSAltCodePage, 100930);
  // Taken before the first switch, as the reference for the state after the second one.
  const auto host = HostTable();
  const auto display = DisplayTable();
  ASSERT_TRUE(Em().AlternateCodepage());
  EXPECT_EQ(Em().Settings5250().DBCSCodePage, 100930);
  EXPECT_EQ(Em().TranslateHostChar(0x42), 0xFF61);
  EXPECT_EQ(Em().TranslateHostChar(0x4040), 0x3000) << "the double bytes stay";
  // The same call goes both ways: 930 to 100930, then 100930 to 930.
  ASSERT_TRUE(Em().AlternateCodepage());
  EXPECT_EQ(Em().Settings5250().DBCSCodePage, 930);
  EXPECT_TRUE(HostTable() == host);
  EXPECT_TRUE(DisplayTable() == display);

  ASSERT_EQ(SetInt(u"DBCSPrimaryCodePage", 37), TE_OK);
  EXPECT_EQ(Em().Settings5250().DBCSAltCodePage, 0);
  // With no alternate the call reports false and must leave page 37 in place.
  EXPECT_FALSE(Em().AlternateCodepage());
  EXPECT_EQ(Em().Settings5250().DBCSCodePage, 37);
}

TEST_F(CodePages, TypedCharactersFollowTheJapaneseRules) {
  struct Case {
    int32_t codePage;
    bool yen;
    char16_t typed;
    char16_t sentAs;  // the character whose host code is sent
  };
  // The yen rule needs both a Japanese page and the setting: 930 without it sends the plain
  // backslash, and 37 ignores it. Small letters go out as capitals on 930 and 939, but unchanged
  // on 37.
  const Case cases[] = {
      {930, true, u'\\', u'\u00A5'}, {930, false, u'\\', u'\\'}, {37, true, u'\\', u'\\'}, {939, true, u'\\', u'\u00A5'},
      {930, true, u'a', u'A'},       {939, true, u'z', u'Z'},    {37, true, u'a', u'a'},   {932, true, u'A', u'A'},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(SetBool(u"MapBackslashToYen", c.yen), TE_OK);
    ASSERT_EQ(SetInt(u"DBCSPrimaryCodePage", c.codePage), TE_OK);
    // Read after the page is set, from the tables directly, so the typed-character rules play no
    // part in the expected code.
    const uint16_t expected = Em().CodePageTables().ToHost(c.sentAs);
    // Guards against an empty match, where an unmapped character would give 0 on both sides.
    EXPECT_NE(expected, 0) << c.codePage;
    EXPECT_EQ(Em().TranslateDisplayChar(c.typed), expected) << c.codePage << " " << static_cast<int>(c.typed);
  }
  ASSERT_EQ(SetInt(u"DBCSPrimaryCodePage", 37), TE_OK);
  EXPECT_EQ(Em().TranslateDisplayChar(u'\\'), 0xE0);
  EXPECT_EQ(Em().TranslateDisplayChar(u'a'), 0x81);
}

TEST_F(CodePages, OnlyADoubleByteModelHasDoubleByteCharacters) {
  // The default model has no double bytes, so page 930 alone is not enough. Model 65 then adds
  // them, and page 37 takes them away again although the model stays.
  ASSERT_EQ(SetInt(u"DBCSPrimaryCodePage", 930), TE_OK);
  EXPECT_FALSE(Em().IsDoubleByteChar(0x3002));
  ASSERT_EQ(SetInt(u"IBM 5250 Mode", 65), TE_OK);
  EXPECT_TRUE(Em().IsDoubleByteChar(0x3002));
  EXPECT_EQ(Em().TranslateDisplayChar(0x3002), 0x4341);
  EXPECT_FALSE(Em().IsDoubleByteChar(u'A'));
  ASSERT_EQ(SetInt(u"DBCSPrimaryCodePage", 37), TE_OK);
  EXPECT_FALSE(Em().IsDoubleByteChar(0x3002));
}

}  // namespace
}  // namespace ql::ibm5250::test
