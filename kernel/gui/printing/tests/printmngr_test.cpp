// Print jobs on the recording back end: opening and closing, the idle
// close, the layout of lines and pages, raw jobs and their line ends.
#include <string>
#include <vector>

#include "api/events.h"
#include "framework/kernelerrors.h"
#include "framework/propertydef.h"
#include "platform/errors.h"
#include "framework/textreader.h"
#include "printing/linetranslation.h"
#include "printmngrtesting.h"
#include "text/utf16.h"

namespace ql::printing::test {

namespace {

std::u16string Repeat(char16_t character, size_t count) { return std::u16string(count, character); }

// Characters 'a' to 'z' round and round.
std::u16string Letters(size_t count) {
  std::u16string text;
  for (size_t i = 0; i < count; ++i) text += static_cast<char16_t>(u'a' + i % 26);
  return text;
}

TEST_F(PrintMngrTest, TheIdleCloseFollowsTheCloseModeAndKeepPrintJobOpen) {
  struct Row {
    int32_t mode;
    bool keepOpen;
    bool closedAfterTheQueue;
  };
  const Row rows[] = {
      {TPrintMngr::kCloseAfterText, false, true},     {TPrintMngr::kCloseAfterText, true, false},
      {TPrintMngr::kCloseWhenIdle, false, true},      {TPrintMngr::kCloseWhenIdle, true, false},
      {TPrintMngr::kCloseWhenIdleAlways, false, true}, {TPrintMngr::kCloseWhenIdleAlways, true, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE("mode " + std::to_string(row.mode) + (row.keepOpen ? " kept open" : ""));
    Renew();
    Manager().PrnPktPeriod = 0;
    Manager().KeepPrintJobOpen = row.keepOpen;
    ASSERT_EQ(Manager().Open(false), TE_OK);
    Queue(u"host report\r\n");
    ASSERT_EQ(Manager().Close(row.mode), TE_OK);
    EXPECT_TRUE(Manager().JobOpen());
    PollOut();
    EXPECT_EQ(Manager().JobOpen(), !row.closedAfterTheQueue);
    if (row.closedAfterTheQueue) {
      EXPECT_EQ(Owner().events.back(), (std::pair<int32_t, uint64_t>{NEV_PRINTCTRL, 1}));
    }
    Manager().Close(TPrintMngr::kCloseNow);
    EXPECT_EQ(PageTexts(Recorder().Documents().size() - 1, 0).front(), u"host report");
  }
}

TEST_F(PrintMngrTest, LinesAreCutOrWrappedToTheColumnsOfThePage) {
  // 2000 units of 25: 80 columns.
  struct Row {
    const char* what;
    std::u16string text;
    bool wrap;
    int32_t minColumns;
    std::vector<std::u16string> runs;
    // Line steps from the first run to each later one.
    std::vector<int> lines;
  };
  const std::u16string line200 = Letters(200);
  const std::u16string line300 = Letters(300);
  const std::u16string line160 = Letters(160);
  const Row rows[] = {
      {"200 wrapped", line200 + u"\r\n", true, 80, {line200.substr(0, 80), line200.substr(80, 80), line200.substr(160)},
       {0, 1, 2}},
      {"200 cut", line200 + u"\r\n", false, 80, {line200.substr(0, 80)}, {0}},
      {"300 without a line end, 400 columns", line300, false, 400, {line300.substr(0, 256), line300.substr(256)},
       {0, 1}},
      // The empty third piece draws nothing but takes its line.
      {"160 wrapped", line160 + u"\r\nnext\r\n", true, 80,
       {line160.substr(0, 80), line160.substr(80), u"next"}, {0, 1, 3}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Renew();
    Manager().PrnWrapLines = row.wrap;
    Manager().MinColsToPrint = row.minColumns;
    ASSERT_EQ(Manager().Open(false), TE_OK);
    Queue(row.text);
    PollOut();
    Manager().Close(TPrintMngr::kCloseNow);
    const ql::testing::RecordedDocument& document = Recorder().Documents().back();
    ASSERT_EQ(document.pages.size(), 1u) << Recorder().Describe();
    EXPECT_EQ(PageTexts(Recorder().Documents().size() - 1, 0), row.runs) << Recorder().Describe();
    const std::vector<ql::testing::RecordedRun>& runs = document.pages[0].runs;
    for (size_t i = 0; i < runs.size() && i < row.lines.size(); ++i) {
      EXPECT_EQ(runs[i].x, runs[0].x) << i;
      EXPECT_EQ(runs[i].y - runs[0].y, row.lines[i] * Recorder().PageGeometry().charHeight) << i;
    }
  }
}

TEST_F(PrintMngrTest, PagesEndAtAFormFeedAtTheirLastLineAndCarryWhatTheyCannotDraw) {
  // 500 units of lines of 50, less the bottom margin of 4: 6 lines a page.
  Recorder().PageGeometry().vertRes = 500;
  struct Row {
    const char* what;
    std::u16string text;
    std::vector<size_t> runsPerPage;
  };
  std::u16string eightLines, tenReturns;
  for (int i = 0; i < 8; ++i) eightLines += u"line\r\n";
  // Lines ended by CR alone count no line feed: all on one page's count,
  // more than it draws.
  for (int i = 0; i < 10; ++i) tenReturns += u"over\r";
  const Row rows[] = {
      {"a form feed prints a short page", u"one\r\ntwo\r\n\fthree\r\n", {2, 1}},
      {"eight lines on pages of six", eightLines, {6, 2}},
      {"carried records", tenReturns + u"end", {6, 5}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Renew();
    ASSERT_EQ(Manager().Open(false), TE_OK);
    ASSERT_EQ(Manager().LinesPerPage(), 6);
    Queue(row.text);
    PollOut();
    Manager().Close(TPrintMngr::kCloseNow);
    const ql::testing::RecordedDocument& document = Recorder().Documents().back();
    EXPECT_TRUE(document.ended);
    ASSERT_EQ(document.pages.size(), row.runsPerPage.size()) << Recorder().Describe();
    for (size_t page = 0; page < document.pages.size(); ++page)
      EXPECT_EQ(document.pages[page].runs.size(), row.runsPerPage[page]) << Recorder().Describe();
  }
}

TEST_F(PrintMngrTest, TheStartAndEndTextsFrameAJobAndAScreenPrintClosesAfterItsText) {
  struct Row {
    int32_t mode;
    bool endPrinted;
  };
  const Row rows[] = {{TPrintMngr::kCloseNow, false},
                      {TPrintMngr::kCloseAfterText, true},
                      {TPrintMngr::kCloseWhenIdle, true},
                      {TPrintMngr::kCloseWhenIdleAlways, true}};
  for (const Row& row : rows) {
    SCOPED_TRACE("mode " + std::to_string(row.mode));
    Renew();
    Manager().PrintStart = u"START\r\n";
    Manager().PrintEnd = u"END\r\n";
    // A screen print goes through the print device even for a raw printer.
    Manager().HPrintRawData = true;
    const size_t rawJobs = Recorder().RawJobs().size();
    ASSERT_EQ(Manager().Open(true), TE_OK);
    Queue(u"screen row\r\n");
    // A close now drops what is still queued: the row is printed first.
    if (row.mode == TPrintMngr::kCloseNow) PollOut();
    EXPECT_EQ(Manager().Close(row.mode), TE_OK);
    PollOut();
    EXPECT_FALSE(Manager().JobOpen());
    EXPECT_EQ(Recorder().RawJobs().size(), rawJobs);
    std::vector<std::u16string> expected = {u"START", u"screen row"};
    if (row.endPrinted) expected.push_back(u"END");
    EXPECT_EQ(PageTexts(Recorder().Documents().size() - 1, 0), expected) << Recorder().Describe();
  }
  EXPECT_EQ(Owner().closesRecorded, 4);
  EXPECT_EQ(Manager().Close(TPrintMngr::kCloseNow), TE_FAIL);
}

TEST_F(PrintMngrTest, ARawJobsLineEndsFollowProcessCrAndProcessLf) {
  const std::u16string text = u"a\rb\nc\r\nd";
  struct Row {
    int32_t cr;
    int32_t lf;
    std::string bytes;
  };
  const Row rows[] = {
      {0, 0, "a\rb\nc\r\nd"},     {0, 1, "a\rbc\rd"},         {0, 2, "a\rb\rc\r\rd"},
      {0, 3, "a\rb\r\nc\r\r\nd"}, {1, 0, "ab\nc\nd"},         {1, 1, "abcd"},
      {1, 2, "ab\rc\rd"},         {1, 3, "ab\r\nc\r\nd"},     {2, 0, "a\nb\nc\n\nd"},
      {2, 1, "a\nbc\nd"},         {2, 2, "a\nb\rc\n\rd"},     {2, 3, "a\nb\r\nc\n\r\nd"},
      {3, 0, "a\r\nb\nc\r\n\nd"}, {3, 1, "a\r\nbc\r\nd"},     {3, 2, "a\r\nb\rc\r\n\rd"},
      {3, 3, "a\r\nb\r\nc\r\n\r\nd"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE("ProcessCR " + std::to_string(row.cr) + " ProcessLF " + std::to_string(row.lf));
    EXPECT_EQ(ql::Utf16ToLatin1Lossy(TranslateCrLf(text, row.cr, row.lf)), row.bytes);
    Renew();
    Manager().HPrintRawData = true;
    Manager().ProcessCR = row.cr;
    Manager().ProcessLF = row.lf;
    ASSERT_EQ(Manager().Open(false), TE_OK);
    Queue(text);
    PollOut();
    Manager().Close(TPrintMngr::kCloseNow);
    ASSERT_FALSE(Recorder().RawJobs().empty());
    EXPECT_TRUE(Recorder().RawJobs().back().ended);
    EXPECT_EQ(Recorder().RawJobs().back().bytes, row.bytes);
    EXPECT_EQ(Recorder().RawJobs().back().name, u"Quillon4");
  }
  // NEV_PRINTDATA carries the text as it came.
  EXPECT_EQ(Owner().printData.substr(0, text.size()), text);
}

// One failure, one report: a session without a printer is told what to
// do (no system error number, which would say nothing); a printer that
// does not open gives its error alone, not a second one for the job.
TEST_F(PrintMngrTest, AnUnknownOrMissingPrinterFailsWithOne660) {
  struct Row {
    const char* what;
    std::u16string printer;
    std::u16string defaultPrinter;
    bool advice;
  };
  const Row rows[] = {
      {"no default printer", u"", u"", true},
      {"an unknown printer", u"elsewhere|lpt|drv|0||||", u"office", false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Owner().errors.clear();
    Recorder().SetPrinters({u"office"}, row.defaultPrinter);
    Renew();
    if (!row.printer.empty()) {
      ql::TextReader reader(row.printer);
      Manager().Printer.ReadText(reader);
    }
    EXPECT_EQ(Manager().Open(false), TE_FAIL);
    EXPECT_FALSE(Manager().JobOpen());
    ASSERT_EQ(Owner().errors.size(), 1u);
    EXPECT_EQ(Owner().errors[0].code, TE_COULD_NOT_OPEN_PRINTER);
    EXPECT_EQ(Owner().errors[0].level, 2);
    if (row.advice) {
      EXPECT_EQ(Owner().errors[0].number, 0);
      const std::u16string& text = Owner().errors[0].text;
      EXPECT_EQ(text.rfind(u"No printer is set up.\n", 0), 0u) << Utf16ToUtf8(text);
      for (const char16_t* step : {u"system's printer settings", u"Printer.Device=PDF", u"Printer.Output=FILE:"})
        EXPECT_NE(text.find(step), std::u16string::npos) << Utf16ToUtf8(step);
    } else {
      EXPECT_NE(Owner().errors[0].number, 0);
    }
  }
}

// The capture file the user chose (set through the property calls, as a
// dialog sets it) is taken as given.
TEST_F(PrintMngrTest, ARawJobWithACaptureFileNeedsNoPrinterAndTheQueueKeepsItsOrder) {
  Recorder().SetPrinters({u"office"}, u"");
  Manager().HPrintRawData = true;
  const std::u16string chosen = Home().WidePath("capture.prn");
  ASSERT_EQ(Manager().SetValue(u"PrnCaptureFile", kPropWideText, &chosen), TE_OK);
  ASSERT_EQ(Manager().Open(false), TE_OK);
  // Far more than one queue block of 8192 characters.
  const std::u16string text = Letters(30000) + Repeat(u'.', 10);
  Queue(text);
  PollOut();
  Manager().Close(TPrintMngr::kCloseNow);
  ASSERT_EQ(Recorder().RawJobs().size(), 1u);
  EXPECT_EQ(Recorder().RawJobs()[0].outputFile, Home().WidePath("capture.prn"));
  EXPECT_EQ(Recorder().RawJobs()[0].bytes, ql::Utf16ToLatin1Lossy(text));
}

// A session file names its capture file by a bare name in the user's
// documents folder: a path, absolute or with "..", is refused when the job
// starts (error 690 with the bad path's number), and no job writes it.
TEST_F(PrintMngrTest, ACaptureFileNamedByASessionFileIsABareNameInTheDocumentsFolder) {
  Recorder().SetPrinters({u"office"}, u"");
  Home().SetVariable("XDG_DOCUMENTS_DIR", Home().Path("documents"));
  const std::string outside = Home().WriteFile("outside.prn", "kept");
  struct Case {
    const char* name;
    std::string value;
    std::u16string opened;  // empty: refused
  };
  const Case cases[] = {
      {"a bare name", "capture.prn", Home().WidePath("documents/capture.prn")},
      {"an absolute path", outside, u""},
      {"a way up", "../outside.prn", u""},
      {"a way down and up", "sub/../../outside.prn", u""},
      {"a way up with backslashes", "..\\outside.prn", u""},
      {"the folder above", "..", u""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Renew();
    Owner().errors.clear();
    // A file of its own each time: the INI cache keeps what it read.
    const std::string file = Home().WriteFile(std::string(c.name) + ".qlc",
                                              "[Session]\nHPrintRawData=1\nPrnCaptureFile=" + c.value + "\n");
    ASSERT_EQ(Manager().LoadNotify(ql::Utf8ToUtf16(file), -1), TE_OK);
    ASSERT_TRUE(Manager().HPrintRawData);
    ASSERT_EQ(Manager().PrnCaptureFile, ql::Utf8ToUtf16(c.value));
    const size_t jobs = Recorder().RawJobs().size();
    if (!c.opened.empty()) {
      ASSERT_EQ(Manager().Open(false), TE_OK);
      Manager().Close(TPrintMngr::kCloseNow);
      ASSERT_EQ(Recorder().RawJobs().size(), jobs + 1);
      EXPECT_EQ(Recorder().RawJobs().back().outputFile, c.opened);
      continue;
    }
    EXPECT_EQ(Manager().Open(false), TE_FAIL);
    EXPECT_FALSE(Manager().JobOpen());
    ASSERT_EQ(Owner().errors.size(), 1u);
    EXPECT_EQ(Owner().errors[0].level, 2);
    EXPECT_EQ(Owner().errors[0].code, TE_PRINTING_START_FAILED);
    EXPECT_EQ(Owner().errors[0].number, static_cast<int32_t>(ERROR_BAD_PATHNAME));
    EXPECT_EQ(Recorder().RawJobs().size(), jobs);
  }
  EXPECT_EQ(ql::testing::TempHome::ReadFile(outside), "kept");
}

TEST_F(PrintMngrTest, TheMapSelectorChoosesThePrinterConversionTable) {
  // " Printer" turns '#' into the pound sign, " Printer1" into '@'.
  Owner().printerMap.SetValue(u'#', 0xA3);
  Owner().secondPrinterMap.SetValue(u'#', u'@');
  struct Row {
    int32_t selector;
    bool raw;
    std::u16string drawn;
    std::string bytes;
  };
  const Row rows[] = {
      {0, false, u"cost \u00a3 5", ""},
      {1, false, u"cost @ 5", ""},
      {0, true, u"", "cost \xa3 5\r\n"},
      {1, true, u"", "cost @ 5\r\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE("selector " + std::to_string(row.selector) + (row.raw ? " raw" : ""));
    Renew();
    Manager().HPrintRawData = row.raw;
    Manager().SetMapSelector(row.selector);
    ASSERT_EQ(Manager().Open(false), TE_OK);
    Queue(u"cost # 5\r\n");
    PollOut();
    Manager().Close(TPrintMngr::kCloseNow);
    if (row.raw)
      EXPECT_EQ(Recorder().RawJobs().back().bytes, row.bytes);
    else
      EXPECT_EQ(PageTexts(Recorder().Documents().size() - 1, 0), std::vector<std::u16string>{row.drawn});
  }
  // Characters without a Latin-1 form print as "?".
  Renew();
  Manager().HPrintRawData = true;
  ASSERT_EQ(Manager().Open(false), TE_OK);
  Queue(u"\u20ac\r\n");
  PollOut();
  Manager().Close(TPrintMngr::kCloseNow);
  EXPECT_EQ(Recorder().RawJobs().back().bytes, "?\r\n");
}

}  // namespace

}  // namespace ql::printing::test
