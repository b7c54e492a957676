// The terminal window's back buffer and paint state: a memory device
// context with the bitmap selected into it (everything is drawn there and
// copied to the window once per repaint), and the rectangle a paint pass
// touched with the image pointer it walks the rows with.
#pragma once

#include <memory>
#include <utility>

#include "display/imageptr.h"
#include "platform/gdi.h"

namespace ql {

class MemoryDC {
 public:
  MemoryDC() = default;
  // Puts the replaced object back and deletes the bitmap and the context.
  ~MemoryDC();
  MemoryDC(const MemoryDC&) = delete;
  MemoryDC& operator=(const MemoryDC&) = delete;

  HDC Dc() const { return dc_; }
  HBITMAP Bitmap() const { return bitmap_; }

  // With a device context, a compatible bitmap of the rectangle's width and
  // height; when a memory context exists and no bitmap is selected yet, it
  // is selected and the object it replaced kept. Nothing for a null context.
  void CreateBitmap(HDC dc, const RECT& rect);
  // The kept object is selected back (when there is one and a memory
  // context), the bitmap deleted and both forgotten.
  void DeleteBitmap();
  // A compatible memory context; an existing bitmap is selected into it
  // when none is selected.
  void CreateDC(HDC dc);
  void DeleteDC();
  // The bitmap and the context go, and new ones are made for the rectangle.
  void Recreate(HDC dc, const RECT& rect);

 private:
  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  // What the bitmap replaced in the context, while it is selected.
  HGDIOBJ replaced_ = nullptr;
};

// What a paint pass keeps besides the back buffer: the rectangle it drew
// (in window pixels), the pointer into the screen image it walks with, and
// one option whose changes it notes.
class PaintState {
 public:
  // A new pointer at (row, column), replacing the owned one.
  void SetImagePtr(ScreenImage& image, int32_t row, int32_t col);
  ExtImagePtr* ImagePtr() const { return imagePtr_.get(); }

  const RECT& DirtyRect() const { return dirty_; }
  void ResetDirtyRect(const RECT& rect) { dirty_ = rect; }
  // The dirty rectangle becomes its union with the rectangle; an empty
  // rectangle adds nothing, and an empty dirty rectangle takes it whole.
  void AddDirtyRect(const RECT& rect);
  // Each side moves outward to the given value when that lies further out.
  void WidenDirtyRect(LONG left, LONG top, LONG right, LONG bottom);

  // When the value differs from the stored one, it is stored and the
  // changed flag set.
  void SetOption(bool value);
  bool Option() const { return option_; }
  // The changed flag, cleared by reading it.
  bool TakeOptionChanged() { return std::exchange(optionChanged_, false); }

 private:
  RECT dirty_{};
  std::unique_ptr<ExtImagePtr> imagePtr_;
  bool option_ = false;
  bool optionChanged_ = false;
};

}  // namespace ql
