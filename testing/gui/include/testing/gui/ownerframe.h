// The base of tests whose dialogs and windows need an owner: each test
// shows a frame of its own, named with a window handle; a test that needs
// a window manager has the frame framed by openbox.
#pragma once

#include <wx/frame.h>

#include <optional>

#include "platform/messages.h"
#include "testing/gui/guitest.h"
#include "testing/gui/windowmanager.h"

namespace ql::testing {

class OwnerFrameTest : public GuiTest {
 protected:
  enum class Manager { kNone, kOpenbox };
  explicit OwnerFrameTest(Manager manager = Manager::kNone) : wanted_(manager) {}

  void SetUp() override;
  void TearDown() override;

  // The frame's handle and the frame (400 x 300 at 200, 150 asked; under
  // openbox where openbox put it, active).
  HWND Owner() const { return owner_; }
  wxFrame* OwnerFrame() const { return frame_; }

 private:
  Manager wanted_;
  std::optional<WindowManager> manager_;
  wxFrame* frame_ = nullptr;
  HWND owner_ = nullptr;
};

}  // namespace ql::testing
