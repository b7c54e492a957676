// The printer branch of the real qln4cfg.so on the printer description
// (kind 102) of a real GUI session of qln4gui.so, with a CUPS scheduler of
// the test's own: the queue chosen in the print set-up is in the result,
// which the session takes; a screen print then reaches that queue as a job;
// Cancel hands back nothing.
#include <dlfcn.h>

#include <memory>
#include <string>
#include <vector>

#include "api/configmodule.h"
#include "api/exports.h"
#include "framework/kernelerrors.h"
#include "framework/propertydef.h"
#include "guikerneltesting.h"
#include "testing/gui/wxtestapp.h"
#include "platform/commondialogs.h"
#include "platform/guibackend.h"
#include "testing/privatecupsd.h"
#include "text/utf16.h"

namespace ql::gui::test {
namespace {

constexpr int32_t kPrinterElement = 102;

// The print set-up answered for the user with a queue (empty: Cancel);
// what it was opened on.
class ChoosingPrinter final : public DialogBackend {
 public:
  // The initialiser list reads the installed backend before the body replaces it, so the
  // destructor puts back exactly what was there. Nested choosers therefore have to end in reverse
  // order of their making.
  ChoosingPrinter() : previous_(InstalledDialogBackend()) { InstallDialogBackend(this); }
  ~ChoosingPrinter() override { InstallDialogBackend(previous_); }
  // A copy would run the destructor a second time and reinstall the previous backend while the
  // first chooser is still in use.
  ChoosingPrinter(const ChoosingPrinter&) = delete;
  ChoosingPrinter& operator=(const ChoosingPrinter&) = delete;

  ScriptDialogResult RunScriptDialog(ScriptDialogSpec&, HWND) override { return {}; }
  std::u16string DialogOwnerTitle(HWND) override { return {}; }
  int RunInputBox(InputBoxSpec&, HWND) override { return 0; }
  int ShowTextReport(const TextReportSpec&, HWND) override { return 0; }
  BOOL GetOpenFileName(OPENFILENAMEW&) override { return FALSE; }
  BOOL PrintSetup(PRINTDLGW& request) override {
    ++shown;
    // Recorded before the Cancel answer, so a cancelled run also shows what the set-up was opened
    // with.
    flags = request.Flags;
    if (queue.empty()) return FALSE;
    // Counted in char16_t units: eight that hold the DEVNAMES header, the driver's empty string,
    // the queue with its NUL, and the port's empty string. For "queue-a" that is 8 + 1 + 7 + 1 + 1
    // = 18.
    const size_t units = 8 + 1 + queue.size() + 1 + 1;
    // GHND zeroes the block, which supplies the NULs of all three strings; only the queue's
    // characters are copied in.
    HGLOBAL block = GlobalAlloc(GHND, units * sizeof(char16_t));
    auto* text = static_cast<char16_t*>(GlobalLock(block));
    auto* names = reinterpret_cast<DEVNAMES*>(text);
    // The offsets count characters from the start of the block, not bytes. With "queue-a" the
    // driver is at 8, the device at 9 to 15 with its NUL at 16, and the port at 17, the last unit.
    names->wDriverOffset = 8;
    names->wDeviceOffset = 9;
    names->wOutputOffset = static_cast<WORD>(10 + queue.size());
    std::copy(queue.begin(), queue.end(), text + names->wDeviceOffset);
    GlobalUnlock(block);
    // The block that came with the request is released before its handle is overwritten; the new
    // one then belongs to the caller.
    GlobalFree(request.hDevNames);
    request.hDevNames = block;
    return TRUE;
  }

  std::u16string queue;
  int shown = 0;
  DWORD flags = 0;

 private:
  DialogBackend* previous_;
};

class PrinterBranchLiveTest : public GuiKernelTest {
 protected:
  void BeforeSessionStart() override {
    cupsd_ = std::make_unique<ql::testing::PrivateCupsd>(Home());
    ASSERT_TRUE(cupsd_->Running());
    ASSERT_TRUE(cupsd_->AddHeldQueue("queue-a"));
    ASSERT_TRUE(cupsd_->AddHeldQueue("queue-b", true));
  }
  void SetUp() override {
    GuiKernelTest::SetUp();
    // RTLD_NOW makes an unresolved symbol fail here, where dlerror can name it, and not in the
    // middle of a run. RTLD_LOCAL keeps the module's symbols out of the global scope, so its
    // function is looked up through the handle.
    module_ = dlopen((GuiKernelDirectory() + "/qln4cfg.so").c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(module_, nullptr) << dlerror();
    run_ = reinterpret_cast<RunConfig2WFunction>(dlsym(module_, "fnRunConfig2W"));
    getXml_ = LoadedExport<decltype(&ConfigGetXMLW)>("qln4gui.so", "ConfigGetXMLW");
    setXml_ = LoadedExport<decltype(&ConfigSetXMLW)>("qln4gui.so", "ConfigSetXMLW");
    printScreen_ = LoadedExport<decltype(&PrintScreen)>("qln4gui.so", "PrintScreen");
    ASSERT_NE(run_, nullptr);
    ASSERT_NE(getXml_, nullptr);
    ASSERT_NE(setXml_, nullptr);
    ASSERT_NE(printScreen_, nullptr);
  }
  void TearDown() override {
    // The session is torn down while the scheduler is still held, and cupsd_ goes last. The module
    // handle is null when dlopen failed.
    if (module_) dlclose(module_);
    GuiKernelTest::TearDown();
    cupsd_.reset();
  }
  // Asks for the size with no buffer, which has to answer TE_BUFFTOOSMALL, then fetches the text.
  // The size counts the NUL, so 500 units needed give a string of 499. Any other answer gives an
  // empty string, which the callers' checks report.
  std::u16string Description() const {
    uint64_t needed = 0;
    if (getXml_(Session(), kPrinterElement, nullptr, 0, &needed) != TE_BUFFTOOSMALL) return {};
    std::u16string text(needed, u'\0');
    if (getXml_(Session(), kPrinterElement, text.data(), text.size(), &needed) != TE_OK) return {};
    text.resize(needed - 1);
    return text;
  }
  int32_t Run(std::u16string& output) {
    const std::u16string description = Description();
    EXPECT_NE(description.find(u"ModuleType=\"Printer\""), std::u16string::npos) << Utf16ToUtf8(description);
    // The slack leaves room for a result longer than the description. The branch is told one unit
    // less than there is, so the last NUL survives and reading the output as a C string ends
    // inside the buffer.
    std::vector<char16_t> buffer(description.size() + 8192, u'\0');
    int32_t status = -1;
    const int32_t result = run_(description.c_str(), Handle(), buffer.data(), buffer.size() - 1, &status);
    output = buffer.data();
    return result;
  }
  std::u16string Text(const char16_t* name) const {
    char16_t value[512] = {};
    // The size goes in as bytes, 1024 for the 512 units. A failed read gives "?", which differs
    // from an empty property.
    uint64_t size = sizeof value;
    if (Kernel().PropGetValueW(Session(), name, kPropWideText, value, &size) != 0) return u"?";
    return value;
  }

  std::unique_ptr<ql::testing::PrivateCupsd> cupsd_;
  void* module_ = nullptr;
  RunConfig2WFunction run_ = nullptr;
  // decltype only borrows the declared signature and does not evaluate the name, so the test calls
  // the function found at run time.
  decltype(&ConfigGetXMLW) getXml_ = nullptr;
  decltype(&ConfigSetXMLW) setXml_ = nullptr;
  decltype(&PrintScreen) printScreen_ = nullptr;
};

TEST_F(PrinterBranchLiveTest, TheChosenQueueIsTheSessionsPrinterAndGetsTheScreenPrint) {
  ChoosingPrinter chooser;
  std::u16string output;
  // The queue is still empty, so the set-up answers FALSE. This branch reports that as 2, where
  // the property dialog reports Cancel as 1.
  EXPECT_EQ(Run(output), 2) << "cancelled";
  EXPECT_EQ(chooser.flags, PD_PRINTSETUP);
  EXPECT_EQ(Text(u"PrinterDescription"), u"Default printer");

  chooser.queue = u"queue-a";
  ASSERT_EQ(Run(output), 0);
  EXPECT_NE(output.find(u"queue-a"), std::u16string::npos) << Utf16ToUtf8(output);
  ASSERT_EQ(setXml_(Session(), kPrinterElement, output.c_str()), TE_OK) << Utf16ToUtf8(output);
  // Nothing follows "on ", which fits the empty port string in the chooser's block.
  EXPECT_EQ(Text(u"PrinterDescription"), u"queue-a on ");

  HostSends("printed on queue-a\r\n");
  ASSERT_EQ(printScreen_(Session(), 0), 0);
  // The print manager ends the job on the GUI thread: its events run while
  // the scheduler is asked.
  ASSERT_TRUE(ql::testing::RunUntil([&] { return !cupsd_->JobAttribute(1, "job-printer-uri").empty(); }))
      << "no job";
  // A scheduler started for this test numbers its first job 1. With two queues present, the URI
  // tells which of them got the print.
  EXPECT_NE(cupsd_->JobAttribute(1, "job-printer-uri").find("queue-a"), std::string::npos)
      << cupsd_->JobAttribute(1, "job-printer-uri");
  EXPECT_TRUE(cupsd_->WaitForDocument(1).has_value()) << "the job's document";
}

}  // namespace
}  // namespace ql::gui::test
