#include <wx/app.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/image.h>
#include <wx/imagpng.h>
#include <wx/thread.h>

#include <cstring>
#include <memory>
#include <string>

#include "gdiobjects.h"
#include "platform/errors.h"
#include "platform/gdi.h"
#include "platform/globalmemory.h"
#include "platform/guiwindows.h"
#include "platform/markedtext.h"
#include "text/utf16.h"
#include "wxbackend.h"
#include "wxclipboard.h"

namespace ql::gui {
namespace {

// The name of a registered clipboard format, which is its wx format's id;
// empty for a number that is not registered.
wxString RegisteredName(UINT format) {
  char16_t name[256] = {};
  if (GetClipboardFormatNameW(format, name, 256) == 0) return wxString();
  return wxString::FromUTF8(ql::Utf16ToUtf8(name));
}

bool IsText(UINT format) { return format == CF_TEXT || format == CF_UNICODETEXT; }

// The bytes of a block, empty for a handle that names none.
std::string BlockBytes(HANDLE block) {
  const SIZE_T size = GlobalSize(block);
  const auto* bytes = static_cast<const char*>(GlobalLock(block));
  if (!bytes) return {};
  std::string copy(bytes, size);
  GlobalUnlock(block);
  return copy;
}

HANDLE NewBlock(const void* bytes, size_t size) {
  HANDLE block = GlobalAlloc(GHND, size);
  if (!block) return nullptr;
  if (void* target = GlobalLock(block)) {
    std::memcpy(target, bytes, size);
    GlobalUnlock(block);
  }
  return block;
}

// The text of a text block: UTF-16 or Latin-1 up to its first terminator.
std::u16string BlockText(UINT format, HANDLE block) {
  const std::string bytes = BlockBytes(block);
  if (format == CF_TEXT) return ql::Latin1ToUtf16(std::string_view(bytes.c_str()));
  std::u16string text(bytes.size() / 2, u'\0');
  std::memcpy(text.data(), bytes.data(), text.size() * 2);
  return std::u16string(ql::View(text.c_str()));
}

wxString ToWx(const std::u16string& text) { return wxString::FromUTF8(ql::Utf16ToUtf8(text)); }

std::u16string FromWx(const wxString& text) {
  const wxScopedCharBuffer utf8 = text.utf8_str();
  return ql::Utf8ToUtf16(std::string_view(utf8.data(), utf8.length()));
}

// Text of the clipboard ends its lines with CR LF, as its readers expect;
// programs here end them with a bare LF, which becomes CR LF.
std::u16string WithLineEnds(const std::u16string& text) {
  std::u16string lines;
  lines.reserve(text.size());
  for (size_t at = 0; at < text.size(); ++at) {
    if (text[at] == u'\n' && (at == 0 || text[at - 1] != u'\r')) lines += u'\r';
    lines += text[at];
  }
  return lines;
}

// The reverse, for other programs: CR LF becomes LF, so that a paste there
// types one Return a line. Read back, the text is the one put.
std::u16string ForOtherPrograms(std::u16string_view text) {
  std::u16string lines;
  lines.reserve(text.size());
  for (size_t at = 0; at < text.size(); ++at)
    if (text[at] != u'\r' || at + 1 >= text.size() || text[at + 1] != u'\n') lines += text[at];
  return lines;
}

// wx's clipboard works on the PRIMARY selection while one of these lives
// with `primary` set, and on CLIPBOARD again after it.
class SelectionInUse {
 public:
  explicit SelectionInUse(bool primary) : primary_(primary) {
    if (primary_) wxTheClipboard->UsePrimarySelection(true);
  }
  ~SelectionInUse() {
    if (primary_) wxTheClipboard->UsePrimarySelection(false);
  }
  SelectionInUse(const SelectionInUse&) = delete;
  SelectionInUse& operator=(const SelectionInUse&) = delete;

 private:
  bool primary_;
};

// Pictures cross the clipboard as PNG, which wx reads and writes only
// with its handler.
void NeedPng() {
  if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
}

}  // namespace

WxClipboard::~WxClipboard() {
  Release();
  // The marked text the process still offers goes with it: wx keeps what it
  // offers until the selection is cleared.
  if (markedOffered_ && wxTheApp) {
    const SelectionInUse selection(true);
    wxTheClipboard->Clear();
  }
}

bool WxClipboard::CheckOpen() const {
  if (open_) return true;
  SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
  return false;
}

BOOL WxClipboard::Open(HWND owner) {
  if (!wxThread::IsMain() || open_) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  if (!wxTheClipboard->Open()) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  open_ = true;
  emptied_ = false;
  owner_ = owner;
  return TRUE;
}

BOOL WxClipboard::Close() {
  if (!CheckOpen()) return FALSE;
  if (emptied_) Offer();
  Release();
  wxTheClipboard->Close();
  open_ = false;
  emptied_ = false;
  owner_ = nullptr;
  return TRUE;
}

BOOL WxClipboard::Empty() {
  if (!CheckOpen()) return FALSE;
  Release();
  emptied_ = true;
  return TRUE;
}

HANDLE WxClipboard::Set(UINT format, HANDLE data) {
  if (!CheckOpen()) return nullptr;
  if (!emptied_) {
    SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
    return nullptr;
  }
  if (format == CF_BITMAP) return SetBitmap(data);
  if (!data || (!IsText(format) && RegisteredName(format).empty())) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  SetLastError(ERROR_SUCCESS);
  if (GlobalSize(data) == 0 && GetLastError() == ERROR_INVALID_HANDLE) return nullptr;
  auto [entry, added] = put_.try_emplace(format, data);
  if (!added && entry->second != data) {
    GlobalFree(entry->second);
    entry->second = data;
  }
  return data;
}

HANDLE WxClipboard::SetBitmap(HANDLE data) {
  const auto bitmap = static_cast<HBITMAP>(data);
  BitmapObject* object = objects_.Bitmap(bitmap);
  if (!object) return nullptr;
  // A bitmap that a context still draws into is not the clipboard's to take.
  if (object->selectedIn) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  if (putBitmap_ && putBitmap_ != bitmap) DeleteObject(putBitmap_);
  putBitmap_ = bitmap;
  return data;
}

void WxClipboard::Offer() {
  auto composite = std::make_unique<wxDataObjectComposite>();
  bool any = false;
  const auto text = put_.count(CF_UNICODETEXT) ? put_.find(CF_UNICODETEXT) : put_.find(CF_TEXT);
  if (text != put_.end()) {
    composite->Add(new wxTextDataObject(ToWx(ForOtherPrograms(BlockText(text->first, text->second)))), true);
    any = true;
  }
  for (const auto& [format, block] : put_) {
    if (IsText(format)) continue;
    auto custom = std::make_unique<wxCustomDataObject>(wxDataFormat(RegisteredName(format)));
    const std::string bytes = BlockBytes(block);
    custom->SetData(bytes.size(), bytes.data());
    composite->Add(custom.release());
    any = true;
  }
  if (BitmapObject* picture = putBitmap_ ? objects_.Bitmap(putBitmap_) : nullptr) {
    NeedPng();
    // A copy of its own: wx's bitmaps share their pixels.
    composite->Add(new wxBitmapDataObject(wxBitmap(picture->bitmap.ConvertToImage())));
    any = true;
  }
  if (any)
    wxTheClipboard->SetData(composite.release());
  else
    wxTheClipboard->Clear();
}

void WxClipboard::Release() {
  for (const auto& [format, block] : put_) GlobalFree(block);
  put_.clear();
  for (HANDLE block : read_) GlobalFree(block);
  read_.clear();
  if (putBitmap_) DeleteObject(putBitmap_);
  putBitmap_ = nullptr;
  for (HBITMAP bitmap : readBitmaps_) DeleteObject(bitmap);
  readBitmaps_.clear();
}

HANDLE WxClipboard::Get(UINT format) {
  if (!CheckOpen()) return nullptr;
  if (format == CF_BITMAP) {
    if (putBitmap_) return putBitmap_;
    HBITMAP bitmap = ReadBitmap();
    if (!bitmap) {
      SetLastError(ERROR_NOT_FOUND);
      return nullptr;
    }
    readBitmaps_.push_back(bitmap);
    return bitmap;
  }
  if (const auto found = put_.find(format); found != put_.end()) return found->second;
  HANDLE block = Read(format);
  if (!block) {
    SetLastError(ERROR_NOT_FOUND);
    return nullptr;
  }
  read_.push_back(block);
  return block;
}

HANDLE WxClipboard::Read(UINT format) {
  const SelectionInUse selection(readMarked_);
  if (IsText(format)) {
    if (!wxTheClipboard->IsSupported(wxDF_UNICODETEXT) && !wxTheClipboard->IsSupported(wxDF_TEXT)) return nullptr;
    wxTextDataObject data;
    if (!wxTheClipboard->GetData(data)) return nullptr;
    const std::u16string text = WithLineEnds(FromWx(data.GetText()));
    if (format == CF_TEXT) {
      const std::string narrow = ql::Utf16ToLatin1Lossy(text);
      return NewBlock(narrow.c_str(), narrow.size() + 1);
    }
    return NewBlock(text.c_str(), (text.size() + 1) * sizeof(char16_t));
  }
  const wxString name = RegisteredName(format);
  if (name.empty() || !wxTheClipboard->IsSupported(wxDataFormat(name))) return nullptr;
  wxCustomDataObject data{wxDataFormat(name)};
  if (!wxTheClipboard->GetData(data)) return nullptr;
  return NewBlock(data.GetData(), data.GetSize());
}

HBITMAP WxClipboard::ReadBitmap() {
  NeedPng();
  if (!wxTheClipboard->IsSupported(wxDF_BITMAP)) return nullptr;
  wxBitmapDataObject data;
  if (!wxTheClipboard->GetData(data) || !data.GetBitmap().IsOk()) return nullptr;
  // Opaque pixels, as a GDI bitmap has: a picture's transparency is dropped.
  wxImage image = data.GetBitmap().ConvertToImage();
  if (image.HasAlpha()) image.ClearAlpha();
  return reinterpret_cast<HBITMAP>(objects_.Add(std::make_unique<BitmapObject>(wxBitmap(image, 24))));
}

BOOL WxClipboard::IsAvailable(UINT format) {
  if (!wxThread::IsMain()) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  if (open_ && (put_.count(format) || (format == CF_BITMAP && putBitmap_))) return TRUE;
  // wx asks only an open clipboard; it is closed again when it was closed.
  const bool wasOpen = open_;
  if (!wasOpen && !wxTheClipboard->Open()) return FALSE;
  bool available = false;
  const SelectionInUse selection(readMarked_);
  if (IsText(format)) {
    available = wxTheClipboard->IsSupported(wxDF_UNICODETEXT) || wxTheClipboard->IsSupported(wxDF_TEXT);
  } else if (format == CF_BITMAP) {
    available = wxTheClipboard->IsSupported(wxDF_BITMAP);
  } else {
    const wxString name = RegisteredName(format);
    available = !name.empty() && wxTheClipboard->IsSupported(wxDataFormat(name));
  }
  if (!wasOpen) wxTheClipboard->Close();
  return available ? TRUE : FALSE;
}

BOOL WxClipboard::OfferMarked(std::u16string_view text) {
  if (!wxThread::IsMain() || open_) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  const SelectionInUse selection(true);
  if (!wxTheClipboard->Open()) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  const bool offered = wxTheClipboard->SetData(new wxTextDataObject(ToWx(ForOtherPrograms(text))));
  wxTheClipboard->Close();
  markedOffered_ = markedOffered_ || offered;
  return offered ? TRUE : FALSE;
}

// ---- the backend's calls ------------------------------------------------------

BOOL WxBackend::OpenClipboard(HWND owner) { return clipboard_.Open(owner); }

BOOL WxBackend::CloseClipboard() { return clipboard_.Close(); }

BOOL WxBackend::EmptyClipboard() { return clipboard_.Empty(); }

HANDLE WxBackend::SetClipboardData(UINT format, HANDLE data) { return clipboard_.Set(format, data); }

HANDLE WxBackend::GetClipboardData(UINT format) { return clipboard_.Get(format); }

BOOL WxBackend::IsClipboardFormatAvailable(UINT format) { return clipboard_.IsAvailable(format); }

BOOL WxBackend::OfferMarkedText(std::u16string_view text) { return clipboard_.OfferMarked(text); }

void WxBackend::ReadMarkedText(bool on) { clipboard_.ReadMarked(on); }

}  // namespace ql::gui
