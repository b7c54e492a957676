// The dialog templates of the configuration runner's dialogs, registered
// under the module when it starts.
#pragma once

#include <span>

#include "platform/dialogtemplates.h"

namespace ql::cfg {

std::span<const DialogTable> RunnerDialogTables();
// The controls that a runner's dialog places on one spot by design (of
// which only one shows at a time); none for most dialogs.
std::span<const SharedPlace> RunnerSharedPlaces(int dialogId);

}  // namespace ql::cfg
