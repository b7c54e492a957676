// Host data and typed keys reach a session without the poll timer: with
// every window timer held, qln4core.so with telnet.dll and termvt.dll shows
// what a real telnetd sends, plain and over TLS, and the host's echo of
// what KbdTextW typed; with wakes switched off the session waits for the
// timer; a paused session leaves the thread's queue quiet while the host's
// data waits, takes the data once it resumes, and sends what is typed
// meanwhile.
#include <dlfcn.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "framework/kernelerrors.h"
#include "kernelhost.h"
#include "platform/messages.h"
#include "terminalhosttest.h"
#include "termvtterminal.h"
#include "testing/heldtimers.h"
#include "testing/scriptedhost.h"
#include "testing/telnetdpeer.h"
#include "testing/wakesoff.h"

namespace ql::telnet::test {
namespace {

using ql::testing::HostStep;
using ql::testing::ScriptedHost;

using ql::testing::HeldTimers;

class WakeTest : public ql::testing::TelnetTerminalTest, public ::testing::WithParamInterface<bool> {
 protected:
  WakeTest() : TelnetTerminalTest(kTermvt) {}
  void TearDown() override {
    // Shutting the sessions down runs on the timer again.
    held_.reset();
    TelnetTerminalTest::TearDown();
  }
  void HoldTimers() { held_.emplace(); }

  std::optional<HeldTimers> held_;
};

TEST_P(WakeTest, HostTextAndTheEchoOfTypedKeysArriveWithTimersHeld) {
  const bool tls = GetParam();
  if (tls && ql::testing::FindProgram("socat").empty()) GTEST_SKIP() << "socat is not installed";
  std::optional<ql::testing::TlsFront> front;
  if (tls) {
    front.emplace(Home(), TelnetdPort());
    ASSERT_TRUE(front->Listening());
  }
  HoldTimers();
  // The session connects by itself in the pass its start wakes.
  const std::string settings = tls ? "SSLEnabled=1\r\nStrictSecurity=1\r\n" : "";
  ASSERT_NO_FATAL_FAILURE(Start(tls ? front->Port() : TelnetdPort(), settings));
  ASSERT_TRUE(kernel::test::PumpUntil([&] { return ConnectState() == 1; }));
  ASSERT_TRUE(ScreenShows(u"READY")) << Screen();

  // The host's terminal echoes each character; nothing else brings it back.
  Type(u"wake");
  EXPECT_TRUE(ScreenShows(u"wake")) << Screen();
  Type(u" up\r");
  EXPECT_TRUE(ScreenShows(u"GOT=wake up")) << Screen();
  EXPECT_TRUE(ScreenShows(u"SIZE=24 80")) << Screen();

  // A connected session with nothing to do is left to the timer.
  EXPECT_TRUE(kernel::test::PumpUntilQuiet()) << "the idle session keeps the queue busy";
}

TEST_F(WakeTest, SwitchedOffTheSessionWaitsForTheTimer) {
  const ql::testing::WakesSwitchedOff off;
  ASSERT_NO_FATAL_FAILURE(Start(TelnetdPort(), ""));
  ASSERT_TRUE(kernel::test::PumpUntil([&] { return ConnectState() == 1; }));
  ASSERT_TRUE(ScreenShows(u"READY")) << Screen();

  // Typed keys and the host's echo wait for the next tick.
  HoldTimers();
  Type(u"tick");
  ASSERT_TRUE(kernel::test::PumpUntilQuiet());
  EXPECT_FALSE(Shows(session_, u"tick")) << Screen();
  held_.reset();
  EXPECT_TRUE(ScreenShows(u"tick")) << Screen();
}

INSTANTIATE_TEST_SUITE_P(Transports, WakeTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Tls" : "Plain"; });

// A host that floods once it is told to, with lines of 80 bytes; the last
// one says "LAST".
class FloodingHost {
 public:
  explicit FloodingHost(uint64_t bytes) : lines_(bytes / 80) {}
  HostStep::Source Source() {
    return [this](std::string& piece) {
      piece.clear();
      while (next_ < lines_ && piece.size() < 64 * 1024) {
        const bool last = ++next_ == lines_;
        piece += (last ? "LAST" + std::string(74, '.') : std::string(78, 'x')) + "\r\n";
      }
      return !piece.empty();
    };
  }
  uint64_t Bytes() const { return lines_ * 80; }

 private:
  uint64_t lines_;
  uint64_t next_ = 0;
};

class PausedSessionTest : public ql::testing::TerminalSessionTest {
 protected:
  PausedSessionTest() : TerminalSessionTest(kTermvt) {}
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(TerminalSessionTest::SetUp());
    setPause_ = reinterpret_cast<decltype(setPause_)>(dlsym(api.Library(), "SetPause"));
    ASSERT_NE(setPause_, nullptr);
  }
  void TearDown() override {
    held_.reset();
    TerminalSessionTest::TearDown();
  }

  // With the poll timer held, a session connected to the host, which has
  // shown READY; 0 when that fails.
  uint64_t StartReadySession(const ScriptedHost& host) {
    held_.emplace();
    WriteConfig("paused", host.Port(), "");
    const uint64_t session = StartSession("paused");
    if (session == 0) return 0;
    EXPECT_TRUE(kernel::test::PumpUntil([&] { return ConnectState(session) == 1; }));
    EXPECT_TRUE(ScreenShows(session, u"READY")) << Screen(session);
    return session;
  }

  std::optional<HeldTimers> held_;
  decltype(&::SetPause) setPause_ = nullptr;
};

// More than the telnet module's and the TCP client's receive queues hold
// together (64 KiB each), so that the rest waits in the socket.
constexpr uint64_t kWaitingBeyondTheQueues = 1024 * 1024;

TEST_F(PausedSessionTest, LeavesTheQueueQuietWhileDataWaitsAndTakesItOnceResumed) {
  FloodingHost flood(4 * kWaitingBeyondTheQueues);
  ScriptedHost host({HostStep::Send("READY\r\n"), HostStep::Expect("GO"), HostStep::SendFrom(flood.Source())});
  ASSERT_TRUE(host.Started());
  const uint64_t session = StartReadySession(host);
  ASSERT_NE(session, 0u);
  ASSERT_FALSE(HasFailure());

  // The session pauses once the flood has begun.
  Type(session, u"GO\r");
  ASSERT_TRUE(kernel::test::PumpUntil([&] { return host.BytesSent() > 7; }));
  ASSERT_EQ(setPause_(session, 1), TE_OK);
  const uint64_t sentBeforePause = host.BytesSent();
  const std::string pausedScreen = Screen(session);
  // Paused, the session takes no host data: once its queues are full, the
  // host's data waits in the socket, and nothing is left to wake the
  // thread for.
  ASSERT_TRUE(kernel::test::PumpUntilQuiet(
      [&] { return host.BytesSent() >= sentBeforePause + kWaitingBeyondTheQueues; }))
      << "sent " << host.BytesSent();
  EXPECT_EQ(Screen(session), pausedScreen);
  EXPECT_LT(host.BytesSent(), flood.Bytes()) << "the paused session took the whole flood";

  ASSERT_EQ(setPause_(session, 0), TE_OK);
  EXPECT_TRUE(ScreenShows(session, u"LAST")) << Screen(session);
  EXPECT_TRUE(host.WaitDone()) << host.Transcript();
}

// Keys typed while the session is paused go to the host at once: the pause
// holds back the host's data, not what the user types.
TEST_F(PausedSessionTest, TypedKeysReachTheHostWhilePaused) {
  const std::string ready = "READY\r\n";
  const std::string answer = "GOT IT\r\n";
  ScriptedHost host({HostStep::Send(ready), HostStep::Expect("TYPED\r"), HostStep::Send(answer)});
  ASSERT_TRUE(host.Started());
  const uint64_t session = StartReadySession(host);
  ASSERT_NE(session, 0u);
  ASSERT_FALSE(HasFailure());

  ASSERT_EQ(setPause_(session, 1), TE_OK);
  Type(session, u"TYPED\r");
  EXPECT_TRUE(kernel::test::PumpUntil([&] { return host.BytesSent() >= ready.size() + answer.size(); }))
      << host.Transcript();
  EXPECT_FALSE(Shows(session, u"GOT IT")) << "the paused session took host data";
  ASSERT_EQ(setPause_(session, 0), TE_OK);
  EXPECT_TRUE(ScreenShows(session, u"GOT IT")) << Screen(session);
  EXPECT_TRUE(host.WaitDone()) << host.Transcript();
}

}  // namespace
}  // namespace ql::telnet::test
