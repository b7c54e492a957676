// The SB_* code (or TB_* code, the same numbers) of a wx scroll event of a
// scroll-bar or slider control.
#pragma once

#include <wx/event.h>

#include "platform/guiwindows.h"

namespace ql::gui {

WORD ControlScrollCode(wxEventType type);
// The scroll events of a control, to bind each to its code.
inline const wxEventType kControlScrollEvents[] = {
    wxEVT_SCROLL_TOP,       wxEVT_SCROLL_BOTTOM,     wxEVT_SCROLL_LINEUP,       wxEVT_SCROLL_LINEDOWN,
    wxEVT_SCROLL_PAGEUP,    wxEVT_SCROLL_PAGEDOWN,   wxEVT_SCROLL_THUMBTRACK,   wxEVT_SCROLL_THUMBRELEASE,
    wxEVT_SCROLL_CHANGED};

}  // namespace ql::gui
