// The external device: the device-control menu's copies and advances,
// the host's ESC & p with its units, destinations, data and completion
// codes, record mode, the logs, and the print job they share with the
// kernel's notices and a kernel that refuses it.
#include <gtest/gtest.h>

#include <string>

#include "api/moduleexports.h"
#include "termhp/hpkeys.h"
#include "termhpharness.h"

namespace ql::termhp::test {
namespace {

// The host's prompt. While HostPromptEnabled is on, a reply owed to the host is held until this
// character comes in, so tests feed it where they expect the code to be released.
constexpr const char* kDc1 = "\x11";
// Wrapped in std::string where it is used, because two character pointers cannot be joined with +.
// It has to come before the command whose code is checked.
constexpr const char* kCompletionCodesOn = "\x1b&o1Set Disable-Comp-Codes No\r";

// Lines "L0" to "L29", the cursor home.
std::string ThirtyLines() {
  std::string text;
  for (int line = 0; line < 30; ++line) text += "L" + std::to_string(line) + (line < 29 ? "\r\n" : "");
  return text + "\x1bH";
}

// The system keys' device-control menu (f1 of the root), then its item n.
void DeviceControl(TermHpHarness& hp, int32_t n) {
  // Items count from 1 and the function keys' ids are consecutive, so n = 2 presses kKeyF1 + 1,
  // which is F2. The menu stays up afterwards: tests go on with kKeyF1 + 6 for F7 without opening
  // it again.
  hp.PressKey(kKeySystem);
  hp.PressKey(kKeyF1);
  hp.PressKey(kKeyF1 + n - 1);
}

// The device-modes menu (f1 of device control), then its item n.
void DeviceModes(TermHpHarness& hp, int32_t n) {
  // The first F1 opens device control and the second opens device modes from there. The menu is
  // still up after the item, so pressing the same function key again toggles the item back.
  hp.PressKey(kKeySystem);
  hp.PressKey(kKeyF1);
  hp.PressKey(kKeyF1);
  hp.PressKey(kKeyF1 + n - 1);
}

// Rows 0 to 23 are the text screen and row 26 carries the indicators. The text is searched for
// anywhere in the row, since other indicators share it.
bool KeyboardLockShown(const TermHpHarness& hp) { return hp.Line(26).find("KB Lockd") != std::string::npos; }

TEST(TermHpDevice, CopyPagePrintsToTheBottomRow) {
  TermHpHarness hp;
  hp.Feed(ThirtyLines() + "\x1b&a20Y");
  DeviceControl(hp, 2);
  EXPECT_EQ(hp.Terminal().ToExternalDevice(), 1);
  hp.PressKey(kKeyF1 + 6);
  EXPECT_EQ(hp.Printed(), "L20\r\nL21\r\nL22\r\nL23\r\n");
  EXPECT_EQ(hp.Terminal().CursorLine(), 24) << "the start of the line below the last printed";
  EXPECT_EQ(hp.Cursor(), std::make_pair(23, 0));
  EXPECT_EQ(hp.Kernel().printOpens.size(), 1u);
  EXPECT_EQ(hp.Kernel().printCloses, 1) << "the copy's own job, closed";
}

TEST(TermHpDevice, CopyLineAndCopyAll) {
  TermHpHarness hp;
  hp.Feed("one\r\ntwo\r\nthree\x1bH");
  DeviceControl(hp, 2);
  hp.PressKey(kKeyF8);
  EXPECT_EQ(hp.Printed(), "one\r\n");
  // Printed() accumulates. The line copy moved the cursor down to "two", so this copy adds two
  // lines and does not print "one" again.
  hp.PressKey(kKeyF1 + 5);
  EXPECT_EQ(hp.Printed(), "one\r\ntwo\r\nthree\r\n") << "from the cursor's line to the last in use";
}

TEST(TermHpDevice, TheMenusCopiesWithoutAnExternalDevice) {
  TermHpHarness hp;
  hp.Feed("text");
  // The copy needs a destination first. The message it puts up is dismissed with Return before the
  // next menu key is tried.
  DeviceControl(hp, 6);
  EXPECT_EQ(hp.Line(24), "No 'TO' device");
  hp.PressKey(kKeyReturn);
  hp.PressKey(kKeyF1 + 2);
  EXPECT_EQ(hp.Terminal().ToDisplay(), 1);
  // With the display as the only destination the copy would read and write the same screen, so it
  // is refused and nothing reaches the printer.
  hp.PressKey(kKeyF1 + 6);
  EXPECT_EQ(hp.Line(24), "Source = Destination");
  hp.PressKey(kKeyReturn);
  EXPECT_EQ(hp.Printed(), "");
}

TEST(TermHpDevice, TheMenusAdvances) {
  TermHpHarness hp;
  DeviceControl(hp, 4);
  EXPECT_EQ(hp.Line(24), "No 'TO' device");
  hp.PressKey(kKeyReturn);
  hp.PressKey(kKeyF1 + 1);
  // F4 gives the form feed and F5 the line feed with its carriage return. F2 before them switched
  // the external device on, without which they only bring up the message.
  hp.PressKey(kKeyF1 + 3);
  hp.PressKey(kKeyF1 + 4);
  EXPECT_EQ(hp.Printed(), "\f\n\r");
}

TEST(TermHpDevice, EscXferPrintsTheEnhancements) {
  TermHpHarness hp;
  hp.Feed("\x1b&s1N" "a\x1b&dBb\x1bH\x1b&p4D\x1b&pB");
  // The printed line opens with SI and the enhancement switched off, so it does not depend on what
  // was printed before. The change to reverse is then sent just before the cell where it starts.
  EXPECT_EQ(hp.Printed(), "\x0f\x1b&d@a\x1b&dBb\r\n");
}

// ---- ESC & p ------------------------------------------------------------------------------------

// Completion codes over telnet, where the status terminator is CR (the
// NS/VT link sends none).
TEST(TermHpDevice, TheHostsCopyOfMemoryWithItsCompletionCode) {
  TermHpHarness hp;
  HostReplies sent(hp);
  hp.LinkOver(u"telnet");
  // Naming unit 4 alone makes the external device the only destination, which is why the display's
  // toggle stays 0.
  hp.Feed(std::string(kCompletionCodesOn) + "one\r\ntwo\x1bH\x1b&p4D");
  EXPECT_EQ(hp.Terminal().ToExternalDevice(), 1);
  EXPECT_EQ(hp.Terminal().ToDisplay(), 0);
  hp.Feed("\x1b&pM");
  EXPECT_EQ(hp.Printed(), "one\r\ntwo\r\n");
  EXPECT_EQ(sent.Next(), "") << "the code waits for the host's prompt";
  hp.Feed(kDc1);
  EXPECT_EQ(sent.Next(), "S\r");
  // Without the external device the copy fails.
  hp.Feed("\x1b&p3D\x1b&pF\x11");
  // Naming unit 3 alone took the external device off the destinations. The DC1 at the end of the
  // same feed is the prompt that releases the failure code.
  EXPECT_EQ(sent.Next(), "F\r");
}

TEST(TermHpDevice, CountedDataToTheNamedUnitOnly) {
  TermHpHarness hp;
  // The count is 5 but six bytes follow: a, b, ENQ, c, d, e. ENQ does not use up the count, so "e"
  // is still data and "shown" is the first text for the screen. The literal is split after \x05
  // because c, d and e would otherwise be read as more hex digits.
  hp.Feed("\x1b&p4u5Wab\x05" "cde" "shown");
  EXPECT_EQ(hp.Printed(), "abcde") << "ENQ answered, not written";
  EXPECT_EQ(hp.Sent(), "\x06");
  EXPECT_EQ(hp.Line(0), "shown");
  EXPECT_EQ(hp.Terminal().ToExternalDevice(), 0) << "the TO toggles untouched";
  EXPECT_EQ(hp.Terminal().ToDisplay(), 0);
}

TEST(TermHpDevice, DataUpToALineFeedToTheCurrentUnits) {
  TermHpHarness hp;
  // The line feed ends the data and is itself delivered. It comes without a carriage return, so
  // the display's next text starts in column 3, right after the width of "xyz".
  hp.Feed("\x1b&p3d4D\x1b&pWxyz\nafter");
  EXPECT_EQ(hp.Printed(), "xyz\n");
  EXPECT_EQ(hp.Line(0), "xyz");
  EXPECT_EQ(hp.Line(1), "   after") << "the display took the data as host text";
}

TEST(TermHpDevice, AdvancesWithTheirCompletionCodes) {
  TermHpHarness hp;
  HostReplies sent(hp);
  hp.LinkOver(u"telnet");
  hp.SetFlagProperty(u"HostPromptEnabled", false);
  // The count repeats the line feed but not the carriage return: 3p1C gives three line feeds and
  // one return. With the host prompt disabled the code goes out without a DC1.
  hp.Feed(std::string(kCompletionCodesOn) + "\x1b&p4u3p1C");
  EXPECT_EQ(hp.Printed(), "\n\n\n\r");
  EXPECT_EQ(sent.Next(), "S\r");
  hp.Feed("\x1b&p4u5C");
  EXPECT_EQ(hp.Printed(), "\n\n\n\r\f");
  EXPECT_EQ(sent.Next(), "S\r");
  hp.Feed("\x1b&p0C");
  EXPECT_EQ(sent.Next(), "F\r") << "no unit";
}

TEST(TermHpDevice, TheDevicesStatus) {
  TermHpHarness hp;
  hp.SetFlagProperty(u"HostPromptEnabled", false);
  // Three units are asked about and two answers are expected: unit 5 gets none.
  hp.Feed("\x1b&p4^\x1b&p6^\x1b&p5^");
  EXPECT_EQ(hp.Sent(), "\x1b\\p4081\x1b\\p6080");
}

TEST(TermHpDevice, TheHostsLogs) {
  TermHpHarness hp;
  hp.Feed("\x1b&p11C" "one\n");
  EXPECT_EQ(hp.Terminal().LogBottom, 1);
  // The line reaches the printer when the line feed leaves it, with a carriage return and line
  // feed as its end.
  EXPECT_EQ(hp.Printed(), "one\r\n");
  hp.Feed("\x1b&p12C");
  EXPECT_EQ(hp.Terminal().LogTop, 1);
  EXPECT_EQ(hp.Terminal().LogBottom, 0) << "the logs are exclusive";
  // A copy while a log keeps the job open leaves it open.
  hp.Feed("\x1b&p4D\x1b&pB");
  EXPECT_TRUE(hp.Terminal().PrinterOpen());
  hp.Feed("\x1b&p13C");
  EXPECT_EQ(hp.Terminal().LogTop, 0);
  EXPECT_FALSE(hp.Terminal().PrinterOpen());
  // One close covers the whole run: neither the switch from one log to the other nor the copy in
  // between closed the job.
  EXPECT_EQ(hp.Kernel().printCloses, 1);
}

// ---- record mode ----------------------------------------------------------------------------------

TEST(TermHpDevice, RecordModeLocksTheKeyboardUntilItEnds) {
  TermHpHarness hp;
  DeviceModes(hp, 2);
  EXPECT_EQ(hp.Terminal().Record, 1);
  EXPECT_TRUE(KeyboardLockShown(hp));
  // The escape sequence goes to the printer as it came and is not acted on, so the recording holds
  // exactly the host's bytes.
  hp.Feed("to the printer\r\n\x1b&dB");
  EXPECT_EQ(hp.Printed(), "to the printer\r\n\x1b&dB");
  EXPECT_EQ(hp.Line(0), "") << "nothing on the screen";
  hp.PressKey(kKeyF1 + 1);
  EXPECT_EQ(hp.Terminal().Record, 0) << "F2 gets through the locked keyboard";
  EXPECT_FALSE(KeyboardLockShown(hp));
  EXPECT_FALSE(hp.Terminal().PrinterOpen());
  hp.Feed("shown");
  EXPECT_EQ(hp.Line(0), "shown");
}

TEST(TermHpDevice, TheEndCharacterAtALinesStartEndsRecordMode) {
  TermHpHarness hp;
  // 35 is the code of '#'. The first one stands in column 1 of the data and is recorded; the
  // second is the first character after a line feed, so it ends the mode, is not printed, and
  // "after" goes to the screen.
  hp.Feed("\x1b&p35p20C" "a#b\n#after");
  EXPECT_EQ(hp.Printed(), "a#b\n") << "the end character inside a line is recorded";
  EXPECT_EQ(hp.Terminal().Record, 0);
  EXPECT_EQ(hp.Line(0), "after");
}

TEST(TermHpDevice, RecordModesCompletionCode) {
  // Behind the DC2 handshake (strap G) the code is owed for the end;
  // otherwise it goes at once.
  {
    TermHpHarness hp;
    HostReplies sent(hp);
    hp.LinkOver(u"telnet");
    hp.SetFlagProperty(u"HostPromptEnabled", false);
    hp.Feed(std::string(kCompletionCodesOn) + "\x1b&p35p20C");
    // The mode is still on here: no end character has come, yet the code is already out.
    EXPECT_EQ(sent.Next(), "S\r");
  }
  {
    TermHpHarness hp;
    HostReplies sent(hp);
    hp.LinkOver(u"telnet");
    hp.SetFlagProperty(u"HostPromptEnabled", false);
    hp.Feed(std::string(kCompletionCodesOn) + "\x1b&s1G\x1b&p4u35p20C" "data\n");
    // With the prompt disabled nothing but the owed end can hold the code back, so an empty reply
    // shows that the strap defers it.
    EXPECT_EQ(sent.Next(), "");
    hp.Feed("#");
    EXPECT_EQ(sent.Next(), "S\r");
  }
}

TEST(TermHpDevice, ARefusingPrinterStartsNoRecordMode) {
  TermHpHarness hp;
  HostReplies sent(hp);
  hp.LinkOver(u"telnet");
  // Set before the feed, as the printer is opened while the record command is handled.
  hp.Kernel().printerRefuses = true;
  hp.Feed(std::string(kCompletionCodesOn) + "\x1b&p35p20C" "stays");
  EXPECT_EQ(hp.Terminal().Record, 0);
  EXPECT_FALSE(hp.Terminal().KeyboardLocked()) << "the keyboard stays open";
  EXPECT_EQ(hp.Line(0), "stays");
  hp.Feed(kDc1);
  EXPECT_EQ(sent.Next(), "F\r");
  // Copies and advances print nothing and fail; the logs stay off.
  hp.Feed("\x1b&p4D\x1b&pM\x11\x1b&p5C\x11\x1b&p11C");
  // The copy and the advance are each followed by their own DC1, which gives two codes. No prompt
  // follows the log command.
  EXPECT_EQ(sent.Next(), "F\rF\r");
  EXPECT_EQ(hp.Terminal().LogBottom, 0);
  EXPECT_EQ(hp.Printed(), "");
}

TEST(TermHpDevice, TheKernelsNoticesEndRecordModeAndTheLogs) {
  for (const int32_t notice : {kEmNotifyPrinterReleased, kEmNotifyPrintJobClosed}) {
    TermHpHarness hp;
    hp.Feed("\x1b&p20C");
    // An assertion, not an expectation: without record mode on, the checks after the notice would
    // pass without testing anything.
    ASSERT_EQ(hp.Terminal().Record, 1);
    hp.Emulation().Notify(notice);
    EXPECT_EQ(hp.Terminal().Record, 0) << notice;
    EXPECT_FALSE(KeyboardLockShown(hp));
    EXPECT_EQ(hp.Kernel().printCloses, 0) << "the kernel's job is not closed again";
    hp.Feed("shown");
    EXPECT_EQ(hp.Line(0), "shown");

    // The same session starts a log after the notice, so losing one job must not keep the terminal
    // from opening the next.
    hp.Feed("\x1b&p11C");
    ASSERT_EQ(hp.Terminal().LogBottom, 1);
    hp.Emulation().Notify(notice);
    EXPECT_EQ(hp.Terminal().LogBottom, 0);
    EXPECT_FALSE(hp.Terminal().PrinterOpen());
  }
}

TEST(TermHpDevice, ASoftResetEndsRecordModeWithoutACode) {
  TermHpHarness hp;
  HostReplies sent(hp);
  hp.SetFlagProperty(u"HostPromptEnabled", false);
  // Strap G leaves the code owed when the reset comes. With the prompt disabled an owed code would
  // show up in the reply at once if the reset did not drop it.
  hp.Feed(std::string(kCompletionCodesOn) + "\x1b&s1G\x1b&p4u20C");
  hp.PressKey(kKeySoftReset);
  EXPECT_EQ(hp.Terminal().Record, 0);
  EXPECT_EQ(sent.Next(), "\x11") << "the reset's DC1 alone";
  hp.Feed("shown");
  EXPECT_EQ(hp.Line(0), "shown");
}

TEST(TermHpDevice, AStoredRecordSettingStartsNoRecordMode) {
  TermHpHarness hp;
  // The setting is written without any print job behind it, unlike the host's command, which opens
  // the printer first.
  hp.SetIntProperty(u"Record", 1);
  EXPECT_EQ(hp.Terminal().Record, 0);
  hp.Feed("shown");
  EXPECT_EQ(hp.Line(0), "shown") << "the host's text is not lost to a printer never opened";
}

}  // namespace
}  // namespace ql::termhp::test
