// Pixels of what the GUI draws: a host window's surface, and the whole
// screen as the X server shows it. Tests read cell colours and ink from
// them, never compare them with stored pictures (glyphs change with font
// versions).
#pragma once

#include <wx/gdicmn.h>
#include <wx/image.h>

#include <string>

#include "platform/messages.h"

namespace ql::testing {

// A copy of the host window's surface; invalid for another handle.
wxImage CaptureWindow(HWND window);
// The screen as a PNG file (ImageMagick's import); false when it fails.
bool SaveScreenshot(const std::string& path);
// Where a failing GUI test keeps its pictures: a directory beside the test
// programs that outlives the test's temporary home.
std::string FailureArtifactPath(const std::string& name);

// The colour of a pixel as 0xRRGGBB.
uint32_t PixelAt(const wxImage& image, int x, int y);
// A COLORREF (red in its low byte) as PixelAt gives colours: 0xRRGGBB.
constexpr uint32_t RgbOf(COLORREF colour) {
  return (static_cast<uint32_t>(GetRValue(colour)) << 16) | (static_cast<uint32_t>(GetGValue(colour)) << 8) |
         GetBValue(colour);
}
// Pixels of the rectangle whose colour differs from `background`.
int InkIn(const wxImage& image, int x, int y, int width, int height, uint32_t background);
// Whether the 16 x 16 picture's opaque pixels appear somewhere in the
// rectangle of the screenshot (a toolbar's or menu's command picture).
bool ShowsPicture(const wxImage& screen, const wxRect& area, const char* const* picture);

}  // namespace ql::testing
