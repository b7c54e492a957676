// The script list on its two files "scripts.ini" in a temporary home:
// reading, writing and creating them, the blocks, and the stored forms of
// script paths.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "desktop/scriptlist.h"
#include "scriptlisttesting.h"
#include "testing/temphome.h"
#include "text/utf16.h"

namespace ql::desktop::test {
namespace {

using ql::testing::TempHome;

// Runs a script list against two folders of a temporary home, "public" and "private", each with
// its own scripts.ini. A test writes the files, calls Load and looks at the entries, or changes
// the entries, calls Save and looks at the bytes on disk. Load comes before Save because it finds
// out which of the two lists may be written, and Save passes over the others. In memory the public
// entries stand before the private ones, while in the files each list counts from 0. Tests of
// indexes and path forms also use lists of their own with no file behind them.
class ScriptListTest : public ql::testing::TempHomeTest {
 protected:
  void SetUp() override {
    TempHomeTest::SetUp();
    // The folders are only named here, not created, so a test that writes no file starts with both
    // missing.
    list_.SetPublicFolder(Home().WidePath("public"));
    list_.SetPrivateFolder(Home().WidePath("private"));
  }
  void TearDown() override {
    // Lifts the mode or the immutable flag before the home is torn down: an immutable file cannot
    // be deleted.
    unwritable_.reset();
    TempHomeTest::TearDown();
  }
  std::string PublicFile() const { return Home().Path("public/scripts.ini"); }
  std::string PrivateFile() const { return Home().Path("private/scripts.ini"); }
  // The entries a private file of this text gives.
  std::vector<TScriptItem> Read(const std::string& text) {
    // Replaces the private file and loads both lists. The callers write no public file, so what
    // comes back is the private block alone.
    Home().WriteFile("private/scripts.ini", text);
    list_.Load();
    return list_.Items();
  }

  TScriptList list_;
  // Optional, so that a test can end the state early and TearDown still ends it after a skip or a
  // failed assertion.
  std::optional<UnwritableFile> unwritable_;
};

TEST_F(ScriptListTest, EntriesAsTheFileHoldsThem) {
  const struct {
    const char* name;
    std::string text;
    // The fields of an entry in order: description, file name, shown in the menu, public.
    std::vector<TScriptItem> items;
  } cases[] = {
      {"no count", "[scripts]\ndescription0=a\nfilename0=a.cvl\nshowinmenu0=1\n", {}},
      {"a count that is no number", "[scripts]\ncount=two\ndescription0=a\nfilename0=a.cvl\n", {}},
      {"a negative count", "[scripts]\ncount=-3\ndescription0=a\n", {}},
      {"count 3, keys for 0 and 2",
       "[scripts]\ncount=3\ndescription0=a\nfilename0=a.cvl\nshowinmenu0=1\ndescription2=c\nfilename2=/s/c.bas\n"
       "showinmenu2=7\n",
       {{u"a", u"a.cvl", true, false}, {u"", u"", false, false}, {u"c", u"/s/c.bas", true, false}}},
      {"shown is any number but 0",
       "[scripts]\ncount=3\nshowinmenu0=-1\nshowinmenu1=0\nshowinmenu2=yes\n",
       {{u"", u"", true, false}, {u"", u"", false, false}, {u"", u"", false, false}}},
      {"only the entries the count names", "[scripts]\ncount=1\ndescription0=a\ndescription1=b\n",
       {{u"a", u"", false, false}}},
      {"other groups and keys ignored",
       "[other]\ncount=2\ndescription0=x\n[scripts]\nname=y\ncount=1\ndescription0=a\n", {{u"a", u"", false, false}}},
      {"a quoted leading blank and escapes",
       "[scripts]\ncount=1\ndescription0=\" lead\"\nfilename0=sub\\\\x\\tb.cvl\n", {{u" lead", u"sub\\x\tb.cvl", false, false}}},
      {"a count far past the keys there", "[scripts]\ncount=2000000000\ndescription0=a\n",
       {{u"a", u"", false, false}, {u"", u"", false, false}}},
  };
  // The count decides how many entries there are: with count 3 and no keys for 1, entry 1 is blank
  // and entry 2 keeps its place. A value that is no number reads as 0, so "yes" means not shown.
  // The huge count must end in two entries, the one with keys and a blank one, not in two billion.
  for (const auto& c : cases) EXPECT_EQ(Read(c.text), c.items) << c.name;
}

TEST_F(ScriptListTest, EncodingsByByteOrderMark) {
  // C3 A9 is the UTF-8 form of U+00E9.
  EXPECT_EQ(Read("[scripts]\ncount=1\ndescription0=caf\xc3\xa9\n").at(0).Description, u"caf\u00e9") << "UTF-8";
  // E9 followed by a line end is not valid UTF-8, so the text is read byte by byte and E9 becomes
  // U+00E9.
  EXPECT_EQ(Read("[scripts]\ncount=1\ndescription0=caf\xe9\n").at(0).Description, u"caf\u00e9")
      << "not UTF-8: single bytes";
  // FF FE marks little-endian UTF-16.
  std::string utf16 = "\xff\xfe";
  // A zero byte after an ASCII character makes it one little-endian unit. The braces build a
  // string of two characters, which keeps the zero.
  for (const char c : std::string("[scripts]\ncount=1\ndescription0=u\n")) utf16 += std::string{c, '\0'};
  EXPECT_EQ(Read(utf16).at(0).Description, u"u");
}

TEST_F(ScriptListTest, ValuesExpandEnvironmentVariables) {
  Home().SetVariable("QL_SCRIPTS_TEST", "/opt/s");
  // Expansion happens while reading, so a "$" or "%" meant literally has to be protected when it
  // is written; SignsOfVariablesReadBackAsWritten covers that.
  EXPECT_EQ(Read("[scripts]\ncount=1\nfilename0=$QL_SCRIPTS_TEST/a.cvl\n").at(0).FileName, u"/opt/s/a.cvl");
}

TEST_F(ScriptListTest, WritesTheKeysInOrderAndCountLast) {
  // With the public list off, only the private file takes part in Load and Save.
  list_.SetUsePublicScripts(false);
  // The file does not exist yet: Load makes it and marks the private list writable, without which
  // Save would write nothing.
  list_.Load();
  list_.Add({u" lead", u"C:\\Scripts\\a.cvl", true, false});
  list_.Add({u"second", u"b.bas", false, false});
  // The callback gets the path of a file that could not be written, so a call to it fails the
  // test.
  list_.Save([](const std::u16string& path) { ADD_FAILURE() << "could not write " << Utf16ToUtf8(path); });
  // The leading blank is kept by quotes and a backslash is doubled. The public flag has no key:
  // the file an entry is in says it.
  EXPECT_EQ(TempHome::ReadFile(PrivateFile()),
            "[scripts]\ndescription0=\" lead\"\nfilename0=C:\\\\Scripts\\\\a.cvl\nshowinmenu0=1\n"
            "description1=second\nfilename1=b.bas\nshowinmenu1=0\ncount=2\n");
  struct stat status {};
  ASSERT_EQ(stat(PrivateFile().c_str(), &status), 0);
  // Only the owner may read and write the file.
  EXPECT_EQ(status.st_mode & 0777, 0600u);
  // Reading back must undo the quoting and the doubling, so that the text in memory is the one
  // that was added.
  list_.Load();
  ASSERT_EQ(list_.GetCount(), 2u);
  EXPECT_EQ(list_.Item(0).Description, u" lead");
  EXPECT_EQ(list_.Item(0).FileName, u"C:\\Scripts\\a.cvl");
}

TEST_F(ScriptListTest, SignsOfVariablesReadBackAsWritten) {
  list_.SetUsePublicScripts(false);
  list_.Load();
  // The variable exists, so a sign written without protection would come back as "expanded" and
  // not merely as it was.
  Home().SetVariable("HOME_OF_SCRIPTS", "expanded");
  // Covers a percent sign before a blank, both ways to name a variable, and a "$" after one
  // backslash and after two, where the escapes of the two signs meet.
  const TScriptItem item{u"100% of $HOME_OF_SCRIPTS", u"%HOME_OF_SCRIPTS%\\$x\\\\$y.cvl", false, false};
  list_.Add(item);
  list_.Save([](const std::u16string&) {});
  list_.Load();
  ASSERT_EQ(list_.GetCount(), 1u);
  EXPECT_EQ(list_.Item(0), item);
}

TEST_F(ScriptListTest, PublicBlockFirstAndEachFileNumberedOnItsOwn) {
  Home().WriteFile("public/scripts.ini",
                   "[scripts]\ncount=3\ndescription0=p0\ndescription1=p1\ndescription2=p2\n");
  Home().WriteFile("private/scripts.ini", "[scripts]\ncount=2\ndescription0=q0\ndescription1=q1\n");
  list_.Load();
  ASSERT_EQ(list_.GetCount(), 5u);
  // The public entries take the indexes 0 to 2, the private ones 3 and 4.
  const char16_t* order[] = {u"p0", u"p1", u"p2", u"q0", u"q1"};
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(list_.Item(i).Description, order[i]);
    EXPECT_EQ(list_.Item(i).Public, i < 3);
  }
  EXPECT_TRUE(list_.PublicWritable());
  EXPECT_TRUE(list_.PrivateWritable());
  // Takes out p1. The result is 1 because p2 has moved up to that index.
  EXPECT_EQ(list_.Remove(1), 1);
  list_.Save([](const std::u16string&) {});
  // p2 was number 2 in the file and is now number 1: the numbers are given anew on saving. Keys
  // that the read file lacked are written as empty or 0.
  EXPECT_EQ(TempHome::ReadFile(PublicFile()),
            "[scripts]\ndescription0=p0\nfilename0=\nshowinmenu0=0\ndescription1=p2\nfilename1=\nshowinmenu1=0\n"
            "count=2\n");
  // q0 has index 2 in memory but is number 0 in its own file.
  EXPECT_EQ(TempHome::ReadFile(PrivateFile()),
            "[scripts]\ndescription0=q0\nfilename0=\nshowinmenu0=0\ndescription1=q1\nfilename1=\nshowinmenu1=0\n"
            "count=2\n");
}

TEST_F(ScriptListTest, PublicScriptsDisabledLeaveThePublicFileAlone) {
  const std::string publicText = "[scripts]\ncount=1\ndescription0=p0\n";
  Home().WriteFile("public/scripts.ini", publicText);
  Home().WriteFile("private/scripts.ini", "[scripts]\ncount=1\ndescription0=q0\n");
  list_.SetUsePublicScripts(false);
  list_.Load();
  ASSERT_EQ(list_.GetCount(), 1u);
  EXPECT_EQ(list_.Item(0).Description, u"q0");
  EXPECT_FALSE(list_.Item(0).Public);
  // The entry asks for the public list although that is off; the public file must stay as it is
  // all the same.
  list_.Add({u"new", u"n.cvl", false, true});
  list_.Save([](const std::u16string&) {});
  EXPECT_EQ(TempHome::ReadFile(PublicFile()), publicText) << "not written";

  // A folder that does not exist is neither made nor reported while the public list is off.
  list_.SetPublicFolder(Home().WidePath("elsewhere"));
  list_.Load();
  EXPECT_FALSE(std::filesystem::exists(Home().Path("elsewhere"))) << "not created";
  EXPECT_TRUE(list_.PublicErrorText().empty());
}

TEST_F(ScriptListTest, AddPutsAnEntryAtTheEndOfItsBlock) {
  Home().WriteFile("public/scripts.ini", "[scripts]\ncount=2\ndescription0=p0\ndescription1=p1\n");
  Home().WriteFile("private/scripts.ini", "[scripts]\ncount=3\ndescription0=q0\ndescription1=q1\ndescription2=q2\n");
  list_.Load();
  // The public entry goes to index 2, between p1 and q0, not to the end of the list.
  EXPECT_EQ(list_.Add({u"p2", u"", false, true}), 2u);
  EXPECT_EQ(list_.Item(2).Description, u"p2");
  EXPECT_EQ(list_.Item(3).Description, u"q0");
  // p2 was not saved, so loading again drops it and gives the five entries of the files.
  list_.Load();
  list_.Remove(4);
  ASSERT_EQ(list_.GetCount(), 4u);
  // Index 4 held q2 until it was removed; the new private entry takes the place at the end.
  EXPECT_EQ(list_.Add({u"q3", u"", false, false}), 4u);

  // A list without folders that was not loaded still takes entries in memory.
  TScriptList empty;
  EXPECT_EQ(empty.Add({u"p", u"", false, true}), 0u) << "a public entry into an empty list";
  EXPECT_EQ(empty.Add({u"q", u"", false, false}), 1u);
  // Goes after "p" and pushes "q" from 1 to 2.
  EXPECT_EQ(empty.Add({u"p2", u"", false, true}), 1u);
}

TEST_F(ScriptListTest, RemoveGivesTheIndexToSelectNext) {
  const struct {
    int64_t index;
    int64_t next;
    size_t left;
  } cases[] = {{4, 3, 4}, {1, 1, 4}, {0, 0, 4}, {7, 7, 5}, {-1, -1, 5}, {5, 5, 5}};
  for (const auto& c : cases) {
    // A fresh list for each case, so that the removals do not add up.
    TScriptList list;
    for (int i = 0; i < 5; ++i) list.Add({u"", u"", false, false});
    EXPECT_EQ(list.Remove(c.index), c.next) << c.index;
    EXPECT_EQ(list.GetCount(), c.left) << c.index;
  }
  TScriptList one;
  one.Add({u"only", u"", false, false});
  // -1 says that no entry is left to select.
  EXPECT_EQ(one.Remove(0), -1);
  EXPECT_EQ(one.GetCount(), 0u);
}

TEST_F(ScriptListTest, FullPathsAgainstTheListsFolder) {
  TScriptList list;
  // One folder ends in a slash and the other does not; both must join with exactly one.
  list.SetPrivateFolder(u"/home/u/private/");
  list.SetPublicFolder(u"/srv/public");
  // Backslashes of a relative name become slashes, and dots are resolved: "../shared/c.cvl"
  // against /srv/public gives /srv/shared/c.cvl. A name that starts with a backslash counts as
  // absolute and stays untouched.
  const struct {
    std::u16string name;
    bool isPublic;
    std::u16string full;
  } cases[] = {
      {u"sub\\x.cvl", false, u"/home/u/private/sub/x.cvl"},
      {u"sub/x.cvl", true, u"/srv/public/sub/x.cvl"},
      {u"a.cvl", false, u"/home/u/private/a.cvl"},
      {u"./sub/../b.cvl", false, u"/home/u/private/b.cvl"},
      {u"../shared/c.cvl", true, u"/srv/shared/c.cvl"},
      {u"/abs/d.bas", false, u"/abs/d.bas"},
      {u"\\abs\\e.bas", true, u"\\abs\\e.bas"},
  };
  for (const auto& c : cases) EXPECT_EQ(list.GetFullPath(c.name, c.isPublic), c.full) << Utf16ToUtf8(c.name);
}

TEST_F(ScriptListTest, StoredFormsOfAChosenPath) {
  TScriptList list;
  list.SetPrivateFolder(u"/home/u/private/");
  list.SetPublicFolder(u"/srv/public");
  // Only a path inside the folder of the chosen list is shortened. "/home/u/privateer" merely
  // begins with the same letters as the private folder, so it stays whole, and so does a private
  // script chosen for the public list.
  const struct {
    std::u16string chosen;
    bool isPublic;
    std::u16string stored;
  } cases[] = {
      {u"/home/u/private/a.cvl", false, u"a.cvl"},
      {u"/home/u/private/sub/deeper/x.cvl", false, u"sub/deeper/x.cvl"},
      {u"/home/u/a.cvl", false, u"/home/u/a.cvl"},
      {u"/home/u/privateer/a.cvl", false, u"/home/u/privateer/a.cvl"},
      {u"/srv/public/p.bas", true, u"p.bas"},
      {u"/home/u/private/a.cvl", true, u"/home/u/private/a.cvl"},
      {u"/elsewhere/z.cvl", false, u"/elsewhere/z.cvl"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(list.MakeRelativePath(c.chosen, c.isPublic), c.stored) << Utf16ToUtf8(c.chosen);
}

// The user's private list is made in the user's folder; the public list
// is the installation's, read where it is and never made there: a missing
// one is an empty list that takes no entries, and nothing is written.
TEST_F(ScriptListTest, AMissingPrivateListIsMadeOneLevelDeepAndAMissingPublicOneIsNot) {
  list_.Load();
  EXPECT_TRUE(list_.PrivateErrorText().empty());
  EXPECT_TRUE(list_.PublicErrorText().empty());
  EXPECT_EQ(TempHome::ReadFile(PrivateFile()), "");
  struct stat status {};
  // The empty text above does not tell an empty file from a missing one; this does.
  ASSERT_EQ(stat(PrivateFile().c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0600u);
  EXPECT_FALSE(std::filesystem::exists(Home().Path("public"))) << "the installation's folder is not made";
  EXPECT_TRUE(list_.PrivateWritable());
  EXPECT_FALSE(list_.PublicWritable());
  EXPECT_EQ(list_.GetCount(), 0u);
  // Added to a list that is not writable: Save must pass over it without making the folder.
  list_.Add({u"p", u"p.cvl", false, true});
  list_.Save([](const std::u16string&) {});
  EXPECT_FALSE(std::filesystem::exists(Home().Path("public")));
}

TEST_F(ScriptListTest, AMissingParentIsReportedAndNothingCountsAsWritable) {
  Home().WriteFile("public/scripts.ini", "[scripts]\ncount=1\ndescription0=p0\n");
  // The parent is missing too, and Load makes one level only.
  list_.SetPrivateFolder(Home().WidePath("no/such/private"));
  list_.Load();
  EXPECT_EQ(list_.PrivateErrorText(),
            u"Could not access or create \"" + Home().WidePath("no/such/private/scripts.ini") + u"\"\n");
  EXPECT_FALSE(std::filesystem::exists(Home().Path("no")));
  // The public file is there and holds an entry, but the failure of the private list stops the
  // loading of both.
  EXPECT_EQ(list_.GetCount(), 0u) << "neither list is read";
  EXPECT_FALSE(list_.PrivateWritable());
  EXPECT_FALSE(list_.PublicWritable());
  list_.Add({u"x", u"x.cvl", false, true});
  // Lists that are not writable are skipped silently, so not even a failure is reported.
  list_.Save([](const std::u16string& path) { ADD_FAILURE() << "wrote " << Utf16ToUtf8(path); });
  EXPECT_EQ(TempHome::ReadFile(PublicFile()), "[scripts]\ncount=1\ndescription0=p0\n");

  // A public list that is there but cannot be read is reported.
  list_.SetPrivateFolder(Home().WidePath("private"));
  // A directory in the file's place cannot be read as a file, not even by the superuser.
  std::filesystem::create_directories(Home().Path("unreadable/scripts.ini"));
  list_.SetPublicFolder(Home().WidePath("unreadable"));
  list_.Load();
  EXPECT_EQ(list_.PublicErrorText(), u"Public scripts are enabled but could not access or create\n \"" +
                                         Home().WidePath("unreadable/scripts.ini") + u"\"\n");
  EXPECT_TRUE(list_.PrivateErrorText().empty());
  EXPECT_FALSE(list_.PublicWritable());
  EXPECT_TRUE(list_.PrivateWritable()) << "the private list is still loaded";
}

TEST_F(ScriptListTest, AFileThatCannotBeWrittenIsReportedAndTheOtherStillWritten) {
  // The file has to exist when Load runs, or the public list would not count as writable and Save
  // would not try it.
  Home().WriteFile("public/scripts.ini", "");
  list_.Load();
  list_.Add({u"p", u"p.cvl", false, true});
  list_.Add({u"q", u"q.cvl", false, false});
  // The public file gives way to a directory: it cannot be opened for
  // writing any more.
  std::filesystem::remove(PublicFile());
  // The change comes after Load, so the list still counts as writable and the failure shows only
  // in Save.
  std::filesystem::create_directory(PublicFile());
  std::vector<std::u16string> reported;
  list_.Save([&](const std::u16string& path) { reported.push_back(path); });
  EXPECT_EQ(reported, std::vector<std::u16string>{Home().WidePath("public/scripts.ini")});
  EXPECT_EQ(TempHome::ReadFile(PrivateFile()), "[scripts]\ndescription0=q\nfilename0=q.cvl\nshowinmenu0=0\ncount=1\n");
  EXPECT_EQ(list_.GetCount(), 2u) << "the entries in memory stay";
}

TEST_F(ScriptListTest, AListTheUserMayNotWriteIsReadButNeverWritten) {
  const std::string text = "[scripts]\ncount=1\ndescription0=p0\n";
  Home().WriteFile("public/scripts.ini", text);
  // After the file is written, since the constructor does nothing for a missing one, and before
  // Load, which finds out whether the list may be written.
  unwritable_.emplace(PublicFile());
  if (!unwritable_->Made()) GTEST_SKIP() << "no way here to make a file unwritable for this user";
  list_.Load();
  ASSERT_EQ(list_.GetCount(), 1u);
  EXPECT_FALSE(list_.PublicWritable());
  EXPECT_TRUE(list_.PrivateWritable());
  list_.Add({u"p1", u"", false, true});
  // Nothing is reported because nothing is tried, unlike a file that turns unwritable after Load.
  list_.Save([](const std::u16string& path) { ADD_FAILURE() << "tried " << Utf16ToUtf8(path); });
  unwritable_.reset();
  EXPECT_EQ(TempHome::ReadFile(PublicFile()), text);
}

TEST(VbaScripts, TheExtensionBasInAnyCase) {
  // The name must end in ".bas": "bas" has no dot, "a.basic" goes on, and in "a.bas/x" the
  // extension belongs to a folder.
  const std::pair<std::u16string, bool> cases[] = {
      {u"a.bas", true}, {u"A.BAS", true}, {u"dir/x.Bas", true}, {u"a.cvl", false},
      {u"bas", false},  {u"a.bas/x", false}, {u"a.basic", false}, {u"", false},
  };
  for (const auto& [name, vba] : cases) EXPECT_EQ(IsVbaScript(name), vba) << Utf16ToUtf8(name);
}

}  // namespace
}  // namespace ql::desktop::test
