// A 5250 printer session (model "IBM Printer") through telnet.dll in
// qln4core.so, with term5250.so and prt5250.so, against a scripted TN5250
// printer host on 127.0.0.1: the start-up response checked, the
// invitation answered, the engine's sense codes framed for the host, and
// the SCS data printed into the PDF of the session's printer.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <thread>
#include <string>

#include "api/cellattr.h"
#include "api/events.h"
#include "api/exports.h"
#include "api/records.h"
#include "api/telnetcodes.h"
#include "framework/kernelerrors.h"
#include "kernelhosttest.h"
#include "testing/pdftext.h"
#include "testing/scriptedhost.h"
#include "testing/tn5250host.h"
#include "text/utf16.h"

namespace ql::ibm5250::test {
namespace {

using ql::testing::PdfText;

using ql::testing::HostStep;
using ql::testing::ScriptedHost;
namespace tn = ql::testing::tn5250;

std::string Bytes(std::initializer_list<uint8_t> bytes) { return std::string(bytes.begin(), bytes.end()); }

// A record with its whole variable header: the length byte, the two flag
// bytes, the operation, then the data.
std::string RawRecord(std::initializer_list<uint8_t> header, const std::string& data) {
  const std::string head(header.begin(), header.end());
  const size_t length = 6 + head.size() + data.size();
  return tn::EndOfRecord(Bytes({static_cast<uint8_t>(length >> 8), static_cast<uint8_t>(length), 0x12, 0xA0, 0, 0}) +
                         head + data);
}

// The printer start-up response: bytes 6-8 are 05 60 06, the code at 16.
std::string StartupResponse(const std::string& code) {
  return RawRecord({0x05, 0x60, 0x06, 0x00, 0x00}, std::string(5, '\0') + tn::Ebcdic(code) + tn::Ebcdic("PRT01"));
}

// What the module sends back, as it arrives: IAC EOR after it.
std::string Reply(const std::string& bytes) {
  return bytes + Bytes({static_cast<uint8_t>(IAC), static_cast<uint8_t>(EOR)});
}

std::vector<HostStep> Join(std::vector<HostStep> first, const std::vector<HostStep>& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

// The texts of the query-user events, copied while they are delivered.
struct QueryTexts {
  std::mutex lock;
  std::vector<std::u16string> texts;
  static int32_t Handler(uint64_t, uint32_t, uint64_t userData, uint64_t, uint64_t lParam) {
    auto& self = *reinterpret_cast<QueryTexts*>(userData);
    const auto* record = reinterpret_cast<const QueryUserRecord*>(lParam);
    std::lock_guard<std::mutex> hold(self.lock);
    self.texts.push_back(record && record->text ? std::u16string(record->text) : std::u16string());
    return 0;
  }
  size_t Count() {
    std::lock_guard<std::mutex> hold(lock);
    return texts.size();
  }
};

class PrinterSession : public kernel::test::KernelHostTest {
 protected:
  bool Connect(uint16_t port, const std::string& pdf) {
    Home().WriteFile("quillon.ini", "[CommsList]\ntelnet=Telnet\n[EmulList]\nterm5250=IBM 5250\n");
    Home().WriteFile(".config/Corvane/Quillon4/printer.qlc",
                     "[Session]\r\nCommunications=telnet.dll\r\nEmulation=term5250.dll\r\nAutoConnect=0\r\n"
                     "Printer.Device=PDF\r\nPrinter.Output=FILE:" + pdf + "\r\nPrinter.Default=0\r\n"
                     "[TERM5250]\r\nIBM 5250 Mode=63\r\n"
                     "[Telnet]\r\nHost=127.0.0.1\r\nPortNo=" + std::to_string(port) + "\r\n");
    EXPECT_EQ(Initialise(), TE_OK);
    session = CreateSession();
    uint32_t registration = 0;
    EXPECT_EQ(api.RegisterEvent(session, NEV_QUERYUSER, reinterpret_cast<uint64_t>(&queries), QueryTexts::Handler,
                                &registration),
              TE_OK);
    EXPECT_EQ(api.SessionStartW(session, u"printer"), TE_OK);
    const auto connect = reinterpret_cast<decltype(&::CommConnect)>(dlsym(api.Library(), "CommConnect"));
    EXPECT_TRUE(connect);
    if (connect) {
      EXPECT_EQ(connect(session), TE_OK);
    }
    return !::testing::Test::HasFailure();
  }

  // A row of the session's screen, trailing blanks dropped.
  std::string Row(int32_t row) {
    const auto read = reinterpret_cast<decltype(&::DispReadDataW)>(dlsym(api.Library(), "DispReadDataW"));
    char16_t cells[80] = {};
    CellAttr attrs[80] = {};
    uint64_t count = 0;
    if (!read || read(session, row, 0, cells, attrs, 80, &count) != TE_OK) return "?";
    std::u16string text(cells, std::min<uint64_t>(count, 80));
    for (char16_t& c : text) c = c == u'\0' ? u' ' : c;
    text.erase(text.find_last_not_of(u' ') + 1);
    return Utf16ToUtf8(text);
  }

  uint64_t session = 0;
  QueryTexts queries;
};

TEST_F(PrinterSession, TheStartUpIsCheckedTheInvitationAnsweredAndTheDataPrinted) {
  const std::string pdf = Home().Path("printout.pdf");
  // SCS: a line, a rejected line density (10 05 back to the host) whose
  // next word is taken as the density, a second line.
  const std::string data = tn::Ebcdic("FIRST 5250 LINE") + Bytes({0x15, 0x2B, 0xC6, 0x02, 0x0A, 0x09}) +
                           tn::Ebcdic("SECOND LINE") + Bytes({0x15});
  ScriptedHost host(Join(tn::Tn5250Negotiation("IBM-3812-1"),
                         {
                             HostStep::Send(StartupResponse("I902")),
                             HostStep::Send(RawRecord({0x04, 0x00, 0x00, 0x03}, data)),
                             HostStep::Expect(Reply(Bytes({0x00, 0x0E, 0x12, 0xA0, 0x00, 0x00, 0x04, 0x80, 0x00,
                                                           0x03, 0x10, 0x05, 0x00, 0x00}))),
                             // The end of the job: an invitation that asks for the print.
                             HostStep::Send(RawRecord({0x04, 0x08, 0x00, 0x01}, tn::Ebcdic("LAST LINE") + "\x15")),
                             HostStep::Expect(Reply(Bytes({0x00, 0x0A, 0x12, 0xA0, 0x01, 0x02, 0x04, 0x00, 0x00,
                                                           0x01}))),
                         }));
  ASSERT_TRUE(host.Started());
  ASSERT_TRUE(Connect(host.Port(), pdf));
  EXPECT_TRUE(kernel::test::PumpUntil([&] { return host.Done(); })) << host.Transcript();
  EXPECT_TRUE(host.WaitDone()) << host.Transcript();
  std::string text;
  EXPECT_TRUE(kernel::test::PumpUntil([&] {
    text = PdfText(pdf);
    return text.find("LAST LINE") != std::string::npos;
  })) << text;
  const size_t first = text.find("FIRST 5250 LINE");
  ASSERT_NE(first, std::string::npos) << text;
  EXPECT_LT(first, text.find("SECOND LINE")) << text;
  EXPECT_LT(text.find("SECOND LINE"), text.find("LAST LINE")) << text;
  // The start-up response's data was not printed.
  EXPECT_EQ(text.find("PRT01"), std::string::npos) << text;
  EXPECT_EQ(queries.Count(), 0u);
}

TEST_F(PrinterSession, AFailedStartUpShowsItsCodeAndTheNextStartUpIsCheckedAgain) {
  const std::string pdf = Home().Path("printout.pdf");
  ScriptedHost host(Join(tn::Tn5250Negotiation("IBM-3812-1"),
                         {
                             HostStep::Send(StartupResponse("8902")),
                             // Not started: an invitation is not answered.
                             HostStep::Send(RawRecord({0x04, 0x10, 0x00, 0x01}, "")),
                             HostStep::Send(StartupResponse("I902")),
                             HostStep::Send(RawRecord({0x04, 0x10, 0x00, 0x01}, "")),
                             // Started now: answered, F = 0 with bit 0x10.
                             HostStep::Expect(Reply(Bytes({0x00, 0x0A, 0x12, 0xA0, 0x01, 0x02, 0x04, 0x00, 0x00,
                                                           0x01}))),
                         }));
  ASSERT_TRUE(host.Started());
  ASSERT_TRUE(Connect(host.Port(), pdf));
  EXPECT_TRUE(kernel::test::PumpUntil([&] { return queries.Count() >= 1 && host.Done(); })) << host.Transcript();
  EXPECT_TRUE(host.WaitDone()) << host.Transcript();
  kernel::test::PumpUntilQuiet();
  // One answer: to the invitation after the good start-up only.
  const std::string answer = Bytes({0x00, 0x0A, 0x12, 0xA0, 0x01, 0x02, 0x04, 0x00, 0x00, 0x01});
  const std::string received = host.Received();
  const size_t at = received.find(answer);
  ASSERT_NE(at, std::string::npos);
  EXPECT_EQ(received.find(answer, at + 1), std::string::npos) << host.Transcript();
  std::lock_guard<std::mutex> hold(queries.lock);
  ASSERT_EQ(queries.texts.size(), 1u);
  EXPECT_EQ(queries.texts[0], u"SUR Response Code 8902:\nDevice not available.");
}

TEST_F(PrinterSession, TheStatusPanelShowsTheJobActiveThenReadyWithItsCounts) {
  const std::string pdf = Home().Path("panel.pdf");
  // The job's last record waits until the test has seen the job active.
  std::atomic<bool> seenActive{false};
  bool sent = false;
  const auto lastRecord = [&](std::string& piece) {
    if (sent) return false;
    for (int i = 0; i < 600 && !seenActive; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    piece = RawRecord({0x04, 0x08, 0x00, 0x01}, tn::Ebcdic("PANEL LAST") + "\x15");
    sent = true;
    return true;
  };
  ScriptedHost host(Join(tn::Tn5250Negotiation("IBM-3812-1"),
                         {
                             HostStep::Send(StartupResponse("I902")),
                             HostStep::Send(RawRecord({0x04, 0x00, 0x00, 0x03}, tn::Ebcdic("PANEL FIRST") + "\x15")),
                             HostStep::SendFrom(lastRecord),
                             HostStep::Expect(Reply(Bytes({0x00, 0x0A, 0x12, 0xA0, 0x01, 0x02, 0x04, 0x00, 0x00,
                                                           0x01}))),
                         }));
  ASSERT_TRUE(host.Started());
  ASSERT_TRUE(Connect(host.Port(), pdf));
  EXPECT_TRUE(kernel::test::PumpUntil([&] { return Row(2).find("*** ACTIVE ***") != std::string::npos; }))
      << Row(2) << host.Transcript();
  EXPECT_EQ(Row(0), std::string(25, ' ') + "IBM 5250 PRINTER EMULATION");
  EXPECT_EQ(Row(2), std::string(24, ' ') + "Print Status: *** ACTIVE ***");
  EXPECT_EQ(Row(6), std::string(24, ' ') + "Total jobs spooled:" + std::string(51 - 24 - 19, ' ') + "        0");
  seenActive = true;
  EXPECT_TRUE(kernel::test::PumpUntil([&] { return Row(2).find("INACTIVE - Ready") != std::string::npos; }))
      << Row(2) << host.Transcript();
  EXPECT_TRUE(host.WaitDone()) << host.Transcript();
  // Counts end at column 59.
  EXPECT_EQ(Row(6).size(), 60u) << Row(6);
  EXPECT_EQ(Row(6).substr(51), "        1");
  EXPECT_EQ(Row(5).substr(51), "        1");
  EXPECT_EQ(Row(3).substr(51), "        1");
  EXPECT_NE(Row(10).find("Hold"), std::string::npos);
  std::string text;
  EXPECT_TRUE(kernel::test::PumpUntil([&] {
    text = PdfText(pdf);
    return text.find("PANEL LAST") != std::string::npos;
  })) << text;
  EXPECT_LT(text.find("PANEL FIRST"), text.find("PANEL LAST")) << text;
}

}  // namespace
}  // namespace ql::ibm5250::test
