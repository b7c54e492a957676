// Printing as its user meets it, in the desktop's own frame, panel and
// control against telnetd on 127.0.0.1: the host prints a long line in
// printer-controller mode and the job is a PDF file with the line wrapped
// and the job's start and end texts; printing the screen the host drew
// makes a second job. The printer conversion tables translate a
// character on the way. A job a shell's printf starts reaches the PDF
// file; with SuppressPrinting on no file is made. The PDF files are read
// with pdftotext.
#include <dlfcn.h>
#include <unistd.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "api/events.h"
#include "desktoptesting.h"
#include "testing/childprocess.h"
#include "testing/contains.h"
#include "testing/gui/wxtestapp.h"
#include "testing/gui/xdotool.h"
#include "testing/inetdspawner.h"
#include "testing/pdftext.h"
#include "testing/telnetdpeer.h"
#include "text/utf16.h"

namespace ql::desktop::test {
namespace {

using ql::testing::PdfText;

using ql::testing::Contains;
using ql::testing::RunUntil;
using ql::testing::XDoTool;

// The jobs closed (NEV_PRINTCTRL with 1).
int closedJobs = 0;

int32_t CountClosedJobs(uint64_t, uint32_t, uint64_t, uint64_t wParam, uint64_t) {
  if (wParam == 1) ++closedJobs;
  return 0;
}

// 200 characters: the ten digits over and over.
std::string LongLine() {
  std::string line;
  for (int i = 0; i < 200; ++i) line += static_cast<char>('0' + i % 10);
  return line;
}

class PrintTest : public DesktopSessionTest {
 protected:
  void SetUp() override {
    DesktopSessionTest::SetUp();
    closedJobs = 0;
    // '#' prints as the pound sign through both printer tables of the
    // user's character-map file.
    Home().WriteFile(".config/Corvane/Quillon4/default.cmp",
                     "[Version]\nMajor=2\n[Default Printer]\n23=A3\n[Default Printer1]\n23=A3\n");
    telnetd_ = ql::testing::StartTelnetd(Home(), ("#!/bin/sh\nprintf 'HOST DRAWN SCREEN\\r\\n'\n"
                                                  "printf '\\033[5i%s\\r\\nprice #9\\r\\n\\033[4i' " +
                                                  LongLine() + "\necho READY\nexec cat\n")
                                                     .c_str());
    ASSERT_TRUE(telnetd_->Started());
    pdf_ = Home().Path("job.pdf");
    OpenFrame(WriteSession("print.qlc", "[Session]\nCommunications=telnet.dll\nEmulation=termvt.dll\nAutoConnect=1\n"
                                        "PrnWrapLines=1\nPFFace=Courier New\nPFSize=10\nPrintStart=JOB START\\r\\n\n"
                                        "PrintEnd=JOB END\\r\\n\nPrinter.Device=PDF\nPrinter.Output=FILE:" + pdf_ +
                                        "\nPrinter.Default=0\n"
                                        "[Telnet]\nHost=127.0.0.1\nPortNo=" + std::to_string(telnetd_->Port()) +
                                        "\n"));
    uint32_t registration = 0;
    ASSERT_EQ(Control().Kernel.RegisterEvent(Control().Session, NEV_PRINTCTRL, 0, &CountClosedJobs, &registration),
              0);
    ASSERT_TRUE(Shows(u"READY")) << ScreenText(Control());
  }

  std::unique_ptr<ql::testing::InetdSpawner> telnetd_;
  std::string pdf_;
};

TEST_F(PrintTest, TheHostsPrintJobAndAScreenPrintArePdfJobs) {
  // The host's job closes once it has been idle.
  ASSERT_TRUE(RunUntil([] { return closedJobs >= 1; })) << "the host's job closed";
  const std::string hostJob = PdfText(pdf_);
  const std::string line = LongLine();
  EXPECT_TRUE(Contains(hostJob, "JOB START")) << hostJob;
  // Wrapped at the page's width (10 points of Courier New: more than 80
  // columns): two full pieces and the rest, nothing dropped.
  std::vector<std::string> pieces;
  size_t start = 0;
  while (start < hostJob.size()) {
    const size_t end = hostJob.find('\n', start);
    std::string row = hostJob.substr(start, end == std::string::npos ? std::string::npos : end - start);
    row.erase(0, row.find_first_not_of(' '));
    row.erase(row.find_last_not_of(' ') + 1);
    if (!row.empty() && row.find_first_not_of("0123456789") == std::string::npos) pieces.push_back(row);
    if (end == std::string::npos) break;
    start = end + 1;
  }
  ASSERT_EQ(pieces.size(), 3u) << hostJob;
  EXPECT_GE(pieces[0].size(), 80u);
  EXPECT_EQ(pieces[0].size(), pieces[1].size());
  EXPECT_EQ(pieces[0] + pieces[1] + pieces[2], line);
  EXPECT_TRUE(Contains(hostJob, "price \xC2\xA3" "9")) << hostJob;
  EXPECT_TRUE(Contains(hostJob, "JOB END")) << hostJob;

  // The screen print goes to the same file, anew.
  void* kernel = dlopen((ql::Utf16ToUtf8(BinDirectory()) + "/qln4gui.so").c_str(), RTLD_NOW | RTLD_NOLOAD);
  ASSERT_TRUE(kernel);
  const auto printScreen = reinterpret_cast<int32_t (*)(uint64_t, int32_t)>(dlsym(kernel, "PrintScreen"));
  ASSERT_TRUE(printScreen);
  ASSERT_EQ(printScreen(Control().Session, 0), 0);
  ASSERT_TRUE(RunUntil([] { return closedJobs >= 2; })) << "the screen print closed";
  dlclose(kernel);
  const std::string screenJob = PdfText(pdf_);
  EXPECT_TRUE(Contains(screenJob, "HOST DRAWN SCREEN")) << screenJob;
  EXPECT_TRUE(Contains(screenJob, "READY")) << screenJob;
  EXPECT_TRUE(Contains(screenJob, "JOB START")) << screenJob;
  EXPECT_TRUE(Contains(screenJob, "JOB END")) << screenJob;
}

// An interactive shell behind telnetd; the user types a printf whose
// output is a printer-controller job.
class ShellPrintTest : public DesktopSessionTest {
 protected:
  void OpenShell(const std::string& settings) {
    closedJobs = 0;
    telnetd_ = ql::testing::StartTelnetd(Home(), "#!/bin/sh\nPS1='ql$ ' exec /bin/sh -i\n");
    ASSERT_TRUE(telnetd_->Started());
    pdf_ = Home().Path("shell.pdf");
    OpenFrame(WriteSession("shell.qlc", "[Session]\nCommunications=telnet.dll\nEmulation=termvt.dll\nAutoConnect=1\n"
                                        "Printer.Device=PDF\nPrinter.Output=FILE:" + pdf_ + "\nPrinter.Default=0\n" +
                                        settings + "[Telnet]\nHost=127.0.0.1\nPortNo=" +
                                        std::to_string(telnetd_->Port()) + "\n"));
    uint32_t registration = 0;
    ASSERT_EQ(Control().Kernel.RegisterEvent(Control().Session, NEV_PRINTCTRL, 0, &CountClosedJobs, &registration),
              0);
    ASSERT_TRUE(Shows(u"ql$")) << ScreenText(Control());
  }
  // The command typed and run; its echo "DONE" once the shell ran it (the
  // typed line reads DO''NE).
  void TypePrintf() {
    ASSERT_TRUE(FocusControl());
    ASSERT_TRUE(XDoTool::Type("printf '\\033[5iHello print\\033[4i'; echo DO''NE"));
    ASSERT_TRUE(XDoTool::Key("Return"));
    ASSERT_TRUE(Shows(u"DONE")) << ScreenText(Control());
  }

  std::unique_ptr<ql::testing::InetdSpawner> telnetd_;
  std::string pdf_;
};

TEST_F(ShellPrintTest, AJobThePrintfStartsBecomesAPdfFile) {
  ASSERT_NO_FATAL_FAILURE(OpenShell(""));
  ASSERT_NO_FATAL_FAILURE(TypePrintf());
  ASSERT_TRUE(RunUntil([] { return closedJobs >= 1; })) << "the job closed";
  const std::string job = PdfText(pdf_);
  EXPECT_TRUE(Contains(job, "Hello print")) << job;
  EXPECT_FALSE(Contains(job, "printf")) << "only the printed text: " << job;
}

TEST_F(ShellPrintTest, WithSuppressPrintingNoFileIsMade) {
  ASSERT_NO_FATAL_FAILURE(OpenShell("SuppressPrinting=1\n"));
  ASSERT_NO_FATAL_FAILURE(TypePrintf());
  for (int pass = 0; pass < 20; ++pass) ql::testing::RunPending();
  EXPECT_EQ(closedJobs, 0);
  EXPECT_NE(::access(pdf_.c_str(), F_OK), 0) << "no file at all";
}

}  // namespace
}  // namespace ql::desktop::test
