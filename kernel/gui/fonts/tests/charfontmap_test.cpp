// The character font map from the default global INI file and from sections
// that test its reading rules.
#include "fontstesting.h"
#include "guifonts/charfontmap.h"

namespace ql::gui::test {
namespace {

class CharFontMapTest : public FontsTest {
 protected:
  // A map after Reset and Load of a global INI file of that text.
  // Each text goes to a file of its own, so that no cached copy of an
  // earlier one is read.
  TCharFontMap Loaded(const std::string& text) {
    const std::string name = "map" + std::to_string(++files_) + ".ini";
    Home().WriteFile(name, text);
    TCharFontMap map;
    map.Reset();
    map.Load(Home().WidePath(name));
    return map;
  }

  int files_ = 0;
};

TEST_F(CharFontMapTest, TheDefaultIniPutsLettersSymbolsAndTheRestOnTheirFonts) {
  WriteDefaultGlobalIni();
  TCharFontMap map;
  map.Reset();
  map.Load(dirs_.IniPath());
  const struct {
    char16_t code;
    uint8_t font;
  } entries[] = {{u'\u0041', 0}, {u'\u4E00', 6}, {u'\u2500', 7}, {u'\u20AC', 7}, {u'\uE300', 7}, {u'\u0000', 6},
                 {u'\u0020', 0}, {u'\u04FF', 0}, {u'\u0500', 6}, {u'\u256C', 7}, {u'\u256D', 6}, {u'\uE35F', 7},
                 {u'\uE360', 6}, {u'\u00A7', 7}, {u'\uFFFF', 6}};
  for (const auto& entry : entries) EXPECT_EQ(map.FontIndexOf(entry.code), entry.font) << std::hex << int{entry.code};
}

TEST_F(CharFontMapTest, ConstructionResetAndAMissingOrderLeaveTheUnicodeFont) {
  TCharFontMap map;
  EXPECT_EQ(map.FontIndexOf(u'\u20AC'), 6);
  EXPECT_EQ(map.FontIndexOf(u'A'), 6);
  map.Reset();
  EXPECT_EQ(map.FontIndexOf(u'\u20AC'), 0);
  for (const std::string text : {"", "[FontSelect]\nload_order=\n", "[Base_chars]\nchars01=41\n"}) {
    const TCharFontMap loaded = Loaded(text);
    EXPECT_EQ(loaded.FontIndexOf(u'A'), 6) << text;
    EXPECT_EQ(loaded.FontIndexOf(u'\u20AC'), 0) << text;
  }
}

TEST_F(CharFontMapTest, SectionsAreNamedInAnyCaseAndLaterOnesOverride) {
  // "DBCS_Chars" in the list finds [dbcs_CHARS]; the base section listed
  // after it overrides it, the symbol section after that again.
  TCharFontMap map = Loaded(
      "[FontSelect]\nload_order=DBCS_Chars\tbase_chars  Unknown QUILLONS_CHARS\n"
      "[dbcs_CHARS]\nchars01=range 0000 FFFF\n"
      "[Base_chars]\na=range 0040 0050\n"
      "[QuillonS_chars]\nz=0045\n");
  EXPECT_EQ(map.FontIndexOf(u'\u003F'), 6);
  EXPECT_EQ(map.FontIndexOf(u'\u0040'), 0);
  EXPECT_EQ(map.FontIndexOf(u'\u0045'), 7);
  EXPECT_EQ(map.FontIndexOf(u'\u0050'), 0);
  EXPECT_EQ(map.FontIndexOf(u'\u20AC'), 6);
  // Listed first, the base section is covered by the DBCS section after it.
  map = Loaded("[FontSelect]\nload_order=Base_chars DBCS_chars\n[Base_chars]\nchars01=range 0020 04FF\n"
               "[DBCS_chars]\nchars01=range 0000 FFFF\n");
  for (char16_t code : {u'\u0000', u'A', u'\u04FF', u'\u20AC', u'\uFFFF'}) EXPECT_EQ(map.FontIndexOf(code), 6);
}

TEST_F(CharFontMapTest, ValuesFollowTheRangeAndListRules) {
  const struct {
    const char* value;
    std::vector<char16_t> set;
    std::vector<char16_t> unset;
  } cases[] = {
      {"RANGE 41 5A", {u'A', u'M', u'Z'}, {u'@', u'['}},
      {"range 5A 41", {}, {u'A', u'Z'}},
      {"range 41", {}, {u'A'}},
      {"range zz 41", {}, {u'A'}},
      {"41 zz 42", {u'A', u'B'}, {u'C'}},
      {"12345", {u'\u2345'}, {}},
      {"0x41 +42 43zz", {u'A', u'B', u'C'}, {}},
      {"range 1FFFF 10001", {}, {u'\uFFFF', u'\u0001'}},
      {"range 0FFFE 0FFFF", {u'\uFFFE', u'\uFFFF'}, {}},
  };
  for (const auto& entry : cases) {
    const TCharFontMap map =
        Loaded(std::string("[FontSelect]\nload_order=QuillonS_chars\n[QuillonS_chars]\nchars01=") + entry.value + "\n");
    for (char16_t code : entry.set) EXPECT_EQ(map.FontIndexOf(code), 7) << entry.value << " " << std::hex << int{code};
    for (char16_t code : entry.unset) EXPECT_NE(map.FontIndexOf(code), 7) << entry.value << " " << std::hex << int{code};
  }
}

TEST_F(CharFontMapTest, ANameListedTwiceIsAppliedTwiceAndSetsAndFills) {
  TCharFontMap map = Loaded(
      "[FontSelect]\nload_order=QuillonS_chars Base_chars QuillonS_chars\n[QuillonS_chars]\nk=41\n[Base_chars]\nk=41 42\n");
  EXPECT_EQ(map.FontIndexOf(u'A'), 7);
  EXPECT_EQ(map.FontIndexOf(u'B'), 0);
  map.Set(0, u'\\');
  EXPECT_EQ(map.FontIndexOf(u'\\'), 0);
  map.SetRange(7, u'\uFFF0', u'\uFFFF');
  EXPECT_EQ(map.FontIndexOf(u'\uFFFF'), 7);
  map.Fill(0);
  EXPECT_EQ(map.FontIndexOf(u'\uFFFF'), 0);
}

}  // namespace
}  // namespace ql::gui::test
