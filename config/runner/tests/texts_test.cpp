// The runner's texts and settings: translation with the English fallback,
// value lists, the shared texts of a language, the macro-assist switch,
// and the small number helpers.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "cfgrunner/numbers.h"
#include "cfgrunner/settings.h"
#include "cfgrunner/texts.h"
#include "testing/temphome.h"
#include "text/utf16.h"

namespace ql::cfg::test {
namespace {

using TextsTest = ql::testing::TempHomeTest;

// A language directory with one file of the language "de".
std::u16string WriteLanguage(const ql::testing::TempHome& home, const std::string& lines) {
  // The path is fixed, so a second call within one test writes the same file and the next load
  // sees only the new lines.
  home.WriteFile("lang/de/qln4cfg.lang", lines);
  return home.WidePath("lang");
}

// The two loads run in one test on purpose, since the shared texts are state that outlives a load
// and the second half checks what the first one left behind.
TEST_F(TextsTest, AKeyTheLanguageLacksGivesTheEnglishText) {
  LoadLanguageTexts(u"de", WriteLanguage(Home(), "run_cpp_139=Allgemein\nrun_cpp_999=Anders\n"));
  EXPECT_EQ(Translate(u"run_cpp_999", u"Other"), u"Anders");
  EXPECT_EQ(Translate(u"run_cpp_998", u"Missing"), u"Missing");
  EXPECT_EQ(TextGeneral(), u"Allgemein");
  EXPECT_EQ(TextNoCurrentComms(), u"no current comms");
  EXPECT_EQ(DefaultFormName(), u"__Default__");
  // A later language without the key keeps the earlier translation.
  LoadLanguageTexts(u"de", WriteLanguage(Home(), "run_cpp_141=keine Verbindung\n"));
  // The second file holds run_cpp_141 alone, so this text can only come from the first load.
  EXPECT_EQ(TextGeneral(), u"Allgemein");
  EXPECT_EQ(TextNoCurrentComms(), u"keine Verbindung");
  EXPECT_EQ(TextUnimplementedType(), u"Unimplemented data type");
}

// Items are matched by position, not by their English text: the first item that counts takes
// Parity_1, the next Parity_2. In "None,,Odd" the item Odd is therefore the second and becomes
// Gerade, while in "Mark,Space,Odd" it is the third, finds no Parity_3 and stays as it is. The key
// gains "_0" only when at least one item counted.
TEST_F(TextsTest, AValueListIsTranslatedItemByItemAndItsKeyMarked) {
  LoadLanguageTexts(u"de", WriteLanguage(Home(), "Parity_1=Keine\nParity_2=Gerade\n"));
  const struct {
    std::u16string list;
    std::u16string translated;
    std::u16string key;
  } cases[] = {
      {u"None,Even", u"Keine,Gerade", u"Parity_0"},
      {u"None,,Odd", u"Keine,Gerade", u"Parity_0"},  // the empty item counts for nothing
      {u",None,", u"Keine", u"Parity_0"},
      {u"", u"", u"Parity"},
      {u",,", u"", u"Parity"},
      {u"Mark,Space,Odd", u"Keine,Gerade,Odd", u"Parity_0"},
  };
  for (const auto& c : cases) {
    // The call rewrites the key through its argument, so each case needs a fresh one.
    std::u16string key = u"Parity";
    EXPECT_EQ(TranslateValueList(key, c.list), c.translated) << Utf16ToUtf8(c.list);
    EXPECT_EQ(key, c.key) << Utf16ToUtf8(c.list);
  }
}

// The callers take document_element() from the returned temporary, which lives until the end of
// the full expression. That covers the call it is passed to; a node kept in a variable beyond it
// would dangle.
pugi::xml_document Description(const std::string& root) {
  pugi::xml_document document;
  document.load_string(root.c_str());
  return document;
}

// The switch carries over from one call to the next, so the order of the calls is part of the
// test.
TEST_F(TextsTest, TheMacroAssistSwitchFollowsTheNamedIniFileAndOnlyIt) {
  const std::string on = Home().WriteFile("on.ini", "[qln4cfg]\r\nMacroAssist=1\r\n");
  const std::string off = Home().WriteFile("off.ini", "[qln4cfg]\r\nMacroAssist=0\r\n");
  ReadMacroAssistSetting(Description("<Config IniFile=\"" + on + "\"/>").document_element());
  EXPECT_TRUE(MacroAssistEnabled());
  ReadMacroAssistSetting(Description("<Config ModuleType=\"Emul\"/>").document_element());
  EXPECT_TRUE(MacroAssistEnabled()) << "an empty IniFile keeps the switch";
  ReadMacroAssistSetting(Description("<Config inifile=\"\"/>").document_element());
  EXPECT_TRUE(MacroAssistEnabled());
  // The attribute's name is matched in any case: the switch goes off here only if INIFILE is read
  // as IniFile.
  ReadMacroAssistSetting(Description("<Config INIFILE=\"" + off + "\"/>").document_element());
  EXPECT_FALSE(MacroAssistEnabled());
  // Switched on again first, so that the off below must come from the missing file and not from
  // the call before.
  ReadMacroAssistSetting(Description("<Config IniFile=\"" + on + "\"/>").document_element());
  ReadMacroAssistSetting(Description("<Config IniFile=\"" + Home().Path("missing.ini") + "\"/>").document_element());
  EXPECT_FALSE(MacroAssistEnabled()) << "a missing file or key is off";
}

// With the bounds crossed the low one wins: for 5 and 2, the value 3 is below 5 and gives 5, while
// 9 passes the low bound and is cut to 2.
TEST(Numbers, ClampHexAndTheirEdges) {
  const struct {
    int low, high, value, clamped;
  } clamps[] = {{0, 10, -3, 0}, {0, 10, 12, 10}, {0, 10, 7, 7}, {5, 2, 3, 5}, {5, 2, 9, 2}};
  for (const auto& c : clamps) EXPECT_EQ(Clamp(c.low, c.high, c.value), c.clamped) << c.value;
  // Six digits are a minimum filled with zeros, not a limit: a longer value keeps all its digits.
  EXPECT_EQ(FormatHex6(0xFF), u"0000ff");
  EXPECT_EQ(FormatHex6(0x12345678), u"12345678");
  // Leading blanks and 0x are skipped and reading stops at the first character that is no hex
  // digit, so "1g" gives 1 and "zz" gives 0. Nine F's exceed 32 bits and stop at the largest
  // int32_t.
  const std::pair<std::u16string, int32_t> hexes[] = {
      {u"ff00ff", 0xFF00FF}, {u"  0x1A", 0x1A}, {u"1g", 1}, {u"zz", 0}, {u"", 0}, {u"FFFFFFFFF", 0x7FFFFFFF}};
  for (const auto& [text, value] : hexes) EXPECT_EQ(ParseHex(text), value) << Utf16ToUtf8(text);
}

}  // namespace
}  // namespace ql::cfg::test
