// The operator keys F1 to F6 and the timed messages of the status screen.
#include <gtest/gtest.h>

#include "api/eventflags.h"
#include "api/kernelmessages.h"
#include "framework/kernelerrors.h"
#include "printing/pagerecorder.h"
#include "prt3287session.h"

namespace ql::ibm3270::test {
namespace {

struct KeySession : PrinterSession {
  KeySession() {
    Printer().SetPageOutput(&pages);
    // The comms module's connect text binds the session.
    Packet("43 6F 6E 6E 65 63 74", 3);
  }
  ~KeySession() { Printer().SetPageOutput(nullptr); }
  // Cells of a row, trailing blanks dropped.
  std::string Cells(int32_t row, int32_t column, int32_t count) const {
    std::string text;
    for (int32_t i = 0; i < count; ++i) text.push_back(static_cast<char>(harness.Char(row, column + i)));
    return text.substr(0, text.find_last_not_of(' ') + 1);
  }
  std::string Message() const { return Cells(Em3287::kMessageRow, Em3287::kMessageColumn, Em3287::kMessageCells); }
  std::string Status() const { return Cells(Em3287::kStatusRow, Em3287::kStatusColumn, Em3287::kStatusCells); }
  bool HostInput() { return harness.Kernel().eventFlags[kEventFlagHostInput] != 0; }
  void Tick() {
    Printer().OnTimerTick();
    Printer().PeriodicNotify(4, 0, 0);
  }
  printing::test::PageRecorder pages;
};

TEST(OperatorKeys, HoldWithoutAJobBeepsAndTheMessageGoesAfterThreeTicks) {
  KeySession s;
  s.OperatorKey(Em3287::kKeyHold);
  EXPECT_EQ(s.harness.Bells(), 1);
  EXPECT_EQ(s.Message(), "Only valid when printing active");
  EXPECT_FALSE(s.Printer().Held());
  s.Tick();
  s.Tick();
  EXPECT_EQ(s.Message(), "Only valid when printing active");
  s.Tick();
  EXPECT_EQ(s.Message(), "");
}

TEST(OperatorKeys, HoldTwiceHoldsAndReleasesAndTheHostWaitsWhileHeld) {
  KeySession s;
  s.Scs("C1");
  EXPECT_EQ(s.Status(), "*** ACTIVE ***");
  s.OperatorKey(Em3287::kKeyHold);
  EXPECT_TRUE(s.Printer().Held());
  EXPECT_FALSE(s.HostInput()) << "the kernel stops reading host data";
  EXPECT_EQ(s.Status(), "ON HOLD");
  EXPECT_EQ(s.Message(), "The print job is Held");
  s.OperatorKey(Em3287::kKeyHold);
  EXPECT_FALSE(s.Printer().Held());
  EXPECT_TRUE(s.HostInput());
  EXPECT_EQ(s.Status(), "*** ACTIVE ***");
  EXPECT_EQ(s.Message(), "");
}

TEST(OperatorKeys, CancelOnAHeld3270JobIsRefused) {
  KeySession s;
  s.Write3270("F5 28 C1");
  ASSERT_TRUE(s.Printer().JobOpen());
  s.OperatorKey(Em3287::kKeyHold);
  s.OperatorKey(Em3287::kKeyCancel);
  EXPECT_EQ(s.harness.Bells(), 1);
  EXPECT_EQ(s.Message(), "Only valid when Held");
}

TEST(OperatorKeys, CancelOnAHeldScsJobDropsTheRestAndTheNextJobIsNotHeld) {
  KeySession s;
  s.Scs("C1 15");
  s.OperatorKey(Em3287::kKeyHold);
  s.OperatorKey(Em3287::kKeyCancel);
  EXPECT_EQ(s.Message(), "Printing Cancelled");
  EXPECT_TRUE(s.HostInput());
  s.Scs("C2 15");
  EXPECT_EQ(s.Printer().Links().size(), 1u) << "SCS records are dropped after a cancel";
  s.Packet("FF 08 00 00", 2);
  EXPECT_FALSE(s.Printer().JobOpen());
  EXPECT_FALSE(s.Printer().Held()) << "the end of the job releases the hold";
  s.Scs("C3 15");
  EXPECT_EQ(s.Status(), "*** ACTIVE ***");
  s.OperatorKey(Em3287::kKeyHold);
  EXPECT_TRUE(s.Printer().Held()) << "the first F1 of the next job holds it";
}

TEST(OperatorKeys, FormFeedOnAHeldJobEndsItAndDataFlows) {
  KeySession s;
  s.Scs("C1 15");
  s.OperatorKey(Em3287::kKeyFormFeed);
  EXPECT_EQ(s.Message(), "Only valid when Held");
  s.OperatorKey(Em3287::kKeyHold);
  s.OperatorKey(Em3287::kKeyFormFeed);
  EXPECT_FALSE(s.Printer().JobOpen());
  EXPECT_FALSE(s.Printer().Held());
  EXPECT_TRUE(s.HostInput());
  EXPECT_EQ(s.pages.jobsEnded, 1);
  EXPECT_EQ(s.Status(), "INACTIVE - Ready");
}

TEST(OperatorKeys, PaOneOnAHeldScsJobGoesToTheHostAtTheNextTick) {
  KeySession s;
  s.Scs("C1");
  s.OperatorKey(Em3287::kKeyPa1);
  EXPECT_EQ(s.Message(), "Only valid when Held");
  s.OperatorKey(Em3287::kKeyHold);
  s.OperatorKey(Em3287::kKeyPa1);
  EXPECT_EQ(s.Queued(), std::vector<uint8_t>{0x6C});
  s.Printer().PeriodicNotify(4, 0, 0);
  EXPECT_EQ(s.harness.Sent(), "\x6C");
  s.OperatorKey(Em3287::kKeyPa2);
  EXPECT_EQ(s.Queued(), std::vector<uint8_t>{0x6E});
}

TEST(OperatorKeys, PaOneIsRetriedWhileUnconnectedAndDroppedAfterMoreThan25Ticks) {
  KeySession s;
  s.Scs("C1");
  s.OperatorKey(Em3287::kKeyHold);
  s.OperatorKey(Em3287::kKeyPa1);
  s.harness.Kernel().sendResult = TE_COMMS_NOTCONNECTED;
  for (int32_t tick = 0; tick < OutboundQueue::kMaxFailures; ++tick) s.Tick();
  EXPECT_EQ(s.Queued(), std::vector<uint8_t>{0x6C}) << "still retried after 25 failed ticks";
  s.Tick();
  EXPECT_TRUE(s.Queued().empty()) << "dropped after the 26th";
  // One attempt a tick.
  EXPECT_EQ(s.harness.Sent(), std::string(OutboundQueue::kMaxFailures + 1, '\x6C'));
  s.harness.Kernel().sent.clear();
  s.harness.Kernel().sendResult = TE_OK;
  s.Tick();
  EXPECT_EQ(s.harness.Sent(), "");
}

TEST(OperatorKeys, ConfigDuringAJobAsksTheUserToWait) {
  KeySession s;
  s.Scs("C1");
  s.OperatorKey(Em3287::kKeyConfig);
  const auto& queries = s.harness.Kernel().queries;
  ASSERT_EQ(queries.size(), 1u);
  EXPECT_EQ(queries[0].first, u"Please configure the\nprinter when it is idle");
  EXPECT_EQ(queries[0].second, u"Print Error");
  EXPECT_TRUE(s.Printer().JobOpen()) << "the job goes on";
}

TEST(StatusScreen, TheScreenShowsItsLabelsKeysAndCountdown) {
  KeySession s;
  EXPECT_EQ(s.harness.Line(0).substr(24, 26), "IBM 3287 PRINTER EMULATION");
  EXPECT_EQ(s.harness.Line(9).substr(1, 2), "F1");
  EXPECT_EQ(s.harness.Line(10).substr(37, 6), "FF    ");
  EXPECT_EQ(s.harness.Line(6).substr(23, 20), "Total jobs spooled: ");
  EXPECT_EQ(s.harness.Line(Em3287::kTotalJobsRow).substr(Em3287::kCounterColumn, 9), "        0");
  EXPECT_EQ(s.harness.Line(12).substr(0, 17), "Printer Messages:");
  s.Printer().PrinterSettings().timeOut = 246;
  s.Packet("FF 02 00 00 C1", 1);
  s.Printer().OnTimerTick();
  EXPECT_EQ(s.harness.Line(Em3287::kFlushRow).substr(Em3287::kCountdownColumn, 5), " 4:05");
}

TEST(StatusScreen, ACountdownEndingAHeldJobLeavesHostInputRunning) {
  KeySession s;
  s.Printer().PrinterSettings().timeOut = 2;
  s.Packet("FF 02 00 00 C1", 1);
  s.Packet("C2 15", 2);
  s.OperatorKey(Em3287::kKeyHold);
  ASSERT_FALSE(s.HostInput());
  s.Packet("C3", 1);
  for (int i = 0; i < 3; ++i) s.Tick();
  EXPECT_FALSE(s.Printer().JobOpen());
  EXPECT_TRUE(s.HostInput());
  EXPECT_FALSE(s.Printer().Held());
}

}  // namespace
}  // namespace ql::ibm3270::test
