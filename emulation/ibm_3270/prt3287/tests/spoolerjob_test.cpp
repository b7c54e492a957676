// The spooler's side of a job: separator pages asked off per job, the
// watch that follows the last job until the spooler prints it, the abort
// procedure of a cancelled job, output that cannot be written, and a job
// on a queue of a private CUPS scheduler.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "prt3287session.h"
#include "testing/privatecupsd.h"
#include "testing/recordingprintbackend.h"
#include "testing/temphome.h"
#include "text/utf16.h"

namespace ql::ibm3270::test {
namespace {

using ql::print::SpoolerJobState;
using ql::testing::RecordingPrintBackEnd;

// The back end outlives the session, whose stop ends an open job.
struct BackEndHolder {
  RecordingPrintBackEnd backEnd;
};

// The order of the bases matters. They are built left to right and destroyed in reverse, so the
// back end exists before the session and is still there while the session shuts down.
struct SpoolerSession : BackEndHolder, PrinterSession {
  SpoolerSession() { UsePrinter(u"Recorder"); }
  std::string Message() const {
    const std::string line = harness.Line(Em3287::kMessageRow).substr(Em3287::kMessageColumn);
    // On a blank row find_last_not_of gives npos, and adding 1 makes it 0, so the result is an
    // empty string.
    return line.substr(0, line.find_last_not_of(' ') + 1);
  }
  const printing::SpoolerJobWatch& Watch() { return Printer().Device().JobWatch(); }
};

TEST(SpoolerJobs, EachJobAsksForSeparatorPagesAsTheSettingSays) {
  SpoolerSession s;
  ASSERT_TRUE(s.Printer().PrinterSettings().inhibitSeparatorPage) << "on by default";
  s.Scs("C1 15");
  s.Packet("FF 08 00 00", 2);
  s.Printer().PrinterSettings().inhibitSeparatorPage = false;
  // No marker precedes this record, because lastDataType is still 2 after the end-of-job packet.
  // It is read as SCS all the same and opens the second job.
  s.Scs("C2 15");
  s.Packet("FF 08 00 00", 2);
  ASSERT_EQ(s.backEnd.Documents().size(), 2u) << s.backEnd.Describe();
  // The setting is read anew for each job: inhibited gives a document without separator pages, and
  // the change made between the jobs shows only in the second.
  EXPECT_FALSE(s.backEnd.Documents()[0].separatorPages);
  EXPECT_TRUE(s.backEnd.Documents()[1].separatorPages);
}

TEST(SpoolerJobs, TheWatchFollowsTheLastJobUntilTheSpoolerPrintsItAndOnlyBetweenJobs) {
  SpoolerSession s;
  s.Scs("C1 15");
  s.Packet("FF 08 00 00", 2);
  ASSERT_TRUE(s.Watch().Following());
  EXPECT_EQ(s.Watch().JobId(), 1);
  // Between jobs one tick makes one query. The recorded job is still pending, so the watch keeps
  // it.
  s.Tick();
  EXPECT_TRUE(s.Watch().Following()) << "a pending job is still followed";
  EXPECT_EQ(s.backEnd.JobStateQueries(), 1);
  // While the next job is open the spooler is not asked.
  s.Scs("C2 15");
  s.Tick();
  s.Tick();
  EXPECT_EQ(s.backEnd.JobStateQueries(), 1);
  // Ending the second job moves the watch on, although the spooler never reported job 1 as
  // printed.
  s.Packet("FF 08 00 00", 2);
  EXPECT_EQ(s.Watch().JobId(), 2) << "only the newest job is followed";
  s.backEnd.SetJobState(2, SpoolerJobState::Held);
  s.Tick();
  EXPECT_TRUE(s.Watch().Following());
  // Processing is already enough to let the job go; a held job, like a pending one, is kept.
  s.backEnd.SetJobState(2, SpoolerJobState::Processing);
  s.Tick();
  EXPECT_FALSE(s.Watch().Following());
  const int asked = s.backEnd.JobStateQueries();
  s.Tick();
  EXPECT_EQ(s.backEnd.JobStateQueries(), asked) << "a job let go is not asked about";
}

TEST(SpoolerJobs, AJobThatIsGoneOrDoneIsLetGoAndAFileHasNoJob) {
  for (const SpoolerJobState state : {SpoolerJobState::Completed, SpoolerJobState::Canceled,
                                      SpoolerJobState::Aborted}) {
    // Each state gets its own session and back end, so the job's id is 1 every time.
    SpoolerSession s;
    s.Scs("C1 15");
    s.Packet("FF 08 00 00", 2);
    s.backEnd.SetJobState(1, state);
    s.Tick();
    EXPECT_FALSE(s.Watch().Following()) << static_cast<int>(state);
  }
  SpoolerSession file;
  // Replaces the printer named by the constructor before any data opens a job. Output to a file
  // creates no spooler job, so there is nothing to follow.
  file.UsePrinter(u"", u"FILE:/tmp/never-written.pdf");
  file.Scs("C1 15");
  file.Packet("FF 08 00 00", 2);
  EXPECT_FALSE(file.Watch().Following());
}

TEST(SpoolerJobs, ACancelledJobIsDroppedAtTheSpoolersNextCall) {
  SpoolerSession s;
  // One page out, then a line held and cancelled.
  s.Scs("C1 15 0C C2 15");
  s.OperatorKey(Em3287::kKeyHold);
  s.OperatorKey(Em3287::kKeyCancel);
  s.Packet("FF 08 00 00", 2);
  EXPECT_FALSE(s.Printer().JobOpen());
  ASSERT_EQ(s.backEnd.Documents().size(), 1u);
  const ql::testing::RecordedDocument& document = s.backEnd.Documents()[0];
  // Aborted and ended exclude each other here: the document is given up, but the page already sent
  // still counts in the total.
  EXPECT_TRUE(document.aborted);
  EXPECT_FALSE(document.ended);
  EXPECT_EQ(document.pages.size(), 1u) << s.backEnd.Describe();
  EXPECT_EQ(s.Printer().TotalPages(), 1u);
  EXPECT_FALSE(s.Watch().Following());
}

TEST(SpoolerJobs, OutputThatCannotBeWrittenEndsTheJobAndSaysSo) {
  SpoolerSession s;
  s.backEnd.FailOutput(true);
  s.Scs("C1 15");
  s.Packet("FF 08 00 00", 2);
  EXPECT_FALSE(s.Printer().JobOpen());
  EXPECT_EQ(s.Message(), "The print job could not be printed");
  // The failed job still leaves a document in the recorder, marked as aborted, so the job that
  // follows is number 1 in the list.
  EXPECT_TRUE(s.backEnd.Documents().at(0).aborted);
  EXPECT_FALSE(s.Watch().Following());
  // The next job prints again.
  s.backEnd.FailOutput(false);
  s.Scs("C2 15");
  s.Packet("FF 08 00 00", 2);
  EXPECT_TRUE(s.backEnd.Documents().at(1).ended);
}

// The fixture supplies a temporary home, which holds the private scheduler and the file its queue
// prints to.
class SpoolerCups : public ql::testing::TempHomeTest {};

TEST_F(SpoolerCups, AJobWithoutSeparatorPagesPrintsOnTheQueueAndTheWatchLetsGoOnceItIsDone) {
  ql::testing::PrivateCupsd cupsd(Home());
  ASSERT_TRUE(cupsd.Running());
  const std::string out = Home().Path("printed.pdf");
  ASSERT_TRUE(cupsd.AddFileQueue("paper", out));
  // The queue itself asks for a banner page, so a job whose job-sheets start with "none" must have
  // brought that setting along.
  ASSERT_TRUE(cupsd.SetPrinterOption("paper", "job-sheets-default=standard,none"));

  PrinterSession s;
  s.UsePrinter(u"paper");
  // "SPOOLED" NL, then the end of the job.
  s.Scs("E2 D7 D6 D6 D3 C5 C4 15");
  s.Packet("FF 08 00 00", 2);
  ASSERT_FALSE(s.Printer().JobOpen());
  // A reference to the printer's live watch, so the loop below sees its state change; the job id
  // is copied because it is needed as a plain number.
  const printing::SpoolerJobWatch& watch = s.Printer().Device().JobWatch();
  const int job = watch.JobId();
  ASSERT_GT(job, 0);
  EXPECT_TRUE(cupsd.JobAttribute(job, "job-sheets").starts_with("none")) << cupsd.JobAttribute(job, "job-sheets");
  // Both waiting loops share this deadline, so together they get one minute.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (watch.Following() && std::chrono::steady_clock::now() < deadline) {
    // The timer is driven by hand, so the spooler is asked about every 50 milliseconds instead of
    // once a second.
    s.Tick();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  EXPECT_FALSE(watch.Following());
  // Which of the two states is seen depends on how fast the queue works between two ticks, so
  // either is accepted.
  EXPECT_TRUE(watch.LastState() == SpoolerJobState::Processing || watch.LastState() == SpoolerJobState::Completed)
      << static_cast<int>(watch.LastState());
  // The printer's own setting is what it was.
  EXPECT_EQ(cupsd.PrinterAttribute("paper", "job-sheets-default"), "standard,none");
  std::string text;
  // The watch may let go while the job is still being processed, before the file is complete, so
  // the file is read again until the text appears or the deadline passes.
  while (text.find("SPOOLED") == std::string::npos && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    text = PdfText(out);
  }
  EXPECT_NE(text.find("SPOOLED"), std::string::npos) << text;
}

}  // namespace
}  // namespace ql::ibm3270::test
