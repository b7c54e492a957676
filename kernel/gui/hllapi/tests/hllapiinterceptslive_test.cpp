// Keystroke intercepts and host notification of a qln4gui.so session on the
// fake emulation, keys typed into its window through the X server, a test
// client in another process intercepting them.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "api/displaymessages.h"
#include "api/kernelmessages.h"
#include "fakekeystesting.h"
#include "framework/kernelerrors.h"
#include "hllapilivetesting.h"
#include "platform/messages.h"
#include "testing/fakemodule.h"
#include "testing/gui/wxtestapp.h"
#include "testing/gui/xdotool.h"

namespace ql::gui::test {
namespace {

using ql::testing::RunUntil;

using Reply = HllapiReply;

class HllapiInterceptsLiveTest : public HllapiLive<FakeKeysTest> {
 protected:
  std::string SessionFile() const override {
    return "[Session]\nEmulation=fakeemul.dll\nCommunications=\nAutoConnect=0\nautoAllocateHLLAPIShortName=1\n"
           "[Colours]\nScheme=Terminal\n";
  }
  void SetUp() override {
    FakeKeysTest::SetUp();
    if (HasFatalFailure()) return;
    StartClient();
  }

  Reply Call(int function, int32_t value, int32_t length, const std::string& text, uint64_t token = 7) {
    return SendRequest(function, value, 0, token, length, text);
  }

  // The notices posted to the client's window until there are `count`;
  // their number.
  size_t WaitForNotices(size_t count, std::vector<std::string>& lines) {
    RunUntil([&] {
      const auto head = client_->Command("notices");
      const size_t n = head ? std::stoul(head->substr(8)) : 0;
      for (size_t i = 0; i < n; ++i) lines.push_back(client_->ReadLine().value_or(""));
      return lines.size() >= count;
    });
    return lines.size();
  }

  // What the frame asks before it closes the session.
  int64_t MayClose() const { return Kernel().CustomMessage(Session(), kKernelMsgMayClose, 0, 0); }
};

TEST_F(HllapiInterceptsLiveTest, InterceptCodes) {
  EXPECT_EQ(Call(53, 0, 0, "-").code, 11) << "stopped without start";
  EXPECT_EQ(Call(52, 0, 2, "AA").code, 8) << "status without start";
  EXPECT_EQ(Call(51, 0, 0, "-").code, 11) << "get key without start";
  EXPECT_EQ(Call(50, 0, 2, "AX").code, 2);
  EXPECT_EQ(Call(50, 0, 2, "AL").code, 0);
  EXPECT_EQ(Call(50, 0, 2, "AL").code, 4) << "started twice";
  EXPECT_EQ(Call(51, 0, 0, "-").code, 25) << "no key waiting";
  EXPECT_EQ(Call(52, 0, 2, "AA").code, 0);
  EXPECT_EQ(Call(52, 0, 2, "AR").code, 0);
  EXPECT_EQ(Call(52, 0, 2, "AZ").code, 2);
  EXPECT_EQ(Call(53, 0, 0, "-").code, 0);
  EXPECT_EQ(Call(53, 0, 0, "-").code, 11);
  // Host notification and the close intercept without a start.
  EXPECT_EQ(Call(24, 0, 0, "-").code, 8);
  EXPECT_EQ(Call(25, 0, 0, "-").code, 8);
  EXPECT_EQ(Call(23, 0, 2, "AX").code, 2);
  EXPECT_EQ(Call(42, 0, 0, "-").code, 8);
  EXPECT_EQ(Call(43, 0, 0, "-").code, 8);
  EXPECT_EQ(Call(41, 0, 0, "-").code, 0);
  EXPECT_EQ(Call(42, 0, 0, "-").code, 0);
  EXPECT_EQ(Call(43, 0, 0, "-").code, 0);
  EXPECT_EQ(Call(43, 0, 0, "-").code, 8);
}

TEST_F(HllapiInterceptsLiveTest, AllKeysGoToTheClient) {
  ASSERT_EQ(Call(50, 0, 2, "AL", 0x51).code, 0);
  KeyLog log;
  TakeKeys();
  // F1 is the emulation's PF1, mnemonic "@1"; 'a' a plain character.
  ASSERT_TRUE(ql::testing::XDoTool::Key("F1"));
  ASSERT_TRUE(ql::testing::XDoTool::Key("a"));
  std::vector<std::string> notices;
  ASSERT_EQ(WaitForNotices(2, notices), 2u);
  for (const std::string& line : notices) EXPECT_EQ(line, "notice 81 0");
  Reply key = Call(51, 0, 0, "-");
  EXPECT_EQ(key.code, 0);
  ASSERT_EQ(key.data.size(), 8u);
  EXPECT_EQ(key.data[0], 'A');
  EXPECT_EQ(key.data.substr(1, 3), "M@1");
  EXPECT_EQ(key.data[4], '\0');
  key = Call(51, 0, 0, "-");
  EXPECT_EQ(key.code, 0);
  EXPECT_EQ(key.data.substr(1, 3), std::string("Aa\0", 3));
  EXPECT_EQ(Call(51, 0, 0, "-").code, 25);
  // The emulation received none of them.
  EXPECT_TRUE(TakeKeys().empty()) << Describe(TakeKeys());
}

TEST_F(HllapiInterceptsLiveTest, CloseInterceptRefusesTheFrameAndTellsTheClient) {
  EXPECT_EQ(MayClose(), TE_OK);
  ASSERT_EQ(Call(41, 0, 0, "-", 0x41).code, 0);
  EXPECT_EQ(MayClose(), TE_HLLAPI_REFUSE);
  std::vector<std::string> notices;
  ASSERT_EQ(WaitForNotices(1, notices), 1u);
  EXPECT_EQ(notices[0], "notice 65 0");
  EXPECT_EQ(Call(42, 0, 0, "-").code, 26) << "once for the close request";
  EXPECT_EQ(Call(42, 0, 0, "-").code, 0);
  EXPECT_EQ(MayClose(), TE_HLLAPI_REFUSE);
  EXPECT_EQ(Call(42, 0, 0, "-").code, 26);
  // A disconnect of the live client keeps the intercept.
  EXPECT_EQ(client_->Ask("message 0 " + std::to_string(kHllapiDisconnect) + " 0 0").result, kHllapiDisconnected);
  EXPECT_EQ(MayClose(), TE_HLLAPI_REFUSE);
  EXPECT_EQ(Call(43, 0, 0, "-").code, 0);
  EXPECT_EQ(MayClose(), TE_OK);
}

TEST_F(HllapiInterceptsLiveTest, AClientThatEndsFreesKeysAndClose) {
  ASSERT_EQ(Call(50, 0, 2, "AL", 0x50).code, 0);
  ASSERT_EQ(Call(41, 0, 0, "-", 0x41).code, 0);
  ASSERT_EQ(Call(11, 0, 0, "-").code, 0);
  KeyLog log;
  TakeKeys();
  ASSERT_TRUE(ql::testing::XDoTool::Key("b"));
  std::vector<std::string> notices;
  ASSERT_EQ(WaitForNotices(1, notices), 1u);
  EXPECT_TRUE(TakeKeys().empty()) << "the intercept keeps the key";
  EXPECT_EQ(MayClose(), TE_HLLAPI_REFUSE);

  client_->Kill();
  // The server sees the client's windows go and lets go of what it held.
  ASSERT_TRUE(RunUntil([&] { return MayClose() == TE_OK; }));
  ASSERT_TRUE(Type({"key", "c"}, [](const KeyLog& keys) { return FindKey(keys, 0x43) != nullptr; },
                   log))
      << Describe(log);

  // A new client connects: the session is no longer busy for the old one.
  ASSERT_NO_FATAL_FAILURE(StartClient());
  EXPECT_EQ(Call(53, 0, 0, "-").code, 11) << "no intercept left";
  EXPECT_EQ(Call(42, 0, 0, "-").code, 8) << "no close intercept left";
}

TEST_F(HllapiInterceptsLiveTest, HostOutputIsNotifiedAndQueried) {
  EXPECT_EQ(client_->Ask("message 0 " + std::to_string(kHllapiConnect) + " " + std::to_string(static_cast<int>('A')) +
                         " self")
                .result,
            kHllapiConnected);
  // The emulation asks for a notice of each pending screen update, as an
  // emulation that tells its clients of host output does.
  ASSERT_EQ(Kernel().CustomMessage(Session(), kDispMsgUpdateNotifyMode, 0, 1), 0);
  ASSERT_EQ(Call(23, 0, 2, "AP", 0x23).code, 0);
  EXPECT_EQ(Call(24, 0, 0, "-").code, 0) << "nothing since the start";
  HostSends("host output\r\n");
  std::vector<std::string> notices;
  ASSERT_GE(WaitForNotices(1, notices), 1u);
  EXPECT_EQ(notices[0], "notice 35 " + std::to_string(kHostUpdateScreen << 16));
  EXPECT_EQ(client_->Ask("message 0 " + std::to_string(kHllapiHostUpdateState) + " 0 0").result, kHostUpdateScreen)
      << "0x1204 tells without clearing";
  EXPECT_EQ(Call(24, 0, 0, "-").code, kHostUpdateScreen);
  EXPECT_EQ(Call(24, 0, 0, "-").code, 0);
  EXPECT_EQ(Call(25, 0, 0, "-").code, 0);
  EXPECT_EQ(Call(24, 0, 0, "-").code, 8);
}

}  // namespace
}  // namespace ql::gui::test
