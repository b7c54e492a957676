// The kernel library's identity in the process: the library itself, and the
// module instance under which it registers its window classes and names its
// trace logs (the library unless the host hands QuillonInitialiseW another).
#pragma once

#include <string>

#include "platform/win32types.h"

namespace ql {

// The loaded kernel library.
HMODULE KernelLibrary();
// Its full path; empty when the loader cannot name it.
std::u16string KernelLibraryPath();

HINSTANCE KernelInstance();
// A null instance brings back the library's own.
void SetKernelInstance(HINSTANCE instance);

}  // namespace ql
