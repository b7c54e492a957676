// The dialog templates of the configuration editors' dialogs, registered
// under the module when it starts.
#pragma once

#include <span>

#include "platform/dialogtemplates.h"

namespace ql::cfg {

std::span<const DialogTable> EditorDialogTables();
// The controls that an editor's dialog places on one spot by design (of
// which only one shows at a time); none for most dialogs.
std::span<const SharedPlace> EditorSharedPlaces(int dialogId);

}  // namespace ql::cfg
