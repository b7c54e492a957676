// The engine's own blanking of a partition's screen area (a profile without
// a blanking of its own), on the real display model: the viewport's cells
// take the default attribute, every other cell stays.
#include <gtest/gtest.h>

#include <string>

#include "testing/emulationharness.h"
#include "testengine.h"

namespace ql::ibm3270::test {
namespace {

TEST(PartitionPaint, TheViewportIsBlankedOnTheDisplay) {
  ql::testing::EmulationHarness harness(DisplayDescriptor());
  auto& engine = static_cast<TestEngine&>(harness.Emulation());
  const CellAttr blank{0, 2, 5};
  engine.Colours().defaultAttribute = blank;
  engine.ResizeScreen(24, 80);
  const CellAttr letters{0, 1, 3};
  const std::u16string row(80, u'x');
  for (int32_t r = 0; r < 24; ++r) engine.Screen().WriteRun(r, 0, row.data(), 80, letters);

  const Engine::PartitionGeometry geometry{
      .rows = 4, .columns = 10, .originRow = 2, .originColumn = 3, .viewportRows = 4, .viewportColumns = 10};
  Partition* partition = engine.NewPartition(1, 0, 0, geometry);
  ASSERT_NE(partition, nullptr);
  engine.ApplyPartitionGeometry(*partition, geometry, true);

  for (int32_t r = 0; r < 24; ++r) {
    for (int32_t c = 0; c < 80; ++c) {
      const bool inside = r >= 2 && r < 6 && c >= 3 && c < 13;
      EXPECT_EQ(harness.Char(r, c), inside ? u' ' : u'x') << r << "," << c;
      EXPECT_EQ(harness.Attr(r, c), inside ? blank : letters) << r << "," << c;
    }
  }
}

}  // namespace
}  // namespace ql::ibm3270::test
