// The progress records of a batch and their reports: the file's record and
// the batch's totals moving together, reports to the monitors of the
// session's current protocol object, the in-kernel monitor's progress
// records, and protocol scopes one inside the other.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "framework/kernelerrors.h"
#include "recordingmonitor.h"
#include "text/utf16.h"
#include "transferfixture.h"
#include "xfer/inkernelmonitor.h"
#include "xfer/sessionprotocol.h"
#include "xfer/xferstats.h"

namespace ql::xfer::test {
namespace {

using MonitorTest = TransferTest;

TEST_F(MonitorTest, FileRecordsAndTotalsMoveTogether) {
  XferTotals totals(&Session());
  XferFileStats first(&totals, u"/l/a", u"a", true);
  XferFileStats second(&totals, u"/l/b", u"b", false);
  EXPECT_EQ(totals.fileCount, 2u);
  first.SetSize(100);
  second.SetSize(50);
  EXPECT_EQ(totals.totalSize, 150u);
  first.AddBytes(30);
  first.SetBytes(80);
  second.SetBytes(20);
  EXPECT_EQ(totals.bytesDone, 100u);
  first.SetBytes(10);
  EXPECT_EQ(first.bytesDone, 10u);
  EXPECT_EQ(totals.bytesDone, 30u) << "a smaller count lowers the totals by the difference";
  first.CountBlockSent();
  second.CountBlockReceived();
  second.CountRetry();
  EXPECT_EQ(totals.blocksSent + totals.blocksReceived + totals.retries, 3u);
  first.FileSucceeded();
  second.FileFailed();
  EXPECT_EQ(totals.FilesDone(), 2u);
  EXPECT_EQ(first.SourceName(), u"/l/a");
  EXPECT_EQ(second.SourceName(), u"b");
  EXPECT_EQ(second.TargetName(), u"/l/b");

  Home().WriteFile("sized.bin", std::string(1234, 'x'));
  XferFileStats sized(&totals, Home().WidePath("sized.bin"), u"r", true);
  sized.TakeLocalSize();
  EXPECT_EQ(sized.size, 1234u);
  totals.Reset();
  EXPECT_EQ(totals.totalSize + totals.bytesDone + totals.fileCount + totals.FilesDone(), 0u);
  EXPECT_EQ(totals.owner, &Session());
}

TEST_F(MonitorTest, ProgressReachesTheMonitorsOfTheCurrentProtocolAndTheKernel) {
  XferTotals totals(&Session());
  XferFileStats file(&totals, u"local.bin", u"remote.bin", false);
  file.SetSize(4000);
  file.SetBytes(1);  // no current protocol: nobody hears it
  TFtSession::ProtocolScope scope(Session());
  InKernelMonitor monitor(scope.Protocol());
  kernel.statuses.clear();

  scope.Protocol().ReportBytes(500);
  EXPECT_TRUE(kernel.statuses.empty()) << "no file in progress";
  scope.Protocol().SetCurrentFile(&file);
  scope.Protocol().ReportBytes(500);
  file.FileSucceeded();
  ASSERT_EQ(kernel.statuses.size(), 2u);
  const FtStatusRecord& progress = kernel.statuses[0];
  EXPECT_EQ(progress.kind, kFtProgress);
  EXPECT_EQ(progress.done, 500u);
  EXPECT_EQ(progress.total, 4000u);
  EXPECT_EQ(progress.count1, 0);
  EXPECT_EQ(progress.count2, 1);
  EXPECT_STREQ(progress.text1, "local.bin");
  EXPECT_STREQ(progress.text2, "remote.bin");
  EXPECT_EQ(kernel.statuses[1].count1, 1) << "the file counts as succeeded";

  kernel.statuses.clear();
  file.NotifyNames();
  ASSERT_EQ(kernel.statuses.size(), 3u);
  EXPECT_STREQ(kernel.statuses[0].text1, "remote.bin") << "the source of a receive";
  EXPECT_STREQ(kernel.statuses[1].text1, "local.bin");
  EXPECT_EQ(kernel.statuses[2].kind, kFtProgress);
}

TEST_F(MonitorTest, NestedScopesPutTheOuterProtocolBack) {
  EXPECT_EQ(Session().CurrentProtocol(), nullptr);
  {
    TFtSession::ProtocolScope outer(Session());
    EXPECT_EQ(Session().CurrentProtocol(), &outer.Protocol());
    {
      TFtSession::ProtocolScope inner(Session());
      EXPECT_EQ(Session().CurrentProtocol(), &inner.Protocol());
      RecordingMonitor watching;
      inner.Protocol().AddMonitor(&watching);
      EXPECT_FALSE(inner.Protocol().CancelRequested());
      inner.Protocol().RequestCancel();
      EXPECT_TRUE(watching.cancelled);
      inner.Protocol().RemoveMonitor(&watching);
    }
    EXPECT_EQ(Session().CurrentProtocol(), &outer.Protocol());
  }
  EXPECT_EQ(Session().CurrentProtocol(), nullptr);
}

}  // namespace
}  // namespace ql::xfer::test
