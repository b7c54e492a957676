/*
 * Writes small ini files into a temporary home directory and checks both what the profile calls
 * answer and what they leave on disk: bytes, mode and inode. The fixture settles on one file,
 * test.ini. Write and Content handle its raw bytes while Read goes through the profile call, so a
 * test can see line ends and comments that a lookup would hide. Parsing rules run as a table of
 * cases, and the later tests mostly edit the file and compare it whole. An edit renames a new file
 * into place, so an unchanged inode tells that nothing was rewritten.
 */
#include "platform/profile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/errors.h"
#include "syncpeerprocess.h"
#include "testing/temphome.h"
#include "testing/textforms.h"
#include "text/utf16.h"

namespace ql::platform::test {

namespace {

// A failed stat is reported without ending the test, and the zeroed result then gives mode 0 and
// inode 0.
struct stat StatOf(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(stat(path.c_str(), &st), 0) << path;
  return st;
}

// The NUL-separated names of a list answer, up to its first empty name.
std::vector<std::u16string> Names(const char16_t* list) {
  std::vector<std::u16string> names;
  // Each step passes a name and its NUL, so "x\0y\0\0" gives x and y. The list must end in an
  // empty name, or the loop runs past the buffer.
  for (; *list; list += std::char_traits<char16_t>::length(list) + 1) names.emplace_back(list);
  return names;
}

// Holds the path of test.ini in two forms, narrow for the file system calls and wide for the
// profile calls. SetUp makes only the paths; the file does not exist until a test writes it.
class ProfileTest : public ql::testing::TempHomeTest {
 protected:
  void SetUp() override {
    TempHomeTest::SetUp();
    path_ = Home().Path("test.ini");
    widePath_ = Home().WidePath("test.ini");
  }

  void Write(const std::string& content) const { Home().WriteFile("test.ini", content); }
  std::string Content() const { return ql::testing::TempHome::ReadFile(path_); }
  // The pointer belongs to widePath_ and stays good for the whole test, as nothing changes that
  // string after SetUp.
  const char16_t* File() const { return widePath_.c_str(); }

  std::u16string Read(const char16_t* section, const char16_t* key, const char16_t* defaultValue = u"<none>",
                      DWORD size = 256) const {
    std::u16string buffer(size, u'#');
    const DWORD length = GetPrivateProfileStringW(section, key, defaultValue, buffer.data(), size, File());
    EXPECT_LT(length, size);
    EXPECT_EQ(buffer[length], u'\0');
    return buffer.substr(0, length);
  }

  std::string path_;
  std::u16string widePath_;
};

TEST_F(ProfileTest, MissingFileGivesTheDefaultWithoutTrailingSpace) {
  EXPECT_EQ(Read(u"S", u"k", u"fallback  "), u"fallback");
  EXPECT_EQ(Read(u"S", u"k", nullptr), u"");
  // The result is unsigned, so a negative default comes back as its bit pattern and needs a cast
  // to compare.
  EXPECT_EQ(GetPrivateProfileIntW(u"S", u"k", -3, File()), static_cast<UINT>(-3));
  char16_t list[4] = {u'#', u'#', u'#', u'#'};
  EXPECT_EQ(GetPrivateProfileSectionNamesW(list, 4, File()), 0u);
  EXPECT_EQ(list[0], u'\0');
}

struct ReadCase {
  const char* what;
  const char* file;
  const char16_t* section;
  const char16_t* key;
  const char16_t* expected;
};

// GoogleTest finds this by argument lookup and prints the case's description in place of the bytes
// of the struct.
void PrintTo(const ReadCase& readCase, std::ostream* out) { *out << readCase.what; }

// GoogleTest takes only letters, digits and underscores in these names: "value may hold =" becomes
// "value_may_hold__". Names must also be unique in the suite, so two descriptions may not differ
// in punctuation alone.
std::string TestNameOf(const char* what) {
  std::string name;
  for (const char* c = what; *c; ++c) name += ql::IsAlnum(static_cast<unsigned char>(*c)) ? *c : '_';
  return name;
}

// ProfileTest already brings in the GoogleTest base class, so only the parameter interface is
// added.
class ProfileReadTest : public ProfileTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(ProfileReadTest, ReadsTheValue) {
  Write(GetParam().file);
  EXPECT_EQ(Read(GetParam().section, GetParam().key), GetParam().expected) << GetParam().what;
}

// Repeated sections are not merged: b stands only under the second [s], so asking S for it gives
// the default. A line "[T" without its bracket opens nothing, and the k after it still belongs to
// S.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileReadTest,
    ::testing::Values(
        ReadCase{"plain", "[S]\r\nk=v\r\n", u"S", u"k", u"v"},
        ReadCase{"case-insensitive names", "[Sect]\nKey=v\n", u"sECT", u"kEY", u"v"},
        ReadCase{"white space trimmed", "[S]\n  k \t=  a b \t\n", u"S", u"k", u"a b"},
        ReadCase{"double quotes removed", "[S]\nk= \"a b\" \n", u"S", u"k", u"a b"},
        ReadCase{"single quotes removed", "[S]\nk='x'\n", u"S", u"k", u"x"},
        ReadCase{"one pair only", "[S]\nk=\"\"x\"\"\n", u"S", u"k", u"\"x\""},
        ReadCase{"unmatched quotes kept", "[S]\nk=\"x'\n", u"S", u"k", u"\"x'"},
        ReadCase{"lone quote kept", "[S]\nk=\"\n", u"S", u"k", u"\""},
        ReadCase{"value may hold =", "[S]\nk=a=b\n", u"S", u"k", u"a=b"},
        ReadCase{"key before any section", "k=v\n[S]\n", u"S", u"k", u"<none>"},
        ReadCase{"comment is no key", "[S]\n;k=v\n", u"S", u";k", u"<none>"},
        ReadCase{"header needs first column", "[S]\n [T]\nk=v\n", u"T", u"k", u"<none>"},
        ReadCase{"unclosed header is no section", "[S]\n[T\nk=v\n", u"S", u"k", u"v"},
        ReadCase{"first duplicate section wins", "[S]\na=1\n[s]\nb=2\n", u"S", u"b", u"<none>"},
        ReadCase{"first duplicate key wins", "[S]\nk=1\nK=2\n", u"S", u"k", u"1"},
        ReadCase{"last line without line end", "[S]\nk=v", u"S", u"k", u"v"},
        ReadCase{"Latin-1 bytes", "[S]\nk=caf\xe9\n", u"S", u"k", u"caf\u00e9"}),
    [](const ::testing::TestParamInfo<ReadCase>& info) { return TestNameOf(info.param.what); });

TEST_F(ProfileTest, ValueIsCutToTheBuffer) {
  Write("[S]\nk=abcdef\n");
  // Four characters of buffer hold three of the value and the NUL.
  EXPECT_EQ(Read(u"S", u"k", nullptr, 4), u"abc");
  EXPECT_EQ(GetPrivateProfileStringW(u"S", u"k", nullptr, nullptr, 0, File()), 0u);
}

TEST_F(ProfileTest, ListsFollowTheBufferRules) {
  Write("[AB]\nx=1\ny=2\nX=3\n;c\n[CD]\n[EF]\n[ab]\nz=1\n");
  char16_t list[10];
  // An exact fit: three names of two characters with a NUL each make 9, and the closing NUL fills
  // the tenth place without being counted. The later [ab] repeats AB in other case and is left
  // out.
  EXPECT_EQ(GetPrivateProfileSectionNamesW(list, 10, File()), 9u);
  EXPECT_EQ(std::u16string(list, 10), std::u16string(u"AB\0CD\0EF\0\0", 10));

  // Cut: size - 2 characters, two NULs, size - 2 returned.
  EXPECT_EQ(GetPrivateProfileSectionNamesW(list, 8, File()), 6u);
  // The first six characters "AB\0CD\0" end just after a name, so three NULs stand in a row.
  EXPECT_EQ(std::u16string(list, 8), std::u16string(u"AB\0CD\0\0\0", 8));
  // A null section asks for the section names, by the same rules. Here the cut falls inside CD and
  // leaves "C".
  EXPECT_EQ(GetPrivateProfileStringW(nullptr, nullptr, nullptr, list, 6, File()), 4u);
  EXPECT_EQ(std::u16string(list, 6), std::u16string(u"AB\0C\0\0", 6));

  // X repeats x and ;c is a comment, so the list is "x\0y\0", which is 4 characters.
  EXPECT_EQ(GetPrivateProfileStringW(u"ab", nullptr, nullptr, list, 10, File()), 4u);
  EXPECT_EQ(Names(list), (std::vector<std::u16string>{u"x", u"y"}));
  EXPECT_EQ(GetPrivateProfileStringW(u"missing", nullptr, nullptr, list, 10, File()), 0u);
  EXPECT_EQ(list[0], u'\0');
}

TEST_F(ProfileTest, SectionListsKeysWithTheirValuesAsWritten) {
  Write("[S]\n a = \"1\" \n;note\nb=2\n");
  char16_t list[64];
  // The spaces around the name and the value go but the quotes stay, unlike in a single read:
  // a="1" and b=2 with their NULs make 6 + 4 = 10.
  EXPECT_EQ(GetPrivateProfileSectionW(u"s", list, 64, File()), 10u);
  EXPECT_EQ(Names(list), (std::vector<std::u16string>{u"a=\"1\"", u"b=2"}));
  // Six places less two NULs leave four characters, so the closing quote is lost.
  EXPECT_EQ(GetPrivateProfileSectionW(u"S", list, 6, File()), 4u);
  EXPECT_EQ(std::u16string(list, 6), std::u16string(u"a=\"1\0\0", 6));
}

TEST_F(ProfileTest, IntReadsDecimalNumbers) {
  Write("[S]\nn=42\nneg= -7x\nword=abc\nempty=\nquoted=\"12\"\n");
  EXPECT_EQ(GetPrivateProfileIntW(u"S", u"n", 5, File()), 42u);
  // Digits are read up to the first character that is none, so "-7x" gives -7.
  EXPECT_EQ(static_cast<INT>(GetPrivateProfileIntW(u"S", u"neg", 5, File())), -7);
  // A value without digits gives 0. The default 5 is for a missing key or an empty value.
  EXPECT_EQ(GetPrivateProfileIntW(u"S", u"word", 5, File()), 0u);
  EXPECT_EQ(GetPrivateProfileIntW(u"S", u"empty", 5, File()), 5u);
  EXPECT_EQ(GetPrivateProfileIntW(u"S", u"quoted", 5, File()), 12u);
  EXPECT_EQ(GetPrivateProfileIntW(u"S", u"missing", 5, File()), 5u);
}

TEST_F(ProfileTest, NewFileIsPrivateWithCrLfLines) {
  ASSERT_TRUE(WritePrivateProfileStringW(u"S", u"k", u"v", File()));
  EXPECT_EQ(Content(), "[S]\r\nk=v\r\n");
  EXPECT_EQ(StatOf(path_).st_mode & 0777, 0600u);
  EXPECT_EQ(Read(u"S", u"k"), u"v");
}

TEST_F(ProfileTest, RewriteKeepsEveryOtherLine) {
  Write("; head\n[S]\nKey=old\n; note\njunk line\nb=2\n\n\n[T]\nx=1\n");
  // The match ignores case and the file's own spelling "Key" stays.
  ASSERT_TRUE(WritePrivateProfileStringW(u"s", u"key", u"new", File()));
  // A new key goes after the last line of the section that is not blank, so c=3 follows b=2 and
  // the two blank lines still stand before [T].
  ASSERT_TRUE(WritePrivateProfileStringW(u"S", u"c", u"3", File()));
  // A new section goes to the end with a blank line before it. The file has no byte-order mark, so
  // the accented letter is written as the single byte E9.
  ASSERT_TRUE(WritePrivateProfileStringW(u"U", u"y", u"\u00e9", File()));
  EXPECT_EQ(Content(),
            "; head\r\n[S]\r\nKey=new\r\n; note\r\njunk line\r\nb=2\r\nc=3\r\n\r\n\r\n[T]\r\nx=1\r\n\r\n[U]\r\ny=\xe9\r\n");
}

TEST_F(ProfileTest, DeletesKeysAndSections) {
  Write("[S]\na=1\nb=2\n; about T\n[T]\nx=1\n;t\n\n[U]\nz=1\n");
  ASSERT_TRUE(WritePrivateProfileStringW(u"S", u"A", nullptr, File()));
  // A null key deletes the whole section whatever the value says. "; about T" stands above the
  // header and so counts as part of S and stays, while ";t" and the blank line go with T.
  ASSERT_TRUE(WritePrivateProfileStringW(u"t", nullptr, u"ignored", File()));
  EXPECT_EQ(Content(), "[S]\r\nb=2\r\n; about T\r\n[U]\r\nz=1\r\n");

  // Nothing to delete: the file is left alone, and none is created.
  const ino_t inode = StatOf(path_).st_ino;
  ASSERT_TRUE(WritePrivateProfileStringW(u"S", u"missing", nullptr, File()));
  ASSERT_TRUE(WritePrivateProfileStringW(u"missing", nullptr, nullptr, File()));
  // Writing even the same contents would put a new file in place and change the inode.
  EXPECT_EQ(StatOf(path_).st_ino, inode);
  const std::u16string other = Home().WidePath("other.ini");
  ASSERT_TRUE(WritePrivateProfileStringW(u"S", nullptr, nullptr, other.c_str()));
  EXPECT_FALSE(std::filesystem::exists(Home().Path("other.ini")));

  // A section the file holds twice goes with its repeat: the repeat, never
  // read while the first stood, would answer for the deleted section.
  Write("[S]\na=1\n[T]\nx=1\n[s]\na=2\nb=3\n");
  ASSERT_TRUE(WritePrivateProfileStringW(u"S", nullptr, nullptr, File()));
  EXPECT_EQ(Content(), "[T]\r\nx=1\r\n");
  EXPECT_EQ(Read(u"S", u"b"), u"<none>");
}

TEST_F(ProfileTest, FlushSucceedsAndWritesNothing) {
  // A value the call would not set by itself, so the check below shows that success resets the
  // error.
  SetLastError(1234);
  EXPECT_TRUE(WritePrivateProfileStringW(nullptr, nullptr, nullptr, File()));
  EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
  EXPECT_FALSE(std::filesystem::exists(path_));
}

TEST_F(ProfileTest, RefusesWritesThatCouldNotBeReadBack) {
  Write("[S]\nk=v\n");
  struct Refused {
    const char16_t* section;
    const char16_t* key;
    const char16_t* value;
    const char16_t* fileName;
  };
  // Several of these would change meaning when read back: "a\nb=c" would add a key b, "a=b" would
  // split at its first equals sign, and ";k" would turn into a comment. The euro sign has no byte
  // in Latin-1, the form of a file without a mark.
  const std::vector<Refused> cases = {
      {nullptr, u"k", u"v", File()},      {u"S", u"k", u"v", nullptr},   {u"S", u"k", u"a\nb=c", File()},
      {u"S", u"k", u"a\rb", File()},      {u"S\n", u"k", u"v", File()},  {u"a]b", u"k", u"v", File()},
      {u"S", u"a=b", u"v", File()},       {u"S", u" ", u"v", File()},    {u"S", u"[k]", u"v", File()},
      {u"S", u";k", u"v", File()},        {u"S", u"k", u"\u20ac", File()},
  };
  for (const Refused& refused : cases) {
    // Cleared on each round, so an error left by the previous case cannot pass for this one's.
    SetLastError(0);
    EXPECT_FALSE(WritePrivateProfileStringW(refused.section, refused.key, refused.value, refused.fileName));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  }
  // The bare line feeds are still there, so the file was not even rewritten with CR LF.
  EXPECT_EQ(Content(), "[S]\nk=v\n");
}

TEST_F(ProfileTest, SectionWriteReplacesTheKeysAndKeepsComments) {
  Write("[S]\na=1\n; keep\nb=2\n\n[T]\nx=1\n");
  // The list ends at an empty entry: the written \0 closes "d=4" and the literal's own terminator
  // supplies the second NUL.
  ASSERT_TRUE(WritePrivateProfileSectionW(u"s", u"c=3\0d=4\0", File()));
  ASSERT_TRUE(WritePrivateProfileSectionW(u"N", u"e=5\0", File()));
  // The old keys go and the new ones follow the comment that was kept, ahead of the blank line. N
  // did not exist and is added at the end.
  EXPECT_EQ(Content(), "[S]\r\n; keep\r\nc=3\r\nd=4\r\n\r\n[T]\r\nx=1\r\n\r\n[N]\r\ne=5\r\n");
  EXPECT_EQ(Read(u"S", u"a"), u"<none>");

  EXPECT_FALSE(WritePrivateProfileSectionW(u"S", u"[X]\0", File()));
  EXPECT_FALSE(WritePrivateProfileSectionW(u"S", nullptr, File()));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

TEST_F(ProfileTest, RewriteIsAtomicAndKeepsTheMode) {
  Write("[S]\nk=v\n");
  // Differs from the 0600 of a newly made file, so the check below shows that the old mode was
  // carried over.
  ASSERT_EQ(chmod(path_.c_str(), 0640), 0);
  const ino_t inode = StatOf(path_).st_ino;
  ASSERT_TRUE(WritePrivateProfileStringW(u"S", u"k", u"w", File()));
  // A new file was renamed into place, and no temporary file is left.
  EXPECT_NE(StatOf(path_).st_ino, inode);
  EXPECT_EQ(StatOf(path_).st_mode & 0777, 0640u);
  size_t files = 0;
  // The test adds 0 or 1 for each entry. A leftover temporary file would make the total 2.
  for (const auto& entry : std::filesystem::directory_iterator(Home().Root())) files += entry.is_regular_file();
  EXPECT_EQ(files, 1u);
}

TEST_F(ProfileTest, AFileThatHoldsASecretIsTheOwnersAlone) {
  Write("[S]\nk=v\n");
  // Open to group and others, so that the tightening to 0600 is visible once a real secret is
  // written.
  ASSERT_EQ(chmod(path_.c_str(), 0664), 0);
  ASSERT_TRUE(ql::WritePrivateProfileSecretW(u"S", u"password", u"", File()));
  EXPECT_EQ(StatOf(path_).st_mode & 0777, 0664u) << "an empty value is no secret";
  ASSERT_TRUE(ql::WritePrivateProfileSecretW(u"S", u"password", u"x7Fq", File()));
  EXPECT_EQ(StatOf(path_).st_mode & 0777, 0600u);
  EXPECT_EQ(Content(), "[S]\r\nk=v\r\npassword=x7Fq\r\n");
  // The same secret again, in a file someone opened up meanwhile.
  ASSERT_EQ(chmod(path_.c_str(), 0644), 0);
  // The contents do not change this time, so the mode must be put right even when there is no new
  // text to store.
  ASSERT_TRUE(ql::WritePrivateProfileSecretW(u"S", u"password", u"x7Fq", File()));
  EXPECT_EQ(StatOf(path_).st_mode & 0777, 0600u);
  EXPECT_FALSE(ql::WritePrivateProfileSecretW(u"S", u"pass=word", u"x", File()));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

// Files that editors wrote with a byte-order mark: read as UTF-8 or UTF-16
// and written back in the same form.
TEST_F(ProfileTest, FilesInUnicodeFormsKeepTheirForm) {
  for (const ql::testing::TextForm& form : ql::testing::kTextForms) {
    SCOPED_TRACE(form.name);
    // The Cyrillic comment cannot be held in Latin-1, so a rewrite that passed through it would
    // damage a line the edit never touched.
    const std::u16string text = u"; \u0436\u0443\u0440\u043d\u0430\u043b\r\n[S]\r\nk=\u00e9t\u00e9\r\n";
    // The mark comes first and is not part of the encoded text, just as in the comparison after
    // the edit.
    Write(form.mark + form.encode(text));
    EXPECT_EQ(Read(u"S", u"k"), u"\u00e9t\u00e9");
    ASSERT_TRUE(WritePrivateProfileStringW(u"S", u"n", u"w\u00fc", File()));
    // The comment outside Latin-1 survives too.
    EXPECT_EQ(Content(), form.mark + form.encode(text + u"n=w\u00fc\r\n"));
  }
}

// A file that does not read in the form it claims reads as empty and is
// never rewritten; CheckProfileFile says why.
TEST_F(ProfileTest, AFileThatDoesNotReadInItsFormIsNeverRewritten) {
  // In turn: UTF-16 with an odd byte at the end, a UTF-8 mark before a lone E9 that is not valid
  // UTF-8, and UTF-16 in both byte orders without a mark.
  const std::string damaged[] = {
      ql::testing::kUtf16LittleEndianMark + ql::testing::Utf16Bytes(u"[S]\r\nk=v\r\n", false) + "x",
      std::string(ql::testing::kUtf8Mark) + "[S]\r\nk=\xE9\r\n",
      ql::testing::Utf16Bytes(u"[S]\r\nk=v\r\n", false),
      ql::testing::Utf16Bytes(u"[S]\r\nk=v\r\n", true),
  };
  for (const std::string& content : damaged) {
    SCOPED_TRACE(::testing::PrintToString(content.substr(0, 6)));
    Write(content);
    EXPECT_EQ(Read(u"S", u"k"), u"<none>");
    EXPECT_FALSE(WritePrivateProfileStringW(u"S", u"k", u"w", File()));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_DATA);
    // Rewriting a file that reads as empty would lose everything in it, so the bytes must be
    // exactly as before.
    EXPECT_EQ(Content(), content);
    std::string problem;
    EXPECT_FALSE(ql::CheckProfileFile(File(), &problem));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_DATA);
    EXPECT_FALSE(problem.empty());
  }
  std::string problem;
  // A file that does not exist is no problem, since a first write may create it.
  EXPECT_TRUE(ql::CheckProfileFile(Home().WidePath("missing.ini").c_str(), &problem));
}

TEST_F(ProfileTest, SymbolicLinkStaysALink) {
  Write("[S]\nk=v\n");
  const std::string link = Home().Path("link.ini");
  ASSERT_EQ(symlink(path_.c_str(), link.c_str()), 0);
  const std::u16string wideLink = Home().WidePath("link.ini");
  // The new contents go to the file the link leads to. Renaming onto the link's own path would
  // replace the link and leave test.ini with the old value.
  ASSERT_TRUE(WritePrivateProfileStringW(u"S", u"k", u"w", wideLink.c_str()));
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(Content(), "[S]\r\nk=w\r\n");
}

TEST_F(ProfileTest, WriteFailsWhereNoFileCanBeWritten) {
  const std::u16string missingDir = Home().WidePath("no/such/dir.ini");
  EXPECT_FALSE(WritePrivateProfileStringW(u"S", u"k", u"v", missingDir.c_str()));
  EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);

  // Here the path exists but is a directory, which gives a different error from a missing parent.
  std::filesystem::create_directory(Home().Path("dir.ini"));
  const std::u16string directory = Home().WidePath("dir.ini");
  EXPECT_FALSE(WritePrivateProfileStringW(u"S", u"k", u"v", directory.c_str()));
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
}

// Each edit reads the file again under a lock that other processes take
// too: two processes writing keys of one file at once keep every key.
TEST_F(ProfileTest, WritersInSeveralProcessesLoseNothing) {
  constexpr int kEach = 300;
  Write("[Shared]\n");
  // Both peers are made before either is waited for, so that their edits can overlap. Without the
  // lock, one could write back contents it read before the other's edit and drop that key.
  SyncPeer first({"profile", path_, "first", std::to_string(kEach)});
  SyncPeer second({"profile", path_, "second", std::to_string(kEach)});
  EXPECT_EQ(first.Wait(), 0);
  EXPECT_EQ(second.Wait(), 0);
  char16_t keys[32768];
  const DWORD length = GetPrivateProfileStringW(u"Shared", nullptr, u"", keys, 32768, File());
  size_t count = 0;
  // Walks the list by the returned length, a name and its NUL at a time. Two writers of 300 keys
  // must give 600, and the buffer is large enough that no name is cut off.
  for (DWORD at = 0; at < length; at += static_cast<DWORD>(ql::Length(keys + at)) + 1) ++count;
  EXPECT_EQ(count, 2u * kEach);
  char16_t value[16];
  GetPrivateProfileStringW(u"Shared", u"second-299", u"", value, 16, File());
  EXPECT_EQ(std::u16string(value), u"299");
  // The lock files are gone with the edits.
  size_t files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(Home().Root())) files += entry.is_regular_file();
  EXPECT_EQ(files, 1u);
}

TEST_F(ProfileTest, ReadOnlyFileIsNotReplaced) {
  // Permission bits do not stop root, so the write would succeed and the test would fail for no
  // fault of the code.
  if (geteuid() == 0) GTEST_SKIP() << "root may write any file";
  Write("[S]\nk=v\n");
  // A rename needs write permission only on the directory, which the user has here. The refusal
  // must therefore come from the mode of the file itself.
  ASSERT_EQ(chmod(path_.c_str(), 0400), 0);
  EXPECT_FALSE(WritePrivateProfileStringW(u"S", u"k", u"w", File()));
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  EXPECT_EQ(Content(), "[S]\nk=v\n");
}

}  // namespace

}  // namespace ql::platform::test
