// The first showing of a top-level window under an X11 window manager.
// wx shows such a window only once the manager has said how wide its frame
// is (it asks with _NET_REQUEST_FRAME_EXTENTS and keeps the window realized
// but unshown, 2 x 1 pixels, until the answer). A manager such as openbox
// answers with a synthetic ConfigureNotify of that 2 x 1 window first, and
// GTK takes it as the size the window was given: the show that follows
// lays the window out at 2 x 1 pixels before its real size comes, and its
// menu bar's box warns ("gtk_distribute_natural_allocation: assertion
// 'extra_space >= 0' failed"). Such a notice tells nothing of a window that
// is not shown yet, so it is dropped until the window is shown.
#pragma once

#include <wx/toplevel.h>

#include "platform/win32types.h"

namespace ql::gui {

// Shows `window` as wxTopLevelWindow::Show does, without the layout at the
// size of its unshown state.
QL_PLATFORM_API void ShowTopLevel(wxTopLevelWindow& window);

}  // namespace ql::gui
