// wang2110 as the kernel's emulation: qln4core.so loads wang2110.so with the
// loopback comms module connected to a scripted host on 127.0.0.1; the
// host's bytes reach the screen, its requests are answered, and keys and
// typed text reach the host.
#include <gtest/gtest.h>

#include "testing/scriptedhost.h"
#include "vtkernelsession.h"

namespace ql::vt::wang2110::test {
namespace {

using ql::testing::HostStep;
using ql::testing::ScriptedHost;

class Wang2110Kernel : public ql::vt::test::VtKernelSession {};

TEST_F(Wang2110Kernel, HostBytesReachTheScreenAndKeysTheHost) {
  ScriptedHost host({HostStep::Send("\x1b[2J\x1b[3;6Hwang\x1b[3b here\x1b[>c"), HostStep::Expect("\x1b[>1;10;0c"),
                     HostStep::Expect("typed\r"), HostStep::Send("\x1b[>20h\x1b[5;1Hscancodes"),
                     HostStep::Expect("r")});
  ASSERT_TRUE(host.Started());
  ASSERT_TRUE(StartWithHost("wang2110.dll", host.Port()));
  EXPECT_TRUE(ql::kernel::test::PumpUntil([&] { return Line(2) == "     wangggg here"; })) << Line(2);
  Type(u"typed\r");
  EXPECT_TRUE(ql::kernel::test::PumpUntil([&] { return Line(4) == "scancodes"; })) << Line(4);
  EXPECT_EQ(Key(1), "r");  // Insert, as its scancode now that the host asked for them
  EXPECT_TRUE(ql::kernel::test::PumpUntil([&] { return host.Done(); }));
  EXPECT_TRUE(host.Succeeded()) << host.Transcript();
  EXPECT_EQ(KeyCount(), 84);
}

}  // namespace
}  // namespace ql::vt::wang2110::test
