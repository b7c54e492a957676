// The drawing window under the real pointer, with a window manager, as a
// user of a graphics-terminal module meets it: left presses counted with
// their position; a rectangle selected with the right button, copied,
// pasted elsewhere; and the frame resized by the window manager keeping
// the 5:3 picture. Each step waits for the window to have seen the input.
// The outline's pixels are checked by DrawingClipboardTest.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>

#include "drawingwindow.h"
#include "testing/gui/capture.h"
#include "testing/gui/dialogdriving.h"
#include "testing/gui/wxtestapp.h"
#include "testing/gui/xdotool.h"
#include "xclippicture.h"

namespace ql::gsc::test {
namespace {

using ql::testing::RunUntil;
using ql::testing::XDoTool;

constexpr uint32_t kGreen = 0x00FF00;

#define GSC(name) QL_GSC(Library(), name)

class PointerTest : public DrawingWindowTest {
 protected:
  bool WithWindowManager() const override { return true; }
  void SetUp() override {
    DrawingWindowTest::SetUp();
    if (HasFatalFailure()) return;
    // The X server shows the frame only once the window manager has framed
    // it (the client area then lies below the title): until then input goes
    // nowhere. Then a client area of 800 x 480: units are pixels.
    ASSERT_TRUE(XDoTool::Run({"search", "--sync", "--onlyvisible", "--name", "Drawing window test"}));
    ASSERT_TRUE(RunUntil([&] { return OnScreen(0, 0).y > 0; }));
    Frame()->SetClientSize(800, 480);
    ASSERT_TRUE(RunUntil([&] { return Frame()->GetClientSize() == wxSize(800, 480); }))
        << Frame()->GetClientSize().x << " x " << Frame()->GetClientSize().y;
    Resize(800, 480);
    ASSERT_TRUE(XDoTool::Focus(FrameXid()));
  }
  // Whether the X server shows these colours at those client points.
  bool ScreenShows(std::initializer_list<std::pair<wxPoint, uint32_t>> pixels) const {
    const wxImage screen = ql::testing::ScreenImage();
    if (!screen.IsOk()) return false;
    for (const auto& [point, colour] : pixels) {
      const wxPoint at = OnScreen(point.x, point.y);
      if (at.x < 0 || at.y < 0 || at.x >= screen.GetWidth() || at.y >= screen.GetHeight()) return false;
      if (ql::testing::PixelAt(screen, at.x, at.y) != colour) return false;
    }
    return true;
  }
  // The pointer to the client point. The window learns of it with the
  // next button: plain moves of the pointer are not waited for, as this X
  // server does not always bring them before another event.
  bool MoveTo(int x, int y) { return XDoTool::MouseMove(FrameXid(), x, y); }
  bool Button(const char* action, const char* button, UINT message, int count) {
    std::string where;
    const bool ran = XDoTool::Run({action, button});
    const bool got = RunUntil([&] { return Received(message) >= count; }, std::chrono::seconds(5));
    XDoTool::Output({"getmouselocation", "--shell"}, where);
    if (!got)
      ADD_FAILURE() << "xdotool " << (ran ? "ran" : "failed") << "; pointer " << where << "; moves "
                    << Received(WM_MOUSEMOVE) << ", left presses " << Received(WM_LBUTTONDOWN);
    return got;
  }
};

TEST_F(PointerTest, ThreeLeftPressesAreCountedWithTheLastPosition) {
  // Apart from each other, so that the toolkit sees no double click.
  const int xs[] = {100, 300, 500};
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(MoveTo(xs[i], 150 + i));
    ASSERT_TRUE(Button("click", "1", WM_LBUTTONUP, i + 1)) << i;
  }
  int count = 0, x = 0, y = 0;
  ASSERT_EQ(GSC(gscGetMouseClicks)(1, 0, &count, &x, &y), 0);
  EXPECT_EQ(count, 3);
  EXPECT_EQ(x, 500);
  EXPECT_EQ(y, 152);
  count = -1;
  x = y = -7;
  ASSERT_EQ(GSC(gscGetMouseClicks)(1, 0, &count, &x, &y), 0);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(x, -7);
  EXPECT_EQ(y, -7);
  ASSERT_EQ(GSC(gscGetMouseClicks)(0, 0, &count, &x, &y), 0);
  EXPECT_EQ(count, 3) << "the releases";
}

TEST_F(PointerTest, ARectangleSelectedCopiedAndPastedElsewhereAndTheFrameResized) {
  ASSERT_EQ(GSC(gscClearDisplay)(9), 0);  // bright blue
  ASSERT_EQ(GSC(gscClearArea)(100, 100, 60, 40, 12), 0);
  ASSERT_EQ(GSC(gscClearArea)(130, 100, 30, 20, 10), 0);
  ASSERT_EQ(GSC(gscSetColor)(14), 0);
  ASSERT_EQ(GSC(gscDrawLine)(100, 100, 159, 139), 0);
  // The right button dragged from (90, 90) to (170, 150).
  ASSERT_TRUE(MoveTo(90, 90));
  ASSERT_TRUE(Button("mousedown", "3", WM_RBUTTONDOWN, 1));
  ASSERT_TRUE(MoveTo(170, 150));
  ASSERT_TRUE(Button("mouseup", "3", WM_RBUTTONUP, 1));
  EXPECT_EQ(WindowPixel(120, 125), 0xFFFFFF ^ BackingPixel(120, 125)) << "the selection is shown inverted";
  EXPECT_EQ(WindowPixel(171, 151), BackingPixel(171, 151));
  EXPECT_EQ(Send(WM_COMMAND, kCommandCopy), 1);
  const std::optional<wxImage> copied = XclipPicture();
  ASSERT_TRUE(copied.has_value());
  EXPECT_EQ(copied->GetWidth(), 81);
  EXPECT_EQ(copied->GetHeight(), 61);
  EXPECT_EQ(RgbOf(*copied, 30, 30), kRed);
  // Paste mode: the outline follows the pointer; the right press pastes.
  EXPECT_EQ(Send(WM_COMMAND, kCommandPaste), 1);
  ASSERT_TRUE(MoveTo(400, 250));
  ASSERT_TRUE(Button("click", "3", WM_RBUTTONUP, 2));
  const wxImage window = ql::testing::CaptureWindow(Handle());
  ASSERT_TRUE(window.IsOk());
  int differing = 0;
  for (int dy = 0; dy < 61; ++dy)
    for (int dx = 0; dx < 81; ++dx)
      differing += ql::testing::PixelAt(window, 90 + dx, 90 + dy) != ql::testing::PixelAt(window, 400 + dx, 250 + dy);
  EXPECT_EQ(differing, 0) << "the pasted pixels are the selection's";
  EXPECT_EQ(ql::testing::PixelAt(window, 420, 270), kRed);
  EXPECT_EQ(ql::testing::PixelAt(window, 450, 270), kGreen);
  EXPECT_EQ(BackingPixel(420, 270), kBlue) << "the paste is on the window only";
  EXPECT_TRUE(RunUntil([&] { return ScreenShows({{{120, 125}, kRed}, {{420, 275}, kRed}, {{450, 270}, kGreen}}); }))
      << "the screen shows the paste";
  EXPECT_TRUE(ql::testing::SaveScreenshot(ql::testing::FailureArtifactPath("cvgraph-pasted.png")));

  // The window manager makes the frame 640 wide and taller: the area is
  // 640 x 384, the picture stretched into it and painted again.
  const int sizes = Received(WM_SIZE);
  ASSERT_TRUE(XDoTool::Run({"windowsize", std::to_string(FrameXid()), "640", "600"}));
  ASSERT_TRUE(RunUntil([&] { return Received(WM_SIZE) > sizes && Frame()->GetClientSize().x == 640; }));
  EXPECT_EQ(BackingPixel(110, 130), kRed);
  EXPECT_EQ(BackingPixel(150, 105), kGreen);
  EXPECT_EQ(BackingPixel(300, 300), kBlue);
  ASSERT_TRUE(RunUntil([&] {
    const wxImage shown = ql::testing::CaptureWindow(Handle());
    return shown.IsOk() && ql::testing::PixelAt(shown, 88, 104) == kRed &&
           ql::testing::PixelAt(shown, 120, 84) == kGreen && ql::testing::PixelAt(shown, 300, 380) == kBlue &&
           ql::testing::PixelAt(shown, 300, 390) == 0x404040;
  })) << "the 5:3 picture above the owner's brush";
  EXPECT_TRUE(RunUntil([&] {
    return ScreenShows({{{88, 104}, kRed}, {{120, 84}, kGreen}, {{300, 380}, kBlue}, {{300, 390}, 0x404040}});
  })) << "the screen shows the picture again";
  EXPECT_TRUE(ql::testing::SaveScreenshot(ql::testing::FailureArtifactPath("cvgraph-resized.png")));
}

}  // namespace
}  // namespace ql::gsc::test
