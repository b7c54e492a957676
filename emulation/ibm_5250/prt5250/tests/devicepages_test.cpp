// The engine's pages on the recording print back end: the platen from the
// printable width, overstrike bold, lines carried to the next page, the
// separator switch, a printer change during a job, the landscape formats
// at load and save, the host format kept, and the trace file.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "enginefixture.h"
#include "framework/tracefile.h"
#include "platform/profile.h"
#include "prt5250/printengine.h"
#include "testing/privatecupsd.h"
#include "testing/recordingprintbackend.h"
#include "testing/temphome.h"
#include "text/utf16.h"

namespace ql::ibm5250::test {
namespace {

using ql::testing::RecordingPrintBackEnd;

// The back end outlives the session, whose end closes an open job.
struct DeviceSession {
  // Both members are built when this runs, so the back end is in place before the session names
  // its printer.
  DeviceSession() { s.UsePrinter(u"Recorder"); }
  // The pages of the latest document only. At least one document must exist, since back() needs a
  // non-empty list.
  const std::vector<ql::testing::RecordedPage>& Pages() const { return backEnd.Documents().back().pages; }
  RecordingPrintBackEnd backEnd;
  EngineSession s;
};

TEST(DevicePages, ThePrintableWidthGivesPlaten80UpTo220MillimetresElse132) {
  const struct {
    // Turned into device units by rounding up: 220 mm gives (660000 + 253) / 254 = 2599, a little
    // over 220 mm, so the limit case does not fall short of a whole millimetre.
    int millimetres;
    int32_t platen;
  } cases[] = {{203, 80}, {220, 80}, {287, 132}};
  for (const auto& c : cases) {
    DeviceSession d;
    // HORZSIZE is the printable width in device units at 300 dpi.
    d.backEnd.PageGeometry().horzRes = (c.millimetres * 3000 + 253) / 254;
    // A job has to be printed, because the platen is chosen in StartJob from the width the output
    // reports.
    d.s.Feed("C1 15 0C", kPrintRecordComplete | kPrintEndOfJob);
    EXPECT_EQ(d.s.Printer().Values().PlatenWidth, c.platen) << c.millimetres;
    // The limit is one below the platen: 79 for 80 and 131 for 132.
    EXPECT_EQ(d.s.Printer().WidthLimit(), c.platen - 1) << c.millimetres;
  }
}

TEST(DevicePages, AJobIsOneDocumentWithoutSeparatorPagesAndARepeatedLinePrintsBold) {
  DeviceSession d;
  // "AB", a carriage return, "AB" again over it.
  d.s.Feed("C1 C2 0D C1 C2 15 C3 15", kPrintRecordComplete | kPrintEndOfJob);
  ASSERT_EQ(d.backEnd.Documents().size(), 1u) << d.backEnd.Describe();
  const ql::testing::RecordedDocument& document = d.backEnd.Documents()[0];
  EXPECT_EQ(document.name, u"Quillon IBM Printer Job");
  // The end-of-job flag closes the document; the data alone would leave it open.
  EXPECT_TRUE(document.ended);
  EXPECT_FALSE(document.separatorPages);
  ASSERT_EQ(document.pages.size(), 1u);
  const auto& runs = document.pages[0].runs;
  // The number of runs is bounded only from below, so the last line is looked up with back() and
  // not by index.
  ASSERT_GE(runs.size(), 3u) << d.backEnd.Describe();
  EXPECT_EQ(runs[0].text, u"AB");
  EXPECT_EQ(runs[0].weight, 500);
  EXPECT_EQ(runs[1].text, u"AB");
  // The same x and y show that the second text lies exactly over the first, which a carriage
  // return without a new line gives.
  EXPECT_EQ(runs[1].x, runs[0].x);
  EXPECT_EQ(runs[1].y, runs[0].y);
  EXPECT_EQ(runs[1].weight, 900) << "the exact repeat";
  EXPECT_EQ(runs.back().text, u"C");
  EXPECT_EQ(runs.back().weight, 500);
}

TEST(DevicePages, WithContinuePagesLinesBelowThePrintableAreaGoOnTheNextPage) {
  DeviceSession d;
  std::string lines;
  // Sixty lines, more than the recorder's page has room for, followed below by a single form feed.
  for (int i = 0; i < 60; ++i) lines += "C1 15 ";
  d.s.Feed(lines + "0C", kPrintRecordComplete | kPrintEndOfJob);
  ASSERT_EQ(d.backEnd.Documents().size(), 1u);
  ASSERT_EQ(d.Pages().size(), 2u) << d.backEnd.Describe();
  const size_t first = d.Pages()[0].runs.size();
  // Where the page breaks depends on font and geometry, so only the sum is fixed: n lines on the
  // first page and 60 - n on the second.
  EXPECT_LT(first, 60u);
  EXPECT_EQ(first + d.Pages()[1].runs.size(), 60u) << "every line once";
  EXPECT_EQ(d.Pages()[1].runs[0].y, d.Pages()[0].runs[0].y) << "the carried line starts the page";
  // One host page became two printed ones: PrintPages returns 2 and PrintPage adds that to the
  // total, while the job count rises by 1.
  EXPECT_EQ(d.s.Printer().TotalPages(), 2);
  EXPECT_EQ(d.s.Printer().Jobs(), 1);
}

TEST(DevicePages, APrinterOfAnotherNameEndsThePrintingJobAndTheNextJobOpensIt) {
  DeviceSession d;
  d.backEnd.SetPrinters({u"Recorder", u"Other"}, u"Recorder");
  // Only the record ends here. Without the end-of-job flag the job stays open for the change of
  // printer.
  d.s.Feed("C1 15", kPrintRecordComplete);
  ASSERT_TRUE(d.s.Printer().Printing());
  d.s.UsePrinter(u"Other");
  // Naming another printer does not end the job by itself; this call makes the engine compare and
  // close it.
  EnginePrinterChange(d.s.Key());
  EXPECT_FALSE(d.s.Printer().Printing());
  ASSERT_EQ(d.backEnd.Documents().size(), 1u);
  EXPECT_TRUE(d.backEnd.Documents()[0].ended);
  // The page built before the change belongs to the printer the job was started on.
  EXPECT_EQ(d.backEnd.Documents()[0].device, u"Recorder");
  d.s.Feed("C2 15", kPrintRecordComplete | kPrintEndOfJob);
  ASSERT_EQ(d.backEnd.Documents().size(), 2u);
  EXPECT_EQ(d.backEnd.Documents()[1].device, u"Other");
  // The first job was counted when the change of printer ended it, the second by its end-of-job
  // flag.
  EXPECT_EQ(d.s.Printer().Jobs(), 2);
  // The same printer again changes nothing of an open job.
  d.s.Feed("C3 15", kPrintRecordComplete);
  // The open job survives because the output does not report a replaced printer.
  EnginePrinterChange(d.s.Key());
  EXPECT_TRUE(d.s.Printer().Printing());
}

TEST(DevicePages, OutputThatCannotBeWrittenEndsTheJobAndTheNextJobPrints) {
  DeviceSession d;
  d.backEnd.FailOutput(true);
  d.s.Feed("C1 15", kPrintRecordComplete | kPrintEndOfJob);
  EXPECT_FALSE(d.s.Printer().Printing());
  ASSERT_EQ(d.backEnd.Documents().size(), 1u);
  // A failed document is recorded as aborted, in contrast to the ended one of the second job.
  EXPECT_TRUE(d.backEnd.Documents()[0].aborted);
  // The status field is padded with spaces, so exactly the 16 characters of the ready text are cut
  // out.
  EXPECT_EQ(d.s.Row(2).substr(38, 16), "INACTIVE - Ready");
  d.backEnd.FailOutput(false);
  // The engine needs no reset after the failure: the next block starts a new document.
  d.s.Feed("C2 15", kPrintRecordComplete | kPrintEndOfJob);
  ASSERT_EQ(d.backEnd.Documents().size(), 2u);
  EXPECT_TRUE(d.backEnd.Documents()[1].ended);
}

TEST(DevicePages, TheTestPageAndAPlacedMessageAreJobsOfTheirOwn) {
  DeviceSession d;
  SCSPrinter& printer = d.s.Printer();
  // No data is fed: the call opens, prints and ends its own job.
  printer.PrintTestPage();
  ASSERT_EQ(d.backEnd.Documents().size(), 1u);
  ASSERT_EQ(d.Pages().size(), 1u);
  const auto& runs = d.Pages()[0].runs;
  ASSERT_GE(runs.size(), 2u) << d.backEnd.Describe();
  EXPECT_EQ(runs[0].text.substr(0, 5), u" !\"#$");
  // The 94 characters continue across lines.
  EXPECT_EQ(runs[1].text.front(), static_cast<char16_t>(0x20 + printer.ActiveFormat().charactersPerLine % 94));
  EXPECT_EQ(printer.Jobs(), 1);
  printer.PrintMessage(u"POSITION", 3, 5);
  ASSERT_EQ(d.backEnd.Documents().size(), 2u);
  // Pages() follows the latest document, so this is the page of the message.
  const auto& placed = d.Pages()[0].runs;
  ASSERT_EQ(placed.size(), 1u);
  EXPECT_EQ(placed[0].text, u"POSITION");
  // Column 5 lies to the right of column 1, where the test page's lines start.
  EXPECT_GT(placed[0].x, runs[0].x);
  EXPECT_EQ(printer.Jobs(), 2);
  // One page for each of the two jobs.
  EXPECT_EQ(printer.TotalPages(), 2);
  // 0 is the answer of an engine without an output, so a larger value shows that a size was found.
  EXPECT_GT(printer.BestFitFont(80, 66, 1414, 1414, 1414, 1414), 0);
}

TEST(DevicePages, APrinterTurnedToLandscapeSwapsTheFormatsAndPlatenWidthsOnce) {
  DeviceSession d;
  d.s.UsePrinter(u"Recorder", OrientationDevMode(1));
  SCSPrinter& printer = d.s.Printer();
  // Two different widths, so that a swap can be seen.
  printer.Values().PlatenWidth = 80;
  printer.Values().PlatenWidthLandscape = 132;
  // Copies taken before any change, to tell an exchange of the two formats from a change in
  // either.
  const printing::PageFormat portrait = printer.ActiveFormat();
  const printing::PageFormat landscape = printer.AlternateFormat();
  EnginePrinterChange(d.s.Key());
  EXPECT_EQ(printer.Orientation(), 1) << "the same orientation changes nothing";
  EXPECT_EQ(printer.Values().PlatenWidth, 80);
  d.s.UsePrinter(u"Recorder", OrientationDevMode(2));
  EnginePrinterChange(d.s.Key());
  EXPECT_EQ(printer.Orientation(), 2);
  EXPECT_EQ(printer.ActiveFormat(), landscape);
  EXPECT_EQ(printer.AlternateFormat(), portrait);
  EXPECT_EQ(printer.Values().PlatenWidth, 132);
  EXPECT_EQ(printer.Values().PlatenWidthLandscape, 80);
  // A repeated notice without a turn. A second swap would undo the first and put the platen back
  // to 80.
  EnginePrinterChange(d.s.Key());
  EXPECT_EQ(printer.Values().PlatenWidth, 132) << "no second swap";
}

// Gives each test a temporary home for its settings, trace and print files.
class EngineDeviceSettings : public ql::testing::TempHomeTest {};

TEST_F(EngineDeviceSettings, SavingInLandscapeStoresTheLandscapeValuesFirstAndLoadingRestoresThem) {
  // The two formats have different sizes and columns, so each saved key shows which format it came
  // from.
  Home().WriteFile("printer.qlc",
                   "[prt5250]\r\nPoint Size=9\r\nCharacters Per Line=80\r\nLandscapeFontSize=7\r\n"
                   "LandscapeCPL=150\r\nPlatenWidth=80\r\nPlatenWidthLandscape=132\r\n");
  RecordingPrintBackEnd backEnd;
  const std::u16string saved = Home().WidePath("saved.qlc");
  {
    EngineSession s;
    // The printer comes before the load, since LoadSettings asks the output for its orientation.
    s.UsePrinter(u"Recorder", OrientationDevMode(2));
    EngineLoad(s.Key(), Home().WidePath("printer.qlc").c_str());
    EXPECT_EQ(s.Printer().Orientation(), 2);
    // 7 and 150 are the file's landscape values, active because of the swap at load.
    EXPECT_EQ(s.Printer().ActiveFormat().pointSize, 7);
    EXPECT_EQ(s.Printer().ActiveFormat().charactersPerLine, 150);
    EXPECT_EQ(s.Printer().AlternateFormat().pointSize, 9);
    EngineSave(s.Key(), saved.c_str());
  }
  const auto value = [&](const char16_t* key) {
    // The default of -1 makes a missing key fail instead of passing for a stored value.
    return static_cast<int32_t>(GetPrivateProfileIntW(u"prt5250", key, -1, saved.c_str()));
  };
  // The active format is saved under the plain names, so in landscape the two sets change places
  // in the file.
  EXPECT_EQ(value(u"Point Size"), 7);
  EXPECT_EQ(value(u"Characters Per Line"), 150);
  EXPECT_EQ(value(u"LandscapeFontSize"), 9);
  EXPECT_EQ(value(u"LandscapeCPL"), 80);
  // A fresh engine, so the values can come only from the saved file.
  EngineSession again;
  again.UsePrinter(u"Recorder", OrientationDevMode(2));
  EngineLoad(again.Key(), saved.c_str());
  // The file now holds 9 as the landscape size, and the swap at load makes it the active one.
  EXPECT_EQ(again.Printer().ActiveFormat().pointSize, 9) << "swapped back at load";
  EXPECT_EQ(again.Printer().AlternateFormat().pointSize, 7);
}

TEST_F(EngineDeviceSettings, HostFormattingTwoKeepsTheHostFormatForTheNextSave) {
  RecordingPrintBackEnd backEnd;
  EngineSession s;
  s.UsePrinter(u"Recorder");
  s.Printer().Values().HostFormatting = 2;
  // SLD 12/1440 inch steps: 8 lines per inch is 9 points.
  s.Feed("2B C6 02 09 B4 C1 15 0C", kPrintRecordComplete | kPrintEndOfJob);
  EXPECT_EQ(s.Printer().LinesPerInch(), 8);
  EXPECT_EQ(s.Printer().HostFormat().pointSize, 9);
  // EndJob puts the user's format back only for the value 1, so with 2 the host's format is still
  // active when the save copies it.
  EXPECT_EQ(s.Printer().ActiveFormat(), s.Printer().HostFormat());
  const std::u16string saved = Home().WidePath("saved.qlc");
  EngineSave(s.Key(), saved.c_str());
  EXPECT_EQ(GetPrivateProfileIntW(u"prt5250", u"Lines Per Page", -1, saved.c_str()),
            static_cast<UINT>(s.Printer().HostFormat().linesPerPage));
}

TEST_F(EngineDeviceSettings, HostFormattingOneRestoresTheUsersFormatAtTheEndOfTheJob) {
  RecordingPrintBackEnd backEnd;
  EngineSession s;
  s.UsePrinter(u"Recorder");
  // Taken before the data, because the host's commands replace the active format during the job.
  const printing::PageFormat users = s.Printer().ActiveFormat();
  s.Feed("2B C6 02 09 B4 C1 15 0C", kPrintRecordComplete | kPrintEndOfJob);
  // Shows that the host's format was really received, so the equality below means a restored
  // format and not an ignored command.
  EXPECT_EQ(s.Printer().HostFormat().pointSize, 9);
  EXPECT_EQ(s.Printer().ActiveFormat(), users);
}

TEST_F(EngineDeviceSettings, TheTraceFileIsPrivateLivesInTheStateFolderAndIsNotFollowedThroughALink) {
  EngineSession s;
  // A relative name, which places the file in the default log directory.
  s.Printer().Values().PrinterLogFile = u"prt5250.log";
  // ProcessPrint sees the file name and turns tracing on before it reads the first word.
  s.Feed("C1 15", kPrintRecordComplete);
  const std::string path = Utf16ToUtf8(DefaultLogDirectory()) + "/prt5250.log";
  const std::string text = ql::testing::TempHome::ReadFile(path);
  // The host's word, its translation and the printable character. One of the two spaces before the
  // letter belongs to the format, the other to the printable text.
  EXPECT_NE(text.find("- c1 | 41  A"), std::string::npos) << text;
  struct stat info {};
  ASSERT_EQ(stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  // A link planted where the trace goes is not written through.
  const std::string target = Home().WriteFile("target.txt", "kept");
  ASSERT_EQ(symlink(target.c_str(), Home().Path("linked.log").c_str()), 0);
  // An absolute path is used as it is, so the link itself is what the engine tries to open.
  s.Printer().Values().PrinterLogFile = Home().WidePath("linked.log");
  s.Feed("C2 15", kPrintRecordComplete);
  // Opening the link fails, the trace line is dropped, and the target keeps its text.
  EXPECT_EQ(ql::testing::TempHome::ReadFile(target), "kept");
}

TEST_F(EngineDeviceSettings, AJobGoesToAPrivateCupsQueueWithoutSeparatorPagesAndTheWatchLetsGo) {
  ql::testing::PrivateCupsd cupsd(Home());
  ASSERT_TRUE(cupsd.Running());
  const std::string out = Home().Path("printed.pdf");
  ASSERT_TRUE(cupsd.AddFileQueue("paper", out));
  // The queue would put a sheet before each job by default, so a job without one shows that the
  // engine asked for none.
  ASSERT_TRUE(cupsd.SetPrinterOption("paper", "job-sheets-default=standard,none"));
  EngineSession s;
  s.UsePrinter(u"paper");
  // "SPOOLED" NL, the end of the job.
  s.Feed("E2 D7 D6 D6 D3 C5 C4 15", kPrintRecordComplete | kPrintEndOfJob);
  // Needed for the wait below: PollEngine asks the spooler only while no job is printing.
  ASSERT_FALSE(s.Printer().Printing());
  ASSERT_NE(s.Printer().Device(), nullptr);
  const printing::SpoolerJobWatch& watch = s.Printer().Device()->JobWatch();
  const int job = watch.JobId();
  ASSERT_GT(job, 0);
  EXPECT_TRUE(cupsd.JobAttribute(job, "job-sheets").starts_with("none")) << cupsd.JobAttribute(job, "job-sheets");
  // One deadline serves both loops, so the test waits a minute at most for job and file together.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (watch.Following() && std::chrono::steady_clock::now() < deadline) {
    // The test has to poll by hand here, as the watch is driven through the engine's poll.
    EnginePoll(s.Key());
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  EXPECT_FALSE(watch.Following());
  // The choice went with the job; the queue's own default must be left unchanged.
  EXPECT_EQ(cupsd.PrinterAttribute("paper", "job-sheets-default"), "standard,none");
  std::string text;
  // The printed file is read again until the word appears or the deadline passes, since it need
  // not be complete when the watch lets go.
  while (text.find("SPOOLED") == std::string::npos && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    text = PdfText(out);
  }
  EXPECT_NE(text.find("SPOOLED"), std::string::npos) << text;
}

}  // namespace
}  // namespace ql::ibm5250::test
