// The sshd fixture's accounts among test processes that run side by side:
// one in use is never taken for abandoned, not even by a process in another
// pid namespace that cannot see its owner; one whose test died goes with the
// next fixture.
#include "testing/sshdserver.h"

#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "testing/childprocess.h"
#include "testing/inetdspawner.h"

namespace ql::testing {
namespace {

bool AccountExists(const std::string& name) { return getpwnam(name.c_str()) != nullptr; }

class SshdAccountTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (geteuid() != 0) GTEST_SKIP() << "the fixture makes accounts only when the test runs as root";
  }
};

TEST_F(SshdAccountTest, AnAccountInUseOutlivesTheCleanUpOfAProcessInAnotherPidNamespace) {
  const SshdServer server;
  ASSERT_TRUE(server.Started());
  ChildProcess peer(FindProgram("unshare"), {"--pid", "--fork", "--kill-child", QL_SSHD_ACCOUNT_PEER, "end"});
  const auto peerAccount = peer.ReadLine();
  const auto status = peer.WaitForExit(60000);
  if (!peerAccount || peerAccount->empty())
    GTEST_SKIP() << "no pid namespace for the other process here (unshare: " << (status ? *status : -1) << ")";
  ASSERT_TRUE(status && WIFEXITED(*status) && WEXITSTATUS(*status) == 0);
  EXPECT_NE(*peerAccount, server.UserName());
  EXPECT_TRUE(AccountExists(server.UserName()));
  EXPECT_FALSE(AccountExists(*peerAccount)) << "the other process removes its own account";
}

TEST_F(SshdAccountTest, TheAccountOfATestThatDiedGoesWithTheNextFixture) {
  ChildProcess peer(QL_SSHD_ACCOUNT_PEER, {"abandon"});
  const auto abandoned = peer.ReadLine();
  ASSERT_TRUE(abandoned && !abandoned->empty());
  ASSERT_TRUE(peer.WaitForExit(60000));
  const passwd* account = getpwnam(abandoned->c_str());
  ASSERT_NE(account, nullptr);
  const std::string home = account->pw_dir;
  const SshdServer next;
  ASSERT_TRUE(next.Started());
  EXPECT_FALSE(AccountExists(*abandoned));
  EXPECT_FALSE(std::filesystem::exists(home));
}

}  // namespace
}  // namespace ql::testing
