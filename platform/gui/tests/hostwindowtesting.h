// A host window for the backend's tests: a frame holding one wx window
// registered with a procedure that records every message and answers as
// the test says.
#pragma once

#include <wx/frame.h>
#include <wx/window.h>

#include <functional>
#include <optional>
#include <vector>

#include "platform/guiwindows.h"
#include "platformgui/hostwindow.h"
#include "testing/gui/guitest.h"
#include "testing/gui/wxtestapp.h"

namespace ql::gui::test {

struct Message {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

// What the procedure answers: the test's handler when it has one and it
// answers, else DefWindowProcW.
using Handler = std::function<std::optional<LRESULT>(HWND, UINT, WPARAM, LPARAM)>;

class HostWindowTest : public ql::testing::GuiTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  HWND Handle() const { return handle_; }
  wxWindow* Window() const { return window_; }
  wxFrame* Frame() const { return frame_; }
  // The X window of the frame, for xdotool.
  unsigned long FrameXid() const;
  // Gives the frame the X server's keyboard focus once it is mapped.
  bool FocusFrame() const;

  static void SetHandler(Handler handler);
  static std::vector<Message> Messages();
  static std::vector<Message> Messages(UINT message);
  static void ClearMessages();
  // Serves events until a message of that kind has come (count of them).
  static bool AwaitMessage(UINT message, size_t count = 1);

 private:
  static LRESULT Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  wxFrame* frame_ = nullptr;
  wxWindow* window_ = nullptr;
  HWND handle_ = nullptr;
};

}  // namespace ql::gui::test
