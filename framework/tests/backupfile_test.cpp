#include "framework/backupfile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "framework/kernelerrors.h"
#include "testing/temphome.h"

namespace ql::framework::test {

namespace {

namespace fs = std::filesystem;
using ql::testing::TempHome;

class BackupFileTest : public ql::testing::TempHomeTest {};

TEST_F(BackupFileTest, CopiesTheFileOverAnOlderBackup) {
  std::string content;
  for (int i = 0; i < 3000; ++i) content += static_cast<char>(i * 7);
  Home().WriteFile("cfg/session.qlc", content);
  Home().WriteFile("cfg/session.bak", std::string(5000, 'o'));
  EXPECT_EQ(BackupFile(Home().WidePath("cfg/session.qlc"), u"bak"), TE_OK);
  EXPECT_EQ(TempHome::ReadFile(Home().Path("cfg/session.bak")), content);
  EXPECT_EQ(TempHome::ReadFile(Home().Path("cfg/session.qlc")), content);

  Home().WriteFile("cfg/empty.qlc", "");
  EXPECT_EQ(BackupFile(Home().WidePath("cfg/empty.qlc"), u"bak"), TE_OK);
  EXPECT_TRUE(fs::exists(Home().Path("cfg/empty.bak")));
  EXPECT_EQ(fs::file_size(Home().Path("cfg/empty.bak")), 0u);
}

TEST_F(BackupFileTest, MissingFileCreatesNothing) {
  EXPECT_EQ(BackupFile(Home().WidePath("cfg/missing.qlc"), u"bak"), TE_FAIL);
  EXPECT_FALSE(fs::exists(Home().Path("cfg/missing.bak")));
  EXPECT_EQ(BackupFile(Home().WidePath("cfg"), u"bak"), TE_FAIL);
}

TEST_F(BackupFileTest, BackupThatCannotBeCreatedFails) {
  Home().WriteFile("cfg/session.qlc", "data");
  fs::create_directories(Home().Path("cfg/session.bak"));
  EXPECT_EQ(BackupFile(Home().WidePath("cfg/session.qlc"), u"bak"), TE_FAIL);
  EXPECT_EQ(TempHome::ReadFile(Home().Path("cfg/session.qlc")), "data");
}

TEST_F(BackupFileTest, FileThatIsItsOwnBackupStaysIntact) {
  Home().WriteFile("cfg/session.bak", "data");
  EXPECT_EQ(BackupFile(Home().WidePath("cfg/session.bak"), u"bak"), TE_OK);
  EXPECT_EQ(TempHome::ReadFile(Home().Path("cfg/session.bak")), "data");

  // The backup name is a link to the file.
  Home().WriteFile("cfg/linked.qlc", "linked data");
  fs::create_symlink(Home().Path("cfg/linked.qlc"), Home().Path("cfg/linked.bak"));
  EXPECT_EQ(BackupFile(Home().WidePath("cfg/linked.qlc"), u"bak"), TE_OK);
  EXPECT_EQ(TempHome::ReadFile(Home().Path("cfg/linked.qlc")), "linked data");
}

}  // namespace

}  // namespace ql::framework::test
