// Definitions scanned along rows read from a real display model: what a
// scan finds on a row, the area a match covers, the definition's area
// columns, and which of two overlapping hotspots stays.
#include "guihotspots/hotspotmatch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display/display.h"
#include "framework/kernelerrors.h"
#include "testing/displaykernel.h"

namespace ql::gui::test {
namespace {

constexpr int32_t kRows = 4;
// The rows in the tables are laid out for this width: abXYZ after 27 blanks fills columns 27 to 31
// and so touches the row's end.
constexpr int32_t kColumns = 32;

class HotspotScanRowTest : public ::testing::Test {
 protected:
  // A failed ASSERT in SetUp keeps the test body from running on a display of another size.
  void SetUp() override { ASSERT_EQ(kernel_.Display().SetSize(kRows, kColumns), TE_OK); }

  // Writes the text at the start of the row, the rest of it blank; cells
  // marked 'h' below their character are hidden.
  void Fill(int32_t row, std::u16string_view text, std::string_view hidden = {}) {
    TDisplay& display = kernel_.Display();
    // Cases reuse the same row, so it is blanked first; a shorter text would otherwise leave the
    // end of the previous one behind.
    const std::u16string blanks(kColumns, u' ');
    display.WriteString(row, 0, blanks.data(), kColumns, kBlankAttr, CellAttr{});
    display.WriteString(row, 0, text.data(), static_cast<int32_t>(text.size()), kBlankAttr, CellAttr{});
    CellAttr concealed = kBlankAttr;
    concealed.flags |= kCellHidden;
    // The marks must not be longer than the text, because mark i rewrites the text's character i
    // with the hidden flag.
    for (size_t i = 0; i < hidden.size(); ++i) {
      if (hidden[i] == 'h') display.WriteString(row, static_cast<int32_t>(i), &text[i], 1, concealed, CellAttr{});
    }
  }

  // Reads the row back from the display and scans it from the column on.
  size_t Scan(HotSpot& definition, int32_t row, int32_t column = 0) {
    std::vector<char16_t> chars(kColumns);
    std::vector<CellAttr> attrs(kColumns);
    EXPECT_EQ(kernel_.Display().ReadRect(row, 0, row, kColumns - 1, chars.data(), chars.size(), attrs.data(),
                                         attrs.size()),
              TE_OK);
    // The pointers and the cell count shift together to the start column. The column is passed as
    // well, so that the resulting cells are screen columns. New matches are added to matches_,
    // which is not cleared here.
    const auto first = static_cast<size_t>(column);
    return ScanRow(definition, row, column, chars.data() + first, attrs.data() + first, kColumns - first, matches_);
  }

  ql::testing::DisplayKernel kernel_;
  std::vector<HotspotMatch> matches_;
};

// The first two columns bound the hotspot's area, while startColumn is where the matched text
// begins, its delimiter included. For abc between blanks in mode 0 the area is 2 to 4, but the
// text starts at 1.
struct Found {
  int32_t left;
  int32_t right;
  const char16_t* screenText;
  int32_t startColumn;
};

TEST_F(HotspotScanRowTest, FindsMatchesAlongTheRow) {
  const struct {
    const char* what;
    // A star takes the shortest run that completes the match, so a*c in aXcYc ends at column 2; as
    // the last character it runs to the row's end. The row's end can also stand in for the last
    // character: abc is found where only ab fills columns 30 and 31.
    const char16_t* matchText;
    // With wildcards on, a dot takes one cell, even a hidden one. A plain character does not match
    // a hidden cell, so abc fails where a.c succeeds.
    bool wildcards;
    const char16_t* pre;
    const char16_t* post;
    // Mode 0 takes the delimiters off the area, while modes 1 and 2 leave them in: 2 to 4 against
    // 1 to 5. The cut is made even when the row's end stood in for the post character, so ab at 30
    // and 31 gets the area 30 to 30, and a lone letter in column 31 has no cell left and gives no
    // match.
    int32_t mode;
    // Area columns (rows 0 to 3) or none.
    int32_t areaLeft;
    // A 0 here means that the case has no area. With columns 10 to 20 the whole match has to lie
    // inside, delimiters counted: abc at 18 to 20 passes alone but fails when the blank in column
    // 21 belongs to it.
    int32_t areaRight;
    const char16_t* row;
    const char* hidden;
    int32_t fromColumn;
    // Matched cells are not used twice. In "x abc abc y" the blank in column 5 ends the first
    // match, so the second abc has no delimiter left before it.
    std::vector<Found> found;
  } cases[] = {
      {"a run to the row end", u"ab*", true, u"", u"", 0, 0, 0, u"                           abXYZ", "", 0,
       {{27, 31, u"abXYZ", 27}}},
      {"the shortest run", u"a*c", true, u"", u"", 0, 0, 0, u"aXcYc", "", 0, {{0, 2, u"aXc", 0}}},
      {"the row's end stands in for the last character", u"abc", false, u"", u"", 0, 0, 0,
       u"                              ab", "", 0, {{30, 31, u"ab", 30}}},
      {"every occurrence, case folded", u"AB", false, u"", u"", 0, 0, 0, u"ab xAb ab", "", 0,
       {{0, 1, u"ab", 0}, {4, 5, u"Ab", 4}, {7, 8, u"ab", 7}}},
      {"from a column on", u"ab", false, u"", u"", 0, 0, 0, u"ab ab", "", 2, {{3, 4, u"ab", 3}}},
      {"a hidden cell is no character", u"abc", false, u"", u"", 0, 0, 0, u"abc", ".h", 0, {}},
      {"a hidden cell is any cell", u"a.c", true, u"", u"", 0, 0, 0, u"abc", ".h", 0, {{0, 2, u"abc", 0}}},
      {"delimiters outside the area", u"abc", false, u" ", u" ", 0, 0, 0, u"x abc y", "", 0,
       {{2, 4, u" abc ", 1}}},
      {"delimiters inside the area", u"abc", false, u" ", u" ", 1, 0, 0, u"x abc y", "", 0,
       {{1, 5, u" abc ", 1}}},
      {"delimiters drawn blank", u"abc", false, u" ", u" ", 2, 0, 0, u"x abc y", "", 0, {{1, 5, u" abc ", 1}}},
      {"the blank between words is consumed", u"abc", false, u" ", u" ", 0, 0, 0, u"x abc abc y", "", 0,
       {{2, 4, u" abc ", 1}}},
      {"an empty pattern", u"", false, u"", u"", 0, 0, 0, u"abc", "", 0, {}},
      {"no cell between the delimiters", u"", false, u" ", u" ", 0, 0, 0, u"x  y", "", 0, {}},
      {"a post character the row's end stood in for", u"ab", false, u"", u";", 0, 0, 0,
       u"                              ab", "", 0, {{30, 30, u"ab", 30}}},
      {"only that post character left", u"a", false, u"", u";", 0, 0, 0, u"                               a", "",
       0, {}},
      {"inside the area columns", u"abc", false, u"", u"", 0, 10, 20, u"          abc     abc", "", 0,
       {{10, 12, u"abc", 10}, {18, 20, u"abc", 18}}},
      {"starting before the area", u"abc", false, u"", u"", 0, 10, 20, u"         abc", "", 0, {}},
      {"reaching past the area", u"abc", false, u"", u"", 0, 10, 20, u"                   abc", "", 0, {}},
      {"delimiters count against the area", u"abc", false, u" ", u" ", 0, 10, 20,
       u"                  abc ", "", 0, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    matches_.clear();
    Fill(1, c.row, c.hidden);
    HotSpot definition(7);
    definition.matchText = c.matchText;
    definition.wildcards = c.wildcards;
    definition.preChars = c.pre;
    definition.postChars = c.post;
    definition.delimiterMode = c.mode;
    if (c.areaRight != 0) {
      definition.top = 0;
      definition.left = c.areaLeft;
      definition.bottom = kRows - 1;
      definition.right = c.areaRight;
    }
    EXPECT_EQ(Scan(definition, 1, c.fromColumn), c.found.size());
    ASSERT_EQ(matches_.size(), c.found.size());
    for (size_t i = 0; i < c.found.size(); ++i) {
      const HotspotMatch& match = matches_[i];
      // The rectangle runs top, left, bottom, right; a scanned match has the same top and bottom
      // row.
      EXPECT_EQ(match.cells, (CellRect{1, c.found[i].left, 1, c.found[i].right})) << i;
      EXPECT_EQ(match.screenText, c.found[i].screenText) << i;
      EXPECT_EQ(match.startColumn, c.found[i].startColumn) << i;
      EXPECT_EQ(match.definition.id, 7);
      EXPECT_TRUE(match.definition.matcher.IsCompiled());
      // The scan works in cells and gives the match no width in pixels.
      EXPECT_EQ(match.pixelRight - match.pixelLeft, 0);
    }
    // The definition keeps its compiled pattern for the next scan.
    EXPECT_EQ(definition.matcher.IsCompiled(), !std::u16string(c.matchText).empty() || *c.pre != 0);
  }
}

TEST_F(HotspotScanRowTest, KeepsOneOfTwoOverlappingHotspots) {
  // "abcd" is found in columns 2-5 of row 1.
  const struct {
    // Only shared cells lead to a contest. A permanent existing hotspot wins it; otherwise the
    // smaller left column counts, then the greater width, and a full tie goes to the existing one.
    // Against columns 2 to 3, the new match starts equally but has four columns to two, so it
    // takes over.
    const char* what;
    CellRect existing;
    bool permanent;
    bool newStays;
    bool existingStays;
  } cases[] = {
      {"a permanent hotspot always stays", {0, 4, 3, 9}, true, false, true},
      {"the one starting further left stays", {1, 1, 1, 3}, false, false, true},
      {"the existing one starts further right", {1, 4, 1, 8}, false, true, false},
      {"with equal starts the wider stays", {1, 2, 1, 3}, false, true, false},
      {"the existing one is wider", {1, 2, 1, 8}, false, false, true},
      {"with equal start and width the first found stays", {1, 2, 1, 5}, false, false, true},
      {"sharing no cell", {1, 6, 1, 9}, false, true, true},
      {"on another row", {2, 2, 2, 5}, false, true, true},
  };
  Fill(1, u"  abcd");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    HotSpot other(1);
    other.permanent = c.permanent;
    // This replaces what the previous case left, so the list holds just the existing hotspot.
    matches_.assign(1, HotspotMatch{other, 0, 0, 0, 0, c.existing, {}, 0});
    HotSpot definition(2);
    definition.matchText = u"abcd";
    // The returned number counts matches that stayed; one that loses its contest is not included.
    EXPECT_EQ(Scan(definition, 1), c.newStays ? 1u : 0u);
    std::vector<int32_t> ids;
    for (const auto& match : matches_) ids.push_back(match.definition.id);
    std::vector<int32_t> expected;
    if (c.existingStays) expected.push_back(1);
    // A new match goes to the end of the list, so its id is expected last.
    if (c.newStays) expected.push_back(2);
    EXPECT_EQ(ids, expected);
  }
}

TEST_F(HotspotScanRowTest, ANewMatchDisplacesEveryMatchItCovers) {
  Fill(0, u"ab cd ef");
  HotSpot cd(1);
  cd.matchText = u"cd";
  HotSpot ef(3);
  ef.matchText = u"ef";
  ASSERT_EQ(Scan(cd, 0), 1u);
  ASSERT_EQ(Scan(ef, 0), 1u);
  HotSpot wide(2);
  // This spans columns 1 to 7 and starts left of cd at 3 and ef at 6, so it beats both. Stopping
  // after the first removal would leave ef underneath.
  wide.matchText = u"b*f";
  wide.wildcards = true;
  ASSERT_EQ(Scan(wide, 0), 1u);
  ASSERT_EQ(matches_.size(), 1u);
  EXPECT_EQ(matches_[0].cells, (CellRect{0, 1, 0, 7}));
  EXPECT_EQ(matches_[0].screenText, u"b cd ef");
}

TEST_F(HotspotScanRowTest, MatchesOnRowsAndOverSeveralRowsAreComparedInListOrder) {
  // "abcd" is found in columns 2-5 of row 1. The first match it covers goes
  // although a later one, a permanent area over rows 0-2, keeps its place.
  Fill(1, u"  abcd");
  Fill(2, u"abcd");
  HotSpot right(1);
  HotSpot fixed(2);
  fixed.permanent = true;
  HotSpot elsewhere(3);
  // The first entry starts at column 4, right of the new match's 2, and is removed. The permanent
  // one shares column 5 and then turns the new match away. The removal is not undone, which leaves
  // ids 3 and 2 and a result of 0.
  matches_ = {
      HotspotMatch{right, 0, 0, 0, 0, {1, 4, 1, 8}, {}, 4},
      HotspotMatch{elsewhere, 0, 0, 0, 0, {3, 0, 3, 9}, {}, 0},
      HotspotMatch{fixed, 0, 0, 0, 0, {0, 5, 2, 9}, {}, 0},
  };
  HotSpot definition(4);
  definition.matchText = u"abcd";
  // The index is built after matches_ is filled and serves both scans, so it has to keep in step
  // with the entry that the first scan removes.
  MatchRows rows(matches_);
  // Here the scan gets the display's own row instead of the copy that the Scan helper makes.
  const ScreenImage& image = kernel_.Display().Image();
  EXPECT_EQ(ScanRow(definition, 1, 0, image.CharAt(1, 0), image.AttrAt(1, 0), kColumns, rows), 0u);
  std::vector<int32_t> ids;
  for (const auto& match : matches_) ids.push_back(match.definition.id);
  EXPECT_EQ(ids, (std::vector<int32_t>{3, 2}));

  // The index follows the removal: on row 2 the permanent area still holds
  // columns 5-9, so "abcd" in columns 0-3 stays.
  EXPECT_EQ(ScanRow(definition, 2, 0, image.CharAt(2, 0), image.AttrAt(2, 0), kColumns, rows), 1u);
  // A match that stays is appended, so the last element is the one just found.
  EXPECT_EQ(matches_.back().cells, (CellRect{2, 0, 2, 3}));
}

}  // namespace
}  // namespace ql::gui::test
