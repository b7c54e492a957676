// The P12 keyboard: the strings each mode's keys send, the key filter, the
// host's MCDP definitions (kept as the bytes it sent) and the MF40 load.
#include <gtest/gtest.h>

#include <string>

#include "termp12harness.h"

namespace ql::termp12::test {
namespace {

// Gives only what this one press added. Sent() keeps growing over a session, so the length before
// the press marks where the new bytes start; without it, earlier keys and replies would be
// compared too.
std::string Pressed(TermP12Harness& p12, int32_t key) {
  const size_t before = p12.Sent().size();
  p12.PressKey(key);
  return p12.Sent().substr(before);
}

struct KeyCase {
  const char* name;
  int32_t mode;
  int32_t key;
  std::string sent;
};

class P12Keys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(P12Keys, SendTheirModesStrings) {
  TermP12Harness p12;
  p12.Mode(GetParam().mode);
  EXPECT_EQ(Pressed(p12, GetParam().key), GetParam().sent);
}

// MCDP function keys send a two-digit number between 0x02 and a carriage return: plain keys count
// from 01, Shift from 21 and Control from 41, so Shift F18 is 21 + 17 = 38 and Control F13 is 41 +
// 12 = 53, the last one sent. In ANSI the final character tells the groups apart: ~ plain, }
// Shift, { Control. The literals are split after \x02 because a hex escape would otherwise swallow
// the digits that follow it.
INSTANTIATE_TEST_SUITE_P(
    Cases, P12Keys,
    ::testing::Values(KeyCase{"McdpF1", TermP12::kMcdp, kKeyF1, "\x02" "01\r"},
                      KeyCase{"McdpShiftF18", TermP12::kMcdp, kKeyShiftF1 + 17, "\x02" "38\r"},
                      KeyCase{"McdpControlF13", TermP12::kMcdp, kKeyControlF1 + 12, "\x02" "53\r"},
                      KeyCase{"McdpControlF14SendsNothing", TermP12::kMcdp, kKeyControlF1 + 13, ""},
                      KeyCase{"McdpUp", TermP12::kMcdp, kKeyUpArrow, "\x1a"},
                      KeyCase{"McdpLeft", TermP12::kMcdp, kKeyLeftArrow, "\x15"},
                      KeyCase{"AnsiF1", TermP12::kAnsi, kKeyF1, "\x1b[11~"},
                      KeyCase{"AnsiF18", TermP12::kAnsi, kKeyF1 + 17, "\x1b[32~"},
                      KeyCase{"AnsiShiftF6", TermP12::kAnsi, kKeyShiftF1 + 5, "\x1b[17}"},
                      KeyCase{"AnsiControlF14", TermP12::kAnsi, kKeyControlF1 + 13, "\x1b[26{"},
                      KeyCase{"AnsiHome", TermP12::kAnsi, kKeyHome, "\x1b[H"},
                      KeyCase{"AnsiDown", TermP12::kAnsi, kKeyDownArrow, "\x1b[B"},
                      KeyCase{"SharedBackTab", TermP12::kAnsi, kKeyBackTab, "\x19"},
                      KeyCase{"SharedScreenLeft", TermP12::kMcdp, kKeyScreenLeft, "\x1b[%t"},
                      KeyCase{"SharedClear", TermP12::kMf40, kKeyClear, "\x0c"},
                      KeyCase{"HelpSendsNothing", TermP12::kMcdp, kKeyHelp, ""}),
    [](const auto& info) { return std::string(info.param.name); });

struct DefinitionCase {
  const char* name;
  std::string stream;
  int32_t key;
  // Holds its own length, so an expected string can carry a NUL in the middle; such a case must
  // pass the length, as a bare literal would end at the NUL.
  std::u16string string;
};

class P12Definitions : public ::testing::TestWithParam<DefinitionCase> {};

TEST_P(P12Definitions, BecomeTheKeysString) {
  TermP12Harness p12;
  p12.Feed(GetParam().stream);
  EXPECT_EQ(p12.KeyString(GetParam().key, false), GetParam().string);
}

// The number after ESC P picks the key by the numbering F1 sends in MCDP, so 21 is Shift F1. 0x0B
// takes the next two characters as hex: 41 becomes A, while the lower-case 4f is used up and
// stores nothing. The buffer holds 32 characters: after 31, an ESC pair needs two places and finds
// one, so both are dropped, but a 33rd plain character empties the key. An empty string is still a
// definition; "(none)" is what a key without one reads as.
INSTANTIATE_TEST_SUITE_P(
    Cases, P12Definitions,
    ::testing::Values(
        DefinitionCase{"Plain", "\x1bP1%pABC\x1b\\", kKeyF1, u"ABC"},
        DefinitionCase{"EndedByTheEightBitTerminator", "\x1bP2%pxy\x9c", kKeyF1 + 1, u"xy"},
        DefinitionCase{"HexPair", "\x1bP21%px\x0b" "41\x1b\\", kKeyShiftF1, u"xA"},
        // A hex pair may give "%" or NUL: both stay, as the host sent them.
        DefinitionCase{"HexPercentAndNul", "\x1bP3%p\x0b" "25a\x0b" "00b\x1b\\", kKeyF1 + 2,
                       std::u16string(u"%a\0b", 4)},
        DefinitionCase{"LowerCaseHexStoresNothing", "\x1bP3%pa\x0b" "4fb\x1b\\", kKeyF1 + 2, u"ab"},
        DefinitionCase{"EscapePair", "\x1bP1%px\x1b[A\x1b\\", kKeyF1, u"x\x1b[A"},
        // The pair that no longer fits is dropped; the definition goes on.
        DefinitionCase{"EscapePairPastTheBuffer", "\x1bP1%p" + std::string(31, 'k') + "\x1b[\x1b\\", kKeyF1,
                       std::u16string(31, u'k')},
        DefinitionCase{"ExactlyThirtyTwo", "\x1bP1%p" + std::string(32, 'k') + "\x1b\\", kKeyF1,
                       std::u16string(32, u'k')},
        DefinitionCase{"TooLongLeavesTheKeyEmpty", "\x1bP1%p" + std::string(33, 'k') + "\x1b\\", kKeyF1, u""},
        DefinitionCase{"OtherKeyNumbersDefineNothing", "\x1bP19%pABC\x1b\\", kKeyF1 + 18, u"(none)"}),
    [](const auto& info) { return std::string(info.param.name); });

// Two definitions back to back, the second made only of hex pairs, check that "%" and NUL also go
// out as plain bytes when the key is pressed. Key number 99 with an empty body is the reset: F1
// then sends its MCDP default again.
TEST(TermP12Keys, ADefinedKeySendsItsBytesAndAResetRestoresTheDefaults) {
  TermP12Harness p12;
  p12.Feed("\x1bP1%pABC\x1b\\\x1bP2%p\x0b" "25\x0b" "00\x1b\\");
  EXPECT_EQ(Pressed(p12, kKeyF1), "ABC");
  EXPECT_EQ(Pressed(p12, kKeyF1 + 1), std::string("%\0", 2));
  // Text after the definition is host output again.
  p12.Feed("after");
  EXPECT_EQ(p12.ShownLine(0), "after");
  p12.Feed("\x1bP99%p\x1b\\");
  EXPECT_EQ(Pressed(p12, kKeyF1), "\x02" "01\r");
  EXPECT_TRUE(p12.Terminal().KeyTableEnabled(kMcdpFunctionKeys));
}

// The 32 k's fill the buffer, and X, the 33rd character, ends the definition and is lost with it,
// so only YZ reaches the screen. F1 is left defined as empty and sends nothing, not its default.
TEST(TermP12Keys, TooLongADefinitionGivesTheRestBackAsText) {
  TermP12Harness p12;
  p12.Feed("\x1bP1%p" + std::string(32, 'k') + "XYZ");
  EXPECT_EQ(p12.ShownLine(0), "YZ");
  EXPECT_EQ(Pressed(p12, kKeyF1), "");
}

// The definition is cut off before its terminator. If the reset left it open, "text" would be
// collected as key data and not shown; the AB already collected must not reach F1 either.
TEST(TermP12Keys, AResetDuringADefinitionEndsIt) {
  TermP12Harness p12;
  p12.Feed("\x1bP1%pAB");
  p12.Session().Reset(0, 0, 0);
  p12.Feed("text");
  EXPECT_EQ(p12.ShownLine(0), "text");
  EXPECT_EQ(p12.KeyString(kKeyF1, false), u"(none)");
}

// The setting silences the plain and Shift function keys only; Control F1 still sends its 41.
TEST(TermP12Keys, FunctionKeysOffSendNothing) {
  TermP12Harness p12;
  p12.Set(u"Enable FKeys", 0);
  EXPECT_EQ(Pressed(p12, kKeyF1), "");
  EXPECT_EQ(Pressed(p12, kKeyShiftF1 + 3), "");
  EXPECT_EQ(Pressed(p12, kKeyControlF1), "\x02" "41\r");
}

TEST(TermP12Keys, TheHostLockBeepsEveryKeyButBreak) {
  TermP12Harness p12;
  p12.Feed("\x1b[2h");
  EXPECT_EQ(Pressed(p12, kKeyF1), "");
  p12.Type(u"a");
  EXPECT_EQ(p12.Sent(), "");
  // One bell for each refused press so far, F1 and the typed a.
  EXPECT_EQ(p12.Bells(), 2);
  // Break sends nothing itself but clears the keyboard flags, which is why the F1 after it gets
  // through.
  EXPECT_EQ(Pressed(p12, kKeyBreak), "");
  EXPECT_EQ(p12.Terminal().KeyboardFlags(), 0);
  EXPECT_EQ(Pressed(p12, kKeyF1), "\x02" "01\r");
}

// The same F1 press is tried in each state, so an empty result means the key was refused, not that
// it lacks a string. Both ways out are covered: the host's ESC [ 4 i and a session reset.
TEST(TermP12Keys, APrinterControllerRefusesKeysUntilItEnds) {
  TermP12Harness p12;
  p12.Feed("\x1b[<5i");
  EXPECT_TRUE(p12.Terminal().TransparentPrintOn());
  EXPECT_EQ(Pressed(p12, kKeyF1), "");
  p12.Feed("\x1b[4i");
  EXPECT_EQ(Pressed(p12, kKeyF1), "\x02" "01\r");
  // A reset ends the printer controller, and its hold on the keys with it.
  p12.Feed("\x1b[<5i");
  p12.Session().Reset(0, 0, 0);
  EXPECT_EQ(Pressed(p12, kKeyF1), "\x02" "01\r");
}

// ESC F W starts loading at F1, 0x06 closes one key's string and moves to the next, and 0x04 ends
// the load, so A goes to F1 and B to F2. The literals are split because F and B are hex digits and
// would join the escape before them.
TEST(TermP12Keys, Mf40LoadsFunctionKeysInTurn) {
  TermP12Harness p12;
  p12.Mode(TermP12::kMf40).Feed("\x1b" "FWA\x06" "B\x04");
  EXPECT_EQ(p12.Session().CurrentSequenceTable(), kMf40Table);
  EXPECT_EQ(Pressed(p12, kKeyF1), "A");
  EXPECT_EQ(Pressed(p12, kKeyF1 + 1), "B");
  // ^A at F1 stores F1 empty (its own string goes) and stops the load;
  // what follows up to ^D is dropped.
  p12.Feed("\x1b" "FW\x01ignored\x04shown");
  EXPECT_EQ(p12.KeyString(kKeyF1, false), u"(none)");
  // F2 keeps its string from the first load, since the second one stopped at F1.
  EXPECT_EQ(p12.KeyString(kKeyF1 + 1, false), u"B");
  EXPECT_EQ(p12.ShownLine(0), "shown");
}

// Turning the setting on removes nothing by itself, and neither does leaving MCDP: F1 still holds
// ABC in ANSI. The definitions go when ESC [ < 12 h enters MCDP again, so the test has to leave
// the mode first.
TEST(TermP12Keys, ClearAllFKeysRemovesDefinitionsOnEnteringMcdp) {
  TermP12Harness p12;
  p12.Feed("\x1bP1%pABC\x1b\\");
  p12.Set(u"Clear All FKeys", 1);
  p12.Feed("\x1b[<12l");
  EXPECT_EQ(p12.KeyString(kKeyF1, false), u"ABC");
  p12.Feed("\x1b[<12h");
  EXPECT_EQ(p12.KeyString(kKeyF1, false), u"(none)");
}

}  // namespace
}  // namespace ql::termp12::test
