// Host windows: their handles, the messages wx events become, the queue
// served by wx's loop at wx's pace, wx served while the platform waits, and
// the observer of their surfaces.
#include <wx/app.h>
#include <wx/dcclient.h>
#include <wx/msgdlg.h>
#include <wx/scrolwin.h>
#include <wx/testing.h>

#include <atomic>
#include <cstdint>
#include <future>
#include <thread>
#include <utility>

#include "hostwindowtesting.h"
#include "platform/errors.h"
#include "platform/guibackend.h"
#include "platform/net/waketarget.h"
#include "platform/windowtree.h"
#include "testing/gui/capture.h"
#include "testing/gui/xdotool.h"
#include "xserverstate.h"

namespace ql::gui::test {
namespace {

using ql::testing::RunPending;
using ql::testing::RunUntil;
using ql::testing::XDoTool;

constexpr COLORREF kRed = RGB(255, 0, 0);

// Message parameters pack two signed 16-bit values. The cast restores the sign, so 0xFFFF reads as
// -1 and not 65535. A client size of 321 by 123 arrives as 0x007B0141, and LowWord gives 0x0141,
// which is 321.
int16_t LowWord(LPARAM value) { return static_cast<int16_t>(value & 0xFFFF); }
// The shift drops the low half before the mask, so 0x007B0141 gives 0x007B, which is 123.
int16_t HighWord(LPARAM value) { return static_cast<int16_t>((value >> 16) & 0xFFFF); }

TEST_F(HostWindowTest, AHandleLivesAsLongAsItsWxWindow) {
  EXPECT_TRUE(IsWindow(Handle()));
  EXPECT_EQ(HostWindowHandle(Window()), Handle());
  EXPECT_EQ(HostWindowOf(Handle()), Window());
  EXPECT_EQ(HostWindowOf(nullptr), nullptr);
  EXPECT_EQ(HostWindowOf(reinterpret_cast<HWND>(uintptr_t{0x7FFF1234})), nullptr) << "no such handle";
  // The toolkit owns the window.
  EXPECT_FALSE(DestroyWindow(Handle()));
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  // A window is registered once.
  EXPECT_EQ(RegisterHostWindow(Window(), [](HWND, UINT, WPARAM, LPARAM) -> LRESULT { return 0; }), nullptr);

  // The value is copied because the checks below need it after the window itself is gone.
  const HWND handle = Handle();
  Window()->Destroy();
  RunPending();
  EXPECT_FALSE(IsWindow(handle));
  EXPECT_EQ(HostWindowOf(handle), nullptr);
  // A post to a dead handle fails at once instead of queueing a message that no procedure would
  // ever take.
  EXPECT_FALSE(PostMessageW(handle, WM_USER, 0, 0));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
  RECT rect{};
  EXPECT_FALSE(GetClientRect(handle, &rect));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
}

// A named frame stands at the top of its host windows' chain, keeps its
// own events and cursor, and its handle ends with it.
TEST_F(HostWindowTest, ANamedFrameTopsTheChainAndKeepsItsOwnEvents) {
  EXPECT_EQ(GetAncestor(Handle(), GA_ROOT), Handle()) << "nothing named above the window yet";
  const wxCursor cursor = Frame()->GetCursor();
  int sizes = 0;
  // wx tries handlers bound later first. This one is bound before the naming, so its count stays 0
  // if the naming adds a size handler that does not skip the event.
  Frame()->Bind(wxEVT_SIZE, [&](wxSizeEvent& event) {
    ++sizes;
    event.Skip();
  });
  const HWND frame = NameWindow(Frame());
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(NameWindow(Frame()), nullptr) << "a window is named once";
  EXPECT_EQ(HostWindowHandle(Frame()), frame);
  EXPECT_EQ(HostWindowOf(frame), Frame());
  EXPECT_EQ(GetParent(Handle()), frame);
  EXPECT_EQ(GetAncestor(Handle(), GA_ROOT), frame);
  EXPECT_EQ(GetAncestor(frame, GA_ROOT), frame);
  EXPECT_TRUE(Frame()->GetCursor().IsSameAs(cursor));
  // The frame was named without a procedure of its own, so a message sent to it is answered with
  // 0.
  EXPECT_EQ(SendMessageW(frame, WM_USER, 1, 2), 0);

  // The new size differs from the current one, since setting an unchanged size need not raise a
  // size event.
  Frame()->SetSize(Frame()->GetSize() + wxSize(40, 30));
  EXPECT_TRUE(RunUntil([&] { return sizes > 0; })) << "the frame's own size handler still runs";

  auto* other = new wxFrame(nullptr, wxID_ANY, "named");
  const HWND otherHandle = NameWindow(other);
  ASSERT_NE(otherHandle, nullptr);
  // wx deletes a top-level window later, from its pending list, so the handle can be checked only
  // after RunPending.
  other->Destroy();
  RunPending();
  EXPECT_FALSE(IsWindow(otherHandle));
}

TEST_F(HostWindowTest, PostedMessagesReachTheProcedureThroughWxsLoop) {
  ASSERT_TRUE(PostMessageW(Handle(), WM_USER + 5, 42, 43));
  ASSERT_TRUE(AwaitMessage(WM_USER + 5));
  EXPECT_EQ(Messages(WM_USER + 5).front().wParam, 42u);
  EXPECT_EQ(Messages(WM_USER + 5).front().lParam, 43);
}

TEST_F(HostWindowTest, TimersOfTheGuiThreadTickInWxsLoop) {
  // With no timer procedure given, the ticks come as WM_TIMER messages to the window. Waiting for
  // three of them shows that the timer repeats, and the same id, 7, stops it.
  ASSERT_NE(SetTimer(Handle(), 7, 20, nullptr), 0u);
  ASSERT_TRUE(AwaitMessage(WM_TIMER, 3));
  EXPECT_TRUE(KillTimer(Handle(), 7));
}

// A pass that always leaves work, posting the thread's wake for itself
// again, runs once per turn of wx's own loop: wx goes idle between two
// passes, so a flood never starves painting, input or timers.
TEST_F(HostWindowTest, AWakeOfAPassWaitsUntilWxHasGoneIdle) {
  constexpr UINT kWake = WM_USER + 77;
  constexpr int kPasses = 50;
  int passes = 0;
  int idles = 0;
  // -1 is a count that idles never has, so the first pass is not taken for one that followed
  // another without an idle between.
  int idlesAtLastPass = -1;
  int passesWithoutIdle = 0;
  Frame()->Bind(wxEVT_IDLE, [&](wxIdleEvent& event) {
    ++idles;
    event.Skip();
  });
  SetHandler([&](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (message != kWake) return std::nullopt;
    // If two passes see the same idle count, wx did not go idle between them. Passes at idle
    // counts 6, 7, 7 would leave passesWithoutIdle at 1.
    if (idles == idlesAtLastPass) ++passesWithoutIdle;
    idlesAtLastPass = idles;
    // Passes 1 to 49 each wake the next one from inside the handler. The 50th does not, so the
    // chain ends and no wake should be left over for the WakesKept check.
    if (++passes < kPasses) ql::net::Wake();
    return 0;
  });
  ql::net::SetWakeTarget(Handle(), kWake);
  ql::net::Wake();
  const bool done = ql::testing::RunLoopUntil([&] { return passes == kPasses; });
  // The target is cleared before the assertion, because a failing ASSERT_TRUE returns from the
  // test and would leave wakes aimed at this test's window.
  ql::net::SetWakeTarget(nullptr, 0);
  ASSERT_TRUE(done) << passes;
  EXPECT_EQ(passesWithoutIdle, 0);
  EXPECT_FALSE(ql::net::WakesKept());
}

// A window of another thread that answers a message only once the GUI
// thread has served a wx event: the sender's wait must keep wx going.
TEST_F(HostWindowTest, AWaitOfTheGuiThreadServesWxEvents) {
  std::atomic<bool> served{false};
  std::promise<HWND> made;
  std::atomic<bool> stop{false};
  // A window belongs to the thread that creates it, so the class, the window and the pump all live
  // in this thread. SendMessageW from the GUI thread then has to wait for another thread's answer.
  std::thread owner([&] {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    // A window procedure is a plain function pointer, so this lambda can capture nothing. The
    // flag's address therefore travels in lParam.
    windowClass.lpfnWndProc = [](HWND window, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
      if (message != WM_USER + 1) return DefWindowProcW(window, message, wParam, lParam);
      auto* flag = reinterpret_cast<std::atomic<bool>*>(lParam);
      // The deadline turns a GUI thread that serves no wx events into an answer of 0 and a failed
      // check, where an endless wait would hang the test run.
      const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
      while (!flag->load() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      return flag->load() ? 1 : 0;
    };
    windowClass.lpszClassName = u"WaitingPeer";
    RegisterClassExW(&windowClass);
    // The promise is fulfilled only once the window exists, so the GUI thread cannot send to a
    // handle that has not been made yet.
    made.set_value(CreateWindowExW(0, u"WaitingPeer", u"", 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr));
    while (!stop) ql::PumpMessages(20);
  });
  const HWND peer = made.get_future().get();
  ASSERT_NE(peer, nullptr);
  // CallAfter only queues the call. No wx loop is run between here and the send, so the flag can
  // turn true only if the wait inside SendMessageW serves wx's events.
  wxTheApp->CallAfter([&] { served = true; });
  EXPECT_EQ(SendMessageW(peer, WM_USER + 1, 0, reinterpret_cast<LPARAM>(&served)), 1);
  // The owner looks at stop between two pumps. It must be joined before the test returns, since it
  // uses the locals above by reference.
  stop = true;
  owner.join();
}

TEST_F(HostWindowTest, SizeMessagesCarryTheClientSize) {
  // Size messages from the window's creation are dropped, so that those found below belong to the
  // new size.
  ClearMessages();
  Window()->SetSize(wxSize(321, 123));
  // Only the last message is compared, as a resize may pass through other sizes on its way to the
  // final one.
  ASSERT_TRUE(RunUntil([&] {
    const auto sizes = Messages(WM_SIZE);
    return !sizes.empty() && LowWord(sizes.back().lParam) == 321 && HighWord(sizes.back().lParam) == 123;
  }));
  EXPECT_EQ(Messages(WM_SIZE).back().wParam, SIZE_RESTORED);
  RECT client{};
  ASSERT_TRUE(GetClientRect(Handle(), &client));
  EXPECT_EQ(client.right, 321);
  EXPECT_EQ(client.bottom, 123);
}

TEST_F(HostWindowTest, PaintDrawsIntoTheSurfaceForTheInvalidRectangle) {
  std::vector<RECT> painted;
  SetHandler([&](HWND window, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (message != WM_PAINT) return std::nullopt;
    PAINTSTRUCT paint{};
    // BeginPaint also marks the invalid area as valid. A handler that took WM_PAINT without it
    // would be asked to paint again and again.
    HDC dc = BeginPaint(window, &paint);
    painted.push_back(paint.rcPaint);
    HBRUSH red = CreateSolidBrush(kRed);
    FillRect(dc, &paint.rcPaint, red);
    EndPaint(window, &paint);
    DeleteObject(red);
    return 0;
  });
  // The window's first paint is awaited and then forgotten, so that the next rectangle recorded
  // comes from the invalidation below.
  ASSERT_TRUE(RunUntil([&] { return !painted.empty(); }));
  painted.clear();
  const RECT part{10, 20, 30, 40};
  ASSERT_TRUE(InvalidateRect(Handle(), &part, FALSE));
  ASSERT_TRUE(RunUntil([&] { return !painted.empty(); }));
  EXPECT_EQ(painted.back().left, 10);
  EXPECT_EQ(painted.back().top, 20);
  EXPECT_EQ(painted.back().right, 30);
  EXPECT_EQ(painted.back().bottom, 40);
  const wxImage surface = ql::testing::CaptureWindow(Handle());
  ASSERT_TRUE(surface.IsOk());
  // PixelAt gives red in the high byte, 0xFF0000, while the COLORREF kRed holds it in the low
  // byte, 0x0000FF. Both are the same colour.
  EXPECT_EQ(ql::testing::PixelAt(surface, 10, 20), 0xFF0000u);
  // The right and bottom edges lie outside a RECT, so (29, 39) is the last pixel of the part that
  // ends at (30, 40).
  EXPECT_EQ(ql::testing::PixelAt(surface, 29, 39), 0xFF0000u);
}

// A window that paints itself in its event table, as a control does before
// its session starts; its table comes after the adapter's handlers.
class SelfPaintingWindow final : public wxWindow {
 public:
  // The parent deletes its children, so the window is made with new and never deleted by the test.
  explicit SelfPaintingWindow(wxWindow* parent) : wxWindow(parent, wxID_ANY, wxPoint(0, 200), wxSize(40, 40)) {}
  int painted = 0;

 private:
  void OnPaint(wxPaintEvent&) {
    // A paint handler has to create a wxPaintDC even when it draws nothing, since that is what
    // ends the exposure.
    wxPaintDC dc(this);
    ++painted;
  }
  wxDECLARE_EVENT_TABLE();
};

// wx looks at handlers bound at run time before a class's static table. OnPaint therefore runs
// only when the handlers bound by the registration let the paint event through.
wxBEGIN_EVENT_TABLE(SelfPaintingWindow, wxWindow)
  EVT_PAINT(SelfPaintingWindow::OnPaint)
wxEND_EVENT_TABLE()

TEST_F(HostWindowTest, PaintHandedToTheDefaultIsPaintedByWx) {
  auto* window = new SelfPaintingWindow(Frame());
  // Each message goes to the default procedure, WM_PAINT included, which leaves the painting to
  // the window's own table.
  HWND handle = RegisterHostWindow(window, [](HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
    return DefWindowProcW(hwnd, message, wParam, lParam);
  });
  ASSERT_NE(handle, nullptr);
  ASSERT_TRUE(RunUntil([&] { return window->painted > 0; }));
  // Once WM_PAINT went to the default, an exposure is wx's as well.
  const int before = window->painted;
  window->Refresh();
  // The count is compared with its earlier value and not with an exact number, as one refresh may
  // lead to more than one paint.
  ASSERT_TRUE(RunUntil([&] { return window->painted > before; }));
}

TEST_F(HostWindowTest, DrawingThroughGetDCIsShownAndKept) {
  HDC dc = GetDC(Handle());
  ASSERT_NE(dc, nullptr);
  HBRUSH red = CreateSolidBrush(kRed);
  const RECT block{0, 0, 5, 5};
  EXPECT_EQ(FillRect(dc, &block, red), 1);
  // Read through the context that drew it, (4, 4) is the last pixel of the 5 by 5 block. The
  // capture after the release then checks that the window kept it.
  EXPECT_EQ(GetPixel(dc, 4, 4), kRed);
  EXPECT_EQ(ReleaseDC(Handle(), dc), 1);
  DeleteObject(red);
  EXPECT_EQ(ql::testing::PixelAt(ql::testing::CaptureWindow(Handle()), 4, 4), 0xFF0000u);
  // A released context is gone.
  EXPECT_EQ(ReleaseDC(Handle(), dc), 0);
}

// A drawing outside WM_PAINT is on the X server once its context is
// released, without waiting for the toolkit's next frame: a typed key's
// echo shows at once.
TEST_F(HostWindowTest, DrawingThroughGetDCReachesTheServerWhenReleased) {
  // The window must be on the screen first: its screen origin and the server's pixels mean nothing
  // for a window not yet shown.
  ASSERT_TRUE(RunUntil([&] { return Window()->IsShownOnScreen(); }));
  RunPending();
  const wxPoint origin = Window()->ClientToScreen(wxPoint(0, 0));
  HBRUSH red = CreateSolidBrush(kRed);
  const RECT block{6, 6, 14, 12};
  HDC dc = GetDC(Handle());
  ASSERT_NE(dc, nullptr);
  EXPECT_EQ(FillRect(dc, &block, red), 1);
  EXPECT_EQ(ReleaseDC(Handle(), dc), 1);
  DeleteObject(red);
  // No turn of wx's loop in between.
  EXPECT_EQ(ServerPixel(origin.x + 6, origin.y + 6), 0xFF0000u);
  // The block covers x 6 to 13 and y 6 to 11, so (13, 11) is its last pixel and (14, 12) the first
  // one diagonally outside.
  EXPECT_EQ(ServerPixel(origin.x + 13, origin.y + 11), 0xFF0000u);
  EXPECT_NE(ServerPixel(origin.x + 14, origin.y + 12), 0xFF0000u);
}

// A child shown over the window (an edit box over a field) stays on top
// of what the window draws under it.
TEST_F(HostWindowTest, AChildOverTheWindowStaysOverItsDrawing) {
  // The window paints itself: what it shows is its surface.
  int painted = 0;
  // The handler validates the window but draws nothing, so a repaint cannot cover what is drawn
  // through GetDC below.
  SetHandler([&](HWND window, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (message != WM_PAINT) return std::nullopt;
    PAINTSTRUCT paint{};
    BeginPaint(window, &paint);
    EndPaint(window, &paint);
    ++painted;
    return 0;
  });
  ASSERT_TRUE(RunUntil([&] { return painted > 0; }));
  // The child covers 20 to 39 both ways and the red block 10 to 49, so red surrounds it. The point
  // (12, 12) tests the window's own drawing and (30, 30) the child's.
  auto* child = new wxWindow(Window(), wxID_ANY, wxPoint(20, 20), wxSize(20, 20));
  child->SetBackgroundColour(*wxGREEN);
  child->Show();
  ASSERT_TRUE(RunUntil([&] { return child->IsShownOnScreen(); }));
  const wxPoint origin = Window()->ClientToScreen(wxPoint(0, 0));
  // The child's green has to be on the server before the red is drawn, or the last check could not
  // tell a covered child from one not yet painted.
  ASSERT_TRUE(RunUntil([&] { return ServerPixel(origin.x + 30, origin.y + 30) == 0x00FF00u; }));
  HBRUSH red = CreateSolidBrush(kRed);
  const RECT block{10, 10, 50, 50};
  HDC dc = GetDC(Handle());
  ASSERT_NE(dc, nullptr);
  EXPECT_EQ(FillRect(dc, &block, red), 1);
  EXPECT_EQ(ReleaseDC(Handle(), dc), 1);
  DeleteObject(red);
  EXPECT_TRUE(RunUntil([&] { return ServerPixel(origin.x + 12, origin.y + 12) == 0xFF0000u; }));
  // Work still pending gets its turn once the red is visible, so that a late redraw over the child
  // would be caught as well.
  RunPending();
  EXPECT_EQ(ServerPixel(origin.x + 30, origin.y + 30), 0x00FF00u);
  child->Destroy();
}

TEST_F(HostWindowTest, TheSurfaceObserverLearnsOfEachDrawingAndItsRectangle) {
  std::vector<std::pair<HWND, wxRect>> seen;
  // The callback holds a reference to the local vector, so the observer has to be removed before
  // the test ends.
  ObserveSurfaces([&](HWND window, const wxRect& touched) { seen.emplace_back(window, touched); });
  HDC dc = GetDC(Handle());
  ASSERT_NE(dc, nullptr);
  HBRUSH red = CreateSolidBrush(kRed);
  const RECT block{10, 20, 15, 27};
  EXPECT_EQ(FillRect(dc, &block, red), 1);
  // Nothing is on the surface for the observer before the context ends.
  EXPECT_TRUE(seen.empty());
  EXPECT_EQ(ReleaseDC(Handle(), dc), 1);
  // The release makes one report for the context, and it comes before ReleaseDC returns, as no
  // loop runs in between.
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].first, Handle());
  // The RECT (10, 20, 15, 27) is 5 wide and 7 high. Contains lets the reported rectangle be larger
  // than the drawing but not smaller.
  EXPECT_TRUE(seen[0].second.Contains(wxRect(10, 20, 5, 7))) << seen[0].second.x << "," << seen[0].second.y;

  // A context that drew nothing says nothing; a removed observer hears
  // nothing more.
  dc = GetDC(Handle());
  ASSERT_NE(dc, nullptr);
  EXPECT_EQ(ReleaseDC(Handle(), dc), 1);
  EXPECT_EQ(seen.size(), 1u);
  ObserveSurfaces(nullptr);
  dc = GetDC(Handle());
  ASSERT_NE(dc, nullptr);
  EXPECT_EQ(FillRect(dc, &block, red), 1);
  EXPECT_EQ(ReleaseDC(Handle(), dc), 1);
  DeleteObject(red);
  EXPECT_EQ(seen.size(), 1u);
}

// What the program changed in a window, counted: each invalidation and
// each drawing outside a paint, shown or not; the paints that show it, and
// those of the toolkit's own, add nothing.
TEST_F(HostWindowTest, TheChangeCountHasWhatTheProgramChangedNotWhatIsShownAgain) {
  int paints = 0;
  SetHandler([&](HWND window, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (message != WM_PAINT) return std::nullopt;
    PAINTSTRUCT paint{};
    HDC dc = BeginPaint(window, &paint);
    HBRUSH red = CreateSolidBrush(kRed);
    FillRect(dc, &paint.rcPaint, red);
    EndPaint(window, &paint);
    DeleteObject(red);
    ++paints;
    return 0;
  });
  ASSERT_TRUE(RunUntil([&] { return paints > 0 && Window()->IsShownOnScreen(); }));
  RunPending();
  EXPECT_EQ(HostWindowChanges(nullptr), 0u);
  uint64_t changes = HostWindowChanges(Handle());
  // Gives the changes since the previous call and moves the baseline on. If the count goes from 7
  // to 8, the first call returns 1 and the next returns 0, so each check below covers just its own
  // step.
  const auto added = [&] {
    const uint64_t now = HostWindowChanges(Handle());
    return now - std::exchange(changes, now);
  };
  // The toolkit shows the window again: nothing changed.
  Window()->Refresh();
  // The handler fills the window again in any WM_PAINT this brings, but drawing inside a paint
  // does not count as a change.
  Window()->Update();
  RunPending();
  EXPECT_EQ(added(), 0u);

  const RECT block{2, 2, 9, 9};
  HBRUSH red = CreateSolidBrush(kRed);
  HDC dc = GetDC(Handle());
  ASSERT_NE(dc, nullptr);
  EXPECT_EQ(ReleaseDC(Handle(), dc), 1);
  EXPECT_EQ(added(), 0u) << "a context that drew nothing";
  dc = GetDC(Handle());
  EXPECT_EQ(FillRect(dc, &block, red), 1);
  EXPECT_EQ(ReleaseDC(Handle(), dc), 1);
  EXPECT_EQ(added(), 1u) << "a drawing outside a paint";

  const int paintsBefore = paints;
  ASSERT_TRUE(InvalidateRect(Handle(), &block, FALSE));
  // The change counts as soon as InvalidateRect returns, before any paint has run.
  EXPECT_EQ(added(), 1u) << "an invalidation";
  ASSERT_TRUE(RunUntil([&] { return paints > paintsBefore; }));
  RunPending();
  EXPECT_EQ(added(), 0u) << "the paint it asked for";

  const RECT area{0, 0, 40, 40};
  // Moving the area down by 4 uncovers its top four rows, a single rectangle, hence SIMPLEREGION.
  // The flags are 0, so no invalidation is asked for and the moved pixels alone make the one
  // change.
  EXPECT_EQ(ScrollWindowEx(Handle(), 0, 4, &area, &area, nullptr, nullptr, 0), SIMPLEREGION);
  EXPECT_EQ(added(), 1u) << "pixels scrolled";

  // A hidden window's drawing counts too: it shows when the window does.
  Frame()->Hide();
  RunPending();
  dc = GetDC(Handle());
  ASSERT_NE(dc, nullptr);
  EXPECT_EQ(FillRect(dc, &block, red), 1);
  EXPECT_EQ(ReleaseDC(Handle(), dc), 1);
  EXPECT_EQ(added(), 1u);
  DeleteObject(red);
}

TEST_F(HostWindowTest, FocusMessagesFollowTheKeyboardFocus) {
  // This window is never registered, so it has no handle. GetFocus therefore gives null once it
  // takes the focus.
  wxWindow* other = new wxWindow(Frame(), wxID_ANY, wxPoint(0, 250), wxSize(50, 20));
  // The frame needs the X server's keyboard focus first, as a child cannot get focus events in an
  // inactive frame.
  ASSERT_TRUE(FocusFrame());
  SetFocus(Handle());
  ASSERT_TRUE(AwaitMessage(WM_SETFOCUS));
  EXPECT_EQ(GetFocus(), Handle());
  other->SetFocus();
  ASSERT_TRUE(AwaitMessage(WM_KILLFOCUS));
  EXPECT_EQ(GetFocus(), nullptr);
}

TEST_F(HostWindowTest, MouseButtonsMovesAndTheWheel) {
  ASSERT_TRUE(XDoTool::MouseMove(FrameXid(), 60, 70));
  // The pointer is placed relative to the frame, while messages carry the host window's client
  // coordinates. Going through screen coordinates keeps the test independent of where the window
  // lies in the frame.
  const wxPoint inWindow = Window()->ScreenToClient(Frame()->ClientToScreen(wxPoint(0, 0)) + wxPoint(60, 70));
  ClearMessages();
  ASSERT_TRUE(XDoTool::Click(1));
  ASSERT_TRUE(AwaitMessage(WM_LBUTTONUP));
  const Message down = Messages(WM_LBUTTONDOWN).at(0);
  EXPECT_EQ(down.wParam & MK_LBUTTON, MK_LBUTTON);
  // The key state is that after the event: the left button's bit is set when it goes down and
  // already clear when it comes up.
  EXPECT_EQ(Messages(WM_LBUTTONUP).at(0).wParam & MK_LBUTTON, 0u);
  EXPECT_NEAR(LowWord(down.lParam), inWindow.x, 1);
  EXPECT_NEAR(HighWord(down.lParam), inWindow.y, 1);

  // Windows' order for a double click: down, up, double click, up.
  // Away from the first click, so that the double click starts afresh.
  ASSERT_TRUE(XDoTool::MouseMove(FrameXid(), 60, 110));
  ClearMessages();
  // The 50 ms between the clicks keep them close enough to count as one double click.
  ASSERT_TRUE(XDoTool::Run({"click", "--repeat", "2", "--delay", "50", "1"}));
  ASSERT_TRUE(AwaitMessage(WM_LBUTTONUP, 2));
  std::vector<UINT> order;
  // The range from WM_LBUTTONDOWN to WM_MBUTTONDBLCLK holds just the button messages. WM_MOUSEMOVE
  // lies below it and WM_MOUSEWHEEL above, so stray moves do not disturb the order.
  for (const Message& message : Messages())
    if (message.message >= WM_LBUTTONDOWN && message.message <= WM_MBUTTONDBLCLK) order.push_back(message.message);
  EXPECT_EQ(order, (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP}));

  ClearMessages();
  // X numbers the buttons 1 left, 2 middle and 3 right.
  ASSERT_TRUE(XDoTool::Click(3));
  ASSERT_TRUE(AwaitMessage(WM_RBUTTONUP));
  EXPECT_EQ(Messages(WM_RBUTTONDOWN).size(), 1u);
  ASSERT_TRUE(XDoTool::Click(2));
  ASSERT_TRUE(AwaitMessage(WM_MBUTTONUP));
  EXPECT_EQ(Messages(WM_MBUTTONDOWN).at(0).wParam & MK_MBUTTON, MK_MBUTTON);

  ClearMessages();
  ASSERT_TRUE(XDoTool::MouseMove(FrameXid(), 80, 90));
  ASSERT_TRUE(RunUntil([&] {
    const auto moves = Messages(WM_MOUSEMOVE);
    // The pointer goes to (80, 90), which is 20 further both ways than the (60, 70) that inWindow
    // was taken from. Earlier moves on the way there are passed over, as only the last one is
    // compared.
    return !moves.empty() && std::abs(LowWord(moves.back().lParam) - (inWindow.x + 20)) <= 1 &&
           std::abs(HighWord(moves.back().lParam) - (inWindow.y + 20)) <= 1;
  }));

  // The wheel: 120 per notch in the high word, screen coordinates.
  ClearMessages();
  // X reports the wheel as buttons: 4 is a notch up and 5 a notch down.
  ASSERT_TRUE(XDoTool::Click(4));
  ASSERT_TRUE(AwaitMessage(WM_MOUSEWHEEL));
  const Message up = Messages(WM_MOUSEWHEEL).at(0);
  // The cast matters for the downward notch: -120 is stored as 0xFF88, which would read as 65416
  // without it.
  EXPECT_EQ(static_cast<int16_t>(HIWORD(up.wParam)), 120);
  const wxPoint screen = Window()->ClientToScreen(wxPoint(inWindow.x + 20, inWindow.y + 20));
  EXPECT_NEAR(LowWord(up.lParam), screen.x, 1);
  EXPECT_NEAR(HighWord(up.lParam), screen.y, 1);
  ASSERT_TRUE(XDoTool::Click(5));
  // The messages are not cleared between the notches, so the second one is awaited by count and
  // read at index 1.
  ASSERT_TRUE(AwaitMessage(WM_MOUSEWHEEL, 2));
  EXPECT_EQ(static_cast<int16_t>(HIWORD(Messages(WM_MOUSEWHEEL).at(1).wParam)), -120);
}

TEST_F(HostWindowTest, ScrollBarEventsBecomeScrollMessages) {
  // The event's orientation decides between WM_VSCROLL and WM_HSCROLL, and its type decides the
  // code. The end of a thumb drag becomes SB_THUMBPOSITION, unlike the SB_THUMBTRACK sent during
  // it.
  const struct {
    wxEventType type;
    int orientation;
    UINT message;
    WORD code;
  } cases[] = {
      {wxEVT_SCROLLWIN_LINEUP, wxVERTICAL, WM_VSCROLL, SB_LINEUP},
      {wxEVT_SCROLLWIN_LINEDOWN, wxVERTICAL, WM_VSCROLL, SB_LINEDOWN},
      {wxEVT_SCROLLWIN_PAGEUP, wxVERTICAL, WM_VSCROLL, SB_PAGEUP},
      {wxEVT_SCROLLWIN_PAGEDOWN, wxHORIZONTAL, WM_HSCROLL, SB_PAGEDOWN},
      {wxEVT_SCROLLWIN_TOP, wxVERTICAL, WM_VSCROLL, SB_TOP},
      {wxEVT_SCROLLWIN_BOTTOM, wxHORIZONTAL, WM_HSCROLL, SB_BOTTOM},
      {wxEVT_SCROLLWIN_THUMBTRACK, wxVERTICAL, WM_VSCROLL, SB_THUMBTRACK},
      {wxEVT_SCROLLWIN_THUMBRELEASE, wxVERTICAL, WM_VSCROLL, SB_THUMBPOSITION},
  };
  for (const auto& entry : cases) {
    ClearMessages();
    wxScrollWinEvent event(entry.type, 17, entry.orientation);
    event.SetEventObject(Window());
    // ProcessEvent runs the handlers before it returns, so the message can be checked without
    // waiting.
    Window()->GetEventHandler()->ProcessEvent(event);
    const auto messages = Messages(entry.message);
    ASSERT_EQ(messages.size(), 1u) << entry.code;
    EXPECT_EQ(LOWORD(messages[0].wParam), entry.code);
    // The code is in the low word and the position in the high one: SB_THUMBTRACK, 5, at position
    // 17 gives 0x00110005.
    EXPECT_EQ(HIWORD(messages[0].wParam), 17);
  }
}

TEST_F(HostWindowTest, MessageBoxesAnswerAsTheUserChose) {
  const struct {
    UINT type;
    int button;
    int answer;
  } cases[] = {{MB_OK | MB_ICONINFORMATION, wxID_OK, IDOK},
               {MB_OKCANCEL | MB_ICONWARNING, wxID_CANCEL, IDCANCEL},
               {MB_YESNO | MB_ICONQUESTION, wxID_YES, IDYES},
               {MB_YESNOCANCEL | MB_ICONERROR, wxID_NO, IDNO}};
  for (const auto& entry : cases) {
    // 0 is none of the expected answers, so a box that returned nothing useful cannot pass by a
    // value left from the row before.
    int answer = 0;
    // The expectation answers the modal dialog in the user's place. Without it the box would wait
    // for a click that never comes. Each row presses a button that its type of box has.
    wxTEST_DIALOG(answer = MessageBoxW(Handle(), u"Text", u"Quillon4", entry.type),
                  wxExpectModal<wxMessageDialog>(entry.button));
    EXPECT_EQ(answer, entry.answer) << entry.type;
  }
}

TEST_F(HostWindowTest, TheTextCursorShowsOverHostWindows) {
  const HCURSOR beam = LoadCursorW(nullptr, IDC_IBEAM);
  ASSERT_NE(beam, nullptr);
  const HCURSOR arrow = LoadCursorW(nullptr, IDC_ARROW);
  const HCURSOR before = SetCursor(beam);
  // SetCursor returns the cursor it replaces, so this check relies on the arrow being set when the
  // test starts. The last call puts the arrow back for whatever runs next.
  EXPECT_EQ(before, arrow);
  EXPECT_TRUE(Window()->GetCursor().IsOk());
  EXPECT_EQ(SetCursor(arrow), beam);
}

TEST_F(HostWindowTest, GetDeviceCapsOfAWindowContextIsTheScreensResolution) {
  HDC dc = GetDC(Handle());
  // 96 dots per inch is the resolution at scale 1. A scale of 2 gives 192 and one of 1.25 gives
  // 120, with any fraction cut off by the cast.
  EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), static_cast<int>(96 * Window()->GetContentScaleFactor()));
  ReleaseDC(Handle(), dc);
}

}  // namespace
}  // namespace ql::gui::test
