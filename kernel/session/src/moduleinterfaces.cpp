#include "session/moduleinterfaces.h"

namespace ql {

#define QL_RESOLVE_EXPORT(name) name = reinterpret_cast<name##Fn>(GetExport(#name));
#define QL_CLEAR_EXPORT(name) name = nullptr;

TCommsInterface::~TCommsInterface() {
  if (CmFinalise) CmFinalise();
}

void TCommsInterface::ResolveExports() { QL_COMMS_EXPORTS(QL_RESOLVE_EXPORT) }

void TCommsInterface::ClearExports() { QL_COMMS_EXPORTS(QL_CLEAR_EXPORT) }

void TCommsInterface::ModuleLoaded() {
  if (CmInitialise) CmInitialise();
}

TEmulInterface::~TEmulInterface() {
  if (EmFinalise) EmFinalise();
}

void TEmulInterface::ResolveExports() { QL_EMULATION_EXPORTS(QL_RESOLVE_EXPORT) }

void TEmulInterface::ClearExports() { QL_EMULATION_EXPORTS(QL_CLEAR_EXPORT) }

void TEmulInterface::ModuleLoaded() {
  if (EmInitialise) EmInitialise();
}

TFXferInterface::~TFXferInterface() {
  if (FtFinalise) FtFinalise();
}

void TFXferInterface::ResolveExports() { QL_FILE_TRANSFER_EXPORTS(QL_RESOLVE_EXPORT) }

void TFXferInterface::ClearExports() { QL_FILE_TRANSFER_EXPORTS(QL_CLEAR_EXPORT) }

void TFXferInterface::ModuleLoaded() {
  if (FtInitialise) FtInitialise();
}

}  // namespace ql
