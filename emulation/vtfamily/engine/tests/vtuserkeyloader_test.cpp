// The user-defined-key loader alone: definitions read a character at a
// time, without a session.
#include "vtengine/vtuserkeyloader.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace ql::vt::test {
namespace {

// Each pair is the selector number as the load writes it, then the emulation key it defines: 17
// stands for key 49.
constexpr UdkSelector kSelectors[] = {{17, 49}, {18, 50}, {23, 54}};

struct Load {
  std::vector<std::pair<int16_t, std::u16string>> defined;
  // Characters the load took, up to the one that ended it.
  size_t taken = 0;
  // Stays false when the bytes run out before the loader reports an end.
  bool ended = false;
};

// Passes bytes on until a step reports that no more are wanted, so text behind the terminator
// never reaches the loader. The ending byte is counted in taken.
Load Feed(UserKeyLoader& loader, std::string_view bytes) {
  Load load;
  for (char byte : bytes) {
    // The cast keeps bytes such as 0x9c in the range 0 to 255 where char is signed.
    const UserKeyLoader::Step step = loader.Take(static_cast<uint8_t>(byte));
    ++load.taken;
    // Read before the test for the end, so that a step which both defines a key and ends the load
    // is not lost.
    if (step.defined) load.defined.emplace_back(step.defined->key, std::u16string(step.defined->bytes));
    if (!step.more) {
      load.ended = true;
      break;
    }
  }
  return load;
}

using Definitions = std::vector<std::pair<int16_t, std::u16string>>;

struct LoaderCase {
  const char* name;
  bool locked;
  std::string bytes;  // the definitions up to ESC "\", then text
  Definitions defined;
  // Counts the terminator but not the text: "17/414243" is 9 characters and ESC "\" 2 more, giving
  // 11.
  size_t taken;
};

class UserKeyLoaderCases : public ::testing::TestWithParam<LoaderCase> {};

TEST_P(UserKeyLoaderCases, DefineAndEndWhereTheLoadEnds) {
  const LoaderCase& c = GetParam();
  UserKeyLoader loader(kSelectors);
  loader.Begin(c.locked);
  const Load load = Feed(loader, c.bytes);
  EXPECT_EQ(load.defined, c.defined);
  EXPECT_TRUE(load.ended);
  EXPECT_EQ(load.taken, c.taken);
}

// A definition counts once ";" or ESC "\" closes it; a control, 0x9c included, ends the load and
// drops the open one. Bad hex drops its whole definition, and reading resumes after the next ";".
// In the long case 140 digits make 70 bytes, of which 64 are kept, yet all are consumed: 3 + 140 +
// 2 = 145.
const LoaderCase kLoaderCases[] = {
    {"OneKey", false, "17/414243\x1b\\text", {{49, u"ABC"}}, 11},
    {"TwoKeys", false, "17/41;18/4243\x1b\\", {{49, u"A"}, {50, u"BC"}}, 15},
    {"LowerCaseHex", false, "23/6a6B\x1b\\", {{54, u"jk"}}, 9},
    {"AnEmptyDefinition", false, "17/\x1b\\", {{49, u""}}, 5},
    {"AHalfByteIsDropped", false, "17/414\x1b\\", {{49, u"A"}}, 8},
    {"UnknownSelectorSkipped", false, "22/41;23/42\x1b\\", {{54, u"B"}}, 13},
    {"BadHexSkipsToTheNext", false, "17/4G41;18/43\x1b\\", {{50, u"C"}}, 15},
    {"NoSlashSkips", false, "17x41;18/43\x1b\\", {{50, u"C"}}, 13},
    {"NothingButTheEnd", false, "\x1b\\text", {}, 2},
    {"AControlEndsTheLoad", false, "17/41\x18" "18/42\x1b\\", {}, 6},
    {"EightBitTerminatorIsAControl", false, "17/41\x9c", {}, 6},
    {"AtMostSixtyFourBytes", false, "17/" + std::string(140, '4') + "\x1b\\", {{49, std::u16string(64, u'D')}}, 145},
    {"LockedDropsEveryDefinition", true, "17/41;18/42;23/43\x1b\\text", {}, 19},
    {"LockedEndsAtAControl", true, "17/41\x07" "18/42", {}, 6},
};

INSTANTIATE_TEST_SUITE_P(Loads, UserKeyLoaderCases, ::testing::ValuesIn(kLoaderCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A new load starts afresh, whatever the last one left half done.
TEST(UserKeyLoader, ANewLoadForgetsTheLastOne) {
  UserKeyLoader loader(kSelectors);
  loader.Begin(false);
  // The control ends this load with two decoded bytes still undelivered; they must not turn up in
  // the next definition.
  Feed(loader, "17/4142\x07");
  loader.Begin(false);
  EXPECT_EQ(Feed(loader, "18/43\x1b\\").defined, (Definitions{{50, u"C"}}));
  // The locked state belongs to one load as well: after this one, Begin(false) must let key 49 be
  // defined again.
  loader.Begin(true);
  Feed(loader, "17/41\x07");
  loader.Begin(false);
  EXPECT_EQ(Feed(loader, "17/44\x1b\\").defined, (Definitions{{49, u"D"}}));
}

// With an empty list each selector is unknown, so its definition is skipped, but the load is still
// read through to its terminator.
TEST(UserKeyLoader, ABuildWithoutSelectorsDefinesNothing) {
  UserKeyLoader loader({});
  loader.Begin(false);
  const Load load = Feed(loader, "17/41;18/42\x1b\\");
  EXPECT_TRUE(load.defined.empty());
  EXPECT_TRUE(load.ended);
}

}  // namespace
}  // namespace ql::vt::test
