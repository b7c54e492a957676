// Partitions, pages and viewports: the page definitions and their limits,
// every layout's borders and junctions, pages written while another is
// shown, the viewport's origin and scrolls, and the position indicator.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "term3164harness.h"

namespace ql::term3164::test {
namespace {

// These are Unicode box drawing characters, the code points that Char returns for a border cell.
constexpr char16_t kHorizontal = 0x2500;
constexpr char16_t kVertical = 0x2502;
// This one has its arm to the right, so it stands where a horizontal border starts at a vertical
// one. The right junction is its mirror image, and the top and bottom ones have their arm down and
// up.
constexpr char16_t kLeftJunction = 0x251C;
constexpr char16_t kRightJunction = 0x2524;
constexpr char16_t kTopJunction = 0x252C;
constexpr char16_t kBottomJunction = 0x2534;

// Kept as a string of its own so that it can be joined with +, and so that a following letter such
// as A or B is not read as part of the hex escape.
const std::string kEsc = "\x1b";

const HarnessCase kPageCases[] = {
    {"ESC q with 48 x 80 x 2 pages on 24 x 80 is accepted",
     [](Term3164Harness& t) {
       // The three values are rows, columns and number of pages.
       t.Feed(Pages({48, 80, 2}));
       const Partition& partition = t.Terminal().PartitionAt(0);
       EXPECT_EQ(partition.pageRows, 48);
       EXPECT_EQ(partition.pageColumns, 80);
       EXPECT_EQ(partition.pageCount, 2);
       EXPECT_EQ(partition.windowRows, 24);
       // Pages lie one after another in the partition's cells, so page 2 starts at 48 * 80 = 3840.
       EXPECT_EQ(partition.pages[1].firstCell, 48 * 80);
     }},
    {"ESC q with 4 pages of 48 x 132 is refused",
     [](Term3164Harness& t) {
       // A definition is taken whole or not at all: the old page size, the page count and the text
       // on the page must survive the refusal.
       t.Feed("kept" + Pages({48, 132, 4}));
       EXPECT_EQ(t.Terminal().PartitionAt(0).pageRows, 24);
       EXPECT_EQ(t.Terminal().PartitionAt(0).pageCount, 1);
       EXPECT_EQ(t.Line(0), "kept");
     }},
    {"values of 0 and 256 and a layout that does not fit change nothing",
     [](Term3164Harness& t) {
       // An accepted layout clears the page, so this text disappears if one of the definitions
       // below is taken after all.
       t.Feed("kept");
       // The last two fail because of the border between partitions. 12 + 13 rows already exceed
       // 24 before the border row is added, and 40 + 40 columns fill the 80 with nothing left for
       // the vertical border.
       for (const std::string& refused : {Pages({0, 80, 1}), Pages({256, 80, 1}), Pages({24, 256, 1}),
                                          Layout(1, {25, 80}), Layout(1, {24, 81}), Layout(1, {0, 80}),
                                          Layout(2, {12, 80, 13, 80}), Layout(4, {24, 40, 24, 40})}) {
         t.Feed(refused);
         EXPECT_EQ(t.Line(0), "kept");
         EXPECT_EQ(t.Terminal().PartitionCount(), 1);
         EXPECT_EQ(t.Terminal().PartitionAt(0).pageRows, 24);
         EXPECT_EQ(t.Terminal().PartitionAt(0).pageColumns, 80);
       }
     }},
    {"layout 4 with two 24 x 39 partitions: the border in column 40, partition 2 from 41",
     [](Term3164Harness& t) {
       // Partition 1 covers columns 0 to 38. Column 39 stays blank, the border stands in 40 and
       // partition 2 covers 41 to 79.
       t.Feed(Layout(4, {24, 39, 24, 39}));
       EXPECT_EQ(t.Terminal().PartitionCount(), 2);
       EXPECT_EQ(t.Char(0, 40), kVertical);
       EXPECT_EQ(t.Char(24, 40), kVertical);
       // The vertical border runs through row 24, the row below the page, and meets the separator
       // in row 25, which gets a junction there.
       EXPECT_EQ(t.Char(25, 40), kBottomJunction);
       EXPECT_EQ(t.Char(0, 39), u' ');
       EXPECT_EQ(t.Terminal().PartitionAt(1).origin, (PagePosition{0, 41}));
       // The host writes into partition 2 once it selects it.
       t.Feed(kEsc + " qBright");
       EXPECT_EQ(t.Line(0).substr(0, 1), " ");
       // The B of qBright is the parameter that selects partition 2, so the text written is right:
       // r in column 41 and t in 45.
       EXPECT_EQ(t.Char(0, 41), u'r');
       EXPECT_EQ(t.Char(0, 45), u't');
       // The display cursor shows the operator's partition.
       EXPECT_EQ(t.Cursor(), std::make_pair(0, 0));
       // ESC SP q moved only the host's writing. This command moves the operator to partition 2 as
       // well, and the display cursor follows to 41 + 5 = 46.
       t.Feed(kEsc + "!qB");
       EXPECT_EQ(t.Cursor(), std::make_pair(0, 46));
     }},
    {"text on a page not displayed stays in page memory until ESC SP p shows it",
     [](Term3164Harness& t) {
       t.Feed(Pages({24, 80, 2}) + "shown" + kEsc + "pB" + "hidden");
       // Pages count from 0 here, so 1 is the page that the letter B names. The host's page and
       // the displayed page are separate states, and writing changes only the first.
       EXPECT_EQ(t.Terminal().CurrentPage(), 1);
       EXPECT_EQ(t.PageRow(0), "hidden");
       EXPECT_EQ(t.Line(0), "shown");
       t.Feed(kEsc + " pB");
       EXPECT_EQ(t.Line(0), "hidden");
       t.Feed(kEsc + " pA");
       EXPECT_EQ(t.Line(0), "shown");
     }},
    {"in one piece of host data, the display cursor stays where the shown page's last move put it",
     [](Term3164Harness& t) {
       t.Feed(Pages({24, 80, 2}) + At(3, 4) + "shown" + kEsc + "pB" + At(10, 10) + "hidden");
       EXPECT_EQ(t.Terminal().Cursor(), (PagePosition{10, 16}));
       // The five letters of shown take the displayed cursor from column 4 to 9. The later move to
       // row 10 belongs to the hidden page and must not be seen until that page is displayed.
       EXPECT_EQ(t.Cursor(), std::make_pair(3, 9));
       t.Feed(kEsc + " pB");
       EXPECT_EQ(t.Cursor(), std::make_pair(10, 16));
     }},
    {"ESC r beyond the page clamps the viewport and places the cursor there",
     [](Term3164Harness& t) {
       t.Feed(Pages({48, 100, 1}) + At(30, 2) + "deep");
       t.Feed(kEsc + "r" + Long(60) + Long(90));
       // The window is 24 x 80 on a page of 48 x 100, so its origin can be at most 48 - 24 = 24
       // and 100 - 80 = 20; the requested 60 and 90 are cut to that.
       EXPECT_EQ(t.Terminal().Page().viewport, (PagePosition{24, 20}));
       EXPECT_EQ(t.Terminal().Cursor(), (PagePosition{24, 20}));
       EXPECT_EQ(t.Cursor(), std::make_pair(0, 0));
       // Page row 30 on display row 6; page column 2 left of the window.
       EXPECT_EQ(t.Line(6), "");
       t.Feed(kEsc + "r" + Long(20) + Long(0));
       // With the origin at row 20, page row 30 shows on display row 10, and with column 0 in view
       // again the text has its two leading blanks.
       EXPECT_EQ(t.Line(10), "  deep");
       EXPECT_EQ(t.StatusLine().substr(67), "p1/1 (021,001)");
     }},
    {"after a rebuild the indicator reads p1/1 (001,001)",
     [](Term3164Harness& t) {
       t.Feed(At(5, 7) + "x");
       // The x moves the cursor from column 7 to 8, and the indicator counts from 1, hence 006 and
       // 009.
       EXPECT_EQ(t.StatusLine().substr(67), "p1/1 (006,009)");
       // The same size as before still rebuilds: the cursor goes home and the text is lost.
       t.Feed(Layout(1, {24, 80}));
       EXPECT_EQ(t.StatusLine().substr(67), "p1/1 (001,001)");
       EXPECT_EQ(t.Line(5), "");
     }},
    {"a window narrower than the screen scrolls its own cells only",
     [](Term3164Harness& t) {
       // Pages takes three values per partition, in partition order, so partition 1 gets a page of
       // 48 rows under a window of 24 and partition 2 a page that just fits.
       t.Feed(Layout(4, {24, 39, 24, 39}) + Pages({48, 39, 1, 24, 39, 1}));
       t.Feed(kEsc + " qB" + "beside" + kEsc + " qA");
       for (int32_t row = 0; row < 30; ++row) t.Feed(At(row, 0) + "row " + std::to_string(row));
       // The window follows the cursor by the least needed: row 29 has to be the last of 24
       // visible rows, so the first is 29 - 23 = 6.
       EXPECT_EQ(t.Terminal().Page().viewport.row, 6);
       // The blank after the number is compared too, so that a row numbered in the sixties could
       // not pass for row 6.
       EXPECT_EQ(t.Line(0).substr(0, 6), "row 6 ");
       t.Feed(kEsc + " A");
       EXPECT_EQ(t.Terminal().Page().viewport.row, 5);
       EXPECT_EQ(t.Line(0).substr(0, 6), "row 5 ");
       EXPECT_EQ(t.Line(23).substr(0, 7), "row 28 ");
       // The cursor was on row 29, just below the window: it moved up.
       EXPECT_EQ(t.Terminal().Cursor().row, 28);
       // The neighbour shares these display rows, so a scroll that moved whole rows would drag its
       // text and the border along.
       EXPECT_EQ(t.Cells(0, 41, 6), "beside");
       EXPECT_EQ(t.Char(1, 40), kVertical);
       t.Feed(kEsc + " B" + kEsc + " B");
       EXPECT_EQ(t.Line(0).substr(0, 6), "row 7 ");
       EXPECT_EQ(t.Cells(0, 41, 6), "beside");
     }},
    {"a page wider than its window scrolls by columns",
     [](Term3164Harness& t) {
       t.Feed(Pages({24, 100, 1}) + At(0, 85) + "far");
       // After far the cursor is in column 88, which must be the last of 80 visible columns: 88 -
       // 79 = 9. The text from page column 85 then shows at 85 - 9 = 76.
       EXPECT_EQ(t.Terminal().Page().viewport.column, 9);
       EXPECT_EQ(t.Line(0), std::string(76, ' ') + "far");
       // The cursor, just right of the window once it moved, comes back in.
       t.Feed(kEsc + " D");
       EXPECT_EQ(t.Terminal().Page().viewport.column, 8);
       // The window now ends at 8 + 79 = 87, so the cursor is pulled in from 88. A cursor left
       // outside would make the next cursor-driven scroll undo this one.
       EXPECT_EQ(t.Terminal().Cursor().column, 87);
       EXPECT_EQ(t.Line(0), std::string(77, ' ') + "far");
       t.Feed(kEsc + " C" + kEsc + " C");
       EXPECT_EQ(t.Terminal().Page().viewport.column, 10);
       EXPECT_EQ(t.Line(0), std::string(75, ' ') + "far");
     }},
    {"a double-height pair at the window's edge is shown whole, unless the cursor's row would not be",
     [](Term3164Harness& t) {
       t.Feed(Pages({48, 80, 1}) + At(23, 0) + "big" + kEsc + "\"4");
       // Rows 23 and 24 are the pair: the window moved one row to show both.
       EXPECT_EQ(t.Terminal().Page().viewport.row, 1);
       EXPECT_EQ(t.Terminal().Cursor(), (PagePosition{23, 3}));
       // The page cursor stays on row 23, and only its place on the display changes: 23 - 1 = 22.
       EXPECT_EQ(t.Cursor(), std::make_pair(22, 3));
       // Scrolling up one row would cut the pair: the viewport stays.
       t.Feed(kEsc + " A");
       EXPECT_EQ(t.Terminal().Page().viewport.row, 1);
       // The lower half is entered on the upper half.
       t.Feed(At(24, 0));
       EXPECT_EQ(t.Terminal().Cursor(), (PagePosition{23, 0}));
       // Row 0 must be seen: then the pair is cut at the window's bottom.
       t.Feed(At(0, 0) + "x");
       EXPECT_EQ(t.Terminal().Page().viewport.row, 0);
       EXPECT_EQ(t.Line(0), "x");
       EXPECT_EQ(t.Cursor(), std::make_pair(0, 1));
     }},
    {"ESC DQ A and ESC ! A show the next partition and the next page",
     [](Term3164Harness& t) {
       // 12 rows, one border row and 11 rows fill the 24. Partition 1 gets two pages, so there is
       // a next page to show.
       t.Feed(Layout(2, {12, 80, 11, 80}) + Pages({12, 80, 2, 11, 80, 1}));
       t.Feed(kEsc + "pB" + "second page");
       EXPECT_EQ(t.Line(0), "");
       t.Feed(kEsc + "!A");
       EXPECT_EQ(t.Line(0), "second page");
       t.Feed(kEsc + "\"A");
       EXPECT_EQ(t.Terminal().ViewPartition(), 1);
       t.Feed(kEsc + "\"A");
       // With two partitions the second step wraps round to the first.
       EXPECT_EQ(t.Terminal().ViewPartition(), 0);
     }},
};

class Term3164Pages : public ::testing::TestWithParam<HarnessCase> {};

TEST_P(Term3164Pages, Hold) {
  Term3164Harness t;
  GetParam().check(t);
}

INSTANTIATE_TEST_SUITE_P(Pages, Term3164Pages, ::testing::ValuesIn(kPageCases),
                         [](const auto& info) { return CaseName(info.param.name); });

// The cells a layout's rebuild draws, and where its partitions begin.
struct BorderCase {
  const char* name;
  std::string layout;
  // Row, column and character, counted from 0 on the whole display and not within a partition.
  std::vector<std::tuple<int32_t, int32_t, char16_t>> cells;
  // The number of entries is also the number of partitions that the test expects.
  std::vector<PagePosition> origins;
};

// With this operator GoogleTest prints a failing case by its name instead of dumping the bytes of
// the structure.
std::ostream& operator<<(std::ostream& out, const BorderCase& c) { return out << c.name; }

// Layout takes rows and columns for each partition in turn. In layout 5, 10 x 40 starts at 0,0; 24
// x 39 starts at 0,42, right of the border in column 41; and 13 x 40 starts at 11,0, below the
// border in row 10. Blank cells next to a border are listed too, so that a line drawn too far is
// noticed.
const BorderCase kBorderCases[] = {
    {"layout 1",
     Layout(1, {24, 80}),
     {{25, 0, kHorizontal}, {25, 80, kHorizontal}, {24, 0, u' '}, {0, 80, u' '}},
     {{0, 0}}},
    {"layout 2",
     Layout(2, {10, 80, 13, 80}),
     {{10, 0, kHorizontal}, {10, 80, kHorizontal}, {9, 0, u' '}, {11, 0, u' '}, {25, 40, kHorizontal}},
     {{0, 0}, {11, 0}}},
    {"layout 3",
     Layout(3, {8, 80, 7, 80, 8, 80}),
     {{8, 0, kHorizontal}, {8, 80, kHorizontal}, {15, 0, kHorizontal}, {15, 80, kHorizontal}, {16, 0, u' '}},
     {{0, 0}, {9, 0}, {16, 0}}},
    {"layout 4",
     Layout(4, {24, 39, 24, 39}),
     {{0, 40, kVertical}, {24, 40, kVertical}, {25, 40, kBottomJunction}, {0, 39, u' '}, {25, 39, kHorizontal}},
     {{0, 0}, {0, 41}}},
    {"layout 5",
     Layout(5, {10, 40, 24, 39, 13, 40}),
     {{0, 41, kVertical},
      {24, 41, kVertical},
      {25, 41, kBottomJunction},
      {10, 0, kHorizontal},
      {10, 40, kHorizontal},
      {10, 41, kRightJunction},
      {10, 42, u' '}},
     {{0, 0}, {0, 42}, {11, 0}}},
    {"layout 6",
     Layout(6, {24, 40, 10, 39, 13, 39}),
     {{0, 41, kVertical},
      {25, 41, kBottomJunction},
      {10, 41, kLeftJunction},
      {10, 42, kHorizontal},
      {10, 80, kHorizontal},
      {10, 40, u' '}},
     {{0, 0}, {0, 42}, {11, 42}}},
    {"layout 7",
     Layout(7, {10, 40, 12, 39, 11, 80}),
     {{0, 41, kVertical},
      {11, 41, kVertical},
      {12, 41, kBottomJunction},
      {12, 0, kHorizontal},
      {12, 80, kHorizontal},
      {13, 41, u' '},
      {25, 41, kHorizontal}},
     {{0, 0}, {0, 42}, {13, 0}}},
    {"layout 8",
     Layout(8, {10, 80, 13, 40, 13, 39}),
     {{10, 0, kHorizontal},
      {10, 80, kHorizontal},
      {10, 41, kTopJunction},
      {11, 41, kVertical},
      {24, 41, kVertical},
      {25, 41, kBottomJunction},
      {9, 41, u' '}},
     {{0, 0}, {11, 0}, {11, 42}}},
};

class Term3164Borders : public ::testing::TestWithParam<BorderCase> {};

TEST_P(Term3164Borders, StandWhereTheRebuildDrawsThem) {
  const BorderCase& c = GetParam();
  Term3164Harness t;
  t.Feed(c.layout);
  // This must be fatal: the loop over the origins would otherwise ask for partitions that do not
  // exist.
  ASSERT_EQ(t.Terminal().PartitionCount(), static_cast<int32_t>(c.origins.size())) << c;
  for (const auto& [row, column, character] : c.cells)
    EXPECT_EQ(t.Char(row, column), character) << c << " at " << row << "," << column;
  for (size_t i = 0; i < c.origins.size(); ++i)
    EXPECT_EQ(t.Terminal().PartitionAt(static_cast<int32_t>(i)).origin, c.origins[i]) << c << " partition " << i;
}

INSTANTIATE_TEST_SUITE_P(Layouts, Term3164Borders, ::testing::ValuesIn(kBorderCases),
                         [](const auto& info) { return CaseName(info.param.name); });

// Partition 2 starts at row 9 and has 7 rows, so its last row is 9 + 6 = 15, the same row that
// holds the second border after a rebuild. Partition 3 follows at 16 without a gap.
TEST(Term3164Layout3, PartitionsTwoAndThreeMeetOncePartitionTwoIsDrawn) {
  Term3164Harness t;
  t.Feed(Layout(3, {8, 80, 7, 80, 8, 80}));
  // The border has to be there first, otherwise the blank row found below would prove nothing.
  ASSERT_EQ(t.Char(15, 0), kHorizontal);
  // The second border row is partition 2's last row: showing that
  // partition draws over it.
  t.Feed(kEsc + "!qB");
  EXPECT_EQ(t.Cells(15, 0, 80), std::string(80, ' '));
  // At counts within the selected partition, so its row 6 is display row 15, where the border was.
  t.Feed(kEsc + " qB" + At(6, 0) + "last of two" + kEsc + " qC" + "first of three");
  EXPECT_EQ(t.Cells(15, 0, 11), "last of two");
  EXPECT_EQ(t.Line(16), "first of three");
  // Row 8 belongs to no partition, since partition 1 ends at row 7 and partition 2 starts at 9, so
  // the first border survives the drawing of both neighbours.
  EXPECT_EQ(t.Char(8, 0), kHorizontal);
}

}  // namespace
}  // namespace ql::term3164::test
