/*
 * Checks when a user counts as having a default configuration and what is written when there is
 * none. Most tests point three configuration directories into a temporary home, run the creation
 * directly and compare the resulting files byte for byte, with their modes or the error thrown.
 * The last test goes through a session manager instead, and watches the trace log for the
 * announcement. The process-wide pre-initialise record also affects the outcome, so the fixture
 * sets it before and after each test.
 */
#include "manager/defaultconfig.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "api/monitor.h"
#include "framework/configdirs.h"
#include "framework/kernelerrors.h"
#include "framework/monitorclient.h"
#include "framework/qlexception.h"
#include "manager/kernelsession.h"
#include "manager/sessionmanager.h"
#include "runtime/preinitialise.h"
#include "testing/temphome.h"
#include "text/utf16.h"

namespace ql::manager::test {

namespace {

// The exact text expected in default.qlc when it comes from the template. Key spelling, order,
// blank lines and line feeds all count, so a change to the template has to be repeated here.
constexpr char kSessionConfig[] =
    "[Version]\n"
    "Major=2\n"
    "\n"
    "[Session]\n"
    "Description=%T - %S\n"
    "StatusBarText=%H%,%P%,%M%,%B%,%U%,%A%,%L\n"
    "IconCaption=\n"
    "Emulation=ansi.dll\n"
    "Communications=telnet.dll\n"
    "FileTransfer=\n"
    "\n"
    "[Display]\n"
    "BaseFontFile=\n"
    "AutoScale=1\n"
    "SmoothScaling=1\n"
    "BaseFont=45 20 0 0 400 0 0 0 0 32 45 239 1 \"Courier New\"\n"
    "DisconScreenMode=1\n"
    "DisconScreeenBgColour=300000\n"
    "DisconScreeenFgColour=808080\n"
    "\n"
    "[Colours]\n"
    "Scheme=Terminal\n";

// Keeps only the permission bits. If stat fails, the zeroed structure yields 0, so a comparison
// with 0600 fails as well.
mode_t ModeOf(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(stat(path.c_str(), &st), 0) << path;
  return st.st_mode & 0777;
}

std::string Repeat(const std::string& text, int count) {
  std::string result;
  for (int i = 0; i < count; ++i) result += text;
  return result;
}

// The directories are only named here, not created, so each test decides what exists before the
// creation runs.
class DefaultConfigTest : public ql::testing::TempHomeTest {
 protected:
  void SetUp() override {
    TempHomeTest::SetUp();
    ql::SetPreInitialiseRecord({8, 0});
    dirs.SetDirectory(TConfigDirs::kGlobalConfigDir, Home().WidePath("global"));
    dirs.SetDirectory(TConfigDirs::kUserConfigDir, Home().WidePath("user/config"));
    dirs.SetDirectory(TConfigDirs::kUserLocalConfigDir, Home().WidePath("local/config"));
  }
  void TearDown() override {
    // One test sets the hosted flag in this record, which would make every later check report an
    // existing configuration.
    ql::SetPreInitialiseRecord({8, 0});
    TempHomeTest::TearDown();
  }

  std::string User(const std::string& name) const { return Home().Path("user/config/" + name); }
  // The code and text of the failure, or 0.
  QLException CreateFailure() {
    try {
      ql::CreateDefaultConfig(dirs);
    } catch (const QLException& error) {
      // Returned as a copy, so that a test can check code and text after the handler has ended.
      return error;
    }
    return {};
  }

  TConfigDirs dirs;
};

TEST_F(DefaultConfigTest, WrittenFromTheTemplatesWhenTheInstallationHasNone) {
  EXPECT_FALSE(ql::DefaultConfigExists(dirs));
  ql::CreateDefaultConfig(dirs);
  EXPECT_TRUE(ql::DefaultConfigExists(dirs));
  // The local directory is created too, although no file is expected in it.
  EXPECT_TRUE(std::filesystem::is_directory(Home().Path("local/config")));

  EXPECT_EQ(Home().ReadFile(User("default.qlc")), kSessionConfig);
  EXPECT_EQ(Home().ReadFile(User("default.cmp")), "[Version]\nMajor=2\n");
  for (const char* name : {"default.key", "default.hsp", "menus.mnu"})
    EXPECT_EQ(Home().ReadFile(User(name)), "[Version]\nMajor=1\n") << name;
  for (const char* name : {"default.qlc", "default.cmp", "quillon.clr", "default.key", "default.hsp", "menus.mnu"})
    EXPECT_EQ(ModeOf(User(name)), 0600u) << name;

  // Palette0 holds 16 colours followed by 16 zeros, which makes 32 entries like the seven palettes
  // after it. Each entry is followed by a space, the last one included.
  std::string colours =
      "[ColourSchemes]\nTerminal=1\n\n[Colours_Terminal]\n"
      "Palette0=0 7f0000 7f00 7f7f00 7f 7f007f 7f7f dddadd 7f7f7f ff0000 ff00 ffff00 ff ff00ff ffff ffffff " +
      Repeat("0 ", 16) + "\n";
  for (int palette = 1; palette < 8; ++palette)
    colours += "Palette" + std::to_string(palette) + "=" + Repeat("0 ", 32) + "\n";
  // 256 entries, nearly all equal to their own index. The exceptions are 1 to 7, which map to 9 to
  // 15, and 83 and 84, which both map to 8.
  colours += "Colours0=0 9 10 11 12 13 14 15 ";
  for (int value = 8; value < 83; ++value) colours += std::to_string(value) + " ";
  colours += "8 8 ";
  for (int value = 85; value < 256; ++value) colours += std::to_string(value) + " ";
  colours += "\n";
  // Each Feature line covers 16 entries, numbered on from the line before: Feature0 ends at f000f
  // and Feature1 starts at f0010. Entry 14 (hex) stands out with 7080014 and the value 1.
  colours +=
      "Feature0=f0000 1 f0001 0 f0002 0 f0003 0 f0004 0 f0005 0 f0006 0 f0007 0 f0008 0 f0009 0 f000a 0 f000b 0 "
      "f000c 0 f000d 0 f000e 0 f000f 0 \n"
      "Feature1=f0010 0 f0011 0 f0012 0 f0013 0 7080014 1 f0015 0 f0016 0 f0017 0 f0018 0 f0019 0 f001a 0 "
      "f001b 0 f001c 0 f001d 0 f001e 0 f001f 0 \n";
  const std::string written = Home().ReadFile(User("quillon.clr"));
  // Only the start is compared here. Feature2 to Feature14 are not checked in full; the next two
  // checks cover Feature15 and the end of the file.
  ASSERT_TRUE(written.starts_with(colours)) << written.substr(0, 2000);
  EXPECT_NE(written.find("\nFeature15=f00f0 0 f00f1 0 f00f2 0 f00f3 0 f00f4 0 f00f5 0 f00f6 0 f00f7 0 f00f8 0 f00f9 0 "
                         "f00fa 0 f00fb 0 f00fc 0 f00fd 0 f00fe 0 f00ff 0 \nDim=4\n"),
            std::string::npos);
  // In this file the version section comes last, whereas in the other templates it comes first.
  EXPECT_TRUE(written.ends_with(
      "Dim=4\nBold=4\nUseBgGraphic=0\nGraphicFile=\nGraphicMode=0\nReverse=0 8\nCursorColr=0 8\nColoursUsed=16\n\n"
      "[Version]\nMajor=1\n"));
  EXPECT_EQ(written.find('\r'), std::string::npos) << "line feeds only";
}

TEST_F(DefaultConfigTest, TheInstallationsFilesAreCopiedAndTheUsersKept) {
  // The carriage returns tell a byte copy from the template, which has line feeds only.
  Home().WriteFile("global/default.qlc", "[Session]\r\nDescription=site\r\n");
  Home().WriteFile("global/site.qlc", "site");
  Home().WriteFile("global/extra.key", "global keys");
  Home().WriteFile("global/other.hsp", "hotspots");
  Home().WriteFile("global/readme.txt", "not a configuration file");
  // The file inside makes folder.qlc a directory, so its name has a fitting extension but it is
  // not a regular file.
  Home().WriteFile("global/folder.qlc/inside", "a directory is no file to copy");
  // Set explicitly, so that the 0600 expected below cannot simply be the mode of the source.
  chmod(Home().Path("global/default.qlc").c_str(), 0644);
  Home().WriteFile("user/config/extra.key", "own keys");

  ql::CreateDefaultConfig(dirs);
  EXPECT_EQ(Home().ReadFile(User("default.qlc")), "[Session]\r\nDescription=site\r\n") << "a copy, not the template";
  EXPECT_EQ(ModeOf(User("default.qlc")), 0600u) << "the user's file, whatever the installation's mode";
  EXPECT_EQ(Home().ReadFile(User("site.qlc")), "site");
  EXPECT_EQ(Home().ReadFile(User("other.hsp")), "hotspots");
  EXPECT_EQ(Home().ReadFile(User("extra.key")), "own keys") << "never overwritten";
  EXPECT_EQ(Home().ReadFile(User("default.cmp")), "[Version]\nMajor=2\n") << "not in the installation: template";
  EXPECT_FALSE(std::filesystem::exists(User("readme.txt")));
  EXPECT_FALSE(std::filesystem::exists(User("folder.qlc")));
}

TEST_F(DefaultConfigTest, AUserWithADefaultConfigurationOrAHostedSessionNeedsNone) {
  Home().WriteFile("user/config/default.qlc", "mine");
  EXPECT_TRUE(ql::DefaultConfigExists(dirs)) << "even with every other file missing";
  // The file has to go first, because a directory cannot be created under a name that a file
  // holds.
  std::filesystem::remove(User("default.qlc"));
  std::filesystem::create_directories(User("default.qlc"));
  EXPECT_FALSE(ql::DefaultConfigExists(dirs)) << "a directory of that name is no configuration";

  // default.qlc is still a directory here, so the flag alone turns the answer to true.
  ql::SetPreInitialiseRecord({8, kHostFlagHosted});
  EXPECT_TRUE(ql::DefaultConfigExists(dirs));
}

// Each stage points the user directory at a fresh place, so what an earlier stage left behind does
// not affect the next.
TEST_F(DefaultConfigTest, FailuresNameWhatFailedAndKeepWhatWasWritten) {
  // A file where the user directory should be.
  Home().WriteFile("user/config", "in the way");
  QLException failure = CreateFailure();
  EXPECT_EQ(failure.Code(), TE_NO_PERMISSION);
  EXPECT_EQ(failure.Text(), u"Could not create directory \"" + Home().WidePath("user/config") + u"\"");

  // An empty directory name has an error code of its own, distinct from that of a directory that
  // cannot be made.
  dirs.SetDirectory(TConfigDirs::kUserConfigDir, u"");
  EXPECT_EQ(CreateFailure().Code(), TE_INVALID_PATH);

  // A template that cannot be written: its name is taken by a directory.
  dirs.SetDirectory(TConfigDirs::kUserConfigDir, Home().WidePath("second"));
  // This also creates "second" itself, so the failure comes from the one file and not from its
  // directory.
  std::filesystem::create_directories(Home().Path("second/quillon.clr"));
  failure = CreateFailure();
  EXPECT_EQ(failure.Code(), TE_FILE_CREATE_FAILED);
  EXPECT_EQ(failure.Text(), Home().WidePath("second/quillon.clr"));
  EXPECT_FALSE(Home().ReadFile(Home().Path("second/default.cmp")).empty()) << "written before the failure";

  // A copy that cannot be made: the target is a link to nowhere.
  dirs.SetDirectory(TConfigDirs::kUserConfigDir, Home().WidePath("third"));
  // With this file in the installation, default.qlc is copied and not written from the template,
  // hence a different code from the stage above.
  Home().WriteFile("global/default.qlc", "site");
  std::filesystem::create_directories(Home().Path("third"));
  // The name is taken although its target is missing: std::filesystem::exists follows the link and
  // would answer false.
  std::filesystem::create_symlink(Home().Path("nowhere"), Home().Path("third/default.qlc"));
  failure = CreateFailure();
  EXPECT_EQ(failure.Code(), TE_CONFIG_CREATE);
  EXPECT_EQ(failure.Text(), Home().WidePath("third/default.qlc"));
}

// The context is the test's vector. The text is copied into it, so it stays valid after the
// callback returns.
void RecordLine(DWORD, WORD, const char16_t*, const char16_t*, const char16_t* text, void* lines) {
  static_cast<std::vector<std::u16string>*>(lines)->push_back(text);
}

TEST_F(DefaultConfigTest, TheFirstSessionOfTheUserMakesItAndSaysSo) {
  // Written before the manager exists, since its constructor makes the log load its default
  // settings.
  Home().WriteFile(".config/Corvane/monitor/monitor.ini", "[DebugLog]\r\nDbgToFile=1\r\nDbgVerbose=9\r\n");
  TDebugLog log{TMonitorClient::kTransportWindow, kMonitorHost, kMonitorPort};
  std::vector<std::u16string> lines;
  log.AddListener(RecordLine, &lines);
  // Declared after the log and the vector, so it is destroyed before them and can still trace
  // while it shuts down.
  TSessionMngr manager(&log, ql::MakeKernelSession);
  manager.ConfigDirs().SetIniPath(Home().WidePath("quillon.ini"));
  manager.ConfigDirs().Load();
  const std::u16string announced = u"Auto-created configuration : Ini=" + Home().WidePath("quillon.ini");
  // Counts whole-line matches and captures by reference, so each call sees the lines recorded up
  // to then.
  const auto announcements = [&] { return std::count(lines.begin(), lines.end(), announced); };

  uint64_t handle = 0;
  ASSERT_EQ(manager.CreateSession(&handle), TE_OK);
  EXPECT_TRUE(ql::DefaultConfigExists(manager.ConfigDirs()));
  EXPECT_EQ(announcements(), 1);
  // The files now exist, so this creation skips both the writing and the message.
  ASSERT_EQ(manager.CreateSession(&handle), TE_OK);
  EXPECT_EQ(announcements(), 1) << "made once";
}

}  // namespace

}  // namespace ql::manager::test
