// A wx device context that its owner already holds (a list box's paint
// context), lent to code that draws through the platform's calls.
#pragma once

#include <wx/dc.h>

#include "platform/win32types.h"

namespace ql::gui {

// The handle of the wrapped context lives as long as the object; the
// context must outlive it.
class QL_PLATFORM_API WrappedDC {
 public:
  explicit WrappedDC(wxDC& dc);
  ~WrappedDC();
  WrappedDC(const WrappedDC&) = delete;
  WrappedDC& operator=(const WrappedDC&) = delete;

  // Null when the backend is not attached.
  HDC Handle() const { return handle_; }

 private:
  HDC handle_ = nullptr;
};

}  // namespace ql::gui
