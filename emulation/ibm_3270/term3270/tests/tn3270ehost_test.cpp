// term3270 through telnet.dll in qln4core.so against scripted TN3270 and
// TN3270E hosts on 127.0.0.1: the negotiation, the notices that switch NVT
// to 3270, the record types of TN3270E on the screen, and a read answered
// on the wire.
#include <gtest/gtest.h>

#include "api/telnetcodes.h"
#include "term3270kernel.h"
#include "testing/scriptedhost.h"
#include "testing/tn3270host.h"

namespace ql::ibm3270::test {
namespace {

using ql::testing::HostStep;
using ql::testing::ScriptedHost;
namespace tn = ql::testing::tn3270;

std::string IacEor() { return std::string{static_cast<char>(IAC), static_cast<char>(EOR)}; }

// A record of the data type, with its header, as the host sends it.
HostStep Send(uint8_t dataType, uint16_t sequence, const std::string& record) {
  return HostStep::Send(tn::EndOfRecord(tn::Tn3270eHeader(dataType, sequence) + record));
}

std::vector<HostStep> Join(std::vector<HostStep> first, const std::vector<HostStep>& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

using Tn3270eHost = Term3270Kernel;

TEST_F(Tn3270eHost, RecordTypesReachTheScreenAndAReadIsAnsweredOnTheWire) {
  const std::string welcome = tn::Record()
                                  .Command(0xF5)
                                  .Wcc(0xC3)
                                  .Sba(0)
                                  .Sf(0xF0)
                                  .Text("WELCOME TO THE TEST HOST")
                                  .Sba(80)
                                  .Sf(0x40)
                                  .Ic()
                                  .Bytes();
  ScriptedHost host(Join(tn::Tn3270eNegotiation("IBM-3279-2", "LU01",
                                                {kTn3270eResponses, kTn3270eBindImage, kTn3270eSysreq}),
                         {
                             Send(tn::kDataType3270, 1, welcome),
                             HostStep::Wait(200),
                             Send(tn::kDataTypeSscpLu, 2, tn::Ebcdic("SSCP SAYS HELLO")),
                             HostStep::Wait(200),
                             Send(tn::kDataTypeBindImage, 3, std::string("\x31\x01\x03\x03", 4)),
                             Send(tn::kDataType3270, 4, tn::Record().Command(0xF1).Wcc(0xC2).Sba(160).Text("BOUND").Bytes()),
                             HostStep::Wait(200),
                             Send(tn::kDataType3270, 5, std::string("\xF2", 1)),
                             HostStep::Expect(tn::Tn3270eHeader(tn::kDataType3270, 0) + "\x60"),
                             HostStep::Expect(IacEor()),
                             Send(tn::kDataTypeUnbind, 6, std::string("\x01", 1)),
                             Send(tn::kDataType3270, 7, tn::Record().Command(0xF1).Wcc(0xC2).Sba(240).Text("AFTER").Bytes()),
                         }));
  ASSERT_TRUE(host.Started());
  ASSERT_TRUE(Connect(host.Port()));
  EXPECT_TRUE(WaitForText("WELCOME TO THE TEST HOST")) << host.Transcript() << Screen();
  EXPECT_EQ(Line(0), " WELCOME TO THE TEST HOST");
  EXPECT_EQ(Rows(), 25);
  EXPECT_TRUE(WaitForText("SSCP SAYS HELLO")) << host.Transcript() << Screen();
  // The SSCP-LU session started on a cleared screen.
  EXPECT_EQ(Line(0), "SSCP SAYS HELLO");
  // The bind clears the screen for the LU-LU session that follows.
  EXPECT_TRUE(WaitForText("BOUND")) << host.Transcript() << Screen();
  EXPECT_EQ(Line(0), "");
  EXPECT_EQ(Line(2), "BOUND");
  EXPECT_TRUE(WaitForText("AFTER")) << host.Transcript() << Screen();
  EXPECT_EQ(Line(2), "BOUND");
  EXPECT_TRUE(host.WaitDone()) << host.Transcript();
}

// Plain TN3270: the terminal type is the model's, records end with IAC
// EOR, and the notices of the comms module switch NVT text to 3270.
TEST_F(Tn3270eHost, Tn3270WithoutTheExtensionShowsItsRecords) {
  ScriptedHost host(Join(tn::Tn3270Negotiation("IBM-3279-2"),
                         {
                             HostStep::Send(tn::EndOfRecord(
                                 tn::Record().Command(0xF5).Wcc(0xC3).Sba(85).Text("PLAIN TN3270").Bytes())),
                         }));
  ASSERT_TRUE(host.Started());
  ASSERT_TRUE(Connect(host.Port(), "Tn3270eEnabled=0\r\n"));
  EXPECT_TRUE(WaitForText("PLAIN TN3270")) << host.Transcript() << Screen();
  EXPECT_EQ(Line(1), "     PLAIN TN3270");
  EXPECT_TRUE(host.WaitDone()) << host.Transcript();
}

}  // namespace
}  // namespace ql::ibm3270::test
