// The marker list's lookups on each side of its markers, past the last one
// (where no search is made) and among them.
#include <gtest/gtest.h>

#include "stratus/stratusmarkers.h"

namespace ql::stratus::test {
namespace {

MarkerList ListAt(std::initializer_list<int32_t> positions) {
  MarkerList list;
  // Each code equals its position, so a marker overwritten later can be told from an untouched
  // one.
  for (const int32_t position : positions) list.Insert(position)->code = static_cast<uint16_t>(position);
  return list;
}

// FirstFrom gives the index of the first marker at or past the position, FirstAfter of the first
// strictly past it, so they differ only on a marker. With 10, 50 and 90 held, 50 gives 1 and 2,
// while 91 gives 3 for both, the list's size.
TEST(StratusMarkerList, LookupsBeforeAmongAndPastTheMarkers) {
  const MarkerList list = ListAt({90, 10, 50});
  struct Case {
    int32_t position;
    size_t firstFrom;
    size_t firstAfter;
    int32_t found;
    int32_t lastAtOrBefore;  // its position; -1 for none
  };
  const Case cases[] = {
      {0, 0, 0, -1, -1},    {10, 0, 1, 0, 10},  {11, 1, 1, -1, 10}, {50, 1, 2, 1, 50},
      {89, 2, 2, -1, 50},   {90, 2, 3, 2, 90},  {91, 3, 3, -1, 90}, {5000, 3, 3, -1, 90},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.position);
    EXPECT_EQ(list.FirstFrom(c.position), c.firstFrom);
    EXPECT_EQ(list.FirstAfter(c.position), c.firstAfter);
    EXPECT_EQ(list.Find(c.position), c.found);
    const AttributeMarker* before = list.LastAtOrBefore(c.position);
    EXPECT_EQ(before ? before->position : -1, c.lastAtOrBefore);
  }
}

TEST(StratusMarkerList, InsertKeepsTheOrderAndOneMarkerAPosition) {
  MarkerList list = ListAt({30, 10, 20});
  list.Insert(40);
  // Position 20 is already held, so this reaches the existing marker and replaces its code 20 with
  // 7; the size ends at five, not six.
  list.Insert(20)->code = 7;
  list.Insert(0);
  ASSERT_EQ(list.Size(), 5u);
  const int32_t expected[] = {0, 10, 20, 30, 40};
  for (size_t i = 0; i < list.Size(); ++i) EXPECT_EQ(list[i].position, expected[i]);
  EXPECT_EQ(list[2].code, 7);
  // An empty list answers index 0, which equals its size and names no marker.
  MarkerList empty;
  EXPECT_EQ(empty.FirstFrom(0), 0u);
  EXPECT_EQ(empty.Find(0), -1);
  EXPECT_EQ(empty.LastAtOrBefore(100), nullptr);
}

}  // namespace
}  // namespace ql::stratus::test
