// termu27 as the kernel's emulation: qln4core.so loads termu27.so with
// telnet.so connected to a scripted host on 127.0.0.1. The telnet module
// announces the personality's terminal type, the host's text reaches the
// screen at the end of each record (IAC EOR, which the telnet module marks
// for the module), and a host program reads the cells and fields, the
// application status line, the cursor and the keyboard state through the
// kernel's exports.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "api/cellattr.h"
#include "api/exports.h"
#include "api/telnetcodes.h"
#include "framework/kernelerrors.h"
#include "t27kernelsession.h"
#include "testing/scriptedhost.h"
#include "testing/tn3270host.h"
#include "text/utf16.h"

namespace ql::t27::test {
namespace {

using ql::testing::HostStep;
using ql::testing::ScriptedHost;

std::string Of(std::initializer_list<int> values) {
  std::string bytes;
  for (int value : values) bytes += static_cast<char>(value);
  return bytes;
}

std::vector<HostStep> TerminalTypeNegotiation(const std::string& terminalType) {
  return {
      HostStep::Send(Of({IAC, DO, kOptTerminalType})),
      HostStep::Expect(Of({IAC, WILL, kOptTerminalType})),
      HostStep::Send(Of({IAC, SB, kOptTerminalType, 1, IAC, SE})),
      HostStep::Expect(Of({IAC, SB, kOptTerminalType, 0}) + terminalType + Of({IAC, SE})),
  };
}

// End of record agreed both ways: each host record then ends with IAC EOR,
// which the telnet module marks in the host data for a class-4 terminal.
std::vector<HostStep> EndOfRecordNegotiation() {
  return {
      HostStep::Send(Of({IAC, DO, kOptEndOfRecord, IAC, WILL, kOptEndOfRecord})),
      HostStep::Expect(Of({IAC, WILL, kOptEndOfRecord})),
      HostStep::Expect(Of({IAC, DO, kOptEndOfRecord})),
  };
}

// ESC " x y: the host's write position, column and row from 32.
std::string At(int row, int column) { return std::string("\x1b\"") + static_cast<char>(32 + column) + static_cast<char>(32 + row); }

class T27Kernel : public T27KernelSession {
 protected:
  bool Connect(uint16_t port, const std::string& settings = "", const std::string& telnetSettings = "") {
    return T27KernelSession::Connect("telnet.dll", "telnet=Telnet",
                                     "[Telnet]\r\nHost=127.0.0.1\r\nPortNo=" + std::to_string(port) + "\r\n" +
                                         telnetSettings + "[termu27]\r\n" + settings);
  }
};

TEST_F(T27Kernel, AHostProgramReadsWhatTheHostDrew) {
  std::vector<HostStep> script = TerminalTypeNegotiation("UNISYS-T27");
  for (HostStep& step : EndOfRecordNegotiation()) script.push_back(step);
  script.push_back(HostStep::Send("T27 ORDER ENTRY" + Of({IAC, EOR})));
  ScriptedHost host(script);
  ASSERT_TRUE(host.Started());
  ASSERT_TRUE(Connect(host.Port()));
  ASSERT_TRUE(kernel::test::PumpUntil([&] { return Line(0) == "T27 ORDER ENTRY"; })) << Line(0);
  EXPECT_TRUE(host.Succeeded() || kernel::test::PumpUntil([&] { return host.Done(); })) << host.Transcript();
  EXPECT_TRUE(host.Succeeded()) << host.Transcript();

  const auto readData = Bind<decltype(&::EmReadData)>("EmReadData");
  ASSERT_TRUE(readData);
  char16_t text[5] = {};
  CellAttr attributes[4] = {};
  uint64_t read = 0;
  EXPECT_EQ(readData(session, 0, 4, text, attributes, 4, &read), TE_OK);
  EXPECT_EQ(std::u16string(text), u"ORDE");
  EXPECT_EQ(read, 4u);

  const auto setStatus = Bind<decltype(&::EmSetStatusMsg)>("EmSetStatusMsg");
  const auto getStatus = Bind<decltype(&::EmGetStatusMsg)>("EmGetStatusMsg");
  ASSERT_TRUE(setStatus && getStatus);
  std::u16string status = u"ENTER ORDER";
  CellAttr statusAttributes[11];
  std::fill(std::begin(statusAttributes), std::end(statusAttributes), CellAttr{kCellReverse, 0, 15});
  EXPECT_EQ(setStatus(session, 0, reinterpret_cast<uint64_t>(status.data()),
                      reinterpret_cast<uint64_t>(statusAttributes), status.size()),
            TE_OK);
  EXPECT_TRUE(kernel::test::PumpUntil([&] { return Line(25) == "ENTER ORDER"; })) << Line(25);
  char16_t back[12] = {};
  CellAttr backAttributes[11] = {};
  EXPECT_EQ(getStatus(session, 0, back, reinterpret_cast<uint64_t>(backAttributes), 11, nullptr), TE_OK);
  EXPECT_EQ(std::u16string(back), u"ENTER ORDER");
  EXPECT_EQ(backAttributes[10], statusAttributes[10]);

  const auto setCursor = Bind<decltype(&::EmSetCursorPos)>("EmSetCursorPos");
  const auto getCursor = Bind<decltype(&::EmGetCursorPos)>("EmGetCursorPos");
  ASSERT_TRUE(setCursor && getCursor);
  EXPECT_EQ(setCursor(session, 5, 12), TE_OK);
  int32_t row = 0;
  int32_t column = 0;
  EXPECT_EQ(getCursor(session, &row, &column), TE_OK);
  EXPECT_EQ(row, 5);
  EXPECT_EQ(column, 12);
  EXPECT_EQ(setCursor(session, row, column), TE_OK);
  EXPECT_EQ(getCursor(session, &row, &column), TE_OK);
  EXPECT_EQ(row, 5) << "read and set again, the cursor stays";
  EXPECT_EQ(column, 12);
  EXPECT_EQ(setCursor(session, 5, 81), TE_OK);
  EXPECT_EQ(getCursor(session, &row, &column), TE_OK);
  EXPECT_EQ(column, 12) << "beyond the columns the cursor stays";

  const auto keyboardState = Bind<decltype(&::EmGetKeyboardState)>("EmGetKeyboardState");
  ASSERT_TRUE(keyboardState);
  int32_t state = -1;
  EXPECT_EQ(keyboardState(session, reinterpret_cast<char16_t*>(&state)), TE_OK);
  EXPECT_EQ(state, 0);
}

TEST_F(T27Kernel, TheTD830NDLAnnouncesItsPersonality) {
  ScriptedHost host(TerminalTypeNegotiation("UNISYS-TD830-NDL"));
  ASSERT_TRUE(host.Started());
  ASSERT_TRUE(Connect(host.Port(), "Personality=2\r\n"));
  EXPECT_TRUE(kernel::test::PumpUntil([&] { return host.Done(); }));
  EXPECT_TRUE(host.Succeeded()) << host.Transcript();
}

// A form of delimited fields: a host program reads a field's text from a
// position inside it, writes it, and reads the cells with their
// attributes, rows counted in the page.
TEST_F(T27Kernel, AHostProgramReadsAndWritesTheFieldsOfAForm) {
  std::vector<HostStep> script = TerminalTypeNegotiation("UNISYS-T27");
  for (HostStep& step : EndOfRecordNegotiation()) script.push_back(step);
  script.push_back(HostStep::Send(At(2, 0) + "NAME:\x1f" + "JONES     " + "\x1e" + At(3, 0) + "CITY:\x1f" +
                                  "PARIS     " + "\x1e" + Of({IAC, EOR})));
  ScriptedHost host(script);
  ASSERT_TRUE(host.Started());
  ASSERT_TRUE(Connect(host.Port()));
  ASSERT_TRUE(kernel::test::PumpUntil([&] { return Line(3).starts_with("CITY:"); })) << Line(3);
  EXPECT_EQ(Line(2), "NAME:\u25BAJONES     \u25C4");
  EXPECT_TRUE(kernel::test::PumpUntil([&] { return host.Done(); }));
  EXPECT_TRUE(host.Succeeded()) << host.Transcript();

  const auto readField = Bind<decltype(&::EmReadFieldData)>("EmReadFieldData");
  const auto writeField = Bind<decltype(&::EmWriteFieldData)>("EmWriteFieldData");
  const auto readData = Bind<decltype(&::EmReadData)>("EmReadData");
  ASSERT_TRUE(readField && writeField && readData);
  char16_t text[40] = {};
  uint64_t count = 0;
  EXPECT_EQ(readField(session, 2, 9, text, nullptr, 40, &count), TE_OK);
  EXPECT_EQ(std::u16string(text, count), u"JONES     ") << "from the field's first cell, to its end";

  const std::u16string name = u"SMITH";
  EXPECT_EQ(writeField(session, 3, 6, name.c_str(), name.size(), 0), TE_OK);
  std::fill(std::begin(text), std::end(text), u'\0');
  EXPECT_EQ(readField(session, 3, 6, text, nullptr, 40, &count), TE_OK);
  EXPECT_EQ(std::u16string(text, count), u"SMITH     ");
  EXPECT_TRUE(kernel::test::PumpUntil([&] { return Line(3) == "CITY:\u25BASMITH     \u25C4"; })) << Line(3);

  char16_t cells[6] = {};
  CellAttr attributes[5] = {};
  uint64_t read = 0;
  EXPECT_EQ(readData(session, 2, 5, cells, attributes, 5, &read), TE_OK);
  EXPECT_EQ(std::u16string(cells), u"\u25BAJONE");
  EXPECT_EQ(attributes[1], attributes[2]) << "the field's cells in one attribute";
}

// With end of record and binary agreed, each host record ends with IAC
// EOR (the telnet module marks it for the module, whose message then
// ends), and the terminal's answer goes back as one record followed by
// IAC EOR (comms message 4407 after the block).
TEST_F(T27Kernel, RecordsBothWaysEndWithIacEor) {
  namespace tn = ql::testing::tn3270;
  std::vector<HostStep> script = tn::Tn3270Negotiation("UNISYS-T27");
  script.push_back(HostStep::Send(tn::EndOfRecord(At(5, 10) + "READY")));
  script.push_back(HostStep::Send(tn::EndOfRecord("\x1b V")));
  script.push_back(HostStep::Expect(tn::EndOfRecord("R1.2.0100*T1RP1000")));
  ScriptedHost host(script);
  ASSERT_TRUE(host.Started());
  // A T27 host's 8-bit codes ask for binary, which the session's telnet
  // settings offer.
  ASSERT_TRUE(Connect(host.Port(), "", "Binary=1\r\n"));
  EXPECT_TRUE(kernel::test::PumpUntil([&] { return Line(5) == "          READY"; })) << Line(5);
  EXPECT_TRUE(kernel::test::PumpUntil([&] { return host.Done(); }));
  EXPECT_TRUE(host.Succeeded()) << host.Transcript();
}

// The operator's side of a form: the host loads the application status
// line and sends a form of US, GS (right-justified), RS and FS fields in
// forms mode; text typed through KbdTextW goes into the fields (a full
// field moves on to the next), Tab moves on, and Transmit (key 45) sends
// the tab-stop fields' data up to the cursor, with a CR, as one record
// followed by IAC EOR.
TEST_F(T27Kernel, TypedFieldsReachTheHostAtTransmit) {
  namespace tn = ql::testing::tn3270;
  std::vector<HostStep> script = tn::Tn3270Negotiation("UNISYS-T27");
  script.push_back(HostStep::Send(tn::EndOfRecord("\x1bRS0eENTER AN ORDER" + At(2, 0) + "NAME:\x1f     \x1e" +
                                                  At(3, 0) + "QTY: \x1d   \x1e" + At(4, 0) + "CITY:\x1f     \x1e" +
                                                  At(5, 0) + "\x1cNOTE\x1e\x1bW")));
  script.push_back(HostStep::Expect(tn::EndOfRecord("SMITH 12ROME\r")));
  ScriptedHost host(script);
  ASSERT_TRUE(host.Started());
  ASSERT_TRUE(Connect(host.Port(), "", "Binary=1\r\n"));
  ASSERT_TRUE(kernel::test::PumpUntil([&] { return Line(5).ends_with("NOTE\u25C4"); })) << Line(5);
  EXPECT_TRUE(kernel::test::PumpUntil([&] { return Line(25) == "ENTER AN ORDER"; })) << Line(25);

  const auto getStatus = Bind<decltype(&::EmGetStatusMsg)>("EmGetStatusMsg");
  const auto type = Bind<decltype(&::KbdTextW)>("KbdTextW");
  const auto key = Bind<decltype(&::KbdEmKey)>("KbdEmKey");
  ASSERT_TRUE(getStatus && type && key);
  char16_t status[15] = {};
  EXPECT_EQ(getStatus(session, 0, status, 0, 14, nullptr), TE_OK);
  EXPECT_EQ(std::u16string(status), u"ENTER AN ORDER");

  auto typeText = [&](std::u16string_view text) { EXPECT_EQ(type(session, text.data(), text.size()), TE_OK); };
  typeText(u"SMITH12");
  EXPECT_EQ(key(session, 43), TE_OK);
  typeText(u"ROME");
  EXPECT_TRUE(kernel::test::PumpUntil([&] { return Line(4) == "CITY:\u25BAROME \u25C4"; })) << Line(4);
  EXPECT_EQ(Line(2), "NAME:\u25BASMITH\u25C4");
  EXPECT_EQ(Line(3), "QTY: \u25B2 12\u25C4") << "the right-justified field fills from the right";
  EXPECT_EQ(key(session, 45), TE_OK);
  EXPECT_TRUE(kernel::test::PumpUntil([&] { return host.Done(); })) << host.Transcript();
  EXPECT_TRUE(host.Succeeded()) << host.Transcript();
}

}  // namespace
}  // namespace ql::t27::test
