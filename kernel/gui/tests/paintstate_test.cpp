// The paint state's dirty rectangle and option.
#include <gtest/gtest.h>

#include "gui/memorydc.h"

namespace ql::gui::test {
namespace {

bool Equal(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST(PaintStateTest, TheDirtyRectangleGrowsToCoverWhatWasPainted) {
  PaintState state;
  state.ResetDirtyRect(RECT{10, 10, 10, 10});
  // An empty rectangle takes the first one whole.
  state.AddDirtyRect(RECT{20, 30, 40, 50});
  EXPECT_TRUE(Equal(state.DirtyRect(), RECT{20, 30, 40, 50}));
  // An empty addition changes nothing.
  state.AddDirtyRect(RECT{0, 0, 0, 5});
  EXPECT_TRUE(Equal(state.DirtyRect(), RECT{20, 30, 40, 50}));
  state.AddDirtyRect(RECT{5, 40, 25, 60});
  EXPECT_TRUE(Equal(state.DirtyRect(), RECT{5, 30, 40, 60}));
  // Widening moves only the sides that lie further out.
  state.WidenDirtyRect(10, 0, 100, 55);
  EXPECT_TRUE(Equal(state.DirtyRect(), RECT{5, 0, 100, 60}));
}

TEST(PaintStateTest, TheOptionNotesItsChanges) {
  PaintState state;
  state.SetOption(false);
  EXPECT_FALSE(state.TakeOptionChanged());
  state.SetOption(true);
  EXPECT_TRUE(state.Option());
  EXPECT_TRUE(state.TakeOptionChanged());
  EXPECT_FALSE(state.TakeOptionChanged());
  state.SetOption(true);
  EXPECT_FALSE(state.TakeOptionChanged());
}

}  // namespace
}  // namespace ql::gui::test
