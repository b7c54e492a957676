// The clipboard calls on wxTheClipboard: the formats put between
// EmptyClipboard and CloseClipboard become one wxDataObjectComposite, set
// at CloseClipboard. CF_UNICODETEXT (or, alone, CF_TEXT) is the text other
// programs read; registered formats are wxCustomDataObjects whose
// wxDataFormat is the format's name, so that two processes exchange them;
// CF_BITMAP is a wxBitmapDataObject (image/png to other programs).
// The marked text goes to the PRIMARY selection, and a paste of the middle
// button reads it from there.
#pragma once

#include <map>
#include <string_view>
#include <vector>

#include "platform/win32types.h"

namespace ql::gui {

class GdiTable;

class WxClipboard {
 public:
  // Bitmaps are objects of the table.
  explicit WxClipboard(GdiTable& objects) : objects_(objects) {}
  ~WxClipboard();
  WxClipboard(const WxClipboard&) = delete;
  WxClipboard& operator=(const WxClipboard&) = delete;

  BOOL Open(HWND owner);
  BOOL Close();
  BOOL Empty();
  HANDLE Set(UINT format, HANDLE data);
  HANDLE Get(UINT format);
  BOOL IsAvailable(UINT format);
  // The marked text offered as the PRIMARY selection.
  BOOL OfferMarked(std::u16string_view text);
  // On: text is read from the PRIMARY selection.
  void ReadMarked(bool on) { readMarked_ = on; }

 private:
  // False with ERROR_CLIPBOARD_NOT_OPEN when the clipboard is not open.
  bool CheckOpen() const;
  // Sets what was put on wx's clipboard.
  void Offer();
  // Frees the blocks put and those read.
  void Release();
  // A block of the clipboard's content in the format; null when it has
  // none.
  HANDLE Read(UINT format);
  // CF_BITMAP: the bitmap taken over, and a bitmap of the clipboard's
  // picture (null when it has none).
  HANDLE SetBitmap(HANDLE bitmap);
  HBITMAP ReadBitmap();

  bool open_ = false;
  bool emptied_ = false;
  bool readMarked_ = false;
  // Marked text was offered: it is cleared when the clipboard goes.
  bool markedOffered_ = false;
  HWND owner_ = nullptr;
  // Blocks put since EmptyClipboard, by format; the clipboard's own.
  std::map<UINT, HANDLE> put_;
  // Blocks made for GetClipboardData, freed when the clipboard closes.
  std::vector<HANDLE> read_;
  GdiTable& objects_;
  // The bitmap put since EmptyClipboard, and those made for
  // GetClipboardData; deleted when the clipboard closes.
  HBITMAP putBitmap_ = nullptr;
  std::vector<HBITMAP> readBitmaps_;
};

}  // namespace ql::gui
