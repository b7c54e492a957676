// What a file-transfer deliverable supplies to the Ft* exports it compiles
// in (exports/ftexports.cpp): its protocol name and the factory of its
// sessions.
#pragma once

#include "platform/win32types.h"

namespace ql::xfer {

class TFtSession;
class WindowRunner;

struct FtModuleDescriptor {
  // FtValidate's query 1, e.g. u"ftp".
  const char16_t* protocolName;
  // A new session for the kernel context and the kernel's module handle.
  TFtSession* (*NewSession)(void* kernelContext, HMODULE kernelModule);
  // The module's windows, given to every session; null without windows.
  WindowRunner* (*Windows)() = nullptr;
  // Run by the last FtFinalise: ends what the windows started.
  void (*EndWindows)() = nullptr;
};

// Defined once by each deliverable.
const FtModuleDescriptor& ThisTransferModule();

// The links FtInitialise has counted and FtFinalise not yet ended.
int LinkCount();

}  // namespace ql::xfer
