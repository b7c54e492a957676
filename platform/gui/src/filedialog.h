// GetOpenFileNameW on wx: the toolkit's file dialog over the owner's
// top-level window (a host window or a window of a module's dialog), on
// wx's main thread only.
#pragma once

#include "platform/filedialogs.h"

namespace ql::gui {

BOOL ChooseFileToOpen(OPENFILENAMEW& request);

}  // namespace ql::gui
