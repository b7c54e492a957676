// The transfer commands on the test kernel: the transfer flag, the reports
// of message 122, the transfer folder, the replacement of an old file, the
// interactive command and the session's texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "api/filetransfermessages.h"
#include "framework/kernelerrors.h"
#include "text/utf16.h"
#include "transferfixture.h"
#include "xfer/ftexports.h"
#include "xfer/sessionprotocol.h"

namespace ql::xfer::test {
namespace {

using Reports = std::vector<std::pair<WPARAM, LPARAM>>;

using TransferCommandTest = TransferTest;

TEST_F(TransferCommandTest, ReceiveRunsBetweenTheBeginAndEndReports) {
  Home().WriteFile("remote/a.txt", "payload");
  const std::u16string remote = Home().WidePath("remote/a.txt");
  const std::u16string local = Home().WidePath("a.txt");
  EXPECT_EQ(FtCmdGet(Handle(), remote.c_str(), local.c_str()), TE_OK);
  EXPECT_EQ(ql::testing::TempHome::ReadFile(Home().Path("a.txt")), "payload");
  EXPECT_EQ(kernel.transferReports, (Reports{{1, 0}, {0, 0}}));
  EXPECT_FALSE(kernel.transferFlag);
  EXPECT_FALSE(Session().IsBusy());

  // A failing transfer ends with its code.
  const std::u16string none = Home().WidePath("remote/none.txt");
  EXPECT_EQ(FtCmdGet(Handle(), none.c_str(), local.c_str()), TE_FAIL);
  EXPECT_EQ(kernel.transferReports.back(), (std::pair<WPARAM, LPARAM>{0, TE_FAIL}));
}

TEST_F(TransferCommandTest, HeldFlagMissingHostAndMissingName) {
  const std::u16string remote = Home().WidePath("remote/a.txt");
  const std::u16string local = Home().WidePath("a.txt");

  kernel.transferFlag = true;
  EXPECT_EQ(FtCmdGet(Handle(), remote.c_str(), local.c_str()), TE_FTBUSY);
  EXPECT_EQ(FtCmdSend(Handle(), local.c_str(), remote.c_str()), TE_FTBUSY);
  EXPECT_TRUE(kernel.transferReports.empty());
  EXPECT_TRUE(kernel.transferFlag);
  kernel.transferFlag = false;

  Session().hostReady = false;
  EXPECT_EQ(FtCmdGet(Handle(), remote.c_str(), local.c_str()), TE_HOST_NOT_READY);
  EXPECT_EQ(kernel.transferReports, (Reports{{0, TE_HOST_NOT_READY}}));
  EXPECT_FALSE(kernel.transferFlag);
  Session().hostReady = true;

  // Without a source name the command needs the window: nothing runs.
  kernel.transferReports.clear();
  const int made = Session().protocolsMade;
  EXPECT_EQ(FtCmdGet(Handle(), u"", local.c_str()), TE_OK);
  EXPECT_EQ(kernel.transferReports, (Reports{{0, 0}}));
  EXPECT_EQ(Session().protocolsMade, made);
}

TEST_F(TransferCommandTest, SendTakesABareNameFromTheTransferFolder) {
  Home().WriteFile("out/s.txt", "sent");
  Session().properties.transferDir = ql::Utf8ToUtf16(Home().Path("out"));
  const std::u16string remote = Home().WidePath("remote.txt");
  EXPECT_EQ(FtCmdSend(Handle(), u"s.txt", remote.c_str()), TE_OK);
  EXPECT_EQ(ql::testing::TempHome::ReadFile(Home().Path("remote.txt")), "sent");
}

TEST_F(TransferCommandTest, OverwriteKeepsTheOldFileUntilTheNewOneIsComplete) {
  Session().properties.localPolicy = 2;
  Home().WriteFile("remote/new.txt", "new");
  Home().WriteFile("t.txt", "old");
  const std::u16string local = Home().WidePath("t.txt");

  const std::u16string missing = Home().WidePath("remote/missing.txt");
  EXPECT_EQ(FtCmdGet(Handle(), missing.c_str(), local.c_str()), TE_FAIL);
  EXPECT_EQ(ql::testing::TempHome::ReadFile(Home().Path("t.txt")), "old");
  EXPECT_FALSE(std::filesystem::exists(Home().Path("t.txt.part")));

  const std::u16string remote = Home().WidePath("remote/new.txt");
  EXPECT_EQ(FtCmdGet(Handle(), remote.c_str(), local.c_str()), TE_OK);
  EXPECT_EQ(ql::testing::TempHome::ReadFile(Home().Path("t.txt")), "new");
  EXPECT_FALSE(std::filesystem::exists(Home().Path("t.txt.part")));
}

TEST_F(TransferCommandTest, ManualNeedsAReadyHost) {
  kernel.commsState = 0;
  EXPECT_EQ(FtManual(Handle(), 0, 0, 0), TE_OK);
  EXPECT_FALSE(kernel.transferFlag);
  EXPECT_EQ(std::count(kernel.messageIds.begin(), kernel.messageIds.end(), 118u), 0);

  // An unanswered state counts as not connected.
  kernel.commsState.reset();
  EXPECT_EQ(Session().HostState(), TE_COMMS_NOTCONNECTED);
  kernel.commsState = 7;
  EXPECT_EQ(Session().HostState(), TE_FAIL);

  kernel.commsState = 1;
  Session().hostReady = false;
  EXPECT_EQ(FtManual(Handle(), 0, 0, 0), TE_OK);
  EXPECT_EQ(kernel.postedErrors, std::vector<std::u16string>{u"File transfer cannot start - host is not ready"});
  EXPECT_FALSE(kernel.transferFlag);
}

TEST_F(TransferCommandTest, TextsAreTranslatedAndErrorsFollowTheSwitch) {
  EXPECT_EQ(Session().Translate("ft_cpp_2214", u"File transfer already busy!"), u"File transfer already busy!");
  kernel.translations["ft_cpp_2214"] = "Übertragung läuft!";
  EXPECT_EQ(Session().Translate("ft_cpp_2214", u"File transfer already busy!"), u"Übertragung läuft!");

  Session().SetBusy(true);
  EXPECT_EQ(FtManual(Handle(), 0, 0, 0), TE_FTBUSY);
  EXPECT_EQ(kernel.traceLines, std::vector<std::u16string>{u"FTP: Übertragung läuft!"});

  kernel.traceLines.clear();
  EXPECT_EQ(FtEnableMsgBox(Handle(), 0), TE_OK);
  EXPECT_EQ(FtManual(Handle(), 0, 0, 0), TE_FTBUSY);
  EXPECT_TRUE(kernel.traceLines.empty());
  Session().SetBusy(false);

  // The transfer commands switch the boxes off while they run and back on
  // afterwards.
  EXPECT_EQ(FtEnableMsgBox(Handle(), 1), TE_OK);
  Session().hostReady = false;
  EXPECT_EQ(FtCmdGet(Handle(), u"a", u"b"), TE_HOST_NOT_READY);
  EXPECT_TRUE(Session().MessageBoxesEnabled());
}


std::vector<std::pair<int32_t, std::string>> KindsAndTexts(const std::vector<FtStatusRecord>& statuses) {
  std::vector<std::pair<int32_t, std::string>> seen;
  for (const FtStatusRecord& record : statuses) {
    EXPECT_EQ(record.Size, 432);
    seen.emplace_back(record.kind, std::string(record.text1));
  }
  return seen;
}

using Statuses = std::vector<std::pair<int32_t, std::string>>;

TEST_F(TransferCommandTest, HostDrivenTransfersReportEachStep) {
  const std::string source = Home().WriteFile("remote/a.txt", "payload");
  const std::u16string remote = ql::Utf8ToUtf16(source);
  const std::u16string local = Home().WidePath("a.txt");
  EXPECT_EQ(FtCmdGet(Handle(), remote.c_str(), local.c_str()), TE_OK);
  EXPECT_EQ(KindsAndTexts(kernel.statuses), (Statuses{{0, source}, {0, Home().Path("a.txt")}, {2, ""}}));

  // A failure: the error text, then the summary of an ended transfer.
  kernel.statuses.clear();
  const std::u16string none = Home().WidePath("remote/none.txt");
  const std::u16string fresh = Home().WidePath("remote/b.txt");
  EXPECT_EQ(FtCmdSend(Handle(), none.c_str(), fresh.c_str()), TE_FAIL);
  EXPECT_EQ(KindsAndTexts(kernel.statuses), (Statuses{{0, Home().Path("remote/none.txt")},
                                                       {0, Home().Path("remote/b.txt")},
                                                       {6, "Copy failed"},
                                                       {3, ""}}));

  // A log line of the protocol comes as kind 5 where it is logged.
  kernel.statuses.clear();
  EXPECT_EQ(FtCmdGet(Handle(), remote.c_str(), local.c_str()), TE_OK);
  ASSERT_EQ(kernel.statuses.size(), 4u);
  EXPECT_EQ(kernel.statuses[1].kind, kFtMessage);
  EXPECT_EQ(kernel.statuses.back().kind, kFtCompleted);

  // While a transfer is held no status is sent.
  kernel.statuses.clear();
  kernel.transferFlag = true;
  EXPECT_EQ(FtCmdGet(Handle(), remote.c_str(), local.c_str()), TE_FTBUSY);
  EXPECT_TRUE(kernel.statuses.empty());
}

TEST_F(TransferCommandTest, CancelEndsTheRunningTransfer) {
  const std::string source = Home().WriteFile("remote/a.txt", "payload");
  const std::u16string remote = ql::Utf8ToUtf16(source);
  const std::u16string local = Home().WidePath("a.txt");
  int cancels = 0;
  kernel.onStatus = [&](const FtStatusRecord& record) {
    if (record.kind == kFtFileStarts && cancels++ == 0) {
      EXPECT_EQ(FtMessage(Handle(), kFtMsgCancel, 0, 0), TE_OK);
    }
  };
  Session().properties.localPolicy = 0;
  EXPECT_EQ(FtCmdGet(Handle(), remote.c_str(), local.c_str()), TE_OK);
  ASSERT_FALSE(kernel.statuses.empty());
  EXPECT_EQ(kernel.statuses.back().kind, kFtEnded);
}

}  // namespace
}  // namespace ql::xfer::test

namespace ql::xfer::test {
namespace {

TEST_F(TransferCommandTest, ButtonLabelsFollowTheLanguageOfTheNewestSession) {
  EXPECT_EQ(ButtonLabels().yes, u"Yes");
  EXPECT_EQ(ButtonLabels().cancel, u"Cancel");
  kernel.translations["wxMessageBoxYes"] = "Ja";
  kernel.translations["wxMessageBoxNo"] = "Nein";
  EXPECT_EQ(ButtonLabels().yes, u"Yes") << "an earlier session's labels stay";
  void* second = nullptr;
  ASSERT_EQ(FtOpen(kernel.Session(), ql::testing::StandInKernel::Module(), &second), 0);
  EXPECT_EQ(ButtonLabels().yes, u"Ja");
  EXPECT_EQ(ButtonLabels().no, u"Nein");
  EXPECT_EQ(ButtonLabels().cancel, u"Cancel");
  EXPECT_EQ(FtClose(second), 0);
}

TEST_F(TransferCommandTest, WarningsCarryTheProtocolsCaptionWhileBoxesAreOn) {
  kernel.translations["ft_cpp_388"] = "Dateiübertragung";
  TFtSession::ProtocolScope scope(Session());
  scope.Protocol().ShowWarning(u"Timeout reading from comms.");
  EXPECT_EQ(kernel.traceLines, std::vector<std::u16string>{u"COPY Dateiübertragung: Timeout reading from comms."});
  kernel.traceLines.clear();
  EXPECT_EQ(FtEnableMsgBox(Handle(), 0), TE_OK);
  scope.Protocol().ShowWarning(u"Comms. writing too slowly.");
  EXPECT_TRUE(kernel.traceLines.empty());
  EXPECT_EQ(Session().HostWindow(), nullptr) << "a kernel without a window";
}

}  // namespace
}  // namespace ql::xfer::test
