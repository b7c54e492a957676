#include "automationcommon/kernelentries.h"

#include <string>

#include "platform/loader.h"

namespace ql::automation {

FARPROC ResolveKernelExport(HMODULE kernel, std::string_view name) {
  const std::string plain(name);
  if (FARPROC entry = GetProcAddress(kernel, plain.c_str())) return entry;
  return GetProcAddress(kernel, ("_" + plain).c_str());
}

}  // namespace ql::automation
