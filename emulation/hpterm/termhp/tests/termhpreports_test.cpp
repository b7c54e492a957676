// What the terminal answers the host and when: the request queue, the
// handshakes the straps choose, the prompt, the terminators by link and
// mode, ENQ and ESC * y.
#include <gtest/gtest.h>

#include <string>

#include "termhp/hpkeys.h"
#include "termhp/hprequests.h"
#include "termhpharness.h"

namespace ql::termhp::test {
namespace {

// 0x11 is 17, the value HostPromptText falls back to, so this is the prompt a terminal with
// default settings waits for.
constexpr const char* kDc1 = "\x11";

// A session over telnet, whose replies end as the terminal's own.
struct TelnetSession {
  // The order of the two members matters: the reply reader is built on the harness, so the harness
  // must be constructed first and destroyed last.
  TermHpHarness hp;
  HostReplies sent{hp};
  // A terminal starts on the NS/VT link, where status replies have no terminator; without this
  // call the replies expected below would lack their CR.
  TelnetSession() { hp.LinkOver(u"telnet"); }
};

TEST(TermHpReports, PrimaryStatusWaitsForTheHostsPrompt) {
  TelnetSession s;
  s.hp.Feed("\x1b^");
  EXPECT_EQ(s.sent.Next(), "") << "nothing before the prompt";
  // The request is kept in a table indexed by its type, and the handshake state tells what the
  // terminal waits for. One DC1 carries the request out and sets the state back.
  EXPECT_TRUE(s.hp.Terminal().PendingRequests()[kPrimaryStatusRequest].pending);
  EXPECT_EQ(s.hp.Terminal().HandshakeState(), kPromptHandshake);
  s.hp.Feed(kDc1);
  EXPECT_EQ(s.sent.Next(), "\x1b\\?008000\r");
  EXPECT_EQ(s.hp.Terminal().HandshakeState(), kNoHandshake);
  EXPECT_EQ(s.hp.Line(0), "") << "the prompt is not shown";
}

TEST(TermHpReports, WithoutThePromptTheCursorIsSensedAtOnce) {
  TelnetSession s;
  s.hp.SetFlagProperty(u"HostPromptEnabled", false);
  // The reply names the column before the row, each in three digits: row 12 and column 5 come back
  // as 005c012Y.
  s.hp.Feed("\x1b&a12y5C\x1b`");
  EXPECT_EQ(s.sent.Next(), "\x1b&a005c012Y\r");
  // The memory row: the window two lines down.
  s.hp.Feed("\x1b&a30r7C\x1b" "a");
  const int32_t top = s.hp.Terminal().TopLine();
  // The window must have moved, or the memory row and the screen row would be the same number and
  // the two reports could not be told apart.
  ASSERT_GT(top, 0);
  EXPECT_EQ(s.sent.Next(), "\x1b&a007c030R\r");
  s.hp.Feed("\x1b`");
  // ESC ` counts rows from the top of the window. With a top line of 7, row 30 would be 30 - 7 =
  // 23, sent as 023; the literal supplies one leading zero, so the difference must have two
  // digits.
  EXPECT_EQ(s.sent.Next(), "\x1b&a007c0" + std::to_string(30 - top) + "Y\r");
}

TEST(TermHpReports, OverTheNsVtLinkStatusRepliesHaveNoTerminator) {
  TermHpHarness hp;
  HostReplies sent(hp);
  // Only the status replies lose their terminator on this link: the cursor position and the
  // identity still end with CR.
  hp.LinkOver(u"nsvt");
  hp.SetFlagProperty(u"HostPromptEnabled", false);
  hp.Feed("\x1b~");
  EXPECT_EQ(sent.Next(), "\x1b|0500000");
  hp.Feed("\x1b" "a");
  EXPECT_EQ(sent.Next(), "\x1b&a000c000R\r");
  hp.Feed("\x1b*y^");
  EXPECT_EQ(sent.Next(), "D@@@");
  hp.Feed("\x1b*s^");
  EXPECT_EQ(sent.Next(), "70092\r");
}

TEST(TermHpReports, IdentityAndIdentificationTexts) {
  TelnetSession s;
  s.hp.SetFlagProperty(u"HostPromptEnabled", false);
  s.hp.Feed("\x1b*s^");
  EXPECT_EQ(s.sent.Next(), "70092\r");
  // The number before ^ selects the text. 12346 gives the second serial number, whose fixed length
  // of 11 makes 12 characters with the CR.
  s.hp.Feed("\x1b*s12346^");
  const std::string second = s.sent.Next();
  EXPECT_EQ(second.size(), 12u) << "eleven characters and CR";
  EXPECT_EQ(second, Utf16ToUtf8(s.hp.Terminal().SerialNumber2) + "\r");
  // A value set by property is padded like a loaded one: three letters and 11 underscores make the
  // 14 characters of the third number.
  s.hp.SetTextProperty(u"SerialNumber3", u"ABC");
  s.hp.Feed("\x1b*s12347^");
  EXPECT_EQ(s.sent.Next(), "ABC___________\r");
  s.hp.Feed("\x1b*s-5^\x1b*s-0^");
  EXPECT_EQ(s.sent.Next(), "") << "no fixed text but 1 to 4";
  s.hp.Feed("\x1b*s99^");
  EXPECT_EQ(s.sent.Next(), "70092\r") << "another number asks for the identity";
}

TEST(TermHpReports, EscStarYDiscardsUpToTheNextZ) {
  TelnetSession s;
  // The lower-case z does not end the discarding, only the capital Z does, and that Z is dropped
  // too.
  s.hp.Feed("\x1b*yAxyzZok");
  EXPECT_EQ(s.sent.Next(), "");
  EXPECT_EQ(s.hp.Line(0), "ok");
  // Pieces split anywhere, a sequence among the discarded.
  s.hp.Feed("\x1b*yq" "ab\x1b");
  s.hp.Feed("&a5C" "Z");
  s.hp.Feed("!");
  EXPECT_EQ(s.hp.Line(0), "ok!");
  // Had ESC & a 5 C been carried out, the exclamation mark would stand in column 5 and the cursor
  // behind it.
  EXPECT_EQ(s.hp.Terminal().CursorColumn(), 3) << "the addressing was discarded";
  s.hp.Feed("\x1b*yZZ");
  EXPECT_EQ(s.hp.Line(0), "ok!Z") << "ESC * y Z discards nothing";
}

TEST(TermHpReports, BlockPageModeEndsRepliesWithTheBlockTerminator) {
  TelnetSession s;
  // Needed before ESC & k 1 B, because block mode stays off while it is disabled.
  s.hp.SetFlagProperty(u"DisableBlockMode", false);
  s.hp.SetFlagProperty(u"HostPromptEnabled", false);
  s.hp.Feed("\x1b&k1B\x1b&s1D");
  s.hp.Feed("\x1b^");
  // 0x1E is 30, the default BlockTerm. It takes the place of the CR only with block and page mode
  // both on and a link other than NS/VT.
  EXPECT_EQ(s.sent.Next(), "\x1b\\?80:000\x1e");
  s.hp.Feed("\x1b`");
  EXPECT_EQ(s.sent.Next(), "\x1b&a000c000Y\x1e");
  s.hp.LinkOver(u"nsvt");
  s.hp.Feed("\x1b`\x1b^");
  EXPECT_EQ(s.sent.Next(), "\x1b&a000c000Y\r\x1b\\?80:000") << "NS/VT: CR, and status without terminator";
  s.hp.LinkOver(u"telnet");
  s.hp.Feed("\x1b&s0D\x1b&k1A\x1b`");
  EXPECT_EQ(s.sent.Next(), "\x1b&a000c000Y\r\n") << "line mode: CR, and LF with Auto LF";
}

TEST(TermHpReports, EnqIsAnsweredWithAckWhenEnqAckIsOn) {
  TelnetSession s;
  // The ACK goes out at once although the host prompt is enabled and no DC1 has come: ENQ does not
  // pass through the request queue. It also leaves no gap in the text.
  s.hp.Feed("a\x05" "b");
  EXPECT_EQ(s.sent.Next(), "\x06");
  EXPECT_EQ(s.hp.Line(0), "ab");
  s.hp.SetIntProperty(u"EnqACK", 0);
  s.hp.Feed("\x05");
  EXPECT_EQ(s.sent.Next(), "");
}

// The requests this build's host sequences cannot raise yet, carried out
// as the device and keyboard functions raise them.
TEST(TermHpReports, DeviceCompletionAndSelectReplies) {
  TelnetSession s;
  s.hp.SetFlagProperty(u"HostPromptEnabled", false);
  HPEmEx& terminal = s.hp.Terminal();
  // The third argument is a detail whose meaning depends on the request: for a device status it is
  // the device number repeated in the reply, for a completion status the character to send.
  terminal.RaiseRequest(kDeviceStatusRequest, kReportClass, 4, false);
  EXPECT_EQ(s.sent.Next(), "\x1b\\p4081\r");
  terminal.RaiseRequest(kDeviceStatusRequest, kReportClass, 6, false);
  EXPECT_EQ(s.sent.Next(), "\x1b\\p6080\r");
  terminal.RaiseRequest(kCompletionStatusRequest, kReportClass, u'F', false);
  EXPECT_EQ(s.sent.Next(), "F\r");
  s.hp.Feed("\x1b&a3y4C");
  terminal.RaiseRequest(kSelectRequest, kReportClass, 0, true);
  EXPECT_EQ(s.sent.Next(), "\x1b&P\r");
  s.hp.Feed("\x1b&x1C");
  terminal.RaiseRequest(kSelectRequest, kReportClass, 0, true);
  EXPECT_EQ(s.sent.Next(), "\x1b&a004c003R\x1b&P\r") << "the cursor's position first with SendCursorPosn";
}

TEST(TermHpReports, SecondaryStatusShowsTheMemoryLock) {
  TelnetSession s;
  s.hp.SetFlagProperty(u"HostPromptEnabled", false);
  s.hp.Feed("\x1b&s1N\x1b~");
  EXPECT_EQ(s.sent.Next(), "\x1b|0501000\r");
  // The lock is taken at the cursor, so the row it stands on decides the last digit: 3 with the
  // cursor on row 3, and 2 once ESC m has unlocked and ESC H has gone home before the next ESC l.
  s.hp.Feed("\x1b&a3Y\x1bl\x1b~");
  EXPECT_EQ(s.sent.Next(), "\x1b|0501003\r") << "locked rows above the cursor";
  s.hp.Feed("\x1bm\x1bH\x1bl\x1b~");
  EXPECT_EQ(s.sent.Next(), "\x1b|0501002\r") << "locked from row 0: memory full mode";
}

// ---- the handshake -------------------------------------------------------------------

struct HandshakeCase {
  bool inhibitHandshake;
  bool inhibitDc2;
  int32_t requestClass;
  int32_t kind;
};

class TermHpHandshake : public ::testing::TestWithParam<HandshakeCase> {};

// Each kind as the host sees it: the reply at once, after one DC1, or a
// DC2 with CR after the first DC1 and the reply after the second.
TEST_P(TermHpHandshake, TheStrapsAndTheClassChooseTheKind) {
  const HandshakeCase& c = GetParam();
  TelnetSession s;
  // A lower-case letter continues the sequence and a capital ends it, so both straps go in one:
  // true and false give ESC & s 1 g 0 H.
  s.hp.Feed(std::string("\x1b&s") + (c.inhibitHandshake ? "1" : "0") + "g" + (c.inhibitDc2 ? "1" : "0") + "H");
  HPEmEx& terminal = s.hp.Terminal();
  terminal.RaiseRequest(kCompletionStatusRequest, c.requestClass, u'S', false);
  EXPECT_EQ(terminal.HandshakeState(), c.kind);
  // A request without a handshake has been answered by the time RaiseRequest returns, so it is no
  // longer pending.
  EXPECT_EQ(terminal.PendingRequests()[kCompletionStatusRequest].pending, c.kind != kNoHandshake);
  // This kind needs two prompts. The first brings only the DC2 and turns the state into a plain
  // wait for the prompt, so the test then goes on through the next block like a prompt request.
  if (c.kind == kDc2Handshake) {
    EXPECT_EQ(s.sent.Next(), "");
    s.hp.Feed(kDc1);
    EXPECT_EQ(s.sent.Next(), "\x12\r") << "DC2, and CR in line mode";
    EXPECT_EQ(terminal.HandshakeState(), kPromptHandshake);
  }
  if (c.kind != kNoHandshake) {
    EXPECT_EQ(s.sent.Next(), "");
    s.hp.Feed(kDc1);
  }
  EXPECT_EQ(s.sent.Next(), "S\r");
  EXPECT_EQ(terminal.HandshakeState(), kNoHandshake);
  EXPECT_FALSE(terminal.WaitingForHost());
}

// All twelve combinations. With both straps off the class decides: prompt, DC2 or none. Inhibiting
// the DC2 alone leaves only reports waiting, inhibiting the handshake alone gives every class the
// DC2, and both together let everything go at once.
INSTANTIATE_TEST_SUITE_P(AllStraps, TermHpHandshake,
                         ::testing::Values(HandshakeCase{false, false, kReportClass, kPromptHandshake},
                                           HandshakeCase{false, false, kBlockClass, kDc2Handshake},
                                           HandshakeCase{false, false, kModifyClass, kNoHandshake},
                                           HandshakeCase{false, true, kReportClass, kPromptHandshake},
                                           HandshakeCase{false, true, kBlockClass, kNoHandshake},
                                           HandshakeCase{false, true, kModifyClass, kNoHandshake},
                                           HandshakeCase{true, false, kReportClass, kDc2Handshake},
                                           HandshakeCase{true, false, kBlockClass, kDc2Handshake},
                                           HandshakeCase{true, false, kModifyClass, kDc2Handshake},
                                           HandshakeCase{true, true, kReportClass, kNoHandshake},
                                           HandshakeCase{true, true, kBlockClass, kNoHandshake},
                                           HandshakeCase{true, true, kModifyClass, kNoHandshake}));

TEST(TermHpHandshakeOrder, TheDc2OpeningInPageModeAndWithAutoLf) {
  TelnetSession s;
  s.hp.Feed("\x1b&s1D");
  s.hp.Terminal().RaiseRequest(kCompletionStatusRequest, kBlockClass, u'S', false);
  s.hp.Feed(kDc1);
  EXPECT_EQ(s.sent.Next(), "\x12") << "page mode: DC2 alone";
  s.hp.Feed("\x1b&s0D\x1b&k1A");
  // The first request still waits for its second DC1 here. Raising the type again starts it
  // afresh, so the next DC1 brings the DC2 opening and not the S.
  s.hp.Terminal().RaiseRequest(kCompletionStatusRequest, kBlockClass, u'S', false);
  s.hp.Feed(kDc1);
  EXPECT_EQ(s.sent.Next(), "\x12\r\n");
}

TEST(TermHpHandshakeOrder, PendingRequestsGoInTypeOrderWithTheKindHandedOver) {
  TelnetSession s;
  HPEmEx& terminal = s.hp.Terminal();
  // Raised in the order cursor, completion, primary status, but sent by type: status, cursor,
  // completion. Each DC1 releases one request.
  s.hp.Feed("\x1b`");
  terminal.RaiseRequest(kCompletionStatusRequest, kBlockClass, u'S', false);
  s.hp.Feed("\x1b^");
  EXPECT_EQ(terminal.HandshakeState(), kPromptHandshake) << "the last raised";
  s.hp.Feed(kDc1);
  EXPECT_EQ(s.sent.Next(), "\x1b\\?008100\r") << "type 0 first, with the cursor request pending";
  s.hp.Feed(kDc1);
  EXPECT_EQ(s.sent.Next(), "\x1b&a000c000Y\r");
  EXPECT_EQ(terminal.PendingRequests()[kCompletionStatusRequest].kind, kPromptHandshake)
      << "after a prompt's request, a DC2's waits for the prompt only";
  EXPECT_EQ(terminal.HandshakeState(), kPromptHandshake);
  s.hp.Feed(kDc1);
  EXPECT_EQ(s.sent.Next(), "S\r") << "no DC2 opening";
  EXPECT_EQ(terminal.HandshakeState(), kNoHandshake);
  // With nothing pending the prompt is not lost but remembered, for a key's request to use.
  s.hp.Feed(kDc1);
  EXPECT_EQ(s.sent.Next(), "");
  EXPECT_TRUE(terminal.PromptSeen());
}

// A request the straps let go at once leaves the ones raised before still
// waiting, and the host's prompt still carries them out.
TEST(TermHpHandshakeOrder, AnImmediateRequestStrandsNoneWaiting) {
  TelnetSession s;
  HPEmEx& terminal = s.hp.Terminal();
  s.hp.Feed("\x1b^\x1b&s1g1H\x1b~");
  EXPECT_EQ(s.sent.Next(), "\x1b|0500000\r");
  EXPECT_EQ(terminal.HandshakeState(), kPromptHandshake);
  s.hp.Feed(kDc1);
  // The second character is < where the first test of these reports gets 0: the reply is composed
  // when it is sent, so it shows the straps set after the request was raised.
  EXPECT_EQ(s.sent.Next(), "\x1b\\?0<8000\r");
}

TEST(TermHpHandshakeOrder, APromptBeforeAKeysRequestIsTakenAtOnce) {
  TelnetSession s;
  HPEmEx& terminal = s.hp.Terminal();
  s.hp.Feed(kDc1);
  EXPECT_TRUE(terminal.PromptSeen());
  s.hp.Feed("\x1b&k1K");
  // The last argument marks a request that comes from the keyboard. Such a request uses up the
  // remembered prompt and goes out without waiting for another.
  terminal.RaiseRequest(kCompletionStatusRequest, kReportClass, u'S', true);
  EXPECT_EQ(s.sent.Next(), "S\r");
  EXPECT_FALSE(terminal.PromptSeen());
  EXPECT_TRUE(terminal.KeyboardLocked()) << "AutoKbdLock";
  // The host's own request does not take a prompt seen before.
  s.hp.Feed("\x1b" "b" "\x11" "\x1b^");
  EXPECT_EQ(s.sent.Next(), "");
  EXPECT_TRUE(terminal.WaitingForHost());
}

TEST(TermHpHandshakeOrder, WaitingShowsAsKbLockdUntilASoftReset) {
  TelnetSession s;
  // Type-ahead is on by default; it is turned off so that a key pressed during the wait is refused
  // with a bell.
  s.hp.SetFlagProperty(u"TypeAhead", false);
  HPEmEx& terminal = s.hp.Terminal();
  s.hp.Feed("\x1b^\x1b`");
  EXPECT_TRUE(terminal.WaitingForHost());
  EXPECT_EQ(s.hp.Line(26), "KB Lockd");
  const int32_t bells = s.hp.Bells();
  s.hp.PressKey(kKeyUp);
  EXPECT_EQ(s.hp.Bells(), bells + 1) << "the keyboard is held";
  EXPECT_EQ(s.sent.Next(), "");
  // ESC g is the soft reset sent by the host. It empties the request table, so the later DC1 finds
  // nothing to answer.
  s.hp.Feed("\x1bg");
  EXPECT_EQ(s.sent.Next(), "\x11") << "DC1, and none of the requests";
  EXPECT_EQ(s.hp.Bells(), bells + 2);
  EXPECT_FALSE(terminal.WaitingForHost());
  EXPECT_TRUE(terminal.PromptSeen());
  EXPECT_EQ(terminal.PendingRequests(), PendingRequestTable{});
  EXPECT_EQ(s.hp.Line(26), "");
  s.hp.Feed(kDc1);
  EXPECT_EQ(s.sent.Next(), "");
}

}  // namespace
}  // namespace ql::termhp::test
