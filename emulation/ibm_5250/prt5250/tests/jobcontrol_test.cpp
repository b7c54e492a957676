// Job control from the operator keys: hold and release of host input,
// the refusals with their operator messages, the form feed job, one job
// across records, the reset, and the status panel following each.
#include <gtest/gtest.h>

#include "enginefixture.h"
#include "prt5250/printengine.h"

namespace ql::ibm5250::test {
namespace {

constexpr uint16_t kHold = 112;
constexpr uint16_t kFormFeed = 113;
constexpr uint16_t kCancel = 114;
constexpr uint16_t kFlush = 115;

// The key code travels in the first word of the record. A nonzero result means the engine took the
// key, even if it then refused the action; 0 means the key is not one of its own.
int32_t Key(EngineSession& s, uint16_t code) {
  uint16_t record[4] = {code, 0, 0, 0};
  return EngineMessage(s.Key(), kPrintEngineMsgKey, 0, record);
}

// The status text starts at column 38 of row 2. On a blank row find_last_not_of gives npos, and
// npos + 1 wraps to 0, so the result is empty.
std::string Status(EngineSession& s) {
  std::string text = s.Row(2).substr(38);
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

// Only trailing blanks are trimmed, which is why the mode message compares as " SCS" with its
// leading space.
std::string Message(EngineSession& s) {
  std::string text = s.Row(12).substr(20);
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

TEST(JobControl, TheStatusGoesActiveAfterARecordAndReadyAtTheEndWithCountsEndingAtColumn59) {
  EngineSession s;
  s.Printer();
  EXPECT_EQ(Status(s), "INACTIVE - Ready");
  s.Feed("C1 C2 15 C3 15", kPrintRecordComplete);
  EXPECT_EQ(Status(s), "*** ACTIVE ***");
  EXPECT_EQ(Message(s), " SCS");
  // The form feed prints the page holding AB, C and D. E is left on a second page, which the end
  // of the job prints, so the page count is 2.
  s.Feed("C4 15 0C C5 15", kPrintRecordComplete | kPrintEndOfJob);
  EXPECT_EQ(Status(s), "INACTIVE - Ready");
  EXPECT_EQ(s.Printer().Jobs(), 1);
  // The counters are right-aligned in nine columns, 51 to 59.
  EXPECT_EQ(s.Row(6).substr(51, 9), "        1");
  EXPECT_EQ(s.Row(5).substr(51, 9), "        2") << "the form feed's page and the last";
  EXPECT_EQ(s.Row(3).substr(51, 9), "        2");
}

TEST(JobControl, HoldStopsHostInputUntilHoldAgainFormFeedOrFlush) {
  for (uint16_t release : {kHold, kFormFeed, kFlush}) {
    EngineSession s;
    s.Feed("C1 15", kPrintRecordComplete);
    // Holding sends event 2 with 0 and each release sends it with 1, which stops and restarts the
    // host's input.
    EXPECT_NE(Key(s, kHold), 0);
    EXPECT_TRUE(s.Printer().Held());
    EXPECT_EQ(s.events.back(), std::make_pair(2u, 0));
    EXPECT_EQ(Status(s), "ON HOLD");
    EXPECT_EQ(Message(s), "The print job is Held");
    Key(s, release);
    EXPECT_FALSE(s.Printer().Held()) << release;
    EXPECT_EQ(s.events.back(), std::make_pair(2u, 1)) << release;
    // A second hold resumes the same job, while form feed and flush both end it and leave the
    // printer idle.
    EXPECT_EQ(Status(s), release == kHold ? "*** ACTIVE ***" : "INACTIVE - Ready") << release;
    EXPECT_EQ(s.Printer().Printing(), release == kHold) << release;
    // Flush drops the page; form feed prints it.
    EXPECT_EQ(s.pages.pages.size(), release == kFormFeed ? 1u : 0u) << release;
  }
}

TEST(JobControl, CancelWhileNotHeldOnlyAlertsAndSaysOnlyValidWhenHeld) {
  EngineSession s;
  s.Feed("C1 15", kPrintRecordComplete);
  // The count is kept because a refused cancel must add no event at all; looking at the last event
  // alone would not show that.
  const auto events = s.events.size();
  Key(s, kCancel);
  EXPECT_EQ(s.notifies, 1);
  EXPECT_EQ(Message(s), "Only valid when Held");
  EXPECT_TRUE(s.Printer().Printing());
  EXPECT_FALSE(s.Printer().Held());
  EXPECT_EQ(s.events.size(), events);
  EXPECT_EQ(s.Printer().Jobs(), 0);
  EXPECT_EQ(s.Records(), std::vector<std::string>{"A"});
  // Held, the cancel is taken.
  Key(s, kHold);
  Key(s, kCancel);
  EXPECT_EQ(Message(s), "Printing Cancelled");
  EXPECT_EQ(s.events.back(), std::make_pair(2u, 1));
}

TEST(JobControl, FormFeedWhileIdlePrintsOnePageAsAJobOfItsOwn) {
  EngineSession s;
  s.Printer();
  Key(s, kFormFeed);
  // The key starts, prints and ends a job within one call, so the job count goes up without any
  // host data.
  EXPECT_EQ(s.pages.jobsStarted, 1);
  EXPECT_EQ(s.pages.jobsEnded, 1);
  EXPECT_EQ(s.pages.pages.size(), 1u);
  EXPECT_EQ(s.Printer().Jobs(), 1);
  EXPECT_FALSE(s.Printer().Printing());
  EXPECT_EQ(s.Row(6).substr(51, 9), "        1");
  // While a job prints and is not held it is refused.
  s.Feed("C1");
  // The single character fed above has already opened a job, even without the record-complete
  // flag, so the key is refused and the count stays at 1.
  Key(s, kFormFeed);
  EXPECT_EQ(s.notifies, 1);
  EXPECT_EQ(Message(s), "Only valid when Held");
  EXPECT_EQ(s.Printer().Jobs(), 1);
}

TEST(JobControl, TwoCompleteRecordsWithoutEndOfJobStayOneJobAndShowScsOnce) {
  EngineSession s;
  s.Feed("C1 15", kPrintRecordComplete);
  EXPECT_EQ(s.Printer().PrinterMessage(), u" SCS");
  // Hold and release clear the message; the next record does not show it again.
  Key(s, kHold);
  // The second hold is the release. Together the pair replaces and then clears the message, so an
  // empty text after the next record shows that " SCS" did not come back.
  Key(s, kHold);
  s.Feed("C2 15", kPrintRecordComplete);
  EXPECT_EQ(s.Printer().PrinterMessage(), u"");
  EXPECT_TRUE(s.Printer().Printing());
  EXPECT_EQ(s.pages.jobsStarted, 1);
  EXPECT_EQ(s.pages.jobsEnded, 0);
  // An empty block still delivers its flags, and this one closes the job that both records share.
  s.Feed("", kPrintRecordComplete | kPrintEndOfJob);
  EXPECT_EQ(s.pages.jobsEnded, 1);
  EXPECT_EQ(s.Printer().Jobs(), 1);
  EXPECT_EQ(s.pages.AllTexts(), (std::vector<std::string>{"A", "B"}));
}

TEST(JobControl, ResetWhilePrintingEndsTheJobUncountedAndZeroesEveryCounter) {
  EngineSession s;
  // A whole job runs first so that the counters are above zero before the reset.
  s.Feed("C1 15 0C C2 15", kPrintRecordComplete | kPrintEndOfJob);
  ASSERT_EQ(s.Printer().Jobs(), 1);
  // The form feed prints the page with C, and D stays on an open page, so the reset meets a job in
  // progress.
  s.Feed("C3 15 0C C4", kPrintRecordComplete);
  ASSERT_TRUE(s.Printer().Printing());
  EngineReset(s.Key());
  EXPECT_FALSE(s.Printer().Printing());
  // The recorder keeps its own count: one end from the finished job and one from the reset. The
  // engine's job count, checked next, returns to 0.
  EXPECT_EQ(s.pages.jobsEnded, 2);
  EXPECT_EQ(s.Printer().Jobs(), 0);
  EXPECT_EQ(s.Printer().TotalPages(), 0);
  EXPECT_EQ(s.Printer().PagesInJob(), 0);
  for (int32_t row : {3, 5, 6}) EXPECT_EQ(s.Row(row).substr(51, 9), "        0") << row;
  EXPECT_EQ(Status(s), "INACTIVE - Ready");
}

TEST(JobControl, FlushOrHoldWhileIdleAlertsAndPrintsNothing) {
  for (uint16_t key : {kFlush, kHold}) {
    EngineSession s;
    s.Printer();
    Key(s, key);
    EXPECT_EQ(s.notifies, 1) << key;
    EXPECT_EQ(Message(s), "Only valid when printing active") << key;
    // No job may start, not even an empty one, and the refused hold must not leave the printer
    // held.
    EXPECT_EQ(s.pages.jobsStarted, 0) << key;
    EXPECT_FALSE(s.Printer().Held()) << key;
  }
}

TEST(JobControl, ConfigIsRefusedWhileAJobPrintsAndOtherKeysAreNotTaken) {
  EngineSession s;
  s.Printer();
  // 117 and 13 are not operator keys, so the engine returns 0 and raises no alert.
  EXPECT_EQ(Key(s, 117), 0);
  EXPECT_EQ(Key(s, 13), 0);
  EXPECT_NE(Key(s, 116), 0);
  EXPECT_EQ(s.notifies, 0) << "idle: nothing to refuse";
  s.Feed("C1 15", kPrintRecordComplete);
  // The result is nonzero here as well, because the key is taken even when it is refused. Only the
  // alert count tells the two cases apart: 0 while idle, 1 while the job prints.
  EXPECT_NE(Key(s, 116), 0);
  EXPECT_EQ(s.notifies, 1);
  EXPECT_TRUE(s.Printer().Printing());
}

}  // namespace
}  // namespace ql::ibm5250::test
