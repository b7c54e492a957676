// The main window's icon, drawn for this program.
#pragma once

#include <wx/icon.h>

namespace ql::desktop {

wxIcon MainIcon();

}  // namespace ql::desktop
