// The disconnect screen, shown instead of the cells while the session is not
// connected: the background colour alone, with the configured text, or a
// picture tiled, centred or stretched over the window. The picture is the
// file the settings name in the global configuration directory, or the
// kernel's own.
#include <algorithm>
#include <string>

#include "disconnectpicture.h"
#include "framework/configdirs.h"
#include "framework/paths.h"
#include "gui/guiwindow.h"
#include "runtime/tracegroups.h"
#include "session/session.h"

namespace ql {
namespace {

// DisconScreenMode.
constexpr int32_t kDisconnectText = 2;
// The three picture modes must stay consecutive: loading and painting test for them as a range.
constexpr int32_t kDisconnectTiled = 3;
constexpr int32_t kDisconnectCentred = 4;
constexpr int32_t kDisconnectStretched = 5;

// A name that stays inside the directory it is completed with: relative, no
// drive, no ".." part.
bool StaysInDirectory(std::u16string_view name) {
  // The colon test also catches drive-relative names such as "c:logo.bmp", which have no leading
  // separator.
  if (name.empty() || IsAbsolutePath(name) || (name.size() > 1 && name[1] == u':')) return false;
  size_t start = 0;
  while (start <= name.size()) {
    size_t end = name.find_first_of(u"\\/", start);
    if (end == std::u16string_view::npos) end = name.size();
    // Only a whole part counts: "pics\..\a.bmp" is refused at its second part, while "a..b.bmp"
    // passes.
    if (name.substr(start, end - start) == u"..") return false;
    start = end + 1;
  }
  return true;
}

HBITMAP CreateDisconnectPicture() {
  // Same layout as BITMAPINFO, but with room for the 16 colours that a 4-bit picture indexes.
  struct {
    BITMAPINFOHEADER header;
    RGBQUAD colours[16];
  } info{};
  info.header.biSize = sizeof info.header;
  info.header.biWidth = kDisconnectPictureWidth;
  // A positive height means that the pixel rows are stored bottom-up.
  info.header.biHeight = kDisconnectPictureHeight;
  info.header.biPlanes = 1;
  info.header.biBitCount = 4;
  info.header.biCompression = BI_RGB;
  info.header.biClrUsed = 16;
  std::copy(std::begin(kDisconnectPictureColours), std::end(kDisconnectPictureColours), info.colours);
  return CreateDIBitmap(nullptr, &info.header, CBM_INIT, kDisconnectPicturePixels,
                        reinterpret_cast<const BITMAPINFO*>(&info), DIB_RGB_COLORS);
}

}  // namespace

// The picture is reloaded first, so that the repaint shows what the new settings name.
void TGuiWindow::GroupAfterSet() {
  painter_.LoadDisconnectBitmap();
  UpdateDisconnectScreen();
  Invalidate(true);
}

// Replaces disconBitmap_, which the painter owns. Modes without a picture leave it null.
void TGuiWindowPainter::LoadDisconnectBitmap() {
  if (disconBitmap_) DeleteObject(disconBitmap_);
  disconBitmap_ = nullptr;
  const int32_t mode = view_.settings_.DisconScreenMode;
  if (mode >= kDisconnectTiled && mode <= kDisconnectStretched) {
    const std::u16string& file = view_.settings_.DisconScreenImageFile;
    if (!file.empty() && StaysInDirectory(file)) {
      const std::u16string path =
          ToBackslashes(MakeFullPath(view_.session_.ConfigDirs().Directory(TConfigDirs::kGlobalConfigDir), file));
      // A missing or unreadable file yields null, which the fallback below picks up.
      disconBitmap_ = static_cast<HBITMAP>(LoadImageW(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE));
    } else if (!file.empty()) {
      view_.session_.TraceLog()->Print(2, kTraceWindow,
                                 u"TGuiWindow::LoadDisconnectBitmap: \"%s\" lies outside the configuration directory",
                                 file.c_str());
    }
    // Reached with null when no file is named, the name is refused or loading fails, so a picture
    // mode still has something to show.
    if (!disconBitmap_) disconBitmap_ = CreateDisconnectPicture();
  }
  view_.Invalidate(false);
}

// Composes the whole screen in a bitmap and copies it once, so the window never shows the bare
// background between steps.
void TGuiWindowPainter::PaintDisconnectScreen(HDC dc) {
  const int32_t width = view_.client_.right - view_.client_.left;
  const int32_t height = view_.client_.bottom - view_.client_.top;
  if (view_.client_.top < 0 || width <= 0 || height <= 0) return;
  HDC screen = CreateCompatibleDC(dc);
  HBITMAP bitmap = CreateCompatibleBitmap(dc, width, height);
  // Either creation may fail alone, so each handle is checked before it is released.
  if (!screen || !bitmap) {
    if (bitmap) DeleteObject(bitmap);
    if (screen) DeleteDC(screen);
    return;
  }
  const HGDIOBJ oldBitmap = SelectObject(screen, bitmap);
  HBRUSH background = CreateSolidBrush(view_.settings_.DisconScreeenBgColour);
  const RECT all{0, 0, width, height};
  FillRect(screen, &all, background);
  DeleteObject(background);
  const int32_t mode = view_.settings_.DisconScreenMode;
  BITMAP picture{};
  // A picture mode without a usable bitmap shows the background alone. The size test also keeps
  // the tiling loops moving, as a step of 0 would never end.
  if (mode >= kDisconnectTiled && mode <= kDisconnectStretched && disconBitmap_ &&
      GetObjectW(disconBitmap_, sizeof picture, &picture) != 0 && picture.bmWidth > 0 && picture.bmHeight > 0) {
    HDC source = CreateCompatibleDC(dc);
    const HGDIOBJ oldPicture = SelectObject(source, disconBitmap_);
    if (mode == kDisconnectTiled) {
      // A width of 250 and a picture 100 wide give tiles at 0, 100 and 200; the bitmap's edge cuts
      // the last one.
      for (int32_t y = 0; y < height; y += picture.bmHeight)
        for (int32_t x = 0; x < width; x += picture.bmWidth)
          BitBlt(screen, x, y, picture.bmWidth, picture.bmHeight, source, 0, 0, SRCCOPY);
    } else if (mode == kDisconnectCentred) {
      // A picture 300 wide in 800 starts at 250. One 1000 wide starts at -100 and loses 100 pixels
      // on each side.
      BitBlt(screen, (width - picture.bmWidth) / 2, (height - picture.bmHeight) / 2, picture.bmWidth, picture.bmHeight,
             source, 0, 0, SRCCOPY);
    } else {
      // Fills the window exactly, without keeping the picture's proportions.
      StretchBlt(screen, 0, 0, width, height, source, 0, 0, picture.bmWidth, picture.bmHeight, SRCCOPY);
    }
    // disconBitmap_ outlives this paint and must be free to be selected again or deleted on
    // reload.
    SelectObject(source, oldPicture);
    DeleteDC(source);
  } else if (mode == kDisconnectText && !view_.settings_.DisconScreenText.empty()) {
    // The message centred in the text colour, in the base font.
    const std::u16string& text = view_.settings_.DisconScreenText;
    HFONT font = view_.fonts_.FontFor(FontKey{kBaseFontIndex, 0});
    // Without a font the context's default one serves, and there is nothing to put back.
    const HGDIOBJ oldFont = font ? SelectObject(screen, font) : nullptr;
    SIZE extent{};
    // Measured after the font is selected, since the centring depends on its widths.
    GetTextExtentPointW(screen, text.c_str(), static_cast<int>(text.size()), &extent);
    SetTextColor(screen, view_.settings_.DisconScreeenFgColour);
    // Keeps the fill visible behind the characters.
    SetBkMode(screen, TRANSPARENT);
    ExtTextOutW(screen, (width - extent.cx) / 2, (height - extent.cy) / 2, 0, nullptr, text.c_str(),
                static_cast<UINT>(text.size()), nullptr);
    if (oldFont) SelectObject(screen, oldFont);
  }
  BitBlt(dc, view_.client_.left, view_.client_.top, width, height, screen, 0, 0, SRCCOPY);
  // The bitmap leaves the context before it is deleted.
  SelectObject(screen, oldBitmap);
  DeleteObject(bitmap);
  DeleteDC(screen);
}

}  // namespace ql
