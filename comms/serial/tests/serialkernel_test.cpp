// serial.dll and termvt.dll in a session of qln4core.so, driven as a host
// program drives the kernel, on a pseudo-terminal whose far end socat
// links to a shell: the shell's prompt reaches the screen, text typed with
// KbdTextW reaches the shell, its echo and its answer come back, also with
// every window timer held (the line's descriptor wakes the poll), and the
// shell's exit ends the connection.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "framework/kernelerrors.h"
#include "kernelhost.h"
#include "terminalhosttest.h"
#include "testing/childprocess.h"
#include "testing/heldtimers.h"
#include "testing/inetdspawner.h"
#include "text/utf16.h"

namespace ql::serial::test {

namespace {

using kernel::test::PumpUntil;

class SerialKernelTest : public testing::TerminalSessionTest {
 protected:
  SerialKernelTest() : TerminalSessionTest({"termvt.dll", "DEC VT series", "vt420"}) {}

  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(TerminalSessionTest::SetUp());
    const std::string socat = testing::FindProgram("socat");
    if (socat.empty()) GTEST_SKIP() << "socat is not installed";
    link_ = Home().Path("ttyhost");
    // The shell's prompt, whoever runs the test.
    Home().SetVariable("PS1", "$ ");
    shell_ = std::make_unique<testing::ChildProcess>(
        socat, std::vector<std::string>{"PTY,link=" + link_ + ",raw,echo=0", "EXEC:/bin/sh -i,pty,setsid,ctty,stderr"});
    ASSERT_TRUE(shell_->Started());
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!std::filesystem::exists(link_)) {
      ASSERT_LT(std::chrono::steady_clock::now(), giveUp) << "socat made no line";
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    Home().WriteFile(configHome_ + "/Corvane/Quillon4/serialvt.qlc",
                     "[Session]\r\nCommunications=serial.dll\r\nEmulation=termvt.dll\r\n"
                     "[Serial]\r\nComPort=" +
                         link_ + "\r\nBaudrate=9\r\n");
  }
  void TearDown() override {
    TerminalSessionTest::TearDown();
    shell_.reset();
  }

  // The screen's rows joined by line feeds, a line feed in front.
  std::u16string Lines(uint64_t session) { return u"\n" + ql::Utf8ToUtf16(Screen(session)); }
  bool ShellPrompts(uint64_t session) {
    return PumpUntil([&] { return Lines(session).find(u"\n$") != std::u16string::npos; });
  }
  // Types a line and waits for its echo and the shell's answer on a row of
  // its own.
  void TypeAndSeeAnswer(uint64_t session) {
    const std::u16string typed = u"echo Q$((6*7))";
    Type(session, typed);
    EXPECT_TRUE(PumpUntil([&] { return Lines(session).find(typed) != std::u16string::npos; }))
        << "the echo of the typed text\n"
        << Screen(session);
    Type(session, u"Z\r");
    EXPECT_TRUE(PumpUntil([&] { return Lines(session).find(u"\nQ42Z\n") != std::u16string::npos; }))
        << Screen(session);
  }

  std::string link_;
  std::unique_ptr<testing::ChildProcess> shell_;
};

TEST_F(SerialKernelTest, TypedTextReachesTheShellAndItsAnswerTheScreen) {
  const uint64_t session = StartSession("serialvt");
  ASSERT_NE(session, 0u);
  EXPECT_TRUE(PumpUntil([&] { return ConnectState(session) == 1; })) << "the configuration connects by itself";
  Type(session, u"\r");
  ASSERT_TRUE(ShellPrompts(session)) << Screen(session);
  TypeAndSeeAnswer(session);
}

// With every window timer held the poll runs on the line's wakes alone,
// and once idle the session leaves the thread's queue quiet.
TEST_F(SerialKernelTest, OutputArrivesWithTimersHeld) {
  std::optional<testing::HeldTimers> held(std::in_place);
  const uint64_t session = StartSession("serialvt");
  ASSERT_NE(session, 0u);
  ASSERT_TRUE(PumpUntil([&] { return ConnectState(session) == 1; }));
  Type(session, u"\r");
  ASSERT_TRUE(ShellPrompts(session)) << Screen(session);
  TypeAndSeeAnswer(session);
  EXPECT_TRUE(kernel::test::PumpUntilQuiet()) << "the idle session keeps the queue busy";
  held.reset();
}

// The shell's exit closes socat's end of the line: the line hangs up and
// the session's connection ends.
TEST_F(SerialKernelTest, TheShellsExitEndsTheConnection) {
  const uint64_t session = StartSession("serialvt");
  ASSERT_NE(session, 0u);
  ASSERT_TRUE(PumpUntil([&] { return ConnectState(session) == 1; }));
  Type(session, u"\r");
  ASSERT_TRUE(ShellPrompts(session)) << Screen(session);
  Type(session, u"exit\r");
  EXPECT_TRUE(PumpUntil([&] { return ConnectState(session) == 0; })) << Screen(session);
}

}  // namespace

}  // namespace ql::serial::test
