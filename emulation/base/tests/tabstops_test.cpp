// The circular tab search beside the one that never wraps: from a column
// forward and backward round the line, a lone stop under the column, a
// line narrower than the stops, and columns outside the line.
#include "emulbase/tabstops.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

namespace ql::emulbase::test {
namespace {

struct CircularCase {
  const char* name;
  std::vector<int32_t> stops;
  int32_t direction;
  int32_t column;
  int32_t width;
  // What NextCircular and Next answer.
  int32_t circular;
  int32_t next;
};

void PrintTo(const CircularCase& c, std::ostream* os) { *os << c.name; }

const CircularCase kCases[] = {
    {"ForwardToTheNextStop", {8, 16, 72}, 1, 9, 80, 16, 16},
    {"ForwardPastTheLastStopWraps", {8, 16, 72}, 1, 72, 80, 8, 79},
    {"BackwardToThePreviousStop", {8, 16, 72}, -1, 20, 80, 16, 16},
    {"BackwardBeforeTheFirstStopWraps", {8, 16, 72}, 0, 8, 80, 72, 0},
    {"BackwardFromColumn0Wraps", {8, 16, 72}, -1, 0, 80, 72, 0},
    {"ALoneStopUnderTheColumnForward", {10}, 1, 10, 80, -1, 79},
    {"ALoneStopUnderTheColumnBackward", {10}, -1, 10, 80, -1, 0},
    {"ALoneStopElsewhereIsFoundBothWays", {10}, 1, 40, 80, 10, 79},
    {"ALoneStopElsewhereBackward", {10}, -1, 5, 80, 10, 0},
    {"StopsBeyondTheLineDoNotCount", {100}, 1, 5, 80, -1, 79},
    {"AColumnBeyondTheLineForward", {8, 16}, 1, 90, 80, 8, 79},
    {"AColumnBeyondTheLineBackward", {8, 16}, -1, 90, 80, 16, 16},
    {"NoStops", {}, 1, 5, 80, -1, -1},
    {"NoLine", {8}, 1, 5, 0, -1, -1},
};

class TabStopsCircularTest : public ::testing::TestWithParam<CircularCase> {};

TEST_P(TabStopsCircularTest, FindsTheStopRoundTheLine) {
  const CircularCase& c = GetParam();
  TabStops tabs;
  for (int32_t stop : c.stops) tabs.Set(stop);
  EXPECT_EQ(tabs.NextCircular(c.direction, c.column, c.width), c.circular);
  EXPECT_EQ(tabs.Next(c.direction, c.column, c.width), c.next);
}

INSTANTIATE_TEST_SUITE_P(Cases, TabStopsCircularTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TabStops, EveryEighthColumnEndsAt128) {
  TabStops tabs;
  tabs.InitFromList(kEveryEighthColumn);
  EXPECT_EQ(tabs.Count(), 16);
  EXPECT_EQ(tabs.SaveColumnTabs(), u"9,17,25,33,41,49,57,65,73,81,89,97,105,113,121,129");
}

}  // namespace
}  // namespace ql::emulbase::test
