// Keys as a person presses them: function keys the host programs and reads
// back, the keyboard lock, the local keys, characters beyond the byte range
// and the host-controlled local buffering of typed keys.
#include <gtest/gtest.h>

#include <string>

#include "testing/tput.h"
#include "wyse/wysekeys.h"
#include "wyseharness.h"

namespace ql::wyse::test {
namespace {

using ql::testing::Tput;

const std::string kEsc = "\x1b";
const std::string kF1Default = "\x01@\r";

std::string KeySends(WyseHarness& wyse, int32_t key) {
  const size_t before = wyse.Sent().size();
  wyse.PressKey(key);
  return wyse.Sent().substr(before);
}

std::string TypedSends(WyseHarness& wyse, std::u16string_view text) {
  const size_t before = wyse.Sent().size();
  wyse.Type(text);
  return wyse.Sent().substr(before);
}

// Ctrl+Page Down and Up flip the pages; the kernel's cursor goes with each
// page's own, without host data to follow.
TEST(WyseLocalKeys, PageFlipsShowEachPagesCursor) {
  WyseHarness wyse;
  wyse.Feed(At(2, 5) + "page 0");
  const auto kernelCursor = [&] {
    return std::make_pair(wyse.Terminal().CursorRow() + wyse.Terminal().DataRowOffset(), wyse.Terminal().CursorCol());
  };
  ASSERT_EQ(wyse.Cursor(), kernelCursor());
  wyse.PressKey(kKeyControlPageDown);
  EXPECT_EQ(wyse.Terminal().CurrentPage(), 1);
  EXPECT_EQ(wyse.PageCursor(), std::make_pair(0, 0));
  EXPECT_EQ(wyse.Cursor(), kernelCursor());
  wyse.PressKey(kKeyControlPageUp);
  EXPECT_EQ(wyse.Terminal().CurrentPage(), 0);
  EXPECT_EQ(wyse.PageCursor(), std::make_pair(2, 11));
  EXPECT_EQ(wyse.Cursor(), kernelCursor());
}

TEST(WyseProgrammedKeys, DefinitionAndItsRemoval) {
  WyseHarness wyse;
  EXPECT_EQ(KeySends(wyse, kKeyF1), kF1Default);
  wyse.Feed(kEsc + "z@date\x7f");
  EXPECT_EQ(KeySends(wyse, kKeyF1), "date");
  EXPECT_EQ(wyse.DataLine(0), "") << "the definition is not shown";
  wyse.Feed(kEsc + "z@\x7f");
  EXPECT_EQ(KeySends(wyse, kKeyF1), kF1Default);
  const auto own = wyse.Session().GetKeyString(kKeyF1, false);
  ASSERT_TRUE(own.has_value()) << "the default is kept as the session's string";
  EXPECT_EQ(std::u16string(*own), u"\x01@\r");
}

// The key sends what the host programmed: a "%" is no key-text notation
// and a NUL does not end it.
TEST(WyseProgrammedKeys, TheKeySendsExactlyWhatTheHostProgrammed) {
  using namespace std::string_literals;
  WyseHarness wyse;
  wyse.Feed(kEsc + "z@50%x1b\0z\x7f"s);
  EXPECT_EQ(KeySends(wyse, kKeyF1), "50%x1b\0z"s);
}

TEST(WyseProgrammedKeys, EveryFormAndTheReadBack) {
  WyseHarness wyse;
  wyse.Feed(kEsc + "z@ab\x7f");
  wyse.Feed(kEsc + "Z~@");
  EXPECT_EQ(wyse.Sent(), "1@ab\x7f");
  // ESC Z 1 with a code only those forms reach (Shift Up Arrow), ended by 0xFF.
  wyse.Feed(kEsc + "Z10up\xff");
  EXPECT_EQ(KeySends(wyse, 82), "up");
  // A default read back; a code that names no key answers nothing.
  const size_t before = wyse.Sent().size();
  wyse.Feed(kEsc + "Z~A" + kEsc + "Z~Q");
  EXPECT_EQ(wyse.Sent().substr(before), "1A\x01" "A\r\x7f");
}

TEST(WyseProgrammedKeys, IgnoredCodeTextIsDroppedUnseen) {
  WyseHarness wyse;
  wyse.Feed(kEsc + "Z0Qxyz\x7f" "after");
  EXPECT_EQ(wyse.DataLine(0), "after");
  EXPECT_EQ(wyse.Sent(), "");
  // An unknown code ends the control: what follows is host data.
  wyse.Feed("\r" + kEsc + "Z0\x01" "shown");
  EXPECT_EQ(wyse.DataLine(0), "shown");
}

TEST(WyseProgrammedKeys, LongDefinitionKeepsItsFirst65Characters) {
  WyseHarness wyse;
  const std::string text(70, 'k');
  wyse.Feed(kEsc + "zA" + text + "\x7fnext");
  EXPECT_EQ(KeySends(wyse, kKeyF1 + 1), std::string(65, 'k'));
  EXPECT_EQ(wyse.DataLine(0), "next");
}

TEST(WyseProgrammedKeys, DefinitionSplitOverThreeDeliveries) {
  WyseHarness wyse;
  wyse.Feed(kEsc + "z");
  wyse.Feed("@he");
  wyse.Feed("llo\x7f");
  EXPECT_EQ(KeySends(wyse, kKeyF1), "hello");
}

TEST(WyseProgrammedKeys, TerminfoProgramFunctionKey) {
  WyseHarness wyse;
  wyse.Feed(Tput("wy60", "pfx", "1", "hello"));
  EXPECT_EQ(KeySends(wyse, kKeyF1), "hello");
}

TEST(WyseProgrammedKeys, FunctionKeySendsAtMost65Characters) {
  WyseHarness wyse;
  const std::u16string text(80, u'z');
  wyse.Session().SetKeyString(kKeyF1, text.data(), static_cast<int32_t>(text.size()));
  EXPECT_EQ(KeySends(wyse, kKeyF1), std::string(65, 'z'));
}

TEST(WyseKeyboard, LockRingsForTypedKeysOnly) {
  WyseHarness wyse;
  wyse.Feed(kEsc + "#");
  EXPECT_TRUE(wyse.Terminal().KeyboardLocked());
  EXPECT_EQ(TypedSends(wyse, u"a"), "");
  EXPECT_EQ(wyse.Bells(), 1);
  EXPECT_EQ(KeySends(wyse, 15), "") << "Up Arrow rings too";
  EXPECT_EQ(wyse.Bells(), 2);
  EXPECT_EQ(KeySends(wyse, kKeyF1), kF1Default) << "function keys still go";
  EXPECT_EQ(KeySends(wyse, kKeyHoldScreen), "");
  EXPECT_EQ(wyse.Kernel().pauses, 1) << "Hold Screen still pauses";
  wyse.Feed(kEsc + "\"");
  EXPECT_FALSE(wyse.Terminal().KeyboardLocked());
  EXPECT_EQ(TypedSends(wyse, u"a"), "a");
  // SI and SO, and a reset unlocks.
  wyse.Feed("\x0f");
  EXPECT_TRUE(wyse.Terminal().KeyboardLocked());
  wyse.Feed("\x0e");
  EXPECT_FALSE(wyse.Terminal().KeyboardLocked());
  wyse.Feed("\x0f");
  wyse.Terminal().Reset(0, 0, 0);
  EXPECT_FALSE(wyse.Terminal().KeyboardLocked());
}

TEST(WyseKeyboard, LocalKeysSendNothing) {
  WyseHarness wyse;
  PcKeyEvent event{};
  for (int32_t key : {112, 113, 132, kKeyPrint, kKeyAuxiliaryPrint}) {
    EXPECT_TRUE(wyse.Terminal().FilterKey(event, key)) << key;
    EXPECT_EQ(KeySends(wyse, key), "") << key;
  }
  // Control Page Down and Up flip pages, from the PC keys.
  wyse.PressPcKey(0x4222);
  EXPECT_EQ(wyse.Terminal().CurrentPage(), 1);
  wyse.PressPcKey(0x0221);
  EXPECT_EQ(wyse.Terminal().CurrentPage(), 0);
  EXPECT_EQ(wyse.Sent(), "");
  // Hold Screen from its PC key.
  wyse.PressPcKey(0x0013);
  EXPECT_EQ(wyse.Kernel().pauses, 1);
}

TEST(WyseKeyboard, ShiftStateAndCapsIndicator) {
  WyseHarness wyse;
  wyse.PressPcKey(0x0010, kNoCharacter, 1);
  EXPECT_TRUE(wyse.Terminal().ShiftDown());
  wyse.PressPcKey(0x0041, u'A', 8);
  EXPECT_FALSE(wyse.Terminal().ShiftDown());
  EXPECT_TRUE(wyse.Terminal().CapsLock());
  wyse.Feed(kEsc + "e'");
  EXPECT_FALSE(wyse.Terminal().CapsLock());
  wyse.Feed(kEsc + "e&");
  EXPECT_TRUE(wyse.Terminal().CapsLock());
}

struct WideCase {
  int32_t inputMode;
  int32_t codePage;
  std::u16string typed;
  std::string sends;
};

TEST(WyseKeyboard, CharactersBeyondTheByteRange) {
  const WideCase cases[] = {
      {TWyseProperties::kInputDbcs, 936, u"\u4E2D", "\xd6\xd0"},
      {TWyseProperties::kInputDbcs, 936, u"\u9AD8", "\xb8\xdf"},
      {TWyseProperties::kInputUtf8, 0, u"\u4E2D", "\xe4\xb8\xad"},
      {TWyseProperties::kInputNormal, 936, u"\u4E2D", ""},
  };
  for (const WideCase& c : cases) {
    WyseHarness wyse;
    wyse.Terminal().InputMode = c.inputMode;
    wyse.Terminal().CodePage = c.codePage;
    EXPECT_EQ(TypedSends(wyse, u"x" + c.typed + u"y"), "x" + c.sends + "y") << c.inputMode;
  }
}

TEST(WyseLocalBuffering, HostHoldsTypedLines) {
  WyseHarness wyse;
  wyse.Terminal().LocalEchoControl = true;
  wyse.Feed("\x04");
  EXPECT_TRUE(wyse.Terminal().LocalEchoActive());
  // Before the first Enter: sent and shown.
  EXPECT_EQ(TypedSends(wyse, u"ls"), "ls");
  wyse.Feed("");
  EXPECT_EQ(wyse.DataLine(0), "ls");
  EXPECT_EQ(KeySends(wyse, 80), "\r");
  wyse.Feed("");
  EXPECT_TRUE(wyse.Terminal().LocalBuffering());
  EXPECT_EQ(wyse.PageCursor(), std::make_pair(0, 0)) << "the line end shows at once";
  // While buffering: sent, not shown.
  EXPECT_EQ(TypedSends(wyse, u"pwd"), "pwd");
  EXPECT_EQ(KeySends(wyse, 80), "\r");
  EXPECT_EQ(TypedSends(wyse, u"date"), "date");
  EXPECT_EQ(KeySends(wyse, 80), "\r");
  wyse.Feed("");
  EXPECT_EQ(wyse.DataLine(0), "ls");
  EXPECT_EQ(wyse.Terminal().BufferedKeyCount(), 9u);
  const std::string sent = wyse.Sent();
  EXPECT_EQ(sent, "ls\rpwd\rdate\r");
  // ETX shows the first held line and its CR; nothing goes out again.
  wyse.Feed("\x03");
  wyse.Feed("");
  EXPECT_EQ(wyse.DataLine(0), "pwd");
  EXPECT_EQ(wyse.PageCursor(), std::make_pair(0, 0));
  EXPECT_EQ(wyse.Terminal().BufferedKeyCount(), 5u);
  wyse.Feed("\x03");
  wyse.Feed("");
  EXPECT_EQ(wyse.DataLine(0), "date");
  EXPECT_EQ(wyse.Terminal().BufferedKeyCount(), 0u);
  EXPECT_EQ(wyse.Sent(), sent);
  // ENQ ends the mode: typed text is sent only again.
  wyse.Feed("\x05");
  EXPECT_FALSE(wyse.Terminal().LocalEchoActive());
  EXPECT_EQ(TypedSends(wyse, u"z"), "z");
  wyse.Feed("");
  EXPECT_EQ(wyse.DataLine(0), "date");
}

TEST(WyseLocalBuffering, EnqReplaysEverythingHeld) {
  WyseHarness wyse;
  wyse.Terminal().LocalEchoControl = true;
  wyse.Feed("\x04");
  wyse.PressKey(80);
  // More keys than one block of the buffer holds: none is dropped.
  const std::u16string many(300, u'q');
  wyse.Type(many);
  EXPECT_EQ(wyse.Terminal().BufferedKeyCount(), 300u);
  wyse.Feed("\x05");
  wyse.Feed("");
  EXPECT_EQ(wyse.Terminal().BufferedKeyCount(), 0u);
  EXPECT_EQ(wyse.DataLine(0), std::string(80, 'q'));
  EXPECT_EQ(wyse.Sent(), "\r" + std::string(300, 'q'));
}

TEST(WyseLocalBuffering, WithoutTheSettingTheControlsDoNothing) {
  WyseHarness wyse;
  wyse.Feed("\x04");
  EXPECT_FALSE(wyse.Terminal().LocalEchoActive());
  EXPECT_EQ(TypedSends(wyse, u"ls"), "ls");
  wyse.PressKey(80);
  wyse.Feed("\x03\x05");
  EXPECT_EQ(wyse.DataLine(0), "");
  EXPECT_EQ(wyse.Sent(), "ls\r");
}

}  // namespace
}  // namespace ql::wyse::test
