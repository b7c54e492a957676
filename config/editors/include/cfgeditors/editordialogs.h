// The dialog templates of the configuration editors' dialogs, registered
// under the module when it starts.
#pragma once

#include <span>

#include "platform/dialogtemplates.h"

namespace ql::cfg {

std::span<const DialogTable> EditorDialogTables();

}  // namespace ql::cfg
