// The progress dialog of a batch over a real window and its protocol
// object: the rows a batch shows, the values the reports write, the
// throughput and remaining time on an injected clock, and Cancel and the
// close request.
#include <gtest/gtest.h>

#include <memory>

#include "ftp/ftpsession.h"
#include "ftwindow/filetransfer.h"
#include "ftwindow/progressdialog.h"
#include "testing/gui/guitest.h"
#include "testing/gui/wxtestapp.h"
#include "xfer/sessionprotocol.h"

namespace ql::xfer {

// Reads the dialog's live controls through a reference, so a probe must not be used once its
// dialog has been reset.
class ProgressDialogProbe {
 public:
  explicit ProgressDialogProbe(SimpleXferProgress& dialog) : d(dialog) {}
  // The row and gauge queries ask the sizer, not the screen, so they also answer before the dialog
  // is first shown.
  bool SizeRow() const { return d.m_tableSizer->IsShown(d.m_sizeRow); }
  bool PercentRow() const { return d.m_tableSizer->IsShown(d.m_percentRow); }
  bool CurrentGauge() const { return d.m_mainSizer->IsShown(d.m_currentGaugeRow); }
  bool AllGauge() const { return d.m_mainSizer->IsShown(d.m_allGaugeRow); }
  wxString AllHeader() const { return d.m_allHeader->GetLabel(); }
  wxString SizeAll() const { return d.m_sizeAll->GetLabel(); }
  wxString BytesCurrent() const { return d.m_bytesCurrent->GetLabel(); }
  wxString PercentCurrent() const { return d.m_percentCurrent->GetLabel(); }
  wxString PercentAll() const { return d.m_percentAll->GetLabel(); }
  wxString ThroughputCurrent() const { return d.m_throughputCurrent->GetLabel(); }
  wxString DurationCurrent() const { return d.m_durationCurrent->GetLabel(); }
  wxString DurationAll() const { return d.m_durationAll->GetLabel(); }
  wxString From() const { return d.m_fromText->GetLabel(); }
  int CurrentGaugeValue() const { return d.m_currentGauge->GetValue(); }
  SimpleXferProgress& d;
};

namespace {

class ProgressDialogTest : public ql::testing::GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    session_ = std::make_unique<xfer_FTP>(nullptr, nullptr);
    window_ = new FileTransfer(nullptr, *session_, {}, {}, 0);
    totals_ = std::make_unique<XferTotals>(session_.get());
  }
  void TearDown() override {
    KeepScreenOfFailure();
    // The dialog was given references to the window, the totals and the session, so it goes before
    // them.
    dialog_.reset();
    window_->Destroy();
    ql::testing::RunPending();
    GuiTest::TearDown();
  }
  // A batch of these sizes; the dialog made after the records, as the
  // window makes it.
  ProgressDialogProbe Batch(std::vector<uint64_t> sizes) {
    for (uint64_t size : sizes) {
      files_.emplace_back(std::make_unique<XferFileStats>(totals_.get(), u"local", u"remote", true));
      files_.back()->SetSize(size);
    }
    // The size row depends on the total at this moment, so the sizes have to be in the totals
    // already.
    dialog_ = std::make_unique<SimpleXferProgress>(window_, *window_, *session_->CurrentProtocol(), *totals_,
                                                   *session_, ProgressRows{.size = totals_->totalSize != 0},
                                                   [this] { return now_; });
    return ProgressDialogProbe(*dialog_);
  }

  // Members are destroyed from the last to the first: the file records go before the totals they
  // point to, and the totals before the session.
  std::unique_ptr<xfer_FTP> session_;
  FileTransfer* window_ = nullptr;
  std::unique_ptr<XferTotals> totals_;
  std::vector<std::unique_ptr<XferFileStats>> files_;
  std::unique_ptr<SimpleXferProgress> dialog_;
  // The dialog's clock, in seconds. It moves only when a test adds to it, which makes rates and
  // remaining times exact.
  int64_t now_ = 1000;
};

TEST_F(ProgressDialogTest, OneFileLeavesTheAllFilesColumnBlank) {
  ProgressDialogProbe probe = Batch({200});
  EXPECT_TRUE(probe.AllHeader().empty());
  EXPECT_TRUE(probe.SizeAll().empty());
  EXPECT_FALSE(probe.AllGauge());
  EXPECT_TRUE(probe.CurrentGauge());
  EXPECT_TRUE(probe.PercentRow());
  // Construction alone shows nothing; the first report brings the dialog up.
  EXPECT_FALSE(dialog_->IsShown());
  files_[0]->SetBytes(50);
  dialog_->Progress(*files_[0]);
  EXPECT_TRUE(dialog_->IsShown());
  EXPECT_EQ(probe.BytesCurrent(), "50");
  EXPECT_EQ(probe.PercentCurrent(), "25");
  // 50 of 200 bytes give 25 in both the text and the gauge.
  EXPECT_EQ(probe.CurrentGaugeValue(), 25);
}

TEST_F(ProgressDialogTest, ASizeOfZeroHasNoSizeRowAndNoCurrentGauge) {
  {
    ProgressDialogProbe probe = Batch({0});
    EXPECT_FALSE(probe.SizeRow());
    EXPECT_FALSE(probe.CurrentGauge());
    EXPECT_FALSE(probe.PercentRow());
  }
  // The order matters: the dialog goes before the records, and the records before the totals are
  // cleared for a second batch.
  dialog_.reset();
  files_.clear();
  totals_->Reset();
  // Several files: the percentage counts the finished files.
  ProgressDialogProbe probe = Batch({0, 0, 0, 0});
  EXPECT_FALSE(probe.SizeRow());
  EXPECT_TRUE(probe.PercentRow());
  EXPECT_TRUE(probe.PercentCurrent().empty());
  EXPECT_TRUE(probe.AllGauge());
  // One of four files finished gives 25, written when the next file reports. With no size known,
  // the current file's percentage stays empty.
  files_[0]->FileSucceeded();
  dialog_->Progress(*files_[1]);
  EXPECT_EQ(probe.PercentAll(), "25");
  EXPECT_TRUE(probe.PercentCurrent().empty());
}

TEST_F(ProgressDialogTest, ThroughputEveryFiveSecondsAndTheRemainingTime) {
  // The first file has 901000 bytes, the batch 901590.
  ProgressDialogProbe probe = Batch({90000 * 10 + 1000, 590});
  // This report, at 0 bytes, starts the first measuring interval.
  dialog_->Progress(*files_[0]);
  files_[0]->SetBytes(500);
  now_ += 4;
  dialog_->Progress(*files_[0]);
  // Only 4 seconds have passed, so there is no rate yet and both fields still read 0.
  EXPECT_EQ(probe.ThroughputCurrent(), "0");
  EXPECT_EQ(probe.DurationCurrent(), "0");
  // 1000 bytes in 5 seconds after the first report: 200 bytes per second.
  files_[0]->SetBytes(1000);
  now_ += 1;
  dialog_->Progress(*files_[0]);
  EXPECT_EQ(probe.ThroughputCurrent(), "200");
  // 900000 bytes are left of 901000; at 200 per second that is 4500 seconds, or 1:15:00.
  EXPECT_EQ(probe.DurationCurrent(), "1:15:00");
  // 10 bytes per second from now on: 900000 bytes take 25 hours.
  files_[0]->SetBytes(1050);
  now_ += 5;
  dialog_->Progress(*files_[0]);
  // The rate covers the last interval only: 50 bytes in 5 seconds. An average from the start would
  // be 105.
  EXPECT_EQ(probe.ThroughputCurrent(), "10");
  // 901000 - 1050 leaves 899950 bytes; at 10 per second that is 89995 seconds, five short of 25
  // hours.
  EXPECT_EQ(probe.DurationCurrent(), "24:59:55");
  EXPECT_EQ(DurationText(90000), u"25:00:00");
  EXPECT_EQ(DurationText(59), u"0:00:59");
  // The second file: 590 bytes at 10 per second.
  now_ += 1;
  // One second is too short for a new measurement, so the rate of 10 carries over to the next
  // file: 590 / 10 = 59 seconds.
  dialog_->Progress(*files_[1]);
  EXPECT_EQ(probe.DurationCurrent(), "0:00:59");
  // More bytes than the batch's total empties both.
  files_[1]->SetBytes(2000000);
  now_ += 1;
  dialog_->Progress(*files_[1]);
  EXPECT_TRUE(probe.DurationCurrent().empty());
  EXPECT_TRUE(probe.DurationAll().empty());
}

TEST_F(ProgressDialogTest, CloseRequestCancelsTheFileAndTheDialogStays) {
  Batch({100, 100});
  dialog_->Progress(*files_[0]);
  ASSERT_TRUE(dialog_->IsShown());
  EXPECT_FALSE(window_->CancelRequested());
  // Close returns false because the dialog vetoes it: the request becomes a cancel flag on the
  // window.
  EXPECT_FALSE(dialog_->Close(false));
  // A deletion put off to the event loop would take place here, so the checks below also rule that
  // out.
  ql::testing::RunPending();
  EXPECT_TRUE(window_->CancelRequested());
  EXPECT_TRUE(dialog_->IsShown());
  EXPECT_FALSE(dialog_->IsBeingDeleted());
}

}  // namespace
}  // namespace ql::xfer
