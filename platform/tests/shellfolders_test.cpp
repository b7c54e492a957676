/*
 * Checks which directory SHGetFolderPathW answers for each CSIDL folder, given the environment
 * variables a test sets. Folder() turns one call into a string, either the path or the failure
 * code, so that each expectation is a single comparison. The fixture supplies a temporary home,
 * and tests change variables through Set() before asking, with the new value expected to count at
 * the very next call.
 */
#include "platform/shellfolders.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "testing/temphome.h"
#include "text/utf16.h"

namespace ql::platform::test {

namespace {

namespace fs = std::filesystem;

class ShellFoldersTest : public ql::testing::TempHomeTest {
 protected:
  void Set(const char* name, const char* value) { Home().SetVariable(name, value); }

  // The folder's path, or "failed: <code>".
  static std::string Folder(int folder) {
    // The buffer starts with text so that a failing call must empty it itself. If the old text or
    // a partial path stayed, the answer would be "failed, text left".
    char16_t path[MAX_PATH] = u"not touched";
    const HRESULT result = SHGetFolderPathW(nullptr, folder, nullptr, SHGFP_TYPE_CURRENT, path);
    if (result != S_OK) return path[0] == u'\0' ? "failed: " + std::to_string(result) : "failed, text left";
    return ql::Utf16ToUtf8(path);
  }

 private:
  std::map<std::string, std::optional<std::string>> saved_;
};

std::string ProgramDirectory() {
  char path[PATH_MAX];
  // readlink writes no terminating null, so the string is built from the returned length. A
  // failure (-1) gives an empty path.
  const ssize_t length = readlink("/proc/self/exe", path, sizeof(path));
  return fs::path(std::string(path, length > 0 ? length : 0)).parent_path().string();
}

TEST_F(ShellFoldersTest, UserFoldersComeFromTheXdgVariables) {
  EXPECT_EQ(Folder(CSIDL_APPDATA), Home().Path(".config"));
  EXPECT_EQ(Folder(CSIDL_LOCAL_APPDATA), Home().Path(".local/state"));
  EXPECT_EQ(Folder(CSIDL_PERSONAL), Home().Path("Documents"));

  Set("XDG_CONFIG_HOME", "/elsewhere/config//");
  // Trailing slashes are dropped from the variable's value.
  EXPECT_EQ(Folder(CSIDL_APPDATA), "/elsewhere/config");
}

// Unset, relative and empty values all count as missing. The configuration and state folders then
// get their usual places below HOME, but the documents folder becomes the home itself. Without
// HOME there is nothing left to fall back on.
TEST_F(ShellFoldersTest, UnsetOrRelativeVariablesFallBackToTheHome) {
  Set("XDG_CONFIG_HOME", nullptr);
  Set("XDG_STATE_HOME", "relative/state");
  Set("XDG_DOCUMENTS_DIR", "");
  EXPECT_EQ(Folder(CSIDL_APPDATA), Home().Path(".config"));
  EXPECT_EQ(Folder(CSIDL_LOCAL_APPDATA), Home().Path(".local/state"));
  EXPECT_EQ(Folder(CSIDL_PERSONAL), Home().Root());

  Set("HOME", nullptr);
  const std::string failed = "failed: " + std::to_string(E_FAIL);
  EXPECT_EQ(Folder(CSIDL_APPDATA), failed);
  EXPECT_EQ(Folder(CSIDL_PERSONAL), failed);
}

TEST_F(ShellFoldersTest, CommonDataIsTheInstallationsShareDirectory) {
  Set("QUILLON_COMMON_DIR", nullptr);
  // The test program lies in <build>/tests: its installation is <build>.
  EXPECT_EQ(Folder(CSIDL_COMMON_APPDATA), fs::path(ProgramDirectory()).parent_path().string() + "/share");
  Set("QUILLON_COMMON_DIR", Home().Path("common/").c_str());
  EXPECT_EQ(Folder(CSIDL_COMMON_APPDATA), Home().Path("common"));
}

TEST_F(ShellFoldersTest, CreateFlagCreatesAMissingFolder) {
  Set("XDG_CONFIG_HOME", Home().Path("new/config").c_str());
  EXPECT_EQ(Folder(CSIDL_APPDATA), Home().Path("new/config"));
  // Without the create flag the path is still answered, but nothing is made on disk. With it, the
  // missing parent "new" is created as well.
  EXPECT_FALSE(fs::exists(Home().Path("new/config")));
  EXPECT_EQ(Folder(CSIDL_APPDATA | CSIDL_FLAG_CREATE), Home().Path("new/config"));
  EXPECT_TRUE(fs::is_directory(Home().Path("new/config")));

  // A regular file where a parent directory is needed makes the creation fail, whatever rights the
  // test runs with.
  Home().WriteFile("file", "");
  Set("XDG_CONFIG_HOME", Home().Path("file/config").c_str());
  EXPECT_EQ(Folder(CSIDL_APPDATA | CSIDL_FLAG_CREATE), "failed: " + std::to_string(E_FAIL));
}

TEST_F(ShellFoldersTest, BadRequests) {
  EXPECT_EQ(Folder(0x7F), "failed: " + std::to_string(E_INVALIDARG));
  EXPECT_EQ(SHGetFolderPathW(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, nullptr), E_INVALIDARG);
  char16_t path[MAX_PATH];
  int token = 0;
  EXPECT_EQ(SHGetFolderPathW(nullptr, CSIDL_APPDATA, &token, SHGFP_TYPE_CURRENT, path), E_INVALIDARG);

  // A path that does not fit the buffer.
  Set("XDG_CONFIG_HOME", ("/" + std::string(MAX_PATH - 1, 'x')).c_str());
  // The value is a slash and MAX_PATH - 1 letters, 260 characters, which leaves no room for the
  // terminating null.
  EXPECT_EQ(Folder(CSIDL_APPDATA), "failed: " + std::to_string(E_FAIL));
  Set("XDG_CONFIG_HOME", ("/" + std::string(MAX_PATH - 2, 'x')).c_str());
  // One letter less gives 259 characters, which with the null fill the buffer exactly.
  EXPECT_EQ(Folder(CSIDL_APPDATA).size(), size_t{MAX_PATH - 1});
}

}  // namespace

}  // namespace ql::platform::test
