// prt3287 through telnet.dll in qln4core.so against a scripted TN3270E
// printer host on 127.0.0.1: the device type the printer asks for, and the
// SNA indicators of the record types on the status screen's comms line.
#include <dlfcn.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "api/exports.h"
#include "api/records.h"
#include "api/telnetcodes.h"
#include "framework/kernelerrors.h"
#include "kernelhosttest.h"
#include "testing/scriptedhost.h"
#include "testing/tn3270host.h"
#include "text/utf16.h"

namespace ql::ibm3270::test {
namespace {

using ql::testing::HostStep;
using ql::testing::ScriptedHost;
namespace tn = ql::testing::tn3270;

// The TN3270E data type of the end of a print job.
constexpr uint8_t kDataTypePrintEoj = 8;
constexpr int32_t kCommsRow = 13;

HostStep Send(uint8_t dataType, uint16_t sequence, const std::string& record) {
  return HostStep::Send(tn::EndOfRecord(tn::Tn3270eHeader(dataType, sequence) + record));
}

class Prt3287Kernel : public kernel::test::KernelHostTest {
 protected:
  bool Connect(uint16_t port) {
    Home().WriteFile("quillon.ini", "[CommsList]\ntelnet=Telnet\n[EmulList]\nprt3287=IBM 3287 Printer\n");
    Home().WriteFile(".config/Corvane/Quillon4/printer.qlc",
                     "[Session]\r\nCommunications=telnet.dll\r\nEmulation=prt3287.dll\r\nAutoConnect=0\r\n"
                     "[Telnet]\r\nHost=127.0.0.1\r\nPortNo=" +
                         std::to_string(port) + "\r\n");
    EXPECT_EQ(Initialise(), TE_OK);
    session = CreateSession();
    EXPECT_EQ(api.SessionStartW(session, u"printer"), TE_OK);
    const auto connect = reinterpret_cast<decltype(&::CommConnect)>(dlsym(api.Library(), "CommConnect"));
    EXPECT_TRUE(connect);
    if (connect) {
      EXPECT_EQ(connect(session), TE_OK);
    }
    return !::testing::Test::HasFailure();
  }

  std::string Line(int32_t row) {
    const auto read = reinterpret_cast<decltype(&::DispReadDataW)>(dlsym(api.Library(), "DispReadDataW"));
    if (!read) return {};
    std::u16string text(80, u' ');
    uint64_t count = 0;
    if (read(session, row, 0, text.data(), nullptr, text.size(), &count) != TE_OK) return {};
    text.resize(std::min<uint64_t>(count, text.size()));
    text.erase(text.find_last_not_of(u' ') + 1);
    return Utf16ToUtf8(text);
  }

  bool WaitForCommsLine(const std::string& text) {
    return kernel::test::PumpUntil([&] { return Line(kCommsRow).find(text) != std::string::npos; });
  }

  uint64_t session = 0;
};

TEST_F(Prt3287Kernel, RecordTypesOfAPrinterHostReachTheCommsLine) {
  std::vector<HostStep> steps = tn::Tn3270eNegotiation("IBM-3287-1", "PRT01", {kTn3270eResponses, kTn3270eBindImage, kTn3270eScsCtlCodes, kTn3270eDataStreamCtl});
  for (const HostStep& step : {
           Send(tn::kDataTypeBindImage, 1, std::string("\x31\x01\x03\x03", 4)),
           HostStep::Wait(200),
           Send(tn::kDataTypeScs, 2, "\xC1\xC2\x15"),
           Send(tn::kDataTypeUnbind, 3, std::string("\x01", 1)),
           HostStep::Wait(200),
           Send(kDataTypePrintEoj, 4, ""),
       }) {
    steps.push_back(step);
  }
  ScriptedHost host(steps);
  ASSERT_TRUE(host.Started());
  ASSERT_TRUE(Connect(host.Port()));
  EXPECT_TRUE(WaitForCommsLine("SNA Bind")) << host.Transcript() << Line(kCommsRow);
  EXPECT_TRUE(WaitForCommsLine("SNA Unbind")) << host.Transcript() << Line(kCommsRow);
  EXPECT_TRUE(WaitForCommsLine("SNA Endjob")) << host.Transcript() << Line(kCommsRow);
  EXPECT_TRUE(host.WaitDone()) << host.Transcript();
}

}  // namespace
}  // namespace ql::ibm3270::test
