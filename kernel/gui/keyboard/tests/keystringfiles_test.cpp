// Key-string sections of configuration and keyboard files, and of the
// host's registry profiles: what a section gives a list, and what a saved
// list gives the section back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/inicache.h"
#include "framework/profilestore.h"
#include "guikeyboard/keyboard.h"
#include "testing/temphome.h"
#include "text/utf16.h"

namespace ql::keyboard::test {
namespace {

// The defaulted comparison takes both number and text, so comparing two vectors of these also
// checks the order of the entries.
struct Entry {
  int32_t number;
  std::u16string text;
  bool operator==(const Entry&) const = default;
};

// Copies number and text out of the list, so the result can be compared after the list is gone.
// The cast has no check at run time: it holds because the lists built here take nothing but
// KeyString items.
std::vector<Entry> Entries(const DataList& list) {
  std::vector<Entry> entries;
  for (int32_t i = 0; i < list.Count(); ++i) {
    const auto& key = static_cast<const KeyString&>(list.At(i));
    entries.push_back({key.KeyNumber(), key.Text()});
  }
  return entries;
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Entry; a
// failed comparison then prints "112=<PF1>" and not raw bytes.
void PrintTo(const Entry& entry, std::ostream* out) { *out << entry.number << "=" << Utf16ToUtf8(entry.text); }

class KeyStringFilesTest : public ql::testing::TempHomeTest {
 protected:
  std::u16string Write(const std::string& name, const std::string& content) const {
    Home().WriteFile(name, content);
    // The file is written directly, past the ini cache, so the cache must reload it before a test
    // reads sections through it.
    const std::u16string path = Home().WidePath(name);
    IniCacheReload(path.c_str());
    return path;
  }
  static std::vector<Entry> Load(int32_t kind, const std::u16string& file, const std::u16string& section) {
    DataList list;
    // A list that starts with an item shows that loading replaces the contents; with an empty one,
    // the checks for a missing section would also pass if loading did nothing.
    list.Add(std::make_unique<KeyString>(1, u"left over"));
    Keyboard::LoadKeyStringSection(kind, file, section, list);
    return Entries(list);
  }
};

TEST_F(KeyStringFilesTest, ASectionGivesOneKeyStringPerValue) {
  const std::string longText(300, 'x');
  const std::u16string file = Write("vt.qlc",
                                    "[Session]\nEmulation=termvt.dll\n"
                                    "[KeyStrings]\n"
                                    "112=<PF1>\n"
                                    "65=hello\n"
                                    "9=\n"
                                    "nonsense=zero\n"
                                    "16422=" + longText + "\n"
                                    "[termvt_KeyStrings]\n"
                                    "13=<Enter>\n");
  // Descending key numbers, not the order of the file. "9=" has no value and gives no entry;
  // "nonsense" reads as number 0 and so comes last; the 300 characters are expected cut to
  // kKeyStringUnits.
  const std::vector<Entry> expected = {
      {16422, Utf8ToUtf16(longText.substr(0, Keyboard::kKeyStringUnits))},
      {112, u"<PF1>"},
      {65, u"hello"},
      {0, u"zero"},
  };
  EXPECT_EQ(Load(kProfileStoreIni, file, u"KeyStrings"), expected);
  // The section name is matched whole: "KeyStrings" and "termvt_KeyStrings" stand in one file and
  // don't mix.
  EXPECT_EQ(Load(kProfileStoreIni, file, u"termvt_KeyStrings"), (std::vector<Entry>{{13, u"<Enter>"}}));
  // A missing section or file empties the list.
  EXPECT_TRUE(Load(kProfileStoreIni, file, u"other_KeyStrings").empty());
  EXPECT_TRUE(Load(kProfileStoreIni, Home().WidePath("missing.key"), u"KeyStrings").empty());
}

TEST_F(KeyStringFilesTest, ASavedListReplacesItsSectionAndLoadsAsSaved) {
  const std::u16string file = Write("default.key", "[termvt_KeyStrings]\n1=old\n2=old\n[Other]\nkept=1\n");
  // Texts that a profile could easily change on the way: blanks at both ends, enclosing quotes, a
  // tab and a character outside Latin-1.
  DataList list;
  list.Add(std::make_unique<KeyString>(0x0170, u"<PF1>"));
  list.Add(std::make_unique<KeyString>(0x4026, u" spaced text "));
  list.Add(std::make_unique<KeyString>(0x0041, u"'quoted'"));
  list.Add(std::make_unique<KeyString>(0x0042, u"tab\tand \x263A"));
  for (const int32_t kind : {kProfileStoreIni, kProfileStoreRegistry}) {
    SCOPED_TRACE(kind);
    Keyboard::SaveKeyStringSection(kind, file, u"termvt_KeyStrings", list);
    // The expected side is read from the list after the save, in its sorted order: 16422, 368, 66,
    // 65.
    EXPECT_EQ(Load(kind, file, u"termvt_KeyStrings"), Entries(list));
  }
  const std::string written = ql::testing::TempHome::ReadFile(Home().Path("default.key"));
  // Keys 1 and 2 aren't in the saved list, so they would survive a save that merely overwrote
  // equal keys.
  EXPECT_EQ(written.find("old"), std::string::npos) << written;
  // Key numbers are written in decimal: 0x0170 is 368.
  EXPECT_NE(written.find("368=<PF1>"), std::string::npos) << written;
  EXPECT_NE(written.find("kept=1"), std::string::npos) << written;
}

}  // namespace
}  // namespace ql::keyboard::test
