// The pieces over a module's cell shadow: the masked region fill in runs
// as the kernel receives them, the shift of a stream of shadow words in
// 8- and 16-bit words, and the search for a cell round the screen.
#include "emulbase/cellshadow.h"

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>
#include <vector>

#include "api/cellattr.h"
#include "kernelbinding/kernelinterface.h"
#include "testing/standinkernel.h"

namespace ql::emulbase::test {
namespace {

constexpr int32_t kColumns = 6;
constexpr CellAttr kFilled{0x10, 3, 4};

// The fills the screen operations hand the kernel.
struct Fill {
  ScreenPosition from;
  ScreenPosition to;
  bool operator==(const Fill&) const = default;
};

void PrintTo(const Fill& fill, std::ostream* os) {
  *os << "(" << fill.from.row << "," << fill.from.column << ")-(" << fill.to.row << "," << fill.to.column << ")";
}

class FillRecordingKernel : public ql::testing::StandInKernel {
 public:
  int32_t FillRegion(int32_t row1, int32_t column1, int32_t row2, int32_t column2, char16_t fill,
                     const CellAttr* attribute, const CellAttr* mask) override {
    fills.push_back({{row1, column1}, {row2, column2}});
    EXPECT_EQ(fill, u'.');
    EXPECT_TRUE(attribute && *attribute == kFilled);
    EXPECT_TRUE(mask && *mask == kWholeAttributeMask);
    return 0;
  }
  std::vector<Fill> fills;
};

// A shadow of three rows of six cells: code 1 marks protected cells, 0x80
// a row marker the masks may look through.
struct FillCase {
  const char* name;
  std::vector<uint16_t> shadow;
  ScreenPosition from;
  ScreenPosition to;
  uint16_t value;
  uint16_t mask;
  // One fill a run.
  std::vector<Fill> fills;
};

void PrintTo(const FillCase& c, std::ostream* os) { *os << c.name; }

const std::vector<uint16_t> kMixed{0, 0, 1, 1, 0, 0, 0x80, 0, 1, 0, 0, 1, 1, 1, 1, 1, 1, 1};

const FillCase kFills[] = {
    {"EachRunOfMatchingCellsOnce", kMixed, {0, 0}, {2, 5}, 0, 1,
     {{{0, 0}, {0, 1}}, {{0, 4}, {1, 1}}, {{1, 3}, {1, 4}}}},
    {"ARunGoesOnAcrossRows", kMixed, {0, 4}, {1, 1}, 0, 1, {{{0, 4}, {1, 1}}}},
    {"TheMaskSeesTheRowMarker", kMixed, {0, 4}, {1, 1}, 0, 0x81, {{{0, 4}, {0, 5}}, {{1, 1}, {1, 1}}}},
    {"OnlyTheRegion", kMixed, {1, 2}, {1, 4}, 0, 1, {{{1, 3}, {1, 4}}}},
    {"NothingMatches", kMixed, {2, 0}, {2, 5}, 0, 1, {}},
    {"TheValueCountsUnderTheMask", kMixed, {0, 0}, {0, 5}, 0xFF, 1, {{{0, 2}, {0, 3}}}},
    {"AShortShadowEndsTheRegion", {0, 0, 0, 0}, {0, 2}, {2, 5}, 0, 1, {{{0, 2}, {0, 3}}}},
    {"EveryCellMatchingIsOneFill", kMixed, {0, 0}, {2, 5}, 0, 0x40, {{{0, 0}, {2, 5}}}},
    {"ARegionEndingBeforeItStartsFillsNothing", kMixed, {1, 3}, {1, 2}, 0, 0x40, {}},
};

class MaskedRegionFillTest : public ::testing::TestWithParam<FillCase> {};

TEST_P(MaskedRegionFillTest, FillsEachMatchingRunOnce) {
  const FillCase& c = GetParam();
  FillRecordingKernel kernel;
  const TKernelInterface binding{nullptr, ql::testing::StandInKernel::Module(), kernel.Session()};
  const ScreenOperations screen(binding);
  MaskedRegionFill(screen, c.shadow, kColumns, c.from, c.to, c.value, c.mask, u'.', kFilled);
  EXPECT_EQ(kernel.fills, c.fills);
}

INSTANTIATE_TEST_SUITE_P(Cases, MaskedRegionFillTest, ::testing::ValuesIn(kFills),
                         [](const auto& info) { return std::string(info.param.name); });

// 16-bit words shift as the 8-bit ones do, the vacated cells keeping their
// bits outside the mask.
TEST(ShiftShadowArea, SixteenBitWords) {
  std::array<uint16_t, 8> area{0x8000, 1, 2, 0x8003, 4, 5, 6, 7};
  ShiftShadowArea(area, 4, 0, 1, 1, 2, 3, 2, 0x0909, 0x00FF);
  EXPECT_EQ(area, (std::array<uint16_t, 8>{0x8000, 9, 9, 1, 2, 0x8003, 4, 7}));
  ShiftShadowArea(std::span<uint16_t>(area), 4, 0, 0, 0, 3, 2, 1, 0xFFFF, 0x7FFF);
  EXPECT_EQ(area, (std::array<uint16_t, 8>{9, 9, 1, 0x7FFF, 2, 0x8003, 4, 7}));
}

struct FindCase {
  const char* name;
  int32_t from;
  int32_t direction;
  bool wrap;
  int32_t found;
};

void PrintTo(const FindCase& c, std::ostream* os) { *os << c.name; }

// Cells 0 to 9; the ones sought are 2 and 7.
const FindCase kFinds[] = {
    {"ForwardToTheNext", 3, 1, false, 7},
    {"BackwardToThePrevious", 6, -1, false, 2},
    {"NeverTheCellItself", 7, 1, false, -1},
    {"ForwardRoundTheEnd", 8, 1, true, 2},
    {"BackwardRoundTheStart", 1, -1, true, 7},
    {"WithoutWrapTheEndStops", 8, 1, false, -1},
    {"WithoutWrapTheStartStops", 1, -1, false, -1},
    {"ALoneCellIsNotFoundFromItself", 2, 1, true, 7},
};

class FindCellTest : public ::testing::TestWithParam<FindCase> {};

TEST_P(FindCellTest, FindsTheNextCellItAccepts) {
  const FindCase& c = GetParam();
  std::vector<int32_t> asked;
  const int32_t found = FindCell(c.from, c.direction, 10, c.wrap, [&](int32_t cell) {
    asked.push_back(cell);
    return cell == 2 || cell == 7;
  });
  EXPECT_EQ(found, c.found);
  for (int32_t cell : asked) EXPECT_NE(cell, c.from) << "the cell searched from is not asked";
}

INSTANTIATE_TEST_SUITE_P(Cases, FindCellTest, ::testing::ValuesIn(kFinds),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FindCell, OnlyOneCellWithWrapFindsNothing) {
  EXPECT_EQ(FindCell(0, 1, 1, true, [](int32_t) { return true; }), -1);
  EXPECT_EQ(FindCell(0, 1, 0, true, [](int32_t) { return true; }), -1);
}

}  // namespace
}  // namespace ql::emulbase::test
