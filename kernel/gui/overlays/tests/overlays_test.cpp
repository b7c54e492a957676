// The cross-hair and grid overlays without a window: the lines the grid's
// spacings and cell lists give, the cell lists' text form in a file, the
// cell lists a saved grid keeps, the cross-hair's position for line
// widths 1 and 3, and the repaint every setting asks for.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/inicache.h"
#include "framework/kernelerrors.h"
#include "guioverlays/displaycrosshair.h"
#include "guioverlays/displaygrid.h"
#include "testing/temphome.h"

namespace ql {
namespace {

// Stands in for the terminal window: it counts the repaints asked for and reports whatever cursor
// cell a test has set.
class RecordingHost : public OverlayHost {
 public:
  void OnRepaintAll() override { ++repaints; }
  int32_t OverlayCursorRow() const override { return cursorRow; }
  int32_t OverlayCursorCol() const override { return cursorCol; }

  int repaints = 0;
  int32_t cursorRow = 0;
  int32_t cursorCol = 0;
};

std::array<int32_t, kOverlayCells> Sizes(int32_t size) {
  std::array<int32_t, kOverlayCells> sizes{};
  sizes.fill(size);
  return sizes;
}

// The order of the lines is kept, so comparing the result checks their order as well as their
// cells.
std::vector<int32_t> Cells(const std::vector<GridLine>& lines, int major) {
  std::vector<int32_t> cells;
  for (const GridLine& line : lines)
    if (line.major == major) cells.push_back(line.cell);
  return cells;
}

// Every n-th cell from n - 1 up to 255, skipping those of `except`.
std::vector<int32_t> Every(int32_t n, int32_t except = 0) {
  std::vector<int32_t> cells;
  // The start n - 1 is the 0-based index of cell n. Every(5, 10) gives 4, 14, 24 and so on, as 10,
  // 20 and 30 are left out.
  for (int32_t k = n - 1; k < kOverlayCells; k += n)
    if (except == 0 || (k + 1) % except != 0) cells.push_back(k);
  return cells;
}

// Sets a value by name and as text, so the call passes through the definition table and raises the
// overlay's event, which a plain member write would not do. A failed ASSERT leaves only this
// helper; the calling test goes on.
void SetText(TPropertySet& set, const char16_t* name, const std::u16string& value) {
  set.SetNotificationMode(kPropModeSingle);
  ASSERT_EQ(set.SetValue(name, kPropWideText, &value), TE_OK) << std::string(name, name + 1);
}

std::u16string GetText(TPropertySet& set, const char16_t* name) {
  std::u16string value;
  // EXPECT is used because ASSERT cannot stand in a function that returns a value.
  EXPECT_EQ(set.GetValue(name, kPropWideText, &value), TE_OK);
  return value;
}

// The host belongs to the fixture, so it outlives the overlays that the test bodies create and
// that keep a reference to it. Each test starts with a fresh count.
class OverlaysTest : public ql::testing::TempHomeTest {
 protected:
  RecordingHost host;
};

TEST_F(OverlaysTest, TheGridStartsWithEveryFifthColumnAndRowsTenAndFive) {
  DisplayGrid grid(nullptr, host);
  EXPECT_FALSE(grid.Enabled());
  EXPECT_EQ(grid.MajorVSpacing, 5);
  EXPECT_EQ(grid.MinorVSpacing, 0);
  EXPECT_EQ(grid.MajorHSpacing, 10);
  EXPECT_EQ(grid.MinorHSpacing, 5);
  // Columns 5, 10, ... 255: indices 4, 9, ... 254, all major.
  EXPECT_EQ(Cells(grid.VerticalLines(), 1), Every(5));
  EXPECT_TRUE(Cells(grid.VerticalLines(), 0).empty());
  // 255 is the last multiple of 5 within 256 cells, so the last line lies after index 254.
  EXPECT_EQ(grid.VerticalLines().back().cell, 254);
  // Rows 10, 20, ... major; 5, 15, 25, ... minor; none twice.
  EXPECT_EQ(Cells(grid.HorizontalLines(), 1), Every(10));
  EXPECT_EQ(Cells(grid.HorizontalLines(), 0), Every(5, 10));
  // 25 major and 26 minor rows make 51, the number of multiples of 5; a row counted in both kinds
  // would exceed it.
  EXPECT_EQ(grid.HorizontalLines().size(), Every(5).size());
  EXPECT_EQ(host.repaints, 0) << "construction paints nothing";
}

TEST_F(OverlaysTest, SpacingsAndCellListsDecideTheLines) {
  struct Case {
    const char* what;
    int32_t major;
    int32_t minor;
    const char16_t* majorCells;
    const char16_t* minorCells;
    std::vector<int32_t> expectMajor;
    std::vector<int32_t> expectMinor;
  };
  // Each case gives the spacings, then the list texts, then the expected 0-based cells. The same
  // values are applied to columns and rows.
  const std::vector<Case> cases = {
      {"major 5", 5, 0, u"", u"", Every(5), {}},
      {"major 10, minor 5", 10, 5, u"", u"", Every(10), Every(5, 10)},
      {"minor only", 0, 3, u"", u"", {}, Every(3)},
      {"a spacing wins over the lists", 5, 0, u"2 3", u"7", Every(5), {}},
      {"no spacing: the lists", 0, 0, u"5 10", u"2", {4, 9}, {1}},
      {"negative spacings act as none", -5, -1, u"5 10", u"", {4, 9}, {}},
      {"nothing at all", 0, 0, u"", u"", {}, {}},
  };
  for (const Case& c : cases) {
    DisplayGrid grid(nullptr, host);
    SetText(grid, u"MajorCustomVSpacing", c.majorCells);
    SetText(grid, u"MinorCustomVSpacing", c.minorCells);
    SetText(grid, u"MajorCustomHSpacing", c.majorCells);
    SetText(grid, u"MinorCustomHSpacing", c.minorCells);
    SetText(grid, u"MajorVSpacing", std::u16string(u"0"));
    SetText(grid, u"MinorVSpacing", std::u16string(u"0"));
    // These are plain member writes, which raise no event and let negative values in unchanged;
    // hence the explicit Rebuild below.
    grid.MajorVSpacing = c.major;
    grid.MinorVSpacing = c.minor;
    grid.MajorHSpacing = c.major;
    grid.MinorHSpacing = c.minor;
    grid.Rebuild();
    for (const auto* lines : {&grid.VerticalLines(), &grid.HorizontalLines()}) {
      EXPECT_EQ(Cells(*lines, 1), c.expectMajor) << c.what;
      EXPECT_EQ(Cells(*lines, 0), c.expectMinor) << c.what;
    }
    // Rebuild has stored the negative spacings back as 0.
    EXPECT_GE(grid.MajorVSpacing, 0) << c.what;
    EXPECT_GE(grid.MinorHSpacing, 0) << c.what;
    // The minor cells of a list come first, in list order.
    if (c.major <= 0 && c.minor <= 0 && !grid.VerticalLines().empty() && !c.expectMinor.empty()) {
      EXPECT_EQ(grid.VerticalLines().front().major, 0) << c.what;
    }
  }
}

TEST_F(OverlaysTest, LinesLieOnTheLastPixelOfTheirCell) {
  DisplayGrid grid(nullptr, host);
  auto widths = Sizes(8);
  // A first column of another width shows that positions are summed from the widths, not
  // multiplied from one size.
  widths[0] = 11;
  grid.SetCellMetrics(widths, Sizes(16));
  // Column 4 ends at 11 + 4 * 8 - 1; row 9 at 10 * 16 - 1.
  EXPECT_EQ(grid.VerticalLines().front(), (GridLine{4, 42, 1}));
  // Row index 4 is a minor line, and its cell ends at 5 * 16 - 1 = 79.
  EXPECT_EQ(grid.HorizontalLines().front(), (GridLine{4, 79, 0}));
  EXPECT_EQ(grid.HorizontalLines()[1], (GridLine{9, 159, 1}));
  // Cells beyond the tables sit at their nearest end.
  SetText(grid, u"MajorCustomVSpacing", u"0 300 -4");
  // The minor spacing is already 0 from the start, so clearing the major one is enough to bring
  // the lists into force.
  SetText(grid, u"MajorVSpacing", u"0");
  // The lists keep each number less one, even outside the tables: 0 gives -1, 300 gives 299 and -4
  // gives -5.
  ASSERT_EQ(Cells(grid.VerticalLines(), 1), (std::vector<int32_t>{-1, 299, -5}));
  EXPECT_EQ(grid.VerticalLines()[0].position, -1);
  // Cell 299 asks for offset 300, which is limited to index 255. That column starts at 11 + 254 *
  // 8 = 2043, so the line lies at 2042.
  EXPECT_EQ(grid.VerticalLines()[1].position, 11 + 254 * 8 - 1);
  EXPECT_EQ(grid.VerticalLines()[2].position, -1);
}

TEST_F(OverlaysTest, CellListsReadTheirTextAndWriteItBackWithBlanks) {
  struct Case {
    const char16_t* text;
    std::vector<int32_t> cells;
    const char16_t* written;
  };
  // Extra blanks vanish on writing, and each number is followed by one blank. Reading stops at the
  // x, so the 10 behind it is lost while the 5 stays. Negative numbers survive the round trip.
  const std::vector<Case> cases = {
      {u"5 10", {4, 9}, u"5 10 "},
      {u"  5   10  ", {4, 9}, u"5 10 "},
      {u"5 x 10", {4}, u"5 "},
      {u"", {}, u""},
      {u"1 -2", {0, -3}, u"1 -2 "},
  };
  for (const Case& c : cases) {
    TGridSpacingArray cells;
    ql::TextReader in(c.text);
    cells.ReadText(in);
    EXPECT_EQ(cells.Indices(), c.cells);
    std::u16string out;
    cells.WriteText(out);
    EXPECT_EQ(out, c.written);
  }
  // At most 300 numbers are read.
  std::u16string many;
  // Ten numbers more than the limit, so that the limit ends the reading and not the end of the
  // text.
  for (int i = 1; i <= 310; ++i) many += u"7 ";
  TGridSpacingArray cells;
  ql::TextReader in(many);
  cells.ReadText(in);
  EXPECT_EQ(cells.Indices().size(), TGridSpacingArray::kMaxRead);
  // Ids other than the four lists are not custom.
  DisplayGrid grid(nullptr, host);
  std::u16string out;
  ql::TextReader other(u"5");
  // 207 and 210 are spacings, which are bound to plain members and have no cell list.
  EXPECT_EQ(grid.WriteCustomValue(207, out), TE_FAIL);
  EXPECT_EQ(grid.ReadCustomValue(210, other), TE_FAIL);
  EXPECT_EQ(TE_FAIL, 10);
}

TEST_F(OverlaysTest, AFileWithCellListsLoadsIntoLinesAndSavesThemBack) {
  // The file clears both column spacings, so its cell list can take effect, and it says nothing
  // about the rows.
  const std::string file = Home().WriteFile(
      "session.ini", "[DisplayGrid]\nGrActive=1\nMajorVSpacing=0\nMinorVSpacing=0\nMajorCustomVSpacing=5 10 \n");
  const std::u16string path = Home().WidePath("session.ini");
  DisplayGrid grid(nullptr, host);
  EXPECT_EQ(grid.LoadNotify(path, -1), 0);
  EXPECT_TRUE(grid.Enabled());
  EXPECT_EQ(Cells(grid.VerticalLines(), 1), (std::vector<int32_t>{4, 9}));
  EXPECT_GE(host.repaints, 1);
  // The rows keep the start spacings, which the file did not name.
  EXPECT_EQ(Cells(grid.HorizontalLines(), 1), Every(10));

  const std::u16string saved = Home().WidePath("saved.ini");
  // Saving also fills the grid's own lists in memory, which is why they can be checked on this
  // object below. The rows had only spacings until now.
  grid.SaveNotify(saved, -1);
  IniCacheFlush(saved.c_str());
  // The lists in their text form; the file keeps that form exactly (its
  // trailing blank included).
  EXPECT_EQ(GetText(grid, u"MajorCustomVSpacing"), u"5 10 ");
  EXPECT_EQ(GetText(grid, u"MinorCustomVSpacing"), u"");
  const std::u16string rows = GetText(grid, u"MajorCustomHSpacing");
  EXPECT_EQ(rows.substr(0, 12), u"10 20 30 40 ") << "the rows' regular lines are kept as cells too";
  EXPECT_EQ(GetText(grid, u"MinorCustomHSpacing").substr(0, 9), u"5 15 25 3");
  DisplayGrid reread(nullptr, host);
  reread.LoadNotify(saved, -1);
  EXPECT_EQ(GetText(reread, u"MajorCustomVSpacing"), u"5 10 ");
  EXPECT_EQ(GetText(reread, u"MajorCustomHSpacing"), rows);
  // The spacing is saved beside the cells, so a reloaded grid still has its regular rows.
  EXPECT_EQ(reread.MajorHSpacing, 10);

  // Read back, the spacings decide the rows; the cells only matter once
  // they are gone.
  DisplayGrid again(nullptr, host);
  again.LoadNotify(saved, -1);
  EXPECT_EQ(again.HorizontalLines(), grid.HorizontalLines());
  EXPECT_EQ(again.VerticalLines(), grid.VerticalLines());
  // The row lists apply only once both spacings are 0. After this first call the minor spacing of
  // 5 still rules and makes every fifth row minor; the second call brings in the saved cells.
  // Rebuilding from spacings leaves the lists untouched, so they are still complete by then.
  SetText(again, u"MajorHSpacing", u"0");
  SetText(again, u"MinorHSpacing", u"0");
  EXPECT_EQ(Cells(again.HorizontalLines(), 1), Every(10));
  EXPECT_EQ(Cells(again.HorizontalLines(), 0), Every(5, 10));
}

TEST_F(OverlaysTest, SavingALongGridKeepsAtMostThreeHundredCellsAKind) {
  DisplayGrid grid(nullptr, host);
  std::u16string cells;
  // The same cell 300 times over: duplicates are not merged, so the list is filled exactly to its
  // limit.
  for (int i = 1; i <= 300; ++i) cells += u"1 ";
  SetText(grid, u"MinorCustomVSpacing", cells);
  SetText(grid, u"MajorCustomVSpacing", u"3 4");
  SetText(grid, u"MajorVSpacing", u"0");
  // 300 minor and 2 major lines. The limit holds for each kind by itself, so saving drops none of
  // them.
  ASSERT_EQ(grid.VerticalLines().size(), 302u);
  grid.SaveNotify(Home().WidePath("long.ini"), -1);
  EXPECT_EQ(grid.MinorCustomVSpacing.Indices().size(), 300u);
  EXPECT_EQ(grid.MajorCustomVSpacing.Indices(), (std::vector<int32_t>{2, 3}));
}

TEST_F(OverlaysTest, TheCrossHairLiesOnTheCursorCellsLeftColumnAndBottomRow) {
  DisplayCrossHair cross(nullptr, host);
  EXPECT_FALSE(cross.Enabled());
  cross.SetCellMetrics(Sizes(10), Sizes(20));
  struct Case {
    int32_t row;
    int32_t col;
    int32_t x;
    int32_t bottom;
  };
  // With cells of 10 by 20, row 5 and column 10 give x = 10 * 10 = 100 and bottom = 6 * 20 - 1 =
  // 119. The last case lies outside the tables, where both lookups stop at index 255: x = 2550 and
  // bottom = 5100 - 1 = 5099.
  for (const Case& c : std::vector<Case>{{0, 0, 0, 19}, {5, 10, 100, 119}, {23, 79, 790, 479}, {300, 400, 2550, 5099}}) {
    cross.SetPosition(c.row, c.col);
    EXPECT_EQ(cross.XPosition(), c.x) << c.row << "," << c.col;
    EXPECT_EQ(cross.BottomPosition(), c.bottom) << c.row << "," << c.col;
  }
}

TEST_F(OverlaysTest, AnyCrossHairSettingRepaintsAndFollowsTheCursorUnlessOff) {
  DisplayCrossHair cross(nullptr, host);
  cross.SetCellMetrics(Sizes(10), Sizes(20));
  // The host's cursor moves without telling the cross-hair, which asks for it only when a setting
  // changes while the mode is not 0.
  host.cursorRow = 3;
  host.cursorCol = 7;
  // Off: a repaint, the cell stays.
  SetText(cross, u"Colour", u"255");
  EXPECT_EQ(host.repaints, 1);
  EXPECT_EQ(cross.Row(), 0);
  SetText(cross, u"LineWidth", u"3");
  EXPECT_EQ(host.repaints, 2);
  EXPECT_EQ(cross.Col(), 0);
  // On: the cursor's cell.
  SetText(cross, u"Mode", u"3");
  EXPECT_EQ(host.repaints, 3);
  EXPECT_EQ(cross.Row(), 3);
  EXPECT_EQ(cross.Col(), 7);
  EXPECT_EQ(GetText(cross, u"Mode"), u"3");
  EXPECT_EQ(cross.Mode, 3);

  // Grid settings rebuild and repaint as well.
  DisplayGrid grid(nullptr, host);
  // The host has already counted the cross-hair's repaints, so the grid's single one is measured
  // against this number. Creating the grid adds none.
  const int before = host.repaints;
  SetText(grid, u"MinorColour", u"65280");
  EXPECT_EQ(host.repaints, before + 1);
}

TEST_F(OverlaysTest, TheTablesHaveTheirNamesGroupsAndDefaults) {
  DisplayCrossHair cross(nullptr, host);
  EXPECT_EQ(cross.Name(), u"CrossHair");
  EXPECT_EQ(cross.DefaultSection(), u"DisplayCrossHair");
  // The empty entry that ends the table is not counted.
  EXPECT_EQ(cross.Definitions().size(), 4u);
  EXPECT_EQ(GetText(cross, u"LineWidth"), u"1");
  EXPECT_EQ(GetText(cross, u"Mode"), u"0");
  DisplayGrid grid(nullptr, host);
  EXPECT_EQ(grid.Name(), u"DisplayGrid");
  EXPECT_EQ(grid.DefaultSection(), u"DisplayGrid");
  // Eleven plain settings and the four cell lists.
  EXPECT_EQ(grid.Definitions().size(), 15u);
  EXPECT_EQ(grid.MajorColour, 0xFFFFFFu);
  EXPECT_EQ(grid.MinorColour, 0x808080u);
  // The bounds are kept as text in the definition, so they are compared as strings.
  const TPropertyDef* width = grid.FindProperty(u"MajorLineWidth");
  ASSERT_NE(width, nullptr);
  EXPECT_EQ(std::u16string(width->min), u"1");
  EXPECT_EQ(std::u16string(width->max), u"3");
  // Defaults leave the cell lists alone.
  SetText(grid, u"MajorCustomVSpacing", u"5 10");
  // Called directly, this resets the members without an event. The major column spacing falls from
  // its start value 5 to the table's default 0, while the list set just before keeps its cells.
  grid.SetDefaults(-1);
  EXPECT_EQ(grid.MajorCustomVSpacing.Indices(), (std::vector<int32_t>{4, 9}));
  EXPECT_EQ(grid.MajorVSpacing, 0);
}

}  // namespace
}  // namespace ql
