#include "cfgrunner/runnerdialogs.h"

#include "cfgrunner/macroassist.h"
#include "cfgrunner/mouseconfig.h"
#include "cfgrunner/selectmodule.h"

namespace ql::cfg {

// The runner's own dialogs join this list as they are built.
std::span<const DialogTable> RunnerDialogTables() {
  static const DialogTable tables[] = {
      SelectModuleDialogTable(),
      MacroAssistDialogTable(),
      MouseConfigDialogTable(),
  };
  return tables;
}

}  // namespace ql::cfg
