// What the control draws before its session runs, in its window and for
// the host.
#include <iterator>

#include "platform/guiwindows.h"
#include "qln4ax/placeholder.h"
#include "qln4ax/quillon4.h"

namespace ql::qln4ax {

void CQuillon4::DrawBeforeRun(HDC dc, const RECT& bounds) {
  if (client_.running) return;
  if (preRunDisplayMode_ == 1) {
    FillRect(dc, &bounds, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    return;
  }
  // Modes other than 0 and 1 leave the surface as it is.
  if (preRunDisplayMode_ != 0) return;
  if (!placeholder_) placeholder_ = MakePlaceholderBitmap();
  if (placeholder_) {
    if (HDC picture = CreateCompatibleDC(dc)) {
      const HGDIOBJ previous = SelectObject(picture, placeholder_);
      for (int y = 0; y < bounds.bottom; y += kPictureHeight)
        for (int x = 0; x < bounds.right; x += kPictureWidth)
          BitBlt(dc, x, y, kPictureWidth, kPictureHeight, picture, 0, 0, SRCCOPY);
      // A bitmap still selected into a DC cannot be deleted, so placeholder_ is released here for
      // the destructor to delete later.
      SelectObject(picture, previous);
      DeleteDC(picture);
    }
  }
  // The version is written even when no picture could be made. The DC may be the host's, so its
  // text colour and background mode are put back afterwards.
  const COLORREF colour = SetTextColor(dc, kVersionColour);
  const int mode = SetBkMode(dc, TRANSPARENT);
  ExtTextOutW(dc, 4, 4, 0, nullptr, kVersionText, static_cast<UINT>(std::size(kVersionText) - 1), nullptr);
  // SetBkMode answers 0 when it fails, and then there is no old mode to restore.
  if (mode) SetBkMode(dc, mode);
  SetTextColor(dc, colour);
}

HRESULT CQuillon4::Draw(HDC dc, const RECT* bounds) {
  if (!dc || !bounds) return E_INVALIDARG;
  DrawBeforeRun(dc, *bounds);
  return S_OK;
}

}  // namespace ql::qln4ax
