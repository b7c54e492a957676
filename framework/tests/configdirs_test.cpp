#include "framework/configdirs.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/shellfolders.h"
#include "testing/temphome.h"
#include "text/utf16.h"

namespace ql::framework::test {

namespace {

using ql::Utf8ToUtf16;

// Each test's installation data directory lies in its temporary home.
class ConfigDirsTest : public ql::testing::TempHomeTest {
 protected:
  void SetUp() override {
    TempHomeTest::SetUp();
    Home().SetVariable("QUILLON_COMMON_DIR", Home().Path("share"));
  }

  std::u16string Wide(const std::string& relative) const { return Home().WidePath(relative); }

  // Directories as the kernel has them: the programs directory set, the
  // product folder "Quillon4".
  TConfigDirs MakeDirs() const {
    TConfigDirs dirs;
    dirs.SetProductFolder(u"Quillon4");
    dirs.SetDirectory(TConfigDirs::kProgramsDir, Wide("bin/"));
    return dirs;
  }

 private:
};

TEST_F(ConfigDirsTest, ShellFoldersFollowTheHome) {
  EXPECT_EQ(GetShellFolder(CSIDL_COMMON_APPDATA), Wide("share"));
  EXPECT_EQ(GetShellFolder(CSIDL_APPDATA), Wide(".config"));
  EXPECT_EQ(GetShellFolder(CSIDL_LOCAL_APPDATA), Wide(".local/state"));
  EXPECT_EQ(GetShellFolder(CSIDL_PERSONAL), Wide("Documents"));
  EXPECT_EQ(GetShellFolder(0x7F), u"");
}

TEST_F(ConfigDirsTest, DefaultsWithoutIniFile) {
  TConfigDirs dirs = MakeDirs();
  EXPECT_EQ(dirs.ProductFolder(), u"Quillon4");
  EXPECT_EQ(dirs.ProductPath(), u"Corvane/Quillon4");
  dirs.Load();
  EXPECT_EQ(dirs.IniPath(), Wide("share/Corvane/Quillon4/quillon.ini"));
  EXPECT_EQ(dirs.Directory(TConfigDirs::kProgramsDir), Wide("bin/"));
  EXPECT_EQ(dirs.Directory(TConfigDirs::kGlobalConfigDir), Wide("share/Corvane/Quillon4"));
  EXPECT_EQ(dirs.Directory(TConfigDirs::kUserConfigDir), Wide(".config/Corvane/Quillon4"));
  EXPECT_EQ(dirs.Directory(TConfigDirs::kUserLocalConfigDir), Wide(".local/state/Corvane/Quillon4"));
  EXPECT_THROW(dirs.Directory(TConfigDirs::kDirectoryCount), std::out_of_range);
}

TEST_F(ConfigDirsTest, IniPathIsCompletedBelowTheCommonFolder) {
  struct Case {
    const char16_t* given;
    std::u16string expected;
  } const cases[] = {
      {u"site.ini", Wide("share/Corvane/Quillon4/site.ini")},
      {u"sub/site.ini", Wide("share/Corvane/Quillon4/sub/site.ini")},
      {u"/etc/quillon/site.ini", u"/etc/quillon/site.ini"},
  };
  for (const Case& c : cases) {
    TConfigDirs dirs = MakeDirs();
    dirs.SetIniPath(c.given);
    dirs.Load();
    EXPECT_EQ(dirs.IniPath(), c.expected);
  }
}

TEST_F(ConfigDirsTest, IniFileOverridesTheDirectories) {
  const std::string ini = Home().WriteFile("etc/quillon.ini",
                                           "[ConfigDirs]\r\n"
                                           "GlobalConfigDir=/srv/quillon\r\n"
                                           "UserConfigDir=%globalconfigdir%\\users\r\n"
                                           "UserLocalConfigDir=%Documents%/local\r\n");
  TConfigDirs dirs = MakeDirs();
  dirs.SetIniPath(Utf8ToUtf16(ini));
  dirs.Load();
  EXPECT_EQ(dirs.IniPath(), Utf8ToUtf16(ini));
  EXPECT_EQ(dirs.Directory(TConfigDirs::kGlobalConfigDir), u"/srv/quillon");
  EXPECT_EQ(dirs.Directory(TConfigDirs::kUserConfigDir), u"/srv/quillon/users");
  EXPECT_EQ(dirs.Directory(TConfigDirs::kUserLocalConfigDir), Wide("Documents/local"));
}

TEST_F(ConfigDirsTest, MacroOfADirectoryNotYetReadStandsForNothing) {
  const std::string ini = Home().WriteFile("etc/quillon.ini",
                                           "[ConfigDirs]\r\n"
                                           "GlobalConfigDir=%UserConfigDir%global\r\n"
                                           "UserConfigDir=\r\n");
  TConfigDirs dirs = MakeDirs();
  dirs.SetIniPath(Utf8ToUtf16(ini));
  // Loading twice gives the same directories.
  for (int load = 0; load < 2; ++load) {
    dirs.Load();
    EXPECT_EQ(dirs.Directory(TConfigDirs::kGlobalConfigDir), u"global");
    EXPECT_EQ(dirs.Directory(TConfigDirs::kUserConfigDir), Wide(".config/Corvane/Quillon4"));
  }
}

TEST_F(ConfigDirsTest, ExpandReplacesALeadingMacro) {
  const std::string ini = Home().WriteFile("etc/quillon.ini",
                                           "[ConfigDirs]\r\n"
                                           "GlobalConfigDir=/g/\r\n"
                                           "UserConfigDir=/u\r\n"
                                           "UserLocalConfigDir=/l\r\n");
  TConfigDirs dirs = MakeDirs();
  dirs.SetIniPath(Utf8ToUtf16(ini));
  dirs.Load();
  struct Case {
    const char16_t* path;
    std::u16string expected;
  } const cases[] = {
      {u"%userconfigdir%/sub/x.key", u"/u/sub/x.key"},
      {u"%UserConfigDir%\\sub\\x.key", u"/u/sub\\x.key"},
      {u"%UserConfigDir%x.key", u"/u/x.key"},
      {u"%UserConfigDir%//x", u"/u//x"},
      {u"%UserConfigDir%", u"/u/"},
      {u"%GlobalConfigDir%cfg", u"/g/cfg"},
      {u"%UserLocalConfigDir%\\hist", u"/l/hist"},
      {u"%ProgramFiles%\\lang", Wide("bin/lang")},
      {u"%Documents%FileTransfer", Wide("Documents/FileTransfer")},
      {u"%Temp%\\x", u"%Temp%\\x"},
      {u"%UserConfig%x", u"%UserConfig%x"},
      {u"%", u"%"},
      {u"", u""},
      {u"/plain/%UserConfigDir%", u"/plain/%UserConfigDir%"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ql::Utf16ToUtf8(c.path));
    EXPECT_EQ(dirs.Expand(c.path), c.expected);
  }
}

TEST_F(ConfigDirsTest, CollapseReplacesAWholeLeadingDirectory) {
  const std::string ini = Home().WriteFile("etc/quillon.ini",
                                           "[ConfigDirs]\r\n"
                                           "GlobalConfigDir=/g/Quillon4/\r\n"
                                           "UserConfigDir=/u/Quillon4\r\n"
                                           "UserLocalConfigDir=/u/Quillon4/local\r\n");
  TConfigDirs dirs = MakeDirs();
  dirs.SetIniPath(Utf8ToUtf16(ini));
  dirs.Load();
  struct Case {
    std::u16string path;
    std::u16string expected;
  } const cases[] = {
      {Wide("bin/lang"), u"%ProgramFiles%lang"},
      {u"/g/Quillon4/cfg/x.qlc", u"%GlobalConfigDir%cfg/x.qlc"},
      {u"/u/Quillon4/x.key", u"%UserConfigDir%/x.key"},
      {u"/u/Quillon4\\x.key", u"%UserConfigDir%\\x.key"},
      {u"/u/Quillon4", u"%UserConfigDir%"},
      // The first directory that matches wins, the user-local one lies inside
      // the user one.
      {u"/u/Quillon4/local/h", u"%UserConfigDir%/local/h"},
      // Only whole directories match.
      {u"/u/Quillon4Backup/x", u"/u/Quillon4Backup/x"},
      {u"/g/Quillon", u"/g/Quillon"},
      // File names keep their case.
      {u"/U/quillon4/x", u"/U/quillon4/x"},
      {Wide("Documents/x"), Wide("Documents/x")},
      {u"relative/x", u"relative/x"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ql::Utf16ToUtf8(c.path));
    EXPECT_EQ(dirs.Collapse(c.path), c.expected);
  }
  // Stored forms expand to the paths again.
  for (const std::u16string& path : {Wide("bin/lang"), std::u16string(u"/g/Quillon4/cfg/x.qlc"),
                                     std::u16string(u"/u/Quillon4/x.key")})
    EXPECT_EQ(dirs.Expand(dirs.Collapse(path)), path);
}

TEST_F(ConfigDirsTest, EmptyDirectoriesAreNeverCollapsed) {
  TConfigDirs dirs;
  EXPECT_EQ(dirs.Collapse(u"/any/path"), u"/any/path");
  // An empty directory expands to the rest alone.
  EXPECT_EQ(dirs.Expand(u"%UserConfigDir%\\x"), u"x");
}

TEST(ConfigDirsMacroTest, ReplaceMacro) {
  std::u16string path = u"%MACRO%/rest";
  EXPECT_FALSE(TConfigDirs::ReplaceMacro(path, u"%OTHER%", u"/d"));
  EXPECT_EQ(path, u"%MACRO%/rest");
  EXPECT_TRUE(TConfigDirs::ReplaceMacro(path, u"%macro%", u"/d"));
  EXPECT_EQ(path, u"/d/rest");
  path = u"%M";
  EXPECT_FALSE(TConfigDirs::ReplaceMacro(path, u"%MACRO%", u"/d"));
  EXPECT_EQ(path, u"%M");
}

}  // namespace

}  // namespace ql::framework::test
