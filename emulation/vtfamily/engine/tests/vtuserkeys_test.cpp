// User-defined keys loaded by the host (DECUDK).
#include <gtest/gtest.h>

#include <string>

#include "vtharness.h"

namespace ql::vt::test {
namespace {

// One load and the one key looked at after it; a load whose effect on two keys matters therefore
// appears in two rows. The text "(none)" is what the harness returns for a key without a
// definition.
struct UdkCase {
  const char* name;
  std::string load;
  int32_t key;
  std::u16string expected;
};

class VtUserKeys : public ::testing::TestWithParam<UdkCase> {};

TEST_P(VtUserKeys, Define) {
  const UdkCase& c = GetParam();
  VtHarness vt;
  vt.Feed(c.load);
  EXPECT_EQ(vt.KeyString(c.key, false), c.expected);
}

// Here the loader's rules are checked through the whole sequence, introducer and parameters
// included. Selector and key numbers differ: 24 defines key 55, and the row that looks at key 22
// makes sure an unknown selector is not taken as a key number. The digits 2578 decode to "%x",
// which must be stored unchanged. The literal after "\x90" is split because "1" is a hex digit.
const UdkCase kUdkCases[] = {
    {"ShiftF6", "\x1bP1;1|17/414243\x1b\\", 49, u"ABC"},
    {"LowerCaseHex", "\x1bP1;1|28/6a6b\x1b\\", 59, u"jk"},
    {"SecondDefinition", "\x1bP1;1|17/41;18/4243\x1b\\", 50, u"BC"},
    {"EightBitIntroducer", "\x90" "1;1|21/31\x1b\\", 53, u"1"},
    {"NoParameters", "\x1bP|23/30\x1b\\", 54, u"0"},
    {"UnknownSelectorIsSkipped", "\x1bP1;1|22/41;24/42\x1b\\", 55, u"B"},
    {"UnknownSelectorNotDefined", "\x1bP1;1|22/41;24/42\x1b\\", 22, u"(none)"},
    {"BadHexDropsTheDefinition", "\x1bP1;1|17/4G41;18/43\x1b\\", 49, u"(none)"},
    {"AfterBadHexTheNextIsTaken", "\x1bP1;1|17/4G41;18/43\x1b\\", 50, u"C"},
    {"EightBitTerminatorIsNotADefinition", "\x1bP1;1|17/41\x9c", 49, u"(none)"},
    {"AtMostSixtyFourBytes", "\x1bP1;1|17/" + std::string(140, '4') + "\x1b\\", 49, std::u16string(64, u'D')},
    {"PercentIsTakenAsItIs", "\x1bP1;1|17/2578\x1b\\", 49, u"%x"},
};

INSTANTIATE_TEST_SUITE_P(Decudk, VtUserKeys, ::testing::ValuesIn(kUdkCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Both endings hand the stream back to normal text output, and neither the load nor its terminator
// leaves anything on the screen. That holds for 0x9c too, although it drops the open definition.
TEST(VtUserKeysLoad, TextAfterTheLoadIsShown) {
  VtHarness vt;
  vt.Feed("\x1bP1;1|17/41\x1b\\after");
  EXPECT_EQ(vt.Line(0), "after");
  vt.Feed("\x1bP1;1|17/41\x9c" "more");
  EXPECT_EQ(vt.Line(0), "aftermore");
}

// The first parameter decides about the keys already defined: 1 keeps them, 0 or an omitted value
// clears them before the new definitions are stored. So key 49 survives the load for selector 19
// sent with 1, and is gone after the one sent with 0.
TEST(VtUserKeysLoad, ClearingFirstRemovesTheOtherKeys) {
  VtHarness vt;
  vt.Feed("\x1bP1;1|17/41;18/42\x1b\\");
  vt.Feed("\x1bP1;1|19/43\x1b\\");
  EXPECT_EQ(vt.KeyString(49, false), u"A");
  vt.Feed("\x1bP0;1|19/44\x1b\\");
  EXPECT_EQ(vt.KeyString(49, false), u"(none)");
  EXPECT_EQ(vt.KeyString(51, false), u"D");
  vt.Feed("\x1bP;1|20/45\x1b\\");
  EXPECT_EQ(vt.KeyString(51, false), u"(none)");
  EXPECT_EQ(vt.KeyString(52, false), u"E");
}

// The lock takes effect after the load that sets it, so key 49 still gets its "A". The later load
// asks for clearing, and a locked engine must refuse that as well as the definition. Its bytes are
// still consumed, so only "shown" reaches the screen.
TEST(VtUserKeysLoad, LockZeroLocksTheKeysAgainstLaterLoads) {
  VtHarness vt;
  vt.Feed("\x1bP1;0|17/41\x1b\\");
  EXPECT_TRUE(vt.Engine().KeydefsLocked);
  vt.Feed("\x1bP0;1|18/42\x1b\\shown");
  EXPECT_EQ(vt.KeyString(49, false), u"A");
  EXPECT_EQ(vt.KeyString(50, false), u"(none)");
  EXPECT_EQ(vt.Line(0), "shown");
}

// Every definition of a load while the keys are locked is dropped, not only
// the first.
TEST(VtUserKeysLoad, ALockedLoadDefinesNoneOfItsKeys) {
  VtHarness vt;
  vt.Feed("\x1bP1;0|17/41\x1b\\");
  vt.Feed("\x1bP1;1|18/42;19/43;20/44\x1b\\shown");
  EXPECT_EQ(vt.KeyString(49, false), u"A");
  for (int32_t key : {50, 51, 52}) EXPECT_EQ(vt.KeyString(key, false), u"(none)") << key;
  EXPECT_EQ(vt.Line(0), "shown");
}

// Each load has one parameter outside 0 and 1, first the clearing one, then the lock one. Neither
// may define the key or lock the keys.
TEST(VtUserKeysLoad, OtherParametersEndTheLoad) {
  VtHarness vt;
  vt.Feed("\x1bP2;1|17/41\x1b\\");
  vt.Feed("\x1bP1;2|17/41\x1b\\");
  EXPECT_EQ(vt.KeyString(49, false), u"(none)");
  EXPECT_FALSE(vt.Engine().KeydefsLocked);
}

// Key 49 has a string from the tables before the load. Once defined, pressing it sends the loaded
// "A" alone, not the table's sequence.
TEST(VtUserKeysLoad, ADefinedKeyWinsOverTheTables) {
  VtHarness vt;
  EXPECT_EQ(vt.Session().GetKeyString(49, true).value(), u"\x1b[117~");
  vt.Feed("\x1bP1;1|17/41\x1b\\");
  vt.Session().VirtualKey(49, 0);
  EXPECT_EQ(vt.Sent(), "A");
}

}  // namespace
}  // namespace ql::vt::test
