#include "testing/gui/dialogdriving.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <wx/imagpng.h>
#include <wx/timer.h>
#include <wx/toplevel.h>
#include <wx/utils.h>

#include <chrono>
#include <cstdio>

#include "platformgui/dialogs.h"
#include "platformgui/hostwindow.h"
#include "testing/gui/capture.h"
#include "testing/gui/wxtestapp.h"
#include "testing/gui/xdotool.h"

// Last: the X headers define names such as None and Bool.
#include <gdk/gdkx.h>
#include <gtk/gtk.h>

namespace ql::testing {
namespace {

// Runs `act` once the dialog the observer reported shows, and ends a
// dialog that overstays.
class Driver final : public wxTimer {
 public:
  explicit Driver(std::function<void(HWND)> act) : act_(std::move(act)) {}
  void Start(HWND dialog) {
    dialog_ = dialog;
    deadline_ = Clock::now() + kDeadline;
    wxTimer::Start(50);
  }
  void Notify() override {
    if (acting_ || !IsWindow(dialog_)) return;
    if (!acted_ && IsWindowVisible(dialog_)) {
      acting_ = true;
      act_(dialog_);
      acting_ = false;
      acted_ = true;
      deadline_ = Clock::now() + kDeadline;
      return;
    }
    if (Clock::now() > deadline_) {
      ADD_FAILURE() << (acted_ ? "the dialog stayed open" : "the dialog did not show");
      EndDialog(dialog_, -2);
    }
  }

 private:
  using Clock = std::chrono::steady_clock;
  static constexpr auto kDeadline = std::chrono::minutes(1);
  std::function<void(HWND)> act_;
  HWND dialog_ = nullptr;
  Clock::time_point deadline_;
  bool acting_ = false;
  bool acted_ = false;
};

}  // namespace

INT_PTR RunDialog(HINSTANCE instance, const DLGTEMPLATE* dialogTemplate, HWND owner, DLGPROC procedure,
                  LPARAM parameter, std::function<void(HWND)> act) {
  Driver driver(std::move(act));
  bool started = false;
  gui::ObserveDialogs([&](HWND dialog) {
    if (started) return;
    started = true;
    driver.Start(dialog);
  });
  const INT_PTR result = DialogBoxIndirectParamW(instance, dialogTemplate, owner, procedure, parameter);
  gui::ObserveDialogs(nullptr);
  return result;
}

bool FocusControl(HWND dialog, HWND control) {
  auto* top = dynamic_cast<wxTopLevelWindow*>(gui::HostWindowOf(dialog));
  if (!top) return false;
  const unsigned long xid = GDK_WINDOW_XID(gtk_widget_get_window(top->GetHandle()));
  if (!XDoTool::Focus(xid) || !RunUntil([&] { return top->IsActive(); })) return false;
  SetFocus(control);
  return RunUntil([&] { return GetFocus() == control; });
}

bool ClickAt(HWND window, int x, int y, int button) {
  POINT point{x, y};
  if (!ClientToScreen(window, &point)) return false;
  // A window moved or sized is laid out by the toolkit later, and its
  // requests may wait in the output buffer: the server has to know the
  // window's place before the pointer arrives.
  if (wxWindow* widget = gui::HostWindowOf(window)) {
    const bool placed = RunUntil([&] {
      GtkAllocation allocation{};
      gtk_widget_get_allocation(widget->GetHandle(), &allocation);
      const wxRect rect = widget->GetRect();
      return allocation.x == rect.x && allocation.y == rect.y && allocation.width == rect.width &&
             allocation.height == rect.height;
    });
    if (!placed) return false;
  }
  gdk_display_sync(gdk_display_get_default());
  // xdotool's --sync waits for the pointer to move: one already there
  // would keep it waiting.
  const bool there = wxGetMousePosition() == wxPoint(point.x, point.y);
  return (there || XDoTool::Run({"mousemove", "--sync", std::to_string(point.x), std::to_string(point.y)})) &&
         XDoTool::Click(button);
}

wxImage ScreenImage() {
  const std::string path = FailureArtifactPath("screen-of-" + std::to_string(getpid()) + ".png");
  if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
  wxImage image;
  if (SaveScreenshot(path)) image.LoadFile(path, wxBITMAP_TYPE_PNG);
  std::remove(path.c_str());
  return image;
}

std::u16string WindowText(HWND window) {
  const int length = GetWindowTextLengthW(window);
  std::u16string text(static_cast<size_t>(length) + 1, u'\0');
  text.resize(static_cast<size_t>(GetWindowTextW(window, text.data(), length + 1)));
  return text;
}

}  // namespace ql::testing
