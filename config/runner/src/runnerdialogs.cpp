#include "cfgrunner/runnerdialogs.h"

namespace ql::cfg {

// The runner's own dialogs join this list as they are built.
std::span<const DialogTable> RunnerDialogTables() { return {}; }

}  // namespace ql::cfg
