// The exported functions of qln4cfg.
#include "cfgmodule/exports.h"

#include "cfgrunner/pleasewait.h"
#include "moduleclasses.h"

int32_t fnOpenWait(HWND window, uint32_t flags) {
  ql::cfg::StartModule();
  ql::cfg::ShowPleaseWait(window, flags);
  return 0;
}

int32_t fnInit(void* context) {
  ql::cfg::StartModule();
  ql::cfg::KeepHostContext(context);
  return 0;
}
