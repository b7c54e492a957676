// The dialog templates of the configuration runner's dialogs, registered
// under the module when it starts.
#pragma once

#include <span>

#include "platform/dialogtemplates.h"

namespace ql::cfg {

std::span<const DialogTable> RunnerDialogTables();

}  // namespace ql::cfg
