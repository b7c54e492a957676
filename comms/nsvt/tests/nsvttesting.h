// Ground of the nsvt module's tests: the test program is the nsvt module.
// Each test opens a session on the fake kernel in a temporary home, with
// the module's clock moved by hand, and drives it as the kernel's poll
// would against an NS/VT host of the test on 127.0.0.1.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "commssession.h"
#include "nsvthost.h"
#include "platform/net/clock.h"
#include "testing/fakecommskernel.h"
#include "testing/temphome.h"

namespace nsvttest {

class NsVtTest : public ql::testing::TempHomeTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  ql::nsvt::CommsSession& Session() const {
    return static_cast<ql::nsvt::CommsSession&>(*static_cast<Communication*>(handle_));
  }
  TNsVtPropertiesEx& Properties() const { return Session().Properties(); }
  ql::nsvt::VtDesc& Desc() const { return Session().Connection()->Desc(); }

  // Polls and reads as the kernel does, and services the host, until done()
  // holds; false after a minute (a bound against hanging, not a measure).
  bool PumpUntil(const std::function<bool()>& done);
  // A few polls and reads.
  void Pump(int rounds = 3);
  // 1 connected, 2 connecting, 0 otherwise.
  int32_t ConnectState() const;
  // Connects to a host of the test on the port and waits until both ends
  // are connected.
  void Connect(uint16_t port = ql::nsvt::kStreamModePort);
  // Connect, then the application-monitor negotiation as the tests' hosts
  // do it, both answers taken.
  void Negotiate();
  // Sends a read request and waits until the module has taken it.
  void AwaitRead(uint16_t reference, uint16_t length, uint16_t timeout = 0, uint16_t flags = 0);
  // The next message from the module (the test fails after a minute
  // without one).
  std::string NextMessage();
  // The host asks for its logon information and the module's very next
  // message must be the answer: nothing was sent before it.
  void ExpectNothingSent();
  // CmWriteBlock; the bytes taken.
  uint64_t Type(const std::string& bytes);
  // The errors shown, each followed by a line feed.
  std::string ShownErrors() const;

  ql::testing::FakeCommsKernel kernel_;
  ql::net::ManualClock clock_;
  void* handle_ = nullptr;
  std::unique_ptr<NsVtHost> host_;
  // Every byte the session handed to the emulation.
  std::string screen_;
  uint16_t probes_ = 0x7700;
};

}  // namespace nsvttest
