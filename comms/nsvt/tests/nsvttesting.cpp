/*
 * Runs one module session and a scripted host on the test's own thread, so neither side moves
 * unless the fixture pumps it. SetUp opens the session, Connect or Negotiate brings up the link,
 * and the remaining helpers send, type or wait through PumpUntil. Session output gathers in
 * screen_, while the module's messages wait in host_ until NextMessage takes them.
 */
#include "nsvttesting.h"

#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "commsbase/cmexports.h"
#include "commsbase/moduleglobals.h"
#include "framework/kernelerrors.h"
#include "testing/scriptedhost.h"
#include "text/utf16.h"

namespace ql::nsvt::test {

namespace {

using WallClock = std::chrono::steady_clock;

}  // namespace

void NsVtTest::SetUp() {
  TempHomeTest::SetUp();
  ql::SetMessageBoxes(true);
  ql::LastConnectErrorText().clear();
  ql::nsvt::SetModuleClock(&clock_);
  // A clock that starts where the tests' reads could never time out by
  // accident.
  clock_.Advance(1000000);
  kernel_.configFile = Home().WidePath("session.qlc");
  kernel_.iniFile = Home().WidePath("quillon.ini");
  ASSERT_EQ(CmInitialise(), TE_OK);
  ASSERT_EQ(CmOpen(kernel_.Session(), ql::testing::FakeCommsKernel::Module(), &handle_), TE_OK);
  ASSERT_NE(handle_, nullptr);
  Properties().Host = u"127.0.0.1";
  Session().GroupAfterSet();
}

// Also runs when an assertion in SetUp failed, so handle_ may still be null. The module must let
// go of clock_ before the fixture that owns it is destroyed.
void NsVtTest::TearDown() {
  if (handle_) CmClose(handle_);
  CmFinalise();
  host_.reset();
  ql::nsvt::SetModuleClock(nullptr);
  TempHomeTest::TearDown();
}

int32_t NsVtTest::ConnectState() const {
  int32_t state = 0;
  CmGetConnectState(handle_, &state);
  return state;
}

// Bounded by real time, because the module's clock moves only when a test advances it.
bool NsVtTest::PumpUntil(const std::function<bool()>& done) {
  const auto giveUp = WallClock::now() + std::chrono::seconds(60);
  while (!done()) {
    if (WallClock::now() > giveUp) return false;
    Pump(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

void NsVtTest::Pump(int rounds) {
  for (int round = 0; round < rounds; ++round) {
    CmPoll(handle_, 0, 0, 0);
    // One read of at most 4096 bytes a round, so longer output needs several rounds.
    if (ConnectState() == 1) {
      char buffer[4096];
      uint64_t count = 0;
      CmReadBlock(handle_, buffer, sizeof buffer, &count);
      screen_.append(buffer, count);
    }
    if (host_) host_->Service();
  }
}

void NsVtTest::Connect(uint16_t port) {
  if (ConnectState() != 0) {
    ASSERT_EQ(CmDisconnect(handle_), TE_OK);
  }
  // Assigning alone would build the new host while the old one still existed on the same port.
  host_.reset();
  // The module dials the protocol's fixed port, so another test run on the
  // same machine may hold it for a moment: wait for it to come free.
  const auto giveUp = WallClock::now() + std::chrono::seconds(60);
  host_ = std::make_unique<NsVtHost>(port);
  while (!host_->Listening() && WallClock::now() < giveUp) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    host_ = std::make_unique<NsVtHost>(port);
  }
  ASSERT_TRUE(host_->Listening()) << "port " << port << " is taken";
  ASSERT_EQ(CmConnect(handle_, 0, 0, 0), TE_OK);
  ASSERT_TRUE(PumpUntil([&] { return host_->Connected() && ConnectState() == 1; }));
}

void NsVtTest::Negotiate() {
  Connect();
  // A failed ASSERT in Connect returns only from Connect, so it has to be checked here.
  if (::testing::Test::HasFatalFailure()) return;
  ASSERT_TRUE(host_->Send(ApplicationMonitorRequest()));
  ASSERT_EQ(NextMessage(), ApplicationMonitorReply(0x0101, 0));
  ASSERT_EQ(NextMessage(), TerminalMonitorRequest(1, ""));
}

// Input typed ahead can complete the read before the flag is seen, and the wait would then fail;
// such tests send ReadRequest themselves.
void NsVtTest::AwaitRead(uint16_t reference, uint16_t length, uint16_t timeout, uint16_t flags) {
  ASSERT_TRUE(host_->Send(ReadRequest(reference, length, timeout, flags)));
  ASSERT_TRUE(PumpUntil([&] { return (Desc().vtFlags & ql::nsvt::kVtReadOutstanding) != 0; }));
}

std::string NsVtTest::NextMessage() {
  std::string message;
  EXPECT_TRUE(PumpUntil([&] {
    message = host_->TakeMessage();
    return !message.empty();
  })) << "no message came; pending \"" << ql::testing::EscapeBytes(host_->Pending()) << "\"";
  return message;
}

// Messages arrive in order, so anything sent earlier would be taken in place of the answer. The
// first probe is 0x7701, answered by the bytes 00 08 02 01 00 03 77 01.
void NsVtTest::ExpectNothingSent() {
  const uint16_t probe = ++probes_;
  ASSERT_TRUE(host_->Send(VtMessage(0, 3, probe)));
  EXPECT_EQ(ql::testing::EscapeBytes(NextMessage()), ql::testing::EscapeBytes(Words({8}) + std::string{2, 1, 0, 3} + Words({probe})));
}

uint64_t NsVtTest::Type(const std::string& bytes) {
  uint64_t written = 0;
  EXPECT_EQ(CmWriteBlock(handle_, bytes.data(), bytes.size(), &written), TE_OK);
  return written;
}

std::string NsVtTest::ShownErrors() const {
  std::string text;
  for (const auto& shown : kernel_.shownMessages) text += ql::Utf16ToUtf8(shown.text) + "\n";
  return text;
}

}  // namespace ql::nsvt::test
