// nsvt.dll and termvt.dll in a session of qln4core.so, driven as a host
// program drives the kernel, against a scripted NS/VT host on the
// stream-mode port: the host's write reaches the screen, a typed line
// reaches the host as the read reply.
#include <dlfcn.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "api/exports.h"
#include "framework/kernelerrors.h"
#include "kernelhost.h"
#include "kernelhosttest.h"
#include "nsvthost.h"
#include "testing/scriptedhost.h"

namespace ql::nsvt::test {
namespace {

using testing::HostStep;

constexpr uint16_t kStreamModePort = 1570;

class NsVtKernelTest : public kerneltest::KernelHostTest {
 protected:
  template <typename Export>
  Export Bind(const char* name) const {
    return reinterpret_cast<Export>(dlsym(api.Library(), name));
  }
  // Whether the screen's first rows come to hold the text.
  bool ScreenShows(uint64_t session, const std::u16string& text) {
    const auto readData = Bind<decltype(&::DispReadDataW)>("DispReadDataW");
    return kerneltest::PumpUntil([&] {
      for (int32_t row = 0; row < 6; ++row) {
        char16_t cells[80] = {};
        uint64_t count = 0;
        if (readData(session, row, 0, cells, nullptr, 80, &count) != TE_OK) continue;
        if (std::u16string(cells, std::min<uint64_t>(count, 80)).find(text) != std::u16string::npos) return true;
      }
      return false;
    });
  }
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
  Home().WriteFile(".config/Corvane/Quillon4/hp.qlc",
                   "[Session]\r\nCommunications=nsvt.dll\r\nEmulation=termvt.dll\r\nAutoConnect=0\r\n"
                   "[Ns vt]\r\nHost=127.0.0.1\r\nNodeName=LAB\r\n");
  ASSERT_EQ(Initialise(), TE_OK);
  const uint64_t session = CreateSession();
  ASSERT_EQ(api.SessionStartW(session, u"hp"), TE_OK);

  const auto connect = Bind<decltype(&::CommConnect)>("CommConnect");
  const auto connectState = Bind<decltype(&::CommGetConnectState)>("CommGetConnectState");
  const auto typeText = Bind<decltype(&::KbdTextW)>("KbdTextW");
  ASSERT_TRUE(connect && connectState && typeText);
  ASSERT_EQ(connect(session), TE_OK);
  ASSERT_TRUE(ScreenShows(session, u"MPE XL: HELLO FROM THE HOST")) << host.Transcript();
  int32_t state = 0;
  EXPECT_EQ(connectState(session, &state), TE_OK);
  EXPECT_EQ(state, 1);
  ASSERT_EQ(typeText(session, u"SHOWJOB\r", 8), TE_OK);
  EXPECT_TRUE(kerneltest::PumpUntil([&] { return host.Done(); }));
  EXPECT_TRUE(host.Succeeded()) << host.Transcript();
  EXPECT_TRUE(kerneltest::PumpUntil([&] { return connectState(session, &state) == TE_OK && state == 0; }))
      << "the host's close ends the session's connection";
}

}  // namespace
}  // namespace ql::nsvt::test
