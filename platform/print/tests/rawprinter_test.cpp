#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/errors.h"
#include "print/printdevice.h"
#include "printtesting.h"
#include "testing/otheruser.h"
#include "testing/privatecupsd.h"
#include "testing/temphome.h"
#include "text/utf16.h"

namespace ql::print::test {

namespace {

// Every byte value, line ends of both kinds among them.
std::string AllBytes() {
  std::string bytes = "report\r\nline\n";
  for (int value = 0; value < 256; ++value) bytes += static_cast<char>(value);
  return bytes;
}

void PrintRaw(PrinterHandle& printer, const std::string& bytes, LPWSTR outputFile = nullptr) {
  DOC_INFO_1W info{const_cast<LPWSTR>(u"Quillon4"), outputFile, const_cast<LPWSTR>(u"RAW")};
  ASSERT_GT(printer.StartDocPrinterW(1, info), 0u);
  // In two writes, as a job's slices come.
  const size_t half = bytes.size() / 2;
  DWORD written = 0;
  ASSERT_TRUE(printer.WritePrinter(bytes.data(), static_cast<DWORD>(half), &written));
  EXPECT_EQ(written, half);
  ASSERT_TRUE(printer.WritePrinter(bytes.data() + half, static_cast<DWORD>(bytes.size() - half), &written));
  EXPECT_EQ(written, bytes.size() - half);
  ASSERT_TRUE(printer.EndDocPrinter());
}

using RawPrinterTest = ql::testing::TempHomeTest;

TEST_F(RawPrinterTest, ARawJobIntoAFileKeepsEveryByteForThisUserAlone) {
  // An output file of the job and a "FILE:" output print the same; a file
  // that was there is replaced, and the new one has no wider mode.
  const std::string earlier = Home().WriteFile("earlier.bin", std::string(5000, 'x'));
  chmod(earlier.c_str(), 0644);
  struct Case {
    const char* what;
    std::u16string output;
    std::u16string outputFile;
    std::string path;
  };
  const Case cases[] = {
      {"FILE: output", u"FILE:" + Home().WidePath("out.bin"), u"", Home().Path("out.bin")},
      {"the job's output file", u"", Home().WidePath("capture.bin"), Home().Path("capture.bin")},
      {"over an earlier file", u"FILE:" + Home().WidePath("earlier.bin"), u"", earlier},
  };
  Home().SetVariable("CUPS_SERVER", Home().Path("no-such.sock"));
  for (const Case& c : cases) {
    PrinterChoice choice{u"office", u"", c.output, {}};
    std::unique_ptr<PrinterHandle> printer =
        c.output.empty() ? nullptr : CurrentPrintBackEnd().OpenPrinterW(choice);
    if (c.output.empty()) {
      // Without a scheduler the queue cannot be opened; the handle is
      // made directly on a file output and the job's file wins.
      choice.output = u"FILE:" + Home().WidePath("unused.bin");
      printer = CurrentPrintBackEnd().OpenPrinterW(choice);
    }
    ASSERT_TRUE(printer) << c.what;
    std::u16string file = c.outputFile;
    PrintRaw(*printer, AllBytes(), file.empty() ? nullptr : file.data());
    EXPECT_TRUE(printer->ClosePrinter());
    EXPECT_EQ(ql::testing::TempHome::ReadFile(c.path), AllBytes()) << c.what;
    EXPECT_EQ(FileMode(c.path), 0600u) << c.what;
  }
}

// A job's file is put in place only when the job ends: a job abandoned
// half-way (the printer closed without its end) leaves the file that was
// there as it was, and no other file beside it.
TEST_F(RawPrinterTest, AnAbandonedJobLeavesTheEarlierFileAsItWas) {
  const std::string earlier = Home().WriteFile("earlier.bin", "the earlier job");
  std::unique_ptr<PrinterHandle> printer =
      CurrentPrintBackEnd().OpenPrinterW({u"office", u"", u"FILE:" + Home().WidePath("earlier.bin"), {}});
  ASSERT_TRUE(printer);
  DOC_INFO_1W info{const_cast<LPWSTR>(u"Quillon4"), nullptr, const_cast<LPWSTR>(u"RAW")};
  ASSERT_GT(printer->StartDocPrinterW(1, info), 0u);
  DWORD written = 0;
  ASSERT_TRUE(printer->WritePrinter("half a job", 10, &written));
  EXPECT_TRUE(printer->ClosePrinter());
  EXPECT_EQ(ql::testing::TempHome::ReadFile(earlier), "the earlier job");
  size_t files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(Home().Root())) files += entry.is_regular_file();
  EXPECT_EQ(files, 1u);
}

// The file of a job as a link another user planted in a directory anyone
// may write: the job does not start, and the file the link leads to keeps
// what it held.
TEST_F(RawPrinterTest, NoJobIsWrittenThroughAnotherUsersLink) {
  ql::testing::OtherUser other;
  if (!other.Available()) GTEST_SKIP() << "needs root and the user nobody to plant a link as another user";
  const std::string victim = Home().WriteFile("victim", "kept");
  ASSERT_TRUE(other.PlantLink("capture.prn", victim));
  const std::u16string planted = u"FILE:" + ql::Utf8ToUtf16(other.Path("capture.prn"));
  std::unique_ptr<PrinterHandle> printer = CurrentPrintBackEnd().OpenPrinterW({u"office", u"", planted, {}});
  ASSERT_TRUE(printer);
  DOC_INFO_1W info{const_cast<LPWSTR>(u"Quillon4"), nullptr, const_cast<LPWSTR>(u"RAW")};
  EXPECT_EQ(printer->StartDocPrinterW(1, info), 0u);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  EXPECT_EQ(ql::testing::TempHome::ReadFile(victim), "kept");
  std::unique_ptr<PrintDevice> device = CurrentPrintBackEnd().CreateDCW({u"PDF", u"", planted, {}});
  ASSERT_TRUE(device);
  EXPECT_EQ(device->StartDocW({sizeof(DOCINFOW), u"Quillon4", nullptr, nullptr, 0}), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  EXPECT_EQ(ql::testing::TempHome::ReadFile(victim), "kept");
}

TEST_F(RawPrinterTest, ARawJobReachesTheQueueByteForByte) {
  ql::testing::PrivateCupsd cupsd(Home());
  ASSERT_TRUE(cupsd.Running());
  ASSERT_TRUE(cupsd.AddHeldQueue("labels"));
  std::unique_ptr<PrinterHandle> printer = CurrentPrintBackEnd().OpenPrinterW({u"labels", u"", u"", {}});
  ASSERT_TRUE(printer);
  PrintRaw(*printer, AllBytes());
  printer->ClosePrinter();
  const std::optional<std::string> document = cupsd.WaitForDocument(1);
  ASSERT_TRUE(document);
  EXPECT_EQ(*document, AllBytes());

  SetLastError(0);
  EXPECT_FALSE(CurrentPrintBackEnd().OpenPrinterW({u"missing", u"", u"", {}}));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PRINTER_NAME));
}

}  // namespace

}  // namespace ql::print::test
