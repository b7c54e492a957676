// The smaller parts: fields, region watches, the box-drawing map and the
// repaint region.
#include <gtest/gtest.h>

#include "display/charbytemap.h"
#include "display/displayfields.h"
#include "display/regionwatchlist.h"
#include "display/updateregion.h"
#include "platform/ticks.h"
#include "testsession.h"

namespace ql::display::test {

namespace {

// The grid is 24 x 80, so the fields start at 50, 10 and 1 * 80 + 10 = 90 and are listed by
// position. A length is the gap to the next field, 50 - 10 = 40, and the last one runs to the end
// of the grid: 1920 - 90 = 1830.
TEST(DisplayFields, InsertedFieldsAreOrderedAndReachTheNextOne) {
  TestSession session;
  DisplayFields fields(session);
  fields.InsertField(0, 50, 1, 0);
  fields.InsertField(0, 10, 2, 0);
  fields.InsertField(1, 10, 3, 0);
  std::vector<std::pair<int32_t, int32_t>> extents;
  for (const DisplayField& field : fields.Fields()) extents.emplace_back(field.pos, field.length);
  EXPECT_EQ(extents, (std::vector<std::pair<int32_t, int32_t>>{{10, 40}, {50, 40}, {90, 1830}}));
  // A second insert at cell 50 replaces the field there: the count stays 3 and a lookup further
  // along finds the new attribute.
  fields.InsertField(0, 50, 9, 8);
  EXPECT_EQ(fields.Fields().size(), 3u);
  EXPECT_EQ(fields.FindField(0, 60, 0)->fldAttr, 9u);
  EXPECT_EQ(fields.FindField(0, 5, 0), nullptr);
  EXPECT_EQ(fields.InsertField(24, 0, 0, 0), nullptr);
  // One cell further for a field without bit 0; only the start with flag 4.
  EXPECT_EQ(fields.FindField(0, 50, kFieldFindExtendUnflagged)->pos, 10);
  EXPECT_EQ(fields.FindField(0, 51, kFieldFindStartOnly), nullptr);
}

// A field whose column no longer fits stays in the list with position -1, and its position is
// worked out again once the grid is wide enough.
TEST(DisplayFields, NarrowerGridHidesFieldsWhoseColumnDoesNotFit) {
  TestSession session;
  DisplayFields fields(session);
  fields.InsertField(2, 70, 0, 0);
  fields.SetSize(24, 40);
  EXPECT_EQ(fields.Fields().front().pos, -1);
  EXPECT_EQ(fields.FindField(2, 30, 0), nullptr);
  fields.SetSize(24, 132);
  EXPECT_EQ(fields.Fields().front().pos, 2 * 132 + 70);
  // Reset also brings back the default 24 x 80 grid, 1920 cells instead of 24 * 132 = 3168.
  fields.Reset();
  EXPECT_TRUE(fields.Fields().empty());
  EXPECT_EQ(fields.CellCount(), 1920);
}

std::vector<std::u16string> calledWatches;
uint8_t RecordWatch(const char16_t* name, int32_t, int32_t, int32_t, int32_t, int32_t) {
  calledWatches.emplace_back(name);
  return 0;
}

TEST(RegionWatchList, CallsBackWhenTheWatchedTextChanges) {
  ScreenImage image;
  image.Resize(25, 80);
  RegionWatchList watches(image);
  watches.Add(u"rect", 2, 10, 3, 20, 2, RecordWatch);
  watches.Add(u"stream", 5, 70, 6, 5, kRegionWatchStream, RecordWatch);
  calledWatches.clear();
  *image.CharAt(2, 15) = u'x';
  watches.Notify(2, 15, 2, 15);
  EXPECT_EQ(calledWatches, (std::vector<std::u16string>{u"rect"}));
  // A repeated notification with the same text makes no call, nor does one for columns 30 to 40,
  // right of the rectangle's last column 20.
  watches.Notify(2, 15, 2, 15);
  watches.Notify(2, 30, 2, 40);
  EXPECT_EQ(calledWatches.size(), 1u);
  *image.CharAt(6, 0) = u'y';
  // Column 0 of row 6 belongs to the stream although it lies left of the start column 70; the
  // notification after it begins one cell past the end at column 5.
  watches.Notify(6, 0, 6, 0);
  watches.Notify(6, 6, 7, 0);
  EXPECT_EQ(calledWatches, (std::vector<std::u16string>{u"rect", u"stream"}));
  EXPECT_TRUE(watches.Remove(u"rect"));
  EXPECT_FALSE(watches.Remove(u"rect"));
  EXPECT_EQ(watches.Count(), 1u);
}

TEST(CharByteMap, DefaultsAndPages) {
  CharByteMap map;
  EXPECT_EQ(CharByteMap::DefaultTable().size(), 113u);
  EXPECT_EQ(map.Get(0x2502), 1);
  EXPECT_EQ(map.Get(0x2550), 13);
  EXPECT_EQ(map.Get(0x2570), 5);
  EXPECT_EQ(map.PageCount(), 1u);
  // Reading a character on a page that is not held gives 0 and must not create the page; only the
  // accepted Set below adds one.
  EXPECT_EQ(map.Get(0x0041), 0);
  EXPECT_EQ(map.PageCount(), 1u);
  EXPECT_EQ(map.Set(0xFF10, 5), -1);
  EXPECT_EQ(map.Get(0xFF10), 0);
  EXPECT_EQ(map.Set(0x0041, 7), 0);
  EXPECT_EQ(map.PageCount(), 2u);
  map.Clear();
  EXPECT_EQ(map.Get(0x2502), 0);
  map.Reset();
  EXPECT_EQ(map.Get(0x2502), 1);
  EXPECT_EQ(map.Get(0x0041), 0);
}

class UpdateRegionTest : public ::testing::Test {
 protected:
  // The tick offset outlives a test, so it is put back for those that follow.
  void TearDown() override { ql::SetTickOffset(0); }
  // Puts the tick count at `ticks`.
  static void At(DWORD ticks) { ql::SetTickOffset(ql::TickOffset() + static_cast<int32_t>(ticks - GetTickCount())); }
};

TEST_F(UpdateRegionTest, BoundsWidenAndUnsetColumnsAreReported) {
  UpdateRegion region;
  RECT rect{};
  EXPECT_FALSE(region.GetRect(rect, 80));
  region.Add(3, 5, 10, 20);
  region.Add(1, 4, 15, 30);
  ASSERT_TRUE(region.GetRect(rect, 80));
  EXPECT_EQ(rect.top, 1);
  EXPECT_EQ(rect.bottom, 5);
  EXPECT_EQ(rect.left, 10);
  EXPECT_EQ(rect.right, 30);
  region.Reset();
  // Columns of -1 mean unset: GetRect reports the full width, 0 to 80 - 1.
  region.Add(2, 2, -1, -1);
  ASSERT_TRUE(region.GetRect(rect, 80));
  EXPECT_EQ(rect.left, 0);
  EXPECT_EQ(rect.right, 79);
}

TEST_F(UpdateRegionTest, RepaintsOnceTheDelayHasPassedAcrossTheWrap) {
  UpdateRegion region;
  region.SetDelay(50);
  At(0xFFFFFFF0);
  EXPECT_FALSE(region.Add(0, 0, 0, 0));
  // Margins around each edge: the real clock runs on under the offset.
  At(0xFFFFFFF0 + 25);
  EXPECT_FALSE(region.Add(0, 0, 0, 0));
  // The tick count has wrapped to 35 here, yet 51 ticks have passed since the first change. The
  // delay counts from that one, not from the second change at 25.
  At(0xFFFFFFF0 + 51);
  EXPECT_TRUE(region.Add(0, 0, 0, 0));
  // Without a delay nothing but the immediate window repaints.
  UpdateRegion plain;
  EXPECT_FALSE(plain.Add(0, 0, 0, 0));
  At(1000);
  EXPECT_FALSE(plain.Add(0, 0, 0, 0));
}

TEST_F(UpdateRegionTest, ImmediateWindowRepaintsEveryChangeUntilItEnds) {
  UpdateRegion region;
  EXPECT_FALSE(region.ImmediateRunning());
  At(0xFFFFFF00);
  region.StartImmediate(0x200);
  EXPECT_TRUE(region.Add(0, 0, 0, 0));
  // The window runs from 0xFFFFFF00 for 0x200 ticks and so ends at 0x100 after the wrap: 0x80 is
  // inside it, 0x140 is past it.
  At(0x80);
  EXPECT_TRUE(region.ImmediateRunning());
  At(0x140);
  EXPECT_FALSE(region.ImmediateRunning());
  EXPECT_FALSE(region.Add(0, 0, 0, 0));
}

// A held clock answers for the tick count: the delay and the immediate
// window are measured against it until it is released.
TEST_F(UpdateRegionTest, AHeldClockStandsForTheTickCountUntilReleased) {
  UpdateRegion region;
  region.SetDelay(50);
  At(1000);
  region.HoldClock(1000);
  EXPECT_FALSE(region.Add(0, 0, 0, 0));
  At(1100);
  EXPECT_FALSE(region.Add(0, 0, 0, 0)) << "the held clock has not moved";
  region.StartImmediate(0x200);
  region.HoldClock(1040);
  EXPECT_TRUE(region.ImmediateRunning());
  region.StartImmediate(0);
  EXPECT_FALSE(region.ImmediateRunning()) << "a period of 0 ends the one that ran";
  region.HoldClock(1051);
  EXPECT_TRUE(region.Add(0, 0, 0, 0));
  // The change waiting since 1000 must be dropped first: against the real count of 1100 it would
  // already be over the delay, and the next Add would ask for a repaint.
  region.Reset();
  region.ReleaseClock();
  EXPECT_EQ(region.Now(), GetTickCount());
  EXPECT_FALSE(region.Add(0, 0, 0, 0));
  At(1100 + 51);
  EXPECT_TRUE(region.Add(0, 0, 0, 0));
}

}  // namespace

}  // namespace ql::display::test
