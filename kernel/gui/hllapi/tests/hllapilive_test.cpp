// The HLLAPI server of qln4gui.so sessions (the fake emulation, the fake
// comms module) and the test client as another process finding it and
// talking to it.
#include <gtest/gtest.h>
#include <wx/window.h>

#include <cstring>
#include <memory>
#include <string>

#include "api/kernelmessages.h"
#include "guikerneltesting.h"
#include "hllapiclient/hexbytes.h"
#include "hllapiclient/hllapiclientprocess.h"
#include "hllapilivetesting.h"
#include "platform/errors.h"
#include "platform/guibackend.h"
#include "platform/messages.h"
#include "testing/gui/wxtestapp.h"

namespace ql::gui::test {
namespace {

using ql::testing::Hex;
using ql::testing::HllapiClientProcess;

// Drives a session's HLLAPI server from separate client processes, so each request crosses a
// process boundary as it would for a foreign program. The fixture starts one session under the
// letter A, optionally a second under B, and StartClient launches clients that must first see the
// expected number of servers. Tests then send text commands through Ask or Command and check the
// result code and the blocks that came back. The server's window lives in the test process itself,
// so that process has to keep handling events while a client waits. A second session must
// therefore be started before the client that counts it.
constexpr char kHllapiSession[] =
    "[Session]\nEmulation=fakeemul.dll\nCommunications=fakecomms.dll\nAutoConnect=0\n"
    "autoAllocateHLLAPIShortName=1\nHLLAPILongName=FIRST\n";

class HllapiLiveTest : public GuiKernelTest {
 protected:
  std::string ExtraGlobalIni() const override { return "fakeemul=Plain text\n"; }
  std::string SessionFile() const override { return kHllapiSession; }

  // The long timeout is set only after the base fixture is up; TearDown puts 500 back, so a test
  // that fails half way does not leave 30000 behind for the next one.
  void SetUp() override {
    GuiKernelTest::SetUp();
    ql::SetRemoteMessageTimeout(30000);
  }
  // Clients go first, so none is still talking to a server while its session shuts down. Shutdown
  // is asked again for as long as it answers 910, with events running in between, and only then is
  // the second session destroyed. A test that destroyed it itself must have set second_ to 0.
  void TearDown() override {
    clients_.clear();
    if (second_) {
      const GuiKernel& kernel = Kernel();
      ql::testing::RunUntil([&] { return kernel.SessionShutdown(second_) != 910; });
      kernel.SessionDestroy(second_);
    }
    ql::SetRemoteMessageTimeout(500);
    GuiKernelTest::TearDown();
  }

  // The callback runs this process's pending events while the client is busy; without it the
  // server here could not answer. The walk must report exactly servers_ servers, so this also
  // proves that the client can find them.
  HllapiClientProcess& StartClient() {
    clients_.push_back(std::make_unique<HllapiClientProcess>(QL_HLLAPI_CLIENT, [] { ql::testing::RunPending(); }));
    EXPECT_TRUE(clients_.back()->Ready());
    EXPECT_EQ(clients_.back()->Command("walk"), std::string("servers ") + std::to_string(servers_));
    return *clients_.back();
  }

  // A second session, B by its configured letter.
  void StartSecondSession() {
    const GuiKernel& kernel = Kernel();
    ASSERT_EQ(kernel.SessionCreate(&second_), 0);
    Home().WriteFile("second.qlc", "[Session]\nEmulation=fakeemul.dll\nCommunications=\nAutoConnect=0\n"
                                   "HLLAPIShortName=B\nHLLAPILongName=SECOND\n");
    ASSERT_EQ(kernel.SessionStartW(second_, Home().WidePath("second.qlc").c_str()), 0);
    // Raised only once the session has started, because StartClient compares the client's count
    // with it. If an assertion above fails, it stays 1.
    servers_ = 2;
  }

  uint64_t second_ = 0;
  int servers_ = 1;
  // Held by pointer so that the references StartClient returned stay valid when a later client
  // makes the vector grow.
  std::vector<std::unique_ptr<HllapiClientProcess>> clients_;
};

TEST_F(HllapiLiveTest, EnquiryAnswers) {
  HllapiClientProcess& client = StartClient();
  auto answer = client.Ask("message 0 enquiry 1 0");
  EXPECT_EQ(answer.result, 0);
  EXPECT_TRUE(answer.blocks.empty());
  answer = client.Ask("message 0 enquiry 0 0");
  EXPECT_EQ(answer.result, 1);
  EXPECT_TRUE(answer.blocks.empty());
  // The result is 1 with or without a window to reply to; only the block shows that the reply was
  // sent. Here "self" names the client's own window, so exactly one block arrives.
  answer = client.Ask("message 0 enquiry 0 self");
  EXPECT_EQ(answer.result, 1);
  ASSERT_EQ(answer.blocks.size(), 1u);
  EXPECT_EQ(answer.blocks[0].dataWord, kHllapiEnquiryData);
  ASSERT_EQ(answer.blocks[0].bytes.size(), sizeof(HllapiEnquiryReply));
  HllapiEnquiryReply reply{};
  // Copied out rather than cast, since the bytes of a string carry no alignment guarantee for the
  // struct. The size check above must stay an assertion, or a short block would be read past its
  // end.
  memcpy(&reply, answer.blocks[0].bytes.data(), sizeof reply);
  // The server's window in the session's process: a published window of
  // the HLLAPI class.
  DWORD process = 0;
  HWND server = reinterpret_cast<HWND>(static_cast<uintptr_t>(reply.serverWindow));
  EXPECT_NE(GetWindowThreadProcessId(server, &process), 0u);
  EXPECT_EQ(process, static_cast<DWORD>(getpid()));
  // The lookup is by class alone, which identifies the server only because a single session is
  // running.
  EXPECT_EQ(FindWindowW(kHllapiWindowClass, nullptr), server);
  // The session's own host window is no window of the asking process.
  answer = client.Ask("message 0 enquiry 0 " + std::to_string(reinterpret_cast<uintptr_t>(Handle())));
  EXPECT_EQ(answer.result, 1);
  EXPECT_TRUE(answer.blocks.empty());
}

TEST_F(HllapiLiveTest, ConnectWhileAnotherClientLives) {
  HllapiClientProcess& first = StartClient();
  HllapiClientProcess& second = StartClient();
  const std::string connectA = "message 0 4608 " + std::to_string('A');
  EXPECT_EQ(first.Ask(connectA + " 0x5A").result, kHllapiConnected) << "a window number of no process";
  EXPECT_EQ(first.Ask("message 0 4609 0 0").result, kHllapiDisconnected);
  EXPECT_EQ(first.Ask("message 0 4608 " + std::to_string('Z') + " self").result, kHllapiWrongName);
  // The wrong name just before left nobody connected, so this connect starts from a free session
  // and records a real window that can be probed.
  EXPECT_EQ(first.Ask(connectA + " self").result, kHllapiConnected);
  EXPECT_EQ(first.Ask("message 0 4614 0 0").result, 1);
  // The first answers the probe: it lives.
  EXPECT_EQ(second.Ask(connectA + " self").result, kHllapiBusy);
  // A client that gives no window is refused as well; the holder's state decides, not the kind of
  // client asking.
  EXPECT_EQ(second.Ask(connectA + " 0").result, kHllapiBusy);
  // Once its process has gone, it is dead.
  first.Kill();
  EXPECT_EQ(second.Ask(connectA + " self").result, kHllapiConnected);

  // A client that stops answering the probe is dead too.
  HllapiClientProcess& third = StartClient();
  // The second has held the session since the first was killed. From here on it leaves the probe
  // unanswered but can still send requests, which the last check relies on.
  EXPECT_EQ(second.Command("silent"), "ok");
  EXPECT_EQ(third.Ask(connectA + " self").result, kHllapiConnected);
  // The third now holds the session and answers its probe, so the former holder is refused like
  // any newcomer.
  EXPECT_EQ(second.Ask(connectA + " self").result, kHllapiBusy);
}

// A client connected with window 0 gives the server nothing to probe, so it cannot be found dead
// and taken over as in the test above. Only its own disconnect frees the session.
TEST_F(HllapiLiveTest, PlainClientHoldsTheSessionUntilItDisconnects) {
  HllapiClientProcess& plain = StartClient();
  HllapiClientProcess& other = StartClient();
  const std::string connectA = "message 0 4608 " + std::to_string('A');
  // Disconnect answers 4 always, also with nobody connected.
  EXPECT_EQ(plain.Ask("message 0 4609 0 0").result, kHllapiDisconnected);
  EXPECT_EQ(plain.Ask("message 0 4614 0 0").result, 0);
  EXPECT_EQ(plain.Ask(connectA + " 0").result, kHllapiConnected);
  // Asked twice, because a refused attempt must not loosen the holder's claim and let the next one
  // in.
  for (int attempt = 0; attempt < 2; ++attempt) EXPECT_EQ(other.Ask(connectA + " self").result, kHllapiBusy);
  EXPECT_EQ(plain.Ask("message 0 4609 0 0").result, kHllapiDisconnected);
  EXPECT_EQ(other.Ask(connectA + " self").result, kHllapiConnected);
  EXPECT_EQ(other.Ask("message 0 4609 0 0").result, kHllapiDisconnected);
  EXPECT_EQ(other.Ask("message 0 4609 0 0").result, kHllapiDisconnected);
}

TEST_F(HllapiLiveTest, WindowServicesAndQueries) {
  HllapiClientProcess& client = StartClient();
  const std::string letter = std::to_string('A');
  EXPECT_EQ(client.Ask("message 0 4616 " + std::to_string('Q') + " 4").result, kHllapiWrongName);
  EXPECT_EQ(client.Ask("message 0 4616 " + letter + " 4").result, kHllapiConnected);
  // Busy even though the same client holds the window services: a second connect is refused until
  // 4617 has released the first.
  EXPECT_EQ(client.Ask("message 0 4616 " + letter + " 0").result, kHllapiBusy);
  EXPECT_EQ(client.Ask("message 0 4617 0 0").result, kHllapiDisconnected);
  EXPECT_EQ(client.Ask("message 0 4616 " + letter + " 0").result, kHllapiConnected);
  // Window services leave the client connection alone.
  EXPECT_EQ(client.Ask("message 0 4614 0 0").result, 0);
  EXPECT_EQ(client.Ask("message 0 4610 " + letter + " 0").result, 1);
  // The session has the letter A, so asking about B gives 0 rather than an error.
  EXPECT_EQ(client.Ask("message 0 4610 " + std::to_string('B') + " 0").result, 0);
  EXPECT_EQ(client.Ask("message 0 4611 0 0").result, 0);
  // No host notification asked for.
  EXPECT_EQ(client.Ask("message 0 4612 0 0").result, kHllapiNoNotification);
}

TEST_F(HllapiLiveTest, RepliesHaveTheirSizes) {
  HllapiClientProcess& client = StartClient();
  auto answer = client.Ask("request 0 10 0 0 0 0 - self");
  EXPECT_EQ(answer.result, kHllapiRequestAnswered);
  ASSERT_EQ(answer.blocks.size(), 1u);
  EXPECT_EQ(answer.blocks[0].dataWord, kHllapiReplyData);
  const std::string& sessions = answer.blocks[0].bytes;
  // 28 bytes before the data, 12 bytes of data and 3 after them make 43. A reply without data,
  // like the one below, is 32 bytes, so the size is not simply 28 plus the number at offset 24.
  ASSERT_EQ(sessions.size(), 43u);
  EXPECT_EQ(Int32At(sessions, 0), 0);
  EXPECT_EQ(Int32At(sessions, 24), 12);
  // One letter, the long name filled with zero bytes to eight, then H: 1 + 8 + 1 = 10. The
  // explicit length keeps the string from ending at its first zero byte.
  EXPECT_EQ(sessions.substr(28, 10), std::string("AFIRST\0\0\0H", 10));

  answer = client.Ask("request 0 4 0 0 0 0 - self");
  EXPECT_EQ(answer.result, kHllapiRequestAnswered);
  ASSERT_EQ(answer.blocks.size(), 1u);
  const std::string& header = answer.blocks[0].bytes;
  ASSERT_EQ(header.size(), 32u);
  EXPECT_EQ(Int32At(header, 0), 0);
  EXPECT_EQ(header.substr(4, 20), std::string(20, '\0'));
}

TEST_F(HllapiLiveTest, MalformedBlocksAreAnsweredAsDecided) {
  HllapiClientProcess& client = StartClient();
  const std::string good = Hex(std::string(28, '\0'));
  struct Case {
    const char* what;
    std::string command;
    int64_t result;
    int32_t returnCode;  // of the one block; -1: no block
    size_t size;
  };
  // Blocks shorter than the 28-byte header are answered with code 2 and a bare 32-byte reply. A
  // complete header is served even if its length is wrong: 70000 with two data bytes still gets
  // the normal 43. Of the function number only the low 32 bits count, so 0x10000000A is function
  // 10. Result 0 goes with no block at all.
  const Case cases[] = {
      {"under 28 bytes", "raw 0 10 self " + Hex(std::string(27, 'x')), kHllapiRequestAnswered, 2, 32},
      {"cbData 0", "raw 0 10 self -", kHllapiRequestAnswered, 2, 32},
      {"null data", "raw 0 10 self null", kHllapiRequestAnswered, 2, 32},
      {"length beyond cbData", "request 0 10 0 0 0 70000 ab self", kHllapiRequestAnswered, 0, 43},
      {"no zero byte", "raw 0 10 self " + good + Hex("abcd"), kHllapiRequestAnswered, 0, 43},
      {"zero reply window", "request 0 10 0 0 0 0 - 0", 0, -1, 0},
      {"unknown function", "request 0 77 0 0 0 0 - self", 0, -1, 0},
      {"known function without a reply", "request 0 20 0 0 0 0 - self", 0, -1, 0},
      {"function number beyond 32 bits", "raw 0 0x10000000A self " + good, kHllapiRequestAnswered, 0, 43},
  };
  for (const Case& c : cases) {
    const auto answer = client.Ask(c.command);
    EXPECT_EQ(answer.result, c.result) << c.what;
    if (c.returnCode < 0) {
      EXPECT_TRUE(answer.blocks.empty()) << c.what;
      continue;
    }
    ASSERT_EQ(answer.blocks.size(), 1u) << c.what;
    EXPECT_EQ(answer.blocks[0].bytes.size(), c.size) << c.what;
    EXPECT_EQ(Int32At(answer.blocks[0].bytes, 0), c.returnCode) << c.what;
  }
  // The session is still served.
  EXPECT_EQ(client.Ask("request 0 10 0 0 0 0 - self").blocks.size(), 1u);
}

TEST_F(HllapiLiveTest, TwoSessionsAreFoundAndPickedByLetter) {
  StartSecondSession();
  HllapiClientProcess& client = StartClient();
  const std::string a = client.Command("pick A").value_or("");
  const std::string b = client.Command("pick B").value_or("");
  ASSERT_TRUE(a == "picked 0" || a == "picked 1") << a;
  ASSERT_TRUE(b == "picked 0" || b == "picked 1") << b;
  // Which session comes first in the walk is not fixed, so the test only requires that the two
  // letters lead to different servers.
  ASSERT_NE(a, b);
  EXPECT_EQ(client.Command("pick C"), "picked -1");
  // Skips the seven characters of "picked ", leaving the index: "picked 1" gives "1".
  const std::string indexA = a.substr(7);
  const std::string indexB = b.substr(7);
  EXPECT_EQ(client.Ask("message " + indexA + " 4608 " + std::to_string('B') + " self").result, kHllapiWrongName);
  EXPECT_EQ(client.Ask("message " + indexB + " 4608 " + std::to_string('B') + " self").result, kHllapiConnected);
  // The client is already connected to B; connecting to A as well succeeds because each session
  // keeps its own connection.
  EXPECT_EQ(client.Ask("message " + indexA + " 4608 " + std::to_string('A') + " self").result, kHllapiConnected);
  const auto sessions = client.Ask("request " + indexB + " 10 0 0 0 0 - self");
  ASSERT_EQ(sessions.blocks.size(), 1u);
  EXPECT_EQ(sessions.blocks[0].bytes.substr(28, 10), std::string("BSECOND\0\0H", 10));

  // The class stays while a server is left, and goes with the last.
  const auto classThere = [] {
    // Creating a window works only while the class is registered, which makes it a direct probe.
    // The window is destroyed at once so that it is not left behind as another window of that
    // class.
    HWND probe = CreateWindowExW(0, kHllapiWindowClass, u"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
    if (!probe) return false;
    DestroyWindow(probe);
    return true;
  };
  EXPECT_TRUE(classThere());
  const GuiKernel& kernel = Kernel();
  ASSERT_TRUE(ql::testing::RunUntil([&] { return kernel.SessionShutdown(second_) != 910; }));
  kernel.SessionDestroy(second_);
  // Keeps TearDown from shutting down and destroying the same session again.
  second_ = 0;
  // The session goes once the kernel's loop has come round.
  ASSERT_TRUE(ql::testing::RunUntil([&] {
    uint64_t count = 0;
    return kernel.SessionGetCount(&count) == 0 && count == 1;
  }));
  EXPECT_EQ(client.Command("walk"), "servers 1");
  EXPECT_TRUE(classThere());
  // A configuration without a short name takes the first session's server.
  Home().WriteFile("plain.qlc", "[Session]\nEmulation=fakeemul.dll\nCommunications=\nAutoConnect=0\n"
                                "autoAllocateHLLAPIShortName=0\nHLLAPIShortName=\n");
  ASSERT_EQ(kernel.ConfigLoadW(Session(), Home().WidePath("plain.qlc").c_str()), 0);
  EXPECT_EQ(client.Command("walk"), "servers 0");
  EXPECT_FALSE(classThere());
  // Reads the error left by the failed creation inside classThere, so no other window call may
  // come between the two.
  EXPECT_EQ(GetLastError(), ERROR_CANNOT_FIND_WND_CLASS);
}

}  // namespace
}  // namespace ql::gui::test
