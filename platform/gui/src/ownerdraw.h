// Items of owner-drawn controls drawn by the control's parent: a context
// of the toolkit's lent to the platform's drawing calls, with the
// control's font selected, for the time of one WM_DRAWITEM or custom-draw
// notification.
#pragma once

#include <wx/dc.h>

#include "managedwindow.h"
#include "platformgui/wrapdc.h"

namespace ql::gui {

class LentContext {
 public:
  // `control`'s font (WM_GETFONT, else its parent's) is selected.
  LentContext(wxDC& dc, const ManagedWindow& control);
  ~LentContext();
  LentContext(const LentContext&) = delete;
  LentContext& operator=(const LentContext&) = delete;
  HDC Handle() const { return wrapped_.Handle(); }

 private:
  WrappedDC wrapped_;
};

// WM_DRAWITEM to the control's parent for one item.
void DrawItemThroughParent(wxDC& dc, const ManagedWindow& control, UINT type, UINT item, UINT action, UINT state,
                           const wxRect& area, ULONG_PTR data);

}  // namespace ql::gui
