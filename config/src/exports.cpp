// The exported functions of qln4cfg.
#include "cfgmodule/exports.h"

#include "cfgrunner/entrypoints.h"
#include "cfgrunner/pleasewait.h"
#include "moduleclasses.h"

int32_t fnRunConfig2W(const char16_t* xml, HWND parent, char16_t* output, uint64_t capacity, int32_t* status) {
  ql::cfg::StartModule();
  return ql::cfg::RunConfig2W(xml, parent, output, capacity, status);
}

// A caller of this form cannot tell a change of module or a connect
// request from an OK.
int32_t fnRunConfigW(const char16_t* xml, HWND parent, char16_t* output, uint32_t capacity) {
  return fnRunConfig2W(xml, parent, output, capacity, nullptr);
}

int32_t fnMacroAssist(HWND parent, char16_t* macro, uint64_t capacity, const char16_t* keyNames, HWND terminal,
                      int32_t mode) {
  ql::cfg::StartModule();
  return ql::cfg::RunMacroAssist(parent, macro, capacity, keyNames, terminal, mode);
}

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
