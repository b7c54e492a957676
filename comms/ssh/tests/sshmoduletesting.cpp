/*
 * Drives the ssh module through its Cm exports on the test's own thread. SetUp opens the session,
 * UseServer fills in its settings, and Connect and Type then wait by way of Pump, which does the
 * polling and gathers what it reads in received_. Nothing here empties that buffer, so searches
 * have to mind where they start.
 */
#include "sshmoduletesting.h"

#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "commsbase/cmexports.h"
#include "commsbase/moduleglobals.h"
#include "framework/kernelerrors.h"
#include "text/utf16.h"

namespace sshtest {

namespace {

using WallClock = std::chrono::steady_clock;

// The prompt of the server account's shell.
constexpr char kPrompt[] = "$ ";

}  // namespace

void SshModuleTest::SetUp() {
  TempHomeTest::SetUp();
  ql::SetMessageBoxes(true);
  // The text outlives a single test, so what an earlier one left is cleared.
  ql::LastConnectErrorText().clear();
  kernel_.configFile = Home().WidePath("session.qlc");
  kernel_.iniFile = Home().WidePath("quillon.ini");
  // A VT420 emulation beside the module.
  kernel_.terminalTypes[0] = u"vt420";
  ASSERT_EQ(CmInitialise(), TE_OK);
  ASSERT_EQ(CmOpen(kernel_.Session(), ql::testing::FakeCommsKernel::Module(), &handle_), TE_OK);
  ASSERT_NE(handle_, nullptr);
}

void SshModuleTest::TearDown() {
  // TearDown also runs after a failed assertion in SetUp, when the handle may still be null.
  if (handle_) CmClose(handle_);
  CmFinalise();
  TempHomeTest::TearDown();
}

std::unique_ptr<ql::testing::SshdServer> SshModuleTest::StartServer(const ql::testing::SshdSettings& settings) {
  auto server = std::make_unique<ql::testing::SshdServer>(settings);
  // ASSERT_TRUE cannot be used in a function that returns a value, so after a failure the caller
  // still receives the server object.
  EXPECT_TRUE(server->Started()) << "sshd did not start";
  return server;
}

void SshModuleTest::UseServer(const ql::testing::SshdServer& server) {
  Properties().Host = u"127.0.0.1";
  Properties().Port = server.Port();
  Properties().Username = ql::Utf8ToUtf16(server.UserName());
  Properties().Password = ql::Utf8ToUtf16(server.Password());
}

bool SshModuleTest::Pump(const std::function<bool()>& done) {
  const auto giveUp = WallClock::now() + std::chrono::seconds(60);
  // The condition is tested before the clock, so one that already holds succeeds without a poll.
  while (!done()) {
    if (WallClock::now() > giveUp) return false;
    CmPoll(handle_, 0, 0, 0);
    char buffer[4096];
    // Reset each round, so a read that leaves it alone appends nothing.
    uint64_t count = 0;
    lastRead_ = CmReadBlock(handle_, buffer, sizeof buffer, &count);
    received_.append(buffer, count);
    // Sleeps only when nothing came, so a long output drains at up to 4096 bytes a round without
    // delay.
    if (count == 0) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

bool SshModuleTest::Connect() {
  if (CmConnect(handle_, 0, 0, 0) != TE_OK) return false;
  // The result is not needed: after a timeout the state is still 2, and the test for 1 below
  // fails.
  Pump([&] { return LastState() != 2; });
  // Lines typed before the shell prompts may be lost to its start-up.
  return LastState() == 1 && Pump([&] { return received_.find(kPrompt) != std::string::npos; });
}

bool SshModuleTest::Type(const std::string& line, const std::string& expected) {
  // Taken before the write, so older output cannot match. An echo of the typed line can, so expect
  // text the line lacks: for "echo A$((6*7))B", wait for "A42B".
  const size_t from = received_.size();
  const std::string typed = line + "\n";
  uint64_t written = 0;
  if (CmWriteBlock(handle_, typed.data(), typed.size(), &written) != TE_OK || written != typed.size()) return false;
  return Pump([&] { return received_.find(expected, from) != std::string::npos; });
}

std::string SshModuleTest::KnownHosts() const {
  return ql::testing::TempHome::ReadFile(Home().Path("known_hosts2"));
}

}  // namespace sshtest
