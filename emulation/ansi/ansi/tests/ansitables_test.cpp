// The keyboard and character-set tables: key names, the default key map and
// key strings, the second key table, the four character sets and the
// display maps the host's designations choose.
#include "ansi/ansitables.h"

#include <gtest/gtest.h>

#include <string>

#include "ansiharness.h"
#include "emulbase/charmap.h"
#include "framework/kernelerrors.h"
#include "framework/propertydef.h"
#include "text/utf16.h"

namespace ql::ansi::test {
namespace {

// Ids run from 1 without gaps in table order, so the entry for a key is at its id minus 1. The F12
// and Ctrl Right Arrow lookups below use that rule.
TEST(AnsiKeys, SixtyNineNamedKeys) {
  int32_t count = 0;
  // A negative id ends the list. Counting inside the comparison checks the order and the total in
  // one pass.
  for (const EmKeyListEntry* name = KeyNames(); name->id >= 0; ++name) EXPECT_EQ(name->id, ++count);
  EXPECT_EQ(count, kKeyCount);
  EXPECT_EQ(std::u16string(KeyNames()[kKeyF12 - 1].name), u"F12");
  EXPECT_EQ(std::u16string(KeyNames()[kKeyCtrlRightArrow - 1].name), u"Ctrl Right Arrow");
  // There are fewer default strings than keys, so some named keys have none.
  EXPECT_EQ(KeyStrings().size(), 45u);
}

TEST(AnsiKeys, SecondTableHasARowOfEmptyTextsPerKey) {
  const std::span<const EmKeyDescriptionEntry> rows = KeyDescriptions();
  // 69 keys and the closing entry make 70. This has to be an ASSERT, as the loop indexes the name
  // list in parallel and a longer table would read past its end.
  ASSERT_EQ(rows.size(), 70u);
  for (size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].id, KeyNames()[i].id);
    EXPECT_EQ(std::u16string(rows[i].text1), u"");
    EXPECT_EQ(std::u16string(rows[i].text2), u"");
    // The OR is zero only when both values are.
    EXPECT_EQ(rows[i].value1 | rows[i].value2, 0u);
  }
}

// PC keys: the virtual-key code + 0x100 Shift, 0x200 Ctrl, 0x400 Alt, 0x4000
// extended key.
struct PcKeyCase {
  uint16_t pcKey;
  // Empty means that the key sends nothing.
  std::string sent;
};

TEST(AnsiKeys, TheDefaultMapAndStrings) {
  // The extended bit matters for some keys only: Home sends ESC [ H as 0x4024 and nothing as 0x24,
  // while Up sends ESC [ A as both 0x4026 and 0x26. 0x4224 is extended Home (0x4000 + 0x24) with
  // Ctrl (0x200).
  const PcKeyCase kCases[] = {
      {0x70, "\x1bOP"},
      {0x7A, "\x1bOZ"},
      {0x7B, "\x1bOA"},
      {0x170, "\x1bp"},
      {0x17B,
       "\x1b"
       "a"},
      {0x470, ""},
      {0x27B, ""},
      {0x1B, "\x1b"},
      {0x0D, "\r"},
      {0x20D, "\n"},
      {0x08, "\b"},
      {0x208, "\x7f"},
      {0x09, "\t"},
      {0x109, "\x1b[Z"},
      {0x4024, "\x1b[H"},
      {0x24, ""},
      {0x4224, ""},
      {0x4023, "\x1b[Y"},
      {0x402D, "\x1b[@"},
      {0x402E, "\x7f"},
      {0x4026, "\x1b[A"},
      {0x26, "\x1b[A"},
      {0x28, "\x1b[B"},
      {0x4025, "\x1b[D"},
      {0x27, "\x1b[C"},
      {0x4021, "\x1b[V"},
      {0x22, "\x1b[U"},
      {0x267, "\x1b[!H"},
      {0x261, "\x1b[!Y"},
      {0x264, "\x1b[!D"},
      {0x266, "\x1b[!C"},
  };
  for (const PcKeyCase& c : kCases) {
    // What is sent adds up over key presses, so each key gets a new console.
    AnsiHarness ansi;
    ansi.PressPcKey(c.pcKey);
    EXPECT_EQ(ansi.Sent(), c.sent) << std::hex << c.pcKey;
  }
}

// By default 0x470, Alt with F1, sends nothing, so the text seen here can only come from the
// assigned strings.
TEST(AnsiKeys, AltAndCtrlFunctionKeysSendWhatTheUserAssigns) {
  AnsiHarness ansi;
  ansi.Session().SetKeyString(kKeyAltF1, u"alt", 3);
  ansi.Session().SetKeyString(kKeyCtrlF1, u"ctrl", 4);
  ansi.PressPcKey(0x470).PressPcKey(0x270);
  EXPECT_EQ(ansi.Sent(), "altctrl");
}

// ---- character sets --------------------------------------------------------------------

TEST(AnsiCharSets, NamesAndRanges) {
  AnsiHarness ansi;
  const std::span<TEmCharMap* const> maps = ansi.Terminal().CharMaps();
  // The loop below runs to maps.size() and indexes the four rows of kSets, so a different count
  // must stop the test here.
  ASSERT_EQ(maps.size(), 4u);
  const struct {
    const char16_t* name;
    uint16_t first;
    // First code and size give the range: 128 with 127 codes ends at 254, which leaves 255 outside
    // the set.
    size_t size;
  } kSets[] = {{u"ASCII", 32, 96},
               {u"Extended ASCII", 128, 127},
               {u"Graphics (single line box characters)", 32, 96},
               {u"Graphics (double line box characters)", 32, 96}};
  for (size_t i = 0; i < maps.size(); ++i) {
    EXPECT_EQ(maps[i]->Name(), kSets[i].name);
    EXPECT_EQ(maps[i]->First(), kSets[i].first);
    EXPECT_EQ(maps[i]->Size(), kSets[i].size);
  }
}

// 0x80, 0xB3 and 0xFB follow the code page; 0x88 is an exception, shown as e grave where the code
// page has e circumflex.
TEST(AnsiCharSets, ExtendedAsciiIsCodePage437WithTheConsolesExceptions) {
  AnsiHarness ansi;
  const struct {
    uint8_t code;
    // Values from 0xE000 up, such as 0xE287, are in Unicode's private use area, so their look
    // depends on the font.
    char16_t shown;
  } kCodes[] = {
      {0x80, 0x00C7}, {0xB3, 0x2502}, {0xFB, 0x221A}, {0x88, 0x00E8}, {0x9C, 0x00AC}, {0x9E, 0xE287},
      {0x9F, 0x0020}, {0xA6, 0xE288}, {0xA7, 0xE289}, {0xA8, 0x00B8}, {0xA9, 0xE35E}, {0xAA, 0xE200},
      {0xE3, 0x03A0}, {0xE6, 0x03C2}, {0xE7, 0x03B3}, {0xE9, 0x03B8}, {0xEC, 0x03C9}, {0xEE, 0x0395},
      {0xEF, 0x03B7}, {0xF6, 0xE203}, {0xF9, 0xE204}, {0xFA, 0x002E}, {0xFE, 0xE205}, {0xFF, 0x00FF},
  };
  // The cast to int makes a failure print the code as a number; a uint8_t would be streamed as a
  // character.
  for (const auto& c : kCodes) EXPECT_EQ(ansi.Terminal().Translate(c.code), c.shown) << std::hex << int{c.code};
}

TEST(AnsiCharSets, HighBytesAreShownThroughTheMap) {
  AnsiHarness ansi;
  // 0x80 and 0x88 fall in the range of the eight-bit control codes, yet they are shown as
  // characters.
  ansi.Feed("\xb3\x80\x88");
  EXPECT_EQ(ansi.Line(0), Utf16ToUtf8(u"\u2502\u00c7\u00e8"));
}

TEST(AnsiCharSets, GraphicsDesignationChoosesTheLineStyle) {
  const struct {
    int32_t style;
    const char16_t* box;
  } kStyles[] = {{TAnsiProperties::kSingleLine, u"\u250c\u2500\u2510\u2502x"},
                 {TAnsiProperties::kDoubleLine, u"\u2554\u2550\u2557\u2551x"}};
  for (const auto& style : kStyles) {
    AnsiHarness ansi;
    ansi.Terminal().SpecialCharacterSet = style.style;
    ansi.Session().Reset(0, 0, 0);
    // Under ESC ( 0 the letters l, q, k and x draw two corners and two lines. ESC ( B ends that,
    // so the last x must appear as a letter.
    ansi.Feed("\x1b(0lqkx\x1b(Bx");
    EXPECT_EQ(ansi.Line(0), Utf16ToUtf8(style.box)) << style.style;
  }
}

TEST(AnsiCharSets, AChangedStyleSwitchesWithoutANewDesignation) {
  AnsiHarness ansi;
  ansi.Feed("\x1b(0");
  EXPECT_TRUE(ansi.Terminal().G0Graphics());
  EXPECT_EQ(ansi.Terminal().Translate(0x6C), 0x250C);
  const int32_t doubleLine = TAnsiProperties::kDoubleLine;
  ASSERT_EQ(ansi.Session().PropertySets().SetValue(u"Special character set", kPropInteger, &doubleLine), TE_OK);
  EXPECT_EQ(ansi.Terminal().Translate(0x6C), 0x2554);
  ansi.Feed("\x1b(X");
  EXPECT_TRUE(ansi.Terminal().G0Graphics()) << "an unknown final changes nothing";
  ansi.Feed("\x1b(A");
  // The code shows as its own letter again, so this designation has ended graphics where the
  // unknown one did not.
  EXPECT_EQ(ansi.Terminal().Translate(0x6C), u'l');
}

}  // namespace
}  // namespace ql::ansi::test
