// prt3287 through telnet.dll in qln4core.so against a scripted TN3270E
// printer host on 127.0.0.1: the device type the printer asks for, and the
// SNA indicators of the record types on the status screen's comms line.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include <sys/stat.h>

#include "api/records.h"
#include "api/telnetcodes.h"
#include "framework/propertydef.h"
#include "prt3287kernel.h"
#include "testing/pdftext.h"

namespace ql::ibm3270::test {
namespace {

using ql::testing::PdfText;

using ql::testing::HostStep;
using ql::testing::ScriptedHost;
namespace tn = ql::testing::tn3270;

// The comms line shows the present state only, and the test polls it. The pauses keep "SNA Bind"
// and "SNA Unbind" on screen long enough to be seen before the next record replaces them, and the
// test waits for the three texts in the order the host sends them.
TEST_F(Prt3287Kernel, RecordTypesOfAPrinterHostReachTheCommsLine) {
  // The functions stand in the order in which prt3287 asks for them.
  std::vector<HostStep> steps = tn::Tn3270eNegotiation("IBM-3287-1", "PRT01", {kTn3270eResponses, kTn3270eBindImage, kTn3270eScsCtlCodes, kTn3270eDataStreamCtl});
  for (const HostStep& step : {
           SendRecord(tn::kDataTypeBindImage, 1, std::string("\x31\x01\x03\x03", 4)),
           HostStep::Wait(200),
           SendRecord(tn::kDataTypeScs, 2, "\xC1\xC2\x15"),
           SendRecord(tn::kDataTypeUnbind, 3, std::string("\x01", 1)),
           HostStep::Wait(200),
           SendRecord(kDataTypePrintEoj, 4, ""),
       }) {
    steps.push_back(step);
  }
  // The host has to run before the connection is made, because its port is written into the
  // session's configuration.
  ScriptedHost host(steps);
  ASSERT_TRUE(host.Started());
  ASSERT_TRUE(Connect(host.Port()));
  EXPECT_TRUE(WaitForCommsLine("SNA Bind")) << host.Transcript() << Line(kCommsRow);
  EXPECT_TRUE(WaitForCommsLine("SNA Unbind")) << host.Transcript() << Line(kCommsRow);
  EXPECT_TRUE(WaitForCommsLine("SNA Endjob")) << host.Transcript() << Line(kCommsRow);
  EXPECT_TRUE(host.WaitDone()) << host.Transcript();
}

TEST_F(Prt3287Kernel, AnScsJobOfThePrinterHostPrintsIntoThePdfOfThePrinterChoice) {
  const std::string pdf = Home().Path("printout.pdf");
  // The end of the job waits until the test has seen it printing.
  std::atomic<bool> seenActive{false};
  bool endSent = false;
  // The step is asked for data repeatedly: the first call hands over the end of the job, the
  // second returns false to finish the step. The wait must run beside the test's own thread, which
  // sets the flag, hence the atomic. It is limited to 6000 * 10 ms, one minute, so that a test
  // that stops early does not hang. The variables captured by reference are declared before the
  // host and so outlive it.
  const HostStep endOfJob = HostStep::SendFrom([&](std::string& piece) {
    if (endSent) return false;
    for (int i = 0; i < 6000 && !seenActive; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // The record is the header alone, numbered 3 after the bind (0) and the two data records (1
    // and 2).
    piece = tn::EndOfRecord(tn::Tn3270eHeader(kDataTypePrintEoj, 3, 0) + "");
    endSent = true;
    return true;
  });
  std::vector<HostStep> steps = tn::Tn3270eNegotiation(
      "IBM-3287-1", "PRT01", {kTn3270eResponses, kTn3270eBindImage, kTn3270eScsCtlCodes, kTn3270eDataStreamCtl});
  const std::string longLine = tn::Ebcdic(std::string(60, 'L'));
  steps.push_back(SendRecord(tn::kDataTypeBindImage, 0, std::string("\x31\x01\x03\x03", 4)));
  // The form feed ends both "SECOND LINE" and the first page. The next record has no form feed, so
  // its page goes out only with the end of the job; together they make the two pages and one job
  // of the counters.
  steps.push_back(SendRecord(tn::kDataTypeScs, 1, tn::Ebcdic("FIRST LINE") + "\x15" + tn::Ebcdic("SECOND LINE") + "\x0C"));
  steps.push_back(SendRecord(tn::kDataTypeScs, 2, tn::Ebcdic("PAGE TWO") + "\x15" + longLine + "\x15"));
  steps.push_back(endOfJob);
  ScriptedHost host(steps);
  ASSERT_TRUE(host.Started());
  ASSERT_TRUE(Connect(host.Port(), PdfPrinter(pdf)));
  EXPECT_TRUE(WaitForLine(2, "*** ACTIVE ***")) << host.Transcript() << Line(2) << "\n" << Line(12) << "\n"
                                                << Line(13);
  // The flag is set even when the wait above has failed, so that the host can still finish the
  // job.
  seenActive = true;
  EXPECT_TRUE(WaitForLine(2, "INACTIVE - Ready")) << host.Transcript() << Line(2);
  // The counters at column 50, nine wide.
  EXPECT_TRUE(WaitForLine(6, "Total jobs spooled:                1")) << Line(6);
  EXPECT_NE(Line(5).find("Total pages spooled:               2"), std::string::npos) << Line(5) << "\n" << Line(12);
  EXPECT_TRUE(host.WaitDone()) << host.Transcript();
  const std::string text = PdfText(pdf);
  // In the extracted text a form feed separates the pages, so the order of the offsets shows that
  // both first lines are on page one and "PAGE TWO" is behind the break.
  const size_t first = text.find("FIRST LINE");
  const size_t second = text.find("SECOND LINE");
  const size_t feed = text.find('\f');
  const size_t pageTwo = text.find("PAGE TWO");
  ASSERT_NE(first, std::string::npos) << text;
  EXPECT_LT(first, second) << text;
  EXPECT_LT(second, feed) << text;
  EXPECT_LT(feed, pageTwo) << text;
  EXPECT_NE(text.find(std::string(60, 'L')), std::string::npos) << text;
}

// With the debug log switched on, an SCS job of the host reaches the log
// file in the user's state directory, made private.
TEST_F(Prt3287Kernel, AnScsJobIsLoggedWithTheDebugLogOn) {
  std::atomic<bool> debugOn{false};
  bool jobSent = false;
  // The job is held back until the property has been set; sent earlier, it could be printed before
  // logging is on and leave nothing in the file. As in the test above, the wait ends after a
  // minute at the latest.
  const HostStep job = HostStep::SendFrom([&](std::string& piece) {
    if (jobSent) return false;
    for (int i = 0; i < 6000 && !debugOn; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    piece = tn::EndOfRecord(tn::Tn3270eHeader(tn::kDataTypeScs, 2) + "\xC1\xC2\x15\x0C");
    jobSent = true;
    return true;
  });
  std::vector<HostStep> steps = tn::Tn3270eNegotiation(
      "IBM-3287-1", "PRT01", {kTn3270eResponses, kTn3270eBindImage, kTn3270eScsCtlCodes, kTn3270eDataStreamCtl});
  for (const HostStep& step : {SendRecord(tn::kDataTypeBindImage, 1, std::string("\x31\x01\x03\x03", 4)), job,
                               HostStep::Wait(200), SendRecord(kDataTypePrintEoj, 3, "")}) {
    steps.push_back(step);
  }
  ScriptedHost host(steps);
  ASSERT_TRUE(host.Started());
  ASSERT_TRUE(Connect(host.Port()));
  // The bind on the comms line shows that the session is up and receiving before the property is
  // changed.
  ASSERT_TRUE(WaitForCommsLine("SNA Bind")) << host.Transcript() << Line(kCommsRow);
  const bool on = true;
  ASSERT_EQ(api.PropSetValueW(session, u"emulation.DoDebug", kPropBoolean, &on), TE_OK);
  debugOn = true;
  EXPECT_TRUE(WaitForCommsLine("SNA Endjob")) << host.Transcript() << Line(kCommsRow);
  EXPECT_TRUE(host.WaitDone()) << host.Transcript();
  const std::string path = Home().Path(".local/state/quillon/prt3287.log");
  // The whole file is read anew on each call. While it does not exist yet the text is empty, so
  // the polling below simply goes on.
  const auto log = [&] {
    FILE* file = std::fopen(path.c_str(), "rb");
    std::string text;
    if (!file) return text;
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) text.append(buffer, n);
    std::fclose(file);
    return text;
  };
  ASSERT_TRUE(kernel::test::PumpUntil([&] { return log().find("GetPrinterDC\r\n") != std::string::npos; })) << log();
  EXPECT_NE(log().find("CopyData(cr="), std::string::npos) << log();
  EXPECT_NE(log().find("\n    line: 'AB"), std::string::npos) << log();
  struct stat st {};
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  // The mask leaves just the permission bits, which must be exactly read and write for the owner
  // and nothing for anyone else.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

}  // namespace
}  // namespace ql::ibm3270::test
