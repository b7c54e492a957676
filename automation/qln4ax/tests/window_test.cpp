// The control's window and drawing in a host's frame: the picture before
// the run in its display modes (drawn for the host and painted in the
// window), the messages the window keeps, hands to the kernel or leaves to
// the default procedure, the focus a click gives it, and the mouse wheel.
#include <gtest/gtest.h>

#include <wx/event.h>

#include <string>
#include <vector>

#include "controltesting.h"
#include "api/kernelmessages.h"
#include "platform/dialogs.h"
#include "platform/editwindows.h"
#include "platform/gdi.h"
#include "platform/guiwindows.h"
#include "platformgui/hostwindow.h"
#include "testing/gui/capture.h"
#include "testing/gui/wxtestapp.h"
#include "testing/gui/xdotool.h"

namespace ql::qln4ax::test {
namespace {

using ql::testing::RunUntil;
using ql::testing::XDoTool;

constexpr int kWidth = 600;
constexpr int kHeight = 260;
constexpr COLORREF kUntouched = RGB(1, 2, 3);

// A bitmap of kWidth x kHeight filled with kUntouched, in a memory context.
class Canvas {
 public:
  Canvas() {
    HDC screen = GetDC(nullptr);
    dc_ = CreateCompatibleDC(screen);
    bitmap_ = CreateCompatibleBitmap(screen, kWidth, kHeight);
    ReleaseDC(nullptr, screen);
    previous_ = SelectObject(dc_, bitmap_);
    const RECT all{0, 0, kWidth, kHeight};
    HBRUSH brush = CreateSolidBrush(kUntouched);
    FillRect(dc_, &all, brush);
    DeleteObject(brush);
  }
  ~Canvas() {
    SelectObject(dc_, previous_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  HDC Dc() const { return dc_; }
  COLORREF At(int x, int y) const { return GetPixel(dc_, x, y); }
  // Pixels of the rectangle that differ from the same rectangle dx further right.
  int DifferentFrom(int x, int y, int width, int height, int dx) const {
    int count = 0;
    for (int row = y; row < y + height; ++row)
      for (int column = x; column < x + width; ++column) count += At(column, row) != At(column + dx, row) ? 1 : 0;
    return count;
  }

 private:
  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ previous_ = nullptr;
};

class ControlWindowTest : public ControlHostTest {
 protected:
  static void SetMode(const Held<IQuillon4>& control, INT mode) {
    ASSERT_EQ(control->lpVtbl->put_PreRunDisplayMode(control.get(), mode), S_OK);
  }
};

TEST_F(ControlWindowTest, BeforeTheRunThePictureIsTiledFromTheOriginWithTheVersion) {
  ControlLibrary library(ControlDirectory(Home(), "control", ""));
  Held<IQuillon4> control = library.NewControl();
  Held<IQuillonEmbed> embed = Ask<IQuillonEmbed>(control, IID_IQuillonEmbed);
  INT mode = -1;
  control->lpVtbl->get_PreRunDisplayMode(control.get(), &mode);
  EXPECT_EQ(mode, 0) << "a new control shows the picture";

  struct Case {
    const char* what;
    RECT bounds;
  };
  const Case cases[] = {{"the whole canvas", {0, 0, kWidth, kHeight}}, {"bounds away from the origin", {300, 120, 520, 230}}};
  for (const Case& c : cases) {
    Canvas canvas;
    ASSERT_EQ(embed->lpVtbl->Draw(embed.get(), canvas.Dc(), &c.bounds), S_OK);
    const COLORREF frame = canvas.At(0, 0);
    EXPECT_NE(frame, kUntouched) << c.what << ": tiles start at the origin";
    EXPECT_EQ(canvas.At(250, 0), frame) << c.what << ": the second tile";
    EXPECT_EQ(canvas.At(0, 100), frame) << c.what << ": the second row of tiles";
    EXPECT_EQ(canvas.At(310, 130), canvas.At(60, 30)) << c.what << ": one picture over and over";
    EXPECT_GT(canvas.DifferentFrom(4, 4, 90, 14, 250), 40) << c.what << ": the version's ink at (4, 4)";
    EXPECT_EQ(canvas.DifferentFrom(4, 40, 90, 14, 250), 0) << c.what << ": nothing else differs";
  }
  // Bounds within the first tile: the tile whole, nothing beyond it.
  Canvas canvas;
  const RECT small{0, 0, 240, 90};
  ASSERT_EQ(embed->lpVtbl->Draw(embed.get(), canvas.Dc(), &small), S_OK);
  EXPECT_EQ(canvas.At(249, 99), canvas.At(0, 0)) << "the tile's far corner";
  EXPECT_EQ(canvas.At(250, 0), kUntouched);
  EXPECT_EQ(canvas.At(0, 100), kUntouched);
}

TEST_F(ControlWindowTest, DisplayMode1IsBlackAndAnyOtherLeavesThePixels) {
  ControlLibrary library(ControlDirectory(Home(), "control", ""));
  Held<IQuillon4> control = library.NewControl();
  Held<IQuillonEmbed> embed = Ask<IQuillonEmbed>(control, IID_IQuillonEmbed);
  const RECT bounds{20, 20, 200, 100};
  struct Case {
    INT mode;
    COLORREF inside;
  };
  const Case cases[] = {{1, RGB(0, 0, 0)}, {2, kUntouched}, {-1, kUntouched}};
  for (const Case& c : cases) {
    SetMode(control, c.mode);
    Canvas canvas;
    ASSERT_EQ(embed->lpVtbl->Draw(embed.get(), canvas.Dc(), &bounds), S_OK);
    EXPECT_EQ(canvas.At(20, 20), c.inside) << c.mode;
    EXPECT_EQ(canvas.At(199, 99), c.inside) << c.mode;
    EXPECT_EQ(canvas.At(10, 10), kUntouched) << c.mode << ": outside the bounds";
    EXPECT_EQ(canvas.At(4, 4), kUntouched) << c.mode << ": no version";
  }
}

TEST_F(ControlWindowTest, TheWindowPaintsThePictureAndTheModeAtOnce) {
  ControlLibrary library(ControlDirectory(Home(), "control", ""));
  Held<IQuillon4> control = library.NewControl();
  const HWND window = Embed(control);
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(RunUntil([&] { return ShowsPicture(window); }));
  SetMode(control, 1);
  EXPECT_TRUE(RunUntil([&] {
    const wxImage surface = ql::testing::CaptureWindow(window);
    return surface.IsOk() && ql::testing::PixelAt(surface, 0, 0) == 0 && ql::testing::PixelAt(surface, 300, 200) == 0;
  })) << "black once the mode is set";
}

TEST_F(ControlWindowTest, TheWindowKeepsSomeMessagesAndHandsTheRestToTheKernel) {
  const std::string directory = ControlDirectory(Home(), "control", "apikernel");
  StandIn kernel(directory);
  ControlLibrary library(directory);
  Held<IQuillon4> control = library.NewControl();
  const HWND window = Embed(control);
  ASSERT_NE(window, nullptr);
  kernel.Answer("ProcessWindowsMessage", 77);
  kernel.Arguments();
  struct Case {
    UINT message;
    bool toKernel;
    LRESULT answer;
  };
  const Case cases[] = {
      {WM_GETDLGCODE, false, DLGC_WANTALLKEYS},
      {WM_ERASEBKGND, false, 0},
      {WM_KEYDOWN, true, 77},
      {WM_KEYUP, true, 77},
      {WM_CHAR, true, 77},
      {WM_SYSKEYDOWN, true, 77},
      {WM_SIZE, true, 77},
      {WM_SETFOCUS, true, 77},
      {WM_KILLFOCUS, true, 77},
      {WM_MOUSEMOVE, true, 77},
      {WM_MBUTTONDBLCLK, true, 77},
      {WM_VSCROLL, true, 77},
      {WM_INPUTLANGCHANGE, true, 77},
      {WM_IME_COMPOSITION, true, 77},
      {WM_IME_NOTIFY, true, 77},
      {kTermWinMsgKernelMessage, true, 77},
      {WM_NOTIFY, true, 77},
      {WM_CTLCOLOREDIT, true, 77},
      // The default procedure's.
      {WM_MOUSEWHEEL, false, 0},
      {WM_TIMER, false, 0},
      {WM_IME_SETCONTEXT, false, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SendMessageW(window, c.message, 5, 0), c.answer) << std::hex << c.message;
    const std::vector<std::string> forwarded = LinesWith(kernel.Arguments(), "ProcessWindowsMessage");
    char expected[64];
    std::snprintf(expected, sizeof expected, "ProcessWindowsMessage(1, 0x%X, 5)", c.message);
    EXPECT_EQ(forwarded, c.toKernel ? std::vector<std::string>{expected} : std::vector<std::string>{})
        << std::hex << c.message;
  }

  // A press gives the window the focus first.
  SetFocus(Host());
  ASSERT_NE(GetFocus(), window);
  EXPECT_EQ(SendMessageW(window, WM_LBUTTONDOWN, 0, 0), 77);
  EXPECT_EQ(GetFocus(), window);
  EXPECT_FALSE(LinesWith(kernel.Arguments(), "ProcessWindowsMessage(1, 0x201, 0)").empty());
}

TEST_F(ControlWindowTest, TheMouseWheelReachesNeitherTheKernelNorTheHost) {
  const std::string directory = ControlDirectory(Home(), "control", "apikernel");
  StandIn kernel(directory);
  ControlLibrary library(directory);
  Held<IQuillon4> control = library.NewControl();
  const HWND window = Embed(control, {0, 0, 400, 300});
  ASSERT_NE(window, nullptr);
  // What the toolkit delivers to the control's window, and to the host's.
  int controlWheels = 0;
  ql::gui::HostWindowOf(window)->Bind(wxEVT_MOUSEWHEEL, [&](wxMouseEvent& event) {
    ++controlWheels;
    event.Skip();
  });
  int hostWheels = 0;
  HostWindow()->Bind(wxEVT_MOUSEWHEEL, [&](wxMouseEvent& event) {
    ++hostWheels;
    event.Skip();
  });
  // The wheel over the control once the toolkit has seen the pointer move
  // there.
  int step = 0;
  ASSERT_TRUE(RunUntil([&] {
    const wxPoint screen = HostWindow()->ClientToScreen(wxPoint(200 + step, 150 + step));
    step = (step + 1) % 4;
    return XDoTool::Run({"mousemove", "--sync", std::to_string(screen.x), std::to_string(screen.y)}) &&
           !LinesWith(kernel.Arguments(), "ProcessWindowsMessage(1, 0x200").empty();
  }));
  ASSERT_TRUE(XDoTool::Click(4));
  ASSERT_TRUE(RunUntil([&] { return controlWheels == 1; }));
  ql::testing::RunPending();
  EXPECT_TRUE(LinesWith(kernel.Arguments(), "0x20A").empty()) << "not the kernel";
  EXPECT_EQ(HostHeard(WM_MOUSEWHEEL), 0) << "not the host";
  EXPECT_EQ(hostWheels, 0);
}

}  // namespace
}  // namespace ql::qln4ax::test
