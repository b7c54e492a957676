#include "dialogtesting.h"

#include <wx/timer.h>

#include <wx/imagpng.h>
#include <wx/toplevel.h>

#include <chrono>
#include <cstdio>
#include <string>

#include <unistd.h>

#include "platform/loader.h"
#include "platformgui/dialogs.h"
#include "testing/gui/capture.h"
#include "testing/gui/xdotool.h"

// Last: the X headers define names such as None and Bool.
#include <gdk/gdkx.h>
#include <gtk/gtk.h>

namespace ql::gui::test {
namespace {

std::vector<Message>& Log() {
  static std::vector<Message> log;
  return log;
}

DialogHandler& CurrentHandler() {
  static DialogHandler handler;
  return handler;
}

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

void DialogTest::SetUp() {
  HostWindowTest::SetUp();
  ClearDialogMessages();
}

void DialogTest::TearDown() {
  SetDialogHandler(nullptr);
  ObserveDialogs(nullptr);
  HostWindowTest::TearDown();
}

INT_PTR DialogTest::Run(const DialogTable& table, std::function<void(HWND)> act, HWND owner) {
  const DialogTemplateBytes bytes = BuildDialogTemplate(table);
  return RunTemplate(bytes.Template(), std::move(act), owner);
}

INT_PTR DialogTest::RunTemplate(const DLGTEMPLATE* dialogTemplate, std::function<void(HWND)> act, HWND owner) {
  // Dialogs nest: each observer call drives the dialog it reports.
  Driver driver(std::move(act));
  bool started = false;
  ObserveDialogs([&](HWND dialog) {
    if (started) return;
    started = true;
    driver.Start(dialog);
  });
  const INT_PTR result =
      DialogBoxIndirectParamW(Instance(), dialogTemplate, owner ? owner : Handle(), &DialogTest::Procedure, 0);
  ObserveDialogs(nullptr);
  return result;
}

void DialogTest::SetDialogHandler(DialogHandler handler) { CurrentHandler() = std::move(handler); }

std::vector<Message> DialogTest::DialogMessages() { return Log(); }

std::vector<Message> DialogTest::DialogMessages(UINT message) {
  std::vector<Message> found;
  for (const Message& entry : Log())
    if (entry.message == message) found.push_back(entry);
  return found;
}

void DialogTest::ClearDialogMessages() { Log().clear(); }

HINSTANCE DialogTest::Instance() { return ModuleOfAddress(reinterpret_cast<const void*>(&DialogTest::Instance)); }

INT_PTR DialogTest::Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  Log().push_back(Message{message, wParam, lParam});
  if (const DialogHandler& handler = CurrentHandler())
    if (const std::optional<INT_PTR> answer = handler(dialog, message, wParam, lParam)) return *answer;
  return FALSE;
}

std::u16string WindowText(HWND window) {
  const int length = GetWindowTextLengthW(window);
  std::u16string text(static_cast<size_t>(length) + 1, u'\0');
  text.resize(static_cast<size_t>(GetWindowTextW(window, text.data(), length + 1)));
  return text;
}

wxWindow* ToolkitOf(HWND window) { return HostWindowOf(window); }

bool FocusControl(HWND dialog, HWND control) {
  auto* top = dynamic_cast<wxTopLevelWindow*>(ToolkitOf(dialog));
  if (!top) return false;
  const unsigned long xid = GDK_WINDOW_XID(gtk_widget_get_window(top->GetHandle()));
  if (!ql::testing::XDoTool::Focus(xid) || !ql::testing::RunUntil([&] { return top->IsActive(); })) return false;
  SetFocus(control);
  return ql::testing::RunUntil([&] { return GetFocus() == control; });
}

bool ClickAt(HWND window, int x, int y, int button) {
  POINT point{x, y};
  if (!ClientToScreen(window, &point)) return false;
  return ql::testing::XDoTool::Run({"mousemove", "--sync", std::to_string(point.x), std::to_string(point.y)}) &&
         ql::testing::XDoTool::Click(button);
}

wxImage ScreenImage() {
  const std::string path = ql::testing::FailureArtifactPath("screen-of-" + std::to_string(getpid()) + ".png");
  if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
  wxImage image;
  if (ql::testing::SaveScreenshot(path)) image.LoadFile(path, wxBITMAP_TYPE_PNG);
  std::remove(path.c_str());
  return image;
}

}  // namespace ql::gui::test
