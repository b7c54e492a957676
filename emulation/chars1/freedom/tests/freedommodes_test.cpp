// The communication and editing modes: where typed characters go, the
// local escape, local and block mode, bell, auto scroll, the printer modes
// and the local execution of key strings.
#include <gtest/gtest.h>

#include <string>

#include "api/eventflags.h"
#include "freedomharness.h"

namespace ql::freedom::test {
namespace {

// Input comes from two sides: Feed brings host bytes, while SendChar, SendRawChar and PressKey act
// as the keyboard. The line mode decides whether a typed character goes to the host, to the
// terminal's own input queue, or to both. While a local command or a key string is pending, host
// input is switched off through an event flag, which the tests read to see the pause and its end.
// An empty Feed lets the queued characters run.
bool HostInputOn(FreedomHarness& f) { return f.Kernel().eventFlags[kEventFlagHostInput] != 0; }

// The communication-mode field of the status line.
std::string ModeField(FreedomHarness& f) {
  // The status row is read after a poll. The names are tried in order with BLK as the last; if
  // none is there, substr gets npos and throws, which fails the test.
  f.Poll();
  return f.StatusRow().substr(f.StatusRow().find("FDX") != std::string::npos   ? f.StatusRow().find("FDX")
                              : f.StatusRow().find("HDX") != std::string::npos ? f.StatusRow().find("HDX")
                              : f.StatusRow().find("LOC") != std::string::npos ? f.StatusRow().find("LOC")
                                                                               : f.StatusRow().find("BLK"),
                              3);
}

TEST(FreedomModes, ATypedCharacterByCommunicationMode) {
  struct Case {
    const char* setup;
    const char* sent;
    const char* shown;
  };
  // Full duplex only sends, half duplex sends and shows, and local mode only shows.
  for (const Case& c : {Case{"", "A", ""}, Case{"\x1b" "DH", "A", "A"}, Case{"\x1b" "c", "", "A"}}) {
    FreedomHarness f;
    f.Feed(c.setup);
    f.Kernel().sent.clear();
    // A negative result from TranslateOutChar means that there is no character to send, so
    // SendRawChar is skipped.
    f.Terminal().TranslateOutChar(u'A', 1) >= 0 ? f.Session().SendRawChar(u'A', 1) : 0;
    f.Feed("");
    EXPECT_EQ(f.Sent(), c.sent) << "after " << c.setup;
    EXPECT_EQ(f.Text(0), c.shown) << "after " << c.setup;
  }
}

TEST(FreedomModes, TypedKeysGoThroughTheOutputRule) {
  FreedomHarness f;
  f.Feed("\x1b" "DH");
  // The second argument tells where the character comes from: with 1 it is echoed in half duplex.
  f.Session().SendChar(u'q', 1);
  f.Feed("");
  EXPECT_EQ(f.Sent(), "q");
  EXPECT_EQ(f.Text(0), "q") << "half duplex echoes";
  f.Kernel().sent.clear();
  f.Session().SendChar(u'z', 0);
  EXPECT_EQ(f.Sent(), "z") << "typed text of EmKeybString is not echoed";
}

TEST(FreedomModes, BlockModeKeysEditTheScreen) {
  FreedomHarness f;
  f.Feed("\x1b" "B");
  EXPECT_EQ(f.Terminal().Modes().LineMode(), ModeFlags::kBlock);
  EXPECT_TRUE(f.Terminal().BlockMode);
  EXPECT_EQ(ModeField(f), "BLK");
  f.Session().SendChar(u'k', 1);
  // ESC G 4 is entered between the two letters, so only the "m" after it carries the attribute
  // 0x10.
  f.Session().SendChar(0x1B, 3);
  f.Session().SendChar(u'G', 3);
  f.Session().SendChar(u'4', 3);
  f.Session().SendChar(u'm', 1);
  f.Feed("");
  EXPECT_EQ(f.Sent(), "");
  EXPECT_EQ(f.Text(0), "km");
  EXPECT_EQ(f.Attr(0, 1).flags, 0x10u) << "an answer in block mode acts on the terminal";
}

TEST(FreedomModes, LocalEscapeThenDHSwitchesToHalfDuplexAndResumesHostInput) {
  FreedomHarness f;
  // The key queues an ESC and waits for the rest of the sequence. The D and H typed next complete
  // ESC D H, which runs here instead of going to the host.
  f.PressKey(kLocalEscKey);
  EXPECT_EQ(f.Terminal().Modes().LineMode(), ModeFlags::kLocalCommand);
  EXPECT_FALSE(HostInputOn(f));
  f.Session().SendChar(u'D', 1);
  f.Session().SendChar(u'H', 1);
  f.Feed("");
  EXPECT_EQ(f.Sent(), "");
  EXPECT_EQ(f.Terminal().Modes().LineMode(), ModeFlags::kHalfDuplex);
  EXPECT_EQ(f.Terminal().Duplex, TFreedomProperties::kHalf);
  EXPECT_TRUE(HostInputOn(f));
  EXPECT_EQ(ModeField(f), "HDX");
}

TEST(FreedomModes, LocalModeFromBlockAndFromFullDuplex) {
  FreedomHarness f;
  f.Feed("\x1b" "B\x1b" "c");
  // LineMode and BlockMode are separate states: after ESC c the first is still kBlock while the
  // second is already off.
  EXPECT_EQ(f.Terminal().Modes().LineMode(), ModeFlags::kBlock) << "ESC c in block mode changes BlockMode only";
  EXPECT_FALSE(f.Terminal().BlockMode);
  f.Feed("\x1b" "C");
  EXPECT_EQ(f.Terminal().Modes().LineMode(), ModeFlags::kFullDuplex);
  f.Feed("\x1b" "c");
  EXPECT_EQ(ModeField(f), "LOC");
  EXPECT_FALSE(HostInputOn(f));
  // Host input is off in local mode, so the sequence that leaves it, ESC C, is typed.
  f.Session().SendChar(0x1B, 1);
  f.Session().SendChar(u'C', 1);
  f.Feed("");
  EXPECT_EQ(f.Sent(), "");
  EXPECT_EQ(ModeField(f), "FDX");
  EXPECT_TRUE(HostInputOn(f));
}

// The bell runs as the control function a local command ends with; the
// queued ESC of the Local ESC key stays in the input queue meanwhile.
TEST(FreedomModes, ADisabledBellKeepsAPendingLocalEscape) {
  FreedomHarness f;
  f.Feed("\x07");
  EXPECT_EQ(f.Bells(), 1);
  // ESC _ turns the bell off, so the bell count must stay at 1 until BellOn.
  f.Feed("\x1b_");
  f.PressKey(kLocalEscKey);
  // A bell that does not ring must not end the local command either, or the ESC already queued
  // would lose its meaning.
  f.Terminal().Bell();
  EXPECT_EQ(f.Bells(), 1);
  EXPECT_EQ(f.Terminal().Modes().LineMode(), ModeFlags::kLocalCommand);
  EXPECT_FALSE(HostInputOn(f));
  f.Terminal().BellOn();
  f.Terminal().Bell();
  EXPECT_EQ(f.Bells(), 2);
  EXPECT_EQ(f.Terminal().Modes().LineMode(), ModeFlags::kFullDuplex) << "an enabled bell ends the local command";
  EXPECT_TRUE(HostInputOn(f));
}

TEST(FreedomModes, AutoScrollToggles) {
  FreedomHarness f;
  f.Feed("\x1bH");
  EXPECT_EQ(f.Terminal().AutoScroll, TFreedomProperties::kLoop);
  f.Feed("\x1bH");
  EXPECT_EQ(f.Terminal().AutoScroll, TFreedomProperties::kScroll);
  // The toggle goes to kLoop only from kScroll; from kLoop and from kStop it goes to kScroll.
  f.Terminal().AutoScroll = TFreedomProperties::kStop;
  f.Feed("\x1bH");
  EXPECT_EQ(f.Terminal().AutoScroll, TFreedomProperties::kScroll);
}

TEST(FreedomPrinter, TransparentPrintPrintsAndLeavesTheScreen) {
  FreedomHarness f;
  f.Feed("on screen");
  // ESC ` starts and ESC a ends the printing. The ending sequence is itself part of what is
  // printed, and the printer is closed once.
  f.Feed("\x1b`text\x1b" "a");
  EXPECT_EQ(f.Printed(), "text\x1b" "a");
  EXPECT_EQ(f.Text(0), "on screen");
  EXPECT_EQ(f.Terminal().Modes().PrintMode(), ModeFlags::kNoPrint);
  EXPECT_EQ(f.Kernel().printCloses, 1);
  // The printed text has not moved the cursor, so the next character follows "on screen" directly.
  f.Feed("!");
  EXPECT_EQ(f.Text(0), "on screen!");
}

TEST(FreedomPrinter, ARefusedPrinterLeavesTheDataOnTheScreen) {
  FreedomHarness f;
  // When the printer cannot be opened, the print mode is not entered. The data then takes the
  // normal way to the screen, and there is nothing to close.
  f.Kernel().printerRefuses = true;
  f.Feed("\x1b`text");
  EXPECT_EQ(f.Terminal().Modes().PrintMode(), ModeFlags::kNoPrint);
  EXPECT_EQ(f.Text(0), "text");
  EXPECT_EQ(f.Printed(), "");
  f.Feed("\x1b@copy");
  EXPECT_EQ(f.Terminal().Modes().PrintMode(), ModeFlags::kNoPrint);
  EXPECT_EQ(f.Kernel().printCloses, 0);
}

TEST(FreedomPrinter, CopyPrintPrintsAndShows) {
  FreedomHarness f;
  // Between ESC @ and ESC A the text goes both ways; the closing sequence reaches the printer but
  // leaves no mark on the screen.
  f.Feed("\x1b@ab\x1b" "A");
  EXPECT_EQ(f.Text(0), "ab");
  EXPECT_EQ(f.Printed(), "ab\x1b" "A");
  f.Poll();
  EXPECT_EQ(f.Kernel().printCloses, 1);
}

TEST(FreedomKeyStrings, AKeyStringRunsLocallyWithHostInputPaused) {
  FreedomHarness f;
  // Eight-bit terminals commonly take 0x9B as a control introducer. Here it must count as a
  // character, or the "b" after it would be lost to a sequence.
  const uint8_t bytes[] = {'a', 0x9B, 'b'};
  ASSERT_TRUE(f.Terminal().PlayKeyString(bytes, sizeof bytes));
  EXPECT_FALSE(HostInputOn(f));
  // The first string is still queued, so a second one is refused; after the Feed has run it, the
  // last line is accepted.
  EXPECT_FALSE(f.Terminal().PlayKeyString(bytes, 1)) << "one string at a time";
  f.Feed("");
  EXPECT_EQ(f.Char(0, 0), u'a');
  EXPECT_EQ(f.Char(0, 1), u'\u00A2') << "0x9B as that character, shown through the ASCII set";
  EXPECT_EQ(f.Char(0, 2), u'b');
  EXPECT_TRUE(HostInputOn(f));
  EXPECT_TRUE(f.Terminal().PlayKeyString(bytes, 1));
}

}  // namespace
}  // namespace ql::freedom::test
