// Bitmaps made from device-independent bits held in memory: the pixels of
// a BMP's information header and rows, as pictures compiled into a
// library carry them.
#include <wx/image.h>

#include <cstdint>
#include <cstdlib>

#include "platform/errors.h"
#include "wxbackend.h"

namespace ql::gui {
namespace {

// The colour of pixel x of a row of bits in the header's format.
wxColour PixelOf(const uint8_t* row, int x, const BITMAPINFO& info) {
  const BITMAPINFOHEADER& header = info.bmiHeader;
  if (header.biBitCount == 24) {
    const uint8_t* pixel = row + 3 * x;
    return wxColour(pixel[2], pixel[1], pixel[0]);
  }
  const unsigned index = header.biBitCount == 8 ? row[x] : (x % 2 == 0 ? row[x / 2] >> 4 : row[x / 2] & 0x0F);
  const unsigned entries = header.biClrUsed != 0 ? header.biClrUsed : 1u << header.biBitCount;
  // An index beyond the colour table is black.
  if (index >= entries) return *wxBLACK;
  const RGBQUAD& colour = info.bmiColors[index];
  return wxColour(colour.rgbRed, colour.rgbGreen, colour.rgbBlue);
}

}  // namespace

HBITMAP WxBackend::CreateDIBitmap(HDC dc, const BITMAPINFOHEADER* header, DWORD init, const void* bits,
                                  const BITMAPINFO* info) {
  if (!OnGuiThread()) return nullptr;
  if (dc && !objects_.Context(dc)) return nullptr;
  const int width = header->biWidth;
  const int height = std::abs(header->biHeight);
  wxImage image(width, height, true);
  if (!image.IsOk()) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  if (init & CBM_INIT) {
    const BITMAPINFOHEADER& format = info->bmiHeader;
    // The source's own size decides how its rows are laid out.
    const int sourceWidth = format.biWidth;
    const int sourceHeight = std::abs(format.biHeight);
    const size_t stride = (static_cast<size_t>(sourceWidth) * format.biBitCount + 31) / 32 * 4;
    const auto* rows = static_cast<const uint8_t*>(bits);
    for (int y = 0; y < height && y < sourceHeight; ++y) {
      const int stored = format.biHeight > 0 ? sourceHeight - 1 - y : y;
      const uint8_t* row = rows + stride * static_cast<size_t>(stored);
      for (int x = 0; x < width && x < sourceWidth; ++x) {
        const wxColour colour = PixelOf(row, x, *info);
        image.SetRGB(x, y, colour.Red(), colour.Green(), colour.Blue());
      }
    }
  }
  wxBitmap bitmap(image, 24);
  if (!bitmap.IsOk()) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  return reinterpret_cast<HBITMAP>(objects_.Add(std::make_unique<BitmapObject>(bitmap)));
}

}  // namespace ql::gui
