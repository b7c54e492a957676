// Marking with Shift and the arrow keys on a GUI session of its own, without
// a host window: the selection starts at the text cursor in the kind
// KeyMarkMode says, its moving corner steps as the display steps it, every
// arrow key is used (also when the corner cannot move), and the selection
// pauses host input while PauseWhenMarked is on.
#include <gtest/gtest.h>

#include <memory>

#include "framework/configdirs.h"
#include "gui/guisession.h"
#include "gui/guiwindow.h"
#include "testing/temphome.h"

namespace ql::gui::test {
namespace {

constexpr uint32_t kPauseMarking = 1;

class KeyMarkingTest : public ql::testing::TempHomeTest {
 protected:
  void SetUp() override {
    TempHomeTest::SetUp();
    dirs_.SetProductFolder(u"Quillon4");
    dirs_.SetIniPath(Home().WidePath("quillon.ini"));
    dirs_.Load();
    session_ = std::make_unique<TGuiSession>(&dirs_);
    session_->SetHandle(0x5A);
    ASSERT_EQ(session_->Initialise(), 0);
    ASSERT_NE(session_->Window(), nullptr);
  }
  void TearDown() override {
    session_.reset();
    TempHomeTest::TearDown();
  }

  TGuiWindow& Window() const { return *session_->Window(); }
  TextSelection& Selection() const { return session_->Display().Selection(); }
  // The moving corner.
  std::pair<int32_t, int32_t> Corner() const { return {Selection().CurrentRow(), Selection().CurrentCol()}; }

  TConfigDirs dirs_;
  std::unique_ptr<TGuiSession> session_;
};

TEST_F(KeyMarkingTest, ShiftArrowsStepTheCornerFromTheCursor) {
  TDisplay& display = session_->Display();
  display.EnableHistory(true);
  display.CopyRowsToHistory(0, 4, false, false);
  ASSERT_EQ(display.Image().HistoryLineCount(), 5u);
  ASSERT_FALSE(Window().MarkWithArrowKey(VK_HOME)) << "only the arrow keys";
  EXPECT_FALSE(Selection().Active());

  // Left at column 0 changes nothing and is used all the same.
  EXPECT_TRUE(Window().MarkWithArrowKey(VK_LEFT));
  ASSERT_TRUE(Selection().Active());
  EXPECT_EQ(Selection().Kind(), kSelectionRect) << "KeyMarkMode's default";
  EXPECT_EQ(Corner(), std::make_pair(0, 0));
  EXPECT_TRUE(display.Cursor().hiddenByView) << "the cursor hides while text is marked";
  EXPECT_EQ(session_->PauseFlags() & kPauseMarking, kPauseMarking) << "PauseWhenMarked";

  const struct {
    int key;
    int32_t row, col;
  } steps[] = {
      {VK_RIGHT, 0, 1}, {VK_DOWN, 1, 1}, {VK_UP, 0, 1},  {VK_UP, -1, 1}, {VK_UP, -2, 1}, {VK_UP, -3, 1},
      {VK_UP, -4, 1},   {VK_UP, -5, 1},  {VK_UP, -5, 1}, {VK_DOWN, -4, 1}, {VK_LEFT, -4, 0},
  };
  for (const auto& step : steps) {
    EXPECT_TRUE(Window().MarkWithArrowKey(step.key));
    EXPECT_EQ(Corner(), std::make_pair(step.row, step.col)) << step.key;
  }
  EXPECT_EQ(Selection().AnchorRow(), 0);
  EXPECT_EQ(Selection().AnchorCol(), 0);

  // The selection goes with its pause; the cursor shows again.
  session_->CancelSelection();
  EXPECT_FALSE(Selection().Active());
  EXPECT_EQ(session_->PauseFlags() & kPauseMarking, 0u);
  EXPECT_FALSE(display.Cursor().hiddenByView);
}

TEST_F(KeyMarkingTest, AStreamWhenKeyMarkModeSaysContinuousAndNoPauseWithoutPauseWhenMarked) {
  session_->GuiProperties()->KeyMarkMode = kSelectionStream;
  session_->GuiProperties()->PauseWhenMarked = false;
  session_->Display().MoveCursor(3, 79);
  EXPECT_TRUE(Window().MarkWithArrowKey(VK_RIGHT));
  EXPECT_EQ(Selection().Kind(), kSelectionStream);
  EXPECT_EQ(Corner(), std::make_pair(3, 79)) << "the last column";
  EXPECT_TRUE(Window().MarkWithArrowKey(VK_DOWN));
  EXPECT_EQ(Corner(), std::make_pair(4, 79));
  EXPECT_EQ(session_->PauseFlags() & kPauseMarking, 0u);
}

}  // namespace
}  // namespace ql::gui::test
