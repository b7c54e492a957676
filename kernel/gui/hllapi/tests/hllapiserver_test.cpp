// A server on a stand-in session in this process, and the test client as
// another process: replies, reply windows, the window class, transfer
// status.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "api/records.h"
#include "framework/kernelerrors.h"
#include "gui/hllapinotices.h"
#include "hllapi/hllapiserver.h"
#include "hllapiclient/hllapiclientprocess.h"
#include "platform/errors.h"
#include "platform/messages.h"
#include "standinsessionlink.h"
#include "testing/temphome.h"

namespace ql::test {
namespace {

using ql::testing::HllapiClientProcess;

std::vector<std::string> received;

LRESULT RecordingProc(HWND, UINT message, WPARAM, LPARAM) {
  received.push_back(std::to_string(message));
  return 0;
}

class HllapiServerTest : public ql::testing::TempHomeTest {
 protected:
  void SetUp() override {
    TempHomeTest::SetUp();
    received.clear();
    SetRemoteMessageTimeout(30000);
  }
  void TearDown() override {
    SetRemoteMessageTimeout(500);
    TempHomeTest::TearDown();
  }

  static std::unique_ptr<HllapiServer> MakeServer(char16_t letter = u'A', StandInSessionLink** link = nullptr) {
    auto standIn = std::make_unique<StandInSessionLink>(letter);
    if (link) *link = standIn.get();
    return std::make_unique<HllapiServer>(std::move(standIn));
  }

  static std::unique_ptr<HllapiClientProcess> StartClient() {
    auto client = std::make_unique<HllapiClientProcess>(QL_HLLAPI_CLIENT, [] { PumpMessages(0); });
    EXPECT_TRUE(client->Ready());
    return client;
  }
};

TEST_F(HllapiServerTest, ReplyOfAHundredThousandBytesArrivesWhole) {
  auto server = MakeServer();
  auto client = StartClient();
  ASSERT_EQ(client->Command("walk"), "servers 1");
  HWND clientWindow = FindWindowW(u"QlHllapiClient", nullptr);
  ASSERT_NE(clientWindow, nullptr);

  HllapiReplyBlock block = server->NewReply(100000);
  for (size_t i = 0; i < block.DataLength(); ++i) block.Data()[i] = static_cast<uint8_t>(i * 7 + 1);
  block.SetReturnCode(0);
  server->SendReplyData(clientWindow, block);

  const HllapiClientProcess::Answer arrived = client->Ask("arrived");
  ASSERT_EQ(arrived.blocks.size(), 1u);
  EXPECT_EQ(arrived.blocks[0].dataWord, kHllapiReplyData);
  ASSERT_EQ(arrived.blocks[0].bytes.size(), 100000u + kHllapiReplyExtraBytes);
  EXPECT_EQ(memcmp(arrived.blocks[0].bytes.data(), block.Bytes(), block.Size()), 0);
  int32_t length = 0;
  memcpy(&length, arrived.blocks[0].bytes.data() + 24, sizeof length);
  EXPECT_EQ(length, 100000);
}

TEST_F(HllapiServerTest, AWindowOfTheServersProcessIsNoReplyWindow) {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = RecordingProc;
  windowClass.lpszClassName = u"QlRecordingWindow";
  ASSERT_NE(RegisterClassExW(&windowClass), 0);
  // Handles are numbers of each process, counted alike: this one takes
  // the number of the client's reply window, so that the numbers below
  // name no window of the client.
  HWND spacer = CreateWindowExW(0, u"QlRecordingWindow", u"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, nullptr,
                                nullptr);
  auto server = MakeServer();
  HWND own = CreateWindowExW(0, u"QlRecordingWindow", u"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(own, nullptr);
  ASSERT_TRUE(PublishWindow(own, PublishScope::PerWindow));

  auto client = StartClient();
  ASSERT_EQ(client->Command("walk"), "servers 1");
  const std::string number = std::to_string(reinterpret_cast<uintptr_t>(own));
  const std::string serverNumber = std::to_string(reinterpret_cast<uintptr_t>(server->Window()));
  ASSERT_NE(std::to_string(client->WindowNumber()), number);
  ASSERT_NE(std::to_string(client->WindowNumber()), serverNumber);
  for (const std::string& reply : {number, serverNumber}) {
    const auto answer = client->Ask("request 0 10 0 0 0 0 - " + reply);
    EXPECT_EQ(answer.result, 0) << reply;
    EXPECT_TRUE(answer.blocks.empty()) << reply;
    // Nor does an enquiry answer go there.
    EXPECT_EQ(client->Ask("message 0 enquiry 0 " + reply).result, 1);
  }
  EXPECT_TRUE(received.empty());
  // Its own window is the reply window.
  const auto answer = client->Ask("request 0 10 0 0 0 0 - self");
  EXPECT_EQ(answer.result, kHllapiRequestAnswered);
  ASSERT_EQ(answer.blocks.size(), 1u);
  EXPECT_EQ(answer.blocks[0].bytes.size(), 43u);
  // The letter, the long name padded to 8, 'H' and 24 x 80 = 0x0780.
  EXPECT_EQ(answer.blocks[0].bytes.substr(28, 12), std::string("ASTANDIN\0H\x80\x07", 12));

  DestroyWindow(own);
  DestroyWindow(spacer);
  server.reset();
  UnregisterClassW(u"QlRecordingWindow", nullptr);
}

TEST_F(HllapiServerTest, ClassIsRegisteredWithTheFirstServerAndGoesWithTheLast) {
  const auto classThere = [] {
    HWND probe = CreateWindowExW(0, kHllapiWindowClass, u"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
    if (!probe) return false;
    DestroyWindow(probe);
    return true;
  };
  EXPECT_FALSE(classThere());
  auto first = MakeServer(u'A');
  auto second = MakeServer(u'B');
  EXPECT_EQ(HllapiServer::LiveServers(), 2);
  EXPECT_TRUE(classThere());
  auto client = StartClient();
  EXPECT_EQ(client->Command("walk"), "servers 2");
  EXPECT_EQ(client->Command("pick B"), "picked 1");
  first.reset();
  EXPECT_TRUE(classThere());
  EXPECT_EQ(client->Command("walk"), "servers 1");
  EXPECT_EQ(client->Command("pick B"), "picked 0");
  second.reset();
  EXPECT_EQ(HllapiServer::LiveServers(), 0);
  EXPECT_FALSE(classThere());
  EXPECT_EQ(GetLastError(), ERROR_CANNOT_FIND_WND_CLASS);
  EXPECT_EQ(client->Command("walk"), "servers 0");
}

TEST_F(HllapiServerTest, TheTerminalWindowsNoticesReachAClientOfAnotherProcess) {
  auto client = StartClient();
  HWND clientWindow = FindWindowW(u"QlHllapiClient", nullptr);
  ASSERT_NE(clientWindow, nullptr);
  HllapiNotices notices;
  notices.SetCloseIntercept(true, 77, clientWindow);
  bool posted = false;
  EXPECT_EQ(notices.NotifyCloseRequest(posted), TE_HLLAPI_REFUSE);
  EXPECT_TRUE(posted);
  notices.SetHostNotification(HllapiNotices::kScreen | HllapiNotices::kStatusLine, 88, clientWindow);
  notices.AddScreenUpdate();
  // Both went before the command: the client has them when it reads it.
  EXPECT_EQ(client->Command("notices"), "notices 2");
  EXPECT_EQ(client->ReadLine(), "notice 77 0");
  EXPECT_EQ(client->ReadLine(), "notice 88 " + std::to_string(kHostUpdateScreen << 16));
}

TEST_F(HllapiServerTest, TransferEventsKeepTheStatus) {
  StandInSessionLink* link = nullptr;
  auto server = MakeServer(u'A', &link);
  ASSERT_EQ(link->registrations.size(), 2u);
  const auto fire = [&](int32_t id, uint64_t wParam, uint64_t lParam) {
    for (const auto& r : link->registrations)
      if (r.id == id) r.procedure(0, static_cast<uint32_t>(id), r.userData, wParam, lParam);
  };
  fire(NEV_FILEXFER, 1, 0);
  EXPECT_TRUE(server->TransferBusy());
  fire(NEV_FILEXFER, 7, 33);
  EXPECT_TRUE(server->TransferBusy());
  EXPECT_EQ(server->LastTransferResult(), 33);
  fire(NEV_FILEXFER, 0, 12);
  EXPECT_FALSE(server->TransferBusy());
  EXPECT_EQ(server->LastTransferResult(), 12);

  FtStatusRecord record{};
  record.Size = sizeof record;
  record.kind = kFtProgress;
  strcpy(record.text1, "ignored");
  fire(NEV_FTSTATUS, 0, reinterpret_cast<uintptr_t>(&record));
  EXPECT_TRUE(server->TransferText().empty());
  // A Latin-1 error text that runs on into the second text, without its
  // terminator within the long text's bytes: cut there.
  record.kind = kFtErrorText;
  memset(record.text1, 'e', sizeof record.text1);
  memset(record.text2, '\xE9', sizeof record.text2);
  fire(NEV_FTSTATUS, 0, reinterpret_cast<uintptr_t>(&record));
  ASSERT_EQ(server->TransferText().size(), kFtStatusLongTextBytes);
  EXPECT_EQ(server->TransferText()[0], u'e');
  EXPECT_EQ(server->TransferText()[kFtStatusLongTextBytes - 1], u'\u00E9');
}

}  // namespace
}  // namespace ql::test
