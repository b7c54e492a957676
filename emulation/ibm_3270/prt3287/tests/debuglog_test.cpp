// The printer's debug log, written to real files in a temporary home: the
// switch, the growth of logText, the formats of the trace operations, the
// two ways text reaches the file and the lines of a job.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "prt3287session.h"
#include "testing/temphome.h"
#include "text/utf16.h"

namespace ql::ibm3270::test {
namespace {

using ql::testing::TempHome;

// Drives the trace operations directly and through print jobs, then compares the log file's bytes.
// Tracing depends on the printer's working copy of the debug switch, so tests that expect traces
// call DebugOn first. Failures to open a file are counted through the questions that the harness's
// kernel records.
class PrinterLog : public ::testing::Test {
 protected:
  std::string LogPath() const { return home.Path(".local/state/quillon/prt3287.log"); }
  // A missing file reads as empty text, so tests that care about its existence check the path
  // itself.
  std::string Log() const { return std::filesystem::exists(LogPath()) ? TempHome::ReadFile(LogPath()) : ""; }
  // Setting the property is not enough: GroupAfterSet calls ApplyProperties, which copies it to
  // the doDebug switch the printer reads.
  void DebugOn() {
    s.Printer().Values().DoDebug = true;
    s.Printer().GroupAfterSet();
  }

  // Declared before the session, so the temporary home exists first and is removed only after the
  // session is gone.
  TempHome home;
  PrinterSession s;
};

TEST_F(PrinterLog, WithTheSwitchOffNoFileIsCreated) {
  s.Printer().TraceLine(u"line");
  s.Printer().TraceCodeByte("name", 0xC1);
  s.Printer().TraceParameter("name", 7);
  s.Write3270("F5 C3 11 40 40 C1 C2");
  s.Scs("C1 C2 15 0C");
  EXPECT_FALSE(std::filesystem::exists(LogPath()));
  // Not even the directory may appear, so it has to be created on the first write and not at
  // start-up.
  EXPECT_FALSE(std::filesystem::exists(home.Path(".local/state/quillon")));
  EXPECT_TRUE(s.harness.Kernel().queries.empty());
}

// Names occupy 30 cells: "Code" gets 26 blanks in front, and a name of 40 letters loses its last
// 10. The byte trace shows the EBCDIC code and then its translation, so c1 gives 41 and A, and 25
// gives 0a, shown as ^J.
TEST_F(PrinterLog, TraceOperationsCutLongNamesAndRightAlignShortOnes) {
  DebugOn();
  const std::string longName(40, 'N');
  s.Printer().TraceCodeByte("Code", 0xC1);
  s.Printer().TraceCodeByte(longName, 0x25);
  s.Printer().TraceParameter("Lines", 66);
  s.Printer().TraceParameter(longName, -3);
  s.Printer().TraceLine(u"caf\u00e9 \u20ac");
  const std::string expected = std::string(26, ' ') + "Code - c1 | 41  A\n" + std::string(30, 'N') +
                               " - 25 | 0a ^J\n" + std::string(25, ' ') + "Lines 66\n" + std::string(30, 'N') +
                               " -3\n" + "caf\xc3\xa9 \xe2\x82\xac\n";
  EXPECT_EQ(Log(), expected);
  struct stat st {};
  ASSERT_EQ(stat(LogPath().c_str(), &st), 0);
  // The log may be read and written by its owner only.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(PrinterLog, ALongTextEnlargesLogTextToItsLengthAndAHundred) {
  DebugOn();
  EXPECT_EQ(s.Printer().LogTextCapacity(), 512u);
  const std::u16string text(700, u'x');
  s.Printer().TraceLine(text);
  // The line with its line end.
  EXPECT_EQ(s.Printer().LogTextCapacity(), 801u);
  EXPECT_EQ(Log(), std::string(700, 'x') + "\n");
  s.Printer().TraceLine(u"short");
  // The buffer only grows; a short text after a long one leaves it at 801.
  EXPECT_EQ(s.Printer().LogTextCapacity(), 801u);
}

TEST_F(PrinterLog, AppendToLogFileWritesBytesAndAsksWhenItCannotOpen) {
  // One byte is written per character: 0xFF still fits, while 0x0100 and 0x4E2D become question
  // marks. DebugOn is not called, so this path does not depend on the switch.
  const std::u16string text = u"A\u00ff\u0100\u4e2dZ";
  s.Printer().AppendToLogFile(u"prt3287.log", text.data(), text.size());
  EXPECT_EQ(Log(), std::string("A\xff??Z"));
  EXPECT_TRUE(s.harness.Kernel().queries.empty());
  // An empty name and a path in a missing directory each raise one question, which makes two.
  for (const std::u16string& name : {std::u16string(), home.WidePath("missing/dir/x.log")}) {
    s.Printer().AppendToLogFile(name, text.data(), text.size());
  }
  ASSERT_EQ(s.harness.Kernel().queries.size(), 2u);
  for (const auto& [question, caption] : s.harness.Kernel().queries) {
    EXPECT_EQ(question, u"Could not open a file during a logging or capture process");
    EXPECT_EQ(caption, u"EMULATION FILE ERROR");
  }
  // The text-file path gives up silently.
  Em3287::AppendTextToFile(home.WidePath("missing/dir/y.log"), u"lost");
  // Still two, so the failed write to y.log added no question.
  EXPECT_EQ(s.harness.Kernel().queries.size(), 2u);
}

// Only fragments are looked for, since the log of a whole job holds many other lines. The first
// two come from the 3270 record and show each command's code beside its name.
TEST_F(PrinterLog, AJobLogsTheDataStreamAndThePrintPath) {
  DebugOn();
  s.Write3270("F5 C3 11 40 40 C1 C2");
  s.Scs("C1 C2 15 0C");
  const std::string log = Log();
  for (const char* line : {"CM_ERASE_WRITE f5 | ", "OD_SET_BUF_ADDRESS 11 | ", "CopyData(cr=", "GetPrinterDC\r\n",
                           "\nNumber of lines links recorded: "}) {
    EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << log;
  }
  EXPECT_TRUE(s.harness.Kernel().queries.empty());
}

TEST_F(PrinterLog, ACarriageReturnAfterARecordedLineCountsItsSegmentsDown) {
  DebugOn();
  // In EBCDIC, C1 C2 is "AB", 15 ends the line and 0D is the carriage return that meets the line
  // just recorded.
  s.Scs("C1 C2 15 0D C3 15");
  const std::string log = Log();
  EXPECT_NE(log.find("\n    copied && cr \n    segs 1: 0"), std::string::npos) << log;
  EXPECT_NE(log.find("\n    line: 'AB"), std::string::npos) << log;
}

}  // namespace
}  // namespace ql::ibm3270::test
