// Pages on the print device: the printer of kernel message 4, the page
// layout of the line links (line advances a page, overprint, bold
// overstrike, the truncation marker, continued pages) on the recording
// back end, the host's page format, a real PDF file read back, and the
// font and room measured on the PDF printer outside a job.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "api/emulationmessages.h"
#include "prt3287session.h"
#include "testing/recordingprintbackend.h"
#include "testing/temphome.h"
#include "text/utf16.h"

namespace ql::ibm3270::test {
namespace {

using ql::testing::RecordedRun;
using ql::testing::RecordingPrintBackEnd;

// The recording device: 25 × 50 units a character at 300 dpi. Margins of
// 1440 twips are 300 units.
// The back end outlives the session, whose stop ends an open job.
struct BackEndHolder {
  RecordingPrintBackEnd backEnd;
};

struct DeviceSession : BackEndHolder, PrinterSession {
  DeviceSession() {
    UsePrinter(u"Recorder");
    printing::PageFormat& format = Printer().CurrentFormat();
    format.leftMargin = format.rightMargin = format.topMargin = format.bottomMargin = 1440;
  }
  const std::vector<ql::testing::RecordedPage>& Pages() const {
    return backEnd.Documents().empty() ? noPages : backEnd.Documents().back().pages;
  }
  std::vector<std::string> Texts(size_t page) const {
    std::vector<std::string> texts;
    for (const RecordedRun& run : Pages().at(page).runs) texts.push_back(Utf16ToUtf8(run.text));
    return texts;
  }
  std::string Repeat(const char* hex, int count) {
    std::string bytes;
    for (int i = 0; i < count; ++i) bytes += std::string(hex) + " ";
    return bytes;
  }
  std::vector<ql::testing::RecordedPage> noPages;
};

TEST(DevicePages, AJobIsOneDocumentAndAPageHoldsLppPlusOneLines) {
  DeviceSession s;
  // 3200 - 600 units high: 52 lines; 2000 - 600 wide: 56 characters.
  s.Printer().CurrentFormat().linesPerPage = 4;
  std::string lines;
  for (int i = 0; i < 7; ++i) lines += "C1 15 ";
  s.Scs(lines + "0C");
  s.Packet("FF 08 00 00", 2);
  ASSERT_EQ(s.backEnd.Documents().size(), 1u) << s.backEnd.Describe();
  const ql::testing::RecordedDocument& document = s.backEnd.Documents()[0];
  EXPECT_EQ(document.name, u"Quillon IBM 3287 Emulation PrintOut");
  EXPECT_TRUE(document.ended);
  ASSERT_EQ(document.pages.size(), 2u) << s.backEnd.Describe();
  EXPECT_EQ(document.pages[0].runs.size(), 5u) << "lpp + 1 lines";
  EXPECT_EQ(document.pages[1].runs.size(), 2u);
  EXPECT_EQ(document.pages[0].runs[0].x, 300);
  EXPECT_EQ(document.pages[0].runs[0].y, 300);
  EXPECT_EQ(document.pages[0].runs[1].y, 350);
  EXPECT_EQ(document.pages[0].runs[0].face, u"Courier New");
  EXPECT_EQ(s.Printer().PagesInJob(), 2u);
  EXPECT_EQ(s.Printer().TotalPages(), 2u);
  EXPECT_EQ(s.Printer().TotalJobs(), 1);
  EXPECT_EQ(s.harness.Line(Em3287::kJobPagesRow).substr(Em3287::kCounterColumn), "        2");
  EXPECT_EQ(s.harness.Line(Em3287::kTotalJobsRow).substr(Em3287::kCounterColumn), "        1");
}

TEST(DevicePages, CarriageReturnsOverprintFromTheFirstSegment) {
  DeviceSession s;
  s.Printer().PrinterSettings().continueLines = true;
  s.Printer().PrinterSettings().hostFormatting = Em3287::kHostFormattingIgnore;
  s.Printer().CurrentFormat().charactersPerLine = 2;
  // "ABC" in segments of two, then a CR: "XY" overprints the first.
  s.Scs("C1 C2 C3 0D E7 E8 15 0C");
  const auto& runs = s.Pages().at(0).runs;
  ASSERT_EQ(runs.size(), 3u) << s.backEnd.Describe();
  EXPECT_EQ(runs[0].text, u"AB");
  EXPECT_EQ(runs[1].text, u"C");
  EXPECT_EQ(runs[1].y, runs[0].y + 50);
  EXPECT_EQ(runs[2].text, u"XY");
  EXPECT_EQ(runs[2].y, runs[0].y) << "back to the line's first segment";
}

TEST(DevicePages, ThreeIdenticalStrikesAreNormalBoldNormal) {
  DeviceSession s;
  s.Scs("C1 C2 0D C1 C2 0D C1 C2 15 C3 15 0C");
  const auto& runs = s.Pages().at(0).runs;
  ASSERT_EQ(runs.size(), 4u) << s.backEnd.Describe();
  EXPECT_EQ(runs[0].weight, 500);
  EXPECT_EQ(runs[1].weight, 900);
  EXPECT_EQ(runs[2].weight, 500);
  EXPECT_EQ(runs[3].weight, 500);
  for (int i = 1; i < 3; ++i) EXPECT_EQ(runs[i].y, runs[0].y);
}

TEST(DevicePages, UnderlinedRunsUseTheUnderlineFont) {
  DeviceSession s;
  s.Scs("C1 28 41 F4 C2 C3 28 41 00 C4 15 0C");
  const auto& runs = s.Pages().at(0).runs;
  ASSERT_EQ(runs.size(), 3u) << s.backEnd.Describe();
  EXPECT_EQ(runs[0].text, u"A");
  EXPECT_FALSE(runs[0].underline);
  EXPECT_EQ(runs[1].text, u"BC");
  EXPECT_TRUE(runs[1].underline);
  EXPECT_EQ(runs[1].x, runs[0].x + 25);
  EXPECT_FALSE(runs[2].underline);
}

TEST(DevicePages, TheTruncationMarkerIsDrawnTwiceAtTheRightEdgeUnlessSuppressed) {
  for (const bool suppress : {false, true}) {
    SCOPED_TRACE(suppress);
    DeviceSession s;
    s.Printer().PrinterSettings().suppressTruncationMarker = suppress;
    s.Printer().PrinterSettings().hostFormatting = Em3287::kHostFormattingIgnore;
    s.Printer().CurrentFormat().charactersPerLine = 5;
    s.Scs(s.Repeat("C1", 8) + "15 0C");
    const auto& runs = s.Pages().at(0).runs;
    ASSERT_EQ(runs.size(), suppress ? 1u : 3u) << s.backEnd.Describe();
    EXPECT_EQ(runs[0].text, u"AAAAA") << "the text before the marker prints";
    if (!suppress) {
      EXPECT_EQ(runs[1].text, u"+");
      // In twips (4.8 to the unit): 9600 - 120 × 5 ÷ 3 = 9400, and 80 more.
      EXPECT_EQ(runs[1].x, 1958);
      EXPECT_EQ(runs[2].x, 1975);
      EXPECT_EQ(runs[1].weight, 900);
      EXPECT_EQ(runs[1].y, runs[0].y);
    }
  }
}

TEST(DevicePages, ContinuePagesCarriesTheLinesThatDoNotFitWithoutDuplicates) {
  DeviceSession s;
  // A page of 12 lines below the top margin of 300 units.
  s.backEnd.PageGeometry().vertRes = 900;
  s.Printer().PrinterSettings().hostFormatting = Em3287::kHostFormattingIgnore;
  s.Printer().CurrentFormat().linesPerPage = 30;
  s.Printer().CurrentFormat().bottomMargin = 0;
  std::string lines;
  for (int i = 0; i < 20; ++i) lines += "F" + std::to_string(i % 10) + " 15 ";
  s.Scs(lines + "0C");
  ASSERT_EQ(s.Pages().size(), 2u) << s.backEnd.Describe();
  std::string printed;
  for (size_t page = 0; page < 2; ++page)
    for (const std::string& text : s.Texts(page)) printed += text;
  EXPECT_EQ(printed, "01234567890123456789");
  EXPECT_EQ(s.Texts(0).size(), 12u);
}

TEST(DevicePages, HostFormattingAppliesTheHostsFormatForTheJobOnly) {
  struct Case {
    int32_t hostFormatting;
    int32_t firstX;
  };
  // Left margin 5 (four columns of 25 units) under Apply; the configured
  // 300 units under Ignore.
  for (const Case c : {Case{Em3287::kHostFormattingApply, 100}, Case{Em3287::kHostFormattingIgnore, 300}}) {
    SCOPED_TRACE(c.hostFormatting);
    DeviceSession s;
    s.Printer().PrinterSettings().hostFormatting = c.hostFormatting;
    const printing::PageFormat before = s.Printer().CurrentFormat();
    s.Scs("2B C1 03 51 05 C1 15 0C");
    s.Packet("FF 08 00 00", 2);
    ASSERT_FALSE(s.Pages().empty()) << s.backEnd.Describe();
    EXPECT_EQ(s.Pages()[0].runs.at(0).x, c.firstX);
    EXPECT_EQ(s.Printer().CurrentFormat(), before) << "the configured format is back after the job";
  }
}

TEST(DevicePages, APrinterInLandscapeSwapsInTheLandscapeFormatAndPlatenWidth) {
  DeviceSession s;
  s.UsePrinter(u"Recorder", u"", OrientationDevMode(2));
  s.Printer().AlternateFormat() = {720, 720, 720, 720, 8, 40, 30};
  s.Printer().Values().LandscapePlatenWidth = 80;
  const printing::PageFormat portrait = s.Printer().CurrentFormat();
  s.Scs("C1 15");
  EXPECT_EQ(s.Printer().Orientation(), 2);
  EXPECT_EQ(s.Printer().CurrentFormat(), (printing::PageFormat{720, 720, 720, 720, 8, 40, 30}));
  EXPECT_EQ(s.Printer().AlternateFormat(), portrait);
  EXPECT_EQ(s.Printer().PrinterSettings().platenWidth, 80);
  EXPECT_EQ(s.Printer().Values().LandscapePlatenWidth, 132);
  s.Packet("FF 08 00 00", 2);
  ASSERT_FALSE(s.Pages().empty()) << s.backEnd.Describe();
  EXPECT_EQ(s.Pages()[0].runs.at(0).x, 150) << "the landscape margin of 720 twips";
  // Saved, the portrait format stays in the portrait properties.
  s.Printer().GroupBeforeGet();
  EXPECT_EQ(s.Printer().Values().LeftMargin, 1440);
  EXPECT_EQ(s.Printer().Values().LandscapeLeftMargin, 720);
  // Back to portrait at the next job.
  s.UsePrinter(u"Recorder", u"", OrientationDevMode(1));
  s.Scs("C2 15");
  EXPECT_EQ(s.Printer().Orientation(), 1);
  EXPECT_EQ(s.Printer().CurrentFormat(), portrait);
}

TEST(DevicePages, SpaceLinesSpreadTheLinesOverThePrintableHeight) {
  // 52 lines fit; a job of 26 lines a page gets (52 - 26) × 50 ÷ 26 = 50
  // units between lines, twice the line height.
  for (const bool spaceLines : {false, true}) {
    SCOPED_TRACE(spaceLines);
    DeviceSession s;
    s.Printer().CurrentFormat().linesPerPage = 26;
    s.Printer().PrinterSettings().spaceLines = spaceLines;
    s.Scs("C1 15 C2 15 C3 15 0C");
    s.Packet("FF 08 00 00", 2);
    ASSERT_FALSE(s.Pages().empty()) << s.backEnd.Describe();
    const std::vector<RecordedRun>& runs = s.Pages()[0].runs;
    ASSERT_EQ(runs.size(), 3u) << s.backEnd.Describe();
    const int step = spaceLines ? 100 : 50;
    for (size_t line = 0; line < runs.size(); ++line) EXPECT_EQ(runs[line].y, 300 + step * static_cast<int>(line));
  }
}

TEST(DevicePages, SpaceCharsSpreadTheCharactersOverThePrintableWidth) {
  // 56 characters fit; a job of 28 a line draws each character on its
  // own, (56 + 1 - 28) × 120 ÷ 28 = 124 twips apart beyond its width of
  // 120 (25 units): 244 twips, 50.8 units, from one to the next.
  for (const bool spaceChars : {false, true}) {
    SCOPED_TRACE(spaceChars);
    DeviceSession s;
    s.Printer().PrinterSettings().hostFormatting = Em3287::kHostFormattingIgnore;
    s.Printer().CurrentFormat().charactersPerLine = 28;
    s.Printer().PrinterSettings().spaceChars = spaceChars;
    s.Scs("C1 C2 C3 15 0C");
    s.Packet("FF 08 00 00", 2);
    ASSERT_FALSE(s.Pages().empty()) << s.backEnd.Describe();
    const std::vector<RecordedRun>& runs = s.Pages()[0].runs;
    if (!spaceChars) {
      ASSERT_EQ(runs.size(), 1u) << s.backEnd.Describe();
      EXPECT_EQ(Utf16ToUtf8(runs[0].text), "ABC");
      EXPECT_EQ(runs[0].x, 300);
      continue;
    }
    ASSERT_EQ(runs.size(), 3u) << s.backEnd.Describe();
    for (size_t i = 0; i < runs.size(); ++i) {
      EXPECT_EQ(runs[i].text, std::u16string(1, static_cast<char16_t>(u'A' + i)));
      EXPECT_EQ(runs[i].x, std::lround((1440 + 244 * static_cast<int>(i)) / 4.8));
      EXPECT_EQ(runs[i].y, 300);
    }
  }
}

TEST(DevicePages, AChangedPrinterEndsTheOpenJobAndBetweenJobsTheOrientationFollowsAtOnce) {
  DeviceSession s;
  s.backEnd.SetPrinters({u"Recorder", u"Other"}, u"Recorder");
  s.Scs("C1 15");
  // The same printer again: the job goes on.
  s.harness.Message(kEmMsgSettingsChanged, 0, nullptr);
  EXPECT_TRUE(s.Printer().JobOpen());
  s.UsePrinter(u"Other");
  s.harness.Message(kEmMsgSettingsChanged, 0, nullptr);
  EXPECT_FALSE(s.Printer().JobOpen());
  EXPECT_EQ(s.Printer().TotalJobs(), 1);
  s.Scs("C2 15");
  s.Packet("FF 08 00 00", 2);
  ASSERT_EQ(s.backEnd.Documents().size(), 2u) << s.backEnd.Describe();
  EXPECT_EQ(s.backEnd.Documents()[0].device, u"Recorder");
  EXPECT_TRUE(s.backEnd.Documents()[0].ended);
  EXPECT_EQ(s.backEnd.Documents()[1].device, u"Other");
  EXPECT_EQ(s.Texts(0), (std::vector<std::string>{"B"}));
  // Turned to landscape between jobs: the formats change places now.
  s.Printer().AlternateFormat() = {720, 720, 720, 720, 8, 40, 30};
  s.UsePrinter(u"Other", u"", OrientationDevMode(2));
  s.harness.Message(kEmMsgSettingsChanged, 0, nullptr);
  EXPECT_EQ(s.Printer().Orientation(), 2);
  EXPECT_EQ(s.Printer().CurrentFormat(), (printing::PageFormat{720, 720, 720, 720, 8, 40, 30}));
}

TEST(DevicePages, TheTestPageRollsThePatternOverTheFormatsLinesOneColumnIn) {
  DeviceSession s;
  s.Printer().CurrentFormat().charactersPerLine = 50;
  s.Printer().CurrentFormat().linesPerPage = 2;
  ASSERT_TRUE(s.Printer().PrintTestPage());
  ASSERT_EQ(s.backEnd.Documents().size(), 1u);
  EXPECT_TRUE(s.backEnd.Documents()[0].ended);
  ASSERT_EQ(s.Pages().size(), 1u) << s.backEnd.Describe();
  std::string first;
  for (char c = ' '; c < ' ' + 50; ++c) first.push_back(c);
  std::string second;
  for (char c = ' ' + 50; c <= '}'; ++c) second.push_back(c);
  second += " !\"#$%";
  EXPECT_EQ(s.Texts(0), (std::vector<std::string>{first, second}));
  EXPECT_EQ(s.Pages()[0].runs[0].x, 325);
  EXPECT_EQ(s.Pages()[0].runs[0].y, 300);
  EXPECT_EQ(s.Pages()[0].runs[1].y, 350);
  EXPECT_EQ(s.Printer().TotalJobs(), 1);
  EXPECT_FALSE(s.Printer().JobOpen());
}

TEST(DevicePages, ThePaperPositionCheckPutsItsTextAtTheLineAndColumnCutToTheWidth) {
  DeviceSession s;
  ASSERT_TRUE(s.Printer().PrintPositionCheck(u"HERE", 5, 10));
  ASSERT_EQ(s.Pages().size(), 1u) << s.backEnd.Describe();
  ASSERT_EQ(s.Pages()[0].runs.size(), 1u);
  EXPECT_EQ(s.Pages()[0].runs[0].x, 300 + 10 * 25);
  EXPECT_EQ(s.Pages()[0].runs[0].y, 300 + 4 * 50);
  EXPECT_EQ(s.Texts(0), (std::vector<std::string>{"HERE"}));
  // 56 characters fit the printable width.
  ASSERT_TRUE(s.Printer().PrintPositionCheck(std::u16string(80, u'X'), 1, 0));
  EXPECT_EQ(s.Texts(0), (std::vector<std::string>{std::string(56, 'X')}));
  // Not while a job prints.
  s.Scs("C1 15");
  EXPECT_FALSE(s.Printer().PrintPositionCheck(u"HERE", 5, 10));
  EXPECT_FALSE(s.Printer().PrintTestPage());
  EXPECT_EQ(s.backEnd.Documents().size(), 3u);
}

TEST(DevicePages, WithoutAPrinterTheJobRunsAndSaysSo) {
  RecordingPrintBackEnd backEnd;
  PrinterSession s;
  s.Scs("C1 15");
  EXPECT_TRUE(s.Printer().JobOpen());
  EXPECT_FALSE(s.Printer().PrinterAvailable());
  EXPECT_EQ(s.harness.Line(Em3287::kMessageRow).substr(Em3287::kMessageColumn, 20), "No printer available");
  s.Packet("FF 08 00 00", 2);
  EXPECT_FALSE(s.Printer().JobOpen());
  EXPECT_EQ(s.Printer().TotalJobs(), 1);
  EXPECT_TRUE(backEnd.Documents().empty());
}

class DevicePdf : public ql::testing::TempHomeTest {};

TEST_F(DevicePdf, AnScsJobPrintsIntoAPdfFile) {
  const std::string path = Home().Path("job.pdf");
  PrinterSession s;
  s.UsePrinter(u"", u"FILE:" + Utf8ToUtf16(path));
  // "HELLO" NL "WORLD" FF "PAGE TWO" NL.
  s.Scs("C8 C5 D3 D3 D6 15 E6 D6 D9 D3 C4 0C D7 C1 C7 C5 40 E3 E6 D6 15");
  EXPECT_EQ(s.harness.Line(Em3287::kStatusRow).substr(Em3287::kStatusColumn, 14), "*** ACTIVE ***");
  s.Packet("FF 08 00 00", 2);
  EXPECT_EQ(s.harness.Line(Em3287::kStatusRow).substr(Em3287::kStatusColumn, 16), "INACTIVE - Ready");
  const std::string text = PdfText(path);
  EXPECT_NE(text.find("HELLO"), std::string::npos) << text;
  EXPECT_NE(text.find("WORLD"), std::string::npos) << text;
  const size_t feed = text.find('\f');
  ASSERT_NE(feed, std::string::npos) << text;
  EXPECT_GT(text.find("PAGE TWO"), feed) << text;
  EXPECT_EQ(s.Printer().TotalPages(), 2u);
}

TEST_F(DevicePdf, TheHostsWideLinesMakeEachPageAPointSmallerUntilTheyFit) {
  // 132 columns of the host's 200 (the platen width) and one more do not
  // fit A4 at 12 points (the host's 6 lines an inch): a point less at the
  // job's start and at each page. Ignored, the host's format leaves the
  // configured 6 points.
  const auto sizeAfter = [&](int32_t hostFormatting, const std::string& pages) {
    const std::string path = Home().Path("wide.pdf");
    PrinterSession s;
    s.UsePrinter(u"", u"FILE:" + Utf8ToUtf16(path));
    s.Printer().PrinterSettings().hostFormatting = hostFormatting;
    s.Scs("2B C1 03 C8 01 " + pages);
    s.Packet("FF 08 00 00", 2);
    EXPECT_NE(PdfText(path).find("A"), std::string::npos);
    return s.Printer().Device().PointSize();
  };
  const int32_t onePage = sizeAfter(Em3287::kHostFormattingApply, "C1 15");
  const int32_t twoPages = sizeAfter(Em3287::kHostFormattingApply, "C1 0C C2 15");
  EXPECT_LT(onePage, 12);
  EXPECT_LT(twoPages, onePage);
  EXPECT_GT(twoPages, 1);
  EXPECT_EQ(sizeAfter(Em3287::kHostFormattingIgnore, "C1 0C C2 15"), 6);
}

TEST_F(DevicePdf, BestFitGivesTheSizeThatFillsTheCellsAndOneWhenTheMarginsLeaveNoRoom) {
  PrinterSession none;
  EXPECT_EQ(none.Printer().BestFittingPointSize(80, 66, 1414, 1414, 1414, 1414), 0) << "no printer";
  PrinterSession s;
  s.UsePrinter(u"", u"FILE:" + Home().WidePath("fit.pdf"));
  // A4 in 80 × 66 cells within margins of 1414 twips: about 10 points.
  const int32_t size = s.Printer().BestFittingPointSize(80, 66, 1414, 1414, 1414, 1414);
  EXPECT_GE(size, 8);
  EXPECT_LE(size, 11);
  // Fewer, larger cells take a larger font.
  EXPECT_GT(s.Printer().BestFittingPointSize(40, 33, 1414, 1414, 1414, 1414), size);
  EXPECT_EQ(s.Printer().BestFittingPointSize(80, 66, 8000, 8000, 1414, 1414), 1);
}

TEST_F(DevicePdf, AFontMeasuredOutsideAJobIsTheFontAndRoomAJobWithThatFormatTakes) {
  PrinterSession none;
  EXPECT_FALSE(none.Printer().Device().MeasureFont(10)) << "no printer";
  PrinterSession s;
  s.UsePrinter(u"", u"FILE:" + Home().WidePath("measure.pdf"));
  printing::DevicePageOutput& device = s.Printer().Device();
  for (const int32_t size : {6, 10, 24}) {
    SCOPED_TRACE(size);
    const std::optional<printing::PrintFontMeasure> measure = device.MeasureFont(size);
    ASSERT_TRUE(measure);
    EXPECT_LE(measure->pointSize, size);
    EXPECT_EQ(measure->face, u"Liberation Mono");
    EXPECT_FALSE(std::filesystem::exists(Home().Path("measure.pdf"))) << "no document is started";
    printing::JobLayout layout;
    layout.format = {1414, 2000, 1000, 1414, size, 80, 66};
    printing::PageCapacity capacity;
    ASSERT_TRUE(device.StartPrintJob(layout, capacity));
    EXPECT_EQ(device.PointSize(), measure->pointSize);
    EXPECT_EQ(capacity.characters, measure->Columns(1000, 1414));
    EXPECT_EQ(capacity.lines, measure->Lines(1414, 2000));
    // Within the job the measure is taken on the job's printer, and the
    // job keeps its own font.
    const std::optional<printing::PrintFontMeasure> within = device.MeasureFont(size + 20);
    ASSERT_TRUE(within);
    EXPECT_GT(within->pointSize, measure->pointSize);
    EXPECT_EQ(device.PointSize(), measure->pointSize);
    EXPECT_EQ(device.PrintPlacedPage({{0, 1, u"MEASURED"}}), 1);
    EXPECT_TRUE(device.EndPrintJob());
    EXPECT_NE(PdfText(Home().Path("measure.pdf")).find("MEASURED"), std::string::npos);
    std::filesystem::remove(Home().Path("measure.pdf"));
  }
}

}  // namespace
}  // namespace ql::ibm3270::test
