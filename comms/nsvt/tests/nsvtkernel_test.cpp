// nsvt.dll and termvt.dll in a session of qln4core.so, driven as a host
// program drives the kernel, against a scripted NS/VT host on the
// stream-mode port: the host's write reaches the screen, a typed line
// reaches the host as the read reply.
#include <gtest/gtest.h>

#include <string>

#include "framework/kernelerrors.h"
#include "nsvthost.h"
#include "terminalhosttest.h"
#include "testing/scriptedhost.h"

namespace ql::nsvt::test {
namespace {

using testing::HostStep;

constexpr uint16_t kStreamModePort = 1570;

class NsVtKernelTest : public testing::TerminalSessionTest {
 protected:
  NsVtKernelTest() : TerminalSessionTest({"termvt.dll", "DEC VT series", "vt420"}) {}
};

TEST_F(NsVtKernelTest, HostWritesReachTheScreenAndTypedLinesTheHost) {
  testing::ScriptedHost host(
      {
          HostStep::Send(nsvttest::ApplicationMonitorRequest()),
          HostStep::Expect(nsvttest::ApplicationMonitorReply() + nsvttest::TerminalMonitorRequest(1, "LAB")),
          HostStep::Send(nsvttest::WriteRequest(0x0102, " MPE XL: HELLO FROM THE HOST", 0x8000)),
          HostStep::Send(nsvttest::ReadRequest(0x0103, 80)),
          HostStep::Expect(nsvttest::ReadReply(0x0103, "SHOWJOB")),
          HostStep::Close(),
      },
      kStreamModePort);
  ASSERT_TRUE(host.Started()) << "port " << kStreamModePort << " is taken";
  Home().WriteFile(configHome_ + "/Corvane/Quillon4/hp.qlc",
                   "[Session]\r\nCommunications=nsvt.dll\r\nEmulation=termvt.dll\r\nAutoConnect=0\r\n"
                   "[Ns vt]\r\nHost=127.0.0.1\r\nNodeName=LAB\r\n");
  const uint64_t session = StartSession("hp");
  ASSERT_NE(session, 0u);
  ASSERT_EQ(commConnect_(session), TE_OK);
  ASSERT_TRUE(ScreenShows(session, u"MPE XL: HELLO FROM THE HOST")) << host.Transcript();
  EXPECT_EQ(ConnectState(session), 1);
  Type(session, u"SHOWJOB\r");
  EXPECT_TRUE(kerneltest::PumpUntil([&] { return host.Done(); }));
  EXPECT_TRUE(host.Succeeded()) << host.Transcript();
  EXPECT_TRUE(kerneltest::PumpUntil([&] { return ConnectState(session) == 0; }))
      << "the host's close ends the session's connection";
}

}  // namespace
}  // namespace ql::nsvt::test
