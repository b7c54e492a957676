// The clipboard's picture as another program (xclip) reads it, as
// image/png, while this process serves the clipboard.
#pragma once

#include <wx/image.h>

#include <cstdint>
#include <optional>

namespace ql::gsc::test {

// Nothing when xclip fails or does not end within a minute.
std::optional<wxImage> XclipPicture();
// A pixel of the picture as 0xRRGGBB.
uint32_t RgbOf(const wxImage& image, int x, int y);

}  // namespace ql::gsc::test
