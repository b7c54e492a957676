#include "manager/sessionmanager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <new>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "api/monitor.h"
#include "framework/kernelerrors.h"
#include "framework/monitorclient.h"
#include "manager/kernelstate.h"
#include "platform/messages.h"
#include "platform/ticks.h"
#include "runtime/preinitialise.h"
#include "testing/heldtimers.h"
#include "testing/temphome.h"

namespace ql::manager::test {

namespace {

// A session whose polls are counted and that asks for a given number of
// extra passes.
class CountingSession : public TSession {
 public:
  using TSession::TSession;

  bool Poll() override {
    ++polls;
    TSession::Poll();
    if (during) during();
    moreWork_ = extraPasses > 0;
    if (extraPasses > 0) --extraPasses;
    // As the session's own poll leaves it after taking host data that came
    // alone: the passes after it wanted, no work for one at once.
    if (std::exchange(dataAlone, false)) extraPasses_ = 3;
    return WantsAnotherPass();
  }
  void SetPumping(bool on) { pumpingMessages_ = on; }

  int polls = 0;
  int extraPasses = 0;
  bool dataAlone = false;
  std::function<void()> during;
};

class SessionManagerTest : public ql::testing::TempHomeTest {
 protected:
  void SetUp() override {
    TempHomeTest::SetUp();
    manager = std::make_unique<TSessionMngr>(&log, [this](TConfigDirs* dirs) { return Make(dirs); });
    // As the kernel's initialisation leaves them: the first session makes
    // the user's default configuration there.
    manager->ConfigDirs().SetIniPath(Home().WidePath("quillon.ini"));
    manager->ConfigDirs().Load();
  }
  void TearDown() override {
    manager.reset();
    TempHomeTest::TearDown();
  }

  std::unique_ptr<TSession> Make(TConfigDirs* dirs) {
    if (makeFails) throw std::bad_alloc();
    return std::make_unique<CountingSession>(dirs);
  }

  uint64_t Create() {
    uint64_t handle = 0;
    EXPECT_EQ(manager->CreateSession(&handle), TE_OK);
    return handle;
  }
  CountingSession& Session(uint64_t handle) { return *static_cast<CountingSession*>(manager->FindSession(handle)); }

  TDebugLog log{TMonitorClient::kTransportWindow, kMonitorHost, kMonitorPort};
  std::unique_ptr<TSessionMngr> manager;
  bool makeFails = false;
};

TEST_F(SessionManagerTest, RepeatPassesPollOnlyTheSessionsThatWantThem) {
  const uint64_t first = Create();
  const uint64_t second = Create();
  Session(first).SessionStart(nullptr);
  Session(second).SessionStart(nullptr);
  Session(second).extraPasses = 3;

  manager->PollSessions();
  EXPECT_EQ(Session(first).polls, 1);
  EXPECT_EQ(Session(second).polls, 4);

  manager->PollSessions();
  EXPECT_EQ(Session(first).polls, 2) << "polled again at the next round";
  EXPECT_EQ(Session(second).polls, 5);
}

TEST_F(SessionManagerTest, NewAndClosedSessionsAreNotPolled) {
  const uint64_t fresh = Create();
  const uint64_t closed = Create();
  Session(closed).SessionStart(nullptr);
  Session(closed).SessionShutdown();
  manager->PollSessions();
  EXPECT_EQ(Session(fresh).polls, 0);
  EXPECT_EQ(Session(closed).polls, 0);
  EXPECT_EQ(manager->GetSessionCount(), 2u) << "neither was destroyed";
}

TEST_F(SessionManagerTest, PollTimerPollsOnTheThreadThatMadeTheManager) {
  const uint64_t handle = Create();
  Session(handle).SessionStart(nullptr);
  EXPECT_EQ(Session(handle).polls, 0) << "no poll before the first tick";
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (Session(handle).polls < 2 && std::chrono::steady_clock::now() < giveUp) ql::PumpMessages(10);
  EXPECT_GE(Session(handle).polls, 2) << "the timer starts again after each pass";
}

// A session that keeps receiving does not keep the host's thread: the pass
// ends once its slice is used up, and the next one is queued at once, not
// left to the next tick of the timer. Each pump of the queue then runs one
// such pass, in which every session takes its turn.
TEST_F(SessionManagerTest, APassEndsAfterItsSliceAndTheNextIsQueuedAtOnce) {
  const uint64_t busy = Create();
  const uint64_t quiet = Create();
  Session(busy).SessionStart(nullptr);
  Session(quiet).SessionStart(nullptr);
  Session(busy).extraPasses = 1000;
  // Each poll of the busy session takes 10 ms of the tick count.
  int64_t offset = ql::TickOffset();
  Session(busy).during = [&] { ql::SetTickOffset(offset += 10); };
  const int passesPerSlice = static_cast<int>(TSessionMngr::kPassSliceMs / 10);

  manager->PollOnTimer();
  EXPECT_EQ(Session(busy).polls, passesPerSlice);
  EXPECT_EQ(Session(quiet).polls, 1);
  for (int pump = 2; pump <= 5; ++pump) {
    EXPECT_TRUE(ql::PumpMessages(0));
    EXPECT_EQ(Session(busy).polls, pump * passesPerSlice) << "one pass per pump";
    EXPECT_EQ(Session(quiet).polls, pump) << "the other session's turn comes in every pass";
  }
  // Once no session wants more, the timer takes over again.
  Session(busy).extraPasses = 0;
  EXPECT_TRUE(ql::PumpMessages(0));
  const int polls = Session(busy).polls;
  EXPECT_TRUE(ql::PumpMessages(0));
  EXPECT_EQ(Session(busy).polls, polls) << "nothing queued: the next pass waits for the timer";
  ql::SetTickOffset(0);
}

TEST_F(SessionManagerTest, NestedTickStartsNoSecondPass) {
  const uint64_t handle = Create();
  CountingSession& session = Session(handle);
  session.SessionStart(nullptr);
  session.during = [&] {
    if (session.polls == 1) manager->PollOnTimer();
  };
  manager->PollOnTimer();
  EXPECT_EQ(session.polls, 1);
}

// The wake runs a pass at once, on the manager's thread, without the
// timer; wakes posted before it runs are one pass.
TEST_F(SessionManagerTest, WakesRunOnePassAtOnceWithoutTheTimer) {
  const ql::testing::HeldTimers held;
  const uint64_t handle = Create();
  CountingSession& session = Session(handle);
  session.SessionStart(nullptr);
  EXPECT_TRUE(ql::PumpMessages(0));
  EXPECT_EQ(session.polls, 0);
  manager->Wake();
  manager->Wake();
  std::thread([this] { manager->Wake(); }).join();
  EXPECT_TRUE(ql::PumpMessages(0));
  EXPECT_EQ(session.polls, 1);
  EXPECT_TRUE(ql::PumpMessages(0));
  EXPECT_EQ(session.polls, 1) << "nothing was left waiting";
}

// A wake that arrives while a pass runs, in a message loop nested in it,
// starts no second pass inside it; one pass follows it.
TEST_F(SessionManagerTest, AWakeInsideAPassIsAnsweredByOnePassAfterIt) {
  const ql::testing::HeldTimers held;
  const uint64_t handle = Create();
  CountingSession& session = Session(handle);
  session.SessionStart(nullptr);
  session.during = [&] {
    if (session.polls != 1) return;
    manager->Wake();
    ql::PumpMessages(0);
    manager->Wake();
    ql::PumpMessages(0);
  };
  manager->Wake();
  EXPECT_TRUE(ql::PumpMessages(0));
  EXPECT_EQ(session.polls, 1);
  EXPECT_TRUE(ql::PumpMessages(0));
  EXPECT_EQ(session.polls, 2);
  EXPECT_TRUE(ql::PumpMessages(0));
  EXPECT_EQ(session.polls, 2);
}

// The passes that follow host data that came alone (a typed character's
// echo) do not run inside the pass that took it, which ends at once so
// that the host program has the screen the data made: each comes in a pass
// of its own, queued without the timer.
TEST_F(SessionManagerTest, PassesAfterDataThatCameAloneAreQueuedBehindThePass) {
  const ql::testing::HeldTimers held;
  const uint64_t handle = Create();
  CountingSession& session = Session(handle);
  session.SessionStart(nullptr);
  session.dataAlone = true;
  manager->Wake();
  EXPECT_TRUE(ql::PumpMessages(0));
  EXPECT_EQ(session.polls, 1) << "the pass that took the data ends with it";
  for (int pass = 2; pass <= 4; ++pass) {
    EXPECT_TRUE(ql::PumpMessages(0));
    EXPECT_EQ(session.polls, pass) << "one queued pass per pump";
  }
  EXPECT_TRUE(ql::PumpMessages(0));
  EXPECT_EQ(session.polls, 4) << "three passes follow the data, then the timer takes over";
}

// A tick answers a wake that waits beside it.
TEST_F(SessionManagerTest, ATickAnswersTheWakeThatWaits) {
  const uint64_t handle = Create();
  CountingSession& session = Session(handle);
  session.SessionStart(nullptr);
  manager->Wake();
  manager->PollOnTimer();
  EXPECT_EQ(session.polls, 1);
  EXPECT_TRUE(ql::PumpMessages(0));
  EXPECT_EQ(session.polls, 1);
}

TEST_F(SessionManagerTest, DestroyedSessionsAreFreedOnceClosedAndIdle) {
  const uint64_t running = Create();
  const uint64_t pumping = Create();
  const uint64_t kept = Create();
  Session(running).SessionStart(nullptr);
  Session(pumping).SessionStart(nullptr);
  Session(pumping).SetPumping(true);

  EXPECT_EQ(manager->DestroySession(running), TE_OK);
  EXPECT_EQ(manager->DestroySession(pumping), TE_OK);
  EXPECT_EQ(manager->DestroySession(running), TE_OK) << "twice while listed";
  EXPECT_EQ(manager->GetSessionCount(), 3u);

  manager->DeleteClosedSessions();
  EXPECT_FALSE(manager->HasSession(running));
  ASSERT_TRUE(manager->HasSession(pumping)) << "its shutdown waits while it pumps messages";
  EXPECT_EQ(Session(pumping).State(), ql::kSessionClosing);
  EXPECT_TRUE(manager->HasSession(kept));
  EXPECT_EQ(manager->DestroySession(running), TE_INVALID_HANDLE);

  Session(pumping).SetPumping(false);
  manager->PollSessions();
  EXPECT_FALSE(manager->HasSession(pumping)) << "closed and freed by the pass";
  EXPECT_EQ(manager->GetSessionCount(), 1u);
}

TEST_F(SessionManagerTest, NeverStartedSessionIsClosedByTheNextPass) {
  const uint64_t handle = Create();
  EXPECT_EQ(manager->DestroySession(handle), TE_OK);
  EXPECT_EQ(Session(handle).State(), ql::kSessionClosing);
  manager->DeleteClosedSessions();
  EXPECT_TRUE(manager->HasSession(handle));
  manager->PollSessions();
  EXPECT_FALSE(manager->HasSession(handle));
}

TEST_F(SessionManagerTest, NothingIsFreedWhileAPassRuns) {
  const uint64_t closedEarlier = Create();
  Session(closedEarlier).SessionStart(nullptr);
  manager->DestroySession(closedEarlier);
  const uint64_t polled = Create();
  CountingSession& session = Session(polled);
  session.SessionStart(nullptr);
  bool stillListed = false;
  session.during = [&] {
    manager->DeleteClosedSessions();
    stillListed = manager->HasSession(closedEarlier);
    EXPECT_FALSE(manager->IsReleasable());
  };
  manager->PollSessions();
  EXPECT_TRUE(stillListed);
  EXPECT_FALSE(manager->HasSession(closedEarlier)) << "freed at the end of the pass";
}

TEST_F(SessionManagerTest, ReleasableOnceEverySessionIsDestroyed) {
  EXPECT_TRUE(manager->IsReleasable());
  const uint64_t first = Create();
  const uint64_t second = Create();
  EXPECT_FALSE(manager->IsReleasable());
  manager->DestroySession(first);
  EXPECT_FALSE(manager->IsReleasable());
  manager->DestroySession(second);
  EXPECT_TRUE(manager->IsReleasable()) << "closed or not";
  Session(second).SetPumping(true);
  EXPECT_FALSE(manager->IsReleasable());
  Session(second).SetPumping(false);
}

TEST_F(SessionManagerTest, FailedCreations) {
  uint64_t handle = 99;
  EXPECT_EQ(manager->CreateSession(nullptr), TE_NULLPOINTERACCESS);
  makeFails = true;
  EXPECT_EQ(manager->CreateSession(&handle), TE_MEMORY_ALLOC_FAIL);
  EXPECT_EQ(manager->GetSessionCount(), 0u);
}

// A session that fails its set-up, with or without saying why.
class FailingSession : public TSession {
 public:
  FailingSession(TConfigDirs* dirs, int32_t code) : TSession(dirs), code_(code) {}
  int32_t Initialise() override {
    TSession::Initialise();
    if (code_ != TE_OK) ErrorList().Add(code_, u"cannot");
    Fail();
    return 0;
  }

 private:
  int32_t code_;
};

TEST(SessionManagerFailures, FailedSessionIsNotListed) {
  ql::testing::TempHome home;
  TDebugLog log{TMonitorClient::kTransportWindow, kMonitorHost, kMonitorPort};
  for (const int32_t code : {TE_CONFIG_FILE_ERROR, TE_OK}) {
    TSessionMngr manager(&log, [code](TConfigDirs* dirs) { return std::make_unique<FailingSession>(dirs, code); });
    manager.ConfigDirs().SetIniPath(home.WidePath("quillon.ini"));
    manager.ConfigDirs().Load();
    uint64_t handle = 99;
    EXPECT_EQ(manager.CreateSession(&handle), code == TE_OK ? TE_FAIL : code);
    EXPECT_EQ(handle, 0u);
    EXPECT_EQ(manager.GetSessionCount(), 0u);
  }
}

TEST_F(SessionManagerTest, LabelsAndLookups) {
  EXPECT_EQ(TSessionMngr::FormatHandleText(0x12AB), u"000012ab");
  EXPECT_EQ(TSessionMngr::FormatHandleText(0x1234567890ABCDEFull), u"90abcdef");
  const uint64_t handle = Create();
  EXPECT_EQ(manager->LocateSession(TSessionMngr::FormatHandleText(handle)), manager->FindSession(handle));
  EXPECT_EQ(manager->LocateSession(u"zzzzzzzz"), nullptr);
  EXPECT_EQ(manager->FindSession(handle + 1), nullptr);
}

TEST_F(SessionManagerTest, ConfigDirectoryFromAPath) {
  struct Case {
    std::u16string path;
    std::u16string directory;
  };
  const Case cases[] = {
      {u"/opt/quillon/bin/qln4core.so", u"/opt/quillon/bin/"},
      {u"C:\\Program Files\\Quillon\\qln4gui.dll", u"C:/Program Files/Quillon/"},
      {u"/opt/dir/", u"/opt/dir/"},
      {u"name", u""},
  };
  for (const Case& c : cases) {
    manager->SetConfigDir(1, c.path);
    EXPECT_EQ(manager->ConfigDirs().Directory(1), c.directory);
  }
}

TEST(KernelState, SessionManagerIsMadeOnce) {
  ql::testing::TempHome home;
  const auto factory = [](TConfigDirs* dirs) { return std::make_unique<TSession>(dirs); };
  ASSERT_EQ(ql::SessionManager(), nullptr);
  EXPECT_EQ(ql::CreateSessionManager(factory), TE_OK);
  TSessionMngr* made = ql::SessionManager();
  ASSERT_NE(made, nullptr);
  EXPECT_TRUE(ql::OnKernelThread());
  EXPECT_EQ(ql::CreateSessionManager(factory), TE_ALREADYINITIALISED);
  EXPECT_EQ(ql::SessionManager(), made) << "nothing changed";
  ql::ReleaseSessionManager();
  EXPECT_EQ(ql::SessionManager(), nullptr);
  EXPECT_FALSE(ql::SessionManagerReleasing());
}

TEST(KernelState, PreInitialiseRecordAndLastError) {
  ql::SetPreInitialiseRecord({8, 1});
  EXPECT_EQ(ql::GetPreInitialiseRecord().HostFlags, 1);
  ql::RememberLastError(402, u"/x/default.qlc");
  const ql::KernelError error = ql::LastKernelError();
  EXPECT_EQ(error.code, 402);
  EXPECT_EQ(error.text, u"/x/default.qlc");
}

}  // namespace

}  // namespace ql::manager::test
