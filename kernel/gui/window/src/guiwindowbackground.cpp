// The window's background: the brush of the colour scheme's background
// colour, the attribute bits painting ignores, and the scheme's background
// image composed for the whole screen (tiled, stretched or centred).
#include "api/cellattr.h"
#include "api/events.h"
#include "gui/guiwindow.h"
#include "session/session.h"

namespace ql {
namespace {

// Background image modes; any other value centres the image.
constexpr int32_t kImageTiled = 1;
constexpr int32_t kImageStretched = 2;

}  // namespace

// Has to run before LoadBackgroundImage when the scheme changes, because composing the image fills
// with this brush. The colour event goes out on each call, even for an unchanged colour.
void TGuiWindow::UpdateBackgroundBrush() {
  const AttrMap& colours = owner_.Colours();
  const COLORREF colour = colours.PaletteColour(colours.BackgroundIndex());
  if (backgroundBrush_) DeleteObject(backgroundBrush_);
  backgroundBrush_ = CreateSolidBrush(colour);
  session_.Events().AsyncNotify(NEV_BKGNDCOLOUR, colour, 0);
}

void TGuiWindow::UpdateAttributeMask() {
  const TGuiSessionProperties* settings = owner_.GuiProperties();
  // Without settings the mask stays 0 and no bit is ignored; each of the two options that is off
  // adds its bit.
  attributeMask_ = 0;
  if (settings && !settings->BlinkEm) attributeMask_ |= kCellBlink;
  if (settings && !settings->InvisEm) attributeMask_ |= kCellHidden;
}

void TGuiWindow::LoadBackgroundImage() {
  const AttrMap& colours = owner_.Colours();
  SetBackgroundImage(colours.UseBgGraphic(), colours.GraphicFile(), colours.GraphicMode());
}

void TGuiWindow::SetBackgroundImage(bool enabled, const std::u16string& file, int32_t mode) {
  // The same settings keep the loaded bitmap but compose again, since the cell tables or the brush
  // may have changed meanwhile.
  if (enabled == bgEnabled_ && mode == bgMode_ && file == bgFile_) {
    ComposeBackgroundImage();
    return;
  }
  DeleteBackgroundImages();
  bgEnabled_ = enabled;
  bgMode_ = mode;
  if (enabled) {
    bgImage_ = static_cast<HBITMAP>(LoadImageW(nullptr, file.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE));
    // An image that cannot be read is off until its settings change.
    if (!bgImage_) bgEnabled_ = false;
    bgFile_ = file;
  }
  ComposeBackgroundImage();
}

// Both handles become null, so a later compose or a second call does not free them again.
void TGuiWindow::DeleteBackgroundImages() {
  if (bgComposed_) DeleteObject(bgComposed_);
  if (bgImage_) DeleteObject(bgImage_);
  bgComposed_ = nullptr;
  bgImage_ = nullptr;
}

void TGuiWindow::ComposeBackgroundImage() {
  if (bgComposed_) DeleteObject(bgComposed_);
  bgComposed_ = nullptr;
  // The early returns leave no composed image rather than one of an outdated size.
  if (!bgEnabled_ || !bgImage_) return;
  const int32_t width = tables_.Width(image_.Cols());
  const int32_t height = tables_.Height(image_.Rows());
  if (width <= 0 || height <= 0) return;
  BITMAP picture{};
  if (GetObjectW(bgImage_, sizeof picture, &picture) == 0) return;
  HDC windowDc = GetDC(window_);
  HDC target = CreateCompatibleDC(windowDc);
  HDC source = CreateCompatibleDC(windowDc);
  // Made from the window's context: a new memory context holds a monochrome bitmap, and one
  // compatible with that would lose the colours.
  bgComposed_ = CreateCompatibleBitmap(windowDc, width, height);
  if (target && source && bgComposed_) {
    const HGDIOBJ oldTarget = SelectObject(target, bgComposed_);
    const HGDIOBJ oldSource = SelectObject(source, bgImage_);
    const RECT all{0, 0, width, height};
    // The brush's colour stays visible wherever a centred image does not reach.
    if (backgroundBrush_) FillRect(target, &all, backgroundBrush_);
    const int32_t imageWidth = picture.bmWidth;
    const int32_t imageHeight = picture.bmHeight;
    if (bgMode_ == kImageTiled) {
      // A dimension of 0 would keep the loops from advancing.
      if (imageWidth > 0 && imageHeight > 0)
        for (int32_t y = 0; y < height; y += imageHeight)
          for (int32_t x = 0; x < width; x += imageWidth)
            BitBlt(target, x, y, imageWidth, imageHeight, source, 0, 0, SRCCOPY);
    } else if (bgMode_ == kImageStretched) {
      StretchBlt(target, 0, 0, width, height, source, 0, 0, imageWidth, imageHeight, SRCCOPY);
    } else {
      // A 600-pixel image in a width of 800 starts at 100; an 800-pixel image in 600 starts at
      // -100, which cuts both sides equally.
      BitBlt(target, (width - imageWidth) / 2, (height - imageHeight) / 2, imageWidth, imageHeight, source, 0, 0,
             SRCCOPY);
    }
    // The old objects go back first, because GDI does not delete a bitmap that is still selected
    // into a context.
    SelectObject(source, oldSource);
    SelectObject(target, oldTarget);
  }
  if (source) DeleteDC(source);
  if (target) DeleteDC(target);
  ReleaseDC(window_, windowDc);
}

}  // namespace ql
