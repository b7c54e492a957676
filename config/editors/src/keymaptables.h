// The templates of the keyboard editors' dialogs, by editor.
#pragma once

#include <span>

#include "platform/dialogtemplates.h"

namespace ql::cfg {

// 106 to 109.
std::span<const DialogTable> KeyMapListDialogTables();
// 134 and 135.
std::span<const DialogTable> GraphicalKeyMapDialogTables();

}  // namespace ql::cfg
