// The keyboard where the scripts cannot reach: the default key map, every
// function key's code, the settings the keys follow, where typed characters
// go in half duplex and to the kernel's inline editor, and a full input
// queue.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "api/commsmessages.h"
#include "api/kernelmessages.h"
#include "api/records.h"
#include "emulbase/emulsession.h"
#include "framework/kernelerrors.h"
#include "tandem653/tandem653tables.h"
#include "tandem653harness.h"

namespace ql::tandem::test {
namespace {

// Looks up PC key codes in the session's map. The high byte tells apart keys that share a low
// byte: 0x0070 is F1, 0x0470 is F1 + 10 and 0x0370 is Shift F1 + 10. A code without an entry, such
// as 0x0041, must come back as 0.
TEST(TandemKeyMap, ThePcKeysChooseTheirEmulationKeys) {
  const struct {
    uint16_t pcKey;
    int16_t key;
  } cases[] = {
      {0x000D, kKeyReturn},        {0x010D, kKeyShiftReturn},    {0x4024, kKeyHome},
      {0x0025, kKeyLeft},          {0x4025, kKeyLeft},           {0x0430, kKeySetTab},
      {0x4121, kKeyShiftPrevPage}, {0x4421, kKeyShiftPrevPage},  {0x002D, kKeyCharInsert},
      {0x402D, kKeyCharInsert},    {0x422D, kKeyLineInsertDelete}, {0x0350, kKeyPrint},
      {0x0352, kKeyProgramReset},  {0x0070, kKeyF1},             {0x0470, kKeyF1 + 10},
      {0x0275, kKeyF16},           {0x0370, kKeyShiftF1 + 10},   {0x0375, kKeyShiftF16},
      {0x4224, kKeyControlHome},   {0x0041, 0},
  };
  Tandem653Harness t;
  for (const auto& c : cases) EXPECT_EQ(t.Session().KeyMap().Lookup(c.pcKey), c.key) << std::hex << c.pcKey;
  size_t pairs = 0;
  // The table has no length of its own: a pair whose pcKey is 0 ends it, so no real entry may use
  // that code.
  for (const KeyPair* pair = KeyMap(); pair->pcKey != 0; ++pair) {
    ++pairs;
    EXPECT_NE(pair->emulationKey, kKeyControlInsert) << "Control Insert has no default key";
  }
  // Pins the size of the default table; adding or removing a pair means changing this number too.
  EXPECT_EQ(pairs, 83u);
}

// Each key that sends a function-key message, with its code.
TEST(TandemFunctionKeys, EachKeyCarriesItsCode) {
  // Return and Shift Return are left out because they send only while ReturnFnKey is set, which
  // the next test covers.
  for (const EmulationKey& key : EmulationKeys()) {
    if (key.functionCode == kNoFunctionCode || key.id == kKeyReturn || key.id == kKeyShiftReturn) continue;
    SCOPED_TRACE(::testing::Message() << "key " << key.id);
    Tandem653Harness t;
    // Switches to block mode, then ESC W enters the protect submode. The literal is split after
    // \x01 because a hex escape takes in all the hex digits that follow, and B is one.
    t.Feed("\x01" "B\x03Z\x1bW");
    // Sent() keeps growing and already holds the ENQ CR of the terminal's start, so the comparison
    // begins at this mark.
    const size_t before = t.Sent().size();
    t.PressKey(key.id);
    std::string expected = "\x01";
    // A code of 0 drops the position along with the code, leaving SOH CR ETX NUL. Otherwise "!" is
    // page 1 and the two blanks are row 0 and column 0, each counted from 32.
    if (key.functionCode != 0) expected += std::string(1, static_cast<char>(key.functionCode)) + "!  ";
    expected += std::string("\r\x03") + '\0';
    EXPECT_EQ(t.Sent().substr(before), expected);
    EXPECT_TRUE(t.Terminal().keyboardLocked);
  }
}

TEST(TandemFunctionKeys, ReturnSendsWithReturnFnKeyAndNoCRonSendKeyDropsTheCR) {
  const struct {
    const char* name;
    bool returnFnKey;
    bool noCR;
    int32_t key;
    const char* sent;
  } cases[] = {
      {"Return sends", true, false, kKeyReturn, "\x01V!  \r\x03"},
      {"Shift Return sends", true, false, kKeyShiftReturn, "\x01v!  \r\x03"},
      {"Return edits", false, false, kKeyReturn, ""},
      {"F1 without CR", false, true, kKeyF1, "\x01@!  \x03"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Tandem653Harness t;
    t.Feed("\x01" "B\x03Z");
    // Both settings are read when the key is pressed: no ApplyConfiguration is needed, unlike
    // HalfDuplex below.
    t.Terminal().ReturnFnKey = c.returnFnKey;
    t.Terminal().NoCRonSendKey = c.noCR;
    const size_t before = t.Sent().size();
    t.PressKey(c.key);
    const std::string sent = t.Sent().substr(before);
    // The table's C strings stop before the frame's closing NUL, so it is added here, but not
    // where nothing may be sent.
    EXPECT_EQ(sent, *c.sent ? std::string(c.sent) + '\0' : std::string());
  }
}

TEST(TandemTyping, HalfDuplexEchoesTheKeysCharactersAndSendsThem) {
  Tandem653Harness t;
  t.Terminal().HalfDuplex = true;
  // HalfDuplex is only the setting; the typing follows halfDuplexActive, which changes when the
  // configuration is applied.
  t.Terminal().ApplyConfiguration();
  ASSERT_TRUE(t.Terminal().halfDuplexActive);
  t.PressPcKey(0x41, u'A');
  t.PressKey(kKeyReturn);
  // An empty feed brings no host data but lets the session take the queued echo, so the page can
  // be checked.
  t.Feed("");
  EXPECT_EQ(t.Sent(), "\x05\rA\r");
  EXPECT_EQ(t.Shown(0), "A");
  // The echoed A moved the cursor to column 1; the echoed CR takes it back to column 0 without
  // going down a row.
  EXPECT_EQ(t.Cursor(), std::make_pair(0, 0)) << "the echoed CR";
  // Text typed by a host program is sent without an echo.
  t.Type(u"bc");
  t.Feed("");
  EXPECT_EQ(t.Sent(), "\x05\rA\rbc");
  EXPECT_EQ(t.Shown(0), "A");
}

// A character typed on the keyboard (key tag 5) in conversational mode.
void TypeOnKeyboard(Tandem653Harness& t, char16_t c) {
  // The key code stays 0x41 whatever the character, so only c and the tag decide where it goes.
  t.Session().KeybPress(PcKeyEvent{0x41, c, 0, ql::kKeyPressed, 0}, kKeyTagKeyboard);
}

TEST(TandemInlineEditor, TypedCharactersGoToTheEditorOnlyWhenTheKernelOpensIt) {
  const struct {
    const char* name;
    // Unset, no request is recorded and the character is sent. TE_FAIL records one request, yet
    // the character must still reach the host.
    std::optional<int32_t> promptAnswer;
    // Unset, comms gives no answer on local echo and the editor is asked to hide the text; an
    // answer of 0 leaves the password flag off.
    std::optional<int32_t> localEchoAnswer;
    bool screenColours;
    bool fromKeyboard;
    char16_t character;
    const char* sent;
    size_t requests;
    int32_t flags;
  } cases[] = {
      {"no terminal window: sent", std::nullopt, std::nullopt, false, true, u'a', "a", 0, 0},
      {"refused: sent", TE_FAIL, std::nullopt, false, true, u'a', "a", 1, kPromptEditPassword},
      {"opened, comms without an answer: a password box", TE_OK, std::nullopt, false, true, u'a', "", 1,
       kPromptEditPassword},
      {"opened, no local echo", TE_OK, 0, false, true, u'a', "", 1, 0},
      {"opened, the screen's colours", TE_OK, 0, true, true, u'a', "", 1, kPromptEditScreenColours},
      {"a control character is sent", TE_OK, 0, false, true, u'\x01', "\x01", 0, 0},
      {"not from the keyboard: sent", TE_OK, 0, false, false, u'a', "a", 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Tandem653Harness t;
    t.Kernel().promptEditAnswer = c.promptAnswer;
    if (c.localEchoAnswer) t.Kernel().commsAnswers[kCmMsgLocalEcho] = *c.localEchoAnswer;
    t.Terminal().EnableInlineEditor = true;
    t.Terminal().EmColoursInEditor = c.screenColours;
    // Places the cursor with row and column counted from 32: 0x25 is row 5 and 0x2a is column 10,
    // where the editor must open.
    t.Feed("\x13\x25\x2a");
    const size_t before = t.Sent().size();
    if (c.fromKeyboard)
      TypeOnKeyboard(t, c.character);
    else
      t.PressPcKey(0x41, c.character);
    EXPECT_EQ(t.Sent().substr(before), c.sent);
    // Has to be an ASSERT: front() below needs a request to be there.
    ASSERT_EQ(t.Kernel().promptEditRequests.size(), c.requests);
    if (c.requests == 0) continue;
    const PromptEditRequest& request = t.Kernel().promptEditRequests.front();
    EXPECT_EQ(request.size, 32);
    EXPECT_EQ(request.action, kPromptEditOpen);
    EXPECT_EQ(request.flags, c.flags);
    EXPECT_EQ(request.mode, kPromptEditFunctionKeysEnd);
    EXPECT_EQ(request.row, 5);
    EXPECT_EQ(request.firstColumn, 10);
    EXPECT_EQ(request.lastColumn, 79);
    // The character that opened the editor travels in the request; otherwise it would be lost, as
    // nothing is sent for it.
    EXPECT_EQ(request.firstCharacter, c.character);
    bool askedEcho = false;
    // Other comms messages may come before or after, so the whole list is searched. The refused
    // case must have asked as well.
    for (const auto& [id, argument] : t.Kernel().commsMessages) askedEcho |= id == kCmMsgLocalEcho;
    EXPECT_TRUE(askedEcho);
  }
}

TEST(TandemTyping, InBlockModeAFullInputQueueRingsAndThePageTakesWhatWasQueued) {
  Tandem653Harness t;
  t.Feed("\x01" "B\x03Z");
  // One character more than the queue can hold: the last is refused with a single bell and the
  // others stay queued.
  const std::u16string text(EmulSession::kInputQueueUnits, u'x');
  t.Type(text);
  EXPECT_EQ(t.Bells(), 1) << "one unit of the queue stays free";
  t.Feed("");
  EXPECT_EQ(t.Shown(0), std::string(80, 'x'));
  // Just the ENQ CR of the start: typing in block mode changes the page and sends nothing.
  EXPECT_EQ(t.Sent(), "\x05\r");
}

TEST(TandemTyping, LocalInputGoesToThePageShownAndHostTextToThePageWritten) {
  Tandem653Harness t({.window = true});
  // The quote is 34, so page 2 counted from 32. ESC : moves the host's writing there while page 1
  // stays on the screen.
  t.Feed("\x01" "B\x03Z\x1b:\"");
  ASSERT_FALSE(t.Terminal().displaySelected);
  t.Type(u"typed");
  t.Feed("HOST");
  EXPECT_EQ(t.Shown(0), "typed");
  EXPECT_EQ(t.Store().CurrentWindowIndex(), t.Terminal().spareWindow);
  t.PressKey(kKeyRight);
  // Five typed characters and one step right give column 6; the host's four characters on page 2
  // have not moved this cursor.
  EXPECT_EQ(t.Cursor(), std::make_pair(0, 6));
  // ESC ; brings page 2 to the screen, and with it the text the host wrote unseen.
  t.Feed("\x1b;\"");
  EXPECT_EQ(t.Shown(0), "HOST");
}

// Program Reset in the protect submode: the configuration takes the
// terminal back to conversational mode, where no field refuses what is
// typed.
TEST(TandemTyping, BackInConversationalModeTheFieldsNoLongerCheckTheKeys) {
  Tandem653Harness t({.window = true});
  t.Feed("\x01" "B\x03Z\x1bW");
  t.PressKey(kKeyProgramReset);
  // Program Reset rings once itself, so the last check expects the count to stay at 1 rather than
  // 0.
  EXPECT_EQ(t.Bells(), 1);
  t.Terminal().ApplyConfiguration();
  ASSERT_FALSE(t.Terminal().InBlockMode());
  EXPECT_FALSE(t.Terminal().protectSubmode);
  t.Type(u"abc");
  // The characters go straight to the host again, and the change of mode through the configuration
  // has added no second ENQ.
  EXPECT_EQ(t.Sent(), "\x05\rabc");
  EXPECT_EQ(t.Bells(), 1);
}

}  // namespace
}  // namespace ql::tandem::test
