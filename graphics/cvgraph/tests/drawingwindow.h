// A drawing window as a graphics-terminal module would own one: a host
// window in a wx test frame whose procedure forwards every message to the
// library's MessageHandler, with a PaintRequest for WM_PAINT; the library
// loaded by its full path.
#pragma once

#include <wx/frame.h>
#include <wx/window.h>

#include "cvgraphlibrary.h"
#include "platform/dialogs.h"
#include "testing/gui/guitest.h"

namespace ql::gsc::test {

class DrawingWindowTest : public ql::testing::GuiTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  HWND Handle() const { return handle_; }
  wxFrame* Frame() const { return frame_; }
  const CvgraphLibrary& Library() const { return library_; }
  // The X window of the frame, for xdotool.
  unsigned long FrameXid() const;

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
