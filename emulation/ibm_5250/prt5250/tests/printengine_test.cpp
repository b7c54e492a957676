// The print engine's exports: instances made on demand and found by the
// session key, the instances PrintEngineClose destroys, a block cut short
// by an error, the operator keys and the open job of a closed session.
#include <gtest/gtest.h>

#include <cstdint>

#include "enginefixture.h"
#include "prt5250/instancelist.h"
#include "prt5250/printengine.h"

namespace ql::ibm5250::test {
namespace {

bool Exists(void* key) { return InstanceList::Get().Find(key) != nullptr; }

TEST(PrintEngine, AMessageForASessionThatNeverPrintedIsNotTakenAndMakesNothing) {
  EngineSession s;
  uint16_t key[4] = {112, 0, 0, 0};
  EXPECT_EQ(EngineMessage(s.Key(), kPrintEngineMsgKey, 0, key), 0);
  EngineReset(s.Key());
  EnginePoll(s.Key());
  EnginePrinterChange(s.Key());
  EXPECT_FALSE(Exists(s.Key()));
  // Once it exists, the operator keys are taken and other keys are not.
  s.Printer();
  EXPECT_NE(EngineMessage(s.Key(), kPrintEngineMsgKey, 0, key), 0);
  uint16_t other[4] = {65, 0, 0, 0};
  EXPECT_EQ(EngineMessage(s.Key(), kPrintEngineMsgKey, 0, other), 0);
  EXPECT_EQ(EngineMessage(s.Key(), kPrintEngineMsgKey + 1, 0, key), 0);
}

TEST(PrintEngine, CloseOnRequestDestroysOnlyTheInstancesThatAskedForIt) {
  EngineSession dialog;
  EngineSession printing;
  // Without a terminal window (a headless kernel) no dialog is shown.
  EXPECT_EQ(EngineConfigDialog(dialog.Key(), nullptr), 0);
  EXPECT_EQ(dialog.notifies, 0) << "nothing refused";
  printing.Feed("C1");
  ASSERT_TRUE(Exists(dialog.Key()));
  ASSERT_TRUE(Exists(printing.Key()));
  EngineClose(dialog.Key(), 1);
  EngineClose(printing.Key(), 1);
  EXPECT_FALSE(Exists(dialog.Key()));
  EXPECT_TRUE(Exists(printing.Key()));
  EngineClose(printing.Key(), 0);
  EXPECT_FALSE(Exists(printing.Key()));
}

TEST(PrintEngine, AWordTheHandlerRefusesDropsTheRestOfTheBlockButNotTheEndOfRecord) {
  EngineSession s;
  s.Printer(false);
  // The third word, an unsupported highlight, is refused without a status
  // callback: C1 C2 are not printed.
  s.Feed("28 41 F8 C1 C2 15", kPrintRecordComplete);
  EXPECT_TRUE(s.Printer().PageRecords().empty());
  EXPECT_FALSE(s.Printer().Printing());
  // End-of-record processing ran: the mode shown for the first job.
  EXPECT_EQ(s.Printer().PrinterMessage(), u" SCS");
  // The next block is interpreted from the rejected state again.
  s.Feed("F4 C1 15");
  EXPECT_EQ(s.Records(), std::vector<std::string>{"A"});
}

TEST(PrintEngine, TheConfigurationIsRefusedWhileAJobPrints) {
  EngineSession s;
  s.Feed("C1");
  ASSERT_TRUE(s.Printer().Printing());
  EXPECT_EQ(EngineConfigDialog(s.Key(), nullptr), 0);
  EXPECT_EQ(s.notifies, 1);
  // The instance keeps printing.
  EXPECT_TRUE(s.Printer().Printing());
  s.Feed("15 0C");
  EXPECT_EQ(s.pages.pages.size(), 1u);
}

TEST(PrintEngine, TwoSessionsKeepTwoInstances) {
  EngineSession first;
  EngineSession second;
  const size_t before = InstanceList::Get().Size();
  first.Feed("C1 15");
  second.Feed("C2 C2 15");
  EXPECT_EQ(InstanceList::Get().Size(), before + 2);
  EXPECT_NE(&first.Printer(), &second.Printer());
  EXPECT_EQ(first.Records(), std::vector<std::string>{"A"});
  EXPECT_EQ(second.Records(), std::vector<std::string>{"BB"});
}

TEST(PrintEngine, ClosingASessionWithAnOpenJobFinishesTheJob) {
  EngineSession s;
  s.Feed("C1 C2 C3 15 C4");
  ASSERT_EQ(s.pages.jobsStarted, 1);
  EngineClose(s.Key(), 0);
  EXPECT_EQ(s.pages.jobsEnded, 1);
  ASSERT_EQ(s.pages.pages.size(), 1u);
  EXPECT_EQ(s.pages.Texts(0), (std::vector<std::string>{"ABC", "D"}));
}

TEST(PrintEngine, DiscardDataDropsTheBufferedPage) {
  EngineSession s;
  s.Feed("C1 15 C2");
  s.Feed("", kPrintDiscardData);
  EXPECT_TRUE(s.Printer().PageRecords().empty());
  s.Feed("C3 0C");
  ASSERT_EQ(s.pages.pages.size(), 1u);
  EXPECT_EQ(s.pages.Texts(0), std::vector<std::string>{"C"});
}

TEST(PrintEngine, HoldStopsHostInputAndFlushWhileIdleIsRefused) {
  EngineSession s;
  s.Feed("C1");
  uint16_t hold[4] = {112, 0, 0, 0};
  EXPECT_NE(EngineMessage(s.Key(), kPrintEngineMsgKey, 0, hold), 0);
  ASSERT_FALSE(s.events.empty());
  EXPECT_EQ(s.events.back(), std::make_pair(2u, 0));
  EXPECT_EQ(s.Printer().PrinterMessage(), u"The print job is Held");
  // Form feed while held ends the job and lets the host send again.
  uint16_t formFeed[4] = {113, 0, 0, 0};
  EngineMessage(s.Key(), kPrintEngineMsgKey, 0, formFeed);
  EXPECT_EQ(s.events.back(), std::make_pair(2u, 1));
  EXPECT_EQ(s.pages.jobsEnded, 1);
  EXPECT_FALSE(s.Printer().Printing());
  // Cancel while not held: the alert and the operator message.
  uint16_t cancel[4] = {114, 0, 0, 0};
  const int before = s.notifies;
  EngineMessage(s.Key(), kPrintEngineMsgKey, 0, cancel);
  EXPECT_EQ(s.notifies, before + 1);
  EXPECT_EQ(s.Printer().PrinterMessage(), u"Only valid when Held");
}

}  // namespace
}  // namespace ql::ibm5250::test
