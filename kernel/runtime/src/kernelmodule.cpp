#include "runtime/kernelmodule.h"

#include <atomic>
#include <string>

#include "platform/loader.h"

namespace ql {

namespace {

std::atomic<HINSTANCE> replacedInstance{nullptr};

}  // namespace

HMODULE KernelLibrary() { return ModuleOfAddress(reinterpret_cast<const void*>(&KernelLibrary)); }

std::u16string KernelLibraryPath() {
  const HMODULE library = KernelLibrary();
  // A null module would name the program instead.
  if (!library) return {};
  char16_t path[MAX_PATH];
  const DWORD length = GetModuleFileNameW(library, path, MAX_PATH);
  return std::u16string(path, length);
}

HINSTANCE KernelInstance() {
  const HINSTANCE replaced = replacedInstance.load();
  return replaced ? replaced : KernelLibrary();
}

void SetKernelInstance(HINSTANCE instance) { replacedInstance.store(instance); }

}  // namespace ql
