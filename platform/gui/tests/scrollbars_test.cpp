// A host window's scroll bars (its own, and a scroll-bar control that is a
// host window itself), the moving of its surface's pixels, the mouse
// capture and the hand pointer, on the private X server.
#include <gtk/gtk.h>
#include <wx/frame.h>
#include <wx/scrolbar.h>
#include <wx/sizer.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../src/barsteps.h"
#include "platform/errors.h"
#include "platform/guiwindows.h"
#include "platformgui/hostwindow.h"
#include "testing/gui/capture.h"
#include "testing/gui/guitest.h"
#include "testing/gui/wxtestapp.h"
#include "testing/gui/xdotool.h"

namespace ql::gui::test {
namespace {

using ql::testing::RunUntil;
using ql::testing::XDoTool;

// One message as the shared window procedure saw it. `painted` stays an empty rectangle for
// anything but WM_PAINT.
struct Received {
  HWND window;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  RECT painted;
};

// One log for all three host windows, so an entry's `window` is what tells them apart. It outlives
// a test, hence the clearing in SetUp, and tests clear it again just before the action whose
// messages they wait for.
std::vector<Received>& Log() {
  static std::vector<Received> log;
  return log;
}

// Records every message; a paint takes the invalid rectangle and draws
// nothing, so that the surface keeps what the test drew.
LRESULT Record(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  Received entry{window, message, wParam, lParam, RECT{}};
  // BeginPaint and EndPaint validate the window; without them the area would stay invalid and be
  // painted again.
  if (message == WM_PAINT) {
    PAINTSTRUCT paint{};
    BeginPaint(window, &paint);
    entry.painted = paint.rcPaint;
    EndPaint(window, &paint);
  }
  Log().push_back(entry);
  // A paint is finished here and must not reach the default procedure.
  return message == WM_PAINT ? 0 : DefWindowProcW(window, message, wParam, lParam);
}

// The messages of that kind; only those of one window when it is given.
std::vector<Received> MessagesOf(UINT message, HWND window = nullptr) {
  // Copies in order of arrival: front() is the oldest and back() the newest, and the result stays
  // valid when the log grows or is cleared.
  std::vector<Received> found;
  for (const Received& entry : Log())
    if (entry.message == message && (!window || entry.window == window)) found.push_back(entry);
  return found;
}

// Fills the record's size, which SetScrollInfo checks, and leaves the track position 0. Fields the
// mask does not name are ignored, so callers pass 0 for them.
SCROLLINFO Info(UINT mask, int minimum, int maximum, UINT page, int position) {
  return SCROLLINFO{sizeof(SCROLLINFO), mask, minimum, maximum, page, position, 0};
}

// A frame with three children side by side: a window with both bars of its own, a scroll-bar
// control, and a window without bars for the refusals. All three are registered with the same
// recording procedure.
class ScrollBarsTest : public ql::testing::GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    Log().clear();
    // FrameXid searches for this title, so the two texts must stay the same.
    frame_ = new wxFrame(nullptr, wxID_ANY, "Scroll bars test", wxPoint(100, 200), wxSize(400, 300));
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    window_ = new wxWindow(frame_, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxVSCROLL | wxHSCROLL | wxWANTS_CHARS);
    control_ = new wxScrollBar(frame_, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSB_VERTICAL);
    plain_ = new wxWindow(frame_, wxID_ANY, wxDefaultPosition, wxSize(40, 40));
    sizer->Add(window_, 1, wxEXPAND);
    sizer->Add(control_, 0, wxEXPAND);
    sizer->Add(plain_, 0, wxEXPAND);
    frame_->SetSizer(sizer);
    frame_->Show();
    // The tests measure sizes and click at points, so the windows must be on screen and laid out
    // before they are registered.
    ASSERT_TRUE(RunUntil([&] { return frame_->IsShownOnScreen() && window_->GetClientSize().x > 0; }));
    handle_ = RegisterHostWindow(window_, &Record);
    controlHandle_ = RegisterHostWindow(control_, &Record);
    plainHandle_ = RegisterHostWindow(plain_, &Record);
    ASSERT_NE(handle_, nullptr);
    ASSERT_NE(controlHandle_, nullptr);
    ASSERT_NE(plainHandle_, nullptr);
  }
  void TearDown() override {
    // Also runs after a test that failed while it held the capture, which would otherwise pass to
    // the next test.
    ReleaseCapture();
    if (frame_) frame_->Destroy();
    // wx deletes a top-level window only once events are handled, so this lets the frame go before
    // the base class tears down.
    ql::testing::RunPending();
    GuiTest::TearDown();
  }

  // The frame's X window, for xdotool, once the X server shows it.
  unsigned long FrameXid() const {
    std::string found;
    // With --sync xdotool blocks until such a window is visible. 0 means that the command failed.
    if (!XDoTool::Output({"search", "--sync", "--onlyvisible", "--name", "Scroll bars test"}, found)) return 0;
    // The output is one id per line; stoul stops at the first line's end, so the first window
    // found counts.
    return std::stoul(found);
  }
  GtkWidget* VerticalBar() const {
    return gtk_scrolled_window_get_vscrollbar(GTK_SCROLLED_WINDOW(window_->GetHandle()));
  }
  // The vertical bar shown with those values and laid out.
  void ShowVerticalBar(const SCROLLINFO& values) {
    // An ASSERT leaves only this helper, not the test that called it; callers therefore wrap the
    // call in ASSERT_NO_FATAL_FAILURE.
    ASSERT_TRUE(ShowScrollBar(handle_, SB_VERT, TRUE));
    ASSERT_TRUE(AwaitVerticalBar(true));
    // Set only after the bar is shown, because the steps of a long range depend on the bar's
    // length in pixels.
    SetScrollInfo(handle_, SB_VERT, &values, TRUE);
    ql::testing::RunPending();
  }
  int VerticalBarLength() const {
    GtkAllocation bar{};
    gtk_widget_get_allocation(VerticalBar(), &bar);
    return bar.height;
  }
  // The point in the middle of the vertical bar's width, `y` pixels below
  // its top, in the frame's coordinates.
  wxPoint OnVerticalBar(int y) const {
    GtkAllocation bar{};
    gtk_widget_get_allocation(VerticalBar(), &bar);
    wxPoint point;
    // FrameXid's window is what xdotool measures from, so the bar's own coordinates would miss it.
    gtk_widget_translate_coordinates(VerticalBar(), frame_->GetHandle(), bar.width / 2, y, &point.x, &point.y);
    return point;
  }
  // Whether the host window reports its vertical bar shown, once the
  // toolkit has laid it out.
  bool AwaitVerticalBar(bool shown) const {
    // Waits for either state: the style bit must come to equal `shown`.
    return RunUntil([&] { return ((GetWindowLongPtrW(handle_, GWL_STYLE) & WS_VSCROLL) != 0) == shown; });
  }

  // The frame owns its children and deletes them with itself; TearDown destroys nothing else.
  wxFrame* frame_ = nullptr;
  wxWindow* window_ = nullptr;
  wxScrollBar* control_ = nullptr;
  wxWindow* plain_ = nullptr;
  HWND handle_ = nullptr;
  HWND controlHandle_ = nullptr;
  HWND plainHandle_ = nullptr;
};

TEST_F(ScrollBarsTest, ScrollInfoIsClampedAsWindowsClampsIt) {
  // The cases build on each other and must keep their order. The second sets only the position,
  // against the first one's 0 to 99 with a page of 25: the last whole page starts at 99 - 25 + 1 =
  // 75, so 90 becomes 75. The third cuts a page of 500 to the range's 100 units, which leaves 0 as
  // the only position.
  const struct {
    const char* name;
    SCROLLINFO set;
    int answer;
    SCROLLINFO got;
  } cases[] = {
      {"values as given", Info(SIF_ALL, 0, 99, 25, 40), 40, Info(SIF_ALL, 0, 99, 25, 40)},
      {"the position at most the last whole page", Info(SIF_POS, 0, 0, 0, 90), 75, Info(SIF_ALL, 0, 99, 25, 75)},
      {"a page longer than the range", Info(SIF_PAGE, 0, 0, 500, 0), 0, Info(SIF_ALL, 0, 99, 100, 0)},
      {"a position below the minimum", Info(SIF_ALL, 10, 59, 10, 3), 10, Info(SIF_ALL, 10, 59, 10, 10)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(SetScrollInfo(handle_, SB_VERT, &c.set, TRUE), c.answer);
    // Starts with values that no case expects for the range and position, so a field left unfilled
    // shows up.
    SCROLLINFO got = Info(SIF_ALL, -1, -1, 0, -1);
    ASSERT_TRUE(GetScrollInfo(handle_, SB_VERT, &got));
    EXPECT_EQ(got.nMin, c.got.nMin);
    EXPECT_EQ(got.nMax, c.got.nMax);
    EXPECT_EQ(got.nPage, c.got.nPage);
    EXPECT_EQ(got.nPos, c.got.nPos);
  }
  // wx's bar shows the same: its range from 0, the page as its thumb.
  EXPECT_EQ(window_->GetScrollRange(wxVERTICAL), 50);
  // The last case left 10 to 59 with a page of 10 at position 10: 50 units in wx's terms, a thumb
  // of 10, and position 10 - 10 = 0.
  EXPECT_EQ(window_->GetScrollThumb(wxVERTICAL), 10);
  EXPECT_EQ(window_->GetScrollPos(wxVERTICAL), 0);

  // The first field is the record's size; 20 is not sizeof(SCROLLINFO), so the call is refused
  // whatever the rest holds.
  const SCROLLINFO wrongSize{20, SIF_ALL, 0, 9, 1, 0, 0};
  // 0 is also a valid position, so only the error code tells a refusal from an answer.
  EXPECT_EQ(SetScrollInfo(handle_, SB_VERT, &wrongSize, TRUE), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  const SCROLLINFO values = Info(SIF_ALL, 0, 9, 1, 5);
  EXPECT_EQ(SetScrollInfo(plainHandle_, SB_VERT, &values, TRUE), 0) << "a window without bars";
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_SUPPORTED));
  EXPECT_EQ(SetScrollInfo(handle_, SB_CTL, &values, TRUE), 0) << "a window that is no bar control";
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_SUPPORTED));
  EXPECT_FALSE(ShowScrollBar(plainHandle_, SB_VERT, TRUE));
}

TEST_F(ScrollBarsTest, AShownBarTakesItsRoomFromTheClientAreaAndAnAlwaysOnBarShowsDisabled) {
  ASSERT_TRUE(ShowScrollBar(handle_, SB_VERT, FALSE));
  ASSERT_TRUE(ShowScrollBar(handle_, SB_HORZ, FALSE));
  ASSERT_TRUE(AwaitVerticalBar(false));
  RECT without{};
  // The client area as wide as the whole window means that no bar takes room any more. This width
  // is what the later one is compared with.
  ASSERT_TRUE(RunUntil([&] { return GetClientRect(handle_, &without) && without.right == window_->GetSize().x; }));

  // Sizes heard while the bars were being hidden must not satisfy the wait for WM_SIZE below.
  Log().clear();
  ASSERT_TRUE(ShowScrollBar(handle_, SB_VERT, TRUE));
  ASSERT_TRUE(AwaitVerticalBar(true));
  RECT with{};
  ASSERT_TRUE(RunUntil([&] { return GetClientRect(handle_, &with) && with.right < without.right; }));
  EXPECT_EQ(without.right - with.right, GetSystemMetrics(SM_CXVSCROLL));
  EXPECT_EQ(GetWindowLongPtrW(handle_, GWL_STYLE) & WS_HSCROLL, 0) << "the other bar stays hidden";
  ASSERT_TRUE(RunUntil([&] {
    const auto sizes = MessagesOf(WM_SIZE);
    return !sizes.empty() && LOWORD(sizes.back().lParam) == with.right;
  })) << "the window hears of its new size";

  // Nothing to scroll: with SIF_DISABLENOSCROLL the bar stays and is
  // disabled; values that scroll enable it again.
  const SCROLLINFO fits = Info(SIF_ALL | SIF_DISABLENOSCROLL, 0, 9, 10, 0);
  // 0 to 9 is 10 units and the page is 10, so 0 is the only position.
  SetScrollInfo(handle_, SB_VERT, &fits, TRUE);
  EXPECT_FALSE(gtk_widget_get_sensitive(VerticalBar()));
  EXPECT_TRUE(GetWindowLongPtrW(handle_, GWL_STYLE) & WS_VSCROLL);
  const SCROLLINFO scrolls = Info(SIF_ALL | SIF_DISABLENOSCROLL, 0, 99, 10, 0);
  SetScrollInfo(handle_, SB_VERT, &scrolls, TRUE);
  EXPECT_TRUE(gtk_widget_get_sensitive(VerticalBar()));
  // Disables the bar once more, so that the next call has something to enable; after `scrolls` the
  // last check would hold by itself.
  SetScrollInfo(handle_, SB_VERT, &fits, TRUE);
  const SCROLLINFO plain = Info(SIF_ALL, 0, 9, 10, 0);
  SetScrollInfo(handle_, SB_VERT, &plain, TRUE);
  EXPECT_TRUE(gtk_widget_get_sensitive(VerticalBar())) << "without the flag the bar is enabled";
}

TEST_F(ScrollBarsTest, AClickInTheTroughPagesAndABarControlTellsItsOwnProcedure) {
  ASSERT_NO_FATAL_FAILURE(ShowVerticalBar(Info(SIF_ALL, 0, 999, 50, 0)));
  // Near the bottom of the vertical bar, far below its thumb.
  const wxPoint below = OnVerticalBar(VerticalBarLength() - 30);
  Log().clear();
  ASSERT_TRUE(XDoTool::MouseMove(FrameXid(), below.x, below.y));
  ASSERT_TRUE(XDoTool::Click(1));
  ASSERT_TRUE(RunUntil([] { return !MessagesOf(WM_VSCROLL).empty(); }));
  // The first message is taken, as holding the trough may page more than once.
  const Received scroll = MessagesOf(WM_VSCROLL).front();
  EXPECT_EQ(scroll.window, handle_);
  EXPECT_EQ(LOWORD(scroll.wParam), SB_PAGEDOWN);

  // The control's values are its own; its events reach its procedure with
  // its handle.
  const SCROLLINFO control = Info(SIF_ALL, 0, 99, 20, 30);
  // The last position is 99 - 20 + 1 = 80, so 30 is kept. The control then shows 100 units, as
  // both ends of 0 to 99 count.
  EXPECT_EQ(SetScrollInfo(controlHandle_, SB_CTL, &control, TRUE), 30);
  EXPECT_EQ(control_->GetRange(), 100);
  EXPECT_EQ(control_->GetThumbSize(), 20);
  EXPECT_EQ(control_->GetThumbPosition(), 30);
  Log().clear();
  // Made by hand and handed straight to the control's handlers. Position 31 exists only in the
  // event, while the control still stands at 30, so the 31 checked below must have come from the
  // event.
  wxScrollEvent event(wxEVT_SCROLL_LINEDOWN, control_->GetId(), 31, wxVERTICAL);
  event.SetEventObject(control_);
  control_->GetEventHandler()->ProcessEvent(event);
  const auto messages = MessagesOf(WM_VSCROLL);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].window, controlHandle_);
  EXPECT_EQ(LOWORD(messages[0].wParam), SB_LINEDOWN);
  EXPECT_EQ(HIWORD(messages[0].wParam), 31);
  // lParam names the control, which lets a procedure tell it from a window's own bar.
  EXPECT_EQ(messages[0].lParam, reinterpret_cast<LPARAM>(controlHandle_));
}

TEST(BarSteps, ALongRangeIsShownInStepsOfAPixelAndTheThumbMapsBack) {
  // The expected steps are position, page and range; the fourth member is not compared. On a bar
  // of 300 pixels, 0 to 29999 gives 100 units a step: position 15000 is step 150 and a page of
  // 3000 is 30 steps. A page of 50 would be half a step and is shown as 2, so 298 is the last
  // step, and it must map to the last position, 29999 - 50 + 1 = 29950, not to 29800.
  const struct {
    const char* name;
    SCROLLINFO values;
    BarSteps shown;
    int step;
    int position;
  } cases[] = {
      {"a range no longer than the bar as it is", Info(SIF_ALL, 10, 109, 25, 50), {40, 25, 100, true}, 40, 50},
      {"a long range at its end", Info(SIF_ALL, 0, 29999, 50, 29950), {298, 2, 300, true}, 298, 29950},
      {"a line more keeps every step", Info(SIF_ALL, 0, 30000, 50, 29951), {298, 2, 300, true}, 298, 29951},
      {"at the top", Info(SIF_ALL, 0, 29999, 50, 0), {0, 2, 300, true}, 0, 0},
      {"in the middle", Info(SIF_ALL, 0, 29999, 3000, 15000), {150, 30, 300, true}, 150, 15000},
      {"a step short of the end is not the end", Info(SIF_ALL, 0, 29999, 3000, 26800), {268, 30, 300, true}, 269, 26900},
      {"a bar not laid out yet", Info(SIF_ALL, 0, 6399, 10, 6390), {62, 2, 64, true}, 62, 6390},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const int pixels = 300;
    // The third letter picks out the case "a bar not laid out yet", which gets a length of 0 and
    // expects 64 steps. Renaming a case can change the length it is tested with.
    const BarSteps shown = StepsOf(c.values, c.name[2] == 'b' ? 0 : pixels);
    EXPECT_EQ(shown.position, c.shown.position);
    EXPECT_EQ(shown.page, c.shown.page);
    EXPECT_EQ(shown.range, c.shown.range);
    // The step asked for may differ from the one shown, as when the thumb is dragged: with 268
    // shown, step 269 gives 26900 and not yet the end at 27000.
    EXPECT_EQ(PositionOfStep(c.values, shown, c.step), c.position);
  }
}

TEST_F(ScrollBarsTest, AChangeThatMovesNoPixelOfTheThumbStaysOutOfTheToolkit) {
  // A host fills the history: a line more at a time, the view at the end.
  ASSERT_NO_FATAL_FAILURE(ShowVerticalBar(Info(SIF_ALL, 0, 29999, 50, 29950)));
  SCROLLINFO values{};
  GtkAdjustment* adjustment = gtk_range_get_adjustment(GTK_RANGE(VerticalBar()));
  int changes = 0;
  // The unary plus turns the lambda into a plain function pointer, which G_CALLBACK can cast; the
  // swapped connection passes the counter as its first argument.
  const gulong watch = g_signal_connect_swapped(adjustment, "changed", G_CALLBACK(+[](int* count) { ++*count; }),
                                                &changes);
  for (int line = 1; line <= 100; ++line) {
    values = Info(SIF_ALL, 0, 29999 + line, 50, 29950 + line);
    SetScrollInfo(handle_, SB_VERT, &values, TRUE);
  }
  EXPECT_EQ(changes, 0);
  SCROLLINFO got = Info(SIF_ALL, 0, 0, 0, 0);
  ASSERT_TRUE(GetScrollInfo(handle_, SB_VERT, &got));
  EXPECT_EQ(got.nMax, 30099) << "the window's values are kept exactly";
  EXPECT_EQ(got.nPos, 30050);
  // The view goes back into the history: the thumb moves.
  values = Info(SIF_POS, 0, 0, 0, 1000);
  SetScrollInfo(handle_, SB_VERT, &values, TRUE);
  EXPECT_GT(changes, 0);
  // 1000 of some 30100 units is about a thirtieth of the way down, well within the first tenth.
  EXPECT_LT(gtk_adjustment_get_value(adjustment), gtk_adjustment_get_upper(adjustment) / 10);
  // The handler writes to a local variable, so it must be gone before the test returns; the bar
  // lives on until TearDown.
  g_signal_handler_disconnect(adjustment, watch);
}

TEST_F(ScrollBarsTest, AThumbDraggedToTheEndOfALongRangeReportsTheLastPosition) {
  ASSERT_NO_FATAL_FAILURE(ShowVerticalBar(Info(SIF_ALL, 0, 29999, 50, 0)));
  // At position 0 the thumb lies at the top, so a point 5 pixels down is meant to grab it and not
  // the trough.
  const wxPoint top = OnVerticalBar(5);
  const int length = VerticalBarLength();
  Log().clear();
  // From the thumb at the top to well below the bar's end.
  ASSERT_TRUE(XDoTool::MouseMove(FrameXid(), top.x, top.y));
  ASSERT_TRUE(XDoTool::Run({"mousedown", "1"}));
  // A stop halfway, with the button held, makes this a drag with more than one step.
  ASSERT_TRUE(XDoTool::MouseMove(FrameXid(), top.x, top.y + length / 2));
  ASSERT_TRUE(XDoTool::MouseMove(FrameXid(), top.x, top.y + length + 40));
  ASSERT_TRUE(XDoTool::Run({"mouseup", "1"}));
  ASSERT_TRUE(RunUntil([] {
    const auto scrolls = MessagesOf(WM_VSCROLL);
    return !scrolls.empty() && HIWORD(scrolls.back().wParam) == 29950;
  })) << "the thumb's last step is the values' last position";
  // No step on the way may overshoot the last position either. The high word has 16 bits, enough
  // for 29950.
  for (const Received& scroll : MessagesOf(WM_VSCROLL)) EXPECT_LE(HIWORD(scroll.wParam), 29950);
}

TEST_F(ScrollBarsTest, ScrollWindowExMovesThePixelsAndInvalidatesWhatItUncovered) {
  ASSERT_TRUE(ShowScrollBar(handle_, SB_VERT, FALSE));
  ASSERT_TRUE(ShowScrollBar(handle_, SB_HORZ, FALSE));
  // The client area as high as the window shows that the horizontal bar is gone too.
  ASSERT_TRUE(RunUntil([&] { return window_->GetClientSize().y == window_->GetSize().y; }));
  // Nothing left to paint once the whole window has been painted.
  InvalidateRect(handle_, nullptr, FALSE);
  ASSERT_TRUE(RunUntil([&] {
    const auto paints = MessagesOf(WM_PAINT, handle_);
    return std::any_of(paints.begin(), paints.end(), [&](const Received& paint) {
      return paint.painted.left == 0 && paint.painted.right == window_->GetClientSize().x;
    });
  }));
  // Ten columns of ten pixels, each its own shade of red.
  HDC dc = GetDC(handle_);
  ASSERT_NE(dc, nullptr);
  for (int column = 0; column < 10; ++column) {
    HBRUSH brush = CreateSolidBrush(RGB(20 * column + 20, 0, 0));
    // Right and bottom are exclusive, so neighbouring columns meet without overlapping.
    const RECT cell{column * 10, 0, column * 10 + 10, 50};
    FillRect(dc, &cell, brush);
    DeleteObject(brush);
  }
  ReleaseDC(handle_, dc);
  Log().clear();
  // Two columns to the left within the first 80 pixels.
  const RECT area{0, 0, 80, 50};
  // The area is both what moves and what clips it. Pixels 20 to 79 go to 0 to 59, the first two
  // columns drop out, and 60 to 79 are uncovered: a single rectangle, hence SIMPLEREGION.
  EXPECT_EQ(ScrollWindowEx(handle_, -20, 0, &area, &area, nullptr, nullptr, SW_INVALIDATE), SIMPLEREGION);
  const wxImage surface = ql::testing::CaptureWindow(handle_);
  // Column n has red 20 * n + 20, so column 2 is 60, or 0x3C. Below, x 55 shows what was at 75,
  // column 7 with 160 (0xA0), and x 85 is still column 8 with 180 (0xB4).
  EXPECT_EQ(ql::testing::PixelAt(surface, 5, 10), 0x3C0000u) << "column 2 now at column 0";
  EXPECT_EQ(ql::testing::PixelAt(surface, 55, 10), 0xA00000u) << "column 7 now at column 5";
  EXPECT_EQ(ql::testing::PixelAt(surface, 85, 10), 0xB40000u) << "outside the area nothing moved";
  // The two columns the move uncovered are painted (with what was just
  // shown, which the window's paint covers as well).
  ASSERT_TRUE(RunUntil([&] {
    const auto paints = MessagesOf(WM_PAINT, handle_);
    return std::any_of(paints.begin(), paints.end(), [](const Received& paint) {
      return paint.painted.left <= 60 && paint.painted.top <= 0 && paint.painted.right >= 80 &&
             paint.painted.bottom >= 50;
    });
  }));

  RECT unused{};
  EXPECT_EQ(ScrollWindowEx(handle_, -10, 0, &area, &area, nullptr, &unused, SW_INVALIDATE), REGION_ERROR)
      << "the update rectangle is not reported";
}

TEST_F(ScrollBarsTest, TheCaptureKeepsTheMouseAndTheHandPointerShows) {
  EXPECT_EQ(GetCapture(), nullptr);
  ASSERT_TRUE(XDoTool::MouseMove(FrameXid(), 50, 50));
  // Pressed and held, with the release sent further down, so the pointer leaves the window during
  // a drag.
  ASSERT_TRUE(XDoTool::Run({"mousedown", "1"}));
  ASSERT_TRUE(RunUntil([] { return !MessagesOf(WM_LBUTTONDOWN).empty(); }));
  // The answer is the window that held the capture before, here none.
  EXPECT_EQ(SetCapture(handle_), nullptr);
  EXPECT_EQ(GetCapture(), handle_);
  Log().clear();
  // Above the window: y negative, as a signed 16-bit number.
  const wxPoint origin = window_->GetScreenPosition();
  // Without a window xdotool takes screen coordinates. The point is kept on the screen, so the
  // expected y is worked out from the same limited value.
  ASSERT_TRUE(XDoTool::Run({"mousemove", std::to_string(origin.x + 40), std::to_string(std::max(origin.y - 20, 0))}));
  const int expectedY = std::max(origin.y - 20, 0) - origin.y;
  ASSERT_TRUE(RunUntil([&] {
    const auto moves = MessagesOf(WM_MOUSEMOVE);
    // A y of -20 arrives as 65516 in the high word; without the cast it would never equal the
    // expected value.
    return !moves.empty() && static_cast<int16_t>(HIWORD(moves.back().lParam)) == expectedY;
  }));
  ASSERT_TRUE(XDoTool::Run({"mouseup", "1"}));
  ASSERT_TRUE(RunUntil([] { return !MessagesOf(WM_LBUTTONUP).empty(); })) << "the release reaches the window";
  EXPECT_TRUE(ReleaseCapture());
  EXPECT_EQ(GetCapture(), nullptr);

  const HCURSOR hand = LoadCursorW(nullptr, IDC_HAND);
  ASSERT_NE(hand, nullptr);
  const HCURSOR beam = LoadCursorW(nullptr, IDC_IBEAM);
  // SetCursor answers with the cursor it replaces, so a known one is set first and its own answer
  // is ignored.
  SetCursor(beam);
  EXPECT_EQ(SetCursor(hand), beam);
  EXPECT_EQ(SetCursor(hand), hand) << "the same shape again";
  EXPECT_EQ(SetCursor(beam), hand);
}

TEST_F(ScrollBarsTest, AButtonAtAPointNotMovedToIsPrecededByAMoveThere) {
  // Hands the event straight to the window's handlers; the real pointer stays where it is, so no
  // move comes from the X server for these points.
  const auto press = [&](wxEventType type, int x, int y) {
    wxMouseEvent event(type);
    event.SetEventObject(window_);
    event.SetPosition(wxPoint(x, y));
    // A wx event tells the buttons as they are after it: down for a press, up for a release.
    event.SetLeftDown(type == wxEVT_LEFT_DOWN);
    window_->GetEventHandler()->ProcessEvent(event);
  };
  Log().clear();
  press(wxEVT_LEFT_DOWN, 30, 40);
  press(wxEVT_LEFT_UP, 30, 40);
  // A second release without a press, at a new point, to see the move that must come before it.
  press(wxEVT_LEFT_UP, 70, 45);
  std::vector<UINT> order;
  std::vector<LPARAM> points;
  for (const Received& entry : Log()) {
    // Keeps only this window's mouse messages; the log holds other kinds as well.
    if (entry.window != handle_ || entry.message < WM_MOUSEMOVE || entry.message > WM_MBUTTONDBLCLK) continue;
    order.push_back(entry.message);
    points.push_back(entry.lParam);
  }
  // The first release is at the press's point and so gets no move of its own.
  EXPECT_EQ(order, (std::vector<UINT>{WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_MOUSEMOVE, WM_LBUTTONUP}));
  ASSERT_EQ(points.size(), 5u);
  // The added move carries the very point of the press that follows it.
  EXPECT_EQ(points[0], points[1]);
  EXPECT_EQ(LOWORD(points[3]), 70);
  EXPECT_EQ(HIWORD(points[3]), 45);
  // The move before the press has no button down yet; the one before a
  // release has it still down.
  const auto moves = MessagesOf(WM_MOUSEMOVE, handle_);
  ASSERT_EQ(moves.size(), 2u);
  EXPECT_EQ(moves[0].wParam & MK_LBUTTON, 0u);
  EXPECT_EQ(moves[1].wParam & MK_LBUTTON, static_cast<WPARAM>(MK_LBUTTON));
}

TEST_F(ScrollBarsTest, AWindowThatGoesGivesUpTheCapture) {
  SetCapture(handle_);
  ASSERT_EQ(GetCapture(), handle_);
  // `window_` must not be used after this. TearDown touches only the frame, which no longer has
  // this child.
  window_->Destroy();
  ql::testing::RunPending();
  EXPECT_EQ(GetCapture(), nullptr);
  // wx keeps a capture of its own, which must be given up as well.
  EXPECT_FALSE(wxWindow::GetCapture());
}

}  // namespace
}  // namespace ql::gui::test
