// The 5250 print engine (prt5250) as the display module binds it: the
// module loaded by name and its ten exports, each null when missing.
#pragma once

#include "api/printengine.h"
#include "framework/moduleinterface.h"

namespace ql::ibm5250 {

class PrintEngineBinding final : public TModuleInterface {
 public:
  static constexpr const char16_t* kModuleName = u"prt5250";

  explicit PrintEngineBinding(TraceLogOwner* owner) : TModuleInterface(owner, nullptr) {}
  ~PrintEngineBinding() override { Unload(); }

  // Whether the module is loaded (the exports may still be missing).
  bool Loaded() const { return Module() != nullptr; }

  ProcessPrintFn processPrint = nullptr;
  PrintEngineSetupFn setup = nullptr;
  PrintEngineQLResetFn reset = nullptr;
  PrintEngineQLLoadFn load = nullptr;
  PrintEngineQLSaveFn save = nullptr;
  PrintEngineConfigDialogFn configDialog = nullptr;
  PrintEnginePollFn poll = nullptr;
  PrinterChangeFn printerChange = nullptr;
  PrintEngineCloseFn close = nullptr;
  PrintEngineMessageFn message = nullptr;

 protected:
  void ResolveExports() override;
  void ClearExports() override;
};

}  // namespace ql::ibm5250
