// Where a local file goes: the transfer folder and its alias, and the local
// file-exists policy of a download.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "recordingmonitor.h"
#include "text/utf16.h"
#include "transferfixture.h"
#include "xfer/sessionprotocol.h"

namespace ql::xfer::test {
namespace {

using LocalPathTest = TransferTest;

TEST_F(LocalPathTest, NamesMoveIntoTheTransferFolder) {
  const std::string in = Home().Path("in");
  struct Case {
    const char* name;
    std::u16string transferDir;
    std::u16string alias;
    std::string expected;
  };
  const Case cases[] = {
      {"a.txt", u"", u"", "a.txt"},
      {"a.txt", ql::Utf8ToUtf16(in), u"", in + "/a.txt"},
      {"/Alias/Dir/b.txt", ql::Utf8ToUtf16(in), u"/alias/dir", in + "/b.txt"},
      {"/other/c.txt", ql::Utf8ToUtf16(in), u"/alias/dir", "/other/c.txt"},
      {"/alias/dir/d.txt", u"", u"/alias/dir", "/alias/dir/d.txt"},
  };
  for (const Case& c : cases) {
    Session().properties.transferDir = c.transferDir;
    Session().properties.transferDirAlias = c.alias;
    std::u16string name = ql::Utf8ToUtf16(c.name);
    Session().ResolveLocalPath(name);
    EXPECT_EQ(ql::Utf16ToUtf8(name), c.expected) << c.name;
  }
  struct stat info{};
  ASSERT_EQ(::stat(in.c_str(), &info), 0);
  EXPECT_TRUE(S_ISDIR(info.st_mode));
  EXPECT_EQ(info.st_mode & 0777, 0700u);
}

class LocalPolicyTest : public TransferTest {
 protected:
  void SetUp() override {
    TransferTest::SetUp();
    protocol_ = Session().NewProtocol();
    protocol_->AddMonitor(&monitor);
  }
  void TearDown() override {
    protocol_->RemoveMonitor(&monitor);
    protocol_.reset();
    TransferTest::TearDown();
  }
  SessionProtocol& Protocol() { return *protocol_; }
  std::u16string Log() const {
    std::u16string all;
    for (const std::u16string& line : monitor.lines) all += line + u"|";
    return all;
  }

  RecordingMonitor monitor;

 private:
  std::unique_ptr<SessionProtocol> protocol_;
};

TEST_F(LocalPolicyTest, EachPolicyOnAnExistingTarget) {
  struct Case {
    int32_t policy;
    std::vector<std::string> present;  // besides the target itself
    bool expected;
    std::string name;  // the name afterwards, relative to the home
    std::u16string logged;
    std::string oldFileAt;  // where the old content is afterwards
  };
  const Case cases[] = {
      {0, {"t.txt.1"}, true, "t.txt.2",
       u"File \"%t\" already exists.\nSetting new filename to \"%t.2\"|", "t.txt"},
      {1, {}, false, "t.txt", u"File with name \"%t\" already exists - cannot transfer!\n|", "t.txt"},
      {2, {}, true, "t.txt", u"Deleting existing file \"%t\": OK|", "t.txt"},
      {3, {"t.txt.1"}, true, "t.txt", u"Renaming existing file \"%t\" to \"%t.2\": OK|", "t.txt.2"},
      {7, {}, true, "t.txt", u"", "t.txt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.policy);
    std::filesystem::remove_all(Home().Path("p"));
    const std::string target = Home().WriteFile("p/t.txt", "old");
    for (const std::string& other : c.present) Home().WriteFile("p/" + other, "other");
    monitor.lines.clear();
    std::u16string name = ql::Utf8ToUtf16(target);
    EXPECT_EQ(Protocol().CheckLocalExists(name, c.policy), c.expected);
    EXPECT_EQ(ql::Utf16ToUtf8(name), Home().Path("p/" + c.name));
    std::u16string logged = c.logged;
    for (size_t at; (at = logged.find(u"%t")) != std::u16string::npos;) logged.replace(at, 2, ql::Utf8ToUtf16(target));
    EXPECT_EQ(Log(), logged);
    EXPECT_EQ(ql::testing::TempHome::ReadFile(Home().Path("p/" + c.oldFileAt)), "old");
    EXPECT_EQ(Protocol().ReplaceTarget(), c.policy == 2);
  }
}

TEST_F(LocalPolicyTest, TargetsThatCannotBeWritten) {
  // /proc/self takes no new files, whoever asks.
  std::u16string missing = u"/proc/self/no-such-file";
  EXPECT_FALSE(Protocol().CheckLocalExists(missing, 0));
  EXPECT_EQ(Log(), u"Cannot create file \"/proc/self/no-such-file\": FAILED|");

  monitor.lines.clear();
  std::u16string inMissingFolder = Home().WidePath("none/t.txt");
  EXPECT_FALSE(Protocol().CheckLocalExists(inMissingFolder, 2));
  EXPECT_NE(Log().find(u"Cannot create file"), std::u16string::npos);

  // An existing file in a folder that takes no new file: the old file
  // cannot be replaced, nor moved aside.
  for (int32_t policy : {2, 3}) {
    monitor.lines.clear();
    std::u16string status = u"/proc/self/status";
    EXPECT_FALSE(Protocol().CheckLocalExists(status, policy)) << policy;
    EXPECT_NE(Log().find(u"FAILED"), std::u16string::npos) << policy;
  }

  monitor.lines.clear();
  std::u16string fresh = Home().WidePath("fresh.txt");
  EXPECT_TRUE(Protocol().CheckLocalExists(fresh, 1));
  EXPECT_EQ(Log(), u"");
  EXPECT_FALSE(std::filesystem::exists(Home().Path("fresh.txt")));
}

TEST_F(LocalPolicyTest, FreeNameSearchIsBounded) {
  const std::string target = Home().WriteFile("b/t", "old");
  for (int n = 1; n <= SessionProtocol::kMaxFreeNameCandidates; ++n) {
    std::ofstream(Home().Path("b/t." + std::to_string(n)));
  }
  std::u16string name = ql::Utf8ToUtf16(target);
  EXPECT_FALSE(Protocol().CheckLocalExists(name, 0));
  EXPECT_EQ(name, ql::Utf8ToUtf16(target));
  EXPECT_FALSE(Protocol().CancelRequested());
}

}  // namespace
}  // namespace ql::xfer::test
