#include "framework/paths.h"

#include <gtest/gtest.h>

#include <string>

#include "text/utf16.h"

namespace ql::framework::test {

namespace {

using ql::Latin1ToUtf16;

std::string Narrow(std::u16string_view text) { return ql::Utf16LowBytes(text); }

TEST(PathsTest, IsAbsolutePath) {
  struct Case {
    const char* path;
    bool absolute;
  };
  for (const Case& c : {Case{"/x", true}, Case{"\\x", true}, Case{"\\\\server\\share", true}, Case{"/", true},
                        Case{"C:\\x", false}, Case{"C:/x", false}, Case{"C:x", false}, Case{"C:", false},
                        Case{"name", false}, Case{"./name", false}, Case{"", false}}) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(IsAbsolutePath(Latin1ToUtf16(c.path)), c.absolute);
    EXPECT_EQ(IsAbsolutePathA(c.path), c.absolute);
  }
}

// A table of (first argument, second argument, result) for operations that
// have a narrow twin: both forms are checked on each row.
struct BinaryCase {
  const char* first;
  const char* second;
  const char* expected;
};

template <typename Wide, typename Narrow>
void CheckBinary(std::initializer_list<BinaryCase> cases, Wide wide, Narrow narrow) {
  for (const BinaryCase& c : cases) {
    SCOPED_TRACE(std::string(c.first) + " | " + c.second);
    EXPECT_EQ(wide(Latin1ToUtf16(c.first), Latin1ToUtf16(c.second)), Latin1ToUtf16(c.expected));
    EXPECT_EQ(narrow(c.first, c.second), c.expected);
  }
}

struct UnaryCase {
  const char* path;
  const char* expected;
};

template <typename Wide, typename Narrow>
void CheckUnary(std::initializer_list<UnaryCase> cases, Wide wide, Narrow narrow) {
  for (const UnaryCase& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(wide(Latin1ToUtf16(c.path)), Latin1ToUtf16(c.expected));
    EXPECT_EQ(narrow(c.path), c.expected);
  }
}

TEST(PathsTest, ToBackslashesProducesForwardSlashes) {
  CheckUnary({{"a\\b/c\\", "a/b/c/"}, {"\\\\host\\x", "//host/x"}, {"name", "name"}, {"", ""}},
             ToBackslashes, ToBackslashesA);
}

TEST(PathsTest, AddTrailingSlash) {
  CheckUnary({{"", ""}, {"a", "a/"}, {"/a/b", "/a/b/"}, {"a/", "a/"}, {"a\\", "a\\"}, {"\xE9", "\xE9/"}},
             AddTrailingSlash, AddTrailingSlashA);
}

TEST(PathsTest, AddDefaultExtension) {
  CheckBinary(
      {
          {"name", ".qlc", "name.qlc"},
          {"name.txt", ".qlc", "name.txt"},
          {"dir.old\\name", ".qlc", "dir.old\\name.qlc"},
          {"dir.old/name", ".qlc", "dir.old/name.qlc"},
          {"dir.old/name.x", ".qlc", "dir.old/name.x"},
          {"name.", ".qlc", "name."},
          {"", ".qlc", ""},
          {"name", "", "name"},
      },
      AddDefaultExtension, AddDefaultExtensionA);
}

TEST(PathsTest, MakeFullPath) {
  CheckBinary(
      {
          {"/data", "x.qlc", "/data/x.qlc"},
          {"/data/", "x.qlc", "/data/x.qlc"},
          {"\\data\\", "sub\\x", "\\data\\sub\\x"},
          {"/data", "/abs/x", "/abs/x"},
          {"/data", "\\abs\\x", "\\abs\\x"},
          {"/data", "C:/x", "/data/C:/x"},
          {"", "x", "x"},
          {"/data", "", "/data/"},
      },
      MakeFullPath, MakeFullPathA);
}

TEST(PathsTest, ExtractFileDir) {
  CheckUnary({{"/a/b/c.txt", "/a/b/"}, {"a\\b\\c", "a/b/"}, {"a\\b/", "a/b/"}, {"c.txt", ""}, {"/", "/"}, {"", ""}},
             ExtractFileDir, ExtractFileDirA);
}

TEST(PathsTest, ExtractFileName) {
  struct Case {
    std::u16string_view path;
    std::u16string_view name;
  };
  for (const Case& c : {Case{u"/a/b/c.txt", u"c.txt"}, Case{u"a\\b", u"b"}, Case{u"c", u"c"}, Case{u"a/", u""},
                        Case{u"", u""}, Case{u"\\\u20AC", u"\u20AC"}}) {
    SCOPED_TRACE(Narrow(c.path));
    EXPECT_EQ(ExtractFileName(c.path), c.name);
  }
}

TEST(PathsTest, MakeRelativePath) {
  struct Case {
    std::u16string_view directory;
    std::u16string_view path;
    std::u16string_view relative;
  };
  const Case cases[] = {
      {u"/Data", u"/data/x.qlc", u"x.qlc"},
      {u"C:\\Data", u"c:/data/x.qlc", u"x.qlc"},
      {u"\\Data\\", u"/DATA\\Sub\\x", u"Sub/x"},
      {u"/data", u"/other/x", u"/other/x"},
      {u"/data", u"\\other\\x", u"/other/x"},
      {u"/data", u"/database/x", u"/database/x"},
      {u"/data", u"/data", u"/data"},
      {u"/\u00C9t\u00E9", u"/\u00E9T\u00C9/x", u"x"},
      {u"", u"a\\b", u"a/b"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Narrow(c.directory) + " | " + Narrow(c.path));
    EXPECT_EQ(MakeRelativePath(c.directory, c.path), c.relative);
  }
}

TEST(PathsTest, ChangeFileExt) {
  struct Case {
    std::u16string_view name;
    std::u16string_view extension;
    std::u16string_view result;
  };
  const Case cases[] = {
      {u"a.b\\c", u"bak", u"a.b\\c.bak"},
      {u"a.b/c", u"bak", u"a.b/c.bak"},
      {u"c.old", u"", u"c"},
      {u"c.old", u"bak", u"c.bak"},
      {u"a.b/c.d", u"e", u"a.b/c.e"},
      {u"c", u"bak", u"c.bak"},
      {u"c", u"", u"c"},
      {u"c.", u"bak", u"c.bak"},
      {u"", u"bak", u""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Narrow(c.name) + " | " + Narrow(c.extension));
    EXPECT_EQ(ChangeFileExt(c.name, c.extension), c.result);
  }
}

}  // namespace

}  // namespace ql::framework::test
