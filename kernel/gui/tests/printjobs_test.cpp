// An emulation's print job on a GUI session of the fake emulation module,
// through the kernel callbacks a module prints with, to a PDF file: a
// block of no characters opens nothing, a job's text reaches the file (the
// emulation hears, later, that its data has been printed and that the job
// closed), and SuppressPrinting refuses the job and its data.
#include <sys/stat.h>

#include <string>

#include "api/events.h"
#include "framework/kernelerrors.h"
#include "framework/propertydef.h"
#include "guikerneltesting.h"
#include "testing/childprocess.h"
#include "testing/contains.h"
#include "testing/inetdspawner.h"
#include "testing/gui/wxtestapp.h"
#include "testing/pdftext.h"

namespace ql::gui::test {
namespace {

using ql::testing::RunUntil;

using PrnOpen = int32_t (*)(void*, int32_t, uint64_t, uint64_t);
using PrnWriteBlock = int32_t (*)(void*, uint64_t, const char16_t*, uint32_t);
using PrnClose = int32_t (*)(void*, uint64_t, uint64_t, uint64_t);

// The jobs closed (NEV_PRINTCTRL with 1).
int closedJobs = 0;

// Events of other kinds, with wParam not 1, leave the count alone, so a test can wait for an exact
// number of closes.
int32_t CountClosedJobs(uint64_t, uint32_t, uint64_t, uint64_t wParam, uint64_t) {
  if (wParam == 1) ++closedJobs;
  return 0;
}

// False for whatever reason stat fails, not just for a missing file.
bool FileExists(const std::string& path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0;
}

class PrintJobsTest : public GuiKernelTest {
 protected:
  std::string ExtraGlobalIni() const override { return "fakeemul=Plain text\n"; }
  std::string SessionFile() const override {
    // The printer and its output file come from the session file, so the tests choose neither; the
    // file lies in the test's own home and Pdf() names the same path.
    return "[Session]\nEmulation=fakeemul.dll\nCommunications=\nAutoConnect=0\nPrinter.Device=PDF\n"
           "Printer.Output=FILE:" +
           Home().Path("job.pdf") + "\nPrinter.Default=0\nPrnPktPeriod=100\n";
  }
  void SetUp() override {
    GuiKernelTest::SetUp();
    // A fatal failure in the base SetUp returns only from that function; without this check the
    // lines below would go on with a session that may not exist.
    if (HasFatalFailure()) return;
    // The counter is a global, so closes counted by an earlier test in the same process would
    // otherwise carry over.
    closedJobs = 0;
    open_ = LoadedExport<PrnOpen>("qln4gui.so", "ExpPrnOpen");
    write_ = LoadedExport<PrnWriteBlock>("qln4gui.so", "ExpPrnWriteBlock");
    close_ = LoadedExport<PrnClose>("qln4gui.so", "ExpPrnClose");
    // The print callbacks are given this pointer from the emulation module, while the kernel's own
    // calls take the number Session() returns.
    session_ = LoadedExport<void* (*)()>("fakeemul.so", "FakeModuleKernelSession")();
    ASSERT_TRUE(open_ && write_ && close_ && session_);
    uint32_t registration = 0;
    ASSERT_EQ(Kernel().RegisterEvent(Session(), NEV_PRINTCTRL, 0, &CountClosedJobs, &registration), 0);
  }
  std::string Pdf() const { return Home().Path("job.pdf"); }
  std::string PdfText() const { return ql::testing::PdfText(Pdf()); }

  PrnOpen open_ = nullptr;
  PrnWriteBlock write_ = nullptr;
  PrnClose close_ = nullptr;
  void* session_ = nullptr;
};

TEST_F(PrintJobsTest, NoCharactersOpenNothingAndAJobsTextReachesTheFile) {
  EXPECT_EQ(write_(session_, 0, u"unused", 0), TE_FAIL);
  // Runs what is already queued a few times, so that a file or a close event arising from it would
  // show before the checks that there is none.
  for (int pass = 0; pass < 5; ++pass) ql::testing::RunPending();
  EXPECT_FALSE(FileExists(Pdf()));
  EXPECT_EQ(closedJobs, 0);

  ASSERT_EQ(open_(session_, 0, 0, 0), TE_OK);
  EXPECT_EQ(open_(session_, 0, 0, 0), TE_FAIL) << "a second job while one is open";
  const std::u16string text = u"Hello print\r\n";
  const auto notifications = LoadedExport<uint32_t (*)()>("fakeemul.so", "FakeEmulTakeNotifications");
  ASSERT_NE(notifications, nullptr);
  // Drops what was notified up to here, so that the bits gathered below belong to this job's data.
  notifications();
  uint32_t heard = 0;
  ASSERT_EQ(write_(session_, 0, text.c_str(), static_cast<uint32_t>(text.size())), TE_OK);
  // Each reading is merged into heard, so a bit seen in one pass is kept for the later checks. Bit
  // 1 (value 2) is the data printed and bit 2 (value 4) the job closed: a heard of 2 passes here
  // and at the next check, a heard of 6 fails there.
  ASSERT_TRUE(RunUntil([&] { return ((heard |= notifications()) & (1u << 1)) != 0; })) << "the data printed";
  EXPECT_EQ(heard & (1u << 2), 0u) << "the job still open";
  ASSERT_EQ(close_(session_, 0, 0, 0), TE_OK);
  // The text is read from the PDF only after both the kernel's event and the emulation's
  // notification of the close.
  ASSERT_TRUE(RunUntil([] { return closedJobs == 1; }));
  ASSERT_TRUE(RunUntil([&] { return ((heard |= notifications()) & (1u << 2)) != 0; })) << "the job closed";
  EXPECT_TRUE(ql::testing::Contains(PdfText(), "Hello print")) << PdfText();
}

TEST_F(PrintJobsTest, SuppressPrintingRefusesTheJobAndItsData) {
  const std::u16string on = u"1";
  // Set before the job is opened, so that the refusal covers the opening as well as the data.
  ASSERT_EQ(Kernel().PropSetValueW(Session(), u"SuppressPrinting", kPropWideText, on.c_str()), 0);
  EXPECT_EQ(open_(session_, 0, 0, 0), TE_FAIL);
  const std::u16string text = u"Hello print\r\n";
  EXPECT_EQ(write_(session_, 0, text.c_str(), static_cast<uint32_t>(text.size())), TE_FAIL);
  // The refused opening left no job, so there is nothing to close.
  EXPECT_EQ(close_(session_, 0, 0, 0), TE_FAIL);
  for (int pass = 0; pass < 5; ++pass) ql::testing::RunPending();
  EXPECT_FALSE(FileExists(Pdf()));
}

}  // namespace
}  // namespace ql::gui::test
