// Files the program writes, against symbolic links and files planted by
// another user in a sticky, world-writable directory: every kind of write is
// refused and the file the link leads to keeps what it held. The user's own
// links into the user's own directories still work.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "platform/errors.h"
#include "platform/files.h"
#include "platform/profile.h"
#include "testing/otheruser.h"
#include "testing/temphome.h"
#include "text/utf16.h"

namespace ql::platform::test {

namespace {

constexpr char kVictimContent[] = "[Victim]\nkept=1\n";

class PlantedLinkTest : public ql::testing::TempHomeTest {
 protected:
  void SetUp() override {
    TempHomeTest::SetUp();
    if (!other_.Available()) GTEST_SKIP() << "needs root and the user nobody to plant links as another user";
    victim_ = Home().WriteFile("victim.ini", kVictimContent);
  }

  // The name in the shared directory, planted as a link to the victim.
  std::u16string Planted(const std::string& name) {
    EXPECT_TRUE(other_.PlantLink(name, victim_));
    return ql::Utf8ToUtf16(other_.Path(name));
  }
  void ExpectVictimKept() const {
    EXPECT_EQ(ql::testing::TempHome::ReadFile(victim_), kVictimContent);
    EXPECT_TRUE(std::filesystem::is_symlink(other_.Path("planted")));
  }

  ql::testing::OtherUser other_;
  std::string victim_;
};

struct WriteCase {
  const char* name;
  std::function<bool(const char16_t* file)> write;
};

const WriteCase kWrites[] = {
    {"profile key", [](const char16_t* file) { return WritePrivateProfileStringW(u"S", u"k", u"v", file) != FALSE; }},
    {"profile section",
     [](const char16_t* file) { return WritePrivateProfileSectionW(u"S", u"k=v\0", file) != FALSE; }},
    {"profile secret", [](const char16_t* file) { return ql::WritePrivateProfileSecretW(u"S", u"k", u"v", file) != FALSE; }},
    {"atomic rewrite", [](const char16_t* file) { return ql::WriteFileAtomically(file, "replaced") != FALSE; }},
    {"create always",
     [](const char16_t* file) {
       const HANDLE handle = CreateFileW(file, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
       if (handle == INVALID_HANDLE_VALUE) return false;
       DWORD written = 0;
       WriteFile(handle, "x", 1, &written, nullptr);
       CloseHandle(handle);
       return true;
     }},
    {"open always for appending",
     [](const char16_t* file) {
       const HANDLE handle = CreateFileW(file, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS, 0, nullptr);
       if (handle == INVALID_HANDLE_VALUE) return false;
       SetFilePointer(handle, 0, nullptr, FILE_END);
       DWORD written = 0;
       WriteFile(handle, "x", 1, &written, nullptr);
       CloseHandle(handle);
       return true;
     }},
    {"copy target",
     [](const char16_t* file) {
       const std::u16string source = ql::Utf8ToUtf16(std::string(getenv("HOME")) + "/source");
       ql::WriteFileAtomically(source.c_str(), "copied");
       return CopyFileW(source.c_str(), file, FALSE) != FALSE;
     }},
};

TEST_F(PlantedLinkTest, EveryWriteThroughAnotherUsersLinkIsRefused) {
  const std::u16string planted = Planted("planted");
  for (const WriteCase& write : kWrites) {
    SCOPED_TRACE(write.name);
    EXPECT_FALSE(write.write(planted.c_str()));
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    ExpectVictimKept();
  }
}

// A file the other user put in the shared directory, which anyone may
// read and write: nothing is written into it or over it.
TEST_F(PlantedLinkTest, EveryWriteOfAnotherUsersFileInASharedDirectoryIsRefused) {
  ASSERT_TRUE(other_.PlantFile("theirs", "[Theirs]\n"));
  const std::u16string theirs = ql::Utf8ToUtf16(other_.Path("theirs"));
  for (const WriteCase& write : kWrites) {
    SCOPED_TRACE(write.name);
    EXPECT_FALSE(write.write(theirs.c_str()));
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    EXPECT_EQ(ql::testing::TempHome::ReadFile(other_.Path("theirs")), "[Theirs]\n");
  }
}

TEST_F(PlantedLinkTest, AnotherUsersLinkInPlaceOfTheLockFileIsNeverOpened) {
  const std::string missing = Home().Path("made-by-the-lock");
  ASSERT_TRUE(other_.PlantLink(".settings.ini.lock", missing));
  const std::u16string file = ql::Utf8ToUtf16(other_.Path("settings.ini"));
  EXPECT_FALSE(WritePrivateProfileStringW(u"S", u"k", u"v", file.c_str()));
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  EXPECT_FALSE(std::filesystem::exists(missing));
  EXPECT_TRUE(std::filesystem::is_symlink(other_.Path(".settings.ini.lock")));
}

TEST_F(PlantedLinkTest, OwnLinksAreFollowedOnlyIntoOwnDirectories) {
  // Into the user's own directory: the target gets the contents, the link
  // stays.
  const std::string own = Home().Path("own.ini");
  ASSERT_EQ(symlink(victim_.c_str(), own.c_str()), 0);
  EXPECT_TRUE(WritePrivateProfileStringW(u"S", u"k", u"v", ql::Utf8ToUtf16(own).c_str()));
  EXPECT_TRUE(std::filesystem::is_symlink(own));
  EXPECT_NE(ql::testing::TempHome::ReadFile(victim_).find("k=v"), std::string::npos);

  // Into a directory another user may write: refused, though the link is
  // the user's own; and a link of the user's to no file at all.
  ASSERT_TRUE(other_.PlantFile("file.ini", "theirs"));
  const std::string intoShared = Home().Path("into-shared.ini");
  ASSERT_EQ(symlink(other_.Path("file.ini").c_str(), intoShared.c_str()), 0);
  EXPECT_FALSE(ql::WriteFileAtomically(ql::Utf8ToUtf16(intoShared).c_str(), "x"));
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  EXPECT_EQ(ql::testing::TempHome::ReadFile(other_.Path("file.ini")), "theirs");
  const std::string dangling = Home().Path("dangling.ini");
  ASSERT_EQ(symlink(Home().Path("nowhere.ini").c_str(), dangling.c_str()), 0);
  EXPECT_FALSE(WritePrivateProfileStringW(u"S", u"k", u"v", ql::Utf8ToUtf16(dangling).c_str()));
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  EXPECT_FALSE(std::filesystem::exists(Home().Path("nowhere.ini")));
}

}  // namespace

}  // namespace ql::platform::test
