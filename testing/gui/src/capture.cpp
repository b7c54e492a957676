/*
 * Takes pictures of a window or the screen and answers questions about their pixels. The ink count
 * and the picture search both read colours through PixelAt, so they compare packed red, green and
 * blue and ignore alpha. Coordinates are the image's own and must lie inside it.
 */
#include "testing/gui/capture.h"

#include <wx/bitmap.h>

#include <filesystem>

#include "platformgui/hostwindow.h"
#include "testing/gui/xdotool.h"

namespace ql::testing {

wxImage CaptureWindow(HWND window) { return ql::gui::CaptureSurface(window); }

bool SaveScreenshot(const std::string& path) {
  return XDoTool::RunProgram("import", {"-window", "root", path});
}

std::string FailureArtifactPath(const std::string& name) {
  const std::filesystem::path directory = std::filesystem::current_path() / "gui-failures";
  std::filesystem::create_directories(directory);
  return (directory / name).string();
}

uint32_t PixelAt(const wxImage& image, int x, int y) {
  return (static_cast<uint32_t>(image.GetRed(x, y)) << 16) | (static_cast<uint32_t>(image.GetGreen(x, y)) << 8) |
         image.GetBlue(x, y);
}

int InkIn(const wxImage& image, int x, int y, int width, int height, uint32_t background) {
  int ink = 0;
  for (int row = y; row < y + height; ++row)
    for (int column = x; column < x + width; ++column)
      if (PixelAt(image, column, row) != background) ++ink;
  return ink;
}

bool ShowsPicture(const wxImage& screen, const wxRect& area, const char* const* picture) {
  const wxImage image = wxBitmap(picture).ConvertToImage();
  // GetBottom and GetRight give the last row and column inside the area, hence the + 1: with x 10
  // and width 20 the last left tried is 14. An area under 16 pixels either way finds nothing.
  for (int top = area.y; top + 16 <= area.GetBottom() + 1; ++top) {
    for (int left = area.x; left + 16 <= area.GetRight() + 1; ++left) {
      bool same = true;
      for (int y = 0; y < 16 && same; ++y)
        for (int x = 0; x < 16 && same; ++x)
          if (!image.HasMask() || !image.IsTransparent(x, y))
            same = PixelAt(screen, left + x, top + y) == PixelAt(image, x, y);
      if (same) return true;
    }
  }
  return false;
}

}  // namespace ql::testing
