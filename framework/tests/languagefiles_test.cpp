#include "framework/languagefiles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/temphome.h"
#include "text/utf16.h"

namespace ql::framework::test {

namespace {

struct ParseCase {
  const char* line;  // one file's text
  const char16_t* key;
  const char16_t* expected;  // the translation; null: the key stays undefined
};

TEST(LanguageFilesParseTest, LineFormat) {
  const ParseCase cases[] = {
      {"k=text\n", u"k", u"text"},
      {"k=text", u"k", nullptr},  // no line break after the last line
      {"k=text\r", u"k", u"text"},
      {"\r\n\r\nk=text\r\n", u"k", u"text"},
      {"k = x\n", u"k ", u" x"},
      {"k = x\n", u"k", nullptr},
      {"==k=v\n", u"k", u"v"},
      {"k==v\n", u"k", u"=v"},
      {"k=a=b\n", u"k", u"a=b"},
      {"k=first,second\n", u"k", u"first"},
      {"k=,,,x,y\n", u"k", u"x"},
      {"k=\"Hello, world\"\n", u"k", u"Hell"},
      {"k=\"quoted\"\n", u"k", u"quoted"},
      {"k=\"\"\n", u"k", u""},
      {"k=\"\n", u"k", u""},
      {"k=\"abc\n", u"k", u"ab"},
      {"k=\n", u"k", nullptr},
      {"k=,,,\n", u"k", nullptr},
      {"k\n", u"k", nullptr},
      {"====\n", u"", nullptr},
      {"# k=comment\n", u"# k", u"comment"},
      {"\xEF\xBB\xBFk=bom\n", u"k", nullptr},
      {"k=A\\nB\n", u"k", u"A\nB"},
      {"k=C:\\temp\n", u"k", u"C:\\temp"},
      {"k=say \\\"hi\\\" \\\\ \\r\n", u"k", u"say \"hi\" \\ \r"},
      {"k=end\\\n", u"k", u"end"},
      {"k=Gr\xC3\xBC\xC3\x9F" "e \xE2\x82\xAC\n", u"k", u"Grüße €"},
      {"k=bad \xC3(\n", u"k", nullptr},  // not UTF-8: the default serves
      {"caf\xC3\xA9=x\n", u"caf\u00C3\u00A9", u"x"},  // keys compare byte by byte
  };
  for (const ParseCase& c : cases) {
    SCOPED_TRACE(c.line);
    TLanguageFiles files;
    files.Parse(c.line);
    EXPECT_EQ(files.Translate(c.key, u"default"), c.expected ? c.expected : u"default");
  }
}

TEST(LanguageFilesParseTest, FirstDefinitionWins) {
  TLanguageFiles files;
  files.Parse("k=first\nk=second\n");
  files.Parse("k=third\n");
  EXPECT_EQ(files.Translate(u"k", u"default"), u"first");
}

TEST(LanguageFilesTranslateTest, DefaultTextPassesTheSameEscapes) {
  const TLanguageFiles files;
  EXPECT_EQ(files.Translate(u"missing", u"Line 1\\nLine 2"), u"Line 1\nLine 2");
  EXPECT_EQ(files.Translate(u"missing", u"C:\\temp"), u"C:\\temp");
  EXPECT_EQ(files.Translate(u"missing", u"trailing\\"), u"trailing");
  EXPECT_EQ(files.Translate(u"missing", u""), u"");
  // A key without a narrow form finds nothing.
  EXPECT_EQ(files.Translate(u"\u20AC", u"euro"), u"euro");
  // A default that is not well-formed UTF-16 comes back as it is.
  const std::u16string lone = std::u16string(u"a\\n") + char16_t(0xD800);
  EXPECT_EQ(files.Translate(u"missing", lone), lone);
}

class LanguageFilesTest : public ql::testing::TempHomeTest {
 protected:
  void WriteLangFile(const std::string& relative, const std::string& content) const {
    Home().WriteFile("lang/" + relative, content);
  }
  std::u16string LangDir() const { return Home().WidePath("lang"); }
};

TEST_F(LanguageFilesTest, LoadsTheFilesOfTheLanguageInNameOrder) {
  WriteLangFile("deu/b.lang", "shared=from b\nonly_b=B\n");
  WriteLangFile("deu/a.lang", "shared=from a\r\nonly_a=A\r\n");
  WriteLangFile("deu/c.LANG", "only_c=C\n");
  WriteLangFile("deu/notes.txt", "only_txt=T\n");
  WriteLangFile("deu/last.lang", "complete=yes\nincomplete=lost");
  WriteLangFile("fra/a.lang", "shared=de fra\n");

  TLanguageFiles files;
  files.SetLanguage(u"deu");
  files.SetDirectory(LangDir());
  EXPECT_EQ(files.Translate(u"shared", u"Shared"), u"from a");
  EXPECT_EQ(files.Translate(u"only_a", u"-"), u"A");
  EXPECT_EQ(files.Translate(u"only_b", u"-"), u"B");
  EXPECT_EQ(files.Translate(u"only_c", u"-"), u"C");
  EXPECT_EQ(files.Translate(u"only_txt", u"-"), u"-");
  EXPECT_EQ(files.Translate(u"complete", u"-"), u"yes");
  EXPECT_EQ(files.Translate(u"incomplete", u"-"), u"-");

  // Another language replaces the whole table.
  files.SetLanguage(u"fra");
  EXPECT_EQ(files.Translate(u"shared", u"Shared"), u"de fra");
  EXPECT_EQ(files.Translate(u"only_a", u"-"), u"-");

  // A missing language folder leaves every text at its default.
  files.SetLanguage(u"xxx");
  EXPECT_EQ(files.Translate(u"shared", u"Shared"), u"Shared");
}

TEST_F(LanguageFilesTest, NothingLoadsWithoutDirectoryOrLanguage) {
  WriteLangFile("enu/a.lang", "k=translated\n");
  TLanguageFiles files;
  files.SetLanguage(u"enu");
  EXPECT_EQ(files.Translate(u"k", u"built-in"), u"built-in");

  files.SetDirectory(LangDir() + u"/");
  EXPECT_EQ(files.Translate(u"k", u"built-in"), u"translated");

  // Emptying one of them keeps the table as it is.
  files.SetDirectory(u"");
  EXPECT_EQ(files.Translate(u"k", u"built-in"), u"translated");
}

TEST_F(LanguageFilesTest, ListMatchingFilesSortsRegularFilesByName) {
  Home().WriteFile("list/b.lang", "");
  Home().WriteFile("list/A.lang", "");
  Home().WriteFile("list/a.lang.bak", "");
  Home().WriteFile("list/dir.lang/inner.lang", "");
  Home().WriteFile("list/x.LanG", "");
  EXPECT_EQ(ListMatchingFiles(Home().Path("list/*.lang")), (std::vector<std::string>{"A.lang", "b.lang", "x.LanG"}));
  EXPECT_EQ(ListMatchingFiles(Home().Path("list/?.lang*")),
            (std::vector<std::string>{"A.lang", "a.lang.bak", "b.lang", "x.LanG"}));
  EXPECT_TRUE(ListMatchingFiles(Home().Path("missing/*.lang")).empty());
}

}  // namespace

}  // namespace ql::framework::test
