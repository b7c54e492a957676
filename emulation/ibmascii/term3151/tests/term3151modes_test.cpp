// The host's mode switches and function keys: the keyboard lock beside a
// read's lock, NUL as a space, the print keys, the Reset key's string, the
// function keys the host programs and resets, and the cursor's shape.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "term3151/term3151keys.h"
#include "term3151harness.h"

namespace ql::term3151::test {
namespace {

std::string Message(Term3151Harness& t) { return t.StatusLine().substr(14, 11); }

TEST(Term3151Modes, TheHostsKeyboardLock) {
  Term3151Harness t;
  t.Feed("\x1b:");
  EXPECT_TRUE(t.Terminal().HostKeyboardLock());
  EXPECT_EQ(Message(t), "KEYS LOCKED");
  t.Feed("\x1b;");
  EXPECT_FALSE(t.Terminal().HostKeyboardLock());
  EXPECT_EQ(Message(t), std::string(11, ' '));
  // A read's lock waits for ESC S.
  t.Feed("\x1bY\x23\x24\x1b" "3\x20\x41" "ab\x1b" "8");
  ASSERT_TRUE(t.Terminal().ReadKeyboardLock());
  t.Feed("\x1b:\x1b;");
  EXPECT_TRUE(t.Terminal().ReadKeyboardLock());
  EXPECT_TRUE(t.Terminal().HostKeyboardLock());
  EXPECT_EQ(Message(t), "KEYS LOCKED");
  t.Feed("\x1bS");
  EXPECT_FALSE(t.Terminal().ReadKeyboardLock());
  EXPECT_FALSE(t.Terminal().HostKeyboardLock());
  EXPECT_EQ(Message(t), std::string(11, ' '));
}

TEST(Term3151Modes, TheSwitchesOfTheHost) {
  Term3151Harness t;
  t.Feed("\x1b\":");
  EXPECT_TRUE(t.Terminal().NulAsSpace());
  t.Feed("\x1b\";");
  EXPECT_FALSE(t.Terminal().NulAsSpace());
  t.Feed("\x1b);");
  EXPECT_FALSE(t.Terminal().PrintKeysEnabled());
  t.Feed("\x1b):");
  EXPECT_TRUE(t.Terminal().PrintKeysEnabled());
  t.Feed("\x1b+:\x1b+;");
  EXPECT_EQ(t.Line(0), "") << "ESC + is consumed";
}

TEST(Term3151Modes, TheResetKeysString) {
  Term3151Harness t;
  t.Feed("\x1b(:");
  EXPECT_TRUE(t.Terminal().ResetKeyString());
  EXPECT_EQ(t.KeyString(kKeyReset, false), u"\x1b!z\r");
  t.Feed("\x1b(;");
  EXPECT_EQ(t.KeyString(kKeyReset, false), u"(none)");
  // A full reset ends it too.
  t.Feed("\x1b(:\x1b S");
  EXPECT_FALSE(t.Terminal().ResetKeyString());
  EXPECT_EQ(t.KeyString(kKeyReset, false), u"(none)");
}

TEST(Term3151Modes, FunctionKeysTheHostPrograms) {
  struct Case {
    const char* name;
    std::string feed;
    int32_t key;
    std::u16string text;
  };
  const Case cases[] = {
      {"ESC ! = ! SP AB ESC = gives F1 AB", "\x1b!=! AB\x1b=", kKeyF1, u"AB"},
      {"the ! form alike, F24 from 8", "\x1b!=8!xy\x1b=", kKeyF1 + 23, u"xy"},
      {"a 70-character text keeps 64", "\x1b!=\" " + std::string(70, 'k') + "\x1b=", kKeyF1 + 1,
       std::u16string(64, u'k')},
      {"%, a NUL and an ESC before another character byte for byte",
       std::string("\x1b!=# a%b\0\x1bxc\x1b=", 14), kKeyF1 + 2, std::u16string(u"a%b\0\x1bxc", 7)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Term3151Harness t;
    t.Feed(c.feed + "after");
    EXPECT_EQ(t.KeyString(c.key, false), c.text);
    EXPECT_EQ(t.Terminal().ProgrammedKeys(), 0u) << "a host's text never runs locally";
    EXPECT_EQ(t.Line(0), "after") << "the text is not shown";
  }
  Term3151Harness t;
  t.Feed("\x1b!=9 lost\x1b=after");
  for (int32_t key = kKeyF1; key < kKeyF1 + 36; ++key) EXPECT_EQ(t.KeyString(key, false), u"(none)") << key;
  EXPECT_EQ(t.Line(0), "after") << "beyond 8 the text is collected and dropped";
}

TEST(Term3151Modes, FunctionKeysReturnToTheirDefaults) {
  Term3151Harness t;
  t.Feed("\x1b!=! AB\x1b=\x1b!=\" CD\x1b=\x1b!=# EF\x1b=");
  t.Feed("\x1btA");
  EXPECT_EQ(t.KeyString(kKeyF1, false), u"(none)");
  EXPECT_EQ(t.KeyString(kKeyF1 + 1, false), u"CD");
  t.Feed("\x1btY");
  EXPECT_EQ(t.KeyString(kKeyF1 + 1, false), u"CD") << "Y names no key";
  t.Feed("\x1b t");
  EXPECT_EQ(t.KeyString(kKeyF1 + 1, false), u"(none)");
  EXPECT_EQ(t.KeyString(kKeyF1 + 2, false), u"(none)");
}

TEST(Term3151Modes, TheCursorsShape) {
  struct Case {
    char c;
    uint8_t visible;
    uint8_t blink;
    int32_t shape;
  };
  const Case cases[] = {{0x20, 1, 0, 1}, {0x27, 0, 1, 3}, {0x22, 1, 0, 3}, {0x24, 1, 1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.c));
    Term3151Harness t;
    t.Feed(std::string("\x1b" "F") + c.c);
    CursorDetailsRecord details{};
    t.Kernel().GetCursorDetails(&details);
    // The record is packed: its fields are read into their own values.
    const uint8_t visible = details.visible;
    const uint8_t blink = details.blink;
    const int32_t shape = details.shape;
    EXPECT_EQ(visible, c.visible);
    EXPECT_EQ(blink, c.blink);
    EXPECT_EQ(shape, c.shape);
  }
}

TEST(Term3151Modes, TheHostsStatusTextTakesEsc4) {
  Term3151Harness t;
  // Reverse at once, then underline ORed in by an operation byte.
  t.Feed("\x1b=\x1b" "4AAB\x1b" "4\x22\x61" "C\x1b=");
  EXPECT_EQ(t.StatusLine().substr(0, 3), "ABC");
  EXPECT_EQ(t.Attr(24, 0).flags, 16u);
  EXPECT_EQ(t.Attr(24, 2).flags, 18u);
  EXPECT_EQ(t.Line(0), "") << "nothing reached the screen";
}

}  // namespace
}  // namespace ql::term3151::test
