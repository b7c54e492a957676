#include "cfgrunner/runnerdialogs.h"

#include "cfgrunner/selectmodule.h"

namespace ql::cfg {

// The runner's own dialogs join this list as they are built.
std::span<const DialogTable> RunnerDialogTables() {
  static const DialogTable tables[] = {SelectModuleDialogTable()};
  return tables;
}

}  // namespace ql::cfg
