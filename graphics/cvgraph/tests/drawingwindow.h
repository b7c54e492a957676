// A drawing window as a graphics-terminal module would own one: a host
// window in a wx test frame whose procedure forwards every message to the
// library's MessageHandler, with a PaintRequest for WM_PAINT, counting the
// messages it is given; the library loaded by its full path. A fixture may
// have the window manager frame the window.
#pragma once

#include <wx/frame.h>
#include <wx/window.h>

#include <map>
#include <memory>

#include "cvgraphlibrary.h"
#include "platform/dialogs.h"
#include "testing/gui/guitest.h"
#include "testing/gui/windowmanager.h"

namespace ql::gsc::test {

class DrawingWindowTest : public ql::testing::GuiTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Whether the window manager frames the test's window (started before
  // the window shows).
  virtual bool WithWindowManager() const { return false; }

  HWND Handle() const { return handle_; }
  wxFrame* Frame() const { return frame_; }
  const CvgraphLibrary& Library() const { return library_; }
  // The X window of the frame, for xdotool.
  unsigned long FrameXid() const;

  // The client point on the screen.
  wxPoint OnScreen(int x, int y) const;
  // How many messages of that kind the window's procedure was given.
  static int Received(UINT message);

  // The window's messages as its owner forwards them.
  int64_t Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
  // WM_SIZE of a client area of that size.
  void Resize(int width, int height, WPARAM kind = SIZE_RESTORED) const;
  // The backing bitmap's pixel at the point in units, as 0xRRGGBB.
  uint32_t BackingPixel(int x, int y) const;
  // The window surface's pixel, as 0xRRGGBB.
  uint32_t WindowPixel(int x, int y) const;

 private:
  static LRESULT Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  CvgraphLibrary library_;
  std::unique_ptr<ql::testing::WindowManager> windowManager_;
  wxFrame* frame_ = nullptr;
  wxWindow* window_ = nullptr;
  HWND handle_ = nullptr;
};

// Colours as pixels read them.
inline constexpr uint32_t kBlack = 0x000000;
inline constexpr uint32_t kLightGrey = 0xC0C0C0;
inline constexpr uint32_t kRed = 0xFF0000;
inline constexpr uint32_t kBlue = 0x0000FF;
inline constexpr uint32_t kWhite = 0xFFFFFF;

}  // namespace ql::gsc::test
