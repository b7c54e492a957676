// Searching the screen and the history.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "displaytesting.h"
#include "framework/kernelerrors.h"

namespace ql::display::test {
namespace {

// Runs Find over a screen of 25 rows of 80 cells with two history lines above it, and checks which
// match comes back and where the next search would start. The fixture lays out the text, Search
// fills a record and hands it to the display, and Found turns the answer into a tuple the case
// table can compare. Find reads its start from the record and writes the next start back into it,
// so passing that position on continues a search. The last tests cover misses, refused records and
// the selection a hit leaves.
enum : int32_t {
  kHistory = 0x01,
  // Without this bit the row and column in the record do not set the start: a forward search
  // begins at the top and a backward one at the end of the screen.
  kFromPosition = 0x04,
  kBackward = 0x08,
  kExact = 0x10,
  kWholeWords = 0x20,
  kNoSelect = 0x80,
};

class FindTest : public DisplayTest {
 protected:
  void SetUp() override {
    display.EnableHistory(true);
    // History rows count back from the newest, so this first line ends up at row -2 and the next
    // one at row -1.
    LabelledRow(u"old abc in history", 80).AddTo(display.Image().History());
    LabelledRow(u"newest line", 80).AddTo(display.Image().History());
    WriteText(0, 0, u"xabc abc_ ABC abc.");
    WriteText(2, 70, u"ab");
    WriteText(3, 0, u"c at the start");
    // Three letters from column 77 fill the row up to column 79, its last cell, which the backward
    // cases at columns 79 and 80 depend on.
    WriteText(6, 77, u"end");
  }
  DispFindRecord Search(const std::u16string& text, int32_t flags, int32_t row = 0, int32_t col = 0) {
    // The record holds a bare pointer, so the text is copied into the fixture, where it outlives
    // this call; the next Search replaces it.
    text_ = text;
    // A length of -1 leaves Find to take the text up to its terminator. kNoSelect keeps these
    // searches from changing the selection.
    DispFindRecord record{sizeof(DispFindRecord), text_.c_str(), -1, flags | kNoSelect, row, col, 0, 0, 0, 0, 0};
    result = display.Find(record);
    return record;
  }
  // startColumn comes last because Find has moved it on: a forward match in columns 1 to 3 leaves
  // 4, a backward match in columns 14 to 16 leaves 13.
  static std::tuple<int32_t, int32_t, int32_t, int32_t, int32_t> Found(const DispFindRecord& r) {
    return {r.found, r.foundRow, r.foundColumn, r.endColumn, r.startColumn};
  }

  int32_t result = -1;
  std::u16string text_;
};

TEST_F(FindTest, MatchesByCaseWordsPositionAndDirection) {
  struct Case {
    const char* name;
    std::u16string text;
    int32_t flags, row, col;
    std::tuple<int32_t, int32_t, int32_t, int32_t, int32_t> expected;  // found, row, col, end, next
  };
  // In row 0, abc stands at columns 1, 5 and 14 and ABC at 10. An underscore counts as part of a
  // word, so a whole-word search passes over column 5. Going backward, a match has to end at or
  // before the start column: from 14 the answer is the one ending at 12, from 16 the one ending
  // there.
  const Case cases[] = {
      {"first on the screen", u"abc", 0, 0, 0, {1, 0, 1, 3, 4}},
      {"case counts", u"ABC", kExact, 0, 0, {1, 0, 10, 12, 13}},
      {"case folded", u"ABC", 0, 0, 0, {1, 0, 1, 3, 4}},
      {"whole words: not in xabc, not before _", u"abc", kWholeWords, 0, 0, {1, 0, 10, 12, 13}},
      {"continuing after the last match", u"abc", kFromPosition, 0, 4, {1, 0, 5, 7, 8}},
      {"a column beyond the row goes on below", u"c at", kFromPosition, 2, 200, {1, 3, 0, 3, 4}},
      {"never across rows", u"abc at", 0, 0, 0, {0, 0, 0, 0, 0}},
      {"backward from the end", u"abc", kBackward, 0, 0, {1, 0, 14, 16, 13}},
      {"backward from a position, not ending in it", u"abc", kBackward | kFromPosition, 0, 14, {1, 0, 10, 12, 9}},
      {"backward from a position, ending in it", u"abc", kBackward | kFromPosition, 0, 16, {1, 0, 14, 16, 13}},
      {"backward from the last cell of a row", u"end", kBackward | kFromPosition, 6, 79, {1, 6, 77, 79, 76}},
      {"backward from past the last cell", u"end", kBackward | kFromPosition, 6, 80, {1, 6, 77, 79, 76}},
      {"backward into the history", u"abc", kBackward | kFromPosition | kHistory, 0, 0, {1, -2, 4, 6, 3}},
      {"forward from the history", u"line", kHistory, 0, 0, {1, -1, 7, 10, 11}},
      {"the history only when asked", u"line", 0, 0, 0, {0, 0, 0, 0, 0}},
      {"whole word before a blank", u"ab", kWholeWords, 2, 0, {1, 2, 70, 71, 72}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const DispFindRecord record = Search(c.text, c.flags, c.row, c.col);
    EXPECT_EQ(result, TE_OK);
    // On a miss just the found flag is compared; the zeros after it in the table are fillers.
    if (std::get<0>(c.expected))
      EXPECT_EQ(Found(record), c.expected);
    else
      EXPECT_EQ(record.found, 0);
  }
}

// Each search goes on from where the one before stopped, in both
// directions, and meets every match once: adjacent one-character matches
// too.
TEST_F(FindTest, ContinuingMeetsEveryMatchOnce) {
  WriteText(5, 0, u"aa.aa");
  for (const int32_t direction : {int32_t{0}, int32_t{kBackward}}) {
    SCOPED_TRACE(direction);
    std::vector<int32_t> found;
    // Backward starts at column 5, the blank just after the text, so that the match at column 4 is
    // still ahead of it.
    DispFindRecord record = Search(u"a", direction | kFromPosition, 5, direction ? 5 : 0);
    // The search runs on into other rows, such as the a in row 3 when going backward, so leaving
    // row 5 ends the loop. The limit of 10 stops it if a search fails to advance.
    while (record.found && record.foundRow == 5 && found.size() < 10) {
      found.push_back(record.foundColumn);
      record = Search(u"a", direction | kFromPosition, record.startRow, record.startColumn);
    }
    const std::vector<int32_t> forward{0, 1, 3, 4};
    EXPECT_EQ(found, direction ? std::vector<int32_t>(forward.rbegin(), forward.rend()) : forward);
  }
}

// A search with nothing to search is a miss: it answers 0 with the found
// flag cleared, as the desktop's find and find next expect ("No more
// matches", not a failure).
TEST_F(FindTest, StartsOutsideTheImageAndEmptyTextsFindNothing) {
  // The limits follow from the fixture: two history lines make -3 the first row above them, 25
  // rows make 25 the first below the screen, and 81 characters exceed a row by one.
  const struct {
    const char* name;
    std::u16string text;
    int32_t flags, row, col;
  } cases[] = {
      {"backward before row 0 without the history", u"abc", kBackward | kFromPosition, 0, -1},
      {"above the history", u"abc", kFromPosition | kHistory, -3, 0},
      {"above the screen without the history", u"abc", kFromPosition, -1, 0},
      {"below the screen", u"abc", kFromPosition, 25, 0},
      {"empty text", u"", 0, 0, 0},
      {"longer than a row", std::u16string(81, u'a'), 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    text_ = c.text;
    // Unlike in Search, the last value is 1, so the check below passes only if Find clears the
    // flag itself.
    DispFindRecord record{sizeof(DispFindRecord), text_.c_str(), -1, c.flags | kNoSelect, c.row, c.col, 0, 0, 0, 0, 1};
    EXPECT_EQ(display.Find(record), TE_OK);
    EXPECT_EQ(record.found, 0);
  }
  DispFindRecord record{sizeof(DispFindRecord), nullptr, 5, 0, 0, 0, 0, 0, 0, 0, 1};
  EXPECT_EQ(display.Find(record), TE_OK);
  EXPECT_EQ(record.found, 0);
  record.text = u"abc";
  // A negative length other than -1 is a miss even though the text is present on the screen.
  record.length = -7;
  EXPECT_EQ(display.Find(record), TE_OK);
  EXPECT_EQ(record.found, 0);
  // The size is judged before anything is written, so the flag set here has to survive the
  // refusal.
  record.Size = 48;
  record.found = 1;
  EXPECT_EQ(display.Find(record), TE_WRONGSIZE);
  EXPECT_EQ(record.found, 1) << "the record is not touched";
}

TEST_F(FindTest, AFoundTextIsSelectedAndShown) {
  std::u16string text = u"ABC";
  // kNoSelect is left out here, so the hit becomes the selection, with both end columns included:
  // 10 to 12 for three letters.
  DispFindRecord record{sizeof(DispFindRecord), text.c_str(), 3, kExact, 0, 0, 0, 0, 0, 0, 0};
  ASSERT_EQ(display.Find(record), TE_OK);
  int32_t kind = 0, row1 = 0, col1 = 0, row2 = 0, col2 = 0;
  ASSERT_TRUE(display.Selection().GetRange(kind, row1, col1, row2, col2));
  EXPECT_EQ(std::make_tuple(kind, row1, col1, row2, col2), std::make_tuple(1, 0, 10, 0, 12));
  EXPECT_EQ(view.Count("Scroll 1 0 10 1"), 1u);
}

}  // namespace
}  // namespace ql::display::test
