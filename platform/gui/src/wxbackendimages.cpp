// Bitmaps read from image files, and what GetObjectW tells of a bitmap.
#include <wx/filefn.h>
#include <wx/image.h>
#include <wx/log.h>

#include <cstring>

#include "wxbackend.h"
#include "platform/errors.h"
#include "text/utf16.h"

namespace ql::gui {
namespace {

// BMP is always known to wx; PNG is added once.
void AddImageHandlers() {
  if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
}

}  // namespace

HANDLE WxBackend::LoadImageW(LPCWSTR file, int width, int height) {
  if (!OnGuiThread()) return nullptr;
  AddImageHandlers();
  const wxString path = wxString::FromUTF8(ql::Utf16ToUtf8(ql::View(file)));
  wxImage image;
  {
    // A file that is no image is an answer, not a message box.
    wxLogNull quiet;
    if (!wxFileExists(path) || !image.LoadFile(path, wxBITMAP_TYPE_ANY) || !image.IsOk()) {
      SetLastError(ERROR_FILE_NOT_FOUND);
      return nullptr;
    }
  }
  if (width > 0 || height > 0)
    image.Rescale(width > 0 ? width : image.GetWidth(), height > 0 ? height : image.GetHeight(), wxIMAGE_QUALITY_HIGH);
  if (image.HasAlpha()) image.ClearAlpha();
  wxBitmap bitmap(image, 24);
  if (!bitmap.IsOk()) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  return reinterpret_cast<HANDLE>(objects_.Add(std::make_unique<BitmapObject>(bitmap)));
}

int WxBackend::GetObjectW(HGDIOBJ object, int size, void* buffer) {
  if (!OnGuiThread()) return 0;
  // A font: the logical font it was made of.
  if (const FontObject* font = objects_.Font(static_cast<HFONT>(object))) {
    if (!buffer || size < static_cast<int>(sizeof(LOGFONTW))) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return 0;
    }
    std::memcpy(buffer, &font->logFont, sizeof(LOGFONTW));
    return static_cast<int>(sizeof(LOGFONTW));
  }
  BitmapObject* bitmap = objects_.Bitmap(static_cast<HBITMAP>(object));
  if (!bitmap || !buffer || size < static_cast<int>(sizeof(BITMAP))) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  BITMAP info{};
  info.bmWidth = bitmap->bitmap.IsOk() ? bitmap->bitmap.GetWidth() : 0;
  info.bmHeight = bitmap->bitmap.IsOk() ? bitmap->bitmap.GetHeight() : 0;
  info.bmBitsPixel = 24;
  info.bmPlanes = 1;
  info.bmWidthBytes = (info.bmWidth * 3 + 3) & ~3;
  std::memcpy(buffer, &info, sizeof info);
  return static_cast<int>(sizeof info);
}

}  // namespace ql::gui
