// term5250 through telnet.dll in qln4core.so against a scripted TN5250 host
// on 127.0.0.1: the negotiation with the terminal type of the model, a
// sign-on screen read back through the kernel's display exports with its
// cursor and status row, and a Query answered on the wire.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "api/emulationmessages.h"
#include "api/exports.h"
#include "api/records.h"
#include "api/telnetcodes.h"
#include "framework/kernelerrors.h"
#include "framework/propertydef.h"
#include "kernelhosttest.h"
#include "testing/scriptedhost.h"
#include "testing/tn5250host.h"
#include "text/utf16.h"

namespace ql::ibm5250::test {
namespace {

using ql::testing::HostStep;
using ql::testing::ScriptedHost;
namespace tn = ql::testing::tn5250;

// Takes the first list by value, so the negotiation steps can be extended in place and handed back
// as one script with the test's own steps after them.
std::vector<HostStep> Join(std::vector<HostStep> first, const std::vector<HostStep>& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

class Tn5250Host : public kernel::test::KernelHostTest {
 protected:
  // Brings up the kernel with a session that talks to the scripted host on the given port. The two
  // configuration files must exist before Initialise and SessionStartW use them. Returns false
  // once any expectation of the test has failed, so a caller's ASSERT_TRUE stops there instead of
  // waiting for a screen.
  bool Connect(uint16_t port, const std::function<void()>& beforeConnect = {}) {
    Home().WriteFile("quillon.ini", "[CommsList]\ntelnet=Telnet\n[EmulList]\nterm5250=IBM 5250\n");
    Home().WriteFile(".config/Corvane/Quillon4/display.qlc",
                     "[Session]\r\nCommunications=telnet.dll\r\nEmulation=term5250.dll\r\nAutoConnect=0\r\n"
                     "[Telnet]\r\nHost=127.0.0.1\r\nPortNo=" + std::to_string(port) + "\r\n");
    EXPECT_EQ(Initialise(), TE_OK);
    session = CreateSession();
    EXPECT_EQ(api.SessionStartW(session, u"display"), TE_OK);
    // The hook runs when the session exists and has its profile but has not been connected, so
    // properties set in it are in force before the host's first byte.
    if (beforeConnect) beforeConnect();
    const auto connect = Bind<decltype(&::CommConnect)>("CommConnect");
    EXPECT_TRUE(connect);
    if (connect) {
      EXPECT_EQ(connect(session), TE_OK);
    }
    return !::testing::Test::HasFailure();
  }
  template <typename F>
  F Bind(const char* name) {
    // dlsym gives null for a name the library does not export, which is why the callers test the
    // pointer before using it. The type comes from the declaration in the exports header.
    return reinterpret_cast<F>(dlsym(api.Library(), name));
  }
  DispImageInfoRecord ImageInfo() {
    DispImageInfoRecord record{};
    // The size is filled in before the call. On failure an all-zero record is returned, so loops
    // over its rows run zero times and Cells gets a width of 0.
    record.Size = sizeof record;
    const auto info = Bind<decltype(&::DispGetImageInfo)>("DispGetImageInfo");
    if (!info || info(session, &record) != TE_OK) return {};
    return record;
  }
  // Reads one zero-based row through the display export, at the current screen width. An empty
  // string means that the export is missing or the read failed.
  std::u16string Cells(int32_t row) {
    const auto read = Bind<decltype(&::DispReadDataW)>("DispReadDataW");
    if (!read) return {};
    std::u16string text(static_cast<size_t>(std::max(ImageInfo().columns, 0)), u' ');
    uint64_t count = 0;
    if (read(session, row, 0, text.data(), nullptr, text.size(), &count) != TE_OK) return {};
    // The reported count is capped at the buffer's size, so resize can shorten the text but not
    // pad it with null characters.
    text.resize(std::min<uint64_t>(count, text.size()));
    return text;
  }
  std::string Line(int32_t row) {
    std::u16string text = Cells(row);
    // For a row of blanks find_last_not_of returns npos, and adding 1 wraps to 0, so the whole
    // text is erased and the row compares equal to an empty string.
    text.erase(text.find_last_not_of(u' ') + 1);
    return Utf16ToUtf8(text);
  }
  std::string Screen() {
    std::string screen;
    for (int32_t row = 0; row < ImageInfo().rows; ++row) screen += Line(row) + "\n";
    return screen;
  }
  // Pumps until one row contains the text. Rows are searched one at a time and read afresh on each
  // attempt, so a text that runs over a row's end is not found.
  bool WaitForText(const std::string& text) {
    return kernel::test::PumpUntil([&] {
      for (int32_t row = 0; row < ImageInfo().rows; ++row) {
        if (Line(row).find(text) != std::string::npos) return true;
      }
      return false;
    });
  }
  // Row and column count from 0, while the orders and replies on the wire count from 1: the Insert
  // Cursor at 6, 53 is seen here as 5, 52. Without the export the result is 0, 0.
  std::pair<uint32_t, uint32_t> Cursor() {
    uint32_t row = 0;
    uint32_t column = 0;
    const auto position = Bind<decltype(&::DispGetCursorPos)>("DispGetCursorPos");
    if (position) position(session, &row, &column);
    return {row, column};
  }

  void Type(const std::u16string& text) {
    const auto type = Bind<decltype(&::KbdTextW)>("KbdTextW");
    // An ASSERT in a helper leaves the helper alone; the test that called it goes on with the
    // failure recorded.
    ASSERT_TRUE(type);
    EXPECT_EQ(type(session, text.data(), text.size()), TE_OK);
  }
  void Press(uint32_t key) {
    const auto press = Bind<decltype(&::KbdEmKey)>("KbdEmKey");
    ASSERT_TRUE(press);
    // The key's result is not checked. What a key did is judged by the next screen or by the bytes
    // the host receives.
    press(session, key);
  }
  // The text may be visible before the rest of its record has taken effect, so the wait goes on
  // until the pump is quiet. Keys are pressed after that, when the fields and the read command
  // that follow the label have had their turn.
  bool Settled(const std::string& text) { return WaitForText(text) && kernel::test::PumpUntilQuiet(); }

  // Zero until Connect creates the session; the helpers that call an export pass it on, so they
  // belong after Connect.
  uint64_t session = 0;
};

// Built from a list of numbers, so zero bytes are kept; a plain string literal would end at the
// first one.
std::string Bytes(std::initializer_list<uint8_t> bytes) { return std::string(bytes.begin(), bytes.end()); }
// A reply record as it arrives: the length, 12 A0, two reserved bytes, the
// body, IAC EOR.
std::string Reply(const std::string& body) {
  // Six bytes stand before the body: two of length, 12 A0 and two reserved. A 17-byte body gives
  // 23, sent as 00 17. The closing IAC EOR is not counted.
  const size_t length = body.size() + 6;
  return tn::EndOfRecord(Bytes({static_cast<uint8_t>(length >> 8), static_cast<uint8_t>(length), 0x12, 0xA0, 0, 0}) +
                         body);
}

// A sign-on screen as hosts send it: output-only labels (the attribute
// right after the order), input fields with their FFW, text and the
// Insert Cursor.
tn::Record SignOn() {
  // The attribute takes the cell the address names and the data starts one cell later, so an input
  // field placed at column 52 is typed into from column 53, where the Insert Cursor points. The
  // password field differs from the other two by its attribute, 0x27 instead of 0x24.
  tn::Record record;
  record.Command(tn::kClearUnit)
      .WriteToDisplay(0x00, 0x18)
      .Soh(std::string("\x00\x00\x00\x18\x00\x00\x00", 7))
      .Sba(1, 36)
      .OutputField(0x22, 7)
      .Text("Sign On")
      .Sba(6, 17)
      .OutputField(0x20, 31)
      .Text("User  . . . . . . . . . . . . .")
      .Sba(6, 52)
      .InputField(0x4000, 0x24, 10)
      .Sba(7, 17)
      .OutputField(0x20, 31)
      .Text("Password  . . . . . . . . . . .")
      .Sba(7, 52)
      .InputField(0x4000, 0x27, 10)
      .Sba(8, 17)
      .Attribute(0x20)
      .Text("Program/procedure . . . . . . .")
      .Sba(8, 52)
      .InputField(0x4000, 0x24, 10, {0x8100})
      .Ic(6, 53);
  // No read command is included, so a test can append the one it needs, or show the screen with
  // none.
  return record;
}

TEST_F(Tn5250Host, ASignOnScreenIsShownWithItsLabelsCursorAndStatusRow) {
  // The explicit length 5 keeps the zero bytes in the literal. The same number stands inside it as
  // 00 05, since the structured field counts its own length bytes.
  const std::string query = tn::Record().Command(tn::kWriteStructuredField).Raw(std::string("\x00\x05\xD9\x70\x00", 5)).Bytes();
  // The lengths nest: 00 47 is 71 for the record, made of 6 bytes up to the reserved pair, 4 of
  // variable header, 3 of cursor and AID, and 00 3A, 58, for the structured field. A change in the
  // size of the reply shows up in both.
  const std::string queryReplyStart("\x00\x47\x12\xA0\x00\x00\x04\x00\x00\x03\x00\x00\x88\x00\x3A\xD9\x70\x80", 18);
  // The sign-on screen comes after the Query's reply in the script, so the order of the steps ties
  // the screen to an answered Query.
  ScriptedHost host(Join(tn::Tn5250Negotiation("IBM-5251-11"),
                         {
                             HostStep::Send(tn::EndOfRecord(query)),
                             HostStep::Expect(queryReplyStart),
                             HostStep::Expect(std::string{static_cast<char>(IAC), static_cast<char>(EOR)}),
                             HostStep::Send(tn::EndOfRecord(SignOn())),
                         }));
  ASSERT_TRUE(host.Started());
  ASSERT_TRUE(Connect(host.Port()));
  ASSERT_TRUE(WaitForText("Program/procedure")) << host.Transcript() << Screen();
  EXPECT_TRUE(host.WaitDone()) << host.Transcript();
  // The 24 rows of the screen and the status row, which is read below as row 24.
  EXPECT_EQ(ImageInfo().rows, 25);
  // The address is column 36 counted from 1, its attribute fills that cell, and the text begins in
  // column 37. That leaves 36 blank cells in front of it.
  EXPECT_EQ(Line(0), std::string(36, ' ') + "Sign On");
  EXPECT_EQ(Line(5), std::string(17, ' ') + "User  . . . . . . . . . . . . .");
  EXPECT_EQ(Line(6), std::string(17, ' ') + "Password  . . . . . . . . . . .");
  EXPECT_EQ(Line(7), std::string(17, ' ') + "Program/procedure . . . . . . .");
  // The cursor at the Insert Cursor position, in the user field.
  EXPECT_TRUE(kernel::test::PumpUntil([&] { return Cursor() == std::make_pair(5u, 52u); }))
      << Cursor().first << "," << Cursor().second;
  // The status row: the default layout with the cursor position.
  const std::u16string status = Cells(24);
  // The checks below index up to cell 79, and substr throws when its start lies past the end, so a
  // short row has to stop the test here.
  ASSERT_GE(status.size(), 80u);
  EXPECT_EQ(status[0], u'T');
  EXPECT_EQ(status.substr(1, 2), u"\uE350\uE329");
  // The status row counts from 1 like the host does: 06/053 is the cursor that Cursor() reports as
  // 5, 52.
  EXPECT_EQ(status.substr(74, 6), u"06/053");
  EXPECT_EQ(status.substr(12, 4), u"    ");
}

TEST_F(Tn5250Host, TheHostReceivesTheExactReplyRecordsOfTheKeys) {
  // Two input fields at rows 6 and 7 (data from column 53), then READ MDT
  // FIELDS.
  const auto form = [](const char* label) {
    // The label is the one thing that changes between the forms, so waiting for it tells the new
    // screen from the one before, whose fields look the same.
    return tn::Record()
        .Command(tn::kClearUnit)
        .WriteToDisplay(0x00, 0x18)
        .Sba(1, 2)
        .OutputField(0x20, 8)
        .Text(label)
        .Sba(6, 52)
        .InputField(0x4000, 0x24, 5)
        .Sba(7, 52)
        .InputField(0x4000, 0x24, 5)
        .Sba(8, 1)
        .OutputField(0x20, 1)
        .Ic(6, 53)
        .Command(tn::kReadMdtFields)
        .Raw(std::string("\x00\x00", 2));
  };
  // Column 53 is 0x35 in the field addresses, and the cursor after two typed characters is at
  // column 55, 0x37. The text of a modified field is sent without padding to the field's five
  // columns.
  ScriptedHost host(Join(tn::Tn5250Negotiation("IBM-5251-11"),
                         {
                             HostStep::Send(tn::EndOfRecord(form("FORM1"))),
                             // The cursor at row 7, column 55 after "CD".
                             HostStep::Expect(Reply(Bytes({0x04, 0x00, 0x00, 0x03, 0x07, 0x37, 0xF1, 0x11, 0x06,
                                                           0x35}) +
                                                    tn::Ebcdic("AB") + Bytes({0x11, 0x07, 0x35}) + tn::Ebcdic("CD"))),
                             HostStep::Send(tn::EndOfRecord(form("FORM2"))),
                             // Nothing modified: the header alone.
                             HostStep::Expect(Reply(Bytes({0x04, 0x00, 0x00, 0x03, 0x06, 0x35, 0xF1}))),
                             HostStep::Send(tn::EndOfRecord(form("FORM3"))),
                             HostStep::Expect(Reply(Bytes({0x04, 0x02, 0x80, 0x03}))),
                         }));
  ASSERT_TRUE(host.Started());
  ASSERT_TRUE(Connect(host.Port()));
  ASSERT_TRUE(Settled("FORM1")) << host.Transcript() << Screen();
  Type(u"AB");
  // Waits for the typed characters to show before the next key, so that the key acts on a field
  // that already holds them.
  ASSERT_TRUE(Settled("AB")) << Screen();
  // Moves on to the second field: the expected reply carries "CD" behind the address of row 7.
  Press(4);
  Type(u"CD");
  ASSERT_TRUE(Settled("CD")) << Screen();
  Press(2);
  ASSERT_TRUE(Settled("FORM2")) << host.Transcript() << Screen();
  // Sent without typing, so the fields of the new form are unmodified and the reply ends after the
  // cursor, 06 35, and the AID.
  Press(2);
  ASSERT_TRUE(Settled("FORM3")) << host.Transcript() << Screen();
  // This key is answered by flags in the variable header, 02 80, with no cursor, AID or data
  // behind them.
  Press(40);
  EXPECT_TRUE(host.WaitDone()) << host.Transcript();
}

TEST_F(Tn5250Host, MaskedFunctionKeyAttentionSystemRequestAndClear) {
  // The header's function-key masks hold F3 (byte 7, bit 0x04); one input
  // field at row 6.
  const auto form = [](const char* label) {
    // The same two-part shape as a sign-on record, a write followed by READ MDT FIELDS, but with a
    // header order ahead of the fields to carry the key masks.
    return tn::Record()
        .Command(tn::kClearUnit)
        .WriteToDisplay(0x00, 0x18)
        .Soh(std::string("\x00\x00\x00\x18\x00\x00\x04", 7))
        .Sba(1, 2)
        .OutputField(0x20, 8)
        .Text(label)
        .Sba(6, 52)
        .InputField(0x4000, 0x24, 5)
        .Sba(7, 1)
        .OutputField(0x20, 1)
        .Ic(6, 53)
        .Command(tn::kReadMdtFields)
        .Raw(std::string("\x00\x00", 2));
  };
  // The replies differ in shape. The masked key sends cursor 06 36 and AID 33, Attention sends
  // nothing but flags, the system request puts "XY" straight behind its header, and Clear sends
  // its AID BD with no cursor before it.
  ScriptedHost host(Join(tn::Tn5250Negotiation("IBM-5251-11"),
                         {
                             HostStep::Send(tn::EndOfRecord(form("FORM1"))),
                             // F3 is masked: the header alone, though a field was typed.
                             HostStep::Expect(Reply(Bytes({0x04, 0x00, 0x00, 0x03, 0x06, 0x36, 0x33}))),
                             HostStep::Send(tn::EndOfRecord(form("FORM2"))),
                             HostStep::Expect(Reply(Bytes({0x04, 0x40, 0x00, 0x00}))),
                             HostStep::Expect(Reply(Bytes({0x04, 0x2C, 0x20, 0x04}) + tn::Ebcdic("XY"))),
                             HostStep::Send(tn::EndOfRecord(form("FORM3"))),
                             HostStep::Expect(Reply(Bytes({0x04, 0x00, 0x00, 0x03, 0xBD}))),
                         }));
  ASSERT_TRUE(host.Started());
  ASSERT_TRUE(Connect(host.Port()));
  ASSERT_TRUE(Settled("FORM1")) << host.Transcript() << Screen();
  // The typed character makes the field modified. Without it an empty reply to F3 would prove
  // nothing about the mask, since there would be no data to leave out.
  Type(u"A");
  ASSERT_TRUE(Settled("A")) << Screen();
  Press(12);
  ASSERT_TRUE(Settled("FORM2")) << host.Transcript() << Screen();
  // Attention leaves the keyboard free: the system-request line follows.
  Press(51);
  // The script sends no screen in answer to Attention, so there is no text to wait for and the
  // pump is run until it is quiet.
  ASSERT_TRUE(kernel::test::PumpUntilQuiet());
  Press(41);
  Type(u"XY");
  ASSERT_TRUE(Settled("XY")) << Screen();
  Press(2);
  ASSERT_TRUE(Settled("FORM3")) << host.Transcript() << Screen();
  Press(42);
  EXPECT_TRUE(host.WaitDone()) << host.Transcript();
}

}  // namespace
}  // namespace ql::ibm5250::test

namespace ql::ibm5250::test {
namespace {

TEST_F(Tn5250Host, ClickingAPushButtonInAWindowSendsEnterWithTheSelection) {
  // A window at row 5, column 5 (1-based) and in it a push-button field
  // with "OK" and "NO", six columns each, two to a row.
  const std::string window("\x15\x00\x09\xD9\x51\x00\x00\x00\x06\x20", 10);
  // The length 00 22 is 34: 20 bytes of fixed part, counted from the length itself, and two
  // choices of 7 bytes. The order byte 15 is left out of the count. Changing a button's text means
  // changing its own length byte and this one.
  const std::string buttons = std::string("\x15\x00\x22\xD9\x50\x00\x00\x00\x41\x00\x00\x00\x00\x00\x06\x01\x02\x00\x00\x00\x00", 21) +
                              std::string("\x07\x10\x00\x00\x00", 5) + tn::Ebcdic("OK") +
                              std::string("\x07\x10\x00\x00\x00", 5) + tn::Ebcdic("NO");
  // The window is written first and the buttons after it, at an address inside its frame.
  const std::string screen = tn::Record()
                                 .Command(tn::kClearUnit)
                                 .WriteToDisplay(0x00, 0x18)
                                 .Sba(1, 2)
                                 .OutputField(0x20, 7)
                                 .Text("BUTTONS")
                                 .Sba(5, 5)
                                 .Raw(window)
                                 .Sba(10, 11)
                                 .Raw(buttons)
                                 .Bytes();
  ScriptedHost host(Join(tn::Tn5250Negotiation("IBM-5251-11"),
                         {
                             HostStep::Send(tn::EndOfRecord(screen)),
                             // The cursor on the text of "NO" (row 10, column 20), Enter, and
                             // the selection: the field's row + 1, column + 2, choice 1.
                             HostStep::Expect(Reply(Bytes({0x04, 0x00, 0x00, 0x03, 0x0A, 0x14, 0xF1, 0x11, 0x0A,
                                                           0x0C, 0x00, 0x21}))),
                         }));
  ASSERT_TRUE(host.Started());
  ASSERT_TRUE(Connect(host.Port()));
  ASSERT_TRUE(Settled("NO")) << host.Transcript() << Screen();
  // Six columns for each button with two between them: the two blanks after "OK", the gap of two
  // and the two blanks before "NO" make the six seen here.
  EXPECT_NE(Line(9).find("  OK      NO"), std::string::npos) << Screen();
  EXPECT_NE(Line(4).find("\u250C"), std::string::npos) << Screen();
  // The record counts from 0, so row 9 is the host's row 10. The buttons take columns 11 to 16 and
  // 19 to 24, which puts column 20 in the second one.
  MouseClickRecord click{};
  click.type = 1;
  click.row = 9;
  click.column = 20;
  const auto custom = Bind<decltype(&::CustomMessage)>("CustomMessage");
  ASSERT_TRUE(custom);
  // The message carries the record's address as a number, so the record has to stay alive until
  // the call returns. The outcome is checked by the reply the host expects.
  custom(session, kEmMsgMouseClick, 0, reinterpret_cast<uint64_t>(&click));
  EXPECT_TRUE(host.WaitDone()) << host.Transcript();
}

}  // namespace
}  // namespace ql::ibm5250::test

namespace ql::ibm5250::test {
namespace {

TEST_F(Tn5250Host, TheLogOfALiveSessionHoldsEachPacketAndHidesThePassword) {
  // READ MDT FIELDS returns modified fields, so the program field, which is left untouched, does
  // not appear in the reply.
  const tn::Record form = SignOn().Command(tn::kReadMdtFields).Raw(std::string("\x00\x00", 2));
  ScriptedHost host(Join(tn::Tn5250Negotiation("IBM-5251-11"),
                         {
                             HostStep::Send(tn::EndOfRecord(form)),
                             // The user, then the password (the cursor after it, row 7,
                             // column 57).
                             HostStep::Expect(Reply(Bytes({0x04, 0x00, 0x00, 0x03, 0x07, 0x39, 0xF1, 0x11, 0x06,
                                                           0x35}) +
                                                    tn::Ebcdic("USER1") + Bytes({0x11, 0x07, 0x35}) +
                                                    tn::Ebcdic("QZQZ"))),
                             HostStep::Send(tn::EndOfRecord(tn::Record()
                                                                .Command(tn::kClearUnit)
                                                                .WriteToDisplay(0x00, 0x18)
                                                                .Sba(1, 2)
                                                                .Text("WELCOME")
                                                                .Bytes())),
                         }));
  ASSERT_TRUE(host.Started());
  const std::string logFile = Home().Path("live5250.log");
  const std::u16string wideLogFile = Utf8ToUtf16(logFile);
  // The log is set up in the hook so that the first packet is already traced. The file is named
  // before logging is switched on.
  ASSERT_TRUE(Connect(host.Port(), [&] {
    EXPECT_EQ(api.PropSetValueW(session, u"cfgLogFile", kPropWideText, wideLogFile.c_str()), TE_OK);
    const bool on = true;
    EXPECT_EQ(api.PropSetValueW(session, u"TN5250Log", kPropBoolean, &on), TE_OK);
  }));
  ASSERT_TRUE(Settled("Program/procedure")) << host.Transcript() << Screen();
  Type(u"USER1");
  ASSERT_TRUE(Settled("USER1")) << Screen();
  Press(4);
  Type(u"QZQZ");
  // The password field shows nothing that could be waited for, so the cursor is watched instead:
  // four characters from column 53 lead to column 57, which is 56 counted from 0.
  ASSERT_TRUE(kernel::test::PumpUntil([&] { return Cursor() == std::make_pair(6u, 56u); })) << Screen();
  Press(2);
  ASSERT_TRUE(Settled("WELCOME")) << host.Transcript() << Screen();
  EXPECT_TRUE(host.WaitDone()) << host.Transcript();
  std::ifstream in(logFile, std::ios::binary);
  std::stringstream read;
  read << in.rdbuf();
  const std::string text = read.str();
  // Both records, each between its start and its end.
  const size_t first = text.find(" < Packet Started: length = ");
  ASSERT_NE(first, std::string::npos) << text;
  EXPECT_NE(text.find(" < Packet Started: length = ", first + 1), std::string::npos);
  EXPECT_NE(text.find("< Packet Finished >\n", first), std::string::npos);
  // The label is padded to 25 columns: 10 characters of "Clear Unit" and 15 blanks, then the byte.
  EXPECT_NE(text.find(" Clear Unit" + std::string(15, ' ') + "40 | "), std::string::npos) << text;
  EXPECT_NE(text.find("\n< ProcessDisplayCC: (cc2 & 0x40) = 00"), std::string::npos);
  // The reply: the user's characters as they are, the password as stars.
  EXPECT_NE(text.find(" Reply"), std::string::npos);
  EXPECT_NE(text.find("** | **"), std::string::npos);
  // D8 and E9 are the EBCDIC codes of Q and Z. Neither letter occurs in the user name or in the
  // labels of the two screens, so a line with one of them would come from the password.
  EXPECT_EQ(text.find("d8 | "), std::string::npos) << text;
  EXPECT_EQ(text.find("e9 | "), std::string::npos) << text;
  struct stat st {};
  ASSERT_EQ(stat(logFile.c_str(), &st), 0);
  // The mode is compared exactly: reading and writing for the owner, nothing for group and others.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

}  // namespace
}  // namespace ql::ibm5250::test

namespace ql::ibm5250::test {
namespace {

// READ INPUT FIELDS after the sign-on screen: the operator's typing makes
// the fields modified, so Enter sends every input field with its address
// (the untouched program field as blanks).
TEST_F(Tn5250Host, ReadInputFieldsReturnsTheTypedUserAndPassword) {
  const tn::Record form = SignOn().Command(tn::kReadInputFields).Raw(std::string("\x00\x00", 2));
  // Ten EBCDIC blanks, the width of an input field. The tail from 5 fills up "QUSER" and the tail
  // from 6 fills up "SECRET", because this read returns fields at their full width.
  const std::string blanks(10, '\x40');
  ScriptedHost host(Join(tn::Tn5250Negotiation("IBM-5251-11"),
                         {
                             HostStep::Send(tn::EndOfRecord(form)),
                             // The cursor after the password: row 7, column 59.
                             HostStep::Expect(Reply(Bytes({0x04, 0x00, 0x00, 0x03, 0x07, 0x3B, 0xF1, 0x11, 0x06, 0x35}) +
                                                    tn::Ebcdic("QUSER") + blanks.substr(5) +
                                                    Bytes({0x11, 0x07, 0x35}) + tn::Ebcdic("SECRET") +
                                                    blanks.substr(6) + Bytes({0x11, 0x08, 0x35}) + blanks)),
                         }));
  ASSERT_TRUE(host.Started());
  ASSERT_TRUE(Connect(host.Port()));
  ASSERT_TRUE(Settled("Program/procedure")) << host.Transcript() << Screen();
  Type(u"QUSER");
  ASSERT_TRUE(Settled("QUSER")) << Screen();
  Press(4);
  Type(u"SECRET");
  // As the password is not displayed, the cursor tells when all six characters have arrived:
  // column 53 plus 6 is 59, or 58 counted from 0.
  ASSERT_TRUE(kernel::test::PumpUntil([&] { return Cursor() == std::make_pair(6u, 58u); })) << Screen();
  Press(2);
  EXPECT_TRUE(host.WaitDone()) << host.Transcript();
}

}  // namespace
}  // namespace ql::ibm5250::test
