// The protocol object's trace file and summary: nothing is traced until
// tracing is switched on; then "ft.log" in the log directory, the owner's
// alone, with timed lines and hex dumps.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <string>

#include "recordingmonitor.h"
#include "text/utf16.h"
#include "transferfixture.h"
#include "xfer/sessionprotocol.h"

namespace ql::xfer::test {
namespace {

using ProtocolTraceTest = TransferTest;

TEST_F(ProtocolTraceTest, TraceFileOnlyWhenSwitchedOn) {
  Home().SetVariable("XDG_STATE_HOME", Home().Path("state"));
  TFtSession::ProtocolScope scope(Session());
  SessionProtocol& protocol = scope.Protocol();
  protocol.TraceLine("not traced");
  EXPECT_TRUE(protocol.TraceFile().empty()) << "no trace file while tracing is off";

  protocol.SetTracing(true, 1);
  protocol.TraceLine("first line");
  protocol.TraceHexDump("label", std::string("ABCDEFGHIJKLMNOPQ\x01", 18));
  const std::string path = Home().Path("state/quillon/ft.log");
  EXPECT_EQ(ql::Utf16ToUtf8(protocol.TraceFile()), path);
  const std::string trace = ql::testing::TempHome::ReadFile(path);
  EXPECT_NE(trace.find("   0.000: first line\r\n"), std::string::npos) << trace;
  EXPECT_NE(trace.find(": label\r\n"), std::string::npos) << trace;
  EXPECT_NE(trace.find("0000: 41 42 43 44 45 46 47 48  49 4a 4b 4c 4d 4e 4f 50   ABCDEFGHIJKLMNOP\r\n"),
            std::string::npos)
      << trace;
  EXPECT_NE(trace.find("0010: 51 01" + std::string(1 + 6 * 3 + 1 + 8 * 3, ' ') + "  Q.\r\n"), std::string::npos) << trace;
  struct stat info;
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(ProtocolTraceTest, SummaryOfACompletedAndACancelledTransfer) {
  TFtSession::ProtocolScope scope(Session());
  RecordingMonitor monitor;
  scope.Protocol().AddMonitor(&monitor);
  scope.Protocol().LogSummary();
  scope.Protocol().RequestCancel();
  scope.Protocol().LogSummary();
  scope.Protocol().RemoveMonitor(&monitor);
  ASSERT_EQ(monitor.lines.size(), 2u);
  EXPECT_EQ(monitor.lines[0].rfind(u"\r\nTransfer Completed.\r\n0 bytes in ", 0), 0u);
  EXPECT_NE(monitor.lines[0].find(u" bytes per second.\r\n\r\n"), std::u16string::npos);
  EXPECT_EQ(monitor.lines[1].rfind(u"\r\nTransfer Cancelled.\r\n", 0), 0u);
}

}  // namespace
}  // namespace ql::xfer::test
