/*
 * Checks the Win32 directory listing calls against a temporary home that holds a few files and one
 * folder. The fixture builds that tree before each test, and its helper runs a search from the
 * first match to the end and collects the entries, so the tests can compare names, kinds and order
 * at once. The last test calls the functions directly to see how they treat handles that are no
 * open listing.
 */
#include "platform/findfiles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/errors.h"
#include "platform/files.h"
#include "testing/temphome.h"
#include "text/utf16.h"

namespace ql::platform::test {

namespace {

struct Listed {
  std::string name;
  bool directory;
  bool operator==(const Listed&) const = default;
};

class FindFilesTest : public ql::testing::TempHomeTest {
 protected:
  void SetUp() override {
    TempHomeTest::SetUp();
    // The names lie on both sides of a match for *.qlc: another case, a longer extension, a
    // further extension behind it. b.qlc is written before A.QLC, so creation order would not give
    // the expected lists.
    for (const char* name : {"b.qlc", "A.QLC", "c.qlcx", "notes.txt", "x.qlc.bak"}) Home().WriteFile(name, "x");
    Home().WriteFile("folder.qlc/inside.qlc", "x");
  }

  // Every entry the listing gives, in order, or the error of the first call.
  std::vector<Listed> List(const std::string& pattern, DWORD* error = nullptr) {
    std::vector<Listed> listed;
    WIN32_FIND_DATAW data;
    const std::u16string wide = ql::Utf8ToUtf16(pattern);
    const HANDLE search = FindFirstFileW(wide.c_str(), &data);
    // The error is read straight after the search, before another call can change it.
    if (error) *error = search == INVALID_HANDLE_VALUE ? GetLastError() : ERROR_SUCCESS;
    if (search == INVALID_HANDLE_VALUE) return listed;
    do {
      listed.push_back({ql::Utf16ToUtf8(ql::View(data.cFileName)), data.dwFileAttributes == FILE_ATTRIBUTE_DIRECTORY});
    } while (FindNextFileW(search, &data));
    // FindNextFileW returns FALSE at the end and on a failure alike; only the error code tells a
    // complete listing from a broken one.
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_MORE_FILES));
    EXPECT_TRUE(FindClose(search));
    return listed;
  }
};

TEST_F(FindFilesTest, WildcardsMatchWholeNamesWithoutRegardToCase) {
  const std::string dir = Home().Root();
  struct Case {
    std::string pattern;
    std::vector<Listed> expected;
  };
  // A ? stands for one character, so ?.qlc leaves out folder.qlc. The search inside the folder
  // expects inside.qlc alone, without entries for . and ..
  const Case cases[] = {
      {dir + "/*.qlc", {{"A.QLC", false}, {"b.qlc", false}, {"folder.qlc", true}}},
      {dir + "\\*.QLC", {{"A.QLC", false}, {"b.qlc", false}, {"folder.qlc", true}}},
      {dir + "/?.qlc", {{"A.QLC", false}, {"b.qlc", false}}},
      {dir + "/*.qlc*", {{"A.QLC", false}, {"b.qlc", false}, {"c.qlcx", false}, {"folder.qlc", true},
                         {"x.qlc.bak", false}}},
      {dir + "/notes.txt", {{"notes.txt", false}}},
      {dir + "/folder.qlc/*", {{"inside.qlc", false}}},
  };
  for (const Case& c : cases) EXPECT_EQ(List(c.pattern), c.expected) << c.pattern;
}

TEST_F(FindFilesTest, NothingToListIsAnError) {
  DWORD error = 0;
  EXPECT_TRUE(List(Home().Path("*.clr"), &error).empty());
  EXPECT_EQ(error, static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  EXPECT_TRUE(List(Home().Path("missing/*.qlc"), &error).empty());
  EXPECT_EQ(error, static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
}

TEST_F(FindFilesTest, OnlyListingsAreListingHandles) {
  WIN32_FIND_DATAW data;
  EXPECT_FALSE(FindNextFileW(nullptr, &data));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  EXPECT_FALSE(FindClose(INVALID_HANDLE_VALUE));

  const std::u16string file = Home().WidePath("notes.txt");
  // This handle is valid but of another kind. The refused FindClose must leave it open, which the
  // successful CloseHandle then shows.
  const HANDLE opened = CreateFileW(file.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(opened, INVALID_HANDLE_VALUE);
  EXPECT_FALSE(FindNextFileW(opened, &data)) << "a file is no listing";
  EXPECT_FALSE(FindClose(opened));
  EXPECT_TRUE(CloseHandle(opened));

  const std::u16string pattern = Home().WidePath("*.txt");
  const HANDLE search = FindFirstFileW(pattern.c_str(), &data);
  ASSERT_NE(search, INVALID_HANDLE_VALUE);
  EXPECT_TRUE(FindClose(search));
  EXPECT_FALSE(FindClose(search)) << "closed twice";
}

}  // namespace

}  // namespace ql::platform::test
