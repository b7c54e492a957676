// A compose sequence alone: the Compose Key, then two typed keys.
#include <gtest/gtest.h>

#include "vtengine/vtcompose.h"

#include "framework/controlchars.h"

namespace ql::vt::testing {
namespace {

using Outcome = Composer::Outcome;

// Set on a letter's code when Shift is down; the cases pair it with the capital letter, as in
// kShift | 'A'.
constexpr uint16_t kShift = 0x100;
constexpr int32_t kIsoLatin = 6;
constexpr int32_t kDecSupplemental = 0;

// One pair of keys in typing order, and the result of the second. The character is compared in
// every case, so one that matches nothing has to give 0.
struct ComposeCase {
  const char* name;
  uint16_t first;
  uint16_t second;
  int32_t suppCharSet;
  Outcome outcome;
  char16_t character;
};

class ComposerCases : public ::testing::TestWithParam<ComposeCase> {};

TEST_P(ComposerCases, SecondKeyEndsTheSequence) {
  const ComposeCase& c = GetParam();
  Composer composer;
  composer.Begin();
  EXPECT_EQ(composer.Take(c.first, c.suppCharSet).outcome, Outcome::kKept);
  const Composer::Step step = composer.Take(c.second, c.suppCharSet);
  EXPECT_EQ(step.outcome, c.outcome);
  EXPECT_EQ(step.character, c.character);
  // Whatever the end, the next key goes on as typed.
  EXPECT_EQ(composer.Take('a', c.suppCharSet).outcome, Outcome::kPassed);
}

// The same code can come from different pairs: 0xD7 is the multiplication sign in ISO Latin-1,
// from x x, and the OE ligature in DEC Supplemental, from O E. The set in force therefore picks
// the pair table as well as the code, and x x finds nothing under kDecSupplemental.
const ComposeCase kComposeCases[] = {
    {"GraveA", kShift | 'A', '`', kDecSupplemental, Outcome::kComposed, 0xC0},
    {"EitherOrder", '`', kShift | 'A', kDecSupplemental, Outcome::kComposed, 0xC0},
    {"IsoLatinPair", 'x', 'x', kIsoLatin, Outcome::kComposed, 0xD7},
    {"IsoLatinPairNotInDecSupplemental", 'x', 'x', kDecSupplemental, Outcome::kNoMatch, 0},
    {"DecSupplementalPair", kShift | 'O', kShift | 'E', kDecSupplemental, Outcome::kComposed, 0xD7},
    {"NoSuchPair", 'q', 'q', kIsoLatin, Outcome::kNoMatch, 0},
};

INSTANTIATE_TEST_SUITE_P(Pairs, ComposerCases, ::testing::ValuesIn(kComposeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Composer, KeysPassWhileNoSequenceIsUnderWay) {
  Composer composer;
  EXPECT_EQ(composer.Take('a', kIsoLatin).outcome, Outcome::kPassed);
  composer.Begin();
  composer.Reset();
  EXPECT_EQ(composer.Take('a', kIsoLatin).outcome, Outcome::kPassed);
}

// A key that types no printable character (a control, a function key
// beyond the typing keys) ends the sequence and goes on as typed.
TEST(Composer, AKeyThatTypesNoPrintableCharacterEndsTheSequence) {
  // Each key is tried in both places, first as the first key and then as the second. The letter
  // after it has to pass, which shows that no half-finished sequence is left behind.
  for (uint16_t key : {uint16_t{kEsc}, uint16_t{kDel}, uint16_t{0x4041}}) {
    Composer composer;
    composer.Begin();
    EXPECT_EQ(composer.Take(key, kIsoLatin).outcome, Outcome::kPassed) << key;
    EXPECT_EQ(composer.Take('a', kIsoLatin).outcome, Outcome::kPassed) << key;
    composer.Begin();
    EXPECT_EQ(composer.Take('a', kIsoLatin).outcome, Outcome::kKept) << key;
    EXPECT_EQ(composer.Take(key, kIsoLatin).outcome, Outcome::kPassed) << key;
    EXPECT_EQ(composer.Take('e', kIsoLatin).outcome, Outcome::kPassed) << key;
  }
}

TEST(Composer, TheComposeKeyAgainStartsOver) {
  Composer composer;
  composer.Begin();
  EXPECT_EQ(composer.Take('a', kIsoLatin).outcome, Outcome::kKept);
  composer.Begin();
  // Were the earlier 'a' still held, this key would be the second of a pair and end the sequence.
  // kKept shows it counts as the first, and E then completes 0xC6.
  EXPECT_EQ(composer.Take(kShift | 'A', kIsoLatin).outcome, Outcome::kKept);
  EXPECT_EQ(composer.Take(kShift | 'E', kIsoLatin).character, 0xC6);
}

}  // namespace
}  // namespace ql::vt::testing
