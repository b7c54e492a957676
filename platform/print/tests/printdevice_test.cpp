/*
 * Exercises the print device through the current back end, on files in a temporary home and on
 * queues of a private CUPS scheduler. Tests that print go through StartDocW, StartPage, drawing,
 * EndPage and EndDocW, then check what came out: the text of the PDF, the file's mode or the job's
 * attributes. Others look only at capabilities, metrics or refusals. The abort procedure reports
 * through two globals, so the tests that install it reset both first.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>

#include <chrono>
#include <cstring>
#include <thread>
#include <string>
#include <vector>

#include "platform/devmode.h"
#include "platform/errors.h"
#include "print/printdevice.h"
#include "printtesting.h"
#include "testing/contains.h"
#include "testing/privatecupsd.h"
#include "testing/temphome.h"
#include "text/utf16.h"

namespace ql::print::test {

namespace {

using ql::testing::Contains;

// The copy includes the terminator, so the face and its terminator must fit in lfFaceName.
LOGFONTW Font(const char16_t* face, LONG height, LONG weight = FW_NORMAL) {
  LOGFONTW font{};
  font.lfHeight = height;
  font.lfWeight = weight;
  std::memcpy(font.lfFaceName, face, (ql::Length(face) + 1) * sizeof(char16_t));
  return font;
}

// A 10-point character height at the device's resolution.
LONG TenPoints(PrintDevice& device) { return -(10 * device.GetDeviceCaps(LOGPIXELSY) / 72); }

// Orientation and paper are stored even if fields does not mark them, which lets a test show that
// unmarked values are ignored.
std::vector<uint8_t> DevModeOf(DWORD fields, SHORT orientation, SHORT paper) {
  DEVMODEW mode{};
  mode.dmSize = sizeof mode;
  mode.dmFields = fields;
  mode.dmOrientation = orientation;
  mode.dmPaperSize = paper;
  std::vector<uint8_t> bytes(sizeof mode);
  std::memcpy(bytes.data(), &mode, sizeof mode);
  return bytes;
}

// What the abort procedure of the last test device heard, and its answer.
std::vector<int> g_abortCodes;
// The procedure is a plain function with no context argument, so its record and its answer have to
// be globals.
bool g_abortAnswer = true;
BOOL RecordAbort(PrintDevice*, int code) {
  g_abortCodes.push_back(code);
  return g_abortAnswer ? TRUE : FALSE;
}

// Writes beyond the size fail (EFBIG, with SIGXFSZ ignored) while it lives.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    // The default action of SIGXFSZ ends the process; once it is ignored, the write returns an
    // error that the device can report.
    previous_ = signal(SIGXFSZ, SIG_IGN);
    rlimit limit = saved_;
    // Only the soft limit drops. The hard limit stays, so the destructor can raise the soft one
    // again without privilege.
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    // The limit goes back before the signal handler, so no write can meet the low limit with the
    // default action restored.
    setrlimit(RLIMIT_FSIZE, &saved_);
    signal(SIGXFSZ, previous_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit saved_{};
  sighandler_t previous_ = SIG_DFL;
};

// The job's state once it is no longer pending (within a minute).
SpoolerJobState SettledState(const std::u16string& printer, int job) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  SpoolerJobState state = CurrentPrintBackEnd().GetJobState(printer, job);
  while ((state == SpoolerJobState::Pending || state == SpoolerJobState::Processing) &&
         std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    state = CurrentPrintBackEnd().GetJobState(printer, job);
  }
  // After a timeout this is still Pending or Processing, so the caller's comparison fails instead
  // of the test hanging.
  return state;
}

class PrintDeviceTest : public ql::testing::TempHomeTest {
 protected:
  PrinterChoice FileChoice(const std::string& name) const {
    // The path has to be absolute to count as a file output. No queue called PDF is needed.
    return {u"PDF", u"", u"FILE:" + Home().WidePath(name), {}};
  }
};

TEST_F(PrintDeviceTest, DrawnPagesArriveInThePdfFileForThisUserAlone) {
  const std::string pdf = Home().Path("out.pdf");
  std::unique_ptr<PrintDevice> device = CurrentPrintBackEnd().CreateDCW(FileChoice("out.pdf"));
  ASSERT_TRUE(device);
  // TenPoints works in whole numbers: 10 * 300 / 72 is 41. The minus sign makes it an em size and
  // not a cell height.
  ASSERT_TRUE(device->CreateFontIndirectW(Font(u"Courier New", TenPoints(*device))));
  EXPECT_EQ(device->GetTextFaceW(), u"Liberation Mono");
  TEXTMETRICW metrics{};
  ASSERT_TRUE(device->GetTextMetricsW(&metrics));
  // A monospace face at 10 points and 300 dpi: about 42 units the em, 25
  // the character.
  EXPECT_GE(metrics.tmHeight, 40);
  // The cell of Liberation Mono is about 1.13 em, so some 46 units are expected; the bounds leave
  // room for rounding and hinting.
  EXPECT_LE(metrics.tmHeight, 60);
  EXPECT_GE(metrics.tmAveCharWidth, 22);
  EXPECT_LE(metrics.tmAveCharWidth, 28);
  // Equal average and widest characters are what marks the face as fixed pitch.
  EXPECT_EQ(metrics.tmAveCharWidth, metrics.tmMaxCharWidth);

  const DOCINFOW info{sizeof(DOCINFOW), u"Report", nullptr, nullptr, 0};
  ASSERT_GT(device->StartDocW(info), 0);
  ASSERT_GT(device->StartPage(), 0);
  ASSERT_TRUE(device->TextOutW(0, 0, u"first page, line one", 20));
  ASSERT_TRUE(device->TextOutW(0, metrics.tmHeight, u"line two", 8));
  ASSERT_GT(device->EndPage(), 0);
  ASSERT_GT(device->StartPage(), 0);
  ASSERT_TRUE(device->TextOutW(0, 0, u"second page", 11));
  ASSERT_GT(device->EndPage(), 0);
  ASSERT_GT(device->EndDocW(), 0);

  // FileMode gives 0 for a file that is missing, so this also shows that the PDF was put in place.
  EXPECT_EQ(FileMode(pdf), 0600u);
  const std::string text = PdfText(pdf);
  // pdftotext ends each page with a form feed, so the text before the first one is page one.
  const size_t pageBreak = text.find('\f');
  ASSERT_NE(pageBreak, std::string::npos) << text;
  EXPECT_TRUE(Contains(text.substr(0, pageBreak), "first page, line one\n")) << text;
  EXPECT_TRUE(Contains(text.substr(0, pageBreak), "line two")) << text;
  EXPECT_TRUE(Contains(text.substr(pageBreak), "second page")) << text;
}

TEST_F(PrintDeviceTest, TextAtTheCurrentPositionMovesItByTheTextsWidth) {
  std::unique_ptr<PrintDevice> device = CurrentPrintBackEnd().CreateDCW(FileChoice("cp.pdf"));
  ASSERT_TRUE(device);
  device->CreateFontIndirectW(Font(u"Courier New", TenPoints(*device)));
  TEXTMETRICW metrics{};
  device->GetTextMetricsW(&metrics);
  ASSERT_GT(device->StartDocW({sizeof(DOCINFOW), u"cp", nullptr, nullptr, 0}), 0);
  ASSERT_GT(device->StartPage(), 0);
  // SetTextAlign returns the alignment it replaces. From here on TextOutW starts at the current
  // position and ignores the 0, 0 passed to it.
  EXPECT_EQ(device->SetTextAlign(TA_UPDATECP), TA_NOUPDATECP);
  device->MoveToEx(100, 200, nullptr);
  ASSERT_TRUE(device->TextOutW(0, 0, u"abcdefghij", 10));
  POINT position{};
  device->GetCurrentPositionEx(&position);
  // The average width is rounded to a whole unit, so it can be half a unit off per character, or 5
  // over the ten characters.
  EXPECT_NEAR(position.x, 100 + 10 * metrics.tmAveCharWidth, 5);
  EXPECT_EQ(position.y, 200);
  device->EndPage();
  device->EndDocW();
}

TEST_F(PrintDeviceTest, ThePageFollowsTheDeviceModesPaperAndOrientation) {
  struct Case {
    const char* what;
    std::vector<uint8_t> devMode;
    int width;
    int height;
  };
  // Sizes are points times 300 / 72, rounded down: Letter's 612 by 792 gives 2550 by 3300, and
  // A4's height of 3507.9 gives 3507. The 40 bytes of the last case end inside the device name,
  // ahead of dmFields, so not even the flags can be read and the 0xFF values have no effect.
  const Case cases[] = {
      {"no device mode: A4", {}, 2480, 3507},
      {"Letter", DevModeOf(DM_PAPERSIZE, 0, DMPAPER_LETTER), 2550, 3300},
      {"A4 landscape", DevModeOf(DM_PAPERSIZE | DM_ORIENTATION, DMORIENT_LANDSCAPE, DMPAPER_A4), 3507, 2480},
      {"a paper size not marked as set", DevModeOf(0, DMORIENT_LANDSCAPE, DMPAPER_LETTER), 2480, 3507},
      {"a device mode cut short", std::vector<uint8_t>(40, 0xFF), 2480, 3507},
  };
  for (const Case& c : cases) {
    PrinterChoice choice = FileChoice("caps.pdf");
    choice.devMode = c.devMode;
    std::unique_ptr<PrintDevice> device = CurrentPrintBackEnd().CreateDCW(choice);
    ASSERT_TRUE(device) << c.what;
    EXPECT_EQ(device->GetDeviceCaps(PHYSICALWIDTH), c.width) << c.what;
    EXPECT_EQ(device->GetDeviceCaps(PHYSICALHEIGHT), c.height) << c.what;
    const int margin = device->GetDeviceCaps(PHYSICALOFFSETX);
    EXPECT_GT(margin, 0) << c.what;
    // The margin comes off both sides: with 75 units each, A4's 2480 leaves 2330.
    EXPECT_EQ(device->GetDeviceCaps(HORZRES), c.width - 2 * margin) << c.what;
    EXPECT_EQ(device->GetDeviceCaps(VERTRES), c.height - 2 * device->GetDeviceCaps(PHYSICALOFFSETY)) << c.what;
    EXPECT_EQ(device->GetDeviceCaps(LOGPIXELSX), 300) << c.what;
  }
}

TEST_F(PrintDeviceTest, WithoutASchedulerOnlyFileOutputsPrint) {
  // No socket exists at this path, so lookups fail even on a machine that runs a scheduler of its
  // own.
  Home().SetVariable("CUPS_SERVER", Home().Path("no-such.sock"));
  // Cleared so that the error checked below must come from the refused CreateDCW.
  SetLastError(0);
  EXPECT_FALSE(CurrentPrintBackEnd().CreateDCW({u"office", u"", u"", {}}));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PRINTER_NAME));
  EXPECT_FALSE(CurrentPrintBackEnd().OpenPrinterW({u"office", u"", u"", {}}));
  // With no scheduler to ask, the default printer is an empty name and not an error.
  EXPECT_EQ(CurrentPrintBackEnd().DefaultPrinter(), u"");
  EXPECT_TRUE(CurrentPrintBackEnd().CreateDCW(FileChoice("file.pdf")));
  // A relative path is no file output.
  EXPECT_FALSE(CurrentPrintBackEnd().CreateDCW({u"PDF", u"", u"FILE:out.pdf", {}}));
}

TEST_F(PrintDeviceTest, ADocumentOnAQueueIsOnePdfJobOfThePrivateScheduler) {
  ql::testing::PrivateCupsd cupsd(Home());
  ASSERT_TRUE(cupsd.Running());
  ASSERT_TRUE(cupsd.AddHeldQueue("office", true));
  // The queue added with true is the one reported as default, while an unknown name is refused
  // although the scheduler is running.
  EXPECT_EQ(CurrentPrintBackEnd().DefaultPrinter(), u"office");
  EXPECT_FALSE(CurrentPrintBackEnd().CreateDCW({u"elsewhere", u"", u"", {}}));

  std::unique_ptr<PrintDevice> device = CurrentPrintBackEnd().CreateDCW({u"office", u"", u"", {}});
  ASSERT_TRUE(device);
  device->CreateFontIndirectW(Font(u"Courier New", TenPoints(*device)));
  ASSERT_GT(device->StartDocW({sizeof(DOCINFOW), u"Quillon4", nullptr, nullptr, 0}), 0);
  device->StartPage();
  device->TextOutW(0, 0, u"sent to the queue", 17);
  device->EndPage();
  ASSERT_GT(device->EndDocW(), 0);

  // The scheduler is new to this test, so its first job has number 1.
  const std::optional<std::string> document = cupsd.WaitForDocument(1);
  ASSERT_TRUE(document);
  // The queue receives the PDF itself, so the bytes can be saved as a file and read like any other
  // output.
  EXPECT_TRUE(document->starts_with("%PDF-"));
  const std::string pdf = Home().WriteFile("received.pdf", *document);
  EXPECT_TRUE(Contains(PdfText(pdf), "sent to the queue"));
}

TEST_F(PrintDeviceTest, TheClipBoxAndSizesInMillimetresAreThoseOfThePrintableArea) {
  std::unique_ptr<PrintDevice> device = CurrentPrintBackEnd().CreateDCW(FileChoice("a4.pdf"));
  ASSERT_TRUE(device);
  RECT clip{};
  // Coordinates start at the corner of the printable area and not of the paper, so the box runs
  // from 0, 0 to HORZRES, VERTRES.
  EXPECT_EQ(device->GetClipBox(&clip), SIMPLEREGION);
  EXPECT_EQ(clip.left, 0);
  EXPECT_EQ(clip.top, 0);
  EXPECT_EQ(clip.right, device->GetDeviceCaps(HORZRES));
  EXPECT_EQ(clip.bottom, device->GetDeviceCaps(VERTRES));
  // A4 less a quarter inch each side: 197.3 by 284.3 millimetres.
  EXPECT_EQ(device->GetDeviceCaps(HORZSIZE), 197);
  EXPECT_EQ(device->GetDeviceCaps(VERTSIZE), 284);
  // ResetDCW turns the next pages to landscape.
  ASSERT_TRUE(device->ResetDCW(DevModeOf(DM_ORIENTATION, DMORIENT_LANDSCAPE, 0)));
  // The mode marks only the orientation, so its paper value of 0 is ignored, the paper is still A4
  // and the two sizes change places.
  EXPECT_EQ(device->GetDeviceCaps(HORZSIZE), 284);
  EXPECT_EQ(device->GetDeviceCaps(VERTSIZE), 197);
}

TEST_F(PrintDeviceTest, InTwipsYGrowsUpAndTextStandsOnItsBottom) {
  const std::string pdf = Home().Path("twips.pdf");
  std::unique_ptr<PrintDevice> device = CurrentPrintBackEnd().CreateDCW(FileChoice("twips.pdf"));
  ASSERT_TRUE(device);
  // SetMapMode returns the mode it replaces, here the default MM_TEXT, and 0 for a mode it
  // refuses.
  EXPECT_EQ(device->SetMapMode(MM_TWIPS), MM_TEXT);
  EXPECT_EQ(device->GetMapMode(), MM_TWIPS);
  EXPECT_EQ(device->SetMapMode(3), 0) << "a mode the device lacks";
  // The clip box in twips: 300 units to the inch.
  RECT clip{};
  device->GetClipBox(&clip);
  // An inch is 1440 twips or 300 units, so one unit is 4.8 twips. The bottom is negative because y
  // grows upwards from the top edge.
  EXPECT_NEAR(clip.right, device->GetDeviceCaps(HORZRES) * 4.8, 1);
  EXPECT_NEAR(clip.bottom, -device->GetDeviceCaps(VERTRES) * 4.8, 1);
  // A font of 12 points is -240 twips high; its metrics come in twips.
  ASSERT_TRUE(device->CreateFontIndirectW(Font(u"Courier New", -240)));
  TEXTMETRICW metrics{};
  device->GetTextMetricsW(&metrics);
  // 240 twips times 1.13 is about 271. The tolerance of 6 is a little more than one device unit,
  // the step in which the metrics are rounded.
  EXPECT_NEAR(metrics.tmHeight, 272, 6) << "Liberation Mono's cell is 1.13 of its height";
  // The advance is 0.6 of the em, and 0.6 * 240 is 144.
  EXPECT_NEAR(metrics.tmAveCharWidth, 144, 6);
  // With TA_BOTTOM the current position marks the lower edge of the text, so each line stands on
  // the y given to MoveToEx.
  device->SetTextAlign(TA_BOTTOM | TA_UPDATECP);
  ASSERT_GT(device->StartDocW({sizeof(DOCINFOW), u"Quillon4", nullptr, nullptr, 0}), 0);
  device->StartPage();
  // Two lines standing on an inch and on two inches below the top.
  device->MoveToEx(1440, -1440, nullptr);
  device->TextOutW(0, 0, u"FIRST", 5);
  POINT at{};
  device->GetCurrentPositionEx(&at);
  // Five characters of about 144 twips take x from 1440 to about 2160, while y stays where it was.
  EXPECT_NEAR(at.x, 1440 + 5 * metrics.tmAveCharWidth, 10);
  EXPECT_EQ(at.y, -1440);
  device->MoveToEx(1440, -2880, nullptr);
  device->TextOutW(0, 0, u"SECOND", 6);
  device->EndPage();
  ASSERT_GT(device->EndDocW(), 0);
  const std::string text = PdfText(pdf);
  const size_t first = text.find("FIRST");
  const size_t second = text.find("SECOND");
  ASSERT_NE(first, std::string::npos) << text;
  // pdftotext puts out lines from the top of the page down, so a flipped y axis would not give
  // this order.
  EXPECT_LT(first, second) << "the line further down prints below";
}

TEST_F(PrintDeviceTest, TheAbortProcedureHearsEveryPageAndCancelsTheDocumentWhenItSaysSo) {
  const std::string pdf = Home().Path("aborted.pdf");
  std::unique_ptr<PrintDevice> device = CurrentPrintBackEnd().CreateDCW(FileChoice("aborted.pdf"));
  ASSERT_TRUE(device);
  // Both globals keep what an earlier test left in them, so they are set before the procedure is
  // installed.
  g_abortCodes.clear();
  g_abortAnswer = true;
  device->SetAbortProc(&RecordAbort);
  ASSERT_GT(device->StartDocW({sizeof(DOCINFOW), u"Quillon4", nullptr, nullptr, 0}), 0);
  ASSERT_GT(device->StartPage(), 0);
  ASSERT_GT(device->EndPage(), 0);
  // Code 0 means no error. The first page has brought two calls by now, and the refusal set next
  // is met at the second StartPage.
  EXPECT_EQ(g_abortCodes, (std::vector<int>{0, 0}));
  g_abortAnswer = false;
  EXPECT_LE(device->StartPage(), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PRINT_CANCELLED));
  // The document is gone: its file with it, and nothing is left to end.
  EXPECT_EQ(FileMode(pdf), 0u);
  EXPECT_LE(device->EndDocW(), 0);
  // Later tests in the same process share this answer, so it goes back to carrying on.
  g_abortAnswer = true;
}

TEST_F(PrintDeviceTest, AnOutputThatCannotBeWrittenIsReportedAsOutOfDisk) {
  // Created before the limit and so destroyed after it, which means the device is torn down with
  // the normal file size allowed again.
  std::unique_ptr<PrintDevice> device = CurrentPrintBackEnd().CreateDCW(FileChoice("too-large.pdf"));
  ASSERT_TRUE(device);
  // Files of this process may not grow beyond 100 bytes while the
  // document is written: its writes fail as on a full disk.
  FileSizeLimit limit(100);
  g_abortCodes.clear();
  g_abortAnswer = true;
  device->SetAbortProc(&RecordAbort);
  device->CreateFontIndirectW(Font(u"Courier New", TenPoints(*device)));
  ASSERT_GT(device->StartDocW({sizeof(DOCINFOW), u"Quillon4", nullptr, nullptr, 0}), 0);
  // Output may be buffered, so the failure can show at any page or not until the end. The loop
  // stops at the first refusal and leaves the verdict to EndDocW.
  for (int page = 0; page < 3; ++page) {
    if (device->StartPage() <= 0) break;
    device->TextOutW(0, 0, u"nowhere to go", 13);
    if (device->EndPage() <= 0) break;
  }
  EXPECT_LE(device->EndDocW(), 0);
  ASSERT_FALSE(g_abortCodes.empty());
  // Earlier calls may have carried 0; what counts is that the last one gives the reason for the
  // failure.
  EXPECT_EQ(g_abortCodes.back(), SP_OUTOFDISK);
  EXPECT_EQ(device->SpoolerJobId(), 0);
  // The cut document is not left behind.
  EXPECT_EQ(FileMode(Home().Path("too-large.pdf")), 0u);
}

TEST_F(PrintDeviceTest, WithoutSeparatorPagesTheJobAsksForNoneAndThePrinterKeepsItsOwn) {
  ql::testing::PrivateCupsd cupsd(Home());
  ASSERT_TRUE(cupsd.Running());
  const std::string out = Home().Path("printed.pdf");
  ASSERT_TRUE(cupsd.AddFileQueue("paper", out));
  // The printer's own default asks for a banner before each job, so a job that did not set its own
  // job sheets would show the difference.
  ASSERT_TRUE(cupsd.SetPrinterOption("paper", "job-sheets-default=standard,none"));
  const std::string before = cupsd.PrinterAttribute("paper", "job-sheets-default");
  EXPECT_EQ(before, "standard,none");

  std::unique_ptr<PrintDevice> device = CurrentPrintBackEnd().CreateDCW({u"paper", u"", u"", {}});
  ASSERT_TRUE(device);
  device->CreateFontIndirectW(Font(u"Courier New", TenPoints(*device)));
  // Set ahead of StartDocW so that the choice is known before the job begins.
  device->SetSeparatorPages(false);
  ASSERT_GT(device->StartDocW({sizeof(DOCINFOW), u"Quillon4", nullptr, nullptr, 0}), 0);
  device->StartPage();
  device->TextOutW(0, 0, u"no banner", 9);
  device->EndPage();
  ASSERT_GT(device->EndDocW(), 0);
  const int job = device->SpoolerJobId();
  ASSERT_GT(job, 0);
  // The attribute can name a sheet for the start and another for the end, so only its beginning is
  // compared.
  EXPECT_TRUE(cupsd.JobAttribute(job, "job-sheets").starts_with("none")) << cupsd.JobAttribute(job, "job-sheets");
  // Waiting for completion comes first, because the queue's output file can be read in full only
  // after the job has been processed.
  EXPECT_EQ(SettledState(u"paper", job), SpoolerJobState::Completed);
  EXPECT_TRUE(Contains(PdfText(out), "no banner"));
  // The choice belongs to the one job: the printer's default reads the same as before it.
  EXPECT_EQ(cupsd.PrinterAttribute("paper", "job-sheets-default"), before);
  // A job the scheduler never had is gone.
  EXPECT_EQ(CurrentPrintBackEnd().GetJobState(u"paper", job + 100), SpoolerJobState::Gone);
}

}  // namespace

}  // namespace ql::print::test
