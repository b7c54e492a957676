#include "gui/memorydc.h"

#include <algorithm>

namespace ql {

MemoryDC::~MemoryDC() {
  DeleteBitmap();
  DeleteDC();
}

void MemoryDC::CreateBitmap(HDC dc, const RECT& rect) {
  if (!dc) return;
  bitmap_ = CreateCompatibleBitmap(dc, rect.right - rect.left, rect.bottom - rect.top);
  if (dc_ && bitmap_ && !replaced_) replaced_ = SelectObject(dc_, bitmap_);
}

void MemoryDC::DeleteBitmap() {
  if (replaced_ && dc_) SelectObject(dc_, replaced_);
  if (bitmap_) DeleteObject(bitmap_);
  bitmap_ = nullptr;
  replaced_ = nullptr;
}

void MemoryDC::CreateDC(HDC dc) {
  dc_ = CreateCompatibleDC(dc);
  if (dc_ && bitmap_ && !replaced_) replaced_ = SelectObject(dc_, bitmap_);
}

void MemoryDC::DeleteDC() {
  if (!dc_) return;
  ::DeleteDC(dc_);
  dc_ = nullptr;
  // Whatever was selected went with the context.
  replaced_ = nullptr;
}

void MemoryDC::Recreate(HDC dc, const RECT& rect) {
  if (bitmap_) DeleteBitmap();
  if (dc_) DeleteDC();
  CreateDC(dc);
  CreateBitmap(dc, rect);
}

void PaintState::SetImagePtr(ScreenImage& image, int32_t row, int32_t col) {
  imagePtr_ = std::make_unique<ExtImagePtr>(image, row, col);
}

void PaintState::AddDirtyRect(const RECT& rect) {
  if (rect.right <= rect.left || rect.bottom <= rect.top) return;
  if (dirty_.right <= dirty_.left || dirty_.bottom <= dirty_.top) {
    dirty_ = rect;
    return;
  }
  WidenDirtyRect(rect.left, rect.top, rect.right, rect.bottom);
}

void PaintState::WidenDirtyRect(LONG left, LONG top, LONG right, LONG bottom) {
  dirty_.left = std::min(dirty_.left, left);
  dirty_.top = std::min(dirty_.top, top);
  dirty_.right = std::max(dirty_.right, right);
  dirty_.bottom = std::max(dirty_.bottom, bottom);
}

void PaintState::SetOption(bool value) {
  if (value == option_) return;
  option_ = value;
  optionChanged_ = true;
}

}  // namespace ql
