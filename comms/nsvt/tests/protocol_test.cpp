// The host's requests and what the module answers: every request kind as a
// table, then breaks, read time-outs on the module's clock, the driver
// request's settings in the log, and the host's termination.
#include <gtest/gtest.h>

#include <string>

#include "commsbase/cmexports.h"
#include "commsbase/commslog.h"
#include "framework/kernelerrors.h"
#include "nsvttesting.h"
#include "testing/scriptedhost.h"
#include "text/utf16.h"

namespace ql::nsvt::test {
namespace {

using nsvttest::ReadReply;
using nsvttest::ReadRequest;
using nsvttest::VtMessage;
using nsvttest::Words;
using testing::EscapeBytes;

class ProtocolTest : public nsvttest::NsVtTest {};

// One request and the module's answer (empty: none; the module's next
// message is then the answer to a probe).
TEST_F(ProtocolTest, RequestsAndTheirAnswersTable) {
  struct Case {
    const char* name;
    std::string request;
    std::string answer;
    std::string shown;
  };
  const auto header = [](uint16_t length, uint8_t type, uint8_t code, uint16_t reference) {
    return Words({length}) + std::string{2, static_cast<char>(type), 0, static_cast<char>(code)} + Words({reference});
  };
  const Case cases[] = {
      {"a type 5 message is not implemented", VtMessage(5, 0, 0x21, Words({0x1111, 0x2222})),
       header(10, 6, 0, 0x21) + Words({0x2000}), ""},
      {"logon information", VtMessage(0, 3, 0x22), header(8, 1, 3, 0x22), ""},
      {"set break 1 on", VtMessage(4, 0, 0x23, std::string{1, 1}), header(10, 5, 0, 0x23) + Words({0x8000}), ""},
      {"set break 7: no such break", VtMessage(4, 0, 0x24, std::string{7, 1}),
       header(10, 5, 0, 0x24) + Words({0x0800}), ""},
      {"a driver request with mask 0xA000",
       VtMessage(4, 1, 0x25, Words({0xA000}) + std::string{2, 0, 2, 0, 0, 0, 0, 0, 0, 0}),
       header(12, 5, 1, 0x25) + Words({0x8000, 0x8000}), ""},
      {"MPE control: no emulation takes the typeahead message", VtMessage(8, 0, 0x26, Words({0x1000}) + std::string{3, 1}),
       header(12, 9, 0, 0x26) + Words({0x4000, 0x4000}), ""},
      {"MPE control: a low mask bit is invalid", VtMessage(8, 0, 0x27, Words({0x0001}) + std::string{3, 1}),
       header(12, 9, 0, 0x27) + Words({0x0800, 0x8000}), ""},
      {"MPE control: nothing asked", VtMessage(8, 0, 0x28, Words({0x0100}) + std::string{3, 1}),
       header(12, 9, 0, 0x28) + Words({0x8000, 0x8000}), ""},
      {"the undocumented request", VtMessage(10, 0, 0x29, std::string(32, 'u')),
       header(40, 11, 0, 0x29) + std::string(6, 'u') + std::string{0, 68} + std::string(24, 'u'), ""},
      {"abort: the outstanding read is failed, then the request answered", ReadRequest(0x30, 80) + VtMessage(2, 3, 0x2A),
       ReadReply(0x30, "", 0x4000, 0x0400) + header(10, 3, 3, 0x2A) + Words({0x8000}), ""},
      {"a write with acknowledgement", nsvttest::WriteRequest(0x2B, "hi", 0x1000),
       header(14, 3, 1, 0x2B) + Words({0x8000, 0x8000, 0}), ""},
      {"a write longer than its message", VtMessage(2, 1, 0x2C, Words({0, 0, 0, 0, 40}) + "short"),
       header(14, 3, 1, 0x2C) + Words({0x4000, 0x0020, 0}), ""},
      {"type 7 is ignored", VtMessage(7, 0, 0x2D), "", ""},
      {"another protocol byte is dropped", Words({8}) + std::string{3, 0, 0, 3} + Words({0x2E}), "", ""},
      {"a code above 3 is dropped", VtMessage(0, 4, 0x2F), "", ""},
      {"a failed terminal-monitor reply", VtMessage(1, 0, 0x31, Words({0x4000, 0})), "",
       "Terminal Negotiation Reply Failed: response code = 0x4000.\n"},
      {"a rejected link", VtMessage(1, 0, 0x32, Words({0x8000, 0x0100})), "",
       "Terminal Negotiation Reply Failed: Comm. link rejected\n"},
  };
  Negotiate();
  ASSERT_FALSE(HasFatalFailure());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kernel_.shownMessages.clear();
    ASSERT_TRUE(host_->Send(c.request));
    if (c.answer.empty()) {
      ExpectNothingSent();
    } else {
      std::string answer;
      while (answer.size() < c.answer.size()) answer += NextMessage();
      EXPECT_EQ(EscapeBytes(answer), EscapeBytes(c.answer));
    }
    EXPECT_EQ(ShownErrors(), c.shown);
  }
}

// The application-monitor negotiation asks the emulation for its typeahead
// when the host offers it; no emulation takes the message, which the reply
// says. The node text is NodeName with its variables expanded.
TEST_F(ProtocolTest, NegotiationWithTypeaheadAndANodeName) {
  Home().SetVariable("QLNODE", "SYSB");
  Properties().NodeName = u"%QLNODE%.CORP";
  Connect();
  ASSERT_FALSE(HasFatalFailure());
  std::string request = nsvttest::ApplicationMonitorRequest(0x0202);
  request[21] = 1;
  request[24] = 1;
  ASSERT_TRUE(host_->Send(request));
  EXPECT_EQ(EscapeBytes(NextMessage()), EscapeBytes(nsvttest::ApplicationMonitorReply(0x0202, 0x0600)));
  EXPECT_EQ(EscapeBytes(NextMessage()), EscapeBytes(nsvttest::TerminalMonitorRequest(1, "SYSB.CORP")));
}

// The module's break operation sends the system break only while the host
// has it enabled, numbered by the module's own request counter.
TEST_F(ProtocolTest, BreaksFollowTheirEnable) {
  Negotiate();
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(CmSendBreak(handle_, 0, 0, 0), TE_OK);
  ExpectNothingSent();
  ASSERT_TRUE(host_->Send(VtMessage(4, 0, 0x40, std::string{1, 1})));
  NextMessage();
  EXPECT_EQ(CmSendBreak(handle_, 0, 0, 0), TE_OK);
  EXPECT_EQ(EscapeBytes(NextMessage()), EscapeBytes(Words({10}) + std::string{2, 6, 0, 0} + Words({2, 1})));
  EXPECT_EQ(CmSendBreak(handle_, 0, 0, 0), TE_OK);
  EXPECT_EQ(EscapeBytes(NextMessage()), EscapeBytes(Words({10}) + std::string{2, 6, 0, 0} + Words({3, 1})));
  ASSERT_TRUE(host_->Send(VtMessage(4, 0, 0x41, std::string{1, 0})));
  NextMessage();
  EXPECT_EQ(CmSendBreak(handle_, 0, 0, 0), TE_OK);
  ExpectNothingSent();
}

// A read with time-out 0 waits for ever; with 5 seconds the time-out reply
// goes out with the first poll after them.
TEST_F(ProtocolTest, ReadTimeOuts) {
  Negotiate();
  ASSERT_FALSE(HasFatalFailure());
  AwaitRead(0x50, 80, 0);
  clock_.Advance(24 * 3600 * 1000);
  Pump();
  ExpectNothingSent();
  ASSERT_TRUE(host_->Send(VtMessage(2, 3, 0x51)));
  EXPECT_EQ(NextMessage(), ReadReply(0x50, "", 0x4000, 0x0400)) << "the read was still outstanding";
  NextMessage();

  AwaitRead(0x52, 80, 5);
  clock_.Advance(4999);
  Pump();
  ExpectNothingSent();
  clock_.Advance(1);
  Pump(1);
  EXPECT_FALSE(Desc().vtFlags & kVtReadOutstanding) << "timed out at the first poll";
  EXPECT_EQ(EscapeBytes(NextMessage()), EscapeBytes(ReadReply(0x52, "", 0x4000, 0x0800)));
  EXPECT_EQ(Type("late\r"), 5u);
  ExpectNothingSent();
}

// The driver request's settings take effect and are logged in the order of
// their bits; the log never shows what was typed.
TEST_F(ProtocolTest, DriverRequestSettingsAndTheLog) {
  CmMessage(handle_, 4146, 0, 0);
  Properties().DoDebug = true;
  Properties().Verbose = 9;
  Session().GroupAfterSet();
  Negotiate();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(host_->Send(VtMessage(4, 1, 0x60, Words({0xA000}) + std::string{2, 0, 2, 0, 0, 0, 0, 0, 0, 0})));
  NextMessage();
  EXPECT_EQ(Desc().echo, 1);
  EXPECT_EQ(Desc().driverMode, kDriverBlock);
  AwaitRead(0x61, 80);
  EXPECT_EQ(Type("Pa55word\x1e"), 9u);
  EXPECT_EQ(NextMessage(), ReadReply(0x61, "Pa55word\x1e", 0x4000, 0x0008));
  EXPECT_EQ(CmDisconnect(handle_), TE_OK);
  const std::string log = ql::testing::TempHome::ReadFile(ql::Utf16ToUtf8(ql::CommsLogPath(u"c:\\NSVT.LOG")));
  const size_t echo = log.find("Terminal Driver Req: 'TM_ECHO'=2,");
  const size_t mode = log.find("Terminal Driver Req: 'TM_DRIVERMODE'=2,");
  ASSERT_NE(echo, std::string::npos) << log;
  ASSERT_NE(mode, std::string::npos);
  EXPECT_LT(echo, mode);
  EXPECT_EQ(log.find("Pa55word"), std::string::npos) << "typed input in the log";
  EXPECT_EQ(log.find("a55w"), std::string::npos);
}

// The host ends the session: the answer, the reason shown, and the
// connection ends at the next read.
TEST_F(ProtocolTest, TerminationByTheHostTable) {
  struct Case {
    uint16_t reason;
    const char* shown;
  };
  const Case cases[] = {{6, "Connection Terminated by Host: Logon Failed (6)\n"},
                        {9, "Connection Terminated by Host: Unknown (9)\n"},
                        {0, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    kernel_.shownMessages.clear();
    kernel_.stateChanges.clear();
    Negotiate();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(host_->Send(VtMessage(0, 2, 0x70, Words({0, c.reason}))));
    EXPECT_EQ(EscapeBytes(NextMessage()),
              EscapeBytes(Words({10}) + std::string{2, 1, 0, 2} + Words({0x70, 0x8000})));
    ASSERT_TRUE(PumpUntil([&] { return ConnectState() == 0; }));
    EXPECT_EQ(ShownErrors(), c.shown);
    EXPECT_EQ(kernel_.stateChanges.back(), (testing::FakeCommsKernel::StateChange{0, false}));
    ASSERT_TRUE(PumpUntil([&] { return host_->ClientClosed(); }));
  }
}

}  // namespace
}  // namespace ql::nsvt::test
