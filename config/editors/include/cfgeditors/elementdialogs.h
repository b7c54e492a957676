// The editors' dialogs that the value editors of the property dialog
// open, put into the runner's table (cfgrunner/elementdialogs.h).
#pragma once

namespace ql::cfg {

void InstallElementDialogs();

}  // namespace ql::cfg
