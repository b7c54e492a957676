// The watch lists on their own: the host-data matcher over blocks, the
// order in which found and timed-out strings leave the list, the handles,
// and the screen search's limits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/kernelerrors.h"
#include "platform/ticks.h"
#include "session/watchstrings.h"

namespace ql::session::test {
namespace {

const uint8_t* Bytes(const std::string& text) { return reinterpret_cast<const uint8_t*>(text.data()); }

struct MatchCase {
  const char* text;
  std::vector<std::string> blocks;
  // The block that completes the text; -1 for none.
  int found;
};

// Several cases need a matcher that falls back to a shorter partial match instead of starting
// over. For "abcabd" in "abcabcabd", five characters match and the sixth is c, not d; the "ab"
// just read still counts, c makes it three, and "abd" completes the text. The pair "a", "xb" shows
// the opposite: x breaks the match carried over from the first block.
TEST(WatchStringMatcher, FindsTheTextWhereverItStartsAcrossBlocks) {
  const MatchCase cases[] = {
      {"abc", {"xxa", "bcx"}, 1},
      {"aab", {"aaab"}, 0},
      {"\n$ ", {"ok\r\n\n$ "}, 0},
      {"abcabd", {"abcabcabd"}, 0},
      {"aaa", {"aa", "", "a"}, 2},
      {"ab", {"a", "xb"}, -1},
      {"AbC", {"abc"}, -1},
      {"x", {"abc", "yyx"}, 1},
  };
  for (const MatchCase& c : cases) {
    SCOPED_TRACE(c.text);
    WatchStringList list;
    uint32_t handle = 0;
    ASSERT_EQ(list.Add(c.text, 0, 0, handle), TE_OK);
    int found = -1;
    for (size_t i = 0; i < c.blocks.size() && found < 0; ++i)
      if (list.Match(Bytes(c.blocks[i]), c.blocks[i].size())) found = static_cast<int>(i);
    EXPECT_EQ(found, c.found);
  }
}

// Blocks of a two-letter alphabet, where partial matches abound, against
// the first occurrence in the whole stream: the block it ends in.
TEST(WatchStringMatcher, AgreesWithASearchOfTheWholeStream) {
  // A fixed seed gives the same rounds in every run, so a failure can be repeated. The shift drops
  // the low bits, which repeat after short periods in a generator of this kind.
  uint32_t seed = 4711;
  const auto next = [&](uint32_t below) {
    seed = seed * 1664525u + 1013904223u;
    return (seed >> 8) % below;
  };
  for (int round = 0; round < 2000; ++round) {
    std::string text(1 + next(9), 'a');
    for (char& c : text) c = next(2) ? 'a' : 'b';
    std::vector<std::string> blocks(1 + next(4));
    std::string stream;
    for (std::string& block : blocks) {
      block.resize(next(60));
      // Two letters in three are 'a' on average, which makes long runs and many false starts.
      // Blocks have 0 to 59 bytes, so empty ones occur too.
      for (char& c : block) c = next(3) ? 'a' : 'b';
      stream += block;
    }
    int expected = -1;
    if (const size_t at = stream.find(text); at != std::string::npos) {
      size_t end = 0;
      // Adds up block sizes until they reach the end of the match. With blocks "ab", "", "ba" and
      // text "bb", the match ends at 3 and the sums are 2, 2, 4, so the answer is 2. A match
      // ending exactly with a block belongs to that block, hence the strict comparison.
      for (expected = 0; (end += blocks[expected].size()) < at + text.size(); ++expected) {
      }
    }
    WatchStringList list;
    uint32_t handle = 0;
    ASSERT_EQ(list.Add(text, 0, 0, handle), TE_OK);
    int found = -1;
    for (size_t i = 0; i < blocks.size() && found < 0; ++i)
      if (list.Match(Bytes(blocks[i]), blocks[i].size())) found = static_cast<int>(i);
    ASSERT_EQ(found, expected) << "text " << text << " in " << ::testing::PrintToString(blocks);
  }
}

TEST(WatchStringMatcher, ACompletedTextStartsCountingAgain) {
  WatchString watch{"ab", 0, 1, false, false, 0, 0, 0, {0, 0}};
  const std::string data = "xab";
  EXPECT_TRUE(watch.Scan(Bytes(data), data.size()));
  // The count is back at 0 once the text is complete, so the lone "a" that follows is the first
  // character of a new match and leaves 1.
  EXPECT_EQ(watch.matchCount, 0);
  EXPECT_FALSE(watch.Scan(Bytes("a"), 1));
  EXPECT_EQ(watch.matchCount, 1) << "carried to the next block";
}

TEST(WatchStringList, FoundStringsLeaveInListOrder) {
  WatchStringList list;
  uint32_t first = 0, second = 0, third = 0;
  ASSERT_EQ(list.Add("two", 0, 0, first), TE_OK);
  ASSERT_EQ(list.Add("absent", 0, 0, second), TE_OK);
  ASSERT_EQ(list.Add("one", 0, 0, third), TE_OK);
  EXPECT_EQ(std::vector<uint32_t>({first, second, third}), std::vector<uint32_t>({1, 2, 3}));
  const std::string data = "one two";
  // "one" is completed earlier in the data, yet "two" is taken first because it was added first.
  ASSERT_TRUE(list.Match(Bytes(data), data.size()));
  const auto a = list.TakeFirstFound();
  const auto b = list.TakeFirstFound();
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->handle, first);
  EXPECT_EQ(a->text, "two");
  EXPECT_EQ(b->handle, third);
  EXPECT_FALSE(list.TakeFirstFound());
  EXPECT_FALSE(list.Empty()) << "the absent one waits";

  EXPECT_FALSE(list.Cancel(first)) << "gone with its event";
  EXPECT_TRUE(list.Cancel(second));
  EXPECT_TRUE(list.Empty());
  uint32_t next = 0;
  list.Clear();
  ASSERT_EQ(list.Add("again", 0, 0, next), TE_OK);
  EXPECT_EQ(next, 4u) << "the counter goes on";
  // An empty text is refused, and the handle is overwritten with 0 instead of keeping the 4 of the
  // call before.
  EXPECT_EQ(list.Add("", 0, 0, next), TE_INVALID_PARAM);
  EXPECT_EQ(next, 0u);
}

TEST(WatchStringList, TimeOutsPassOnTheTickCount) {
  WatchStringList list;
  uint32_t never = 0, soon = 0, found = 0;
  const DWORD now = GetTickCount();
  ASSERT_EQ(list.Add("never", 0, now, never), TE_OK);
  ASSERT_EQ(list.Add("soon", 1000, now, soon), TE_OK);
  ASSERT_EQ(list.Add("found", 1000, now, found), TE_OK);
  EXPECT_FALSE(list.MarkTimedOut());
  ASSERT_TRUE(list.Match(Bytes("found"), 5));
  // Moves the tick count 5000 on, past the time-outs of 1000, without waiting. The offset outlives
  // the list, so it is set back right after the check, which is an EXPECT so that a failure cannot
  // skip the reset.
  ql::SetTickOffset(ql::TickOffset() + 5000);
  EXPECT_TRUE(list.MarkTimedOut());
  ql::SetTickOffset(0);
  const auto timedOut = list.TakeFirstTimedOut();
  ASSERT_TRUE(timedOut);
  EXPECT_EQ(timedOut->handle, soon);
  EXPECT_FALSE(list.TakeFirstTimedOut()) << "a found string does not time out, one without a time-out never";
  EXPECT_TRUE(list.TakeFirstFound());
}

// A screen of `rows` rows of `cols` blanks, with the text at the position.
void Write(ScreenImage& screen, int32_t row, int32_t col, const std::u16string& text) {
  // The copy checks no bounds: the screen must already have its size, and the text must fit
  // between col and the end of the row.
  std::copy(text.begin(), text.end(), screen.CharAt(row, col));
}

TEST(WatchScreenStringList, ComparesAtMostTheFirst256Characters) {
  ScreenImage screen;
  screen.Resize(3, 300);
  const std::u16string text = std::u16string(256, u'x') + u"tail that is not there";
  // Screen and text agree for 256 characters and differ after that, so comparing the whole text
  // would find nothing. The row holds it all: 10 + 256 + 5 is 271 of 300 columns.
  Write(screen, 1, 10, std::u16string(256, u'x') + u"other");
  WatchScreenStringList list;
  uint32_t handle = 0;
  ASSERT_EQ(list.Add(text, 0, 0, 0, 0, kWatchAreaWholeScreen, 9, handle), TE_OK);
  EXPECT_EQ(handle, 1u) << "the first handle";
  const auto match = list.Find(screen);
  ASSERT_TRUE(match);
  EXPECT_EQ(std::make_pair(match->row, match->column), std::make_pair(1, 10));
  EXPECT_EQ(match->watch->id, 9);
}

TEST(WatchScreenStringList, NegativeFirstCoordinatesCountAsZero) {
  ScreenImage screen;
  screen.Resize(4, 20);
  Write(screen, 0, 0, u"here");
  WatchScreenStringList list;
  uint32_t handle = 0;
  // Row -3 and column -2 are taken as 0, so the text at the top left corner is found.
  ASSERT_EQ(list.Add(u"here", -3, -2, 1, 5, 3, 1, handle), TE_OK);
  ASSERT_TRUE(list.Find(screen));
  EXPECT_TRUE(list.Cancel(handle));
  EXPECT_FALSE(list.Cancel(handle));
  ASSERT_EQ(list.Add(u"here", -1, -1, 0, 0, kWatchAreaPosition, 1, handle), TE_OK);
  // The cancelled handle 1 is not given out again.
  EXPECT_EQ(handle, 2u);
  EXPECT_TRUE(list.Find(screen)) << "mode 0 at (0, 0)";
}

}  // namespace
}  // namespace ql::session::test
