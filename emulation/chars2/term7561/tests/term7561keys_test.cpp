// The keyboard: the key tables, Send Single Char, Clear Type-Ahead, and the
// keys that move the cursor and the SOM, clear the screen and force a
// transmission.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "api/kernelmessages.h"
#include "emulbase/printerjob.h"
#include "framework/kernelerrors.h"
#include "term7561/term7561keys.h"
#include "term7561harness.h"

namespace ql::term7561::test {
namespace {

// Modifier bits, ORed onto the PC key code for a key map lookup: Ctrl+H is 0x48 | 0x200 = 0x248.
constexpr uint16_t kCtrl = 0x200;
constexpr uint16_t kExtended = 0x4000;

// The tables end in a terminator, id -1 for names and descriptions and PC key 0 for the map, hence
// the + 1 in the sizes. The set drops duplicates, so it reaches kKeyCount only if no id occurs
// twice.
TEST(Term7561Keys, TheTablesHoldEachKeyOnceInTheirOrder) {
  const auto names = KeyNames();
  ASSERT_EQ(names.size(), kKeyCount + 1);
  EXPECT_EQ(names[0].id, kKeyAfterLastNonSpace);
  EXPECT_EQ(std::u16string(names[15].name), u" Left");
  EXPECT_EQ(std::u16string(names[16].name), u" Right");
  EXPECT_EQ(names[kKeyCount - 1].id, kKeyCursorUp);
  EXPECT_EQ(names[kKeyCount].id, -1);
  std::set<int32_t> ids;
  for (size_t i = 0; i < kKeyCount; ++i) ids.insert(names[i].id);
  EXPECT_EQ(ids.size(), kKeyCount);
  const auto descriptions = KeyDescriptions();
  ASSERT_EQ(descriptions.size(), kKeyCount + 1);
  // Runs through <= so that the terminators are compared too.
  for (size_t i = 0; i <= kKeyCount; ++i) EXPECT_EQ(descriptions[i].id, names[i].id);
  const auto map = KeyMap();
  ASSERT_EQ(map.size(), kKeyMapPairs + 1);
  EXPECT_EQ(map[kKeyMapPairs].pcKey, 0);
  for (size_t i = 0; i < kKeyMapPairs; ++i) EXPECT_TRUE(ids.count(map[i].emulationKey)) << map[i].pcKey;
}

TEST(Term7561Keys, ThePcKeysChooseTheirEmulationKeys) {
  struct Case {
    uint16_t pcKey;
    int16_t key;
  };
  Term7561Harness t;
  for (const Case& c : {Case{0x0D, kKeySend}, Case{0x0D | kExtended, kKeySend}, Case{'H' | kCtrl, kKeyBackspace},
                        Case{0x0D | kCtrl, kKeyForceSend}, Case{0x1B, kKeySendSingleChar},
                        Case{0x24 | kExtended, kKeyMoveToSom}, Case{0x2E | 0x400 | kExtended, kKeyClearLine}})
    EXPECT_EQ(t.Session().KeyMap().Lookup(c.pcKey), c.key) << c.pcKey;
}

// The pending state has to outlast Shift, which is pressed before the character it modifies. The X
// then leaves between ESC and CR, and the transmission locks the keyboard as a normal send does.
TEST(Term7561Keys, SendSingleCharFramesThePrintableKeyThatFollows) {
  Term7561Harness t;
  t.PressKey(kKeySendSingleChar);
  EXPECT_TRUE(t.Terminal().SingleCharPending());
  t.PressPcKey(0x10);  // Shift
  EXPECT_TRUE(t.Terminal().SingleCharPending()) << "a Shift key leaves it pending";
  t.Type(u"X");
  EXPECT_EQ(t.Sent(), "\x1bX\r");
  EXPECT_FALSE(t.Terminal().SingleCharPending());
  EXPECT_EQ(t.Line(0), "") << "the character goes to the host only";
  EXPECT_TRUE(t.Terminal().KeyboardLocked());
  EXPECT_EQ(t.Terminal().State(), TerminalState::kReceive);
}

TEST(Term7561Keys, SendSingleCharThenAKeyWithoutACharacterSendsNothing) {
  Term7561Harness t;
  // With the lock off, the a typed at the end shows on its own that F1 ended the pending state: it
  // lands on the screen instead of being framed for the host.
  ASSERT_EQ(t.SetFlag(u"EnableKeyboardLock", false), TE_OK);
  t.PressKey(kKeySendSingleChar);
  t.PressPcKey(0x70);  // F1, no character
  EXPECT_EQ(t.Sent(), "");
  EXPECT_FALSE(t.Terminal().SingleCharPending());
  t.Type(u"a");
  EXPECT_EQ(t.Line(0), "a");
}

TEST(Term7561Keys, TheSessionsSingleCharTextsReplaceEscAndCr) {
  Term7561Harness t;
  ASSERT_EQ(t.SetText(u"SingCharStartStr", u"<"), TE_OK);
  ASSERT_EQ(t.SetText(u"SingCharEndStr", u">"), TE_OK);
  ASSERT_EQ(t.SetFlag(u"UseSessionSingCharStrs", true), TE_OK);
  t.PressKey(kKeySendSingleChar);
  t.Type(u"7");
  EXPECT_EQ(t.Sent(), "<7>");
}

TEST(Term7561Keys, ClearTypeAheadOpensALockedKeyboard) {
  Term7561Harness t;
  // ESC 1 with ETX locks the keyboard. The literal is split because a hex escape takes every hex
  // digit that follows, so an unsplit 1 would become part of the escape; the same holds for the
  // other split literals here.
  t.Feed("\x1b" "1\x03");
  ASSERT_TRUE(t.Terminal().KeyboardLocked());
  // The type-ahead buffer has size 0 by default, so a key on the locked keyboard rings and is lost
  // instead of waiting.
  t.PressKey(kKeyCursorRight);
  EXPECT_EQ(t.Bells(), 1);
  EXPECT_EQ(t.Cursor(), std::make_pair(0, 0));
  t.PressKey(kKeyClearTypeAhead);
  EXPECT_FALSE(t.Terminal().KeyboardLocked());
  EXPECT_EQ(t.Terminal().State(), TerminalState::kType);
}

// The screen has 25 rows of 80 columns. Left from 0,0 wraps to the last cell, 24,79, while Up from
// row 0 goes to row 24 and keeps its column. Nothing is sent, as these moves stay local.
TEST(Term7561Keys, TheCursorKeysWrapAndTheRowKeysGoToItsEnds) {
  Term7561Harness t;
  t.PressKey(kKeyCursorLeft);
  EXPECT_EQ(t.Cursor(), std::make_pair(24, 79));
  t.PressKey(kKeyCursorRight);
  EXPECT_EQ(t.Cursor(), std::make_pair(0, 0));
  t.PressKey(kKeyCursorUp);
  EXPECT_EQ(t.Cursor(), std::make_pair(24, 0));
  t.PressKey(kKeyCursorDown);
  EXPECT_EQ(t.Cursor(), std::make_pair(0, 0));
  t.Feed(At(7, 30));
  t.PressKey(kKeyRowEnd);
  EXPECT_EQ(t.Cursor(), std::make_pair(7, 79));
  t.PressKey(kKeyRowStart);
  EXPECT_EQ(t.Cursor(), std::make_pair(7, 0));
  t.Feed(At(7, 30));
  t.PressKey(kKeyNextLine);
  EXPECT_EQ(t.Cursor(), std::make_pair(8, 0));
  EXPECT_EQ(t.Sent(), "");
}

TEST(Term7561Keys, MoveSomFollowsTheCursorUnlessTheSomIsFixed) {
  Term7561Harness t;
  t.Feed(At(4, 4));
  t.PressKey(kKeyMoveSom);
  EXPECT_EQ(t.Terminal().Som(), (ScreenPosition{4, 4}));
  EXPECT_EQ(t.Attr(4, 4).flags, kCellMessageStart);
  // After ESC C A the key leaves the SOM at 4,4 although the cursor stands at 9,9. Move To SOM
  // still works and brings the cursor back to it.
  t.Feed("\x1b" "CA" + At(9, 9));
  t.PressKey(kKeyMoveSom);
  EXPECT_EQ(t.Terminal().Som(), (ScreenPosition{4, 4})) << "the SOM-fixed mode";
  t.PressKey(kKeyMoveToSom);
  EXPECT_EQ(t.Cursor(), std::make_pair(4, 4));
}

// The same key is pressed before and after ESC C D, so only the mode can account for the
// transmission. The message carries the field's DC4 code, its text and the closing CR.
TEST(Term7561Keys, ForceSendTransmitsOnlyInTheForcedSendMode) {
  Term7561Harness t;
  t.Feed("\x14" "abc");
  t.PressKey(kKeyForceSend);
  EXPECT_EQ(t.Sent(), "");
  t.Feed("\x1b" "CD");
  t.PressKey(kKeyForceSend);
  EXPECT_EQ(t.Sent(), "\x14" "abc\r");
}

TEST(Term7561Keys, ClearScreenClearsTheFormAndTheModes) {
  Term7561Harness t;
  t.Feed("\x1b" "CW\x11" "Label\x13" "x");
  t.PressKey(kKeyClearScreen);
  EXPECT_EQ(t.Line(0), "");
  EXPECT_EQ(t.Terminal().Fields().Count(), 0);
  EXPECT_FALSE(t.Terminal().Modes().messageLine);
  // Clearing has to empty the module's list and the display's alike; a field left in one of them
  // would show up here.
  EXPECT_EQ(t.FormMismatch(), "");
}

TEST(Term7561Keys, PrintAllPrintsTheScreenButItsLastCell) {
  Term7561Harness t;
  t.Feed("top" + At(24, 0) + "bottom" + At(24, 79) + "Z");
  t.PressKey(kKeyPrintAll);
  ASSERT_EQ(t.Kernel().printOpens.size(), 1u);
  EXPECT_EQ(t.Kernel().printCloses, 1);
  const std::string printed = t.Printed();
  const std::string row = std::string(80, ' ') + "\r\n";
  // 24 full rows of 80 characters plus CR LF make 24 * 82 = 1968 characters. The last row adds 79
  // and has no line end, 2047 in all, so "bottom" begins 79 characters before the end.
  EXPECT_EQ(printed.size(), 24 * row.size() + 79);
  EXPECT_EQ(printed.substr(0, 5), "top  ");
  EXPECT_EQ(printed.substr(80, 2), "\r\n");
  EXPECT_EQ(printed.substr(printed.size() - 79, 6), "bottom");
  EXPECT_EQ(printed.find('Z'), std::string::npos) << "the bottom-right cell is left out";
}

// An empty range still opens and closes a job. After "abc" the cursor is at 0,3 and the SOM at
// 0,0; the cursor's own cell is not part of the range.
TEST(Term7561Keys, PrintSomToCursorWithBothTogetherPrintsNothing) {
  Term7561Harness t;
  t.PressKey(kKeyPrintSomToCursor);
  EXPECT_EQ(t.Kernel().printOpens.size(), 1u);
  EXPECT_EQ(t.Kernel().printCloses, 1);
  EXPECT_EQ(t.Printed(), "");
  t.Feed("abc");
  t.PressKey(kKeyPrintSomToCursor);
  EXPECT_EQ(t.Printed(), "abc");
}

// A job that was not opened must not be closed. The later print yields just "abc", so nothing of
// the refused one is carried over.
TEST(Term7561Keys, ARefusedPrinterPrintsNothingAndClosesNothing) {
  Term7561Harness t;
  t.Kernel().printerRefuses = true;
  t.Feed("abc");
  t.PressKey(kKeyPrintAll);
  EXPECT_EQ(t.Printed(), "");
  EXPECT_EQ(t.Kernel().printCloses, 0);
  t.Kernel().printerRefuses = false;
  t.PressKey(kKeyPrintSomToCursor);
  EXPECT_EQ(t.Printed(), "abc") << "the count came back";
}

// Returns the newest type-ahead text, or an empty one if none was shown. Other status texts can
// arrive under the same message id, so the "TA:" prefix picks out the right ones.
std::u16string LastTypeAheadText(const Term7561Harness& t) {
  std::u16string text;
  for (const auto& [argument, record] : t.MessagesWith(kKernelMsgStatusFieldText)) {
    const std::u16string shown = reinterpret_cast<const char16_t*>(record);
    if (shown.rfind(u"TA:", 0) == 0) text = shown;
  }
  return text;
}

TEST(Term7561TypeAhead, KeysWaitWhileLockedAndReplayUpToTheSend) {
  Term7561Harness t;
  ASSERT_EQ(t.SetInteger(u"TypeAheadBufferSize", 3), TE_OK);
  const auto registered = t.MessagesWith(kKernelMsgRegisterStatusField);
  ASSERT_EQ(registered.size(), 2u);
  EXPECT_EQ(registered[1].first, 70u);
  EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(registered[1].second)), u"ICL_TA");
  // DC4 puts a field delimiter at 0,0, the cursor moves behind it to 0,1, and the keyboard is
  // locked before any key is typed.
  t.Feed("\x14" + At(0, 1) + "\x1b" "1\x03");
  ASSERT_TRUE(t.Terminal().KeyboardLocked());
  t.Type(u"a");
  t.PressPcKey(0x10);  // Shift alone is never kept
  t.Type(u"b");
  t.PressKey(kKeySend);
  t.Type(u"c");
  EXPECT_EQ(t.Bells(), 1) << "the buffer was full for the c";
  EXPECT_EQ(LastTypeAheadText(t), u"TA:  3/ 2");
  EXPECT_EQ(t.Line(0), "[");
  // ETX alone opens the keyboard and starts the replay: a and b go into the field, then Send
  // transmits it. The c was refused at the full buffer and does not appear.
  t.Feed("\x03");
  EXPECT_EQ(t.Line(0), "[ab");
  EXPECT_EQ(t.Sent(), "\x14" "ab\r") << "the replayed Send transmitted";
  EXPECT_TRUE(t.Terminal().KeyboardLocked()) << "and locked the keyboard again";
  EXPECT_EQ(LastTypeAheadText(t), u"TA:  0/ 0");
}

TEST(Term7561TypeAhead, APrintOpensItsJobFlaggedOnlyWhenReplayed) {
  // Each key gets a fresh harness, so the counts start at zero. The direct print opens its job
  // with flag 0, the replayed one with flag 1.
  for (const int16_t key : {kKeyPrintAll, kKeyPrintSomToCursor}) {
    SCOPED_TRACE(key);
    Term7561Harness t;
    ASSERT_EQ(t.SetInteger(u"TypeAheadBufferSize", 4), TE_OK);
    t.Feed("abc");
    t.PressKey(key);
    t.Feed("\x1b" "1\x03");
    t.PressKey(key);
    EXPECT_EQ(t.Kernel().printOpens.size(), 1u) << "the locked keyboard kept the second print";
    t.Feed("\x03");
    EXPECT_EQ(t.Kernel().printOpens, (std::vector<int32_t>{PrinterJob::kLines, PrinterJob::kLines}));
    EXPECT_EQ(t.Kernel().printOpenFlags, (std::vector<uint64_t>{0, 1}));
    EXPECT_EQ(t.Kernel().printCloses, 2);
  }
}

TEST(Term7561TypeAhead, SendSingleCharReplaysWithItsCharacter) {
  Term7561Harness t;
  ASSERT_EQ(t.SetInteger(u"TypeAheadBufferSize", 5), TE_OK);
  t.Feed("\x1b" "1\x03");
  t.PressKey(kKeySendSingleChar);
  // Three keys wait: Send Single Char, Y and z. Replaying the first makes the Y its character, and
  // sending that ends the replay before the z.
  t.Type(u"Yz");
  t.Feed("\x03");
  EXPECT_EQ(t.Sent(), "\x1bY\r");
  EXPECT_EQ(t.Line(0), "") << "the z waits: the replay stopped after the character";
}

// Clear Type-Ahead acts at once on a locked keyboard instead of joining the buffer. The final ETX
// would replay a and b if they were still held.
TEST(Term7561TypeAhead, ClearTypeAheadEmptiesTheBufferAndOpensTheKeyboard) {
  Term7561Harness t;
  ASSERT_EQ(t.SetInteger(u"TypeAheadBufferSize", 4), TE_OK);
  t.Feed("\x1b" "1\x03");
  t.Type(u"ab");
  EXPECT_EQ(LastTypeAheadText(t), u"TA:  2/ 1");
  t.PressKey(kKeyClearTypeAhead);
  EXPECT_FALSE(t.Terminal().KeyboardLocked());
  EXPECT_EQ(t.Terminal().State(), TerminalState::kType);
  EXPECT_EQ(LastTypeAheadText(t), u"TA:  0/ 0");
  t.Feed("\x03");
  EXPECT_EQ(t.Line(0), "") << "nothing left to replay";
}

}  // namespace
}  // namespace ql::term7561::test
