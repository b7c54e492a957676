// The connection: stream mode first, message mode when the host refuses it,
// the progress texts, a host that refuses both, the process's eight
// connections, a host from the hosts table or by name, and the settings.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "api/commsmessages.h"
#include "commsbase/cmexports.h"
#include "framework/kernelerrors.h"
#include "nsvttesting.h"
#include "testing/scriptedhost.h"
#include "text/utf16.h"

namespace ql::nsvt::test {
namespace {

using testing::EscapeBytes;
using testing::HostStep;
using testing::ScriptedHost;

class ConnectionTest : public nsvttest::NsVtTest {};

// Nothing listens on the stream-mode port: the module says so and connects
// in message mode, where the host negotiates, names the node it expects
// and writes a greeting.
TEST_F(ConnectionTest, MessageModeWhenStreamModeIsRefused) {
  kernel_.hosts[u"hp3000"] = u"127.0.0.1";
  Properties().Host = u"hp3000";
  Properties().NodeName = u"NODE.DOMAIN.ORG";
  Properties().ShowDiagnostics = true;
  Session().GroupAfterSet();
  ScriptedHost host({HostStep::Send(nsvttest::ApplicationMonitorRequest()),
                     HostStep::Expect(nsvttest::ApplicationMonitorReply() +
                                      nsvttest::TerminalMonitorRequest(1, "NODE.DOMAIN.ORG")),
                     HostStep::Send(nsvttest::WriteRequest(0x0102, " WELCOME", 0x8000)), HostStep::Close()},
                    kMessageModePort);
  ASSERT_TRUE(host.Started());
  ASSERT_EQ(CmConnect(handle_, 0, 0, 0), TE_OK);
  ASSERT_TRUE(PumpUntil([&] { return host.Done(); }));
  EXPECT_TRUE(host.Succeeded()) << host.Transcript();
  ASSERT_TRUE(PumpUntil([&] { return ConnectState() == 0; }));
  EXPECT_EQ(EscapeBytes(screen_),
            EscapeBytes("\r\nResolving '127.0.0.1'...Resolved: hp3000 -> 127.0.0.1.\r\nConnecting..."
                        "\r\nTrying 'stream' mode...Failed.\r\nTrying 'message' mode...Connected\r\n"
                        "WELCOME\r\n"));
  EXPECT_EQ(kernel_.States(), (std::vector<WPARAM>{2, 1, 0}));
  EXPECT_EQ(ShownErrors(), "");
}

// Without stream mode the first attempt is the message-mode port; without
// diagnostics nothing reaches the terminal but the host's output.
TEST_F(ConnectionTest, MessageModeFirstWithoutStreamMode) {
  Properties().DoStreamMode = false;
  Session().GroupAfterSet();
  Connect(kMessageModePort);
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(Session().Connection()->Port(), kMessageModePort);
  ASSERT_TRUE(host_->Send(nsvttest::WriteRequest(0x10, "hello")));
  ASSERT_TRUE(PumpUntil([&] { return screen_.size() >= 5; }));
  EXPECT_EQ(screen_, "hello");
}

// A host found by name.
TEST_F(ConnectionTest, HostByName) {
  Properties().Host = u"localhost";
  Session().GroupAfterSet();
  Negotiate();
}

TEST_F(ConnectionTest, RefusedOnBothPortsEndsTheAttempt) {
  Properties().ShowDiagnostics = true;
  Session().GroupAfterSet();
  ASSERT_EQ(CmConnect(handle_, 0, 0, 0), TE_OK);
  ASSERT_TRUE(PumpUntil([&] { return ConnectState() == 0; }));
  EXPECT_EQ(ShownErrors(), "connection refused by host.\r\n\n");
  EXPECT_EQ(kernel_.States(), (std::vector<WPARAM>{2, 0}));
  EXPECT_EQ(Session().Connection(), nullptr);
}

TEST_F(ConnectionTest, EightConnectionsAProcess) {
  std::vector<void*> others;
  for (int i = 0; i < 8; ++i) {
    void* other = nullptr;
    ASSERT_EQ(CmOpen(kernel_.Session(), testing::FakeCommsKernel::Module(), &other), TE_OK);
    others.push_back(other);
    EXPECT_EQ(CmConnect(other, 0, 0, 0), TE_OK) << i;
  }
  // The eight connections are taken: the ninth session cannot connect.
  kernel_.shownMessages.clear();
  EXPECT_EQ(CmConnect(handle_, 0, 0, 0), TE_FAIL);
  EXPECT_EQ(ShownErrors(), "Connect: [EMSESS] No more sessions available\n");
  EXPECT_EQ(CmDisconnect(others[3]), TE_OK);
  EXPECT_EQ(CmConnect(handle_, 0, 0, 0), TE_OK);
  EXPECT_EQ(Session().Connection()->Number(), 3);
  for (void* other : others) EXPECT_EQ(CmClose(other), TE_OK);
}

TEST_F(ConnectionTest, SettingsAndModuleMessages) {
  const TNsVtPropertiesEx& p = Properties();
  EXPECT_EQ(p.Prompt, u"HP:");
  EXPECT_TRUE(p.DoStreamMode);
  EXPECT_EQ(p.LogFileName, u"c:\\NSVT.LOG");
  Properties().NodeName = u"SYSA";
  const std::u16string file = Home().WidePath("nsvt.qlc");
  ASSERT_EQ(CmSave(handle_, file.c_str()), TE_OK);
  const std::string saved = testing::TempHome::ReadFile(Home().Path("nsvt.qlc"));
  EXPECT_NE(saved.find("[Ns vt]"), std::string::npos) << saved;
  EXPECT_NE(saved.find("NodeName=SYSA"), std::string::npos) << saved;
  EXPECT_NE(saved.find("Prompt=HP:"), std::string::npos) << saved;

  uint8_t state = 0;
  EXPECT_EQ(CmMessage(handle_, kCmMsgGetState, 0, reinterpret_cast<LPARAM>(&state)), TE_OK);
  EXPECT_EQ(state, 1);
  EXPECT_EQ(CmMessage(handle_, kCmMsgSetChanged, 1, 0), TE_OK);
  uint8_t changed = 0;
  EXPECT_EQ(CmChanged(handle_, &changed), TE_OK);
  EXPECT_EQ(changed, 1);
  EXPECT_EQ(CmMessage(handle_, kCmMsgQueryConnectDetails, 0, 0), TE_OK);
  EXPECT_EQ(kernel_.stateChanges.back(), (testing::FakeCommsKernel::StateChange{1, true}));
  uint8_t capable = 1;
  EXPECT_EQ(CmPacketCapable(handle_, 1, &capable, 0), TE_OK);
  EXPECT_EQ(capable, 0);
  const char16_t* name = nullptr;
  EXPECT_EQ(CmMessage(nullptr, kCmMsgModuleName, 0, reinterpret_cast<LPARAM>(&name)), TE_OK);
  EXPECT_EQ(std::u16string(name), u"NSVT");
}

}  // namespace
}  // namespace ql::nsvt::test
