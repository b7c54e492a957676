// The keyboard's cases that want a setting, a count the scripts do not
// read, or a text too long to write out: the eighth bit outside BitMode,
// the local input's bound, the key definitions with a NUL substitute, the
// terminal's own keys, and the function-key loader's limits.
#include <gtest/gtest.h>

#include <string>

#include "api/eventflags.h"
#include "framework/kernelerrors.h"
#include "strat102/strat102profile.h"
#include "stratus/stratuskeys.h"
#include "stratusharness.h"
#include "text/utf16.h"

namespace ql::stratus::test {
namespace {

constexpr uint16_t kPcKeyA = 0x41;

bool HostInputOn(StratusHarness& f) { return f.Kernel().eventFlags[kEventFlagHostInput] != 0; }

// A typed character with bit 7 set, by BitMode, StripOutgoing and the
// communication mode: 0x1F goes before it only when it goes itself.
TEST(StratusKeyboard, TheEighthBitOutsideBitMode) {
  const struct {
    const char* name;
    bool bitMode;
    bool strip;
    const char* mode;
    std::string sent;
  } kCases[] = {
      {"stripped after the prefix", false, true, "", "\x1f\x69"},
      {"kept after the prefix", false, false, "", "\x1f\xe9"},
      {"BitMode sends it as it is", true, true, "", "\xe9"},
      {"local mode sends neither", false, true, "\x1b" "c", ""},
      {"half duplex sends both", false, true, "\x1b" "DH", "\x1f\x69"},
  };
  for (const auto& c : kCases) {
    StratusHarness f(strat102::Descriptor());
    ASSERT_EQ(f.SetFlag(u"BitMode", c.bitMode), TE_OK);
    ASSERT_EQ(f.SetFlag(u"StripOutgoing", c.strip), TE_OK);
    f.Feed(c.mode);
    f.PressPcKey(kPcKeyA, 0xE9);
    EXPECT_EQ(f.Sent(), c.sent) << c.name;
  }
}

// The queue takes 256 characters: a longer string of a local-edit key is
// dropped whole, and the key still counts as handled.
TEST(StratusKeyboard, ALocalEditStringLongerThanTheQueueIsDropped) {
  for (const size_t length : {256u, 300u}) {
    StratusHarness f(strat102::Descriptor());
    ASSERT_EQ(f.SetFlag(u"LocalEdit", true), TE_OK);
    const std::u16string text(length, u'x');
    f.Session().StoreKeyString(kKeyCursorHome, text.data(), static_cast<int32_t>(text.size()));
    f.PressKey(kKeyCursorHome);
    EXPECT_EQ(f.Sent(), "") << length;
    EXPECT_EQ(f.Terminal().LocalInputWaiting(), length == 256 ? 256u : 0u);
    EXPECT_EQ(HostInputOn(f), length != 256) << "host input waits while the queue drains";
    f.Feed("");
    EXPECT_EQ(f.Terminal().LocalInputWaiting(), 0u);
    EXPECT_TRUE(HostInputOn(f));
    EXPECT_EQ(f.Line(1), length == 256 ? std::string(80, 'x') : "") << length;
  }
}

// Host data waits behind the local input: the key's text lands first.
TEST(StratusKeyboard, HostDataWaitsForTheLocalInput) {
  StratusHarness f(strat102::Descriptor());
  f.Feed("\x1b|12key\x19");
  f.PressKey(kKeyF1);
  f.Feed("HOST");
  f.Feed("");
  EXPECT_EQ(f.Line(1), "keyHOST");
}

TEST(StratusKeyboard, EditingKeyDefinitionsWithANulSubstitute) {
  const struct {
    std::string sequence;
    int16_t key;
    std::u16string text;
  } kCases[] = {
      {"\x1b" "0AX~~", 12, u"X"},
      {"\x1b" "0A~YZ", 12, std::u16string(u"\0YZ", 3)},
      {"\x1b" "0AXY~", 12, u"XY"},
      {"\x1b" "0AX~Z", 12, u"X"},
      {"\x1b" "0sabc", 59, u"abc"},
  };
  for (const auto& c : kCases) {
    StratusHarness f(strat102::Descriptor());
    ASSERT_EQ(f.SetNumber(u"ProgKeyNullSubstitute", '~'), TE_OK);
    f.Feed(c.sequence);
    EXPECT_EQ(f.KeyString(c.key, false), c.text) << c.sequence.substr(1);
  }
}

// The TeleVideo 950 defines keys 52 and 53 as ESC and a character; in the
// own identity the short forms define nothing.
TEST(StratusKeyboard, TheTvi950DefinitionsAndTheShortForms) {
  const struct {
    int32_t compat;
    std::string sequence;
    int16_t key;
    std::u16string text;
  } kCases[] = {
      {1, "\x1b" "01S", 52, u"\x1bS"},
      {1, "\x1b" "027", 53, u"\x1b" u"7"},
      {1, "\x1b" "0AXYZ", 53, u"\x1bX"},
      {0, "\x1b" "01S", 52, u"(none)"},
      {0, "\x1b" "027", 53, u"(none)"},
  };
  for (const auto& c : kCases) {
    StratusHarness f(strat102::Descriptor());
    ASSERT_EQ(f.SetNumber(u"CompatMode", c.compat), TE_OK);
    f.Feed(c.sequence);
    EXPECT_EQ(f.KeyString(c.key, false), c.text) << c.compat << " " << c.sequence.substr(1);
  }
}

TEST(StratusKeyboard, BreakAndPauseAreTheTerminalsOwn) {
  StratusHarness f(strat102::Descriptor());
  f.PressKey(3);
  EXPECT_EQ(f.Kernel().breaks, 1);
  f.Feed("\x1b[=014l");
  f.PressKey(3);
  EXPECT_EQ(f.Kernel().breaks, 1);
  EXPECT_EQ(f.Bells(), 1);
  f.PressKey(5);
  EXPECT_EQ(f.Kernel().pauses, 1);
  EXPECT_EQ(f.Sent(), "");
}

// ---- the function-key loader ----------------------------------------------------

TEST(StratusKeyboard, ALoadKeepsTheFirst256Characters) {
  StratusHarness f(strat102::Descriptor());
  std::string text;
  for (int i = 0; i < 300; ++i) text += static_cast<char>('a' + i % 26);
  f.Feed("\x1b|11" + text.substr(0, 150));
  EXPECT_EQ(f.Terminal().Loader().Length(), 150);
  f.Feed(text.substr(150));
  EXPECT_EQ(f.Terminal().Loader().Length(), 256);
  EXPECT_EQ(f.Terminal().Loader().CurrentState(), FunctionKeyLoader::kError);
  f.Feed("\x19Z");
  EXPECT_EQ(f.KeyString(kKeyF1, false), Utf8ToUtf16(text.substr(0, 256)));
  EXPECT_EQ(f.Line(1), "Z");
}

// 256 characters a load, whichever keys they go to.
TEST(StratusKeyboard, ASequentialLoadSharesThe256) {
  StratusHarness f(strat102::Descriptor());
  f.Feed("\x1b|01" + std::string(200, 'x') + "\x1c" "1" + std::string(100, 'y') + "\x19");
  EXPECT_EQ(f.KeyString(kKeyF1 + 1, false), std::u16string(200, u'x'));
  EXPECT_EQ(f.KeyString(kKeyF1 + 2, false), std::u16string(56, u'y'));
}

// Past the last key nothing is stored, and the load still ends at EM.
TEST(StratusKeyboard, ASequentialLoadStopsAtTheLastKey) {
  StratusHarness f(strat102::Descriptor());
  std::string load = "\x1b|0";
  for (int part = 0; part < 35; ++part) load += std::string(part == 0 ? "" : "\x1c") + "1" + static_cast<char>('A' + part);
  f.Feed(load + "\x19Q");
  EXPECT_EQ(f.KeyString(kKeyF1 + 1, false), u"A");
  EXPECT_EQ(f.KeyString(kKeyF16, false), u"O");
  EXPECT_EQ(f.KeyString(kKeyShiftedF16, false), u"_");
  EXPECT_EQ(f.KeyString(kKeyF1, false), u"(none)");
  EXPECT_EQ(f.Line(1), "Q");
}

// Mode 1 sends the whole string, past the base's 80-character key buffer;
// in block mode at most 132 characters go at once.
TEST(StratusKeyboard, AProgrammedStringGoesWhole) {
  const std::string text(200, 'k');
  StratusHarness f(strat102::Descriptor());
  f.Feed("\x1b|11" + text + "\x19");
  f.PressKey(kKeyF1);
  EXPECT_EQ(f.Sent(), text);
  f.Feed("\x1b" "B");
  f.PressKey(kKeyF1);
  EXPECT_EQ(f.Sent(), text + text.substr(0, 132));
}

TEST(StratusKeyboard, KeyModes) {
  StratusHarness f(strat102::Descriptor());
  const FunctionKeyLoader& loader = f.Terminal().Loader();
  EXPECT_EQ(loader.KeyMode(kKeyF1), 1);
  f.Feed("\x1b|12a\x19\x1b|P3b\x19");
  EXPECT_EQ(loader.KeyMode(kKeyF1), 2);
  EXPECT_EQ(loader.KeyMode(kKeyShiftedF16), 3);
  EXPECT_EQ(loader.KeyMode(kKeyCursorHome), -1);
  EXPECT_EQ(loader.IndexOfKey(kKeyShiftedF1), 16);
}

// A key's local input that switches the page under the transmission it
// started ends the transmission; no page is left transmitting.
TEST(StratusKeyboard, APageSwitchedUnderATransmissionEndsIt) {
  StratusHarness f(strat102::Descriptor());
  f.Feed("AB\x1b|12\x1b" "7\x1bK\x19");
  f.PressKey(kKeyF1);
  for (int poll = 0; poll < 10; ++poll) f.Feed("");
  EXPECT_EQ(f.Terminal().CurrentPage(), 1);
  EXPECT_FALSE(f.Terminal().Transmitting());
  EXPECT_TRUE(HostInputOn(f));
  f.Feed("\x1bJ");
  EXPECT_EQ(f.Terminal().CurrentPage(), 0);
  EXPECT_FALSE(f.Terminal().Transmitting()) << "the first page holds no transmission either";
  f.Feed("C");
  EXPECT_EQ(f.Line(1), "ABC");
}

// A reset ends a load under way: the host's next characters are host
// text again.
TEST(StratusKeyboard, AResetForgetsALoadUnderWay) {
  StratusHarness f(strat102::Descriptor());
  f.Feed("\x1b|11ab");
  f.Terminal().FullReset();
  EXPECT_EQ(f.Terminal().Loader().CurrentState(), FunctionKeyLoader::kIdle);
  f.Feed("X\x19");
  EXPECT_EQ(f.Line(1), "X");
  EXPECT_EQ(f.KeyString(kKeyF1, false), u"(none)");
}

}  // namespace
}  // namespace ql::stratus::test
