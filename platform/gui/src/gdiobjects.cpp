/*
 * Keeps GDI objects in a table keyed by number and converts colours and rectangles between their
 * GDI and wx forms. Add takes ownership and hands out the handle; the lookups lend raw pointers,
 * which last until Remove.
 */
#include "gdiobjects.h"

#include "platform/errors.h"

namespace ql::gui {

uintptr_t GdiTable::Add(std::unique_ptr<GdiObject> object) {
  const uintptr_t handle = next_;
  next_ += 4;
  objects_.emplace(handle, std::move(object));
  return handle;
}

GdiObject* GdiTable::FindAny(const void* handle) const {
  const auto found = objects_.find(reinterpret_cast<uintptr_t>(handle));
  if (found == objects_.end()) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  return found->second.get();
}

// The kind test is what makes the casts in Context, Bitmap and the other typed lookups valid: a
// brush's handle asked for as a font gives null.
GdiObject* GdiTable::Find(const void* handle, ObjectKind kind) const {
  GdiObject* object = FindAny(handle);
  if (object && object->kind != kind) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  return object;
}

// Destroys the object as well; an unknown handle is ignored and sets no error.
void GdiTable::Remove(const void* handle) { objects_.erase(reinterpret_cast<uintptr_t>(handle)); }

wxColour ToColour(COLORREF colour) { return wxColour(GetRValue(colour), GetGValue(colour), GetBValue(colour)); }

COLORREF ToColorRef(const wxColour& colour) { return RGB(colour.Red(), colour.Green(), colour.Blue()); }

wxRect ToRect(const RECT& rect) { return wxRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top); }

RECT FromRect(const wxRect& rect) {
  // wx's GetRight is the last column inside, RECT's right the first one outside: left 10 and width
  // 5 must give 15, not 14.
  return RECT{rect.GetLeft(), rect.GetTop(), rect.GetLeft() + rect.GetWidth(), rect.GetTop() + rect.GetHeight()};
}

}  // namespace ql::gui
