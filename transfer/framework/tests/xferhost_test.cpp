// The framework in a module loaded by qln4core.so as a host program loads
// it: the copying test module named by a session's configuration, driven
// through FtSendW, FtReceiveW and FtCancel, and the events the host
// receives: the transfer's begin and end (45) and the status records (49).
#include <dlfcn.h>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "api/events.h"
#include "api/exports.h"
#include "api/records.h"
#include "framework/kernelerrors.h"
#include "kernelhosttest.h"
#include "testing/temphome.h"
#include "text/utf16.h"

namespace ql::xfer::test {
namespace {

using ql::testing::TempHome;

struct HostEvents {
  std::vector<std::pair<uint64_t, uint64_t>> transfers;
  std::vector<std::pair<int32_t, std::string>> statuses;
  std::function<void(int32_t kind, const std::string& text)> onStatus;

  static int32_t Handler(uint64_t, uint32_t id, uint64_t userData, uint64_t wParam, uint64_t lParam) {
    auto* events = reinterpret_cast<HostEvents*>(userData);
    if (id == NEV_FILEXFER) events->transfers.emplace_back(wParam, lParam);
    if (id == NEV_FTSTATUS) {
      const auto* record = reinterpret_cast<const FtStatusRecord*>(lParam);
      EXPECT_EQ(record->Size, 432);
      const std::string text(record->text1, strnlen(record->text1, sizeof record->text1));
      events->statuses.emplace_back(record->kind, text);
      if (events->onStatus) events->onStatus(record->kind, text);
    }
    return 0;
  }
};

using Statuses = std::vector<std::pair<int32_t, std::string>>;
using Transfers = std::vector<std::pair<uint64_t, uint64_t>>;

class XferHostTest : public ql::kernel::test::KernelHostTest {
 protected:
  std::string KernelDir() const override { return QL_XFER_KERNEL_DIR; }

  void SetUp() override {
    KernelHostTest::SetUp();
    if (HasFatalFailure()) return;
    Home().WriteFile("quillon.ini",
                     "[CommsList]\nfakecomms=Loopback\n[EmulList]\nfakeemul=Plain text\n[FileXferList]\ncopyft=Copy\n");
    Home().WriteFile(".config/Corvane/Quillon4/copy.qlc",
                     "[Session]\r\nCommunications=fakecomms.dll\r\nEmulation=fakeemul.dll\r\nFileTransfer=copyft.dll\r\n"
                     "AutoConnect=0\r\n");
    ASSERT_EQ(Initialise(), TE_OK);
    session = CreateSession();
    for (int32_t id : {NEV_FILEXFER, NEV_FTSTATUS}) {
      uint32_t registration = 0;
      ASSERT_EQ(api.RegisterEvent(session, id, reinterpret_cast<uint64_t>(&events), HostEvents::Handler, &registration),
                TE_OK);
    }
    ASSERT_EQ(api.SessionStartW(session, u"copy"), TE_OK);
    ftSendW = reinterpret_cast<decltype(ftSendW)>(dlsym(api.Library(), "FtSendW"));
    ftReceiveW = reinterpret_cast<decltype(ftReceiveW)>(dlsym(api.Library(), "FtReceiveW"));
    ftCancel = reinterpret_cast<decltype(ftCancel)>(dlsym(api.Library(), "FtCancel"));
    ASSERT_TRUE(ftSendW && ftReceiveW && ftCancel);
  }

  int32_t Receive(const std::string& local, const std::string& remote) {
    return ftReceiveW(session, ql::Utf8ToUtf16(local).c_str(), ql::Utf8ToUtf16(remote).c_str());
  }
  int32_t Send(const std::string& local, const std::string& remote) {
    return ftSendW(session, ql::Utf8ToUtf16(local).c_str(), ql::Utf8ToUtf16(remote).c_str());
  }

  uint64_t session = 0;
  HostEvents events;
  decltype(&::FtSendW) ftSendW = nullptr;
  decltype(&::FtReceiveW) ftReceiveW = nullptr;
  decltype(&::FtCancel) ftCancel = nullptr;
};

TEST_F(XferHostTest, TransfersTellTheHostTheirBeginNamesAndEnd) {
  const std::string remote = Home().WriteFile("remote/a.txt", "payload");
  const std::string local = Home().Path("a.txt");
  ASSERT_EQ(Receive(local, remote), TE_OK);
  EXPECT_EQ(TempHome::ReadFile(local), "payload");
  EXPECT_EQ(events.transfers, (Transfers{{1, 0}, {0, 0}}));
  EXPECT_EQ(events.statuses, (Statuses{{kFtFileStarts, remote}, {kFtFileStarts, local}, {kFtCompleted, ""}}));

  events = {};
  const std::string sent = Home().Path("remote/sent.txt");
  ASSERT_EQ(Send(local, sent), TE_OK);
  EXPECT_EQ(TempHome::ReadFile(sent), "payload");
  EXPECT_EQ(events.statuses, (Statuses{{kFtFileStarts, local}, {kFtFileStarts, sent}, {kFtCompleted, ""}}));

  // A failure: its error text, then the summary of an ended transfer.
  events = {};
  EXPECT_EQ(Receive(Home().Path("b.txt"), Home().Path("remote/none.txt")), TE_FAIL);
  EXPECT_EQ(events.transfers, (Transfers{{1, 0}, {0, TE_FAIL}}));
  ASSERT_GE(events.statuses.size(), 2u);
  EXPECT_EQ(events.statuses[events.statuses.size() - 2], (std::pair<int32_t, std::string>{kFtErrorText, "Copy failed"}));
  EXPECT_EQ(events.statuses.back(), (std::pair<int32_t, std::string>{kFtEnded, ""}));
}

TEST_F(XferHostTest, ASecondTransferWhileOneRunsIsBusyAndCancelEndsTheRunningOne) {
  const std::string remote = Home().WriteFile("remote/a.txt", "payload");
  const std::string local = Home().Path("a.txt");
  int32_t second = -1;
  int32_t cancelled = -1;
  events.onStatus = [&](int32_t kind, const std::string&) {
    if (kind != kFtFileStarts || second >= 0) return;
    second = Send(local, Home().Path("remote/other.txt"));
    cancelled = ftCancel(session);
  };
  EXPECT_EQ(Receive(local, remote), TE_OK) << "the copy itself completes";
  EXPECT_EQ(second, TE_FTBUSY);
  EXPECT_EQ(cancelled, TE_OK);
  EXPECT_EQ(events.transfers, (Transfers{{1, 0}, {0, 0}})) << "no event 45 for the refused transfer";
  ASSERT_FALSE(events.statuses.empty());
  EXPECT_EQ(events.statuses.back().first, kFtEnded) << "ended after the cancel request";
}

TEST_F(XferHostTest, AHostThatIsNotReadyStillHearsTheEnd) {
  const int32_t on = 1;
  ASSERT_EQ(api.PropSetValueW(session, u"filetransfer.HostNotReady", 3, &on), TE_OK);
  EXPECT_EQ(Receive(Home().Path("a.txt"), Home().Path("remote/a.txt")), TE_HOST_NOT_READY);
  EXPECT_EQ(events.transfers, (Transfers{{0, TE_HOST_NOT_READY}}));
  EXPECT_TRUE(events.statuses.empty());
}

}  // namespace
}  // namespace ql::xfer::test
