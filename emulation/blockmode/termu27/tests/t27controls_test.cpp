// The host's control functions under the settings that change them: the
// expansions of LF and CR by their stored values, the visible CR, SO and SI
// as the character set, DC1 and DC2, the delimiter marks hidden, forms mode
// and the lowercase lock. Each record ends with 0xFE RS US, the telnet
// module's mark of a record's end.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "api/commsmessages.h"
#include "api/moduleexports.h"
#include "platform/ticks.h"
#include "emulbase/emulsession.h"
#include "t27harness.h"
#include "termu27/t27sequences.h"

namespace ql::t27::test {
namespace {

const std::string kEnd = "\xfe\x1e\x1f";

struct ControlCase {
  const char* name;
  std::function<void(T27Harness&)> settings;
  std::string host;
  std::vector<std::string> rows;
};

void PrintTo(const ControlCase& c, std::ostream* out) { *out << c.name; }

class T27ControlSettings : public ::testing::TestWithParam<ControlCase> {};

TEST_P(T27ControlSettings, ShowWhatTheSettingsAsk) {
  const ControlCase& c = GetParam();
  T27Harness t;
  if (c.settings) c.settings(t);
  t.Feed(c.host + kEnd);
  for (size_t row = 0; row < c.rows.size(); ++row) EXPECT_EQ(t.Shown(static_cast<int32_t>(row)), c.rows[row]) << row;
  EXPECT_EQ(t.Disagreement(), "");
}

const ControlCase kCases[] = {
    {"LfWithExpandDataLF0OnlyAdvances", [](T27Harness& t) { t.SetNumber(u"ExpandDataLF", 0); }, "AB\nCD",
     {"AB", "  CD"}},
    {"LfWithExpandDataLF1AlsoReturns", {}, "AB\nCD", {"AB", "CD"}},
    {"CrWithExpandDataCR1AlsoAdvances", [](T27Harness& t) { t.SetNumber(u"ExpandDataCR", 1); }, "AB\rCD",
     {"AB", "CD"}},
    {"CrDisplayableLeavesItsMark", [](T27Harness& t) { t.SetFlag(u"CR_Displayable", true); }, "AB\rX",
     {"XB\u02D5"}},
    {"SoSiAsTheCharacterSet", [](T27Harness& t) { t.SetFlag(u"SO_SI_ExtCharset", true); }, "\x0e" "A\x0f" "A",
     {"\u00C1A"}},
    {"SoSiAsAttributeCells", {}, "\x0e" "A\x0f" "A", {" A A"}},
    {"Dc1ClearsToTheRowsEnd", [](T27Harness& t) { t.SetNumber(u"DC1_Function", 1); },
     "ABCDEF\x1b\x22\x22 \x11", {"AB"}},
    {"Dc1StaysInReceive", {}, "ABCDEF\x1b\x22\x22 \x11", {"ABCDEF"}},
    {"Dc2AdvancesTheWritePosition", [](T27Harness& t) { t.SetNumber(u"DC2_Function", 1); }, "A\x12" "B",
     {"A B"}},
    {"RsWithoutRevealedDelimitersIsBlank", [](T27Harness& t) { t.SetFlag(u"RevealDelimiters", false); },
     "AB\x1e" "CD", {"AB CD"}},
    {"RsRevealed", {}, "AB\x1e" "CD", {"AB\u25C4CD"}},
    {"FsAndGsMarks", {}, "\x1c" "A\x1d" "B", {"\u2666A\u25B2B"}},
};
INSTANTIATE_TEST_SUITE_P(Host, T27ControlSettings, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(T27Forms, ESCWEntersFormsModeOnlyWithAField) {
  T27Harness t;
  t.Feed("TEXT" + kEnd);
  t.Feed("\x1bW" + kEnd);
  EXPECT_FALSE(t.Terminal().Pages()[1].forms) << "no field: nothing changes";
  t.Feed("\x1b\x22 !\x1e" "NAME:\x1f     \x1e" + kEnd);
  t.Feed("\x1bW" + kEnd);
  EXPECT_TRUE(t.Terminal().Pages()[1].forms);
  EXPECT_TRUE(t.Store().BlockMode());
  EXPECT_EQ(t.Store().Options().entryMode, 4);
  t.Feed("\x1bX" + kEnd);
  EXPECT_FALSE(t.Terminal().Pages()[1].forms);
  EXPECT_FALSE(t.Store().BlockMode());
  EXPECT_EQ(t.Store().Options().entryMode, 2);
  EXPECT_EQ(t.Disagreement(), "");
}

TEST(T27Forms, ESCYLocksOutLowercaseAndESCZAllowsIt) {
  T27Harness t;
  t.Feed("\x1bY");
  EXPECT_TRUE(t.Terminal().LowercaseLockout);
  t.Feed("\x1bZ");
  EXPECT_FALSE(t.Terminal().LowercaseLockout);
}

TEST(T27Forms, TheKeyboardIsLockedWhileABlockArrives) {
  T27Harness t;
  t.Feed("TEXT");
  EXPECT_FALSE(t.Terminal().KeyboardUnlocked());
  EXPECT_TRUE(t.Terminal().receiving);
  t.Feed(kEnd);
  EXPECT_TRUE(t.Terminal().KeyboardUnlocked());
  EXPECT_FALSE(t.Terminal().receiving);
}

}  // namespace
}  // namespace ql::t27::test

namespace ql::t27::test {
namespace {

// A reset ends a load: what follows is the host's text again.
TEST(T27Loads, AResetInTheMiddleOfALoadEndsIt) {
  T27Harness t;
  t.Feed("\x1bRD95AB");
  ASSERT_EQ(t.Session().CurrentSequenceTable(), kFunctionKeyLoadState);
  t.Terminal().Reset(0, 0, 0);
  EXPECT_EQ(t.Session().CurrentSequenceTable(), kHostState);
  t.Feed("TEXT" + kEnd);
  EXPECT_EQ(t.Shown(0), "TEXT");
  EXPECT_EQ(t.KeyString(1, false), u"(none)") << "nothing programmed";
}

// 512 bytes without the end mark program nothing; the load goes on with
// the next key number.
TEST(T27Loads, AKeyTextWithoutItsEndProgramsNothing) {
  T27Harness t;
  t.Feed("\x1bRD95" + std::string(T27Load::kMostCollected, 'x') + "96OK0.00" + kEnd);
  EXPECT_EQ(t.KeyString(1, false), u"(none)");
  EXPECT_EQ(t.KeyString(2, false), u"OK");
  EXPECT_EQ(t.Session().CurrentSequenceTable(), kHostState);
}

TEST(T27Loads, TheKeyNumbers) {
  const std::pair<int32_t, int32_t> numbers[] = {{0x01, 1}, {0x0A, 10}, {0x95, 1}, {0x9E, 10}, {0xA5, 17},
                                                 {0xAE, 26}, {0x90, 54}, {0xA0, 55}, {0x0B, 0}, {0x94, 0}};
  for (const auto& [number, key] : numbers) EXPECT_EQ(T27Load::KeyOf(number), key) << number;
}

// Over telnet a transmission goes without its trailing blanks, followed by
// the end-of-record message.
TEST(T27Transmissions, OverTelnetAtOnceWithTheEndOfRecord) {
  T27Harness t;
  t.Terminal().Transmit(u"ABC   ");
  EXPECT_EQ(t.Sent(), "ABC");
  ASSERT_FALSE(t.Kernel().commsMessages.empty());
  EXPECT_EQ(t.Kernel().commsMessages.back().first, kCmMsgEndOfRecord);
}

}  // namespace
}  // namespace ql::t27::test

namespace ql::t27::test {
namespace {

// A terminal on a poll/select line with the address "00", selected.
void SelectTerminal(T27Harness& t) {
  t.SetNumber(u"Telnet", T27Properties::kPollSelect);
  t.SetText(u"TerminalAddress", u"00");
  t.Feed("\x04" "00q\x05");
}

std::string Block(const std::string& text) {
  const std::string body = "00\x02" + text + "\x03";
  uint8_t check = 0;
  for (char c : body) check ^= static_cast<uint8_t>(c);
  return "\x01" + body + std::string(1, static_cast<char>(check));
}

// A block longer than the receive buffer is checked and acknowledged, but
// not replayed: the operator is told.
TEST(T27Line, ABlockBeyondTheReceiveBufferIsNotShown) {
  T27Harness t;
  SelectTerminal(t);
  t.Feed(Block(std::string(9000, 'x')));
  EXPECT_TRUE(t.Terminal().bufferOverflow);
  EXPECT_EQ(t.Terminal().ReceiveBuffer().size(), T27EmEx::kReceiveBufferUnits);
  EXPECT_EQ(t.Shown(0), "");
  EXPECT_EQ(t.Shown(26).substr(0, 12), "BUFFER O/FLO");
  EXPECT_FALSE(t.Terminal().replayActive);
}

// A block followed at once by the host's EOT (the host gave up waiting):
// no answer, no replay, the selection cleared.
TEST(T27Line, AHostTimeoutAnswersNothing) {
  T27Harness t;
  SelectTerminal(t);
  const size_t before = t.Sent().size();
  t.Feed(Block("AB") + "\x04");
  EXPECT_EQ(t.Sent().size(), before);
  EXPECT_EQ(t.Shown(0), "");
  EXPECT_TRUE(t.Terminal().KeyboardUnlocked());
}

// The kernel's periodic notification turns the poll indicator back to "_"
// once 500 ms passed since the last poll.
TEST(T27Line, ThePeriodicNotificationEndsThePollIndicator) {
  T27Harness t;
  SelectTerminal(t);
  t.Feed("\x04" "00p\x05");
  ASSERT_EQ(t.Char(26, 55), u'/');
  t.Session().Notify(kEmNotifyPeriodic, 0, 0);
  EXPECT_EQ(t.Char(26, 55), u'/') << "no time passed";
  ql::SetTickOffset(600);
  t.Session().Notify(kEmNotifyPeriodic, 0, 0);
  EXPECT_EQ(t.Char(26, 55), u'_');
  EXPECT_FALSE(t.Terminal().lineIdle);
  ql::SetTickOffset(20000);
  t.Session().Notify(kEmNotifyPeriodic, 0, 0);
  EXPECT_TRUE(t.Terminal().lineIdle);
  ql::SetTickOffset(0);
}

}  // namespace
}  // namespace ql::t27::test

namespace ql::t27::test {
namespace {

// Over telnet the TD830 skips a LINC header: GS NUL and 34 characters.
TEST(T27Linc, AHeaderIsSkippedAndGSWithAnotherCharacterIsADelimiter) {
  T27Harness t;
  t.Terminal().Personality = T27Properties::kTd830Ascii;
  t.Terminal().GroupAfterSet();
  t.Feed(std::string("\x1d\0", 2) + std::string(34, 'H') + "TEXT" + kEnd);
  EXPECT_EQ(t.Shown(0), "TEXT");
  t.Feed(std::string("\x1d" "A") + kEnd);
  EXPECT_EQ(t.Shown(0), "TEXT\u25B2A") << "GS then A: the delimiter, then the A";
  t.Feed(std::string("\x1b\x1b" "B") + kEnd);
  EXPECT_EQ(t.Shown(0), "TEXT\u25B2AB") << "ESC ESC drops the escape";
}

TEST(T27Linc, TheT27HasNoLincRules) {
  T27Harness t;
  t.Feed(std::string("\x1d\0", 2) + "HEAD" + kEnd);
  EXPECT_EQ(t.Shown(0), "\u25B2HEAD");
}

}  // namespace
}  // namespace ql::t27::test

namespace ql::t27::test {
namespace {

std::string BlockTo(const std::string& address, const std::string& text) {
  const std::string body = address + "\x02" + text + "\x03";
  uint8_t check = 0;
  for (char c : body) check ^= static_cast<uint8_t>(c);
  return "\x01" + body + std::string(1, static_cast<char>(check));
}

// A block for the passthrough printer's address is printed whole in one
// job, ESC [ n a as n blanks; the terminal's screen stays as it was.
TEST(T27Printer, APrinterBlockIsPrintedInOneJob) {
  T27Harness t;
  t.SetNumber(u"Telnet", T27Properties::kPollSelect);
  t.SetText(u"TerminalAddress", u"00");
  t.SetText(u"PPTAddress", u"01");
  t.Feed("\x04" "01q\x05");
  EXPECT_EQ(t.Sent(), "\x06");
  const std::string text = std::string(38, 'P') + "\x1b[3a" + "QR";
  t.Feed(BlockTo("01", text));
  EXPECT_EQ(t.Sent(), "\x06\x06");
  EXPECT_EQ(t.Kernel().printed, std::u16string(38, u'P') + u"   QR");
  EXPECT_EQ(t.Kernel().printOpens.size(), 1u);
  EXPECT_EQ(t.Kernel().printCloses, 1);
  EXPECT_EQ(t.Shown(0), "");
  EXPECT_EQ(t.Session().CurrentSequenceTable(), kHostState);
  EXPECT_FALSE(t.Terminal().printerReady) << "until the kernel's notice";
  t.Feed("\x04" "01q\x05");
  EXPECT_EQ(t.Sent(), "\x06\x06\x15") << "a printer not ready refuses the selection";
  t.Terminal().Notify(kEmNotifyPrintQueueEmpty);
  t.Feed("\x04" "01q\x05");
  EXPECT_EQ(t.Sent(), "\x06\x06\x15\x06");
}

TEST(T27Printer, ADisabledPrinterPrintsNothing) {
  T27Harness t;
  t.SetNumber(u"Telnet", T27Properties::kPollSelect);
  t.SetText(u"PPTAddress", u"01");
  t.Terminal().Notify(kEmNotifyPrinterReleased);
  t.Feed("\x04" "01q\x05" + BlockTo("01", "TEXT"));
  EXPECT_TRUE(t.Kernel().printed.empty());
}

}  // namespace
}  // namespace ql::t27::test
