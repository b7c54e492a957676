/*
 * Computes the picture shown before the run, with no image file or resource behind it. PixelAt
 * chooses a colour index for each point, MakeInfo supplies the colours for those indexes, and
 * MakePlaceholderBitmap joins both into a bitmap. The index constants tie the two together, so a
 * new index needs a colour as well.
 */
#include "qln4ax/placeholder.h"

#include <array>
#include <vector>

namespace ql::qln4ax {
namespace {

// Colour indexes: the panel's shades, its frame, the screen, the screen's
// lines of text.
constexpr int kShades = 64;
constexpr uint8_t kFrame = 64;
constexpr uint8_t kScreen = 65;
constexpr uint8_t kScreenText = 66;
// The band the version is written on keeps one shade.
constexpr int kBandRows = 24;
// Bitmap rows are padded to a multiple of four bytes: a width of 250 would give 253 / 4 * 4 = 252.
constexpr int kStride = (kPictureWidth + 3) / 4 * 4;

// The colours must follow the header directly, as in BITMAPINFO, to which this is cast.
struct Info {
  BITMAPINFOHEADER header;
  std::array<RGBQUAD, 256> colours;
};

Info MakeInfo() {
  Info info{};
  info.header.biSize = sizeof info.header;
  info.header.biWidth = kPictureWidth;
  // Rows top-down.
  info.header.biHeight = -kPictureHeight;
  info.header.biPlanes = 1;
  info.header.biBitCount = 8;
  info.header.biCompression = BI_RGB;
  info.header.biClrUsed = 256;
  // RGBQUAD lists blue first. Each two shades darken all three parts by one: shade 63 has fade 31,
  // so its blue is 242 - 31 = 211.
  for (int shade = 0; shade < kShades; ++shade) {
    const auto fade = static_cast<BYTE>(shade / 2);
    info.colours[shade] = RGBQUAD{static_cast<BYTE>(242 - fade), static_cast<BYTE>(236 - fade),
                                  static_cast<BYTE>(230 - fade), 0};
  }
  info.colours[kFrame] = RGBQUAD{150, 140, 128, 0};
  info.colours[kScreen] = RGBQUAD{40, 32, 24, 0};
  info.colours[kScreenText] = RGBQUAD{96, 200, 112, 0};
  return info;
}

// The order of the tests decides: the frame wins over the top band, and the screen over the
// gradient.
uint8_t PixelAt(int x, int y) {
  if (x == 0 || y == 0 || x == kPictureWidth - 1 || y == kPictureHeight - 1) return kFrame;
  // The terminal's screen, with four lines of text on it.
  constexpr int kLeft = 170, kTop = 30, kRight = 236, kBottom = 86;
  if (x >= kLeft && x < kRight && y >= kTop && y < kBottom) {
    const int line = (y - kTop - 6) / 10;
    const bool textRow = y > kTop + 5 && (y - kTop - 6) % 10 < 3 && line < 4;
    const bool inLine = x > kLeft + 5 && x < kRight - 6 - line * 9;
    return textRow && inLine ? kScreenText : kScreen;
  }
  if (y < kBandRows) return 0;
  return static_cast<uint8_t>((y - kBandRows) * (kShades - 1) / (kPictureHeight - kBandRows));
}

}  // namespace

// The caller owns the bitmap and deletes it. Null means it could not be made, and DrawBeforeRun
// asks again at the next drawing.
HBITMAP MakePlaceholderBitmap() {
  const Info info = MakeInfo();
  std::vector<uint8_t> bits(static_cast<size_t>(kStride) * kPictureHeight, 0);
  for (int y = 0; y < kPictureHeight; ++y)
    for (int x = 0; x < kPictureWidth; ++x) bits[static_cast<size_t>(y) * kStride + x] = PixelAt(x, y);
  return CreateDIBitmap(nullptr, &info.header, CBM_INIT, bits.data(), reinterpret_cast<const BITMAPINFO*>(&info),
                        DIB_RGB_COLORS);
}

}  // namespace ql::qln4ax
