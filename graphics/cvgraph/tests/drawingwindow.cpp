/*
 * Runs one library window per test and routes messages to the library's handler by two paths.
 * Messages from the platform enter Procedure, which counts and forwards them; Send calls the
 * handler directly, so what a test sends is not counted by Received. Both share the handler
 * pointer and the counts, kept in function statics because Procedure has no fixture instance.
 * SetUp must fill in the handler before Send is used.
 */
#include "drawingwindow.h"

#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include "platformgui/hostwindow.h"
#include "testing/gui/capture.h"
#include "testing/gui/wxtestapp.h"

namespace ql::gsc::test {
namespace {

decltype(&MessageHandler)& Handler() {
  static decltype(&MessageHandler) handler = nullptr;
  return handler;
}

std::map<UINT, int>& Counts() {
  static std::map<UINT, int> counts;
  return counts;
}

}  // namespace

void DrawingWindowTest::SetUp() {
  GuiTest::SetUp();
  ASSERT_TRUE(library_.Loaded()) << LastLoadErrorText();
  Handler() = QL_GSC(library_, MessageHandler);
  ASSERT_NE(Handler(), nullptr);
  Counts().clear();
  if (WithWindowManager()) {
    windowManager_ = std::make_unique<ql::testing::WindowManager>(Home());
    ASSERT_TRUE(windowManager_->Running()) << windowManager_->Output();
  }
  frame_ = new wxFrame(nullptr, wxID_ANY, "Drawing window test", wxPoint(0, 0), wxSize(840, 540));
  window_ = new wxWindow(frame_, wxID_ANY);
  frame_->Show();
  handle_ = ql::gui::RegisterHostWindow(window_, &DrawingWindowTest::Procedure);
  ASSERT_NE(handle_, nullptr);
  ASSERT_TRUE(ql::testing::RunUntil([&] { return frame_->IsShownOnScreen() && window_->GetClientSize().x > 0; }));
  Send(WM_CREATE);
  ASSERT_EQ(QL_GSC(library_, gscSetSession)(handle_), 0);
}

// Runs even when SetUp stopped at a failed assertion, hence the null checks.
void DrawingWindowTest::TearDown() {
  KeepScreenOfFailure();
  if (handle_) {
    Send(WM_CLOSE);
    QL_GSC(library_, gscCloseSession)(handle_);
  }
  if (frame_) frame_->Destroy();
  ql::testing::RunPending();
  windowManager_.reset();
  // Cleared only after the pending events have run, as these may still reach Procedure, and before
  // the library_ member unloads the code it points to.
  Handler() = nullptr;
  GuiTest::TearDown();
}

unsigned long DrawingWindowTest::FrameXid() const {
  return GDK_WINDOW_XID(gtk_widget_get_window(frame_->GetHandle()));
}

wxPoint DrawingWindowTest::OnScreen(int x, int y) const { return window_->ClientToScreen(wxPoint(x, y)); }

int DrawingWindowTest::Received(UINT message) { return Counts()[message]; }

int64_t DrawingWindowTest::Send(UINT message, WPARAM wParam, LPARAM lParam) const {
  return Handler()(handle_, message, wParam, lParam);
}

// Tells the handler a size without resizing the real window. Width goes in the low 16 bits, height
// in the high: 800 x 480 gives 0x01E00320.
void DrawingWindowTest::Resize(int width, int height, WPARAM kind) const {
  Send(WM_SIZE, kind, static_cast<LPARAM>((width & 0xFFFF) | ((height & 0xFFFF) << 16)));
}

uint32_t DrawingWindowTest::BackingPixel(int x, int y) const {
  return ql::testing::RgbOf(static_cast<COLORREF>(QL_GSC(library_, gscGetPixel)(x, y)));
}

uint32_t DrawingWindowTest::WindowPixel(int x, int y) const {
  return ql::testing::PixelAt(ql::testing::CaptureWindow(handle_), x, y);
}

LRESULT DrawingWindowTest::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  ++Counts()[message];
  if (!Handler()) return DefWindowProcW(window, message, wParam, lParam);
  if (message == WM_PAINT) {
    PAINTSTRUCT paint{};
    HDC dc = BeginPaint(window, &paint);
    // Lives on the stack, so it is valid only during the handler call.
    const PaintRequest request{dc, &paint, static_cast<HBRUSH>(GetStockObject(DKGRAY_BRUSH))};
    Handler()(window, message, wParam, reinterpret_cast<LPARAM>(&request));
    EndPaint(window, &paint);
    return 0;
  }
  Handler()(window, message, wParam, lParam);
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace ql::gsc::test
