// The host's definitions of the user keys (ESC & f), the press of a key by
// the host, the names for Return and the numeric pad's Tab, and the keys'
// default strings back.
#include <gtest/gtest.h>

#include <string>

#include "termhp/hpkeys.h"
#include "testing/temphome.h"
#include "testing/tput.h"
#include "termhpharness.h"

namespace ql::termhp::test {
namespace {

// Each test feeds host bytes to a fresh harness terminal, then reads the key table, the display
// rows, the settings or the bytes sent. Feeds within a test build on one another, so their order
// matters. Text fed after a sequence shows where the parser stopped collecting: whatever reaches
// row 0 was not taken by a definition. Key takes the number from 1 to 8 as the host writes it and
// reads entry n - 1; it checks no range, so key 9 has to be tested through the whole table.
const UserKey& Key(TermHpHarness& hp, int32_t n) { return hp.Terminal().UserKeys()[n - 1]; }

TEST(TermHpKeyDefinitions, TypeLabelAndStringFromTheTextThatFollows) {
  TermHpHarness hp;
  // 2a gives the type, 1k the key, 5d the label's length and 3L the string's, so the eight
  // characters that follow split into ABCDE and XYZ.
  hp.Feed("\x1b&f2a1k5d3LABCDEXYZ");
  EXPECT_EQ(Key(hp, 1).type, UserKey::kTransmit);
  EXPECT_EQ(Key(hp, 1).label1, u"ABCDE");
  EXPECT_EQ(Key(hp, 1).label2, u"");
  EXPECT_EQ(Key(hp, 1).string, u"XYZ");
  EXPECT_EQ(hp.Line(0), "") << "the text is the definition's";
  hp.Feed("after");
  EXPECT_EQ(hp.Line(0), "after");
}

TEST(TermHpKeyDefinitions, ALongLabelKeepsEightARow) {
  TermHpHarness hp;
  // 20d counts all of "first...second..rest": eight characters go to each label row and the last
  // four are dropped. They still count as label, so the string starts at ESC z.
  hp.Feed("\x1b&f0a3k20d2L" "first...second..rest" "\x1bz");
  EXPECT_EQ(Key(hp, 3).type, UserKey::kNormal);
  EXPECT_EQ(Key(hp, 3).label1, u"first...");
  EXPECT_EQ(Key(hp, 3).label2, u"second..");
  EXPECT_EQ(Key(hp, 3).string, u"\x1bz");
  hp.PressKey(kKeyUser);
  // Fields are eight columns wide with one between, so f3's starts at column 18.
  EXPECT_EQ(hp.Line(24).substr(18, 8), "first...");
  EXPECT_EQ(hp.Line(25).substr(18, 8), "second..");
}

TEST(TermHpKeyDefinitions, WithoutALabelTheLabelsStay) {
  TermHpHarness hp;
  hp.Feed("\x1b&f2a1k3LXYZ");
  EXPECT_EQ(Key(hp, 1).type, UserKey::kTransmit);
  EXPECT_EQ(Key(hp, 1).label1, u"   f1   ");
  EXPECT_EQ(Key(hp, 1).string, u"XYZ");
  // With no a parameter the type falls back to normal, so the transmit type set above is lost
  // along with the string.
  hp.Feed("\x1b&f1k-1L");
  EXPECT_EQ(Key(hp, 1).string, u"") << "-1L empties the string at once";
  EXPECT_EQ(Key(hp, 1).type, UserKey::kNormal);
  // 2d and 2L still take the four characters abcd although key 9 does not exist; otherwise they
  // would be displayed before "shown".
  hp.Feed("\x1b&f9k2d2Labcd" "shown");
  EXPECT_EQ(hp.Line(0), "shown") << "a key outside 1-8: collected and dropped";
  // Comparing the whole table shows that key 9 wrote to no entry, and that f1 differs from its
  // default only in the emptied string.
  EXPECT_EQ(hp.Terminal().UserKeys(), [] {
    UserKeyTable keys = DefaultUserKeys();
    keys[0].string.clear();
    return keys;
  }());
}

TEST(TermHpKeyDefinitions, TheHostPressesAKey) {
  TermHpHarness hp;
  hp.Feed("\x1b&f2E");
  EXPECT_EQ(hp.Sent(), "\x1bq");
  // Sent keeps everything sent so far, so an unchanged value means that this feed sent nothing.
  hp.Feed("\x1b&f9E");
  EXPECT_EQ(hp.Sent(), "\x1bq") << "no key 9";
  // -1E is ENTER: in character mode the cursor's (empty) line at once.
  hp.Feed("\x1b&f-1E");
  EXPECT_EQ(hp.Sent(), "\x1bq\r");
}

// A local key the host defines runs the terminal's own functions, as the
// host's data would, and sends nothing.
TEST(TermHpKeyDefinitions, AHostsLocalKeyIsTheTerminalsOwnInput) {
  TermHpHarness hp;
  // The c is a literal of its own because it is a hex digit: written together, \x1bc would be read
  // as one escape. ESC c locks the keyboard, which makes it visible whether the string was run.
  hp.Feed("\x1b&f1a1k0d2L\x1b" "c");
  EXPECT_FALSE(hp.Terminal().KeyboardLocked()) << "kept, not run";
  hp.PressKey(kKeyUser);
  hp.PressKey(kKeyF1);
  // The empty feed brings no host bytes but gives the terminal another turn; the lock is expected
  // only after it.
  hp.Feed("");
  EXPECT_TRUE(hp.Terminal().KeyboardLocked());
  EXPECT_EQ(hp.Sent(), "");
}

TEST(TermHpKeyDefinitions, AResetEndsACollection) {
  TermHpHarness hp;
  // Ten characters are announced and three arrive. Without the reset, "hello" would be taken as
  // characters four to eight of the string and never reach the display.
  hp.Feed("\x1b&f1k10Labc");
  hp.Session().Reset(0, 0, 0);
  hp.Feed("hello");
  EXPECT_EQ(hp.Line(0), "hello");
  EXPECT_EQ(Key(hp, 1).string, u"\x1bp");
}

// One host sequence and the two settings expected after it; a case that leaves a setting alone
// lists its default, 0 for Return and 7 for the Tab.
struct KeyNameCase {
  const char* host;
  int32_t returnIsEnter;
  int32_t numpadTab;
};

TEST(TermHpKeyDefinitions, TheHostNamesWhatReturnAndTheNumericPadsTabAre) {
  // 149P names Return and 211P the numeric pad's Tab. An empty name puts Return back, names 150
  // and 211 put the Tab back to 7, ESC & f R undoes both, and key 5 changes neither.
  const KeyNameCase cases[] = {
      {"\x1b&f149P<!154>", 1, 7},
      {"\x1b&f149P<!154>\x1b&f149P<>", 0, 7},
      {"\x1b&f211P<!149>", 0, 1},
      {"\x1b&f211P<!154>", 0, 2},
      {"\x1b&f211P<!154>\x1b&f211P<!150>", 0, 7},
      {"\x1b&f211P<!154>\x1b&f211P<!211>", 0, 7},
      {"\x1b&f149P<!154>\x1b&f211P<!154>\x1b&fR", 0, 7},
      {"\x1b&f5P<!154>", 0, 7},
  };
  for (const KeyNameCase& c : cases) {
    TermHpHarness hp;
    hp.Feed(std::string(c.host) + "text");
    // Adding 1 skips the leading ESC, so that a failure's message starts with readable text.
    EXPECT_EQ(hp.Terminal().ReturnIsEnter, c.returnIsEnter) << c.host + 1;
    EXPECT_EQ(hp.Terminal().cfgNPTabDef, c.numpadTab) << c.host + 1;
    EXPECT_EQ(hp.Line(0), "text") << c.host + 1 << ": the parser's own set back";
  }
}

TEST(TermHpKeyDefinitions, WhatIsNoKeyNameIsTheHostsAgain) {
  TermHpHarness hp;
  // The x comes where a < is due and is displayed. In the second sequence <! is dropped and the
  // first 9 breaks the name off, so 999>y is displayed.
  hp.Feed("\x1b&f149Px\x1b&f149P<!999>y");
  EXPECT_EQ(hp.Line(0), "x999>y") << "a name broken off is dropped up to what broke it";
  EXPECT_EQ(hp.Session().CurrentSequenceTable(), kHpSet);
}

TEST(TermHpKeyDefinitions, TheHardDefaultKeys) {
  TermHpHarness hp;
  hp.Feed("\x1b&f1k3LXYZ\x1bp");
  EXPECT_EQ(Key(hp, 1).string, u"XYZ") << "without SetHardKeyDefault";
  // The same ESC p had no effect on the key before; with the property on it brings f1's default
  // string back.
  hp.SetFlagProperty(u"SetHardKeyDefault", true);
  hp.Feed("\x1bp");
  EXPECT_EQ(Key(hp, 1).string, u"\x1bp");
}

TEST(TermHpKeyDefinitions, EscAmpersandFBKeepsAndBringsBackTheSettings) {
  TermHpHarness hp;
  // ESC & f 1B brings back what 0B kept. With nothing kept it has to leave Spow as the host just
  // set it.
  hp.Feed("\x1b&s1B\x1b&f1B");
  EXPECT_TRUE(hp.Terminal().Spow) << "nothing kept yet";
  hp.Feed("\x1b&f0B");
  hp.Feed("\x1b&s0b1A\x1b&k1K\x1b&f1k3LXYZ\x1b&qAte2{3R");
  // These assertions make sure that the settings really changed, or finding the old values
  // afterwards would prove nothing.
  ASSERT_FALSE(hp.Terminal().Spow);
  ASSERT_EQ(hp.Terminal().XmitFnctn, 1);
  hp.Feed("\x1b&f1B");
  EXPECT_TRUE(hp.Terminal().Spow);
  EXPECT_EQ(hp.Terminal().XmitFnctn, 0);
  EXPECT_FALSE(hp.Terminal().AutoKbdLock);
  EXPECT_EQ(hp.Terminal().BlockTerm, 30);
  EXPECT_EQ(Key(hp, 1).string, u"\x1bp");
  // Of the two bytes only 30, the value BlockTerm has again, is expected in the display's memory.
  hp.Feed("\x03\x1e");
  EXPECT_EQ(hp.MemoryText(0), "\x1e") << "the block terminator's own character printable again";
}

// The HP form of key definition another HP entry gives its programs.
TEST(TermHpKeyDefinitions, TheHp2397aEntrysKeyDefinitions) {
  struct EntryCase {
    const char* capability;
    char16_t type;
  };
  for (const EntryCase& c : {EntryCase{"pfkey", UserKey::kNormal}, EntryCase{"pfloc", UserKey::kLocal},
                             EntryCase{"pfx", UserKey::kTransmit}}) {
    // A new harness for each capability keeps one definition from passing for the next. The
    // entry's sequences carry no label, so f1's default label stays.
    TermHpHarness hp;
    hp.Feed(ql::testing::Tput("hp2397a", c.capability, 1, "abc") + "after");
    EXPECT_EQ(Key(hp, 1).type, c.type) << c.capability;
    EXPECT_EQ(Key(hp, 1).string, u"abc") << c.capability;
    EXPECT_EQ(Key(hp, 1).label1, u"   f1   ") << c.capability;
    EXPECT_EQ(hp.Line(0), "after") << c.capability;
  }
}

// ---- user-keys definition mode ---------------------------------------------------------

TEST(TermHpDefinitionMode, EscJThenEscKLeavesBlockAsItWas) {
  TermHpHarness hp;
  hp.Feed("\x1bj");
  EXPECT_TRUE(hp.Terminal().DefinitionMode());
  EXPECT_EQ(hp.Terminal().Block, 1);
  EXPECT_EQ(hp.Line(26), "                              Kbd Config");
  hp.Feed("\x1bk");
  EXPECT_EQ(hp.Terminal().Block, 0);
  EXPECT_EQ(hp.Line(26), "");
  // Block is already 1 here, which shows that ESC k restores the earlier value and does not simply
  // clear it.
  hp.Feed("\x1b&k1B\x1bj\x1bk");
  EXPECT_EQ(hp.Terminal().Block, 1);
  // Block is 1 on entering the mode, so the 0 afterwards can come only from the ESC & k 1B sent
  // inside it.
  hp.Feed("\x1bj\x1b&k1B\x1bk");
  EXPECT_EQ(hp.Terminal().Block, 0) << "ESC & k B clears what the mode saved";
}

TEST(TermHpDefinitionMode, AddressingChoosesAKeyAndTheHostsTextEndsTheMode) {
  TermHpHarness hp;
  // The first address moves the cursor to 2, 2. After ESC j the same kind of sequence sets only
  // the captured row and column.
  hp.Feed("\x1b&a2y2C\x1bj\x1b&a5y7C");
  EXPECT_EQ(hp.Terminal().CapturedRow(), 5);
  EXPECT_EQ(hp.Terminal().CapturedColumn(), 7);
  EXPECT_EQ(hp.Cursor(), std::make_pair(2, 2)) << "the cursor stays";
  hp.Feed("\x1bh");
  EXPECT_EQ(hp.Terminal().CapturedColumn(), 3);
  hp.Feed("text");
  EXPECT_FALSE(hp.Terminal().DefinitionMode());
  EXPECT_EQ(hp.Terminal().Block, 0);
}

TEST(TermHpDefinitionMode, InLineModeEnterReportsTheKeyTheRowChooses) {
  TermHpHarness hp;
  hp.LinkOver(u"telnet");
  HostReplies sent(hp);
  // Row 5 belongs to f3. The report needs two DC1 prompts: the first is answered by DC2, the
  // second by the definition itself.
  hp.Feed("\x1bj\x1b&a5Y");
  hp.PressKey(kKeyLeftEnter);
  hp.Feed("\x11");
  EXPECT_EQ(sent.Next(), "\x12\r") << "a block transfer's DC2 first";
  hp.Feed("\x11");
  // The report has the form of a definition the host could send: 16d counts three spaces, f3 and
  // eleven more spaces, and 2L counts ESC r.
  EXPECT_EQ(sent.Next(), "\x1b&f0a3k16d2L   f3           \x1br\r");
  EXPECT_EQ(hp.Cursor(), std::make_pair(0, 0));
  hp.Feed("\x1b&a20Y\x1b" "d\x11");
  EXPECT_EQ(sent.Next(), "\x1e\r") << "ESC d, and no key on row 20";
}

TEST(TermHpDefinitionMode, InPageModeTheEightReportsGoTogetherAStepAPoll) {
  TermHpHarness hp;
  // Without the host prompt no DC1 is needed, so empty feeds alone move the transfer on.
  hp.SetFlagProperty(u"HostPromptEnabled", false);
  HostReplies sent(hp);
  hp.Feed("\x1b&s1D\x1bj\x1b" "d");
  EXPECT_EQ(sent.Next(), "") << "f1's report made, the rest to come";
  std::string expected;
  // Each report ends in CR and carries its key's default string: for key 3, 'p' + 2 gives ESC r.
  // The terminator 0x1e follows once, after the eighth.
  for (int key = 1; key <= 8; ++key)
    expected += "\x1b&f0a" + std::to_string(key) + "k16d2L   f" + std::to_string(key) + "           \x1b" +
                static_cast<char>('p' + key - 1) + "\r";
  // The feed with ESC d made the first step. Six empty feeds make steps 2 to 7 and send nothing;
  // the one after the loop makes the eighth and sends all of it.
  for (int step = 2; step <= 7; ++step) {
    hp.Feed("");
    EXPECT_EQ(sent.Next(), "") << "step " << step;
  }
  hp.Feed("");
  EXPECT_EQ(sent.Next(), expected + "\x1e");
  hp.Feed("after");
  EXPECT_EQ(hp.Line(0), "after") << "host input back after the transfer";
}

class TermHpKeyFile : public ql::testing::TempHomeTest {};

// What the host defines stays the session's: a save keeps the keys the
// configuration gave.
TEST_F(TermHpKeyFile, ASaveKeepsTheConfiguredKeys) {
  TermHpHarness hp;
  hp.Feed("\x1b&f1a1k2d2Lab\x1b" "c");
  // Without this check a definition that failed would also leave Normal in the saved file.
  ASSERT_EQ(Key(hp, 1).type, UserKey::kLocal);
  hp.Session().Save(Home().WidePath("saved.qlc").c_str());
  const std::string saved = Home().ReadFile(Home().Path("saved.qlc"));
  // The property names count from 0, so FnAttr0 is f1's type.
  EXPECT_EQ(saved.find("FnAttr0=Local"), std::string::npos) << saved;
  EXPECT_NE(saved.find("FnAttr0=Normal"), std::string::npos) << saved;
}

}  // namespace
}  // namespace ql::termhp::test
