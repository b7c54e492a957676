// The integer trigonometry of the library: its tables at their stated
// entries, the reduction of angles, and the distance and slope built on
// them.
#include <gtest/gtest.h>

#include "cvgraphlibrary.h"

namespace ql::gsc::test {
namespace {

class TrigonometryTest : public ::testing::Test {
 protected:
  // Only loading is checked and no session is opened: these functions compute from their arguments
  // and need no current window.
  void SetUp() override { ASSERT_TRUE(library_.Loaded()) << LastLoadErrorText(); }
  CvgraphLibrary library_;
};

TEST_F(TrigonometryTest, AnglesAreReducedAndReadFromTheTables) {
  const auto cos = QL_GSC(library_, gscCos);
  const auto sin = QL_GSC(library_, gscSin);
  const auto tan = QL_GSC(library_, gscTan);
  ASSERT_TRUE(cos && sin && tan);
  // Sines and cosines are scaled by 10000, tangents by 100 and cut to whole numbers. Negative
  // angles and those past a full turn wrap first: cos(-30) reads as cos(330), 8660. The tangent
  // has no infinity: 90 and 270 both answer 5728, the value at 89.
  const struct {
    int (*function)(int);
    const char* name;
    int angle;
    int result;
  } cases[] = {
      {cos, "cos", 0, 10000},      {cos, "cos", 60, 5000},    {cos, "cos", 90, 0},
      {cos, "cos", -30, 8660},     {cos, "cos", 330, 8660},   {cos, "cos", 120, -5000},
      {cos, "cos", 240, -5000},    {cos, "cos", 720, 10000},  {sin, "sin", 90, 10000},
      {sin, "sin", 180, 0},        {sin, "sin", 30, 5000},    {sin, "sin", 270, -10000},
      {sin, "sin", -90, -10000},   {sin, "sin", 210, -5000},  {tan, "tan", 1, 1},
      {tan, "tan", 45, 99},        {tan, "tan", 89, 5728},    {tan, "tan", 90, 5728},
      {tan, "tan", 135, -99},      {tan, "tan", 225, 99},     {tan, "tan", 270, 5728},
      {tan, "tan", 315, -99},      {tan, "tan", -45, -99},
  };
  for (const auto& c : cases) EXPECT_EQ(c.function(c.angle), c.result) << c.name << "(" << c.angle << ")";
}

TEST_F(TrigonometryTest, InversesSearchTheTables) {
  const auto arcCos = QL_GSC(library_, gscArcCos);
  const auto arcTan = QL_GSC(library_, gscArcTan);
  ASSERT_TRUE(arcCos && arcTan);
  // The arctangent results fit a search for the first angle whose tangent exceeds the value: 99
  // passes 45, whose entry is 99, and stops at 46; 5728 exceeds no entry and ends at 90. Zero
  // answers 0. The sign is dropped, so -5000 gives 60 like 5000, and a cosine beyond 10000 gives
  // 0.
  const struct {
    int (*function)(int);
    const char* name;
    int value;
    int result;
  } cases[] = {
      {arcCos, "arccos", 0, 90},      {arcCos, "arccos", 20000, 0},  {arcCos, "arccos", 10000, 0},
      {arcCos, "arccos", 5000, 60},   {arcCos, "arccos", -5000, 60}, {arcCos, "arccos", 8660, 30},
      {arcTan, "arctan", 0, 0},       {arcTan, "arctan", 100, 46},   {arcTan, "arctan", 99, 46},
      {arcTan, "arctan", -100, 46},   {arcTan, "arctan", 1, 2},      {arcTan, "arctan", 5728, 90},
      {arcTan, "arctan", 5727, 89},
  };
  for (const auto& c : cases) EXPECT_EQ(c.function(c.value), c.result) << c.name << "(" << c.value << ")";
}

TEST_F(TrigonometryTest, DistanceAndSlope) {
  const auto dist = QL_GSC(library_, gscDist);
  const auto slope = QL_GSC(library_, gscSlope);
  ASSERT_TRUE(dist && slope);
  // The distance is the horizontal difference divided by the cosine of the slope's angle, so the
  // table's coarseness shows: 100 * 10000 / 6946 is 143, where the true length is about 141.
  const struct {
    int x1, y1, x2, y2, result;
  } distances[] = {
      {0, 0, 0, 7, 7},
      {0, 0, -9, 0, 9},
      // 45 degrees: arctan(100) is 46, cos 46 is 6946.
      {0, 0, 100, 100, 143},
      // Within a degree of vertical the cosine is 0: the result is dy.
      {0, 0, 1, 60, 60},
      {5, 5, 6, 1000, 995},
  };
  for (const auto& d : distances)
    EXPECT_EQ(dist(d.x1, d.y1, d.x2, d.y2), d.result) << d.x1 << "," << d.y1 << " to " << d.x2 << "," << d.y2;
  // Angles run counter-clockwise with y growing downwards, so a line straight down is 270.
  // Diagonals inherit the 46 of the arctangent: down-right is 360 - 46 = 314, down-left 180 + 46 =
  // 226. A swap of 1 reverses the line, turning 0 into 180.
  const struct {
    int x1, y1, x2, y2, swap, result;
  } slopes[] = {
      {0, 0, 10, 0, 0, 0},    {10, 0, 0, 0, 0, 180},  {0, 0, 0, 10, 0, 270},  {0, 10, 0, 0, 0, 90},
      {0, 0, 10, 10, 0, 314}, {0, 10, 10, 0, 0, 46},  {10, 0, 0, 10, 0, 226}, {0, 0, 10, 0, 1, 180},
      // Only the swap argument's low byte counts.
      {0, 0, 10, 0, 0x100, 0},
  };
  for (const auto& s : slopes)
    EXPECT_EQ(slope(s.x1, s.y1, s.x2, s.y2, s.swap), s.result)
        << s.x1 << "," << s.y1 << " to " << s.x2 << "," << s.y2 << " swap " << s.swap;
}

}  // namespace
}  // namespace ql::gsc::test
