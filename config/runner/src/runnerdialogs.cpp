#include "cfgrunner/runnerdialogs.h"

#include "cfgrunner/certificatedialog.h"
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
      CertificateDialogTable(),
  };
  return tables;
}

std::span<const SharedPlace> RunnerSharedPlaces(int dialogId) {
  return dialogId == kCertificateDialogId ? CertificateSharedPlaces() : std::span<const SharedPlace>();
}

}  // namespace ql::cfg
