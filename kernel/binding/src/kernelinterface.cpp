#include "kernelbinding/kernelinterface.h"

namespace ql {

TKernelInterface::TKernelInterface(ql::TraceLogOwner* owner, HMODULE kernel, void* kernelSession)
    : TModuleInterface(owner, nullptr), kernelSession_(kernelSession) {
  Attach(kernel);
}

// In the list's order: the first name the kernel lacks ends the binding.
void TKernelInterface::ResolveExports() {
#define QL_BIND_CALLBACK(name) Bind(name, #name);
  QL_KERNEL_CALLBACKS(QL_BIND_CALLBACK)
#undef QL_BIND_CALLBACK
}

void TKernelInterface::ClearExports() {
#define QL_CLEAR_CALLBACK(name) name = nullptr;
  QL_KERNEL_CALLBACKS(QL_CLEAR_CALLBACK)
#undef QL_CLEAR_CALLBACK
}

}  // namespace ql
