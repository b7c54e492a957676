// The emulation object: its start, the identity it gives the comms module
// (8202) and the other module messages, the width a configuration sets, the
// host and output filters, and the report of unrecognised sequences.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "api/displaymessages.h"
#include "api/emulationmessages.h"
#include "api/records.h"
#include "emulbase/emulsession.h"
#include "framework/controlchars.h"
#include "termhp/hpkeys.h"
#include "testing/temphome.h"
#include "termhpharness.h"

namespace ql::termhp::test {
namespace {

// The 27 rows are 24 rows of text and three below them: other tests here find the labels or a
// message on rows 24 and 25 and the keyboard state on row 26, counted from 0.
TEST(TermHpStart, TwentySevenRowsOfEightyAndMemoryOf256Lines) {
  TermHpHarness hp;
  const HPEmEx& terminal = hp.Terminal();
  EXPECT_EQ(hp.Rows(), 27);
  EXPECT_EQ(hp.Columns(), 80);
  EXPECT_EQ(terminal.MemoryLines(), 256);
  EXPECT_EQ(terminal.MemoryColumns(), 80);
  // The buffer follows the width, 144 characters for each column: 80 * 144 = 11520 here, and 132 *
  // 144 = 19008 after the load of a 132-column configuration.
  EXPECT_EQ(terminal.TransmitBufferSize(), 80u * 144u);
  EXPECT_EQ(terminal.RightMargin(), 79);
  EXPECT_TRUE(terminal.StatusLineOn());
  EXPECT_TRUE(terminal.NsVtLink());
  EXPECT_EQ(terminal.Remote, 1);
  EXPECT_TRUE(terminal.KeyTableEnabled(kHpModeKeys));
  EXPECT_TRUE(terminal.KeyTableEnabled(kInsertOffKey));
  EXPECT_FALSE(terminal.KeyTableEnabled(kInsertOnKey));
  EXPECT_EQ(hp.Kernel().screenProperties[1], 39u) << "the display properties record was handed over";
  // The comms side is told the 24 text rows, not 27. Rows are in the low word and columns in the
  // high word: 24 + 80 * 65536 = 5242904. The vector has one element, so a second announcement
  // during the start would fail as well.
  EXPECT_EQ(hp.ScreenSizesSent(), std::vector<LPARAM>{24 | (80 << 16)});
}

// HP mode's tables send the terminal's sequences; the VT modes' are off.
TEST(TermHpStart, TheHpModeKeyTablesAreEnabled) {
  TermHpHarness hp;
  EXPECT_EQ(hp.KeyString(kKeyReturn, true), u"\r");
  EXPECT_EQ(hp.KeyString(kKeyInsertChar, true), u"\x1bQ") << "insert mode is off";
  // The literal is split because A is a hex digit: written in one piece, the escape would run on
  // and become the single character 0x1BA.
  EXPECT_EQ(hp.KeyString(kKeyUp, true), u"\x1b" u"A");
  EXPECT_EQ(hp.KeyString(kKeyShiftTab, true), u"\x1bi");
  EXPECT_EQ(hp.KeyString(kKeyDel, true), u"\x7f");
  EXPECT_EQ(hp.KeyString(kKeyPf1, true), u"(none)") << "a VT mode's key";
}

// ---- 8202 ----------------------------------------------------------------------

TerminalInfoRecord IdentityRecord(uint16_t size, int32_t rows = 0, int32_t columns = 0) {
  // Everything not given is zero, names included. The size is what the caller claims, not sizeof,
  // so a test can offer a record that is too small; zero rows leave the terminal to fill in its
  // own screen size.
  TerminalInfoRecord record{};
  record.size = size;
  record.rows = rows;
  record.columns = columns;
  return record;
}

std::u16string FirstName(const TerminalInfoRecord& record) { return std::u16string(record.names); }
std::u16string SecondName(const TerminalInfoRecord& record) {
  // The names lie one after the other in one array, each ended by a zero. For hp70092, seven
  // characters, the second name starts at index 8.
  return std::u16string(record.names + FirstName(record).size() + 1);
}

TEST(TermHpIdentity, HpModeAnnouncesTheTerminalIdentity) {
  TermHpHarness hp;
  // 528 is the smallest size that is filled in; the next test offers 527 and gets nothing.
  TerminalInfoRecord record = IdentityRecord(528);
  EXPECT_EQ(hp.Message(kEmMsgTerminalType, 0, &record), 0);
  EXPECT_EQ(FirstName(record), u"hp70092");
  EXPECT_EQ(SecondName(record), u"HP-70092");
  EXPECT_EQ(record.rows, 24);
  EXPECT_EQ(record.columns, 80);
  EXPECT_EQ(record.kind, 1);
  EXPECT_EQ(record.size, 528);

  hp.SetTextProperty(u"UserTermID", u"2392A");
  // A fresh record is needed: the 24 rows written by the first message would now count as given.
  // The size of 600 also shows that the terminal writes back the 528 it uses, whatever larger size
  // was offered.
  record = IdentityRecord(600);
  hp.Message(kEmMsgTerminalType, 0, &record);
  EXPECT_EQ(FirstName(record), u"hp2392A");
  EXPECT_EQ(SecondName(record), u"HP-2392A");
  EXPECT_EQ(record.size, 528);
}

TEST(TermHpIdentity, ASmallRecordStaysAndGivenRowsKeepTheirColumns) {
  TermHpHarness hp;
  TerminalInfoRecord small = IdentityRecord(527);
  const TerminalInfoRecord before = small;
  hp.Message(kEmMsgTerminalType, 0, &small);
  // Comparing the whole record catches a partial fill too, such as a size written back before it
  // is checked.
  EXPECT_EQ(std::memcmp(&small, &before, sizeof small), 0);

  // The rows alone decide. With 25 given, the terminal leaves both numbers as they are, so columns
  // of 0 stay 0 and do not become 80.
  TerminalInfoRecord given = IdentityRecord(528, 25, 0);
  hp.Message(kEmMsgTerminalType, 0, &given);
  EXPECT_EQ(given.rows, 25);
  EXPECT_EQ(given.columns, 0);
}

// The VT modes' sequences come with their own issue; their identity is the
// frame's.
class VtModeTerminal : public HPEmEx {
 public:
  using HPEmEx::HPEmEx;
  // Assigns the inherited field and does nothing else, which is enough here because the identity
  // message picks its names by the mode.
  void EnterMode(int32_t mode) { vtMode_ = mode; }
};

TEST(TermHpIdentity, VtModesAnnounceTheirOwnNames) {
  for (const auto& [mode, first, second] : {std::tuple{HPEm::kVt100Mode, u"vt100", u"DEC-VT100"},
                                            std::tuple{HPEm::kVt52Mode, u"vt52", u"DEC-VT52"}}) {
    // The descriptor makes the session create a VtModeTerminal. The cast below depends on it: with
    // the default harness the object would be of another class.
    TermHpHarness hp(DescriptorWith<VtModeTerminal>());
    static_cast<VtModeTerminal&>(hp.Emulation()).EnterMode(mode);
    TerminalInfoRecord record = IdentityRecord(528);
    hp.Message(kEmMsgTerminalType, 0, &record);
    EXPECT_EQ(FirstName(record), first);
    EXPECT_EQ(SecondName(record), second);
  }
}

// ---- 8207, 8208, 8404 ------------------------------------------------------------

TEST(TermHpMessages, TypeaheadCommsNameAndKeyboardState) {
  TermHpHarness hp;
  // 9 is neither on nor off, so the 1 read afterwards must have been written by the message. The
  // second argument gives the direction: 0 reads the setting into the byte, 1 sets it from the
  // byte.
  uint8_t state = 9;
  EXPECT_EQ(hp.Message(kEmMsgTypeahead, 0, &state), 0);
  EXPECT_EQ(state, 1) << "type-ahead is on by default";
  state = 0;
  hp.Message(kEmMsgTypeahead, 1, &state);
  EXPECT_FALSE(hp.Terminal().TypeAhead);
  EXPECT_EQ(state, 0);

  // The link counts as NS/VT from the start, so this name keeps it so; the telnet name below is
  // what turns it off.
  std::u16string name = u"NSVT";
  hp.Message(kEmMsgCommsName, 0, name.data());
  EXPECT_TRUE(hp.Terminal().NsVtLink());
  name = u"telnet";
  hp.Message(kEmMsgCommsName, 0, name.data());
  EXPECT_FALSE(hp.Terminal().NsVtLink());

  int32_t locked = 7;
  hp.Message(kEmMsgKeyboardLocked, 0, &locked);
  EXPECT_EQ(locked, 0);
  hp.Feed("\x1b" "c");
  hp.Message(kEmMsgKeyboardLocked, 0, &locked);
  EXPECT_EQ(locked, 1);
  // ESC b unlocks the keyboard first, so the lock reported next can come only from the message
  // line.
  hp.Feed("\x1b" "b");
  hp.Terminal().ShowMessageLine(u"MEMORY FULL");
  hp.Message(kEmMsgKeyboardLocked, 0, &locked);
  EXPECT_EQ(locked, 1) << "a message line holds the keyboard";
  for (uint32_t id : {kEmMsgTypeahead, kEmMsgCommsName, kEmMsgKeyboardLocked})
    EXPECT_EQ(hp.Message(id, 0, nullptr), TE_INVALID_PARAM) << id;
}

// ---- the width of a configuration ------------------------------------------------------

class TermHpFile : public ql::testing::TempHomeTest {
 protected:
  // The body is the lines of the section, each with its own line end. The file name is fixed,
  // which suits one load per test, as the profile functions keep what they read of a file.
  void Load(TermHpHarness& hp, const std::string& body) {
    Home().WriteFile("hp.qlc", "[TermHp]\r\n" + body);
    hp.Session().Load(Home().WidePath("hp.qlc").c_str(), 0, 0);
  }
};

TEST_F(TermHpFile, DisplayWidth132GivesA132ColumnScreenAndMemory) {
  TermHpHarness hp;
  // Drops the 80-column announcement of the start, so that the single size expected below, 24 +
  // 132 * 65536 = 8650776, is the one the load sent.
  hp.Kernel().ClearMessages();
  Load(hp, "DisplayWidth=132\r\n");
  EXPECT_EQ(hp.Rows(), 27);
  EXPECT_EQ(hp.Columns(), 132);
  EXPECT_EQ(hp.Terminal().MemoryColumns(), 132);
  EXPECT_EQ(hp.Terminal().ScreenColumns(), 132);
  EXPECT_EQ(hp.Terminal().RightMargin(), 131);
  EXPECT_EQ(hp.Terminal().TransmitBufferSize(), 132u * 144u);
  EXPECT_EQ(hp.ScreenSizesSent(), std::vector<LPARAM>{24 | (132 << 16)});
  TerminalInfoRecord record = IdentityRecord(528);
  hp.Message(kEmMsgTerminalType, 0, &record);
  EXPECT_EQ(record.columns, 132);
}

// ---- filters ---------------------------------------------------------------------------

TEST(TermHpFilter, NulAckAndTheEighthBit) {
  TermHpHarness hp;
  HPEmEx& terminal = hp.Terminal();
  // The filter returns the character to process, or -1 when it is dropped or used up.
  EXPECT_EQ(terminal.FilterChar(kNul, EmulSession::kInputFromHost), -1);
  EXPECT_EQ(terminal.FilterChar(kAck, EmulSession::kInputFromHost), -1);
  EXPECT_EQ(terminal.FilterChar(kEnq, EmulSession::kInputFromHost), kEnq) << "ENQ goes on to its handler";
  EXPECT_EQ(terminal.FilterChar(0xC1, EmulSession::kInputFromHost), 0xC1);
  EXPECT_EQ(terminal.FilterChar(kDc1, EmulSession::kInputFromHost), -1) << "the host prompt is taken";
  hp.Feed("\x1b&p20C");
  EXPECT_EQ(terminal.FilterChar(kNul, EmulSession::kInputFromHost), kNul) << "record mode keeps NUL";
  // The soft reset ends record mode, so the checks that follow see the ordinary filter again.
  hp.PressKey(kKeySoftReset);
  hp.SetFlagProperty(u"EightBitMode", false);
  // Without eight-bit mode the top bit is cleared: 0xC1 becomes 0x41.
  EXPECT_EQ(terminal.FilterChar(0xC1, EmulSession::kInputFromHost), 0x41);
  terminal.ShowMessageLine(u"MEMORY FULL");
  EXPECT_EQ(terminal.FilterChar(u'A', EmulSession::kInputFromHost), -1) << "dropped behind a message";
}

// Typed text goes through the output filter: ESC c typed locks the keyboard
// when it is processed locally.
TEST(TermHpFilter, LocalModeProcessesWhatIsTypedWithoutSendingIt) {
  TermHpHarness hp;
  hp.SetIntProperty(u"Remote", 0);
  hp.Type(u"\x1b" u"c");
  hp.Feed("");
  EXPECT_EQ(hp.Sent(), "");
  EXPECT_TRUE(hp.Terminal().KeyboardLocked());
}

TEST(TermHpFilter, LocalEchoSendsAndProcesses) {
  TermHpHarness hp;
  hp.SetFlagProperty(u"LocalEcho", true);
  hp.Type(u"\x1b" u"c");
  hp.Feed("");
  // Unlike in local mode, the same two characters both reach the host and act on the terminal.
  EXPECT_EQ(hp.Sent(), "\x1b" "c");
  EXPECT_TRUE(hp.Terminal().KeyboardLocked());
}

TEST(TermHpFilter, ModifyAndBlockModesAreLocalToo) {
  for (const char16_t* mode : {u"LineModify", u"ModifyAll"}) {
    // Each mode gets a terminal of its own, so that one still switched on cannot hide a failure of
    // the other.
    TermHpHarness hp;
    hp.SetIntProperty(mode, 1);
    hp.Type(u"x");
    EXPECT_EQ(hp.Sent(), "") << Utf16ToUtf8(mode);
  }
  TermHpHarness hp;
  // Block mode has to be allowed before it is set, since disabling it forces Block to 0. That is
  // also why the second x, typed after it is disabled again, goes to the host.
  hp.SetFlagProperty(u"DisableBlockMode", false);
  hp.SetIntProperty(u"Block", 1);
  hp.Type(u"x");
  EXPECT_EQ(hp.Sent(), "");
  hp.SetFlagProperty(u"DisableBlockMode", true);
  EXPECT_EQ(hp.Terminal().Block, 0) << "block mode is forced off when disabled";
  hp.Type(u"x");
  EXPECT_EQ(hp.Sent(), "x");
}

// ---- unrecognised sequences ----------------------------------------------------------------

TEST(TermHpUnrecognised, TrapRecogErrorShowsTheSequenceOnTheMessageLine) {
  TermHpHarness hp;
  hp.Feed("\x1b&z");
  EXPECT_FALSE(hp.Terminal().MessageShown()) << "not reported unless asked";
  hp.SetIntProperty(u"TrapRecogError", 1);
  // Keeps the label row as it was before the message covers it, to compare once Return has cleared
  // the message.
  const std::string labels = hp.Line(24);
  // The sequence ends at z, so the word after it must not appear in the report. The ESC itself is
  // shown as the character U+00A2.
  hp.Feed("\x1b&zmore");
  EXPECT_TRUE(hp.Terminal().MessageShown());
  EXPECT_EQ(hp.Line(24), "Command sequence not recognised: \u00a2&z");
  EXPECT_EQ(hp.Line(25), "Press RETURN to clear");
  EXPECT_EQ(hp.Bells(), 1);
  hp.PressKey(kKeyReturn);
  EXPECT_FALSE(hp.Terminal().MessageShown());
  EXPECT_EQ(hp.Line(24), labels) << "the labels back";
  EXPECT_EQ(hp.Sent(), "") << "the Return that clears is not sent";
}

}  // namespace
}  // namespace ql::termhp::test
