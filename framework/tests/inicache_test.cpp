/*
 * Checks INI reads that are answered from a cached copy, and writes that go to the file at once. A
 * copy is compared with its file again only after kCheckIntervalMs; a write drops it, and a reload
 * replaces it without waiting. The tests change files behind the cache and move the tick clock
 * instead of sleeping. They also fix the parser's rules, the buffer and list formats, the
 * normalising of names, and that a flush leaves the file as it is.
 */
#include "framework/inicache.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "framework/inifilecache.h"
#include "platform/ticks.h"
#include "testing/childprocess.h"
#include "testing/temphome.h"
#include "testing/textforms.h"
#include "text/utf16.h"

namespace ql::framework::test {

namespace {

// The bytes of a literal, NULs included.
template <size_t N>
std::string Bytes(const char (&literal)[N]) {
  // N counts the literal's own final NUL, so N - 1 drops just that one. Building the string from
  // the pointer alone would stop at the first NUL inside.
  return std::string(literal, N - 1);
}

// Later than any check interval of the cache.
constexpr int64_t kPastCheckIntervalMs = IniFileCache::kCheckIntervalMs + 1;

// Every test works on files of its own temporary home, so the module's one
// cache never hands a test another test's copy.
class IniCacheTest : public ql::testing::TempHomeTest {
 protected:
  // PassCheckInterval adds to the offset on each call, so the sum has to be cleared for the next
  // test.
  void TearDown() override {
    ql::SetTickOffset(0);
    TempHomeTest::TearDown();
  }

  // Writes past the cache, which is how the tests make a change from outside. The result is the
  // wide name that the Ini functions take.
  std::u16string Write(const std::string& name, const std::string& content) const {
    Home().WriteFile(name, content);
    return Home().WidePath(name);
  }
  std::string Content(const std::string& name) const { return ql::testing::TempHome::ReadFile(Home().Path(name)); }

  static std::u16string Read(const std::u16string& file, const char16_t* section, const char16_t* key,
                             const char16_t* defaultValue = u"<none>") {
    std::u16string buffer(4096, u'#');
    const DWORD length = IniReadString(section, key, defaultValue, buffer.data(), 4096, file.c_str());
    EXPECT_EQ(buffer[length], u'\0');
    return buffer.substr(0, length);
  }

  // Lets the next read check every cached file again.
  static void PassCheckInterval() { ql::SetTickOffset(ql::TickOffset() + kPastCheckIntervalMs); }
};

struct ParseCase {
  const char* what;
  std::string file;
  const char16_t* section;
  const char16_t* key;
  std::u16string expected;  // "<none>": the default
};

// gtest finds this overload by the parameter's namespace and prints the case name instead of the
// bytes of the struct.
void PrintTo(const ParseCase& parseCase, std::ostream* out) { *out << parseCase.what; }

class IniCacheParseTest : public IniCacheTest, public ::testing::WithParamInterface<ParseCase> {};

TEST_P(IniCacheParseTest, ReadsAsTheParserDecides) {
  const std::u16string file = Write("parse.ini", GetParam().file);
  EXPECT_EQ(Read(file, GetParam().section, GetParam().key), GetParam().expected);
}

// Blanks before a key or value belong to it, while trailing ones go. A line is split at its first
// equals sign, and the first of two equal sections or keys wins. Lines are cut into pieces of 2047
// characters: "a=" takes two, so 2045 of the 2050 x remain. With exactly 2045 x the piece is full,
// and "b=2" after it is parsed as a line of its own.
INSTANTIATE_TEST_SUITE_P(
    Cases, IniCacheParseTest,
    ::testing::Values(
        ParseCase{"trailing_space_trimmed_leading_kept", "[S]\r\nkey =  value  \r\n", u"S", u"key", u"  value"},
        ParseCase{"leading_space_of_key_kept", "[S]\n  k=v\n", u"S", u"k", u"<none>"},
        ParseCase{"key_found_with_its_leading_space", "[S]\n  k=v\n", u"S", u"  k", u"v"},
        ParseCase{"tab_and_line_end_trimmed", "[S]\nk=v \t\r\n", u"S", u"k", u"v"},
        ParseCase{"quotes_are_part_of_the_value", "[S]\nk=\"v\"\n", u"S", u"k", u"\"v\""},
        ParseCase{"names_ignore_case", "[Sect]\nKey=v\n", u"sECT", u"kEY", u"v"},
        ParseCase{"value_holds_later_equals", "[S]\nk=a=b\n", u"S", u"k", u"a=b"},
        ParseCase{"header_only_in_first_column", "[S]\n [T]\nk=v\n", u"S", u"k", u"v"},
        ParseCase{"indented_header_is_no_section", "[S]\n [T]\nk=v\n", u"T", u"k", u"<none>"},
        ParseCase{"text_after_bracket_ignored", "[S] note\nk=v\n", u"S", u"k", u"v"},
        ParseCase{"unclosed_bracket_ignored", "[S]\n[T\nk=v\n", u"S", u"k", u"v"},
        ParseCase{"duplicate_section_never_read", "[S]\na=1\n[s]\nb=2\n", u"S", u"b", u"<none>"},
        ParseCase{"first_duplicate_key_wins", "[S]\nk=1\nK=2\n", u"S", u"k", u"1"},
        ParseCase{"key_before_first_section_dropped", "k=v\n[S]\n", u"S", u"k", u"<none>"},
        ParseCase{"line_without_equals_dropped", "[S]\njunk\nk=v\n", u"S", u"junk", u"<none>"},
        ParseCase{"comment_is_no_key", "[S]\n;k=v\n", u"S", u";k", u"<none>"},
        ParseCase{"missing_key_gives_default", "[S]\nk=v\n", u"S", u"other", u"<none>"},
        ParseCase{"long_line_cut_at_2047", "[S]\na=" + std::string(2050, 'x') + "\n", u"S", u"a",
                  std::u16string(2045, u'x')},
        ParseCase{"long_line_continues_as_a_line", "[S]\na=" + std::string(2045, 'x') + "b=2\n", u"S", u"b", u"2"},
        ParseCase{"latin1_bytes", "[S]\nk=caf\xe9\n", u"S", u"k", u"caf\u00e9"}),
    [](const ::testing::TestParamInfo<ParseCase>& info) { return std::string(info.param.what); });

TEST_F(IniCacheTest, MissingFileReadsAsEmptyUntilItExists) {
  const std::u16string file = Home().WidePath("later.ini");
  EXPECT_EQ(Read(file, u"S", u"k", u"dflt"), u"dflt");
  EXPECT_EQ(Read(file, u"S", u"k", nullptr), u"");
  EXPECT_EQ(IniReadInt(u"S", u"k", 7, file.c_str()), 7);
  char16_t list[4] = {u'#', u'#', u'#', u'#'};
  // A null section asks for the list of section names. With none to list the result is 0, yet the
  // NUL is still written.
  EXPECT_EQ(IniReadString(nullptr, nullptr, nullptr, list, 4, file.c_str()), 0u);
  EXPECT_EQ(list[0], u'\0');

  // The missing file may be held as an empty copy, so the new one need only be seen once the
  // interval has passed.
  Write("later.ini", "[S]\nk=v\n");
  PassCheckInterval();
  EXPECT_EQ(Read(file, u"S", u"k"), u"v");
}

TEST_F(IniCacheTest, ValueIsCutToTheBuffer) {
  const std::u16string file = Write("cut.ini", "[S]\nk=abcdef\n");
  char16_t buffer[4];
  // The result does not count the NUL, so a buffer of 4 gives 3. A default is cut by the same
  // rule.
  EXPECT_EQ(IniReadString(u"S", u"k", nullptr, buffer, 4, file.c_str()), 3u);
  EXPECT_EQ(std::u16string(buffer), u"abc");
  EXPECT_EQ(IniReadString(u"S", u"missing", u"defaults", buffer, 4, file.c_str()), 3u);
  EXPECT_EQ(std::u16string(buffer), u"def");
}

TEST_F(IniCacheTest, IntReadsTheDecimalValueOrTheDefault) {
  const std::u16string file = Write("int.ini", "[S]\nn=  42\nneg=-7abc\nword=abc\nempty=\n");
  // Leading blanks are skipped and reading stops at the first character that is no digit, so
  // "-7abc" is -7 and "abc" is 0. The default stands in only for a missing key or section, not for
  // an empty or unreadable value.
  EXPECT_EQ(IniReadInt(u"S", u"n", 5, file.c_str()), 42);
  EXPECT_EQ(IniReadInt(u"S", u"neg", 5, file.c_str()), -7);
  EXPECT_EQ(IniReadInt(u"S", u"word", 5, file.c_str()), 0);
  EXPECT_EQ(IniReadInt(u"S", u"empty", 5, file.c_str()), 0);
  EXPECT_EQ(IniReadInt(u"S", u"missing", 5, file.c_str()), 5);
  EXPECT_EQ(IniReadInt(u"Missing", u"n", 5, file.c_str()), 5);
}

TEST_F(IniCacheTest, SectionListFollowsTheBufferRules) {
  const std::u16string file = Write("lists.ini", "[AB]\nx=1\n; c\ny=2\n[CD]\n[EF]\n");
  char16_t list[10];
  // Each name ends with a NUL and one more ends the list; that last one is not counted, so three
  // names give 9 and fill 10 units. A name that does not fit is left out whole: with 8 units AB
  // and CD need 7 and EF would need 10, and with 5 units only AB fits.
  EXPECT_EQ(IniReadString(nullptr, nullptr, nullptr, list, 10, file.c_str()), 9u);
  EXPECT_EQ(std::u16string(list, 10), std::u16string(u"AB\0CD\0EF\0\0", 10));
  EXPECT_EQ(IniReadString(nullptr, nullptr, nullptr, list, 8, file.c_str()), 6u);
  EXPECT_EQ(std::u16string(list, 7), std::u16string(u"AB\0CD\0\0", 7));
  EXPECT_EQ(IniReadString(nullptr, nullptr, nullptr, list, 5, file.c_str()), 3u);
  EXPECT_EQ(std::u16string(list, 4), std::u16string(u"AB\0\0", 4));
}

TEST_F(IniCacheTest, KeyListCountsItsFinalNul) {
  const std::u16string file = Write("keys.ini", "[AB]\nx=1\n; c\ny=2\n[Empty]\n");
  char16_t list[10];
  // Unlike the section list, this length includes the final NUL: x, NUL, y, NUL, NUL is 5. An
  // empty section and a missing one therefore both give 1, and callers must not take a result
  // above 0 as a sign of keys.
  EXPECT_EQ(IniReadString(u"ab", nullptr, nullptr, list, 10, file.c_str()), 5u);
  EXPECT_EQ(std::u16string(list, 5), std::u16string(u"x\0y\0\0", 5));
  EXPECT_EQ(IniReadString(u"Missing", nullptr, nullptr, list, 10, file.c_str()), 1u);
  EXPECT_EQ(list[0], u'\0');
  EXPECT_EQ(IniReadString(u"Empty", nullptr, nullptr, list, 10, file.c_str()), 1u);
}

// A flush writes nothing back (every write went to the file at once): the
// file keeps every line, those above the first section too, and its mode.
TEST_F(IniCacheTest, FlushLeavesTheFileAsItIs) {
  // Holds what writing back the parsed copy would lose: a key above the first section, comments,
  // trailing blanks and a line without an equals sign. The NUL inside a comment is why Bytes is
  // needed.
  const std::string content = Bytes("; kept\nkept=1\n[S]\n; inner \nk =  v  \njunk\n\n[T]\n;a\0b\nx=1\n");
  const std::u16string file = Write("flush.ini", content);
  ASSERT_EQ(Read(file, u"S", u"k"), u"  v");
  // A flush that put a new file in place of this one could lose the mode.
  ASSERT_EQ(chmod(Home().Path("flush.ini").c_str(), 0640), 0);
  IniCacheFlush(file.c_str());
  EXPECT_EQ(Content("flush.ini"), content);
  struct stat st {};
  ASSERT_EQ(stat(Home().Path("flush.ini").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  EXPECT_EQ(Read(file, u"T", u"x"), u"1");
}

// Two processes hold one file in their caches, and each sets keys of its
// own, reading the file through its cache and flushing its copy after each
// write: a flush never puts a copy over what the other process wrote since,
// so every key of both is kept.
TEST_F(IniCacheTest, TwoProcessesFlushingTheirCopiesLoseNoKey) {
  constexpr int kEach = 150;
  const std::u16string file = Write("shared.ini", "[Shared]\n");
  ql::testing::ChildProcess first(QL_INI_CACHE_PEER, {Home().Path("shared.ini"), "first", std::to_string(kEach)});
  // Started before either is waited for, so that both processes can work on the file at the same
  // time.
  ql::testing::ChildProcess second(QL_INI_CACHE_PEER, {Home().Path("shared.ini"), "second", std::to_string(kEach)});
  for (ql::testing::ChildProcess* peer : {&first, &second}) {
    const std::optional<int> status = peer->WaitForExit(120000);
    ASSERT_TRUE(status.has_value());
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0);
  }
  // 300 names of at most 10 characters, each with its NUL, need no more than 3301 units, so the
  // list is not cut.
  std::u16string keys(32768, u'\0');
  const DWORD length = IniReadString(u"Shared", nullptr, u"", keys.data(), 32768, file.c_str());
  size_t count = 0;
  // Steps from name to name. The length includes the final NUL, so at + 1 < length stops there:
  // for x, NUL, y, NUL, NUL the length is 5, at goes 0, 2, 4 and the count is 2.
  for (DWORD at = 0; at + 1 < length; at += static_cast<DWORD>(ql::Length(keys.data() + at)) + 1) ++count;
  EXPECT_EQ(count, 2u * kEach);
  EXPECT_EQ(Read(file, u"Shared", u"first-149"), u"149");
  EXPECT_EQ(Read(file, u"Shared", u"second-149"), u"149");
}

// A file with a byte-order mark is read in its form, and a flush leaves it
// in it.
TEST_F(IniCacheTest, UnicodeFilesAreReadAndFlushedInTheirForm) {
  // The flag true gives big-endian bytes, which must match the mark put before them. U+0436 lies
  // outside Latin-1, so a read byte by byte could not produce it.
  const std::string text = ql::testing::Utf16Bytes(u"[S]\r\nk=\u0436\u00e9\r\n", true);
  const std::u16string file = Write("wide.ini", ql::testing::kUtf16BigEndianMark + text);
  EXPECT_EQ(Read(file, u"S", u"k"), u"\u0436\u00e9");
  IniCacheFlush(file.c_str());
  EXPECT_EQ(Content("wide.ini"), ql::testing::kUtf16BigEndianMark + text);
  const std::u16string utf8 = Write("utf8.ini", std::string(ql::testing::kUtf8Mark) + "[S]\r\nk=\xD0\xB6\r\n");
  EXPECT_EQ(Read(utf8, u"S", u"k"), u"\u0436");
}

// One that does not read in the form it claims is an empty copy that a
// flush never writes over it.
TEST_F(IniCacheTest, AFileThatDoesNotReadInItsFormIsNeverFlushedOver) {
  // The extra byte leaves an odd number after the mark, which cannot be whole UTF-16 units.
  const std::string damaged = ql::testing::kUtf16LittleEndianMark + ql::testing::Utf16Bytes(u"[S]\r\nk=v", false) + "x";
  const std::u16string file = Write("damaged.ini", damaged);
  // The whole file is given up, not just its broken tail: k is intact and still not found.
  EXPECT_EQ(Read(file, u"S", u"k"), u"<none>");
  IniCacheFlush(file.c_str());
  EXPECT_EQ(Content("damaged.ini"), damaged);
}

TEST_F(IniCacheTest, FlushOfAFileThatCannotBeWrittenChangesNothing) {
  const std::u16string file = Write("dir/gone.ini", "[S]\nk=v\n");
  ASSERT_EQ(Read(file, u"S", u"k"), u"v");
  // The directory goes too, so a flush could not bring the file back just by opening it for
  // writing.
  std::filesystem::remove_all(Home().Path("dir"));
  IniCacheFlush(file.c_str());
  EXPECT_FALSE(std::filesystem::exists(Home().Path("dir")));
  // The failed flush keeps the copy, and within the interval the read is answered from it although
  // the file is gone.
  EXPECT_EQ(Read(file, u"S", u"k"), u"v");
}

TEST_F(IniCacheTest, WritesAreVisibleToTheNextRead) {
  const std::u16string file = Write("write.ini", "[S]\nk=1\n");
  ASSERT_EQ(Read(file, u"S", u"k"), u"1");
  EXPECT_TRUE(IniWriteString(u"S", u"k", u"2", file.c_str()));
  // No interval passes in between: the write itself makes the next read load the file again.
  EXPECT_EQ(Read(file, u"S", u"k"), u"2");
  // A null value removes the key; a null key, as used further down, removes the whole section.
  EXPECT_TRUE(IniWriteString(u"S", u"k", nullptr, file.c_str()));
  EXPECT_EQ(Read(file, u"S", u"k"), u"<none>");
  // The section text is a run of lines that each end with a NUL. The literal's own NUL follows the
  // last one and ends the run.
  EXPECT_TRUE(IniWriteSection(u"N", u"a=1\0b=2\0", file.c_str()));
  EXPECT_EQ(Read(file, u"N", u"b"), u"2");
  EXPECT_TRUE(IniWriteString(u"N", nullptr, nullptr, file.c_str()));
  EXPECT_EQ(Read(file, u"N", u"a"), u"<none>");
}

TEST_F(IniCacheTest, FailedWriteStillDropsTheCopy) {
  const std::u16string file = Write("fail.ini", "[S]\nk=1\n");
  ASSERT_EQ(Read(file, u"S", u"k"), u"1");
  Write("fail.ini", "[S]\nk=22\n");
  // A key with an equals sign could not be read back, since lines are split at the first one, and
  // the write is refused. The copy is dropped all the same, so the outside change shows before the
  // interval is over.
  EXPECT_FALSE(IniWriteString(u"S", u"bad=key", u"v", file.c_str()));
  EXPECT_EQ(Read(file, u"S", u"k"), u"22");
}

TEST_F(IniCacheTest, OutsideChangeIsSeenAfterTheCheckInterval) {
  const std::u16string file = Write("outside.ini", "[S]\nk=1\n");
  ASSERT_EQ(Read(file, u"S", u"k"), u"1");
  Write("outside.ini", "[S]\nk=22\n");
  // Within the interval an outside change stays unseen. Code that needs the present contents has
  // to call IniCacheReload first.
  EXPECT_EQ(Read(file, u"S", u"k"), u"1");
  PassCheckInterval();
  EXPECT_EQ(Read(file, u"S", u"k"), u"22");
}

// Rewrites the file in place (same inode, same size) and gives it a
// modification time within the same second as before.
void RewriteInPlace(const std::string& path, const std::string& content, long nanoseconds) {
  const int fd = open(path.c_str(), O_WRONLY | O_TRUNC);
  // A failed ASSERT leaves only this helper, not the calling test, which then goes on to its own
  // checks.
  ASSERT_GE(fd, 0);
  ASSERT_EQ(write(fd, content.data(), content.size()), static_cast<ssize_t>(content.size()));
  // Access and modification time. They are set after the write, which would itself change the
  // modification time.
  const timespec times[2] = {{1700000000, nanoseconds}, {1700000000, nanoseconds}};
  ASSERT_EQ(futimens(fd, times), 0);
  close(fd);
}

// A rewrite of the same size within the same second, and one that leaves
// every status field as it was (the inode of an atomic replace can be the
// freed one of the file before, and file systems keep times only so
// finely): the contents still tell.
TEST_F(IniCacheTest, RewriteOfTheSameSizeIsSeenWhateverItsTime) {
  const std::string path = Home().Path("second.ini");
  // Creates the file, because RewriteInPlace opens it without O_CREAT.
  const std::u16string file = Write("second.ini", "");
  RewriteInPlace(path, "[S]\nk=1\n", 100);
  ASSERT_EQ(Read(file, u"S", u"k"), u"1");
  RewriteInPlace(path, "[S]\nk=2\n", 200);
  PassCheckInterval();
  EXPECT_EQ(Read(file, u"S", u"k"), u"2");
  // The time is 200 again, so size, inode and modification time all match the previous version and
  // only the contents differ.
  RewriteInPlace(path, "[S]\nk=3\n", 200);
  PassCheckInterval();
  EXPECT_EQ(Read(file, u"S", u"k"), u"3");
  // Unchanged contents keep the copy; a file that goes away leaves none.
  PassCheckInterval();
  EXPECT_EQ(Read(file, u"S", u"k"), u"3");
  std::filesystem::remove(path);
  PassCheckInterval();
  EXPECT_EQ(Read(file, u"S", u"k"), u"<none>");
}

TEST_F(IniCacheTest, ReloadReadsTheFileAtOnce) {
  const std::u16string file = Write("reload.ini", "[S]\nk=1\n");
  ASSERT_EQ(Read(file, u"S", u"k"), u"1");
  Write("reload.ini", "[S]\nk=22\n");
  IniCacheReload(file.c_str());
  EXPECT_EQ(Read(file, u"S", u"k"), u"22");
  std::filesystem::remove(Home().Path("reload.ini"));
  // Reloading a file that is gone must not keep the old contents.
  IniCacheReload(file.c_str());
  EXPECT_EQ(Read(file, u"S", u"k"), u"<none>");
}

TEST_F(IniCacheTest, NarrowReadConvertsValuesAndLists) {
  const std::u16string file = Write("narrow.ini", "[S]\nk=caf\xe9\n[T]\n");
  char buffer[16];
  // U+00E9 becomes the single byte E9, so the length is 4. A UTF-8 result would have been 5.
  EXPECT_EQ(IniReadStringM(u"S", u"k", "x", buffer, 16, file.c_str()), 4u);
  EXPECT_EQ(std::string(buffer), "caf\xe9");
  EXPECT_EQ(IniReadStringM(u"S", u"missing", "dflt", buffer, 3, file.c_str()), 2u);
  EXPECT_EQ(std::string(buffer), "df");
  // The narrow list counts like the wide one: S, NUL, T, NUL is 4, without the final NUL.
  EXPECT_EQ(IniReadStringM(nullptr, nullptr, nullptr, buffer, 16, file.c_str()), 4u);
  EXPECT_EQ(std::string(buffer, 5), std::string("S\0T\0\0", 5));
}

TEST_F(IniCacheTest, NamesOfOneFileShareItsCopy) {
  Write("sub/same.ini", "[S]\nk=1\n");
  // The spelling that the current directory will have.
  const std::u16string directory = ql::Utf8ToUtf16(std::filesystem::canonical(Home().Path("sub")).string());
  ASSERT_EQ(Read(directory + u"/same.ini", u"S", u"k"), u"1");
  Write("sub/same.ini", "[S]\nk=22\n");
  // The old value is the proof: a separate copy for this spelling would have been loaded now and
  // given 22. The directory x does not exist, so the name must be normalised as text, without
  // asking the file system.
  EXPECT_EQ(Read(directory + u"/./x/..\\same.ini", u"S", u"k"), u"1");

  // The current directory belongs to the whole process, so it is restored before the result is
  // checked.
  const std::filesystem::path saved = std::filesystem::current_path();
  std::filesystem::current_path(Home().Path("sub"));
  const std::u16string relative = Read(u"same.ini", u"S", u"k");
  std::filesystem::current_path(saved);
  EXPECT_EQ(relative, u"1");
}

TEST_F(IniCacheTest, NamesDifferingInCaseAreDifferentFiles) {
  const std::u16string upper = Write("Case.ini", "[S]\nk=upper\n");
  // This relies on a file system that distinguishes case; elsewhere the second write would replace
  // the first file.
  const std::u16string lower = Write("case.ini", "[S]\nk=lower\n");
  EXPECT_EQ(Read(upper, u"S", u"k"), u"upper");
  EXPECT_EQ(Read(lower, u"S", u"k"), u"lower");
}

TEST(IniCachePath, CompletesAndNormalisesNames) {
  EXPECT_EQ(ql::CompleteFullPath(u"/a/./b/../c.ini"), u"/a/c.ini");
  // Backslashes become slashes, and a doubled separator counts as one.
  EXPECT_EQ(ql::CompleteFullPath(u"\\a\\\\b\\c.ini"), u"/a/b/c.ini");
  // Going up from the root stays at the root.
  EXPECT_EQ(ql::CompleteFullPath(u"/../../a.ini"), u"/a.ini");
  EXPECT_EQ(ql::CompleteFullPath(u"/a/b/"), u"/a/b");
  const std::u16string cwd = ql::Utf8ToUtf16(std::filesystem::current_path().string());
  EXPECT_EQ(ql::CompleteFullPath(u"x/../y.ini"), cwd + u"/y.ini");
  const std::u16string longName(300, u'n');
  // The name is longer than MAX_PATH, which is 260, and must not be cut.
  EXPECT_EQ(ql::CompleteFullPath(u"/d/" + longName), u"/d/" + longName);
}

}  // namespace

}  // namespace ql::framework::test
