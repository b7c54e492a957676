// The COM object library's exports: its class object and its registration.
// Nothing runs when the library is loaded: each object sets itself up, and
// the process's environment is left as it is.
#include <new>

#include "automationcommon/classfactory.h"
#include "qln4com/corekernel.h"
#include "qln4com/corekernelregistration.h"

namespace {

ql::automation::ComObject* MakeCoreKernel() { return new (std::nothrow) ql::qln4com::CCoreKernel; }

ql::automation::ClassFactory& Factory() {
  static ql::automation::ClassFactory factory(&MakeCoreKernel);
  return factory;
}

ql::automation::ClassRegistration Registration() {
  return ql::qln4com::CoreKernelRegistration(
      ql::automation::LibraryPath(reinterpret_cast<const void*>(&MakeCoreKernel)));
}

}  // namespace

QL_EXPORT HRESULT DllGetClassObject(REFCLSID classId, REFIID interfaceId, void** object) {
  return ql::automation::GetClassObject(Factory(), CLSID_CoreKernel, classId, interfaceId, object);
}

QL_EXPORT HRESULT DllCanUnloadNow() { return ql::automation::CanUnloadLibrary(); }

QL_EXPORT HRESULT DllRegisterServer() { return ql::automation::Register(Registration()); }

QL_EXPORT HRESULT DllUnregisterServer() { return ql::automation::Unregister(Registration()); }
