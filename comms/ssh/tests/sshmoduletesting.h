// Ground of the ssh module's tests: the test program is the ssh module; each
// test initialises it, opens a session on the fake kernel in a temporary
// home, and drives it as the kernel's poll would.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "commssession.h"
#include "testing/fakecommskernel.h"
#include "testing/sshdserver.h"
#include "testing/temphome.h"

namespace sshtest {

class SshModuleTest : public ql::testing::TempHomeTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  CommsSession& Session() const { return static_cast<CommsSession&>(*static_cast<Communication*>(handle_)); }
  TSshPropertiesEx& Properties() const { return Session().Properties(); }

  // Starts a real sshd (the test fails when it cannot).
  std::unique_ptr<ql::testing::SshdServer> StartServer(const ql::testing::SshdSettings& settings = {});
  // Settings that log on to the server with its account's password.
  void UseServer(const ql::testing::SshdServer& server);
  // Polls and reads as the kernel does until done() holds; false after
  // a minute (a bound against hanging, not a measure of speed).
  bool Pump(const std::function<bool()>& done);
  // The last state the kernel was told (0 idle, 1 connected, 2
  // intermediate), 255 before any.
  WPARAM LastState() const { return kernel_.stateChanges.empty() ? 255 : kernel_.stateChanges.back().state; }
  // Connects and pumps until the session is connected or idle again; true
  // when connected.
  bool Connect();
  // Types a line and pumps until the received bytes hold the text.
  bool Type(const std::string& line, const std::string& expected);
  std::string KnownHosts() const;

  ql::testing::FakeCommsKernel kernel_;
  void* handle_ = nullptr;
  // Every byte read from the session.
  std::string received_;
  // The answer of the last read.
  int32_t lastRead_ = 0;
};

}  // namespace sshtest
