// A plug-in module's binding to the kernel that opened one of its sessions:
// the kernel's callback exports looked up by name on the kernel's module
// handle (which the binding never frees), and the kernel's session pointer
// that every callback takes first.
//
// A callback the kernel lacks stays null, and the error names it; every
// other one is bound. Callers test a callback before calling it; Call does
// that with a fallback answer.
#pragma once

#include "api/kernelcallbacks.h"
#include "framework/moduleinterface.h"

namespace ql {

class TKernelInterface : public TModuleInterface {
 public:
  // Binds at once. No owner: the session that owns the binding sets itself
  // as owner afterwards.
  TKernelInterface(ql::TraceLogOwner* owner, HMODULE kernel, void* kernelSession);
  ~TKernelInterface() override = default;

  void* KernelSession() const { return kernelSession_; }

  // The callback's answer, or the fallback when the kernel lacks it.
  template <typename Callback, typename Result, typename... Args>
  Result Call(Callback callback, Result fallback, Args... args) const {
    return callback ? static_cast<Result>(callback(kernelSession_, args...)) : fallback;
  }

  // One pointer per callback, null while not bound.
#define QL_KERNEL_CALLBACK_ENTRY(name) name##Fn name = nullptr;
  QL_KERNEL_CALLBACKS(QL_KERNEL_CALLBACK_ENTRY)
#undef QL_KERNEL_CALLBACK_ENTRY

 protected:
  void ResolveExports() override;
  void ClearExports() override;

 private:
  template <typename Callback>
  void Bind(Callback& callback, const char* name) {
    callback = reinterpret_cast<Callback>(GetExport(name));
  }

  void* kernelSession_;
};

}  // namespace ql
