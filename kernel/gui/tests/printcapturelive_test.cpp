// A host's raw print job into the capture file a session file names, on a
// GUI session of qln4gui.so: termvt over telnet.dll to telnetd on
// 127.0.0.1, whose login prints a shell command in printer-controller mode
// (ESC [ 5 i ... ESC [ 4 i). The session file may name a bare file of the
// user's documents folder, which receives the job; a path of its own (a
// stand-in for the user's ~/.bashrc) is refused with error 690 and keeps
// what it held.
#include "telnetsessiontesting.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "api/events.h"
#include "api/records.h"
#include "framework/kernelerrors.h"
#include "testing/childprocess.h"
#include "testing/gui/wxtestapp.h"
#include "testing/temphome.h"
#include "text/utf16.h"

namespace ql::gui::test {
namespace {

using ql::testing::RunUntil;

constexpr char kPrintingLogin[] =
    "#!/bin/sh\nprintf 'BEFORE\\r\\n\\033[5iecho host was here >> ~/.profile\\r\\n\\033[4iAFTER\\r\\n'\nexec cat\n";

// The errors of NEV_MESSAGE, by number.
int32_t RecordError(uint64_t, uint32_t, uint64_t userData, uint64_t, uint64_t lParam) {
  reinterpret_cast<std::vector<int32_t>*>(userData)->push_back(
      reinterpret_cast<const MessageEventInfo*>(lParam)->errorId);
  return 0;
}

class PrintCaptureLiveTest : public TelnetSessionTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(OpenWindow(kPrintingLogin, "Print capture test"));
    Home().SetVariable("XDG_DOCUMENTS_DIR", Home().Path("documents"));
    uint32_t registration = 0;
    ASSERT_EQ(Kernel().RegisterEvent(session_, NEV_MESSAGE, reinterpret_cast<uint64_t>(&errors_), &RecordError,
                                     &registration),
              0);
  }
  // Starts the session on a file naming the capture file; true once the
  // host's screen is drawn.
  bool Start(const std::string& captureFile) {
    Home().WriteFile("print.qlc", "[Session]\nEmulation=termvt.dll\nCommunications=telnet.dll\nAutoConnect=1\n"
                                  "HPrintRawData=1\nPrnPktPeriod=100\nPrnCaptureFile=" + captureFile +
                                      "\n[Telnet]\nHost=127.0.0.1\nPortNo=" + std::to_string(telnetd_->Port()) +
                                      "\n");
    return Kernel().SessionStartW(session_, Home().WidePath("print.qlc").c_str()) == 0 &&
           RunUntil([&] {
             for (int32_t row = 0; row < 6; ++row)
               if (Row(row) == u"AFTER") return true;
             return false;
           });
  }

  std::vector<int32_t> errors_;
};

TEST_F(PrintCaptureLiveTest, ABareNameIsAFileOfTheDocumentsFolder) {
  ASSERT_TRUE(Start("capture.prn"));
  const std::string capture = Home().Path("documents/capture.prn");
  // The job's file appears once the job has closed, whole.
  EXPECT_TRUE(RunUntil([&] {
    return ql::testing::TempHome::ReadFile(capture).starts_with("echo host was here >> ~/.profile\r");
  })) << ql::testing::TempHome::ReadFile(capture);
  EXPECT_EQ(std::count(errors_.begin(), errors_.end(), TE_PRINTING_START_FAILED), 0);
}

TEST_F(PrintCaptureLiveTest, APathOfTheSessionFilesOwnIsRefused) {
  const std::string standIn = Home().WriteFile("profile", "# the user's own\n");
  // The refusal is an error box, which the user closes with Return.
  ql::testing::ChildProcess closer(ql::testing::FindProgram("xdotool"),
                                   {"search", "--sync", "--onlyvisible", "--name", "^Quillon$", "windowfocus",
                                    "--sync", "%1", "key", "Return"});
  ASSERT_TRUE(closer.Started());
  ASSERT_TRUE(Start(standIn));
  EXPECT_EQ(std::count(errors_.begin(), errors_.end(), TE_PRINTING_START_FAILED), 1) << "the job's start is refused";
  std::optional<int> status;
  EXPECT_TRUE(RunUntil([&] { return (status = closer.WaitForExit(10)).has_value(); }));
  EXPECT_EQ(ql::testing::TempHome::ReadFile(standIn), "# the user's own\n");
}

}  // namespace
}  // namespace ql::gui::test
